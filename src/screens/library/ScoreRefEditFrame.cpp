/*
 * Lets the user choose which voices of a score are evaluated, accompany or are left out, and which
 * bars are asked, if wanted from a place within the first bar to one within the last. Choices are
 * written straight into the tLessonScoreReference handed to PrepareToShow, not kept back until OK.
 * After each choice UpdateVoiceList has the reference fill fVoiceList, which the staff shows
 * through fMngrStandalone, and UpdateComments judges the result and enables the OK button.
 * OnOkClick must run before EndOfShow, which drops the reference.
 */
#include "screens/library/ScoreRefEditFrame.h"

#include "controls/base/TabOrder.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/VoiceStaff.h"
#include "screens/TextIds.h"
#include "screens/exsetup/SetupPlayback.h"
#include "screens/generic/StaffStyle.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkora {

namespace {

using enum tVoiceRoleType;

constexpr QRgb cWarningText = 0xFFF88C8C;
constexpr int cNameColumnWidth = 80;
constexpr int cRoleColumnWidth = 36;

QLabel* Label(QWidget* aParent, const char* aName, QRgb aColor = color::cText, double aSize = 13)
{
    QLabel* lLabel = CreateLabel(aParent, {}, {aSize}, aColor);
    lLabel->setObjectName(aName);
    return lLabel;
}

tSwitchColors TrimSwitchColors()
{
    tSwitchColors lColors;
    lColors.On = {0xFFFFA500, 0xFFFF8C00, 0xFF444444, 0xFFFF8C00};
    lColors.Off = {0x00000000, 0xFFA9A9A9, 0xFF444444, 0xFF808080};
    lColors.Edge = {0xFFFFFFFF, 0xFFD3D3D3, 0xFF444444, 0xFFFFFFFF};
    lColors.Focus = 0xFFFFFFFF;
    return lColors;
}

void SetLabelColor(QLabel& aLabel, QRgb aColor)
{
    SetTextColor(aLabel, aColor);
}

} // namespace

