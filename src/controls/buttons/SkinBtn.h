#pragma once

#include "controls/base/CtrlBase.h"
#include "controls/buttons/SkinBtnHost.h"

#include <QImage>
#include <QPointer>

namespace velkora {

/// Where a button stands among adjoining ones. Only the outer corners of the group are rounded.
enum class tButtonPosInGroup : std::uint8_t {
    pigAlone,
    pigLeft,
    pigMiddleHoriz,
    pigRight,
    pigTop,
    pigMiddleVert,
    pigBottom
};

/// The position of a button in a row of `aCount`.
tButtonPosInGroup PosInRow(int aIndex, int aCount);

/// Whether `aWidget` is a drawn button of `aPart`'s own, which the keyboard must reach as it reaches a pushed one. A
/// button inside another control, one of ours or one that takes the keyboard itself as a list does, is that
/// control's to answer for.
bool IsOwnDrawnButton(const QWidget& aWidget, const QWidget& aPart);
/// Makes each of the window's own drawn buttons a tab stop, for a window whose Tab follows its chain of controls.
void MakeOwnDrawnButtonsTabStops(QWidget& aWindow);

enum class tButtonNavigation : std::uint8_t {
    bnNone,
    bnLeftArrow,
    bnRightArrow,
    bnUpArrow,
    bnDownArrow,
    bnTabFwd,
    bnTabBwd,
    bnSpace,
    bnReceiveFocus
};

/// `aButtonID` is the button's tag.
using tButtonNavigationEvent = std::function<void(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)>;

/// A button drawn from a skin or, without one, from a strip of pictures; with an icon and a caption on top.
/// Pictures have twice the logical resolution. The skin and the text settings are borrowed and must outlive the button.
/// The hint is the widget's tool tip. A new button measures 80 by 30.
class tCtrlSkinBtnBase : public tCtrlBase {
public:
    /// Text settings given here take the place of the skin's, so that a group of buttons can share one object.
    explicit tCtrlSkinBtnBase(QWidget* aParent = nullptr, const tSBTextSettings* aTextSettings = nullptr);

    const tSkinBtnHost* SkinBtnHost() const { return fSkinBtnHost; }
    void SetSkinBtnHost(const tSkinBtnHost* aSkin) { Change(fSkinBtnHost, aSkin); }
    /// Null when the button has neither its own nor a skin.
    const tSBTextSettings* TextSettings() const;
    tButtonPosInGroup ButtonPosInGroup() const { return fButtonPosInGroup; }
    void SetButtonPosInGroup(tButtonPosInGroup aPosition) { Change(fButtonPosInGroup, aPosition); }

    const QString& Text() const { return fText; }
    void SetText(const QString& aText) { Change(fText, aText); }
    /// A second line, always in the normal colour, starting `TextAdditionalYpos` below the top of the caption's box.
    const QString& TextAdditional() const { return fTextAdditional; }
    void SetTextAdditional(const QString& aText) { Change(fTextAdditional, aText); }
    void SetTextAdditionalYpos(int aYpos) { Change(fTextAddY, aYpos); }

    /// A checked button looks pressed. A click does not change it.
    bool Checked() const { return fChecked; }
    void SetChecked(bool aChecked) { Change(fChecked, aChecked); }

    /// The strip: normal, down, hover and disabled, side by side.
    const QImage& Image() const { return fButtonImage; }
    void SetImage(const QImage& aStrip);
    void SetImageScaling(double aScaling) { Change(fImageScaling, aScaling); }
    /// Fills the button with a part of 48 pixels, whose middle 8 are stretched.
    void SetStretchImage(bool aStretch) { Change(fStretchButtonImage, aStretch); }

    const QImage& IconImage() const { return fIconImage; }
    void SetIconImage(const QImage& aIcon);
    /// From the centre of the button.
    void SetIconImageOffset(QPointF aOffset) { Change(fIconImageOffset, aOffset); }
    void SetIconImageScaling(double aScaling) { Change(fIconImageScaling, aScaling); }

