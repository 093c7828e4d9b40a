/*
 * Compares the stored records of a note, in the V8 and the older V6 layout, with exact bytes. In
 * V8 the values included by the voice decide which fields follow the flags, so the same set must
 * be given for writing and reading. V6 has a fixed block of 16 bytes with an optional label behind
 * it. The read helpers try all shorter pieces of a record first, which shows that a cut is noticed
 * at any byte. Later tests feed in records with unknown or damaged fields and check what is left
 * of the note.
 */
#include "foundation/core/Exception.h"
#include "music/labels/Label.h"
#include "music/notes/Note.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tVoiceIncludedValueV8;
using enum tNoteValue;
using enum tNoteType;

constexpr auto cVersion = tVoiceListVersion::vlv80;
constexpr tVoiceIncludedValuesV8 cPolyphonic = {vivNoteHasPitch, vivNoteHasNotevalue, vivNoteHasVelocity};
// Differs from cPolyphonic by one flag, which drops the position from the record.
constexpr tVoiceIncludedValuesV8 cMelody = cPolyphonic | tVoiceIncludedValuesV8{vivNotesMonophonic};
constexpr tVoiceIncludedValuesV8 cRhythm = {vivNotesMonophonic, vivNoteHasNotevalue};
constexpr tVoiceIncludedValuesV8 cChords = {vivNotesMonophonic, vivNoteHasPitch, vivNoteHasChordQuality};

QByteArray WriteV8(const tNote& aNote, tVoiceIncludedValuesV8 aIncluded)
{
    tMemoryStream lStream;
    const int lSize = aNote.WriteStreamV8(lStream, cVersion, aIncluded);
    EXPECT_EQ(lSize, lStream.size());
    return lStream.data().toHex(' ');
}

QByteArray WriteV6(const tNote& aNote)
{
    tMemoryStream lStream;
    const int lSize = aNote.WriteStreamV6(lStream, false);
    EXPECT_EQ(lSize, lStream.size());
    return lStream.data().toHex(' ');
}

/// Reads a record to its very end, after making sure that no shorter piece of it reads.
tNotePtr ReadWhole(const QByteArray& aHex, const std::function<bool(tNote&, tStream&)>& aRead)
{
    // The hex text may contain spaces, which fromHex skips.
    const QByteArray lBytes = QByteArray::fromHex(aHex);
    for (int lSize = 0; lSize < lBytes.size(); ++lSize) {
        tMemoryStream lCut(lBytes.first(lSize));
        // The temporary note lives until the end of this statement, long enough for the read.
        EXPECT_FALSE(aRead(*tNote::Create(), lCut)) << "cut to " << lSize;
    }
    tNotePtr lNote = tNote::Create();
    tMemoryStream lStream(lBytes);
    EXPECT_TRUE(aRead(*lNote, lStream));
    EXPECT_TRUE(lStream.atEnd());
    return lNote;
}

tNotePtr ReadV8(const QByteArray& aHex, tVoiceIncludedValuesV8 aIncluded, bool aExpectUnknown = false)
{
    bool lUnknown = false;
    tNotePtr lNote = ReadWhole(aHex, [&](tNote& aNote, tStream& aStream) {
        return aNote.ReadStreamV8(aStream, cVersion, aIncluded, lUnknown);
    });
    EXPECT_EQ(lUnknown, aExpectUnknown) << aHex.data();
    return lNote;
}

tNotePtr ReadV6(const QByteArray& aHex)
{
    // The member function fits because std::function passes its first argument as the object.
    return ReadWhole(aHex, &tNote::ReadStreamV6);
}

// A tone of cNoTone makes a rest. The position is fixed at bar 2, tick 840, which shows in records
// that store it.
tNotePtr MakeNote(int aTone, int aAccidental, tNoteValue aValue, tNoteType aType = ntNormal)
{
    tNotePtr lNote = tNote::Create(aTone, aAccidental);
    lNote->SetRhythmProperties(aValue, aType, aTone == cNoTone);
    lNote->SetPosition({2, 840});
    return lNote;
}

tNotePtr CSharpMinorOverE()
{
    // The order matters: the sharp belongs to the root until the bass is set, and the accidental
    // set after that belongs to the bass.
    tNotePtr lChord = MakeNote(61, cSharp, nvWhole);
    lChord->SetChordQuality(tChordQuality::cqMi);
    lChord->SetChordBassTone(64);
    lChord->SetAbsoluteAccidental(cNoAccidental);
    return lChord;
}

