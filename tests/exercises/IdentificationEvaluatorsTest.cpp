/*
 * Checks how answers to identification questions are scored, marked and worded, with voices
 * written as text and no exercise running. A setup text is parsed and given to a generator, and
 * the evaluator under test works on that generator's chord definitions, so an item id means the
 * same to both. Question and answer are then written into one score and passed to the evaluator,
 * whose score, answer id and message are compared. The interval comparison needs no definitions
 * and is used on its own.
 */
#include "exercises/evaluators/IntervalComparisonEvaluator.h"
#include "exercises/evaluators/QuestionListEvaluator.h"
#include "music/labels/Label.h"
#include "setup/generators/GeneratorFactory.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setuptext/SetupText.h"
#include "support/score/ScoreTest.h"
#include "support/setup/Tones.h"

namespace velkora {
namespace {

using enum tExerciseID;
using enum tQuestionRelation;
using test::Note;
using test::WriteVoice;

/// An evaluator that shares the definitions of a generator, as the exercises bind them.
template <class tEvaluator = tAEQuestionList>
class tBound {
public:
    // The evaluator receives a pointer to the generator's list, so the generator has to outlive
    // it. The members are declared in that order, which destroys the evaluator first.
    tBound(tExerciseID aKind, const QString& aSetup)
        : fSetup(setuptext::Parse(aKind, aSetup))
        , fGenerator(CreateVoiceGenerator(aKind))
    {
        fGenerator->SetExerciseSetup(fSetup);
        fEvaluator.Init(fSetup);
        fEvaluator.SetDefinedChords(&List().DefinedChords());
    }

    // The cast throws for a kind whose generator is not built on a question list.
    tVGQuestionList& List() { return dynamic_cast<tVGQuestionList&>(*fGenerator); }
    tEvaluator& operator*() { return fEvaluator; }
    tEvaluator* operator->() { return &fEvaluator; }

    // Turns a position in the setup text into an item id: with "items=maj,min", 0 gives the id of
    // maj and 1 that of min. A position past the end throws.
    int IDOf(int aIndexInSetup) const { return fSetup->AsChord()->CheckedIDlist().at(aIndexInSetup); }

private:
    tExSetupPtr fSetup;
    std::unique_ptr<tBasicVoiceGenerator> fGenerator;
    tEvaluator fEvaluator;
};

class IdentificationEvaluators : public test::tScoreTest {
protected:
    IdentificationEvaluators() { fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime); }

    tVoiceStaff& Question(const QString& aText) { return fScore.Write(aText, tVoiceRole::vrQuestion); }
    tVoiceEdit& Answer(const QString& aText) { return fScore.Write<tVoiceEdit>(aText, tVoiceRole::vrAnswer); }

