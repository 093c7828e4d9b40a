#include "instruments/staff/layout/StaveMargins.h"

#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "music/labels/Label.h"
#include "score/edit/VoiceEdit.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// Every length in this file is in hundredths of a gap.
constexpr int cLeastTop = 300;
constexpr int cLeastBottom = 260;
constexpr int cHalfHead = 50;
constexpr int cStaveHeight = 400;
constexpr int cAbovePercussionLine = 350;
constexpr int cAboveUpStem = 400;
constexpr int cBelowLowestHead = 100;
constexpr int cForNoteLabels = 320;
constexpr int cAboveNoteLabel = 70;
constexpr int cAboveTallClef = 170;
constexpr int cForChordSymbols = 250;
constexpr int cForEvaluationMarks = 200;
constexpr int cForTuplets = 140;
constexpr int cForTupletsBelow = 200;
constexpr int cForPlayCursor = 155;
constexpr int cForLabelOverPercussion = 140;
constexpr int cForSwingOverPercussion = 200;
constexpr int cTopWithOneHeading = 400;
constexpr int cTopWithTwoHeadings = 600;
constexpr int cAboveLowClef = 50;
constexpr int cAboveTuplets = 220;
constexpr int cAboveFirstHead = 100;
constexpr int cAboveFirstAccidental = 150;

class tMarginFit {
public:
    tMarginFit(const tEngraving& aEngraving, int aStaveIndex, bool aHasPlayCursor, bool aStoresMinimum)
        : fEngraving(aEngraving)
        , fStaveIndex(aStaveIndex)
        , fStave(aEngraving.Staves()[aStaveIndex])
        , fIsFirstStave(aStaveIndex == 0)
        , fPlayCursorRoom(aHasPlayCursor ? cForPlayCursor : 0)
        , fStoresMinimum(aStoresMinimum)
    {
    }

    void Run(int aHighestTone, int aLowestTone)
    {
        if (fStoresMinimum && FacesOutwards(tClefType::ctG))
            fStave.SetMinimumTopMarginScaled(cLeastTop);
        if (fStoresMinimum && FacesOutwards(tClefType::ctF))
            fStave.SetMinimumBottomMarginScaled(cLeastBottom);

        const bool lFitsTop = aHighestTone > 0 && FacesOutwards(tClefType::ctG);
        const bool lFitsBottom = aLowestTone > 0 && FacesOutwards(tClefType::ctF);
        fStave.SetTopMarginScaled(WithHeadings(lFitsTop ? TopForTone(aHighestTone) : PlainTop()));
        int lBottom = lFitsBottom ? BottomForTone(aLowestTone) : EmptyBottom();
        // While the student writes an answer onto the stave, the tools beside it stay under the pointer: the stave
        // keeps the room below that it had empty, where the input cursor's label and the marks stand from the start,
        // and only grows when a note needs more.
        if (TakesAnswer())
            lBottom = std::max(lBottom, EmptyBottom() + BelowNotes());
        fStave.SetBottomMarginScaled(lBottom);
    }

private:
    /// In a grand staff only the top of the G stave and the bottom of the F stave do.
    bool FacesOutwards(tClefType aOuterClef) const
    {
        return !fStave.IsPartOfGrandStaff() || fStave.ClefType() == aOuterClef;
    }

    bool HasLabel() const { return fStave.StaveLabel() != nullptr; }
    bool HasSwingMark() const { return fIsFirstStave && fEngraving.Voices.Swing8th(); }
    int YOf(int aTone) const { return fStave.GetUnScaled(fStave.CalculateNoteY(aTone)); }

    int StemStartY() const
    {
        return fEngraving.TTF.GetStemStartpointOffset(tNoteHeadStyle::nhsNormal, tStemDirection::sdUp).y();
    }

    int PlainTop() const
    {
        if (fStave.ClefType() != tClefType::ctPercussionLine)
            return fStave.MinimumTopMarginScaled();
        return cAbovePercussionLine + (HasLabel() ? cForLabelOverPercussion : 0)
               + (HasSwingMark() ? cForSwingOverPercussion : 0);
    }

    int TopForTone(int aTone)
    {
        int lTop = std::max(cHalfHead - YOf(aTone), fStave.MinimumTopMarginScaled());
        if (fStave.HighestNotationToneStemUp > 0)
            lTop = std::max(lTop, cAboveUpStem - YOf(fStave.HighestNotationToneStemUp) - StemStartY());
        if (fStoresMinimum)
            fStave.SetMinimumTopMarginScaled(lTop);
        return lTop + (fStave.HasLabelsAbove ? NoteLabelRoom() : 0)
               + (fStave.HasLeadSheetChords ? ChordSymbolRoom() : 0);
    }

    /// In hundredths of the gap, rounded up.
    int Hundredths(double aPixels) const { return static_cast<int>(std::ceil(aPixels * 100 / fEngraving.Gap())); }

    /// In pixels: a label's text is set no smaller than the least text size.
    double ReadableTextHeight(int aTextSize) const
    {
        return fEngraving.TTF.TextHeight(fEngraving.TTF.ReadableTextSize(aTextSize));
    }

    /// Where the stave's label needs more room above the clef and the notes than a heading has, as when it is set
    /// larger than the gap would make it, the headings take that much more.
    int StaveLabelGrowth() const
    {
        if (!HasLabel())
            return 0;
        const double lNeeded =
            StaveLabelClearance(fEngraving, fStaveIndex) + ReadableTextHeight(fStave.StaveLabel()->TextSize());
        return std::max(0, Hundredths(lNeeded) - cTopWithOneHeading);
    }

