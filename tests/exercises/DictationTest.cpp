/*
 * Drives whole dictation exercises through the rig, as a student would with the buttons, and
 * checks the score sheet, the playback, the statistics and the settings afterwards. Start sets up
 * and activates an exercise and plays its first question to the end, so a test begins with a
 * question waiting for an answer. Answers are written straight into the answer voices. In these
 * tests button 0 asks a new question, 1 plays the question, 2 plays the answer and 3 evaluates.
 * The last test makes examples without clicking any button.
 */
#include "exercises/TextIds.h"
#include "exercises/dictation/ExcDictation.h"
#include "foundation/streams/Stream.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"
#include "support/score/VoiceText.h"
#include "support/setup/Setups.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

class Dictation : public test::tSetupTest {
protected:
    /// As the kernel starts a customised exercise, and asks its first question.
    tExcDictation& Start(tExerciseID aKind, const QString& aSetup)
    {
        // The exercise screen listens to the settings that come and go with the question.
        fRig.List().Item(aKind)->ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
        // The setup has to be in place before activation, and the exercise must be active before
        // button 0 can ask a question.
        fRig.Customize(aKind, Setup(aKind, aSetup));
        auto& lExercise = dynamic_cast<tExcDictation&>(fRig.Activate(aKind));
        lExercise.UpdateGuiFromExSetup();
        fRig.Click(0);
        // Playing to the end brings the flow to rest, so that the next click does not land in the
        // middle of the first playback.
        fRig.PlayToEnd();
        return lExercise;
    }

    static tVoiceListEdit& Score(const tExcDictation& aExercise) { return *aExercise.GetVoiceList(); }

    /// Writes each answer as its question, or as a wrong one.
    static void Answer(tExcDictation& aExercise, bool aRight)
    {
        for (const tVoiceStaffPtr& lAnswer : Score(aExercise).AnswerVoices()) {
            // The question voice is reached through its answer, so each voice of a duet gets its
            // own text.
            const tVoiceStaffPtr lQuestion = lAnswer->RelatedVoice();
            QString lText = test::VoiceText(*lQuestion);
            // The pattern matches a note name, its accidentals and the octave digit, and leaves
            // the durations: a text such as "C#4/4 D4/2" becomes "A5/4 A5/2". The wrong answer
            // therefore differs in pitch but keeps the right rhythm. Rhythm voices have no note
            // names to replace, so a rhythm test writes its wrong answer itself.
            if (!aRight)
                lText.replace(QRegularExpression("[A-G][#b]*[0-9]"), "A5");
            test::WriteVoice(*lAnswer, lText);
        }
    }

    static QString FirstLabel(const tVoiceListEdit& aScore, int aStave)
    {
        const tLabelStave* lLabel = aScore.SheetParams().Staves()[aStave].StaveLabel();
        // A stave without a label gives an empty string, so a missing label fails the comparison
        // instead of crashing the test.
        return lLabel ? lLabel->Caption() : QString();
    }

    test::tExerciseRig fRig;
};

TEST_F(Dictation, ShowsTheCorrectVoiceUnderEachWrongAnswerAndStartsTheNextQuestionFromTheOriginalStaves)
{
    tExcDictation& lExercise = Start(excMelodyDict, "score=Duet voice=1,2");
    tVoiceListEdit& lScore = Score(lExercise);
    ASSERT_EQ(lScore.QuestionVoices().size(), 2U);
    // Taken before the evaluation, which adds staves, so that both the growth and the later return
    // can be measured against it.
    const int lStaves = lScore.SheetParams().Staves().Count();

    Answer(lExercise, false);
    fRig.Click(3);

    // Both voices are wrong, and each gets one extra stave for its solution.
    EXPECT_EQ(lScore.SheetParams().Staves().Count(), lStaves + 2);
    for (const tVoiceStaffPtr& lAnswer : lScore.AnswerVoices()) {
        const tVoiceStaffPtr lQuestion = lAnswer->RelatedVoice();
        EXPECT_TRUE(lQuestion->Visible());
        // The solution goes directly below its answer. Inserting a stave under the first voice
        // therefore also moves the second voice down by one.
        EXPECT_EQ(lQuestion->StaffDestStave(), lAnswer->StaffDestStave() + 1);
        EXPECT_EQ(FirstLabel(lScore, lAnswer->StaffDestStave()), Text(text::YourAnswer));
        EXPECT_EQ(FirstLabel(lScore, lQuestion->StaffDestStave()), Text(text::TheCorrectAnswer));
    }
    EXPECT_LT(lExercise.Stats().LastResult(), 100);
    // The score is in C, so the answer is spelled as it is written.
    EXPECT_EQ(lScore.Key().PreferredAccidentalMethod(), tPreferredAccidentalMethod::pamCustom);

    fRig.Click(0);
    fRig.PlayToEnd();
    // The next question has to undo the inserted staves. If they stayed, each wrong answer would
    // make the sheet longer and the voices would drift away from their staves.
    EXPECT_EQ(lScore.SheetParams().Staves().Count(), lStaves);
    std::vector<int> lAnswerStaves;
    for (const tVoiceStaffPtr& lAnswer : lScore.AnswerVoices()) {
        lAnswerStaves.push_back(lAnswer->StaffDestStave());
        EXPECT_FALSE(lAnswer->RelatedVoice()->Visible());
        // Once hidden again, the question shares the stave of its answer, on staves 0 and 1 as at
        // the start.
        EXPECT_EQ(lAnswer->RelatedVoice()->StaffDestStave(), lAnswer->StaffDestStave());
    }
    EXPECT_THAT(lAnswerStaves, testing::ElementsAre(0, 1));
}

