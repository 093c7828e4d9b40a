/*
 * Lets the user edit a bounded integer by buttons, a vertical drag or the arrow keys. These paths
 * all end in SetValue, which clamps the value, rebuilds the shown text and raises the change
 * event. The base class holds the value, the repeat timer and the drag; the two derived classes
 * add the buttons, whose width leaves the value box between them. The custom one also filters its
 * parent's mouse events, because its touch targets reach beyond its own edges. A separate struct
 * keeps two steppers a distance apart by moving the one that did not change.
 */
#include "controls/inputs/Stepper.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/painting/Shapes.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Format.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace velkora {
namespace {

constexpr int cWidth = 100;
constexpr int cStandardHeight = 25;
constexpr int cCustomHeight = 22;

constexpr int cFirstRepeatMs = 500;
constexpr int cFastRepeatMs = 100;
constexpr double cRepeatSpeedUp = 0.9;
/// A drag of this length covers the whole range, whatever its size.
constexpr double cFullRangeDrag = 250;

constexpr int cCustomFontSize = 12;
constexpr double cSymbolScale = 0.6;
/// The small buttons take a press this far around them.
constexpr int cButtonTouchMargin = 4;
constexpr int cLoneButtonWidth = 16;
constexpr int cLoneButtonMargin = 3;
constexpr double cJoinedButtonAspect = 0.95;

/// A held button takes larger strides among large numbers.
int RepeatStride(int aValueInSteps)
{
    // Counts in steps, not units: 1000 with a step of 5 is 200 steps, so each repeat moves by 2
    // steps, or 10. Exactly 100 steps still gives 1, and so do negative counts.
    if (aValueInSteps >= 300)
        return 5;
    return aValueInSteps > 100 ? 2 : 1;
}

} // namespace

tCtrlStepperBase::tCtrlStepperBase(QWidget* aParent, int aHeight)
    : tCtrlBase(aParent)
    , fPreferredSize(cWidth, aHeight)
    , fTimerRepeatClick(cFirstRepeatMs, [this] { Repeat(); })
{
    // ButtonWidth is still pure virtual while this constructor runs, so nothing called from here
    // may ask for the value box.
    resize(fPreferredSize);
    setFocusPolicy(Qt::StrongFocus);
    RefreshText();
}

void tCtrlStepperBase::SetValue(int aValue)
{
    // The outer max lets the minimum win when the limits cross: with a minimum of 10 and a maximum
    // of 5 the result is 10.
    const int lValue = std::max(std::min(aValue, fValueMax), fValueMin);
    if (std::exchange(fValue, lValue) == lValue)
        return;
    RefreshText();
    Fire(OnValueChanged);
}

void tCtrlStepperBase::SetValueMin(int aMin)
{
    // The limit is stored first because SetValue clamps against it; a value already inside the
    // limits raises no event.
    fValueMin = aMin;
    if (fValue < aMin)
        SetValue(aMin);
}

void tCtrlStepperBase::SetValueMax(int aMax)
{
    fValueMax = aMax;
    if (fValue > aMax)
        SetValue(aMax);
}

void tCtrlStepperBase::SetFormatString(const QString& aFormat)
{
    fFormatString = aFormat;
    Change(fText, OSFormat(fFormatString, fValue));
}

void tCtrlStepperBase::SetOnCustomText(tCustomTextEvent aEvent)
{
    fOnCustomText = std::move(aEvent);
    RefreshText();
}

void tCtrlStepperBase::RefreshText()
{
    QString lText = OSFormat(fFormatString, fValue);
    Fire(fOnCustomText, fValue, lText);
    Change(fText, lText);
}

void tCtrlStepperBase::MoveFrom(int aValue, std::int64_t aSteps)
{
    // The product is formed in double, as steps times step size could overflow an int before the
    // limits apply.
    SetValue(Trunc(aValue + static_cast<double>(aSteps) * fValueStep));
}

void tCtrlStepperBase::StepBy(int aSteps)
{
    MoveFrom(fValue, aSteps);
}

void tCtrlStepperBase::StartRepeat(int aDirection)
{
    fRepeatDirection = aDirection;
    // The last hold may have left a much shorter interval, so each new one begins with the full
    // delay again.
    fTimerRepeatClick.Start(cFirstRepeatMs);
}

void tCtrlStepperBase::Repeat()
{
    // Each tick cuts the wait by a tenth until it is 100 ms or less: 500, 450, 405 and so on. A
    // wait of 104 still drops to 94 and then stays there.
    if (fTimerRepeatClick.Interval() > cFastRepeatMs)
        fTimerRepeatClick.SetInterval(Round(fTimerRepeatClick.Interval() * cRepeatSpeedUp));
    StepBy(RepeatStride(fValue / fValueStep) * fRepeatDirection);
}

void tCtrlStepperBase::EndGestures()
{
    // A hidden or disabled stepper may not see the release that ends a press; a held button would
    // then go on stepping and the drag would stay open.
    StopRepeat();
    fDragBeginValue.reset();
}

QRectF tCtrlStepperBase::ValueBox() const
{
    return TargetRect().adjusted(ButtonWidth(), 0, -ButtonWidth(), 0);
}

