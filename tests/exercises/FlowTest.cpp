/*
 * Drives a non-real-time exercise flow beat by beat, without a player, and checks what it shows,
 * counts and stops. A test lays out sections with Start, each with the beat at which it begins,
 * and then sends heartbeats by hand, and the flow keeps its own beat count from these. What a beat
 * did is read back from the flow's getters, from the info text in the GUI state, from the score
 * and from the stop counter of the recorder that takes the exercise's place. Start has to come
 * before the beats, since a flow that plays nothing ignores them.
 */
#include "exercises/TextIds.h"
#include "exercises/base/ExControlSettings.h"
#include "exercises/base/ExcGuiState.h"
#include "exercises/base/ExcShared.h"
#include "exercises/flows/ExcBaseFlow.h"
#include "foundation/texts/Texts.h"
#include "score/choice/MultipleChoice.h"
#include "support/Reports.h"
#include "support/exercises/ExerciseRig.h"
#include "support/score/TestScore.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tFlowSectionIdentifier;
using enum tPlayItem;

// Takes the place of the exercise and counts the calls instead of acting on them. Stops alone is
// enough to tell a playback that ended from one that was cut off.
class tStopRecorder final : public iFlowExerciseAxs {
public:
    void EvaluateAnswer() override { ++Evaluations; }
    void StopQuestion(bool, bool) override { ++Stops; }
    void SetAnswered(bool) override {}

    int Evaluations = 0;
    int Stops = 0;
};

// Opens Sections() to the tests and notes each section that is handed to ProcessBeat, in the order
// of the calls.
class tSectionFlow final : public tExcNonRealTimeFlow {
public:
    using tExcBaseFlow::Sections;
    using tExcNonRealTimeFlow::tExcNonRealTimeFlow;

    /// Starts the next playback from the beat of the question, as a continuous exercise does.
    bool RestartAtQuestion = false;
    std::vector<tFlowSectionIdentifier> Processed;

protected:
    void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar, tFlowSectionIdentifier aSection,
                     tSectionBeatType aBeatType) override
    {
        // Noted before the base class runs, so a section is on record even if its own processing
        // replaces the section list.
        Processed.push_back(aSection);
        tExcNonRealTimeFlow::ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aBeatInBar, aSection, aBeatType);
        // Clears and refills the list while the beat that called this is still working through it,
        // which is what a playback started from inside a beat does.
        if (RestartAtQuestion && aSection == fbiQuestionPlayStart) {
            Clear();
            Sections().AddValues(fbiCountInQuestion, 0);
            Sections().AddValues(fbiCountInAnswer, 0);
        }
    }
};

/// A flow in 2/4 over a score, with the beats given by hand.
class Flow : public testing::Test {
protected:
    Flow()
    {
        fState.SetOnPropertyChanged(fGui.Handler());
        // The score is declared after the flow and does not exist yet when the flow is built, so
        // it is handed over here.
        fFlow.SetVoiceList(&fScore);
    }

    /// Starts a playback with sections at those beats.
    void Start(tPlayItem aItem, std::initializer_list<tFlowSection> aSections)
    {
        // Clearing first drops the sections and the beat count of an earlier playback, which lets
        // one test start several in a row.
        fFlow.Clear();
        fFlow.SetIsPlaying(aItem);
        for (const tFlowSection& lSection : aSections)
            fFlow.Sections().AddValues(lSection.SectionID, lSection.Beat);
    }
    // The 2 is the number of beats in a bar. Bars before the question are negative, with bar 0 as
    // its first, and the beats within a bar count from 1.
    void Beat(int aBar = 0, int aBeatInBar = 1) { fFlow.HeartBeat(0, aBar, 2, aBeatInBar, 0); }
    QString InfoText() const { return fState.GetStringValue(egpInfoText); }

    test::tGuiRecorder fGui;
    tExGuiState fState;
    tExControlSettings fSettings{tExerciseID::excIntvalComp};
    tExSharedRessourceHost fShared;
    tStopRecorder fExercise;
    tSectionFlow fFlow{
        {fExercise, fSettings, fState, fShared},
        {piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer, piMultipleChoiceOption}};
    test::tTestScore fScore{tTimeSignatureIndex::ts2_4};
};

