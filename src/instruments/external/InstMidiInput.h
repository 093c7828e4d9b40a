#pragma once

#include "instruments/external/InstExternal.h"
#include "music/midi/MidiData.h"

#include <span>

namespace velkora {

/// The quality, of those allowed, that best fits the held keys, of which the lowest comes first and is the root.
tChordQuality RecognizeChord(std::span<const int> aHeldKeys, tChordQualitySet aAllowed);

/// The MIDI keyboard. The manager's `MidiMode` decides what its keys mean.
class tInstMidiInput final : public tInstExternal {
public:
    explicit tInstMidiInput(QWidget* aParent = nullptr);

    /// The held notes of `gMidi` must already include this message. Ignored while the instrument is disabled.
    void MidiInData(tMidiData aMidiMessage);

    /// Melodies, chords and scales are played like one pointer: the first key presses, further keys move it, and the
    /// last one up releases. Otherwise every key is a note.
    bool OneNoteInput() const { return fOneNoteInput; }
    void SetOneNoteInput(bool aValue) { fOneNoteInput = aValue; }

private:
    void TimeLimitReached() override;
    void ToneInput(bool aIsNoteOn, int aTone);
    void SendMidiInputInfo(tMidiData aMidiMessage);
    void SendChordQuality();
    tChordQualitySet GetChordQualitySet() const;

    bool fOneNoteInput = true;
};

} // namespace velkora
