/*
 * Works out how a tone is written, as the signed distance from the sounding tone up to a white
 * key. For a bare MIDI tone, GetPreferredAccidental tries the custom spellings, then the chord
 * root, then the signature, and sends tones outside the signature's scale through a chain of
 * fallbacks. CalculateAccidental starts instead from the letter that a note's scale degree has
 * already chosen. Where a letter is known, CalcAccidentalValue turns it into an accidental,
 * whatever the octave. ResetCustomAccidentals has to size the custom table before spellings are
 * stored in it or read from it.
 */
#include "music/keys/Key.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/notes/Note.h"

namespace velkora {

using enum tPreferredAccidentalMethod;
using enum tScaleMode;

namespace {

/// The letters in the order in which a signature gains its sharps. Flats come in the opposite order.
constexpr std::array cOrderOfSharps = {3, 0, 4, 1, 5, 2, 6};

// Semitones above a root.
constexpr int cRaisedFirst = 1;
constexpr int cRaisedFourth = 6;
constexpr int cRaisedFifth = 8;
constexpr int cRaisedNinth = 15;
constexpr int cRaisedEleventh = 18;

constexpr int cCustomAccidentalCount = 2 * cSemitonesPerOctave;

bool IsWhiteKey(int aTone)
{
    return tDiatonic::IsDiatonicMidiTone(PitchClass(aTone));
}

// Gives the letter of a tone, with C as 0. The flag matters for black keys: pitch class 6 is on F
// (3) with sharps and on G (4) without.
int StepOf(int aTone, bool aUseSharps)
{
    return tDiatonic::NoteToStep(PitchClass(aTone), scmMajor, aUseSharps);
}

// The tone is not folded into one octave: 15 is a raised ninth and takes a sharp, while 3 is a
// minor third and takes a flat.
bool IsRaisedChordTone(int aRelativeTone)
{
    return IsAnyOf(aRelativeTone, cRaisedFifth, cRaisedNinth, cRaisedEleventh);
}

// Sharps are negative, so the double sharp is the lower bound.
bool IsWritable(int aAccidental)
{
    return InRange(aAccidental, cDoubleSharp, cDoubleFlat);
}

/// The spelling that writes a tone on the letter of the notation tone, in whichever octave is nearest: -5..6.
int CalcAccidentalValue(int aMidiTone, int aNotationMidiTone)
{
    constexpr int cMostSharps = 5;
    // Adding 5 before folding and removing it afterwards shifts 0..11 to -5..6. B (71) on the
    // letter of C (60) gives -11 + 5 = -6, which folds to 6, and 6 - 5 = 1 is a flat: Cb.
    const int lValue = PitchClass(aNotationMidiTone - aMidiTone + cMostSharps) - cMostSharps;
    if (!Check(aMidiTone > 0, "_WARNINTERNAL_tKey.CalcAccidentalValue: result:%d aMidiTone:%d aNotationMidiTone:%d",
               lValue, aMidiTone, aNotationMidiTone))
        return cNoAccidental;
    return lValue;
}

/// Moves a note's degree by one letter toward the tone that sounds.
void MoveDegreeTowardTone(tNote& aNote)
{
    // A positive accidental means that the letter lies above the tone, so the degree goes down; a
    // sharp sends it up. Mod wraps 0 down to 6.
    aNote.SetScaleDegree(Mod(aNote.ScaleDegree() - Sign(aNote.AbsoluteAccidental().Value()), cStepsPerOctave));
}

bool HasAccidental(const tNoteList& aVoice, int aAccidental)
{
    return std::ranges::any_of(
        aVoice, [&](const tNotePtr& aNote) { return aNote->AbsoluteAccidental().Value() == aAccidental; });
}

} // namespace

int tKey::FixedAccidentalAtStep(int aStep) const
{
    // With two sharps, places 0 and 1 (F and C) are sharp. With two flats the limit is 7 - 2 = 5,
    // so places 5 and 6 (E and B) are flat. With signature 0 neither test can hold.
    const int lPlace = IndexIn(cOrderOfSharps, Mod(aStep, cStepsPerOctave));
    if (lPlace < fKeySignature)
        return cSharp;
    return lPlace >= cStepsPerOctave + fKeySignature ? cFlat : cNoAccidental;
}

int tKey::FixedAccidentalAtTone(int aMidiTone) const
{
    if (!Check(aMidiTone > 0, "_WARNINTERNAL_tKey.FixedAccidentalAtTone: aMidiTone is undefined"))
        return cNoAccidental;
    return FixedAccidentalAtStep(StepOf(aMidiTone, UsesSharps()));
}

/// The white key on which the signature alone would write a tone. Not every white key is its own: six sharps have E#.
int tKey::WrittenTone(int aMidiTone) const
{
    if (IsDiatonicInKey(aMidiTone))
        return aMidiTone + FixedAccidentalAtStep(StepOf(aMidiTone, UsesSharps()));
    if (IsWhiteKey(aMidiTone))
        return aMidiTone;
    return aMidiTone + (UsesSharps() ? cSharp : cFlat);
}

/// The white key that lies some letters above the letter of a tone.
int tKey::ToneOnStep(int aStep, int aFromTone) const
{
    return tDiatonic::MidiAddDiatonic(WrittenTone(aFromTone), aStep);
}

int tKey::GetPreferredAccidental(int aMidiTone) const
{
    // The custom and chord methods also decide on scale tones, so they have to come before the
    // test for the signature's scale.
    if (fPreferredAccidentalMethod == pamCustom)
        return CustomSpelling(aMidiTone);
    if (fPreferredAccidentalMethod == pamChords)
        return ChordSpelling(aMidiTone);
    return IsDiatonicInKey(aMidiTone) ? ScaleToneSpelling(aMidiTone) : ChromaticSpelling(aMidiTone);
}

int tKey::CustomSpelling(int aMidiTone) const
{
    const int lAccidental = GetCustomAccidentalAbsolute(aMidiTone);
    Check(IsWhiteKey(aMidiTone + lAccidental),
          "_WARNINTERNAL_tKey.GetPreferredAccidental: Custom preferred accidental is calculated wrong: MidiTone%d "
          "Acc:%d",
          aMidiTone, lAccidental);
    return lAccidental;
}

int tKey::ChordSpelling(int aMidiTone) const
{
    Check(fChordRootMidiTone > 0, "_WARNINTERNAL_tKey.GetPreferredAccidental: ChordRootMidiTone not set");
    // Spells by the interval above the chord root. On root 60, relative tone 15 takes step 1, the
    // letter D, and becomes D#; relative tone 3 takes step 2, the letter E, and becomes Eb.
    const int lRelative = GetRelativeChordNote(aMidiTone);
    const int lStep = StepOf(lRelative, IsRaisedChordTone(lRelative));
    const int lAccidental = CalcAccidentalValue(aMidiTone, ToneOnStep(lStep, fChordRootMidiTone));
    if (!Check(IsWritable(lAccidental), "_WARNINTERNAL_tKey.GetPreferredAccidental: (1) Accidental out of range:%d",
               lAccidental))
        return cNoAccidental;
    return lAccidental;
}

int tKey::ScaleToneSpelling(int aMidiTone) const
{
    const int lAccidental = FixedAccidentalAtTone(aMidiTone);
    if (!Check(lAccidental != cNoAccidental || IsWhiteKey(aMidiTone),
               "_WARNINTERNAL_tKey.GetPreferredAccidental: Scale tone on a black key, but no fixed accidental"))
        return cFlat;
    return lAccidental;
}

int tKey::ChromaticSpelling(int aMidiTone) const
{
    const int lRelative = GetRelativeNote(aMidiTone);
    const bool lFollowsStepI =
        (fStepImidiTone > 0 && !SolfegeMinorScale()) || (fPreferredAccidentalMethod == pamAllFlat && fKeySignature < 0);
    const int lCandidate =
        lFollowsStepI ? SpellingFromStepI(aMidiTone, lRelative) : GetPreferredAccidentalRelative(lRelative);

    if ((lFollowsStepI || lCandidate != cNoAccidental) && IsWhiteKey(aMidiTone + lCandidate))
        return lCandidate;
    // A lowered or raised degree that falls on a white key only cancels the signature, as F does in G major.
    if (lCandidate != cNoAccidental && IsWhiteKey(aMidiTone))
        return cNoAccidental;
    if (StepImiditone() == fScaleRootMidiTone)
        return SpellingFromScaleRoot(aMidiTone, lRelative);
    if (IsWhiteKey(aMidiTone))
        return cNoAccidental;
    return fPreferredAccidentalMethod == pamAllSharp ? cSharp : cFlat;
}

int tKey::SpellingFromStepI(int aMidiTone, int aRelativeTone) const
{
    const int lNotationTone = ToneOnStep(StepOf(aRelativeTone, false), GetRootForRelativeNote());
    const int lAccidental = CalcAccidentalValue(aMidiTone, lNotationTone);
    if (!Check(IsWritable(lAccidental), "_WARNINTERNAL_tKey.GetPreferredAccidental: (2) Accidental out of range:%d",
               lAccidental))
        return cNoAccidental;
    return lAccidental;
}

/// For a tone that is foreign to the mode but belongs to the major scale on its root, as G# does in A minor.
int tKey::SpellingFromScaleRoot(int aMidiTone, int aRelativeTone) const
{
    Check(IsWhiteKey(aRelativeTone), "_WARNINTERNAL_tKey.GetPreferredAccidental: Relative tone:%d must be diatonic",
          aRelativeTone);
    // In A minor, G# (68) is relative tone 11, which is step 6. Added to 5 for the letter A this
    // makes step 11, again a G, and the tone lies one semitone above it: a sharp.
    const int lStep = ScaleRootAbsoluteDegree() + StepOf(aRelativeTone, false);
    const int lAccidental = CalcAccidentalValue(aMidiTone, tDiatonic::StepToSemitones(lStep));
    if (!Check(IsWritable(lAccidental), "_WARNINTERNAL_tKey.GetPreferredAccidental: (3) Accidental out of range:%d",
               lAccidental))
        return IsWhiteKey(aMidiTone) ? cNoAccidental : cFlat;
    return lAccidental;
}

// Judges by the interval alone, so the result need not lead to a white key from the real tone.
// ChromaticSpelling tests that before it accepts the answer.
int tKey::GetPreferredAccidentalRelative(int aRelativeTone) const
{
    const int lInOctave = PitchClass(aRelativeTone);
    if (IsWhiteKey(lInOctave))
        return cNoAccidental;

    switch (fPreferredAccidentalMethod) {
    case pamAllSharp: return cSharp;
    case pamMelodic: return MelodicAccidentalUseSharp(lInOctave) ? cSharp : cFlat;
    case pamChords: {
        const int lTone = fTwoOctaveNumbering ? aRelativeTone : lInOctave;
        // The relative tone counts from the chord only if the chord root is step I. Without
        // two-octave numbering only 8 can match, as 15 and 18 lie beyond the folded range.
        return fChordRootMidiTone == StepImiditone() && IsRaisedChordTone(lTone) ? cSharp : cFlat;
    }
    case pamAllFlat:
    case pamCustom: break;
    }
    return cFlat;
}

bool tKey::MelodicAccidentalUseSharp(int aRelativeTone) const
{
    // Counted from a minor tonic, eight semitones are the scale's own sixth.
    const bool lCountsFromMinorTonic = HasMinorThird() && !NamesMinorFromLa();
    return IsAnyOf(aRelativeTone, cRaisedFirst, cRaisedFourth)
           || (aRelativeTone == cRaisedFifth && !lCountsFromMinorTonic);
}

int tKey::GetRelativeAccidental(int aRelativeTone, int aNotationTone, bool aUseSharps) const
{
    // Counts the written letter from the letter of the root. In G major, relative tone 8 written
    // on D gives 1 - 4 = -3, the letter of the fifth, and so a sharp; written on E it gives -2,
    // the letter of the sixth, and so a flat.
    const int lStep = StepOf(aNotationTone, aUseSharps) - StepOf(WrittenTone(GetRootForRelativeNote()), false);
    return CalcAccidentalValue(cMiddleC + aRelativeTone, tDiatonic::StepToSemitones(lStep));
}

tBasicNote tKey::CalculateToneFromKeyboard(int aStep, int aAccidental) const
{
    int lTone = StepImiditone() + tDiatonic::StepToSemitones(aStep);
    // A flat is positive and lowers the tone, hence the subtraction. The natural sign cancels the
    // signature instead: step 2 above D (62) is 66, and with two sharps the natural takes it to
    // 65.
    if (aAccidental != cNatural)
        lTone -= aAccidental;
    else if (!IsWhiteKey(lTone))
        lTone += UsesSharps() ? cSharp : cFlat;

    const int lNotationTone = ToneOnStep(aStep, StepImiditone());
    const int lSpelling = Clamp(lNotationTone - lTone, cDoubleSharp, cDoubleFlat);
    // The tone is rebuilt from the letter and the clamped spelling, so the two agree even where
    // the clamp has cut something off; the tone then differs from the one asked for.
    return {static_cast<std::int8_t>(lNotationTone - lSpelling), static_cast<std::int8_t>(lSpelling)};
}

void tKey::CalculateAccidental(tNote& aNote, bool aSimplify) const
{
    Check(!aNote.IsARest(), "_WARNINTERNAL_tKey.CalculateAccidental: aNote.IsARest");
    Check(!aNote.IsPercussive(), "_WARNINTERNAL_tKey.CalculateAccidental: aNote.IsPercussive");
    const int lTone = aNote.Tone();
    if (!Check(lTone > 0, "_WARNINTERNAL_tKey.CalculateAccidental: aNote.Tone:%d", lTone))
        return;

    // Each round comes a letter nearer to the tone, and within two semitones of it every letter will do.
    for (;;) {
        // The degree is input as well as output: it has to be set before the call, and it may come
        // back changed.
        const int lStep = ScaleRootAbsoluteDegree() + aNote.ScaleDegree();
        aNote.SetAbsoluteAccidental(CalcAccidentalValue(lTone, tDiatonic::StepToSemitones(lStep)));
        if (IsWhiteKey(aNote.NotationMidiTone()))
            break;
        MoveDegreeTowardTone(aNote);
    }

    // One letter is enough, because white keys one or two semitones apart are neighbours. F (65)
    // written as E# has -1, so the degree goes up by one.
    if (aSimplify && IsWhiteKey(lTone) && aNote.AbsoluteAccidental().Value() != cNoAccidental) {
        MoveDegreeTowardTone(aNote);
        aNote.SetAbsoluteAccidental(cNoAccidental);
    }
}

void tKey::CalculateAccidentals(tNoteList& aVoice) const
{
    for (const tNotePtr& lNote : aVoice)
        if (!lNote->IsARest())
            CalculateAccidental(*lNote);
}

bool tKey::SimplifyAccidentals(tNoteList& aVoice) const
{
    const bool lHasDoubleSharps = HasAccidental(aVoice, cDoubleSharp);
    // Returns both when there are no double accidentals and when both kinds occur, since a shift
    // that helps one kind would make the other worse.
    if (lHasDoubleSharps == HasAccidental(aVoice, cDoubleFlat))
        return false;
    // Moving every note keeps the distances between the letters: F## A# C## becomes G Bb D. The
    // old accidentals belong to the old letters, so they are worked out again below.
    for (const tNotePtr& lNote : aVoice)
        lNote->SetScaleDegree(Mod(lNote->ScaleDegree() + (lHasDoubleSharps ? 1 : -1), cStepsPerOctave));
    CalculateAccidentals(aVoice);
    return true;
}

void tKey::ResetCustomAccidentals(tPreferredAccidentalMethod aPreferredAccidentalMethod, int aRefTone)
{
    fCustomAccidentals.resize(cCustomAccidentalCount);
    // Stored before the table is filled, because the melodic case reads it back through
    // CustomAccidentalRefTone.
    fCustomAccidentalRefTone = aRefTone;

    switch (aPreferredAccidentalMethod) {
    case pamAllFlat: std::ranges::fill(fCustomAccidentals, cFlat); break;
    case pamAllSharp: std::ranges::fill(fCustomAccidentals, cSharp); break;
    case pamMelodic:
        std::ranges::fill(fCustomAccidentals, cNoAccidental);
        for (int lTone = 0; lTone < cSemitonesPerOctave; ++lTone)
            if (!IsWhiteKey(CustomAccidentalRefTone() + lTone))
                fCustomAccidentals[cSemitonesPerOctave + lTone] = MelodicAccidentalUseSharp(lTone) ? cSharp : cFlat;
        break;
    case pamChords:
    case pamCustom:
        Fail("_WARNINTERNAL_tKey.ResetCustomAccidentals: unsupported value of aPreferredAccidentalMethod:%s",
             aPreferredAccidentalMethod == pamChords ? "pamChords" : "pamCustom");
    }
}

void tKey::DetectAndSetCustomAccidentals(const tNoteList& aVoice)
{
    for (const tNotePtr& lNote : aVoice) {
        const int lAccidental = lNote->AbsoluteAccidental().Value();
        // Only a spelling that differs from the preferred one is stored. If two stored notes share
        // an entry, the later one wins.
        if (lNote->Tone() > 0 && lAccidental != GetPreferredAccidental(lNote->Tone()))
            SetCustomAccidentalAbsolute(lNote->Tone(), lAccidental);
    }
}

int tKey::GetCustomAccidentalAbsolute(int aMidiTone) const
{
    if (!HasCustomAccidental(aMidiTone, "GetCustomAccidentalAbsolute"))
        return cNoAccidental;
    return fCustomAccidentals[GetCustomAccidentalIndex(aMidiTone)];
}

void tKey::SetCustomAccidentalAbsolute(int aMidiTone, int aAccidental)
{
    if (HasCustomAccidental(aMidiTone, "SetCustomAccidentalAbsolute"))
        fCustomAccidentals[GetCustomAccidentalIndex(aMidiTone)] = static_cast<std::int8_t>(aAccidental);
}

int tKey::CustomAccidentalRefTone() const
{
    return fCustomAccidentalRefTone > 0 ? fCustomAccidentalRefTone : ScaleRootAbsoluteTone();
}

bool tKey::HasCustomAccidental(int aMidiTone, const char* aCaller) const
{
    return Check(aMidiTone > 0, "_WARNINTERNAL_tKey.%s: aMidiTone is undefined", aCaller)
           && Check(!fCustomAccidentals.empty(), "_WARNINTERNAL_tKey.%s: Custom Accidentals not initialized", aCaller);
}

/// The reference tone is in the middle, with the tones above it in the upper half and those below it in the lower.
int tKey::GetCustomAccidentalIndex(int aMidiTone) const
{
    // The remainder keeps the sign of the difference, which separates the halves. With reference
    // tone 60, tone 61 gives 13 and 59 gives 11, while 48 gives 12, like the reference tone
    // itself. The index stays within 1..23.
    return cSemitonesPerOctave + (aMidiTone - CustomAccidentalRefTone()) % cSemitonesPerOctave;
}

} // namespace velkora
