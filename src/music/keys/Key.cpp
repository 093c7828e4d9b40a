/*
 * Ties together a key signature, a mode and the MIDI tone on which the scale starts. The signature
 * gives the root of the major key, the mode is held as the distance from there to the scale root,
 * and PlaceScaleRoot finds the octave. A change of signature or mode therefore has to place the
 * root again. Degrees are counted from 0 on written staff steps, and names come from the shared
 * naming object.
 */
#include "music/keys/Key.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/keys/PredefinedTones.h"
#include "music/keys/TonesNaming.h"
#include "music/notes/Note.h"

namespace velkora {

using enum tScaleMode;

namespace {

// Each sharp moves the major root up a fifth.
constexpr int cStepsInFifth = 4;
constexpr int cSemitonesInFifth = 7;
constexpr int cTritone = 6;

constexpr std::array cSignatureNames = {"Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#"};

/// Twelve fifths lead to the same keys on the piano. Six sharps and six flats both stay what they are.
int FoldSignature(int aSignature)
{
    // The remainder keeps its sign, so the correction goes towards zero: 7 sharps become 5 flats,
    // and 7 flats become 5 sharps.
    const int lFolded = aSignature % cSemitonesPerOctave;
    return std::abs(lFolded) > cMaxKeySignature ? lFolded - Sign(lFolded) * cSemitonesPerOctave : lFolded;
}

/// Of Gb and F#, this chooses the flats.
int MajorSignatureOf(int aRootTone)
{
    // Multiplying by 7 turns semitones into fifths, and adding and subtracting 6 moves the result
    // into -6..5. For D, 2 * 7 + 6 is 20, which folds to 8 and gives 2 sharps.
    return PitchClass(aRootTone * cSemitonesInFifth + cMaxKeySignature) - cMaxKeySignature;
}

int FlatStep(int aTone)
{
    return tDiatonic::NoteToStep(PitchClass(aTone), scmMajor, false);
}

tTonesNaming& TonesNaming()
{
    Check(gTonesNaming, "tKey: gTonesNaming not assigned");
    return *gTonesNaming;
}

} // namespace

tKey::tKey(int aSignature)
    : fKeySignature(FoldSignature(aSignature))
{
}

// The signature and the relative root come first, because PlaceScaleRoot derives the pitch class
// from them. The copied root already fits them, so Nearest leaves it where it is.
void tKey::Assign(const tKey& aKey)
{
    fKeySignature = aKey.fKeySignature;
    fStepImidiTone = aKey.fStepImidiTone;
    ChangeScaleRootRelativeTone(aKey.fScaleRootRelativeTone, aKey.fScaleRootRelativeAccidental);
    PlaceScaleRoot(aKey.fScaleRootMidiTone, tRootPlacement::Nearest);
}

void tKey::Reset()
{
    // Removing the root first keeps SetSignature from placing it again. The mode stays.
    SetScaleRootMidiTone(cNoTone);
    SetSignature(0);
}

void tKey::SetSignature(int aSignature)
{
    const int lSignature = FoldSignature(aSignature);
    // The comparison is made after folding, so 12 sharps in C major change nothing.
    if (lSignature == fKeySignature)
        return;
    fKeySignature = lSignature;
    fStepImidiTone = cNoTone;
    ReplaceScaleRoot();
}

QString tKey::GetKeySignatureName(int aKeySignature)
{
    // Adding 6 maps -6..6 to the indexes 0..12, so signature 0 finds "C".
    return cSignatureNames[FoldSignature(aKeySignature) + cMaxKeySignature];
}

void tKey::AdjustKeyToRoot(int aChordRootOffset)
{
    // Without an offset, the scale root lands on the former major root. From C major's signature
    // in minor, 0 - 9 leads to Eb with 3 flats, which is C minor.
    SetSignature(MajorSignatureOf(KeyRootAbsoluteTone() - fScaleRootRelativeTone - aChordRootOffset));
}

tScaleMode tKey::Scale() const
{
    if (!Check(tDiatonic::IsDiatonicMidiTone(fScaleRootRelativeTone),
               "_WARNINTERNAL_tKey.GetScaleMode: Scale root is not diatonic"))
        return scmNotSet;
    // The mode is not stored but derived: a relative root of 9 is step 5. The cast relies on the
    // modes being numbered by step.
    return static_cast<tScaleMode>(FlatStep(fScaleRootRelativeTone));
}

void tKey::SetScale(tScaleMode aScale)
{
    if (aScale == scmNotSet)
        return;
    // The root must be in its new place before the tones are loaded, as they are transposed to it.
    SetScaleRootRelativeTone(tDiatonic::ScaleModeToMidiTone(aScale), cNoAccidental);
    LoadScaleTones();
}

void tKey::SetScaleRootRelativeTone(int aTone, int aAccidental)
{
    ChangeScaleRootRelativeTone(aTone, aAccidental);
    ReplaceScaleRoot();
}

// Leaves the scale root where it was, so the caller has to place it afterwards.
void tKey::ChangeScaleRootRelativeTone(int aTone, int aAccidental)
{
    // The tones of another mode must not be played as this one's. They are loaded again when they are needed.
    if (PitchClass(aTone) != fScaleRootRelativeTone)
        fScaleTones.SetTonesCount(0);
    fScaleRootRelativeTone = PitchClass(aTone);
    fScaleRootRelativeAccidental = aAccidental;
}

void tKey::LoadScaleTones()
{
    fScaleTones.SetAsChordDefinitionStatic(PredefinedTones().ScaleModeToScaleTones(Scale()));
    if (fScaleRootMidiTone >= 0)
        fScaleTones.TransposeToTone(fScaleRootMidiTone);
}

int tKey::KeyRootAbsoluteTone() const
{
    return tDiatonic::KeyToMidiTone(fKeySignature, scmMajor);
}

int tKey::ScaleRootAbsoluteTone() const
{
    return PitchClass(KeyRootAbsoluteTone() + fScaleRootRelativeTone);
}

int tKey::ScaleRootRelDegree() const
{
    // The accidental leads back to the written tone, which must be a white key to have a step.
    const int lWritten = PitchClass(fScaleRootRelativeTone + fScaleRootRelativeAccidental);
    Check(tDiatonic::IsDiatonicMidiTone(lWritten),
          "_WARNINTERNAL_tKey.GetScaleRootRelDegree: Can only get the Scale if the ScaleRootRelTone corresponds to a "
          "white key");
    return FlatStep(lWritten);
}

int tKey::ScaleRootAbsoluteDegree() const
{
    // A fifth is 4 staff steps. B minor has 2 sharps and relative step 5: 5 + 8 is 13, which wraps
    // to 6, the step of B. Flats make the sum negative, so Mod is needed.
    return Mod(ScaleRootRelDegree() + fKeySignature * cStepsInFifth, cStepsPerOctave);
}

bool tKey::NamesMinorFromLa()
{
    // Answers false while no naming object exists, whereas TonesNaming() checks for one.
    return gTonesNaming && gTonesNaming->CurrentToneNaming() == tToneNamingFileV6::tnRelativeDo_LaMinor;
}

bool tKey::SolfegeMinorScale() const
{
    return NamesMinorFromLa() && Scale() == scmMinor;
}

bool tKey::HasMinorThird() const
{
    return IsAnyOf(Scale(), scmDorian, scmPhrygian, scmMinor, scmLocrian);
}

void tKey::SetScaleRootMidiTone(int aMidiTone)
{
    PlaceScaleRoot(aMidiTone, tRootPlacement::AtOrBelow);
}

void tKey::ReplaceScaleRoot()
{
    if (fScaleRootMidiTone >= 0)
        PlaceScaleRoot(fScaleRootMidiTone, tRootPlacement::Nearest);
}

// Finds the scale root's octave around aMidiTone; a negative tone removes the root and the tonic
// tones. With C as root, 67 gives 60 for AtOrBelow, but 72 for Nearest, because 7 semitones down
// is farther than 5 up.
void tKey::PlaceScaleRoot(int aMidiTone, tRootPlacement aPlacement)
{
    if (aMidiTone < 0) {
        fScaleRootMidiTone = cNoTone;
        fTonicTonesPlayed.Clear();
        fTonicTonesShown.Clear();
        return;
    }
    const int lDistanceDown = PitchClass(aMidiTone - ScaleRootAbsoluteTone());
    // Going down must not pass below 0: for tone 3 and root G the distance is 8, so the root
    // becomes 7. A tritone is equally far both ways and goes up.
    const bool lGoesUp =
        lDistanceDown > aMidiTone || (aPlacement == tRootPlacement::Nearest && lDistanceDown >= cTritone);
    const int lRoot = aMidiTone - lDistanceDown + (lGoesUp ? cSemitonesPerOctave : 0);

    // Must compare before the old root is overwritten.
    if (fIsPlayingTonicTones && lRoot != fScaleRootMidiTone)
        fIsPlayingTonicTonesRootToneChanged = true;
    fScaleRootMidiTone = lRoot;
    fScaleTones.TransposeToTone(lRoot);
    UpdateTonicTonesShown();
}

int tKey::StepImiditone() const
{
    if (fStepImidiTone > 0)
        return fStepImidiTone;
    return fScaleRootMidiTone > 0 ? fScaleRootMidiTone : cMiddleC;
}

int tKey::GetRootForRelativeNote() const
{
    const int lStepI = StepImiditone();
    if (!NamesMinorFromLa() || lStepI != fScaleRootMidiTone || fScaleRootRelativeTone == 0)
        return lStepI;
    const int lDo = lStepI - fScaleRootRelativeTone + cSemitonesPerOctave;
    Check(PitchClass(lDo) == KeyRootAbsoluteTone(),
          "_WARNINTERNAL_tKey.GetRootForRelativeNote: (result mod 12) <> KeyRootAbsoluteTone");
    return lDo;
}

int tKey::GetRelativeNote(int aMidiTone) const
{
    return tTonesNaming::GetRelativeNote(aMidiTone, GetRootForRelativeNote(), fTwoOctaveNumbering, false);
}

int tKey::GetRelativeChordNote(int aMidiTone) const
{
    return tTonesNaming::GetRelativeNote(aMidiTone, fChordRootMidiTone, fTwoOctaveNumbering, false);
}

bool tKey::IsDiatonicInKey(int aMidiTone) const
{
    return tDiatonic::IsDiatonicMidiTone(PitchClass(aMidiTone - KeyRootAbsoluteTone()));
}

int tKey::GetScaleDegree(int aMidiTone) const
{
    // A tone of the key is counted on its written step: in D major, E is step 2 and the root step
    // 1, so the degree is 1. Other tones are measured in semitones from the root, and the
    // signature decides between sharps and flats.
    if (IsDiatonicInKey(aMidiTone))
        return Mod(FlatStep(WrittenTone(aMidiTone)) - ScaleRootAbsoluteDegree(), cStepsPerOctave);
    return tDiatonic::NoteToStep(PitchClass(aMidiTone - ScaleRootAbsoluteTone()), scmMajor, UsesSharps());
}

void tKey::CalculateScaleDegree(tNote& aNote) const
{
    // Rests are left untouched.
    if (!aNote.IsARest())
        aNote.SetScaleDegree(Mod(FlatStep(aNote.NotationMidiTone()) - ScaleRootAbsoluteDegree(), cStepsPerOctave));
}

int tKey::CalculateScaleDegree(const tBasicNote& aBasicNote) const
{
    // Adding the accidental gives the written tone, as in ScaleRootRelDegree.
    return Mod(FlatStep(aBasicNote.Tone + aBasicNote.Accidental) - ScaleRootAbsoluteDegree(), cStepsPerOctave);
}

QString tKey::GetToneName(int aMidiTone, int aAccidental, bool aUseAccidentalSymbols) const
{
    TonesNaming().SetUseAccidentalSymbols(aUseAccidentalSymbols);
    QString lName = TonesNaming().GetToneName(aMidiTone, aAccidental, *this);
    // The naming object is shared, so the switch goes off again before others use it.
    TonesNaming().SetUseAccidentalSymbols(false);
    return lName;
}

QString tKey::GetRelativeToneName(int aRelativeTone, int aAccidental, tToneNamingFileV6 aPreserveToneNaming) const
{
    return TonesNaming().GetRelativeToneName(aRelativeTone, aAccidental, *this, aPreserveToneNaming);
}

} // namespace velkora