tToneLibScoreRefEditFrame::tToneLibScoreRefEditFrame(QWidget* aParent)
    : QWidget(aParent)
    , fVoiceList(std::make_unique<tVoiceListStaff>())
    , fMngrStandalone(std::make_unique<tMngrStandalone>())
{
    setObjectName("tToneLibScoreRefEditFrame");
    hide();
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    fLayoutTopBar = new QWidget(this);
    fLayoutTopBar->setObjectName("Layout_TopBar");
    auto* lTopBar = new QVBoxLayout(fLayoutTopBar);
    lTopBar->setContentsMargins(0, 0, 0, 0);
    lTopBar->setSpacing(0);
    fRectangleTopBar = new QWidget(fLayoutTopBar);
    fRectangleTopBar->setObjectName("Rectangle_TopBar");
    SetBackgroundColor(*fRectangleTopBar, 0xFF000000);
    fRectangleTopBar->setFixedHeight(34);
    auto* lTitle = new QHBoxLayout(fRectangleTopBar);
    lTitle->setContentsMargins(16, 0, 16, 0);
    fLabelQuestionBasedOn = Label(fRectangleTopBar, "Label_QuestionBasedOn", 0xFFC0C0C0, 14);
    fLabelScoreTitle = Label(fRectangleTopBar, "Label_ScoreTitle", color::cText, 16);
    lTitle->addWidget(fLabelQuestionBasedOn);
    lTitle->addWidget(fLabelScoreTitle, 1);
    lTopBar->addWidget(fRectangleTopBar);

    fRectangleConfig = new QWidget(fLayoutTopBar);
    fRectangleConfig->setObjectName("Rectangle_Config");
    SetBackgroundColor(*fRectangleConfig, 0xFF444444);
    auto* lConfig = new QHBoxLayout(fRectangleConfig);
    lConfig->setContentsMargins(16, 12, 16, 12);
    lConfig->setSpacing(16);

    auto* lBars = new QVBoxLayout();
    lBars->setSpacing(10);
    auto* lPlayRow = new QHBoxLayout();
    // No general spacing, so that the rewind and play buttons touch and look like one group; the
    // other gaps are added one by one.
    lPlayRow->setSpacing(0);
    using enum tVectorSymbolID;
    fButtonRewind =
        CreateSymbolButton(fRectangleConfig, "Button_Rewind", tSkinID::SkinBtnHost_ScoreRefEditor_PlayCursor, vsRewind,
                           {36, 30}, tButtonPosInGroup::pigLeft);
    fButtonPlay = CreateSymbolButton(fRectangleConfig, "Button_Play", tSkinID::SkinBtnHost_ScoreRefEditor_PlayCursor,
                                     vsPlayTriangle, {36, 30}, tButtonPosInGroup::pigRight);
    fButtonRewind->OnClick = [this] { Button_RewindClick(); };
    fButtonPlay->OnClick = [this] { Button_PlayClick(); };
    fLabelIncludedBars = Label(fRectangleConfig, "Label_IncludedBars");
    fStepperStartBarNum = new tCtrlStepperCustom(fRectangleConfig);
    fStepperEndBarNum = new tCtrlStepperCustom(fRectangleConfig);
    fStepperStartBarNum->setObjectName("Stepper_StartBarNum");
    fStepperEndBarNum->setObjectName("Stepper_EndBarNum");
    for (tCtrlStepperCustom* lStepper : {fStepperStartBarNum, fStepperEndBarNum}) {
        lStepper->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ScoreRefEditor_TrimStepper));
        lStepper->SetFormatString("%d");
        lStepper->setFixedSize(100, 26);
        // One handler serves both steppers and learns from its argument which one moved. The
        // pointer is captured by value, because the loop variable is gone when the handler runs.
        lStepper->OnValueChanged = [this, lStepper] { Stepper_PositionChanged(*lStepper); };
    }
    fLabelSelectedBars = Label(fRectangleConfig, "Label_SelectedBars", 0xFFC0C0C0);
    lPlayRow->addWidget(fButtonRewind);
    lPlayRow->addWidget(fButtonPlay);
    lPlayRow->addSpacing(16);
    lPlayRow->addWidget(fLabelIncludedBars);
    lPlayRow->addSpacing(8);
    lPlayRow->addWidget(fStepperStartBarNum);
    lPlayRow->addSpacing(6);
    lPlayRow->addWidget(fStepperEndBarNum);
    lPlayRow->addSpacing(10);
    lPlayRow->addWidget(fLabelSelectedBars);
    lPlayRow->addStretch();
    auto* lTrimRow = new QHBoxLayout();
    lTrimRow->setSpacing(8);
    fLabelTrimSelection = Label(fRectangleConfig, "Label_TrimSelection");
    fSwitchTrimSelection = new tCtrlSwitch(fRectangleConfig);
    fSwitchTrimSelection->setObjectName("Switch_TrimSelection");
    fSwitchTrimSelection->setFixedSize(50, 24);
    fSwitchTrimSelection->SetColors(TrimSwitchColors());
    fSwitchTrimSelection->OnSwitch = [this] { Switch_TrimSelectionSwitch(); };
    fButtonTrimSelectionEdit =
        CreateSymbolButton(fRectangleConfig, "Button_TrimSelectionEdit", tSkinID::SkinBtnHost_ScoreRefEditor_TrimSwitch,
                           vsEditPen, {36, 30}, tButtonPosInGroup::pigLeft);
    fButtonTrimSelectionPreview = CreateSymbolButton(fRectangleConfig, "Button_TrimSelectionPreview",
                                                     tSkinID::SkinBtnHost_ScoreRefEditor_TrimSwitch, vsPreview,
                                                     {36, 30}, tButtonPosInGroup::pigRight);
    fButtonTrimSelectionEdit->OnClick = [this] { Button_TrimSelectionEditClick(); };
    fButtonTrimSelectionPreview->OnClick = [this] { Button_TrimSelectionPreviewClick(); };
    // Tab stops from the start, so that the voices' rows can be read after them (see BuildVoiceTable).
    for (tCtrlSkinBtnBase* lButton :
         {fButtonRewind, fButtonPlay, fButtonTrimSelectionEdit, fButtonTrimSelectionPreview})
        lButton->SetTabStop(true);
    lTrimRow->addWidget(fLabelTrimSelection);
    lTrimRow->addWidget(fSwitchTrimSelection);
    lTrimRow->addSpacing(8);
    auto* lTrimButtons = new QHBoxLayout();
    lTrimButtons->setSpacing(0);
    lTrimButtons->addWidget(fButtonTrimSelectionEdit);
    lTrimButtons->addWidget(fButtonTrimSelectionPreview);
    lTrimRow->addLayout(lTrimButtons);
    lTrimRow->addStretch();
    lBars->addLayout(lPlayRow);
    lBars->addLayout(lTrimRow);
    lBars->addStretch();
    lConfig->addLayout(lBars, 1);

    fLine1 = new QWidget(fRectangleConfig);
    fLine1->setObjectName("Line1");
    fLine1->setFixedWidth(1);
    SetBackgroundColor(*fLine1, 0xFF808080);
    lConfig->addWidget(fLine1);

    auto* lVoices = new QVBoxLayout();
    lVoices->setSpacing(6);
    fLabelIncludedVoices = Label(fRectangleConfig, "Label_IncludedVoices");
    fRectangleConfigVoices = new QWidget(fRectangleConfig);
    fRectangleConfigVoices->setObjectName("Rectangle_ConfigVoices");
    SetBackgroundColor(*fRectangleConfigVoices, 0xFF000000);
    auto* lTable = new QVBoxLayout(fRectangleConfigVoices);
    lTable->setContentsMargins(8, 4, 8, 6);
    lTable->setSpacing(2);
    auto* lHeadings = new QHBoxLayout();
    lHeadings->setSpacing(0);
    fLabelVoice = Label(fRectangleConfigVoices, "Label_Voice", 0xFFC0C0C0, 12);
    fLabelRole = Label(fRectangleConfigVoices, "Label_Role", 0xFFC0C0C0, 12);
    fLabelComment = Label(fRectangleConfigVoices, "Label_Comment", 0xFFC0C0C0, 12);
    fLabelVoice->setFixedWidth(cNameColumnWidth);
    // Spans the three role columns of 36 and the gap column of 12, 120 in all. With the name
    // column of 80, the comment heading starts at 200, just where the grid's comment column
    // starts.
    fLabelRole->setFixedWidth(3 * cRoleColumnWidth + 12);
    lHeadings->addWidget(fLabelVoice);
    lHeadings->addWidget(fLabelRole);
    lHeadings->addWidget(fLabelComment, 1);
    fGridIncluded = new QWidget(fRectangleConfigVoices);
    fGridIncluded->setObjectName("Grid_Included");
    fGridLayout = new QGridLayout(fGridIncluded);
    fGridLayout->setContentsMargins(0, 0, 0, 0);
    fGridLayout->setHorizontalSpacing(0);
    fGridLayout->setVerticalSpacing(0);
    fGridLayout->setColumnMinimumWidth(0, cNameColumnWidth);
    // Column 0 holds the name, 1 to 3 the role buttons, 4 is an empty gap and 5 takes the rest of
    // the width for the comment.
    for (int lColumn = 1; lColumn <= 3; ++lColumn)
        fGridLayout->setColumnMinimumWidth(lColumn, cRoleColumnWidth);
    fGridLayout->setColumnMinimumWidth(4, 12);
    fGridLayout->setColumnStretch(5, 1);
    lTable->addLayout(lHeadings);
    lTable->addWidget(fGridIncluded);
    lVoices->addWidget(fLabelIncludedVoices);
    lVoices->addWidget(fRectangleConfigVoices);
    lVoices->addStretch();
    lConfig->addLayout(lVoices, 1);
    lTopBar->addWidget(fRectangleConfig);
    lLayout->addWidget(fLayoutTopBar);

    fStaff = new tInstStaff(this);
    fStaff->setObjectName("Staff");
    fStaff->SetShowBarNumbers(true);
    fStaff->SetTimeNotationMode(tStaffTimeNotationMode::tnPropFixed2);
    fStaff->SetZoomButtonSkinBtnHost(Skin(tSkinID::SkinBtnHost_StaffZoom));
    fStaff->SetInstrumentManager(fMngrStandalone.get());
    lLayout->addWidget(fStaff, 1);

    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tToneLibScoreRefEditFrame.Create: DoLoadLanguage");
    FollowUserStaffStyle(*fStaff, "tToneLibScoreRefEditFrame.Create: DoSettingsNotify");
    LoadTexts();
}

