#pragma once

#include "foundation/core/Owner.h"
#include "foundation/time/Deferred.h"
#include "sound/midi/MidiOut.h"

namespace velkora {

class tIdleOutput;
class tSynthesizer;

/// The built-in sampler: plays a SoundFont bank on the default audio output. It opens also without a bank or a sound
/// card, and is silent then, so that playback still runs its course.
///
/// The bank is read into a synthesizer of its own on another thread when the first sound card appears, once for the
/// sampler's life; opening does not wait for it. Until it is read no stream runs, so the notes played meanwhile are
/// dropped, and the programs and controllers chosen meanwhile are handed to it when it is ready.
class tSF2MidiOut final : public tMidiOut {
public:
    explicit tSF2MidiOut(const QString& aSFFilePath);
    ~tSF2MidiOut() override;

    /// An open sampler takes hold of the audio output that is the default now, or lets go of the one that it has.
    void Start();
    void Stop();
    /// Whether a stream plays what is sent now; not while the bank is read.
    bool IsAudible() const { return fIsAudible; }

    bool IsDefaultSoundFont() const override;
    bool IsReducedDefaultSoundFont() const override;
    QStringList ListBanks() const override;

private:
    bool Connect() override;
    void Transmit(tMidiData aEvent) override;
    void Disconnect() override;

    enum class tBankState : std::uint8_t { bsNotLoaded, bsLoading, bsLoaded };

    /// The last of each kind of message that sets a channel's state, in the order in which they came. Notes are not
    /// kept. It is bounded by the number of kinds.
    class tChannelState {
    public:
        void Remember(tMidiData aEvent);
        void SendTo(tSynthesizer& aSynthesizer) const;

    private:
        struct tSetting {
            int Key;
            std::array<tMidiData, 3> Events;
            int Count;
        };
        std::array<std::array<int, 2>, cMidiChannelCount> fBanks{};
        std::vector<tSetting> fSettings;
    };

    void StartStream();
    void OpenStream();
    void LoadBank();
    void BankLoaded(std::shared_ptr<tSynthesizer> aSynthesizer, bool aLoaded);

    QString fSFFilePath;
    bool fToldOfMissingBank = false;
    tBankState fBankState = tBankState::bsNotLoaded;
    /// Guards the synthesizer, which is replaced when a bank has been read, and the channel state.
    std::mutex fSynthesizerLock;
    /// Null until a bank was read, or failed to be. Kept while closed, so that the bank is read only once.
    std::shared_ptr<tSynthesizer> fSynthesizer;
    tChannelState fChannelState;
    std::atomic<bool> fIsAudible = false;
    /// Guards the output, which another thread wakes.
    std::mutex fOutputLock;
    std::unique_ptr<tIdleOutput> fOutput;
    tLifetime fLifetime;
    /// Reads the bank into the synthesizer; waited for before the synthesizer goes.
    tProcThread fBankLoader;
};

} // namespace velkora
