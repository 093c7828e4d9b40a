#pragma once

#include "music/keys/KeyTypes.h"
#include "music/notes/NoteList.h"
#include "music/tones/BasicNote.h"
#include "music/tones/ChordDefinition.h"
#include "music/tones/Diatonic.h"
#include "music/tones/PitchRange.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velkora {

class tNote;
class tTimeSignature;

/// A key signature and a mode. It spells notes, gives scale degrees and builds the tonic tones.
///
/// A spelling (an "accidental" here) is the distance from the sounding tone up to the white key on which it is
/// written: +1 is a flat, -1 a sharp. A MIDI tone of -1 is unset. Only the names need `gTonesNaming`.
class tKey {
public:
    explicit tKey(int aSignature = 0);
    tKey(const tKey&) = delete;
    tKey& operator=(const tKey&) = delete;

    /// Takes the signature, the mode, step I and the scale root tone. The chord root, the way of spelling and the
    /// tonic tones stay this key's own.
    void Assign(const tKey& aKey);
    /// Back to no sharps or flats, without a scale root tone or tonic tones.
    void Reset();

    // Signature and mode

    int Signature() const { return fKeySignature; }
    /// Folds the value by twelves into -6..6. A change unsets step I and moves the scale root tone to the nearest root.
    void SetSignature(int aSignature);
    /// The English name of the signature's major key, "Gb" to "F#".
    static QString GetKeySignatureName(int aKeySignature);
    QString GetKeySignatureName() const { return GetKeySignatureName(fKeySignature); }
    /// Changes the signature so that the scale root takes the pitch class of the present major root, less the offset:
    /// C major that was set to minor becomes C minor.
    void AdjustKeyToRoot(int aChordRootOffset);

    tScaleMode Scale() const;
    /// Keeps the signature and loads the mode's scale tones. `scmNotSet` is ignored.
    void SetScale(tScaleMode aScale);
    /// Semitones from the major root up to the scale root: 0 in major, 9 in minor.
    int ScaleRootRelTone() const { return fScaleRootRelativeTone; }
    void SetScaleRootRelativeTone(int aTone, int aAccidental);
    int KeyRootAbsoluteTone() const;     ///< The pitch class of the signature's major root.
    int ScaleRootAbsoluteTone() const;   ///< The pitch class of the tonic.
    int ScaleRootRelDegree() const;      ///< Letters from the major root up to the tonic.
    int ScaleRootAbsoluteDegree() const; ///< The tonic's letter, with C as 0.
    /// Whether the key is minor and its tonic is called "la".
    bool SolfegeMinorScale() const;

    /// The scale, from the scale root tone up. An exercise on another scale than the mode's writes its own here.
    const tChordDefinitionBase& ScaleTones() const { return fScaleTones; }
    tChordDefinitionBase& ScaleTones() { return fScaleTones; }

    // The tones from which names and spellings are counted

    int ScaleRootMidiTone() const { return fScaleRootMidiTone; }
    /// Takes the tonic at or below the tone. A negative tone unsets the root and clears the tonic tones.
    void SetScaleRootMidiTone(int aMidiTone);
    /// Step I of movable names. While unset it is the scale root tone, or else middle C.
    int StepImiditone() const;
    void SetStepImiditone(int aMidiTone) { fStepImidiTone = aMidiTone; }
    int ChordRootMidiTone() const { return fChordRootMidiTone; }
    void SetChordRootMidiTone(int aMidiTone) { fChordRootMidiTone = aMidiTone; }
    /// Whether relative tones run over two octaves, so that a ninth is not a second.
    bool TwoOctaveNumbering() const { return fTwoOctaveNumbering; }
    void SetTwoOctaveNumbering(bool aOn) { fTwoOctaveNumbering = aOn; }

    /// The tone from which relative tones are counted: step I, or in la-based minor the "do" above it.
    int GetRootForRelativeNote() const;
    int GetRelativeNote(int aMidiTone) const;
    int GetRelativeChordNote(int aMidiTone) const;
    /// Whether the tone belongs to the signature's major scale.
    bool IsDiatonicInKey(int aMidiTone) const;
    /// 0..6 above the tonic.
    int GetScaleDegree(int aMidiTone) const;
    /// The degree of the letter on which the note is written. Rests are left alone.
    void CalculateScaleDegree(tNote& aNote) const;
    int CalculateScaleDegree(const tBasicNote& aBasicNote) const;

    // Spelling

    tPreferredAccidentalMethod PreferredAccidentalMethod() const { return fPreferredAccidentalMethod; }
    void SetPreferredAccidentalMethod(tPreferredAccidentalMethod aMethod) { fPreferredAccidentalMethod = aMethod; }

    /// The signature's accidental on a letter; C is 0, and the letters repeat in both directions.
    int FixedAccidentalAtStep(int aStep) const;
    int FixedAccidentalAtTone(int aMidiTone) const;
    int GetPreferredAccidental(int aMidiTone) const;
    int GetPreferredAccidentalRelative(int aRelativeTone) const;
    /// The spelling of a relative tone that is written on the letter of `aNotationTone`: what makes it "si" or "le".
    int GetRelativeAccidental(int aRelativeTone, int aNotationTone, bool aUseSharps) const;
    /// A step (0..7) of the major scale on step I, altered by an accidental's `Code`, which may be the natural sign.
    tBasicNote CalculateToneFromKeyboard(int aStep, int aAccidental) const;

