/*
 * Runs the preferences panel: a list of pages on the left and, on the right, a list of rows built
 * anew for the chosen page. CreateShow puts the panel into the caller's widget and fills it;
 * choosing a page leads through ShowPage to BuildPage, whose helpers read values from
 * fVMPreferences and install handlers that write them back. fIsUpdating tells those handlers that
 * the code, not the user, is changing a control. The MIDI lamp and the microphone meter hold
 * shared input, so they are released before a page is rebuilt and when the panel closes.
 * CreateShow, ReturnPanel and Aftershow mark the stages of a showing.
 */
#include "screens/preferences/PreferencesFrame.h"

#include "controls/base/ScreenScale.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/SubControls.h"
#include "controls/theme/Theme.h"
#include "courses/catalogue/CourseIcons.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/System.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Html.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/preferences/MidiActivity.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "users/people/LocalUsers.h"
#include "users/texts/EnumString.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSysInfo>

namespace velkora {

namespace {

using enum tPreferenceSettingID;

constexpr int cMasterWidth = 400;
constexpr int cMasterItemHeight = 44;
constexpr int cTopBarHeight = 40;
constexpr int cLatencyMax = 400;
constexpr QRgb cMasterColor = 0xFF1A2433;
constexpr QRgb cDetailColor = 0xFF1E293A;
constexpr QRgb cTopBarColor = 0xFF293445;
constexpr QRgb cSelectionBarColor = 0xFF1E90FF;
constexpr int cSelectionBarWidth = 6;

// Becomes null by itself when the owning window deletes the frame, so Instance then returns null
// and the next CreateShow builds a new one.
QPointer<tPreferencesFrame> gPreferences;

int Tag(tPreferenceSettingID aSetting)
{
    return static_cast<int>(aSetting);
}

QString SettingTitle(tPreferenceSettingID aSetting)
{
    return tVMPreferences::GetSettingIDTitleStr(aSetting);
}

// Builds object names from the setting's number, such as the kind "CheckBox_" followed by 12 for a
// setting of value 12. Renumbering the enum therefore changes the names by which controls can be
// found.
QString Name(const char* aKind, tPreferenceSettingID aSetting)
{
    return aKind + QString::number(Tag(aSetting));
}

/// The settings of one remote command, from its switch.
tPreferenceSettingID RemotePart(tPreferenceSettingID aSwitch, int aPart)
{
    // Relies on the enum holding a command's switch and its three parts as four values in a row.
    // Inserting a value between them would attach the combo boxes to the wrong settings.
    return static_cast<tPreferenceSettingID>(Tag(aSwitch) + aPart);
}

bool IsMidiOutput(tPreferenceSettingID aSetting)
{
    return aSetting == MidiOutDevicePitch || aSetting == MidiOutDevicePerc;
}

// Picks out part 2 of a command. Counted from RemoteNewQuestion, switches lie at 0, 4, 8 and so
// on, and the second parts at 2, 6, 10. Offset 6 leaves 2 when divided by 4 and matches; offset 7,
// the part that ComboBoxChanged refills after it, leaves 3 and does not. The range check keeps
// unrelated settings with the same remainder out.
bool IsRemoteType(tPreferenceSettingID aSetting)
{
    return aSetting >= RemoteNewQuestion && aSetting <= RemoteInsertToneNumber
           && (Tag(aSetting) - Tag(RemoteNewQuestion)) % 4 == 2;
}

} // namespace

// Makes the frame on the first call and reuses it afterwards, moving its panel into the given
// widget. Only the panel's outer size is set here; the two lists and the title bar get theirs in
// ParentPositionChanged.
tPreferencesFrame& tPreferencesFrame::CreateShow(QWidget& aParent, int aPage)
{
    // The window owns the frame, since the panel lies in one of its layers and goes with it.
    if (!gPreferences)
        gPreferences = new tPreferencesFrame(aParent.window());
    tPreferencesFrame& lFrame = *gPreferences;
    // Changing the parent hides a widget in Qt, so the panel has to be shown after this and not
    // before.
    lFrame.fRectangleMain->setParent(&aParent);
    lFrame.fRectangleMain->setGeometry(aParent.rect());
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    const auto lPages = Pages();
    const auto lPage = static_cast<tPreferenceSettingID>(aPage);
    // The page number comes from outside as a plain int, so it is looked up in Pages first. A
    // number that is not a page opens VocalRange instead of an empty detail list.
    lFrame.fPage = std::ranges::find(lPages, lPage) != lPages.end() ? lPage : VocalRange;
    lFrame.ShowSettings();
    return lFrame;
}

tPreferencesFrame* tPreferencesFrame::Instance()
{
    return gPreferences;
}

// Builds the fixed parts of the panel, without rows and without sizes. Rows come with
// ShowSettings.
tPreferencesFrame::tPreferencesFrame(QWidget* aOwner)
    : QWidget(aOwner)
    , fRectangleMain(new QWidget(this))
{
    setObjectName("PreferencesFrame");
    // The frame itself stays hidden and serves as owner and home for the panel, which becomes
    // visible once CreateShow has given it another parent.
    hide();
    fRectangleMain->setObjectName("Rectangle_Main");
    fListBoxMasterList = new tListBox(fRectangleMain);
    fListBoxMasterList->setObjectName("ListBox_MasterList");
    fListBoxMasterList->SetBackgroundColor(cMasterColor);
    fListBoxMasterList->setFrameShape(QFrame::NoFrame);
    // Marks the page that shows; it moves into the chosen row.
    fRectangleSelectedItem = new QWidget(fRectangleMain);
    fRectangleSelectedItem->setObjectName("Rectangle_SelectedItem");
    // The bar lies on top of the chosen row, so without this it would swallow clicks on the row's
    // left edge.
    fRectangleSelectedItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackgroundColor(*fRectangleSelectedItem, cSelectionBarColor);
    fRectangleSelectedItem->hide();
    fRectangleDetail = new QWidget(fRectangleMain);
    fRectangleDetail->setObjectName("Rectangle_Detail");
    SetBackgroundColor(*fRectangleDetail, cDetailColor);
    fRectangleDetailTopBar = new QWidget(fRectangleDetail);
    fRectangleDetailTopBar->setObjectName("Rectangle_DetailTopBar");
    SetBackgroundColor(*fRectangleDetailTopBar, cTopBarColor);
    fLabelDetailTitle = new QLabel(fRectangleDetailTopBar);
    fLabelDetailTitle->setObjectName("Label_DetailTitle");
    fLabelDetailTitle->setAlignment(Qt::AlignCenter);
    fLabelDetailTitle->setStyleSheet("color: white; font-size: 20px;");
    fListBoxDetail = new tListBox(fRectangleDetail);
    fListBoxDetail->setObjectName("ListBox_Detail");
    fListBoxDetail->SetBackgroundColor(cDetailColor);
    fListBoxDetail->setFrameShape(QFrame::NoFrame);
    // Handles a page chosen by the user. A selection made by ShowPage is skipped through
    // fIsUpdating, since it would otherwise call ShowPage again from within itself. Rows with a
    // negative tag are headings or gaps and lead nowhere.
    fListBoxMasterList->OnChange = [this] {
        if (fIsUpdating)
            return;
        if (const tListBoxItem* lItem = fListBoxMasterList->Selected(); lItem && lItem->Tag() >= 0)
            ShowPage(static_cast<tPreferenceSettingID>(lItem->Tag()));
    };
}

// Lets go of everything outside that still points here: the live inputs first, then the MIDI
// device handler, which captures this frame. A panel that still has the frame as its parent is
// left to Qt, which deletes children with their parent.
tPreferencesFrame::~tPreferencesFrame()
{
    RemoveLiveIndicators();
    if (gMidi)
        gMidi->OnDevicesChanged = nullptr;
    // The panel may lie in a layer of the window, which may have gone first.
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain.data();
}

// Gives the order of the page list and also decides which numbers CreateShow and SetPage accept. A
// page added here needs a case in BuildPage as well, or its detail list stays empty.
// FillMasterList hangs its heading on PrimaryProfile and its gap on GRPResetApp, so moving those
// two moves the heading and the gap.
std::vector<tPreferenceSettingID> tPreferencesFrame::Pages()
{
    return {VocalRange,
            GRPStaff,
            TransposingInstrument,
            HomeScreen,
            GRPOptions,
            PrimaryProfile,
            GRPKeyboardSettings,
            GRPFingerboardSettings,
            GRPProfileMetronome,
            GRPProfileClap,
            GRPMidiDevices,
            GRPRemoteControl,
            GRPAudio,
            GRPResetApp,
            Developer,
            About};
}

// The order matters: the preferences are prepared before the rows read their details from them,
// and the rows must exist before ShowPage can select one. The device handlers come last, when
// there is a page for them to refresh.
void tPreferencesFrame::ShowSettings()
{
    fVMPreferences.PrepareToShow();
    FillMasterList();
    ShowPage(fPage);
    fDeviceNotifications.Renew();
    if (gMidi)
        gMidi->OnDevicesChanged = [this] { DoMidiDevicesChanged(); };
    tGUINotify::AddNotifyEvent(
        fDeviceNotifications, [this](tGUINotifyEventType aEvent) { DoAudioDevicesChanged(aEvent); },
        "tPreferencesFrame.ShowSettings: PreferencesFrame.DoAudioDevicesChanged");
}

// Rebuilds the page list from Pages. The flag stays up throughout, so that clearing and adding
// rows cannot be taken for a choice of page.
void tPreferencesFrame::FillMasterList()
{
    fIsUpdating = true;
    // The rows go, but the bar stays.
    fRectangleSelectedItem->hide();
    // ShowPage makes the bar a child of the chosen row. Left there, it would be destroyed with
    // that row by Clear, and the next ShowPage would have no bar to move.
    fRectangleSelectedItem->setParent(fRectangleMain);
    fListBoxMasterList->Clear();
    for (tPreferenceSettingID lPage : Pages()) {
        if (lPage == GRPResetApp) {
            auto* lSpacer = new tListBoxItem(*fListBoxMasterList);
            lSpacer->SetHeight(20);
            // A tag of -1 marks a row that is no page. The selection handler and
            // UpdateMasterDetails both skip negative tags, so neither casts this one to a setting.
            lSpacer->SetTag(-1);
            lSpacer->SetSelectable(false);
        }
        if (lPage == PrimaryProfile) {
            auto* lHeader = new tListBoxItem(*fListBoxMasterList, gProgStr.Str(4740));
            lHeader->SetStyleLookup(tListItemStyle::ListBoxItemHeaderWhiteStyle);
            lHeader->SetHeight(30);
            lHeader->SetTag(-1);
            lHeader->SetSelectable(false);
        }
        auto* lItem = new tListBoxItem(*fListBoxMasterList, SettingTitle(lPage));
        lItem->SetStyleLookup(tListItemStyle::ListBoxItemBottomDetailCustomStyle);
        lItem->SetHeight(cMasterItemHeight);
        lItem->SetTag(Tag(lPage));
        lItem->SetDetail(fVMPreferences.GetSettingIDSettingStr(lPage));
    }
    fIsUpdating = false;
}

// Refreshes the small text of the page rows in place. The rows themselves stay, so the selection
// and the bar in the chosen row are not disturbed.
void tPreferencesFrame::UpdateMasterDetails()
{
    for (tListBoxItem* lItem : fListBoxMasterList->Items())
        if (lItem->Tag() >= 0)
            lItem->SetDetail(fVMPreferences.GetSettingIDSettingStr(static_cast<tPreferenceSettingID>(lItem->Tag())));
}

// Switches the page of a panel that is already filled, with the same fallback to VocalRange as
// CreateShow. It does not prepare the preferences or fill the page list, which ShowSettings must
// have done.
void tPreferencesFrame::SetPage(int aPage)
{
    const auto lPages = Pages();
    const auto lPage = static_cast<tPreferenceSettingID>(aPage);
    ShowPage(std::ranges::find(lPages, lPage) != lPages.end() ? lPage : VocalRange);
}

// The one way to a page, used for a user's choice, for opening and for rebuilding. fPage is set
// first because BuildPage and the sound pages read it rather than take an argument.
void tPreferencesFrame::ShowPage(tPreferenceSettingID aPage)
{
    fPage = aPage;
    // SetSelected below would otherwise reach the list's OnChange and start the same page a second
    // time.
    fIsUpdating = true;
    for (tListBoxItem* lItem : fListBoxMasterList->Items())
        if (lItem->Tag() == Tag(aPage)) {
            fListBoxMasterList->SetSelected(lItem);
            lItem->AddControl(fRectangleSelectedItem.data());
            // The bar's height is one less than the row's, so it leaves the lowest pixel line of
            // the row uncovered: 43 in a row of 44.
            fRectangleSelectedItem->setGeometry(0, 0, cSelectionBarWidth, lItem->Height() - 1);
        }
    // The flag is down again before the page is built. The builders therefore give a control its
    // value first and install its handler afterwards, or fill it under a flag of their own.
    fIsUpdating = false;
    fListBoxMasterList->SetTag(Tag(aPage));
    fLabelDetailTitle->setText(SettingTitle(aPage));
    // The page's number is part of the guard's text, so a failure while building can be told apart
    // by page.
    Guarded([aPage] { return OSFormat("tPreferencesFrame.ListBox_MasterListChange(%d)", Tag(aPage)); },
            [this] { BuildPage(); });
}

// Called by handlers after they have stored a value, since the page list shows a summary of the
// settings beside its titles.
void tPreferencesFrame::Changed()
{
    if (!fIsUpdating)
        UpdateMasterDetails();
}

// Rebuilding deletes the rows, and the request often comes from the handler of a control in one of
// them. Queuing lets that handler return before its control goes.
void tPreferencesFrame::RebuildPageLater()
{
    fRebuild.Renew();
    // Visibility is tested when the queued call runs, not when it is asked for, as the panel may
    // have been hidden or destroyed in between. Going through ShowPage renews the title and the
    // selection along with the rows.
    RunQueued(fRebuild, [this] {
        if (fRectangleMain && fRectangleMain->isVisible())
            ShowPage(fPage);
    });
}

// Makes the common row for a setting. The tag ties the row to its setting, which
// DoAudioDevicesChanged uses to find the latency rows. The row cannot be selected, because the
// control inside it takes the input.
tListBoxItemSubControls* tPreferencesFrame::NewRow(tPreferenceSettingID aSetting, int aHeight)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetTag(Tag(aSetting));
    lItem->SetHeight(aHeight);
    lItem->SetSelectable(false);
    return lItem;
}

