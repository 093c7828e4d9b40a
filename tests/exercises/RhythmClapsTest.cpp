/*
 * Checks how the evaluator matches claps to the notes of a rhythm and turns their distances into a
 * score, a verdict on each note and a message. A test writes a rhythm, adds claps in milliseconds
 * and calls Evaluate, which leaves its verdicts in the voice's notes and in the clap list. The
 * fixture shares one voice, score and evaluator, so claps and settings add up within a test.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/AERhythmClaps.h"
#include "foundation/core/Exception.h"
#include "foundation/texts/Texts.h"
#include "score/lists/VoiceListRealTime.h"
#include "setup/model/RhythmExSetup.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/score/VoiceText.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tNoteEvaluation;

/// A rhythm in 4/4 at 60 quarters a minute, so that its notes begin at whole seconds; judged at level 1, whose
/// window is 280 ms and whose tolerance is 46 ms.
class RhythmClaps : public testing::Test {
protected:
    RhythmClaps()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        fScore.SheetParams().Staves().AddStave(tClefType::ctPercussionLine);
        fScore.Add(fVoice);
        fSetup->SetEvaluationLevel(1);
        fEvaluator.Init(fSetupPtr);
    }

    void Write(const QString& aRhythm)
    {
        test::WriteVoice(*fVoice, aRhythm);
        // With this tempo x/4 lasts 1000 ms, so the times given to Clap can be read directly as
        // note positions.
        fScore.SetRecordedTempo(60);
    }
    /// From the answer's reference, in milliseconds; a release of -1 is none.
    void Clap(int aTime, int aRelease = -1)
    {
        tClap& lClap = fClaps.ListOfClaps().Add(tClap(aTime, 0, -1, 0, tAnswerInputMethod::aipKeyboard));
        lClap.EndTimeOffset = aRelease;
    }
    int Evaluate() { return fEvaluator.EvaluateVoice(*fVoice, fScore); }

    tExSetupPtr fSetupPtr = tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmRead);
    // Points into the object that fSetupPtr owns, and fClaps below refers to a list that needs
    // both fScore and fVoice. The members must therefore stay declared in this order.
    tRhythmExSetup* fSetup = dynamic_cast<tRhythmExSetup*>(fSetupPtr.get());
    tVoiceListRhythm fScore;
    tVoiceStaffPtr fVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion);
    tVoiceItemClapList& fClaps = fScore.AddRelatedClapList(*fVoice);
    tAERhythmClaps fEvaluator;
};

TEST_F(RhythmClaps, TheWindowsNarrowWithTheLevel)
{
    EXPECT_EQ(tAERhythmClaps::TolerancesOfLevel(0).Window, 700);
    EXPECT_EQ(tAERhythmClaps::TolerancesOfLevel(0).Tolerance, 116);
    EXPECT_EQ(tAERhythmClaps::TolerancesOfLevel(2).Tolerance, 20);
    // Level 7 gets 280 ms, the same window as level 1, which the other tests use.
    EXPECT_EQ(tAERhythmClaps::TolerancesOfLevel(7).Window, 280);
}

TEST_F(RhythmClaps, EachNoteIsJudgedByTheDistanceOfItsClap)
{
    Write("x/4 x/4 x/4 x/4");
    Clap(40);   // within the tolerance
    Clap(1100); // 54 ms beyond it
    Clap(2400); // beyond the window
    Clap(2990);

    // (0 + 54 * 10000 / 280 + 10000 + 0) / 4 of 10000
    EXPECT_EQ(Evaluate(), 70);
    EXPECT_THAT(test::EachNote(*fVoice, &tNote::Evaluation), ElementsAre(neCorrect, neLate, neWrong, neCorrect));
    EXPECT_THAT(test::EachNote(*fVoice, &tNote::Timing), ElementsAre(40, 100, 400, -10));
    // A late note inside the window still counts as right, so only the third is missing from the 3
    // of 4.
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::NotesRightOfTotal, 3, 4));
    EXPECT_EQ(fClaps.ListOfClaps()[1].EvaluationNoteIndex, 1);
    EXPECT_EQ(fClaps.ListOfClaps()[2].StartPointEvaluation, tQuestionRelation::qrWrong);
}

TEST_F(RhythmClaps, OfTwoClapsOnOneNoteTheFartherIsExtraAndCostsHalfAMiss)
{
    Write("x/4 x/4 x/4 x/4");
    for (const int lTime : {0, 30, 1000, 2000, 3000})
        Clap(lTime);

    // The clap at 30 is the extra one. It costs 5000, spread over four notes 1250, so 8750 of
    // 10000 remain and are cut to 87.
    EXPECT_EQ(Evaluate(), 87);
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::ClapsGoodNotExact));
    EXPECT_THAT(fEvaluator.EvaluationMessage().toStdString(), testing::Not(testing::HasSubstr("time")))
        << "every note was clapped in time: only the extra clap was wrong";
    EXPECT_EQ(fClaps.ListOfClaps()[0].StartPointEvaluation, tQuestionRelation::qrCorrect);
    EXPECT_EQ(fClaps.ListOfClaps()[1].EvaluationNoteIndex, -1);
}

TEST_F(RhythmClaps, ReleasesCountForThirtyPercentWhenJudged)
{
    Write("x/4 x/4 x/4 x/4");
    Clap(0, 1000);
    Clap(1000, 1500); // let go too soon
    Clap(2000, 3200); // held too long
    Clap(3000, 4100); // the last note may be held on

    EXPECT_EQ(Evaluate(), 100) << "only the onsets count without release judging";
    fEvaluator.SetEvaluateNoteLength(true);
    // All onsets are right and two of the four lengths are, so the score is 70 + 30 * 2 / 4 = 85.
    EXPECT_EQ(Evaluate(), 85);
    EXPECT_THAT(test::EachNote(*fVoice, &tNote::EvaluationOfLength),
                ElementsAre(neCorrect, neEarly, neLate, neCorrect));
    EXPECT_EQ(fEvaluator.EvaluationMessage(), "Good timing. Notes held too short or too long: 2.");
    EXPECT_EQ(fClaps.ListOfClaps()[0].EndPointEvaluation, tQuestionRelation::qrCorrect);
    EXPECT_EQ(fClaps.ListOfClaps()[1].EndPointEvaluation, tQuestionRelation::qrWrong);
}

TEST_F(RhythmClaps, RestsAndTiedNotesTakeNoClap)
{
    Write("r/4 x/4 x/4~ x/4");
    Clap(1000, 1990);
    // One clap covers the tied pair from 2000 to 4000, so its release is measured against the end
    // of the second note.
    Clap(2010, 3950);

    fEvaluator.SetEvaluateNoteLength(true);
    EXPECT_EQ(Evaluate(), 100);
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::VerdictPerfect));
    EXPECT_THAT(test::EachNote(*fVoice, &tNote::Evaluation),
                ElementsAre(neNotEvaluated, neCorrect, neCorrect, neNotEvaluated));
    EXPECT_EQ((*fVoice)[3].EvaluationOfLength(), neCorrect) << "a tied note is held to the end of the last";
}

TEST_F(RhythmClaps, NoClapOrOnlyFarClapsScoreNothing)
{
    Write("r/4 x/4 x/2");
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_THAT(test::EachNote(*fVoice, &tNote::Evaluation), ElementsAre(neNotEvaluated, neWrong, neWrong));
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::NoNoteRight));

    // The notes begin at 1000 and 2000. These claps are at least 500 ms from either, outside the
    // window of 280, and leave the score where it was without claps.
    Clap(1500);
    Clap(2700);
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::NoNoteRight));
}

TEST_F(RhythmClaps, OnlyARhythmScoreCanBeJudged)
{
    tVoiceListRealTime lPitches;
    // A real-time list alone is not enough: the evaluator refuses it with an assertion, and the
    // report names the argument.
    EXPECT_THROW(fEvaluator.EvaluateVoice(*fVoice, lPitches), tAssertionFailed);
    test::ExpectReport("aVoicelist not tVoiceListRhythm");
}

} // namespace
} // namespace velkora
