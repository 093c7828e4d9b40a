#pragma once

#include "controls/lists/ListItemStyle.h"
#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "foundation/messages/Notifications.h"
#include "screens/main/Hosting.h"
#include "screens/preferences/MidiActivity.h"
#include "screens/preferences/VMPreferences.h"

#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <map>

class QLabel;

namespace velkora {

class tListBox;
class tListBoxItemSubControls;
class tProcComboBox;

/// The preferences, a full page of the main window: the pages at the left, each with its present value below its
/// name, and the rows of the chosen page at the right. Rows talk only to the model, which applies the edits when the
/// page is left. The MIDI pages light a lamp at each MIDI message, and the audio page shows the microphone's level;
/// both hold their device only while their page is shown.
class tPreferencesFrame final : public QWidget, public iHostedFrame {
public:
    /// Makes the frame on first use, owned by the host's window, takes fresh copies of the settings and puts its panel
    /// into the host.
    static tPreferencesFrame& CreateShow(QWidget& aParent, int aPage);
    /// Null while no window has the preferences.
    static tPreferencesFrame* Instance();

    explicit tPreferencesFrame(QWidget* aOwner = nullptr);
    ~tPreferencesFrame() override;

    tVMPreferences& Model() { return fVMPreferences; }
    tListBox& MasterList() const { return *fListBoxMasterList; }
    tListBox& DetailList() const { return *fListBoxDetail; }
    /// The pages in the order of the master list; headers are not among them.
    static std::vector<tPreferenceSettingID> Pages();
    void ShowPage(tPreferenceSettingID aPage);
    tPreferenceSettingID Page() const { return fPage; }
    /// Null unless the page shows them.
    tMidiActivity* MidiActivity() const { return fMidiActivity; }
    QProgressBar* AudioPeakProgress() const { return fAudioPeakProgress; }

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;
    void Aftershow() override;
    void ApplyChangesOnExit() override;
    QString Title() const override;
    void SetPage(int aPage) override;

private:
    void ShowSettings();
    void FillMasterList();
    void UpdateMasterDetails();
    void BuildPage();
    void BuildSoundPage();
    void BuildMidiDevicesPage();
    void BuildRemoteControlPage();
    void BuildAudioPage();
    void BuildAboutPage();
    void BuildDeveloperPage();
    void AddCourseRows();
    /// Rebuilds the page once the event that asks for it has ended, since that may come from one of its rows.
    void RebuildPageLater();
    void RemoveLiveIndicators();
    void CloseHtmlMessage();
    void AddMidiInActivity();
    void AddAudioPeakProgress();
    void DoMidiDevicesChanged();
    void DoAudioDevicesChanged(tGUINotifyEventType aEvent);
    void RefillComboBox(tPreferenceSettingID aSetting);

    tListBoxItemSubControls* NewRow(tPreferenceSettingID aSetting, int aHeight);
    tListBoxItemSubControls* AddHeader(const QString& aText,
                                       tListItemStyle aStyle = tListItemStyle::ListBoxItemHeaderWhiteStyle);
    void AddCheckBox(tPreferenceSettingID aSetting);
    void AddRadioButtons(tPreferenceSettingID aSetting, const std::vector<tPreferenceOption>& aOptions);
    void AddStepper(tPreferenceSettingID aSetting, int aMin, int aMax, int aStep, const QString& aFormat = "%d");
    tProcComboBox* AddComboBox(tPreferenceSettingID aSetting, bool aIndent = false);
    void AddPlayButton(tListBoxItemSubControls& aRow, tPreferenceSettingID aSetting);
    void AddButton(tPreferenceSettingID aSetting);
    void AddStatusText(const QString& aText, QRgb aColor);
    void AddLabelRow(const QString& aName, const QString& aValue);
    void AddSoundRows(tPreferenceSettingID aInstrument, tPreferenceSettingID aAttack, tPreferenceSettingID aChannel);
    void AddProfileDeviceHeader(tPreferenceSettingID aSetting, bool aEmptyOtherwise);
    void ComboBoxChanged(tPreferenceSettingID aSetting);
    void FunctionButtonClick(tPreferenceSettingID aSetting);
    void Changed();

    tVMPreferences fVMPreferences;
    QPointer<QWidget> fRectangleMain;
    tListBox* fListBoxMasterList = nullptr;
    QPointer<QWidget> fRectangleSelectedItem;
    QWidget* fRectangleDetail = nullptr;
    QWidget* fRectangleDetailTopBar = nullptr;
    QLabel* fLabelDetailTitle = nullptr;
    tListBox* fListBoxDetail = nullptr;
    tPreferenceSettingID fPage = tPreferenceSettingID::VocalRange;
    bool fIsUpdating = false;
    /// Both lie in rows of the page, which may go with the window before the frame does.
    QPointer<tMidiActivity> fMidiActivity;
    QPointer<QProgressBar> fAudioPeakProgress;
    /// The page holds the MIDI input or the microphone.
    bool fListensToMidi = false;
    bool fListensToAudio = false;
    /// The lists of the page, which some choices refill.
    std::map<tPreferenceSettingID, QPointer<tProcComboBox>> fComboBoxes;
    /// The device notifications while the screen shows.
    tLifetime fDeviceNotifications;
    tLifetime fRebuild;
};

} // namespace velkora