TEST_F(Dictation, LabelsARightAnswerAndEvaluatesItOnce)
{
    tExcDictation& lExercise = Start(excMelodyDict, "score=Duet voice=1,2");
    tVoiceListEdit& lScore = Score(lExercise);
    const int lStaves = lScore.SheetParams().Staves().Count();

    Answer(lExercise, true);
    fRig.Click(3);
    // The second click must not count: the statistics below still hold a single answered question.
    fRig.Click(3);

    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    EXPECT_TRUE(lExercise.CorrectAnswer());
    // A right answer needs no solution below it, so no stave is added and the answer's own stave
    // carries the label of the correct answer.
    EXPECT_EQ(lScore.SheetParams().Staves().Count(), lStaves);
    EXPECT_EQ(FirstLabel(lScore, 0), Text(text::TheCorrectAnswer));
    EXPECT_EQ(lExercise.EvaluationText(), Text(text::VerdictPerfect));
}

TEST_F(Dictation, PlaysTheQuestionWithoutTheAnswerAndTheAnswerAlone)
{
    tExcDictation& lExercise = Start(excMelodyDict, "score=Duet voice=1,2");
    Answer(lExercise, false);
    fRig.Click(2);
    // Mute is compared with the role of every voice, so this checks both that the question is
    // silent and that the answer is heard.
    for (const tVoiceStaffPtr& lVoice : Score(lExercise))
        EXPECT_EQ(lVoice->Mute(), lVoice->IsQuestionVoice()) << lVoice->VoiceName().toStdString();
    fRig.PlayToEnd();
    fRig.Click(1);
    for (const tVoiceStaffPtr& lVoice : Score(lExercise))
        EXPECT_EQ(lVoice->Mute(), lVoice->IsAnswerVoice()) << lVoice->VoiceName().toStdString();
    fRig.PlayToEnd();
}

TEST_F(Dictation, ANewRhythmQuestionPlaysOnThePlayButtonThatThePlayLimitHadClosed)
{
    tExcDictation& lExercise = Start(excRhythmDict, "bars=2");
    lExercise.ControlSettings().SetEnabled(tControlledSetting::lsMaxPlayQuestion, true);
    // The limit comes after the first question has been played, so the next click on button 0 asks
    // a question whose single automatic playback uses it up.
    lExercise.SetMaxPlayQuestion(1);
    fRig.Click(0);
    fRig.PlayToEnd();
    ASSERT_FALSE(lExercise.GUIState().ButtonSetting(1).Enabled) << "played as often as it may";
    ASSERT_TRUE(lExercise.GUIState().ButtonSetting(0).Enabled);
    // A new question starts a new count, so the play button must open again at once, while the
    // question is still sounding.
    fRig.Click(0);
    EXPECT_TRUE(lExercise.GUIState().ButtonSetting(1).Enabled);
    // Button 0 was clicked, but the playback belongs to button 1, which is the one shown as
    // playing.
    EXPECT_EQ(lExercise.GUIState().GetIntegerValue(egpPlayingButtonIndex), 1);
    fRig.PlayToEnd();
}

