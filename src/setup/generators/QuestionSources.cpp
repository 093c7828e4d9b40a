/*
 * Passes each call to the library generator or the random one, as the last setup decided.
 * SetExerciseSetup has to come first, since it makes that choice. The random generator belongs to
 * the caller and must outlive this object.
 */
#include "setup/generators/QuestionSources.h"

#include "foundation/core/Check.h"
#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

void tQuestionSources::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(aSetup.get());
    // Checked before anything is changed, so a refused setup leaves the former choice in force.
    Check(lSetup, "tQuestionSources.SetExerciseSetup: aExSetup not tScoreLibExSetup");
    fUsesScoreLibrary = lSetup->UsesScoreLibrary();
    // It has the setup in any case, to forget its score and to tell the fixed tempo.
    fScoreLibGenerator.SetExerciseSetup(aSetup);
    if (!fUsesScoreLibrary)
        fRandomGenerator.SetExerciseSetup(aSetup);
}

void tQuestionSources::SetExampleMode(bool aValue)
{
    // Both are told, so that a later setup may switch the source without losing the mode.
    fRandomGenerator.SetExampleMode(aValue);
    fScoreLibGenerator.SetExampleMode(aValue);
}

void tQuestionSources::Reset()
{
    fRandomGenerator.Reset();
    fScoreLibGenerator.Reset();
}

void tQuestionSources::GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    if (fUsesScoreLibrary)
        fScoreLibGenerator.GenerateNew(aVoice, aVoiceList);
    else
        fRandomGenerator.GenerateUnrepeated(aVoice, aVoiceList);
}

void tQuestionSources::GenerateNew(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    Active().GenerateNew(aVoiceList, aOnCreateQuestionVoice);
}

tBasicVoiceGenerator& tQuestionSources::Active()
{
    if (fUsesScoreLibrary)
        return fScoreLibGenerator;
    return fRandomGenerator;
}

int tQuestionSources::GetTempo() const
{
    return fScoreLibGenerator.GetTempo();
}

bool tQuestionSources::TempoChanged() const
{
    return fUsesScoreLibrary && fScoreLibGenerator.TempoChanged();
}

} // namespace velkora
