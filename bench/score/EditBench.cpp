/*
 * Times the insertion of one sixteenth in the middle of an answer voice. The voice is first given
 * a fixed number of bars and filled with sixteenths; the loop then writes at the same cursor again
 * and again.
 */
#include "score/edit/VoiceEditRhythm.h"
#include "score/lists/VoiceListEdit.h"

#include <benchmark/benchmark.h>

namespace velkora {

namespace {

tNotePtr Sixteenth(int aTone)
{
    tNotePtr lNote = tNote::Create(aTone);
    lNote->SetNoteValue(tNoteValue::nv16th);
    return lNote;
}

/// Overwrites one note of an answer that is full of sixteenths, which lays the whole answer out again.
void EditAnswer(benchmark::State& aState)
{
    tVoiceListEdit lScore;
    lScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    lScore.SheetParams().Staves().AddStave(tClefType::ctG);

    tVoiceEditRhythm& lAnswer = *lScore.AddNew<tVoiceEditRhythm>(tVoiceRole::vrAnswer);
    lAnswer.SetNewNotationInputMode(true);
    lAnswer.SetVisible(true);
    lAnswer.SetBarCountFixed(static_cast<int>(aState.range()));
    // The count is asked for on each pass, so the loop still reaches the end if an insertion
    // changes the number of items.
    for (int lIndex = 0; lIndex < lAnswer.Count(); ++lIndex)
        lAnswer.InsertNoteAtIndex(lIndex,
                                  Sixteenth(cMiddleC + tDiatonic::StepToSemitones(lIndex % cSemitonesPerOctave)));

    // Taken after the filling, since half of the count is the middle only once the voice is full.
    const tInputCursor lCursor(lAnswer.Count() / 2, false, false);
    for (auto _ : aState)
        benchmark::DoNotOptimize(lAnswer.InsertNoteAtCursor(lCursor, Sixteenth(cMiddleC)));
}

} // namespace

BENCHMARK(EditAnswer)->Name("score/edit")->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace velkora