TEST_F(Dictation, PlaysTheKeyAloneOnRequestWithoutCountingAPlay)
{
    tExcDictation& lExercise = Start(excMelodyDict, "");
    // Asking the first question has already played it, so the test compares with this count
    // instead of with zero.
    const int lPlays = lExercise.Flow().PlayQuestionCount();
    fRig.List().Action_PlayTonicExecute();
    // The key runs as a lead-in and not as a question, which is why it leaves the play count and
    // the answer state alone.
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piLeadIn);
    EXPECT_TRUE(lExercise.Flow().FirstSectionIs(tFlowSectionIdentifier::fbiPlayTonicTones)) << "no count-in";
    EXPECT_GT(gMidiPlayer->GetLongestTrackDuration(), 0);
    fRig.PlayToEnd();
    EXPECT_EQ(lExercise.Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_EQ(lExercise.Flow().PlayQuestionCount(), lPlays);
    EXPECT_FALSE(lExercise.Answered());
}

TEST_F(Dictation, StoresTheAnswerWithItsScore)
{
    tExcDictation& lExercise = Start(excMelodyDict, "score=Duet voice=1,2");
    Answer(lExercise, false);
    fRig.Click(3);
    const tAnswerDetails lDetails = lExercise.Stats().GetAnswerDetails(0);
    EXPECT_EQ(lDetails.EvaluationText, lExercise.EvaluationText());
    EXPECT_EQ(lDetails.QuestionPlayCount, lExercise.Flow().PlayQuestionCount());

    tVoiceListEdit lStored;
    // Set on the receiving list before it reads, because the stored score holds two answer voices.
    lStored.SetCanHaveMultiVoiceEvaluation(true);
    tMemoryStream lStream(lDetails.VoiceListStream);
    bool lUnknown = false;
    ASSERT_TRUE(lStored.ReadStream(lStream, lUnknown));
    ASSERT_EQ(lStored.AnswerVoices().size(), 2U);
    // The voices are compared as text, so the notes must survive the stream, whatever objects hold
    // them.
    EXPECT_EQ(test::VoiceText(*lStored.AnswerVoices()[0]), test::VoiceText(*Score(lExercise).AnswerVoices()[0]));
}

TEST_F(Dictation, HidesTheFirstToneOfAQuestionOfOneTone)
{
    Start(excMelodyDict, "tones=1");
    // With one tone, showing the first would give the whole answer away. A value of false means
    // forced off, and an empty optional means that the student may choose again.
    EXPECT_EQ(fRig.Host.Forced[lsShowFirstTone], std::optional<bool>(false));
    fRig.Customize(excMelodyDict, Setup(excMelodyDict, "tones=4"));
    // The new setup shows its effect on the setting with the next question, so one has to be asked
    // first.
    fRig.Click(0);
    EXPECT_EQ(fRig.Host.Forced[lsShowFirstTone], std::nullopt);
}

TEST_F(Dictation, ShowsTheRhythmBelowAWrongRhythm)
{
    tExcDictation& lExercise = Start(excRhythmDict, "bars=2");
    tVoiceListEdit& lScore = Score(lExercise);
    const tVoiceStaffPtr lAnswer = lScore.AnswerVoiceFirst();
    ASSERT_TRUE(lAnswer);
    // Two bars of rests fill the length of the question without a single right note, which gives 0
    // and a message of its own.
    test::WriteVoice(*lAnswer, "r/1 | r/1");
    fRig.Click(3);
    EXPECT_EQ(lExercise.Stats().LastResult(), 0);
    EXPECT_EQ(lScore.SheetParams().Staves().Count(), 2);
    EXPECT_TRUE(lAnswer->RelatedVoice()->Visible());
    EXPECT_EQ(lExercise.EvaluationText(), Text(text::NoNoteRight));
}

TEST_F(Dictation, EvaluatesAPitchOnlyAnswerByItselfOnceItHasAllItsTones)
{
    tExcDictation& lExercise = Start(excMelodyDict, "tones=4");
    lExercise.ControlSettings().SetIntegerValue(lsAutoAnswer, Ordinal(tAutoAnswerFileV6::aaToneCount));
    const tVoiceStaffPtr lAnswer = Score(lExercise).AnswerVoiceFirst();
    ASSERT_TRUE(lAnswer);
    test::WriteVoice(*lAnswer, "C4 D4 E4");
    // The test sends the event that a manager sends after an edit. Three of four tones do not
    // trigger the evaluation, but the student can already ask for it with button 3.
    lExercise.ManagerEvent(*fRig.Manager(), tManagerEvent::meVoiceChanged, {}, 0);
    EXPECT_FALSE(lExercise.Answered());
    EXPECT_TRUE(lExercise.GUIState().ButtonSetting(3).Enabled);

    // The tone count alone decides here, so the test need not know the question, and it leaves the
    // score unchecked.
    test::WriteVoice(*lAnswer, "C4 D4 E4 F4");
    lExercise.ManagerEvent(*fRig.Manager(), tManagerEvent::meVoiceChanged, {}, 0);
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
}

