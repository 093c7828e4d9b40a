#pragma once

#include "sound/audio/SoundObject.h"

namespace velkora {

enum class tAudioFileId : std::uint8_t { afiNotSet, afiCorrect, afiWrong };

/// The sounds that follow an answer, played on gAudioOutput. Main thread only.
struct tAudioFiles {
    /// For the current sample rate; empty for `afiNotSet`.
    static QString AssetName(tAudioFileId aAudioFileId);
    /// False when the asset is missing.
    static bool PreloadSound(tAudioFileId aAudioFileId);
    /// Null when the asset is missing.
    static tPlaylistObjectPtr PlaySound(tAudioFileId aAudioFileId);

    // Checks for the preferences, which offer their sounds to the user one by one.
    static void PlaySoundEffects();
    static void PlayAudioRecordings();
};

} // namespace velkora
