/*
 * Fills a form from a library score, shows and plays a copy of its voices, and writes the form
 * back on request. PrepareToShow loads the controls and the copy, FinishedShow ends playback and
 * reports differences, and UpdateScore stores them in the same score, which fOrigScore keeps
 * between the calls. Tempo, mode and the texts live in their controls until then, while swing also
 * goes into the copy at once. The staff reaches the copy through fMngrStandalone, and fPlaying and
 * fBarPlaying follow the shared MIDI player.
 */
#include "screens/library/ScoreEditFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "library/scores/LibScore.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListEdit.h"
#include "screens/TextIds.h"
#include "screens/exsetup/SetupPlayback.h"
#include "screens/generic/StaffStyle.h"
#include "setup/permissions/ExPermissions.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velkora {

namespace {

constexpr QRgb cTopPanelFill = 0xFF293445;
constexpr QRgb cTopPanelText = 0xFFC0C0C0;
/// What the library stores for a category or composer that was left empty.
const QString cNoEntry = QStringLiteral("-");

QLabel* FieldLabel(QWidget* aParent, const char* aName)
{
    QLabel* lLabel = CreateLabel(aParent, {}, {13}, cTopPanelText);
    lLabel->setObjectName(aName);
    return lLabel;
}

QString ShownEntry(const QString& aStored)
{
    return aStored == cNoEntry ? QString() : aStored;
}

// Together with ShownEntry this makes an empty field and the stored dash the same thing: "  Jazz "
// is stored as "Jazz", and blanks alone as "-".
QString StoredEntry(const QString& aShown)
{
    const QString lTrimmed = aShown.trimmed();
    return lTrimmed.isEmpty() ? cNoEntry : lTrimmed;
}

} // namespace

