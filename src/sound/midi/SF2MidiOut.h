#pragma once

#include "sound/midi/MidiOut.h"

namespace velkora {

class tIdleOutput;
class tSynthesizer;

/// The built-in sampler: plays a SoundFont bank on the default audio output. It opens also without a bank or a sound
/// card, and is silent then, so that playback still runs its course.
class tSF2MidiOut final : public tMidiOut {
public:
    explicit tSF2MidiOut(const QString& aSFFilePath);
    ~tSF2MidiOut() override;

    /// An open sampler takes hold of the audio output that is the default now, or lets go of the one that it has.
    void Start();
    void Stop();

    bool IsDefaultSoundFont() const override;
    bool IsReducedDefaultSoundFont() const override;
    QStringList ListBanks() const override;

private:
    bool Connect() override;
    void Transmit(tMidiData aEvent) override;
    void Disconnect() override;

    void StartStream();
    void LoadBank();

    QString fSFFilePath;
    bool fToldOfMissingBank = false;
    std::unique_ptr<tSynthesizer> fSynthesizer;
    bool fBankIsLoaded = false;
    std::atomic<bool> fIsAudible = false;
    /// Guards the output, which another thread wakes.
    std::mutex fOutputLock;
    std::unique_ptr<tIdleOutput> fOutput;
};

} // namespace velkora
