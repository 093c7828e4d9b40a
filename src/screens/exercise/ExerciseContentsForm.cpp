/*
 * Builds the exercise screen from instruments, answer controls, a control bar, managers and
 * first-use hints, and keeps it in step with the exercise selected in the exercise list. A change
 * reaches the screen as a GUI property: DoExcGuiPropertyChanged reads its value from the selected
 * exercise's GUI state and passes it to a control or to a method such as UpdateWorkareaGUI, which
 * works out the visible elements and lays them out. Input runs the other way, from instruments and
 * devices to the manager that SetActiveManager gave them. Controls must exist before the elements,
 * managers and events that use them, and the destructor takes back callbacks that point at the
 * form.
 */
#include "screens/exercise/ExerciseContentsForm.h"

#include "controls/base/ScreenScale.h"
#include "controls/buttons/Skins.h"
#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "controls/meters/Microphone.h"
#include "controls/theme/Theme.h"
#include "dialogs/HelpTopics.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "glyphs/TextFont.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/base/CtrlImage.h"
#include "instruments/buttons/InstChordQuality.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/buttons/InstSolfege.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/guitar/InstGuitar.h"
#include "instruments/managers/MngrClap.h"
#include "instruments/managers/MngrPitch.h"
#include "instruments/managers/MngrRhythmCorrection.h"
#include "instruments/managers/editing/MngrTimedChordProg.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/tones/InstToneLadder.h"
#include "instruments/tones/InstToneNames.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "sound/input/AudioInput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QResizeEvent>

#include <typeinfo>

namespace velkora {

// Set once the constructor's building block has run and cleared in the destructor, so code that
// runs while the controls are being built still finds null here.
tExerciseContentsForm* gExerciseContentsForm = nullptr;

using enum tVisibleElement;
using enum tScreenElementOption;

namespace {

constexpr QRgb cHintColor = 0xFFF58934;
constexpr double cHintFontSize = 30;
constexpr QSize cHintSize{460, 110};
// The arrow spans x 16 to 65 and the text starts at 72, so the two never overlap; 72 + 388 is
// exactly the hint's width of 460.
constexpr QRect cHintArrowRect{16, 0, 50, 100};
constexpr QRect cHintTextRect{72, 8, 388, 60};
// The top byte is the alpha: 0xE6 is 230 of 255, so about a tenth of what lies behind the panel
// shows through.
constexpr QRgb cHintBackdrop = 0xE61A2433;
constexpr int cHintBackdropRadius = 8;
constexpr int cHintPadding = 8;

// The place of the tip of the instructions' arrow in its hint.
constexpr int cHintArrowTipX = 41;
// The hint is 110 high and its arrow 100, so with 20 pixels of the hint over the control bar the
// arrow itself reaches 10 pixels into it.
constexpr int cHintArrowOverlap = 20;

constexpr QMargins cButtonInstrumentMargins{20, 0, 20, 0};
constexpr int cButtonSpacing = 10;
constexpr int cButtonFrame = 3;

} // namespace

/// Hands its size to the layout, and Tab to the elements before Qt's focus chain could move the focus.
class tExerciseContentsForm::tLayoutMain final : public QWidget {
public:
    // The widget gets no parent here, so the form owns it and deletes it in its destructor.
    tLayoutMain(tExerciseContentsForm& aForm)
        : fForm(aForm)
    {
    }

protected:
    void resizeEvent(QResizeEvent* aEvent) override
    {
        QWidget::resizeEvent(aEvent);
        Guarded("tExerciseContentsForm.Layout_MainResize", [&] { fForm.UpdateLayout(); });
    }

    // Qt passes Tab from a child up to its parent's version of this method, so keys that a control
    // does not handle itself end here too. Returning true, even when no exercise is selected and
    // nothing moved, keeps Qt from searching its own focus chain. The arguments ewNone and -1 say
    // that no element and no index is the starting point.
    bool focusNextPrevChild(bool aNext) override
    {
        Guarded("tExerciseContentsForm.DoMainTabAction", [&] { fForm.DoMainTabAction(ewNone, aNext, -1); });
        return true;
    }

    /// A click on a first-use hint hides both; a press on the bar lights is one on the background.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        const bool lPress = aEvent->type() == QEvent::MouseButtonPress;
        const bool lRelease = aEvent->type() == QEvent::MouseButtonRelease;
        if (!lPress && !lRelease)
            return false;
        // Both halves of the click are used up here, although only the press hides the hints;
        // otherwise the release would travel on alone.
        if (aWatched == fForm.fLayoutInstructionsHere || aWatched == fForm.fLayoutExOptionsHere) {
            if (lPress)
                fForm.SetHintsVisible(false);
            return true;
        }
        if (aWatched == fForm.fCtrlImitationBars)
            Guarded("tExerciseContentsForm.FormMouseDown", [&] { fForm.ClapByMouse(lPress); });
        // False lets the bar lights handle the event themselves as well: the clap is an addition,
        // not a replacement.
        return false;
    }

private:
    tExerciseContentsForm& fForm;
};

tExerciseContentsForm::tExerciseContentsForm(tExerciseList& aExercises)
    : fExercises(aExercises)
{
    // The order is fixed by use: hints and elements are built on the layout and its controls, the
    // managers are handed to instruments at once, and ConnectEvents touches controls, managers and
    // the note toolbar together.
    Guarded("tExerciseContentsForm.FormCreate", [&] {
        CreateControls();
        CreateHints();
        CreateScreenElements();
        CreateManagers();
        // The toolbar is built on both the staff and this model, so the model has to come first
        // here and go last in the destructor.
        fVMNoteToolbar = std::make_unique<tVMNoteToolbar>();
        fNoteToolbar = std::make_unique<tNoteToolbar>(*fStaff, Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar),
                                                      *fVMNoteToolbar);
        gScreenScale.NotifyMeOnSafeSideChange([this] { UpdateSafeSideMargin(); });
        ConnectEvents();
        // Qt disables the children along with their parent, so the screen takes no mouse or
        // keyboard input until the layout is enabled.
        fLayoutMain->setEnabled(false);
        // This registration and the next are tied to fLifetime, the key with which the destructor
        // removes them.
        gProgStr.AddNotifyMeOnLoad(
            fLifetime, [this] { DoLoadLanguage(); }, "tExerciseContentsForm.FormCreate: DoLoadLanguage");
        tGUINotify::AddNotifyEvent(
            fLifetime, [this](tGUINotifyEventType aType) { UpdateFromUserSettings(aType); },
            "tExerciseContentsForm.FormCreate: UpdateFromUserSettings");
        AddHelpHints();
    });
    gExerciseContentsForm = this;
    if (gVelKernel)
        gVelKernel->SetExerciseScreen(this);
}

