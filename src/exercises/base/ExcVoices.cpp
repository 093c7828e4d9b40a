// What every kind does with its score and the staff: finding the question, emptying the score before a question,
// staves, walking the answer voices, which voices may be selected or played alone, the sheet options that follow,
// the play cursor, articulation, the range of the answer instruments, the zoom and whether touched tones sound.

#include "exercises/base/ExcBase.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "instruments/managers/MngrBase.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/ScoreLibExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

namespace velkora {

using enum tExerciseID;
using enum tExerciseProperty;
using enum tSheetParamsOption;

// Tries the sources from the most to the least specific: the question tied to the given answer
// voice, then the one tied to the voice being edited, then the selected question of the score. A
// null answer voice simply fails the cast and moves on to the next source. In new exercise mode a
// miss at the first source is reported, even if a later one succeeds.
tVoiceStaffPtr tExcBase::GetQuestionVoice(const tVoiceStaff* aAnswerVoice) const
{
    tVoiceStaffPtr lQuestion;
    if (const auto* lAnswer = dynamic_cast<const tVoiceEdit*>(aAnswerVoice))
        lQuestion = lAnswer->RelatedQuestionVoice();
    if (!lQuestion && fNewExerciseMode)
        Fail("_WARNINTERNAL_tExcBase.GetQuestionVoice: QuestionVoice not assigned, NewExerciseMode:%d AnswerVoice "
             "assigned:%d",
             1, aAnswerVoice ? 1 : 0);
    if (!lQuestion)
        if (const auto* lEditList = dynamic_cast<const tVoiceListEdit*>(fVoiceList.get()))
            if (const auto lEdit = lEditList->EditVoice())
                lQuestion = lEdit->RelatedQuestionVoice();
    if (!lQuestion && fVoiceList)
        lQuestion = fVoiceList->QuestionVoiceSelected();
    Check(lQuestion != nullptr, "_WARNINTERNAL_tExcBase.GetQuestionVoice: QuestionVoice not assigned");
    return lQuestion;
}

tStaffVoiceArray tExcBase::GetQuestionVoices() const
{
    return fVoiceList ? fVoiceList->QuestionVoices() : tStaffVoiceArray{};
}

// In new exercise mode the count comes from the question voices together, else from the single
// question voice. Without a score it stays 0, so a count of 1 or more is refused.
bool tExcBase::QuestionNoteCountAtLeast(int aCount) const
{
    int lCount = 0;
    if (fNewExerciseMode)
        lCount = GetQuestionVoices().GetMaximumCount();
    else if (fVoiceList && fVoiceList->QuestionVoiceSelected())
        lCount = GetQuestionVoice()->Count();
    return lCount >= aCount;
}

// A null list means the exercise's own score. aResetStaves and aKeep matter only outside new
// exercise mode, because the other branch clears the list outright.
void tExcBase::ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& aKeep)
{
    tVoiceListQuestion* lList = aVoiceList ? aVoiceList : fVoiceList.get();
    if (!lList)
        return;
    // Lives until the method returns, so the key reset at the end still falls within the same
    // update.
    tUpdateScope lUpdate(*lList);
    if (fNewExerciseMode)
        lList->Clear();
    else {
        lList->ResetVoiceList(aKeep);
        if (aResetStaves)
            for (const tVoiceStaffPtr& lVoice : *lList)
                lVoice->SetStaffDestStave(0);
    }
    lList->Key().Reset();
}

void tExcBase::CreateStaves()
{
    if (!fVoiceList)
        return;
    tSystem& lStaves = fVoiceList->SheetParams().Staves();
    Guarded("tExcBase.CreateStaves", [&] {
        // Without a grand staff the new stave repeats the clef of the first one. That needs a
        // stave to copy from; an empty list stays empty and the check below reports it.
        if (fStaffClefSetting == tCleffSettingV6::csGrandStaff)
            lStaves.AddGrandStaff();
        else if (lStaves.Count() > 0)
            lStaves.AddStave(lStaves[0].ClefType());
        // Guards the index Count() - 1, which would be -1 without staves. The return leaves the
        // lambda only, and the bottom margin goes to the last stave alone.
        if (!Check(lStaves.Count() > 0, "_WARNINTERNAL_tExcBase.CreateStaves: No Staves added"))
            return;
        lStaves[lStaves.Count() - 1].SetMinimumBottomMarginScaled(410);
    });
}

