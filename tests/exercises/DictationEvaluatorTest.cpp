/*
 * Checks the scores, note marks and messages of the melody and rhythm dictation evaluators. Pair
 * writes an answer and its question into the shared score and links them, and EvaluateVoiceList
 * then scores every pair there. Melody tests read the marks from the answer voice, while rhythm
 * tests read them from the question voice. The melody evaluator is tried with and without a metre,
 * since the scoring rule and the message differ between the two.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/DictationEvaluators.h"
#include "foundation/texts/Texts.h"
#include "score/edit/VoiceEdit.h"
#include "support/score/TestScore.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tNoteEvaluation;
using testing::ElementsAre;

/// Question and answer voices in pairs, each answer before its question, as a dictation writes them.
class DictationEvaluator : public testing::Test {
protected:
    explicit DictationEvaluator(tTimeSignatureIndex aMetre = tTimeSignatureIndex::ts4_4)
        : fScore(aMetre)
    {
        // Set for all tests, because some write a second pair into the same score.
        fScore.SetCanHaveMultiVoiceEvaluation(true);
    }

    tVoiceStaff& Pair(const QString& aAnswer, const QString& aQuestion)
    {
        auto& lAnswer = fScore.Write<tVoiceEdit>(aAnswer, tVoiceRole::vrAnswer);
        auto& lQuestion = fScore.Write(aQuestion, tVoiceRole::vrQuestion);
        // The link has to exist before evaluation, as it tells the evaluator which question an
        // answer belongs to.
        lAnswer.SetRelatedVoices(lQuestion);
        return lAnswer;
    }

    static std::vector<tNoteEvaluation> Marks(const tVoiceStaff& aVoice)
    {
        return test::EachNote(aVoice, &tNote::Evaluation);
    }

    test::tTestScore fScore;
};

class MelodyDictationEvaluator : public DictationEvaluator {
protected:
    tAEMelodyDictation fEvaluator;
};

TEST_F(MelodyDictationEvaluator, CountsPitchesAndRhythmsOfAMetredMelody)
{
    const tVoiceStaff& lWrongTone = Pair("C4/4 D4/4 G4/4 F4/4", "C4/4 D4/4 E4/4 F4/4");
    // Pitches and rhythms weigh the same: 3 of 4 and 4 of 4 make 7 of 8, or 87.5, and the fraction
    // is dropped.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 87);
    EXPECT_THAT(Marks(lWrongTone), ElementsAre(neCorrect, neCorrect, neTooHigh, neCorrect));
    EXPECT_EQ(fEvaluator.EvaluationMessage(), "Pitches right: 3 of 4.\nRhythms right: 4.");
}

TEST_F(MelodyDictationEvaluator, MarksARightToneOfTheWrongLengthLate)
{
    const tVoiceStaff& lAnswer = Pair("C4/4 D4/2 F4/4", "C4/4 D4/4 E4/4 F4/4");
    fEvaluator.EvaluateVoiceList(fScore);
    // The half note D4 covers the beat of E4. F4 still starts on the fourth beat and is matched
    // there, so one wrong length does not spoil the notes after it.
    EXPECT_THAT(Marks(lAnswer), ElementsAre(neCorrect, neLate, neCorrect));
}

TEST_F(MelodyDictationEvaluator, TakesAnAnswerInAnotherOctaveWhenAnyOctaveWillDo)
{
    Pair("C5/4 D5/4 E5/4 F5/4", "C4/4 D4/4 E4/4 F4/4");
    // No pitch is right in the written octave, but all four rhythms are, which gives half the
    // points. The same score is then evaluated again under the looser rule, and the new result
    // replaces the old one.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 50);
    fEvaluator.NoteIdentification = tNoteIdentificationFileV6::niAnyOctave;
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 100);
    EXPECT_TRUE(fEvaluator.CorrectAnswer());
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::VerdictPerfect));
}

TEST_F(MelodyDictationEvaluator, DoesNotGiveFullMarksForNotesWrittenWhereTheQuestionRests)
{
    const tVoiceStaff& lAnswer = Pair("C4/4 D4/4 E4/2", "C4/4 r/4 E4/2");
    // Both question notes are answered correctly, so the points alone would give 100. The D4
    // written over the rest caps the score at 99, which also keeps the answer from counting as
    // correct.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 99);
    EXPECT_FALSE(fEvaluator.CorrectAnswer());
    EXPECT_EQ(fEvaluator.ExcessNotes(), 1);
    EXPECT_EQ(lAnswer.QuestionRelation(), tQuestionRelation::qrWrong);
    EXPECT_EQ(Marks(lAnswer)[1], neWrong);
}

TEST_F(MelodyDictationEvaluator, ScoresEachVoiceFromItsOwnNotes)
{
    // Each tone here is one step ahead of its question, so no pitch is right while all rhythms
    // are: 50 for this voice.
    const tVoiceStaff& lWrong = Pair("D4/4 E4/4 F4/4 G4/4", "C4/4 D4/4 E4/4 F4/4");
    const tVoiceStaff& lRight = Pair("C3/4 D3/4 E3/4 F3/4", "C3/4 D3/4 E3/4 F3/4");
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), (50 + 100) / 2);
    EXPECT_EQ(lWrong.QuestionRelation(), tQuestionRelation::qrWrong);
    EXPECT_EQ(lRight.QuestionRelation(), tQuestionRelation::qrCorrect);
    EXPECT_FALSE(fEvaluator.CorrectAnswer());
    // The message still counts over both voices.
    EXPECT_EQ(fEvaluator.EvaluationMessage(), "Pitches right: 4 of 8.\nRhythms right: 8.");
}

class UnmetredMelodyDictationEvaluator : public MelodyDictationEvaluator {
protected:
    // The base fixture has already built the score in 4/4, so the metre is removed here, before a
    // test writes its first voice.
    UnmetredMelodyDictationEvaluator() { fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime); }
};

TEST_F(UnmetredMelodyDictationEvaluator, TakesHalfAPointForExcessNotesAndRoundsHalvesToEven)
{
    const tVoiceStaff& lAnswer = Pair("C4 D4 E4 A4 B4", "C4 D4 E4 F4");
    // Three right tones less half a point for the extra B4 leave 2.5 of 4, which is 62.5 percent
    // and goes to the even 62.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 62);
    // A4 is compared with F4 and gets a direction. B4 has no partner in the question and is simply
    // wrong.
    EXPECT_THAT(Marks(lAnswer), ElementsAre(neCorrect, neCorrect, neCorrect, neTooHigh, neWrong));
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::TonesRightOfTotal, 3, 4));
}

TEST_F(UnmetredMelodyDictationEvaluator, TalliesTheRightTonesAlsoOfOneTone)
{
    const struct {
        const char *Answer, *Question, *Message;
    } cCases[] = {{"D4", "C4", "Tones right: 0 of 1."},
                  {"C4 D4", "C4", "Tones right: 1 of 1."},
                  {"C4 E4", "C4 D4", "Tones right: 1 of 2."}};
    for (const auto& lCase : cCases) {
        // A score of its own for each case keeps the voices of earlier cases out of the tally. The
        // evaluator is shared, so its counts must start afresh with each evaluation.
        test::tTestScore lScore(tTimeSignatureIndex::tsNoTime);
        auto& lAnswer = lScore.Write<tVoiceEdit>(lCase.Answer, tVoiceRole::vrAnswer);
        lAnswer.SetRelatedVoices(lScore.Write(lCase.Question, tVoiceRole::vrQuestion));
        fEvaluator.EvaluateVoiceList(lScore);
        EXPECT_EQ(fEvaluator.EvaluationMessage().toStdString(), lCase.Message) << lCase.Answer;
    }
}

class RhythmDictationEvaluator : public DictationEvaluator {
protected:
    RhythmDictationEvaluator() { fEvaluator.SetEvaluateNoteLength(true); }

    tAERhythmDictation fEvaluator;
};

TEST_F(RhythmDictationEvaluator, TakesExtraNotesOffTheRightOnes)
{
    Pair("x/4 x/8 x/8 x/2", "x/4 x/4 x/2");
    // Two notes are right and the answer has one note too many: 2 less 1 of 3 gives 33. The
    // message below still names the two right notes without the deduction.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 33);
    const tVoiceStaff& lQuestion = *fScore.QuestionVoiceFirst();
    EXPECT_THAT(Marks(lQuestion), ElementsAre(neCorrect, neWrong, neCorrect));
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::NotesRightOfTotal, 2, 3));
}

TEST_F(RhythmDictationEvaluator, AsksForTheSameKindEvenWithoutLengths)
{
    fEvaluator.SetEvaluateNoteLength(false);
    Pair("x/4 r/4 x/2", "x/4 x/4 x/2");
    // Lengths no longer matter, but a rest is still not a note, so 2 of 3 are right.
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 66);
    EXPECT_THAT(Marks(*fScore.QuestionVoiceFirst()), ElementsAre(neCorrect, neWrong, neCorrect));
}

TEST_F(RhythmDictationEvaluator, LeavesTheRestOfTheQuestionWrongWhenTheAnswerEndsEarly)
{
    const tVoiceStaff& lAnswer = Pair("x/4", "x/4 x/4 x/2");
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 33);
    // Question notes that the answer never reaches are marked wrong instead of being left
    // unevaluated.
    EXPECT_THAT(Marks(*fScore.QuestionVoiceFirst()), ElementsAre(neCorrect, neWrong, neWrong));
    EXPECT_EQ(lAnswer.QuestionRelation(), tQuestionRelation::qrWrong);
}

TEST_F(RhythmDictationEvaluator, WordsTheVerdictByTheScore)
{
    Pair("x/4 x/4 x/2", "x/4 x/4 x/2");
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 100);
    EXPECT_EQ(fEvaluator.EvaluationMessage(), Text(text::VerdictPerfect));
    // This second pair joins the first in the same score and has nothing right. The score becomes
    // the mean of 100 and 0, while the note counts run over both pairs: 3 and 0 right of 3 and 2.
    Pair("r/1", "x/2 x/2");
    EXPECT_EQ(fEvaluator.EvaluateVoiceList(fScore), 50);
    EXPECT_EQ(fEvaluator.CorrectNotes(), 3);
    EXPECT_EQ(fEvaluator.TotalNotes(), 5);
}

} // namespace
} // namespace velkora
