#include "dialogs/Forms.h"

#include "foundation/time/Deferred.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velkora {
namespace {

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

/// A window or a dialog, which the desktop frames and the user places; not a menu, a tool tip or a splash.
bool IsFramedWindow(const QWidget& aWidget)
{
    return aWidget.isWindow() && (aWidget.windowType() == Qt::Window || aWidget.windowType() == Qt::Dialog)
           && !aWidget.testAttribute(Qt::WA_DontShowOnScreen);
}

} // namespace

QSize OSWithinScreen(const QWidget& aForm, QSize aSize)
{
    const QScreen* lScreen = aForm.screen();
    return lScreen ? aSize.boundedTo(lScreen->availableSize()) : aSize;
}

void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight)
{
    aForm.resize(aForm.size().expandedTo(OSWithinScreen(aForm, {aMinWidth, aMinHeight})));
}

QMargins FrameOf(const QWidget& aWindow)
{
    const QRect lFrame = aWindow.frameGeometry();
    const QRect lClient = aWindow.geometry();
    return {lClient.left() - lFrame.left(), lClient.top() - lFrame.top(), lFrame.right() - lClient.right(),
            lFrame.bottom() - lClient.bottom()};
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

tWindowsOnScreen::tWindowsOnScreen()
{
    qApp->installEventFilter(this);
}

tWindowsOnScreen::~tWindowsOnScreen()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool tWindowsOnScreen::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type lType = aEvent->type();
    if (lType != QEvent::Show && lType != QEvent::Hide && lType != QEvent::Move && lType != QEvent::Resize)
        return false;
    auto* lWindow = qobject_cast<QWidget*>(aWatched);
    if (!lWindow || !IsFramedWindow(*lWindow))
        return false;
    // The desktop's own hide and show, as it minimises and restores a window, leave it where the user had it.
    if ((lType == QEvent::Show || lType == QEvent::Hide) && aEvent->spontaneous())
        return false;
    std::erase_if(fKept, [](const tKept& aKept) { return !aKept.Window; });
    const auto lKept = std::ranges::find(fKept, lWindow, [](const tKept& aKept) { return aKept.Window.data(); });
    switch (lType) {
    case QEvent::Show:
        // Once its own code has placed it, as a window that comes back where it was left.
        RunQueued(lWindow, [this, lWindow] {
            if (lWindow->isVisible())
                Keep(*lWindow);
        });
        break;
    case QEvent::Hide:
        if (lKept != fKept.end())
            fKept.erase(lKept);
        break;
    default: {
        // The desktop's frame comes after the window showed, with a move of its client area; the user's moves keep it.
        // While the window fills the screen, its frame at its normal size is the one that counts.
        if (lKept == fKept.end() || lWindow->isMaximized() || lWindow->isFullScreen())
            break;
        const QMargins lFrame = FrameOf(*lWindow);
        if (lFrame == lKept->Frame)
            break;
        // Once kept with the desktop's frame, a later change of the frame, as the desktop restores a maximised
        // window (whose frame it may have noted as it maximised), leaves the window where it was, unless the screen
        // cannot hold it.
        const QScreen* lScreen = lWindow->screen();
        const QSize lRoom = lScreen ? lScreen->availableGeometry().size() : QSize();
        const QSize lOuter = lWindow->frameGeometry().size();
        const bool lHeld = !lScreen || (lOuter.width() <= lRoom.width() && lOuter.height() <= lRoom.height());
        if (lKept->Framed && lHeld)
            lKept->Frame = lFrame;
        else
            Keep(*lWindow);
        break;
    }
    }
    return false;
}

void tWindowsOnScreen::Keep(QWidget& aWindow)
{
    auto lKept = std::ranges::find(fKept, &aWindow, [](const tKept& aKept) { return aKept.Window.data(); });
    if (lKept == fKept.end())
        lKept = fKept.insert(fKept.end(), {&aWindow});
    // A window that fills the screen is kept once it is back at its normal size.
    if (aWindow.isMaximized() || aWindow.isFullScreen())
        return;
    lKept->Frame = FrameOf(aWindow);
    lKept->Framed = lKept->Framed || !lKept->Frame.isNull();
    KeepOnScreen(aWindow);
}

} // namespace velkora