TEST_F(Dictation, WithoutAVerdictPerQuestionEvaluatesAfterTheEditAndHidesTheAnswer)
{
    tExcDictation& lExercise = Start(excMelodyDict, "tones=2");
    tExControlSettings& lSettings = lExercise.ControlSettings();
    // Disabled and unchecked together force the setting off.
    lSettings.SetEnabled(lsShowEvalEachQuestion, false);
    lSettings.SetChecked(lsShowEvalEachQuestion, false);
    lSettings.SetIntegerValue(lsAutoAnswer, Ordinal(tAutoAnswerFileV6::aaToneCount));
    const tVoiceStaffPtr lAnswer = Score(lExercise).AnswerVoiceFirst();
    test::WriteVoice(*lAnswer, "C4 D4");
    lExercise.ManagerEvent(*fRig.Manager(), tManagerEvent::meVoiceChanged, {}, 0);
    EXPECT_FALSE(lExercise.Answered()) << "not inside the manager's edit";

    // The evaluation hides the voice being edited, so it waits until the manager's event has
    // returned. Settling lets this postponed work run.
    test::Settle();
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_FALSE(lAnswer->Visible());
    EXPECT_FALSE(lAnswer->RelatedVoice()->Visible());
    EXPECT_FALSE(lExercise.GUIState().ButtonSetting(1).Enabled);
}

TEST_F(Dictation, PlaysAnAnswerInFreeTimeAsFarAsItGoes)
{
    tExcDictation& lExercise = Start(excMelodyDict, "tones=4");
    const tVoiceStaffPtr lAnswer = Score(lExercise).AnswerVoiceFirst();
    fRig.Click(2);
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "an empty answer plays nothing";
    // Brings the flow to rest after the empty playback, so that the next click on the same button
    // starts afresh.
    fRig.PlayToEnd();

    test::WriteVoice(*lAnswer, "C4 D4");
    // Drops the beats of the earlier playbacks, which would otherwise add their bars to the list.
    fRig.Beats.clear();
    fRig.Click(2);
    fRig.PlayToEnd();
    // One bar for each written tone.
    QStringList lBars;
    // The part before the point is the bar, so several beats in one bar leave one entry. The
    // closing "end" has no point and is kept whole. Two written tones give bars 0 and 1, although
    // the question has four.
    for (const QString& lBeat : fRig.Beats)
        if (const QString lBar = lBeat.section('.', 0, 0); !lBars.contains(lBar))
            lBars << lBar;
    EXPECT_THAT(lBars, testing::ElementsAre("0", "1", "end"));
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST(DictationKinds, MakeTheirExamplesOnThePlainScoreOfALessonIntroduction)
{
    const struct {
        tExerciseID Kind;
        bool OnPercussionLine;
    } cCases[] = {{tExerciseID::excRhythmDict, true}, {tExerciseID::excMelodyDict, false}};
    test::tExerciseRig lRig({tExerciseID::excRhythmDict, tExerciseID::excMelodyDict});
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(cExerciseShortNames.Name(lCase.Kind).toStdString());
        tExcBase& lExercise = lRig.Select(lCase.Kind);
        lRig.Customize(lCase.Kind, tExSetupBaseLegacy::CreateType(lCase.Kind));
        // Example mode is on just for the call that makes the example, which fills a list of its
        // own instead of the exercise's score.
        lExercise.SetExampleMode(true);
        tVoiceListQuestion lExample;
        lExercise.MakeExample(lExample, 0);
        lExercise.SetExampleMode(false);
        // Asserted first, because the next line goes through the pointer.
        ASSERT_TRUE(lExample.QuestionVoiceSelected());
        EXPECT_FALSE(lExample.QuestionVoiceSelected()->IsEmpty());
        if (!lCase.OnPercussionLine) {
            EXPECT_TRUE(lExample.SheetParams().GetOption(tSheetParamsOption::soShowKeySignatures));
        }
        ASSERT_EQ(lExample.SheetParams().Staves().Count(), 1);
        EXPECT_EQ(lExample.SheetParams().Staves()[0].ClefType() == tClefType::ctPercussionLine, lCase.OnPercussionLine);
    }
}

} // namespace
} // namespace velkora
