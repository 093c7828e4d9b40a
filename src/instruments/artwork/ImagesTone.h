#pragma once

#include "foundation/core/Geometry.h"
#include "foundation/types/Basic.h"

#include <QRgb>
#include <QString>

class QPainter;

namespace velkora {

class tNote;

/// The marks with which instruments show tones.
class tImagesTone {
public:
    /// The size of a tone's marker, which stands centred in the rectangle that it is drawn in.
    static constexpr tRect cMarkerBox{0, 0, 30, 20};

    void DrawHover(QPainter& aPainter, const tRect& aDstRect) const;
    void DrawDrag(QPainter& aPainter, const tRect& aDstRect) const;
    /// The marker of an answer's tone, in its own size, or an "X" for `qrNotSelected`. Both are centred.
    void DrawToneIcon(QPainter& aPainter, const tRect& aDstRect, tQuestionRelation aIconType) const;
    void DrawToneName(QPainter& aPainter, const tRect& aDstRect, const QString& aToneName, QRgb aFontColor,
                      bool aItalic = false) const;
    /// A note's icon with its name on it, which is red for a note that the question gives.
    void DrawMarker(QPainter& aPainter, const tRect& aDstRect, const tNote& aNote, const QString& aToneName,
                    bool aItalic = false) const;
    /// A ring around a "1", filling the rectangle.
    static void DrawFirstTone(QPainter& aPainter, const tRect& aDstRect);

    QRgb HoverColor = 0xFF0000FF;
    QRgb DragColor = 0xFF0000FF;
    /// For the name of a dragged tone.
    QRgb DragFontColor = 0;
};

} // namespace velkora