TEST(NoteRecordV8, HoldsOnlyWhatTheVoiceIncludes)
{
    // The note value's low half is the value and its high half the type: 06 is a quarter, 16 a
    // dotted one. The polyphonic record ends with its position, 02 00 for bar 2 and 48 03 for tick
    // 840. The chord record has the bass 40 first and the root 3d with its sharp ff last; it
    // stores no length, so it reads as a whole note.
    const struct {
        tNotePtr Note;
        tVoiceIncludedValuesV8 Included;
        const char *Bytes, *Read;
    } cCases[] = {{MakeNote(60, 0, nvQuarter), cMelody, "08 00 3c 00 06 00", "60/4'"},
                  {MakeNote(66, cSharp, nvHalf, ntTriplet), cPolyphonic, "08 00 42 ff 47 00 02 00 48 03", "66/2'#_3"},
                  {MakeNote(cNoTone, 0, nvQuarter, ntDotted), cMelody, "01 00 16 00", "r4."},
                  {MakeNote(60, 0, nvQuarter), cRhythm, "08 00 06", "4"},
                  {CSharpMinorOverE(), cChords, "00 00 40 00 02 3d ff", "61/1'#/64Minor"}};
    for (const auto& lCase : cCases) {
        EXPECT_EQ(WriteV8(*lCase.Note, lCase.Included), lCase.Bytes);
        const tNotePtr lRead = ReadV8(lCase.Bytes, lCase.Included);
        EXPECT_EQ(lRead->AsDebugStr(), lCase.Read);
        // Writing the note that was read must give the same bytes, although the note itself has
        // lost what the record leaves out.
        EXPECT_EQ(WriteV8(*lRead, lCase.Included), lCase.Bytes);
    }
}

TEST(NoteRecordV8, KeepsStemBeamsHeadAndLabel)
{
    const tNotePtr lNote = MakeNote(60, 0, nv16th);
    lNote->SetStemDirection(tStemDirection::sdDown);
    lNote->SetBeamLeftCount(2);
    lNote->SetBeamRightCount(1);
    lNote->SetHeadStyle(tNoteHeadStyle::nhsCross);
    lNote->SetNoteLabel("x", tLabelStyle::lsWrong);
    const auto lIncluded = cRhythm | tVoiceIncludedValuesV8{vivStemDirection};
    // In 21 the left beam count 2 takes the high half and the right count 1 the low half. The
    // label's text comes last, as a length of 01 00 and the letter 78.
    const char* lBytes = "b8 20 04 21 03 05 92 01 00 78";

    EXPECT_EQ(WriteV8(*lNote, lIncluded), lBytes);
    EXPECT_EQ(WriteV8(*ReadV8(lBytes, lIncluded), lIncluded), lBytes);
}

TEST(NoteRecordV8, StoresLinksFromTheirStopSide)
{
    const tNotePtr lFar = MakeNote(60, 0, nvWhole);
    const tNotePtr lNear = MakeNote(60, 0, nvWhole);
    const tNotePtr lNote = MakeNote(60, 0, nvWhole);
    lFar->SetNoteIndex(4);
    lNear->SetNoteIndex(303);
    lNote->SetNoteIndex(304);
    lNote->NoteLinks().SetTiedNotePrev(lNear);
    tNoteLinkList::CreateNoteLinkPairs(lFar, lNote, tNoteLinkType::nltSlur, tNotationPlacement::npBelow);
    tNoteLinkList::CreateNoteLinkPairs(lNear, lNote, tNoteLinkType::nltBeam, tNotationPlacement::npAbove);
    // Records store indexes, not partners, so the links must take over the indexes before the note
    // is written.
    lNote->NoteLinks().UpdateNoteIndexes();

    // This note starts the tie and the beam and stores neither. A voice with block chords leaves
    // the links out as well.
    EXPECT_EQ(WriteV8(*lNear, {}), "00 00");
    EXPECT_EQ(WriteV8(*lNote, {vivNotesHasBlockChords}), "00 00");
    // Three links follow the count. Tie and beam reach back one note and store the distance 01.
    // The slur reaches back 304 - 4 = 300, too far for a byte, so it stores the index itself as 04
    // 00.
    EXPECT_EQ(WriteV8(*lNote, {}), "00 02 03 11 01 23 04 00 54 01 00");
    // In a monophonic voice the count is 01 and the slur alone is listed.
    EXPECT_EQ(WriteV8(*lNote, {vivNotesMonophonic}), "40 02 01 23 04 00");

    for (const auto lIncluded : {tVoiceIncludedValuesV8(), {vivNotesMonophonic}}) {
        const tNotePtr lRead = ReadV8(WriteV8(*lNote, lIncluded), lIncluded);
        const tNoteLink* lSlur = lRead->NoteLinks().Find(tNoteLinkType::nltSlur, tNoteLinkMode::nlmStop);
        ASSERT_NE(lSlur, nullptr);
        // The slur can be checked without its partner, because a read link holds an index and no
        // note.
        EXPECT_EQ(lSlur->StoredIndex(), 4);
        EXPECT_EQ(lSlur->Placement(), tNotationPlacement::npBelow);
        EXPECT_EQ(lRead->NoteLinks().GetTiedNotePrevIndex(), -1);
    }
}

