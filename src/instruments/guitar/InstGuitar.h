#pragma once

#include "instruments/base/InstLimited.h"
#include "instruments/guitar/Fretboard.h"
#include "sound/profiles/ProfileString.h"

namespace velkora {

class tImagesGuitar;

enum class tGuitarOption : std::uint8_t { gtShowFrets, gtShowDotInlays, gtLeftHanded, gtStringTuning };
using tGuitarOptions = tEnumSet<tGuitarOption>;

/// The fretboard of any string instrument. A note that is entered on it remembers its string. Its height follows from
/// its strings, and the number of frets from its width. Its `Frames` must be a `tImagesGuitar`.
class tInstGuitar : public tInstLimited {
public:
    explicit tInstGuitar(QWidget* aParent = nullptr);

    /// The guitar's own copy, a six-string guitar at first. Setting it replaces the options too, and throws for null.
    const tProfileString& Profile() const { return fProfile; }
    void SetProfile(const tProfileString* aProfile);
    tGuitarOptions Options() const;
    void SetOptions(tGuitarOptions aValue);

    const tFretboard& Fretboard() const { return fFretboard; }
    /// Empty for a cell that does not exist.
    tRect CellRect(tFretCell aCell) const;
    /// Where a tone's marker stands in its cell, and where a second tone of the same cell stands.
    tRect MarkerRect(tFretCell aCell) const;
    tRect SecondMarkerRect(tFretCell aCell) const;
    /// The name of a string that is not played, as it is tuned: a string on a white key keeps its letter in any key.
    QString OpenStringName(int aString) const;

    /// From 12 to 24. The layout changes it until the first fret's width lies within its limits; 0 is no limit.
    int FretCount() const { return fFretboard.FretCount; }
    void SetFretCount(int aValue);
    void SetFretWidthMinimum(int aValue) { ChangeLayout(fFretWidthMin, aValue); }
    void SetFretWidthMaximum(int aValue) { ChangeLayout(fFretWidthMax, aValue); }
    /// The space behind the nut, and that after the last fret.
    void SetNutLeft(int aValue) { ChangeLayout(fNutLeft, aValue); }
    void SetFretRightSpace(int aValue) { ChangeLayout(fFretRightSpace, aValue); }

    int StringHeight() const { return fStringHeight; }
    void SetStringHeight(int aValue) { ChangeLayout(fStringHeight, aValue); }
    int FretBoardHeight() const { return fFretboard.StringCount() * fStringHeight; }
    void SetFretBoardHeight(int aValue) { SetStringHeight(aValue / fFretboard.StringCount()); }

    /// Ignores the height.
    void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;
    int MinimumHeight() const override;
    int MaximumHeight() const override;
    /// A very small screen takes the frame's picture away.
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;

    int GetLowestMidiTone() const override { return fFretboard.LowestTone(); }
    int GetHighestMidiTone() const override { return fFretboard.HighestTone(); }
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void Resized() override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;
    void SendInstEvent(tInstEvent aEvent, const tInstMsgData& aData = {}) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    const tImagesGuitar* GuitarFrames() const;
    QMargins Borders() const;
    int HeightWithRows(int aStringHeight) const;
    tRect StringRect(int aString) const;
    void TuneStrings();
    void ChangeLayout(int& aField, int aValue);
    void UpdateLayout();
    void LayOutFrets();
    std::optional<tFretCell> CellAt(tPoint aPoint) const;
    void PointAt(QPointF aPoint);
    bool UseScalePositioning() const;

    void PaintBoard(QPainter& aPainter, const tRect& aRect) const;
    void PaintStrings(QPainter& aPainter) const;
    void PaintFirstTone(QPainter& aPainter) const;
    void PaintTransposition(QPainter& aPainter) const;
    bool ShowsScaleDegrees() const;
    void PaintScaleDegrees(QPainter& aPainter) const;
    void PaintHighlights(QPainter& aPainter) const;
    /// Answers the cells that got a marker.
    std::vector<tFretCell> PaintTones(QPainter& aPainter) const;
    void PaintOpenString(QPainter& aPainter, int aString) const;
    void PaintDraggedTone(QPainter& aPainter) const;

    tProfileStringCustom fProfile;
    /// What the copy of a profile does not keep.
    bool fIsBowed = false;
    std::array<int, cMaxFret + 1> fDotInlayScheme{};

    tFretboard fFretboard;
    /// The nut's column, then the frets.
    std::vector<tRect> fFrets;
    std::optional<tFretCell> fMouseCell;
    int fFretRightSpace = 8;
    int fFretWidthMin = 64;
    int fFretWidthMax = 96;
    int fNutLeft = 32;
    int fStringHeight = 12;
};

} // namespace velkora
