/*
 * Tests the buttons with which a question is answered, from the sharing of columns among groups to
 * the marks shown after an evaluation. Options go into the score's list, the manager builds the
 * buttons from it, and a choice comes back as a request to evaluate, which the fixture records.
 * Mouse, arrows and shortcuts all have to end in that same record. Chord qualities take another
 * way: there a click changes the selected item of the answer voice directly.
 */
#include "../AnswerTest.h"
#include "instruments/buttons/InstChordQuality.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "instruments/managers/editing/MngrTimedChordProg.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/keys/PredefinedTones.h"
#include "score/chords/VoiceChordQuality.h"

namespace velkora::test {

namespace {

using enum tQuestionRelation;
using enum tToneDefinitionType;
using testing::ElementsAre;

TEST(ButtonGroups, GiveEachColumnToTheGroupWithTheMostRows)
{
    // In the first case each group gets one column, which leaves two of the five. The group of 8
    // takes both, going from 8 rows to 4 and then to 3. No group gets more columns than it has
    // buttons, so {2, 2} leaves five of nine unused, and none gets less than one, even if that
    // exceeds the number on offer.
    const struct {
        std::vector<int> Sizes;
        int Columns;
        bool PreferSingle;
        std::vector<int> Expected;
    } cCases[] = {{{8, 1, 1}, 5, false, {3, 1, 1}},
                  {{8, 1, 1}, 5, true, {2, 1, 2}},
                  {{6, 3, 2}, 7, false, {3, 2, 2}},
                  {{2, 2}, 9, false, {2, 2}},
                  {{4, 4, 4}, 1, false, {1, 1, 1}}};
    for (const auto& lCase : cCases) {
        tListOfButtonGroups lGroups;
        // Adds the groups from last to first, so the expected order shows that the list sorts them
        // by their number and not by their arrival.
        for (int lGroup = CountOf(lCase.Sizes) - 1; lGroup >= 0; --lGroup)
            for (int lButton = 0; lButton < lCase.Sizes[lGroup]; ++lButton)
                lGroups.AddButton(lButton, static_cast<tGroupId>(lGroup));
        lGroups.DistributeColumns(lCase.Columns, lCase.PreferSingle);
        std::vector<int> lColumns;
        std::ranges::transform(lGroups, std::back_inserter(lColumns), &tButtonGroup::Columns);
        EXPECT_EQ(lColumns, lCase.Expected);
    }
}

// Offer() replaces the options and has the manager rebuild the buttons of fChoice. Each request to
// evaluate adds the ID of the chosen option to fChosen and then fires OnChosen, where a test can
// step in.
class MultipleChoice : public tStageTest {
protected:
    MultipleChoice()
    {
        PredefinedTones().UpdateLanguageText();
        fChoice.SetCaption("Multiple choice");
        fManager.RegisterExercise(
            this,
            [this](tManagerEvent aEvent, const tInstMsgData& aData, int) {
                if (aEvent != tManagerEvent::meRequestEvaluate)
                    return;
                fChosen.push_back(aData.Option()->OptionID);
                // Runs while the input is still being handled, so a test can change the options at
                // that very moment.
                Fire(OnChosen);
            },
            &fScore);
        fManager.SetReadOnly(false);
    }

    /// The first definitions of a kind, but for one.
    void Offer(tToneDefinitionType aKind, int aCount, int aMissing = -1)
    {
        const tPredefinedTones& lTones = PredefinedTones();
        fOptions.Clear();
        for (int lID = 0; lID < aCount; ++lID) {
            if (lID == aMissing)
                continue;
            const tChordDefinitionStatic& lDefinition = aKind == tdtInterval ? lTones.Intervals[lID]
                                                        : aKind == tdtChord  ? lTones.Chords[lID]
                                                                             : lTones.Scales[lID];
            // The ID is the index of the definition, so leaving one out makes a gap, and behind it
            // the index of a button no longer equals the ID of its option.
            tMultipleChoiceOption& lOption = fOptions.Add({.Title = lDefinition.NamePlainText(), .OptionID = lID});
            for (const tBasicNote lTone : lDefinition.UsedTones())
                lOption.Elements.push_back(tMultipleChoiceOptElem::FromBasicNote(lTone));
        }
        // The groups are looked for once all options are in, and before the buttons are built from
        // them.
        fOptions.DetectGroups(aKind);
        fManager.RegenerateMultipleChoiceInstrument();
    }

