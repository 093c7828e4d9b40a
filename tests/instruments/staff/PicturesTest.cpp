// These draw the sheets that a person looks at, in both styles. Any report from the painting fails them.

#include "StaffTest.h"
#include "foundation/core/Format.h"
#include "instruments/staff/paint/Layers.h"
#include "music/labels/Label.h"
#include "score/chords/VoiceChordLeadSheet.h"

namespace velkora::test {
namespace {

using enum tClefType;
using enum tVoiceRole;

class StaffPicture : public tStaffTest<> {
protected:
    // Saves one picture for each style and zoom, named like staff/values-jazz-50. The classical
    // style and the last zoom in the list stay set, so checks that follow a Save measure that
    // state.
    void Save(const QString& aName, std::initializer_list<int> aZooms = {150})
    {
        for (const auto& [lStyle, lSuffix] :
             {std::pair(tTTFStyle::ttJazz, "jazz"), {tTTFStyle::ttClassical, "classic"}})
            for (const int lZoom : aZooms) {
                fStaff.SetTTFStyle(lStyle);
                fStaff.SetZoom(lZoom);
                // The width grows with the zoom, 450 at 50 and 2700 at 300, so that the room for
                // the music stays in proportion.
                fStaff.resize(9 * lZoom, 400);
                Show();
                // The height of the sheet is known only once Show has laid it out, so the staff is
                // fitted to it afterwards.
                fStaff.resize(fStaff.width(), Sheet().ScoreRect().Height());
                Settle();
                SavePicture(fStaff, OSFormat("staff/%s-%s-%d", aName, lSuffix, lZoom));
            }
    }
};

TEST_F(StaffPicture, EveryClefAndNoteValue)
{
    fScore.Key().SetSignature(-3);
    fStaff.SetTimeNotationMode(tStaffTimeNotationMode::tnFixedSpace);
    // These become staves 1 to 4 below the fixture's treble stave, and the bracket runs from stave
    // 1 to stave 3.
    for (const tClefType lClef : {ctC, ctG_8vb, ctF, ctPercussionLine})
        Sheet().Staves().AddStave(lClef);
    Sheet().Staves()[1].SetGroupType(tStaveGroupType::sgtBracketCurlyBegin);
    Sheet().Staves()[3].SetGroupType(tStaveGroupType::sgtBracketCurlyEnd);
    const tVoiceStaff& lVoice = WriteOnStave(
        0,
        "C4/8. r/16 D#4/16 r/8. A5/16 r/8. G4/32 r/32 r/8. | F4/32 G4/32 A4/16 B4/8 C5/16 D5/8 Eb5/16 Bbb4/4. F##4/8");
    WriteOnStave(1, "C4/1 | r/2. E4/4");
    WriteOnStave(2, "r/1 | C3/8t D3/8t Eb3/8t C4/16q D4/16q Eb4/16q D4/16q C4/16q G3/2");
    WriteOnStave(3, "C2/2. E4/8 r/8 | C3/2~ C3/8 r/8 r/4");
    WriteOnStave(4, "x/4 x/8 x/8 r/2 | r/1");
    Save("values", {50, 100, 300});
    // Save ended at zoom 300, where a point 5 below the centre still lies within the head.
    EXPECT_EQ(PixelAt(Head(lVoice[0]) + tPoint(0, 5)), cInkColor);
}

TEST_F(StaffPicture, BarLinesOnSingleLinesReachAGapAboveAndBelowThem)
{
    Sheet().Staves().ResetToClef(tCleffSettingV6::csPercussion);
    Sheet().Staves().AddStave(ctPercussionLine);
    Sheet().Options().Include(soShowBarlines);
    WriteOnStave(0, "x/4 x/4 x/2 | x/8 x/8 x/4 x/2");
    WriteOnStave(1, "x/4 x/4 x/4 x/4 | x/8 x/8 x/4 x/2");
    Save("single-lines", {100, 200});
    const int lGap = Sheet().LineHeight();
    // A single line has no height for a bar line to span, so the bar line is to run from one line
    // height above the upper stave's line to one below the lower stave's.
    const int lTop = tEngraving::MiddleLine(Sheet().Staves()[0].GetRowRect(0)) - lGap;
    const int lBottom = tEngraving::MiddleLine(Sheet().Staves()[1].GetRowRect(0)) + lGap;
    // The left edge of the row is checked as well as the right edge of each bar.
    std::vector<int> lColumns{Sheet().Staves()[0].GetRowRect(0).Left};
    for (const tStaffBar& lBar : Sheet().Bars())
        lColumns.push_back(lBar.BarRect.Right);
    for (const int lX : lColumns) {
        SCOPED_TRACE(lX);
        // Two pixels inside either end there is ink, a full gap beyond there is none, so a line
        // that is too short fails as well as one that is too long.
        EXPECT_EQ(PixelAt({lX, lTop + 2}), cInkColor);
        EXPECT_EQ(PixelAt({lX, lBottom - 2}), cInkColor);
        EXPECT_NE(PixelAt({lX, lTop - lGap}), cInkColor);
        EXPECT_NE(PixelAt({lX, lBottom + lGap}), cInkColor);
    }
}

TEST_F(StaffPicture, TheStavesEndAtTheClosingBarLineAndRunOnWhileTheScoreIsOpen)
{
    Sheet().Staves().ResetToClef(tCleffSettingV6::csGrandStaff);
    WriteOnStave(0, "C5/1 | E5/2 G5/2");
    WriteOnStave(1, "C3/1 | C3/1");
    Save("closed", {100});
    for (const bool lBarLines : {true, false}) {
        SCOPED_TRACE(lBarLines);
        Sheet().SetOption(soShowBarlines, lBarLines);
        fStaff.SetRecalculate();
        const tStaffBar& lLast = Sheet().Bars()[Sheet().Bars().Count() - 1];
        ASSERT_EQ(lLast.LineType, tBarLineType::blDouble);
        for (int lStave = 0; lStave < 2; ++lStave) {
            const tRect lLines = Sheet().Staves()[lStave].GetRowRect(0);
            // The row has to reach well past the last bar, or the probes to the right of it would
            // lie outside the stave and prove nothing.
            ASSERT_GT(lLines.Right, lLast.BarRect.Right + 20);
            EXPECT_EQ(PixelAt({lLast.BarRect.Left + 5, lLines.Top}), cInkColor);
            // Right of the closing bar, stave ink is expected only when bar lines are off. The top
            // line is probed just behind the bar, the fifth line, four line heights lower, at the
            // far end of the row.
            EXPECT_EQ(PixelAt({lLast.BarRect.Right + 3, lLines.Top}) == cInkColor, !lBarLines);
            EXPECT_EQ(PixelAt({lLines.Right - 2, lLines.Top + 4 * Sheet().LineHeight()}) == cInkColor, !lBarLines);
        }
    }
}

TEST_F(StaffPicture, ChordsAndVoicesOnAGrandStaff)
{
    Sheet().Staves().ResetToClef(tCleffSettingV6::csGrandStaff);
    Sheet().SetPageLabel("Prelude");
    fScore.Key().SetSignature(2);
    fStaff.SetShowBarNumbers(true);
    fStaff.SetTimeNotationMode(tStaffTimeNotationMode::tnPropFixed1);
    WriteOnStave(0, "D4+F#4+A4/4 C#5+D5+F#5/8 r/8 D4+E4+A4/8 D4+F#4+B4/8 Eb4+G4+Bb4+Db5/4 | D4+E4+G4+A4/1 | "
                    "D5+E5+G5/4. r/8 F4+G4/4. r/8 | r/4 B4/4 A4/2~ | A4/1");
    // Two voices share the lower stave and are told apart by their stems. In the second bar they
    // meet on D3 and then stand a step apart, E3 over D3; in the fourth both have a whole rest.
    WriteOnStave(1, "A3/2 r/2 | D3/2 E3/2 | r/2 F#3/2 | r/1 | D3/1")
        .SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    WriteOnStave(1, "D2/4 r/4 D3/2 | D3/2 D3/2 | D3/2 r/2 | r/1 | D2/1")
        .SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysDown);
    Save("piano");
}

// A whole rest hangs from a line and a half rest lies on one: moved out of the stave, each would look like the
// other without the short line that it keeps there.
TEST_F(StaffPicture, AWholeOrHalfRestThatGivesWayOutOfTheStaveKeepsItsLine)
{
    WriteOnStave(0, "F4+A4+C5/2 F4+A4+C5/2 | F4+A4+C5/1").SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    tVoiceStaff& lLower = WriteOnStave(0, "r/2 A3/2 | r/1");
    lLower.SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysDown);
    Save("rests-aside");
    const int lGap = Sheet().LineHeight();
    const tRect lLines = Sheet().Staves()[0].GetRowRect(0);
    // Indexes 0 and 2 are the half and the whole rest, index 1 is the A3 between them. Both rests
    // stand under chords of the upper voice and give way downwards.
    for (const int lIndex : {0, 2}) {
        SCOPED_TRACE(lIndex);
        const tNote& lRest = lLower[lIndex];
        // Beside the rest's own ink, only its line can be there.
        const int lX = lRest.XPos() + 85 * lGap / 100;
        // Scans one pixel column below the stave, almost four line heights deep, so the test does
        // not depend on how far the rest has moved; a single pixel of ink is enough.
        int lInk = 0;
        for (int lY = lLines.Bottom + 2; lY < lLines.Bottom + 4 * lGap; ++lY)
            lInk += PixelAt({lX, lY}) == cInkColor ? 1 : 0;
        EXPECT_GT(lInk, 0);
    }
}

