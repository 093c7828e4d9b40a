/*
 * Paints the staff's paper, input cursor and accidental picker. The paper is the tiled picture or
 * else a plain colour, and the opacity test has to make the same choice as the drawing. The picker
 * takes its height, corners and insets from the staff font's scale, but its width from the
 * caller's cells.
 */
#include "instruments/artwork/ImagesStaff.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Lists.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/StaffTruetype.h"
#include "instruments/base/Rectangles.h"
#include "music/notes/Accidental.h"

namespace velkora {

namespace {

constexpr QRgb cPickerFill = 0xE6293445;
constexpr QRgb cPickerDivider = 0x50FFFFFF;
constexpr QRgb cPickerInk = 0xFFFFFFFF;

// In staff gaps.
constexpr double cPickerHeight = 3.6;
constexpr double cPickerRadius = 0.6;
constexpr double cDividerInset = 0.5;

constexpr std::array cPickerAccidentals = {cDoubleFlat, cFlat, cNatural, cSharp, cDoubleSharp};

} // namespace

void tImagesStaff::LoadFromAssets()
{
    StaffBackground = gAssetContainer->GetBitmap("AID_Staff_Background");
}

void tImagesStaff::DrawStaffBackground(QPainter& aPainter, const QRectF& aRect) const
{
    if (StaffBackground.isNull())
        aPainter.fillRect(aRect, cPaperColor);
    else
        DrawTiledBitmap(aPainter, aRect, StaffBackground);
}

bool tImagesStaff::StaffBackgroundIsOpaque() const
{
    return StaffBackground.isNull() ? qAlpha(cPaperColor) == 255 : IsOpaqueImage(StaffBackground);
}

void tImagesStaff::DrawInputCursor(QPainter& aPainter, const tRect& aRect) const
{
    // fromRgba keeps the alpha byte. A QColor built straight from the value would drop it, and the
    // cursor would hide what it covers.
    aPainter.fillRect(aRect.ToQRect(), QColor::fromRgba(InputCursorColor));
}

void tImagesStaff::DrawMouseAccidentals(QPainter& aPainter, const tStaffTruetype& aTTF, int aXpos, int aTop,
                                        int aCellWidth)
{
    const tPainterScope lScope(aPainter);
    const int lWidth = CountOf(cPickerAccidentals) * aCellWidth;
    // Cells 30 wide make a panel of 150 that starts 75 left of aXpos, so the third cell reaches
    // from 15 before it to 15 after it.
    const QRectF lPanel(aXpos - lWidth / 2, aTop, lWidth, aTTF.GetScaledF(cPickerHeight));
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(QColor::fromRgba(cPickerFill));
    aPainter.drawRoundedRect(lPanel, aTTF.GetScaledF(cPickerRadius), aTTF.GetScaledF(cPickerRadius));

    SetInk(aPainter, cPickerInk);
    const double lInset = aTTF.GetScaledF(cDividerInset);
    QRectF lCell(lPanel.left(), aTop, aCellWidth, lPanel.height());
    for (const int lAccidental : cPickerAccidentals) {
        aTTF.DrawAccidentalCentered(aPainter, lCell.center(), lAccidental);
        // Compares values, not positions, so the accidentals in the list have to differ. A divider
        // is 3.6 - 2 * 0.5 = 2.6 staff gaps high.
        if (lAccidental != cPickerAccidentals.back())
            aPainter.fillRect(QRectF(lCell.right(), aTop + lInset, 1, lCell.height() - 2 * lInset),
                              QColor::fromRgba(cPickerDivider));
        lCell.translate(aCellWidth, 0);
    }
}

} // namespace velkora
