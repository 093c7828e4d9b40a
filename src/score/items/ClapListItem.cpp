/*
 * Ties claps to the notes of the voice and works out where they are drawn under the stave. A clap
 * arrives through AddAndLinkClap or ReadStream, and LinkToNote gives it its ticks and note index.
 * CalculateClap later turns note indices and times into rectangles, so linking has to come first,
 * and Recalculate repeats that for the whole list. Linking and drawing both rely on the played
 * times of the notes.
 */
#include "score/items/ClapListItem.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/sheet/SheetParams.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

using enum tClapListStreamOption;

/// In ticks: how early a clap may be and still belong to the coming note.
constexpr int cMaxAnticipation = cTicksPerQuarter / 4;
/// In milliseconds, for a clap whose release is not known.
constexpr int cDefaultClapLength = 50;
// Scaled.
constexpr int cClapHalfWidth = 30;
constexpr int cClapHeight = 100;

// Option bits outside this range make ReadStream report unknown data, but reading goes on.
constexpr auto cKnownOptions = tClapListStreamOptions::Range(csoTimeIsInt16, csoHasEvaluationNoteIndex);

/// Where a moment lies on the sheet, and the note in whose row that is.
struct tClapPlace {
    // The defaults mean that no place was found; Note must be tested before it is used.
    int X = -1;
    const tNote* Note = nullptr;
};

tClapPlace CalculateClapXPos(const tVoiceStaff& aVoice, int aNoteIndex, int aTime, int aTempo,
                             const tSheetParams& aSheet)
{
    if (!Check(aVoice.HasIndex(aNoteIndex),
               "_WARNINTERNAL_tVoiceItemClapList.CalculateClapXPos: aNoteIndex:%d Count:%d", aNoteIndex,
               aVoice.Count()))
        return {};
    const tNote& lNote = aVoice[aNoteIndex];
    // Negative for a clap ahead of its note, which is then drawn to the left of it.
    const double lOffset = static_cast<double>(aTime) - lNote.PlayedPositionTime();
    const bool lRunsToBarLine = lNote.LastIn() == tLastIn::liBar && lOffset >= 0;
    const int lWidth = lNote.Width() + (lRunsToBarLine ? aSheet.BarMarginRight() : 0);
    const double lDuration = lNote.GetDurationAtTempo(aTempo);
    // Time becomes distance in proportion to the note's width: with a width of 40 and a duration
    // of 500 ms, a clap 250 ms after the note lies 20 to its right. A note without duration puts
    // the clap at its own X.
    const int lDistance = lDuration > 0 ? Round<std::int16_t>(lWidth / lDuration * lOffset) : 0;

    // A clap later than the bar's last note lasts goes on from the next note, which may stand in
    // another row. With a width of 50 including the margin and a distance of 60, it lies 10 to the
    // right of that note.
    if (lRunsToBarLine && lDistance > lWidth && aVoice.HasIndex(aNoteIndex + 1)) {
        const tNote& lNext = aVoice[aNoteIndex + 1];
        return {lNext.XPos() + lDistance - lWidth, &lNext};
    }
    return {lNote.XPos() + lDistance, &lNote};
}

tRect ClapRectAt(const tClapPlace& aPlace, const tSheetParams& aSheet)
{
    const int lHalfWidth = aSheet.GetScaled(cClapHalfWidth) + 1;
    const tRect lStave = aSheet.GetStaveRectOfNote(*aPlace.Note, "tVoiceItemClapList.CalculateClap");
    // Takes the lower of the two edges, so that the clap also clears a note reaching below the
    // stave.
    const int lTop = std::max(lStave.Bottom, aPlace.Note->NoteRect().Bottom);
    return {aPlace.X - lHalfWidth, lTop, aPlace.X + lHalfWidth, lTop + aSheet.GetScaled(cClapHeight)};
}

