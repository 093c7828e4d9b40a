/*
 * Shows the exercise setup as a panel with the settings at the left and the options of the
 * selected setting at the right, between a top and a bottom bar. A single frame lives on outside
 * any parent, and each visit moves its panel into a host and back again through ReturnPanel. The
 * view model holds the setup, and the controller fills both lists from it and reports back through
 * callbacks, which update the toolbar, the tab order and the layout. Edits of the question list go
 * to the setup first, then the controller is told and the rows are made anew. Changed presets are
 * only flagged, and saved on request or when the screen is left.
 */
#include "screens/exsetup/ExSetupMainFrame.h"

#include "controls/base/TabOrder.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ViewSize.h"
#include "controls/pickers/BtnPiano.h"
#include "controls/pickers/CircleOfFifths.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/tables/PlayItem.h"
#include "controls/theme/Theme.h"
#include "dialogs/HelpTopics.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Shortcuts.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/references/LessonScoreRefList.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "music/keys/TonesNaming.h"
#include "screens/TextIds.h"
#include "screens/exsetup/ExSetupPresetsFrame.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "screens/main/MainForm.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "setup/tones/ToneDefinitionList.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/player/CallbackData.h"
#include "sound/player/MidiPlayer.h"
#include "users/texts/EnumString.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace velkora {

using enum tExSetupSettingID;

namespace {

// The two bar heights count towards the panel only while their bar is visible; the course editor
// shows neither.
constexpr int cTopbarHeight = 52;
constexpr int cBottombarHeight = 64;
// An upper limit: the settings take a third of a narrower panel, so a panel of 600 gives them 200.
constexpr int cMasterWidth = 300;
// Serves only for the least height of a minimised panel, five rows or 330. The real rows are asked
// for their own heights.
constexpr int cMasterRowHeight = 66;
constexpr int cToolbarHeight = 44;
constexpr int cPanelWidth = 900;
constexpr QRgb cMainFill = 0xFF1E293A;
constexpr QRgb cLibraryHeaderColor = 0xFFDDDDDD;
constexpr int cLibraryRowHeight = 36;
constexpr int cCourseIconSize = 32;

// Set by the first CreateShow and cleared by the destructor. The frame has no parent, so Qt
// deletes it with no other widget.
tExSetupMainFrame* gExSetupMainFrame = nullptr;

QCheckBox* CheckBox(QWidget* aParent, const char* aName)
{
    auto* lBox = new QCheckBox(aParent);
    lBox->setObjectName(aName);
    SetFontSize(*lBox, 13);
    return lBox;
}

/// A row of the question list: the score's title, its range and its voices, with a button that plays it.
class tListBoxItemScoreLibRef final : public tCustomPlayListBoxItem {
public:
    // The position becomes the tag and is the index in the setup's reference list, not in the list
    // box: the column header is item 0 there, so question 0 stands in item 1. The reference must
    // not be null, since RefreshText reads it at once.
    tListBoxItemScoreLibRef(tListBox& aList, tListBoxColumnsPtr aColumns, tLessonScoreReferencePtr aReference,
                            int aPosition)
        : tCustomPlayListBoxItem(aList, std::move(aColumns))
        , fScoreLibraryRef(std::move(aReference))
    {
        SetTag(aPosition);
        RefreshText();
    }

    tLessonScoreReference& ScoreLibraryRef() const { return *fScoreLibraryRef; }
    bool FirstIsSample() const { return fScoreLibraryRef->FirstIsSample; }
    // The flag is kept in the reference and not in the row, so setting it here changes what the
    // row was made from and outlives the row.
    void SetFirstIsSample(bool aValue)
    {
        fScoreLibraryRef->FirstIsSample = aValue;
        RefreshText();
    }

    // Makes all four fields anew. Their order is the column number and must agree with the titles
    // that DoLoadLanguage gives the columns. A reference without a score gets an empty title; a
    // sample has the word for it added in brackets and its title in italics.
    void RefreshText()
    {
        const tLessonScoreReference& lReference = *fScoreLibraryRef;
        const QString lTitle = lReference.Score() ? lReference.Score()->Title() : QString();
        const std::array lTexts{lReference.FirstIsSample ? lTitle + " (" + gProgStr[text::FirstIsSample] + ")" : lTitle,
                                lReference.PositionStartEndStr(), lReference.VoicesEvaluatedStr(),
                                lReference.VoicesAccompanyingStr()};
        TextFields.clear();
        for (std::size_t i = 0; i < lTexts.size(); ++i)
            TextFields.push_back({.Column = static_cast<int>(i),
                                  .Text = lTexts[i],
                                  .FontSize = 15,
                                  .Margins = {.Left = i == 0 ? 15.0 : 4.0, .Right = -4},
                                  .Italic = i == 0 && lReference.FirstIsSample});
        Repaint();
    }

private:
    tLessonScoreReferencePtr fScoreLibraryRef;
};

/// The shares of the list's width that the title, the bars and the two kinds of voices take.
constexpr std::array cLibraryColumnShares{0.42, 0.12, 0.23, 0.23};
/// Room at the right end of the rows for their play button.
constexpr int cPlayButtonRoom = 36;

// Each share is rounded down, so the columns do not outgrow the room. A list of 600 leaves 564
// beside the play button, which gives 236, 67, 129 and 129, together 561.
std::vector<int> LibraryColumnWidths(int aListWidth)
{
    // Below a list width of 236 the columns stop shrinking and are shared out over 200.
    const int lRoom = std::max(aListWidth - cPlayButtonRoom, 200);
    std::vector<int> lWidths;
    for (const double lShare : cLibraryColumnShares)
        lWidths.push_back(static_cast<int>(lRoom * lShare));
    return lWidths;
}

} // namespace

// The presets are kept as a plain pointer, also inside the callbacks that ShowIt sets, so they
// must outlive the visit. The frame is returned even when ShowIt found no setup and showed
// nothing.
tExSetupMainFrame& tExSetupMainFrame::CreateShow(QWidget& aHost, tExSetupShowMode aShowMode,
                                                 tCustomExSetupPresets* aPresets, const tExSetupPtr& aExSetup,
                                                 tNotifyEvent aOnSavePresets)
{
    if (!gExSetupMainFrame)
        gExSetupMainFrame = new tExSetupMainFrame();
    tExSetupMainFrame& lFrame = *gExSetupMainFrame;
    lFrame.fOnSavePresets = std::move(aOnSavePresets);
    lFrame.ShowIt(aHost, aShowMode, aExSetup, aPresets);
    return lFrame;
}

// Null before the first CreateShow and after the frame is destroyed, so callers have to check it.
tExSetupMainFrame* tExSetupMainFrame::Instance()
{
    return gExSetupMainFrame;
}