// The staff must go while the manager and the voice list still exist. As a mere child widget it
// would outlive them, since QWidget deletes its children after this class's members are destroyed.
tToneLibScoreRefEditFrame::~tToneLibScoreRefEditFrame()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearOnPlayerNotification(this);
    delete fStaff;
}

tCtrlStepperBase& tToneLibScoreRefEditFrame::StartBarStepper() const
{
    return *fStepperStartBarNum;
}

tCtrlStepperBase& tToneLibScoreRefEditFrame::EndBarStepper() const
{
    return *fStepperEndBarNum;
}

// Runs from the constructor, on a language change, and from BuildVoiceTable, whose new buttons get
// their tool tips here.
void tToneLibScoreRefEditFrame::LoadTexts()
{
    fLabelQuestionBasedOn->setText(Text(text::QuestionBasedOn) + gProgStr.GetColon(1));
    fButtonRewind->setToolTip(RemoveAmp(Text(text::RewindPlayCursor)));
    fButtonPlay->setToolTip(Text(text::PlayOrStop));
    fLabelIncludedBars->setText(Text(text::IncludedBars) + gProgStr.GetColon());
    fLabelTrimSelection->setText(Text(text::TrimSelection));
    fButtonTrimSelectionEdit->setToolTip(Text(text::TrimSelectionEdit));
    fButtonTrimSelectionPreview->setToolTip(Text(text::TrimSelectionPreview));
    fLabelIncludedVoices->setText(Text(text::IncludedVoices));
    fLabelVoice->setText(Text(text::VoiceColumn));
    fLabelRole->setText(Text(text::RoleColumn));
    fLabelComment->setText(Text(text::CommentColumn));
    // The fixed indices rely on the values of tVoiceRoleType, which BuildVoiceTable uses as
    // indices into Roles. Reordering that enumeration would put the tool tips on the wrong
    // buttons.
    for (const tVoiceRow& lRow : fRows) {
        lRow.Roles[0]->setToolTip(Text(text::RoleEvaluated));
        lRow.Roles[1]->setToolTip(Text(text::RoleAccompanying));
        lRow.Roles[2]->setToolTip(Text(text::RoleNotIncluded));
    }
    if (fScoreRef)
        UpdateSelectedBarsLabel();
}

// Showing

