#pragma once

#include "foundation/core/Enums.h"
#include "instruments/toolbar/SkinBtnNoteTool.h"

#include <QPointer>

#include <functional>

namespace velkora {

class tVMNoteToolbar;

/// Shows the visible tools of a model as a row of buttons along the bottom of a host, and keeps the row laid out.
/// The buttons belong to the host. The toolbar, the host and the model may be destroyed in any order.
class tNoteToolbar : public QObject {
public:
    /// Takes over the model's `OnCanFitToolCount`, `OnButtonsChanged` and `OnSetHelpHint`.
    tNoteToolbar(QWidget& aButtonParent, const tSkinBtnHost* aSkinBtnHost, tVMNoteToolbar& aVMNoteToolbar);
    ~tNoteToolbar() override;

    /// Null once the host is gone.
    tCtrlSkinBtnNoteTool* GetNoteToolButton(tNoteToolElement aTool) const { return fToolButtons[aTool]; }

    /// A floating toolbar, which it is at first, goes where `DoFitFloatingBar` asks.
    bool Floating() const { return fFloatingToolbar; }
    void SetFloating(bool aValue);
    /// For the staff's `OnFitFloatingBar`: the top of the row, and the width to leave free at the right. Either counts
    /// only above 0.
    void DoFitFloatingBar(int aPosition, int aRightMargin);

    /// The height of the band along the host's bottom that the row takes when it lies there; 0 without a visible
    /// tool.
    int BandHeight() const;

    int SafeSideMargin() const { return fSafeSideMargin; }
    void SetSafeSideMargin(int aValue) { fSafeSideMargin = aValue; }

    /// After a change of `BandHeight`.
    std::function<void(int aBandHeight)> OnBandChanged;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    int SideMargin() const;
    bool CanFitToolCount(int aCount) const;
    std::vector<tCtrlSkinBtnNoteTool*> VisibleButtons() const;
    int ButtonWidth(const std::vector<tCtrlSkinBtnNoteTool*>& aButtons) const;
    void ArrangeButtons();

    QPointer<QWidget> fParent;
    QPointer<tVMNoteToolbar> fModel;
    tEnumArray<cLastNoteTool, QPointer<tCtrlSkinBtnNoteTool>> fToolButtons;
    bool fFloatingToolbar = true;
    int fFloatingToolbarPosition = -1;
    int fFloatingToolbarRightMargin = -1;
    int fSafeSideMargin = 0;
    int fBandHeight = 0;
};

} // namespace velkora