tExerciseContentsForm::~tExerciseContentsForm()
{
    // Another form may have registered itself in the meantime; its entry must stay, so only the
    // form's own is withdrawn.
    if (gVelKernel && gVelKernel->ExerciseScreen() == this)
        gVelKernel->SetExerciseScreen(nullptr);
    gProgStr.RemoveNotify(fLifetime);
    tGUINotify::RemoveNotifyEvent(fLifetime);
    gExerciseContentsForm = nullptr;
    // These callbacks capture the form but are stored in objects that it does not own. One left in
    // place would call into a destroyed form.
    fExercises.OnExcGuiPropertyChanged = nullptr;
    fExercises.ExSharedRes().OnAssignManager = nullptr;
    if (tExcBase* lSelected = fExercises.Selected())
        lSelected->GUIState().SetOnPropertyChanged(nullptr);
    if (gAudioInput)
        gAudioInput->OnPeakMeter1 = nullptr;
    gOnAudioRecordingEnabled = nullptr;
    // The bar was given a pointer into an exercise's GUI state when egpAssigned arrived. It is
    // taken back before the bar is torn down.
    if (fControlButtons)
        fControlButtons->SetButtonSettings(nullptr);
    // The toolbar goes before the model and the staff that it was built on; the staff is deleted
    // with the layout below.
    fNoteToolbar.reset();
    fVMNoteToolbar.reset();
    // Deleting the layout deletes its child controls. The managers are members and go after this
    // body, so the instruments still have living managers while they are destroyed.
    delete fLayoutMain.data();
}

// Construction

void tExerciseContentsForm::CreateControls()
{
    auto* lLayout = new tLayoutMain(*this);
    fLayoutMain = lLayout;
    lLayout->setObjectName("Layout_Main");
    // Returns the control with its own type, so creating, naming and storing it fit in one
    // statement.
    const auto lNamed = [&](auto* aControl, const char* aName) {
        aControl->setObjectName(aName);
        return aControl;
    };

    fCtrlBackground = lNamed(new tCtrlBackground(lLayout), "CtrlBackground");
    fCtrlBackground->SetBackground(&gInstArtwork->BackgroundImage);

    fChordQuality = lNamed(new tInstChordQuality(lLayout), "ChordQuality");
    fControlButtons = lNamed(new tCtrlBtnHost(lLayout), "ControlButtons");
    fControlButtons->SetPictures(tCtrlBtnHost::tPictures::FromAssets());
    fControlButtons->setContentsMargins(20, 16, 20, 0);

    fGuitar = lNamed(new tInstGuitar(lLayout), "Guitar");
    fGuitar->SetFretBoardHeight(120);
    fGuitar->SetFretCount(12);
    fGuitar->SetFretRightSpace(8);
    fGuitar->SetFretWidthMinimum(108);
    fGuitar->SetFretWidthMaximum(120);
    fGuitar->SetNutLeft(45);
    fGuitar->SetOptions({tGuitarOption::gtShowFrets, tGuitarOption::gtShowDotInlays});

    fMultipleChoice = lNamed(new tInstMultipleChoice(lLayout), "MultipleChoice");
    fPiano = lNamed(new tInstPiano(lLayout), "Piano");
    fPiano->SetOptions({tPianoOption::poShowKeyHole, tPianoOption::poShowToneName});
    fSolfegeKeyboard = lNamed(new tInstSolfege(lLayout), "SolfegeKeyboard");
    fStaff = lNamed(new tInstStaff(lLayout), "Staff");
    fStaff->SetZoomButtonSkinBtnHost(Skin(tSkinID::SkinBtnHost_StaffZoom));
    fStaff->SetZoom(100, false);
    fStaff->SetKeepsRowInView(true);
    fInstToneNames = lNamed(new tInstToneNames(lLayout), "InstToneNames");
    fCtrlClap = lNamed(new tCtrlClap(lLayout), "CtrlClap");
    fCtrlClap->SetPictures(tCtrlClap::tPictures::FromAssets());
    fCtrlImitationBars = lNamed(new tCtrlImitationBars(lLayout), "CtrlImitationBars");
    fCtrlImitationBars->SetPictures(tCtrlImitationBars::tPictures::FromAssets());
    fCtrlImitationBars->setContentsMargins(22, 0, 22, 0);
    fQuestionMark = lNamed(new tCtrlImage(lLayout), "QuestionMark");
    fQuestionMark->SetImage(gAssetContainer->GetBitmap("AID_QuestionMark"));
    fQuestionMark->setContentsMargins(0, 20, 0, 20);
    // A press on it is one on the background, where it claps.
    fQuestionMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    fCtrlMicrophone = lNamed(new tCtrlMicrophone(lLayout), "CtrlMicrophone");
    fCtrlMicrophone->SetPictures(tCtrlMicrophone::tPictures::FromAssets());
    fQuestionProgress = lNamed(new tCtrlQuestionProgress(lLayout), "QuestionProgress");
    fQuestionProgress->setContentsMargins(8, 1, 8, 2);
    fInstToneLadder = lNamed(new tInstToneLadder(lLayout), "InstToneLadder");

    // The devices post to the manager like instruments, but have no place on the screen.
    fAudioInput = lNamed(new tInstAudioInput(lLayout), "AudioInput");
    fMidiInput = lNamed(new tInstMidiInput(lLayout), "MidiInput");
    fAudioInput->hide();
    fMidiInput->hide();
    fMidiInput->SetOneNoteInput(true);

    // The two input devices are left out: they are hidden and have nothing to draw.
    for (tInstBase* lInstrument :
         std::initializer_list<tInstBase*>{fChordQuality, fGuitar, fMultipleChoice, fPiano, fSolfegeKeyboard, fStaff,
                                           fInstToneNames, fInstToneLadder})
        gInstArtwork->Dress(*lInstrument);
    for (tInstButton* lButtons :
         std::initializer_list<tInstButton*>{fChordQuality, fMultipleChoice, fSolfegeKeyboard}) {
        // This loop runs after Dress, so what it sets replaces any value that Dress gave the same
        // properties.
        lButtons->setContentsMargins(cButtonInstrumentMargins);
        lButtons->SetButtonBorderSpacing(cButtonSpacing);
        lButtons->SetFrameThickness(cButtonFrame);
        // The button instruments draw no frame of their own: they have no pictures for one.
        lButtons->SetFrames(nullptr);
    }
    fChordQuality->SetButtonLayoutHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_MultipleChoice));
    // Opaque white for the disabled state too, so the labels do not fade when the buttons are
    // disabled.
    fChordQuality->ButtonTextSettings().StateColors[tSkinState::bsDisabled] = 0xFFFFFFFF;
    fMultipleChoice->SetButtonLayoutHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_MultipleChoice));
    fSolfegeKeyboard->SetButtonLayoutHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_Purple));

    fActionPlayTonic = new QAction(lLayout);
    fActionPlayTonic->setObjectName("Action_PlayTonic");
    fActionPlayTonic->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    fActionUndo = new QAction(lLayout);
    fActionUndo->setObjectName("Action_Undo");
    fActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // With this context a shortcut works while the focus is in the layout or one of its children.
    // Qt needs the action added to that widget for this; being its child object is not enough.
    for (QAction* lAction : {fActionPlayTonic, fActionUndo}) {
        lAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        lLayout->addAction(lAction);
    }
}

