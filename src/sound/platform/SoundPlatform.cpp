/*
 * Hands out the audio and MIDI system in use through two global pointers that a tSoundPlatform
 * sets while it lives. While a pointer is null, its accessor returns a silent system instead,
 * which lists no devices and raises an error when asked to open one, so callers get a usable
 * reference without testing for a missing system.
 */
#include "sound/platform/SoundPlatform.h"

#include "foundation/core/Exception.h"
#include "sound/platform/SystemDevices.h"

namespace velkora {
namespace {

class tSilentAudioSystem final : public tAudioSystem {
    tAudioDeviceInfoList Devices(tAudioDirection) override { return {}; }
    std::unique_ptr<tAudioStream> Play(const tAudioStreamRequest&, tRenderCallback) override { Raise("no output"); }
    std::unique_ptr<tAudioStream> Record(const tAudioStreamRequest&, tCaptureCallback) override { Raise("no input"); }
};

class tSilentMidiSystem final : public tMidiSystem {
    QStringList OutputNames() override { return {}; }
    QStringList InputNames() override { return {}; }
    std::unique_ptr<tMidiOutPort> OpenOutput(const QString&) override { Raise("no output"); }
    std::unique_ptr<tMidiInPort> OpenInput(const QString&, tMidiReceiver) override { Raise("no input"); }
};

tAudioSystem* gAudioSystem = nullptr;
tMidiSystem* gMidiSystem = nullptr;

} // namespace

tAudioSystem& AudioSystem()
{
    static tSilentAudioSystem lSilent;
    return gAudioSystem ? *gAudioSystem : lSilent;
}

tMidiSystem& MidiSystem()
{
    static tSilentMidiSystem lSilent;
    return gMidiSystem ? *gMidiSystem : lSilent;
}

tSoundPlatform::tSoundPlatform()
    : tSoundPlatform(MakeAudioSystem(), MakeMidiSystem())
{
}

tSoundPlatform::tSoundPlatform(std::unique_ptr<tAudioSystem> aAudio, std::unique_ptr<tMidiSystem> aMidi)
    : fAudio(std::move(aAudio))
    , fMidi(std::move(aMidi))
{
    gAudioSystem = fAudio.get();
    gMidiSystem = fMidi.get();
}

tSoundPlatform::~tSoundPlatform()
{
    // The pointers go first, since fAudio and fMidi are destroyed only after this body; a call
    // made during their teardown then gets the silent system.
    gAudioSystem = nullptr;
    gMidiSystem = nullptr;
}

} // namespace velkora
