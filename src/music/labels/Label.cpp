/*
 * Keeps a label's rectangle and text corner together as it is measured, aligned, moved, stored and
 * drawn. DoRender takes the measured caption size, fits the rectangle through CalcXPos and
 * CalcYPos, and each of these ends in a virtual align call that does nothing in the base class but
 * places a tLabelInArea inside its area. Moves go through SetLeft and MoveY, which shift rectangle
 * and text by the same amount. A label must therefore be measured before its frame is drawn or its
 * right, centre or bottom alignment means anything. Colours follow from the style, so a stored
 * record holds the style and not the colours.
 */
#include "music/labels/Label.h"

#include "foundation/core/Check.h"

#include <QPainter>

#include <utility>

namespace velkora {

using enum tLabelStyle;
using enum tHorizontalAlignment;
using enum tVerticalAlignment;

namespace {

// QRgb is 0xAARRGGBB, so the leading FF makes a colour opaque.
constexpr QRgb cChordFrameColor = 0xFF5C5C5C;
constexpr double cCornerRadius = 4;
// Both sizes are percentages of the line height, against the 180 that a label starts with.
constexpr int cEvaluatedTextSize = 140;
constexpr int cPageTextSize = 240;

/// The hand-written style has pale fills and dark text; the printed one strong fills and white text.
struct tFills {
    QRgb Jazz;
    QRgb Classic;
};
constexpr tFills cCorrectFills = {0xFFE9FFE3, 0xFF80CC76};
constexpr tFills cWrongFills = {0xFFFFE3E3, 0xFFF07979};

// The set is stored in one byte, which these eight options fill. WriteToStream sets only the first
// three; the last five announce fields that may follow the caption in a record that is read.
enum class tLabelOptionV8 : uint8_t {
    lopVisible,
    lopAlignWithSimilar,
    lopIsFramed,
    lopHasTextSize,
    lopHasPadXY,
    lopHasTextColor,
    lopHasFrameColor,
    lopHasFrameFillColor
};
using enum tLabelOptionV8;
using tLabelOptionsV8 = tEnumSet<tLabelOptionV8>;

// Sizes in bytes. The values are not used, but their length must be known to find the end of the
// record.
constexpr std::pair<tLabelOptionV8, int> cSkippedFieldSizes[] = {
    {lopHasTextSize, 2}, {lopHasPadXY, 4}, {lopHasTextColor, 4}, {lopHasFrameColor, 4}, {lopHasFrameFillColor, 4}};

// The second stored byte.
constexpr int cStyleMask = 0x0F;
constexpr int cHorizontalMask = 0b11;
constexpr int cHorizontalShift = 4;
constexpr int cVerticalShift = 6;

bool IsEvaluation(tLabelStyle aStyle)
{
    return aStyle == lsCorrect || aStyle == lsWrong;
}

// A record with lopHasTextSize and lopHasTextColor, for example, has 2 + 4 = 6 bytes to skip.
int SkippedSize(tLabelOptionsV8 aOptions)
{
    int lSize = 0;
    for (const auto& [lOption, lFieldSize] : cSkippedFieldSizes)
        lSize += aOptions.Contains(lOption) ? lFieldSize : 0;
    return lSize;
}

} // namespace

tLabelStyle QuestionRelationToLabelStyle(tQuestionRelation aQrel)
{
    switch (aQrel) {
    case tQuestionRelation::qrCorrect: return lsCorrect;
    case tQuestionRelation::qrWrong: return lsWrong;
    // Any other relation counts as no evaluation, and SetStyle then leaves the colours alone.
    default: return lsNone;
    }
}

tLabelBase::tLabelBase(QString aCaption)
    : fCaption(std::move(aCaption))
{
}

tLabelBase::tLabelBase(QString aCaption, tHorizontalAlignment aHorizontalPosition, tVerticalAlignment aVerticalPosition)
    : fCaption(std::move(aCaption))
    , fHorizontalPosition(aHorizontalPosition)
    , fVerticalPosition(aVerticalPosition)
{
}

// Writes the fields directly and not through the setters, so no alignment runs here and the copied
// rectangle stays as it was in the source.
void tLabelBase::Assign(const tLabelBase& aLabelBase)
{
    fHorizontalPosition = aLabelBase.fHorizontalPosition;
    fTextColor = aLabelBase.fTextColor;
    fFramed = aLabelBase.fFramed;
    fFrameColour = aLabelBase.fFrameColour;
    fCaption = aLabelBase.fCaption;
    fRect = aLabelBase.fRect;
    fPadX = aLabelBase.fPadX;
    fPadY = aLabelBase.fPadY;
}

void tLabelBase::SetStyle(tLabelStyle aStyle)
{
    // lsNone has no branch below: it changes the style and keeps the present colours.
    fStyle = aStyle;
    if (IsEvaluation(aStyle)) {
        fFrameColour = fTextColor = aStyle == lsCorrect ? cCorrectColor : cWrongColor;
    } else if (aStyle == lsChord) {
        fFrameColour = cChordFrameColor;
        fTextColor = cBlack;
    }
}

void tLabelBase::SetHorizontalPosition(tHorizontalAlignment aValue)
{
    // The new value is in place before the alignment runs, because AlignHorizontally reads it
    // back. Setting the same value again moves nothing.
    if (std::exchange(fHorizontalPosition, aValue) != aValue)
        AlignHorizontally();
}

void tLabelBase::SetVerticalPosition(tVerticalAlignment aValue)
{
    if (std::exchange(fVerticalPosition, aValue) != aValue)
        AlignVertically();
}

void tLabelBase::MoveX(int aNewX)
{
    SetLeft(aNewX);
    fRect.Right = std::max(fRect.Right, fRect.Left + 2 * fPadX);
}

void tLabelBase::MoveY(int aNewY)
{
    // The text moves first, since the distance is taken from the old top of the rectangle, which
    // the next line replaces.
    fY += aNewY - fRect.Top;
    fRect = fRect.Translated(0, aNewY - fRect.Top);
}

void tLabelBase::SetLeft(int aLeft)
{
    // As in MoveY, the old left edge must still be there when the text is shifted.
    fX += aLeft - fRect.Left;
    fRect = fRect.Translated(aLeft - fRect.Left, 0);
}

void tLabelBase::CenterOn(int aX)
{
    SetLeft(aX - fRect.Width() / 2);
}

void tLabelBase::CalcXPos(int aTextWidth, int aLineHeight)
{
    // With a line height of 20 and the default fPadX of 60, the padding is 12 pixels on each side,
    // so a text 50 wide gives a label 74 wide.
    const int lPadding = aLineHeight * fPadX / 100;
    fRect.Right = fRect.Left + aTextWidth + 2 * lPadding;
    fX = fRect.Left + lPadding;
    // Comes last, as centre and right alignment need the new width, and it carries the text along
    // with the rectangle.
    AlignHorizontally();
}

void tLabelBase::CalcYPos(int aTextHeight)
{
    // Unlike fPadX, fPadY is added as it is: a text 18 high with a padding of 1 gives a label 20
    // high.
    fRect.Bottom = fRect.Top + aTextHeight + 2 * fPadY;
    fY = fRect.Top + fPadY;
    AlignVertically();
}

void tLabelBase::DoRender(QSize aTextSize, int aLineHeight, bool)
{
    CalcXPos(aTextSize.width(), aLineHeight);
    CalcYPos(aTextSize.height());
}

void tLabelBase::DrawFrame(QPainter& aCanvas) const
{
    if (!fFramed)
        return;
    // The painter is shared with the caller, so its pen, brush, opacity and hints are put back at
    // the end.
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing);
    aCanvas.setOpacity(1);
    aCanvas.setPen(QPen(QColor::fromRgba(fFrameColour), 1));
    aCanvas.setBrush(QColor::fromRgba(fFrameFillColour));
    // Through the middle of the outermost pixels, so that the line is sharp.
    aCanvas.drawRoundedRect(fRect.ToQRectF().adjusted(0.5, 0.5, -0.5, -0.5), cCornerRadius, cCornerRadius);
    aCanvas.restore();
}

