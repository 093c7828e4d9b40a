#pragma once

#include <QWidget>

namespace velkora {

/// The base of every control that paints itself. It paints in logical units, into Qt's own back buffer.
/// No exception leaves its event handlers: each is reported, and the control stays usable.
class tCtrlDoubleBuffer : public QWidget {
public:
    explicit tCtrlDoubleBuffer(QWidget* aParent = nullptr);

    /// A number that is free for the owner to use.
    int Tag() const { return fTag; }
    void SetTag(int aTag) { fTag = aTag; }

    void FullRepaint() { update(); }

    /// A margin on every side, in logical units, that takes the pointer as the control does and shows nothing: the
    /// widget reaches that far beyond what it draws, as far as its parent lets it. For controls that draw into
    /// `TargetRect`. Changing it leaves what is drawn in place.
    int TouchTargetExpansion() const { return fTouchTargetExpansion; }
    void SetTouchTargetExpansion(int aMargin);
    /// Places what the control draws; the widget itself is larger by the touch target expansion.
    void SetDrawnGeometry(const QRect& aRect) { setGeometry(aRect.marginsAdded(TouchMargins())); }

    /// The focus came by a click, so no focus mark shows; keyboard use clears it.
    bool DisableFocusEffect() const { return fDisableFocusEffect; }
    void SetDisableFocusEffect(bool aValue) { Change(fDisableFocusEffect, aValue); }

protected:
    /// Draws the content into `TargetRect`. The painter smooths edges and pictures.
    virtual void InternalPaint(QPainter& aPainter);
    /// Where the content goes: the widget without its touch target expansion.
    QRectF TargetRect() const { return rect().marginsRemoved(TouchMargins()); }

    /// Stores a property and repaints, unless it has that value already. True when it changed.
    template <class tValue>
    bool Change(tValue& aField, const std::type_identity_t<tValue>& aValue)
    {
        if (aField == aValue)
            return false;
        aField = aValue;
        FullRepaint();
        return true;
    }

    /// The control has the focus, and got it or has since been used by the keyboard.
    bool ShowsFocusMark() const { return hasFocus() && !fDisableFocusEffect; }

    /// True sends Tab and Shift+Tab to `keyPressEvent`. Otherwise Qt moves the focus before the control sees them.
    virtual bool TakesTabKey() const { return false; }

    bool event(QEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;

private:
    QMargins TouchMargins() const;

    int fTag = 0;
    int fTouchTargetExpansion = 0;
    bool fDisableFocusEffect = false;
};

} // namespace velkora
