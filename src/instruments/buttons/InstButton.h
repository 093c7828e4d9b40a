#pragma once

#include "foundation/core/Lists.h"
#include "instruments/base/InstLimited.h"
#include "instruments/buttons/SkinBtnFramed.h"

namespace velkora {

/// The base of the instruments that are made of answer buttons. It takes the height that its buttons need, and raises
/// `OnResize` when that changes. The left and right contents margins stay free; set them before the size.
class tInstButton : public tInstLimited {
public:
    int ButtonCount() const { return CountOf(fBtnList); }
    /// Throws for an index that has no button.
    tCtrlSkinBtnFramed& Button(int aIndex) const { return *At(fBtnList, aIndex); }
    /// A negative index is the first button. One without a visible button does nothing.
    void SetFocusedButton(int aIndex);
    /// Presses the button that has the shortcut. False when none has.
    bool ProcessKeyboardShortcut(const tKeyboardShortCut& aShortCut);

    /// The skin of all buttons; borrowed.
    void SetButtonLayoutHost(const tSkinBtnHost* aSkin);
    /// Shared by all buttons. The layout may change the font size.
    tSBTextSettings& ButtonTextSettings() { return fButtonTextSettings; }
    /// Between the buttons, and above them.
    int ButtonBorderSpacing() const { return fBtnBorderSpacing; }
    void SetButtonBorderSpacing(int aValue);
    int FrameThickness() const { return fFrameThickness; }
    void SetFrameThickness(int aValue);
    /// Centres a single row.
    void SetButtonAlignCenter(bool aValue) { fButtonAlignCenter = aValue; }

    /// Ignores the height.
    void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;
    int MinimumHeight() const override { return fForcedHeight; }
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    void SetSafeSideMargin(int aValue) override;
    void SetSafeBottomMargin(int aValue) override;
    /// Without a manager there are no buttons.
    void SetInstrumentManager(tMngrBase* aManager) override;
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    /// `aElement` names the instrument to `OnTabAction`.
    tInstButton(tInstrumentType aInstrumentType, tVisibleElement aElement, QWidget* aParent);

    const std::vector<tCtrlSkinBtnFramed*>& Buttons() const { return fBtnList; }
    /// Safe inside a handler of a button that goes.
    void SetButtonCount(int aCount);
    virtual tCtrlSkinBtnFramed* CreateButton() { return new tCtrlSkinBtnFramed(this, &fButtonTextSettings); }

    virtual void ButtonClick(int /*aIndex*/) {}
    virtual void ButtonMouseDown(int /*aIndex*/, Qt::MouseButton /*aButton*/) {}
    virtual void ButtonMouseUp(int /*aIndex*/, Qt::MouseButton /*aButton*/) {}
    /// Only a release that belongs to a press on the same button is reported.
    virtual void ButtonSpaceKey(int /*aIndex*/, bool /*aIsDown*/) {}
    /// The button to which an arrow key leads, or -1. Here left and right stay in the row, up is the next button and
    /// down the one before.
    virtual int FindNeighbour(int aIndex, tButtonNavigation aArrow) const;

    /// Places the buttons, and takes the height that they need.
    void UpdateLayout();
    /// Answers that height. Here: rows of equal buttons.
    virtual int ArrangeButtons();
    virtual void UpdateFontSize(bool aNarrow);
    virtual void UpdateButtonHeight(int aRowCount);
    virtual bool GetShowCaption() const { return true; }

    /// A size for normal screens, which small ones reduce.
    double AdaptedFontSize(double aSize) const;
    /// Follows `aLines` lines of a button's text.
    int ScaledButtonHeight(double aLines) const;
    /// The lines of a button in a layout of that many rows.
    static double ButtonLines(int aRowCount, double aInSingleRow);
    /// The width that the widest caption needs. A very wide caption shrinks the font.
    int CalculateButtonWidth(bool aNarrow);
    int LongestCaption() const;
    int GetButtonsTop() const;
    /// What the safe area adds below a layout that leaves this gap.
    int SafeAreaBelow(int aGap) const { return std::max(0, SafeBottomMargin() - aGap); }

    void Resized() override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;
    // The surface between the buttons has no tones.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

    tSBTextSettings fButtonTextSettings{{0xFFEEEEEE, 0xFFC0C0C0, 0xFF808080, 0xFFEEFFEE}};
    int fButtonHeight = 0;
    int fForcedHeight = 0;

private:
    void AddButton();
    void DoButtonNavigation(int aIndex, tButtonNavigation aNavigation, bool aIsKeyDownEvent);

    const tVisibleElement fElement;
    std::vector<tCtrlSkinBtnFramed*> fBtnList;
    const tSkinBtnHost* fButtonLayoutHost = nullptr;
    int fBtnBorderSpacing = 0;
    int fFrameThickness = tCtrlSkinBtnFramed::cDefaultFrameThickness;
    bool fButtonAlignCenter = false;
    /// The button on which the space bar went down.
    int fSpaceButton = -1;
};

} // namespace velkora