void tToneLibScoreRefEditFrame::PrepareToShow(tScoreRefConfigSet aConfig, tLessonScoreReference& aReference,
                                              int aPlayBackTempo, QPushButton* aOkButton)
{
    // A reference without a score is refused before anything is changed, and the frame is not
    // shown.
    const tLibScorePtr& lScore = aReference.Score();
    if (!Check(lScore != nullptr, "_WARNINTERNAL_tToneLibScoreRefEditFrame.PrepareToShow: Score not assigned"))
        return;
    // Setting the limits and values below would otherwise run Stepper_PositionChanged, which would
    // write a half-loaded range into the reference.
    fIsUpdating = true;
    fScoreRefConfig = aConfig;
    // Only the address is kept, so the reference must live until EndOfShow.
    fScoreRef = &aReference;
    fPlayBackTempo = aPlayBackTempo;
    fOkButton = aOkButton;
    // A score without a time signature offers no trimming; IsTrimOn is then false whatever the
    // switch says.
    fHasTime = lScore->TimeSignature() != tTimeSignatureIndex::tsNoTime;

    fLabelScoreTitle->setText(lScore->Title());
    BuildVoiceTable();

    // Positions count bars from 0 and the steppers from 1. A score of 12 bars gives a last bar of
    // 11 and steppers from 1 to 12; a score without bars still gives 0 and steppers fixed at 1.
    const int lLastBar = std::max(lScore->BarCount() - 1, 0);
    fTrimSelectionPositionMin = tNotePosition(0, 0);
    // The end lies at the full bar length within the last bar, not at the start of a bar after it.
    fTrimSelectionPositionMax = tNotePosition(lLastBar, lScore->BarLength());
    for (tCtrlStepperCustom* lStepper : {fStepperStartBarNum, fStepperEndBarNum}) {
        lStepper->SetValueMin(fTrimSelectionPositionMin.BarNum() + 1);
        lStepper->SetValueMax(fTrimSelectionPositionMax.BarNum() + 1);
    }
    // Only the start decides whether the reference already has a range; the end is then taken
    // along with it. Otherwise the range is the whole score.
    if (aReference.PositionStart().IsValid()) {
        fTrimSelectionPositionStart = aReference.PositionStart();
        fTrimSelectionPositionEnd = aReference.PositionEnd();
    } else {
        fTrimSelectionPositionStart = fTrimSelectionPositionMin;
        fTrimSelectionPositionEnd = fTrimSelectionPositionMax;
    }
    fStepperStartBarNum->SetValue(fTrimSelectionPositionStart.BarNum() + 1);
    fStepperEndBarNum->SetValue(fTrimSelectionPositionEnd.BarNum() + 1);

    fStaff->SetPlayCursorEnabled(true);
    if (gMidiPlayer) {
        gMidiPlayer->SetPlayCursorEnabled(true);
        gMidiPlayer->SetUseEventList(true);
    }
    fMngrStandalone->SetVoiceList(fVoiceList.get());
    fIsUpdating = false;

    fSwitchTrimSelection->setVisible(fHasTime);
    fLabelTrimSelection->setVisible(fHasTime);
    fSwitchTrimSelection->SetIsChecked(fHasTime && aReference.GetIsSubBarActive());
    // With trimming off, edit mode is preset, so that turning the switch on begins with editing. A
    // reference that is already trimmed opens in preview.
    fTrimSelectionEditMode = !fSwitchTrimSelection->IsChecked();
    // BuildVoiceTable has already set this label through LoadTexts, but from the steppers' earlier
    // values.
    UpdateSelectedBarsLabel();
    // Fills the voice list, the comments and the OK button for the first time. It also writes the
    // range into the reference, so merely opening the frame gives a reference without a range the
    // whole score.
    TrimModeChanged();
    show();
}

// Undoes what PrepareToShow switched on in the staff and the shared player. Playback ends first,
// while the manager still has its voice list.
void tToneLibScoreRefEditFrame::EndOfShow()
{
    hide();
    if (fPlaying)
        StopPlaying();
    fStaff->SetPlayCursorEnabled(false);
    fStaff->OnSubBarPositionChanged = {};
    fMngrStandalone->SetVoiceList(nullptr);
    if (gMidiPlayer) {
        gMidiPlayer->SetPlayCursorEnabled(false);
        gMidiPlayer->SetUseEventList(false);
        gMidiPlayer->ClearOnPlayerNotification(this);
    }
    // With the reference gone, the handlers for steppers, roles, trimming and playback return
    // early.
    fScoreRef = nullptr;
    fOkButton = nullptr;
}

// Roles and range are already in the reference. What remains is to fill the voice list once more,
// converted and without positions inside bars, in place of the preview or grayed form shown until
// now.
void tToneLibScoreRefEditFrame::OnOkClick()
{
    if (!fScoreRef)
        return;
    // Mode and flag are set before ApplyToVoicelist, in the same order as in UpdateVoiceList,
    // which sets both anew at its next run.
    fVoiceList->SetAssignMode(tAssignMode::amConvert);
    fVoiceList->SetHasSubBarPositions(false);
    fScoreRef->ApplyToVoicelist(*fVoiceList);
}

// The voice table

void tToneLibScoreRefEditFrame::BuildVoiceTable()
{
    // Needs fScoreRef with a score. Deleting a widget also takes it out of its parent and layout,
    // so the grid is empty afterwards. This must not run from a role button's own click, whose
    // button it would delete; VoiceRoleTypeChanged only refreshes the rows.
    for (const tVoiceRow& lRow : fRows) {
        delete lRow.Name;
        for (tCtrlSkinBtnIcon* lButton : lRow.Roles)
            delete lButton;
        delete lRow.Comment;
    }
    fRows.clear();
    tLibScore& lScore = *fScoreRef->Score();
    // Equals the number of rows once the table is built. The loops over voices run to this count
    // and index fRows with it, so voices beyond cMaxVoiceRows get no row.
    fVoiceCount = std::min(lScore.VoiceList().CountRealVoices(true), cMaxVoiceRows);
    for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex) {
        tVoiceRow lRow;
        lRow.Name = CreateLabel(fGridIncluded, lScore.VoiceIndexStr(lIndex), {13});
        lRow.Name->setFixedHeight(cRowHeight);
        lRow.Name->setContentsMargins(0, 0, 0, 0);
        for (const tVoiceRoleType lRole : {vrtEvaluated, vrtAccompanying, vrtNotIncluded})
            lRow.Roles[static_cast<std::size_t>(lRole)] = CreateVoiceRoleTypeControl(lIndex, lRole);
        lRow.Comment = CreateLabel(fGridIncluded, {}, {12});
        lRow.Comment->setFixedHeight(cRowHeight);
        fGridLayout->addWidget(lRow.Name, lIndex, 0);
        // Roles[0] goes to column 1, Roles[1] to column 2 and Roles[2] to column 3, so the
        // enumeration's values also fix the order on screen.
        for (int lColumn = 1; lColumn <= 3; ++lColumn)
            fGridLayout->addWidget(lRow.Roles[static_cast<std::size_t>(lColumn - 1)], lIndex, lColumn);
        fGridLayout->addWidget(lRow.Comment, lIndex, 5);
        fRows.push_back(lRow);
    }
    LoadTexts();
    // Only after the rows are stored: RoleButton finds a button through fRows and returns null for
    // a row that is not there, and UpdateRoleButtons uses its result unchecked.
    for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex)
        UpdateRoleButtons(lIndex);
    // Tab reads the rows, made now, after the controls above them, each row from the left.
    std::vector<QWidget*> lOrder = TabStopsIn(*fLayoutTopBar);
    for (const tVoiceRow& lRow : fRows)
        lOrder.insert(lOrder.end(), lRow.Roles.begin(), lRow.Roles.end());
    ChainTabOrder(lOrder);
}

