/*
 * Measures how exactly the player keeps time: a callback collects the error of each beat while an
 * event loop waits, and quits that loop when playing has ended. The errors are sorted after
 * playing and reported as counters.
 */
#include "music/notes/NoteValue.h"
#include "sound/player/BufferPlayer.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// Plays ten seconds of beats, 50 a second, and reports by how many milliseconds they missed their time.
void Jitter(benchmark::State& aState)
{
    constexpr int cBeats = 500;
    // 500 beats of 56 ticks are 28,000 ticks, which last ten seconds at tempo 100, or 20 ms a
    // beat.
    constexpr int cBeatTicks = 56;
    constexpr int cTempo = 100;

    tBufferPlayer lPlayer;
    QEventLoop lLoop;
    std::vector<double> lErrors;
    lPlayer.OnPlayerCallback = [&](std::uint64_t aWord, int aTimeStamp) {
        const tPlayerCallbackData lData = UnpackCallbackData(aWord);
        if (lData.CurrentBeat == tPlayerCallbackData::cPlayingEnded)
            lLoop.quit();
        else
            lErrors.push_back(
                std::abs(lPlayer.RelativeTimeStamp(aTimeStamp) - TicksToMilliseconds(lData.CurrentTicks, cTempo)));
    };
    lPlayer.SetTempo(cTempo);
    for (int lBeat = 0; lBeat < cBeats; ++lBeat) {
        lPlayer.PutData(cMetronomeTrack, tPlayerCallbackData());
        lPlayer.PutRest(cMetronomeTrack, cBeatTicks);
    }

    for (auto _ : aState) {
        lPlayer.PlayStart(true);
        lLoop.exec();
    }
    std::ranges::sort(lErrors);
    // Needs the ascending order: of 500 errors it takes index 495, the fifth largest.
    aState.counters["p99_ms"] = lErrors[lErrors.size() * 99 / 100];
    aState.counters["worst_ms"] = lErrors.back();
}
BENCHMARK(Jitter)->Name("sound/jitter")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace velkora
