#pragma once

#include "instruments/artwork/ImagesFrame.h"

namespace velkora {

class tStaffTruetype;

/// The paper of a staff, its input cursor and its accidental picker. All of it is drawn in device pixels.
class tImagesStaff : public tImagesFrame {
public:
    /// Shows where there is no picture.
    static constexpr QRgb cPaperColor = 0xFFFDFBF5;

    void LoadFromAssets();

    void DrawStaffBackground(QPainter& aPainter, const QRectF& aRect) const;
    /// Whether the paper hides what lies below it.
    bool StaffBackgroundIsOpaque() const;
    void DrawInputCursor(QPainter& aPainter, const tRect& aRect) const;
    /// Five cells, from the double flat to the double sharp, with the natural's centred on `aXpos`.
    static void DrawMouseAccidentals(QPainter& aPainter, const tStaffTruetype& aTTF, int aXpos, int aTop,
                                     int aCellWidth);

    QImage StaffBackground;
    QRgb InputCursorColor = 0x63FFFF00;
};

} // namespace velkora
