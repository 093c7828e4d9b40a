#pragma once

#include "score/voice/VoiceStaff.h"

// A voice as one line of text, such as "C4/4 r/8 F#4/8~ F#4/2 | C4+E4+G4/1".
//
//     C4 F#4 Bbb3     a tone; C4 is middle C        r    a rest        x    a percussive stroke
//     /4              the value; without it, a whole note
//     /4. /8t /16q /16s    dotted; in a triplet, a quintuplet, a septuplet
//     C4+E4+G4/2      notes that sound together: a block chord, or else polyphony
//     G4:7  C4:maj_E3 a chord symbol, and one over a bass. The qualities are, in their order:
//                     maj m majb5 aug sus2 sus4 7 m7 maj7 mmaj7 dim7 7b5 m7b5 7#5 7sus4 6 m6 7b9 7#9 9
//     C4/4~           tied to what follows
//     C4/4@840        at this absolute position, not behind the note before it
//     (C4/4)          greyed
//     |               a bar line; it is printed, and passed over when read
//
// Text that is none of these throws.

namespace velkora::test {

/// One note, such as "C4/8t".
tNotePtr Note(const QString& aText);

/// Replaces the notes of a voice that has a time signature.
void WriteVoice(tVoiceStaff& aVoice, const QString& aText);

/// A voice without a metre is printed without bar lines, and its whole notes without their value.
QString VoiceText(const tVoiceStaff& aVoice);

/// One value of each note, for comparing with `testing::ElementsAre`: `EachNote(lVoice, &tNote::Accentuation)`.
template <class tProjection>
auto EachNote(const tNoteList& aVoice, tProjection aProjection)
{
    std::vector<std::decay_t<std::invoke_result_t<tProjection, const tNote&>>> lValues;
    for (const tNotePtr& lNote : aVoice)
        lValues.push_back(std::invoke(aProjection, *lNote));
    return lValues;
}

} // namespace velkora::test
