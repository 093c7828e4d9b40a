#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

class QWidget;

namespace velkora {

/// The size, as far as the window's screen allows: a window larger than its screen, as one at scale 2 on a small
/// screen may be, cannot be used.
QSize OSWithinScreen(const QWidget& aForm, QSize aSize);

/// Enlarges a window to at least the given size, as far as its screen allows.
void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight);

/// How far the window's frame reaches beyond its client area; nothing before the desktop has framed it.
QMargins FrameOf(const QWidget& aWindow);

/// A window whose frame's top left and client size are `aStored`, moved and shrunk so that its frame, `aFrame` around
/// the client, lies within `aAvailable`: its title bar, at least, is always there. Answers the same pair.
QRect KeepFrameWithin(const QRect& aStored, const QRect& aAvailable, const QMargins& aFrame);

/// Moves and shrinks a window so that its frame lies within its screen's free area, as far as the frame fits there;
/// a minimum size larger than the room left is lowered to it. Before the desktop has framed the window, its frame is
/// taken as large as that of the program's other windows. A maximised or full-screen window is left as it is.
void KeepOnScreen(QWidget& aWindow);
/// The same on a free area `aAvailable` and with the frame `aFrame` around the client.
void KeepOnScreen(QWidget& aWindow, const QRect& aAvailable, const QMargins& aFrame);

/// Keeps every window and dialog of the program with its whole frame on its screen: once it has shown, where its own
/// code put it, and again when the desktop first frames it at its normal size. Where the user moves a window afterwards
/// is left to the user, also as the desktop changes its frame later, as it does to maximise and restore it; but a
/// window whose frame the screen cannot hold, a normal size stored larger than the screen, is then brought back.
/// Installed on the application; menus, tool tips and other pop-ups are not its concern.
class tWindowsOnScreen : public QObject {
public:
    tWindowsOnScreen();
    ~tWindowsOnScreen() override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Keep(QWidget& aWindow);

    struct tKept {
        QPointer<QWidget> Window;
        /// The desktop's frame around it when it was last seen at its normal size.
        QMargins Frame;
        /// Whether it has been kept whole on the screen at its normal size with the desktop's frame.
        bool Framed = false;
    };
    /// The windows shown.
    std::vector<tKept> fKept;
};

} // namespace velkora
