#pragma once

#include "foundation/core/Events.h"

#include <QPointer>
#include <QVariantAnimation>

class QWidget;

namespace velkora {

/// Moves a widget along one axis, linearly. Whether it is opening or closing is a flag of its own, and the finish step
/// runs once for every start: at the end, when a new start interrupts it, or when `Finish` jumps to the end.
class tSlideAnimation {
public:
    enum class tAxis : std::uint8_t { axX, axY };

    tSlideAnimation(QWidget* aTarget, tAxis aAxis, int aMilliseconds, const QString& aName);
    ~tSlideAnimation();
    tSlideAnimation(const tSlideAnimation&) = delete;
    tSlideAnimation& operator=(const tSlideAnimation&) = delete;

    /// Sets the values and the direction without starting, so that a later step can start it.
    void Prepare(double aFrom, double aTo, bool aOpening);
    void Start();
    /// Moves to the end value at once and runs the finish step, if it is running or prepared.
    void Finish();

    bool IsRunning() const { return fAnimation->state() == QAbstractAnimation::Running; }
    /// Whether the last start opened the layer.
    bool Opening() const { return fOpening; }
    void SetTarget(QWidget* aTarget) { fTarget = aTarget; }

    /// Receives the direction of the movement that ended.
    tBooleanNotifyEvent OnFinish;

private:
    void Apply(double aValue);
    void Done();

    QPointer<QWidget> fTarget;
    tAxis fAxis;
    /// A child of the target, or its own without one; the target may go first.
    QPointer<QVariantAnimation> fAnimation;
    bool fOpening = false;
    bool fPending = false;
};

} // namespace velkora