tListBoxItemSubControls* tPreferencesFrame::AddHeader(const QString& aText, tListItemStyle aStyle)
{
    auto* lItem = new tListBoxItemSubControls(*fListBoxDetail);
    lItem->SetStyleLookup(aStyle);
    lItem->SetText(aText);
    lItem->SetTag(-1);
    lItem->SetSelectable(false);
    // Picks a height from the length of the text: an empty header is a 20-pixel gap, up to 70
    // characters get 32 and 71 or more get 60, as room for a second line. The count is only an
    // estimate of the width, so callers with special texts set their own height on the returned
    // row.
    lItem->SetHeight(aText.isEmpty() ? 20 : aText.size() < 71 ? 32 : 60);
    return lItem;
}

void tPreferencesFrame::AddCheckBox(tPreferenceSettingID aSetting)
{
    tProcCheckbox* lBox = NewRow(aSetting, 30)->AddCheckBox(SettingTitle(aSetting), true);
    lBox->setObjectName(Name("CheckBox_", aSetting));
    // Set before the handler exists, so showing the stored value does not write it back.
    lBox->setChecked(fVMPreferences.GetSettingBool(aSetting));
    lBox->OnClickProc = [this, aSetting](bool aChecked) {
        if (fIsUpdating)
            return;
        fVMPreferences.SetSettingBool(aSetting, aChecked);
        Changed();
    };
}

