/*
 * Translates MIDI note messages into instrument events according to the manager's mode. One-note
 * input imitates a pointer through ToneInput and the insert timer, chord progressions send a
 * recognised quality, and the other paths pass the notes on. The handlers read the held keys from
 * gMidi instead of keeping a list of their own, and the number of these keys tells a first press
 * from a further one and a last release from an earlier one.
 */
#include "instruments/external/InstMidiInput.h"

#include "foundation/core/Check.h"
#include "instruments/managers/MngrBase.h"
#include "music/keys/PredefinedTones.h"
#include "score/lists/VoiceListEdit.h"
#include "sound/midi/MidiDevices.h"

#include <bitset>

namespace velkora {

using enum tInstEvent;

namespace {

std::span<const int> HeldKeys()
{
    // Without a MIDI object no key counts as held, which spares the callers a test of their own.
    return gMidi ? std::span(gMidi->Input().MidiNotesOn()) : std::span<const int>();
}

} // namespace

tChordQuality RecognizeChord(std::span<const int> aHeldKeys, tChordQualitySet aAllowed)
{
    tChordQuality lBest = tChordQuality::cqNone;
    if (aHeldKeys.size() < 2)
        return lBest;

    std::bitset<cSemitonesPerOctave> lHeldIntervals;
    // Octaves fold together: the keys 60, 64 and 79 set the intervals 0, 4 and 7.
    for (const int lKey : aHeldKeys)
        lHeldIntervals.set(PitchClass(lKey - aHeldKeys.front()));

    int lBestScore = 1; // The root alone fits every chord.
    for (const tChordQuality lQuality : aAllowed - tChordQualitySet{tChordQuality::cqNone}) {
        const auto lTones = At(PredefinedTones().Chords, ChordQualityToChordID(lQuality)).UsedTones();
        const auto lMatches = std::ranges::count_if(lTones, [&](const tBasicNote& aTone) {
            return lHeldIntervals.test(PitchClass(aTone.Tone - lTones.front().Tone));
        });
        // The extra point favours a chord that accounts for all held keys. With 60, 64, 67 and 70
        // down, a chord of the intervals 0, 4, 7 and 10 scores 4 + 1, and one of 0, 4 and 7 scores
        // 3.
        const bool lUsesEveryKey = lMatches == std::ssize(aHeldKeys);
        const int lScore = static_cast<int>(lMatches) + (lUsesEveryKey ? 1 : 0);
        // On a tie the quality that comes first in the set stays.
        if (lScore > lBestScore) {
            lBestScore = lScore;
            lBest = lQuality;
        }
    }
    return lBest;
}

tInstMidiInput::tInstMidiInput(QWidget* aParent)
    : tInstExternal(tInstrumentType::instMidiInput, aParent)
{
}

void tInstMidiInput::MidiInData(tMidiData aMidiMessage)
{
    if (!isEnabled() || !aMidiMessage.IsNote()
        || !Check(InstrumentManager(), "_WARNINTERNAL_tInstMidiInput.GetMidiMode: InstrumentManager not assigned"))
        return;

    const bool lIsNoteOn = aMidiMessage.DataType() == tMidiType::mtNoteOn;
    switch (InstrumentManager()->MidiMode()) {
    case tMidiMode::mmNone: break;
    case tMidiMode::mmMelody:
    case tMidiMode::mmChordScale:
        if (fOneNoteInput)
            ToneInput(lIsNoteOn, aMidiMessage.Note());
        else
            SendMidiInputInfo(aMidiMessage);
        break;
    // A press updates the quality, but a release is passed on only when no key is left, so lifting
    // one finger of a chord sends nothing.
    case tMidiMode::mmChordProg:
        if (lIsNoteOn)
            SendChordQuality();
        else if (HeldKeys().empty())
            SendMidiInputInfo(aMidiMessage);
        break;
    case tMidiMode::mmRhythm: SendMidiInputInfo(aMidiMessage); break;
    }
}

void tInstMidiInput::ToneInput(bool aIsNoteOn, int aTone)
{
    if (aIsNoteOn) {
        RestartInsertTimer();
        SetHoverTone(aTone);
        if (HeldKeys().size() == 1)
            SendInstEvent(ieMouseDown, InstrumentsHoverTone());
        return;
    }

    // A release stops the timer even while other keys are down. The press then lasts until the
    // last key is up or a new key starts the timer again.
    StopInsertTimer();
    if (HeldKeys().empty()) {
        // The tone is cleared before the release, whereas TimeLimitReached releases with the tone
        // still set.
        SetHoverTone(cNoTone);
        SendInstEvent(ieMouseUp);
    }
}

void tInstMidiInput::TimeLimitReached()
{
    if (!HeldKeys().empty())
        SendInstEvent(ieMouseUp);
}

void tInstMidiInput::SendMidiInputInfo(tMidiData aMidiMessage)
{
    const bool lIsNoteOn = aMidiMessage.DataType() == tMidiType::mtNoteOn;
    SendInstEvent(lIsNoteOn ? ieMidiNoteOn : ieMidiNoteOff,
                  tMidiInputInfo::Create(lIsNoteOn, aMidiMessage.Note(), aMidiMessage.Velocity(), CountOf(HeldKeys())));
}

void tInstMidiInput::SendChordQuality()
{
    const std::span<const int> lKeys = HeldKeys();
    if (!lKeys.empty())
        SendInstEvent(ieChordQualityUpdate,
                      tChordQualityInfo{lKeys.front(), RecognizeChord(lKeys, GetChordQualitySet())});
}

tChordQualitySet tInstMidiInput::GetChordQualitySet() const
{
    const tVoiceListChordProg* lVoices = GetVoicesChordProg();
    // An empty set leaves RecognizeChord nothing to choose from, so the quality sent is cqNone.
    if (!Check(lVoices, "_WARNINTERNAL_tInstMidiInput.GetChordQualitySet: GetChordProgVoicelist not assigned"))
        return {};
    return lVoices->ChordQualitySet();
}

} // namespace velkora
