/*
 * Tests the exercise in which the student marks the notes where a played rhythm departs from the
 * written original. The generator's change set tells which notes are right to mark; the tests mark
 * notes in the original voice, evaluate with button 3 and compare score, texts and note verdicts.
 * They also cover the alternating playback of the two rhythms and a replay timer that runs before
 * any question exists.
 */
#include "setup/generators/rhythm/RhythmCorrection.h"
#include "exercises/TextIds.h"
#include "exercises/rhythm/ExcRhythmCorrection.h"
#include "foundation/texts/Texts.h"
#include "score/edit/VoiceEdit.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tNoteEvaluation;

class RhythmCorrection : public testing::Test {
protected:
    RhythmCorrection()
    {
        fRig.Customize(tExerciseID::excRhythmCorr, tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmCorr));
        fExercise = &dynamic_cast<tExcRhythmCorrection&>(fRig.Activate(tExerciseID::excRhythmCorr));
    }

    // The voice on which the student sets marks; Changed is the question voice that carries the
    // altered rhythm.
    tVoiceEdit& Original() const { return *fExercise->EditVoiceList()->EditVoice(); }
    tVoiceStaff& Changed() const { return *fExercise->EditVoiceList()->QuestionVoiceFirst(); }
    std::set<int> Changes() const { return fExercise->GeneratorAs<tVGRhythmCorrection>()->GetChangeIndexSet(); }
    /// The first notes of the original that were not changed.
    std::vector<int> Unchanged(int aCount) const
    {
        std::vector<int> lIndexes;
        for (int lIndex = 0; lIndex < Original().Count() && static_cast<int>(lIndexes.size()) < aCount; ++lIndex)
            if (!Changes().contains(lIndex))
                lIndexes.push_back(lIndex);
        return lIndexes;
    }

    test::tExerciseRig fRig{tExerciseSet{tExerciseID::excRhythmCorr}};
    tExcRhythmCorrection* fExercise = nullptr;
};

TEST_F(RhythmCorrection, MarkingAllChangesAndNothingElseIsRight)
{
    fRig.Click(0);
    ASSERT_FALSE(Changes().empty());
    fRig.PlayToEnd();
    for (const int lIndex : Changes())
        Original()[lIndex].SetMarked(true);
    fRig.Click(3);

    EXPECT_EQ(fExercise->Stats().LastResult(), 100.0F);
    EXPECT_TRUE(fExercise->CorrectAnswer());
    EXPECT_EQ(fExercise->EvaluationText(), Text(text::AnswerCorrect));
    // Marked changes come out correct, while notes that were rightly left alone get no verdict at
    // all.
    for (int lIndex = 0; lIndex < Original().Count(); ++lIndex)
        EXPECT_EQ(Original()[lIndex].Evaluation(), Changes().contains(lIndex) ? neCorrect : neNotEvaluated) << lIndex;
    EXPECT_TRUE(Original().IsReadOnly()) << "marks stay as they were evaluated";
    EXPECT_TRUE(Changed().Visible());
    EXPECT_EQ(Changed().StaffDestStave(), 1);
}

TEST_F(RhythmCorrection, WrongMarksCostHalfAFoundChange)
{
    struct tCase {
        bool MarkOneChange;
        int FalseMarks;
    };
    // One find and one false mark leave 100 - 50 = 50 points; three false marks alone would be
    // -150 and are held at 0. The points are then divided by the number of changes, so 50 points
    // with 2 changes score 25.
    for (const tCase lCase : {tCase{true, 1}, tCase{false, 3}}) {
        fRig.Click(0);
        fRig.PlayToEnd();
        const int lChanged = static_cast<int>(Changes().size());
        if (lCase.MarkOneChange)
            Original()[*Changes().begin()].SetMarked(true);
        for (const int lIndex : Unchanged(lCase.FalseMarks))
            Original()[lIndex].SetMarked(true);
        fRig.Click(3);

        const int lFound = lCase.MarkOneChange ? 1 : 0;
        const float lScore = std::max(100.0F * lFound - 50.0F * lCase.FalseMarks, 0.0F) / lChanged;
        EXPECT_FLOAT_EQ(fExercise->Stats().LastResult(), lScore) << lCase.FalseMarks;
        EXPECT_FALSE(fExercise->CorrectAnswer());
        const QString lFoundText = Text(text::ChangesFound, lFound, lChanged);
        // Below a score of 5 the text opens with the verdict that nothing was right, followed by
        // the count of changes found.
        EXPECT_EQ(fExercise->EvaluationText(), lScore < 5 ? Text(text::NoNoteRight) + '\n' + lFoundText : lFoundText);
        // Both cases mark at least one unchanged note, and Unchanged returns them in order, so the
        // first one is sure to have been marked.
        EXPECT_EQ(Original()[Unchanged(1).front()].Evaluation(), neWrong);
    }
}

// Button 0 plays the changed rhythm as the question and button 2 the original as its variant.
// While one of them sounds, the button that starts the other is disabled.
TEST_F(RhythmCorrection, TheOriginalAndTheChangedRhythmArePlayedInTurn)
{
    fRig.Click(0);
    tExGuiState& lGUI = fExercise->GUIState();
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piQuestionAsk);
    EXPECT_FALSE(lGUI.ButtonSetting(2).Enabled);
    fRig.PlayToEnd();
    EXPECT_TRUE(lGUI.ButtonSetting(3).Enabled);

    fRig.Click(2);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piQuestionAskVariant);
    EXPECT_FALSE(lGUI.ButtonSetting(1).Enabled);
    EXPECT_EQ(lGUI.GetIntegerValue(egpPlayingButtonIndex), 2);
    fRig.PlayToEnd();
    EXPECT_TRUE(lGUI.ButtonSetting(1).Enabled);
    EXPECT_EQ(fExercise->Flow().PlayQuestionCount(), 1) << "the original is no play of the question";
}

TEST_F(RhythmCorrection, AutomaticReplaySwitchedOnBeforeTheFirstQuestionPlaysNothing)
{
    // As the exercise options switch it on while the exercise waits for its first question.
    fExercise->ControlSettings().SetChecked(lsAutoReplayQuestion, true);
    fExercise->SharedRes().SetAutoRepeatQuestionTimerEnabled(true);
    // The extra 10 ms carry the time past the moment the timer fires. It must then find no
    // question to repeat and end up switched off.
    fRig.Play(fRig.List().ExSharedRes().AutoRepeatQuestionTimer().Interval() + 10);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_FALSE(fExercise->SharedRes().AutoRepeatQuestionTimerEnabled());
}

} // namespace
} // namespace velkora
