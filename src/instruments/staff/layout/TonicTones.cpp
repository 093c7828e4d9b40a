/*
 * Places the tonic tones and the first tone of the edited voice in one column and records on the
 * sheet and its stave what is shown and where. PlaceTonicTones clears the earlier record, then
 * hands over to a tTonicColumn. Its Place positions the tones one after another, each making way
 * for those before it, and Enclose derives the area around them.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "instruments/staff/layout/Passes.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tNoteOption;
using enum tSheetParamsOption;

namespace {

constexpr double cShiftOfSecond = 0.7;            // Of a head's width.
constexpr float cAccidentalOffsetOfSecond = 1.2F; // Gaps.

// Null means that no first tone is shown: it needs an edited voice that has it visible, and gives
// way once the exercise is answered or while the tonic tones play.
tNotePtr ShownFirstTone(const tEngraving& aEngraving, bool aIsAnswered)
{
    const auto* lEdited = dynamic_cast<const tVoiceListEdit*>(&aEngraving.Voices);
    const auto lVoice = lEdited ? lEdited->EditVoice() : nullptr;
    const bool lIsShown =
        lVoice && lVoice->VisibleFirstTone() && !aIsAnswered && !aEngraving.Voices.Key().IsPlayingTonicTones();
    return lIsShown ? lVoice->FirstTone() : nullptr;
}

/// Stacks the tonic tones and the first tone in the first row, between the key signature and the metre.
class tTonicColumn {
public:
    tTonicColumn(const tEngraving& aEngraving, tNotePtr aFirstTone)
        : fEngraving(aEngraving)
        , fFirstTone(std::move(aFirstTone))
        , fX(aEngraving.Sheet().TonicTonesLeft
             + Round(aEngraving.TTF.TonicTonesOffset(fFirstTone ? fFirstTone->DrawnAccidental() : tAccidental())))
    {
    }

    // Callable only on a temporary, because the lists and the shift grow with each run and a
    // second one would add the tones again.
    tTonicTones Place() &&
    {
        for (const tNotePtr& lTone : fEngraving.Voices.Key().TonicTones())
            if (lTone->GetOption(opVisible))
                PlaceTonicTone(lTone);
        // The tone that sounds lies on top of those that it overlaps.
        std::stable_partition(fShown.begin(), fShown.end(),
                              [](const tNotePtr& aTone) { return !aTone->GetOption(opSelected); });
        // Has to be read before the first tone joins fShown, or that tone alone would count as a
        // shown tonic.
        fEngraving.Sheet().SetOption(soIsShowingTonic, !fShown.empty());
        fEngraving.Sheet().SetOption(soIsShowingFirstTone, fFirstTone != nullptr);

        if (fFirstTone) {
            // Centres the first tone on the column: with widths of 24 and 20 it starts 2 pixels
            // further right.
            PlaceTone(*fFirstTone, fX + Round((fWidth - fEngraving.TTF.FirstToneWidth()) / 2.0));
            fShown.push_back(fFirstTone);
        }
        return fShown.empty() ? tTonicTones() : Enclose();
    }

private:
    void PlaceTonicTone(const tNotePtr& aTone)
    {
        Check(fPlaced.empty() || fPlaced.front()->DestStave() == aTone->DestStave(),
              "_WARNINTERNAL_tInstStaff.DrawTonicTones: Expected all tonic tones to be on same stave");
        PlaceTone(*aTone, fX);
        fPlaced.push_back(aTone.get());
        // A tonic tone at the pitch of the first tone is left to the latter, unless it is
        // selected. It stays in fPlaced even so, and later tones still make way for it.
        const bool lIsShownAsFirstTone =
            fFirstTone && !aTone->GetOption(opSelected) && aTone->NotationMidiTone() == fFirstTone->NotationMidiTone();
        if (!lIsShownAsFirstTone)
            fShown.push_back(aTone);
    }

    void PlaceTone(tNote& aTone, int aX)
    {
        const tSystem& lStaves = fEngraving.Staves();
        const tRect lLines = lStaves.HasIndex(aTone.DestStave()) ? lStaves[aTone.DestStave()].GetRowRect(0) : tRect();
        aTone.SetXPos(aX);
        SetNotePositionRect(fEngraving, aTone, lLines, tStemDirection::sdNone);

        // With a gap of 10, distances of 1 to 8 pixels need a shift; a unison at 0 or a third at
        // 10 does not. Tones already shifted are ignored, so of three at heights 0, 5 and 10 only
        // the middle one moves aside.
        const bool lIsOffset = std::ranges::any_of(fPlaced, [&](const tNote* aOther) {
            const int lDistance = std::abs(aOther->YPos() - aTone.YPos());
            return !aOther->GetOption(opOffset) && lDistance > 0 && lDistance < fEngraving.Gap() - 1;
        });
        aTone.SetOption(opOffset, lIsOffset);
        aTone.SetAccidentalOffset(lIsOffset ? cAccidentalOffsetOfSecond : 0);
        if (lIsOffset) {
            // Kept for the whole column: one shifted tone is enough for Enclose to widen the area.
            // A width of 20 gives a shift of 14.
            fShift = Round(cShiftOfSecond * fWidth);
            aTone.OffsetNote(fShift);
        }
    }

    // Needs at least one shown tone. If no tonic tone was placed, that can only be the first tone,
    // so reading fFirstTone is valid here.
    tTonicTones Enclose() const
    {
        tSheetParams& lSheet = fEngraving.Sheet();
        const int lStave = (fPlaced.empty() ? *fFirstTone : *fPlaced.front()).DestStave();
        if (!Check(lSheet.Staves().HasIndex(lStave), "_WARNINTERNAL_tInstStaff.DrawTonicTones: lStaveIndex<0"))
            return {};

        // Y grows downwards, so the smallest YPos belongs to the highest tone.
        const auto [lHighest, lLowest] = std::ranges::minmax(fShown, {}, &tNote::YPos);
        const int lRight = fX + fWidth + fEngraving.TTF.ParenthesisWidth() + fShift;
        const tRect lRange{lSheet.TonicTonesLeft, lHighest->YPos(), lRight, lLowest->YPos()};
        lSheet.SetShowsTonicOnStave(lStave);
        // A single tone would give a rectangle without height, which no press can hit.
        lSheet.Staves()[lStave].SetTonicTonesRect({lRange.Left, lRange.Top, lRange.Right, lRange.Bottom + 1});
        return {{fShown.begin(), fShown.end()}, lRange};
    }

    // Members are initialised in this order: fX reads fFirstTone and fWidth reads fEngraving,
    // which must therefore stay declared above them.
    const tEngraving& fEngraving;
    const tNotePtr fFirstTone;
    const int fX;
    const int fWidth = fEngraving.TTF.TonicToneWidth();
    int fShift = 0;
    std::vector<const tNote*> fPlaced;
    std::vector<tNotePtr> fShown;
};

} // namespace

tTonicTones PlaceTonicTones(const tEngraving& aEngraving, bool aIsAnswered)
{
    // Reset before the option is tested, so that nothing of an earlier layout remains when no
    // tones are shown.
    tSheetParams& lSheet = aEngraving.Sheet();
    lSheet.SetShowsTonicOnStave(-1);
    lSheet.SetOption(soIsShowingTonic, false);
    lSheet.SetOption(soIsShowingFirstTone, false);
    for (const auto& lStave : lSheet.Staves())
        lStave->SetTonicTonesRect({});

    if (!aEngraving.HasOption(soShowTonicOrFirstTone))
        return {};
    return tTonicColumn(aEngraving, ShownFirstTone(aEngraving, aIsAnswered)).Place();
}

} // namespace velkora
