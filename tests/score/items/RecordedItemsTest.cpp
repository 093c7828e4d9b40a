/*
 * These tests link recorded claps and pitches to the notes of a voice and work out where they are
 * drawn. The fixture lays the notes out on a sheet with round numbers, so that times convert
 * directly into pixels. Tests add claps or pitches with times in milliseconds, let the lists link
 * them to note indices, and compare the resulting rectangles or coordinates.
 */
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

using enum tAnswerInputMethod;
using enum tPitchItemOption;

/// Two bars in two rows, at a second to the quarter note. Each bar spans 100 to 300, with a note every 50 pixels.
class RecordedItems : public tScoreTest {
protected:
    static constexpr int cNoteY = 200;

    // The bars must be laid out and the notes placed before anything is calculated from them. At
    // tempo 60 a quarter lasts 1000 ms and takes 50 pixels, so one pixel is 20 ms; the voice and
    // both lists need the same tempo for this to hold.
    RecordedItems()
    {
        fSheet.FirstBarLeft = 100;
        fSheet.SetBarCount(2, 200);
        fSheet.CalculateBarsAndRows(400);
        for (const tNotePtr& lNote : fVoice) {
            lNote->SetXPos(100 + 50 * lNote->PositionInBar() / cTicksPerQuarter);
            lNote->SetYPos(cNoteY);
            lNote->SetWidth(50 * lNote->Length() / cTicksPerQuarter);
        }
        fVoice.UpdatedPlayedPosition(60);
        fClaps.SetRecordedTempo(60);
        fPitches.SetRecordedTempo(60);
    }

    // The references returned are read after more pitches have been added, so the list must not
    // move its items.
    tPitchItem& Sing(int aTime)
    {
        tPitchItem& lItem = fPitches.ListOfPitch().Add(tPitchItem(60, 0, aTime, 20));
        lItem.Audio = {0.5F};
        return lItem;
    }

    tSheetParams& fSheet = fScore.SheetParams();
    tVoiceStaff& fVoice = fScore.Write("C4/4 D4/16 E4/8. G4/2 | r/4 r/4 A4/2");
    tVoiceItemClapList& fClaps = fScore.GenericItemList().Add<tVoiceItemClapList>(fVoice);
    tVoiceItemPitchList& fPitches = fScore.GenericItemList().Add<tVoiceItemPitchList>(fVoice);
};

TEST_F(RecordedItems, AClapBelongsToTheComingNoteOnlyWhenThatIsNearAndNearer)
{
    // The notes start at 0, 1000, 1250 and 2000 ms. The coming note wins from 250 ms ahead, so 740
    // stays with note 0 and 750 goes to note 1. At 1125, halfway between notes 1 and 2, the coming
    // one wins the tie.
    const std::pair<int, int> cTimeAndNote[] = {{-200, 0}, {740, 0}, {750, 1}, {1120, 1}, {1125, 2}, {9000, 6}};
    for (const auto& [lTime, lNote] : cTimeAndNote)
        EXPECT_EQ(fClaps.AddAndLinkClap(lTime, 0, aipMouse).NotationNoteIndex, lNote) << lTime << " ms";
}

TEST_F(RecordedItems, AClapStandsUnderItsMomentAndStretchesToItsRelease)
{
    tClap& lClap = fClaps.AddAndLinkClap(200, 0, aipKeyboard);
    ASSERT_EQ(fClaps.CalculateClap(-1, fSheet), &lClap);
    const int lTop = fSheet.Staves()[0].RowRects[0].Bottom;
    // 200 ms is 10 pixels, so the clap is centred on 110 with 4 pixels to each side.
    EXPECT_EQ(lClap.ClapRect, (tRect{106, lTop, 114, lTop + 10}));

    const auto lReleaseAt = [&](int aTime) {
        lClap.SetEndOffset(aTime, 60);
        fClaps.SetClapEndNoteIndex(lClap);
        fScore.GenericItemList().Recalculate(&fVoice, fSheet);
    };
    lReleaseAt(800);
    EXPECT_EQ(lClap.ClapRect.Right, 140);
    EXPECT_TRUE(lClap.ClapEndRect.IsEmpty());
    // The first row ends at 4000 ms, so the bar stops at its right edge and the remaining 500 ms
    // continue as 25 pixels at the start of the next row.
    lReleaseAt(4500);
    EXPECT_EQ(lClap.ClapRect.Right, 300);
    EXPECT_EQ(lClap.ClapEndRect, tRect::FromSize(100, lTop + fSheet.RowHeight(), 25, 10));
}

