#pragma once

#include "foundation/platform/System.h"

#include <QMargins>
#include <QSize>

namespace velkora {

/// The measures of the control bar for one size of screen. Scales are from a picture's pixels to logical units.
struct tControlBarMetrics {
    int Height;
    QMargins Margins;
    QSize ButtonSize;
    int ButtonGap;
    double ButtonImageScaling;
    double ButtonFontSize;
    QMarginsF FocusRectIndent;
    int TextAdditionalYpos;

    /// Rows that are cut from the top and the bottom of the background picture.
    int BackgroundCrop;
    int StarSpacing;
    int StarTop;
    double StarScale;
    int PerfectStarTop;
    double PerfectStarScale;
    int ThumbTopBesideText;
    int ThumbTopAlone;
    double ThumbScale;

    double InfoFontSize;
    /// How far the second line reaches above the middle of the bar.
    int SubLineLift;
    double SubFontSize;
    /// For more than two lines.
    double LongSubFontSize;
};

inline const tControlBarMetrics& ControlBarMetrics(tScreenSizeAdaption aSize)
{
    // clang-format off
    static constexpr tControlBarMetrics cNormal{
        .Height = 112, .Margins = {20, 16, 20, 0},
        .ButtonSize = {95, 89}, .ButtonGap = 8, .ButtonImageScaling = 1, .ButtonFontSize = 10,
        .FocusRectIndent = {8, 8, 8, 24}, .TextAdditionalYpos = 52, .BackgroundCrop = 0,
        .StarSpacing = 45, .StarTop = 17, .StarScale = 0.5, .PerfectStarTop = 10, .PerfectStarScale = 0.25,
        .ThumbTopBesideText = 13, .ThumbTopAlone = 16, .ThumbScale = 0.5,
        .InfoFontSize = 18, .SubLineLift = 15, .SubFontSize = 14, .LongSubFontSize = 14};
    static constexpr tControlBarMetrics cSmall{
        .Height = 56, .Margins = {4, 4, 4, 0},
        .ButtonSize = {63, 47}, .ButtonGap = 2, .ButtonImageScaling = 0.67, .ButtonFontSize = 7,
        .FocusRectIndent = {4, 4, 4, 4}, .TextAdditionalYpos = 4, .BackgroundCrop = 5,
        .StarSpacing = 30, .StarTop = 2, .StarScale = 0.3, .PerfectStarTop = 2, .PerfectStarScale = 0.125,
        .ThumbTopBesideText = 4, .ThumbTopAlone = 4, .ThumbScale = 0.25,
        .InfoFontSize = 12, .SubLineLift = 9, .SubFontSize = 10, .LongSubFontSize = 9};
    static constexpr tControlBarMetrics cVerySmall{
        .Height = 40, .Margins = {2, 2, 2, 0},
        .ButtonSize = {47, 35}, .ButtonGap = 2, .ButtonImageScaling = 0.5, .ButtonFontSize = 7,
        .FocusRectIndent = {4, 4, 4, 4}, .TextAdditionalYpos = 4, .BackgroundCrop = 5,
        .StarSpacing = 30, .StarTop = 2, .StarScale = 0.25, .PerfectStarTop = 2, .PerfectStarScale = 0.1,
        .ThumbTopBesideText = 2, .ThumbTopAlone = 2, .ThumbScale = 0.15,
        .InfoFontSize = 11, .SubLineLift = 6, .SubFontSize = 9, .LongSubFontSize = 7};
    // clang-format on
    if (aSize == tScreenSizeAdaption::ssaNormal)
        return cNormal;
    return aSize == tScreenSizeAdaption::ssaSmall ? cSmall : cVerySmall;
}

} // namespace velkora
