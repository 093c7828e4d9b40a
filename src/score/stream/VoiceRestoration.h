#pragma once

namespace velkora {

class tVoiceStaff;

// What a stream leaves out of a voice, restored once its notes have been read.

/// For a voice that is stored without positions.
void PlaceNotesInSequence(tVoiceStaff& aVoice);
/// Only the stop side of each link is stored, often as a distance back.
void ReadStreamBuildNoteLinks(tVoiceStaff& aVoice);
void SpellNotes(const tVoiceStaff& aVoice);
/// Leaves a voice alone that has its own instrument. `aInstrumentsAreStored`: all others were played by the piano.
void ChooseSound(tVoiceStaff& aVoice, bool aInstrumentsAreStored);

} // namespace velkora