// Adds a row for each option, all carrying the setting's tag and sharing the value read once at
// the start. If no option has that value, no button is checked and the list does not scroll.
void tPreferencesFrame::AddRadioButtons(tPreferenceSettingID aSetting, const std::vector<tPreferenceOption>& aOptions)
{
    const int lCurrent = fVMPreferences.GetSettingInteger(aSetting);
    tListBoxItem* lChecked = nullptr;
    for (const tPreferenceOption& lOption : aOptions) {
        auto* lItem = new tListBoxItemSubControls(*fListBoxDetail, true, false, lOption.Value);
        lItem->SetTag(Tag(aSetting));
        lItem->SetHeight(28);
        lItem->SetSelectable(false);
        tRadioButton* lButton = lItem->AddRadioButton(true);
        lButton->setObjectName(QString("RadioButton_%1_%2").arg(Tag(aSetting)).arg(lOption.Value));
        lButton->setText(lOption.Text);
        lButton->setChecked(lOption.Value == lCurrent);
        // Remembered for the scroll at the end, which applies from 13 options on. The 13 vocal
        // ranges and the 39 transpositions reach that; the two fingerboard colours do not.
        if (lOption.Value == lCurrent)
            lChecked = lItem;
        lButton->OnChange = [this, aSetting, lValue = lOption.Value](bool aChecked) {
            // Choosing one button also switches another off, which reports a change too. Only the
            // button that went on may store its value.
            if (!aChecked || fIsUpdating)
                return;
            fVMPreferences.SetSettingInteger(aSetting, lValue);
            Changed();
        };
    }
    // A long list opens at the choice that holds now.
    if (lChecked && aOptions.size() > 12)
        fListBoxDetail->ScrollToItem(*lChecked);
}

// Adds a number row, or no row when the preferences do not allow the setting to be shown. Callers
// therefore must not assume that the last row of the list is this stepper.
void tPreferencesFrame::AddStepper(tPreferenceSettingID aSetting, int aMin, int aMax, int aStep, const QString& aFormat)
{
    if (!fVMPreferences.AllowShowSetting(aSetting))
        return;
    tCtrlStepperBase* lStepper = NewRow(aSetting, 32)->AddStepper(SettingTitle(aSetting));
    lStepper->setObjectName(Name("Stepper_", aSetting));
    lStepper->setFixedWidth(150);
    // The limits and the step are in place before the value, and the handler follows after it, so
    // setting up the row stores nothing.
    lStepper->SetValueMin(aMin);
    lStepper->SetValueMax(aMax);
    lStepper->SetValueStep(aStep);
    lStepper->SetFormatString(aFormat);
    lStepper->SetValue(fVMPreferences.GetSettingInteger(aSetting));
    lStepper->OnValueChanged = [this, aSetting, lStepper] {
        if (fIsUpdating)
            return;
        fVMPreferences.SetSettingInteger(aSetting, lStepper->Value());
        // The setting may take another value than the one stepped to, which the stepper then shows.
        fIsUpdating = true;
        // Reads the value back from the preferences. The flag is up because this call can bring
        // the stepper's own handler back in.
        lStepper->SetValue(fVMPreferences.GetSettingInteger(aSetting));
        fIsUpdating = false;
        Changed();
    };
}

// Adds a row with a combo box and returns the box. Unlike AddStepper it adds its row
// unconditionally, which BuildMidiDevicesPage relies on when it takes the last row to add a play
// button.
tProcComboBox* tPreferencesFrame::AddComboBox(tPreferenceSettingID aSetting, bool aIndent)
{
    tListBoxItemSubControls* lItem = NewRow(aSetting, 32);
    tProcComboBox* lCombo = lItem->AddComboBox(SettingTitle(aSetting));
    if (aIndent && lItem->TextLabel())
        lItem->TextLabel()->setContentsMargins(10, 0, 0, 0);
    lCombo->setObjectName(Name("ComboBox_", aSetting));
    lCombo->setFixedWidth(200);
    lCombo->setMaxVisibleItems(16);
    // Must come before RefillComboBox, which finds the box through this map and returns without
    // doing anything if it is missing.
    fComboBoxes[aSetting] = lCombo;
    RefillComboBox(aSetting);
    lCombo->OnClickProc = [this, aSetting, lCombo](int aIndex) {
        // A negative index means that no entry is chosen, so there is no text or value to store.
        if (fIsUpdating || aIndex < 0)
            return;
        fVMPreferences.SetStringListOption(aSetting, lCombo->itemText(aIndex), lCombo->itemData(aIndex).toInt());
        ComboBoxChanged(aSetting);
    };
    return lCombo;
}

// Loads the options of a setting into its combo box, at first building and again when devices or a
// command's type change. It does nothing when the box is not on the current page, so callers need
// not check that.
void tPreferencesFrame::RefillComboBox(tPreferenceSettingID aSetting)
{
    const auto lFound = fComboBoxes.find(aSetting);
    tProcComboBox* lCombo = lFound != fComboBoxes.end() ? lFound->second.data() : nullptr;
    if (!lCombo)
        return;
    int lSelected = -1;
    const std::vector<tPreferenceOption> lOptions = fVMPreferences.GetStringListOptions(aSetting, lSelected);
    // Keeps the flag's earlier state and puts it back at the end. Simply clearing it would end the
    // protection of a caller that had already raised it.
    const bool lWasUpdating = std::exchange(fIsUpdating, true);
    QStringList lTexts;
    for (const tPreferenceOption& lOption : lOptions)
        lTexts << lOption.Text;
    lCombo->SetItems(lTexts, lSelected);
    // SetItems takes only the texts, so the values are attached afterwards under the same indexes.
    // The click handler reads them back from there, which is why texts and options must keep one
    // order.
    for (int lIndex = 0; lIndex < static_cast<int>(lOptions.size()); ++lIndex)
        lCombo->setItemData(lIndex, lOptions[static_cast<std::size_t>(lIndex)].Value);
    // A list without a device to choose offers nothing; the output follows the system's choice anyway.
    lCombo->setEnabled(!lOptions.empty() && aSetting != AudioOutDevice);
    // An empty list of devices says so, rather than looking like a list that failed to fill.
    const bool lListsDevices =
        IsMidiOutput(aSetting) || aSetting == MidiInDevice || aSetting == AudioInDevice || aSetting == AudioOutDevice;
    // Qt shows the placeholder while no entry is current. It is reset to an empty text on a later
    // refill, so a device that appears removes the notice.
    lCombo->setPlaceholderText(lListsDevices && lOptions.empty() ? Text(text::NoDeviceFound) : QString());
    fIsUpdating = lWasUpdating;
}

