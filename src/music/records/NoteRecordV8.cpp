/*
 * Stores a note as compactly as its voice allows, and restores it. The writer settles all flags
 * before it emits anything, because they come first and announce what follows. The reader walks
 * through the fields in the same order, stops at the first failed read, and also steps over fields
 * that the writer does not produce. Both sides need the same version and included values, which
 * are not among the note's own bytes. Content that can be read but not represented does not fail
 * the read; it raises a flag that belongs to the caller.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/labels/Label.h"
#include "music/notes/Note.h"
#include "music/records/AddValueTag.h"

// A version-8 note is a word of flags, followed only by the fields that those and the voice's included values ask for.

namespace velkora {

using enum tVoiceIncludedValueV8;

namespace {

// Each ordinal is a bit number, and the 16 entries fill the 16-bit word. Moving or inserting one
// would change the format.
enum class tNoteOptionFileV8 : uint8_t {
    nofV8Rest,
    nofV8PickupRest,
    nofV8GraceNote,
    nofV8HasStem,
    nofV8StemDown,
    nofV8HasHeadStyle,
    nofV8TiedToPrev,
    nofV8BeamedAdjacent,
    nofV8RSnip,
    nofV8HasLinkedNotes,
    nofV8OnLowerStave,
    nofV8LastInBlockChord,
    nofV8HasArticulations,
    nofV8HasLabel,
    nofV8AdditionalValues,
    nofBoolean
};
using enum tNoteOptionFileV8;

// The reader can get past what these announce but cannot represent it, so a single one of them is
// enough to report unknown data.
constexpr tEnumSet<tNoteOptionFileV8> cUnknownFlags = {nofV8GraceNote, nofV8OnLowerStave, nofV8AdditionalValues,
                                                       nofBoolean};

// The file knows lengths that tNoteValue lacks, so the ordinals differ and a cast will not do: a
// quarter is 6 here but 4 in tNoteValue.
enum class tNoteValueV8 : uint8_t {
    nvV8NotSet,
    nvV8_128th,
    nvV8_64th,
    nvV8_32nd,
    nvV8_16th,
    nvV8Eighth,
    nvV8Quarter,
    nvV8Half,
    nvV8Whole,
    nvV8Breve,
    nvxFullBar
};
enum class tNoteTypeV8 : uint8_t {
    ntV8Normal,
    ntV8Dotted,
    ntV8DoubleDotted,
    ntV8TripleDotted,
    ntV8Triplet,
    ntV8Quintuplet,
    ntV8Septuplet
};
using enum tNoteValueV8;
using enum tNoteTypeV8;

// In the order of tNoteValue and tNoteType. The other codes have no plain equivalent.
constexpr std::array cValueCodes = {nvV8NotSet, nvV8_32nd, nvV8_16th, nvV8Eighth, nvV8Quarter, nvV8Half, nvV8Whole};
// The index is the ordinal of tNoteType and the element is the file's code. A triplet, at index 2,
// is stored as 4.
constexpr std::array cTypeCodes = {ntV8Normal, ntV8Dotted, ntV8Triplet, ntV8Quintuplet, ntV8Septuplet};

constexpr int cMaxBeams = 3;
constexpr int cGraceDataSize = 2;

} // namespace

// Writes a single note and adds up the bytes. The included values must not contain vivNoteHasByte
// or vivNoteHasCardinal: nothing is written for them, while the reader would skip one and four
// bytes.
class tNoteWriterV8 {
public:
    tNoteWriterV8(const tNote& aNote, tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aIncluded)
        : fNote(aNote)
        , fStream(aStream)
        , fVersion(aVersion)
        , fIncluded(aIncluded)
    {
    }

    int Write()
    {
        ChooseFlags();
        fSize = OSStreamWriteAs<uint16_t>(fStream, fFlags.Bits());
        WritePitch();
        WriteRhythm();
        WriteNotation();
        WriteChord();
        if (fFlags.Contains(nofV8HasLabel))
            fSize += fNote.NoteLabel()->WriteToStream(fStream);
        return fSize;
    }

private:
    bool IsMonophonic() const { return fIncluded.Contains(vivNotesMonophonic); }

    /// In a monophonic voice ties and beams only join neighbours, so flags are enough for them.
    tNoteLinkTypes StoredLinkTypes() const
    {
        // Monophonic is tested first, so a voice that also has block chords still stores its
        // slurs.
        if (IsMonophonic())
            return {tNoteLinkType::nltSlur};
        // A voice with block chords stores no links, any other voice stores all types.
        return fIncluded.Contains(vivNotesHasBlockChords) ? tNoteLinkTypes() : cAllNoteLinkTypes;
    }

    void ChooseFlags()
    {
        fFlags.Set(nofV8Rest, fNote.IsARest());
        fFlags.Set(nofV8PickupRest, fNote.GetOption(tNoteOption::opPickupRest));
        fFlags.Set(nofV8HasStem, fNote.StemDirection() != tStemDirection::sdNone);
        // A stem that points down sets both stem flags, and StemDown has no meaning without
        // HasStem.
        fFlags.Set(nofV8StemDown, fNote.StemDirection() == tStemDirection::sdDown);
        fFlags.Set(nofV8HasHeadStyle, fNote.fHeadStyle != tNoteHeadStyle::nhsNotSet);
        fFlags.Set(nofV8TiedToPrev, IsMonophonic() && fNote.IsTiedBackward());
        // Beam counts are left out when the voice beams automatically.
        fFlags.Set(nofV8BeamedAdjacent,
                   IsMonophonic() && fNote.IsBeamable(false) && !fIncluded.Contains(vivAutoBeaming));
        fFlags.Set(nofV8RSnip, fNote.GetOption(tNoteOption::opRSnip));
        // Only stop links count. The types must be the ones that WriteNotation passes on, or the
        // flag could announce a block with nothing to store.
        fFlags.Set(nofV8HasLinkedNotes, fNote.NoteLinks().CountTypes(StoredLinkTypes(), tNoteLinkMode::nlmStop) > 0);
        fFlags.Set(nofV8LastInBlockChord, fNote.LastInBlockChord());
        fFlags.Set(nofV8HasLabel, fNote.NoteLabel() != nullptr);
    }

    void WritePitch()
    {
        // A rest has no pitch bytes, even in a voice with pitch. ReadPitch makes the same test.
        if (!fIncluded.Contains(vivNoteHasPitch) || fNote.IsARest())
            return;
        Put<int8_t>(fNote.Tone());
        Put<int8_t>(fNote.AbsoluteAccidental().Value());
    }

    void WriteRhythm()
    {
        // A quarter triplet has type code 4 and value code 6, which makes the byte 0x46.
        const bool lHasValue = fIncluded.Contains(vivNoteHasNotevalue);
        if (lHasValue)
            PutNibbles(Ordinal(At(cTypeCodes, Ordinal(fNote.NoteType()))),
                       Ordinal(At(cValueCodes, Ordinal(fNote.NoteValue()))));
        if (fIncluded.Contains(vivNoteHasVelocity))
            Put<int8_t>(fNote.Accentuation());
        // The position depends on vivNoteHasNotevalue too, but it lies behind the accentuation, so
        // this cannot move up into the first condition.
        if (lHasValue && !IsMonophonic()) {
            Put<uint16_t>(fNote.BarNum());
            Put<uint16_t>(fNote.PositionInBar());
        }
    }

    void WriteNotation()
    {
        if (fFlags.Contains(nofV8HasLinkedNotes))
            fSize += fNote.NoteLinks().WriteStream(fStream, fVersion, StoredLinkTypes());
        if (fFlags.Contains(nofV8BeamedAdjacent))
            PutNibbles(fNote.BeamLeftCount(), fNote.BeamRightCount());
        if (fFlags.Contains(nofV8HasHeadStyle))
            Put<uint8_t>(Ordinal(fNote.HeadStyle()));
    }

    void WriteChord()
    {
        if (!fIncluded.Contains(vivNoteHasChordQuality))
            return;
        Put<uint8_t>(Ordinal(fNote.ChordQuality()));
        // The root byte is written in either case, which keeps the chord at three bytes. cNoTone
        // tells the reader that no separate root was stored.
        Put<int8_t>(fNote.IsSlashChord() ? fNote.ChordRootTone() : cNoTone);
        Put<int8_t>(fNote.ChordRootAccidental().Value());
    }

    template <class tStored>
    void Put(int aValue)
    {
        // tStored sets the width in the file, whatever the type of the argument.
        fSize += OSStreamWriteAs<tStored>(fStream, aValue);
    }

    // The low half needs its mask to stay out of the high one, whereas excess bits of aHigh fall
    // away in the 8-bit write.
    void PutNibbles(int aHigh, int aLow) { Put<uint8_t>(aHigh << 4 | (aLow & 0x0F)); }

    const tNote& fNote;
    tStream& fStream;
    tVoiceListVersion fVersion;
    tVoiceIncludedValuesV8 fIncluded;
    tEnumSet<tNoteOptionFileV8> fFlags;
    int fSize = 0;
};

// Fills the note in place. When a read fails, the properties set up to then remain, so a false
// result means a half-filled note.
class tNoteReaderV8 {
public:
    tNoteReaderV8(tNote& aNote, tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aIncluded,
                  bool& aHasUnknownData)
        : fNote(aNote)
        , fStream(aStream)
        , fVersion(aVersion)
        , fIncluded(aIncluded)
        , fHasUnknownData(aHasUnknownData)
    {
    }

    bool Read()
    {
        // The order of the calls is the layout of the file. Each step returns true when its field
        // is absent, so only a failed read ends the chain.
        return ReadFlags() && ReadPitch() && ReadValue() && ReadAccentuation() && ReadPosition() && ReadLinks()
               && ReadBeams() && ReadHeadStyle() && SkipIf(fFlags.Contains(nofV8GraceNote), cGraceDataSize)
               && ReadArticulations() && ReadChord() && SkipIf(fIncluded.Contains(vivNoteHasByte), sizeof(uint8_t))
               && SkipIf(fIncluded.Contains(vivNoteHasCardinal), sizeof(uint32_t)) && ReadLabel()
               && (!fFlags.Contains(nofV8AdditionalValues) || tAddValueTagStreamer::ReadSkipAll(fStream));
    }

private:
    bool ReadFlags()
    {
        uint16_t lBits = 0;
        if (!OSStreamRead(fStream, lBits))
            return false;
        fFlags = decltype(fFlags)::FromBits(lBits);
        // This only reports. Reading goes on, since the later steps know how to pass over the
        // data.
        Known(!fFlags.ContainsAny(cUnknownFlags));

        // ReadPitch asks the note whether it is a rest, so this must be set before.
        fNote.SetIsARest(fFlags.Contains(nofV8Rest));
        fNote.SetOption(tNoteOption::opPickupRest, fFlags.Contains(nofV8PickupRest));
        fNote.SetOption(tNoteOption::opRSnip, fFlags.Contains(nofV8RSnip));
        fNote.SetLastInBlockChord(fFlags.Contains(nofV8LastInBlockChord));
        // Without this value in the voice, the stem flags are ignored and the note keeps the
        // direction it had.
        if (fIncluded.Contains(vivStemDirection))
            fNote.SetStemDirection(StemDirection());
        return true;
    }

    tStemDirection StemDirection() const
    {
        if (!fFlags.Contains(nofV8HasStem))
            return tStemDirection::sdNone;
        return fFlags.Contains(nofV8StemDown) ? tStemDirection::sdDown : tStemDirection::sdUp;
    }

    bool ReadPitch()
    {
        if (fNote.IsARest())
            fNote.SetTone(cNoTone);
        if (fNote.IsARest() || !fIncluded.Contains(vivNoteHasPitch)) {
            // A sounding note in a voice without pitch is taken as percussive, a rest is not.
            fNote.SetIsPercussive(!fNote.IsARest());
            return true;
        }
        int8_t lTone = 0;
        int8_t lAccidental = 0;
        if (!OSStreamRead(fStream, lTone, lAccidental))
            return false;
        // Tones below cNoTone are raised to it, so that just one value stands for the lack of a
        // tone.
        fNote.SetTone(std::max<int>(lTone, cNoTone));
        fNote.SetAbsoluteAccidental(lAccidental);
        return true;
    }

    bool ReadValue()
    {
        if (!fIncluded.Contains(vivNoteHasNotevalue)) {
            // A voice that stores no values gets whole notes.
            fNote.SetNoteValue(tNoteValue::nvWhole);
            return true;
        }
        int lTypeCode = 0;
        int lValueCode = 0;
        if (!ReadNibbles(lTypeCode, lValueCode))
            return false;
        // The byte is consumed by now, so the stream still lines up. The note just keeps its
        // former value and type.
        if (!Known(lValueCode <= Ordinal(nvxFullBar) && lTypeCode <= Ordinal(ntV8Septuplet)))
            return true;

        // Searches the tables backwards: 0x46 finds index 4, a quarter, and index 2, a triplet.
        // For 0x26, a double-dotted quarter, the type is not found, so a plain quarter results,
        // with a warning and the unknown-data flag.
        const int lValue = IndexIn(cValueCodes, static_cast<tNoteValueV8>(lValueCode));
        const int lType = IndexIn(cTypeCodes, static_cast<tNoteTypeV8>(lTypeCode));
        Check(Known(lValue >= 0), "_WARNINTERNAL_tNote.SetNotevalueAsV8: V8 Notevalue not implemented:%d", lValueCode);
        Check(Known(lType >= 0), "_WARNINTERNAL_tNote.SetNotevalueAsV8: V8 Notetype not implemented:%d", lTypeCode);
        fNote.SetNoteValue(lValue >= 0 ? static_cast<tNoteValue>(lValue) : tNoteValue::nvNotSet);
        fNote.SetNoteType(lType >= 0 ? static_cast<tNoteType>(lType) : tNoteType::ntNormal);
        return true;
    }

    bool ReadAccentuation()
    {
        // Reads straight into the member, whose type must stay one byte wide to match what the
        // writer puts.
        return !fIncluded.Contains(vivNoteHasVelocity) || OSStreamRead(fStream, fNote.fAccentuation);
    }

    bool ReadPosition()
    {
        // The same condition as in WriteRhythm. The notes of a monophonic voice have no position
        // of their own in the file.
        if (!fIncluded.Contains(vivNoteHasNotevalue) || fIncluded.Contains(vivNotesMonophonic))
            return true;
        uint16_t lBar = 0;
        uint16_t lTicks = 0;
        if (!OSStreamRead(fStream, lBar, lTicks))
            return false;
        fNote.SetPosition({lBar, lTicks});
        return true;
    }

    bool ReadLinks()
    {
        // The link block and the tie flag are independent: a monophonic voice can store slurs in
        // the one and a tie in the other.
        if (fFlags.Contains(nofV8HasLinkedNotes) && !fNote.NoteLinks().ReadStream(fStream, fVersion, fHasUnknownData))
            return false;
        // As a distance, -1 leads the voice to the note before.
        if (fFlags.Contains(nofV8TiedToPrev))
            fNote.NoteLinks().CreateAddStopItem(tNoteLinkType::nltTie, -1);
        return true;
    }

    bool ReadBeams()
    {
        if (!fFlags.Contains(nofV8BeamedAdjacent))
            return true;
        int lLeft = 0;
        int lRight = 0;
        if (!ReadNibbles(lLeft, lRight))
            return false;
        // Both counts are dropped when either is above the limit: 0x41 has 4 on the left, so the 1
        // on the right is not set either.
        if (Known(lLeft <= cMaxBeams && lRight <= cMaxBeams)) {
            fNote.SetBeamLeftCount(lLeft);
            fNote.SetBeamRightCount(lRight);
        }
        return true;
    }

    bool ReadHeadStyle()
    {
        if (!fFlags.Contains(nofV8HasHeadStyle))
            return true;
        tNoteHeadStyle lStyle{};
        if (!OSStreamRead(fStream, lStyle))
            return false;
        // The flag promises a style, so a stored NotSet draws a warning, but it does not end the
        // read.
        Check(lStyle != tNoteHeadStyle::nhsNotSet,
              "_WARNINTERNAL_tNote.SetHeadStyleAsV8:unsupported value of Headstyle:%s", "NotSet");
        if (Known(lStyle <= tNoteHeadStyle::nhsTriangleBlack))
            fNote.SetHeadStyle(lStyle);
        return true;
    }

    bool ReadArticulations()
    {
        return !fFlags.Contains(nofV8HasArticulations)
               || fNote.Articulations().ReadStream(fStream, fVersion, fHasUnknownData);
    }

    bool ReadChord()
    {
        if (!fIncluded.Contains(vivNoteHasChordQuality))
            return true;
        tChordQuality lQuality{};
        int8_t lRoot = 0;
        int8_t lRootAccidental = 0;
        if (!OSStreamRead(fStream, lQuality, lRoot, lRootAccidental))
            return false;
        // An unknown quality is left out, yet the root and its accidental are still taken over.
        if (Known(lQuality <= tChordQuality::cq9))
            fNote.SetChordQuality(lQuality);
        if (lRoot >= 0)
            fNote.SetRootApart(lRoot); // The tone that was read before is then the bass.
        else
            fNote.SetChordBassTone(cNoTone);
        fNote.SetChordRootAccidental(lRootAccidental);
        return true;
    }

    bool ReadLabel()
    {
        // A label is created only when the flag announces one.
        return !fFlags.Contains(nofV8HasLabel) || fNote.EnsureNoteLabel().ReadFromStream(fStream, fHasUnknownData);
    }

    bool ReadNibbles(int& aHigh, int& aLow)
    {
        uint8_t lByte = 0;
        const bool lWasRead = OSStreamRead(fStream, lByte);
        // Both halves are assigned even after a failed read, so callers must test the result
        // before they use them.
        aHigh = lByte >> 4;
        aLow = lByte & 0x0F;
        return lWasRead;
    }

    bool SkipIf(bool aIsPresent, int aSize) { return !aIsPresent || OSStreamSkip(fStream, aSize); }

    /// Passes the condition on, and tells the caller of the reader when it does not hold.
    bool Known(bool aIsKnown)
    {
        // Once raised, the flag stays raised, also by earlier notes that share the variable. The
        // caller has to give it a value before the first read.
        fHasUnknownData = fHasUnknownData || !aIsKnown;
        return aIsKnown;
    }

    tNote& fNote;
    tStream& fStream;
    tVoiceListVersion fVersion;
    tVoiceIncludedValuesV8 fIncluded;
    bool& fHasUnknownData;
    tEnumSet<tNoteOptionFileV8> fFlags;
};

bool tNote::ReadStreamV8(tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aVoiceOptions,
                         bool& aHasUnknownData)
{
    return tNoteReaderV8(*this, aStream, aVersion, aVoiceOptions, aHasUnknownData).Read();
}

int tNote::WriteStreamV8(tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aVoiceOptions) const
{
    return tNoteWriterV8(*this, aStream, aVersion, aVoiceOptions).Write();
}

} // namespace velkora
