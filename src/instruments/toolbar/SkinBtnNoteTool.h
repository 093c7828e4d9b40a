#pragma once

#include "controls/buttons/SkinBtnNote.h"
#include "instruments/toolbar/NoteToolElement.h"

namespace velkora {

/// The button of a note tool, which shows the tool's symbol. It does not take the focus.
class tCtrlSkinBtnNoteTool : public tCtrlSkinBtnNoteBase {
public:
    tCtrlSkinBtnNoteTool(QWidget* aParent, tNoteToolElement aTool);

    tNoteToolElement NoteToolElement() const { return fNoteToolElement; }

protected:
    void PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const override;

private:
    /// The larger of two lengths, or the smaller on a low button.
    int Either(int aNormal, int aSmall) const;
    QPoint Center() const { return {width() / 2, height() / 2}; }
    QRgb SymbolColor() const;

    void PaintNoteType(QPainter& aPainter, tStaffTruetype& aRenderer) const;
    void PaintRestNoteToggle(QPainter& aPainter, tStaffTruetype& aRenderer) const;
    void PaintTie(QPainter& aPainter, tStaffTruetype& aRenderer) const;
    void PaintIcon(QPainter& aPainter) const;

    tNoteToolElement fNoteToolElement;
};

} // namespace velkora