tToneLibScoreEditFrame::tToneLibScoreEditFrame(QWidget* aParent)
    : QWidget(aParent)
    , fVoiceList(std::make_unique<tVoiceListStaff>())
    , fMngrStandalone(std::make_unique<tMngrStandalone>())
{
    setObjectName("tToneLibScoreEditFrame");
    hide();
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    fRectangleTopPanel = new QWidget(this);
    fRectangleTopPanel->setObjectName("Rectangle_TopPanel");
    SetBackgroundColor(*fRectangleTopPanel, cTopPanelFill);
    auto* lTop = new QVBoxLayout(fRectangleTopPanel);
    lTop->setContentsMargins(16, 12, 16, 12);
    lTop->setSpacing(8);
    auto* lFirst = new QHBoxLayout();
    auto* lSecond = new QHBoxLayout();
    lFirst->setSpacing(8);
    lSecond->setSpacing(8);
    lTop->addLayout(lFirst);
    lTop->addLayout(lSecond);

    fLabelTitle = FieldLabel(fRectangleTopPanel, "Label_Title");
    fEditTitle = new QLineEdit(fRectangleTopPanel);
    fEditTitle->setObjectName("Edit_Title");
    fEditTitle->setMinimumWidth(220);
    fLabelCategory = FieldLabel(fRectangleTopPanel, "Label_Category");
    fComboEditCategory = new QComboBox(fRectangleTopPanel);
    fComboEditCategory->setObjectName("ComboEdit_Category");
    fComboEditCategory->setEditable(true);
    // Typed text stays in the edit field and is not added to the offered categories.
    fComboEditCategory->setInsertPolicy(QComboBox::NoInsert);
    fComboEditCategory->setMinimumWidth(160);
    fLabelComposer = FieldLabel(fRectangleTopPanel, "Label_Composer");
    fEditComposer = new QLineEdit(fRectangleTopPanel);
    fEditComposer->setObjectName("Edit_Composer");
    fEditComposer->setMinimumWidth(160);
    // The combo box has a line edit only because it was made editable above.
    for (QLineEdit* lEdit : {fEditTitle, fEditComposer, fComboEditCategory->lineEdit()})
        lEdit->setMaxLength(100);
    lFirst->addWidget(fLabelTitle);
    lFirst->addWidget(fEditTitle, 3);
    lFirst->addSpacing(8);
    lFirst->addWidget(fLabelCategory);
    lFirst->addWidget(fComboEditCategory, 2);
    lFirst->addSpacing(8);
    lFirst->addWidget(fLabelComposer);
    lFirst->addWidget(fEditComposer, 2);

    fLabelTempo = FieldLabel(fRectangleTopPanel, "Label_Tempo");
    fStepperTempo = new tCtrlStepper(fRectangleTopPanel);
    fStepperTempo->setObjectName("Stepper_Tempo");
    fStepperTempo->setFixedSize(110, 28);
    fStepperTempo->SetFormatString("%d");
    fStepperTempo->SetValueMin(tExPermissions::IntegerMinValue(lsTempo));
    fStepperTempo->SetValueMax(tExPermissions::IntegerMaxValue(lsTempo));
    fStepperTempo->SetBackgroundColor(0xFF293445);
    // A running player takes the new tempo at once; otherwise StartPlaying reads the stepper. The
    // fIsUpdating test keeps PrepareToShow's own SetValue from reaching the player.
    fStepperTempo->OnValueChanged = [this] {
        if (!fIsUpdating && fPlaying && gMidiPlayer)
            gMidiPlayer->SetTempo(fStepperTempo->Value(), fVoiceList->TimeSignature().GetTempoBaseBeat());
    };
    fLabelModality = FieldLabel(fRectangleTopPanel, "Label_Modality");
    fComboModality = new tCtrlComboBox(fRectangleTopPanel);
    fComboModality->setObjectName("Combo_Modality");
    fComboModality->SetIsFramed(true);
    fComboModality->setFixedSize(150, 28);
    fLabelSwing8 = FieldLabel(fRectangleTopPanel, "Label_Swing8");
    fSwitchSwing8 = new tCtrlSwitch(fRectangleTopPanel);
    fSwitchSwing8->setObjectName("Switch_Swing8");
    fSwitchSwing8->setFixedSize(50, 24);
    // Swing goes into the working copy, which is what StartPlaying plays; the score itself gets it
    // in UpdateScore.
    fSwitchSwing8->OnSwitch = [this] {
        if (!fIsUpdating)
            fVoiceList->SetSwingOptions(fSwitchSwing8->IsChecked(), false);
    };
    fButtonRewind = CreateSymbolButton(fRectangleTopPanel, "Button_Rewind", tSkinID::SkinBtnHost_ToolButton,
                                       tVectorSymbolID::vsRewind, {40, 32}, tButtonPosInGroup::pigLeft);
    fButtonPlay = CreateSymbolButton(fRectangleTopPanel, "Button_Play", tSkinID::SkinBtnHost_ToolButton,
                                     tVectorSymbolID::vsPlayTriangle, {40, 32}, tButtonPosInGroup::pigRight);
    fButtonRewind->OnClick = [this] { Button_RewindClick(); };
    fButtonPlay->OnClick = [this] { Button_PlayClick(); };
    fButtonConvertToNoTime = new tCtrlSkinBtnIcon(fRectangleTopPanel);
    fButtonConvertToNoTime->setObjectName("Button_ConvertToNoTime");
    fButtonConvertToNoTime->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ToolButton));
    fButtonConvertToNoTime->SetVectorSymbolVisible(false);
    fButtonConvertToNoTime->setFixedSize(170, 32);
    fButtonConvertToNoTime->OnClick = [this] { Button_ConvertToNoTimeClick(); };
    lSecond->addWidget(fLabelTempo);
    lSecond->addWidget(fStepperTempo);
    lSecond->addSpacing(16);
    lSecond->addWidget(fLabelModality);
    lSecond->addWidget(fComboModality);
    lSecond->addSpacing(16);
    lSecond->addWidget(fLabelSwing8);
    lSecond->addWidget(fSwitchSwing8);
    lSecond->addSpacing(16);
    lSecond->addWidget(fButtonRewind);
    lSecond->addWidget(fButtonPlay);
    lSecond->addStretch();
    lSecond->addWidget(fButtonConvertToNoTime);
    lLayout->addWidget(fRectangleTopPanel);

    fStaff = new tInstStaff(this);
    fStaff->setObjectName("Staff");
    fStaff->SetShowBarNumbers(true);
    fStaff->SetZoomButtonSkinBtnHost(Skin(tSkinID::SkinBtnHost_StaffZoom));
    fStaff->SetInstrumentManager(fMngrStandalone.get());
    lLayout->addWidget(fStaff, 1);

    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tToneLibScoreEditFrame.Create: DoLoadLanguage");
    tGUINotify::AddNotifyEvent(
        this,
        [this](tGUINotifyEventType aType) {
            using enum tGUINotifyEventType;
            // The zoom is stored before the user logs out, rounded to a whole number, since
            // ApplyUserSettings reads it back as an int.
            if (aType == gnyAfterUserLogin || aType == gnyPreferencesChanged)
                ApplyUserSettings();
            else if (aType == gnyBeforeLogOut)
                if (tLoginUser* lUser = LoginUser())
                    lUser->Preferences.SetStaffZoom(tStaffZoomIndex::zixScoreEditor,
                                                    static_cast<int>(std::lround(fStaff->Zoom())));
        },
        "tToneLibScoreEditFrame.Create: DoSettingsNotify");
    LoadTexts();
    ApplyUserSettings();
}

