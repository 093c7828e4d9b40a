#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "pitch/RealFft.h"
#include "sound/input/AudioBlock.h"

#include <atomic>

namespace velkora {

struct tSampleRateParameters;

/// Hears claps: a sudden rise of the band from 0.9 to 5 kHz above the quietest that it has been in this recording.
class tAudioRhythmDetect {
public:
    static constexpr int cMaxClapSensitivity = 6;

    tAudioRhythmDetect();

    /// From 0, for loud claps only, to cMaxClapSensitivity. May change while recording.
    int ClapSensitivity() const { return fClapSensitivity; }
    void SetClapSensitivity(int aSensitivity);

    /// Before the first block of a recording.
    void StartStream();
    /// Analyses the next block, whose time stamp is that of its end. Runs on the stream's thread.
    void Findclap(const tAudioBlock& aBlock, int aTimeStamp);

    /// On the main thread, in this order, with the tick count of the clap.
    tIntegerNotifyEvent OnClapDetected1;
    tIntegerNotifyEvent OnClapDetected2;

private:
    static constexpr int cSectionSize = 256;

    int BandLevel(std::span<const float> aSection, const tSampleRateParameters& aParameters);
    bool IsClap(int aLevel);
    void NotifyClap(int aTime);

    std::atomic<int> fClapSensitivity = 2;
    bool fNewClapsAllowed = true;
    /// Quiet sections in a row since the last clap.
    int fBuffersBelowSquelch = 0;
    /// The noise floor.
    int fMinRecordedSum = 0;
    tRealFft fFft;
    std::array<std::complex<float>, cSectionSize / 2 + 1> fSpectrum;
    tLifetime fLifetime;
};

} // namespace velkora
