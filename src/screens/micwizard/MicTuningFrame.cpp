/*
 * Runs the panel of the microphone check, which is lent to a host widget while it shows, and turns
 * the events of fModel into what the panel displays. Show starts the model, fills the controls and
 * picks one of two pages; later changes arrive through the callbacks set in the constructor. Text
 * and page changes refit the height and lay the panel out again, while fHostRect decides where it
 * stands. fAnimationPhase is 0 at rest, 1 while the first page leaves and 2 until the second has
 * arrived. fIsUpdating keeps values set by code from reaching the model as choices of the user.
 */
#include "screens/micwizard/MicTuningFrame.h"

#include "controls/meters/LedMeter.h"
#include "controls/meters/Microphone.h"
#include "controls/theme/Theme.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "screens/main/SlideAnimation.h"
#include "sound/input/RhythmDetect.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace velkora {
namespace {

// Becomes null when the owning main window deletes the frame, so the next CreateShow makes a new
// one.
QPointer<tMicTuningFrame> gMicTuningFrame;

constexpr int cPanelWidth = 760;
constexpr int cMargin = 24;
constexpr int cHeaderHeight = 152;
/// The status line's share of the header.
constexpr int cStatusHeight = 44;
constexpr int cBottomMargin = 16;
// With the full header of 152 and the bottom margin of 16, the first page makes a panel of 428 and
// the second one of 468, or 508 with the extra 40 for claps.
constexpr int cPage1Height = 260;
constexpr int cPage2DesignHeight = 300;
/// The clap lamps and the sensitivity need more room than the tone.
constexpr int cClapPageExtra = 40;
constexpr int cSectionTop = 64;
constexpr int cStepsFontSize = 13;
/// Longer instructions take a smaller font.
constexpr int cLongStepsLength = 600;
/// Where the window is too low for the panel, the instructions shrink down to this size to fit.
constexpr int cSmallestStepsFontSize = 9;
/// The least that each page needs: the right column of the first, the meter or the clap sensitivity of the second.
constexpr int cPage1MinHeight = 200;
constexpr int cPage2MinHeight = 208;
// At 248 the sensitivity box starts at 128 and is 120 high, which just holds its lowest labels,
// ending at 112. Each minimum must stay below the design height of its page, because
// FitPanelHeight uses the two as the bounds of a clamp.
constexpr int cClapPageMinHeight = 248;
constexpr int cMoveInMs = 200;

constexpr QRgb cSuccessColor = 0xFF00FF00;
constexpr QRgb cTooHighColor = 0xFFF88C8C;
constexpr QRgb cTooLowColor = 0xFFA1BBFF;

struct tRectColorDefine {
    QRgb Fill;
    QRgb Stroke;
};
constexpr tRectColorDefine cClapSelectColors{0xFFFF9E0E, 0xFF8D5500};
constexpr tRectColorDefine cClapNormalColors{0xFF536682, 0xFF071730};

/// The three zones of the meter, by the LEDs that they span: too loud above -6 dB, too soft below -30 dB.
constexpr int cIdealTopLed = 34;
constexpr int cIdealBottomLed = 16;

// The name doubles as the selector of the style sheet, so the colour and corners apply to this
// panel and not to the widgets inside it. The colour is written without its alpha, so the fill is
// opaque.
QWidget* Panel(QWidget* aParent, const QString& aName, QRgb aFill, int aRadius = 6)
{
    auto* lPanel = new QWidget(aParent);
    lPanel->setObjectName(aName);
    lPanel->setAttribute(Qt::WA_StyledBackground);
    lPanel->setStyleSheet(QString("#%1 { background-color: %2; border-radius: %3px; }")
                              .arg(aName, QColor::fromRgba(aFill).name(), QString::number(aRadius)));
    return lPanel;
}

QLabel* NamedLabel(QWidget* aParent, const QString& aName, const tTextFont& aFont = {cDefaultFontSize},
                   QRgb aColor = color::cText)
{
    QLabel* lLabel = CreateLabel(aParent, {}, aFont, aColor);
    lLabel->setObjectName(aName);
    return lLabel;
}

} // namespace

// One frame serves each call while it lives: a second call restarts the check in the same panel
// and may move it to another host.
tMicTuningFrame& tMicTuningFrame::CreateShow(QWidget& aHost, bool aIsPercussive, bool aSetActiveWhenClosed,
                                             tMicWizardConfigMode aConfigMode, tShowWindowAction aShowWindowAction)
{
    if (!gMicTuningFrame)
        gMicTuningFrame = new tMicTuningFrame(tMainForm::Instance());
    gMicTuningFrame->Show(aHost, aIsPercussive, aSetActiveWhenClosed, aConfigMode, std::move(aShowWindowAction));
    return *gMicTuningFrame;
}

