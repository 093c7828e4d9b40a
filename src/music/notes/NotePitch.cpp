/*
 * Holds a note's tone, its spelling and, for a slash chord, a root apart from the bass. The note's
 * own tone, accidental and scale degree describe the bass while a chord is a slash chord, and the
 * fChordRoot fields keep the root. The ChordRoot getters and setters choose between the two sets,
 * and SetChordBassTone moves values from one to the other.
 */
#include "foundation/core/Check.h"
#include "music/midi/MidiTone.h"
#include "music/notes/Note.h"

namespace velkora {

namespace {

constexpr int cHighestStoredString = 8;

} // namespace

void tNote::SetTone(int aValue)
{
    // The value is cut to 8 bits before it is compared, so 200 becomes -56 and is then raised to
    // cNoTone if it lies below that.
    fTone = static_cast<int8_t>(std::max<int>(static_cast<int8_t>(aValue), cNoTone));
    // The flag is set here but not cleared: a later ordinary tone leaves the note percussive.
    if (aValue == cPercussiveTone)
        fIsPercussive = true;
}

int tNote::NotationMidiTone() const
{
    if (!Check(!fIsARest, "_WARNINTERNAL_tNote.GetNotationMidiTone: IsARest")
        || !Check(!fIsPercussive, "_WARNINTERNAL_tNote.GetNotationMidiTone: IsPercussive"))
        return cMiddleC;
    // A tone of 0 warns but is still used, while a negative one falls back to cMiddleC. Tone 60
    // with an accidental value of -1 gives 59.
    Check(fTone > 0, "_WARNINTERNAL_tNote.GetNotationMidiTone: Tone:%d", fTone);
    return fTone < 0 ? cMiddleC : fTone + fAbsoluteAccidental.Value();
}

QString tNote::MidiToneName() const
{
    return tMidiTone::MidiToneName(Tone(), true);
}

namespace {

/// A rest or an unpitched note has no spelling: asking for it drops the one that it had as a note.
const tAccidental& ClearedUnlessPitched(tAccidental& aAccidental, bool aIsPitched)
{
    // This writes to the note even when called from a const getter. A note that becomes a rest and
    // is asked for its accidental has lost its spelling when it becomes a note again.
    if (!aIsPitched && aAccidental != tAccidental(aAccidental.Use()))
        aAccidental = tAccidental(aAccidental.Use());
    return aAccidental;
}

} // namespace

const tAccidental& tNote::AbsoluteAccidental() const
{
    return ClearedUnlessPitched(fAbsoluteAccidental, IsPitched());
}

const tAccidental& tNote::DrawnAccidental() const
{
    return ClearedUnlessPitched(fDrawnAccidental, IsPitched());
}

void tNote::CalculateDrawnAccidental(int aAccidentalInForce, bool aSuppress)
{
    fDrawnAccidental = tAccidental(tAccidentalUse::auDrawn);
    const int lSpelling = fAbsoluteAccidental.Code();
    if (!IsPitched() || aSuppress || lSpelling == aAccidentalInForce)
        return;

    // A plain note needs a visible natural to cancel the accidental in force: no accidental
    // against cSharp draws cNatural.
    fDrawnAccidental.SetCode(lSpelling == cNoAccidental ? cNatural : lSpelling);
    const bool lFlatInForce = aAccidentalInForce == cFlat || aAccidentalInForce == cDoubleFlat;
    const bool lSharpInForce = aAccidentalInForce == cSharp || aAccidentalInForce == cDoubleSharp;
    // The extra natural appears only when a single flat or sharp follows the opposite kind. A
    // cFlat after cDoubleFlat gets none.
    fDrawnAccidental.SetDrawExtraNatural((lSpelling == cFlat && lSharpInForce)
                                         || (lSpelling == cSharp && lFlatInForce));
}

tBasicNote tNote::AsBasicNote() const
{
    return {static_cast<int8_t>(Tone()), static_cast<int8_t>(AbsoluteAccidental().Code()),
            static_cast<uint8_t>(fAlteration), ChordQuality()};
}

void tNote::SetAsBasicNote(tBasicNote aNote)
{
    SetTone(aNote.Tone);
    fAbsoluteAccidental.SetCode(aNote.Accidental);
    fAlteration = aNote.Alteration;
    fChordQuality = aNote.ChordQuality;
}

tBasicNoteV5 tNote::AsBasicNoteV5() const
{
    const tBasicNote lNote = AsBasicNote();
    // A string outside 0 to 8 is stored as 0, so both -1 and 9 give 0.
    const int lString = OnString() >= 0 && OnString() <= cHighestStoredString ? OnString() : 0;
    return {lNote.Tone, lNote.Accidental, lNote.Alteration, static_cast<uint8_t>(lString)};
}

void tNote::SetAsBasicNoteV5(tBasicNoteV5 aNote)
{
    SetTone(aNote.Tone);
    SetAbsoluteAccidental(aNote.Accidental);
    fAlteration = aNote.Alteration;
    fOnString = aNote.OnString;
}

void tNote::SetSimplePitchNote(const tSimplePitchNote& aSimplePitchNote)
{
    SetTone(aSimplePitchNote.Tone);
    fAbsoluteAccidental.SetCode(aSimplePitchNote.Accidental);
}

int tNote::ChordRootTone() const
{
    return IsSlashChord() ? fChordRootTone : Tone();
}

void tNote::SetChordRootTone(int aTone)
{
    // In a slash chord fTone is the bass, so a new root must leave it alone.
    if (IsSlashChord())
        fChordRootTone = static_cast<int8_t>(aTone);
    else
        SetTone(aTone);
}

const tAccidental& tNote::ChordRootAccidental() const
{
    return IsSlashChord() ? fChordRootAccidental : AbsoluteAccidental();
}

void tNote::SetChordRootAccidental(const tAccidental& aAccidental)
{
    RootAccidental().Assign(aAccidental);
}

void tNote::SetChordRootAccidental(int aValue)
{
    RootAccidental().SetValue(aValue);
}

int tNote::ChordRootScaleDegree() const
{
    return IsSlashChord() ? fChordRootScaleDegree : fScaleDegree;
}

void tNote::SetChordRootScaleDegree(int aValue)
{
    (IsSlashChord() ? fChordRootScaleDegree : fScaleDegree) = static_cast<int8_t>(aValue);
}

void tNote::SetChordBassTone(int aTone)
{
    if (aTone != cNoTone) {
        // The root must be saved before SetTone overwrites fTone. Tone 60 with bass 55 leaves 60
        // as root and 55 in fTone; changing the bass of an existing slash chord keeps its root.
        if (!IsSlashChord())
            SetRootApart(Tone());
        SetTone(aTone);
    } else if (IsSlashChord()) {
        fTone = fChordRootTone;
        fAbsoluteAccidental = fChordRootAccidental;
        fScaleDegree = fChordRootScaleDegree;
        // Reset last, because fTone has just been restored from it.
        fChordRootTone = cNoTone;
    }
}

void tNote::SetRootApart(int aRootTone)
{
    fChordRootTone = static_cast<int8_t>(aRootTone);
    fChordRootAccidental = fAbsoluteAccidental;
    fChordRootScaleDegree = fScaleDegree;
}

} // namespace velkora
