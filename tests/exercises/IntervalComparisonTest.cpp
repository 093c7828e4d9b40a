/*
 * Checks the interval comparison exercise from setup text to statistics. The fixture parses a
 * setup, activates the exercise, generates a question and plays it to its end; a test then answers
 * with a click on one of the two options, or lets the exercise evaluate without one. What counts
 * as right is read from the generator, so the tests hold for whichever intervals it drew. That
 * value belongs to the current question and must be fetched again after NewQuestion.
 */
#include "exercises/comparison/IntervalComparison.h"
#include "score/lists/VoiceListQuestion.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setuptext/SetupText.h"
#include "support/exercises/ExerciseRig.h"
#include "support/instruments/Probes.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tOptionIndex;
using enum tQuestionRelation;

class IntervalComparison : public testing::Test {
protected:
    // The setup has to be in place before Activate. The button probe is built after it, on the
    // manager the rig has by then, and emplace replaces a probe left by an earlier call.
    tExcIntervalComparison& Ask(const QString& aSetup)
    {
        fRig.Select(tExerciseID::excIntvalComp);
        fRig.Customize(tExerciseID::excIntvalComp, setuptext::Parse(tExerciseID::excIntvalComp, aSetup));
        fRig.Selected().UpdateGuiFromExSetup();
        fRig.Activate(tExerciseID::excIntvalComp);
        fButtons.emplace(tInstrumentType::instMultipleChoice, fRig.Manager());
        Exercise().NewQuestion();
        fRig.PlayToEnd();
        return Exercise();
    }

    tExcIntervalComparison& Exercise() { return dynamic_cast<tExcIntervalComparison&>(fRig.Selected()); }
    tMultipleChoiceOptionList& Options() { return *Exercise().VoiceList()->MultipleChoice(); }
    tVGIntervalComparison& Generator() { return *Exercise().GeneratorAs<tVGIntervalComparison>(); }
    void Choose(tOptionIndex aOption)
    {
        // The comparison serves as the item index: biButtonA gives 0 and biButtonB gives 1.
        // fButtons is dereferenced unchecked, so Ask must have run.
        fButtons->SendInstEvent(tInstEvent::ieMultipleChoiceClickPrimary, &Options().Item(aOption == biButtonB));
    }
    static tOptionIndex Other(tOptionIndex aOption) { return aOption == biButtonA ? biButtonB : biButtonA; }

    test::tExerciseRig fRig;
    // Empty until Ask fills it. Declared after fRig, so it is destroyed before the rig whose
    // manager it was given.
    std::optional<test::tProbeInstrument> fButtons;
};

TEST_F(IntervalComparison, TheLargerIntervalIsRightAndTheOptionsAreNamedOnlyOnceAnswered)
{
    Ask("items=m2,P5,P8");
    EXPECT_EQ(Exercise().GUIState().ButtonSetting(2).Caption, "Play A");
    EXPECT_EQ(Options().Item(0).Title, "A");
    EXPECT_EQ(Options().Item(1).Title, "B");
    const tOptionIndex lLarger = Generator().LargestInterval();
    Choose(lLarger);
    EXPECT_EQ(Exercise().Stats().LastResult(), 100);
    EXPECT_EQ(Exercise().EvaluationText(), "Correct");
    EXPECT_NE(Options().Item(0).Title, "A");
    EXPECT_EQ(Options().Item(lLarger == biButtonB).QuestionRelation, qrCorrect);
    EXPECT_EQ(Options().Item(lLarger == biButtonA).QuestionRelation, qrNotSelected);

    Exercise().NewQuestion();
    fRig.PlayToEnd();
    const tOptionIndex lSmaller = Other(Generator().LargestInterval());
    Choose(lSmaller);
    EXPECT_EQ(Exercise().Stats().LastResult(), 0);
    EXPECT_EQ(Options().Item(lSmaller == biButtonB).QuestionRelation, qrWrong);
    // Answers are indexed from zero, so 1 is the second question, the one just answered wrongly.
    const tAnswerDetails lDetails = Exercise().Stats().GetAnswerDetails(1);
    EXPECT_EQ(lDetails.AnswerID,
              (lSmaller == biButtonA ? Generator().QuestionChord1() : Generator().QuestionChord2()).ChordID)
        << "ids of the tone library, not places in the setup";

    // This clicks the right option on purpose: if the click were counted, the last result would
    // change from 0 to 100.
    Choose(Generator().LargestInterval());
    EXPECT_EQ(Exercise().Stats().QuestionsAnswered(), 2) << "a click after the answer only plays";
    EXPECT_EQ(Exercise().Stats().LastResult(), 0);
}

TEST_F(IntervalComparison, OneIntervalAsksNothingAndTheTimeLimitTakesNoChoiceAsWrong)
{
    fRig.Select(tExerciseID::excIntvalComp);
    fRig.Customize(tExerciseID::excIntvalComp, setuptext::Parse(tExerciseID::excIntvalComp, "items=m3,P5"));
    // One checked ID leaves no pair to compare, so NewQuestion must not count a question. The list
    // is narrowed before Activate.
    Exercise().ExerciseSetup()->AsChord()->SetCheckedIDlist({3});
    fRig.Activate(tExerciseID::excIntvalComp);
    Exercise().NewQuestion();
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 0);
    EXPECT_FALSE(Exercise().GUIState().ButtonSetting(0).Enabled);

    Ask("items=m3,P5");
    // Evaluates with no option clicked, which is what running out of time amounts to.
    Exercise().EvaluateAnswer();
    EXPECT_EQ(Exercise().Stats().LastResult(), 0);
    EXPECT_EQ(Exercise().EvaluationText(), "Wrong");
}

} // namespace
} // namespace velkora