    /// From the button's edges in to the focus mark.
    void SetFocusRectIndent(const QMarginsF& aIndent) { Change(fFocusRectIndent, aIndent); }
    /// A button among a screen's widgets: Tab reaches it as it reaches them and goes on past it. A click leaves the
    /// keyboard where it was. Space and Return press a button that has the keyboard, a tab stop or not.
    void SetTabStop(bool aTabStop);

    /// The button takes over the action's text, tool tip, shortcuts and its checked, enabled and visible states.
    /// A click triggers the action, unless the button has an `OnClick` of its own.
    QAction* Action() const { return fAction; }
    void SetAction(QAction* aAction);
    /// The action's text becomes the hint in place of the caption.
    void SetActionTextLinksToHint(bool aValue);

    /// The size of one part of a four-part strip, plus the offsets.
    void SetButtonSizeFromImage(double aWidthOffset, double aHeightOffset);
    /// Fits the width to the caption on one line. Does nothing without a caption or text settings.
    void SetButtonWidthFromText(int aMinWidth);

    void Click() override;
    /// In a layout the button asks for the size that it was last given.
    QSize sizeHint() const override { return size(); }

    /// Reports the arrow keys, Tab and space. A focused button takes these keys also without a handler, but Tab: that
    /// goes on to the next control unless a handler is there to move the keyboard.
    tButtonNavigationEvent OnButtonNavigation;

protected:
    struct tImagePart {
        int Offset;
        int Width;
    };
    /// The columns of the strip that show a state.
    virtual tImagePart GetButtonImageOffset(tSkinState aState) const;
    virtual Qt::Alignment GetTextHorizAlign() const;
    /// The space that the wrapped caption covers. Needs text settings.
    QRectF CaptionRect() const;

    void InternalPaint(QPainter& aPainter) override;
    bool TakesTabKey() const override { return !fTabStop && OnButtonNavigation; }
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void actionEvent(QActionEvent* aEvent) override;

private:
    tButtonNavigation Classify(const QKeyEvent& aEvent) const;
    void MirrorAction();

    QRectF CaptionBox() const;
    void PaintStrip(QPainter& aPainter, tSkinState aState) const;
    void PaintIcon(QPainter& aPainter) const;
    void PaintCaption(QPainter& aPainter, tSkinState aState) const;

    const tSkinBtnHost* fSkinBtnHost = nullptr;
    const tSBTextSettings* fTextSettings;
    tButtonPosInGroup fButtonPosInGroup = tButtonPosInGroup::pigAlone;
    QString fText;
    QString fTextAdditional;
    int fTextAddY = 0;
    bool fChecked = false;
    QImage fButtonImage;
    double fImageScaling = 1;
    bool fStretchButtonImage = false;
    QImage fIconImage;
    QPointF fIconImageOffset;
    double fIconImageScaling = 1;
    QMarginsF fFocusRectIndent{4, 4, 4, 4};
    QPointer<QAction> fAction;
    bool fActionTextLinksToHint = false;
    bool fSpaceIsDown = false;
    bool fTabStop = false;
};

/// The button of the screens. It does not take the focus.
class tCtrlSkinBtn : public tCtrlSkinBtnBase {
public:
    using tCtrlSkinBtnBase::tCtrlSkinBtnBase;
};

/// The button inside other controls. It takes the focus.
class tCtrlSkinBtnInternal : public tCtrlSkinBtnBase {
public:
    explicit tCtrlSkinBtnInternal(QWidget* aParent = nullptr, const tSBTextSettings* aTextSettings = nullptr);
};

/// A toggle whose strip has five parts: off, on, hover while on, hover while off, disabled.
class tCtrlSkinBtn5State : public tCtrlSkinBtnBase {
public:
    using tCtrlSkinBtnBase::tCtrlSkinBtnBase;

protected:
    tImagePart GetButtonImageOffset(tSkinState aState) const override;
};

} // namespace velkora
