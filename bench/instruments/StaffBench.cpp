/*
 * Times the layout and the painting of a score on a grand staff, with 8 or 400 bars. tPiece builds
 * the score and lays it out once before the clock starts. LayOut and Paint then mark the staff for
 * recalculation in every iteration, so that it does its work again.
 */
#include "instruments/artwork/InstArtwork.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/staff/InstStaff.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "score/voice/VoiceStaff.h"

#include <benchmark/benchmark.h>

namespace velkora {

namespace {

constexpr QSize cViewport(1200, 600);

/// A chromatic line in one note value that winds through an octave.
void AddVoice(tVoiceListStaff& aScore, int aStave, int aLowestTone, tNoteValue aValue, int aBarCount)
{
    constexpr int cFifth = 7;
    tVoiceStaff& lVoice = *aScore.AddNew();
    // Lives until the function returns, and so spans the settings and all the notes added below.
    const tUpdateScope lUpdate(lVoice);
    lVoice.SetStaffDestStave(aStave);
    lVoice.SetVisible(true);
    // The number of notes that fills the bars: in 4/4, 8 bars take 64 eighths or 32 quarters.
    const int lCount = aBarCount * lVoice.BarLength() / GetLengthTicks(tNoteType::ntNormal, aValue);
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        // The product is reduced before the sum, so the offsets run 0, 7, 2, 9, 4 and so on. As 7
        // and 12 share no factor, twelve notes in a row touch each semitone of the octave once.
        const int lTone = aLowestTone + lIndex * cFifth % cSemitonesPerOctave;
        const tNotePtr lNote = tNote::Create(lTone, aScore.Key().GetPreferredAccidental(lTone));
        lNote->SetNoteValue(aValue);
        lVoice.AddMonophonicNote(lNote);
    }
}

/// A piano piece of eighths over quarters, on a staff.
struct tPiece {
    explicit tPiece(const benchmark::State& aState)
    {
        const auto lBarCount = static_cast<int>(aState.range());
        // The time signature and the staves come before the voices, as AddVoice derives its note
        // count from the bar length and addresses a stave by its index.
        Score.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Score.SheetParams().Staves().AddGrandStaff();
        AddVoice(Score, 0, cMiddleC + cSemitonesPerOctave / 2, tNoteValue::nvEighth, lBarCount);
        AddVoice(Score, 1, cMiddleC - cSemitonesPerOctave, tNoteValue::nvQuarter, lBarCount);
        Score.UpdateTimeSignatureSettings(false);
        Manager.SetVoiceList(&Score);
        Staff.resize(cViewport);
        Artwork.Dress(Staff);
        Staff.SetInstrumentManager(&Manager);
        Staff.UpdateLayout();
    }

    // Staff stands last and is therefore destroyed first, while the artwork, the manager and the
    // score that it was connected to still exist.
    tVoiceListStaff Score;
    tMngrStandalone Manager;
    tInstArtwork Artwork;
    tInstStaff Staff;
};

void LayOut(benchmark::State& aState)
{
    tPiece lPiece(aState);
    for (auto _ : aState) {
        lPiece.Staff.SetRecalculate();
        lPiece.Staff.UpdateLayout();
    }
}

/// The least recalculation there is makes the staff draw its notation anew.
void Paint(benchmark::State& aState)
{
    tPiece lPiece(aState);
    QImage lScreen(cViewport, QImage::Format_RGB32);
    for (auto _ : aState) {
        lPiece.Staff.SetRecalculate(tCalcNeeded::cnInputCursor);
        lPiece.Staff.render(&lScreen);
    }
}

} // namespace

BENCHMARK(LayOut)->Name("staff/layout")->Arg(8)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(Paint)->Name("staff/paint")->Arg(8)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace velkora
