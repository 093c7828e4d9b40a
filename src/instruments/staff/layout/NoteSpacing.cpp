#include "instruments/staff/layout/NoteSpacing.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

#include <map>

namespace velkora {

using enum tNoteValue;
using enum tStaffTimeNotationMode;

namespace {

// The room after the shortest note, in gaps.
constexpr double cWideSpacing = 4.2;
constexpr double cSpacingForAccidentals = 3.15;
constexpr double cNarrowSpacing = 2.1;

constexpr int cGapsInEmptyBar = 10;
// Between a bar line and the sign of the bar's first note, in gaps.
constexpr double cClearanceFromBarLine = 0.5;

/// The share of a note's room that follows its length. The rest is the same for all notes.
constexpr tEnumArray<tnFixedSpace, double> cProportionalShare = {1, 0.4, 0.2, 0};

double RoomOfShortestNote(const tEngraving& aEngraving)
{
    if (aEngraving.Sheet().ShortestNoteValue() > nv16th)
        return cWideSpacing;
    if (!aEngraving.Sheet().ContainsAccidentals())
        return cNarrowSpacing;
    return aEngraving.TimeNotationMode == tnTimeProportional ? cSpacingForAccidentals : cWideSpacing;
}

int ShortestNoteLength(const tEngraving& aEngraving)
{
    const tNoteValue lValue = aEngraving.Sheet().ShortestNoteValue();
    // Bars of whole notes would otherwise be too narrow to write into.
    const bool lSpacesAsHalves = lValue == nvWhole && aEngraving.Voices.TimeSignature().HasRhythm();
    return GetLengthTicks(tNoteType::ntNormal, lSpacesAsHalves ? nvHalf : lValue);
}

int BarMargins(const tEngraving& aEngraving)
{
    return aEngraving.Sheet().BarMarginLeft() + aEngraving.Sheet().BarMarginRight();
}

/// Walks all voices together from one time slot to the next.
class tSpacingPass {
public:
    tSpacingPass(const tEngraving& aEngraving, const tStaffVoiceArray& aVoices)
        : fEngraving(aEngraving)
        , fVoices(aVoices)
        , fOffsets(aVoices.size())
    {
    }

    tBarOffsets Run() &&
    {
        for (std::optional<tSlot> lSlot = NextSlot(); lSlot;) {
            const tTaken lTaken = TakeNotes(*lSlot);
            const std::optional<tSlot> lNext = NextSlot();
            if (!lNext)
                fX += CalcNoteWidth(fEngraving, lTaken.LastLength);
            else if (!lTaken.OnlyPickupRests || fEngraving.Voices.ShowPickupRests())
                fX += CalcNoteWidth(fEngraving, lNext->Position - lSlot->Position);
            if (!lNext || lNext->BarNum != lSlot->BarNum)
                CloseBar(lSlot->BarNum, !lNext);
            lSlot = lNext;
        }
        return std::move(fOffsets);
    }

private:
    struct tSlot {
        int Position;
        int BarNum;
    };

    struct tTaken {
        bool OnlyPickupRests = true;
        int LastLength = 0;
    };

    const tNote* NextNote(int aVoice) const
    {
        const int lIndex = CountOf(fOffsets[aVoice]);
        return fVoices[aVoice]->HasIndex(lIndex) ? &(*fVoices[aVoice])[lIndex] : nullptr;
    }

    int PositionOf(const tNote& aNote) const { return aNote.BarNum() * fBarLength + aNote.PositionInBar(); }

    std::optional<tSlot> NextSlot() const
    {
        std::optional<tSlot> lSlot;
        for (int lVoice = 0; lVoice < CountOf(fVoices); ++lVoice)
            if (const tNote* lNote = NextNote(lVoice); lNote && (!lSlot || PositionOf(*lNote) < lSlot->Position))
                lSlot = tSlot{PositionOf(*lNote), lNote->BarNum()};
        return lSlot;
    }

    /// Calls `aVisit` with each note of the slot that shows an accidental on a stave.
    template <class tVisit>
    void ForEachSign(const tSlot& aSlot, tVisit&& aVisit) const
    {
        for (int lVoice = 0; lVoice < CountOf(fVoices); ++lVoice) {
            const tVoiceStaff& lStaff = *fVoices[lVoice];
            if (lStaff.HiddenNotes())
                continue;
            for (int lIndex = CountOf(fOffsets[lVoice]); lStaff.HasIndex(lIndex); ++lIndex) {
                const tNote& lNote = lStaff[lIndex];
                if (PositionOf(lNote) > aSlot.Position)
                    break;
                if (lNote.Tone() > 0 && lNote.DrawnAccidental().Code() != cNoAccidental
                    && fEngraving.Staves().HasIndex(lNote.DestStave()))
                    aVisit(lNote);
            }
        }
    }