// QWidget would delete the staff only in its own destructor, after the members fMngrStandalone and
// fVoiceList are gone, so it is deleted by hand here. The player's callback holds this frame's
// address and is cleared as well.
tToneLibScoreEditFrame::~tToneLibScoreEditFrame()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearOnPlayerNotification(this);
    // The staff goes before its manager and its score.
    delete fStaff;
}

void tToneLibScoreEditFrame::LoadTexts()
{
    fLabelTitle->setText(Text(text::ScoreTitle));
    fLabelCategory->setText(Text(text::Category));
    fLabelComposer->setText(Text(text::Composer));
    fLabelTempo->setText(Text(text::Tempo));
    fLabelModality->setText(Text(text::Modality));
    fLabelSwing8->setText(Text(text::SwingEighths));
    fButtonRewind->setToolTip(RemoveAmp(Text(text::RewindPlayCursor)));
    fButtonPlay->setToolTip(Text(text::PlayOrStop));
    fButtonConvertToNoTime->SetText(Text(text::ConvertToFreeTime));
    // Clear drops the selection, so it is remembered by ID. The IDs are the tScaleMode values,
    // which do not depend on the language; a negative one counts as no selection.
    const int lSelected = fComboModality->GetSelectedID();
    fComboModality->Clear();
    for (int lMode = 0; lMode < static_cast<int>(tScaleMode::scmNotSet); ++lMode)
        fComboModality->AddItem(tTonesNaming::GetModalityStr(static_cast<tScaleMode>(lMode)), lMode);
    if (lSelected >= 0)
        fComboModality->SelectItemByID(lSelected);
}

// Without a logged-in user the staff keeps its present style and zoom. A stored zoom of 0 or less
// counts as not set.
void tToneLibScoreEditFrame::ApplyUserSettings()
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return;
    fStaff->SetTTFStyle(StaffStyleOf(lUser->Preferences));
    if (const int lZoom = lUser->Preferences.GetStaffZoom(tStaffZoomIndex::zixScoreEditor); lZoom > 0)
        fStaff->SetZoom(lZoom, false);
}

// Selects the first entry, which overwrites the category text, so this belongs before
// PrepareToShow.
void tToneLibScoreEditFrame::SetCategories(const QStringList& aCategories)
{
    fComboEditCategory->clear();
    fComboEditCategory->addItems(aCategories);
    fComboEditCategory->setCurrentIndex(0);
}

