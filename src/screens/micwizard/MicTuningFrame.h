#pragma once

#include "screens/main/Hosting.h"
#include "screens/micwizard/VMMicWizard.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace velkora {

class tCtrlLedMeter;
class tCtrlMicrophone;
class tSlideAnimation;

/// The microphone setup: a panel that rises from the bottom of the window's popup layer. Its first page, before an
/// exercise, shows a large microphone that follows the voice or the claps; the second shows the input device, a level
/// meter, the sung tone or four clap lamps with the clap sensitivity, and how to get it working. One panel serves the
/// program; the main window owns it.
class tMicTuningFrame : public QWidget, public iHostedFrame {
public:
    /// Makes the panel on first use, puts it into the host and starts it.
    static tMicTuningFrame& CreateShow(QWidget& aHost, bool aIsPercussive, bool aSetActiveWhenClosed,
                                       tMicWizardConfigMode aConfigMode, tShowWindowAction aShowWindowAction);
    static tMicTuningFrame* Instance();

    explicit tMicTuningFrame(QWidget* aOwner = nullptr);
    ~tMicTuningFrame() override;

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    /// Centres the panel across the host and stands it on the host's bottom edge; a host lower than the panel's
    /// design shortens its page.
    void ParentPositionChanged(const QRect& aHostRect) override;
    void ReturnPanel() override;
    /// Escape skips, as the panel's own link does.
    bool Dismiss() override
    {
        Label_SkipClick();
        return true;
    }

    /// Stops and hides; the panel goes `aDelayFactor` × 600 + 50 ms later.
    void Close(int aDelayFactor) { fModel.Close(aDelayFactor); }
    void Label_SkipClick() { Close(0); }
    /// The first page's help: moves to the second page.
    void Button_HelpClick();
    void Button_OSAudioSettingsClick();
    /// Ends the movement between the pages at once.
    void FinishAnimations();

    tVMMicWizard& Model() { return fModel; }
    QLabel& SubTitle() const { return *fLabelSubTitle; }
    QLabel& AskForAction() const { return *fLabelAskForAction; }
    QLabel& CheckMark() const { return *fLabelCheckMark; }
    QLabel& Skip() const { return *fLabelSkip; }
    QLabel& PitchTone() const { return *fLabelPitchTone; }
    QLabel& PitchFreq() const { return *fLabelPitchFreq; }
    QLabel& Steps() const { return *fLabelSteps; }
    QWidget& Page1() const { return *fLayoutPage1; }
    QWidget& Page2() const { return *fLayoutPage2; }
    QWidget& ClapLamps() const { return *fLayoutClapLamps; }
    QWidget& ClapLamp(int aIndex) const { return *fClapLamps.at(aIndex); }
    QWidget& ClapSensitivityPanel() const { return *fRectangleClapSensitivity; }
    QComboBox& DeviceList() const { return *fComboBoxDeviceList; }
    QPushButton& OSAudioSettings() const { return *fButtonOSAudioSettings; }
    QPushButton& HelpButton() const { return *fButtonHelp; }
    QSlider& ClapSensitivity() const { return *fTrackBarClapSensitivity; }
    tCtrlLedMeter& LedMeter() const { return *fLedMeter; }
    tCtrlMicrophone& Microphone() const { return *fCtrlMicrophone; }
    /// Whether the lamp shows lit.
    bool IsLampLit(int aIndex) const;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void CreatePage1();
    void CreatePage2();
    void Show(QWidget& aHost, bool aIsPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aConfigMode,
              tShowWindowAction aShowWindowAction);
    void DoLoadLanguage();
    void FillDeviceList();
    void ShowTexts();
    void ShowPage(bool aDetails);
    void LayOutPanel();
    void LayOutPage1();
    void LayOutPage2();
    int Page2Height() const;
    int HeaderHeight() const;
    /// The header and the page that shows, standing where it belongs.
    void UpdatePanelHeight();
    /// The header and the page that shows, as high as the host allows.
    void FitPanelHeight();
    /// Where the panel rests: at the bottom of the host, and never above its top.
    int RestingY() const;
    void PlacePanel(int aY);
    void FloatAnimation_PositionFinish();
    void SetLampLit(int aIndex, bool aLit);
    void DoSuccess();
    void DoClapLamp(int aLamp);

    tVMMicWizard fModel;
    bool fIsUpdating = false;
    /// The host's area, where the panel stands at the bottom.
    QRect fHostRect;
    /// 1 while the panel moves out before the page changes, 2 while it moves in.
    int fAnimationPhase = 0;

    QPointer<QWidget> fRectangleMain;
    QLabel* fLabelTitle;
    QLabel* fLabelSubTitle;
    QLabel* fLabelAskForAction;
    QLabel* fLabelCheckMark;
    QLabel* fLabelSkip;

    QWidget* fLayoutPage1;
    tCtrlMicrophone* fCtrlMicrophone;
    QLabel* fLabelHelp;
    QPushButton* fButtonHelp;
    QLabel* fImageHeadset;
    QLabel* fLabelHeadset;

    QWidget* fLayoutPage2;
    QWidget* fRectangleDevice;
    QLabel* fLabelDevice;
    QLabel* fLabelDeviceName;
    QComboBox* fComboBoxDeviceList;
    QPushButton* fButtonOSAudioSettings;
    QWidget* fRectanglePeak;
    tCtrlLedMeter* fLedMeter;
    QLabel* fLabelTooHigh;
    QLabel* fLabelIdealVolume;
    QLabel* fLabelTooLow;
    std::array<QWidget*, 3> fLines{};
    QLabel* fLabelPitchTone;
    QLabel* fLabelPitchFreq;
    QLabel* fLabelSteps;
    QWidget* fRectangleClapSensitivity;
    QLabel* fLabelClapSensitivity;
    QSlider* fTrackBarClapSensitivity;
    QLabel* fLabelClapSensLow;
    QLabel* fLabelClapSensHi;
    QWidget* fLayoutClapLamps;
    std::array<QWidget*, tVMMicWizard::cClapCount> fClapLamps{};
    std::array<bool, tVMMicWizard::cClapCount> fLampLit{};

    std::unique_ptr<tSlideAnimation> fFloatAnimationPosition;
};

} // namespace velkora
