/*
 * Derives the stream format, its display names and the clap analysis ranges from one setting, the
 * sample rate. The setting is read anew on each call, so nothing here has to be refreshed when it
 * changes.
 */
#include "sound/audio/AudioDef.h"

#include "foundation/core/Format.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/settings/AudioSettings.h"
#include "sound/audio/Wave.h"
#include "sound/input/AudioBlock.h"

namespace velkora {
namespace {

constexpr tSampleRateParameters Parameters(int aSampleRate, int aFirstBin, int aLastBin)
{
    constexpr int cMillisecondsPerSecond = 1000;
    // Multiplying before dividing keeps the precision; the integer division then drops the
    // fraction of a millisecond, and halving may drop another half.
    const int lBlockLength = cAudioBlockSize * cMillisecondsPerSecond / aSampleRate;
    return {aSampleRate, lBlockLength, lBlockLength / 2, aFirstBin, aLastBin, 1.0f / float(aLastBin - aFirstBin)};
}

// With 256 points a bin is about 172 Hz wide at 44100 Hz and 187.5 Hz at 48000 Hz, so the last
// bins, 29 and 27, both lie near 5 kHz.
constexpr tSampleRateParameters c44100 = Parameters(44100, 5, 29);
constexpr tSampleRateParameters c48000 = Parameters(48000, 5, 27);

} // namespace

tSampleRateId tAudioDef::SampleRateId()
{
    return GetAudioSetting(tAudioDefSetting::adsSamplerate48000) ? tSampleRateId::sr48000 : tSampleRateId::sr44100;
}

int tAudioDef::SampleRate()
{
    return GetSampleRateParameters().SampleRate;
}

tSampleRateParameters tAudioDef::GetSampleRateParameters()
{
    return SampleRateId() == tSampleRateId::sr48000 ? c48000 : c44100;
}

QString tAudioDef::SampleRateName()
{
    return OSFormat("%d Hz", SampleRate());
}

QString tAudioDef::InputAudioFormatName()
{
    return "PCM Float, Mono, " + SampleRateName();
}

QString tAudioDef::OutputAudioFormatName()
{
    return "PCM 16Bit, Stereo, " + SampleRateName();
}

void tAudioDef::WriteBufferToWavStream(tStream& aSource, tStream& aDestination, bool aToInt16)
{
    WriteWave(aSource, aDestination, SampleRate(), aToInt16);
}

bool tAudioDef::SaveAudioStreamToWavFile(tStream& aSource, const QString& aFileName, bool aToInt16)
{
    tMemoryStream lWave;
    WriteBufferToWavStream(aSource, lWave, aToInt16);
    return tSharedFiles::SaveAtomically(aFileName, lWave.data());
}

} // namespace velkora