int tLabelBase::WriteToStream(tStream& aStream) const
{
    tLabelOptionsV8 lOptions;
    lOptions.Set(lopVisible, fVisible);
    lOptions.Set(lopAlignWithSimilar, fAlignWithSimilarLabels);
    lOptions.Set(lopIsFramed, fFramed);
    // Style in bits 0 to 3, horizontal alignment in 4 and 5, vertical in 6 and 7. A centred
    // lsChord label at the bottom gives 3 + 16 + 128 = 147.
    const int lLook =
        StyleAsV8() | Ordinal(fHorizontalPosition) << cHorizontalShift | Ordinal(fVerticalPosition) << cVerticalShift;

    const int lSize = OSStreamWrite(aStream, static_cast<uint8_t>(lOptions.Bits()), static_cast<uint8_t>(lLook));
    return lSize + OSStreamWriteUTF8String(aStream, fCaption);
}

bool tLabelBase::ReadFromStream(tStream& aStream, bool& aHasUnknownData)
{
    uint8_t lOptionBits = 0;
    uint8_t lLook = 0;
    // On failure the flags, style and alignment are still untouched, but the caption may not be.
    if (!OSStreamRead(aStream, lOptionBits, lLook) || !OSStreamReadUTF8String(aStream, fCaption))
        return false;

    const auto lOptions = tLabelOptionsV8::FromBits(lOptionBits);
    fVisible = lOptions.Contains(lopVisible);
    fAlignWithSimilarLabels = lOptions.Contains(lopAlignWithSimilar);
    fFramed = lOptions.Contains(lopIsFramed);

    const bool lStyleIsKnown = SetStyleFromV8(lLook & cStyleMask);
    const bool lAlignIsKnown = SetAlignFromV8((lLook >> cHorizontalShift) & cHorizontalMask, lLook >> cVerticalShift);
    const int lSkippedSize = SkippedSize(lOptions);
    // The flag is only ever raised here, never cleared, so one variable can gather the result of
    // many labels.
    if (!lStyleIsKnown || !lAlignIsKnown || lSkippedSize > 0)
        aHasUnknownData = true;
    // Leaves the stream at the start of whatever follows this record.
    return OSStreamSkip(aStream, lSkippedSize);
}