TEST_F(StaffPicture, InvertedChordsAndClustersWithTheirAccidentals)
{
    fStaff.SetTimeNotationMode(tStaffTimeNotationMode::tnFixedSpace);
    // Triads and their inversions come first, then clusters, whose neighbouring heads would
    // overlap in one column. In C4+Db4+D4+Eb4, Db4 and D4 even share one place on the stave and
    // differ only by their accidentals.
    WriteOnStave(0, "Bb3+Db4+F4/1 | Db4+F4+Bb4/1 | F4+Bb4+Db5/1 | C#4+E4+G#4/1 | Eb4+Gb4+Bbb4/1 | C4+D4+E4+F4/1 | "
                    "C4+Db4+D4+Eb4/1 | F#4+G#4+A#4+B4/1 | Eb4+G4+Bb4+C5+D5/1 | F#4+A#4+C#5+D#5+E#5+G#5/1 | "
                    "Db4+F4+Ab4+Bb4+C5+Eb5/1 | A3+C4+E4+F#4+G#4+B4/1")
        .SetStaffBlockChords(true);
    Save("inversions", {100, 200});
}

TEST_F(StaffPicture, TimeSignaturesOfOneAndTwoDigits)
{
    Sheet().Staves().AddStave(ctF);
    fScore.TimeSignature().SetTimeSignatureIndex(ts12_8);
    // Four dotted quarters make twelve eighths, and the dotted whole note fills a bar alike.
    WriteOnStave(0, "G4/4. A4/4. B4/4. C5/4. | D5/1.");
    WriteOnStave(1, "G3/1. | G2/1.");
    Save("metre-12-8", {100, 200});
    fScore.Clear();
    fScore.TimeSignature().SetTimeSignatureIndex(ts3_4);
    fScore.Key().SetSignature(-2);
    WriteOnStave(0, "G4/4 A4/4 Bb4/4 | C5/2.");
    WriteOnStave(1, "G3/2. | G2/2.");
    Save("metre-3-4", {100, 200});
}

