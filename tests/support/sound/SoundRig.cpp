/*
 * Puts fake devices under the sound globals and drives the player from the test's clock. The fakes
 * belong to the base class, so they exist before tSoundRig makes the globals and outlive them. The
 * globals are released in the reverse of the order in which they were made.
 */
#include "support/sound/SoundRig.h"

#include "foundation/time/Deferred.h"
#include "sound/audio/AudioDevice.h"
#include "sound/audio/AudioOutput.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/SF2MidiOut.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "support/Time.h"

#include <gtest/gtest.h>

namespace velkora::test {
namespace {

/// Lets the player follow the test's clock, on the main thread.
class tSteppedTimer final : public iPlayerTimer {
public:
    void SetTimeEvent(int aDelayMs, tRefProc aEventProc) override { RunDelayed(aDelayMs, fEvents, aEventProc); }
    void ClearTimerEvents() override { fEvents.Renew(); }

private:
    tLifetime fEvents;
};

void ChooseOutput(const QString& aName)
{
    gMidi->Output().SetUserChosenPitchDevice(aName);
    gMidi->Output().SetUserChosenPercussionDevice(aName);
}

} // namespace

tFakeDevices::tFakeDevices()
    : tFakeDevices(std::make_unique<tFakeAudioSystem>(), std::make_unique<tFakeMidiSystem>())
{
}

// Audio and Midi are declared before fPlatform, so they are bound while the pointers still hold
// the fakes; the moves then change the owner, not the objects.
tFakeDevices::tFakeDevices(std::unique_ptr<tFakeAudioSystem> aAudio, std::unique_ptr<tFakeMidiSystem> aMidi)
    : Audio(*aAudio)
    , Midi(*aMidi)
    , fPlatform(std::move(aAudio), std::move(aMidi))
{
    Audio.SetInputs({"Microphone"});
    Midi.SetInputs({"Keyboard"});
    Midi.SetOutputs({"Synth"});
    gMakePlayerTimer = [] { return std::make_unique<tSteppedTimer>(); };
}

tFakeDevices::~tFakeDevices()
{
    gMakePlayerTimer = nullptr;
}

tSoundRig::tSoundRig()
{
    gAudioOutput = std::make_unique<tAudioOutput>();
    gAudioInput = std::make_unique<tAudioInputProcess>();
    gMidi = std::make_unique<tMidiDevices>();
    gProfiles = std::make_unique<tProfiles>();
    gMidiPlayer = std::make_unique<tMidiPlayer>();
    // The callbacks dereference the globals unchecked, so they are added once both objects exist.
    tAudioDevice::AddDeviceChangeCallback([] { gAudioInput->DoDevicesChanged(); },
                                          [] { gAudioOutput->DoDevicesChanged(); });
    ChooseOutput("Synth");
}

tSoundRig::~tSoundRig()
{
    gMidiPlayer.reset();
    gProfiles.reset();
    gMidi.reset();
    gAudioInput.reset();
    gAudioOutput.reset();
    // A plain value that would otherwise carry this test's choice of input into the next.
    gMidiInIndex = cMidiInNone;
}

void tSoundRig::UseSampler()
{
    // The loudspeaker comes first, since the fake opens no output stream on a device it does not
    // list. Taking the first sound font requires that there is one.
    Audio.SetOutputs({"Speakers"});
    ChooseOutput(gMidi->Output().ListSoundFonts().first());
    // The bank is read meanwhile; the sampler's stream opens when it has been.
    if (!WaitUntil([] { return gMidi->Output().Sampler().IsAudible(); }))
        ADD_FAILURE() << "the sampler's stream did not open";
}

} // namespace velkora::test