// Makes one button of a row. Its checked, enabled and visible states come later from
// UpdateRoleButtons.
tCtrlSkinBtnIcon* tToneLibScoreRefEditFrame::CreateVoiceRoleTypeControl(int aVoiceIndex, tVoiceRoleType aRole)
{
    auto* lButton = new tCtrlSkinBtnIcon(fGridIncluded);
    lButton->setObjectName(QString("Button_VoiceRole%1_%2").arg(aVoiceIndex).arg(static_cast<int>(aRole)));
    lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ScoreRefEditor_VoiceRole));
    // One pixel less than the row, which leaves a thin line between rows because the grid itself
    // has no vertical spacing.
    lButton->setFixedSize(cRoleColumnWidth, cRowHeight - 1);
    // Where accompaniment is possible the three buttons form one group. Where it is not,
    // UpdateRoleButtons hides the other two, so the evaluated button is drawn as standing alone.
    const bool lAccompaniment = fScoreRef->CanHaveAccompaniment();
    switch (aRole) {
    case vrtEvaluated:
        lButton->SetVectorSymbolID(tVectorSymbolID::vsVrEvaluated);
        lButton->SetVectorSymbolScale(cRowHeight * 1.2 / 34);
        lButton->SetButtonPosInGroup(lAccompaniment ? tButtonPosInGroup::pigLeft : tButtonPosInGroup::pigAlone);
        break;
    case vrtAccompanying:
        lButton->SetVectorSymbolID(tVectorSymbolID::vsVrAccompanying);
        lButton->SetVectorSymbolScale(cRowHeight / 34.0);
        lButton->SetButtonPosInGroup(tButtonPosInGroup::pigMiddleHoriz);
        break;
    case vrtNotIncluded:
        lButton->SetVectorSymbolID(tVectorSymbolID::vsVrNotIncluded);
        lButton->SetVectorSymbolScale(cRowHeight * 0.6 / 34);
        lButton->SetButtonPosInGroup(tButtonPosInGroup::pigRight);
        break;
    default: Fail("_WARNINTERNAL_tToneLibScoreRefEditFrame.CreateVoiceRoleTypeControl: case not implemented");
    }
    // Index and role are fixed for the life of the button; a new score gets new buttons.
    lButton->OnClick = [this, aVoiceIndex, aRole] { VoiceRoleTypeChanged(aVoiceIndex, aRole); };
    // Made after the window showed, so a tab stop of its own, as its window's other drawn buttons are.
    lButton->SetTabStop(true);
    return lButton;
}

// Returns null for a row that does not exist. The role is different: at() throws when its value
// lies outside the array.
tCtrlSkinBtnIcon* tToneLibScoreRefEditFrame::RoleButton(int aVoiceIndex, tVoiceRoleType aRole) const
{
    if (aVoiceIndex < 0 || aVoiceIndex >= static_cast<int>(fRows.size()))
        return nullptr;
    return fRows[static_cast<std::size_t>(aVoiceIndex)].Roles.at(static_cast<std::size_t>(aRole));
}

QLabel* tToneLibScoreRefEditFrame::CommentLabel(int aVoiceIndex) const
{
    if (aVoiceIndex < 0 || aVoiceIndex >= static_cast<int>(fRows.size()))
        return nullptr;
    return fRows[static_cast<std::size_t>(aVoiceIndex)].Comment;
}

// Shows one voice's state as the reference has it and changes nothing there. Being evaluated wins
// over accompanying, so where accompaniment is possible exactly one of the three buttons is
// checked.
void tToneLibScoreRefEditFrame::UpdateRoleButtons(int aVoiceIndex)
{
    const tLessonScoreReference& lRef = *fScoreRef;
    const bool lAccompaniment = lRef.CanHaveAccompaniment();
    const bool lCanBeEvaluated = lRef.VoiceCanBeEvaluated(aVoiceIndex);
    // With a single evaluable voice that voice has nothing to hand its role to. If only voice 0 of
    // two can be evaluated, its other two buttons are disabled, while voice 1 may accompany or be
    // left out but not be evaluated.
    const bool lSeveralEvaluable = lRef.GetVoicesCanBeEvaluatedCount() > 1;
    const bool lEvaluated = lRef.GetVoiceIsEvaluated(aVoiceIndex);
    const bool lAccompanying = lRef.GetVoiceIsAccompanying(aVoiceIndex);

    tCtrlSkinBtnIcon& lEvaluatedButton = *RoleButton(aVoiceIndex, vrtEvaluated);
    lEvaluatedButton.SetChecked(lEvaluated);
    lEvaluatedButton.setEnabled(lCanBeEvaluated);

    tCtrlSkinBtnIcon& lAccompanyingButton = *RoleButton(aVoiceIndex, vrtAccompanying);
    lAccompanyingButton.SetChecked(lAccompanying && !lEvaluated);
    lAccompanyingButton.setVisible(lAccompaniment);
    // A voice that cannot be evaluated may always accompany. One that can needs both the
    // permission in the configuration and a second evaluable voice.
    lAccompanyingButton.setEnabled(
        !lCanBeEvaluated || (fScoreRefConfig.Contains(tScoreRefConfig::tsrcAccompanying) && lSeveralEvaluable));

    tCtrlSkinBtnIcon& lNotIncludedButton = *RoleButton(aVoiceIndex, vrtNotIncluded);
    // An accompanying flag counts as not included when the reference allows no accompaniment.
    lNotIncludedButton.SetChecked(!lEvaluated && (!lAccompanying || !lAccompaniment));
    lNotIncludedButton.setVisible(lAccompaniment);
    lNotIncludedButton.setEnabled(lSeveralEvaluable || !lCanBeEvaluated);
}

