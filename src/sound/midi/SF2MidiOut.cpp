#include "sound/midi/SF2MidiOut.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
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

tSF2MidiOut::~tSF2MidiOut()
{
    // A bank cannot be read halfway; its end, queued to this thread, finds the sampler gone and does nothing.
    fBankLoader.WaitFor();
}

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
    return Guarded(omtExceptionInternal, "tSF2MidiOut.Open", [&] { StartStream(); });
}

void tSF2MidiOut::Transmit(tMidiData aEvent)
{
    // Notes that nobody renders would pile up, and all sound at once when an output appears.
    const bool lIsNoteOn = MidiStatusOf(aEvent.Status()) == tMidiStatus::msNoteOn;
    {
        const std::scoped_lock lLock(fSynthesizerLock);
        fChannelState.Remember(aEvent);
        if (fSynthesizer && (fIsAudible || !lIsNoteOn))
            fSynthesizer->Send(aEvent);
    }
    if (lIsNoteOn) {
        const std::scoped_lock lLock(fOutputLock);
        if (fOutput)
            fOutput->Wake();
    }
}

void tSF2MidiOut::Disconnect()
{
    Stop();
}

void tSF2MidiOut::StartStream()
{
    Stop();
    if (tAudioDevice::GetDefaultDeviceInfo(tAudioDirection::adOutput).IsNoDevice())
        return;
    switch (fBankState) {
    case tBankState::bsNotLoaded: LoadBank(); break;
    case tBankState::bsLoading: break; // its end opens the stream
    case tBankState::bsLoaded: OpenStream(); break;
    }
}

void tSF2MidiOut::OpenStream()
{
    Stop();
    const tAudioDeviceInfo lDevice = tAudioDevice::GetDefaultDeviceInfo(tAudioDirection::adOutput);
    if (lDevice.IsNoDevice() || !fSynthesizer)
        return;
    fIsAudible = Guarded(omtExceptionInternal, "tSF2MidiOut.Start", [&] {
        auto lOutput = std::make_unique<tIdleOutput>(
            tAudioStreamRequest{lDevice.Name, fSynthesizer->SampleRate(), cPeriodFrames},
            [lSynthesizer = fSynthesizer](std::span<std::int16_t> aBuffer) { return lSynthesizer->Render(aBuffer); });
        const std::scoped_lock lLock(fOutputLock);
        fOutput = std::move(lOutput);
    });
}

void tSF2MidiOut::LoadBank()
{
    fBankState = tBankState::bsLoading;
    // Into a synthesizer of its own: the library holds a synthesizer's lock for as long as it reads a bank.
    fBankLoader =
        tProcThread([lOwner = tOwner(fLifetime), this, lSampleRate = tAudioDef::SampleRate(), lPath = fSFFilePath] {
            try {
                auto lSynthesizer = std::make_shared<tSynthesizer>(lSampleRate);
                const bool lLoaded = lSynthesizer->LoadBank(lPath);
                RunQueued(lOwner, [this, lSynthesizer, lLoaded] { BankLoaded(lSynthesizer, lLoaded); });
            } catch (...) {
                RunQueued(lOwner, [this] { BankLoaded(nullptr, false); });
                throw;
            }
        });
}

void tSF2MidiOut::BankLoaded(std::shared_ptr<tSynthesizer> aSynthesizer, bool aLoaded)
{
    // A bank that is missing is looked for again with the next sound card; the stream runs silent meanwhile.
    fBankState = aLoaded ? tBankState::bsLoaded : tBankState::bsNotLoaded;
    if (aSynthesizer) {
        // No stream renders the old one: none runs while a bank is read.
        const std::scoped_lock lLock(fSynthesizerLock);
        fChannelState.SendTo(*aSynthesizer);
        fSynthesizer = std::move(aSynthesizer);
    }
    if (!aLoaded && !std::exchange(fToldOfMissingBank, true)) {
        Fail("_WARNINTERNAL_tSF2MidiOut.Open: SoundFont not found: %s", fSFFilePath);
        OSShowMessage(omtAlert, sncPlatformDelay, Text(text::NoSoundBank), Text(text::NoSoundBankHint));
    }
    if (Opened())
        OpenStream();
}

void tSF2MidiOut::tChannelState::Remember(tMidiData aEvent)
{
    using enum tMidiStatus;
    constexpr int cBankSelectMSB = 0;
    constexpr int cBankSelectLSB = 32;
    const tMidiStatus lStatus = MidiStatusOf(aEvent.Status());
    if (!IsAnyOf(lStatus, msControlChange, msProgramChange, msChannelPressure, msPitchBend))
        return;
    const int lChannel = MidiChannelOf(aEvent.Status());
    // A controller is told apart by its number; the other kinds by the channel alone.
    const int lKey = int(lStatus) | lChannel | (lStatus == msControlChange ? aEvent.Data1() << 8 : 0);
    std::erase_if(fSettings, [lKey](const tSetting& aSetting) { return aSetting.Key == lKey; });
    if (lStatus == msControlChange && IsAnyOf(aEvent.Data1(), cBankSelectMSB, cBankSelectLSB))
        fBanks[lChannel][aEvent.Data1() == cBankSelectLSB] = aEvent.Data2();
    if (lStatus != msProgramChange) {
        fSettings.push_back({lKey, {aEvent}, 1});
        return;
    }
    // A program is chosen from the bank that was selected when it came, which later selections do not change.
    const auto lBankSelect = [&](int aController, int aValue) {
        return tMidiData(int(msControlChange) | lChannel | aController << 8 | aValue << 16);
    };
    fSettings.push_back(
        {lKey,
         {lBankSelect(cBankSelectMSB, fBanks[lChannel][0]), lBankSelect(cBankSelectLSB, fBanks[lChannel][1]), aEvent},
         3});
}

void tSF2MidiOut::tChannelState::SendTo(tSynthesizer& aSynthesizer) const
{
    for (const tSetting& lSetting : fSettings)
        for (int lIndex = 0; lIndex < lSetting.Count; ++lIndex)
            aSynthesizer.Send(lSetting.Events[lIndex]);
}

} // namespace velkora