// Makes each control once and connects it; the texts follow at the end through DoLoadLanguage. The
// controller comes after both lists and the shared controls, because it is handed references to
// them.
tExSetupMainFrame::tExSetupMainFrame()
    : QWidget(nullptr)
{
    // Kept outside any parent: the screen moves between the main window and the course editor.
    setObjectName("tExSetupMainFrame");
    // The frame itself stays hidden. It is the parent of the panel between visits and of the
    // shared controls, and only the panel is shown in a host.
    hide();
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, cMainFill);

    fRectangleTopbar = new QWidget(fRectangleMain);
    fRectangleTopbar->setObjectName("Rectangle_Topbar");
    // The top byte is the opacity, 0x33 of 0xFF or one fifth, so the bar is a darker shade of the
    // panel's fill and follows it when that changes.
    SetBackgroundColor(*fRectangleTopbar, 0x33000000);
    fSkinButtonBack = CreateSymbolButton(fRectangleTopbar, "SkinButton_Back", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleArrowBack, {48, 48});
    // Back is the way home, as from the exercise: the exercise that was chosen is left.
    fSkinButtonBack->OnClick = [] {
        if (tMainForm* lWindow = tMainForm::Instance())
            lWindow->SpeedButtonHomeClick();
    };
    fLabelLessonTitle = CreateLabel(fRectangleTopbar, {}, TitleFont(22));
    fLabelLessonTitle->setObjectName("Label_LessonTitle");
    fImageCourseIcon = new QLabel(fRectangleTopbar);
    fImageCourseIcon->setObjectName("Image_CourseIcon");
    fImageCourseIcon->setScaledContents(true);
    fImageCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    fImageCourseIcon->hide();
    fLabelSelectedPreset = CreateLabel(fRectangleTopbar, {}, {13}, color::cSecondText);
    fLabelSelectedPreset->setObjectName("Label_SelectedPreset");
    fLabelSelectedPreset->hide();
    // The label reports no click here, so eventFilter watches its mouse events for the release.
    fLabelSelectedPreset->installEventFilter(this);
    fSkinButtonPresets = CreateSymbolButton(fRectangleTopbar, "SkinButton_Presets", tSkinID::SkinBtnHost_Transparent,
                                            tVectorSymbolID::vsStar, {48, 48});
    fSkinButtonPresets->OnClick = [this] { SkinButton_PresetsClick(); };
    fSkinButtonHelp = CreateSymbolButton(fRectangleTopbar, "SkinButton_Help", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleQuestionMark, {48, 48});
    fSkinButtonHelp->OnClick = [this] {
        if (tMainForm* lWindow = tMainForm::Instance())
            tInfoLayerFrame::CreateShow(*fRectangleMain, lWindow->WindowAction());
    };

    fRectangleBottombar = new QWidget(fRectangleMain);
    fRectangleBottombar->setObjectName("Rectangle_Bottombar");
    SetBackgroundColor(*fRectangleBottombar, 0x33000000);
    fButtonBegin = new QPushButton(fRectangleBottombar);
    fButtonBegin->setObjectName("Button_Begin");
    SetStyleLookup(*fButtonBegin, tWidgetStyle::ButtonOrangeStyle);
    SetFontSize(*fButtonBegin, 18);
    connect(fButtonBegin, &QPushButton::clicked, this, [this] { Button_BeginClick(); });
    fSkinButtonLessonInfo =
        CreateSymbolButton(fRectangleBottombar, "SkinButton_LessonInfo", tSkinID::SkinBtnHost_Transparent,
                           tVectorSymbolID::vsBracketUp, {44, 44});
    // The chevron follows the caption, as on the button that opened the screen.
    fSkinButtonLessonInfo->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextTrailing);
    fSkinButtonLessonInfo->SetVectorSymbolOffset(10, -2.5);
    // Does the same as Begin. ShowIt shows one of the two at most: Begin for exmCustomNew, this
    // one for exmCustomView.
    fSkinButtonLessonInfo->OnClick = [this] { Button_BeginClick(); };
    // Tab reaches the bars' drawn buttons as it reaches Begin, which stands right of the lesson's button.
    for (tCtrlSkinBtnBase* lButton : {fSkinButtonBack, fSkinButtonPresets, fSkinButtonHelp, fSkinButtonLessonInfo})
        lButton->SetTabStop(true);
    QWidget::setTabOrder(fSkinButtonLessonInfo, fButtonBegin);

    fListBoxMasterList = new tListBox(fRectangleMain);
    fListBoxMasterList->setObjectName("ListBox_MasterList");
    fListBoxMasterList->SetBackgroundColor(0xFF1A2433);
    fListBoxMasterList->SetDefaultItemStyle(tListItemStyle::ListBoxItemTranspBottomDetailStyle);

    fRectangleDetailSettings = new QWidget(fRectangleMain);
    fRectangleDetailSettings->setObjectName("Rectangle_DetailSettings");
    fRectangleDetailToolbar = new QWidget(fRectangleDetailSettings);
    fRectangleDetailToolbar->setObjectName("Rectangle_DetailToolbar");
    fLabelDetailTitle = CreateLabel(fRectangleDetailToolbar, {}, {17, QFont::Medium});
    fLabelDetailTitle->setObjectName("Label_DetailTitle");
    fCheckBoxSelectAll = CheckBox(fRectangleDetailToolbar, "CheckBox_SelectAll");
    // Connected to clicked, which Qt emits for the user's clicks but not for setChecked. The many
    // places that bring the box in line with the setup therefore do not select or clear all
    // choices by accident. The same holds for the two boxes of the question list.
    connect(fCheckBoxSelectAll, &QCheckBox::clicked, this,
            [this](bool aChecked) { fController->SetAllSelected(aChecked); });
    fButtonToneLibrary = new QPushButton(fRectangleDetailToolbar);
    fButtonToneLibrary->setObjectName("Button_ToneLibrary");
    SetStyleLookup(*fButtonToneLibrary, tWidgetStyle::ButtonBlueStyle);
    // Tab reaches it and Space presses it; a click leaves the keyboard where it was.
    fButtonToneLibrary->setFocusPolicy(Qt::TabFocus);
    connect(fButtonToneLibrary, &QPushButton::clicked, this, [this] {
        // The custom definitions of the list that the setup asks from; the library window marks it changed.
        const auto* lChordVM = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup());
        const auto lList =
            lChordVM && lChordVM->ExSetupChord() ? lChordVM->ExSetupChord()->GetToneDefinitionList() : nullptr;
        if (!lList)
            return;
        tToneLibraryForm::CreateShow(lList, tMainForm::Instance() ? tMainForm::Instance()->WindowAction()
                                                                  : tShowWindowAction());
        Button_ToneLibraryClosed();
    });
    fCheckBoxRandomOrder = CheckBox(fRectangleDetailToolbar, "CheckBox_RandomOrder");
    // The rows do not show the order, so the setup is written and the change reported without
    // making the list anew.
    connect(fCheckBoxRandomOrder, &QCheckBox::clicked, this, [this](bool aChecked) {
        if (tScoreLibExSetup* lSetup = ScoreLibSetup()) {
            lSetup->SetRandomOrder(aChecked);
            fController->ExSetupChanged();
        }
    });
    fCheckBoxFirstIsSample = CheckBox(fRectangleDetailToolbar, "CheckBox_FirstIsSample");
    connect(fCheckBoxFirstIsSample, &QCheckBox::clicked, this, [this](bool aChecked) {
        tScoreLibExSetup* lSetup = ScoreLibSetup();
        // An unchanged value must stop here, or the change in the number of questions would be
        // reported twice.
        if (!lSetup || lSetup->FirstIsSample() == aChecked)
            return;
        lSetup->SetFirstIsSample(aChecked);
        // A first score that serves as a sample counts as one question less: ticking the box
        // reports -1 and clearing it 1, though the list keeps its length.
        QuestionsChanged(aChecked ? -1 : 1);
    });
    // The index is what the rest of the code goes by: 0 adds, 1 edits, 2 clones, 3 deletes, 4
    // moves up and 5 moves down. The table of offsets, the click handlers and
    // UpdateQuestionButtons all rely on this order.
    static constexpr std::array<std::pair<const char*, tVectorSymbolID>, 6> cQuestionButtons{
        {{"Button_QuestionAdd", tVectorSymbolID::vsPlus},
         {"Button_QuestionEdit", tVectorSymbolID::vsEditPen},
         {"Button_QuestionClone", tVectorSymbolID::vsClone},
         {"Button_QuestionDelete", tVectorSymbolID::vsBin},
         {"Button_QuestionMoveUp", tVectorSymbolID::vsArrowUp},
         {"Button_QuestionMoveDown", tVectorSymbolID::vsArrowDown}}};
    // The symbols stand on their base line; these bring each to the middle of its button, at a like size.
    static constexpr std::array<std::array<double, 2>, 6> cSymbolOffsetAndScale{
        {{0, 1}, {0, 1}, {7.5, 1}, {10, 0.85}, {7.5, 1.5}, {6, 1.5}}};
    for (std::size_t i = 0; i < cQuestionButtons.size(); ++i) {
        fQuestionButtons[i] =
            CreateSymbolButton(fRectangleDetailToolbar, cQuestionButtons[i].first, tSkinID::SkinBtnHost_Transparent,
                               cQuestionButtons[i].second, {36, 36});
        fQuestionButtons[i]->SetVectorSymbolOffset(0, cSymbolOffsetAndScale[i][0]);
        fQuestionButtons[i]->SetVectorSymbolScale(cSymbolOffsetAndScale[i][1]);
        fQuestionButtons[i]->SetTabStop(true);
    }
    fQuestionButtons[0]->OnClick = [this] { Button_QuestionAddClick(); };
    fQuestionButtons[1]->OnClick = [this] { Button_QuestionEditClick(); };
    fQuestionButtons[2]->OnClick = [this] { Button_QuestionCloneClick(); };
    fQuestionButtons[3]->OnClick = [this] { Button_QuestionDeleteClick(); };
    fQuestionButtons[4]->OnClick = [this] { Button_QuestionMoveClick(-1); };
    fQuestionButtons[5]->OnClick = [this] { Button_QuestionMoveClick(1); };

    fListBoxDetailList = new tListBox(fRectangleDetailSettings);
    fListBoxDetailList->setObjectName("ListBox_DetailList");
    fListBoxDetailList->SetBackgroundColor(0xFF293445);
    // The selection follows the pointer, so it cannot say which question the buttons act on. That
    // is kept apart in fChosenQuestion and shown by marking the row.
    fListBoxDetailList->SetSelectOnHover(true);
    // Header and rows share this one object, so a new set of widths reaches them all. The 600 is a
    // starting value that BuildQuestionRows and LayoutPanel replace by the list's real width.
    fLibraryColumns = std::make_shared<tListBoxColumns>(LibraryColumnWidths(600), 4, false, cLibraryRowHeight);
    fButtonPlay = CreateSymbolButton(fRectangleDetailSettings, "Button_Play", tSkinID::SkinBtnHost_Transparent,
                                     tVectorSymbolID::vsPlayTriangle, {36, 36});
    fButtonPlay->OnClick = [this] { fController->PlaySelected(); };
    fButtonPlay->hide();

    // The key settings and the piano are made once and lent to the controller, which gets them
    // through lShared together with this frame as their home. Until then they stay hidden here.
    fLayoutKeySettings = new QWidget(this);
    fLayoutKeySettings->setObjectName("Layout_KeySettings");
    fLayoutKeySettings->hide();
    fCircleOfFifths = new tCtrlCircleOfFifths(fLayoutKeySettings);
    fCircleOfFifths->setObjectName("CircleOfFifths");
    fCircleOfFifths->setGeometry(30, 4, 250, 250);
    fLabelKeyCycle = CreateLabel(fLayoutKeySettings, {}, {13}, color::cSecondText);
    fLabelKeyCycle->setObjectName("Label_KeyCycle");
    fLabelKeyCycle->setGeometry(300, 60, 200, 20);
    static constexpr std::array<std::pair<const char*, tVectorSymbolID>, 3> cCycleButtons{
        {{"SkinButton_KeyChoiceCW", tVectorSymbolID::vsArrowCW},
         {"SkinButton_KeyChoiceCCW", tVectorSymbolID::vsArrowCCW},
         {"SkinButton_KeyChoiceRandom", tVectorSymbolID::vsRandom}}};
    for (std::size_t i = 0; i < cCycleButtons.size(); ++i) {
        tCtrlSkinBtnIcon* lButton =
            CreateSymbolButton(fLayoutKeySettings, cCycleButtons[i].first, tSkinID::SkinBtnHost_ExSetupMain,
                               cCycleButtons[i].second, {44, 44});
        // The buttons stand at 300, 352 and 404, each 44 wide with a gap of 8.
        lButton->move(300 + static_cast<int>(i) * 52, 86);
        lButton->SetTabStop(true);
        fKeyCycleButtons[i] = lButton;
    }
    fLabelKeyChordRootPos = CreateLabel(fLayoutKeySettings, {}, {13}, color::cSecondText);
    fLabelKeyChordRootPos->setObjectName("Label_KeyChordRootPos");
    fLabelKeyChordRootPos->setGeometry(30, 266, 150, 24);
    fComboBoxKeyChordRootPos = new tCtrlComboBox(fLayoutKeySettings);
    fComboBoxKeyChordRootPos->setObjectName("ComboBox_KeyChordRootPos");
    fComboBoxKeyChordRootPos->setGeometry(184, 264, 230, 28);
    fCtrlBtnPiano = new tCtrlBtnPiano(this);
    fCtrlBtnPiano->setObjectName("CtrlBtnPiano");
    fCtrlBtnPiano->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExSetupMain));
    fCtrlBtnPiano->hide();

    tExSetupSharedControls lShared;
    lShared.KeySettings = fLayoutKeySettings;
    lShared.CircleOfFifths = fCircleOfFifths;
    lShared.KeyCycleButtons = fKeyCycleButtons;
    lShared.ChordRootCombo = fComboBoxKeyChordRootPos;
    lShared.ChordRootLabel = fLabelKeyChordRootPos;
    lShared.Piano = fCtrlBtnPiano;
    lShared.Home = this;
    fController =
        std::make_unique<tExSetupFrameCtrl>(fVMExSetupMain, *fListBoxMasterList, *fListBoxDetailList, lShared);
    fController->OnDetailListBuilt = [this](tExSetupSettingID aID) { DoDetailListBuilt(aID); };
    // Ticking single rows may complete or break the full choice, so the box for all is brought in
    // line after each change.
    fController->OnChoiceChanged = [this] {
        if (const auto* lChord = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup()))
            fCheckBoxSelectAll->setChecked(lChord->AllMultipleChoiceSelected());
    };
    fController->OnCanPlayChanged = [this](bool aCanPlay) {
        // The rows of the question list carry their own play buttons, which follow the pointer.
        if (ShowsQuestionRows())
            tCustomPlayListBoxItem::ListBoxChange(*fListBoxDetailList, fPlayingQuestion);
        // Remembered because scrolling places the button again without the controller saying anew
        // whether there is something to play.
        fExampleCanPlay = aCanPlay;
        PlaceExamplePlayButton();
    };
    // The play button stands over the list, and so follows its rows when they scroll.
    connect(fListBoxDetailList->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceExamplePlayButton(); });
    // The outer callback is looked up at each call, so it may be set, replaced or left empty after
    // the frame is made.
    fController->OnExSetupSettingChanged = [this](tExSetupSettingID aID, int aValue) {
        if (OnExSetupSettingChanged)
            OnExSetupSettingChanged(aID, aValue);
    };
    // A repaired choice has to reach the presets as well as the rows, or the list would go on
    // showing the old one. In the course editor the setup belongs to no preset, so only the rows
    // are made anew.
    fVMExSetupMain.OnChoiceRepaired = [this](const tExSetupPtr& aSetup) {
        if (fExSetupPresets && fShowMode != tExSetupShowMode::exmCourseEditor)
            fExSetupPresets->DoSelectedExSetupChanged(aSetup);
        fController->ReBuildDetailList();
    };
    // The cast leaves out the column header and the rows of other settings, whose tags are no
    // question index.
    fListBoxDetailList->OnItemClick = [this](tListBoxItem& aItem) {
        if (dynamic_cast<tListBoxItemScoreLibRef*>(&aItem))
            ChooseQuestion(aItem.Tag());
    };
    fListBoxDetailList->OnItemDblClick = [this](tListBoxItem& aItem) {
        if (!dynamic_cast<tListBoxItemScoreLibRef*>(&aItem))
            return;
        // Editing acts on fChosenQuestion, so the row has to be chosen before the queued call
        // runs.
        ChooseQuestion(aItem.Tag());
        // The editor runs after the click, since it rebuilds the rows.
        RunQueued(this, [this] { Button_QuestionEditClick(); });
    };

    tHelpTopics::Add(fSkinButtonPresets, text::PresetsHint);
    // Registered under this frame as the key, by which the destructor takes it out again. Later
    // changes of language then run DoLoadLanguage on the same controls.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tExSetupMainFrame.Create: DoLoadLanguage");
    DoLoadLanguage();
}