void tCtrlStepperBase::mousePressEvent(QMouseEvent* aEvent)
{
    fDragBeginValue = fValue;
    fMouseDownY = aEvent->position().y();
    tCtrlBase::mousePressEvent(aEvent);
}

void tCtrlStepperBase::mouseMoveEvent(QMouseEvent* aEvent)
{
    tCtrlBase::mouseMoveEvent(aEvent);
    setCursor(ValueBox().contains(aEvent->position()) ? Qt::SplitVCursor : Qt::ArrowCursor);
    if (!fDragBeginValue)
        return;
    // Widened to 64 bits because the span between two int limits can exceed an int. From 0 to 100
    // in steps of 1 there are 100 steps, so dragging 25 pixels up adds 25 * 100 / 250 = 10, from
    // 50 to 60.
    const auto lStepsInRange = static_cast<double>((std::int64_t{fValueMax} - fValueMin) / fValueStep);
    // Each move counts from the value at the press, so rounding does not add up and going back to
    // the starting point restores that value.
    MoveFrom(*fDragBeginValue,
             Round<std::int64_t>((fMouseDownY - aEvent->position().y()) * lStepsInRange / cFullRangeDrag));
}

void tCtrlStepperBase::mouseReleaseEvent(QMouseEvent* aEvent)
{
    fDragBeginValue.reset();
    tCtrlBase::mouseReleaseEvent(aEvent);
}

void tCtrlStepperBase::keyPressEvent(QKeyEvent* aEvent)
{
    SetDisableFocusEffect(false);
    if (IsAnyOf(aEvent->key(), Qt::Key_Left, Qt::Key_Up))
        StepBy(-1);
    else if (IsAnyOf(aEvent->key(), Qt::Key_Right, Qt::Key_Down))
        StepBy(1);
    else
        aEvent->ignore();
}

void tCtrlStepperBase::hideEvent(QHideEvent* aEvent)
{
    EndGestures();
    tCtrlBase::hideEvent(aEvent);
}

void tCtrlStepperBase::changeEvent(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::EnabledChange)
        EndGestures();
    tCtrlBase::changeEvent(aEvent);
}

void tCtrlStepperBase::InternalPaint(QPainter& aPainter)
{
    aPainter.fillRect(ValueBox(), QColor::fromRgba(fBackgroundColor));
    const QRgb lColor = ShowsFocusMark() ? color::cAccent : color::cText;
    DrawText(aPainter, ValueBox(), fText, {fFontSize}, isEnabled() ? lColor : color::cDisabledText);
}

tCtrlStepper::tCtrlStepper(QWidget* aParent)
    : tCtrlStepperBase(aParent, cStandardHeight)
    , fMinusButton(CreateButton(-1))
    , fPlusButton(CreateButton(1))
{
}

QAbstractButton* tCtrlStepper::CreateButton(int aDirection)
{
    auto* lButton = new QPushButton(this);
    SetStyleLookup(*lButton, aDirection < 0 ? tWidgetStyle::StepperButtonLeft : tWidgetStyle::StepperButtonRight);
    lButton->setFocusPolicy(Qt::NoFocus);
    lButton->setCursor(Qt::ArrowCursor);
    connect(lButton, &QPushButton::pressed, this, [this, aDirection] { StartRepeat(aDirection); });
    connect(lButton, &QPushButton::released, this, [this] { StopRepeat(); });
    // Qt emits clicked after released, so the timer has stopped before this step; a press shorter
    // than the first delay gives this single step.
    connect(lButton, &QPushButton::clicked, this, [this, aDirection] { StepBy(aDirection); });
    return lButton;
}

void tCtrlStepper::resizeEvent(QResizeEvent*)
{
    fMinusButton->setGeometry(0, 0, ButtonWidth(), height());
    fPlusButton->setGeometry(width() - ButtonWidth(), 0, ButtonWidth(), height());
}

// CreateButton runs before fButtonStyle is initialised, so it must not ask for ButtonWidth or
// arrange the buttons.
tCtrlStepperCustom::tCtrlStepperCustom(QWidget* aParent)
    : tCtrlStepperBase(aParent, cCustomHeight)
    , fMinusButton(CreateButton(-1))
    , fPlusButton(CreateButton(1))
{
    SetFontSize(cCustomFontSize);
    SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExerciseSettings_Stepper));
    // The parent passed in was set before this class's event handler took effect, so no
    // ParentChange announces it.
    WatchParent();
}

void tCtrlStepperCustom::WatchParent()
{
    if (fWatchedParent == parentWidget())
        return;
    if (fWatchedParent)
        fWatchedParent->removeEventFilter(this);
    fWatchedParent = parentWidget();
    if (fWatchedParent)
        fWatchedParent->installEventFilter(this);
}

bool tCtrlStepperCustom::event(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::ParentChange)
        WatchParent();
    return tCtrlStepperBase::event(aEvent);
}

