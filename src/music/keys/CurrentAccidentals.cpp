/*
 * Remembers one accidental for each staff step, starting from the key signature. Reading and
 * setting both turn the MIDI tone into a step first, so an accidental holds for its own octave and
 * not for the others. A tone outside 0..127 reads as no accidental and sets nothing.
 */
#include "music/keys/CurrentAccidentals.h"

#include "foundation/core/Check.h"
#include "music/keys/Key.h"
#include "music/notes/Accidental.h"

namespace velkora {

namespace {

constexpr int cMaxMidiNote = 127;

} // namespace

void tCurrentAccidentals::ResetToKeySignature(const tKey& aKey)
{
    for (int lStep = 0; lStep < cStaffSteps; ++lStep)
        fCurrentAccidentalTypes[lStep] = static_cast<std::int8_t>(aKey.FixedAccidentalAtStep(lStep));
}

int tCurrentAccidentals::GetCurrent(int aMidiTone) const
{
    const std::optional<int> lStep = GetDiatonicNote(aMidiTone);
    return lStep ? fCurrentAccidentalTypes[*lStep] : cNoAccidental;
}

void tCurrentAccidentals::SetCurrent(int aMidiTone, int aAccidental)
{
    // A natural is refused, since the table holds spellings: a cancelled sharp is stored as no
    // accidental.
    if (!Check(aAccidental != cNatural, "_WARNINTERNAL_Wrong value of aAccidental in tCurrentAccidentals.SetCurrent"))
        return;
    if (const std::optional<int> lStep = GetDiatonicNote(aMidiTone))
        fCurrentAccidentalTypes[*lStep] = static_cast<std::int8_t>(aAccidental);
}

std::optional<int> tCurrentAccidentals::GetDiatonicNote(int aMidiTone)
{
    if (!Check(aMidiTone >= 0, "_WARNINTERNAL_tCurrentAccidentals.GetDiatonicNote: MidiTone < 0")
        || !Check(aMidiTone <= cMaxMidiNote,
                  "_WARNINTERNAL_tCurrentAccidentals.GetDiatonicNote: MidiTone > cMaxMidiNote"))
        return std::nullopt;
    // Tone 127 lies ten octaves and four steps above 0, which is step 74 and fits the 77 entries.
    return tDiatonic::DiatonicDistance(0, aMidiTone);
}

} // namespace velkora
