// Synthesises the sounds that follow an answer, as WAVE files in the current folder.

#include "sound/audio/Wave.h"

#include <QSaveFile>

#include <iostream>
#include <numbers>

namespace velkora {
namespace {

/// Times are in seconds.
struct tStroke {
    double Start;
    double Length;
    double Hertz;
    /// The amplitudes of the partials, from the fundamental up.
    std::vector<double> Partials;
};

struct tSound {
    const char* Name;
    std::vector<tStroke> Strokes;
};

// Both stay below the level of a piano note. The low one is rich in partials, or small loudspeakers would lose it.
const tSound cSounds[] = {
    {"Correct", {{0, 0.22, 659.26, {0.05, 0.008, 0.003}}, {0.11, 0.33, 987.77, {0.05, 0.006, 0.002}}}},
    {"Wrong", {{0, 0.26, 155.56, {0.045, 0.028, 0.02, 0.01, 0.006, 0.003}}}},
};

/// Rises from and falls to nothing without a corner, so that nothing clicks.
double Envelope(double aTime, double aLength)
{
    constexpr double cAttack = 0.012;
    constexpr double cQuarterTurn = std::numbers::pi / 2;
    if (aTime < 0 || aTime >= aLength)
        return 0;
    return std::pow(std::sin(cQuarterTurn * std::min(aTime / cAttack, 1.0)) * std::cos(cQuarterTurn * aTime / aLength),
                    2);
}

double Sample(const tStroke& aStroke, double aTime)
{
    const double lTime = aTime - aStroke.Start;
    double lSum = 0;
    for (int lPartial = 1; const double lAmplitude : aStroke.Partials)
        lSum += lAmplitude * std::sin(2 * std::numbers::pi * aStroke.Hertz * lPartial++ * lTime);
    return lSum * Envelope(lTime, aStroke.Length);
}

bool Save(const tSound& aSound, int aSampleRate)
{
    const double lLength = aSound.Strokes.back().Start + aSound.Strokes.back().Length;
    tMemoryStream lSamples;
    for (int lIndex = 0; lIndex <= lLength * aSampleRate; ++lIndex) {
        double lSum = 0;
        for (const tStroke& lStroke : aSound.Strokes)
            lSum += Sample(lStroke, double(lIndex) / aSampleRate);
        OSStreamWrite(lSamples, float(lSum));
    }

    QSaveFile lFile(QString("AID_%1_%2.wav").arg(aSound.Name).arg(aSampleRate));
    if (lFile.open(QIODevice::WriteOnly))
        WriteWave(lSamples, lFile, aSampleRate, true);
    if (lFile.commit())
        return true;
    std::cerr << "cannot write " << lFile.fileName().toStdString() << '\n';
    return false;
}

} // namespace
} // namespace velkora

int main()
{
    for (const velkora::tSound& lSound : velkora::cSounds)
        for (const int lSampleRate : {44100, 48000})
            if (!velkora::Save(lSound, lSampleRate))
                return 1;
    return 0;
}