// Handles a click on a role button: writes the new role into the reference, then refreshes the
// rows and the staff from there.
void tToneLibScoreRefEditFrame::VoiceRoleTypeChanged(int aVoiceIndex, tVoiceRoleType aRole)
{
    if (fIsUpdating || !fScoreRef)
        return;
    if (!RoleButton(aVoiceIndex, aRole)) {
        Fail("_WARNINTERNAL_tToneLibScoreRefEditFrame.VoiceRoleTypeChanged: wrong type");
        return;
    }
    tLessonScoreReference& lRef = *fScoreRef;
    const bool lAccompaniment = lRef.CanHaveAccompaniment();
    // Where only one voice may be evaluated, the earlier one gives way. If voice 0 is evaluated
    // and voice 2 is chosen, voice 0 goes on as accompaniment if that is possible, and is left out
    // if not.
    if (!lRef.CanHaveMultiVoiceEvaluation() && aRole == vrtEvaluated)
        for (int lOther = 0; lOther < fVoiceCount; ++lOther)
            if (lOther != aVoiceIndex && lRef.GetVoiceIsEvaluated(lOther)) {
                lRef.SetVoiceIsEvaluated(lOther, false);
                lRef.SetVoiceIsAccompanying(lOther, lAccompaniment);
            }
    // The two flags together hold the role; not included is both of them false.
    lRef.SetVoiceIsEvaluated(aVoiceIndex, aRole == vrtEvaluated);
    lRef.SetVoiceIsAccompanying(aVoiceIndex, aRole == vrtAccompanying);
    // All rows, since the loop above may have changed other voices too.
    for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex)
        UpdateRoleButtons(lIndex);
    // The range is unchanged, so the play cursor is not reset. If no voice is evaluated any more,
    // UpdateComments asks for one and disables OK.
    UpdateVoiceList(false);
}

// The range

void tToneLibScoreRefEditFrame::UpdateSelectedBarsLabel()
{
    // Both ends are included: bars 3 to 5 are 3 bars.
    const int lSelected = fStepperEndBarNum->Value() - fStepperStartBarNum->Value() + 1;
    fLabelSelectedBars->setText(Text(text::BarsSelected, lSelected, fScoreRef ? fScoreRef->Score()->BarCount() : 0));
}

// Keeps start and end in order by moving the other stepper along. With bars 3 to 5, raising the
// start to 6 sets the end to 6 as well.
void tToneLibScoreRefEditFrame::Stepper_PositionChanged(const tCtrlStepperBase& aSender)
{
    if (fIsUpdating || !fScoreRef)
        return;
    bool lStartChanged = &aSender == fStepperStartBarNum;
    bool lEndChanged = &aSender == fStepperEndBarNum;
    // SetValue on the other stepper would otherwise call this handler again in the middle of the
    // change.
    fIsUpdating = true;
    if (lStartChanged && fStepperStartBarNum->Value() > fStepperEndBarNum->Value()) {
        fStepperEndBarNum->SetValue(fStepperStartBarNum->Value());
        lEndChanged = true;
    } else if (lEndChanged && fStepperEndBarNum->Value() < fStepperStartBarNum->Value()) {
        fStepperStartBarNum->SetValue(fStepperEndBarNum->Value());
        lStartChanged = true;
    }
    fIsUpdating = false;
    // Within a single bar an earlier trimmed start could lie after an earlier trimmed end, so both
    // go back to the edges of the bar, even if only one stepper moved.
    if (fStepperStartBarNum->Value() == fStepperEndBarNum->Value())
        lStartChanged = lEndChanged = true;
    // Choosing another bar drops the trimmed place on that side, while the side that did not move
    // keeps its own. Stepper value 4 becomes bar 3 at its beginning.
    if (lStartChanged)
        fTrimSelectionPositionStart.SetPosition(fStepperStartBarNum->Value() - 1,
                                                fTrimSelectionPositionMin.PositionInBar());
    // The end goes to the full bar length, so the chosen last bar is included whole.
    if (lEndChanged)
        fTrimSelectionPositionEnd.SetPosition(fStepperEndBarNum->Value() - 1,
                                              fTrimSelectionPositionMax.PositionInBar());
    UpdateSelectedBarsLabel();
    ApplyRange();
    UpdateTrimControls();
}

bool tToneLibScoreRefEditFrame::IsTrimOn() const
{
    return fHasTime && fSwitchTrimSelection->IsChecked();
}

// Also reads whether the edit button is enabled, which UpdateTrimControls sets according to the
// number of bars.
bool tToneLibScoreRefEditFrame::IsTrimEditing() const
{
    return IsTrimOn() && fTrimSelectionEditMode && fButtonTrimSelectionEdit->isEnabled();
}