    test::tScopedToneLibrary fTones;
};

TEST_F(IdentificationEvaluators, ASungIntervalCountsInAnyOctaveByThePitchClassOfItsSecondTone)
{
    tBound lEvaluator(excIntvalSing, "items=P5");
    const tVoiceStaff& lQuestion = Question("C4 G4");
    const struct {
        const char* Answer;
        // A single tone is taken as the second tone, so G in any octave earns 2. Two tones are
        // compared as an interval from the given root: D5 A5 is a fifth as well, but on the wrong
        // root, and earns 0. A third tone spoils the answer.
        int Count;
    } cCases[] = {{"G3", 2}, {"G5", 2}, {"E4", 0}, {"C5 G5", 2}, {"C5 F5", 0}, {"D5 A5", 0}, {"C4 G4 C5", 0}};
    for (const auto& lCase : cCases) {
        tVoiceEdit& lAnswer = Answer(lCase.Answer);
        EXPECT_EQ(lEvaluator->GetCorrectPitchCount(&lAnswer, &lQuestion, true, false), lCase.Count) << lCase.Answer;
    }
}

TEST_F(IdentificationEvaluators, ASungAnswerIsCompleteOnceTheToneThatWasNotGivenIsThere)
{
    tBound lEvaluator(excIntvalSing, "items=P5");
    const tVoiceStaff& lQuestion = Question("C4 G4");
    // C5 only repeats the root that was given, so the answer is still incomplete. E4 completes it
    // by tone count although it is wrong, but does not satisfy the mode that waits for the correct
    // answer; G2 does, in another octave.
    EXPECT_FALSE(lEvaluator->CheckAutoEvaluation(tAutoAnswerFileV6::aaToneCount, &Answer("C5"), &lQuestion));
    EXPECT_TRUE(lEvaluator->CheckAutoEvaluation(tAutoAnswerFileV6::aaToneCount, &Answer("E4"), &lQuestion));
    EXPECT_FALSE(lEvaluator->CheckAutoEvaluation(tAutoAnswerFileV6::aaCorrectAnswer, &Answer("E4"), &lQuestion));
    EXPECT_TRUE(lEvaluator->CheckAutoEvaluation(tAutoAnswerFileV6::aaCorrectAnswer, &Answer("G2"), &lQuestion));
}

TEST_F(IdentificationEvaluators, AChordIsRightInAnyOctaveAndAWrongOneIsNamed)
{
    tBound lEvaluator(excChordId, "items=maj,min");
    Question("C4+E4+G4").SetStaffBlockChords(true);
    // No question was drawn by the generator here, so the id to judge against is set by hand.
    lEvaluator->SetQuestionChordID(lEvaluator.IDOf(0));
    lEvaluator->SetAnyOctave(true);

    EXPECT_EQ(lEvaluator->EvaluateVoice(Answer("C5+E5+G5"), fScore), 100);
    EXPECT_EQ(lEvaluator->AnswerID(), lEvaluator.IDOf(0));
    EXPECT_THAT(lEvaluator->EvaluationMessage().toStdString(), testing::StartsWith("Correct: "));

    tVoiceEdit& lMinor = Answer("C4+Eb4+G4");
    EXPECT_EQ(lEvaluator->EvaluateVoice(lMinor, fScore), 0);
    EXPECT_EQ(lEvaluator->AnswerID(), lEvaluator.IDOf(1));
    EXPECT_EQ(lMinor.QuestionRelation(), qrWrong);
    const QStringList lLines = lEvaluator->EvaluationMessage().split('\n');
    ASSERT_EQ(lLines.size(), 2);
    EXPECT_TRUE(lLines[0].startsWith("Your answer")) << lLines[0];
    EXPECT_TRUE(lLines[1].startsWith("Correct answer")) << lLines[1];

    // These tones match neither item, so the id is -1 and the message has no second line with a
    // name.
    EXPECT_EQ(lEvaluator->EvaluateVoice(Answer("C4+Db4+D4"), fScore), 0);
    EXPECT_EQ(lEvaluator->AnswerID(), -1);
    EXPECT_FALSE(lEvaluator->EvaluationMessage().contains('\n')) << "an answer that is no item is not named";
}

TEST_F(IdentificationEvaluators, AProgressionInPercentCountsRootsAndQualitiesOfTheChordsThatWereNotGiven)
{
    tBound<tAEChordProgression> lEvaluator(excChordProg, "items=i-bVI-bVII-i");
    Question("C4:m Ab3:maj Bb3:maj C4:m");
    lEvaluator->SetUsePercentEvaluation(true);
    // With the first chord left out, three chords give six points, one for each root and each
    // quality, and fractions are cut off. One wrong quality leaves 5 of 6, or 83. The third row
    // keeps 4 of 6, or 66, and the last only the final minor quality, 1 of 6, or 16.
    lEvaluator->SetSkipFirstTone(true);
    const struct {
        const char* Answer;
        int Score;
    } cCases[] = {{"C4:m Ab3:maj Bb3:maj C4:m", 100},
                  {"C4:m Ab3:maj Bb3:m C4:m", 83},
                  {"C4:m Ab3:m A3:maj C4:m", 66},
                  {"C4:m D4:m E4:m A3:m", 16}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(lEvaluator->EvaluateVoice(Answer(lCase.Answer), fScore), lCase.Score) << lCase.Answer;
    // The message belongs to the last row and, unlike the score, includes the given chord: its
    // root is the one right root, and its quality and that of the last chord are the two right
    // ones.
    EXPECT_EQ(lEvaluator->EvaluationMessage(), "1 of 4 roots is right - 2 of 4 chord qualities are right.");

    lEvaluator->SetUsePercentEvaluation(false);
    // Without percentages a single wrong quality costs the whole score, while the message still
    // counts the parts that are right.
    EXPECT_EQ(lEvaluator->EvaluateVoice(Answer("C4:m Ab3:maj Bb3:m C4:m"), fScore), 0);
    EXPECT_TRUE(lEvaluator->EvaluationMessage().endsWith("All roots are right - 3 of 4 chord qualities are right."));
}

TEST_F(IdentificationEvaluators, AShortWrongProgressionNamesTheCorrectOneBeforeTheAnswer)
{
    tBound<tAEChordProgression> lEvaluator(excChordProg, "items=IV-V-I");
    Question("F4:maj G4:maj C4:maj");
    EXPECT_EQ(lEvaluator->EvaluateVoice(Answer("F4:maj G4:maj A4:m"), fScore), 0);
    const QStringList lLines = lEvaluator->EvaluationMessage().split('\n');
    ASSERT_EQ(lLines.size(), 2);
    // Both progressions share the first line, so they are taken apart at the full stop between
    // them; the second line holds the counts. A4:m misses both the root and the quality of the
    // last chord, which leaves 2 of 3 each.
    const QStringList lSentences = lLines[0].split(". ");
    ASSERT_EQ(lSentences.size(), 2) << lLines[0];
    EXPECT_TRUE(lSentences[0].startsWith("Correct answer: ")) << lLines[0];
    EXPECT_TRUE(lSentences[1].startsWith("Your answer: ")) << lLines[0];
    EXPECT_EQ(lLines[1], "2 of 3 roots are right - 2 of 3 chord qualities are right.");
}

TEST_F(IdentificationEvaluators, AComparisonMarksTheLargerIntervalCorrectAndAWrongChoiceWrong)
{
    tVoiceStaff& lQuestion = Question("C4+E4 D4+A4");
    // The label gives the evaluator something to restyle, and the check of its style below
    // dereferences it.
    lQuestion[0].SetNoteLabel("A");
    tAEIntervalComparison lEvaluator;
    lEvaluator.SetQuestionOption(tOptionIndex::biButtonB);
    lEvaluator.SetUserAnswerOption(tOptionIndex::biButtonA);
    EXPECT_EQ(lEvaluator.EvaluateVoice(lQuestion, fScore), 0);
    // The notes come in pairs, first the third of button A, then the fifth of button B. The chosen
    // pair turns wrong and the larger one correct.
    EXPECT_EQ(test::EachNote(lQuestion, &tNote::QuestionRelation),
              (std::vector{qrWrong, qrWrong, qrCorrect, qrCorrect}));
    EXPECT_EQ(lQuestion[0].NoteLabel()->Style(), tLabelStyle::lsWrong);

    lEvaluator.SetUserAnswerOption(tOptionIndex::biButtonB);
    EXPECT_EQ(lEvaluator.EvaluateVoice(lQuestion, fScore), 100);
    // The same voice is evaluated again, so the marks of the first verdict have to be overwritten:
    // the pair marked wrong before is now qrSelected.
    EXPECT_EQ(test::EachNote(lQuestion, &tNote::QuestionRelation),
              (std::vector{qrSelected, qrSelected, qrCorrect, qrCorrect}));

    lEvaluator.SetUserAnswerOption(tOptionIndex::biNone);
    EXPECT_EQ(lEvaluator.EvaluateVoice(lQuestion, fScore), 0) << "time ran out";
}

} // namespace
} // namespace velkora
