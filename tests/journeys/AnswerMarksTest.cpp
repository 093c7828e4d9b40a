/*
 * Answers a chord exercise wrongly on the real exercise screen and checks the colours of the
 * frames around the chosen and the right option. The colours are read from a grabbed picture of
 * the answer area, once before the click and again after the marks have settled.
 */
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/buttons/SkinBtnFramed.h"
#include "journeys/Journey.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "setup/generators/identification/QuestionList.h"
#include "sound/player/MidiPlayer.h"
#include "support/User.h"

#include <QImage>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

class AnswerMarks : public test::tJourney {
protected:
    /// The colour of the frame that the answer area paints around the option's button, just left of its middle.
    QColor FrameColour(int aOption) const
    {
        tInstMultipleChoice& lChoice = ExerciseScreen().MultipleChoice();
        const QImage lPicture = lChoice.grab().toImage();
        const QRect lButton = lChoice.Button(aOption).geometry();
        const qreal lScale = lPicture.devicePixelRatio();
        // The point lies in the middle of the frame's thickness, one pixel further out: with a
        // button at 100 and a thickness of 6 it is 100 - 3 - 1 = 96.
        const QPoint lFrame(lButton.left() - tCtrlSkinBtnFramed::cDefaultFrameThickness / 2 - 1, lButton.center().y());
        // Geometry is in logical pixels and the picture in device pixels, so at a ratio of 2 the x
        // of 96 becomes 192.
        return lPicture.pixelColor((QPointF(lFrame) * lScale).toPoint());
    }
};

TEST_F(AnswerMarks, AWrongChordIsDrawnRedBesideTheRightOneInGreen)
{
    BeginCustomised(excChordId);
    Press(Qt::Key_F5);
    ASSERT_TRUE(Until([] { return !gMidiPlayer->IsPlaying(); }));

    const tMultipleChoiceOptionList* lOptions = Exercise().VoiceList()->MultipleChoice();
    const auto* lList = Exercise().GeneratorAs<tVGQuestionList>();
    ASSERT_TRUE(lOptions && lList);
    int lRight = -1;
    int lWrong = -1;
    // The conditional picks the variable that is assigned. Of several wrong options the last one
    // stays: with four options and the right one at 2, lWrong ends as 3.
    for (int lIndex = 0; lIndex < lOptions->Count(); ++lIndex)
        (lOptions->Item(lIndex).OptionID == lList->QuestionChordID() ? lRight : lWrong) = lIndex;
    ASSERT_GE(lRight, 0);
    ASSERT_GE(lWrong, 0);
    // Must be read before the click, as the reference for an unmarked frame.
    const QColor lUnmarked = FrameColour(lWrong);

    Click(ExerciseScreen().MultipleChoice().Button(lWrong));
    ASSERT_TRUE(Exercise().Answered());
    EXPECT_FALSE(Exercise().Stats().IsLastAnswerConsideredCorrect());
    // The right answer blinks for a second, and then both frames stay.
    ASSERT_TRUE(Until([&] { return ExerciseScreen().MultipleChoice().Button(lRight).FrameIsVisible(); }));
    Pause();
    Pause();
    Picture("chord-marked");
    const QColor lRed = FrameColour(lWrong);
    const QColor lGreen = FrameColour(lRight);
    EXPECT_NE(lRed, lUnmarked);
    // Compares channels instead of exact colours, so that the shade may vary as long as red or
    // green clearly leads.
    EXPECT_GT(lRed.red(), 2 * lRed.green()) << lRed.name().toStdString();
    EXPECT_GT(lGreen.green(), lGreen.red()) << lGreen.name().toStdString();
    EXPECT_GT(lGreen.green(), lGreen.blue()) << lGreen.name().toStdString();
    EXPECT_THAT(Exercise().EvaluationText().toStdString(), testing::Not(testing::IsEmpty()));
    // A message shown to the user along the way would be an error even if the marks are right.
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