tExSetupMainFrame::~tExSetupMainFrame()
{
    gProgStr.RemoveNotify(this);
    if (gToneLibrary)
        gToneLibrary->SetExerciseSetupMode(false);
    // The controller goes first, since it refers to the two lists that are deleted with the panel.
    fController.reset();
    // The panel may still stand in a host, where it is no child of this frame and would not be
    // deleted with it. If it is a child, deleting it takes it off the list of children, so it is
    // not deleted twice.
    delete fRectangleMain;
    if (gExSetupMainFrame == this)
        gExSetupMainFrame = nullptr;
}

// The event is passed on after it was seen, so the label still handles it as usual. A release of
// any mouse button counts.
bool tExSetupMainFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // The preset's name opens the presets too.
    if (aObject == fLabelSelectedPreset && aEvent->type() == QEvent::MouseButtonRelease)
        SkinButton_PresetsClick();
    return QWidget::eventFilter(aObject, aEvent);
}

// Runs once for each loaded language on controls that already exist, so it has to replace texts
// and not add to them. Widths that depend on a text are worked out anew here.
void tExSetupMainFrame::DoLoadLanguage()
{
    for (int lKey = -6; lKey <= 5; ++lKey) {
        fCircleOfFifths->SetKeySignatureTextMajor(lKey, gTonesNaming->GetKeyName(lKey, tScaleMode::scmMajor, true));
        fCircleOfFifths->SetKeySignatureTextMinor(lKey, gTonesNaming->GetKeyName(lKey, tScaleMode::scmMinor, true));
    }
    // The keys of the piano: a white one has its name on both lines, a black one its sharp and its flat name.
    for (int lSemiTone = 0; lSemiTone < 12; ++lSemiTone)
        for (const bool lSharp : {true, false})
            fCtrlBtnPiano->SetAbsoluteTonename(lSemiTone, lSharp,
                                               gTonesNaming->GetStdToneNameWoctave(60 + lSemiTone, lSharp).chopped(1));
    // The names come from the tones 60 to 71 with their last character, the octave, cut off. The
    // captions are refreshed once, after all 24 names are in.
    fCtrlBtnPiano->UpdateButtonText();
    fLabelKeyCycle->setText(Text(text::KeyCycle));
    // In the order of the three buttons made in the constructor, as tooltip and button are matched
    // by index.
    static constexpr std::array cCycles{tKeySignCycleFileV6::ksCyclicCW, tKeySignCycleFileV6::ksCyclicCCW,
                                        tKeySignCycleFileV6::ksRandom};
    for (std::size_t i = 0; i < cCycles.size(); ++i)
        fKeyCycleButtons[i]->setToolTip(tEnumString::KeySignatureCycle(cCycles[i]));
    fLabelKeyChordRootPos->setText(Text(text::ChordRootPosition) + Text(text::Colon));
    // Without this, each change of language would add the five options once more.
    fComboBoxKeyChordRootPos->Clear();
    QFont lComboFont = fComboBoxKeyChordRootPos->font();
    // The options are measured at the size the box draws them with, or the longest could be cut
    // off.
    lComboFont.setPixelSize(static_cast<int>(fComboBoxKeyChordRootPos->FontSize()));
    int lWidest = 0;
    for (int lValue = 0; lValue <= 4; ++lValue) {
        const QString lOption = tEnumString::ChordRootOption(static_cast<tChordRootOptions>(lValue));
        fComboBoxKeyChordRootPos->AddItem(lOption, lValue);
        lWidest = std::max(lWidest, QFontMetrics(lComboFont).horizontalAdvance(lOption));
    }
    // The list stands right after its caption, as wide as its longest option, whose text it aligns to the right.
    const int lCaptionWidth =
        QFontMetrics(fLabelKeyChordRootPos->font()).horizontalAdvance(fLabelKeyChordRootPos->text());
    // With a caption 100 wide the label takes 30 to 134 and the box starts at 142; a longest
    // option of 200 makes the box 232 wide.
    fLabelKeyChordRootPos->setGeometry(30, 266, lCaptionWidth + 4, 24);
    fComboBoxKeyChordRootPos->setGeometry(30 + lCaptionWidth + 12, 264, lWidest + 32, 28);
    fCheckBoxSelectAll->setText(Text(text::SelectAll));
    fButtonToneLibrary->setText(Text(text::ToneLibraryButton) + "...");
    fCheckBoxRandomOrder->setText(Text(text::RandomOrder));
    fCheckBoxFirstIsSample->setText(gProgStr[text::FirstIsSample]);
    // The column numbers must agree with the order of the texts in RefreshText.
    for (const auto& [lColumn, lTextID] : {std::pair{0, text::ScoreTitle}, std::pair{1, text::Bars},
                                           std::pair{2, text::EvaluatedVoices}, std::pair{3, text::AccompanyingVoices}})
        fLibraryColumns->SetColumnTitle(lColumn, Text(lTextID));
    fSkinButtonLessonInfo->SetText(Text(text::LessonInfo) + " ");
}