tCtrlSkinBtnIcon* tCtrlStepperCustom::ButtonAt(QPointF aPoint) const
{
    for (tCtrlSkinBtnIcon* lButton : {fMinusButton, fPlusButton})
        if (lButton->isVisible() && lButton->isEnabled() && lButton->geometry().contains(aPoint.toPoint()))
            return lButton;
    return nullptr;
}

bool tCtrlStepperCustom::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    using enum QEvent::Type;
    const QEvent::Type lType = aEvent->type();
    if (aWatched != fWatchedParent
        || !IsAnyOf(lType, MouseButtonPress, MouseButtonDblClick, MouseMove, MouseButtonRelease))
        return false;
    const auto& lEvent = static_cast<const QMouseEvent&>(*aEvent);
    const QPointF lPoint = mapFromParent(lEvent.position());
    // A left press picks the button, or none; the moves and the release that follow go to that
    // same button wherever the pointer is by then.
    if (IsAnyOf(lType, MouseButtonPress, MouseButtonDblClick) && lEvent.button() == Qt::LeftButton)
        fPressedBeside = isVisible() && isEnabled() ? ButtonAt(lPoint) : nullptr;
    // A copy, because the release clears the member before the event is sent; as a QPointer it
    // also turns null if the button is deleted.
    const QPointer<tCtrlSkinBtnIcon> lButton = fPressedBeside;
    if (!lButton)
        return false;
    if (lType == MouseButtonRelease && lEvent.button() == Qt::LeftButton)
        fPressedBeside = nullptr;
    QMouseEvent lForwarded(lType, lButton->mapFrom(this, lPoint), lEvent.scenePosition(), lEvent.globalPosition(),
                           lEvent.button(), lEvent.buttons(), lEvent.modifiers());
    QCoreApplication::sendEvent(lButton, &lForwarded);
    return true;
}

tCtrlSkinBtnIcon* tCtrlStepperCustom::CreateButton(int aDirection)
{
    auto* lButton = new tCtrlSkinBtnIcon(this);
    lButton->SetVectorSymbolID(aDirection < 0 ? tVectorSymbolID::vsMinus : tVectorSymbolID::vsPlus);
    lButton->SetVectorSymbolScale(cSymbolScale);
    lButton->SetTouchTargetExpansion(cButtonTouchMargin);
    lButton->setCursor(Qt::ArrowCursor);
    lButton->OnStateChange = [this, aDirection](tSkinState aState) {
        if (aState != tSkinState::bsDown)
            return StopRepeat();
        // In this order, so that a handler that hides or disables the stepper also ends the repeat.
        StartRepeat(aDirection);
        StepBy(aDirection);
    };
    return lButton;
}

const tSkinBtnHost* tCtrlStepperCustom::SkinBtnHost() const
{
    return fMinusButton->SkinBtnHost();
}

void tCtrlStepperCustom::SetSkinBtnHost(const tSkinBtnHost* aSkin)
{
    fMinusButton->SetSkinBtnHost(aSkin);
    fPlusButton->SetSkinBtnHost(aSkin);
}

void tCtrlStepperCustom::SetButtonStyle(tStepperButtonStyle aStyle)
{
    if (!Change(fButtonStyle, aStyle))
        return;
    resize(width(), cCustomHeight);
    // Called directly because a resize to the same size brings no resize event.
    ArrangeButtons();
}

int tCtrlStepperCustom::ButtonWidth() const
{
    return fButtonStyle == tStepperButtonStyle::sbsPosInGroup ? Round(height() * cJoinedButtonAspect)
                                                              : cLoneButtonWidth;
}

void tCtrlStepperCustom::resizeEvent(QResizeEvent*)
{
    ArrangeButtons();
}

void tCtrlStepperCustom::ArrangeButtons()
{
    using enum tButtonPosInGroup;
    const bool lIsJoined = fButtonStyle == tStepperButtonStyle::sbsPosInGroup;
    const int lMargin = lIsJoined ? 0 : cLoneButtonMargin;
    // At 100 by 22, lone buttons are 16 by 16 from y = 3, with the plus at x = 84; joined ones are
    // 21 by 22, with the plus at x = 79.
    const QRect lLeft(0, lMargin, ButtonWidth(), height() - 2 * lMargin);
    fMinusButton->SetDrawnGeometry(lLeft);
    fPlusButton->SetDrawnGeometry(lLeft.translated(width() - ButtonWidth(), 0));
    fMinusButton->SetButtonPosInGroup(lIsJoined ? pigLeft : pigAlone);
    fPlusButton->SetButtonPosInGroup(lIsJoined ? pigRight : pigAlone);
}

void tStepperInterchange::StepperChanged(const tCtrlStepperBase* aStepper) const
{
    if (!StepperHigh || !StepperLow || StepperHigh->Value() - StepperLow->Value() >= MinDistance)
        return;
    // With a distance of 10, a high value of 50 over a low one of 45 sets the low one to 40. That
    // change may lead back here through its event, where the distance then holds and the call
    // returns, unless a limit cut the move short.
    if (aStepper == StepperHigh)
        StepperLow->SetValue(StepperHigh->Value() - MinDistance);
    else if (aStepper == StepperLow)
        StepperHigh->SetValue(StepperLow->Value() + MinDistance);
}

} // namespace velkora