void tToneLibScoreRefEditFrame::UpdateTrimControls()
{
    const bool lTrim = IsTrimOn();
    fButtonTrimSelectionEdit->setVisible(lTrim);
    fButtonTrimSelectionPreview->setVisible(lTrim);
    // Editing needs at least two bars. In a single bar every position would have bar number 0,
    // which SubBarPositionChanged takes for the start, so the end could not be moved.
    fButtonTrimSelectionEdit->setEnabled(fTrimSelectionPositionEnd.BarNum() > fTrimSelectionPositionStart.BarNum());
    fButtonTrimSelectionEdit->SetChecked(fTrimSelectionEditMode);
    fButtonTrimSelectionPreview->SetChecked(!fTrimSelectionEditMode);
    // Asked only after setEnabled above, whose result it uses. While editing, the staff reports
    // positions and clicks no longer place the play cursor; otherwise it is the other way round.
    if (IsTrimEditing()) {
        fStaff->OnSubBarPositionChanged = [this](const tNotePosition& aPosition) { SubBarPositionChanged(aPosition); };
        fStaff->SetPlayCursorEnabledClick(false);
    } else {
        fStaff->OnSubBarPositionChanged = {};
        fStaff->SetPlayCursorEnabledClick(true);
    }
}

// The controls come first, because ApplyRange ends in UpdateVoiceList, which picks the display
// mode from IsTrimEditing and so from the edit button's state.
void tToneLibScoreRefEditFrame::TrimModeChanged()
{
    UpdateTrimControls();
    fStaff->SetPlayCursorEnabled(true);
    fStaff->RewindPlayCursor();
    ApplyRange();
}

void tToneLibScoreRefEditFrame::Switch_TrimSelectionSwitch()
{
    if (!fIsUpdating && fScoreRef)
        TrimModeChanged();
}

void tToneLibScoreRefEditFrame::Button_TrimSelectionEditClick()
{
    fTrimSelectionEditMode = true;
    if (fScoreRef)
        TrimModeChanged();
}

void tToneLibScoreRefEditFrame::Button_TrimSelectionPreviewClick()
{
    fTrimSelectionEditMode = false;
    if (fScoreRef)
        TrimModeChanged();
}

void tToneLibScoreRefEditFrame::SubBarPositionChanged(const tNotePosition& aPosition)
{
    // Drops a report that arrives after editing has ended.
    if (!fScoreRef || !IsTrimEditing())
        return;
    // The reported bar is counted from the start of the excerpt. For bars 4 to 7 the last one is
    // 3, so a report for bar 0 moves the start, one for bar 3 moves the end, and bars 1 and 2 are
    // ignored.
    const int lLastBar = fTrimSelectionPositionEnd.BarNum() - fTrimSelectionPositionStart.BarNum();
    if (aPosition.BarNum() == 0)
        fTrimSelectionPositionStart.SetPositionInBar(aPosition.PositionInBar());
    else if (aPosition.BarNum() == lLastBar)
        fTrimSelectionPositionEnd.SetPositionInBar(aPosition.PositionInBar());
    else
        return;
    ApplyRange();
}

// Writes the range into the reference and rebuilds the display.
void tToneLibScoreRefEditFrame::ApplyRange()
{
    if (!fScoreRef)
        return;
    // Without trimming whole bars are asked, but the trimmed places are kept for when it is switched on again.
    if (IsTrimOn()) {
        fScoreRef->SetPositionStart(fTrimSelectionPositionStart);
        fScoreRef->SetPositionEnd(fTrimSelectionPositionEnd);
    } else {
        // The limits supply the whole-bar places: 0 for the start and the full bar length for the
        // end. A start trimmed within bar 2 is thus sent as the beginning of bar 2.
        fScoreRef->SetPositionStart({fTrimSelectionPositionStart.BarNum(), fTrimSelectionPositionMin.PositionInBar()});
        fScoreRef->SetPositionEnd({fTrimSelectionPositionEnd.BarNum(), fTrimSelectionPositionMax.PositionInBar()});
    }
    UpdateVoiceList(true);
}

// The way from the reference to the screen, used for both range and role changes. It uses
// fScoreRef unchecked, so its callers test it first.
void tToneLibScoreRefEditFrame::UpdateVoiceList(bool aResetPlayCursor)
{
    fVoiceList->SetAssignMode(IsTrimEditing() ? tAssignMode::amGrayed : tAssignMode::amPreview);
    fVoiceList->SetHasSubBarPositions(IsTrimOn());
    // The manager is detached while the list is refilled, so that it does not work with
    // half-replaced voices.
    fMngrStandalone->SetVoiceList(nullptr);
    fScoreRef->ApplyToVoicelist(*fVoiceList);
    fMngrStandalone->SetVoiceList(fVoiceList.get());
    // Must follow ApplyToVoicelist, since the comments are drawn from the new excerpt.
    UpdateComments();
    // ApplyRange passes true, as the old cursor place may lie outside the new range; after a role
    // change only the selected note is reset.
    if (aResetPlayCursor)
        fStaff->ResetPlayCursor();
    else
        fStaff->ResetPlayCursorSelectedNote();
    fStaff->SetRecalculate();
}