// Connects the panel to one visit: first it drops what the last visit left, then it finds the
// setup, fills the view model and the lists, and at last moves the panel into the host and lays it
// out.
void tExSetupMainFrame::ShowIt(QWidget& aHost, tExSetupShowMode aShowMode, const tExSetupPtr& aExSetup,
                               tCustomExSetupPresets* aPresets)
{
    const bool lCourseEditor = aShowMode == tExSetupShowMode::exmCourseEditor;
    // Only the course editor hands in a setup. The two custom modes have to come without one,
    // because theirs is fetched from the selected preset.
    if (static_cast<bool>(aExSetup) != lCourseEditor)
        Fail("tExSetupMainFrame.ShowIt: Wrong mode");
    if (gVelKernel && gVelKernel->InCourseMode())
        Fail("_WARNINTERNAL_tExSetupMainFrame.ShowIt: InCourseMode is set");
    fShowMode = aShowMode;
    // Both callbacks may still hold the presets of the last visit. The course editor sets neither
    // of them below, so without this its changes would go to those presets.
    CopyScoreToLibraryEvent = {};
    fController->OnExSetupChangedNotify = {};
    // Left open on an earlier visit, while the screen was away, the panel would still list the presets it had then,
    // which may be another user's that are gone by now.
    if (fExSetupPresetsFrame && !fExSetupPresetsFrame->isHidden())
        fExSetupPresetsFrame->DoHide(false);
    fExSetupPresets = aPresets;
    tExSetupPtr lSetup = aExSetup;
    if (!lCourseEditor && aPresets && gVelKernel && gVelKernel->Exercises().Selected()) {
        const tExerciseID lKind = gVelKernel->Exercises().SelectedExID();
        // Has to come before the setup is asked for, as the presets hand out the one of their
        // active kind.
        aPresets->SetActiveExerciseID(lKind);
        lSetup = aPresets->GetSelectedExSetup(lKind);
        fController->OnExSetupChangedNotify = [aPresets](const tExSetupPtr& aChanged) {
            aPresets->DoSelectedExSetupChanged(aChanged);
        };
        aPresets->OnSelectedModifiedChanged = [this](const tExSetupPresetPtr&) { UpdatePresetLabel(); };
        // Changes set the flag and are written at once only on request. The others wait until
        // ReturnPanel, or until Begin leaves the screen.
        aPresets->OnPresetsModified = [this](bool aSaveNow, const tExSetupPresetPtr&, const QString&) {
            fPresetsModified = true;
            if (aSaveNow)
                SavePresetsIfModified();
        };
        SetCopyScoreToPreset(aPresets->GetSelected(lKind));
    }
    // Without a setup there is nothing to list, so the panel stays where it is.
    if (!lSetup)
        return;
    // The definitions are named as a setup lists them: sung intervals say which way they go.
    if (gToneLibrary)
        gToneLibrary->SetExerciseSetupMode(true);
    // The view model comes first, since the controller builds its lists from it.
    fVMExSetupMain.PrepareToShow(lSetup, aShowMode);
    fButtonPlay->hide();
    fController->PrepareToShow(false);

    fRectangleTopbar->setVisible(!lCourseEditor);
    fLabelLessonTitle->setText(fVMExSetupMain.GetTitleStr());
    // The icon is fetched once and kept for later visits. If the image was null, the label stays
    // hidden and the next visit tries again.
    if (fImageCourseIcon->pixmap().isNull()) {
        const QImage lIcon = fVMExSetupMain.CourseImage();
        fImageCourseIcon->setPixmap(QPixmap::fromImage(lIcon));
        fImageCourseIcon->setVisible(!lIcon.isNull());
    }
    fSkinButtonBack->setVisible(aShowMode == tExSetupShowMode::exmCustomNew);
    fRectangleBottombar->setVisible(!lCourseEditor);
    fButtonBegin->setVisible(aShowMode == tExSetupShowMode::exmCustomNew);
    fButtonBegin->setText(Text(aShowMode == tExSetupShowMode::exmCustomNew ? text::Begin : text::Continue));
    fSkinButtonLessonInfo->setVisible(aShowMode == tExSetupShowMode::exmCustomView);
    UpdatePresetLabel();
    // Qt hides a widget when it gets a new parent, so show has to follow. The layout comes last,
    // because isVisible answers false for the bars while the panel around them is hidden, and
    // their heights would then count as 0.
    fRectangleMain->setParent(&aHost);
    fRectangleMain->show();
    ParentPositionChanged(aHost.rect());
}

