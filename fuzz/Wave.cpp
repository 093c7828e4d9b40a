// Sounds on disk: the chimes and the recordings that a user plays back.

#include "Rig.h"

#include "sound/audio/Wave.h"

#include <cmath>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    tMemoryStream lRaw;
    // One period is about 25 frames (2π times 4), so 64 frames hold some two and a half waves,
    // peaking at 0.8 of full scale.
    for (int lFrame = 0; lFrame < 64; ++lFrame)
        OSStreamWrite(lRaw, static_cast<float>(0.8 * std::sin(lFrame / 4.0)));
    for (const bool lToInt16 : {true, false}) {
        // Writing the samples, and then the first pass, moves the position, so each format starts
        // again from the first frame.
        lRaw.seek(0);
        tMemoryStream lWave;
        WriteWave(lRaw, lWave, 44100, lToInt16);
        WriteSeed(aFolder, lToInt16 ? "Int16.wav" : "Float32.wav", lWave.data());
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    velkora::tMemoryStream lStream(velkora::fuzz::Bytes(aData, aSize));
    (void)velkora::ReadWave(lStream);
    return velkora::fuzz::Finish();
}