void tExerciseContentsForm::CreateHints()
{
    // Builds one hint and returns its container, handing the text and image back through the
    // reference parameters. Mirrored means turned by 180 degrees: the arrow moves to the other
    // side and points the other way.
    const auto lCreate = [&](const char* aLayoutName, const char* aTextName, const char* aImageName, bool aMirrored,
                             QLabel*& aText, tCtrlImage*& aImage) {
        auto* lHint = new QWidget(fLayoutMain);
        lHint->setObjectName(aLayoutName);
        lHint->resize(cHintSize);
        aText = new QLabel(lHint);
        aText->setObjectName(aTextName);
        aText->setTextFormat(Qt::PlainText);
        aText->setWordWrap(true);
        QFont lFont(cJazzTextFontFamily);
        lFont.setPixelSize(static_cast<int>(cHintFontSize));
        lFont.setWeight(QFont::Normal);
        aText->setFont(lFont);
        // A panel behind the words keeps them readable over the staff's paper and over the bar lights alike.
        aText->setStyleSheet(QString("QLabel { color: %1; background: %2; border-radius: %3px; padding: 0 %4px; }")
                                 .arg(QColor(cHintColor).name(), QColor::fromRgba(cHintBackdrop).name(QColor::HexArgb))
                                 .arg(cHintBackdropRadius)
                                 .arg(cHintPadding));
        aImage = new tCtrlImage(lHint);
        aImage->setObjectName(aImageName);
        QImage lArrow = gAssetContainer->GetBitmap("AID_VertTipArrow");
        if (aMirrored)
            lArrow = lArrow.transformed(QTransform().rotate(180));
        aImage->SetImage(lArrow);
        // The arrow stands at the left and points down; turned, it stands at the right and points up.
        const QRect lArrowRect = aMirrored ? QRect(cHintSize.width() - cHintArrowRect.right() - 1, 0,
                                                   cHintArrowRect.width(), cHintArrowRect.height())
                                           : cHintArrowRect;
        aImage->setGeometry(lArrowRect);
        // The turned hint keeps its text at the top, clear of the first row of the staff below it.
        const QRect lTextRect = aMirrored ? QRect(0, 0, cHintTextRect.width(), cHintTextRect.height()) : cHintTextRect;
        // A first placement that fills the whole room; FitHintTexts replaces it with one that fits
        // the words.
        aText->setGeometry(lTextRect);
        aText->setAlignment((aMirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Clicks pass through the text and the arrow to the container, the widget on which the
        // event filter is installed.
        for (QWidget* lPart : std::initializer_list<QWidget*>{aText, aImage})
            lPart->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without an explicit hide a child widget would appear together with its parent.
        lHint->hide();
        return lHint;
    };
    fLayoutInstructionsHere = lCreate("Layout_InstructionsHere", "Text_InstructionsHere", "Image_Arrow", false,
                                      fTextInstructionsHere, fImageArrow);
    fLayoutExOptionsHere = lCreate("Layout_ExOptionsHere", "Text_ExOptionsHere", "Image_ExOptionsHere", true,
                                   fTextExOptionsHere, fImageExOptionsHere);
    for (QWidget* lHint : {fLayoutInstructionsHere, fLayoutExOptionsHere})
        lHint->installEventFilter(fLayoutMain);
}

void tExerciseContentsForm::CreateScreenElements()
{
    // Instruments get their own kind of element, picked by their runtime type, so a control
    // derived from tInstBase needs no special call here.
    const auto lAdd = [&](tVisibleElement aType, QWidget* aControl, tScreenElementOptions aOptions) {
        if (auto* lInstrument = dynamic_cast<tInstBase*>(aControl))
            fScreenElements.Add(std::make_unique<tInstScreenElement>(aType, *lInstrument, aOptions));
        else
            fScreenElements.Add(std::make_unique<tScreenElement>(aType, *aControl, aOptions));
    };
    // The flexible elements may change their height as well as have space around them; the spaced
    // ones have space but not the automatic height.
    const tScreenElementOptions lFlexible{seoAutoAdjustHeight, seoAllowSpaceAbove, seoAllowSpaceBelow};
    const tScreenElementOptions lSpaced{seoAllowSpaceAbove, seoAllowSpaceBelow};
    lAdd(ewStaff, fStaff, lFlexible);
    lAdd(ewChordQuality, fChordQuality, lSpaced | tScreenElementOptions{seoTabStop});
    lAdd(ewGuitar, fGuitar, lFlexible);
    lAdd(ewPiano, fPiano, lFlexible | tScreenElementOptions{seoHorizCenter});
    lAdd(ewMultipleChoice, fMultipleChoice, lSpaced | tScreenElementOptions{seoTabStop});
    lAdd(ewSolfege, fSolfegeKeyboard, lSpaced | tScreenElementOptions{seoTabStop});
    lAdd(ewInstToneNames, fInstToneNames, lFlexible);
    lAdd(ewInstToneLadder, fInstToneLadder, lFlexible);
    lAdd(ewControlButtons, fControlButtons, {seoTabStop});
    lAdd(ewBarLights, fCtrlImitationBars, {seoAllowSpaceAbove});
    lAdd(ewClap, fCtrlClap, {seoCanReduceFixedHeight, seoTabStop});
    lAdd(ewMicrophone, fCtrlMicrophone, {seoCanReduceFixedHeight});
    lAdd(ewQuestionProgress, fQuestionProgress, {seoAllowSpaceBelow});
    lAdd(ewQuestionMark, fQuestionMark, {seoAutoAdjustHeight});
    // The result is used without a null test, which relies on the guitar having been added above.
    tScreenElement* lGuitar = fScreenElements.FindElement(ewGuitar);
    lGuitar->PaddingTop = 10;
    lGuitar->PaddingBottom = 10;
    fScreenElements.SetScreenSizeAdaption(GetScreenSizeAdaption());
    // Nothing shows until an exercise asks for it.
    fScreenElements.UpdateVisible({});
}

void tExerciseContentsForm::CreateManagers()
{
    fMngrPitch = std::make_unique<tMngrPitch>();
    fMngrClap = std::make_unique<tMngrClap>();
    fMngrBase = std::make_unique<tMngrBase>();
    fMngrTimedChordProg = std::make_unique<tMngrTimedChordProg>();
    fMngrUntimedCursor = std::make_unique<tMngrUntimedCursor>();
    fMngrTimedCursor = std::make_unique<tMngrTimedCursor>();
    fMngrRhythmCorrection = std::make_unique<tMngrRhythmCorrection>();
    // Only the voice-editing managers have this setting, hence the list of the base type
    // tMngrEditVoice.
    for (tMngrEditVoice* lManager : std::initializer_list<tMngrEditVoice*>{
             fMngrTimedChordProg.get(), fMngrUntimedCursor.get(), fMngrTimedCursor.get()})
        lManager->SetToneInsertion(tToneInsertion::tiNone);
    // Starting managers, so that the instruments have one before any exercise is assigned;
    // SetActiveManager then replaces them.
    for (tInstBase* lInstrument : std::initializer_list<tInstBase*>{fGuitar, fPiano, fSolfegeKeyboard, fStaff})
        lInstrument->SetInstrumentManager(fMngrUntimedCursor.get());
    // The chord quality buttons stay with the chord progression manager: SetActiveManager hands
    // them a manager only when it is of that type.
    fChordQuality->SetInstrumentManager(fMngrTimedChordProg.get());
}

void tExerciseContentsForm::ConnectEvents()
{
    // One handler serves all controls that can hold the focus. Each reports which element the Tab
    // came from, its direction and its index, and the screen elements decide where the focus goes.
    const auto lTab = [this](tVisibleElement aFrom, bool aForward, int aIndex) {
        DoMainTabAction(aFrom, aForward, aIndex);
    };
    fControlButtons->OnTabAction = lTab;
    fSolfegeKeyboard->OnTabAction = lTab;
    fChordQuality->OnTabAction = lTab;
    fMultipleChoice->OnTabAction = lTab;
    fCtrlClap->OnTabAction = lTab;

    // The clap control and its manager are joined both ways: presses and releases go to the
    // manager, and the claps that the manager reports come back to the control. Mouse claps on the
    // background enter at the manager and so take the same way back.
    fMngrClap->OnClapReceived = [this](bool aDown) { fCtrlClap->Clap(aDown); };
    fCtrlClap->OnClapDown = [this](tAnswerInputMethod aInput) { fMngrClap->ClapDown(0, 0, aInput); };
    fCtrlClap->OnClapUp = [this](tAnswerInputMethod) { fMngrClap->ClapUp(); };
    fCtrlClap->OnClapIsAudibleChanged = [this](bool aValue) { DoClapIsAudibleChanged(aValue); };

    // Sung or played pitches can be reported by the pitch manager or by the audio input; both
    // drive the same microphone control.
    const auto lSounding = [this](bool aIsOn) { fCtrlMicrophone->DoSoundOnChanged(aIsOn); };
    fMngrPitch->OnPitchSounding = lSounding;
    fAudioInput->OnPitchSounding = lSounding;
    // There may be no audio input. The second callback tests the pointer again because it runs
    // later, when the input may be gone.
    if (gAudioInput) {
        gAudioInput->OnPeakMeter1 = [this](int aDB) { fCtrlMicrophone->DoPeakValueChanged(aDB); };
        gOnAudioRecordingEnabled = [] {
            if (gAudioInput)
                gAudioInput->CheckNotifyRecordingPermission();
        };
    }

    // The button is ignored, so any mouse button claps.
    fCtrlBackground->OnMouseDown = [this](Qt::MouseButton) { ClapByMouse(true); };
    fCtrlBackground->OnMouseUp = [this](Qt::MouseButton) { ClapByMouse(false); };
    fCtrlImitationBars->installEventFilter(fLayoutMain);

    fExercises.ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { SetActiveManager(aExercise); };
    // The main window shows the progress in its toolbar; without one nobody needs to hear of it.
    if (!fExercises.ExSharedRes().OnQuestionAndScoreChanged)
        fExercises.ExSharedRes().OnQuestionAndScoreChanged = [] {};
    // Unlike the handler above, this one replaces whatever was set before. Indexes without an
    // exercise are passed over.
    for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
        if (tExcBase* lExercise = fExercises.GetItem(lIndex))
            lExercise->ControlSettings().OnCtrlSettingsVisibleChanged = [] {};

    fControlButtons->SetButtonActionExecuteEvent([this](int aButton) { fExercises.Action_CtrlBtnExecute(aButton); });
    // Naming the layout as context object ends the connection when the layout is deleted, so the
    // captured form is not called after that.
    QObject::connect(fActionPlayTonic, &QAction::triggered, fLayoutMain, [this] {
        Guarded("tExerciseContentsForm.Action_PlayTonic", [&] { fExercises.Action_PlayTonicExecute(); });
    });
    QObject::connect(fActionUndo, &QAction::triggered, fLayoutMain, [this] {
        Guarded("tExerciseContentsForm.Action_Undo", [&] { fExercises.Action_UndoExecute(); });
    });
    fVMNoteToolbar->OnUndo = [this] { fExercises.Action_UndoExecute(); };

    fStaff->OnFitFloatingBar = [this](int aPosition, int aRightMargin) {
        fNoteToolbar->DoFitFloatingBar(aPosition, aRightMargin);
    };
    // The guarded pointer turns null when the staff is deleted, so a late report from the toolbar
    // does nothing instead of touching a dead widget.
    fNoteToolbar->OnBandChanged = [lStaff = QPointer<tInstStaff>(fStaff)](int aBandHeight) {
        if (lStaff)
            lStaff->SetToolbarRoom(aBandHeight);
    };
    // The toolbar was built before its callback was set, so the first height has to be fetched by
    // hand.
    fStaff->SetToolbarRoom(fNoteToolbar->BandHeight());
    fStaff->OnZoomChanged = [this](double aZoom) { StaffZoomChanged(aZoom); };
    fExercises.OnExcGuiPropertyChanged = [this](tExcGuiProperty aProperty) { DoExcGuiPropertyChanged(aProperty); };
}

// The exercise

tExcBase* tExerciseContentsForm::SelectedExercise() const
{
    return fExercises.Selected();
}

// The form keeps ownership; callers borrow the pointer. An exercise that has not chosen a manager
// gets null.
tMngrBase* tExerciseContentsForm::Manager(tManagerID aID) const
{
    using enum tManagerID;
    switch (aID) {
    case mIdRhythmCorrection: return fMngrRhythmCorrection.get();
    case mIdTimedCursor: return fMngrTimedCursor.get();
    case mIdChordProg: return fMngrTimedChordProg.get();
    case mIdUntimedCursor: return fMngrUntimedCursor.get();
    case mIdClap: return fMngrClap.get();
    case mIdBasic: return fMngrBase.get();
    case mIdPitch: return fMngrPitch.get();
    case mIdNotSet: return nullptr;
    }
    // Reached only by a value that no case names. Leaving out a default lets the compiler warn
    // about an enumerator that is missing above.
    return nullptr;
}

void tExerciseContentsForm::SetActiveManager(tExcBase& aExercise)
{
    Check(aExercise.WantedManager() != tManagerID::mIdNotSet, "fWantedManager not set for %s",
          QString(typeid(aExercise).name()));
    tMngrBase* lManager = Manager(aExercise.WantedManager());

    // A manager that edits voices is connected to the note toolbar's model. For others, and for
    // null, the cast fails and the tools left from the previous exercise are hidden.
    if (auto* lEditing = dynamic_cast<tMngrEditVoice*>(lManager))
        lEditing->SetVMNoteToolbar(*fVMNoteToolbar);
    else
        fVMNoteToolbar->HideAllNotetools();

    // On-screen instruments and devices share one manager, so a tone from the microphone, a MIDI
    // keyboard or the piano on the screen is handled in the same place.
    for (tInstBase* lInstrument : std::initializer_list<tInstBase*>{fStaff, fAudioInput, fMidiInput, fPiano, fGuitar,
                                                                    fSolfegeKeyboard, fInstToneNames, fInstToneLadder})
        lInstrument->SetInstrumentManager(lManager);
    // In other exercises the buttons keep the manager they had.
    if (aExercise.GetExerciseProperty(tExerciseProperty::epMultipleChoiceExercise))
        fMultipleChoice->SetInstrumentManager(lManager);

    // The help topic is removed first in every case. It therefore disappears after a chord
    // progression exercise and is not added twice when two follow each other.
    tHelpTopics::Clear(fSolfegeKeyboard);
    if (dynamic_cast<tMngrTimedChordProg*>(lManager)) {
        fChordQuality->SetInstrumentManager(lManager);
        tHelpTopics::Add(fSolfegeKeyboard, text::SolfegeChordHint, 0, 0, rpsCenter);
    }
    // The exercise comes last, when its instruments already have the manager.
    aExercise.SetInstrumentManager(lManager);
}

void tExerciseContentsForm::UpdateWorkareaGUI()
{
    tExcBase* lExercise = SelectedExercise();
    if (!lExercise)
        return;
    tExGuiState& lGui = lExercise->GUIState();
    const tExControlSettings& lSettings = lExercise->ControlSettings();

    // Without an upper instrument the question mark takes its place, while a missing lower one
    // leaves that list empty. With the staff above and nothing below, the lists are {ewStaff} and
    // {}.
    const tVisibleElement lUpper = lSettings.UpperInstrument();
    const tVisibleElement lLower = lSettings.LowerInstrument();
    lGui.SetUpperElementOrder({lUpper != ewNone ? lUpper : ewQuestionMark});
    lGui.SetLowerElementOrder(lLower != ewNone ? tVisibleElementList{lLower} : tVisibleElementList{});

    // Elements that have no matching user setting are skipped and keep their current visibility.
    for (const tVisibleElement lElement : {ewStaff, ewPiano, ewGuitar, ewSolfege, ewInstToneNames, ewInstToneLadder,
                                           ewMultipleChoice, ewClap, ewMicrophone})
        if (const auto lSetting = tExPermissions::VisibleToControl(lElement))
            lGui.SetVisibleElement(lElement, lSettings.GetChecked(*lSetting));
    // The same condition as for the upper order above. If they differed, the question mark could
    // have a place without being visible, or the reverse.
    lGui.SetVisibleElement(ewQuestionMark, lUpper == ewNone);
    // The chord quality buttons need a chord progression exercise and at least one of guitar,
    // piano and solfege. With just the staff checked they stay hidden.
    lGui.SetVisibleElement(ewChordQuality, lExercise->ExerciseID() == tExerciseID::excChordProg
                                               && (lSettings.GetChecked(tControlledSetting::lsGuitar)
                                                   || lSettings.GetChecked(tControlledSetting::lsPiano)
                                                   || lSettings.GetChecked(tControlledSetting::lsSolfege)));
    ApplyVisibleInstruments();

    // From here on devices are switched, which only an active exercise may do; the screen has been
    // updated either way.
    if (!lExercise->IsActive())
        return;
    const bool lWave = lSettings.GetChecked(tControlledSetting::lsWave);
    const bool lRecording = gAudioInput && gAudioInput->IsRecording();
    // The wizard is asked only when recording would have to change, for example when the setting
    // is on and nothing records yet. If it answers true, neither recording nor MIDI input is
    // changed by this call.
    if (lWave != lRecording && gVelKernel && gVelKernel->CheckShowMicWizard())
        return;
    // The microphone wizard may have run the event loop: ask again what is selected.
    lExercise = SelectedExercise();
    if (!lExercise)
        return;
    lExercise->Host().SetWaveRecording(lWave, true);
    lExercise->Host().SetMidiInEnabled(lExercise->ControlSettings().GetChecked(tControlledSetting::lsMidiIn));
}

void tExerciseContentsForm::ApplyVisibleInstruments()
{
    // Painting is held back so that moved and changed elements appear in one repaint. It must be
    // switched on again below, or the screen would stay frozen.
    fLayoutMain->setUpdatesEnabled(false);
    Guarded("tExerciseContentsForm.ApplyVisibleInstruments", [&] {
        UpdateLayout();
        if (tExcBase* lExercise = SelectedExercise()) {
            const tExGuiState& lGui = lExercise->GUIState();
            tVisibleElements lVisible = lGui.VisibleElements();
            // While the temporary group is hidden, its placeholder counts as visible. The element
            // is added to a local copy, so the exercise's own set does not change.
            if (!lGui.GetBooleanValue(egpTempGroupVisible) && lGui.TempHiddenGroupPlaceholder() != ewNone)
                lVisible.Include(lGui.TempHiddenGroupPlaceholder());
            fScreenElements.UpdateVisible(lVisible);
        }
    });
    fLayoutMain->setUpdatesEnabled(true);
    fLayoutMain->update();
}

void tExerciseContentsForm::UpdateLayout()
{
    // Resize events can arrive before an exercise is selected and while the application shuts
    // down; there is nothing to lay out then.
    tExcBase* lExercise = SelectedExercise();
    if (!lExercise || QCoreApplication::closingDown() || (gVelKernel && gVelKernel->InShutdown()))
        return;
    fCtrlBackground->setGeometry(fLayoutMain->rect());
    // The background covers the whole area, so it must lie beneath its siblings or it would hide
    // them.
    fCtrlBackground->lower();
    fScreenElements.SetWorkArea(QRectF(fLayoutMain->rect()));
    fScreenElements.UpdateAll(lExercise->GUIState());
    // Comes last because the hints take their place from the control bar's geometry.
    PlaceHints();
}

void tExerciseContentsForm::PlaceHints()
{
    const QRect lBar = fControlButtons->geometry();
    // Puts the arrow's tip over the middle of the bar. For a bar at x 0, y 600 that is 1000 wide,
    // the hint goes to x 500 - 41 = 459 and y 600 - (110 - 20) = 510, and the tip is at 459 + 41 =
    // 500.
    fLayoutInstructionsHere->move(lBar.x() + lBar.width() / 2 - cHintArrowTipX,
                                  lBar.y() - (fLayoutInstructionsHere->height() - cHintArrowOverlap));
    fLayoutExOptionsHere->move(fLayoutMain->width() - fLayoutExOptionsHere->width(), 0);
    // Raised each time, so that the hints stay above the elements, which are their siblings.
    fLayoutInstructionsHere->raise();
    fLayoutExOptionsHere->raise();
}

/// Each text's panel is as large as its words, in the room that the hint leaves beside its arrow.
void tExerciseContentsForm::FitHintTexts()
{
    for (QLabel* lText : {fTextInstructionsHere, fTextExOptionsHere}) {
        // The panel's padding counts only once the style sheet has been applied.
        lText->ensurePolished();
        // The turned hint has its arrow at the right, so its room starts at the left edge: x 0 to
        // 387 instead of 72 to 459.
        const bool lMirrored = lText == fTextExOptionsHere;
        // Both stand clear of the question progress above them.
        const QRect lRoom = lMirrored ? QRect(QPoint(0, cHintTextRect.top()), cHintTextRect.size()) : cHintTextRect;
        // The narrowest panel that wraps the words into no more lines than the whole room does.
        const int lLeastHeight = lText->heightForWidth(lRoom.width());
        // Starts with the words on a single line plus the padding at both sides: words 200 wide
        // give 216, words 700 wide are cut to the room's 388 and skip the loop.
        int lWidth = std::min(lRoom.width(), lText->fontMetrics().horizontalAdvance(lText->text()) + 2 * cHintPadding);
        // Widens in steps of 4 while the words still wrap into more lines than in the full room.
        // It must end, since the width is capped at the room's and the first condition then fails.
        while (lWidth < lRoom.width() && lText->heightForWidth(lWidth) > lLeastHeight)
            lWidth = std::min(lWidth + cHintPadding / 2, lRoom.width());
        // A turned hint may use its whole height; the other ends above the control bar, which its arrow reaches into.
        const int lHeight = std::min(
            lLeastHeight, (lMirrored ? cHintSize.height() : cHintSize.height() - cHintArrowOverlap) - lRoom.top());
        // The height limit is 110 - 8 = 102 for the turned hint and 90 - 8 = 82 for the other. The
        // latter is centred on y 37: a height of 40 starts at 17, while 82 would start at -4 and
        // is moved down to 8.
        const int lTop = lMirrored ? lRoom.top() : std::max(lRoom.center().y() - lHeight / 2, lRoom.top());
        // The turned panel is aligned to the right, next to its arrow: with a width of 216 it
        // starts at 388 - 216 = 172. The other starts at 72, beside the arrow at its left.
        lText->setGeometry(lMirrored ? lRoom.right() + 1 - lWidth : lRoom.left(), lTop, lWidth, lHeight);
    }
}

void tExerciseContentsForm::SetHintsVisible(bool aVisible)
{
    // Only the wish is stored here; whether the hints show also depends on the other two flags.
    fHintsWanted = aVisible;
    ApplyHints();
}

void tExerciseContentsForm::SetHintsCovered(bool aCovered)
{
    // Leaves the wish alone, so wanted hints return by themselves once they are no longer covered.
    fHintsCovered = aCovered;
    ApplyHints();
}

void tExerciseContentsForm::SetHintsBlocked(bool aBlocked)
{
    fHintsBlocked = aBlocked;
    ApplyHints();
}

void tExerciseContentsForm::ApplyHints()
{
    // All three conditions must agree. Hints that are wanted but covered are hidden and come back
    // when uncovered; after a click they are no longer wanted, so uncovering them shows nothing.
    const bool lShow = fHintsWanted && !fHintsCovered && !fHintsBlocked;
    fLayoutInstructionsHere->setVisible(lShow);
    fLayoutExOptionsHere->setVisible(lShow);
    if (lShow)
        PlaceHints();
}

void tExerciseContentsForm::UpdateSafeSideMargin()
{
    // Without an inset the margins stay as they are; otherwise the elements and the note toolbar
    // get the same one, so their edges agree.
    const int lMargin = gScreenScale.GetMaxHSafeInset();
    if (lMargin <= 0)
        return;
    fScreenElements.SetSafeSideMargin(lMargin);
    fNoteToolbar->SetSafeSideMargin(lMargin);
}

void tExerciseContentsForm::DoMainTabAction(tVisibleElement aFromControl, bool aDirectionForward, int aCurrentIndex)
{
    if (tExcBase* lExercise = SelectedExercise())
        fScreenElements.DoMainTabAction(lExercise->GUIState(), aFromControl, aDirectionForward, aCurrentIndex);
}

void tExerciseContentsForm::ClapByMouse(bool aDown)
{
    // A press on the background claps only if the exercise takes claps and the clap control is
    // really on the screen. Press and release go through the same test.
    const tExcBase* lExercise = SelectedExercise();
    if (!lExercise || !lExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput) || !fCtrlClap->isVisible())
        return;
    if (aDown)
        fMngrClap->ClapDown(0, 0, tAnswerInputMethod::aipMouse);
    else
        fMngrClap->ClapUp();
}

void tExerciseContentsForm::StaffZoomChanged(double aZoom)
{
    // The staff works with a fractional zoom and the exercise keeps a whole number, so 87.6 is
    // stored as 88. Rounding first avoids the cast cutting it to 87.
    if (tExcBase* lExercise = SelectedExercise())
        lExercise->SetStaffZoom(static_cast<int>(Round(aZoom)));
}

void tExerciseContentsForm::FocusControlButton(int aIndex)
{
    // The new control shows its focus effect just as the one that has the focus now. When that
    // widget is missing or of another kind, the last known choice is used, so the look does not
    // change on the way.
    bool lShow = fLastShowFocusEffect;
    QWidget* lWindow = fLayoutMain->window();
    if (auto* lFocused = dynamic_cast<tCtrlDoubleBuffer*>(lWindow ? lWindow->focusWidget() : nullptr)) {
        lShow = !lFocused->DisableFocusEffect();
        fLastShowFocusEffect = lShow;
    }
    // The index -1 stands for the clap control instead of a button. If it is hidden, the focus
    // stays where it is.
    if (aIndex == -1) {
        if (fCtrlClap->isVisible()) {
            fCtrlClap->SetDisableFocusEffect(!lShow);
            fCtrlClap->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    fControlButtons->SetFocusedButton(aIndex, lShow);
}

// The GUI state

void tExerciseContentsForm::DoExcGuiPropertyChanged(tExcGuiProperty aProperty)
{
    // The notification carries only the property, not its value or sender, so the value is read
    // from the exercise selected now.
    tExcBase* lExercise = SelectedExercise();
    if (!Check(lExercise != nullptr,
               "_WARNINTERNAL_tExerciseContentsForm.DoExcGuiPropertyChanged: aSender not tExcGuiProperties"))
        return;
    tExGuiState& lGui = lExercise->GUIState();
    // Read on demand, because each property holds a value of one kind and only its own case knows
    // which.
    const auto lBool = [&] { return lGui.GetBooleanValue(aProperty); };
    const auto lInt = [&] { return lGui.GetIntegerValue(aProperty); };
    const auto lStr = [&] { return lGui.GetStringValue(aProperty); };
    tCtrlBtnHost& lBar = *fControlButtons;
    tCtrlImitationBars& lLights = *fCtrlImitationBars;
    tCtrlQuestionProgress& lProgress = *fQuestionProgress;
    tInstStaff& lStaff = *fStaff;
    const auto lBarCount = [&](tBarType aType) { lLights.SetBarCount(aType, lInt()); };

    switch (aProperty) {
    // The whole screen
    case egpCanPlayTonic: fActionPlayTonic->setEnabled(lBool()); break;
    // The bar gets the address of settings inside the exercise's GUI state, so these must live as
    // long as the bar uses them; the destructor resets the pointer.
    case egpAssigned: lBar.SetButtonSettings(&lGui.CtrlBtnSettings()); break;
    case egpUpdateWorkarea: UpdateWorkareaGUI(); break;
    case egpTempGroupVisible: ApplyVisibleInstruments(); break;
    case egpInitialHintsVisible: SetHintsVisible(lBool()); break;
    case egpSetButtonFocus: FocusControlButton(lInt()); break;
    case egpSolfegeReduceHeight: fSolfegeKeyboard->SetReduceHeight(lBool()); break;
    case egpTextRefresh:
        fInstToneNames->Refresh();
        fInstToneLadder->Refresh();
        break;
    case egpMidiInEnabled: fMidiInput->setEnabled(lBool()); break;
    // The question progress
    case egpQuestionProgFixedQuestions: lProgress.SetFixedCount(lInt()); break;
    case egpQuestionProgSupplQuestions: lProgress.SetSupplementalCount(lInt()); break;
    case egpQuestionProgSelected: lProgress.SetCurrentQuestion(lInt()); break;
    case egpQuestionProgSetResult: lProgress.SetQuestionResult(lInt()); break;
    case egpQuestionProgReset: lProgress.ResetProgress(); break;
    // The control bar
    case egpUpdateCtrlBtn: lBar.UpdateButton(lInt()); break;
    case egpPlayingButtonIndex: lBar.SetPlayingButton(lInt()); break;
    case egpStopPlaying: lBar.StopPlaying(); break;
    case egpInfoText: lBar.SetInfoText(lStr()); break;
    case egpInfoTextSub: lBar.SetInfoTextSub(lStr()); break;
    case egpInfoTextSubTmp: lBar.SetInfoTextSubTmp(lStr()); break;
    case egpTimeLimitText: lBar.SetTimeLimitText(lStr()); break;
    case egpPlayQuestionLimitText: lBar.SetPlayQuestionLimitText(lStr()); break;
    case egpThumpsUpDown: lBar.SetThumbsUpDown(lInt()); break;
    case egpStarRating: lBar.SetStarRating(lInt()); break;
    case egpSilentModeSymbol: lBar.SetShowSilentModeSymbol(lBool()); break;
    // The bar lights
    case egpFlowControlVisible: lLights.setVisible(lBool()); break;
    case egpFlowRefresh: lLights.FullRepaint(); break;
    case egpFlowLargeIcons: lLights.SetLargeIcons(lBool()); break;
    case egpFlowTimeSignature: lLights.SetTimeSignature(lGui.FlowTimeSignature()); break;
    // The number is limited before the cast, so the lights never get a value outside the range: -1
    // becomes 0, and one above fbrBeforeQuestion becomes fbrBeforeQuestion.
    case egpFlowRepetitionSign:
        lLights.SetShowQuestionRepetition(static_cast<tFlowBarsQuestionRepetition>(
            Clamp(lInt(), 0, Ordinal(tFlowBarsQuestionRepetition::fbrBeforeQuestion))));
        break;
    case egpFlowContinousSign: lLights.SetShowContinousSymbol(lBool()); break;
    case egpFlowAnswerText: lLights.SetStrAnswerText(lStr()); break;
    case egpFlowBarIsTone: lLights.SetBarIsTone(lBool()); break;
    case egpFlowBarHighlight: lLights.SetBarHighlight(lInt()); break;
    // This case and the next five each set the number of bars for one part of the flow, taken from
    // the property's integer.
    case egpFlowBarsTonality: lBarCount(tBarType::btyTonality); break;
    case egpFlowBarsFirstTone: lBarCount(tBarType::btyFirstTone); break;
    case egpFlowBarsCountInQuestion: lBarCount(tBarType::btyCountInQuestion); break;
    case egpFlowBarsQuestion: lBarCount(tBarType::btyQuestion); break;
    case egpFlowBarsCountInAnswer: lBarCount(tBarType::btyCountInAnswer); break;
    case egpFlowBarsAnswer: lBarCount(tBarType::btyAnswer); break;
    // The staff and the text instruments
    case egpStaffZoom: lStaff.SetZoom(lInt(), true); break;
    // A hidden staff ignores the request; it is not made up for when the staff appears.
    case egpStaffScrollToStart:
        if (lStaff.isVisible())
            lStaff.ScrollToStart();
        break;
    case egpStaffAutoZoomTwoRows: lStaff.AutoZoomTwoRows(); break;
    case egpStaffAutoZoomBars: lStaff.AutoAdjustZoom(lInt()); break;
    // Clicking is switched off on every change, so turning the cursor on never brings clicking
    // with it.
    case egpStaffPlayCursorEnabled:
        lStaff.SetPlayCursorEnabled(lBool());
        lStaff.SetPlayCursorEnabledClick(false);
        break;
    case egpStaffResetPlayCursor: lStaff.ResetPlayCursor(); break;
    case egpStaffSelectedItemMode: lStaff.SetSelectedVoiceSelectedItemMode(lBool()); break;
    case egpStaffRecalculateAll: lStaff.SetRecalculate(tCalcNeeded::cnAll); break;
    case egpStaffShowClaps: lStaff.SetShowClaps(lBool()); break;
    // The three views that can draw the curve are switched together, whether they are visible or
    // not, so each is right when it appears.
    case egpShowPitchCurve:
        lStaff.SetShowPitchCurve(lBool());
        fInstToneNames->SetShowPitchCurve(lBool());
        fInstToneLadder->SetShowPitchCurve(lBool());
        break;
    // A property without a case is reported with its number, so a new one that the screen does not
    // handle is noticed instead of silently lost.
    default:
        Fail("_WARNINTERNAL_tExerciseContentsForm.DoExcGuiPropertyChanged: unsupported value of Property:%s",
             QString::number(Ordinal(aProperty)));
    }
}

} // namespace velkora
