/*
 * Writes invented rhythms into a voice: the material is turned into a pattern list once, and for
 * each question a composer fills the bars from those patterns. Material comes from an exercise
 * setup or is handed over directly, and both ways end in the same method, which keeps the patterns
 * in step with it.
 */
#include "setup/generators/rhythm/RhythmGenerator.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/TextIds.h"
#include "setup/generators/rhythm/RhythmComposer.h"
#include "setup/model/RhythmGenerateExSetup.h"

namespace velkora {

void tVGRhythmGenerator::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    const auto* lSetup = dynamic_cast<const tRhythmGenerateExSetup*>(aSetup.get());
    // Tested before anything is stored, so a setup of the wrong type leaves the former setup,
    // material and patterns in place.
    Check(lSetup, "tVGRhythmGenerator.SetExerciseSetup: aExSetup not tRhythmGenerateExSetup");
    tVGRandomGenerator::SetExerciseSetup(aSetup);
    SetMaterial(tRhythmMaterial::FromSetup(*lSetup));
}

void tVGRhythmGenerator::SetMaterial(tRhythmMaterial aMaterial)
{
    fMaterial = std::move(aMaterial);
    // Built from the field, because the parameter has just been moved from.
    fPatterns = tRhythmPatternList(fMaterial);
}

void tVGRhythmGenerator::ShowAsRhythm(tVoiceListStaff& aVoiceList)
{
    aVoiceList.Key().SetSignature(0);
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowKeySignatures, false);
    aVoiceList.SheetParams().Staves().ResetToClef(tCleffSettingV6::csPercussion);
}

void tVGRhythmGenerator::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tUpdateScope lUpdate(aVoice);
    aVoice.Clear();
    aVoice.SetIsPolyphonic(false);
    aVoice.SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    aVoice.SetMidiProfile(tVoiceMidiProfile::vmpClap);
    aVoiceList.SetSwingOptions(fMaterial.Swing8th, fMaterial.Swing16th);
    // The metre is drawn anew for each question, and before the composer is made, since the
    // composer is given the score's time signature.
    aVoiceList.TimeSignature().SetTimeSignatureIndex(RandomItem(fMaterial.TimeSignatures));
    aVoiceList.SheetParams().SetShortestNoteValue(ShortestNoteValue());

    tRhythmComposer lComposer(fMaterial, fPatterns, aVoiceList.TimeSignature(), fRequiredLastNoteValue);
    const bool lIsComplete = lComposer.Compose();
    // Whatever was composed goes into the voice even when the rhythm is incomplete; only then is
    // the user told.
    for (const tNotePtr& lNote : lComposer.Notes())
        aVoice.AddMonophonicNote(lNote);
    if (!lIsComplete)
        GiveUp(text::NoRhythmPossible);
}

void tVGRhythmGenerator::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    ShowAsRhythm(aVoiceList);
    tVGRandomGenerator::GenerateQuestionVoices(aVoiceList, aOnCreateQuestionVoice);
}

} // namespace velkora
