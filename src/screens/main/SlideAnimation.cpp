/*
 * Moves a widget along one axis by feeding each value of a Qt animation into `Apply`. `Prepare`
 * stores the end points and sets `fPending`, `Start` runs only what was prepared, and both the
 * natural end and `Finish` lead to `Done`. That flag is what ties one `OnFinish` to each prepared
 * movement.
 */
#include "screens/main/SlideAnimation.h"

#include <QWidget>

namespace velkora {

tSlideAnimation::tSlideAnimation(QWidget* aTarget, tAxis aAxis, int aMilliseconds, const QString& aName)
    : fTarget(aTarget)
    , fAxis(aAxis)
    , fAnimation(new QVariantAnimation(aTarget))
{
    fAnimation->setObjectName(aName);
    fAnimation->setDuration(aMilliseconds);
    fAnimation->setEasingCurve(QEasingCurve::Linear);
    QObject::connect(fAnimation, &QVariantAnimation::valueChanged, fAnimation,
                     [this](const QVariant& aValue) { Apply(aValue.toDouble()); });
    QObject::connect(fAnimation, &QAbstractAnimation::finished, fAnimation, [this] { Done(); });
}

tSlideAnimation::~tSlideAnimation()
{
    // The animation is a child of the target, so it is already gone, and this pointer null, when
    // the target was destroyed first.
    if (fAnimation) {
        QObject::disconnect(fAnimation, nullptr, nullptr, nullptr);
        delete fAnimation.data();
    }
}

void tSlideAnimation::Prepare(double aFrom, double aTo, bool aOpening)
{
    if (fPending)
        Finish(); // the interrupted movement still ends properly
    // New values go in only after `Finish`, which still needs the old end value and the old
    // `fOpening`.
    fAnimation->setStartValue(aFrom);
    fAnimation->setEndValue(aTo);
    fOpening = aOpening;
    fPending = true;
}

void tSlideAnimation::Start()
{
    if (!fPending || IsRunning())
        return;
    Apply(fAnimation->startValue().toDouble());
    fAnimation->start();
}

void tSlideAnimation::Finish()
{
    if (!fPending)
        return;
    if (IsRunning()) {
        const QSignalBlocker lBlocker(fAnimation);
        fAnimation->stop();
    }
    Apply(fAnimation->endValue().toDouble());
    Done();
}

void tSlideAnimation::Apply(double aValue)
{
    if (!fTarget)
        return;
    const int lValue = qRound(aValue);
    if (fAxis == tAxis::axX)
        fTarget->move(lValue, fTarget->y());
    else
        fTarget->move(fTarget->x(), lValue);
}

void tSlideAnimation::Done()
{
    // The flag is cleared before the event fires, so a handler may prepare and start the next
    // movement.
    if (!std::exchange(fPending, false))
        return;
    Fire(OnFinish, fOpening);
}

} // namespace velkora
