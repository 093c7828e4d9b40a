/*
 * Makes a melody question by choosing the key, letting `fSources` write the notes, and then
 * adjusting the result in `FinishMelody`. Setup, example mode and reset go to the base class and
 * to `fSources` alike, so that both work from the same state. The key must come before the notes,
 * because `tVGMelodyGenerator` builds its scale from the key of the voice list.
 */
#include "setup/generators/melody/MelodyExercise.h"

#include "foundation/core/Check.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/MelodyExSetup.h"

namespace velkora {

namespace {

void FinishMelody(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    // The time signature is brought up to date before it is asked whether it has a rhythm. Without
    // one, the notes all become whole notes, whatever values they were written with.
    aVoiceList.UpdateTimeSignatureSettings(true);
    if (!aVoiceList.TimeSignature().HasRhythm())
        for (const tNotePtr& lNote : aVoice)
            lNote->SetNoteValue(tNoteValue::nvWhole);
    aVoiceList.SetKeyScaleRootMidiTone(&aVoice);
    aVoiceList.PlayType().SetNoteArticulation(tNoteArticulationFileV6::naMelodic);
}

} // namespace

void tVGMelody::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    tVGPitchExSetup::SetExerciseSetup(aSetup);
    fSources.SetExerciseSetup(aSetup);
}

void tVGMelody::SetExampleMode(bool aValue)
{
    tVGPitchExSetup::SetExampleMode(aValue);
    fSources.SetExampleMode(aValue);
}

void tVGMelody::Reset()
{
    tVGPitchExSetup::Reset();
    fSources.Reset();
}

int tVGMelody::BarCount() const
{
    if (const tVGMelodyScoreLib& lScores = ScoreLibGenerator(); fSources.UsesScoreLibrary())
        return lScores.CurrentScoreHasRhythm() ? lScores.BarCount() : lScores.NumTonesToEvaluate();
    const auto& lSetup = dynamic_cast<const tMelodyExSetup&>(Setup());
    return lSetup.GetMelodySource() == tMelodySource::msGeneratedPitch ? lSetup.TonesCount() : lSetup.BarCount();
}

tNoteValue tVGMelody::ShortestNoteValue() const
{
    if (fSources.UsesScoreLibrary())
        return tNoteValue::nvQuarter;
    const auto& lSetup = dynamic_cast<const tMelodyExSetup&>(Setup());
    // Joins the plain note values with those that occur in the chosen patterns, so a pattern may
    // bring the answer below the shortest plain value.
    return GetSmallestNoteValue(lSetup.GetSelectedNoteValues(tNoteType::ntNormal)
                                | tMelodyExSetup::NoteValuesOfPatterns(lSetup.NvSpecialPatterns()));
}

void tVGMelody::ChooseKey(tVoiceListStaff& aVoiceList)
{
    // These two take the key of the library score.
    if (IsAnyOf(Setup().RootNKey(), tRootNKeyFileV7::rnkMelody, tRootNKeyFileV7::rnkNoTranspose))
        UpdateTonicType(aVoiceList);
    else
        tVGPitchExSetup::ChooseKey(aVoiceList);
}

void tVGMelody::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    // Lives to the end of the method, and so spans the key, the notes and the finishing.
    const tUpdateScope lUpdate(aVoice);
    ChooseKey(aVoiceList);
    fSources.GenerateNew(aVoice, aVoiceList);
    FinishMelody(aVoice, aVoiceList);
}

void tVGMelody::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    ChooseKey(aVoiceList);
    fSources.GenerateNew(aVoiceList, aOnCreateQuestionVoice);
    const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceFirst();
    // Without a question voice there is nothing to finish, but the key has been chosen by then.
    if (Check(lVoice, "_WARNINTERNAL_tVGMelody.GenerateQuestion: QuestionVoice not assigned"))
        FinishMelody(*lVoice, aVoiceList);
}

} // namespace velkora