    void ExpectTidy() const
    {
        // Collects the buttons passed so far, so that each one is compared with all those before
        // it.
        QRegion lTaken;
        for (int lIndex = 0; lIndex < fChoice.ButtonCount(); ++lIndex) {
            const QRect lButton = fChoice.Button(lIndex).geometry();
            EXPECT_TRUE(fChoice.rect().contains(lButton) && !lTaken.intersects(lButton))
                << "button " << lIndex << " of " << fChoice.ButtonCount() << " in " << fChoice.width();
            lTaken += lButton;
        }
    }

    tVoiceListQuestion fScore{true};
    // Refers to a list that fScore provides, so fScore has to be declared first.
    tMultipleChoiceOptionList& fOptions = *fScore.MultipleChoice();
    std::vector<int> fChosen;
    tNotifyEvent OnChosen;
    tMngrBase fManager;
    tInstMultipleChoice& fChoice = Add<tInstMultipleChoice>(fManager);
};

TEST_F(MultipleChoice, EveryArrangementFitsEveryWidth)
{
    const struct {
        tToneDefinitionType Kind;
        int Count;
        tMultipleChoiceLayout Layout;
    } cCases[] = {{tdtScale, 2, tMultipleChoiceLayout::mlDefault},   {tdtScale, 14, tMultipleChoiceLayout::mlDefault},
                  {tdtChord, 9, tMultipleChoiceLayout::mlGroups},    {tdtChord, 28, tMultipleChoiceLayout::mlGroups},
                  {tdtInterval, 13, tMultipleChoiceLayout::mlPiano}, {tdtInterval, 25, tMultipleChoiceLayout::mlPiano}};
    for (const auto& lCase : cCases) {
        // Where there are more than six options, number 6 is left out, so the arrangements have to
        // cope with a gap.
        Offer(lCase.Kind, lCase.Count, 6);
        ASSERT_EQ(fOptions.Layout(), lCase.Layout);
        // The height of 0 leaves it to the control to find its own, since the buttons have to lie
        // inside it. The last width is smaller than the two before it, so the arrangement has to
        // shrink again too.
        for (const int lWidth : {320, 555, 1441, 2600, 972}) {
            fChoice.SetBounds(0, 0, lWidth, 0);
            ExpectTidy();
        }
        fOptions.SetCorrectWrongID(0, 1);
        fManager.Refresh();
        Portray(fChoice, QString("choice-%1").arg(lCase.Count));
    }
}

TEST_F(MultipleChoice, TheOctaveStandsRightOfTheSeventh)
{
    Offer(tdtInterval, 13);
    // Counted in half steps from 0, the major seventh is number 11 and the octave number 12.
    EXPECT_EQ(fChoice.Button(12).y(), fChoice.Button(11).y());
    EXPECT_GT(fChoice.Button(12).x(), fChoice.Button(11).x());
}

TEST_F(MultipleChoice, AnswersToTheMouseTheArrowsAndShortcuts)
{
    Offer(tdtScale, 14);
    fOptions.Item(3).SetKeyboardShortCut(Qt::Key_4, '4', {});
    // Offer() built the buttons before the shortcut was set, so they are built again.
    fManager.RegenerateMultipleChoiceInstrument();
    int lSecondRow = 0;
    // How many buttons fit into a row depends on the width, so the first one of the second row is
    // searched for.
    while (fChoice.Button(lSecondRow).y() == fChoice.Button(0).y())
        ++lSecondRow;

    QTest::mousePress(&fChoice.Button(2), Qt::LeftButton);
    EXPECT_TRUE(fManager.ProcessKeyboardShortCut({Qt::Key_4, '4'}));
    EXPECT_FALSE(fManager.ProcessKeyboardShortCut({Qt::Key_5, '5'}));
    // With no button focused, the lone release of the space bar must choose nothing. Left and Up
    // then have to end at button 0, Right goes to 1, Down to the one below it in the second row,
    // and Space chooses that.
    fChoice.SetFocusedButton(-1);
    QTest::keyRelease(fWindow.focusWidget(), Qt::Key_Space);
    for (const Qt::Key lKey : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(fWindow.focusWidget(), lKey);
    EXPECT_THAT(fChosen, ElementsAre(2, 3, lSecondRow + 1));

    testing::MockFunction<void(tVisibleElement, bool, int)> lTab;
    fChoice.OnTabAction = lTab.AsStdFunction();
    // Set before the key is sent, because a mock has to know which call to expect. The focused
    // button goes along as the last argument.
    EXPECT_CALL(lTab, Call(tVisibleElement::ewMultipleChoice, false, lSecondRow + 1));
    QTest::keyClick(fWindow.focusWidget(), Qt::Key_Backtab);
}

TEST_F(MultipleChoice, AClickMayTakeItsOwnButtonAway)
{
    Offer(tdtScale, 5);
    // The new options replace the buttons while button 4 is still handling its click. Destroying
    // it at once would let Qt return into a widget that is gone.
    OnChosen = [this] { Offer(tdtScale, 2); };
    QTest::mouseClick(&fChoice.Button(4), Qt::LeftButton);
    Settle();
    EXPECT_THAT(fChosen, ElementsAre(4));
    EXPECT_EQ(fChoice.ButtonCount(), 2);
}

TEST_F(MultipleChoice, OnlyTheCorrectOptionBlinks)
{
    Offer(tdtScale, 3);
    fOptions.SetCorrectWrongID(0, 1);
    fManager.Refresh(true);
    // The states are read at 0, 250, 500, 750, 1000 and 1250 ms: the frame of the correct option
    // is dark at 250 and 750 and then stays lit. The wrong option keeps its frame throughout, and
    // the third never gets one.
    for (const bool lIsLit : {true, false, true, false, true, true}) {
        EXPECT_EQ(fChoice.Button(0).FrameIsVisible(), lIsLit);
        EXPECT_TRUE(fChoice.Button(1).FrameIsVisible());
        EXPECT_FALSE(fChoice.Button(2).FrameIsVisible());
        Advance(250);
    }
}

using ChordQualities = tStageTest;

TEST_F(ChordQualities, AClickChoosesAQualityAndASecondOneWithdrawsIt)
{
    using enum tChordQuality;
    PredefinedTones().UpdateLanguageText();
    tVoiceListChordProg lScore;
    lScore.SheetParams().Staves().AddStave(tClefType::ctG);
    lScore.SetChordQualitySet({cqMaj, cqMi, cq7, cqMi7b5});
    const auto lAnswer = lScore.AddNew<tVoiceChordProg>(tVoiceRole::vrAnswer);
    lAnswer->SetVisible(true);
    lAnswer->SetInputCursorVisible(true);
    WriteVoice(*lAnswer, "(r) (r)");
    lAnswer->SetModifyOnly(true);
    lAnswer->SetIncludeInLimited(true);
    // The clicks below change the selected item, here the first of the two that were written.
    lAnswer->SetSelectedItemIndex(0);

    // Declared before the manager that is given it, so that it is destroyed after the manager.
    tVMNoteToolbar lToolbar;
    lToolbar.OnCanFitToolCount = [](int) { return true; };
    tProbeExercise lExercise;
    tMngrTimedChordProg lManager;
    lManager.SetVMNoteToolbar(lToolbar);
    tInstChordQuality& lButtons = Add<tInstChordQuality>(lManager);
    lExercise.Register(lManager, lScore);
    lManager.SetReadOnly(false);
    lManager.RegenerateChordQualityInstrument();
    // Ends the test if buttons are missing, since the lines below reach for number 2.
    ASSERT_EQ(lButtons.ButtonCount(), 4);

    // The buttons follow the order of the quality set, so number 2 is cq7.
    QTest::mouseClick(&lButtons.Button(2), Qt::LeftButton);
    EXPECT_EQ((*lAnswer)[0].ChordQuality(), cq7);
    EXPECT_EQ(lButtons.Button(2).QuestionRelation(), qrSelected);
    Portray(lButtons, "chord-qualities");
    QTest::mouseClick(&lButtons.Button(2), Qt::LeftButton);
    EXPECT_EQ((*lAnswer)[0].ChordQuality(), cqNone);
    EXPECT_EQ(lButtons.Button(2).QuestionRelation(), qrNotSelected);
}

} // namespace

} // namespace velkora::test
