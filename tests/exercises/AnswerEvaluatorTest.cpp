/*
 * Compares short voices written as text and checks the count of right pitches, the marks left on
 * the answer notes, automatic evaluation and the average over a score. The fixture writes answer
 * and question into one score, runs the count through a minimal evaluator and copies the marks
 * out. EvaluateVoiceList takes its result from that evaluator's pair method, once answers are
 * linked to their questions. The last test needs no evaluator: it checks how written notes merge
 * into sounding ones.
 */
#include "exercises/evaluators/AnswerEvaluator.h"
#include "score/edit/VoiceEdit.h"
#include "support/Reports.h"
#include "support/score/TestScore.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tNoteEvaluation;

/// Scores a pair by its right pitches, in percent.
class tPitchEvaluator final : public tBasicAnswerEvaluator {
public:
    int EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice) override
    {
        // The third argument is the any-octave choice, so a pair is scored in the written octave:
        // C5 is not right for C4.
        const int lRight = GetCorrectPitchCount(&aAnswerVoice, &aQuestionVoice, false, true);
        aAnswerVoice.SetQuestionRelation(lRight == aQuestionVoice.Count() ? tQuestionRelation::qrCorrect
                                                                          : tQuestionRelation::qrWrong);
        // Integer division drops the fraction, so one right of three gives 33.
        return 100 * lRight / aQuestionVoice.Count();
    }
};

class AnswerEvaluator : public testing::Test {
protected:
    int PitchCount(const QString& aAnswer, const QString& aQuestion, bool aAnyOctave)
    {
        tVoiceStaff& lAnswer = fScore.Write(aAnswer);
        tVoiceStaff& lQuestion = fScore.Write(aQuestion);
        // Without clearing, the marks of an earlier call in the same test would precede the new
        // ones.
        fMarks.clear();
        const int lCount = fEvaluator.GetCorrectPitchCount(&lAnswer, &lQuestion, aAnyOctave, true);
        for (int lIndex = 0; lIndex < lAnswer.Count(); ++lIndex)
            fMarks.push_back(lAnswer[lIndex].Evaluation());
        return lCount;
    }

    test::tTestScore fScore;
    tPitchEvaluator fEvaluator;
    std::vector<tNoteEvaluation> fMarks;
};

TEST_F(AnswerEvaluator, FindsOneToneOfAChordInAnyOctave)
{
    EXPECT_EQ(PitchCount("C5/4", "C4+E4+G4/4", true), 1);
    EXPECT_THAT(fMarks, testing::ElementsAre(neCorrect));
    // With the octave fixed the tone stays unevaluated instead of being marked wrong.
    EXPECT_EQ(PitchCount("C5/4", "C4+E4+G4/4", false), 0);
    EXPECT_THAT(fMarks, testing::ElementsAre(neNotEvaluated));
}

TEST_F(AnswerEvaluator, TakesAMelodyInAnotherOctaveWhenEveryIntervalIsExact)
{
    // A5 lies a fourth above E5 where the question rises a minor third, so only the first two
    // tones count.
    EXPECT_EQ(PitchCount("C5/4 E5/4 A5/4", "C4/4 E4/4 G4/4", true), 2);
    EXPECT_THAT(fMarks, testing::ElementsAre(neCorrect, neCorrect, neWrong));
    EXPECT_EQ(PitchCount("C5/4 E5/4 G5/4", "C4/4 E4/4 G4/4", false), 0);
    EXPECT_THAT(fMarks, testing::ElementsAre(neWrong, neWrong, neWrong));
}

TEST_F(AnswerEvaluator, DoesNotTakeARestForTheSeventhStepOfTheOctave)
{
    // A rest has tone -1, which modulo 12 would be 11, the pitch class of B.
    EXPECT_EQ(PitchCount("r/4", "B3/4 D4/4", true), 0);
}

TEST_F(AnswerEvaluator, CountsNothingWithoutVoices)
{
    test::ExpectReport("aAnswerVoice not assigned");
    tVoiceStaff& lQuestion = fScore.Write("C4/4");
    EXPECT_EQ(fEvaluator.GetCorrectPitchCount(nullptr, &lQuestion, true, true), 0);
    EXPECT_EQ(fEvaluator.GetCorrectPitchCount(&fScore.Write(), &lQuestion, true, true), 0);
}

TEST_F(AnswerEvaluator, EvaluatesAutomaticallyByTheTypeOfTheSetting)
{
    tVoiceStaff& lQuestion = fScore.Write("C4/4 E4/4");
    tVoiceStaff& lWrong = fScore.Write("C4/4 F4/4");
    tVoiceStaff& lRight = fScore.Write("C5/4 E5/4");
    using enum tAutoAnswerFileV6;
    EXPECT_FALSE(fEvaluator.CheckAutoEvaluation(aaDisabled, &lRight, &lQuestion));
    // F4 is wrong, but two tones against two are enough for this type.
    EXPECT_TRUE(fEvaluator.CheckAutoEvaluation(aaToneCount, &lWrong, &lQuestion));
    EXPECT_FALSE(fEvaluator.CheckAutoEvaluation(aaCorrectAnswer, &lWrong, &lQuestion));
    EXPECT_TRUE(fEvaluator.CheckAutoEvaluation(aaCorrectAnswer, &lRight, &lQuestion));
}

TEST_F(AnswerEvaluator, AveragesTheQuestionVoicesOfAScore)
{
    for (const char* lAnswer : {"C4/4 E4/4", "C4/4 F4/4"}) {
        tVoiceStaff& lQuestion = fScore.Write("C4/4 E4/4", tVoiceRole::vrQuestion);
        fScore.Write<tVoiceEdit>(lAnswer, tVoiceRole::vrAnswer).SetRelatedVoices(lQuestion);
    }
    fScore.SetCanHaveMultiVoiceEvaluation(true);
    // The first pair scores 100 and the second 50, which averages to 75.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 75);
    EXPECT_FALSE(fEvaluator.CorrectAnswer());
}

TEST_F(AnswerEvaluator, ScoresAScoreWithoutQuestionVoicesZero)
{
    fScore.Write("C4/4");
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 0);
}

TEST(SoundingNotes, JoinTiedNotesAndRunsOfRests)
{
    test::tTestScore lScore;
    const tVoiceStaff& lVoice = lScore.Write("C4/2.~ C4/4 r/4 r/8 r/8 D4/2");
    const tSoundingNoteList lNotes(lVoice, 0);
    ASSERT_EQ(lNotes.Count(), 3);
    EXPECT_EQ(lNotes.Item(0).Duration(), 5040 + 1680);
    EXPECT_EQ(lNotes.Item(1).Duration(), 3360);
    EXPECT_TRUE(lNotes.Item(1).IsRest());
    EXPECT_EQ(lNotes.Item(1).Tone(), -1);
    // Notes 0 and 1 are tied and 2 to 4 are rests, so D4 is written note 5.
    EXPECT_EQ(lNotes.Item(2).RefNoteIndex(), 5);
    EXPECT_EQ(lNotes.Item(2).AbsolutePosition(), 4 * 1680 + 3360);
}

} // namespace
} // namespace velkora