TEST_F(Flow, IgnoresBeatsWhileNothingPlays)
{
    Beat();
    EXPECT_EQ(fFlow.BeatCount(), -1);
    EXPECT_EQ(fExercise.Stops, 0);
}

TEST_F(Flow, ShowsTheCountInOnEveryBeatAndTheQuestionAfterIt)
{
    // The count-in covers beats 0 and 1, which is bar -1 in 2/4, so the question at beat 2 falls
    // on bar 0, beat 1.
    Start(piQuestionAsk, {{fbiCountInQuestion, 0}, {fbiQuestionPlayStart, 2}});
    fFlow.SetQuestionPlayText("Listen");
    Beat(-1, 1);
    EXPECT_EQ(InfoText(), Text(text::CountIn));
    EXPECT_TRUE(fFlow.IsPlayingCountIn());
    Beat(-1, 2);
    EXPECT_TRUE(fScore.IsPlayingCountIn());
    Beat(0, 1);
    EXPECT_FALSE(fFlow.IsPlayingCountIn());
    EXPECT_EQ(InfoText(), "Listen");
    EXPECT_EQ(fFlow.PlayQuestionCount(), 1);
    // This beat opens both the bar and the section, and the section takes precedence. Two beats
    // later the section is the same, so the first beat of bar 1 is reported as the first of a bar.
    EXPECT_EQ(fFlow.CurrentSectionBeatType(), tSectionBeatType::sbtFirstBeatOfSection);
    Beat(0, 2);
    EXPECT_EQ(fFlow.CurrentSectionBeatType(), tSectionBeatType::sbtLastBeatOfBar);
    Beat(1, 1);
    EXPECT_EQ(fFlow.CurrentSectionBeatType(), tSectionBeatType::sbtFirstBeatOfBar);
}

TEST_F(Flow, NamesWhatPlaysAndCountsOnlyTheQuestion)
{
    const struct {
        tPlayItem Item;
        QString Text;
        int Count;
    } cCases[] = {{piQuestionCorrectAnswer, Text(text::CorrectAnswerPlays), 0},
                  {piUserAnswer, Text(text::YourAnswerPlays), 0},
                  {piQuestionAskRepeat, {}, 1}};
    for (const auto& lCase : cCases) {
        // The flow and the state are shared by the rows. Without this reset the text of the row
        // before would still stand when the repeat, which expects an empty text, is checked.
        fState.SetStringValue(egpInfoText, {});
        fFlow.SetPlayQuestionCount(0);
        Start(lCase.Item, {{fbiQuestionPlayStart, 0}});
        Beat();
        EXPECT_EQ(InfoText(), lCase.Text) << Ordinal(lCase.Item);
        EXPECT_EQ(fFlow.PlayQuestionCount(), lCase.Count) << Ordinal(lCase.Item);
    }
}

TEST_F(Flow, ProcessesSectionsThatBeginTogetherInOneBeat)
{
    fScore.MultipleChoice();
    Start(piMultipleChoiceOption, {{fbiQuestionPlayStart, 0}, {fbiQuestionSection2, 0}});
    Beat();
    // One beat went through both sections that begin at 0. The later one stays current, at index
    // 1, and the hearing is still counted once.
    EXPECT_EQ(fFlow.CurrentSection(), fbiQuestionSection2);
    EXPECT_EQ(fFlow.FlowSections().CurrentIndex(), 1);
    EXPECT_EQ(fFlow.PlayQuestionCount(), 1);
}

TEST_F(Flow, LeavesABeatWhoseSectionsAPlaybackStartedMeanwhileReplaced)
{
    Start(piQuestionAsk, {{fbiQuestionPlayStart, 0}, {fbiAnswerRecordStart, 0}});
    fFlow.RestartAtQuestion = true;
    Beat();
    // Both old sections begin at beat 0, yet the second is not processed once the first has
    // replaced the list, and neither are the new ones. The count of -1 shows that the new playback
    // still waits for its first beat.
    EXPECT_THAT(fFlow.Processed, testing::ElementsAre(fbiQuestionPlayStart));
    EXPECT_EQ(fFlow.BeatCount(), -1);
}