// aValue matters for civpSetShowAnswer only; civpShowFirstTone reads the user's setting instead.
// Procedures without a case here change nothing.
void tExcBase::DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue)
{
    if (!Check(aVoice, "_WARNINTERNAL_tExcBase.DoIterateVoice: aVoice not assigned"))
        return;
    switch (aProcedure) {
    case tIterateAllVoiceRoleProcedure::civpSetShowAnswer: SetShowAnswerVoice(aValue, *aVoice); break;
    case tIterateAllVoiceRoleProcedure::civpShowFirstTone:
        aVoice->SetShowFirstTone(fControlSettings.GetChecked(lsShowFirstTone));
        break;
    case tIterateAllVoiceRoleProcedure::civpDetectAndSetCustomAccidentals:
        // The accidentals are detected from the related question, not from the answer voice, and
        // are set on the one key that the whole score shares.
        if (fVoiceList)
            if (const tVoiceStaffPtr lQuestion = aVoice->RelatedQuestionVoice())
                fVoiceList->Key().DetectAndSetCustomAccidentals(*lQuestion);
        break;
    default: break;
    }
}

void tExcBase::DoIterateAllVoiceRole(tVoiceRole aRole, tIterateAllVoiceRoleProcedure aProcedure, bool aValue)
{
    if (!fVoiceList)
        return;
    // The loop walks the answer voices whatever role is passed, so vrAnswer is the one role that
    // fits.
    Check(aRole == tVoiceRole::vrAnswer, "tExcBase.DoIterateAllVoiceRole: Unsupported voice role");
    for (const tVoiceStaffPtr& lVoice : fVoiceList->AnswerVoices())
        if (auto* lEdit = dynamic_cast<tVoiceEdit*>(lVoice.get()))
            DoIterateVoice(lEdit, aProcedure, aValue);
    // Refreshed once after the loop, when the voices already have their new first-tone state,
    // rather than once per voice.
    if (aProcedure == tIterateAllVoiceRoleProcedure::civpShowFirstTone)
        RefreshInstruments(false);
}

bool tExcBase::GetCorrectAnswer(const tVoiceStaff* aVoice) const
{
    // The flag set by an evaluation wins. Otherwise only new exercise mode looks at the voice,
    // where the relation of its first item stands for the whole voice; the count test keeps index
    // 0 valid.
    if (fCorrectAnswer)
        return true;
    return fNewExerciseMode && aVoice && aVoice->Count() > 0
           && (*aVoice)[0].QuestionRelation() == tQuestionRelation::qrCorrect;
}

// Selection and solo

void tExcBase::SetSelectedItemEnabled(bool aValue)
{
    fGUIState.SetBooleanValue(egpStaffSelectedItemMode, aValue);
}

bool tExcBase::GetSelectedItemEnabled() const
{
    return fGUIState.GetBooleanValue(egpStaffSelectedItemMode);
}

void tExcBase::UpdateSelectedItemEnabled()
{
    SetSelectedItemEnabled(GetExerciseProperty(epUsesSelectedItem));
}

// Before the answer a student can select answer voices only; the question and the accompaniment
// join them once it is answered. With the selected-item mode off the set is empty, which switches
// selection off for every voice in UpdateSelectedVoiceEnabled.
tVoiceRoleSet tExcBase::GetSelectedVoiceEnabledVoiceRoles() const
{
    if (!GetSelectedItemEnabled())
        return {};
    if (HasAnsweredQuestion())
        return {tVoiceRole::vrQuestion, tVoiceRole::vrAnswer, tVoiceRole::vrAccompany};
    return {tVoiceRole::vrAnswer};
}

void tExcBase::UpdateSelectedVoiceEnabled()
{
    if (!fVoiceList)
        return;
    const tVoiceRoleSet lRoles = GetSelectedVoiceEnabledVoiceRoles();
    // Voices outside the set are written as well, so a role that has dropped out loses its earlier
    // permission.
    for (const tVoiceStaffPtr& lVoice : *fVoiceList)
        lVoice->SetSelectedVoiceEnabled(lRoles.Contains(lVoice->VoiceRole()));
    // A solo that is no longer allowed is released here, or the voice would go on being treated as
    // the solo voice.
    if (!GetSoloEnabled())
        fVoiceList->SetSoloSelectedVoice(false);
    UpdateAutoChangeSelectedVoice();
}

