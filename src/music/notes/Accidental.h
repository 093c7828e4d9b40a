#pragma once

#include <cstdint>

namespace velkora {

// Flats are positive: a code is the distance from the sounding tone up to the white key on which it is written.
inline constexpr int cNoAccidental = 0;
inline constexpr int cFlat = 1;
inline constexpr int cDoubleFlat = 2;
inline constexpr int cSharp = -1;
inline constexpr int cDoubleSharp = -2;
/// A natural sign that is drawn. It is never a spelling, and must not be added to a tone.
inline constexpr int cNatural = 10;

enum class tAccidentalUse : uint8_t {
    auAbsolute, ///< How a note is spelled. Cannot be a natural sign.
    auCursor,   ///< What the input cursor will apply. Its Value is the alteration, so there a sharp is +1.
    auDrawn     ///< What stands before the note on the staff.
};

class tAccidental {
public:
    explicit tAccidental(tAccidentalUse aUse = tAccidentalUse::auAbsolute, int aValue = cNoAccidental);
    static tAccidental FromCode(tAccidentalUse aUse, int aCode);

    /// Takes the other's sign but, unlike `=`, keeps this one's use.
    void Assign(const tAccidental& aAccidental);

    tAccidentalUse Use() const { return fUse; }

    /// The code, negated for a cursor accidental. Setting clamps to the double flat and the double sharp.
    int Value() const;
    void SetValue(int aValue);

    /// One of cFlat, cSharp and the rest, whatever the use.
    int Code() const { return fCode; }
    void SetCode(int aCode);

    /// A natural sign precedes this flat or sharp to cancel its opposite. Only a drawn accidental keeps the flag.
    bool DrawExtraNatural() const { return fDrawExtraNatural; }
    void SetDrawExtraNatural(bool aValue);

    /// A double flat or sharp becomes single, and a single one none.
    void Diminish();

    bool operator==(const tAccidental&) const = default;

private:
    int FlipForCursor(int aValue) const;

    tAccidentalUse fUse;
    int8_t fCode = cNoAccidental;
    bool fDrawExtraNatural = false;
};

} // namespace velkora
