/*
 * Produces rhythm questions by handing each request to one sources object, which draws either on
 * the random rhythm generator or on library scores, and then adjusts the score to suit whichever
 * was used. Setup and example mode go to the base class first and to the sources after it, so both
 * sides work from the same state. Library questions pass through a finishing step that invented
 * rhythms skip.
 */
#include "setup/generators/rhythm/RhythmExercise.h"

#include "foundation/core/Check.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/RhythmExSetup.h"

namespace velkora {

using enum tSheetParamsOption;

void tVGRhythm::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    tBasicVoiceGenerator::SetExerciseSetup(aSetup);
    fSources.SetExerciseSetup(aSetup);
}

void tVGRhythm::SetExampleMode(bool aValue)
{
    tBasicVoiceGenerator::SetExampleMode(aValue);
    fSources.SetExampleMode(aValue);
}

const tRhythmExSetup& tVGRhythm::RhythmSetup() const
{
    return dynamic_cast<const tRhythmExSetup&>(Setup());
}

int tVGRhythm::BarCount() const
{
    if (!fSources.UsesScoreLibrary())
        return fVGRhythmGenerator.BarCount();
    const tVGMelodyScoreLib& lScores = fSources.ScoreLibGenerator();
    if (!Check(lScores.CurrentScoreHasRhythm(), "_WARNINTERNAL_tVGRhythm.GetBarCount: CurrentScoreHasRhythm=false"))
        return 0;
    return lScores.BarCount();
}

tNoteValue tVGRhythm::ShortestNoteValue() const
{
    return fSources.UsesScoreLibrary() ? tNoteValue::nvQuarter : fVGRhythmGenerator.ShortestNoteValue();
}

void tVGRhythm::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tUpdateScope lUpdate(aVoice);
    // tVGRhythmGenerator turns the score into a percussion line only in its
    // GenerateQuestionVoices, not in its GenerateQuestion, so the route for a single voice has to
    // do it here.
    if (!fSources.UsesScoreLibrary())
        tVGRhythmGenerator::ShowAsRhythm(aVoiceList);
    fSources.GenerateNew(aVoice, aVoiceList);
    // Finds the voice by its address to get the shared pointer that the conversion needs. A voice
    // that is not in the list gives an empty selection, and nothing is converted.
    FinishLibraryQuestion(aVoiceList.Voices().Where([&](const tVoiceStaff& aOther) { return &aOther == &aVoice; }),
                          aVoiceList);
    aVoiceList.SheetParams().SetContainsAccidentals(aVoice.MidiProfile() != tVoiceMidiProfile::vmpClap);
    aVoiceList.PlayType().SetNoteArticulation(tNoteArticulationFileV6::naMelodic);
}

void tVGRhythm::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    fSources.GenerateNew(aVoiceList, aOnCreateQuestionVoice);
    FinishLibraryQuestion(aVoiceList.QuestionVoices(), aVoiceList);
    // Has to follow the finishing step: that step switches the option on for library scores, while
    // ShowAsRhythm switches it off for invented rhythms.
    aVoiceList.SheetParams().SetContainsAccidentals(aVoiceList.SheetParams().GetOption(soShowKeySignatures));
    aVoiceList.PlayType().SetNoteArticulation(tNoteArticulationFileV6::naMelodic);
}

void tVGRhythm::FinishLibraryQuestion(const std::vector<tVoiceStaffPtr>& aVoices, tVoiceListStaff& aVoiceList) const
{
    if (!fSources.UsesScoreLibrary())
        return;
    aVoiceList.SheetParams().SetOption(soShowKeySignatures, true);
    if (RhythmSetup().ForcePercussive())
        tVoiceListStaff::ConvertToPercussive(tStaffVoiceArray(aVoices.begin(), aVoices.end()));
}

} // namespace velkora