    /// Spells a note on the letter of its scale degree. The degree moves where that would take more than a double
    /// accidental and, with `aSimplify`, where a white key would be written with one (E# becomes F).
    void CalculateAccidental(tNote& aNote, bool aSimplify = false) const;
    void CalculateAccidentals(tNoteList& aVoice) const;
    /// Moves a whole voice by one letter if that rids it of its double accidentals. True if it did.
    bool SimplifyAccidentals(tNoteList& aVoice) const;

    /// Prepares the spellings that `pamCustom` uses. They cover an octave above the reference tone and one below.
    void ResetCustomAccidentals(tPreferredAccidentalMethod aPreferredAccidentalMethod, int aRefTone);
    /// Adopts the spellings of a voice's notes.
    void DetectAndSetCustomAccidentals(const tNoteList& aVoice);
    int GetCustomAccidentalAbsolute(int aMidiTone) const;
    void SetCustomAccidentalAbsolute(int aMidiTone, int aAccidental);
    int CustomAccidentalRefTone() const;

    // Names, in the user's scheme

    /// With `aUseAccidentalSymbols` a flat is written "{b}", which views draw as a glyph.
    QString GetToneName(int aMidiTone, int aAccidental, bool aUseAccidentalSymbols) const;
    QString GetRelativeToneName(int aRelativeTone, int aAccidental, tToneNamingFileV6 aPreserveToneNaming) const;

    // Tonic tones

    tTonicType TonicType() const { return fTonicType; }
    void SetTonicType(tTonicType aTonicType);
    /// The tonic chord that stands before the first bar. It follows the key at once.
    const tNoteList& TonicTonesShown() const { return fTonicTonesShown; }
    tNoteList& TonicTonesShown() { return fTonicTonesShown; }
    /// What the last `UpdateTonicTonesPlayed` built.
    const tNoteList& TonicTonesPlayed() const { return fTonicTonesPlayed; }
    tNoteList& TonicTonesPlayed() { return fTonicTonesPlayed; }
    /// The list that the staff draws now: the played one while it plays, else the shown one.
    const tNoteList& TonicTones() const { return IsPlayingTonicTones() ? fTonicTonesPlayed : fTonicTonesShown; }
    tNoteList& TonicTones() { return IsPlayingTonicTones() ? fTonicTonesPlayed : fTonicTonesShown; }
    bool IsPlayingTonicTones() const { return fIsPlayingTonicTones && !fIsPlayingTonicTonesRootToneChanged; }

    /// Builds the notes of the tonic type from bar `aBarNum` on, and advances `aBarNum` past them.
    void UpdateTonicTonesPlayed(const tTimeSignature& aTimeSignature, int& aBarNum);
    void UpdateTonicTonesPlayedBarNum(int aBarNumOffset);
    /// While playing, highlights the tones that sound on a beat, counted from 1.
    void ShowTonicTones(bool aIsPlayingTonicTones, int aBarNum = -1, int aBarLength = -1, int aBeatInBar = -1,
                        int aBeatsInBar = -1);
    tPitchRangeFileV6 ExtendToneRangeWithTonicTones(tPitchRangeFileV6 aRange) const;

private:
    enum class tRootPlacement { AtOrBelow, Nearest };

    static bool NamesMinorFromLa();
    bool UsesSharps() const { return fKeySignature > 0; }
    bool HasMinorThird() const;
    int WrittenTone(int aMidiTone) const;
    void ChangeScaleRootRelativeTone(int aTone, int aAccidental);
    void PlaceScaleRoot(int aMidiTone, tRootPlacement aPlacement);
    void ReplaceScaleRoot();
    void LoadScaleTones();

    int ToneOnStep(int aStep, int aFromTone) const;
    int CustomSpelling(int aMidiTone) const;
    int ChordSpelling(int aMidiTone) const;
    int ScaleToneSpelling(int aMidiTone) const;
    int ChromaticSpelling(int aMidiTone) const;
    int SpellingFromStepI(int aMidiTone, int aRelativeTone) const;
    int SpellingFromScaleRoot(int aMidiTone, int aRelativeTone) const;
    bool MelodicAccidentalUseSharp(int aRelativeTone) const;
    bool HasCustomAccidental(int aMidiTone, const char* aCaller) const;
    int GetCustomAccidentalIndex(int aMidiTone) const;

    void UpdateTonicTonesShown();
    void UpdateTonicTonesShownOptions();
    void UpdateTonicTonesPlayedOptions(int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar);

    int fKeySignature = 0;
    int fScaleRootRelativeTone = 0;
    int fScaleRootRelativeAccidental = 0;
    int fStepImidiTone = -1;
    int fScaleRootMidiTone = -1;
    int fChordRootMidiTone = -1;
    bool fTwoOctaveNumbering = false;
    tChordDefinitionBase fScaleTones;

    tPreferredAccidentalMethod fPreferredAccidentalMethod = tPreferredAccidentalMethod::pamAllFlat;
    std::vector<std::int8_t> fCustomAccidentals;
    int fCustomAccidentalRefTone = -1;

    tTonicType fTonicType = tTonicType::tncNone;
    tNoteList fTonicTonesPlayed;
    tNoteList fTonicTonesShown;
    bool fIsPlayingTonicTones = false;
    bool fIsPlayingTonicTonesRootToneChanged = false;
};

} // namespace velkora
