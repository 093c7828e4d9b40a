#pragma once

#include "foundation/streams/Stream.h"

namespace velkora {

enum class tSampleRateId : std::uint8_t { sr44100, sr48000 };

struct tSampleRateParameters {
    int SampleRate = 0;
    /// A block from the microphone and half of one, in whole milliseconds.
    int BufferLength = 0;
    int SubBufferLength = 0;
    /// The bins of a 256-point spectrum in which claps are heard, both included, and the weight of one.
    int FirstIndex2Analyze = 0;
    int LastIndex2Analyze = 0;
    float SectionFraction = 0;
};

/// The format of the audio streams. The input is mono floats and the output stereo 16-bit integers; only the rate
/// follows a setting. Any thread may ask.
struct tAudioDef {
    static constexpr int cOutputChannelCount = 2;

    static tSampleRateId SampleRateId();
    static int SampleRate();
    static tSampleRateParameters GetSampleRateParameters();

    /// "44100 Hz"
    static QString SampleRateName();
    /// "PCM Float, Mono, 44100 Hz"
    static QString InputAudioFormatName();
    static QString OutputAudioFormatName();

    /// The source holds bare floats from the microphone. Beyond -1..1 they saturate as 16-bit integers.
    static void WriteBufferToWavStream(tStream& aSource, tStream& aDestination, bool aToInt16);
    /// False, with the file as it was, when it cannot be written.
    static bool SaveAudioStreamToWavFile(tStream& aSource, const QString& aFileName, bool aToInt16);
};

} // namespace velkora
