#include "screens/main/WindowPosition.h"

#include "users/settings/FileSettings.h"

#include <QScreen>
#include <QWidget>

namespace velkora {

void GetFromForm(tWindowPosition& aPosition, const QWidget& aWindow)
{
    const QRect lBounds =
        aWindow.isMaximized() || aWindow.isFullScreen() ? aWindow.normalGeometry() : aWindow.geometry();
    if (!lBounds.isEmpty())
        aPosition.Bounds = tRect::FromSize(lBounds.x(), lBounds.y(), lBounds.width(), lBounds.height());
    aPosition.Maximized = aWindow.isMaximized();
}

void SetToForm(const tWindowPosition& aPosition, QWidget& aWindow)
{
    if (!aPosition.IsSet())
        return;
    tWindowPosition lPosition = aPosition;
    if (const QScreen* lScreen = aWindow.screen()) {
        const QRect lDesktop = lScreen->availableGeometry();
        lPosition.KeepWithin(lDesktop.right() + 1, lDesktop.bottom() + 1);
    }
    const tRect& lBounds = lPosition.Bounds;
    const QSize lSize =
        QSize(lBounds.Right - lBounds.Left, lBounds.Bottom - lBounds.Top).expandedTo(aWindow.minimumSize());
    aWindow.setGeometry(lBounds.Left, lBounds.Top, lSize.width(), lSize.height());
    if (lPosition.Maximized)
        aWindow.showMaximized();
}

} // namespace velkora
