/*
 * Passes changes of the system's ports on to the input and output lists, and restarts the sampler
 * when the default audio output changes.
 */
#include "sound/midi/MidiDevices.h"

#include "sound/midi/SF2MidiOut.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {

std::unique_ptr<tMidiDevices> gMidi;

tMidiDevices::tMidiDevices()
{
    MidiSystem().OnPortsChanged = [this] { DoDevicesChanged(); };
    AudioSystem().OnDefaultOutputChanged = [this] { fOutputDeviceList.Sampler().Start(); };
}

tMidiDevices::~tMidiDevices()
{
    MidiSystem().OnPortsChanged = {};
    AudioSystem().OnDefaultOutputChanged = {};
}

void tMidiDevices::DoDevicesChanged()
{
    // Both updates run before the test, because a short-circuiting || could skip the outputs.
    const bool lInputsChanged = fInputDeviceList.UpdateDevices();
    const bool lOutputsChanged = fOutputDeviceList.UpdateDevices();
    if (lInputsChanged || lOutputsChanged)
        Fire(OnDevicesChanged);
}

} // namespace velkora
