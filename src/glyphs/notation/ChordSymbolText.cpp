/*
 * Turns a chord quality into the parts written after the root, and a tone with its accidental into
 * the name of its letter.
 */
#include "glyphs/notation/ChordSymbolText.h"

#include "foundation/texts/Texts.h"
#include "music/notes/Accidental.h"
#include "music/tones/Diatonic.h"

namespace velkora {

tChordSuffix ChordSuffix(tChordQuality aQuality)
{
    using enum tChordSuffix::tTriad;
    using enum tChordQuality;
    // Parts left out of a case keep the defaults of `tChordSuffix`, which draw nothing. `cqMi7b5`,
    // for example, gives the minor triad, "7" and a flat fifth.
    switch (aQuality) {
    case cqMi: return {Minor};
    case cqMb5: return {Minor, "", 5, cFlat};
    case cqPlus: return {Augmented};
    case cqSus2: return {Plain, "(sus2)"};
    case cqSus4: return {Plain, "(sus4)"};
    case cq7: return {Plain, "7"};
    case cqMaj7: return {Plain, "maj7"};
    case cqMi7: return {Minor, "7"};
    case cqMiMaj7: return {Minor, "maj7"};
    case cqDim7: return {Plain, "dim7"};
    case cq7b5: return {Plain, "7", 5, cFlat};
    case cqMi7b5: return {Minor, "7", 5, cFlat};
    case cq7s5: return {Plain, "7", 5, cSharp};
    case cq7b9: return {Plain, "7", 9, cFlat};
    case cq7s9: return {Plain, "7", 9, cSharp};
    case cqSus47: return {Plain, "sus4,7"};
    case cq6: return {Plain, "6"};
    case cqMi6: return {Minor, "6"};
    case cq9: return {Plain, "9"};
    // A quality without a case shows as its bare root.
    default: return {};
    }
}

QString ChordLetterName(int aTone, const tAccidental& aAccidental)
{
    // Some languages call the natural tone H and the flattened one B.
    constexpr int cBFlat = 10;
    constexpr int cB = 11;
    // Tone 1 with a value of -1, a sharp, gives letter 0. Tone 10 with a value of 1, a flat, gives
    // 11 but takes the name at 10, while tone 11 without an accidental keeps the name at 11.
    const int lLetter = PitchClass(aTone + aAccidental.Value());
    return gProgStr.ToneNames(lLetter == cB && aAccidental.Value() > 0 ? cBFlat : lLetter);
}

} // namespace velkora
