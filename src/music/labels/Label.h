#pragma once

#include "foundation/core/Geometry.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/Basic.h"
#include "music/labels/LabelTypes.h"

#include <QRgb>
#include <QString>

class QPainter;

namespace velkora {

inline constexpr QRgb cCorrectColor = 0xFF69B547;
inline constexpr QRgb cWrongColor = 0xFFFF4F55;

tLabelStyle QuestionRelationToLabelStyle(tQuestionRelation aQrel);

/// A short text on a score. A label places itself and draws its frame; the staff measures and draws the text.
class tLabelBase {
public:
    explicit tLabelBase(QString aCaption = {});
    tLabelBase(const tLabelBase&) = delete;
    tLabelBase& operator=(const tLabelBase&) = delete;
    virtual ~tLabelBase() = default;

    /// Copies the caption, rectangle, padding, horizontal alignment, framing, and the colours of text and frame.
    virtual void Assign(const tLabelBase& aLabelBase);

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aCaption) { fCaption = aCaption; }
    tLabelStyle Style() const { return fStyle; }
    /// Also sets the colours that the style has.
    virtual void SetStyle(tLabelStyle aStyle);

    tHorizontalAlignment HorizontalPosition() const { return fHorizontalPosition; }
    void SetHorizontalPosition(tHorizontalAlignment aValue);
    tVerticalAlignment VerticalPosition() const { return fVerticalPosition; }
    void SetVerticalPosition(tVerticalAlignment aValue);

    /// In percent of the line height.
    int TextSize() const { return fTextSize; }
    void SetTextSize(int aValue) { fTextSize = aValue; }
    /// In percent of the line height.
    int PadX() const { return fPadX; }
    void SetPadX(int aValue) { fPadX = aValue; }
    /// In pixels.
    int PadY() const { return fPadY; }
    void SetPadY(int aValue) { fPadY = aValue; }
    bool Framed() const { return fFramed; }
    void SetFramed(bool aValue) { fFramed = aValue; }
    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue) { fVisible = aValue; }
    bool AlignWithSimilarLabels() const { return fAlignWithSimilarLabels; }
    void SetAlignWithSimilarLabels(bool aValue) { fAlignWithSimilarLabels = aValue; }
    QRgb TextColor() const { return fTextColor; }
    void SetTextColor(QRgb aValue) { fTextColor = aValue; }
    QRgb FrameColour() const { return fFrameColour; }
    QRgb FrameFillColour() const { return fFrameFillColour; }

    const tRect& LabelRect() const { return fRect; }
    /// The top left corner of the text.
    int TextX() const { return fX; }
    int TextY() const { return fY; }

    /// Puts the left edge there, and widens the label to at least twice PadX in pixels, until it is next measured.
    void MoveX(int aNewX);
    void MoveY(int aNewY);
    /// Moves the label sideways without changing its measured width.
    void SetLeft(int aLeft);
    void CenterOn(int aX);

    /// Fit the rectangle to the size of the caption, which only the notation's renderer can measure.
    void CalcXPos(int aTextWidth, int aLineHeight);
    void CalcYPos(int aTextHeight);
    virtual void DoRender(QSize aTextSize, int aLineHeight, bool aIsJazzFont);
    void DrawFrame(QPainter& aCanvas) const;

    /// Returns the bytes written.
    int WriteToStream(tStream& aStream) const;
    /// False when the record is cut short.
    bool ReadFromStream(tStream& aStream, bool& aHasUnknownData);

protected:
    static constexpr QRgb cBlack = 0xFF000000;
    static constexpr QRgb cWhite = 0xFFFFFFFF;

    tLabelBase(QString aCaption, tHorizontalAlignment aHorizontalPosition, tVerticalAlignment aVerticalPosition);

    virtual void AlignHorizontally() {}
    virtual void AlignVertically() {}
    void SetFrameFillColour(QRgb aValue) { fFrameFillColour = aValue; }

private:
    int StyleAsV8() const;
    bool SetStyleFromV8(int aV8Style);
    bool SetAlignFromV8(int aV8AlignH, int aV8AlignV);

    QString fCaption;
    int fX = 2;
    int fY = 2;
    tRect fRect{0, 0, 10, 10};
    int fPadX = 60;
    int fPadY = 1;
    int fTextSize = 180;
    tHorizontalAlignment fHorizontalPosition = tHorizontalAlignment::haLeft;
    tVerticalAlignment fVerticalPosition = tVerticalAlignment::vaTop;
    tLabelStyle fStyle = tLabelStyle::lsNone;
    QRgb fFrameColour = 0;
    QRgb fFrameFillColour = cWhite;
    QRgb fTextColor = cBlack;
    bool fFramed = false;
    bool fVisible = true;
    bool fAlignWithSimilarLabels = false;
};

/// A text shown with a note, coloured by the note's evaluation.
class tLabelNote final : public tLabelBase {
public:
    explicit tLabelNote(QString aCaption = {});

    void SetStyle(tLabelStyle aStyle) override;
    void DoRender(QSize aTextSize, int aLineHeight, bool aIsJazzFont) override;

    bool BelowNote() const { return VerticalPosition() == tVerticalAlignment::vaBottom; }
    /// The label stands in one line with the others of its stave, instead of following its note up and down.
    bool AlignOnStave() const { return AlignWithSimilarLabels(); }
    void SetAlignOnStave(bool aValue) { SetAlignWithSimilarLabels(aValue); }
    void SetTop(int aTop) { MoveY(aTop); }
};

/// A label that aligns itself within an area whose corner is the origin.
class tLabelInArea : public tLabelBase {
public:
    using tLabelBase::tLabelBase;

    /// From another such label, this also takes the vertical alignment and the area.
    void Assign(const tLabelBase& aLabelBase) override;

protected:
    int AreaWidth() const { return fAreaWidth; }
    void SetAreaWidth(int aValue);
    int AreaHeight() const { return fAreaHeight; }
    void SetAreaHeight(int aValue);

    void AlignHorizontally() final;
    void AlignVertically() final;

private:
    int fAreaWidth = 0;
    int fAreaHeight = 0;
};

/// The title of a page.
class tLabelPage final : public tLabelInArea {
public:
    explicit tLabelPage(QString aCaption = {});

    int PageWidth() const { return AreaWidth(); }
    void SetPageWidth(int aValue) { SetAreaWidth(aValue); }
    int PageHeight() const { return AreaHeight(); }
    void SetPageHeight(int aValue) { SetAreaHeight(aValue); }
    void SetPageSize(int aWidth, int aHeight);
};

/// The name of a stave.
class tLabelStave final : public tLabelInArea {
public:
    explicit tLabelStave(QString aCaption = {});

    int StaveWidth() const { return AreaWidth(); }
    void SetStaveWidth(int aValue) { SetAreaWidth(aValue); }
    int StaveHeight() const { return AreaHeight(); }
    void SetStaveHeight(int aValue) { SetAreaHeight(aValue); }
};

} // namespace velkora