// Centres the panel in the host with a width of at most 900. A host of 1200 by 800 gives a panel
// at 150, 1 that is 900 by 795. With fMinimizeHeight the height follows the settings' rows
// instead.
void tExSetupMainFrame::ParentPositionChanged(const QRect& aHostRect)
{
    const int lWidth = std::min(cPanelWidth, aHostRect.width());
    const int lBars =
        (fRectangleTopbar->isVisible() ? cTopbarHeight : 0) + (fRectangleBottombar->isVisible() ? cBottombarHeight : 0);
    int lHeight = aHostRect.height() - 5;
    int lY = 1;
    if (fMinimizeHeight) {
        double lAvailable = aHostRect.height() - 10;
        // Above 700 only 85 percent of the further height is used: a host of 800 has 790 available
        // and allows 776.
        if (lAvailable > 700)
            lAvailable = 700 + (lAvailable - 700) * 0.85;
        int lRows = 0;
        for (const tListBoxItem* lItem : fListBoxMasterList->Items())
            lRows += lItem->Height();
        // Short lists still get the height of five rows, 330, or 446 with both bars.
        lRows = std::max(lRows, 5 * cMasterRowHeight);
        lHeight = static_cast<int>(std::min(lAvailable, static_cast<double>(lRows + lBars)));
        lY = 0;
    }
    // Halves are rounded to the even number: 101 spare units put the panel at 50, 103 put it at
    // 52.
    fRectangleMain->setGeometry(aHostRect.x() + static_cast<int>(std::nearbyint((aHostRect.width() - lWidth) / 2.0)),
                                aHostRect.y() + lY, lWidth, lHeight);
    LayoutPanel();
}

// Places every part by hand, so it has to run after anything that shows, hides or renames a part.
// It may make the option rows anew, which leads back here through DoDetailListBuilt;
// fDetailBuiltWidth ends that round.
void tExSetupMainFrame::LayoutPanel()
{
    const int lWidth = fRectangleMain->width();
    const int lHeight = fRectangleMain->height();
    const int lTop = fRectangleTopbar->isVisible() ? cTopbarHeight : 0;
    const int lBottom = fRectangleBottombar->isVisible() ? cBottombarHeight : 0;
    fRectangleTopbar->setGeometry(0, 0, lWidth, cTopbarHeight);
    fSkinButtonBack->move(8, 2);
    fSkinButtonHelp->move(lWidth - 56, 2);
    fSkinButtonPresets->move(lWidth - 108, 2);
    const QFontMetrics lTitle(fLabelLessonTitle->font());
    const bool lPreset = fLabelSelectedPreset->isVisible();
    // Leaves 120 free at each side for the buttons. In a panel of 900 the title takes at most 660,
    // and it ends before the presets button at 792.
    const int lTitleWidth = std::min(lTitle.horizontalAdvance(fLabelLessonTitle->text()) + 4, lWidth - 240);
    fLabelLessonTitle->setGeometry((lWidth - lTitleWidth) / 2, lPreset ? 2 : (cTopbarHeight - lTitle.height()) / 2,
                                   lTitleWidth, lTitle.height());
    // The icon of the customised exercises stands before the title.
    fImageCourseIcon->setGeometry(fLabelLessonTitle->x() - 12 - cCourseIconSize, (cTopbarHeight - cCourseIconSize) / 2,
                                  cCourseIconSize, cCourseIconSize);
    fLabelSelectedPreset->setGeometry(120, 32, lWidth - 240, 18);
    fLabelSelectedPreset->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    fRectangleBottombar->setGeometry(0, lHeight - cBottombarHeight, lWidth, cBottombarHeight);
    fButtonBegin->setGeometry(lWidth - 24 - 180, (cBottombarHeight - 44) / 2, 180, 44);
    fSkinButtonLessonInfo->setGeometry((lWidth - 280) / 2, (cBottombarHeight - 44) / 2, 280, 44);

    const int lMasterWidth = std::min(cMasterWidth, lWidth / 3);
    fListBoxMasterList->setGeometry(0, lTop, lMasterWidth, lHeight - lTop - lBottom);
    fRectangleDetailSettings->setGeometry(lMasterWidth, lTop, lWidth - lMasterWidth, lHeight - lTop - lBottom);
    // Open presets take the right of the options' area, and the options give way to them instead of lying under them.
    const bool lPresetsOpen = fExSetupPresetsFrame && fExSetupPresetsFrame->IsVisible();
    const int lDetailWidth = fRectangleDetailSettings->width() - (lPresetsOpen ? fExSetupPresetsFrame->width() : 0);
    const bool lToolbar = fRectangleDetailToolbar->isVisible();
    // The toolbar's controls stand at the right; when they leave the title too little room, they move to a line of
    // their own below it.
    const QFontMetrics lTitleMetrics(fLabelDetailTitle->font());
    // Measures the full title and not the label's text, which an earlier pass may have shortened;
    // otherwise the title would not grow back when there is room again.
    const int lDetailTitleWidth = lTitleMetrics.horizontalAdvance(fDetailTitle) + 4;
    // The controls are asked for isHidden and not isVisible, as only their own state matters here.
    // They count even while the panel around them is not shown yet.
    int lControlsWidth = 0;
    for (const tCtrlSkinBtnIcon* lButton : fQuestionButtons)
        if (!lButton->isHidden())
            lControlsWidth += 38;
    for (QWidget* lWidget : std::initializer_list<QWidget*>{fCheckBoxFirstIsSample, fCheckBoxRandomOrder,
                                                            fButtonToneLibrary, fCheckBoxSelectAll})
        if (!lWidget->isHidden())
            lControlsWidth += lWidget->sizeHint().width() + (lWidget == fButtonToneLibrary ? 16 : 0) + 12;
    // With an area of 600, a title of 150 and controls of 472, the line would need 20 + 150 + 12 +
    // 472 + 12 = 666. So the controls go to a second line: the toolbar becomes 80 high and they
    // start at 36.
    const bool lTwoLines = lControlsWidth > 0 && 20 + lDetailTitleWidth + 12 + lControlsWidth + 12 > lDetailWidth;
    const int lToolbarHeight = lTwoLines ? 2 * cToolbarHeight - 8 : cToolbarHeight;
    const int lControlsTop = lTwoLines ? cToolbarHeight - 8 : 0;
    fRectangleDetailToolbar->setGeometry(0, 0, lDetailWidth, lToolbarHeight);
    // From here lX is the left edge of what is already placed, and everything goes from right to
    // left. The buttons are therefore taken in reverse, which leaves them in their usual order for
    // the reader.
    int lX = lDetailWidth - 12;
    for (auto lIt = fQuestionButtons.rbegin(); lIt != fQuestionButtons.rend(); ++lIt)
        if (!(*lIt)->isHidden()) {
            lX -= 38;
            (*lIt)->move(lX, lControlsTop + (cToolbarHeight - 36) / 2);
        }
    // A hidden control takes no room, so those after it close the gap. Each call moves lX on,
    // which makes the order of the calls the order on the screen, from the right.
    const auto lPlace = [&](QWidget* aWidget, int aWidthOf) {
        if (aWidget->isHidden())
            return;
        lX -= aWidthOf + 12;
        aWidget->setGeometry(lX, lControlsTop + (cToolbarHeight - 28) / 2, aWidthOf, 28);
    };
    lPlace(fCheckBoxFirstIsSample, fCheckBoxFirstIsSample->sizeHint().width());
    lPlace(fCheckBoxRandomOrder, fCheckBoxRandomOrder->sizeHint().width());
    lPlace(fButtonToneLibrary, fButtonToneLibrary->sizeHint().width() + 16);
    lPlace(fCheckBoxSelectAll, fCheckBoxSelectAll->sizeHint().width());
    // On a line of its own the title has the whole width less its margins, otherwise what is left
    // of the controls. It is kept from going below 0 in a very narrow area.
    const int lTitleRoom = std::max(0, (lTwoLines ? lDetailWidth : lX) - 20 - 12);
    fLabelDetailTitle->setText(lTitleMetrics.elidedText(fDetailTitle, Qt::ElideRight, lTitleRoom));
    fLabelDetailTitle->setGeometry(20, 0, lTitleRoom, cToolbarHeight);
    const int lListTop = lToolbar ? lToolbarHeight : 0;
    fListBoxDetailList->setGeometry(0, lListTop, lDetailWidth, fRectangleDetailSettings->height() - lListTop);
    // The rows of the options are sized to the list: when the list has another width than they were made for, as
    // when the screen is first placed in its host, they are made again.
    if (fController && fDetailBuiltWidth >= 0 && fDetailBuiltWidth != fListBoxDetailList->width()
        && fListBoxMasterList->Selected()) {
        // Making the rows anew resets fChosenQuestion to -1, so the choice is saved before and set
        // again after, if that question still exists.
        const int lChosen = fChosenQuestion;
        fController->ReBuildDetailList();
        if (const tScoreLibExSetup* lSetup = ScoreLibSetup();
            lSetup && lChosen >= 0 && lChosen < lSetup->ScoreReferenceList().Count() && ShowsQuestionRows())
            ChooseQuestion(lChosen);
        // The rebuild has already come through this method from DoDetailListBuilt with the new
        // width, so the rest is done.
        return;
    }
    if (ShowsQuestionRows()) {
        fLibraryColumns->SetColumnWidthArray(LibraryColumnWidths(ViewSize(*fListBoxDetailList).width()));
        for (tListBoxItem* lItem : fListBoxDetailList->Items())
            lItem->Repaint();
    }
    if (fExSetupPresetsFrame && fExSetupPresetsFrame->isVisible())
        fExSetupPresetsFrame->raise();
}

// Puts the button on the selected row, at its right end. Button and list have the same parent, so
// the row's bounds only need the list's position added: a row at 100 in a list whose view starts
// at 44 gives 144.
void tExSetupMainFrame::PlaceExamplePlayButton()
{
    const tListBoxItem* lRow = fListBoxDetailList->Selected();
    if (!fExampleCanPlay || !lRow) {
        fButtonPlay->hide();
        return;
    }
    // The rows' bounds are those in view, after scrolling.
    const QRect lBounds = lRow->Bounds();
    const int lViewTop = fListBoxDetailList->y() + fListBoxDetailList->contentsRect().top();
    const int lRowTop = lViewTop + lBounds.y();
    const int lButtonTop = lRowTop + (lBounds.height() - fButtonPlay->height()) / 2;
    fButtonPlay->move(fListBoxDetailList->x() + ViewSize(*fListBoxDetailList).width() - 44, lButtonTop);
    const int lMiddle = lRowTop + lBounds.height() / 2;
    // The row's middle decides: once it is scrolled past the upper or lower edge the button hides,
    // so it does not lie over the toolbar or outside the list.
    fButtonPlay->setVisible(lMiddle >= lViewTop && lMiddle < lViewTop + ViewSize(*fListBoxDetailList).height());
    fButtonPlay->raise();
}

// The counterpart of ShowIt, to be called before the host goes away. It stops the player and
// removes the callback that PlayQuestion registered under this frame.
void tExSetupMainFrame::ReturnPanel()
{
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll();
        gMidiPlayer->ClearOnPlayerNotification(this);
    }
    if (gToneLibrary)
        gToneLibrary->SetExerciseSetupMode(false);
    // Changes of a preset are not lost when the screen is left without Begin.
    SavePresetsIfModified();
    fRectangleMain->hide();
    // Back under the frame, the panel is no longer deleted together with the host and can serve
    // the next visit.
    fRectangleMain->setParent(this);
}

// The flag is cleared only after the callback has run. Without a callback it stays set, so the
// changes still count as unsaved.
void tExSetupMainFrame::SavePresetsIfModified()
{
    if (fPresetsModified && fOnSavePresets) {
        fOnSavePresets();
        fPresetsModified = false;
    }
}

void tExSetupMainFrame::UpdatePresetLabel()
{
    const tExSetupPresetPtr lPreset = fExSetupPresets && fShowMode != tExSetupShowMode::exmCourseEditor
                                          ? fExSetupPresets->GetSelected(fVMExSetupMain.ActiveVMExSetup()->ExerciseID())
                                          : nullptr;
    // An unchanged factory preset is not named, until the user has opened the presets and so knows
    // of them. One of the user's own, or a changed one, is named at once.
    const bool lShow = lPreset && (!lPreset->IsFactoryDefault() || fPresetsPanelOpened || lPreset->IsModified());
    fLabelSelectedPreset->setVisible(lShow);
    if (lPreset)
        fLabelSelectedPreset->setText(Text(text::SelectedPreset, lPreset->TitleCheckModified()));
    // The title moves up when the preset's name stands below it, so the bar has to be laid out
    // again.
    LayoutPanel();
}

// Opens the presets or closes them if they are open. Without presets, as in the course editor when
// none are passed, it does nothing.
void tExSetupMainFrame::SkinButton_PresetsClick()
{
    if (!fExSetupPresets)
        return;
    // Made at the first use and kept. Its controls come after those of the bottom bar in Qt's
    // order, so the tab order is set anew.
    if (!fExSetupPresetsFrame) {
        fExSetupPresetsFrame = new tExSetupPresetsFrame(fRectangleDetailSettings);
        fExSetupPresetsFrame->OnPresetSelected = [this](const tExSetupPresetPtr& aPreset) {
            DoPresetSelected(aPreset);
        };
        OrderTabAsRead();
    }
    fPresetsPanelOpened = true;
    UpdatePresetLabel();
    if (fExSetupPresetsFrame->IsVisible())
        fExSetupPresetsFrame->DoHide(true);
    else
        fExSetupPresetsFrame->PrepareToShow(*fRectangleDetailSettings, *fExSetupPresets,
                                            fVMExSetupMain.ActiveVMExSetup()->ExerciseID());
    // The options have to become narrower or wider as the presets open or close, which may also
    // make their rows anew.
    LayoutPanel();
}

void tExSetupMainFrame::DoPresetSelected(const tExSetupPresetPtr& aPreset)
{
    if (!aPreset || !fExSetupPresets)
        return;
    const tExerciseID lKind = aPreset->ExerciseID();
    // The presets hand out the setup of their active kind, which the exercise chosen meanwhile may have changed.
    fExSetupPresets->SetActiveExerciseID(lKind);
    // The view model gets the new preset's setup before the controller builds from it. Scores
    // added later are then copied into this preset and no longer into the last one.
    fVMExSetupMain.PrepareToShow(fExSetupPresets->GetSelectedExSetup(lKind), fShowMode);
    fController->PrepareToShow(true);
    SetCopyScoreToPreset(aPreset);
    UpdatePresetLabel();
}

// Saves the library if it was changed, then checks the choices against it and lists the options
// anew, so that new, renamed and deleted definitions show.
void tExSetupMainFrame::Button_ToneLibraryClosed()
{
    if (gToneLibrary && gToneLibrary->IsChanged())
        gToneLibrary->SaveToFile(gPath.GetChordFile());
    // A definition that was deleted in the library may still be chosen by the presets and by the setup on the screen.
    auto* lChordVM = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup());
    // The setup on the screen is checked by itself only if the presets' check answered false and
    // the view model owns its setup. The calls stand in this order because the later ones depend
    // on lChordVM not being null.
    if (fExSetupPresets && lChordVM && !fExSetupPresets->VerifySelectedChords(lChordVM->ExerciseID())
        && lChordVM->OwnsExerciseSetup() && lChordVM->ExSetupChord())
        lChordVM->ExSetupChord()->VerifySelectedChords();
    fController->ReBuildDetailList();
    if (const auto* lChord = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup()))
        fCheckBoxSelectAll->setChecked(lChord->AllMultipleChoiceSelected());
}

// Goes back by one step and answers whether it did. In the course editor it answers false once the
// presets are closed, so the caller can close its own window.
bool tExSetupMainFrame::Dismiss()
{
    // The presets lie over the options: they close first.
    if (fExSetupPresetsFrame && fExSetupPresetsFrame->IsVisible()) {
        fExSetupPresetsFrame->DoHide(true);
        return true;
    }
    switch (fShowMode) {
    case tExSetupShowMode::exmCustomNew:
        if (tMainForm* lWindow = tMainForm::Instance())
            lWindow->SpeedButtonHomeClick();
        return true;
    case tExSetupShowMode::exmCustomView: Button_BeginClick(); return true;
    case tExSetupShowMode::exmCourseEditor: return false;
    }
    return false;
}

// Answers false in the course editor, which shows neither Begin nor the lesson's button, so the
// key is left to the caller.
bool tExSetupMainFrame::PressDefault()
{
    if (fShowMode == tExSetupShowMode::exmCourseEditor)
        return false;
    Button_BeginClick();
    return true;
}

void tExSetupMainFrame::Button_BeginClick()
{
    // Set by BeginClicked and independent of the result: the result says what to do on the screen,
    // this says whether the exercise is to go on.
    bool lLeave = false;
    const tExSetupBeginResult lResult = fVMExSetupMain.BeginClicked(lLeave);
    tMainForm* lWindow = tMainForm::Instance();
    switch (lResult) {
    case tExSetupBeginResult::ebrStarted:
        if (lWindow)
            lWindow->ShowDropDownView(false, true);
        break;
    case tExSetupBeginResult::ebrUnknownValidation:
        fController->ReBuildDetailList();
        if (lWindow)
            lWindow->ShowDropDownView(false, true);
        break;
    case tExSetupBeginResult::ebrScoreListEmpty:
        // Takes the user to the empty question list first, so it is already in view behind the
        // message. The drop-down view is left open.
        fController->SelectMasterItemByID(ecsLibraryQuestionList);
        OSShowMessage(omtAlert, Text(text::NothingChosen));
        break;
    }
    if (lLeave) {
        if (gVelKernel)
            gVelKernel->AppStateChanged(tAppStateChanged::ascExerciseBegin);
        // Saving clears the flag, so ReturnPanel does not save the same changes again.
        SavePresetsIfModified();
    }
}