// Carries a stored choice to whatever depends on it. A new command type refills the box after it,
// whose setting number is one higher; device and string profile changes need new rows and so a
// rebuild. The page list is refreshed in each case.
void tPreferencesFrame::ComboBoxChanged(tPreferenceSettingID aSetting)
{
    if (IsMidiOutput(aSetting))
        // The devices that opened, and whether program changes can go to one, show on the rebuilt page.
        RebuildPageLater();
    else if (IsRemoteType(aSetting))
        RefillComboBox(static_cast<tPreferenceSettingID>(Tag(aSetting) + 1));
    else if (aSetting == MidiInDevice || aSetting == StringProfile)
        // Whether the input is open, or which strings sound, changes the rows below.
        RebuildPageLater();
    UpdateMasterDetails();
}

// Puts a play button at the right of an existing row. Its click goes to FunctionButtonClick with
// the row's own setting, so the same number stands for the device choice and for trying it out.
void tPreferencesFrame::AddPlayButton(tListBoxItemSubControls& aRow, tPreferenceSettingID aSetting)
{
    auto* lButton = new tCtrlSkinBtnIcon(aRow.Widget());
    lButton->setObjectName(Name("PlayButton_", aSetting));
    lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar));
    lButton->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    lButton->setFixedSize(34, 26);
    lButton->OnClick = [this, aSetting] { FunctionButtonClick(aSetting); };
    aRow.AlignRight(lButton, {4, 3, 8, 3});
}

void tPreferencesFrame::AddButton(tPreferenceSettingID aSetting)
{
    tListBoxItemSubControls* lItem = NewRow(aSetting, 50);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTransparentStyle);
    auto* lButton = new tCtrlSkinBtnIcon(lItem->Widget());
    lButton->setObjectName(Name("Button_", aSetting));
    lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExerciseContents_NoteToolbar));
    lButton->SetText(SettingTitle(aSetting));
    // A longer caption widens the button, with room at its ends, rather than wrapping.
    constexpr int cPadding = 24;
    lButton->resize(200, 34);
    // Fits the button to its caption with the padding left out, counting from 176. If the width
    // stays at 176, the next line brings it back to 200; a caption needing 230 gives 254.
    lButton->SetButtonWidthFromText(200 - cPadding);
    lButton->resize(lButton->width() + cPadding, 34);
    lButton->OnClick = [this, aSetting] { FunctionButtonClick(aSetting); };
    lItem->AnchorRight(lButton, 10, 8);
}

// Runs the action behind a button and rebuilds the page if the action asks for it. The guard keeps
// a failing action within this call.
void tPreferencesFrame::FunctionButtonClick(tPreferenceSettingID aSetting)
{
    Guarded("tPreferencesFrame.FunctionButtonClick", [&] {
        if (aSetting == ShowMicWizard)
            // The wizard takes the microphone.
            RemoveLiveIndicators();
        // Filled in by the call below. The three actions named after it force a rebuild whatever
        // the call answered.
        bool lRebuild = false;
        fVMPreferences.FunctionButtonClick(aSetting, lRebuild);
        if (aSetting == tPreferenceSettingID::ResetSettings || aSetting == tPreferenceSettingID::ClearCloudCache
            || aSetting == tPreferenceSettingID::ClearDynamicContent)
            lRebuild = true;
        if (lRebuild) {
            UpdateMasterDetails();
            // Queued rather than done here, since the button being clicked is itself on the page.
            RebuildPageLater();
        }
    });
}

void tPreferencesFrame::AddStatusText(const QString& aText, QRgb aColor)
{
    tListBoxItemSubControls* lItem = AddHeader(aText, tListItemStyle::ListBoxItemTranspHeaderStyle);
    // Replaces the height that AddHeader derived from the text's length, so a long status still
    // takes a single row of 32.
    lItem->SetHeight(32);
    lItem->SetTextColor(aColor);
}

void tPreferencesFrame::AddLabelRow(const QString& aName, const QString& aValue)
{
    tListBoxItemSubControls* lItem = NewRow(None, 28);
    lItem->AddDetailLabel(aValue);
    lItem->AddLabel(aName);
}

// Adds the rows that describe one sound: instrument, attack and channel. None as channel leaves
// the last row out. Channels are counted from 1 to 16, the number that MIDI has.
void tPreferencesFrame::AddSoundRows(tPreferenceSettingID aInstrument, tPreferenceSettingID aAttack,
                                     tPreferenceSettingID aChannel)
{
    AddComboBox(aInstrument);
    AddStepper(aAttack, 1, 127, 1);
    if (aChannel != None)
        AddStepper(aChannel, 1, 16, 1);
}

// Names the MIDI device that plays a sound, if the preferences report one. Otherwise it adds
// nothing, or an empty 20-pixel header when the caller wants a gap there, as on the fingerboard
// page between the string profile and the instrument.
void tPreferencesFrame::AddProfileDeviceHeader(tPreferenceSettingID aSetting, bool aEmptyOtherwise)
{
    QString lText;
    if (fVMPreferences.GetProfileMidiDeviceStr(aSetting, lText))
        AddHeader(lText, tListItemStyle::ListBoxItemSubHeaderWhiteStyle);
    else if (aEmptyOtherwise)
        AddHeader({});
}

// Called both when a page is built and when the panel closes. The hook is tested first because it
// may not have been set.
void tPreferencesFrame::CloseHtmlMessage()
{
    // A course's description belongs to the page that showed it.
    if (gShowCustomMessageBoxHtmlCloseIfShown)
        gShowCustomMessageBoxHtmlCloseIfShown();
}

