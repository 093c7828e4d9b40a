/*
 * Maps letters to semitones, and alterations to a tone with the accidental that later spells a
 * note.
 */
#include "library/musicxml/Pitch.h"

#include "foundation/core/Numbers.h"
#include "music/keys/Key.h"
#include "music/notes/Note.h"

namespace velkora::musicxml {

int LetterToMidiNote(char aLetter)
{
    // Each letter's index is its semitone: e at 4, f at 5.
    constexpr std::string_view cKeyboard = "c d ef g a b";
    return InRange(aLetter, 'a', 'g') ? static_cast<int>(cKeyboard.find(aLetter)) : 0;
}

tSpelledTone tSpelledTone::Altered(int aWhiteKey, double aAlter)
{
    const int lSemitones = Round(aAlter);
    // Accidentals run opposite to semitones, sharps being negative: an alter of 1 gives accidental
    // -1.
    if (!InRange(lSemitones, -cDoubleFlat, -cDoubleSharp))
        return {aWhiteKey, cNoAccidental};
    return {aWhiteKey + lSemitones, -lSemitones};
}

void tSpelledTone::Spell(tNote& aNote, const tKey& aKey) const
{
    aNote.SetAbsoluteAccidental(Accidental);
    aKey.CalculateScaleDegree(aNote);
    aKey.CalculateAccidental(aNote);
}

} // namespace velkora::musicxml
