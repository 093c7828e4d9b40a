#pragma once

#include "glyphs/TextFont.h"
#include "glyphs/notation/GlyphImages.h"
#include "glyphs/notation/MusicFont.h"
#include "glyphs/notation/StaffTruetypeBase.h"
#include "glyphs/notation/TTFStyle.h"
#include "music/notes/Accidental.h"
#include "music/notes/NoteValue.h"
#include "music/sheet/SheetTypes.h"

#include <QRgb>

#include <memory>

namespace velkora {

struct tNotationStyle;

/// Draws and measures single notation symbols in one style, at the staff gap `Lineheight`. Glyphs and stems take the
/// painter's brush (see `SetInk`), and the painter is left as it was. Measuring needs no painter; a width is that of
/// the ink, in pixels, at the size that is drawn. Main thread only.
class tStaffTruetype : public tStaffTruetypeBase {
public:
    /// Text sizes are in hundredths of a staff gap, before the style's own factor.
    static constexpr int cDefaultTextSize = 180;

    explicit tStaffTruetype(tTTFStyle aTTFStyle);
    tTTFStyle TTFStyle() const { return fTTFStyle; }

    // Notes and rests

    /// The head, stem, flag, accidental and dot of a note that has been laid out. A beamed note gets no stem.
    /// `aOffsetDot` lifts the dot off a staff line, and `aDotShift` moves it clear of the other notes of a chord.
    void DrawFullNote(QPainter& aPainter, const tNote& aNote, tStemDirection aStemDirection, bool aOffsetDot,
                      tNoteHeadStyle aHeadStyle, QPoint aDotShift = {}) const;
    /// A head centred on the point, with its stem and flag. A whole head starts where a filled one would.
    void DrawNoteWStem(QPainter& aPainter, int aNoteX, int aNoteY, tNoteValue aNoteValue, tNoteHeadStyle aHeadStyle,
                       tStemDirection aStemDirection, QPoint aStemOrigin) const;
    /// A stem of the value's own length.
    void DrawStemAndFlags(QPainter& aPainter, QPoint aStemOrigin, tNoteValue aNoteValue, bool aStemUp) const;
    void DrawStemTo(QPainter& aPainter, QPoint aStemOrigin, int aPixelTo) const;
    /// `aY` is the middle line, also for the whole rest, which hangs from the line above it.
    void DrawRest(QPainter& aPainter, double aX, double aY, tNoteValue aNoteValue) const;
    void DrawFullRest(QPainter& aPainter, double aX, double aY, tNoteValue aNoteValue, bool aDotted) const;
    void DrawDot(QPainter& aPainter, double aX, double aY) const;
    /// One red pixel, to see where a point falls.
    static void DrawRedDot(QPainter& aPainter, double aX, double aY);

    /// Warns and gives 0 for a combination that has no glyph.
    double GetNoteHeadWidth(tNoteValue aNoteValue, tNoteHeadStyle aNoteHeadStyle, bool aIsRest) const;
    /// How far a flag reaches to the right of the head.
    int GetFlagWidth(bool aStemUp) const;
    /// `aOwnStemUp` is for a note that is not beamed: its dot stands clear of a flag that hangs down beside it.
    double GetDotOffsetXToNote(tNoteValue aNoteValue, bool aOwnStemUp = false) const;
    double GetDotOffsetXToRest(tNoteValue aNoteValue) const;
    /// From the centre of the head to the stem's origin, in hundredths of a staff gap.
    QPoint GetStemStartpointOffset(tNoteHeadStyle aHeadStyle, tStemDirection aStemDirection) const;
    /// The same in pixels, and fitted so that the stem's outer edge meets the edge of the head.
    QPoint GetStemStartpointOffsetScaled(tNoteHeadStyle aHeadStyle, tStemDirection aStemDirection) const;
    /// In hundredths of a staff gap.
    int GetStemLength(tNoteValue aNoteValue, bool aStemUp) const;
    int StemThickness() const;
    /// What `DrawStemTo` covers: whole columns of pixels, ending half a thickness short of both points.
    QRectF StemRect(QPoint aStemOrigin, int aPixelTo) const;

    // Signs

    /// `aY` is the line that the clef marks, and the middle line for the percussion clefs.
    void DrawClef(QPainter& aPainter, int aX, int aY, tClefType aClefType) const;
    /// `aAccidental` is the code of a `tAccidental`, such as `cFlat`; any other value draws nothing.
    void DrawAccidental(QPainter& aPainter, double aX, double aY, int aAccidental, double aScale = 1,
                        bool aDrawExtraNatural = false) const;
    /// Outside a staff: with the middle of its ink on the point.
    void DrawAccidentalCentered(QPainter& aPainter, QPointF aCenter, int aAccidental) const;
    /// Starts at `aX`, with both numbers centred on each other. `aY` is the middle line.
    void DrawTimeSignature(QPainter& aPainter, int aX, int aY, int aUp, int aDown) const;
    /// The number's last digit, centred on `aX` and standing on `aY`.
    void DrawTupletNumber(QPainter& aPainter, int aX, int aY, int aNumber) const;