TEST_F(RecordedItems, OnlyNewPitchesAreTimedAndLinked)
{
    const tPitchItem& lTooEarly = Sing(9600);
    const tPitchItem& lFirst = Sing(9700);
    fPitches.ProcessNewPitches(10'000);
    const tPitchItem& lSecond = Sing(20'980);
    const tPitchItem& lOnTheChange = Sing(20'995);
    const tPitchItem& lPlayed = fPitches.ListOfPitch().Add(tPitchItem(64, 0, 21'300, 1000));
    // The argument is the time at which playing starts. The second call must leave lFirst at -300,
    // as measured from 10,000. At 980 ms a pitch still belongs to note 0, while at 995 it already
    // goes to note 1. The played tone lasts from 1300 to 2300 ms and so spans notes 2 and 3.
    fPitches.ProcessNewPitches(20'000);

    EXPECT_FALSE(lTooEarly.GetOption(pioAudioTriggerOpen));
    EXPECT_EQ(lFirst.TimeBeginRelative, -300);
    EXPECT_TRUE(lFirst.GetOption(pioAudioCurveStart));
    EXPECT_FALSE(lSecond.GetOption(pioAudioCurveStart));
    EXPECT_EQ(lSecond.BeginNoteIndex, 0);
    EXPECT_EQ(lOnTheChange.BeginNoteIndex, 1);
    EXPECT_TRUE(lPlayed.GetOption(pioIsMIDI));
    EXPECT_EQ(std::pair(lPlayed.BeginNoteIndex, lPlayed.EndNoteIndex), std::pair(2, 3));
}

TEST_F(RecordedItems, ThePitchCurveRunsToTheNextNoteOrToTheEndOfTheRow)
{
    EXPECT_EQ(fPitches.CalculatePitchItemX(500, fSheet, 0), 125);
    // Note 3 starts at 2000 ms and stands at 200, and 1500 ms more add 75 pixels.
    EXPECT_EQ(fPitches.CalculatePitchItemX(3500, fSheet, 3), 275);
}

TEST_F(RecordedItems, APitchIsDrawnFromItsNoteOrElseFromANeighbourOrTheStave)
{
    fSheet.SetLineHeight(24);
    // The rows have to be laid out again for the new line height, since the last stave case reads
    // their rectangles.
    fSheet.CalculateBarsAndRows(400);
    const auto lY = [&](int aTone, int aCents, int aNoteIndex) {
        tPitchItem lItem(aTone, 0, 0, 0);
        lItem.Intonation = aCents;
        return fPitches.CalculatePitchItemY(lItem, fSheet, aNoteIndex);
    };
    // A semitone is 7 pixels here. Tone 73 is 13 semitones above C4, but the octave is ignored,
    // which leaves one.
    EXPECT_EQ(lY(73, 0, 0), cNoteY - 7);
    EXPECT_EQ(lY(60, -30, 0), cNoteY + 2);
    EXPECT_EQ(lY(-1, 0, 0), cNoteY);
    // Index 5 is a rest, so the A4 (69) after it serves as reference: 67 is two semitones lower,
    // 14 pixels down.
    EXPECT_EQ(lY(67, 0, 5), cNoteY + 14);
    EXPECT_EQ(lY(77, 0, 4), fSheet.Staves()[0].RowRects[1].Top) << "the note before the rest is in another row";
    fPitches.SetOctaveIndependent(false);
    // With octaves counted, all 13 semitones apply: 13 times 7 is 91.
    EXPECT_EQ(lY(73, 0, 0), cNoteY - 91);
}

} // namespace
} // namespace velkora::test
