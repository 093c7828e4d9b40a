#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

class QWidget;

namespace velkora::test {

/// Starts the controls for the length of a test.
class tControlsTest : public testing::Test {
protected:
    tControlsTest();
    ~tControlsTest() override;
};

/// Shows the window and makes it the active one, so that its controls can take the focus.
void ShowActive(QWidget& aWindow);
/// Paints the backdrop of the application behind the widget.
void UseBackdrop(QWidget& aWidget);

/// Moves the pointer to a point of the widget, or beyond it, with these buttons held.
void MovePointer(QWidget& aWidget, QPoint aPoint, Qt::MouseButtons aHeld = Qt::NoButton);
/// The release and press that the system sends again and again while a key is held.
void RepeatKey(QWidget& aWidget, Qt::Key aKey);

/// The widget and its children on a transparent picture.
QImage Painted(QWidget& aWidget);
/// The contrast of two colours, from 1 to 21, as the guidelines for the web measure it: 4.5 reads as text.
double Contrast(QColor aOne, QColor aOther);

} // namespace velkora::test