    int ClefWidth(tClefType aClefType) const;
    int AccidentalWidth(int aAccidental) const;
    /// With the natural that may stand before it.
    double AccidentalWidth(const tAccidental& aAccidental) const;
    /// How far left of its head the ink of a note's sign reaches, with the natural that may stand before it, when
    /// the sign stands next to the head.
    double AccidentalReach(const tAccidental& aAccidental) const;
    /// How far above and below its head the ink of a note's sign reaches, with the natural that may stand before it.
    std::pair<double, double> AccidentalInkHeight(const tAccidental& aAccidental) const;
    int TimeSignatureWidth(int aUp, int aDown) const;

    int TonicToneWidth() const;
    int FirstToneWidth() const;
    /// The tonic tones with their parentheses.
    int TonicTonesWidth(bool aDoubleAccidentals) const;
    /// The room before the head of a tonic tone that has this accidental.
    double TonicTonesOffset(const tAccidental& aAccidental) const;

    // Text

    /// One line whose box has its top left corner at the point. "{b}" stands for a flat sign.
    /// A size of 0 or less means the default.
    void DrawText(QPainter& aPainter, double aX, double aY, const QString& aText, QRgb aColor,
                  int aScaledSize = cDefaultTextSize, QFont::Weight aWeight = QFont::Normal) const;
    double TextWidth(const QString& aText, int aScaledSize = cDefaultTextSize,
                     QFont::Weight aWeight = QFont::Normal) const;
    /// The height of the box in which `DrawText` sets a line.
    double TextHeight(int aScaledSize = cDefaultTextSize) const;
    tTextFont TextFont(int aScaledSize = cDefaultTextSize, QFont::Weight aWeight = QFont::Normal) const;

    /// The texts that a reader must make out at every zoom, labels and chord symbols, are set no smaller than this
    /// font size, in pixels. At 0, the default, they follow the gap as every other text does.
    double LeastTextSize() const { return fLeastTextSize; }
    void SetLeastTextSize(double aPixels) { fLeastTextSize = aPixels; }
    /// `aScaledSize`, or the smallest larger size whose font reaches the least text size.
    int ReadableTextSize(int aScaledSize = cDefaultTextSize) const;

    /// The note's chord symbol, from the note's x and with the top of its text at `aRowTop`.
    /// Nothing is drawn for a note without a chord quality or with a label.
    void DrawChordSymbol(QPainter& aPainter, const tNote& aNote, int aRowTop, QRgb aColor) const;
    /// A chord symbol is enlarged as a whole, so that its smallest text reaches the least text size: 1 or more.
    double ChordSymbolScale() const;

private:
    class tChordSymbolWriter;

    /// The ink around the glyph's origin, in pixels, at the style's size for it times `aScale`.
    QRectF Ink(tGlyph aGlyph, double aScale = 1) const;
    void DrawGlyph(QPainter& aPainter, tGlyph aGlyph, QPointF aOrigin, double aScale = 1) const;
    void DrawGlyphCentered(QPainter& aPainter, tGlyph aGlyph, QPointF aPoint, double aScale = 1) const;
    /// The digits of a time signature in pixels, with their ink starting at x = 0.
    QPainterPath NumberOutline(int aNumber) const;
    /// From an accidental's reference point to the left edge of its note.
    double AccidentalDistance(int aAccidental) const;
    double ExtraNaturalWidth() const;

    /// A flat inside a line of text: the scale that it is drawn at, its ink around its origin, and the room that it
    /// takes in the line.
    struct tTextFlat {
        double Scale;
        QRectF Ink;
        double Advance;
    };
    tTextFlat TextFlat(const tTextFont& aFont) const;

    tTTFStyle fTTFStyle;
    const tNotationStyle& fStyle;
    const tMusicFont& fFont;
    tGlyphImages fGlyphImages;
    double fLeastTextSize = 0;
};

/// Null for `ttNone`.
std::unique_ptr<tStaffTruetype> CreateStaffTrueType(tTTFStyle aStyle);

/// The renderer that the controls share. It may be null, and each user sets its staff gap before drawing.
extern std::unique_ptr<tStaffTruetype> gStaffTrueType;
/// Replaces the shared renderer unless it has this style already. `ttNone` leaves none.
void SetStaffTrueTypeStyle(tTTFStyle aStyle);

} // namespace velkora
