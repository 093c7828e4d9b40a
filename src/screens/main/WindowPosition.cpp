#include "screens/main/WindowPosition.h"

#include "users/settings/FileSettings.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velkora {
namespace {

/// How far the window's frame reaches beyond its client area; nothing before the desktop has framed it.
QMargins FrameOf(const QWidget& aWindow)
{
    const QRect lFrame = aWindow.frameGeometry();
    const QRect lClient = aWindow.geometry();
    return {lClient.left() - lFrame.left(), lClient.top() - lFrame.top(), lFrame.right() - lClient.right(),
            lFrame.bottom() - lClient.bottom()};
}

/// The window's own frame, or before the desktop has framed it, the largest of the program's other windows.
QMargins ExpectedFrameOf(const QWidget& aWindow)
{
    if (aWindow.frameGeometry() != aWindow.geometry())
        return FrameOf(aWindow);
    QMargins lFrame;
    for (const QWidget* lOther : QApplication::topLevelWidgets())
        if (lOther != &aWindow && lOther->isVisible() && !lOther->isFullScreen()) {
            const QMargins lOthers = FrameOf(*lOther);
            lFrame = {std::max(lFrame.left(), lOthers.left()), std::max(lFrame.top(), lOthers.top()),
                      std::max(lFrame.right(), lOthers.right()), std::max(lFrame.bottom(), lOthers.bottom())};
        }
    return lFrame;
}

} // namespace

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

QRect KeepFrameWithin(const QRect& aStored, const QRect& aAvailable, const QMargins& aFrame)
{
    if (aAvailable.isEmpty())
        return aStored;
    const QSize lFrameSize(aFrame.left() + aFrame.right(), aFrame.top() + aFrame.bottom());
    const QSize lOuter = (aStored.size() + lFrameSize).boundedTo(aAvailable.size());
    const QPoint lCorner(std::clamp(aStored.left(), aAvailable.left(), aAvailable.right() + 1 - lOuter.width()),
                         std::clamp(aStored.top(), aAvailable.top(), aAvailable.bottom() + 1 - lOuter.height()));
    return {lCorner, (lOuter - lFrameSize).expandedTo({1, 1})};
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

void KeepOnScreen(QWidget& aWindow)
{
    if (const QScreen* lScreen = aWindow.screen(); lScreen && !aWindow.isMaximized() && !aWindow.isFullScreen())
        KeepOnScreen(aWindow, lScreen->availableGeometry(), ExpectedFrameOf(aWindow));
}

void KeepOnScreen(QWidget& aWindow, const QRect& aAvailable, const QMargins& aFrame)
{
    // A window that fits is left alone: moving it would mark it as placed by the program, and a dialog would then no
    // longer open in the middle.
    const QRect lPlace = KeepFrameWithin({aWindow.pos(), aWindow.size()}, aAvailable, aFrame);
    if (const QSize lMinimum = aWindow.minimumSize().boundedTo(lPlace.size()); lMinimum != aWindow.minimumSize())
        aWindow.setMinimumSize(lMinimum);
    if (lPlace.size() != aWindow.size())
        aWindow.resize(lPlace.size());
    if (lPlace.topLeft() != aWindow.pos())
        aWindow.move(lPlace.topLeft());
}

} // namespace velkora
