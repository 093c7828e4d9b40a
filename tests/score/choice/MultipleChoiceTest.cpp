/*
 * These tests drive the option list of a multiple-choice question: how options fall into groups,
 * how a choice and its verdict are marked, and how options exchange notes with voices. The fixture
 * adds options by hand and the tests read a single field back across the whole list. The last test
 * copies the question into a score, where having an option list or none is itself part of what is
 * copied.
 */
#include "foundation/core/Exception.h"
#include "score/voice/VoiceStandAlone.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

using enum tGroupId;
using enum tMultipleChoiceLayout;
using enum tQuestionRelation;
using enum tToneDefinitionType;

using testing::ElementsAre;

class MultipleChoice : public tScoreTest {
protected:
    void AddOption(int aID, int aToneCount = 2)
    {
        tMultipleChoiceOption& lOption = fOptions.Add();
        lOption.OptionID = aID;
        lOption.Elements.resize(aToneCount);
    }

    // Takes a pointer to a data member and returns that field of the options in list order, so one
    // matcher can check the whole list.
    template <class T>
    std::vector<T> Each(T tMultipleChoiceOption::*aField) const
    {
        std::vector<T> lValues;
        for (const tMultipleChoiceOption& lOption : fOptions)
            lValues.push_back(lOption.*aField);
        return lValues;
    }

    // Must stay declared before fOptions: members are initialised in this order, and the reference
    // is taken from the list inside this question.
    tVoiceListQuestion fQuestion{true};
    tMultipleChoiceOptionList& fOptions = *fQuestion.MultipleChoice();
};

TEST_F(MultipleChoice, GroupsIntervalsByOctave)
{
    // An octave opens the next group, so 11 stays in the first and 12 starts the second. 50 lies
    // beyond four octaves and still goes into giFour.
    for (const int lSemitones : {11, 12, 24, 50})
        AddOption(lSemitones);
    fOptions.DetectGroups(tdtInterval);
    EXPECT_EQ(fOptions.Layout(), mlPiano);
    EXPECT_THAT(Each(&tMultipleChoiceOption::GroupId), ElementsAre(giOne, giTwo, giThree, giFour));
    EXPECT_NE(fOptions.GroupName(giFour), "");
}

TEST_F(MultipleChoice, GroupsChordsOnlyWhenTheyDifferInSize)
{
    // Five and six tones both count as extended chords, which leaves one group and so the default
    // layout. The triad added later makes a second group.
    AddOption(0, 5);
    AddOption(1, 6);
    fOptions.DetectGroups(tdtChord);
    EXPECT_EQ(fOptions.Layout(), mlDefault);

    AddOption(2, 3);
    fOptions.DetectGroups(tdtChord);
    EXPECT_EQ(fOptions.Layout(), mlGroups);
    EXPECT_THAT(Each(&tMultipleChoiceOption::GroupId), ElementsAre(giTwo, giTwo, giOne));
    EXPECT_EQ(fOptions.GroupName(giOne), "Triads");
    EXPECT_EQ(fOptions.GroupName(giTwo), "Extended chords");
}

TEST_F(MultipleChoice, MarksTheChoiceAndTheVerdictUntilTheNextQuestion)
{
    for (const int lID : {3, 5, 7})
        AddOption(lID);
    EXPECT_TRUE(fOptions.SetSelectedID(5));
    EXPECT_FALSE(fOptions.SetSelectedID(5));
    // The correct ID comes first and the wrong one second.
    EXPECT_TRUE(fOptions.SetCorrectWrongID(7, 5));
    EXPECT_THAT(Each(&tMultipleChoiceOption::QuestionRelation), ElementsAre(qrNotSelected, qrWrong, qrCorrect));
    EXPECT_FALSE(fOptions.SetCorrectWrongID(7, 7));

    bool lIsNew = true;
    // The reused item loses its elements and mark but keeps its OptionID. This reference is read
    // again after the list has grown, so growing must not move the items.
    const tMultipleChoiceOption& lReused = fOptions.GetClearedItem(1, lIsNew);
    EXPECT_TRUE(!lIsNew && lReused.Elements.empty() && lReused.QuestionRelation == qrNotSelected);
    fOptions.GetClearedItem(3, lIsNew);
    EXPECT_TRUE(lIsNew);
    EXPECT_EQ(lReused.OptionID, 5);
}

TEST_F(MultipleChoice, AnOptionGivesItsNotesBackInFreeTime)
{
    tVoiceStaff& lScale = fScore.Write("A3 B3 C4 D4 E4 F#4 G#4 A4");
    lScale.FillBackwardVoice(false);
    tMultipleChoiceOption& lOption = fOptions.Add();
    lOption.AddFromVoice(lScale, 5);
    // The scale rises through G#4 (68) at index 6 but comes down through G4 (67), as melodic minor
    // does.
    EXPECT_EQ(lOption.BackwardPlaying.value().at(6).MidiTone, 67);

    tVoiceStandAlone lVoice;
    lOption.Elements.ConvertToVoice(lVoice);
    EXPECT_EQ(VoiceText(lVoice), "F#4 G#4 A4");
    ExpectReport("Expected tsNoTime here");
    EXPECT_THROW(lOption.Elements.ConvertToVoice(lScale), tException);
}

TEST_F(MultipleChoice, ACopyHasOptionsWhenItsSourceHas)
{
    AddOption(4);
    fScore.AssignVoicelist(fQuestion, true);
    EXPECT_EQ(fScore.MultipleChoice()->Item(0).OptionID, 4);
    fScore.AssignVoicelist(tVoiceListQuestion(), true);
    EXPECT_EQ(fScore.MultipleChoice(), nullptr);
}

} // namespace
} // namespace velkora::test
