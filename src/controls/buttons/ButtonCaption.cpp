#include "controls/buttons/ButtonCaption.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>

namespace velkora {
namespace {

/// Lives with the caption and forgets a button that goes first.
class tCaptionClicks : public QObject {
public:
    tCaptionClicks(QWidget& aCaption, QAbstractButton& aButton)
        : QObject(&aCaption)
        , fButton(&aButton)
    {
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        const QEvent::Type lType = aEvent->type();
        if (lType != QEvent::MouseButtonPress && lType != QEvent::MouseButtonRelease
            && lType != QEvent::MouseButtonDblClick)
            return false;
        const auto& lMouse = static_cast<const QMouseEvent&>(*aEvent);
        if (lMouse.button() != Qt::LeftButton || !fButton)
            return false;
        if (lType != QEvent::MouseButtonRelease) {
            fPressed = true;
            return true;
        }
        // As on a button, a press taken off the caption before its release is no click.
        const bool lClicked = std::exchange(fPressed, false)
                              && static_cast<QWidget*>(aWatched)->rect().contains(lMouse.position().toPoint());
        if (lClicked && fButton->isEnabled() && fButton->isVisible())
            fButton->click();
        return true;
    }

private:
    QPointer<QAbstractButton> fButton;
    bool fPressed = false;
};

} // namespace

void SetButtonCaption(QWidget& aCaption, QAbstractButton& aButton)
{
    aCaption.installEventFilter(new tCaptionClicks(aCaption, aButton));
    aCaption.setCursor(aButton.cursor());
}

} // namespace velkora
