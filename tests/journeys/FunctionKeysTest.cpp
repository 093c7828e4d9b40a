/*
 * Drives the running program by function keys, Tab, Escape and the Notes menu, and checks what is
 * heard, counted and shown. For each test tJourney starts the program afresh, and BeginCustomised
 * leads from the home screen to a running melodic dictation. The tests wait a sound out with
 * PlaysToTheEnd before they provoke the next one, because gMidiPlayer->IsPlaying tells only that
 * something sounds, not what.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/exercise/ControlButtons.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/toolbar/NoteToolElement.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "journeys/Journey.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/VoiceStaff.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/User.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

class FunctionKeys : public test::tJourney {
protected:
    bool PlaysToTheEnd() const
    {
        // Until looks before it lets any time pass, so this is true at once when nothing sounds. A
        // test that needs the sound itself checks IsPlaying first. False means that it still
        // played after 600 steps of 100 ms, a minute.
        return Until([] { return !gMidiPlayer->IsPlaying(); });
    }
};

TEST_F(FunctionKeys, AMelodicDictationIsAskedRepeatedPlayedBackAndEvaluatedByTheFunctionKeysAndTheNotesMenu)
{
    BeginCustomised(excMelodyDict);
    tExcBase& lExercise = Exercise();

    // F5 asks, and the question sounds; F6 plays it again.
    Press(Qt::Key_F5);
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    ASSERT_TRUE(PlaysToTheEnd());
    Press(Qt::Key_F6);
    EXPECT_TRUE(gMidiPlayer->IsPlaying()) << "the repeat";
    ASSERT_TRUE(PlaysToTheEnd());
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1) << "a repeat is no new question";

    // The Notes menu holds the note tools of the dictation, and choosing one there chooses it on the toolbar.
    const tVMNoteToolbar* lToolbar = ExerciseScreen().NoteToolbar();
    ASSERT_TRUE(lToolbar);
    EXPECT_TRUE(Window().MenuAction("Menu_Notes")->isEnabled());
    QAction* lSharp = Window().MenuAction("MenuItem_NoteSharp");
    ASSERT_TRUE(lSharp);
    EXPECT_TRUE(lSharp->isVisible() && lSharp->isEnabled());
    const QAction& lTool = *lToolbar->GetNoteToolAction(tNoteToolElement::nteSharp);
    ASSERT_FALSE(lTool.isChecked());
    // The tool starts unchecked, so the first trigger must check it and the second must clear it
    // again. It ends off, before the melody is entered below.
    for (const bool lChosen : {true, false}) {
        lSharp->trigger();
        test::Settle();
        EXPECT_EQ(lTool.isChecked(), lChosen);
        EXPECT_EQ(lSharp->isChecked(), lChosen) << "the menu shows the toolbar's choice";
    }

    // The melody played on the screen's piano; F7 plays it back and F8 evaluates it.
    tInstPiano& lPiano = ExerciseScreen().Piano();
    for (const tNotePtr& lNote : *lExercise.VoiceList()->QuestionVoiceFirst()) {
        if (lNote->IsARest())
            continue;
        // The result is empty for a tone without a key, so it is checked before it is used.
        const std::optional<tRect> lKey = lPiano.Keyboard().RectByMidiTone(lNote->Tone(), true);
        ASSERT_TRUE(lKey) << "no key " << lNote->Tone();
        // A quarter of the height below the centre: 75 from the top on a key 100 high. The black
        // keys of a piano cover the upper part of the white ones, so a white key is hit surely
        // only in its lower part.
        Click(lPiano, lKey->Center() + QPoint(0, lKey->Height() / 4));
    }
    ASSERT_FALSE(lExercise.Answered());
    // The clicked keys may still sound. They must fall silent first, or IsPlaying after F7 could
    // be true because of them.
    ASSERT_TRUE(PlaysToTheEnd());
    Press(Qt::Key_F7);
    EXPECT_TRUE(gMidiPlayer->IsPlaying()) << "the student's answer is heard";
    ASSERT_TRUE(PlaysToTheEnd());
    EXPECT_FALSE(lExercise.Answered()) << "playing the answer back does not hand it in";
    Press(Qt::Key_F8);
    ASSERT_TRUE(lExercise.Answered());
    EXPECT_TRUE(lExercise.Stats().IsLastAnswerConsideredCorrect()) << lExercise.EvaluationText().toStdString();
    Picture("function-keys-evaluated");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

// F1 over the exercise screen rings its controls, and Tab then goes round the rings, never to the screen's own.
TEST_F(FunctionKeys, TabOverTheExerciseScreensHelpGoesRoundItsRings)
{
    BeginCustomised(excMelodyDict);
    // Puts the focus into the control bar before the help opens, so that the last check has a
    // place to find it again after Escape.
    ExerciseScreen().ControlBar().SetFocusedButton(0, true);
    Press(Qt::Key_F1);
    ASSERT_TRUE(tInfoLayerFrame::IsShown());
    const tInfoLayerFrame& lHelp = *tInfoLayerFrame::Instance();
    // The first Tab must land on topic 0, the second on topic 1 and the third on topic 2, in the
    // order of the help's own list.
    for (int lTab = 0; lTab < 3; ++lTab) {
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), lHelp.Topics().Items[static_cast<std::size_t>(lTab)].Control.data())
            << lTab;
        EXPECT_TRUE(lHelp.Popup().isVisible()) << lTab;
    }
    Press(Qt::Key_Escape);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
    EXPECT_TRUE(ExerciseScreen().ControlBar().isAncestorOf(QApplication::focusWidget())) << "back where it was";
}

TEST_F(FunctionKeys, AnIntervalAddedFromTheNotesMenuWaitsForTheFirstQuestion)
{
    BeginCustomised(excMelodyDict);
    QMenu* lIntervals = Window().MenuAction("MenuItem_AddInterval")->menu();
    ASSERT_TRUE(lIntervals && !lIntervals->actions().isEmpty());
    QAction& lThird = *lIntervals->actions().at(6);
    lThird.trigger();
    test::Settle();
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 0);

    Press(Qt::Key_F5);
    ASSERT_TRUE(PlaysToTheEnd());
    // Taken and counted after F5 and before the trigger, so that the comparison measures just what
    // the menu adds to this question's answer.
    const auto lAnswer = Exercise().VoiceList()->AnswerVoices().front();
    const int lBefore = lAnswer->Count();
    lThird.trigger();
    test::Settle();
    EXPECT_GT(lAnswer->Count(), lBefore) << "with a question, the menu adds the tone";
}

TEST_F(FunctionKeys, GoingHomeWhileTheQuestionPlaysSilencesItAndLeavesNoStopButtonBehind)
{
    BeginCustomised(excMelodyDict);
    tCtrlBtnHost& lBar = ExerciseScreen().ControlBar();
    Press(Qt::Key_F5);
    ASSERT_TRUE(PlaysToTheEnd());
    Press(Qt::Key_F6);
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    // The button's picture during the repeat is held against its picture after the end. Only that
    // they differ is checked, not what either shows.
    const QImage lStop = lBar.GetButton(1).grab().toImage();
    ASSERT_TRUE(PlaysToTheEnd());
    EXPECT_NE(lBar.GetButton(1).grab().toImage(), lStop) << "the playing button showed Stop, and turns back";

    Press(Qt::Key_F6);
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    // Home is clicked in the middle of the sound; once it had ended by itself, silence would prove
    // nothing.
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsHome; }));
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    // Five more seconds give a sound that was merely put off the time to begin.
    test::Advance(5000);
    test::Settle();
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "nothing starts again";
    // Asking the bar to show no Stop button changes something only when one still shows it.
    EXPECT_FALSE(lBar.SetPlayingButton(-1));

    // A second exercise must begin silent, with no playing mark left on the control bar by the
    // first.
    BeginCustomised(excMelodyDict);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_FALSE(ExerciseScreen().ControlBar().SetPlayingButton(-1));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