// Loads a score into the form. A null score leaves the frame as it was and does not show it. The
// player settings switched on here are switched off by FinishedShow, so the two calls belong
// together.
void tToneLibScoreEditFrame::PrepareToShow(const tLibScorePtr& aScore)
{
    if (!aScore)
        return;
    // Keeps the tempo and swing handlers quiet while the controls are filled; they would otherwise
    // act on the voices of the previous score.
    fIsUpdating = true;
    fOrigScore = aScore;
    fConverted = false;
    fButtonConvertToNoTime->setVisible(gPath.IsOnPlayAccount());
    // An editable combo box takes this text even when it is not among the offered categories.
    fComboEditCategory->setCurrentText(ShownEntry(aScore->Category()));
    fEditTitle->setText(aScore->Title());
    fEditComposer->setText(ShownEntry(aScore->Composer()));
    fStepperTempo->SetValue(aScore->Tempo());
    fComboModality->SelectItemByID(static_cast<int>(aScore->ScaleMode()));
    fSwitchSwing8->SetIsChecked(aScore->VoiceList().Swing8th());

    // The manager lets go of the list while its voices are replaced and gets it back below, once
    // the voice lengths are synchronised.
    fMngrStandalone->SetVoiceList(nullptr);
    fVoiceList->AssignVoicelist(aScore->VoiceList(), true);
    for (const tVoiceStaffPtr& lVoice : fVoiceList->RealVoices())
        lVoice->SetVisible(true);
    fVoiceList->UpdateTimeSignatureSettings(true);
    fStaff->SetTimeNotationMode(fVoiceList->GetShortestNoteValue(true) > tNoteValue::nv16th
                                    ? tStaffTimeNotationMode::tnTimeProportional
                                    : tStaffTimeNotationMode::tnPropFixed2);
    fStaff->ScrollToTop();
    fStaff->SetPlayCursorEnabled(true);
    if (gMidiPlayer) {
        gMidiPlayer->SetPlayCursorEnabled(true);
        gMidiPlayer->SetUseEventList(true);
    }
    fVoiceList->SyncVoiceLengths();
    fMngrStandalone->SetVoiceList(fVoiceList.get());
    fStaff->SetRecalculate();
    fIsUpdating = false;
    show();
}

// Compares the controls with the score, which must still hold its values from before the edit, so
// this runs before UpdateScore. It does not hide the frame, and it returns false when no score was
// loaded.
bool tToneLibScoreEditFrame::FinishedShow()
{
    if (fPlaying)
        StopPlaying();
    fStaff->SetPlayCursorEnabled(false);
    if (gMidiPlayer) {
        gMidiPlayer->SetPlayCursorEnabled(false);
        gMidiPlayer->SetUseEventList(false);
        gMidiPlayer->ClearOnPlayerNotification(this);
    }
    if (!fOrigScore)
        return false;
    const tLibScore& lScore = *fOrigScore;
    const int lMode = fComboModality->GetSelectedID();
    // Both sides go through StoredEntry, so a score with an empty category matches a field left
    // empty: both become "-". A negative mode ID means no choice and counts as no difference,
    // while a conversion counts as a change by itself.
    return fConverted || StoredEntry(fComboEditCategory->currentText()) != StoredEntry(lScore.Category())
           || fEditTitle->text() != lScore.Title()
           || StoredEntry(fEditComposer->text()) != StoredEntry(lScore.Composer())
           || fStepperTempo->Value() != lScore.Tempo()
           || (lMode >= 0 && static_cast<tScaleMode>(lMode) != fOrigScore->VoiceList().Key().Scale())
           || fVoiceList->TimeSignature().Index() != fOrigScore->VoiceList().TimeSignature().Index()
           || fSwitchSwing8->IsChecked() != fOrigScore->VoiceList().Swing8th();
}