/// Stretches a held clap to its release, in two parts when that lies in another row.
void StretchToRelease(tClap& aClap, const tClapPlace& aStart, const tClapPlace& aEnd, const tSheetParams& aSheet)
{
    const tStaffBars& lBars = aSheet.Bars();
    if (!lBars.HasIndex(aStart.Note->BarNum()) || !lBars.HasIndex(aEnd.Note->BarNum()))
        return;
    const int lStartRow = lBars[aStart.Note->BarNum()].RowIndex;
    const int lEndRow = lBars[aEnd.Note->BarNum()].RowIndex;
    const int lRight = lStartRow == lEndRow ? aEnd.X : lBars[lBars.GetLastBarInRow(lStartRow)].BarRect.Right;
    // A short clap keeps its basic width: if the rectangle ends at 131, a release at 110 leaves it
    // so and one at 180 extends it.
    aClap.ClapRect.Right = std::max(aClap.ClapRect.Right, lRight);
    if (lStartRow == lEndRow)
        return;
    // Only the top and bottom of this rectangle are kept; the sides are replaced by the start of
    // the row and the release.
    aClap.ClapEndRect = ClapRectAt(aEnd, aSheet);
    aClap.ClapEndRect.Left = lBars[lBars.GetFirstBarInRow(lEndRow)].BarRect.Left;
    aClap.ClapEndRect.Right = aEnd.X;
}

} // namespace

int tVoiceItemClapList::UserAnswerListCount() const
{
    return fListOfClaps.Count();
}

void tVoiceItemClapList::ClearContent()
{
    fListOfClaps.Clear();
}

tClap& tVoiceItemClapList::AddAndLinkClap(int aTimeOffset, std::int8_t aAccentuation, tAnswerInputMethod aInputType)
{
    tClap& lClap = fListOfClaps.Add(tClap(aTimeOffset, 0, -1, aAccentuation, aInputType));
    LinkToNote(lClap);
    return lClap;
}

void tVoiceItemClapList::LinkToNote(tClap& aClap) const
{
    // The ticks come first, as they are set even without a voice and are compared further down.
    aClap.CalculateTics(RecordedTempo());
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemClapList.AddAndLinkClap");
    if (!lVoice || lVoice->IsEmpty())
        return;
    // The search needs the notes in order of played time. It starts at the second note, so a clap
    // ahead of the whole voice still gets index 0; this is also why an empty voice has to return
    // first. A clap exactly on a note's start finds the note after it, which makes that note the
    // sounding one.
    const auto lComing =
        std::ranges::upper_bound(lVoice->begin() + 1, lVoice->end(), aClap.TimeOffset, {}, &tNote::PlayedPositionTime);
    aClap.NotationNoteIndex = static_cast<int>(lComing - lVoice->begin()) - 1;
    // Behind the start of the last note there is no coming note to compare with, and the end
    // iterator must not be dereferenced.
    if (lComing == lVoice->end())
        return;

    const std::int64_t lTicks = aClap.TicksOffset;
    const auto lToComing = lVoice->GetNoteAbsolutePlayedPosition(**lComing) - lTicks;
    const auto lFromSounding = lTicks - lVoice->GetNoteAbsolutePlayedPosition(aClap.NotationNoteIndex);
    // Both limits must hold. Between two quarters, a clap a sixteenth early goes to the coming
    // note, while one an eighth early stays with the sounding one although it is just as near.
    // Between two sixteenths the middle decides, and a tie goes to the coming note.
    if (lToComing <= cMaxAnticipation && lToComing <= lFromSounding)
        ++aClap.NotationNoteIndex;
}

void tVoiceItemClapList::SetClapEndNoteIndex(tClap& aClap) const
{
    // The search starts from the note of the clap's start, so the clap must have been linked
    // before.
    if (const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemClapList.SetClapEndNoteIndex"))
        aClap.NotationEndNoteIndex = AdvanceToPlayedTime(*lVoice, aClap.NotationNoteIndex, aClap.EndTimeOffset);
}

tClap* tVoiceItemClapList::CalculateClap(int aClapIndex, const tSheetParams& aSheetParams)
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemClapList.CalculateClap");
    // In an empty list -1 stays -1 and fails the range test below.
    const int lIndex = aClapIndex == -1 ? fListOfClaps.Count() - 1 : aClapIndex;
    if (!lVoice || !InRange(lIndex, 0, fListOfClaps.Count() - 1))
        return nullptr;
    tClap& lClap = fListOfClaps[lIndex];

    const tClapPlace lStart =
        CalculateClapXPos(*lVoice, lClap.NotationNoteIndex, lClap.TimeOffset, RecordedTempo(), aSheetParams);
    lClap.Xpos = lStart.X;
    lClap.ClapRect = lStart.Note ? ClapRectAt(lStart, aSheetParams) : tRect();
    // Cleared on each call, or a second part from an earlier layout would remain once the clap
    // fits in one row.
    lClap.ClapEndRect = {};
    // The index test also ensures that lEnd has a note, which StretchToRelease dereferences
    // without asking.
    if (lStart.Note && lVoice->HasIndex(lClap.NotationEndNoteIndex)) {
        const tClapPlace lEnd =
            CalculateClapXPos(*lVoice, lClap.NotationEndNoteIndex, lClap.EndTimeOffset, RecordedTempo(), aSheetParams);
        lClap.XendPos = lEnd.X;
        StretchToRelease(lClap, lStart, lEnd, aSheetParams);
    }
    return &lClap;
}

