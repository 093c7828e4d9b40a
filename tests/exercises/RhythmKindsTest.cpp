/*
 * Puts each kind in cRhythmKinds through an exercise rig, first as a maker of playable examples
 * and then through a reset that comes before its first activation. Both tests loop over the same
 * set within one rig, so a kind also meets what the earlier kinds left in the list and in the
 * global MIDI player.
 */
#include "exercises/list/ExerciseList.h"
#include "score/lists/VoiceListEdit.h"
#include "score/lists/VoiceListRealTime.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

const tExerciseSet cRhythmKinds{excRhythmRead, excRhythmImit, excRhythmCorr};

TEST(RhythmKinds, MakePlayableExamplesWithoutTouchingTheStatistics)
{
    test::tExerciseRig lRig(cRhythmKinds);
    for (const tExerciseID lKind : cRhythmKinds) {
        SCOPED_TRACE(cExerciseShortNames.Name(lKind).toStdString());
        tExcBase& lExercise = lRig.Select(lKind);
        lRig.Customize(lKind, tExSetupBaseLegacy::CreateType(lKind));
        lExercise.SetExampleMode(true);
        for (const int lIndex : {0, 1}) {
            std::unique_ptr<tVoiceListQuestion> lExample;
            // excRhythmCorr is handed an editable voice list, the other two kinds a rhythm list;
            // MakeExample fills either one through the base class.
            if (lKind == excRhythmCorr)
                lExample = std::make_unique<tVoiceListEdit>();
            else
                lExample = std::make_unique<tVoiceListRhythm>();
            lExercise.MakeExample(*lExample, lIndex);
            const tVoiceStaffPtr lQuestion = lExample->QuestionVoiceSelected();
            ASSERT_TRUE(lQuestion);
            EXPECT_FALSE(lQuestion->IsEmpty()) << lIndex;
            EXPECT_TRUE(lQuestion->Visible());
            EXPECT_EQ(lExample->SheetParams().Staves()[0].ClefType(), tClefType::ctPercussionLine);
            // The player is shared by both examples and all three kinds. Without this call, tracks
            // of an earlier example could make the duration below positive.
            gMidiPlayer->ClearAll();
            gMidiPlayer->AddVoiceList(*lExample);
            EXPECT_GT(gMidiPlayer->GetLongestTrackDuration(), 0);
        }
        lExercise.SetExampleMode(false);
        // Two examples have been made by now, and neither may count as a question asked.
        EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
    }
}

TEST(RhythmKinds, BearAResetAndTheLossOfTheirLessonAlsoBeforeTheyWereEverShown)
{
    test::tExerciseRig lRig(cRhythmKinds);
    // Runs before the first Customize or Activate, so the list has to cope with exercises that
    // were never set up.
    lRig.List().ResetExercises();
    lRig.List().ClearLessons();
    for (const tExerciseID lKind : cRhythmKinds) {
        SCOPED_TRACE(cExerciseShortNames.Name(lKind).toStdString());
        tExcBase& lExercise = *lRig.List().Item(lKind);
        // Sets both flags on an exercise that is not yet active, so ResetExercise has something to
        // undo.
        lExercise.SetAnswered(true);
        lExercise.SetShowAnswer(true);
        lExercise.ResetExercise();

        lRig.Customize(lKind, tExSetupBaseLegacy::CreateType(lKind));
        lRig.Activate(lKind);
        lExercise.UpdateGuiFromExSetup();
        lExercise.NewQuestion();
        lExercise.StopQuestion(true, false);
        // Resets the whole list, including kinds from earlier rounds, right after a question was
        // broken off; neither an answer nor sound may remain.
        lRig.List().ResetExercises();
        EXPECT_FALSE(lExercise.Answered());
        EXPECT_FALSE(gMidiPlayer->IsPlaying());
    }
}

} // namespace
} // namespace velkora