    /// The bar's left margin holds a head, but not always the sign before it: that keeps clear of the bar line.
    int RoomAfterBarLine(const tSlot& aSlot) const
    {
        double lReach = 0;
        ForEachSign(aSlot, [&](const tNote& aNote) {
            const int lHead =
                Round(fEngraving.TTF.GetNoteHeadWidth(aNote.NoteValue(), tNoteHeadStyle::nhsNormal, false));
            lReach = std::max(lReach, lHead / 2 + fEngraving.TTF.AccidentalReach(aNote.DrawnAccidental()));
        });
        if (lReach == 0)
            return 0;
        const double lRoom = lReach + fEngraving.ScaleByGap(cClearanceFromBarLine) - fEngraving.Sheet().BarMarginLeft();
        return std::max(static_cast<int>(std::ceil(lRoom)), 0);
    }

    /// The room that the accidentals of the slot's chords take beyond the first column, where they stand too close
    /// to share it.
    int ExtraAccidentalColumns(const tSlot& aSlot) const
    {
        struct tSign {
            int Stave;
            int Y;
            double Width;
        };
        std::vector<tSign> lSigns;
        ForEachSign(aSlot, [&](const tNote& aNote) {
            lSigns.push_back({aNote.DestStave(),
                              fEngraving.Staves()[aNote.DestStave()].CalculateNoteY(aNote.NotationMidiTone()),
                              fEngraving.TTF.AccidentalWidth(aNote.DrawnAccidental())});
        });
        std::ranges::sort(lSigns, {}, [](const tSign& aSign) { return std::pair(aSign.Stave, aSign.Y); });

        // Each sign takes the first column from the heads on that has none near it.
        const double lHeight = fEngraving.ScaleByGap(cAccidentalHeight) - 1;
        std::vector<std::vector<const tSign*>> lColumns;
        for (const tSign& lSign : lSigns) {
            const auto lIsNear = [&](const tSign* aOther) {
                return aOther->Stave == lSign.Stave && std::abs(aOther->Y - lSign.Y) < lHeight;
            };
            const auto lColumn = std::ranges::find_if(
                lColumns, [&](const auto& aColumn) { return std::ranges::none_of(aColumn, lIsNear); });
            if (lColumn == lColumns.end())
                lColumns.push_back({&lSign});
            else
                lColumn->push_back(&lSign);
        }
        // The outermost column also keeps clear of what stands before it.
        double lExtra = lColumns.size() > 1 ? fEngraving.ScaleByGap(cBetweenAccidentalColumns) : 0;
        for (int lColumn = 1; lColumn < CountOf(lColumns); ++lColumn)
            lExtra += std::ranges::max(lColumns[lColumn], {}, &tSign::Width)->Width
                      + fEngraving.ScaleByGap(cBetweenAccidentalColumns);
        return static_cast<int>(std::ceil(lExtra));
    }

    tTaken TakeNotes(const tSlot& aSlot)
    {
        tTaken lTaken;
        if (fX == 0)
            fX += RoomAfterBarLine(aSlot);
        fX += ExtraAccidentalColumns(aSlot);
        for (int lVoice = 0; lVoice < CountOf(fVoices); ++lVoice)
            for (const tNote* lNote; (lNote = NextNote(lVoice)) && PositionOf(*lNote) <= aSlot.Position;) {
                fOffsets[lVoice].push_back(fX);
                lTaken.OnlyPickupRests &= lNote->GetOption(tNoteOption::opPickupRest);
                lTaken.LastLength = lNote->Length();
            }
        return lTaken;
    }

    /// A voice that ends before the others does not put its closing line into the middle of the score.
    bool AsksForDoubleLine(int aVoice, int aBarNum, bool aIsLastBar) const
    {
        const int lTakenCount = CountOf(fOffsets[aVoice]);
        if (lTakenCount == 0 || (!NextNote(aVoice) && !aIsLastBar))
            return false;
        const tNote& lLast = (*fVoices[aVoice])[lTakenCount - 1];
        return lLast.BarNum() == aBarNum
               && IsAnyOf(lLast.LastIn(), tLastIn::liDoubleLineBar, tLastIn::liDoubleLineBarForced);
    }

    void CloseBar(int aBarNum, bool aIsLastBar)
    {
        const int lWidth = std::exchange(fX, 0) + BarMargins(fEngraving);
        tStaffBars& lBars = fEngraving.Bars();
        if (!Check(lBars.HasIndex(aBarNum),
                   "_WARNINTERNAL_tInstStaff.CalculateNotePositions: lCurrentBar:%d Bars.Count:%d", aBarNum,
                   lBars.Count()))
            return;
        lBars[aBarNum].SetBarWidth(lWidth);
        for (int lVoice = 0; lVoice < CountOf(fVoices); ++lVoice)
            if (AsksForDoubleLine(lVoice, aBarNum, aIsLastBar))
                lBars[aBarNum].LineType = tBarLineType::blDouble;
    }

