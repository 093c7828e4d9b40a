#pragma once

#include "controls/buttons/SkinBtnGlyph.h"
#include "foundation/core/Geometry.h"
#include "music/notes/NoteValue.h"

namespace velkora {

/// The base of the buttons that show notes or rests. Its drawing routines are for use inside `PaintGlyphs`.
class tCtrlSkinBtnNoteBase : public tCtrlSkinBtnGlyph {
protected:
    explicit tCtrlSkinBtnNoteBase(QWidget* aParent, const char* aClassName = "tCtrlSkinBtnNoteBase",
                                  double aScaleFactor = 1);

    /// A note with its stem up.
    static void DrawNoteSymbol(QPainter& aPainter, int aX, int aY, tNoteValue aValue, bool aDotted = false);
    /// Half and whole rests get the bit of staff line that tells them apart.
    static void DrawRestSymbol(QPainter& aPainter, tNoteValue aValue, bool aDotted, int aX, int aY);
    /// A tuplet bracket along the left, top and right edges.
    static void DrawBracketLines(QPainter& aPainter, const tRect& aRect);
    /// The number 3, 5 or 7; 1 for a type that is no tuplet.
    static void DrawTupletSymbol(QPainter& aPainter, int aX, int aY, tNoteType aType);
    /// Notes of one value, beamed when they are eighths or shorter.
    static void DrawNoteGroup(QPainter& aPainter, int aY, tNoteValue aValue, const std::vector<int>& aXPositions);
};

/// Shows one note or rest, or a tuplet of them.
class tCtrlSkinBtnNote : public tCtrlSkinBtnNoteBase {
public:
    tCtrlSkinBtnNote(QWidget* aParent, tNoteValue aNoteValue, tNoteType aNoteType, bool aRest, double aScaleFactor = 1);

protected:
    void PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const override;

private:
    int Scaled(int aLength) const;
    tRect TupletBracket(int aTop, int aWidth) const;
    void PaintTupletRest(QPainter& aPainter) const;
    void PaintTupletNotes(QPainter& aPainter, const tStaffTruetype& aRenderer) const;
    void PaintOmissionDots(QPainter& aPainter, int aY) const;

    tNoteValue fNoteValue;
    tNoteType fNoteType;
    bool fRest;
    double fScaleFactor;
};

/// Shows a rhythm pattern. When it is beamed, all notes take the value of the first.
class tCtrlSkinBtnNoteList : public tCtrlSkinBtnNoteBase {
public:
    tCtrlSkinBtnNoteList(QWidget* aParent, tNoteValueArray aNoteValues, bool aIsBeamed);

protected:
    void PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const override;

private:
    tNoteValueArray fNoteValues;
    bool fIsBeamed;
};

} // namespace velkora