TEST_F(Flow, StopsTheExerciseAtTheEndButOnlyHidesTheTonicWhenCutOff)
{
    Start(piQuestionAsk, {{fbiPlayTonicTones, 0}, {fbiQuestionPlayStart, 2}});
    Beat(-1, 1);
    EXPECT_TRUE(fFlow.IsPlayingTonicTones());
    EXPECT_EQ(InfoText(), Text(text::TonicPlays));
    // The end of a playback arrives as a special value in place of the beat in the bar. An abort
    // ends the tonic display but leaves the exercise alone, while a regular end calls
    // StopQuestion.
    fFlow.HeartBeat(0, -1, 2, tPlayerCallbackData::cPlayingAborted, 0);
    EXPECT_FALSE(fFlow.IsPlayingTonicTones());
    EXPECT_EQ(fExercise.Stops, 0);
    fFlow.HeartBeat(0, 0, 2, tPlayerCallbackData::cPlayingEnded, 0);
    EXPECT_EQ(fExercise.Stops, 1);
}

TEST_F(Flow, JumpsOverALeadInThatThePlayerSkipped)
{
    Start(piQuestionAsk, {{fbiPlayTonicTones, 0}, {fbiCountInQuestion, 2}, {fbiQuestionPlayStart, 4}});
    fFlow.SetUpdateFlowFromBarNum(true);
    Beat(-2, 1);
    // In 2/4 the sections begin at bars -2, -1 and 0. The jump skips the whole count-in bar, so
    // the beat count has to follow the bar number to 4; adding one per heartbeat would give 1.
    Beat(0, 1);
    EXPECT_EQ(fFlow.CurrentSection(), fbiQuestionPlayStart);
    EXPECT_EQ(fFlow.BeatCount(), 4);
}

TEST_F(Flow, LimitsTheReplaysOfAnOpenQuestion)
{
    fSettings.SetMaxPlayQuestion(3);
    // Three hearings of three allowed leave 0, so a replay is refused. Once the question is
    // answered the limit no longer applies, and its text becomes empty.
    fFlow.SetPlayQuestionCount(3);
    EXPECT_FALSE(fFlow.CheckAllowReplay());
    EXPECT_EQ(fState.GetStringValue(egpPlayQuestionLimitText), Text(text::PlaysLeft, 0));
    fFlow.SetQuestionIsAnswered(true);
    fFlow.UpdatePlayQuestionLimitText();
    EXPECT_TRUE(fFlow.CheckAllowReplay());
    EXPECT_EQ(fState.GetStringValue(egpPlayQuestionLimitText), "");
}

TEST_F(Flow, WarnsOfSectionsThatAreNotThere)
{
    // The reports are announced before the calls that cause them: a clone without any sections, a
    // clone whose source is not the last section, a lookup of a missing section, and a play item
    // that is not in the flow's list. The item is set all the same, and neither clone adds a
    // section.
    test::ExpectReport("CloneSection: Count:0");
    test::ExpectReport("CloneSection: Source is not last");
    test::ExpectReport("Section:CountInAnswer Beat:-1 not found");
    test::ExpectReport("IsPlaying:8");
    fFlow.CloneSection(fbiQuestionPlayStart, fbiAnswerRecordStart);
    Start(piQuestionAsk, {{fbiQuestionPlayStart, 0}});
    fFlow.CloneSection(fbiCountInQuestion, fbiAnswerRecordStart);
    int lBeat = -1;
    fFlow.Sections().SetCurrentSectionIndex(fbiCountInAnswer, lBeat);
    fFlow.SetIsPlaying(piLeadIn);
    EXPECT_EQ(fFlow.IsPlaying(), piLeadIn);
    EXPECT_EQ(fFlow.FlowSections().Count(), 1);
}

} // namespace
} // namespace velkora
