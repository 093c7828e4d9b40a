#pragma once

#include "music/tones/ChordDefinition.h"

#include <vector>

namespace velkora {

enum class tChordVoicingFileV6 : uint8_t { cvRoot, cvClosed, cvOpen };

/// The positions in which a chord may be asked. Variant 0 is the chord as defined; all tones are relative to the root.
class tVariantChord {
public:
    /// Makes a definition of the library, which lies around middle C, the only variant.
    void UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition);

    /// Rebuilds the variants after the first: the inversions, or the open spreads. `cvRoot` changes nothing, and nor
    /// does any voicing of a chord with fewer than 3 or more than 7 tones.
    void SetChordVoicing(tChordVoicingFileV6 aChordVoicing);

    int VariantCount() const { return static_cast<int>(fChordVariants.size()); }
    void SetVariantCount(int aCount);

    /// Throws for an index out of range.
    const tChordDefinitionBase& GetChordVariant(int aVariantIndex) const;
    tChordDefinitionBase& GetChordVariant(int aVariantIndex);

private:
    std::vector<tChordDefinitionBase> fChordVariants;
};

} // namespace velkora
