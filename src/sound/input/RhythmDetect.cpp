/*
 * Detects claps by comparing the level of a frequency band with the lowest level heard so far.
 * Findclap cuts a block into eight sections; BandLevel measures each, IsClap judges it, and
 * NotifyClap queues the events. The floor and the rearming count carry over from section to
 * section and from block to block, so sections must be given in order, and StartStream must reset
 * both for a new recording.
 */
#include "sound/input/RhythmDetect.h"

#include "foundation/core/Numbers.h"
#include "foundation/time/Deferred.h"
#include "sound/audio/AudioDef.h"

namespace velkora {
namespace {

/// By sensitivity: the rise above the noise floor that counts as a clap.
constexpr std::array<int, tAudioRhythmDetect::cMaxClapSensitivity + 1> cMinDetectEdges = {2800, 1400, 700, 360,
                                                                                          180,  60,   20};
constexpr double cLevelScale = 300;
constexpr int cUnknownNoiseFloor = 65535;
constexpr int cSquelchMargin = 2;
/// About 29 ms, so that a clap and its echo give one report.
constexpr int cQuietSectionsToRearm = 5;
// A section of 256 samples lasts 5.8 ms at 44.1 kHz.
constexpr int cSectionMilliseconds = 6;

} // namespace

tAudioRhythmDetect::tAudioRhythmDetect()
    : fFft(cSectionSize)
{
    StartStream();
}

void tAudioRhythmDetect::SetClapSensitivity(int aSensitivity)
{
    // The value is an index into cMinDetectEdges, so it must stay in range.
    fClapSensitivity = Clamp(aSensitivity, 0, cMaxClapSensitivity);
}

void tAudioRhythmDetect::StartStream()
{
    fNewClapsAllowed = true;
    fMinRecordedSum = cUnknownNoiseFloor;
    fBuffersBelowSquelch = 0;
}

void tAudioRhythmDetect::Findclap(const tAudioBlock& aBlock, int aTimeStamp)
{
    const tSampleRateParameters lParameters = tAudioDef::GetSampleRateParameters();
    // The evaluators and the user's latency settings are measured against this offset.
    const int lBlockStart = aTimeStamp - lParameters.BufferLength - lParameters.SubBufferLength;
    for (int lSection = 0; lSection < cAudioBlockSize / cSectionSize; ++lSection)
        if (IsClap(BandLevel(std::span(aBlock).subspan(lSection * cSectionSize, cSectionSize), lParameters)))
            NotifyClap(lBlockStart + lSection * cSectionMilliseconds);
}

int tAudioRhythmDetect::BandLevel(std::span<const float> aSection, const tSampleRateParameters& aParameters)
{
    fFft.Forward(aSection, fSpectrum);
    double lSum = 0;
    // Both ends belong to the band. At 44.1 kHz neighbouring bins are 172 Hz apart.
    for (int lBin = aParameters.FirstIndex2Analyze; lBin <= aParameters.LastIndex2Analyze; ++lBin)
        lSum += std::abs(fSpectrum[lBin]);
    return Round(aParameters.SectionFraction * cLevelScale * lSum);
}

bool tAudioRhythmDetect::IsClap(int aLevel)
{
    // The floor is lowered before the rise is taken, so the rise is never negative.
    fMinRecordedSum = std::min(fMinRecordedSum, aLevel);
    const int lRise = aLevel - fMinRecordedSum;
    const int lEdge = cMinDetectEdges[fClapSensitivity];

    if (fNewClapsAllowed) {
        // At sensitivity 2 the edge is 700: a rise of 701 is a clap, one of 700 is not.
        fNewClapsAllowed = lRise <= lEdge;
        fBuffersBelowSquelch = 0;
        return !fNewClapsAllowed;
    }
    // With an edge of 700 a section is quiet below a rise of 352. A louder one sets the count back
    // to 0, so a long noise is reported once.
    fBuffersBelowSquelch = lRise < lEdge / 2 + cSquelchMargin ? fBuffersBelowSquelch + 1 : 0;
    fNewClapsAllowed = fBuffersBelowSquelch >= cQuietSectionsToRearm;
    return false;
}

void tAudioRhythmDetect::NotifyClap(int aTime)
{
    // Tied to the detector and not to a recording, so a clap heard just before a stop is still
    // reported.
    RunQueued(fLifetime, [this, aTime] {
        Fire(OnClapDetected1, aTime);
        Fire(OnClapDetected2, aTime);
    });
}

} // namespace velkora