// Replaces the detail rows with those of fPage. A page without a case leaves the list empty under
// its title.
void tPreferencesFrame::BuildPage()
{
    // Comes before Clear because the lamp and the meter sit in rows and hold the inputs. Stopping
    // them first means that no level or message arrives for a row being deleted.
    RemoveLiveIndicators();
    CloseHtmlMessage();
    // The boxes belong to rows that are about to go, so a later refill must not find the old ones
    // here.
    fComboBoxes.clear();
    fListBoxDetail->Clear();
    switch (fPage) {
    case VocalRange: {
        AddHeader(gProgStr.Str(1734));
        std::vector<tPreferenceOption> lOptions;
        for (tToneRangeOption lRange :
             {tToneRangeOption::trSoprano, tToneRangeOption::trMezzoSoprano, tToneRangeOption::trAlto,
              tToneRangeOption::trAltoCclef, tToneRangeOption::trContraAlto, tToneRangeOption::trCounterTenor,
              tToneRangeOption::trTenor, tToneRangeOption::trBaritone, tToneRangeOption::trBass,
              tToneRangeOption::trInstPiano, tToneRangeOption::trInstGuitar, tToneRangeOption::trInstBass,
              tToneRangeOption::trCustom})
            lOptions.push_back({tEnumString::ToneRangeOption(lRange), Ordinal(lRange)});
        // trCustom must stay last in the list above: the code below takes the last row as the
        // custom range and adds the tone steppers to it.
        AddRadioButtons(VocalRange, lOptions);
        // The custom range has its lowest and highest tone, and its clef, beside its button.
        auto& lCustom = static_cast<tListBoxItemSubControls&>(fListBoxDetail->Item(fListBoxDetail->Count() - 1));
        lCustom.SetHeight(64);
        lCustom.SetLineHeight(28);
        lCustom.AddToneRangeSteppers(fVMPreferences.User().Voice.CustomRange, 10);
        lCustom.OnToneRangeChanged = [this](tPitchRangeFileV6& aRange) {
            fVMPreferences.SetCustomToneRange(aRange);
            Changed();
        };
        // Built by hand instead of with AddComboBox, since this box has its own caption and width
        // and stores its choice as an integer.
        tListBoxItemSubControls* lClefRow = NewRow(CustomRangeClef, 32);
        tProcComboBox* lClef = lClefRow->AddComboBox(gProgStr.Str(5172));
        lClefRow->TextLabel()->setContentsMargins(24, 0, 0, 0);
        lClef->setObjectName(Name("ComboBox_", CustomRangeClef));
        // Registered like the other boxes, because RefillComboBox looks here for the one to fill.
        fComboBoxes[CustomRangeClef] = lClef;
        RefillComboBox(CustomRangeClef);
        // Wide enough for the longest clef's name, with room for the arrow.
        int lClefWidth = 150;
        // Adds 48 to each text's width and keeps the largest result, starting from 150. A name 80
        // wide gives 128 and changes nothing; one of 120 widens the box to 168.
        for (int lIndex = 0; lIndex < lClef->count(); ++lIndex)
            lClefWidth = std::max(lClefWidth, lClef->fontMetrics().horizontalAdvance(lClef->itemText(lIndex)) + 48);
        lClef->setFixedWidth(lClefWidth);
        lClef->OnClickProc = [this, lClef](int aIndex) {
            if (fIsUpdating || aIndex < 0)
                return;
            fVMPreferences.SetSettingInteger(CustomRangeClef, lClef->itemData(aIndex).toInt());
            Changed();
        };
        AddHeader(gProgStr.Str(4806), tListItemStyle::ListBoxItemFooterWhiteStyle)->SetHeight(80);
        break;
    }
    case GRPStaff:
        AddHeader(gProgStr.Str(196));
        AddRadioButtons(StaffJazzFont, {{gProgStr.Str(197), 0}, {gProgStr.Str(198), 1}});
        AddHeader(gProgStr.Str(163));
        // The numbers are the stored values and not row positions, so they may skip 1. A button is
        // checked when its number equals the setting.
        AddRadioButtons(StaffNoteSpacing, {{tEnumString::NoteSpacing(tStaffTimeNotationMode::tnTimeProportional), 0},
                                           {tEnumString::NoteSpacing(tStaffTimeNotationMode::tnPropFixed2), 2},
                                           {tEnumString::NoteSpacing(tStaffTimeNotationMode::tnFixedSpace), 3}});
        AddHeader({});
        AddCheckBox(StaffMouseAccidentals);
        break;
    case TransposingInstrument: {
        AddHeader(gProgStr.Str(5630))->SetHeight(60);
        std::vector<tPreferenceOption> lOptions;
        // Runs from 12 down to -26, which makes 39 choices with the highest first. The semitone
        // count is itself the stored value, so zero and negative numbers are ordinary choices
        // here.
        for (int lSemitones = 12; lSemitones >= -26; --lSemitones)
            lOptions.push_back({tVMPreferences::GetSettingIDTitleStr(TransposingInstrument, lSemitones), lSemitones});
        AddRadioButtons(TransposingInstrument, lOptions);
        break;
    }
    case HomeScreen:
        AddHeader(gProgStr.Str(4771));
        AddCourseRows();
        AddHeader(gProgStr.Str(63));
        AddCheckBox(ResumeTrainingMode);
        AddHeader(gProgStr.Str(4774), tListItemStyle::ListBoxItemFooterWhiteStyle);
        break;
    case GRPOptions:
        AddCheckBox(SoundEffects);
        AddCheckBox(MultipleChoiceEvaluate);
        AddHeader({});
        AddComboBox(Language);
        AddHeader(gProgStr.Str(180));
        AddStepper(AutoInsertToneDelay, 600, 4000, 100, "%d " + gProgStr.Str(153));
        AddHeader(gProgStr.Str(186), tListItemStyle::ListBoxItemFooterWhiteStyle);
        AddHeader(gProgStr.Str(150));
        AddStepper(LatencyCompensateBuiltin, 0, cLatencyMax, 10, "%d " + gProgStr.Str(153));
        AddStepper(LatencyCompensateBluetooth, 0, cLatencyMax, 10, "%d " + gProgStr.Str(153));
        AddHeader(gProgStr.Str(4780));
        AddCheckBox(AltCloudURL);
        AddHeader(gProgStr.Str(4782), tListItemStyle::ListBoxItemFooterWhiteStyle);
        break;
    case PrimaryProfile: {
        std::vector<tPreferenceOption> lOptions;
        for (const tSoundProfileID lProfile : EnumRange(tSoundProfileID::spPiano, tSoundProfileID::spBanjo))
            lOptions.push_back(
                {tVMPreferences::GetSettingIDTitleStr(PrimaryProfile, Ordinal(lProfile)), Ordinal(lProfile)});
        AddRadioButtons(PrimaryProfile, lOptions);
        break;
    }
    // These four pages share one builder, which looks at fPage again to tell them apart.
    case GRPKeyboardSettings:
    case GRPFingerboardSettings:
    case GRPProfileMetronome:
    case GRPProfileClap: BuildSoundPage(); break;
    case GRPMidiDevices: BuildMidiDevicesPage(); break;
    case GRPRemoteControl: BuildRemoteControlPage(); break;
    case GRPAudio: BuildAudioPage(); break;
    case GRPResetApp: {
        AddHeader(gProgStr.Str(4824));
        AddButton(tPreferenceSettingID::ResetSettings);
        // LoginUser may give null, and that counts as not being a cloud user. Deleting results and
        // clearing the cloud cache are offered unless a cloud user is logged in.
        const tLoginUser* lUser = LoginUser();
        if (!(lUser && lUser->IsCloudUser())) {
            AddHeader(gProgStr.Str(4827));
            AddButton(tPreferenceSettingID::DeleteResults);
            AddHeader(gProgStr.Str(4831));
            AddButton(tPreferenceSettingID::ClearCloudCache);
        }
        if (gPath.IsOnPlayAccount()) {
            AddHeader(gProgStr.Str(4863));
            AddButton(tPreferenceSettingID::ClearDynamicContent);
        }
        AddHeader(gProgStr.Str(5044));
        AddButton(tPreferenceSettingID::RepairResults);
        break;
    }
    case About: BuildAboutPage(); break;
    case Developer: BuildDeveloperPage(); break;
    default: break;
    }
}

