/*
 * Decodes a stream in the constructor, which keeps the silent default when reading fails or gives
 * no samples.
 */
#include "sound/audio/SoundObject.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "sound/audio/AudioDef.h"

namespace velkora {

tSoundObject::tSoundObject(tStream& aStream, bool aRaw, QString aName)
    : fName(std::move(aName))
{
    const int lOutputRate = tAudioDef::SampleRate();
    std::optional<tWave> lWave;
    Guarded("tSoundObject.Create", [&] { lWave = aRaw ? ReadRawWave(aStream, lOutputRate) : ReadWave(aStream); });
    if (!lWave || lWave->Samples.empty())
        return;

    // A mismatch only warns and the sound is kept: 44100 Hz data on a 48000 Hz output plays about
    // 9 percent faster.
    Check(lWave->SampleRate == lOutputRate, "_WARNINTERNAL_tSoundObject.Create: SRC needed SampleRate:%d to %d",
          lWave->SampleRate, lOutputRate);
    fWave = std::move(*lWave);
    fValidData = true;
}

} // namespace velkora
