/*
 * Follows a single note through its properties: length, accidentals, percussion and rests, chord
 * bass, beams, ties, copying and label. Most tests run a table of inputs and expected results.
 * Accidentals need the most care, because their sign depends on the use and because reading one
 * from a rest or a percussive note changes the note. Notes are made through tNote::Create and
 * linked or beamed in pairs where a property depends on a neighbour.
 */
#include "music/notes/Note.h"

#include "music/labels/Label.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tNoteValue;
using enum tNoteType;
using enum tAccidentalUse;
using enum tStemDirection;

// Builds a note with a given length; the default position of -1 places it in no tuplet.
tNotePtr MakeNote(tNoteValue aValue, tNoteType aType = ntNormal, int aPosInTuplet = -1)
{
    tNotePtr lNote = tNote::Create();
    lNote->SetRhythmProperties(aValue, aType, false);
    lNote->SetPosInTuplet(aPosInTuplet);
    return lNote;
}

TEST(NoteValue, EveryLengthFollowsFromItsValueAndType)
{
    const struct {
        tNoteType Type;
        int Numerator, Denominator;
    } cTypes[] = {{ntNormal, 1, 1}, {ntDotted, 3, 2}, {ntTriplet, 2, 3}, {ntQuintuplet, 4, 5}, {ntSeptuplet, 4, 7}};
    for (const auto& lType : cTypes) {
        for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole)) {
            SCOPED_TRACE(PrintNoteTypeStr(lValue, lType.Type));
            // 105 is divisible by 3, 5 and 7, so the tuplet divisions leave no remainder. A
            // quarter has 1680 ticks, so an eighth has 840 and in a triplet 840 * 2 / 3 = 560.
            const int lTicks = (105 << Ordinal(lValue)) * lType.Numerator / lType.Denominator;
            EXPECT_EQ(GetLengthTicks(lType.Type, lValue), lTicks);
            EXPECT_EQ(GetLengthExTicks(NoteTypeToEx(lType.Type), NoteValueToEx(lValue)), lTicks);
            // The way back works because no two pairs of value and type in this table share a
            // length.
            EXPECT_EQ(TicksToNoteValueAndType(lTicks), (tNoteValueAndType{lValue, lType.Type}));
        }
    }
    EXPECT_FALSE(TicksToNoteValueAndType(100));
    // Three triplet eighths of 560 ticks fill one quarter.
    EXPECT_EQ(GetLengthCombined(ntTriplet, nvEighth), cTicksPerQuarter);
    EXPECT_EQ(tNote::Create()->Length(), 4 * cTicksPerQuarter);
}

TEST(NoteValue, ALengthTooFineForTicksWarns)
{
    test::ExpectReport("GetLengthExTicks");
    // A 64th has 105 ticks, and its dotted length of 157.5 cannot be a whole number of ticks.
    EXPECT_EQ(GetLengthExTicks(tNoteTypeEx::ntxDotted, tNoteValueEx::nvx64th), 0);
}

TEST(NoteValue, TicksConvertToTimeWithHalvesGoingToEven)
{
    EXPECT_DOUBLE_EQ(TicksToMilliseconds(1680, 60), 1000);
    EXPECT_EQ(MillisecondsToTicks(500, 120), 1680);
    // At 125 beats a minute a beat lasts 480 ms, so one millisecond is 1680 / 480 = 3.5 ticks. A
    // half goes to the even neighbour: 3.5 up to 4, 10.5 down to 10.
    EXPECT_EQ(MillisecondsToTicks(1, 125), 4);  // 3.5
    EXPECT_EQ(MillisecondsToTicks(3, 125), 10); // 10.5
    // A tempo of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(TicksToMilliseconds(1680, 0), 0);
}

TEST(Accidental, ValueDependsOnTheUse)
{
    // The sign turns with the use: -1 is a sharp as an absolute accidental and a flat at the
    // cursor. A natural is kept at the cursor but becomes no accidental in absolute use, and 5 is
    // limited to 2.
    const struct {
        tAccidentalUse Use;
        int Given, Value, Code;
    } cCases[] = {{auAbsolute, -1, -1, cSharp},
                  {auCursor, -1, -1, cFlat},
                  {auAbsolute, cNatural, 0, cNoAccidental},
                  {auCursor, cNatural, cNatural, cNatural},
                  {auDrawn, 5, 2, cDoubleFlat},
                  {auCursor, 5, 2, cDoubleSharp}};
    for (const auto& lCase : cCases) {
        const tAccidental lAccidental(lCase.Use, lCase.Given);
        EXPECT_EQ(lAccidental.Value(), lCase.Value) << "given " << lCase.Given;
        EXPECT_EQ(lAccidental.Code(), lCase.Code) << "given " << lCase.Given;
    }
}