TEST_F(StaffPicture, ASwungLeadSheet)
{
    fScore.Key().SetSignature(-1);
    fScore.SetSwingOptions(true, false);
    Sheet().SetPageLabel("Autumn Song");
    Sheet().SetStaveLabel(0, "Melody", tLabelStyle::lsNone);
    fScore.Write("r/8 A4/8 C5/8 D5/8~ D5/4 F5/4 | Eb5/8t D5/8t C5/8t Bb4/4 r/2 | A4/1");
    auto& lChords = fScore.Write<tVoiceChordLeadSheet>("F4:maj7/2 D4:m7/2 | Bb4:7b9/2 C4:maj_E4/2 | F#4:m7b5/1");
    fStaff.SetTimeNotationMode(tStaffTimeNotationMode::tnPropFixed2);
    // The chord symbols of a lead sheet are read, unless they are the answer: only then is there a place to write at.
    fScore.SetSelectedVoice(&lChords);
    Save("lead-sheet", {60, 100, 150});
    // The title stands at the top left corner, where the first row and the swing marking would run into it.
    EXPECT_EQ(Sheet().PageLabel()->LabelRect().TopLeft(), tPoint());
    EXPECT_GE(Sheet().SystemRowRects().front().Top, Sheet().PageLabel()->LabelRect().Bottom);

    // At the size of the other texts, the equals sign would shrink to a dot of a pixel or two.
    fStaff.SetZoom(tInstStaff::cMinZoom);
    Show();
    // Read again after the change of zoom, since sizes taken for the pictures no longer hold.
    const int lGap = Sheet().LineHeight();
    // Half a line height, rounded up, but at least 4: a line height of 6 would give 3 and is
    // raised to 4, one of 11 gives 6.
    const int lUnit = std::max((lGap + 1) / 2, 4);
    const tPoint lSign(Sheet().Staves()[0].GetRowRect(0).Left + 2 * lGap + 360 * lUnit / 100,
                       6 * lUnit + Sheet().PageLabel()->LabelRect().Height());
    // With a unit of 4 the box is 7 wide and 9 high. Of these 63 pixels at least 8 must be darker
    // than middle grey, which a dot of a pixel or two cannot reach.
    int lInk = 0;
    for (int lX = lSign.x(); lX < lSign.x() + 180 * lUnit / 100; ++lX)
        for (int lY = lSign.y() - 140 * lUnit / 100; lY < lSign.y() + lUnit; ++lY)
            lInk += qGray(PixelAt({lX, lY})) < 128 ? 1 : 0;
    EXPECT_GE(lInk, 8);
    EXPECT_TRUE(fStaff.InputCursorRect().IsEmpty());
    lChords.SetVoiceRole(vrAnswer);
    Show();
    EXPECT_FALSE(fStaff.InputCursorRect().IsEmpty());
}

TEST_F(StaffPicture, AnEvaluatedAnswer)
{
    Sheet().Staves().AddStave(ctG);
    Sheet().SetOption(soShowStaveMarkings, true);
    Sheet().SetStaveLabel(0, "Your answer", tLabelStyle::lsWrong);
    Sheet().SetStaveLabel(1, "Correct answer", tLabelStyle::lsCorrect);
    fScore.Key().SetSignature(4);
    fScore.Key().SetTonicType(tTonicType::tncChord);
    fScore.Key().SetScaleRootMidiTone(64);
    tVoiceStaff& lAnswer = WriteOnStave(0, "E4/4 F#4/4 G4/4 C#5/4 | B4/4 A4/4 G#4/4 E4/4", vrAnswer);
    tVoiceStaff& lQuestion = WriteOnStave(1, "E4/4 F#4/4 G#4/4 A4/4 | B4/4 (A4/4) G#4/4 E4/4", vrQuestion);
    lAnswer.SetRelatedVoices(lQuestion);
    // The eight notes take the evaluation values 0 to 7, so one picture shows each of them once.
    for (int lIndex = 0; lIndex < lAnswer.Count(); ++lIndex)
        lAnswer[lIndex].SetEvaluation(static_cast<tNoteEvaluation>(lIndex));
    lAnswer[2].SetNoteLabel("E{b}", tLabelStyle::lsWrong);
    lAnswer[7].SetNoteLabel("do", tLabelStyle::lsCorrect);
    lQuestion[0].SetQuestionRelation(tQuestionRelation::qrPreselected);
    lQuestion[6].SetMarked(true);
    lQuestion.SetStaffToneSteps(true);
    fManager.SetIsAnswered(true);
    fStaff.SetShowClaps(false);
    Save("evaluated");

    // A preselected note has a head colour of its own, and note 5, the one written in brackets, is
    // greyed.
    EXPECT_EQ(PixelAt(Head(lQuestion[0]) + tPoint(0, 3)), 0xFF800000);
    EXPECT_EQ(PixelAt(Head(lQuestion[5])), cGrayedColor);
    const tRect lMarking = Sheet().Staves()[0].GetRowRectMarkingRect(0);
    EXPECT_EQ(PixelAt({lMarking.Center().x(), lMarking.Top + 3}), cWrongColor);
}

TEST_F(StaffPicture, TiesShortAndLongAndAcrossARow)
{
    fScore.Key().SetSignature(1);
    // One tie joins two eighths, one crosses a bar line, and after three filler bars another can
    // run over the end of a row.
    WriteOnStave(0, "G4/8~ G4/8 B4/4 D5/2~ | D5/2. r/4 | " + Repeated("G4/1", 3) + "D5/2 B4/2~ | B4/1 | G4/1");
    Save("ties");
}

} // namespace
} // namespace velkora::test
