/*
 * Keeps the settings that a sheet is laid out by and derives its pixel margins from them. System
 * margins exist in three forms: scaled, which is the source; minimum, in pixels; and the pixel
 * values that the layout reads, converted at the current line height and raised to the minimum. A
 * change to the line height or a scaled margin must therefore end in a rescale. Stave labels
 * belong to their staves, while the page label is held here and made on first use.
 */
#include "music/sheet/SheetParams.h"

#include "foundation/core/Check.h"
#include "music/labels/Label.h"

namespace velkora {

using enum tSheetParamsOption;

namespace {

constexpr tSheetParamsOptions cDefaultOptions{soShowKeySignatures, soShowTimeSignatures,   soShowBarPlaying,
                                              soShowInputCursor,   soShowTonicOrFirstTone, soEnsureBarPlayingIsVisible,
                                              soShowBarlines};

// Scaled.
constexpr tRect cDefaultSystemMargins{160, 160, 80, 80};
constexpr int cDefaultBarMarginLeft = 195;
constexpr int cDefaultBarMarginRight = 95;

constexpr std::array cSides = {&tRect::Left, &tRect::Top, &tRect::Right, &tRect::Bottom};

float gSheetScreenScale = 1;

// Skips the sides that are -1: {100, -1, 50, -1} changes left and right and leaves top and bottom.
void SetGivenSides(tRect& aMargins, const tRect& aValue)
{
    for (const auto lSide : cSides)
        if (aValue.*lSide != tSheetParams::cKeepSide)
            aMargins.*lSide = aValue.*lSide;
}

} // namespace

tSheetParams::tSheetParams()
{
    SetDefaultValues();
}

// Stands here because the header only declares `tLabelPage`, and the owning pointer needs the
// whole type to delete it.
tSheetParams::~tSheetParams() = default;

void tSheetParams::SetScreenScale(float aScale)
{
    gSheetScreenScale = aScale;
}

void tSheetParams::SetDefaultValues()
{
    Check(gSheetScreenScale > 0, "_WARNINTERNAL_tStaticSheetParams.SetDefaultValues: fScreenScale not set");
    fLineHeight = cDefaultLineHeight;
    fStaves.SetLineHeight(fLineHeight);
    fBarMarginLeftScaled = cDefaultBarMarginLeft;
    fBarMarginRightScaled = cDefaultBarMarginRight;
    // The line height and the cleared minimum have to be in place before the margins are set,
    // since that call converts and raises them at once. At a line height of 10, 160 becomes 16
    // pixels and 80 becomes 8.
    fMinSystemMarginsPixels = {};
    SetSystemMarginsScaled(cDefaultSystemMargins);
    fOptions = cDefaultOptions;
    fShortestNoteValue = tNoteValue::nvWhole;
    fContainsAccidentals = true;
    fShowsTonicOnStave = -1;
    SetRowCount(0);
}

void tSheetParams::Assign(const tSheetParams& aSheetParams)
{
    SetRowCount(aSheetParams.RowCount());
    fSystemRowRects = aSheetParams.fSystemRowRects;
    fRowHeight = aSheetParams.fRowHeight;
    fScoreRect = aSheetParams.fScoreRect;
    fBars.Assign(aSheetParams.fBars);
    fStaves.Assign(aSheetParams.fStaves);

    ClefLeft = aSheetParams.ClefLeft;
    KeySignatureLeft = aSheetParams.KeySignatureLeft;
    TonicTonesLeft = aSheetParams.TonicTonesLeft;
    TimeSignatureLeft = aSheetParams.TimeSignatureLeft;

    fLineHeight = aSheetParams.fLineHeight;
    fBarMarginLeftScaled = aSheetParams.fBarMarginLeftScaled;
    fBarMarginRightScaled = aSheetParams.fBarMarginRightScaled;
    // Follows the line height, which the conversion uses. Going through the setter applies this
    // sheet's own minimum.
    SetSystemMarginsScaled(aSheetParams.fSystemMarginsScaled);

    fOptions = aSheetParams.fOptions;
    fContainsAccidentals = aSheetParams.fContainsAccidentals;
    fShortestNoteValue = aSheetParams.fShortestNoteValue;
    // A source with no title, or an empty one, leaves the title here as it is.
    if (const tLabelPage* lTitle = aSheetParams.PageLabel(); lTitle && !lTitle->Caption().isEmpty())
        SetPageLabel(lTitle->Caption());
}

void tSheetParams::MakeTestSetup()
{
    fStaves.AddStave(tClefType::ctG, tStaveGroupType::sgtGrandStaffBegin);
    fStaves.AddStave(tClefType::ctF, tStaveGroupType::sgtGrandStaffEnd);
}

void tSheetParams::SetLineHeight(int aLineHeight)
{
    if (aLineHeight == fLineHeight)
        return;
    fLineHeight = aLineHeight;
    fStaves.SetLineHeight(aLineHeight);
    // Starts from the scaled margins, so rounding does not add up over repeated zooms: 160 gives
    // 11 pixels at a line height of 7 and 16 again at 10.
    RescaleSystemMargins();
}

void tSheetParams::SetSystemMarginsScaled(const tRect& aValue)
{
    SetGivenSides(fSystemMarginsScaled, aValue);
    RescaleSystemMargins();
}

void tSheetParams::SetMinimumSystemMargins(const tRect& aValue)
{
    SetGivenSides(fMinSystemMarginsPixels, aValue);
    RaiseSystemMarginsToMinimum();
}

void tSheetParams::RescaleSystemMargins()
{
    for (const auto lSide : cSides)
        fSystemMarginsPixels.*lSide = GetScaled(fSystemMarginsScaled.*lSide);
    RaiseSystemMarginsToMinimum();
}

// Works on the pixel margins as they stand and can only enlarge them: 16 with a minimum of 24
// becomes 24. The scaled values keep what was asked for.
void tSheetParams::RaiseSystemMarginsToMinimum()
{
    for (const auto lSide : cSides)
        fSystemMarginsPixels.*lSide = std::max(fSystemMarginsPixels.*lSide, fMinSystemMarginsPixels.*lSide);
}

void tSheetParams::SetPageLabel(const QString& aCaption)
{
    if (fPageLabel)
        fPageLabel->SetCaption(aCaption);
    else
        fPageLabel = std::make_unique<tLabelPage>(aCaption);
}

bool tSheetParams::SetPageLabelFromStream(tStream& aStream, bool& aHasUnknownData)
{
    // The label has to exist before it can read itself, and it stays even if the read fails.
    if (!fPageLabel)
        SetPageLabel({});
    return fPageLabel->ReadFromStream(aStream, aHasUnknownData);
}

tLabelStave* tSheetParams::GetStaveLabel(tStaveVoiceType aType, int aStaveIndex) const
{
    return fStaves.HasIndex(aStaveIndex) ? fStaves[aStaveIndex].GetStaveLabel(aType) : nullptr;
}

void tSheetParams::SetStaveLabel(tStaveVoiceType aType, int aStaveIndex, const QString& aCaption, tLabelStyle aStyle)
{
    if (aCaption.isEmpty()) {
        RemoveStaveLabel(aType, aStaveIndex);
    } else if (fStaves.HasIndex(aStaveIndex)) {
        tLabelStave& lLabel = fStaves[aStaveIndex].EnsureStaveLabel(aType);
        lLabel.SetCaption(aCaption);
        lLabel.SetStyle(aStyle);
    }
}

void tSheetParams::SetStaveLabel(int aStaveIndex, const QString& aCaption, tLabelStyle aStyle)
{
    SetStaveLabel(tStaveVoiceType::svtNormal, aStaveIndex, aCaption, aStyle);
}

void tSheetParams::RemoveStaveLabel(tStaveVoiceType aType, int aStaveIndex)
{
    if (fStaves.HasIndex(aStaveIndex))
        fStaves[aStaveIndex].RemoveStaveLabel(aType);
}

bool tSheetParams::SetStaveLabelFromStream(tStaveVoiceType aType, int aStaveIndex, tStream& aStream,
                                           bool& aHasUnknownData)
{
    // For a missing stave the right side is not evaluated, so nothing is read and the stream stays
    // where it was.
    return fStaves.HasIndex(aStaveIndex)
           && fStaves[aStaveIndex].EnsureStaveLabel(aType).ReadFromStream(aStream, aHasUnknownData);
}

} // namespace velkora