bool tExcBase::GetSoloEnabled() const
{
    if (!fExerciseSetup || !fVoiceList)
        return false;
    const tExPermissions& lPermissions = fExerciseSetup->Permissions();
    // An enabled setting allows solo at any time, a merely available one only after the answer.
    const bool lAllowed =
        lPermissions.GetEnabled(lsVoiceSoloing) || (lPermissions.GetAvailable(lsVoiceSoloing) && HasAnsweredQuestion());
    // Answer voices are left out of the count: one question with one accompaniment makes 2 and
    // allows solo, while a question alone does not.
    return lAllowed && fVoiceList->CountVoices({tVoiceRole::vrQuestion, tVoiceRole::vrAccompany}) > 1;
}

// The accompaniment counts towards GetSoloEnabled but gets no solo itself. The roles grow with the
// answer, so UpdateSoloEnabled has to run again after it.
tVoiceRoleSet tExcBase::GetSoloEnabledVoiceRoles() const
{
    if (!GetSoloEnabled())
        return {};
    if (HasAnsweredQuestion())
        return {tVoiceRole::vrQuestion, tVoiceRole::vrAnswer};
    return {tVoiceRole::vrAnswer};
}

void tExcBase::UpdateSoloEnabled()
{
    if (!fVoiceList || !fExerciseSetup)
        return;
    const tVoiceRoleSet lRoles = GetSoloEnabledVoiceRoles();
    for (const tVoiceStaffPtr& lVoice : *fVoiceList)
        lVoice->SetSoloEnabled(lRoles.Contains(lVoice->VoiceRole()));
    // Keeps the sheet option in step with the voices, as both follow from GetSoloEnabled.
    UpdateSoloSelectedVoice();
}

// Sheet options

void tExcBase::UpdateShowStaveMarkings()
{
    if (fVoiceList)
        fVoiceList->SheetParams().SetOption(soShowStaveMarkings, IsScoreLibraryExercise());
}

void tExcBase::UpdateSelectedVoiceOption()
{
    if (fVoiceList)
        fVoiceList->SheetParams().SetOption(soSelectedVoice, true);
}

void tExcBase::UpdateAutoChangeSelectedVoice()
{
    if (fVoiceList)
        fVoiceList->SheetParams().SetOption(soAutoChangeSelectedVoice,
                                            fVoiceList->CountVisibleVoices(GetSelectedVoiceEnabledVoiceRoles()) > 1);
}

void tExcBase::UpdateSoloSelectedVoice()
{
    if (fVoiceList)
        fVoiceList->SheetParams().SetOption(soSoloSelectedVoice, GetSoloEnabled());
}

void tExcBase::UpdatePlayCursorAtCountIn()
{
    if (fVoiceList)
        fVoiceList->SheetParams().SetOption(soPlayCursorAtCountIn, GetExerciseProperty(epUsesPlayCursor)
                                                                       && fControlSettings.GetChecked(lsPlayCountIn));
}

void tExcBase::UpdateStaffOptions()
{
    static constexpr tExerciseSet cKindsWithStaffOptions{excRhythmImit, excRhythmRead, excMelodyDict, excChordProg,
                                                         excRhythmDict, excMelodyRead, excMelodyImit};
    // The kind is tested only here. UpdateSelectedVoiceEnabled and UpdateSoloEnabled reach two of
    // the setters below for other kinds as well.
    if (!cKindsWithStaffOptions.Contains(fExerciseID))
        return;
    UpdateShowStaveMarkings();
    UpdateSelectedVoiceOption();
    UpdateAutoChangeSelectedVoice();
    UpdateSoloSelectedVoice();
    UpdatePlayCursorAtCountIn();
}

bool tExcBase::IsScoreLibraryExercise() const
{
    // A setup that is null or of another type fails the cast and gives false.
    const auto* lScoreLib = dynamic_cast<const tScoreLibExSetup*>(fExerciseSetup.get());
    return lScoreLib && lScoreLib->GetMelodySource() == tMelodySource::msScoreLibrary;
}

// The play cursor, articulation, range and touched tones