    const tEngraving& fEngraving;
    const tStaffVoiceArray& fVoices;
    const int fBarLength = fEngraving.Voices.TimeSignature().BarLength();
    tBarOffsets fOffsets;
    int fX = 0;
};

bool IsUpToDate(const tVoiceStaffPtr& aVoice)
{
    return Check(aVoice->AutoCalculateEnabled(),
                 "_WARNINTERNAL_tInstStaff.CalculateNotePositions: (%s).AutoCalculateEnabled=false - Staff invalidates "
                 "while voice is being updated. See comments in code.",
                 aVoice->VoiceName());
}

/// A bar in which no note starts keeps what it is given here.
void ResetBars(const tEngraving& aEngraving, int aBarCount)
{
    aEngraving.Sheet().SetBarCount(0);
    aEngraving.Sheet().SetBarCount(aBarCount, BarMargins(aEngraving) + cGapsInEmptyBar * aEngraving.Gap());
    for (tStaffBar& lBar : aEngraving.Bars())
        lBar.LineType = tBarLineType::blStandard;
}

} // namespace

int CalcNoteWidth(const tEngraving& aEngraving, int aLength)
{
    if (!Check(aLength > 0, "_WARNINTERNAL_tInstStaff.CalcNoteWidth: aLength <= 0"))
        return 0;
    const bool lHasRhythm = aEngraving.Voices.TimeSignature().HasRhythm();
    const double lShare = cProportionalShare[lHasRhythm ? aEngraving.TimeNotationMode : tnTimeProportional];
    const double lShortestNotes = static_cast<double>(aLength) / ShortestNoteLength(aEngraving);
    return Round(aEngraving.ScaleByGap(RoomOfShortestNote(aEngraving) * std::lerp(1, lShortestNotes, lShare)));
}

int NarrowestBarWidth(const tEngraving& aEngraving)
{
    return BarMargins(aEngraving) + CalcNoteWidth(aEngraving, aEngraving.Voices.TimeSignature().BarLength());
}

std::optional<tBarOffsets> CalculateNotePositions(const tEngraving& aEngraving)
{
    // Inside an update bracket a voice's positions, beams and bar lines are not yet valid.
    const tStaffVoiceArray lVoices = aEngraving.Voices.VisibleItems();
    if (!std::ranges::all_of(lVoices, IsUpToDate))
        return std::nullopt;

    // While all voices are hidden their bars stay, as empty bars to answer into.
    if (!lVoices.empty() || aEngraving.Voices.IsEmpty())
        ResetBars(aEngraving, lVoices.GetBarCount());
    for (const tVoiceStaffPtr& lVoice : lVoices) {
        lVoice->CalculateNotesStave(aEngraving.Staves());
        // The spacing leaves room for the accidentals that are shown.
        if (aEngraving.Staves().HasIndex(lVoice->StaffDestStave()))
            CalculateDrawnAccidentals(aEngraving, *lVoice);
    }
    return tSpacingPass(aEngraving, lVoices).Run();
}

void FitBarsIntoRows(const tEngraving& aEngraving, int aStaffWidth, tBarOffsets& aOffsets)
{
    const tSheetParams& lSheet = aEngraving.Sheet();
    if (lSheet.GetOption(tSheetParamsOption::soHorizontalNotation))
        return;
    const int lRow = aStaffWidth - lSheet.SystemMargins().Right - lSheet.FirstBarLeft - BarMargins(aEngraving);
    const tStaffVoiceArray lVoices = aEngraving.Voices.VisibleItems();
    const auto lForEachNote = [&](auto&& aVisit) {
        for (int lVoice = 0; lVoice < CountOf(aOffsets); ++lVoice)
            for (int lIndex = 0; lIndex < CountOf(aOffsets[lVoice]); ++lIndex)
                aVisit((*lVoices[lVoice])[lIndex].BarNum(), aOffsets[lVoice][lIndex]);
    };

    // The first slot of a bar stands where the room for its accidentals ends.
    std::map<int, int> lLeads;
    lForEachNote([&](int aBar, int aOffset) {
        int& lLead = lLeads.try_emplace(aBar, aOffset).first->second;
        lLead = std::min(lLead, aOffset);
    });
    std::map<int, std::pair<int, double>> lShrinking;
    tStaffBars& lBars = aEngraving.Bars();
    for (const auto& [lBar, lLead] : lLeads) {
        if (!lBars.HasIndex(lBar))
            continue;
        const int lSlots = lBars[lBar].GetBarWidth() - BarMargins(aEngraving) - lLead;
        if (lRow > lLead && lSlots > lRow - lLead) {
            lShrinking[lBar] = {lLead, static_cast<double>(lRow - lLead) / lSlots};
            lBars[lBar].SetBarWidth(lRow + BarMargins(aEngraving));
        }
    }
    if (!lShrinking.empty())
        lForEachNote([&](int aBar, int& aOffset) {
            if (const auto lFound = lShrinking.find(aBar); lFound != lShrinking.end()) {
                const auto [lLead, lShare] = lFound->second;
                aOffset = lLead + static_cast<int>((aOffset - lLead) * lShare);
            }
        });
}

} // namespace velkora
