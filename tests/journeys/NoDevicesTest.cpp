/*
 * Runs exercises on a computer whose lists of audio and MIDI devices are all empty. One test
 * answers a listening question, then starts a singing exercise by skipping the microphone wizard;
 * the other leaves the wizard of a melody exercise with Escape and checks the layout around the
 * message box that follows. In both, the exercise ends up active and the missing microphone is
 * reported exactly once, which is why the reports are taken and counted at the end.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/meters/Microphone.h"
#include "dialogs/QtPresenter.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/micwizard/MicTuningFrame.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// A computer without a sound card, a microphone or a MIDI port.
class NoDevices : public test::tJourney {
protected:
    // The base journey is already constructed when the lists are emptied, so the restart is what
    // makes the program start up without devices.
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
    // Waits for the playback to end before answering, so the click falls after the question and
    // not into it.
    ASSERT_TRUE(Until([] { return !gMidiPlayer->IsPlaying(); })) << "a silent player still reaches its end";
    // Any button will do: the test asks only that an answer is accepted, not that it is right.
    Click(ExerciseScreen().MultipleChoice().Button(0));
    EXPECT_TRUE(Exercise().Answered());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // Singing asks for the microphone: the wizard says that there is none, and skipping it starts the exercise,
    // which tells once why it cannot listen.
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsHome; }));
    BeginCustomised(excIntvalSing);
    // Existence alone does not mean that the wizard shows, so the frame counts only while the
    // popup is visible as well. A null result therefore also serves below as the sign that the
    // wizard has gone.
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
        // Each poll completes the page's movement before looking for the skip button. `lWizard`
        // hands out a pointer to const, so the call goes through the instance.
        tMicTuningFrame::Instance()->FinishAnimations();
        return lWizard()->Skip().isVisible();
    })) << "the second page offers to skip";
    Click(lWizard()->Skip());
    ASSERT_TRUE(Until([&] { return !lWizard() && Exercise().ExerciseState() == tExerciseState::esSelectedActive; }));
    EXPECT_FALSE(gAudioInput->IsRecording());
    const QStringList lReports = test::TakeReports();
    // Fatal, since the next line reads the first entry and an empty list has none.
    ASSERT_EQ(lReports.size(), 1);
    EXPECT_THAT(lReports[0].toStdString(), testing::HasSubstr("No microphone was found."));
    Press(Qt::Key_F5);
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 1) << "the question is asked all the same";
}

/// The message box that stands over the window, if one does.
QMessageBox* OpenBox()
{
    // Looks through all top-level windows, because the box is a window of its own and not found
    // inside the main one. Hidden boxes are passed over, so null means that none is showing.
    for (QWidget* lWindow : QApplication::topLevelWidgets())
        if (auto* lBox = dynamic_cast<QMessageBox*>(lWindow); lBox && lBox->isVisible())
            return lBox;
    return nullptr;
}

TEST_F(NoDevices, TheMicrophoneSetUpOfAMelodyFitsTheWindowAndTheBoxThatFollowsStandsClearOfTheHints)
{
    BeginCustomised(excMelodyRead);
    const auto lWizard = [&]() -> tMicTuningFrame* {
        tMicTuningFrame* lFrame = tMicTuningFrame::Instance();
        return lFrame && Window().PopUp().isVisible() ? lFrame : nullptr;
    };
    ASSERT_TRUE(Until([&] { return lWizard() != nullptr; }));
    // The panel stands on the window's bottom edge, and its way on shows whole in the smallest window as in a large
    // one.
    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        SCOPED_TRACE(lSize.width());
        Window().resize(lSize);
        // The window and the wizard animate separately; both must come to rest, or the rectangles
        // below would be measured halfway through a move.
        Window().FinishAnimations();
        lWizard()->FinishAnimations();
        test::Settle();
        // Turns a widget's place into the main window's coordinates, whatever its depth. A button
        // at (100, 50) in a panel that starts at (0, 400) gives a rectangle from (100, 450).
        const auto lOnWindow = [&](const QWidget& aWidget) {
            return QRect(aWidget.mapTo(&Window(), QPoint(0, 0)), aWidget.size());
        };
        EXPECT_TRUE(Window().rect().contains(lOnWindow(lWizard()->MainPanel())));
        // `bottom()` is the last row inside a rectangle, 642 for a window 643 high, and both sides
        // count it the same way.
        EXPECT_EQ(lOnWindow(lWizard()->MainPanel()).bottom(), Window().rect().bottom());
        ASSERT_TRUE(lWizard()->HelpButton().isVisible());
        EXPECT_TRUE(Window().rect().contains(lOnWindow(lWizard()->HelpButton())));
        EXPECT_TRUE(Window().rect().contains(lOnWindow(lWizard()->Microphone())));
    }
    Picture("melody-no-microphone");

    // The desktop's own message box, as the program shows it.
    tQtPresenter lDesktop;
    // From here a real `QMessageBox` appears, which the test has to find and answer itself.
    SetPresenter(&lDesktop);
    Press(Qt::Key_Escape);
    // Both conditions are needed: the wizard has to be gone and the box on screen. They also make
    // sure that `OpenBox` has something to return on the next line.
    ASSERT_TRUE(Until([&] { return !lWizard() && OpenBox(); })) << "Escape leaves the set-up, and the box follows";
    QMessageBox& lBox = *OpenBox();
    EXPECT_THAT(lBox.text().toStdString(), testing::HasSubstr("No microphone was found."));
    for (const QSize lSize : {QSize(972, 643), QSize(1440, 900)}) {
        SCOPED_TRACE(lSize.width());
        Window().resize(lSize);
        test::Settle();
        EXPECT_FALSE(ExerciseScreen().LayoutInstructionsHere().isVisible()) << "the hint would stand in the box";
        EXPECT_FALSE(ExerciseScreen().LayoutExOptionsHere().isVisible());
        // The box stands in the middle of the window.
        QImage lPicture = Window().grab().toImage();
        QPainter lPainter(&lPicture);
        // The box is a separate window, so grabbing the main window leaves it out; it is painted
        // into the picture by hand. A box 400 pixels wide in a picture of 972 starts at (972 -
        // 400) / 2 = 286.
        const QPixmap lBoxPicture = lBox.grab();
        lPainter.drawPixmap((lPicture.width() - lBoxPicture.width()) / 2,
                            (lPicture.height() - lBoxPicture.height()) / 2, lBoxPicture);
        // Painting has to be finished before the image is read for saving.
        lPainter.end();
        test::SavePicture(
            lPicture,
            QString("screens/journeys/melody-no-microphone-box-%1x%2").arg(lSize.width()).arg(lSize.height()));
    }
    lBox.button(QMessageBox::Ok)->click();
    ASSERT_TRUE(Until([&] { return !OpenBox(); }));
    // Done while `lDesktop` still exists, so that the program is not left with a pointer to a
    // local object.
    SetPresenter(&test::User());
    EXPECT_TRUE(ExerciseScreen().LayoutInstructionsHere().isVisible()) << "the hints come back once it is read";
    EXPECT_EQ(Exercise().ExerciseState(), tExerciseState::esSelectedActive);
    const QStringList lReports = test::TakeReports();
    ASSERT_EQ(lReports.size(), 1);
    EXPECT_THAT(lReports[0].toStdString(), testing::HasSubstr("No microphone was found."));
}

} // namespace
} // namespace velkora
