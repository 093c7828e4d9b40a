#pragma once

#include "controls/base/CtrlBase.h"
#include "foundation/time/Timer.h"

#include <QPointer>

#include <cstdint>

class QAbstractButton;

namespace velkora {

class tCtrlSkinBtnIcon;
struct tSkinBtnHost;

/// May replace the text that shows a value.
using tCustomTextEvent = std::function<void(int aValue, QString& aText)>;

/// Edits an integer: by two buttons that repeat faster and faster, by dragging up or down on the value, or by the
/// arrow keys, of which Up lowers it. At first it is 50, between 0 and 100.
class tCtrlStepperBase : public tCtrlBase {
public:
    /// Setting keeps within the limits, of which the minimum wins, and raises `OnValueChanged` for a change.
    int Value() const { return fValue; }
    void SetValue(int aValue);
    int ValueMin() const { return fValueMin; }
    void SetValueMin(int aMin);
    int ValueMax() const { return fValueMax; }
    void SetValueMax(int aMax);
    /// 0 counts as 1.
    int ValueStep() const { return fValueStep; }
    void SetValueStep(int aStep) { fValueStep = aStep == 0 ? 1 : aStep; }

    const QString& Text() const { return fText; }
    /// "%d" at first. Setting shows the formatted value, without asking the custom text, until the next change.
    const QString& FormatString() const { return fFormatString; }
    void SetFormatString(const QString& aFormat);
    void SetOnCustomText(tCustomTextEvent aEvent);

    void SetFontSize(double aSize) { Change(fFontSize, aSize); }
    /// Of the box that shows the value.
    void SetBackgroundColor(QRgb aColor) { Change(fBackgroundColor, aColor); }

    QSize sizeHint() const override { return fPreferredSize; }

    tNotifyEvent OnValueChanged;

protected:
    tCtrlStepperBase(QWidget* aParent, int aHeight);

    /// The room that each button takes at its end.
    virtual int ButtonWidth() const = 0;
    void StepBy(int aSteps);
    void StartRepeat(int aDirection);
    void StopRepeat() { fTimerRepeatClick.Stop(); }

    void InternalPaint(QPainter& aPainter) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    QRectF ValueBox() const;
    void MoveFrom(int aValue, std::int64_t aSteps);
    void RefreshText();
    void Repeat();
    void EndGestures();

    int fValue = 50;
    int fValueMin = 0;
    int fValueMax = 100;
    int fValueStep = 1;
    QString fFormatString = QStringLiteral("%d");
    tCustomTextEvent fOnCustomText;
    QString fText;
    double fFontSize = 16;
    QRgb fBackgroundColor = 0x6F000000;
    QSize fPreferredSize;
    double fMouseDownY = 0;
    /// Set during a drag.
    std::optional<int> fDragBeginValue;
    int fRepeatDirection = 0;
    tTimer fTimerRepeatClick;
};

/// The stepper with the theme's buttons, 100 by 25.
class tCtrlStepper : public tCtrlStepperBase {
public:
    explicit tCtrlStepper(QWidget* aParent = nullptr);

protected:
    int ButtonWidth() const override { return 25; }
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QAbstractButton* CreateButton(int aDirection);

    QAbstractButton* fMinusButton;
    QAbstractButton* fPlusButton;
};

enum class tStepperButtonStyle : std::uint8_t {
    sbsDefault,
    sbsPosInGroup ///< The buttons join the box.
};

/// The stepper with skin buttons, 100 by 22.
class tCtrlStepperCustom : public tCtrlStepperBase {
public:
    explicit tCtrlStepperCustom(QWidget* aParent = nullptr);

    const tSkinBtnHost* SkinBtnHost() const;
    void SetSkinBtnHost(const tSkinBtnHost* aSkin);
    tStepperButtonStyle ButtonStyle() const { return fButtonStyle; }
    void SetButtonStyle(tStepperButtonStyle aStyle);

protected:
    int ButtonWidth() const override;
    void resizeEvent(QResizeEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    /// Hands the parent's presses beside the stepper that fall on a button's touch target to that button.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    tCtrlSkinBtnIcon* CreateButton(int aDirection);
    void ArrangeButtons();
    void WatchParent();
    /// Whose touch target holds the point, given in the stepper's coordinates.
    tCtrlSkinBtnIcon* ButtonAt(QPointF aPoint) const;

    tCtrlSkinBtnIcon* fMinusButton;
    tCtrlSkinBtnIcon* fPlusButton;
    tStepperButtonStyle fButtonStyle = tStepperButtonStyle::sbsDefault;
    /// A widget gets no pointer events beyond its parent: the part of a touch target that lies beside the stepper
    /// is served from its parent.
    QPointer<QWidget> fWatchedParent;
    /// Takes the moves and the release of a press that began beside the stepper.
    QPointer<tCtrlSkinBtnIcon> fPressedBeside;
};

/// Keeps one stepper at least a distance above another, as far as their limits allow.
struct tStepperInterchange {
    QPointer<tCtrlStepperBase> StepperHigh;
    QPointer<tCtrlStepperBase> StepperLow;
    int MinDistance = 0;

    /// Moves the other one of the pair out of the way. Ignores any stepper outside the pair.
    void StepperChanged(const tCtrlStepperBase* aStepper) const;
};

} // namespace velkora
