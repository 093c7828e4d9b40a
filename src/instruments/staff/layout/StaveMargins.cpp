#include "instruments/staff/layout/StaveMargins.h"

#include "foundation/core/Guarded.h"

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
constexpr int cForChordSymbols = 250;
constexpr int cForEvaluationMarks = 200;
constexpr int cForTuplets = 140;
constexpr int cForTupletsBelow = 200;
constexpr int cForPlayCursor = 155;
constexpr int cForLabelOverPercussion = 140;
constexpr int cForSwingOverPercussion = 200;
constexpr int cTopWithOneHeading = 400;
constexpr int cTopWithTwoHeadings = 600;

class tMarginFit {
public:
    tMarginFit(const tEngraving& aEngraving, int aStaveIndex, bool aHasPlayCursor, bool aStoresMinimum)
        : fEngraving(aEngraving)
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
        fStave.SetBottomMarginScaled(lFitsBottom ? BottomForTone(aLowestTone)
                                                 : fStave.MinimumBottomMarginScaled() + fPlayCursorRoom);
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
        return lTop + (fStave.HasLabelsAbove ? cForNoteLabels : 0) + (fStave.HasLeadSheetChords ? cForChordSymbols : 0);
    }

    int WithHeadings(int aTop) const
    {
        const int lTop = aTop + (fStave.HasTuplets ? cForTuplets : 0);
        if ((HasLabel() && HasSwingMark()) || (fIsFirstStave && fEngraving.Voices.EvaluatedVoiceIsChords()))
            return std::max(lTop, cTopWithTwoHeadings);
        return HasLabel() || HasSwingMark() ? std::max(lTop, cTopWithOneHeading) : lTop;
    }

    int BottomForTone(int aTone)
    {
        const int lForHead = std::max(0, YOf(aTone) + cHalfHead - cStaveHeight);
        const int lStemTone = fStave.LowestNotationToneStemDown;
        const int lForStem = lStemTone > 0 ? YOf(lStemTone) + StemStartY() : 0;
        int lBottom = lForHead < lForStem ? lForStem : lForHead + fPlayCursorRoom + cBelowLowestHead;
        if (fStoresMinimum)
            fStave.SetMinimumBottomMarginScaled(lBottom);
        lBottom += (fStave.HasLabelsBelow ? cForNoteLabels : 0) + (fStave.HasSymbols ? cForEvaluationMarks : 0);
        if (fStave.HasTuplets && lStemTone > 0)
            lBottom = std::max(lBottom, lForStem + cForTupletsBelow);
        return std::max(lBottom, fStave.MinimumBottomMarginScaled());
    }

    const tEngraving& fEngraving;
    tStave& fStave;
    bool fIsFirstStave;
    int fPlayCursorRoom;
    bool fStoresMinimum;
};

constexpr char cFailureName[] = "tInstStaff.ExpandStaffMargins";

} // namespace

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
