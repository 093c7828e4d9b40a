#pragma once

#include "foundation/core/Owner.h"
#include "sound/platform/AudioSystem.h"

#include <atomic>
#include <mutex>

namespace velkora {

/// Fills a period and answers whether it holds anything but silence.
using tIdleRenderCallback = std::function<bool(std::span<std::int16_t>)>;

/// An output stream that pauses after two seconds of silence, so that an idle program costs no processor time, and
/// goes on as soon as there is something to play again.
class tIdleOutput {
public:
    /// Throws as `tAudioSystem::Play` does. Main thread only.
    tIdleOutput(const tAudioStreamRequest& aRequest, tIdleRenderCallback aRender);
    ~tIdleOutput();
    Q_DISABLE_COPY_MOVE(tIdleOutput)

    /// Before something is played. Any thread but the stream's own.
    void Wake();
    bool IsPaused() const;

private:
    void Render(std::span<std::int16_t> aBuffer);
    void PauseIfIdle();

    tIdleRenderCallback fRender;
    const int fIdleFrames;
    std::atomic<int> fSilentFrames = 0;
    mutable std::mutex fLock;
    bool fPaused = false;
    tLifetime fLifetime;
    /// Last, so that it ends before what its callback uses.
    std::unique_ptr<tAudioStream> fStream;
};

} // namespace velkora