int tLabelBase::StyleAsV8() const
{
    return Check(fStyle <= lsChord, "_WARNINTERNAL_tLabelBase.StyleAsV8") ? Ordinal(fStyle) : 0;
}

bool tLabelBase::SetStyleFromV8(int aV8Style)
{
    const auto lStyle = EnumFromOrdinal(aV8Style, lsChord);
    // SetStyle is virtual, so reading an evaluated tLabelNote also sets its text size. An unknown
    // style becomes lsNone.
    SetStyle(lStyle.value_or(lsNone));
    return lStyle.has_value();
}

bool tLabelBase::SetAlignFromV8(int aV8AlignH, int aV8AlignV)
{
    const auto lHorizontal = EnumFromOrdinal(aV8AlignH, haRight);
    const auto lVertical = EnumFromOrdinal(aV8AlignV, vaBottom);
    // Two bits can hold 3, which neither enumeration has. If one value is unknown, neither
    // alignment is changed.
    if (!lHorizontal || !lVertical)
        return false;
    SetHorizontalPosition(*lHorizontal);
    SetVerticalPosition(*lVertical);
    return true;
}

tLabelNote::tLabelNote(QString aCaption)
    : tLabelBase(std::move(aCaption), haCenter, vaBottom)
{
}

void tLabelNote::SetStyle(tLabelStyle aStyle)
{
    tLabelBase::SetStyle(aStyle);
    if (IsEvaluation(aStyle))
        SetTextSize(cEvaluatedTextSize);
}

void tLabelNote::DoRender(QSize aTextSize, int aLineHeight, bool aIsJazzFont)
{
    // Only the fill and text colours depend on the font, which is known no earlier than here. The
    // text colour set by SetStyle gives way to one that is readable on the fill.
    tLabelBase::DoRender(aTextSize, aLineHeight, aIsJazzFont);
    if (!IsEvaluation(Style()))
        return;
    const tFills& lFills = Style() == lsCorrect ? cCorrectFills : cWrongFills;
    SetFrameFillColour(aIsJazzFont ? lFills.Jazz : lFills.Classic);
    SetTextColor(aIsJazzFont ? cBlack : cWhite);
}

void tLabelInArea::Assign(const tLabelBase& aLabelBase)
{
    tLabelBase::Assign(aLabelBase);
    // Any other kind of label has no area to copy, so this one keeps its own area and vertical
    // alignment.
    if (const auto* lOther = dynamic_cast<const tLabelInArea*>(&aLabelBase)) {
        SetVerticalPosition(lOther->VerticalPosition());
        SetAreaWidth(lOther->fAreaWidth);
        SetAreaHeight(lOther->fAreaHeight);
    }
}

void tLabelInArea::SetAreaWidth(int aValue)
{
    if (std::exchange(fAreaWidth, aValue) != aValue)
        AlignHorizontally();
}

void tLabelInArea::SetAreaHeight(int aValue)
{
    if (std::exchange(fAreaHeight, aValue) != aValue)
        AlignVertically();
}

void tLabelInArea::AlignHorizontally()
{
    switch (HorizontalPosition()) {
    case haLeft: SetLeft(0); break;
    // In an area 200 wide, a label 60 wide gets its left edge at 100 - 30 = 70; aligned right, it
    // would be at 140.
    case haCenter: CenterOn(fAreaWidth / 2); break;
    case haRight: SetLeft(fAreaWidth - LabelRect().Width()); break;
    }
}

void tLabelInArea::AlignVertically()
{
    switch (VerticalPosition()) {
    case vaTop: MoveY(0); break;
    case vaCenter: break; // The label stays where its owner put it.
    case vaBottom: MoveY(fAreaHeight - LabelRect().Height()); break;
    }
}

tLabelPage::tLabelPage(QString aCaption)
    : tLabelInArea(std::move(aCaption), haLeft, vaTop)
{
    SetTextSize(cPageTextSize);
    // Without padding, the title's text starts exactly at the left edge of the page.
    SetPadX(0);
}

void tLabelPage::SetPageSize(int aWidth, int aHeight)
{
    SetPageWidth(aWidth);
    SetPageHeight(aHeight);
}

tLabelStave::tLabelStave(QString aCaption)
    : tLabelInArea(std::move(aCaption), haCenter, vaTop)
{
}

} // namespace velkora
