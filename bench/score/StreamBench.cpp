/*
 * Times two ways of duplicating a four-part score: through a memory stream, and by direct
 * assignment. Both benchmarks build the score once with WriteChoir before their loop, so only the
 * duplication is timed. Their argument counts the notes of the whole score, not of one part.
 */
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// Four parts in eighths, with a tie over every bar line.
void WriteChoir(tVoiceListStaff& aScore, int aNoteCount)
{
    constexpr int cParts = 4;
    constexpr int cNotesInBar = 8;
    // The bar begins and ends on 60, so the tie from note 7 to note 8 joins equal tones.
    constexpr int cTones[cNotesInBar] = {60, 62, 64, 65, 67, 69, 71, 60};

    aScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    for (int lPart = 0; lPart < cParts; ++lPart) {
        tVoiceStaff& lVoice = *aScore.AddNew();
        const tUpdateScope lUpdate(lVoice);
        lVoice.SetStaffDestStave(aScore.SheetParams().Staves().AddStave(tClefType::ctG));
        lVoice.SetVisible(true);
        // 500 notes give each part 125; a remainder would be dropped.
        for (int lIndex = 0; lIndex < aNoteCount / cParts; ++lIndex) {
            const tNotePtr lNote = tNote::Create(cTones[lIndex % cNotesInBar]);
            lNote->SetNoteValue(tNoteValue::nvEighth);
            // The new note is not in the voice yet, so Last() still gives the note before it,
            // which closes the previous bar.
            if (lIndex > 0 && lIndex % cNotesInBar == 0)
                lNote->NoteLinks().SetTiedNotePrev(lVoice.Last());
            lVoice.AddMonophonicNote(lNote);
        }
    }
}

void WriteAndReadBack(benchmark::State& aState)
{
    tVoiceListStaff lScore;
    WriteChoir(lScore, static_cast<int>(aState.range()));
    for (auto _ : aState) {
        tMemoryStream lStream;
        lScore.WriteStream(lStream, tVoiceListVersion::vlv80);
        lStream.seek(0);
        tVoiceListStaff lCopy;
        bool lHasUnknownData = false;
        if (!lCopy.ReadStream(lStream, lHasUnknownData))
            aState.SkipWithError("The score was not read back.");
    }
}

void Copy(benchmark::State& aState)
{
    tVoiceListStaff lScore;
    WriteChoir(lScore, static_cast<int>(aState.range()));
    // Outlives the iterations, so every pass but the first assigns over an earlier copy.
    tVoiceListStaff lCopy;
    for (auto _ : aState)
        lCopy.AssignVoicelist(lScore, true);
}

} // namespace

BENCHMARK(WriteAndReadBack)->Name("score/stream")->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Copy)->Name("score/copy")->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace velkora