tMicTuningFrame* tMicTuningFrame::Instance()
{
    return gMicTuningFrame;
}

// Both pages are built before the callbacks and the language notice are set, because those write
// to controls on both. The panel gets its size before the final layout, which reads it.
tMicTuningFrame::tMicTuningFrame(QWidget* aOwner)
    : QWidget(aOwner)
    , fRectangleMain(new QWidget(this))
{
    setObjectName("MicTuningFrame");
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    fRectangleMain->setAttribute(Qt::WA_StyledBackground);
    fRectangleMain->setStyleSheet(
        QString("#Rectangle_Main { background-color: %1; border: 1px solid %2; "
                "border-bottom: none; border-top-left-radius: 12px; "
                "border-top-right-radius: 12px; }")
            .arg(QColor::fromRgba(color::cPanel).name(), QColor::fromRgba(color::cBorder).name()));
    fRectangleMain->resize(cPanelWidth, cHeaderHeight + cPage1Height + cBottomMargin);

    fLabelTitle = NamedLabel(fRectangleMain, "Label_Title", TitleFont(30));
    fLabelSubTitle = NamedLabel(fRectangleMain, "Label_SubTitle", {15}, color::cSecondText);
    fLabelSubTitle->setWordWrap(true);
    fLabelSubTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fLabelAskForAction = NamedLabel(fRectangleMain, "Label_AskForAction", {22, QFont::Medium});
    fLabelCheckMark = NamedLabel(fRectangleMain, "Label_CheckMark", {30, QFont::Bold}, cSuccessColor);
    fLabelCheckMark->setText(QString::fromUtf8("\u2713"));
    fLabelCheckMark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fLabelSkip = NamedLabel(fRectangleMain, "Label_Skip", {16, QFont::Medium}, color::cLink);
    fLabelSkip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fLabelSkip->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter makes one from the release of the mouse.
    fLabelSkip->installEventFilter(this);

    CreatePage1();
    CreatePage2();

    fFloatAnimationPosition = std::make_unique<tSlideAnimation>(fRectangleMain, tSlideAnimation::tAxis::axY, cMoveInMs,
                                                                "FloatAnimation_Position");
    fFloatAnimationPosition->OnFinish = [this](bool) { FloatAnimation_PositionFinish(); };

    // The meter follows the level in both modes. In clap mode the microphone picture is left to
    // DoClapLamp, so that it reacts to claps and not to loudness.
    fModel.OnLevelChanged = [this](int aLeds, int aLevelDB) {
        fLedMeter->SetValue(aLeds);
        if (!fModel.IsPercussiveMode())
            fCtrlMicrophone->DoPeakValueChanged(aLevelDB);
    };
    fModel.OnPitchChanged = [this](const QString& aTone, const QString& aFrequency) {
        fLabelPitchTone->setText(aTone);
        fLabelPitchFreq->setText(aFrequency);
    };
    fModel.OnClapLamp = [this](int aLamp) { DoClapLamp(aLamp); };
    fModel.OnSuccess = [this] { DoSuccess(); };
    fModel.OnTextsChanged = [this] { ShowTexts(); };
    fModel.OnDevicesChanged = [this] { FillDeviceList(); };
    // The main window is looked up at the time of the call, since it may be gone by then; in that
    // case there is nothing to hide.
    fModel.OnClosed = [] {
        if (tMainForm* lWindow = tMainForm::Instance())
            lWindow->HideMicTuningWizard();
    };
    // Without a main window the exercise counts as not covered.
    fModel.IsExerciseCovered = [] {
        const tMainForm* lWindow = tMainForm::Instance();
        return lWindow && lWindow->CoversExercise();
    };
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tMicTuningFrame.Create: DoLoadLanguage");
    LayOutPanel();
}

// A panel that is still lent out is a child of the host, so Qt would not delete it along with the
// frame, and its controls would outlive the object that their handlers use. A panel that has been
// returned goes with the frame's other children.
tMicTuningFrame::~tMicTuningFrame()
{
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain.data();
}

