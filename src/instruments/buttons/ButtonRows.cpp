// The plain layout of a button instrument, and the measures that its other layouts share.

#include "foundation/core/Numbers.h"
#include "instruments/buttons/InstButton.h"

namespace velkora {
namespace {

constexpr int cNarrowWidth = 1000;
constexpr int cMaxButtonWidth = 300;
/// How many times as wide as it is high a button of a single row may be, unless its caption needs more.
constexpr int cMaxAspect = 5;
constexpr double cMaxFontSizeInRows = 20;
constexpr double cSmallFontScale = 0.7;
constexpr int cCaptionHeight = 17;
constexpr int cBottomGap = 5;

// The tests run from few buttons to many, and the first that fits decides. The result is not yet
// scaled: UpdateFontSize passes it through AdaptedFontSize, which turns 80 into 56 at a small
// size.
int FontSizeFor(int aCount, int aLongestCaption, bool aSmall, bool aNarrow)
{
    if (aCount <= 3)
        return aLongestCaption >= 3 ? 30 : 80;
    if (aLongestCaption <= 14)
        return 25;
    if (aSmall)
        return aLongestCaption >= 16 && aCount >= 21 ? 9 : 11;
    return aNarrow && aCount >= 31 ? 15 : 16;
}

int MinButtonWidth(int aCount, tScreenSizeAdaption aScreen)
{
    if (aScreen == tScreenSizeAdaption::ssaNormal)
        return 120;
    return aScreen == tScreenSizeAdaption::ssaVerySmall && aCount >= 18 ? 60 : 90;
}

} // namespace

int tInstButton::ArrangeButtons()
{
    const int lCount = ButtonCount();
    // Without buttons there is nothing to divide into columns, and the height that SetButtonCount
    // chose stays.
    if (lCount == 0)
        return fForcedHeight;

    const int lWidth = contentsRect().width();
    // The font comes first, since CalculateButtonWidth measures the captions with it and may
    // shrink it further.
    UpdateFontSize(lWidth < cNarrowWidth);
    const int lNeededWidth = CalculateButtonWidth(lWidth < cNarrowWidth);
    const int lGap = IsSmallSize() && lCount >= 7 ? 2 * fFrameThickness : fBtnBorderSpacing;
    // The last column needs no gap after it, so one gap is added to the width before dividing.
    // With a width of 620, a needed width of 120 and a gap of 10, 630 / 130 gives 4 columns. Ten
    // buttons then take 9 / 4 + 1 = 3 rows, each button 630 / 4 - 10 = 147 wide.
    const int lColumns = Clamp((lWidth + lGap) / (lNeededWidth + lGap), 1, lCount);
    const int lRows = (lCount - 1) / lColumns + 1;
    // Has to come before the width of a single row is limited, which depends on the button height.
    UpdateButtonHeight(lRows);

    int lButtonWidth = (lWidth + lGap) / lColumns - lGap;
    if (lRows == 1)
        lButtonWidth =
            std::min(lButtonWidth, std::max(lNeededWidth, std::min(cMaxButtonWidth, cMaxAspect * fButtonHeight)));
    int lLeft = contentsMargins().left();
    // The row's own width is the count times width plus gap, less one gap. Half of what remains
    // goes to the left.
    if (lRows == 1 && fButtonAlignCenter)
        lLeft += (lWidth + lGap - (lButtonWidth + lGap) * lCount) / 2;

    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        fBtnList[lIndex]->setGeometry(lLeft + lIndex % lColumns * (lButtonWidth + lGap),
                                      GetButtonsTop() + lIndex / lColumns * (fButtonHeight + lGap), lButtonWidth,
                                      fButtonHeight);
    return GetButtonsTop() + lRows * (fButtonHeight + lGap) + (IsSmallSize() ? SafeAreaBelow(lGap) : cBottomGap);
}

void tInstButton::UpdateFontSize(bool aNarrow)
{
    fButtonTextSettings.FontSize =
        AdaptedFontSize(FontSizeFor(ButtonCount(), LongestCaption(), IsSmallSize(), aNarrow));
}

void tInstButton::UpdateButtonHeight(int aRowCount)
{
    // A single row gets 4 lines, which is 120 high at normal size and 64 at a small one.
    fButtonHeight = ScaledButtonHeight(ButtonLines(aRowCount, 4));
    if (aRowCount > 1)
        fButtonTextSettings.FontSize = std::min(fButtonTextSettings.FontSize, AdaptedFontSize(cMaxFontSizeInRows));
}

double tInstButton::AdaptedFontSize(double aSize) const
{
    return IsSmallSize() ? Round(cSmallFontScale * aSize) : aSize;
}

int tInstButton::ScaledButtonHeight(double aLines) const
{
    return Round(aLines * (IsSmallSize() ? 16 : 30));
}

double tInstButton::ButtonLines(int aRowCount, double aInSingleRow)
{
    // More rows make lower buttons: 2 rows get 2.0 lines, 3 get 1.5, and from 4 rows on it stays
    // at 1.0.
    const std::array lLines = {aInSingleRow, 2.0, 1.5, 1.0};
    return lLines[Clamp(aRowCount, 1, CountOf(lLines)) - 1];
}

int tInstButton::CalculateButtonWidth(bool aNarrow)
{
    const int lPadding = IsSmallSize() ? 8 : aNarrow ? 16 : 30;
    const auto lWidestCaption = [this] {
        int lWidest = 0;
        for (const tCtrlSkinBtnFramed* lButton : fBtnList)
            lWidest = std::max(lWidest, Round(fButtonTextSettings.Font().TextWidth(lButton->Text())));
        return lWidest;
    };
    // A widest caption of 400 scales the font by 300 / 400 = 0.75. The captions are then measured
    // again, because text widths need not follow the font size exactly. The padding is added after
    // this limit, so a button may be wider than it.
    if (const int lWidest = lWidestCaption(); lWidest > cMaxButtonWidth)
        fButtonTextSettings.FontSize *= 1.0 * cMaxButtonWidth / lWidest;
    return std::max(lWidestCaption() + lPadding, MinButtonWidth(ButtonCount(), ScreenSizeAdaption()));
}

int tInstButton::LongestCaption() const
{
    int lLongest = 0;
    for (const tCtrlSkinBtnFramed* lButton : fBtnList)
        lLongest = std::max(lLongest, CountOf(lButton->Text()));
    return lLongest;
}

int tInstButton::GetButtonsTop() const
{
    if (Caption().isEmpty())
        return fBtnBorderSpacing;
    return cCaptionHeight + (IsSmallSize() ? fFrameThickness : fBtnBorderSpacing);
}

} // namespace velkora
