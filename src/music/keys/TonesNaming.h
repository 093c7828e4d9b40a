#pragma once

#include "foundation/core/Owner.h"
#include "music/keys/KeyTypes.h"
#include "music/tones/BasicNote.h"
#include "music/tones/ChordQuality.h"
#include "music/tones/Diatonic.h"

#include <QString>

#include <array>
#include <memory>
#include <span>

namespace velkora {

class tKey;
class tNote;

/// Names tones, keys, modes and chords, in the user's naming scheme and language.
///
/// Accidentals are spellings: +1 is a flat, -1 a sharp. "{b}" in a name stands for the flat glyph.
class tTonesNaming {
public:
    tTonesNaming();
    tTonesNaming(const tTonesNaming&) = delete;
    tTonesNaming& operator=(const tTonesNaming&) = delete;

    tToneNamingFileV6 CurrentToneNaming() const { return fCurrentToneNaming; }
    void SetCurrentToneNaming(tToneNamingFileV6 aNaming) { fCurrentToneNaming = aNaming; }
    /// Whether a single flat is written "{b}" and not "b".
    bool UseAccidentalSymbols() const { return fUseAccidentalSymbols; }
    void SetUseAccidentalSymbols(bool aUse) { fUseAccidentalSymbols = aUse; }

    /// The letter name, whatever the scheme: "Eb".
    QString GetStdToneName(int aMidiTone, int aAccidentalValue) const;
    /// The letter name and the octave: "Eb4". Empty for tones below 1.
    QString GetStdToneNameWoctave(int aMidiTone, bool aSharp = false) const;
    /// The name that needs no key: fixed do when that is the scheme, else the letter.
    QString GetAbsoluteToneName(int aMidiTone, int aAccidentalValue) const;
    /// The name in the current scheme. `aForceRelative` gives degree numbers in place of letters and fixed do.
    QString GetToneName(int aMidiTone, int aAccidental, const tKey& aKey, bool aForceRelative = false) const;
    QString GetToneNameWoctaveMarkings(int aMidiTone, int aAccidental, const tKey& aKey,
                                       bool aForceRelative = false) const;
    /// Names a tone counted from "do". `aPreserveToneNaming` asks for degree numbers in place of the absolute schemes,
    /// or for roman numerals in place of those and of movable do.
    QString GetRelativeToneName(int aRelativeTone, int aAccidental, const tKey& aKey,
                                tToneNamingFileV6 aPreserveToneNaming) const;

    /// Semitones above the root: within one octave, unless the tone lies in the span that a flag asks for.
    static int GetRelativeNote(int aMidiTone, int aRootTone, bool aTwoOctaves, bool aAllOctaves);
    /// Appends an apostrophe for each octave above the root's, a comma for each below.
    static void AddRelativeOctaveMarkings(int aRelativeTone, QString& aToneName);

    /// The tonic of a signature in a mode. `aAdaptCase` writes a minor key in lower case.
    QString GetKeyName(int aKey, tScaleMode aScaleMode, bool aAdaptCase) const;
    QString GetKeyNameLong(int aKey, tScaleMode aScaleMode) const; ///< "Eb major", "D Dorian"
    QString GetKeyNameMajorMinor(int aKey) const;                  ///< "Eb/c"
    static QString GetModalityStr(tScaleMode aScaleMode);

    /// The suffix of a chord symbol; a major triad has none.
    static QString GetChordQualityNameShort(tChordQuality aChordQuality, bool aUseFlatSymbol);
    /// The note's tone is the root. A question mark stands for what is not entered yet.
    QString GetChordName(const tNote& aNote, const tKey& aKey, bool aUseFlatSymbol) const;
    /// The tone is the root, with C as the tonic.
    static QString GetRomanChordName(const tBasicNote& aNote);
    /// Names the first `aChordCount` chords; "error" if there are fewer.
    static QString GetRomanProgressionName(std::span<const tBasicNote> aChordList, int aChordCount);

    /// For an instrument that sounds `aSemitone` from what is written: "-2 (Bb) Clarinet...".
    QString GetTransposingInstrumentText(int aSemitone) const;
    static constexpr int cLowestTransposition = -26;
    static constexpr int cHighestTransposition = 12;

private:
    using tSyllables = std::array<QString, 12>;

    void DoLoadLanguage();
    QString AccidentalSuffix(int aAccidental) const;
    QString GetSpecificToneName(tToneNamingFileV6 aNaming, int aTone, int aAccidental, const tKey* aKey) const;
    QString DegreeNumber(int aRelativeTone, int aAccidental, const tKey* aKey) const;

    tToneNamingFileV6 fCurrentToneNaming = tToneNamingFileV6::tnStandard;
    bool fUseAccidentalSymbols = false;
    tSyllables fSolfegeNameSharpStr;
    tSyllables fSolfegeNameFlatStr;
    tSyllables fSolfegeNameFixedStr;
    tLifetime fLifetime;
};

/// Made at start-up, before any key spells a note.
extern std::unique_ptr<tTonesNaming> gTonesNaming;

} // namespace velkora
