#pragma once

#include <cstdint>

namespace velkora {

enum class tClefTypeV8 : uint8_t { ctV8Custom, ctV8G, ctV8F, ctV8C };
enum class tCustomClefV8 : uint8_t { ccV8NoClef, ccV8Percussion1Line, ccV8Percussion5Lines, ccV8Tablature };

/// A clef in one byte: a G, F or C clef with its line and octave, or one of the custom clefs.
struct tClefFileV8 {
    struct tClefValues {
        int Line = 0;   ///< From 0 to 7.
        int Octave = 0; ///< From -4 to 3.
    };

    void SetClef(tClefTypeV8 aClefType, int aClefLine, int aClefOctave);
    void SetCustomClef(tCustomClefV8 aCustomClef);

    tClefTypeV8 GetClefType() const;
    tClefValues GetClefValues() const;
    /// An unknown one warns and reads as no clef.
    tCustomClefV8 GetCustomClef() const;

    uint8_t Data = 0;
};

} // namespace velkora