// The question list

tScoreLibExSetup* tExSetupMainFrame::ScoreLibSetup() const
{
    // The cast is needed only because ActiveVMExSetup is not const. The result is null when
    // another kind of exercise is active, and every caller has to check for that.
    auto* lVM = dynamic_cast<tVMExSetupScoreLib*>(const_cast<tVMExSetupMain&>(fVMExSetupMain).ActiveVMExSetup());
    return lVM ? lVM->ExSetupScoreLib() : nullptr;
}

tScoreRefConfigSet tExSetupMainFrame::QuestionListConfiguration() const
{
    const tScoreLibExSetup* lSetup = ScoreLibSetup();
    return lSetup ? lSetup->ScoreReferenceList().ScoreRefConfig() : tScoreRefConfigSet();
}

// The controller calls this after each build of the options. It shows the toolbar controls that
// fit the setting, adds the question rows if they are asked for, and then orders and lays out the
// result.
void tExSetupMainFrame::DoDetailListBuilt(tExSetupSettingID aSettingID)
{
    // The old rows are gone, and the choice with them. Callers who want to keep it save the index
    // before the rebuild and call ChooseQuestion after it.
    fChosenQuestion = -1;
    const bool lQuestions = aSettingID == ecsLibraryQuestionList;
    const bool lChoices = aSettingID == ecsMultipleChoice;
    fCheckBoxRandomOrder->setVisible(lQuestions);
    fCheckBoxFirstIsSample->setVisible(lQuestions);
    for (tCtrlSkinBtnIcon* lButton : fQuestionButtons)
        lButton->setVisible(lQuestions);
    fCheckBoxSelectAll->setVisible(lChoices);
    // Tab goes from the settings straight to the controls of the options' rows, which show where the keys are; the
    // rows of the question list have none, and the list itself takes the keys to choose among them.
    fListBoxDetailList->setFocusPolicy(lQuestions ? Qt::StrongFocus : Qt::ClickFocus);
    const auto* lChordVM = dynamic_cast<tVMExSetupChord*>(fVMExSetupMain.ActiveVMExSetup());
    const auto lList =
        lChordVM && lChordVM->ExSetupChord() ? lChordVM->ExSetupChord()->GetToneDefinitionList() : nullptr;
    fButtonToneLibrary->setVisible(lChoices && lList && lList->CanHaveCustomTones());
    if (lChoices && lChordVM)
        fCheckBoxSelectAll->setChecked(lChordVM->AllMultipleChoiceSelected());
    fRectangleDetailToolbar->show();
    fDetailTitle =
        tEnumString::ExSetupSetting(aSettingID, fVMExSetupMain.ActiveVMExSetup()->ExerciseSetup()->ExerciseType());
    if (lQuestions)
        BuildQuestionRows();
    // Has to be noted before LayoutPanel, which compares it with the list's width. With an old
    // value there, each layout would make the rows anew and come back here.
    fDetailBuiltWidth = fListBoxDetailList->width();
    OrderTabAsRead();
    LayoutPanel();
}

void tExSetupMainFrame::OrderTabAsRead()
{
    // As the screen reads: the top bar, the settings at the left, the options' toolbar and their rows, the open
    // presets at the right, then the bottom bar with the lesson's button left of Begin. Rows made later would
    // otherwise follow Begin, and the bottom bar, made before the lists, would come before them.
    std::vector<QWidget*> lOrder;
    const auto lAdd = [&lOrder](QWidget& aPart) {
        const std::vector<QWidget*> lStops = TabStopsIn(aPart);
        lOrder.insert(lOrder.end(), lStops.begin(), lStops.end());
    };
    lAdd(*fRectangleTopbar);
    lAdd(*fListBoxMasterList);
    lAdd(*fRectangleDetailToolbar);
    // StrongFocus includes the bit for Tab and ClickFocus does not, so the list itself is a stop
    // only while it shows questions.
    if (fListBoxDetailList->focusPolicy() & Qt::TabFocus)
        lOrder.push_back(fListBoxDetailList);
    for (tListBoxItem* lRow : fListBoxDetailList->Items())
        if (lRow->HasWidget())
            lAdd(*lRow->Widget());
    if (fExSetupPresetsFrame)
        lAdd(*fExSetupPresetsFrame);
    lAdd(*fRectangleBottombar);
    ChainTabOrder(lOrder);
}

// The items get the list box in their constructors, and no other call here adds them. The header
// must be made first, since ShowsQuestionRows knows the question list by its item 0.
void tExSetupMainFrame::BuildQuestionRows()
{
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lSetup)
        return;
    fCheckBoxRandomOrder->setChecked(lSetup->RandomOrder());
    fCheckBoxFirstIsSample->setChecked(lSetup->FirstIsSample());
    fLibraryColumns->SetColumnWidthArray(LibraryColumnWidths(ViewSize(*fListBoxDetailList).width()));
    auto* lHeader = new tColumnHeaderListBoxItem(*fListBoxDetailList, fLibraryColumns, {}, -6);
    lHeader->BackgroundColor = cMainFill;
    for (tItemTextField& lField : lHeader->TextFields) {
        lField.Color = cLibraryHeaderColor;
        lField.FontSize = 13;
        // Added to the header's own margins, these are the left margins of the rows' texts, so
        // titles and texts line up.
        lField.Margins.Left += lField.Column == 0 ? 15 : 4;
    }
    const tLessonScoreRefList& lList = lSetup->ScoreReferenceList();
    for (int i = 0; i < lList.Count(); ++i) {
        auto* lRow = new tListBoxItemScoreLibRef(*fListBoxDetailList, fLibraryColumns, lList.Item(i), i);
        // The row may be captured as a plain pointer because the handler is stored in that row and
        // goes with it.
        lRow->OnPlayClick = [this, lRow] { PlayQuestion(*lRow); };
        lRow->OnStopClick = [] {
            if (gMidiPlayer)
                gMidiPlayer->ClearAll();
        };
    }
    UpdateFirstIsSample();
    UpdateQuestionButtons();
}

// Goes through all rows and not just the first, so that a question that has moved down from the
// top loses the flag.
void tExSetupMainFrame::UpdateFirstIsSample()
{
    const tScoreLibExSetup* lSetup = ScoreLibSetup();
    for (tListBoxItem* lItem : fListBoxDetailList->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibRef*>(lItem))
            lRow->SetFirstIsSample(lSetup && lSetup->FirstIsSample() && lRow->Tag() == 0);
}

void tExSetupMainFrame::PlayQuestion(tListBoxItem& aRow)
{
    if (!gMidiPlayer)
        return;
    // Noted before playing starts, because the controller's callback uses it to tell which row is
    // to show that it plays.
    fPlayingQuestion = &aRow;
    gMidiPlayer->SetOnPlayerNotification(
        [this](int, int, int, int aCurrentBeat) {
            // Other beats are of no interest here. Ending and being stopped are treated alike, so
            // the row gets its play button back in both cases.
            if (aCurrentBeat == tPlayerCallbackData::cPlayingEnded
                || aCurrentBeat == tPlayerCallbackData::cPlayingAborted)
                QuestionPlayingEnded();
        },
        this);
    fVMExSetupMain.ActiveVMExSetup()->PlayExample(ecsLibraryQuestionList, aRow.Tag());
}

void tExSetupMainFrame::QuestionPlayingEnded()
{
    fPlayingQuestion = nullptr;
    // Another setting may have been selected while the score was playing, and the list then holds
    // rows of another kind.
    if (fController->SelectedMasterID() == ecsLibraryQuestionList)
        tCustomPlayListBoxItem::PlayingStop(*fListBoxDetailList, fListBoxDetailList->Selected());
}

// Goes by the header, so a question list without any question still counts.
bool tExSetupMainFrame::ShowsQuestionRows() const
{
    return fListBoxDetailList->Count() > 0
           && dynamic_cast<const tColumnHeaderListBoxItem*>(&fListBoxDetailList->Item(0)) != nullptr;
}