void tToneLibScoreEditFrame::UpdateScore()
{
    if (!fOrigScore)
        return;
    tLibScore& lScore = *fOrigScore;
    lScore.SetCategory(StoredEntry(fComboEditCategory->currentText()));
    lScore.SetTitle(fEditTitle->text().trimmed());
    lScore.SetComposer(StoredEntry(fEditComposer->text()));
    lScore.SetTempo(fStepperTempo->Value());
    // The score's own music changes only after a conversion; its voices would otherwise lose what the copy dropped.
    if (fConverted)
        lScore.VoiceList().AssignVoicelist(*fVoiceList, true);
    // Mode and swing come after the voices, so that assigning the copy cannot put its own values
    // over the chosen ones; the copy never receives the mode chosen in the combo box.
    if (const int lMode = fComboModality->GetSelectedID(); lMode >= 0)
        lScore.VoiceList().Key().SetScale(static_cast<tScaleMode>(lMode));
    lScore.VoiceList().SetSwingOptions(fSwitchSwing8->IsChecked(), false);
    // Comes last, when the score's voice list has its final state.
    lScore.VoiceListChanged();
}

void tToneLibScoreEditFrame::Button_PlayClick()
{
    if (fPlaying)
        StopPlaying();
    else
        StartPlaying();
}

// Plays the working copy at the stepper's tempo, so changes not yet written to the score are
// heard. Without a player nothing happens and fPlaying stays false.
void tToneLibScoreEditFrame::StartPlaying()
{
    if (!gMidiPlayer)
        return;
    fBarPlaying = -1;
    PlayVoiceList(*fVoiceList, fStepperTempo->Value(), fVoiceList->TimeSignature().Index());
    // A current beat of -2 marks the end and is passed on in place of the bar number. For beat 3
    // in bar 7 PlayerNotification gets 7; for beat -2 it gets -2, whatever the bar.
    gMidiPlayer->SetOnPlayerNotification(
        [this](int, int aBarNum, int, int aCurrentBeat) { PlayerNotification(aCurrentBeat == -2 ? -2 : aBarNum); },
        this);
    fPlaying = true;
    fButtonPlay->SetVectorSymbolID(tVectorSymbolID::vsPause);
    fButtonRewind->SetVectorSymbolID(tVectorSymbolID::vsStopSquare);
}

// Clears the player and restores the buttons straight away, without waiting for an end
// notification.
void tToneLibScoreEditFrame::StopPlaying()
{
    fButtonPlay->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    if (gMidiPlayer)
        gMidiPlayer->ClearAll();
    EndOfPlayback();
}

// Reached from StopPlaying and from the player's end notification. It sets fixed values only, so a
// second run leaves the same state. A bar of -1 means that none is playing.
void tToneLibScoreEditFrame::EndOfPlayback()
{
    fPlaying = false;
    fButtonPlay->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    fButtonRewind->SetVectorSymbolID(tVectorSymbolID::vsRewind);
    fBarPlaying = -1;
    fMngrStandalone->SetBarPlaying(-1);
}

// Takes a bar number, or -2 for the end, which must be caught before the value is kept as a bar.
void tToneLibScoreEditFrame::PlayerNotification(int aBar)
{
    Guarded("tToneLibScoreEditFrame.DoPlayerNotification", [&] {
        if (aBar == -2) {
            EndOfPlayback();
            return;
        }
        if (aBar != fBarPlaying)
            fBarPlaying = aBar;
        fMngrStandalone->SetBarPlaying(fBarPlaying);
    });
}

// During playback the button shows the stop square and ends playback; otherwise it only moves the
// cursor.
void tToneLibScoreEditFrame::Button_RewindClick()
{
    if (fPlaying) {
        StopPlaying();
        fStaff->ResetPlayCursor();
    } else {
        fStaff->RewindPlayCursor();
    }
}

// Converts the copy alone. Setting fConverted makes FinishedShow report a change and lets
// UpdateScore replace the score's voices. Nothing here turns the copy back; loading a score with
// PrepareToShow replaces it and clears the flag.
void tToneLibScoreEditFrame::Button_ConvertToNoTimeClick()
{
    fVoiceList->ConvertToPitchOnly();
    fConverted = true;
    fStaff->SetRecalculate();
}

} // namespace velkora
