/*
 * Keeps an accidental as one signed code and applies the rules of its use whenever the code is
 * set. Values of a cursor accidental are negated on the way in and out.
 */
#include "music/notes/Accidental.h"

#include "foundation/core/Numbers.h"

namespace velkora {

using enum tAccidentalUse;

tAccidental::tAccidental(tAccidentalUse aUse, int aValue)
    : fUse(aUse)
{
    SetValue(aValue);
}

tAccidental tAccidental::FromCode(tAccidentalUse aUse, int aCode)
{
    tAccidental lAccidental(aUse);
    lAccidental.SetCode(aCode);
    return lAccidental;
}

void tAccidental::Assign(const tAccidental& aAccidental)
{
    SetCode(aAccidental.fCode);
    SetDrawExtraNatural(aAccidental.fDrawExtraNatural);
}

int tAccidental::Value() const
{
    return FlipForCursor(fCode);
}

void tAccidental::SetValue(int aValue)
{
    // The natural sign, 10, is tested first, or the clamp would turn it into a double flat. On a
    // cursor, 3 is clamped to 2 and stored as -2, a double sharp.
    SetCode(aValue == cNatural ? cNatural : FlipForCursor(Clamp(aValue, cDoubleSharp, cDoubleFlat)));
}

void tAccidental::SetCode(int aCode)
{
    fCode = static_cast<int8_t>(aCode == cNatural && fUse == auAbsolute ? cNoAccidental : aCode);
}

void tAccidental::SetDrawExtraNatural(bool aValue)
{
    fDrawExtraNatural = aValue && fUse == auDrawn;
}

void tAccidental::Diminish()
{
    // One step towards 0, so 0 itself stays. A natural sign would become 9, which is no code.
    if (fCode != cNatural)
        SetCode(fCode - Sign(fCode));
}

int tAccidental::FlipForCursor(int aValue) const
{
    return fUse == auCursor && aValue != cNatural ? -aValue : aValue;
}

} // namespace velkora
