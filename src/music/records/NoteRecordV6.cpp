/*
 * Reads and writes one note as a fixed record, with the caption behind it when an option bit says
 * so. Reading fills the whole record before it touches the note, so a record cut short changes
 * nothing, whereas a missing caption is noticed only after the other properties are set. Writing
 * builds the same record from the note's current state. The accidental conversion can throw in
 * both directions.
 */
#include "music/labels/Label.h"
#include "music/notes/Note.h"
#include "music/records/FileV6.h"

namespace velkora {

namespace {

// Each ordinal is a bit number in the stored word, so the order is part of the format.
// nsoV6LastInSubgroup keeps bit 2 occupied, though neither direction uses it here.
enum class tNoteOptionFileV6 : uint8_t {
    nsoV6Rest,
    nsoV6Tied,
    nsoV6LastInSubgroup,
    nsoV6LastInBlockChord,
    nsoV6HasLabel,
    nsoV6ChordRootIsSharp,
    nsoV6PickupRest
};
using enum tNoteOptionFileV6;
using tNoteOptionsFileV6 = tEnumSet<tNoteOptionFileV6>;

/// A note in 16 bytes. The caption of its label, if it has one, follows.
struct tNoteFileV6 {
    bool Read(tStream& aStream)
    {
        // Goes field by field, because in memory the struct may have padding before Position.
        // Write must keep the same order.
        return OSStreamRead(aStream, Tone, AbsoluteAccidental, NoteValue, NoteType, ChordQuality, ChordRootTone,
                            ScaleDegree, Attack, Group, Position, Options);
    }

    int Write(tStream& aStream) const
    {
        return OSStreamWrite(aStream, Tone, AbsoluteAccidental, NoteValue, NoteType, ChordQuality, ChordRootTone,
                             ScaleDegree, Attack, Group, Position, Options);
    }

    int8_t Tone = 0;
    int8_t AbsoluteAccidental = 0;
    tNoteValueFileV6 NoteValue{};
    tNoteTypeFileV6 NoteType{};
    tChordQualityFileV6 ChordQuality = 0;
    int8_t ChordRootTone = 0;
    uint8_t ScaleDegree = 0; ///< Not used, like Group and Position.
    int8_t Attack = 0;
    uint16_t Group = 0;
    uint32_t Position = 0;
    uint16_t Options = 0;
};

tNoteOptionsFileV6 OptionsOf(const tNote& aNote)
{
    tNoteOptionsFileV6 lOptions;
    lOptions.Set(nsoV6Rest, aNote.IsARest());
    lOptions.Set(nsoV6Tied, aNote.IsTiedBackward());
    lOptions.Set(nsoV6LastInBlockChord, aNote.LastInBlockChord());
    lOptions.Set(nsoV6HasLabel, aNote.NoteLabel() != nullptr);
    // A clear bit stands for a flat root as well as for one without an accidental.
    lOptions.Set(nsoV6ChordRootIsSharp, aNote.ChordRootAccidental().Value() == cSharp);
    lOptions.Set(nsoV6PickupRest, aNote.GetOption(tNoteOption::opPickupRest));
    return lOptions;
}

} // namespace

bool tNote::ReadStreamV6(tStream& aStream)
{
    tNoteFileV6 lRecord;
    if (!lRecord.Read(aStream))
        return false;
    const auto lOptions = tNoteOptionsFileV6::FromBits(lRecord.Options);

    // The rest flag has to be in place first, because tone, percussion and attack below depend on
    // fIsARest.
    SetRhythmProperties(NoteValueFromV6(lRecord.NoteValue), NoteTypeFromV6(lRecord.NoteType),
                        lOptions.Contains(nsoV6Rest));
    SetTone(fIsARest ? cNoTone : lRecord.Tone);
    // On a note that is no rest, a negative tone means percussion.
    fIsPercussive = !fIsARest && lRecord.Tone < 0;
    SetAbsoluteAccidental(AccidentalTypeFromV6(lRecord.AbsoluteAccidental));
    SetAccentuation(fIsARest ? 0 : lRecord.Attack);

    fChordQuality = ChordQualityFromV6(lRecord.ChordQuality);
    fChordRootTone = lRecord.ChordRootTone;
    // One bit can only tell sharp from flat, so it counts only for a root off the diatonic tones:
    // 61 becomes C sharp with the bit set and D flat without it.
    if (IsSlashChord() && !tDiatonic::IsDiatonicMidiTone(fChordRootTone))
        fChordRootAccidental.SetValue(lOptions.Contains(nsoV6ChordRootIsSharp) ? cSharp : cFlat);

    // The voice joins a tie that has no partner to the note before.
    fNoteLinks.SetTiedNotePrevIndex(lOptions.Contains(nsoV6Tied) ? tNoteLink::cNoPartner : tNoteLink::cNoLink);
    SetOption(tNoteOption::opPickupRest, lOptions.Contains(nsoV6PickupRest));
    fLastInBlockChord = lOptions.Contains(nsoV6LastInBlockChord);

    // No caption bytes follow without the flag, and reading on would eat into the next note.
    if (!lOptions.Contains(nsoV6HasLabel))
        return true;
    QString lCaption;
    if (!OSStreamReadUTF8String(aStream, lCaption))
        return false;
    SetNoteLabel(lCaption);
    return true;
}

int tNote::WriteStreamV6(tStream& aStream, bool aIsNoTime) const
{
    // The fields left out here, ScaleDegree, Group and Position, are written as 0.
    const tNoteFileV6 lRecord{
        .Tone = static_cast<int8_t>(Tone()),
        .AbsoluteAccidental = AccidentalTypeToV6(AbsoluteAccidental().Code()),
        .NoteValue = aIsNoTime ? tNoteValueFileV6::nvV6NoTime : NoteValueToV6(fNoteValue),
        .NoteType = NoteTypeToV6(fNoteType),
        .ChordQuality = ChordQualityToV6(ChordQuality()),
        .ChordRootTone = fChordRootTone,
        .Attack = static_cast<int8_t>(fIsARest ? 0 : fAccentuation),
        .Options = static_cast<uint16_t>(OptionsOf(*this).Bits()),
    };
    const int lSize = lRecord.Write(aStream);
    // This condition must agree with nsoV6HasLabel in OptionsOf, or a reader would lose its place
    // in the stream.
    return lSize + (fNoteLabel ? OSStreamWriteUTF8String(aStream, fNoteLabel->Caption()) : 0);
}

} // namespace velkora