void tMicTuningFrame::CreatePage1()
{
    fLayoutPage1 = new QWidget(fRectangleMain);
    fLayoutPage1->setObjectName("Layout_Page1");
    fCtrlMicrophone = new tCtrlMicrophone(fLayoutPage1);
    fCtrlMicrophone->setObjectName("CtrlMicrophone");
    fCtrlMicrophone->SetPictures(tCtrlMicrophone::tPictures::FromAssets());
    fLabelHelp = NamedLabel(fLayoutPage1, "Label_Help", {18});
    fLabelHelp->setWordWrap(true);
    fLabelHelp->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    fButtonHelp = new QPushButton(fLayoutPage1);
    fButtonHelp->setObjectName("Button_Help");
    SetStyleLookup(*fButtonHelp, tWidgetStyle::ButtonOrangeStyle);
    SetFontSize(*fButtonHelp, 16);
    QObject::connect(fButtonHelp, &QPushButton::clicked, this, [this] { Button_HelpClick(); });
    fImageHeadset = NamedLabel(fLayoutPage1, "Image_Headset");
    if (gAssetContainer) {
        QImage lPicture = gAssetContainer->GetBitmap("AID_Headphones");
        // A ratio of 2 draws the picture at half its pixel size, so 144 pixels fill the 72 that
        // LayOutPage1 gives the label.
        lPicture.setDevicePixelRatio(2);
        fImageHeadset->setPixmap(QPixmap::fromImage(lPicture));
    }
    fImageHeadset->setAlignment(Qt::AlignCenter);
    fLabelHeadset = NamedLabel(fLayoutPage1, "Label_Headset", {15}, color::cSecondText);
    fLabelHeadset->setWordWrap(true);
    fLabelHeadset->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void tMicTuningFrame::CreatePage2()
{
    fLayoutPage2 = new QWidget(fRectangleMain);
    fLayoutPage2->setObjectName("Layout_Page2");

    fRectangleDevice = Panel(fLayoutPage2, "Rectangle_Device", color::cPanelLight);
    fLabelDevice = NamedLabel(fRectangleDevice, "Label_Device", {15, QFont::Medium});
    fLabelDeviceName = NamedLabel(fRectangleDevice, "Label_DeviceName", {15}, color::cSecondText);
    fComboBoxDeviceList = new QComboBox(fRectangleDevice);
    fComboBoxDeviceList->setObjectName("ComboBox_DeviceList");
    // Clearing the list reports an empty name and refilling it reports the first device; neither
    // is a choice of the user. The flag stops both, and the test for an empty name also covers an
    // emptied list outside an update.
    QObject::connect(fComboBoxDeviceList, &QComboBox::currentTextChanged, this, [this](const QString& aName) {
        if (!fIsUpdating && !aName.isEmpty())
            fModel.ChooseDevice(aName);
    });
    fButtonOSAudioSettings = new QPushButton(fRectangleDevice);
    fButtonOSAudioSettings->setObjectName("Button_OSAudioSettings");
    SetStyleLookup(*fButtonOSAudioSettings, tWidgetStyle::ButtonBlueStyle);
    QObject::connect(fButtonOSAudioSettings, &QPushButton::clicked, this, [this] { Button_OSAudioSettingsClick(); });

    fRectanglePeak = Panel(fLayoutPage2, "Rectangle_Peak", color::cPanelLight);
    fLedMeter = new tCtrlLedMeter(fRectanglePeak);
    fLedMeter->setObjectName("LedMeter");
    fLabelTooHigh = NamedLabel(fRectanglePeak, "Label_TooHigh", {14}, cTooHighColor);
    fLabelIdealVolume = NamedLabel(fRectanglePeak, "Label_IdealVolume", {14, QFont::Medium});
    fLabelTooLow = NamedLabel(fRectanglePeak, "Label_TooLow", {14}, cTooLowColor);
    for (std::size_t lIndex = 0; lIndex < fLines.size(); ++lIndex) {
        fLines[lIndex] = Panel(fRectanglePeak, QString("Line%1").arg(lIndex + 1), color::cSecondText, 0);
    }

    fLabelPitchTone = NamedLabel(fLayoutPage2, "Label_PitchTone", TitleFont(64));
    fLabelPitchTone->setAlignment(Qt::AlignCenter);
    fLabelPitchFreq = NamedLabel(fLayoutPage2, "Label_PitchFreq", {16}, color::cSecondText);
    fLabelPitchFreq->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    fLabelSteps = NamedLabel(fLayoutPage2, "Label_Steps", {cStepsFontSize});
    fLabelSteps->setWordWrap(true);
    // Set explicitly so that the tags and entities from ShowTexts are interpreted whatever the
    // text looks like.
    fLabelSteps->setTextFormat(Qt::RichText);
    fLabelSteps->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fRectangleClapSensitivity = Panel(fLayoutPage2, "Rectangle_ClapSensitivity", color::cPanelLight);
    fLabelClapSensitivity = NamedLabel(fRectangleClapSensitivity, "Label_ClapSensitivity", {15, QFont::Medium});
    fLabelClapSensitivity->setWordWrap(true);
    fTrackBarClapSensitivity = new QSlider(Qt::Horizontal, fRectangleClapSensitivity);
    fTrackBarClapSensitivity->setObjectName("TrackBar_ClapSensitivity");
    fTrackBarClapSensitivity->setRange(0, tAudioRhythmDetect::cMaxClapSensitivity);
    fTrackBarClapSensitivity->setPageStep(1);
    // Show sets the slider from the model, and without the flag that value would be sent straight
    // back as a new setting.
    QObject::connect(fTrackBarClapSensitivity, &QSlider::valueChanged, this, [this](int aValue) {
        if (!fIsUpdating)
            fModel.SetClapSensitivity(aValue);
    });
    fLabelClapSensLow = NamedLabel(fRectangleClapSensitivity, "Label_ClapSensLow", {13}, color::cSecondText);
    fLabelClapSensHi = NamedLabel(fRectangleClapSensitivity, "Label_ClapSensHi", {13}, color::cSecondText);
    fLabelClapSensHi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    fLayoutClapLamps = new QWidget(fLayoutPage2);
    fLayoutClapLamps->setObjectName("Layout_ClapLamps");
    for (int lIndex = 0; lIndex < tVMMicWizard::cClapCount; ++lIndex) {
        auto* lLamp = new QWidget(fLayoutClapLamps);
        lLamp->setObjectName(QString("Rectangle_Clap%1").arg(lIndex + 1));
        lLamp->setAttribute(Qt::WA_StyledBackground);
        // The lamp must be stored and named before SetLampLit runs, which finds it by index and
        // uses its name as the style selector.
        fClapLamps[lIndex] = lLamp;
        SetLampLit(lIndex, false);
    }
}

void tMicTuningFrame::Show(QWidget& aHost, bool aIsPercussive, bool aSetActiveWhenClosed,
                           tMicWizardConfigMode aConfigMode, tShowWindowAction aShowWindowAction)
{
    // Any slide is ended before the panel changes host. The phase is cleared afterwards, because
    // the finish handler may set it to 2; a delayed step that is still pending then finds 0 and
    // does nothing.
    fFloatAnimationPosition->Finish();
    fAnimationPhase = 0;
    // A change of parent hides the panel, so it is filled out of sight and shown again at the end.
    fRectangleMain->setParent(&aHost);
    fIsUpdating = true;
    Guarded("tMicTuningFrame.CreateShow", [&] {
        // The model starts first, since the sensitivity, the devices, the texts and the choice of
        // page below are all read from it.
        fModel.Start(aIsPercussive, aSetActiveWhenClosed, aConfigMode, std::move(aShowWindowAction));
        fCtrlMicrophone->SetClapInputMode(aIsPercussive);
        fLayoutClapLamps->setVisible(aIsPercussive);
        for (int lIndex = 0; lIndex < tVMMicWizard::cClapCount; ++lIndex)
            SetLampLit(lIndex, false);
        // The marks of an earlier run have to be cleared here, because the same controls are used
        // again: the lamps, the check mark, the green texts, the tone and the meter.
        fTrackBarClapSensitivity->setValue(fModel.ClapSensitivity());
        fLabelCheckMark->hide();
        SetTextColor(*fLabelAskForAction, color::cText);
        SetTextColor(*fLabelPitchTone, color::cText);
        fLabelPitchTone->setText("--");
        fLabelPitchFreq->clear();
        fLedMeter->SetValue(0);
        FillDeviceList();
        DoLoadLanguage();
        // Comes after the texts, so that the panel is fitted to the new page with its final
        // header.
        ShowPage(fModel.ShowsDetails());
    });
    fIsUpdating = false;
    fRectangleMain->show();
    fRectangleMain->raise();
}

// Sets the fixed captions and leaves those that depend on the state of the check to ShowTexts. It
// runs from Show and after a language is loaded, so a change of language reaches an open panel.
void tMicTuningFrame::DoLoadLanguage()
{
    fLabelTitle->setText(Text(text::MicWizardTitle));
    fLabelHelp->setText(Text(text::MicWizardStaysDark));
    fButtonHelp->setText(Text(text::MicWizardShowMe));
    fLabelHeadset->setText(Text(text::HeadphonesHint));
    fLabelDevice->setText(Text(text::Device));
    fButtonOSAudioSettings->setText(Text(text::OpenSoundSettings) + "...");
    fLabelTooHigh->setText(Text(text::LevelTooHigh));
    fLabelIdealVolume->setText(Text(text::LevelIdeal));
    fLabelTooLow->setText(Text(text::LevelTooLow));
    fLabelClapSensitivity->setText(Text(text::ClapSensitivity));
    fLabelClapSensLow->setText(Text(text::Low));
    fLabelClapSensHi->setText(Text(text::High));
    ShowTexts();
}

void tMicTuningFrame::ShowTexts()
{
    fLabelSubTitle->setText(fModel.StatusText());
    // What needs doing stands out from what the check is for.
    SetTextColor(*fLabelSubTitle, fModel.StatusIsProblem() ? color::cText : color::cSecondText);
    fLabelAskForAction->setText(fModel.AskForActionText());
    fLabelSkip->setText(fModel.SkipText());
    // The headings in bold; the texts come from the language file, so they are escaped.
    QStringList lSections;
    for (const tVMMicWizard::tStepsSection& lSection : fModel.StepsSections())
        lSections.append("<b>" + lSection.Heading.toHtmlEscaped() + "</b><br>" + lSection.Body.toHtmlEscaped());
    // Each section is a bold heading with its body on the next line, and a blank line parts it
    // from the next section.
    fLabelSteps->setText(lSections.join("<br><br>"));
    // An empty status lowers the header and a longer request moves the check mark, so a change of
    // text needs a new layout even when the page stays the same.
    UpdatePanelHeight();
}

void tMicTuningFrame::FillDeviceList()
{
    // The old value is put back at the end instead of false, because Show calls this inside its
    // own update and relies on the flag staying set afterwards.
    const bool lWasUpdating = std::exchange(fIsUpdating, true);
    const QStringList lDevices = fModel.DeviceNames();
    fComboBoxDeviceList->clear();
    fComboBoxDeviceList->addItems(lDevices);
    fComboBoxDeviceList->setCurrentText(fModel.CurrentDevice());
    // Either the list or the plain label shows in the same place, the label when there is no
    // device to choose.
    fComboBoxDeviceList->setVisible(!lDevices.isEmpty());
    fLabelDeviceName->setVisible(lDevices.isEmpty());
    fLabelDeviceName->setText(lDevices.isEmpty() ? Text(text::NoMicrophone) : fModel.CurrentDevice());
    fButtonOSAudioSettings->setVisible(tVMMicWizard::CanOpenSoundSettings());
    fIsUpdating = lWasUpdating;
}

// A second click during the slide, or one after the details are open, must not start the slide
// again.
void tMicTuningFrame::Button_HelpClick()
{
    if (fModel.ShowsDetails() || fAnimationPhase != 0)
        return;
    fModel.ShowDetails();
    // Out of sight first; the second page comes in at its full height.
    fAnimationPhase = 1;
    // The bottom of a QRect is its last row, so one more is the first row below the host. A host
    // at 0 with a height of 700 has its bottom at 699, and the panel slides to 700.
    fFloatAnimationPosition->Prepare(fRectangleMain->y(), fHostRect.bottom() + 1, false);
    fFloatAnimationPosition->Start();
}

// Runs at the end of both slides. After the first it changes pages below the edge and schedules
// the way back up; after the second it just returns to rest.
void tMicTuningFrame::FloatAnimation_PositionFinish()
{
    if (fAnimationPhase != 1) {
        fAnimationPhase = 0;
        return;
    }
    // The phase changes before the page does, so that UpdatePanelHeight resizes the panel without
    // moving it to its resting place.
    fAnimationPhase = 2;
    ShowPage(true);
    PlacePanel(fHostRect.bottom() + 1);
    // Show or FinishAnimations may have ended the sequence during the delay, hence the second look
    // at the phase. The target is computed when the slide starts, so it uses the new height of the
    // panel and the latest host rectangle.
    RunDelayed(10, this, [this] {
        if (fAnimationPhase != 2)
            return;
        fFloatAnimationPosition->Prepare(fRectangleMain->y(), RestingY(), true);
        fFloatAnimationPosition->Start();
    });
}

// A 2 after the slide has ended can mean that the panel waits below the edge for the delayed step.
// Setting 0 cancels that step, and passing the unchanged rectangle to ParentPositionChanged puts
// the panel at rest.
void tMicTuningFrame::FinishAnimations()
{
    fFloatAnimationPosition->Finish();
    if (fAnimationPhase == 2) {
        fAnimationPhase = 0;
        ParentPositionChanged(fHostRect);
    }
}

void tMicTuningFrame::Button_OSAudioSettingsClick()
{
    fModel.OpenSoundSettings();
}

void tMicTuningFrame::ShowPage(bool aDetails)
{
    fLayoutPage1->setVisible(!aDetails);
    fLayoutPage2->setVisible(aDetails);
    const bool lClaps = fModel.IsPercussiveMode();
    fLabelPitchTone->setVisible(!lClaps);
    fLabelPitchFreq->setVisible(!lClaps);
    fRectangleClapSensitivity->setVisible(lClaps);
    fLayoutClapLamps->setVisible(lClaps);
    // On the first page Skip shows when the help button does not. The button is asked relative to
    // its page, so the answer does not depend on whether the page or the panel is visible at the
    // moment.
    fLabelSkip->setVisible(aDetails || !fButtonHelp->isVisibleTo(fLayoutPage1));
    UpdatePanelHeight();
}

// With a status the header is 152 high; without one it is 152 - 44 + 8 = 116, which moves the
// request from 108 up to 72.
int tMicTuningFrame::HeaderHeight() const
{
    // Without a status line the request moves up into its place.
    return fLabelSubTitle->text().isEmpty() ? cHeaderHeight - cStatusHeight + 8 : cHeaderHeight;
}

// The height follows at once, but the position is left alone during a slide, which moves the panel
// itself, and until a host rectangle is known.
void tMicTuningFrame::UpdatePanelHeight()
{
    FitPanelHeight();
    if (fAnimationPhase == 0 && fHostRect.isValid())
        PlacePanel(RestingY());
}

void tMicTuningFrame::FitPanelHeight()
{
    // Visibility is asked relative to the panel, because Show gets here while the panel is hidden
    // and a plain test would then report the first page.
    const bool lDetails = fLayoutPage2->isVisibleTo(fRectangleMain);
    const int lPage = lDetails ? Page2Height() : cPage1Height;
    // A window too low for the designed page gives the page what is left, down to what its controls need.
    const int lMinPage = !lDetails ? cPage1MinHeight : fModel.IsPercussiveMode() ? cClapPageMinHeight : cPage2MinHeight;
    const int lOutside = HeaderHeight() + cBottomMargin;
    // On the tone page with a status, 168 lies outside the page. A host of 500 leaves 332, so the
    // page keeps its 300 and the panel is 468. A host of 400 leaves 232 and the panel fills it. A
    // host of 350 leaves 182, the page stops at 208, and the panel becomes 376, taller than its
    // host.
    const int lRoom = fHostRect.isValid() ? fHostRect.height() - lOutside : lPage;
    fRectangleMain->resize(cPanelWidth, lOutside + std::clamp(lRoom, lMinPage, lPage));
    LayOutPanel();
}

// The panel stands on the lower edge of the host. In a host from 0 to 699 a panel of 468 starts at
// 232; a panel of 376 in a host of 350 would start at -26 and is held at 0.
int tMicTuningFrame::RestingY() const
{
    // Even a panel taller than the host keeps its title and its Skip in view.
    return std::max(fHostRect.top(), fHostRect.bottom() + 1 - fRectangleMain->height());
}

int tMicTuningFrame::Page2Height() const
{
    return cPage2DesignHeight + (fModel.IsPercussiveMode() ? cClapPageExtra : 0);
}

// A change of width just centres the panel anew, while a change of height can alter how much the
// page gets. During a slide the rectangle is still stored, so the slide back up starts from
// current values.
void tMicTuningFrame::ParentPositionChanged(const QRect& aHostRect)
{
    const bool lOtherHeight = aHostRect.height() != fHostRect.height();
    fHostRect = aHostRect;
    if (lOtherHeight)
        FitPanelHeight();
    if (fAnimationPhase != 0)
        return;
    PlacePanel(RestingY());
}

// In a host 1000 wide the panel stands 120 from its left edge. In a narrower host it overhangs
// equally on both sides, as with -30 at a width of 700.
void tMicTuningFrame::PlacePanel(int aY)
{
    fRectangleMain->move(fHostRect.x() + Round((fHostRect.width() - fRectangleMain->width()) * 0.5), aY);
}

// Once the panel is a child of the frame again, the host can be destroyed without taking it along.
void tMicTuningFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

// Works from the present size of the panel, so a resize has to come first. The page gets the
// height without header and bottom margin, the reverse of the sum in FitPanelHeight: 468 - 152 -
// 16 = 300.
void tMicTuningFrame::LayOutPanel()
{
    const int lWidth = fRectangleMain->width();
    const int lInner = lWidth - 2 * cMargin;
    constexpr int cSkipWidth = 120;
    fLabelTitle->setGeometry(cMargin, 16, lInner - cSkipWidth, 44);
    fLabelSkip->setGeometry(lWidth - cMargin - cSkipWidth, 24, cSkipWidth, 28);
    fLabelSubTitle->setGeometry(cMargin, 62, lInner, cStatusHeight - 2);
    const int lHeader = HeaderHeight();
    // The label is as wide as its text, so that the check mark follows directly behind it. The
    // limit of 664 puts the mark at 700 at the latest, which keeps its 40 inside the panel.
    const int lAskWidth = std::min(lInner - 48, fLabelAskForAction->sizeHint().width());
    fLabelAskForAction->setGeometry(cMargin, lHeader - 44, lAskWidth, 36);
    fLabelCheckMark->setGeometry(cMargin + lAskWidth + 12, lHeader - 48, 40, 40);
    const int lPageHeight = fRectangleMain->height() - lHeader - cBottomMargin;
    fLayoutPage1->setGeometry(0, lHeader, lWidth, lPageHeight);
    fLayoutPage2->setGeometry(0, lHeader, lWidth, lPageHeight);
    LayOutPage1();
    LayOutPage2();
}

void tMicTuningFrame::LayOutPage1()
{
    const int lHeight = fLayoutPage1->height();
    fCtrlMicrophone->setGeometry(cMargin, 0, 240, lHeight - 1);
    constexpr int cRight = cMargin + 240 + 32;
    const int lRightWidth = fLayoutPage1->width() - cRight - cMargin;
    fLabelHelp->setGeometry(cRight, 8, lRightWidth, 56);
    fButtonHelp->setGeometry(cRight, 76, std::max(220, fButtonHelp->sizeHint().width() + 32), 40);
    // A shorter page draws the hint closer to the button.
    const int lHeadsetTop = std::clamp(lHeight - 76, 124, 148);
    // A page of 260 gives a top of 148, one of 210 gives 134, and the lowest of 200 gives 124.
    // That is 8 below the button, and the picture still ends at 196.
    fImageHeadset->setGeometry(cRight, lHeadsetTop, 72, 72);
    fLabelHeadset->setGeometry(cRight + 88, lHeadsetTop, lRightWidth - 88, 72);
}

void tMicTuningFrame::LayOutPage2()
{
    const int lWidth = fLayoutPage2->width();
    const int lHeight = fLayoutPage2->height();
    const int lInner = lWidth - 2 * cMargin;

    // The device across the page.
    fRectangleDevice->setGeometry(cMargin, 0, lInner, 52);
    fLabelDevice->setGeometry(16, 0, 72, 52);
    const int lButtonWidth = std::max(200, fButtonOSAudioSettings->sizeHint().width() + 24);
    // The list stops short of the settings button when that is shown. With a button of 200 the
    // limit is 480 and the list gets its full 380; a caption that needs 240 cuts it to 344.
    const int lListRight =
        fButtonOSAudioSettings->isVisibleTo(fRectangleDevice) ? lInner - 16 - lButtonWidth - 16 : lInner - 16;
    fComboBoxDeviceList->setGeometry(96, 10, std::min(380, lListRight - 96), 32);
    fLabelDeviceName->setGeometry(96, 10, lListRight - 96, 32);
    fButtonOSAudioSettings->setGeometry(lInner - 16 - lButtonWidth, 10, lButtonWidth, 32);

    // The meter with its zones at the left.
    const int lSectionHeight = lHeight - cSectionTop;
    fRectanglePeak->setGeometry(cMargin, cSectionTop, 212, lSectionHeight);
    // Whole pixels per segment keep the LEDs equally high. What the division leaves over is split
    // above and below the meter by centring it.
    const int lSegment = (lSectionHeight - 24) / tCtrlLedMeter::cSegmentCount;
    const int lMeterHeight = lSegment * tCtrlLedMeter::cSegmentCount + 1;
    const int lMeterTop = (lSectionHeight - lMeterHeight) / 2;
    fLedMeter->setGeometry(20, lMeterTop, 24, lMeterHeight);
    // LEDs count from the bottom while y grows downwards, so LED 0 is the lower end of the meter
    // and the full count its top.
    const auto lLedY = [&](double aLed) { return lMeterTop + Round((tCtrlLedMeter::cSegmentCount - aLed) * lSegment); };
    const std::array<std::pair<QLabel*, double>, 3> lZones{
        {{fLabelTooHigh, (tCtrlLedMeter::cSegmentCount + cIdealTopLed) / 2.0},
         {fLabelIdealVolume, (cIdealTopLed + cIdealBottomLed) / 2.0},
         {fLabelTooLow, cIdealBottomLed / 2.0}}};
    // Each line and label stands at the middle of its zone: the ideal one, from 16 to 34, at LED
    // 25, and the low one at LED 8. The labels are 24 high, hence the 12 above the line.
    for (std::size_t lIndex = 0; lIndex < lZones.size(); ++lIndex) {
        const int lY = lLedY(lZones[lIndex].second);
        fLines[lIndex]->setGeometry(50, lY, 16, 1);
        lZones[lIndex].first->setGeometry(74, lY - 12, 212 - 74 - 8, 24);
    }

    // The tone, or the lamps and the sensitivity, in the middle.
    constexpr int cMiddleLeft = cMargin + 212 + 16;
    constexpr int cMiddleWidth = 196;
    fLabelPitchTone->setGeometry(cMiddleLeft, cSectionTop + 24, cMiddleWidth, 96);
    fLabelPitchFreq->setGeometry(cMiddleLeft, cSectionTop + 124, cMiddleWidth, 28);
    constexpr int cLamp = 40;
    fLayoutClapLamps->setGeometry(cMiddleLeft, cSectionTop, cMiddleWidth, cLamp + 8);
    // Spreads the lamps over the width with the first at the left edge. The division needs at
    // least two lamps.
    const int lLampGap = (cMiddleWidth - tVMMicWizard::cClapCount * cLamp) / (tVMMicWizard::cClapCount - 1);
    for (int lIndex = 0; lIndex < tVMMicWizard::cClapCount; ++lIndex)
        fClapLamps[lIndex]->setGeometry(lIndex * (cLamp + lLampGap), 4, cLamp, cLamp);
    const int lSensTop = cSectionTop + cLamp + 24;
    fRectangleClapSensitivity->setGeometry(cMiddleLeft, lSensTop, cMiddleWidth, lHeight - lSensTop);
    const int lSensWidth = cMiddleWidth - 32;
    fLabelClapSensitivity->setGeometry(16, 12, lSensWidth, 44);
    fTrackBarClapSensitivity->setGeometry(16, 64, lSensWidth, 24);
    fLabelClapSensLow->setGeometry(16, 92, lSensWidth / 2, 20);
    fLabelClapSensHi->setGeometry(16 + lSensWidth / 2, 92, lSensWidth - lSensWidth / 2, 20);

    // The instructions at the right.
    constexpr int cStepsLeft = cMiddleLeft + cMiddleWidth + 20;
    const int lStepsWidth = lWidth - cMargin - cStepsLeft;
    fLabelSteps->setGeometry(cStepsLeft, cSectionTop, lStepsWidth, lSectionHeight);
    // The size starts afresh with each layout, so the text grows back when the window gets taller.
    // The length is taken from the plain text, so the tags do not count towards the 600.
    int lFontSize = fModel.StepsText().size() > cLongStepsLength ? cStepsFontSize - 2 : cStepsFontSize;
    SetFontSize(*fLabelSteps, lFontSize);
    // The font is applied before each measurement, because the label reports its height for the
    // font that it has. At the smallest size the loop ends even if the text is still too high.
    while (lFontSize > cSmallestStepsFontSize && fLabelSteps->heightForWidth(lStepsWidth) > lSectionHeight)
        SetFontSize(*fLabelSteps, --lFontSize);
}

// Keeps the state beside the colours, so that IsLampLit need not read it back from the style
// sheet.
void tMicTuningFrame::SetLampLit(int aIndex, bool aLit)
{
    fLampLit[aIndex] = aLit;
    const tRectColorDefine& lColors = aLit ? cClapSelectColors : cClapNormalColors;
    QWidget* lLamp = fClapLamps[aIndex];
    lLamp->setStyleSheet(
        QString("#%1 { background-color: %2; border: 2px solid %3; border-radius: 8px; }")
            .arg(lLamp->objectName(), QColor::fromRgba(lColors.Fill).name(), QColor::fromRgba(lColors.Stroke).name()));
}

bool tMicTuningFrame::IsLampLit(int aIndex) const
{
    return fLampLit.at(aIndex);
}

// Lights one lamp and puts out the others; an index that matches none, such as -1, puts them all
// out.
void tMicTuningFrame::DoClapLamp(int aLamp)
{
    fCtrlMicrophone->DoClapDetected();
    for (int lIndex = 0; lIndex < tVMMicWizard::cClapCount; ++lIndex)
        SetLampLit(lIndex, lIndex == aLamp);
}

// The mark and the green stay until Show resets them for the next run.
void tMicTuningFrame::DoSuccess()
{
    fLabelCheckMark->show();
    SetTextColor(*fLabelAskForAction, cSuccessColor);
    SetTextColor(*fLabelPitchTone, cSuccessColor);
}

bool tMicTuningFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // Other buttons and events go on to the base class. The release that counts as a click ends
    // here and does not reach the label.
    if (aObject == fLabelSkip && aEvent->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        Guarded("tMicTuningFrame.Label_SkipClick", [this] { Label_SkipClick(); });
        return true;
    }
    return QWidget::eventFilter(aObject, aEvent);
}

} // namespace velkora
