#include "controls/buttons/SkinBtnIcon.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/micwizard/MicTuningFrame.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

#include <QLabel>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// A computer without a sound card, a microphone or a MIDI port.
class NoDevices : public test::tJourney {
protected:
    NoDevices()
    {
        fDevices.Audio.SetInputs({});
        fDevices.Audio.SetOutputs({});
        fDevices.Midi.SetInputs({});
        fDevices.Midi.SetOutputs({});
        Restart();
    }
};

TEST_F(NoDevices, TheProgramStartsQuietlyAnExerciseRunsAndTheMicrophoneSaysItIsMissing)
{
    EXPECT_EQ(Window().GetWindowShowing(), tWindowShowing::wsHome);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    BeginCustomised(excIntvalId);
    Press(Qt::Key_F5);
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 1);
    ASSERT_TRUE(Until([] { return !gMidiPlayer->IsPlaying(); })) << "a silent player still reaches its end";
    Click(ExerciseScreen().MultipleChoice().Button(0));
    EXPECT_TRUE(Exercise().Answered());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // Singing asks for the microphone: the wizard says that there is none, and skipping it starts the exercise,
    // which tells once why it cannot listen.
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsHome; }));
    BeginCustomised(excIntvalSing);
    const auto lWizard = [&] {
        const tMicTuningFrame* lFrame = tMicTuningFrame::Instance();
        return lFrame && Window().PopUp().isVisible() ? lFrame : nullptr;
    };
    ASSERT_TRUE(Until([&] { return lWizard() != nullptr; }));
    EXPECT_THAT(lWizard()->SubTitle().text().toStdString(), testing::HasSubstr("No microphone was found."));
    Picture("no-microphone");
    Click(lWizard()->HelpButton());
    // The wizard moves its pages on the display's time, which the journey's clock does not drive.
    ASSERT_TRUE(Until([&] {
        tMicTuningFrame::Instance()->FinishAnimations();
        return lWizard()->Skip().isVisible();
    })) << "the second page offers to skip";
    Click(lWizard()->Skip());
    ASSERT_TRUE(Until([&] { return !lWizard() && Exercise().ExerciseState() == tExerciseState::esSelectedActive; }));
    EXPECT_FALSE(gAudioInput->IsRecording());
    const QStringList lReports = test::TakeReports();
    ASSERT_EQ(lReports.size(), 1);
    EXPECT_THAT(lReports[0].toStdString(), testing::HasSubstr("No microphone was found."));
    Press(Qt::Key_F5);
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 1) << "the question is asked all the same";
}

} // namespace
} // namespace velkora
