/*
 * Checks the conversion between raw pixels and scaled units, and that of the safe area insets.
 */
#include "controls/base/ScreenScale.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(ScreenScale, ConvertsPixelsAndRoundsInsetsToEven)
{
    tScreenScale lScale;
    lScale.SetScaleFactor(2);
    EXPECT_EQ(lScale.RectRawToScaled(tRect{1, 2, 11, 22}), QRectF(0.5, 1, 5, 10));
    EXPECT_EQ(lScale.RectScaledToRaw({1, 2, 11, 22}), QRectF(2, 4, 20, 40));

    // At factor 2 the insets 3 and 5 become 1.5 and 2.5, and both round to 2.
    lScale.SetAndScaleSafeAreaInset({3, 0, 5, 8});
    EXPECT_EQ(lScale.SafeAreaInsetScaled(), QMargins(2, 0, 2, 4));
    EXPECT_EQ(lScale.GetMaxVSafeInset(), 4);

    lScale.Init(nullptr);
    EXPECT_EQ(lScale.ScaleFactor(), 1);
    EXPECT_EQ(lScale.GetMaxHSafeInset(), 0);
}

} // namespace
} // namespace velkora