void tExcBase::SetPlayCursorEnabled(bool aValue)
{
    const bool lEventList = GetExerciseProperty(epUsesMidiPlayerEventList);
    const bool lPlayCursor = GetExerciseProperty(epUsesPlayCursor);
    if (lEventList && gMidiPlayer)
        gMidiPlayer->SetUseEventList(aValue);
    if (lPlayCursor) {
        if (fManager) {
            fManager->SetBarPlaying(-1);
            fGUIState.SetBooleanValue(egpStaffPlayCursorEnabled, aValue);
        }
        if (gMidiPlayer)
            gMidiPlayer->SetPlayCursorEnabled(aValue);
        // Runs on switching off too, after manager and player have the new state, so that no old
        // cursor position remains.
        ResetPlayCursor();
    }
    if (lEventList && lPlayCursor)
        fFlow->SetUpdateFlowFromBarNum(aValue);
}

void tExcBase::ResetPlayCursor()
{
    if (!GetExerciseProperty(epUsesPlayCursor))
        return;
    // The display is told even when there is no player.
    fGUIState.NotifyGUI(egpStaffResetPlayCursor);
    if (gMidiPlayer)
        gMidiPlayer->ResetPlayCursor();
}

void tExcBase::SetNoteArticulation(tNoteArticulationFileV6 aArticulation)
{
    if (!fControlSettings.GetAvailable(lsNoteArticulation))
        return;
    if (!Check(fVoiceList, "_WARNINTERNAL_tExcBase.SetNoteArticulation: VoiceList not assigned"))
        return;
    // Sustained has a permission of its own. Without it the request becomes legato, and this has
    // to happen before the value is stored.
    if (aArticulation == tNoteArticulationFileV6::naSustained
        && !fControlSettings.GetAvailable(lsNoteArticulationSustained))
        aArticulation = tNoteArticulationFileV6::naLegato;
    fVoiceList->PlayType().SetNoteArticulation(aArticulation);
}

void tExcBase::SetSolfegeKeyTone(tPitchRangeFileV6 aRange)
{
    if (!fVoiceList || !fManager)
        return;
    // Limits and sticky option must be in place before the manager is notified below. The option
    // is off at the first question and on from the second, unless the kind estimates the keyboard
    // size, where it is on from the start.
    fVoiceList->SetToneRangeLimits(aRange);
    fVoiceList->SolfegeSettings().SetOption(tSolfegeOption::soStickyUpdate,
                                            GetExerciseProperty(epEstimatesSolfegeKeyboardSize)
                                                || fExerciseStatistics.QuestionsAsked() > 1);
    fManager->NotifyToneRangeChanged();
}

void tExcBase::UpdatePlayTones()
{
    if (!fManager)
        return;
    // Touched tones sound when the user chose so, or once a question is answered in kinds that ask
    // for it, provided the evaluation is not forced off.
    fManager->SetPlayTones(
        fControlSettings.GetChecked(lsPlayToneOnClick)
        || (GetExerciseProperty(epAlwaysInputSoundWhenAnswered) && fAnswered && !EvaluationForcedOff()));
    // Read back from the manager, so the silent symbol is the exact opposite of the state set
    // above. The hook after it comes last and finds both up to date.
    fGUIState.SetBooleanValue(egpSilentModeSymbol, !fManager->PlayTones());
    DoInputSoundChanged();
}

int tExcBase::StaffZoom() const
{
    const tLoginUser* lUser = LoginUser();
    // With nobody logged in the zoom is 100, and SetStaffZoom has nowhere to store another value.
    return lUser ? lUser->Preferences.GetStaffZoom(fStaffZoomIndex) : 100;
}

void tExcBase::SetStaffZoom(int aZoom)
{
    if (tLoginUser* lUser = LoginUser())
        lUser->Preferences.SetStaffZoom(fStaffZoomIndex, aZoom);
}

tAudioProcessingType tExcBase::AudioProcessingType() const
{
    // A setting that is locked but checked still processes sound; only one that is neither enabled
    // nor checked stops it. Claps are tested before pitch, so a kind with both properties listens
    // for claps.
    if (!fControlSettings.GetEnabled(lsWave) && !fControlSettings.GetChecked(lsWave))
        return tAudioProcessingType::aptNone;
    if (GetExerciseProperty(epUsesClapInput))
        return tAudioProcessingType::aptClaps;
    if (GetExerciseProperty(epRealTimePitchInput))
        return tAudioProcessingType::aptPitchRealTime;
    return tAudioProcessingType::aptPitchSlow;
}

} // namespace velkora
