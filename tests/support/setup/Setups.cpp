/*
 * Builds exercise setups from text and carries them through a stream and back. Reloaded chains
 * Saved and Loaded with one lesson version for both, so the reader is told the version the writer
 * used. Score titles in the text and score references in the bytes are both resolved against
 * fScores, which the constructor fills.
 */
#include "support/setup/Setups.h"

#include "library/references/LessonScoreRefList.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setuptext/SetupText.h"
#include "support/library/TestLibrary.h"

namespace velkora::test {

tSetupTest::tSetupTest()
{
    fScores.WriteScore(MakeScore("Duet", {"E4/1 | F4/1 | G4/1 | E4/1", "C4/1 | D4/1 | B3/1 | C4/1"}), false);
    fScores.WriteScore(MakeScore("Solo"), false);
}

tExSetupPtr tSetupTest::Setup(tExerciseID aExerciseID, const QString& aText) const
{
    tExSetupPtr lSetup = tExSetupBaseLegacy::CreateType(aExerciseID);
    Edit(*lSetup, aText);
    return lSetup;
}

void tSetupTest::Edit(tExSetupBaseLegacy& aSetup, const QString& aText) const
{
    setuptext::Apply(aSetup, aText, [this](const QString& aTitle) -> tLibScorePtr {
        // Titles are compared exactly, case included; the first match wins, and an unknown title
        // gives null.
        for (const tLibScorePtr& lScore : fScores.Scores())
            if (lScore->Title() == aTitle)
                return lScore;
        return nullptr;
    });
}

QByteArray tSetupTest::Saved(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion)
{
    tMemoryStream lStream;
    aSetup.SaveToStream(lStream, aLessonVersion);
    return lStream.data();
}

tExSetupPtr tSetupTest::Loaded(tExerciseID aExerciseID, const QByteArray& aBytes, tLessonVersion aLessonVersion) const
{
    tExSetupPtr lSetup = tExSetupBaseLegacy::CreateType(aExerciseID);
    tMemoryStream lStream(aBytes);
    lSetup->LoadFromStream(lStream, aLessonVersion);
    // Only a setup that has scores is asked for its score part, and its references are filled
    // before PostLoadProcessing runs.
    if (tExSetupBaseLegacy::ExSetupHasScores(lSetup.get()))
        lSetup->AsScoreLib()->ScoreReferenceList().PopulateScores(fScores);
    lSetup->PostLoadProcessing();
    return lSetup;
}

tExSetupPtr tSetupTest::Reloaded(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion) const
{
    return Loaded(aSetup.ExerciseID(), Saved(aSetup, aLessonVersion), aLessonVersion);
}

} // namespace velkora::test