TEST(NoteRecordV8, PassesOverWhatALaterVersionMayAdd)
{
    // The note value 06 stands in each of these records beside something unknown. If a skip had
    // the wrong length, the read would fail or stop before the end.
    const char* cRecords[] = {
        "04 00 06 aa bb",                         // grace data
        "00 40 06 01 00 02 00 50 00 aa bb",       // additional values
        "00 04 06",                               // on the lower stave
        "00 02 06 02 14 01 d7 01 01 02 03 04",    // a beam link without its byte, and an unknown link with four
        "80 00 06 14",                            // four beams
        "20 00 06 07",                            // an unknown head
        "00 10 06 02 13 aa 1a 01 02 03 04 05",    // extended articulations
        "00 20 06 19 00 00 00 aa bb 01 02 03 04", // a label with a size and a padding
    };
    for (const char* lRecord : cRecords) {
        const tNotePtr lNote = ReadV8(lRecord, cRhythm, true);
        EXPECT_EQ(lNote->NoteValue(), nvQuarter) << lRecord;
        EXPECT_EQ(lNote->NoteLinks().Count(), 0) << lRecord;
    }
    // The unknown quality 15 reads as no quality, and the root ff as no root.
    EXPECT_EQ(ReadV8("00 00 3c 00 15 ff 00", cChords, true)->ChordQuality(), tChordQuality::cqNone);
    test::ExpectReport("Notetype not implemented");
    // The high half of 26 names a type that is not supported, so the note falls back to a plain
    // quarter.
    EXPECT_EQ(ReadV8("00 00 26", cRhythm, true)->AsDebugStr(), "4");
    // The extra byte and the four-byte number are skipped without raising the flag. The result is
    // not needed, since the helper does the checking.
    ReadV8("00 00 aa 01 02 03 04", {vivNoteHasByte, vivNoteHasCardinal});
}

TEST(NoteRecordV6, RoundTripsRestsStrokesSlashChordsAndLabels)
{
    const tNotePtr lLabelled = MakeNote(63, cFlat, nvEighth, ntTriplet);
    lLabelled->SetAccentuation(90);
    lLabelled->SetNoteLabel("x");
    const tNotePtr lStroke = MakeNote(60, 0, nvHalf);
    lStroke->SetIsPercussive(true);

    // Rest and stroke both store the tone ff and differ in the flags, 01 against 00. A quarter is
    // 04 here, not 06 as in V8. The label adds its length 01 00 and its text behind the fixed 16
    // bytes.
    const struct {
        tNotePtr Note;
        const char* Bytes;
    } cCases[] = {{MakeNote(cNoTone, 0, nvQuarter), "ff 00 04 00 00 ff 00 00 00 00 00 00 00 00 01 00"},
                  {lStroke, "ff 00 05 00 00 ff 00 00 00 00 00 00 00 00 00 00"},
                  {CSharpMinorOverE(), "40 00 06 00 02 3d 00 00 00 00 00 00 00 00 20 00"},
                  {lLabelled, "3f 01 03 02 00 ff 00 5a 00 00 00 00 00 00 10 00 01 00 78"}};
    for (const auto& lCase : cCases) {
        EXPECT_EQ(WriteV6(*lCase.Note), lCase.Bytes);
        const tNotePtr lRead = ReadV6(lCase.Bytes);
        // Percussion is checked on its own because the tone cannot tell a stroke from a rest.
        EXPECT_EQ(lRead->IsPercussive(), lCase.Note->IsPercussive());
        EXPECT_EQ(WriteV6(*lRead), lCase.Bytes);
    }
    EXPECT_EQ(ReadV6("3c 00 00 00 00 ff 00 00 00 00 00 00 00 00 02 00")->NoteLinks().GetTiedNotePrevIndex(), -1);
}

TEST(NoteRecordV6, DamagedFieldsNeverReachTheTables)
{
    test::ExpectReport("ChordQualityFromV6");
    // Type 9 and quality c8 lie outside their tables; they fall back to a normal type and no
    // quality, and the rest of the note stays usable.
    const tNotePtr lNote = ReadV6("3c 00 04 09 c8 ff 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(lNote->AsDebugStr(), "60/4'");
    test::ExpectReport("Accidental=9");
    // An accidental of 9 has no such fallback: it is reported and the read throws.
    EXPECT_THROW(ReadV6("3c 09 04 00 00 ff 00 00 00 00 00 00 00 00 00 00"), tException);
}

} // namespace
} // namespace velkora