void tVoiceItemClapList::Recalculate(const tSheetParams& aSheetParams)
{
    for (int lIndex = 0; lIndex < fListOfClaps.Count(); ++lIndex)
        CalculateClap(lIndex, aSheetParams);
}

bool tVoiceItemClapList::ReadStream(tStream& aStream, bool& aHasUnknownData)
{
    // The order of options, tempo and count must match WriteStream. The options come first because
    // each clap needs them to be read.
    std::uint8_t lBits = 0;
    std::uint16_t lCount = 0;
    if (!OSStreamRead(aStream, lBits) || !ReadRecordedTempo(aStream) || !OSStreamRead(aStream, lCount))
        return false;
    const auto lOptions = tClapListStreamOptions::FromBits(lBits);
    aHasUnknownData |= !cKnownOptions.ContainsAll(lOptions);
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        tClap lClap;
        if (!lClap.ReadStream(aStream, lOptions))
            return false;
        fListOfClaps.Add(lClap);
    }

    const bool lHasEndTime = lOptions.Contains(csoHasEndTime);
    // Has to wait until all claps are read, since an end can depend on the start of the next clap.
    if (!lHasEndTime)
        DeriveEndTimes();
    for (const auto& lClap : fListOfClaps) {
        LinkToNote(*lClap);
        // An end of -1 stands for a release that is not known and gets no note.
        if (lHasEndTime && lClap->EndTimeOffset != -1)
            SetClapEndNoteIndex(*lClap);
    }
    return true;
}

void tVoiceItemClapList::DeriveEndTimes()
{
    // Going backwards, each clap knows the start of the next; infinity leaves the last one its
    // default length. Claps at 1000, 1030 and 1200 end at 1029, 1080 and 1250.
    double lNextStart = std::numeric_limits<double>::infinity();
    for (int lIndex = fListOfClaps.Count() - 1; lIndex >= 0; --lIndex) {
        tClap& lClap = fListOfClaps[lIndex];
        const double lStart = lClap.TimeOffset;
        lClap.SetEndOffset(Trunc(std::min(lStart + cDefaultClapLength, lNextStart - 1)), RecordedTempo());
        lNextStart = lStart;
    }
}

void tVoiceItemClapList::WriteStream(tStream& aStream) const
{
    Check(fListOfClaps.Count() <= UINT16_MAX, "tVoiceItemClapList.WriteStream: Count:%d", fListOfClaps.Count());
    // The options are written once and hold for every clap, so they are worked out from the whole
    // list. The input type is stored per clap only when the list has more than one.
    tClapListStreamOptions lOptions;
    lOptions.Set(csoTimeIsInt16, fListOfClaps.GetTimeSupportsInt16());
    lOptions.Set(csoHasEndTime, fListOfClaps.GetHasEndTime());
    lOptions.Set(csoHasInputTypeIndividual, fListOfClaps.GetInputTypes().Count() > 1);

    OSStreamWriteAs<std::uint8_t>(aStream, lOptions.Bits());
    WriteRecordedTempo(aStream);
    OSStreamWriteAs<std::uint16_t>(aStream, fListOfClaps.Count());
    for (const auto& lClap : fListOfClaps)
        lClap->WriteStream(aStream, lOptions);
}

} // namespace velkora
