#include "sound/midi/SF2MidiOut.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/messages/Messages.h"
#include "foundation/streams/Checksums.h"
#include "foundation/texts/Texts.h"
#include "sound/TextIds.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioDevice.h"
#include "sound/audio/IdleOutput.h"
#include "sound/banks/SoundFont.h"
#include "sound/midi/Synthesizer.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

/// A note begins with the next period, so this is short: under 6 ms.
constexpr int cPeriodFrames = 256;
constexpr const char* cGeneralMidi = "General MIDI";

tMidiDeviceInfo BankInfo(const QString& aPath)
{
    return {int(StringCrc32(aPath)), -1, aPath.isEmpty() ? cGeneralMidi : OSExtractFileName(aPath, true)};
}

} // namespace

tSF2MidiOut::tSF2MidiOut(const QString& aSFFilePath)
    : tMidiOut(BankInfo(aSFFilePath), tMidiOutType::mtSoundFontDefault)
    , fSFFilePath(aSFFilePath)
{
}

tSF2MidiOut::~tSF2MidiOut() = default;

void tSF2MidiOut::Start()
{
    if (Opened())
        StartStream();
}

void tSF2MidiOut::Stop()
{
    fIsAudible = false;
    const std::scoped_lock lLock(fOutputLock);
    fOutput.reset();
}

bool tSF2MidiOut::IsDefaultSoundFont() const
{
    return tSoundFont::IsDefaultSoundFont(DeviceName());
}

bool tSF2MidiOut::IsReducedDefaultSoundFont() const
{
    return tSoundFont::IsReducedDefaultSoundFont(fSFFilePath);
}

QStringList tSF2MidiOut::ListBanks() const
{
    return {cGeneralMidi};
}

bool tSF2MidiOut::Connect()
{
    return Guarded(omtExceptionInternal, "tSF2MidiOut.Open", [&] {
        fSynthesizer = std::make_unique<tSynthesizer>(tAudioDef::SampleRate());
        fBankIsLoaded = false;
        StartStream();
    });
}

void tSF2MidiOut::Transmit(tMidiData aEvent)
{
    // Notes that nobody renders would pile up, and all sound at once when an output appears.
    const bool lIsNoteOn = MidiStatusOf(aEvent.Status()) == tMidiStatus::msNoteOn;
    if (fIsAudible || !lIsNoteOn)
        fSynthesizer->Send(aEvent);
    if (lIsNoteOn) {
        const std::scoped_lock lLock(fOutputLock);
        if (fOutput)
            fOutput->Wake();
    }
}

void tSF2MidiOut::Disconnect()
{
    Stop();
    fSynthesizer.reset();
}

void tSF2MidiOut::StartStream()
{
    Stop();
    const tAudioDeviceInfo lDevice = tAudioDevice::GetDefaultDeviceInfo(tAudioDirection::adOutput);
    if (lDevice.IsNoDevice())
        return;
    if (!fBankIsLoaded)
        LoadBank();
    fIsAudible = Guarded(omtExceptionInternal, "tSF2MidiOut.Start", [&] {
        auto lOutput = std::make_unique<tIdleOutput>(
            tAudioStreamRequest{lDevice.Name, fSynthesizer->SampleRate(), cPeriodFrames},
            [this](std::span<std::int16_t> aBuffer) { return fSynthesizer->Render(aBuffer); });
        const std::scoped_lock lLock(fOutputLock);
        fOutput = std::move(lOutput);
    });
}

void tSF2MidiOut::LoadBank()
{
    fBankIsLoaded = fSynthesizer->LoadBank(fSFFilePath);
    if (fBankIsLoaded || std::exchange(fToldOfMissingBank, true))
        return;
    Fail("_WARNINTERNAL_tSF2MidiOut.Open: SoundFont not found: %s", fSFFilePath);
    OSShowMessage(omtAlert, sncPlatformDelay, Text(text::NoSoundBank), Text(text::NoSoundBankHint));
}

} // namespace velkora
