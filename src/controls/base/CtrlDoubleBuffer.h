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

    /// The focus came by a click, so no focus mark shows; keyboard use clears it.
    bool DisableFocusEffect() const { return fDisableFocusEffect; }
    void SetDisableFocusEffect(bool aValue) { Change(fDisableFocusEffect, aValue); }

protected:
    /// Draws the content into `TargetRect`. The painter smooths edges and pictures.
    virtual void InternalPaint(QPainter& aPainter);
    QRectF TargetRect() const { return rect(); }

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
    int fTag = 0;
    bool fDisableFocusEffect = false;
};

} // namespace velkora
