#include "screens/main/WindowPosition.h"

#include "dialogs/Forms.h"
#include "users/settings/FileSettings.h"

#include <QScreen>
#include <QWidget>

namespace velkora {

void GetFromForm(tWindowPosition& aPosition, const QWidget& aWindow)
{
    // The frame's corner of the window as it is when not maximised, with the frame that it has now.
    const bool lWhole = aWindow.isMaximized() || aWindow.isFullScreen();
    const QRect lClient = lWhole ? aWindow.normalGeometry() : aWindow.geometry();
    const QMargins lFrame = FrameOf(aWindow);
    if (!lClient.isEmpty())
        aPosition.Bounds =
            tRect::FromSize(lClient.x() - lFrame.left(), lClient.y() - lFrame.top(), lClient.width(), lClient.height());
    aPosition.Maximized = aWindow.isMaximized();
}

void SetToForm(const tWindowPosition& aPosition, QWidget& aWindow)
{
    if (!aPosition.IsSet())
        return;
    const tRect& lBounds = aPosition.Bounds;
    QRect lPlace(lBounds.Left, lBounds.Top, lBounds.Right - lBounds.Left, lBounds.Bottom - lBounds.Top);
    if (const QScreen* lScreen = aWindow.screen())
        lPlace = KeepFrameWithin(lPlace, lScreen->availableGeometry(), FrameOf(aWindow));
    if (aWindow.isMaximized() && !aPosition.Maximized)
        aWindow.showNormal();
    // A window's position is its frame's, its size its client area's.
    aWindow.resize(lPlace.size().expandedTo(aWindow.minimumSize()));
    aWindow.move(lPlace.topLeft());
    if (aPosition.Maximized)
        aWindow.showMaximized();
}

} // namespace velkora
