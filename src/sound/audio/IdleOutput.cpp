/*
 * Counts the silent frames that the render callback reports and has the stream paused once they
 * reach fIdleFrames; Wake sets the count back and resumes the stream.
 */
#include "sound/audio/IdleOutput.h"

#include "foundation/time/Deferred.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

constexpr int cIdleSeconds = 2;
constexpr int cChannels = 2;

} // namespace

tIdleOutput::tIdleOutput(const tAudioStreamRequest& aRequest, tIdleRenderCallback aRender)
    : fRender(std::move(aRender))
    , fIdleFrames(cIdleSeconds * aRequest.SampleRate)
    , fStream(AudioSystem().Play(aRequest, [this](std::span<std::int16_t> aBuffer) { Render(aBuffer); }))
{
}

tIdleOutput::~tIdleOutput()
{
    fStream.reset();
}

void tIdleOutput::Wake()
{
    const std::scoped_lock lLock(fLock);
    // PauseIfIdle takes the same lock, so a pause that is already queued either finds the count
    // below the limit and does nothing, or comes first and is undone here.
    fSilentFrames = 0;
    if (std::exchange(fPaused, false))
        fStream->SetPaused(false);
}

bool tIdleOutput::IsPaused() const
{
    const std::scoped_lock lLock(fLock);
    return fPaused;
}

void tIdleOutput::Render(std::span<std::int16_t> aBuffer)
{
    if (fRender(aBuffer)) {
        fSilentFrames = 0;
        return;
    }
    // The stream may not be paused from its own thread.
    const int lFrames = int(aBuffer.size()) / cChannels;
    // True only for the period that crosses the limit, so each silence queues one pause: at 48000
    // Hz the limit is 96000, which periods of 512 frames cross between 95744 and 96256.
    if (const int lBefore = fSilentFrames.fetch_add(lFrames); lBefore < fIdleFrames && lBefore + lFrames >= fIdleFrames)
        RunQueued(fLifetime, [this] { PauseIfIdle(); });
}

void tIdleOutput::PauseIfIdle()
{
    const std::scoped_lock lLock(fLock);
    if (!fPaused && fSilentFrames >= fIdleFrames) {
        fPaused = true;
        fStream->SetPaused(true);
    }
}

} // namespace velkora
