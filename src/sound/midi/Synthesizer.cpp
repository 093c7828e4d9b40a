#include "sound/midi/Synthesizer.h"

#include "foundation/core/Exception.h"
#include "sound/midi/MidiMessage.h"

#include <QFile>

#include <fluidsynth.h>

namespace velkora {
namespace {

/// Four times the library's default, at which one piano note is hard to hear. A loud chord still does not clip.
constexpr double cGain = 0.8;

fluid_settings_t* NewSettings(int aSampleRate)
{
    // Its own drivers are not used, and would probe the machine's devices.
    const char* lNoDrivers[] = {nullptr};
    fluid_audio_driver_register(lNoDrivers);
    for (const int lLevel : {FLUID_ERR, FLUID_WARN, FLUID_INFO})
        fluid_set_log_function(lLevel, nullptr, nullptr);

    fluid_settings_t* lSettings = new_fluid_settings();
    if (!lSettings)
        Raise("the synthesizer's settings could not be made");
    fluid_settings_setnum(lSettings, "synth.sample-rate", aSampleRate);
    fluid_settings_setnum(lSettings, "synth.gain", cGain);
    fluid_settings_setint(lSettings, "synth.reverb.active", false);
    fluid_settings_setint(lSettings, "synth.chorus.active", false);
    fluid_settings_setint(lSettings, "synth.dynamic-sample-loading", true);
    fluid_settings_setint(lSettings, "synth.lock-memory", false);
    // Both bytes of a bank select count, so that bank 128 can be reached on any channel.
    fluid_settings_setstr(lSettings, "synth.midi-bank-select", "mma");
    return lSettings;
}

} // namespace

tSynthesizer::tSynthesizer(int aSampleRate)
    : fSampleRate(aSampleRate)
    , fSettings(NewSettings(aSampleRate), delete_fluid_settings)
    , fSynth(new_fluid_synth(fSettings.get()), delete_fluid_synth)
{
    if (!fSynth)
        Raise("the synthesizer could not be made");
}

bool tSynthesizer::LoadBank(const QString& aPath)
{
    const QByteArray lPath = QFile::encodeName(aPath);
    return fluid_is_soundfont(lPath) && fluid_synth_sfload(fSynth.get(), lPath, true) != FLUID_FAILED;
}

void tSynthesizer::Send(tMidiData aEvent)
{
    // The results tell nothing of use: a note-off fails whenever its note has died away.
    using enum tMidiStatus;
    fluid_synth_t* lSynth = fSynth.get();
    const int lChannel = MidiChannelOf(aEvent.Status());
    const int lData1 = aEvent.Data1();
    const int lData2 = aEvent.Data2();
    switch (MidiStatusOf(aEvent.Status())) {
    case msNoteOff: fluid_synth_noteoff(lSynth, lChannel, lData1); break;
    case msNoteOn: fluid_synth_noteon(lSynth, lChannel, lData1, lData2); break;
    case msKeyPressure: fluid_synth_key_pressure(lSynth, lChannel, lData1, lData2); break;
    case msControlChange: fluid_synth_cc(lSynth, lChannel, lData1, lData2); break;
    case msProgramChange: fluid_synth_program_change(lSynth, lChannel, lData1); break;
    case msChannelPressure: fluid_synth_channel_pressure(lSynth, lChannel, lData1); break;
    case msPitchBend: fluid_synth_pitch_bend(lSynth, lChannel, lData2 << 7 | lData1); break;
    case msSystem: break;
    }
}

bool tSynthesizer::Render(std::span<std::int16_t> aBuffer)
{
    constexpr int cChannels = 2;
    constexpr int cLeft = 0, cRight = 1;
    fluid_synth_write_s16(fSynth.get(), int(aBuffer.size()) / cChannels, aBuffer.data(), cLeft, cChannels,
                          aBuffer.data(), cRight, cChannels);
    return fluid_synth_get_active_voice_count(fSynth.get()) > 0;
}

} // namespace velkora