    int NoteLabelRoom() const
    {
        const double lLabel = ReadableTextHeight(tStaffTruetype::cDefaultTextSize) + 2 * tLabelNote().PadY();
        return std::max(cForNoteLabels, cAboveNoteLabel + Hundredths(lLabel));
    }

    int ChordSymbolRoom() const
    {
        return static_cast<int>(std::ceil(cForChordSymbols * fEngraving.TTF.ChordSymbolScale()));
    }

    int WithHeadings(int aTop) const
    {
        const int lTop = aTop + (fStave.HasTuplets ? cForTuplets : 0);
        if ((HasLabel() && HasSwingMark()) || (fIsFirstStave && fEngraving.Voices.EvaluatedVoiceIsChords()))
            return std::max(lTop, cTopWithTwoHeadings + StaveLabelGrowth());
        return HasLabel() || HasSwingMark() ? std::max(lTop, cTopWithOneHeading + StaveLabelGrowth()) : lTop;
    }

    /// An answer that the student is still writing stands on it.
    bool TakesAnswer() const
    {
        return std::ranges::any_of(fEngraving.Voices.VisibleItems(), [&](const tVoiceStaffPtr& aVoice) {
            const auto* lEdit = dynamic_cast<const tVoiceEdit*>(aVoice.get());
            return lEdit && lEdit->IsAnswerVoice() && !lEdit->IsReadOnly() && lEdit->StaffDestStave() == fStaveIndex;
        });
    }

    int EmptyBottom() const { return fStave.MinimumBottomMarginScaled() + fPlayCursorRoom; }

    /// The labels and evaluation marks under the notes.
    int BelowNotes() const
    {
        return (fStave.HasLabelsBelow ? NoteLabelRoom() : 0) + (fStave.HasSymbols ? cForEvaluationMarks : 0);
    }

    int BottomForTone(int aTone)
    {
        const int lForHead = std::max(0, YOf(aTone) + cHalfHead - cStaveHeight);
        const int lStemTone = fStave.LowestNotationToneStemDown;
        const int lForStem = lStemTone > 0 ? YOf(lStemTone) + StemStartY() : 0;
        int lBottom = lForHead < lForStem ? lForStem : lForHead + fPlayCursorRoom + cBelowLowestHead;
        if (fStoresMinimum)
            fStave.SetMinimumBottomMarginScaled(lBottom);
        lBottom += BelowNotes();
        if (fStave.HasTuplets && lStemTone > 0)
            lBottom = std::max(lBottom, lForStem + cForTupletsBelow);
        return std::max(lBottom, fStave.MinimumBottomMarginScaled());
    }

    const tEngraving& fEngraving;
    int fStaveIndex;
    tStave& fStave;
    bool fIsFirstStave;
    int fPlayCursorRoom;
    bool fStoresMinimum;
};

constexpr char cFailureName[] = "tInstStaff.ExpandStaffMargins";

} // namespace

int StaveLabelClearance(const tEngraving& aEngraving, int aStaveIndex)
{
    using enum tClefType;
    const tStave& lStave = aEngraving.Staves()[aStaveIndex];
    int lClearance = aEngraving.Scale(IsAnyOf(lStave.ClefType(), ctF, ctC) ? cAboveLowClef : cAboveTallClef);
    if (lStave.ClefType() == ctPercussionLine)
        lClearance = aEngraving.Scale(cAbovePercussionLine + (lStave.HasTuplets ? cAboveTuplets : 0));

    const auto lKeepClearOf = [&](int aTone, bool aHasAccidental) {
        if (const int lY = lStave.CalculateNoteY(aTone); lY < 0)
            lClearance =
                std::max(lClearance, aEngraving.Scale(aHasAccidental ? cAboveFirstAccidental : cAboveFirstHead) - lY);
    };
    if (lStave.FirstNotationMidiTone > 0)
        lKeepClearOf(lStave.FirstNotationMidiTone, lStave.FirstNotationMidiToneHasAccidental);
    // A label set larger than the gap would make it reaches further over the first bar, and keeps clear of its notes.
    for (const tVoiceStaffPtr& lVoice : aEngraving.Voices.VisibleItems())
        if (!lVoice->HiddenNotes())
            for (const tNotePtr& lNote : *lVoice)
                if (lNote->BarNum() == 0 && lNote->Tone() > 0 && lNote->DestStave() == aStaveIndex)
                    lKeepClearOf(lNote->NotationMidiTone(), lNote->AbsoluteAccidental().Code() != cNoAccidental);
    return lClearance;
}

void FitStaveMarginsToNotes(const tEngraving& aEngraving, int aStaveIndex, bool aHasPlayCursor)
{
    Guarded(cFailureName, [&] {
        const tStave& lStave = aEngraving.Staves()[aStaveIndex];
        tMarginFit(aEngraving, aStaveIndex, aHasPlayCursor, false)
            .Run(lStave.HighestNotationMidiTone, lStave.LowestNotationMidiTone);
    });
}

void ReserveStaveMargins(const tEngraving& aEngraving, int aStaveIndex, tPitchRangeFileV6 aRange, bool aHasPlayCursor)
{
    Guarded(cFailureName, [&] { tMarginFit(aEngraving, aStaveIndex, aHasPlayCursor, true).Run(aRange.Hi, aRange.Lo); });
}

} // namespace velkora