TEST(Note, ItsAccidentalsKeepTheirUse)
{
    const tNotePtr lNote = tNote::Create(66);
    lNote->SetAbsoluteAccidental(tAccidental(auCursor, +1));
    // The cursor's +1 is a sharp and is turned into the note's own sign, -1, which added to 66
    // gives the written tone 65.
    EXPECT_EQ(lNote->NotationMidiTone(), 65);

    // The drawn accidental must not take over the absolute use from the value assigned here, or
    // the natural set next would be lost.
    lNote->SetDrawnAccidental(lNote->AbsoluteAccidental());
    lNote->SetDrawnAccidental(cNatural);
    EXPECT_EQ(lNote->DrawnAccidental().Value(), cNatural);
}

TEST(Note, DrawsOnlyTheAccidentalThatIsNotInForce)
{
    // Nothing is drawn when spelling and accidental in force agree, and a plain note under a sharp
    // needs a natural. The extra natural appears when a flat follows a double sharp or a sharp
    // follows a flat, but not when a flat follows a double flat.
    const struct {
        int Spelling, InForce, Drawn;
        bool ExtraNatural;
    } cCases[] = {{0, 0, 0, false},
                  {0, cSharp, cNatural, false},
                  {cSharp, 0, cSharp, false},
                  {cSharp, cSharp, 0, false},
                  {cFlat, cDoubleSharp, cFlat, true},
                  {cSharp, cFlat, cSharp, true},
                  {cFlat, cDoubleFlat, cFlat, false},
                  {cDoubleFlat, cSharp, cDoubleFlat, false},
                  {cDoubleSharp, cDoubleSharp, 0, false}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << lCase.Spelling << " under " << lCase.InForce);
        // Subtracting the spelling keeps the written tone at 62 in all rows; a sharp is -1, so its
        // note sounds at 63.
        const tNotePtr lNote = tNote::Create(62 - lCase.Spelling, lCase.Spelling);
        lNote->CalculateDrawnAccidental(lCase.InForce, false);
        EXPECT_EQ(lNote->DrawnAccidental().Value(), lCase.Drawn);
        EXPECT_EQ(lNote->DrawnAccidental().DrawExtraNatural(), lCase.ExtraNatural);
        lNote->CalculateDrawnAccidental(lCase.InForce, true);
        EXPECT_EQ(lNote->DrawnAccidental().Value(), cNoAccidental);
    }
}

TEST(Note, APercussiveNoteHasNoPitch)
{
    const tNotePtr lNote = tNote::Create(61, cSharp, 3);
    lNote->SetChordQuality(tChordQuality::cqMaj);
    // The percussive tone also clears accidental, string and chord quality, which were set above
    // to make that visible.
    lNote->SetTone(cPercussiveTone);

    EXPECT_EQ(lNote->AsBasicNote(), (tBasicNote{-1, 0, 0, tChordQuality::cqNone}));
    EXPECT_EQ(lNote->OnString(), -1);
    test::ExpectReport("IsPercussive");
    // Asking for a written tone is reported here and answered with middle C.
    EXPECT_EQ(lNote->NotationMidiTone(), cMiddleC);
}

TEST(Note, ARestOrAPercussiveNoteLosesItsSpellingOnceItIsRead)
{
    for (const bool lPercussive : {false, true}) {
        const tNotePtr lNote = tNote::Create(61, cSharp);
        lNote->SetDrawnAccidental(cSharp);
        lPercussive ? lNote->SetIsPercussive(true) : lNote->SetIsARest(true);
        // These two reads are part of the test: they erase the stored spelling, so it stays gone
        // after the note is turned back.
        EXPECT_EQ(lNote->AbsoluteAccidental().Value(), cNoAccidental);
        EXPECT_EQ(lNote->DrawnAccidental().Value(), cNoAccidental);
        lPercussive ? lNote->SetIsPercussive(false) : lNote->SetIsARest(false);
        EXPECT_EQ(lNote->AbsoluteAccidental().Value(), cNoAccidental) << lPercussive;
        EXPECT_EQ(lNote->DrawnAccidental().Value(), cNoAccidental) << lPercussive;
    }

    // Without a read in between, the spelling survives the change to a rest and back.
    const tNotePtr lUnread = tNote::Create(61, cSharp);
    lUnread->SetIsARest(true);
    lUnread->SetIsARest(false);
    EXPECT_EQ(lUnread->AbsoluteAccidental().Value(), cSharp);
}

