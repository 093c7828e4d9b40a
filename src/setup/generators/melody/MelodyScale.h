#pragma once

#include "music/tones/BasicNote.h"

#include <bitset>
#include <vector>

namespace velkora {

class tKey;
class tMelodyExSetup;

/// The tones from which one melody is made, numbered by scale steps from a root near the setup's range.
class tMelodyScale {
public:
    static constexpr int cFirstStep = -18;
    static constexpr int cLastStep = 18;

    struct tStep {
        /// A MIDI tone, or `cNoTone` for one beyond what can be played.
        int Tone = cNoTone;
        /// Letters above the key's tonic.
        int ScaleDegree = 0;
    };

    /// Draws the root's octave, and gives the key the mode of the scale.
    tMelodyScale(const tMelodyExSetup& aSetup, tKey& aKey);

    /// In one octave. Without any, there are no steps either.
    int TonesCount() const { return fTonesCount; }
    /// Whether the definition ended by repeating its first tone.
    bool EndsOnOctave() const { return fEndsOnOctave; }
    bool IsChromatic() const { return fIsChromatic; }
    const tStep& operator[](int aStep) const { return fSteps.at(aStep - cFirstStep); }

    /// 0 for a melody that follows no progression.
    int ChordCount() const { return static_cast<int>(fChords.size()); }
    bool IsChordTone(int aChord, int aStep) const;

private:
    using tPitchClasses = std::bitset<cSemitonesPerOctave>;

    void BuildScaleNotes(const std::vector<tBasicNote>& aTones, int aKeyRoot, const tKey& aKey, bool aSpellWithSharps);
    void BuildChords(const tMelodyExSetup& aSetup, const tKey& aKey);

    std::vector<tStep> fSteps;
    std::vector<tPitchClasses> fChords;
    int fTonesCount = 0;
    bool fEndsOnOctave = false;
    bool fIsChromatic = false;
};

} // namespace velkora
