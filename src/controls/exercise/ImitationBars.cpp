/*
 * Paints a row of coloured lights, one for each step of an exercise, with repeat signs and a
 * closing symbol where they are wanted. Each paint builds a new tLayout from the counts, the
 * highlight and the widget's size: Layout sets out the lights and signs, PlaceContents fits icon
 * and text into each light, and PaintLight draws the result. No geometry is kept between paints,
 * so a setter only has to resize or repaint. With more than eight lights the question's bars are
 * drawn as a single one.
 */
#include "controls/exercise/ImitationBars.h"

#include "controls/exercise/SideMargins.h"
#include "controls/painting/Shapes.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "glyphs/symbols/VectorSymbols.h"

#include <limits>
#include <numeric>

namespace velkora {
namespace {

using enum tBarType;
using enum tFlowBarsQuestionRepetition;
using enum tScreenSizeAdaption;

// Indexed by tBarType, so a new bar type needs its colour at the matching place.
constexpr tEnumArray<btyAnswer, QRgb> cSectionColors{
    {0xFF3A84CA, 0xFF3A84CA, 0xFF6B4FB1, 0xFFF7D208, 0xFF6B4FB1, 0xFF5EC150}};

/// Text stays readable on the light colours: dark on the yellow and the green, white on the others.
QRgb TextColorOn(QRgb aFill)
{
    // qGray gives 191 for the yellow and 141 for the green, but 117 for the blue and 103 for the
    // purple, so 130 lies between the two groups.
    return qGray(aFill) > 130 ? 0xFF0E1727 : color::cText;
}

constexpr int cMostUncondensedLights = 8;
constexpr int cSideMargin = 22;
// Share of the widget's height that stays free above the lights, and again below them.
constexpr double cTopShare = 0.06;
constexpr double cRadius = 5;
constexpr int cTextRightGap = 4;
/// A narrower light has no room for its text beside the time signature.
constexpr int cWidthForSignatureAndText = 100;

constexpr double cIconScale = 0.25;
constexpr int cIconMargin = 4;
constexpr int cSmallestIcon = 10;
/// Between the icon and the text.
constexpr int cIconGap = 6;
constexpr double cPaleIconOpacity = 0.5;

/// In widths of a repeat sign.
constexpr double cContinuousWidth = 1.6;
// The width of the symbol's box divided by this is the size handed to the symbol drawing.
constexpr double cContinuousSymbolUnits = 8;
constexpr double cContinuousSymbolDrop = 0.7;

// The tables in Metrics fill this by position, so fields and values must keep the same order.
struct tMetrics {
    int SignWidth;
    int Gap;
    int TextIndent;
    // How far the time signature moves the text to the right.
    int SignatureAdvance;
    double FontSize;
    double SignLineOffset;
    double SignDotOffset;
    /// Of the line, and the radius of the dots.
    double SignThickness;
};

const tMetrics& Metrics(tScreenSizeAdaption aSize)
{
    static constexpr tMetrics cNormal{20, 10, 22, 30, 14, 5, 8, 4};
    static constexpr tMetrics cReduced{12, 5, 8, 20, 11, 2, 3.2, 2};
    return aSize == ssaNormal ? cNormal : cReduced;
}

int BarHeight(tScreenSizeAdaption aSize, bool aLargeIcons)
{
    if (aSize == ssaNormal)
        return aLargeIcons ? 116 : 58;
    if (aSize == ssaSmall)
        return aLargeIcons ? 32 : 26;
    return aLargeIcons ? 26 : 18;
}

// Takes the height of a light, not of the bar: a bar of 58 has lights 51 high and gets 24, one of
// 32 has lights of 28 and gets 15.
double SignatureFontSize(double aLightHeight)
{
    if (aLightHeight < 26)
        return 13;
    return aLightHeight < 40 ? 15 : 24;
}

/// Halved until it fits the height, and the width when one is given; empty when there is too little room for it.
QSizeF IconSize(const QImage& aIcon, double aHeight, double aWidth = std::numeric_limits<double>::max())
{
    const double lRoom = aHeight - cIconMargin;
    // This also lets the loop below end, since halving could never bring a size under a negative
    // room.
    if (lRoom <= cSmallestIcon || aWidth <= cSmallestIcon)
        return {};
    // A picture of 256 pixels starts at 64 units; in a light 51 high the room is 47, so it is
    // halved once to 32.
    QSizeF lSize = QSizeF(aIcon.size()) * cIconScale;
    while (lSize.height() > lRoom || lSize.width() > aWidth)
        lSize /= 2;
    return lSize;
}

/// The dots lie on the side of the line that `aDotSide` points to.
void PaintRepeatSign(QPainter& aPainter, const QRectF& aRect, int aDotSide, const tMetrics& aMetrics)
{
    // Layout leaves the rectangle null when there is no sign to draw.
    if (aRect.isNull())
        return;
    const QPointF lCenter = aRect.center();
    // With a dot side of 1 the line stands left of the centre and the dots right of it; -1 mirrors
    // both, which makes the closing sign.
    const double lOffset = aDotSide * aMetrics.SignLineOffset;
    DrawPolyline(aPainter, {{lCenter.x() - lOffset, aRect.top() - 2}, {lCenter.x() - lOffset, aRect.bottom() + 2}},
                 color::cSecondText, aMetrics.SignThickness);
    QPainterPath lDots;
    for (const double lDrop : {-aMetrics.SignDotOffset, aMetrics.SignDotOffset})
        lDots.addEllipse(lCenter + QPointF(lOffset, lDrop), aMetrics.SignThickness, aMetrics.SignThickness);
    aPainter.fillPath(lDots, QColor(color::cSecondText));
}

} // namespace

tCtrlImitationBars::tPictures tCtrlImitationBars::tPictures::FromAssets()
{
    return {
        gAssetContainer->GetBitmap("AID_ImitBars_IconTonality"), gAssetContainer->GetBitmap("AID_ImitBars_IconCountIn"),
        gAssetContainer->GetBitmap("AID_ImitBars_IconQuestion"), gAssetContainer->GetBitmap("AID_ImitBars_IconAnswer")};
}

tCtrlImitationBars::tCtrlImitationBars(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
{
    setContentsMargins(cSideMargin, 0, cSideMargin, 0);
    resize(width(), BarHeight(fScreenSizeAdaption, fLargeIcons));
}

void tCtrlImitationBars::SetPictures(const tPictures& aPictures)
{
    fPictures = aPictures;
    FullRepaint();
}

void tCtrlImitationBars::SetTimeSignature(const tTimeSignature* aTimeSignature)
{
    // Keeps a copy, so the caller's object need not outlive the call. Null and a signature without
    // rhythm both mean that none is shown.
    fTimeSignature = aTimeSignature && aTimeSignature->HasRhythm() ? std::optional(*aTimeSignature) : std::nullopt;
    FullRepaint();
}

void tCtrlImitationBars::SetLargeIcons(bool aValue)
{
    if (Change(fLargeIcons, aValue))
        resize(width(), BarHeight(fScreenSizeAdaption, fLargeIcons));
}

void tCtrlImitationBars::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    if (!Change(fScreenSizeAdaption, aValue) || aValue == ssaNormal)
        return;
    resize(width(), BarHeight(aValue, true));
    // Divides the margins as they are now, 22 to 11 for the small size. A margin raised by
    // SetSafeSideMargin would be divided too, so that call belongs after this one.
    setContentsMargins(contentsMargins() / (aValue == ssaSmall ? 2 : 4));
}

void tCtrlImitationBars::SetSafeSideMargin(int aMargin)
{
    RaiseSideMargins(*this, aMargin);
    FullRepaint();
}

bool tCtrlImitationBars::IsCondensed() const
{
    // Counts the bars as they were set, not the lights on show, so condensing cannot switch itself
    // off again.
    return std::reduce(fBarCounts.begin(), fBarCounts.end()) > cMostUncondensedLights;
}

int tCtrlImitationBars::LightCount(tBarType aType) const
{
    // The minimum keeps a question without bars at no light at all. The other types are never
    // merged.
    return aType == btyQuestion && IsCondensed() ? std::min(fBarCounts[aType], 1) : fBarCounts[aType];
}

// Turns the highlighted bar into the index of its light. With 2 lights before the question and 8
// question bars merged into one, 7 are removed: bars 2 to 9 all give light 2, and bar 10 gives
// light 3. A negative highlight stays negative and frames nothing.
int tCtrlImitationBars::HighlightedLight() const
{
    const int lBeforeQuestion = fBarCounts[btyTonality] + fBarCounts[btyFirstTone] + fBarCounts[btyCountInQuestion];
    const int lRemoved = fBarCounts[btyQuestion] - LightCount(btyQuestion);
    return fBarHighlight < lBeforeQuestion ? fBarHighlight : std::max(fBarHighlight - lRemoved, lBeforeQuestion);
}

QString tCtrlImitationBars::LightText(tBarType aType, int aIndex) const
{
    switch (aType) {
    case btyTonality: return fTexts.StrTonality;
    case btyFirstTone: return fTexts.StrFirstTone;
    case btyCountInQuestion:
    case btyCountInAnswer: return fBarIsTone ? fTexts.StrGetReady : fTexts.StrCountIn;
    case btyAnswer: return fStrAnswerText;
    case btyQuestion: break;
    }
    // A merged light names the number of bars, and a single bar has a text of its own, so it is
    // tested before the general count.
    if (IsCondensed() && fBarCounts[btyQuestion] == 1)
        return fBarIsTone ? fTexts.StrOneTone : fTexts.StrOneBar;
    if (IsCondensed())
        return OSFormat(fBarIsTone ? fTexts.StrToneCount : fTexts.StrBarCount, fBarCounts[btyQuestion]);
    // The index counts from 0 within the question, the text from 1.
    return OSFormat(fBarIsTone ? fTexts.StrToneNumber : fTexts.StrBarNumber, aIndex + 1);
}

const QImage& tCtrlImitationBars::Icon(tBarType aType) const
{
    if (IsAnyOf(aType, btyTonality, btyFirstTone))
        return fPictures.IconTonality;
    if (IsAnyOf(aType, btyCountInQuestion, btyCountInAnswer))
        return fPictures.IconCountIn;
    return aType == btyQuestion ? fPictures.IconQuestion : fPictures.IconAnswer;
}

tCtrlImitationBars::tLayout tCtrlImitationBars::Layout() const
{
    // The question's own count is swapped for its number of lights, which is 1 when it is
    // condensed.
    const int lTotal =
        std::reduce(fBarCounts.begin(), fBarCounts.end()) - fBarCounts[btyQuestion] + LightCount(btyQuestion);
    // Without lights the layout stays empty, and the division by the total below is never reached.
    if (lTotal == 0)
        return {};

    const tMetrics& lMetrics = Metrics(fScreenSizeAdaption);
    const bool lHasSigns = fShowQuestionRepetition != fbrNone;
    const double lContinuousWidth = fShowContinousSymbol ? cContinuousWidth * lMetrics.SignWidth : 0;
    // What is left for the lights after signs, symbol and gaps. With 756 inside the margins, 4
    // lights and two signs at the normal size, 756 - 40 - 30 = 686, so each light is 171 wide
    // after truncation.
    const double lRoom = contentsRect().width() - (lHasSigns ? 2 * lMetrics.SignWidth : 0) - lContinuousWidth
                         - lMetrics.Gap * (lTotal - 1);
    const double lTop = cTopShare * height();
    QRectF lNext(contentsMargins().left(), lTop, std::trunc(lRoom / lTotal), std::trunc(height() - 2 * lTop));

    // The sign fills the space between two lights, from the end of the last one to the start of
    // the next, so it is centred there. The gap before it is already counted and only the sign's
    // width moves lNext on. It has to be taken before the next light is placed.
    const auto lTakeSign = [&] {
        const QRectF lSign(lNext.left() - lMetrics.Gap, lTop, lMetrics.Gap + lMetrics.SignWidth, lNext.height());
        lNext.translate(lMetrics.SignWidth, 0);
        return lSign;
    };
    // Without count-in lights the sign falls back to its place before the question.
    const bool lRepeatsCountIn = fShowQuestionRepetition == fbrBeforeCountIn && fBarCounts[btyCountInQuestion] > 0;
    // The signature goes on the first light after tonality and first tone; -1 matches no light.
    const int lSignatureLight = fTimeSignature ? fBarCounts[btyTonality] + fBarCounts[btyFirstTone] : -1;

    tLayout lLayout;
    for (const tBarType lType : EnumRange(btyTonality, btyAnswer)) {
        if (lHasSigns && lType == (lRepeatsCountIn ? btyCountInQuestion : btyQuestion))
            lLayout.OpeningSign = lTakeSign();
        for (int lInGroup = 0; lInGroup < LightCount(lType); ++lInGroup) {
            const int lIndex = CountOf(lLayout.Lights);
            // The index runs through all groups, which is how HighlightedLight and lSignatureLight
            // count.
            lLayout.Lights.push_back(
                {lType, lNext, LightText(lType, lInGroup), lIndex == HighlightedLight(), lIndex == lSignatureLight});
            lNext.translate(lNext.width() + lMetrics.Gap, 0);
        }
        if (lHasSigns && lType == btyQuestion)
            lLayout.ClosingSign = lTakeSign();
    }
    // lNext already lies one gap past the last light, or past the closing sign if that came last.
    if (fShowContinousSymbol)
        lLayout.ContinuousSymbol = {lNext.topLeft(), QSizeF(lContinuousWidth, lNext.height())};
    // Has to wait until all lights exist, because the choice between side by side and stacked
    // looks at the whole row.
    PlaceContents(lLayout.Lights);
    return lLayout;
}

// Sets the icon and text boxes by one of three arrangements: icon, signature and text from the
// left at the reduced sizes; text left and icon right at the normal size; or the icon above the
// text. A box that stays empty is not drawn by PaintLight.
void tCtrlImitationBars::PlaceContents(std::vector<tLight>& aLights) const
{
    const tMetrics& lMetrics = Metrics(fScreenSizeAdaption);
    const tTextFont lFont{lMetrics.FontSize, QFont::Bold};
    // Left of the text stand the time signature and, in a low light, the icon.
    const auto lContentBox = [&](const tLight& aLight) {
        QRectF lBox = aLight.Bounds.adjusted(lMetrics.TextIndent, 0, -cTextRightGap, 0);
        if (aLight.HasTimeSignature)
            lBox.setLeft(lBox.left() + lMetrics.SignatureAdvance);
        return lBox;
    };
    const auto lTextFits = [&](const tLight& aLight) {
        // Only a light with a signature can lose its text, and then only below a width of 100.
        return !aLight.HasTimeSignature || aLight.Bounds.width() >= cWidthForSignatureAndText;
    };

    if (fScreenSizeAdaption != ssaNormal) {
        for (tLight& lLight : aLights) {
            QRectF lBox = lLight.Bounds.adjusted(lMetrics.TextIndent, 0, -cTextRightGap, 0);
            lLight.IconBox = QRectF(QPointF(), IconSize(Icon(lLight.Type), lLight.Bounds.height()));
            if (!lLight.IconBox.isEmpty()) {
                // Puts the icon's left edge on the text indent and centres it in the height.
                lLight.IconBox.moveCenter({lBox.left() + lLight.IconBox.width() / 2, lLight.Bounds.center().y()});
                lBox.setLeft(lLight.IconBox.right() + cIconGap);
            }
            // Leaves room for the signature after the icon, where PaintLight draws it; the two
            // places must agree.
            if (lLight.HasTimeSignature)
                lBox.setLeft(lBox.left() + lMetrics.SignatureAdvance);
            if (lTextFits(lLight))
                lLight.TextBox =
                    MeasureText(lBox, lLight.Text, lFont, Qt::AlignLeft | Qt::AlignVCenter, tTextWrap::Words);
        }
        return;
    }

    // One light that is too narrow stacks them all, so the row looks the same throughout. Text of
    // 90, gap and an icon of 32 need 128: a light 171 wide offers 145, but only 115 with a
    // signature.
    const bool lSideBySide = std::ranges::all_of(aLights, [&](const tLight& aLight) {
        const double lText = lTextFits(aLight) ? lFont.TextWidth(aLight.Text) : 0;
        const double lIcon = IconSize(Icon(aLight.Type), aLight.Bounds.height()).width();
        return lText + (lText > 0 && lIcon > 0 ? cIconGap : 0) + lIcon <= lContentBox(aLight).width();
    });
    for (tLight& lLight : aLights) {
        const QRectF lBox = lContentBox(lLight);
        const bool lHasText = lTextFits(lLight) && !lLight.Text.isEmpty();
        if (lSideBySide) {
            lLight.IconBox = QRectF(QPointF(), IconSize(Icon(lLight.Type), lLight.Bounds.height()));
            lLight.IconBox.moveCenter({lBox.right() - lLight.IconBox.width() / 2, lBox.center().y()});
            if (lHasText)
                lLight.TextBox = MeasureText(lBox, lLight.Text, lFont, Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        // The icon above the text, both centred, and the icon as large as the room above the text allows.
        const QRectF lTextArea = lBox.adjusted(0, cIconMargin, 0, -cIconMargin);
        const QRectF lText =
            lHasText ? MeasureText(lTextArea, lLight.Text, lFont, Qt::AlignHCenter | Qt::AlignTop, tTextWrap::Words)
                     : QRectF();
        // The icon gets the height that text and gap leave. In an area 94 high with text of 20, 68
        // remain, and IconSize takes off its margin and fits the icon into 64.
        lLight.IconBox =
            QRectF(QPointF(), IconSize(Icon(lLight.Type),
                                       lTextArea.height() - (lHasText ? lText.height() + cIconGap : 0), lBox.width()));
        const double lGap = lHasText && !lLight.IconBox.isEmpty() ? cIconGap : 0;
        // Icon, gap and text are centred as one block: 64 + 6 + 20 is 90 high, so it starts 45
        // above the middle. A missing part counts as 0.
        const double lTop = lBox.center().y() - (lLight.IconBox.height() + lGap + lText.height()) / 2;
        lLight.IconBox.moveCenter({lBox.center().x(), lTop + lLight.IconBox.height() / 2});
        if (lHasText)
            lLight.TextBox = lText.translated(0, lTop + lLight.IconBox.height() + lGap - lText.top());
    }
}

void tCtrlImitationBars::InternalPaint(QPainter& aPainter)
{
    Guarded("tCtrlImitationBars.Paint", [&] {
        const tLayout lLayout = Layout();
        for (const tLight& lLight : lLayout.Lights)
            PaintLight(aPainter, lLight);
        // The opening sign has its dots on the right and the closing sign on the left, both facing
        // the repeated lights.
        PaintRepeatSign(aPainter, lLayout.OpeningSign, 1, Metrics(fScreenSizeAdaption));
        PaintRepeatSign(aPainter, lLayout.ClosingSign, -1, Metrics(fScreenSizeAdaption));
        if (const QRectF& lBox = lLayout.ContinuousSymbol; !lBox.isNull())
            tVectorSymbols::DrawColor(aPainter, lBox.left(), lBox.top() + cContinuousSymbolDrop * lBox.height(),
                                      lBox.width() / cContinuousSymbolUnits, tVectorSymbolID::vsReturn, color::cText);
    });
}

void tCtrlImitationBars::PaintLight(QPainter& aPainter, const tLight& aLight) const
{
    const tMetrics& lMetrics = Metrics(fScreenSizeAdaption);
    const QRectF& lBounds = aLight.Bounds;
    const QRgb lTextColor = TextColorOn(cSectionColors[aLight.Type]);
    FillRoundedRect(aPainter, lBounds, cRadius, cSectionColors[aLight.Type]);
    // The icon comes before the frame and the text, so both stay on top of it; at the normal size
    // it is also drawn pale.
    if (!aLight.IconBox.isEmpty())
        DrawPicture(aPainter, aLight.IconBox, Icon(aLight.Type),
                    fScreenSizeAdaption == ssaNormal ? cPaleIconOpacity : 1);
    aPainter.strokePath(RoundedRect(lBounds, cRadius, cRadius), aLight.IsFramed ? QPen(Qt::white, 2) : QPen(Qt::black));
    if (aLight.HasTimeSignature) {
        // Follows the icon at the reduced sizes and takes the text indent otherwise, as
        // PlaceContents reserved it.
        const double lLeft = fScreenSizeAdaption == ssaNormal || aLight.IconBox.isEmpty()
                                 ? lBounds.left() + lMetrics.TextIndent
                                 : aLight.IconBox.right() + cIconGap;
        PaintTimeSignature(aPainter, lBounds, lLeft, lTextColor);
    }
    // A pixel more on each side keeps the lines as they were measured.
    if (!aLight.TextBox.isEmpty())
        DrawText(aPainter, aLight.TextBox.adjusted(-1, 0, 1, 0), aLight.Text, {lMetrics.FontSize, QFont::Bold},
                 lTextColor, Qt::AlignHCenter | Qt::AlignVCenter, tTextWrap::Words);
}

void tCtrlImitationBars::PaintTimeSignature(QPainter& aPainter, const QRectF& aBounds, double aLeft, QRgb aColor) const
{
    // Reads fTimeSignature without a test. That holds because Layout marks a light for the
    // signature only when one is set.
    const tTextFont lFont{SignatureFontSize(aBounds.height()), QFont::Bold};
    const QPointF lOrigin(aLeft, aBounds.center().y());
    // The two boxes overlap by 7 around the middle of the light, from -3 to 4, which brings the
    // numbers close together.
    const QRectF lUpper(QPointF(-10, -lFont.Size - 1), QPointF(30, 4));
    const QRectF lLower(QPointF(-10, -3), QPointF(30, lFont.Size));
    DrawText(aPainter, lUpper.translated(lOrigin), QString::number(fTimeSignature->BeatsInBar()), lFont, aColor);
    DrawText(aPainter, lLower.translated(lOrigin), QString::number(fTimeSignature->BeatNoteNumber()), lFont, aColor);
}

} // namespace velkora