TEST(Note, ASlashChordGivesItsRootBackWithItsSpelling)
{
    const tNotePtr lChord = tNote::Create(61, cSharp);
    // The first bass moves the root 61 and its sharp aside. The accidental set next belongs to the
    // bass, and a second bass must not overwrite the saved root.
    lChord->SetChordBassTone(64);
    lChord->SetAbsoluteAccidental(cNoAccidental);
    lChord->SetChordBassTone(55);
    EXPECT_EQ(lChord->Tone(), 55);
    EXPECT_EQ(lChord->ChordRootTone(), 61);

    // Taking the bass away restores the root together with its sharp.
    lChord->SetChordBassTone(cNoTone);
    EXPECT_FALSE(lChord->IsSlashChord());
    EXPECT_EQ(lChord->AsBasicNote(), (tBasicNote{61, cSharp}));
}

TEST(Note, NeighboursShareTheBeamsOfTheLongerOne)
{
    // The pair shares the smaller beam count, so a 32nd beside an eighth gets 1. One beam also
    // remains at a split, where a new triplet starts at position 1, and between a triplet and a
    // plain note.
    const struct {
        tNotePtr Prev, Note;
        bool Split;
        int Beams;
    } cCases[] = {{MakeNote(nv16th), MakeNote(nv16th), false, 2},
                  {MakeNote(nv32nd), MakeNote(nvEighth), false, 1},
                  {MakeNote(nv32nd), MakeNote(nv32nd), true, 1},
                  {MakeNote(nv16th, ntTriplet, 1), MakeNote(nv16th, ntTriplet, 2), false, 2},
                  {MakeNote(nv16th, ntTriplet, 3), MakeNote(nv16th, ntTriplet, 1), false, 1},
                  {MakeNote(nv16th, ntTriplet, 3), MakeNote(nv16th), false, 1},
                  {MakeNote(nv16th), MakeNote(nv16th, ntTriplet, 1), false, 1}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Prev->AsDebugStr() + " " + lCase.Note->AsDebugStr());
        lCase.Note->BeamToPrevNote(lCase.Prev.get(), lCase.Split);
        EXPECT_EQ(lCase.Note->BeamLeftCount(), lCase.Beams);
        EXPECT_EQ(lCase.Prev->BeamRightCount(), lCase.Beams);
    }
}

TEST(Note, ATieCurvesAwayFromTheStemUnlessTold)
{
    const tNotePtr lFirst = MakeNote(nvQuarter);
    const tNotePtr lSecond = MakeNote(nvQuarter);
    lFirst->SetStemDirection(sdUp);
    // Without a tie there is no direction, even though the stem has one.
    EXPECT_EQ(lFirst->TieDirection(), sdNone);

    lSecond->NoteLinks().SetTiedNotePrev(lFirst);
    EXPECT_EQ(lFirst->TieDirection(), sdDown);
    lFirst->SetTieDirection(sdUp);
    EXPECT_EQ(lFirst->TieDirection(), sdUp);
}

TEST(Note, ACopyHasTheMusicButNeitherPartnersNorLabel)
{
    const tNotePtr lFirst = tNote::Create();
    const tNotePtr lNote = tNote::Create(63, cFlat);
    lNote->SetRhythmProperties(nvEighth, ntDotted, false);
    lNote->SetOption(tNoteOption::opGrayed, true);
    lNote->SetNoteLabel("x");
    // The index must be set before UpdateNoteIndexes, which stores the partner's index in the
    // link. The copy keeps that 7 but has no partner behind it.
    lFirst->SetNoteIndex(7);
    lNote->NoteLinks().SetTiedNotePrev(lFirst);
    lNote->NoteLinks().UpdateNoteIndexes();

    const tNotePtr lCopy = tNote::Create(*lNote);

    // The text reads as tone 63, an eighth, flat, dotted and grayed.
    EXPECT_EQ(lCopy->AsDebugStr(), "63/8'b.g");
    EXPECT_TRUE(lCopy->IsEqual(*lNote));
    EXPECT_EQ(lCopy->NoteLinks().GetTiedNotePrevIndex(), 7);
    EXPECT_FALSE(lCopy->IsTiedBackward());
    EXPECT_EQ(lCopy->NoteLabel(), nullptr);
    EXPECT_EQ(lNote->As32bitBinary(), 63U | 3 << 7 | 1 << 10 | 3 << 13 | 1 << 17);
}

TEST(Note, ItsLabelIsFramedAndFollowsItWithoutGrowing)
{
    const tNotePtr lNote = tNote::Create();
    const tLabelNote& lLabel = lNote->SetNoteLabel("do", tLabelStyle::lsCorrect);
    lNote->SetXPos(100);
    lNote->OffsetNote(20);

    EXPECT_TRUE(lLabel.Framed());
    // The label is 10 wide and centred on the note at 100 + 20 = 120, so it runs from 115 to 125.
    EXPECT_EQ(lLabel.LabelRect(), (tRect{115, 0, 125, 10}));
}

} // namespace
} // namespace velkora
