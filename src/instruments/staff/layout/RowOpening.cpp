/*
 * Sets the left edges of the clefs, key signature, tonic column and time signature, and from them
 * where the first bar starts. The placing functions form a chain: each takes the x at which the
 * one before it ended, and an element that is switched off hands that x on unchanged. Results go
 * into the sheet parameters, where FitBarsIntoRows reads the first bar's left edge to work out a
 * row's width.
 */
#include "instruments/staff/layout/Layout.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tSheetParamsOption;

namespace {

// In hundredths of a gap.
constexpr int cBeforeClef = 20;
constexpr int cBeforeKeySignature = 110;
constexpr int cBeforeJazzKeySignature = 100;
constexpr int cClassicKeySignWidth = 100;
constexpr int cJazzKeySignWidth = 113;
constexpr int cBeforeTonicTones = 80;
constexpr int cBeforeTimeSignature = 80;
constexpr int cBeforeFirstBar = 100;

void UpdateTonicOptions(const tEngraving& aEngraving)
{
    // For any other kind of voice list the cast gives null: only the key's tonic can then open the
    // column, and double accidentals are off.
    const auto* lEdited = dynamic_cast<const tVoiceListEdit*>(&aEngraving.Voices);
    const bool lHasTonic = aEngraving.Voices.Key().TonicType() != tTonicType::tncNone;
    aEngraving.Sheet().SetOption(soShowTonicOrFirstTone, lHasTonic || (lEdited && lEdited->HasVisibleFirstTones()));
    aEngraving.Sheet().SetOption(soTonicDoubleAccidentals, lEdited && lEdited->FirstTonesHaveDoubleAccidentals());
}

// Each of these puts its element at or after `aX`, and answers where it ends.

int PlaceClefs(const tEngraving& aEngraving, int aX)
{
    // All staves share one left edge, so the widest clef decides where the next element may start.
    int lWidest = 0;
    for (const auto& lStave : aEngraving.Staves())
        lWidest = std::max(lWidest, aEngraving.TTF.ClefWidth(lStave->ClefType()));
    aEngraving.Sheet().ClefLeft = aX + aEngraving.Scale(cBeforeClef);
    return aEngraving.Sheet().ClefLeft + lWidest;
}

int PlaceKeySignature(const tEngraving& aEngraving, int aX)
{
    tSheetParams& lSheet = aEngraving.Sheet();
    // The sign of the signature drops out: -3 takes the room of three signs, as 3 does.
    const int lSigns = aEngraving.HasOption(soShowKeySignatures) ? std::abs(aEngraving.Voices.Key().Signature()) : 0;
    lSheet.KeySignatureLeft = aX;
    if (lSigns == 0)
        return aX;

    lSheet.KeySignatureLeft += aEngraving.Scale(cBeforeKeySignature);
    // In jazz both distances add up: three signs end 110 + 100 + 3 * 113 = 549 hundredths of a gap
    // after `aX`, before rounding.
    if (aEngraving.IsJazz())
        lSheet.KeySignatureLeft += aEngraving.Scale(cBeforeJazzKeySignature);
    lSheet.KeySignWidth = aEngraving.Scale(aEngraving.IsJazz() ? cJazzKeySignWidth : cClassicKeySignWidth);
    return lSheet.KeySignatureLeft + lSigns * lSheet.KeySignWidth;
}

int PlaceTonicColumn(const tEngraving& aEngraving, int aX)
{
    tSheetParams& lSheet = aEngraving.Sheet();
    lSheet.TonicTonesLeft = aX;
    if (!aEngraving.HasOption(soShowTonicOrFirstTone))
        return aX;
    lSheet.TonicTonesLeft += aEngraving.Scale(cBeforeTonicTones);
    return lSheet.TonicTonesLeft + aEngraving.TTF.TonicTonesWidth(aEngraving.HasOption(soTonicDoubleAccidentals));
}

int PlaceTimeSignature(const tEngraving& aEngraving, int aX)
{
    tSheetParams& lSheet = aEngraving.Sheet();
    lSheet.TimeSignatureLeft = aX;
    // Without a time signature the zero keeps an earlier width out of the sum returned below.
    lSheet.TimeSignatureWidth = 0;
    if (aEngraving.HasOption(soShowTimeSignatures)) {
        const tTimeSignature& lMetre = aEngraving.Voices.TimeSignature();
        lSheet.TimeSignatureLeft += aEngraving.Scale(cBeforeTimeSignature);
        lSheet.TimeSignatureWidth = aEngraving.TTF.TimeSignatureWidth(lMetre.BeatsInBar(), lMetre.BeatNoteNumber());
    }
    return lSheet.TimeSignatureLeft + lSheet.TimeSignatureWidth;
}

} // namespace

void CalculateFirstBarElements(const tEngraving& aEngraving)
{
    tSheetParams& lSheet = aEngraving.Sheet();
    lSheet.SetLineHeight(aEngraving.Gap());
    // Must precede the placing, since PlaceTonicColumn reads both options.
    UpdateTonicOptions(aEngraving);

    int lX = lSheet.SystemMargins().Left;
    for (const auto lPlace : {PlaceClefs, PlaceKeySignature, PlaceTonicColumn, PlaceTimeSignature})
        lX = lPlace(aEngraving, lX);
    lSheet.FirstBarLeft = lX + aEngraving.Scale(cBeforeFirstBar);
}

} // namespace velkora