// Marks the one row with this index and takes the mark from the others. An index outside the list
// marks none, and UpdateQuestionButtons then disables the buttons that need a question.
void tExSetupMainFrame::ChooseQuestion(int aIndex)
{
    fChosenQuestion = aIndex;
    for (tListBoxItem* lItem : fListBoxDetailList->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemScoreLibRef*>(lItem)) {
            lRow->SetIsMarked(lRow->Tag() == aIndex);
            if (lRow->Tag() == aIndex)
                fListBoxDetailList->SetSelected(lRow);
        }
    UpdateQuestionButtons();
}

// Adding needs no chosen question, so button 0 is left alone. Of three questions, the first can
// only move down and the last only up.
void tExSetupMainFrame::UpdateQuestionButtons()
{
    const tScoreLibExSetup* lSetup = ScoreLibSetup();
    const int lCount = lSetup ? lSetup->ScoreReferenceList().Count() : 0;
    const bool lChosen = fChosenQuestion >= 0 && fChosenQuestion < lCount;
    fQuestionButtons[1]->setEnabled(lChosen);
    fQuestionButtons[2]->setEnabled(lChosen);
    fQuestionButtons[3]->setEnabled(lChosen);
    fQuestionButtons[4]->setEnabled(lChosen && fChosenQuestion > 0);
    fQuestionButtons[5]->setEnabled(lChosen && fChosenQuestion < lCount - 1);
}

// To be called after the list was changed. The argument is the change in the number of questions
// and not that of the list's entries; edits and moves pass 0, which is not reported as a changed
// setting.
void tExSetupMainFrame::QuestionsChanged(int aChange)
{
    fController->ExSetupChanged();
    if (aChange != 0 && OnExSetupSettingChanged)
        OnExSetupSettingChanged(ecsLibraryQuestionList, aChange);
    const int lChosen = fChosenQuestion;
    fController->ReBuildDetailList();
    const tScoreLibExSetup* lSetup = ScoreLibSetup();
    // The index is kept and not the question. After deleting 2 of 5 the next question is chosen,
    // and after deleting the last, 4, the choice falls back to 3. An empty list leaves none
    // chosen.
    if (lSetup && lChosen >= 0 && lSetup->ScoreReferenceList().Count() > 0)
        ChooseQuestion(std::min(lChosen, lSetup->ScoreReferenceList().Count() - 1));
}

// Holds the preset weakly, so the callback does not keep a deleted one alive. When it is gone, or
// was null from the start, an empty pointer comes back and the caller keeps the score it has.
void tExSetupMainFrame::SetCopyScoreToPreset(const tExSetupPresetPtr& aPreset)
{
    CopyScoreToLibraryEvent = [lPreset = std::weak_ptr(aPreset)](const tLibScore& aScore) {
        const tExSetupPresetPtr lHeld = lPreset.lock();
        return lHeld ? lHeld->AddCopyOfScore(aScore) : tLibScorePtr();
    };
}

void tExSetupMainFrame::Button_QuestionAddClick()
{
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lSetup || !Check(gVelKernel != nullptr, "_WARNINTERNAL_tExSetupMainFrame.Button_QuestionAddClick: no kernel"))
        return;
    tSQLiteScoreLib& lLibrary = gVelKernel->ScoreLibrary();
    tToneLibraryForm& lForm = tToneLibraryForm::CheckCreate(
        tMainForm::Instance() ? tMainForm::Instance()->WindowAction() : tShowWindowAction());
    // The list's own configuration says what a reference may hold; the use is told apart by the mode.
    lForm.PrepareToShowScoreLibrary(lLibrary, QuestionListConfiguration(), tToneLibraryMode::tlmChooseScore);
    // An empty answer means that no score was chosen, and the list stays as it is. The library is
    // closed below in both cases.
    if (const tLessonScoreReferencePtr lReference = lForm.ShowScoreLibrary()) {
        // The reference is switched to the preset's own copy before it joins the list. If there is
        // no callback or no copy, it keeps the score from the library.
        if (CopyScoreToLibraryEvent && lReference->Score())
            if (const tLibScorePtr lCopy = CopyScoreToLibraryEvent(*lReference->Score()))
                lReference->ReplaceScore(lCopy, true);
        lSetup->ScoreReferenceList().Add(lReference);
        // The new question is to be the chosen one. It is set before the call, as QuestionsChanged
        // saves this index across the rebuild.
        fChosenQuestion = lSetup->ScoreReferenceList().Count() - 1;
        QuestionsChanged(1);
    }
    lLibrary.Close(true);
}

void tExSetupMainFrame::Button_QuestionEditClick()
{
    auto* lVM = dynamic_cast<tVMExSetupScoreLib*>(fVMExSetupMain.ActiveVMExSetup());
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lVM || !lSetup) {
        Fail("_WARNINTERNAL_tExSetupMainFrame.Button_QuestionEditClick");
        return;
    }
    if (fChosenQuestion < 0 || fChosenQuestion >= lSetup->ScoreReferenceList().Count())
        return;
    tLessonScoreReference& lReference = lSetup->ScoreReferenceList()[fChosenQuestion];
    tScoreRefConfigSet lConfig = QuestionListConfiguration();
    // Added to a local copy, so the list's own configuration does not change.
    lConfig.Include(tScoreRefConfig::tsrcEditExisting);
    tToneLibraryForm& lForm = tToneLibraryForm::CheckCreate(
        tMainForm::Instance() ? tMainForm::Instance()->WindowAction() : tShowWindowAction());
    if (!lForm.ShowScoreRefEdit(lReference, lConfig, lVM->GetScoreRefTempo(lReference)))
        return;
    const int lChosen = fChosenQuestion;
    QuestionsChanged(0);
    ChooseQuestion(lChosen);
}

void tExSetupMainFrame::Button_QuestionCloneClick()
{
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lSetup
        || !Check(fChosenQuestion >= 0,
                  "_WARNINTERNAL_tExSetupMainFrame.Button_QuestionCloneClick: fSelectedItem not assigned"))
        return;
    tLessonScoreRefList& lList = lSetup->ScoreReferenceList();
    // Play accounts cut a score into its bars with Ctrl.
    int lAdded = 0;
    if (OSCommandKeyDown() && gPath.IsOnPlayAccount())
        lAdded = lList.SplitInBars(fChosenQuestion, 1);
    else if (lList.CloneItem(fChosenQuestion))
        lAdded = 1;
    // Cutting into bars may add several questions at once, so the number is passed on. The choice
    // stays at the same index, and nothing is reported when nothing was added.
    if (lAdded > 0)
        QuestionsChanged(lAdded);
}

void tExSetupMainFrame::Button_QuestionDeleteClick()
{
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lSetup
        || !Check(fChosenQuestion >= 0,
                  "_WARNINTERNAL_tExSetupMainFrame.Button_QuestionDeleteClick: fSelectedItem not assigned"))
        return;
    tLessonScoreRefList& lList = lSetup->ScoreReferenceList();
    if (fChosenQuestion >= lList.Count())
        return;
    // Play accounts keep only the first with Ctrl.
    int lDeleted = 0;
    // Deletes from the end, so the first keeps its place. Of 5 questions 4 go, -4 is reported and
    // the choice falls back to 0.
    if (OSCommandKeyDown() && gPath.IsOnPlayAccount())
        for (; lList.Count() > 1; ++lDeleted)
            lList.Delete(lList.Count() - 1);
    else {
        lList.Delete(fChosenQuestion);
        lDeleted = 1;
    }
    if (lDeleted > 0)
        QuestionsChanged(-lDeleted);
}

void tExSetupMainFrame::Button_QuestionMoveClick(int aOffset)
{
    tScoreLibExSetup* lSetup = ScoreLibSetup();
    if (!lSetup
        || !Check(fChosenQuestion >= 0,
                  "_WARNINTERNAL_tExSetupMainFrame.Button_QuestionMoveClick: fSelectedItem not assigned"))
        return;
    // Ctrl moves by ten, but not beyond either end.
    const int lStep = OSCommandKeyDown() ? aOffset * 10 : aOffset;
    const int lCount = lSetup->ScoreReferenceList().Count();
    // Question 3 of 12, counted from 0, can move up by 3 or down by 8, so a step of 10 takes it to
    // 0 or to 11. The limits are in order only while the chosen index lies within the list.
    const int lOffset = std::clamp(lStep, -fChosenQuestion, lCount - 1 - fChosenQuestion);
    if (lOffset == 0 || !lSetup->ScoreReferenceList().CheckMove(fChosenQuestion, lOffset))
        return;
    // The choice follows the moved question, so pressing the button again moves the same one on.
    // The rebuild also gives the sample flag to whichever question now stands first.
    fChosenQuestion += lOffset;
    QuestionsChanged(0);
}

} // namespace velkora