// Adds a row per course with a check box, picture, title and, if there is a description, an info
// button. The controls are placed by hand from left to right, so each must have its size before
// the next one is positioned.
void tPreferencesFrame::AddCourseRows()
{
    constexpr int cRowHeight = 36;
    constexpr int cGap = 8;
    // With a row of 36, the picture is 23.76 rounded to 24 pixels wide and starts at 54.
    const int lIconSize = static_cast<int>(std::lrint(cRowHeight * 0.66));
    const int lIconLeft = static_cast<int>(std::lrint(cRowHeight * 1.5));
    int lSelected = -1;
    for (const tPreferenceOption& lCourse : fVMPreferences.GetStringListOptions(VisibleHomeElements, lSelected)) {
        auto* lItem = new tListBoxItemSubControls(*fListBoxDetail, true, false, lCourse.Value);
        lItem->SetTag(Tag(VisibleHomeElements));
        lItem->SetHeight(cRowHeight);
        lItem->SetSelectable(false);
        const QString lSuffix = QString::number(lCourse.Value);

        tCourseIconData lData;
        lData.Title = lCourse.Text;
        // A value of zero or more is an index into the user's course list, so the options and that
        // list must agree in order and length. A negative value stands for the customised entry,
        // which has no course state to read.
        if (lCourse.Value >= 0) {
            const tCourseState& lState =
                fVMPreferences.User().CourseMode.VisibleCoursesList()[static_cast<std::size_t>(lCourse.Value)];
            lData.CourseID = lState.GetCourseID();
            lData.Category = lState.GetCourseCategory();
            // Without a kernel the description stays empty, and the row then gets no info button.
            if (gVelKernel)
                lData.DescriptionHTML = tHtml::LinebreaksToBR(
                    gVelKernel->GetCourseDescriptionFreeText(lState.GetCoursePath(), lState.GetCourseCategory()));
        } else {
            lData.Category = tCourseCategory::ccCustomized;
        }

        tProcCheckbox* lBox = lItem->AddControl(lItem->AddSubCheckBox(true));
        lBox->setObjectName("CheckBox_Course_" + lSuffix);
        lBox->setChecked(fVMPreferences.GetSettingListBool(VisibleHomeElements, lCourse.Value));
        lBox->adjustSize();
        lBox->move(15, (cRowHeight - lBox->height()) / 2);

        auto* lIcon = lItem->AddControl(new QLabel(lItem->Widget()));
        lIcon->setObjectName("ImageCourseIcon_" + lSuffix);
        lIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        lIcon->setScaledContents(true);
        // Drawn at twice the size, so that it stays sharp on a display of scale 2.
        constexpr qreal lScale = 2;
        // The picture is scaled to 48 pixels; with the pixel ratio of 2 set below it takes up 24.
        // Without that ratio it would count as 48 wide.
        QPixmap lPicture = QPixmap::fromImage(
            tCourseIconAssets::CourseImage(lData.CourseID, lData.Category)
                .scaled(QSize(lIconSize, lIconSize) * lScale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lPicture.setDevicePixelRatio(lScale);
        lIcon->setPixmap(lPicture);
        lIcon->setGeometry(lIconLeft, (cRowHeight - lIconSize) / 2, lIconSize, lIconSize);

        QLabel* lTitle = lItem->AddControl(lItem->AddSubLabel(lCourse.Text, true));
        lTitle->setObjectName("LabelCourseTitle_" + lSuffix);
        lTitle->adjustSize();
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. For a picture
        // at 54 with width 24 it gives 77, and the title starts at 86.
        const int lTitleLeft = lIcon->geometry().right() + 1 + cGap;
        lTitle->move(lTitleLeft, (cRowHeight - lTitle->height()) / 2);

        if (!lData.DescriptionHTML.isEmpty()) {
            auto* lInfo = lItem->AddControl(new QPushButton(lItem->Widget()));
            lInfo->setObjectName("ButtonCourseDescription_" + lSuffix);
            SetStyleLookup(*lInfo, tWidgetStyle::ButtonInfoTransparentStyle2);
            lInfo->setFocusPolicy(Qt::NoFocus);
            lInfo->setGeometry(lTitleLeft + lTitle->width() + cGap, (cRowHeight - 24) / 2, 24, 24);
            // The handler keeps its own copy of the course data and is mutable so that it can
            // write the anchor into it. The anchor is worked out at the click, when the list has
            // its current size and place. With the button as context, the connection ends when the
            // row goes.
            QObject::connect(lInfo, &QPushButton::clicked, lInfo, [this, lData]() mutable {
                if (fIsUpdating)
                    return;
                // In the middle of the list, a little below its top, in the window where the box shows.
                lData.Anchor =
                    QPointF(fListBoxDetail->mapTo(fListBoxDetail->window(), QPoint(fListBoxDetail->width() / 2, 144)));
                tCourseDescription::ShowCourseDescription(lData);
            });
        }
        // The picture and the title are dim while the course is hidden.
        const auto lFollow = [lIcon, lTitle](bool aChecked) {
            lIcon->setEnabled(aChecked);
            lTitle->setEnabled(aChecked);
        };
        // Applied once by hand, because the check box got its state before it had a handler.
        lFollow(lBox->isChecked());
        lBox->OnClickProc = [this, lID = lCourse.Value, lFollow](bool aChecked) {
            if (fIsUpdating)
                return;
            fVMPreferences.SetSettingListBool(VisibleHomeElements, lID, aChecked);
            lFollow(aChecked);
        };
    }
}

// Builds the four sound pages from the same pieces: a line naming the MIDI device, where there is
// one, and the rows of a sound. It expects fPage to be one of its cases and adds nothing
// otherwise.
void tPreferencesFrame::BuildSoundPage()
{
    switch (fPage) {
    case GRPKeyboardSettings:
        AddProfileDeviceHeader(KeyboardInstrument, false);
        AddSoundRows(KeyboardInstrument, KeyboardAttack, KeyboardChannel);
        break;
    case GRPFingerboardSettings:
        // Stands first because the strings chosen here affect the rows below; ComboBoxChanged
        // rebuilds the page after a change.
        AddComboBox(StringProfile);
        AddProfileDeviceHeader(FingerboardInstrument, true);
        AddSoundRows(FingerboardInstrument, FingerboardAttack, FingerboardChannel);
        AddHeader(SettingTitle(FingerboardColor));
        AddRadioButtons(FingerboardColor, {{tVMPreferences::GetSettingIDTitleStr(FingerboardColor, 0), 0},
                                           {tVMPreferences::GetSettingIDTitleStr(FingerboardColor, 1), 1}});
        AddHeader({});
        AddCheckBox(FingerboardLefthanded);
        break;
    case GRPProfileMetronome:
        AddProfileDeviceHeader(MetronomeInstrument, false);
        AddHeader(gProgStr.StrNoColon(115));
        AddSoundRows(MetronomeInstrument, MetronomeAttack, MetronomeChannel);
        AddHeader(gProgStr.StrNoColon(117));
        // This second sound has no channel row and no device line of its own.
        AddSoundRows(Metronome1beatInstrument, Metronome1beatAttack, None);
        break;
    case GRPProfileClap:
        AddHeader(gProgStr.StrNoColon(110));
        AddProfileDeviceHeader(ClapInstrument, false);
        AddSoundRows(ClapInstrument, ClapAttack, ClapChannel);
        AddHeader(gProgStr.StrNoColon(109));
        AddProfileDeviceHeader(ClapSustainedInstrument, false);
        AddSoundRows(ClapSustainedInstrument, ClapSustainedAttack, ClapSustainedChannel);
        break;
    default: break;
    }
}

// Lists the two outputs with a play button each, then the input with its lamp. Which extra rows
// appear depends on the chosen devices, so a change of device rebuilds the page.
void tPreferencesFrame::BuildMidiDevicesPage()
{
    AddHeader(gProgStr.Str(145));
    for (const tPreferenceSettingID lOutput : {MidiOutDevicePitch, MidiOutDevicePerc}) {
        AddComboBox(lOutput);
        // The row just added by AddComboBox is the last one. Anything added between these two
        // calls would get the play button instead.
        AddPlayButton(static_cast<tListBoxItemSubControls&>(fListBoxDetail->Item(fListBoxDetail->Count() - 1)),
                      lOutput);
    }
    if (fVMPreferences.AllowShowSetting(MidiOutProgChange))
        AddCheckBox(MidiOutProgChange);
    AddHeader(gProgStr.Str(140));
    AddComboBox(MidiInDevice);
    if (fVMPreferences.AllowShowSetting(MidiInSingleToneInput))
        AddCheckBox(MidiInSingleToneInput);
    AddMidiInActivity();
}

// Gives each remote command a switch and three indented combo boxes. The lamp stands at the top,
// so a key pressed on the device shows there while the commands below are being set.
void tPreferencesFrame::BuildRemoteControlPage()
{
    AddMidiInActivity();
    for (const tMidiInRemoteMessageType lType :
         EnumRange(tMidiInRemoteMessageType::mrtNewQuestion, tMidiInRemoteMessageType::mrtInsertTone)) {
        const tPreferenceSettingID lSwitch = tVMPreferences::MidiInRemoteMessageTypeToSettingsId(lType);
        AddCheckBox(lSwitch);
        // Parts 1 to 3 follow the switch in the enum. The second is the one that IsRemoteType
        // recognises, and a change in it refills the third.
        for (int lPart = 1; lPart <= 3; ++lPart)
            AddComboBox(RemotePart(lSwitch, lPart), true);
        AddHeader({});
    }
}

void tPreferencesFrame::BuildAudioPage()
{
    AddHeader(gProgStr.Str(107));
    AddComboBox(AudioInDevice);
    // Starts the microphone as soon as the page is built, and RemoveLiveIndicators stops it when
    // the page goes.
    AddAudioPeakProgress();
    AddButton(tPreferenceSettingID::ShowMicWizard);
    AddHeader(gProgStr.Str(106));
    // The output follows the system's default device.
    AddComboBox(AudioOutDevice);
}

void tPreferencesFrame::BuildAboutPage()
{
    AddLabelRow("Velkora build", tVersionInfo::OfThisProgram().AsString());
    AddLabelRow("OS", QSysInfo::prettyProductName());
    AddLabelRow("Device", tHardwareInfo::GetDeviceModel());
    // The whole block, including the switch for automatic checks, is left out where update checks
    // are not enabled.
    if (tVelKernel::CheckForUpdatesEnabled()) {
        AddHeader(gProgStr.Str(4915));
        AddButton(ManualCheckForUpdates);
        // An empty status adds no row. With at least one update available the text is shown in the
        // colour for wrong; otherwise it gets a tick and the colour for correct.
        if (const QString lStatus = tVelKernel::GetCheckForUpdatesStr(); !lStatus.isEmpty()) {
            if (tVelKernel::UpdatesAvailable() > 0)
                AddStatusText(lStatus, color::cWrong);
            else
                AddStatusText(QString::fromUtf8("✓ ") + lStatus, color::cCorrect);
        }
        AddCheckBox(AutoCheckForUpdates);
    }
    AddHeader(gProgStr.Str(4840));
    // The row has a fixed height and the label fills it, wrapping its lines, so a much longer
    // credits text needs a larger number here.
    tListBoxItemSubControls* lItem = NewRow(None, 380);
    QLabel* lCredits = lItem->AddSubLabel(tVMPreferences::GetCreditsStr().trimmed(), false);
    lCredits->setObjectName("Label_Credits");
    lCredits->setWordWrap(true);
    lCredits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lCredits->setStyleSheet("font-size: 13px;");
    lItem->AlignClient(lCredits, {15, 4, 15, 4});
}

void tPreferencesFrame::BuildDeveloperPage()
{
    AddHeader(gProgStr.Str(4839));
    AddButton(ResetDeveloperSettings);
    AddHeader(gProgStr.Str(4838));
    // Adds a check box for each enabled setting between two enum values, both included. The order
    // of the enum thus decides what stands under which heading, and a new value placed inside a
    // span appears by itself.
    const auto lSwitches = [this](tPreferenceSettingID aFirst, tPreferenceSettingID aLast) {
        for (int lSetting = Tag(aFirst); lSetting <= Tag(aLast); ++lSetting)
            if (const auto lID = static_cast<tPreferenceSettingID>(lSetting);
                tVMPreferences::GetDeveloperSettingEnabled(lID))
                AddCheckBox(lID);
    };
    AddHeader(gProgStr.Str(4837), tListItemStyle::ListBoxItemSubHeaderWhiteStyle);
    lSwitches(DeveloperUseDX, DeveloperShowToneNaming);
    AddHeader(gProgStr.Str(174), tListItemStyle::ListBoxItemSubHeaderWhiteStyle);
    lSwitches(AudioSamplerate48000, AudioSharingExclusiveOutput);
    AddHeader(gProgStr.Str(150), tListItemStyle::ListBoxItemSubHeaderWhiteStyle);
    // Walks the enum in the same way for the latency settings, but with steppers. AddStepper then
    // applies its own test as well, so a setting has to pass both to appear.
    for (int lSetting = Tag(LatencyCompensateInputKeyboard); lSetting <= Tag(LatencyCompensateInputAudio); ++lSetting)
        if (const auto lID = static_cast<tPreferenceSettingID>(lSetting);
            tVMPreferences::GetDeveloperSettingEnabled(lID))
            AddStepper(lID, 0, cLatencyMax, 10, "%d " + gProgStr.Str(153));
    AddHeader("Audio Playback", tListItemStyle::ListBoxItemSubHeaderWhiteStyle);
    AddButton(PlayAudioRecordings);
    AddButton(PlaySoundEffects);
    AddHeader({}, tListItemStyle::ListBoxItemFooterWhiteStyle);
    AddHeader(gProgStr.Str(4841));
    const QString lVersion = tVMPreferences::GetVersionInfoStr().trimmed();
    // Counts 24 pixels per line plus 8 for the margins above and below. Text with two line breaks
    // has three lines and gets 80.
    tListBoxItemSubControls* lItem = NewRow(None, 24 * (static_cast<int>(lVersion.count('\n')) + 1) + 8);
    QLabel* lText = lItem->AddSubLabel(lVersion, false);
    lText->setObjectName("Label_VersionInfo");
    lText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lText->setStyleSheet("font-family: monospace; font-size: 13px;");
    lItem->AlignClient(lText, {15, 4, 15, 4});
}

// Adds the lamp's row and directs MIDI input to it. Without a MIDI object or a selected input
// device it adds nothing, so callers can use it unconditionally.
void tPreferencesFrame::AddMidiInActivity()
{
    if (!gMidi || !gMidi->Input().SelectedDevice())
        return;
    // Two lamps must not overlap: the older one would empty the kernel's event slots on its way
    // out and silence the newer one. If one is still registered, this is reported and it is
    // removed first.
    if (!Check(!fListensToMidi, "_WARNINTERNAL_tPreferencesFrame.AddMidiInActivity: tMidiActivity already assigned"))
        RemoveLiveIndicators();
    tListBoxItemSubControls* lItem = NewRow(None, 40);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTransparentStyle);
    // The lamp takes the kernel's events while it is constructed, so it is ready before the input
    // starts below.
    fMidiActivity = new tMidiActivity(lItem->Widget());
    lItem->AlignClient(fMidiActivity);
    // The kernel hands the input to the lamp, and not to an exercise, while this is set.
    gMidi->Input().Start();
    gMidiInIndex = cMidiInPreferences;
    // Records that the input was started here, so that RemoveLiveIndicators knows to stop it.
    fListensToMidi = true;
}

// Adds a level bar and starts the microphone to feed it. Without an audio input object there is no
// row.
void tPreferencesFrame::AddAudioPeakProgress()
{
    if (!gAudioInput)
        return;
    if (!Check(!fListensToAudio,
               "_WARNINTERNAL_tPreferencesFrame.AddAudioPeakProgress: fAudioPeakProgress already assigned"))
        RemoveLiveIndicators();
    tListBoxItemSubControls* lItem = NewRow(None, 20);
    lItem->SetStyleLookup(tListItemStyle::ListBoxItemTransparentStyle);
    fAudioPeakProgress = new QProgressBar(lItem->Widget());
    fAudioPeakProgress->setObjectName("ProgressBar_AudioPeak");
    // The handler below limits a level to this range, so -80 shows as -65 and 3 as 0. QProgressBar
    // ignores a value outside its range, and the bar would then stay at its previous level.
    fAudioPeakProgress->setRange(-65, 0);
    fAudioPeakProgress->setValue(-65);
    fAudioPeakProgress->setTextVisible(false);
    fAudioPeakProgress->setFixedSize(200, 12);
    lItem->AnchorRight(fAudioPeakProgress, 10, 4);
    // A slot of its own: the exercise screen's microphone keeps the first.
    gAudioInput->OnPeakMeter3 = [lBar = fAudioPeakProgress](int aLevel) {
        if (lBar)
            lBar->setValue(std::clamp(aLevel, -65, 0));
    };
    // Without a microphone the page's own list says "None found"; a notice at each visit would only repeat it.
    gAudioInput->Start(tAudioProcessingType::aptNone, false, !gAudioInput->DeviceName().isEmpty());
    fListensToAudio = true;
}

// Stops what the two methods above started and may be called at any time, also twice in a row,
// because the flags are cleared as they are read.
void tPreferencesFrame::RemoveLiveIndicators()
{
    // The lamp's row goes with the list; the lamp gives the kernel's events back as it goes.
    delete fMidiActivity.data();
    // The input is stopped only while it is still assigned to the preferences. If another screen
    // has taken it over in the meantime, it is left running and its assignment stays.
    if (std::exchange(fListensToMidi, false) && gMidiInIndex == cMidiInPreferences) {
        if (gMidi)
            gMidi->Input().Stop();
        gMidiInIndex = cMidiInNone;
    }
    // Only forgets the bar; its row owns it and deletes it.
    fAudioPeakProgress = nullptr;
    if (std::exchange(fListensToAudio, false) && gAudioInput) {
        if (gAudioInput->IsRecording())
            gAudioInput->Stop();
        // Cleared even if nothing was recording, since the handler is set before the start and
        // would stay behind if the start had failed.
        gAudioInput->OnPeakMeter3 = nullptr;
    }
}

// Other pages need only the new summaries in the page list. The device page is rebuilt, as its
// rows depend on which devices are open.
void tPreferencesFrame::DoMidiDevicesChanged()
{
    // An output that went away leaves another in its place, whose name the list of pages shows.
    UpdateMasterDetails();
    if (fPage == GRPMidiDevices)
        RebuildPageLater();
}

// Answers two kinds of event. When devices change, the audio page refills its boxes in place,
// which leaves the meter running, and the options page renews the captions of its latency rows.
// When recording starts or stops, the audio page is rebuilt. Other pages get no more than new
// summaries.
void tPreferencesFrame::DoAudioDevicesChanged(tGUINotifyEventType aEvent)
{
    Guarded("tPreferencesFrame.DoAudioDevicesChanged", [&] {
        if (aEvent == tGUINotifyEventType::gnyAudioDevicesChanged) {
            UpdateMasterDetails();
            if (fPage == GRPAudio) {
                RefillComboBox(AudioInDevice);
                RefillComboBox(AudioOutDevice);
            } else if (fPage == GRPOptions) {
                // The route in use is marked.
                for (tListBoxItem* lItem : fListBoxDetail->Items())
                    if (lItem->Tag() == Tag(LatencyCompensateBuiltin)
                        || lItem->Tag() == Tag(LatencyCompensateBluetooth))
                        if (QLabel* lLabel = static_cast<tListBoxItemSubControls*>(lItem)->TextLabel())
                            lLabel->setText(SettingTitle(static_cast<tPreferenceSettingID>(lItem->Tag())));
            }
        } else if (aEvent == tGUINotifyEventType::gnyRecordingStateChanged && fPage == GRPAudio)
            RebuildPageLater();
    });
}

// Lays out the whole panel by hand, as there is no Qt layout to do it. It has to be called
// whenever the area changes, and once for a new panel.
void tPreferencesFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    // The page list takes two fifths of the width, but at most 400. A width of 800 gives 320; from
    // 1000 on it stays at 400 and the detail side gets the rest.
    const int lMaster = std::min(cMasterWidth, aRect.width() * 2 / 5);
    fListBoxMasterList->setGeometry(0, 0, lMaster, aRect.height());
    fRectangleDetail->setGeometry(lMaster, 0, aRect.width() - lMaster, aRect.height());
    fRectangleDetailTopBar->setGeometry(0, 0, fRectangleDetail->width(), cTopBarHeight);
    fLabelDetailTitle->setGeometry(fRectangleDetailTopBar->rect());
    fListBoxDetail->setGeometry(0, cTopBarHeight, fRectangleDetail->width(), aRect.height() - cTopBarHeight);
}

// Takes the panel back from the caller's widget, so that it does not perish with that widget and
// can be shown again by CreateShow.
void tPreferencesFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

// Ends a showing. Device events and pending rebuilds are cut off first, so nothing builds a new
// page during the closing; then the inputs are freed, and the changes are applied last, once the
// lamp and the meter no longer hold any device.
void tPreferencesFrame::Aftershow()
{
    fDeviceNotifications.Renew();
    fRebuild.Renew();
    // The handler is set anew by ShowSettings at the next showing.
    if (gMidi)
        gMidi->OnDevicesChanged = nullptr;
    RemoveLiveIndicators();
    CloseHtmlMessage();
    fVMPreferences.ApplyChangesOnClose();
}

void tPreferencesFrame::ApplyChangesOnExit()
{
    fVMPreferences.ApplyChangesOnExit();
}

QString tPreferencesFrame::Title() const
{
    return gProgStr.Str(100);
}

} // namespace velkora
