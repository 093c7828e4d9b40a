#pragma once

#include "foundation/core/Ranges.h"
#include "glyphs/symbols/VectorSymbolID.h"
#include "instruments/staff/Engraving.h"
#include "instruments/staff/StaffLayout.h"
#include "instruments/staff/StaffTypes.h"

#include <QPainter>

#include <optional>

namespace velkora {

inline constexpr QRgb cInkColor = 0xFF000000;
inline constexpr QRgb cGrayedColor = 0xFFC0C0C0;
inline constexpr QRgb cSelectedColor = 0xFF4169E1;
inline constexpr QRgb cDraggedColor = 0xFF5D7ABA;
inline constexpr QRgb cSungColor = 0xFF00BAFF;
inline constexpr QRgb cHighlightColor = 0xFFFFA500;

inline constexpr double cGapsPerSymbolUnit = 0.1;

/// A laid-out score, and a painter that takes the sheet's coordinates. Each layer sets the ink that it needs.
struct tStaffCanvas : tEngraving {
    QPainter& Painter;
    const tStaffLayout& Layout;
    tRect View;

    /// The rows that show, and those whose labels and marks may reach into view.
    tOrdinalRange<int> Rows() const;
    bool ShowsFirstRow() const { return !Rows().empty() && Rows().front() == 0; }

    /// The pixels that a horizontal line on `aY` covers.
    QRect LineRect(int aLeft, int aRight, int aY) const;
    /// What stands on or between the lines is drawn through this, so that it is centred on them also when they are a
    /// single pixel thick.
    void OnLines(QRgb aColor, const std::function<void()>& aDraw) const;
    void DrawSymbol(double aX, double aY, tVectorSymbolID aSymbol) const;
    void DrawTextCentered(double aCenterX, double aTop, const QString& aText, QRgb aColor,
                          int aSize = tStaffTruetype::cDefaultTextSize) const;
};

// The notation, from back to front

/// All that stands in the rows before any note does.
void DrawStaves(const tStaffCanvas& aCanvas, bool aShowBarNumbers);
void DrawStaveBrackets(const tStaffCanvas& aCanvas, int aRow);
void DrawStaveMarkings(const tStaffCanvas& aCanvas, int aRow);
void DrawTonicTones(const tStaffCanvas& aCanvas);
void DrawStaveLabels(const tStaffCanvas& aCanvas);
void DrawSwingMarking(const tStaffCanvas& aCanvas);
/// Heads, rests and chord symbols, with their labels and marks. A note that fails is reported and passed over.
void DrawNotes(const tStaffCanvas& aCanvas);
void DrawLedgerLines(const tStaffCanvas& aCanvas, const tNote& aNote, const tRect& aStaveRect);
void DrawNoteLabel(const tStaffCanvas& aCanvas, const tNote& aNote);
void DrawEvaluation(const tStaffCanvas& aCanvas, const tNote& aNote);
/// The name of a tone that is being dragged, and what the developer settings ask for.
void DrawNoteCaptions(const tStaffCanvas& aCanvas, const tNote& aNote, int aMidiAttackOffset);
/// Shared stems, beams, tuplet brackets, ties and the sizes of steps.
void DrawNoteShapes(const tStaffCanvas& aCanvas);
void DrawBarLines(const tStaffCanvas& aCanvas);
/// Where the lines of a row end when the row closes the score with a bar line: no stave runs on past its last bar.
std::optional<int> ClosingBarLineRight(const tStaffCanvas& aCanvas, int aRow);
/// How far the vertical lines reach beyond the rectangle of a stave at the top or the bottom of the system. A stave of
/// one line is only a gap high: the lines reach a gap above and below its line, as they would be engraved.
int ReachBeyond(const tStave& aStave, int aGap);
void DrawPageLabel(const tStaffCanvas& aCanvas);

// What is drawn over it

void DrawSubBars(const tStaffCanvas& aCanvas, tIsSubBarMouseDownMode aHeldHandle);
void DrawClaps(const tStaffCanvas& aCanvas);
void DrawPlayCursor(const tStaffCanvas& aCanvas, const QRectF& aRect, bool aIsBeingPlaced);
void DrawBarPlayingLine(const tStaffCanvas& aCanvas, int aBarNum);

} // namespace velkora
