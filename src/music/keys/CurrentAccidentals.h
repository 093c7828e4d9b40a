#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velkora {

class tKey;

/// The accidental in force on each line and space during one pass over a voice. Tones are written tones.
class tCurrentAccidentals {
public:
    explicit tCurrentAccidentals(const tKey& aKey) { ResetToKeySignature(aKey); }

    /// What a bar line does.
    void ResetToKeySignature(const tKey& aKey);
    int GetCurrent(int aMidiTone) const;
    /// Takes a spelling; the mark of a drawn natural is none.
    void SetCurrent(int aMidiTone, int aAccidental);

private:
    static constexpr int cStaffSteps = 77;
    static std::optional<int> GetDiatonicNote(int aMidiTone);

    std::array<std::int8_t, cStaffSteps> fCurrentAccidentalTypes{};
};

} // namespace velkora