// Works in two passes: the first describes every row whatever its role, the second checks the
// evaluated voices and decides on the OK button.
void tToneLibScoreRefEditFrame::UpdateComments()
{
    tLessonScoreReference& lRef = *fScoreRef;
    tLibScore& lScore = *lRef.Score();
    const tStaffVoiceArray lExcerpt = fVoiceList->RealVoices();
    const auto lExcerptVoice = [&](int aIndex) -> tVoiceStaff* {
        // The excerpt may hold fewer voices than the table has rows; a missing one gives null and
        // is treated as a voice without notes.
        return aIndex < static_cast<int>(lExcerpt.size()) ? lExcerpt[static_cast<std::size_t>(aIndex)].get() : nullptr;
    };
    for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex) {
        QLabel& lComment = *fRows[static_cast<std::size_t>(lIndex)].Comment;
        const bool lNoPitch = lRef.RequirePitchEvaluation() && !lScore.VoiceIndexHasPitch(lIndex);
        QStringList lParts;
        const tVoiceStaff* lVoice = lExcerptVoice(lIndex);
        // Only the first matching remark about polyphony is shown. The last case is a voice that
        // has several notes at once elsewhere in the score but not in this excerpt. The remark
        // about pitch can be added to any of them.
        if (lVoice && lVoice->ContainsNotes(true)) {
            if (lVoice->IsPolyphonicConverted())
                lParts << Text(text::VoiceConvertedMonophonic);
            else if (lVoice->IsPolyphonic())
                lParts << Text(text::VoicePolyphonic);
            else if (lScore.VoiceIndexIsPolyphonic(lIndex))
                lParts << Text(text::VoicePolyphonicInScore);
            if (lNoPitch)
                lParts << Text(text::VoiceHasNoPitch);
        } else {
            lParts << Text(text::NoNotesInRange);
        }
        lComment.setText(lParts.join(' '));
        // Takes back a warning colour from an earlier run, as the second pass colours evaluated
        // rows only.
        SetLabelColor(lComment, color::cText);
    }

    // The reference can be asked when every evaluated voice has notes and may be evaluated.
    bool lPasses = true;
    bool lAnyEvaluated = false;
    for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex) {
        if (!lRef.GetVoiceIsEvaluated(lIndex))
            continue;
        lAnyEvaluated = true;
        const tVoiceStaff* lVoice = lExcerptVoice(lIndex);
        if (!lVoice || !lVoice->ContainsNotes(false) || !lRef.VoiceCanBeEvaluated(lIndex))
            lPasses = false;
        SetLabelColor(*fRows[static_cast<std::size_t>(lIndex)].Comment, lPasses ? color::cText : cWarningText);
    }
    // The request to choose a voice replaces the comment of the first voice that can be evaluated,
    // or of row 0 if there is none. Without rows it is skipped, as there is no label to write to.
    if (!lAnyEvaluated && fVoiceCount > 0) {
        int lFirst = 0;
        for (int lIndex = 0; lIndex < fVoiceCount; ++lIndex)
            if (lRef.VoiceCanBeEvaluated(lIndex)) {
                lFirst = lIndex;
                break;
            }
        QLabel& lComment = *fRows[static_cast<std::size_t>(lFirst)].Comment;
        lComment.setText(Text(text::ChooseEvaluatedVoice));
        SetLabelColor(lComment, cWarningText);
        lPasses = false;
    }
    // The button is optional. With no voices, lAnyEvaluated stays false and OK is disabled.
    if (fOkButton)
        fOkButton->setEnabled(lAnyEvaluated && lPasses);
}

// Playback

void tToneLibScoreRefEditFrame::Button_PlayClick()
{
    // The same button starts and stops, so a click during playback goes no further than this.
    if (fPlaying) {
        StopPlaying();
        return;
    }
    if (!fScoreRef || !gMidiPlayer)
        return;
    fBarPlaying = -1;
    // Plays from the reference, not from the list on the staff, at the tempo that PrepareToShow
    // was given.
    PlayScoreReference(*fScoreRef, fPlayBackTempo);
    gMidiPlayer->SetOnPlayerNotification(
        [this](int, int aBarNum, int, int aCurrentBeat) {
            Guarded("tToneLibScoreRefEditFrame.DoPlayerNotification", [&] {
                // A beat of -2 is the end notification; its bar number is not used.
                if (aCurrentBeat == -2) {
                    EndOfPlayback();
                    return;
                }
                fBarPlaying = aBarNum;
                fMngrStandalone->SetBarPlaying(fBarPlaying);
            });
        },
        this);
    fPlaying = true;
    fButtonPlay->SetVectorSymbolID(tVectorSymbolID::vsPause);
    fButtonRewind->SetVectorSymbolID(tVectorSymbolID::vsStopSquare);
}

// Does not wait for the player's end notification but resets the buttons and the marked bar
// itself.
void tToneLibScoreRefEditFrame::StopPlaying()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll();
    EndOfPlayback();
}

// Serves both a stop by the user and the natural end. It sets the same values each time, so
// running twice does no harm.
void tToneLibScoreRefEditFrame::EndOfPlayback()
{
    fPlaying = false;
    fButtonPlay->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    fButtonRewind->SetVectorSymbolID(tVectorSymbolID::vsRewind);
    fBarPlaying = -1;
    fMngrStandalone->SetBarPlaying(-1);
}

// While playing, this is the stop button and returns the cursor by a reset; at rest it rewinds the
// cursor.
void tToneLibScoreRefEditFrame::Button_RewindClick()
{
    if (fPlaying) {
        StopPlaying();
        fStaff->ResetPlayCursor();
    } else {
        fStaff->RewindPlayCursor();
    }
}

} // namespace velkora
