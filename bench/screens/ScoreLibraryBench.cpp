#include "controls/Startup.h"
#include "library/scores/LibScore.h"
#include "library/scores/StreamScoreLib.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListEdit.h"
#include "screens/library/ScoresFrame.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// A library of that many small scores, with titles that a filter can tell apart.
std::unique_ptr<tStreamScoreLib> MakeLibrary(std::int64_t aCount)
{
    auto lLibrary = std::make_unique<tStreamScoreLib>();
    tVoiceListEdit lVoices;
    for (std::int64_t lIndex = 0; lIndex < aCount; ++lIndex) {
        tLibScorePtr lScore = lLibrary->CreateNewScore();
        lScore->AssignVoiceList(lVoices);
        lScore->SetTitle(QString("Song %1 %2").arg(lIndex % 2 ? "Grand" : "Little").arg(lIndex));
        lScore->SetCategory(lIndex % 3 ? "Folk" : "Hymns");
        lScore->SetComposer("Traditional");
        lLibrary->WriteScore(lScore, false);
    }
    return lLibrary;
}

/// One keystroke in the title filter: the list is rebuilt from the matching scores, and the old rows go.
void FilterScores(benchmark::State& aState)
{
    StartControls();
    gTonesNaming = std::make_unique<tTonesNaming>();
    const std::unique_ptr<tStreamScoreLib> lLibrary = MakeLibrary(aState.range(0));
    tToneLibraryScoresFrame lPanel;
    lPanel.resize(940, 480);
    lPanel.SetLibrary(*lLibrary, [](tWindowShowing, bool, tWindowShowingAction, const tNotifyEvent&) {});
    lPanel.PrepareToShow({}, nullptr);
    for (int lStep = 0; [[maybe_unused]] auto lIteration : aState) {
        lPanel.SetTitleFilter(lStep++ % 2 ? "Song" : "Son");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gTonesNaming.reset();
}
BENCHMARK(FilterScores)->Name("screens/score-filter")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora
