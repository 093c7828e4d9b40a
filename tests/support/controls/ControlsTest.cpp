/*
 * Starts and stops the controls around a test and offers helpers that send synthetic input to
 * widgets, paint them and measure colours. Input goes straight to the widget, without the window
 * system.
 */
#include "support/controls/ControlsTest.h"

#include "controls/Startup.h"
#include "support/glyphs/Ink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velkora::test {

tControlsTest::tControlsTest()
{
    StartControls();
}

tControlsTest::~tControlsTest()
{
    StopControls();
}

void ShowActive(QWidget& aWindow)
{
    aWindow.show();
    aWindow.activateWindow();
    // Lets the events caused by showing and activating be handled before the test goes on.
    QApplication::processEvents();
}

void UseBackdrop(QWidget& aWidget)
{
    QPalette lPalette = aWidget.palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(0xFF0E1727));
    aWidget.setPalette(lPalette);
    // Without this Qt does not fill a child widget with its palette's window colour.
    aWidget.setAutoFillBackground(true);
}

void MovePointer(QWidget& aWidget, QPoint aPoint, Qt::MouseButtons aHeld)
{
    // A move has no button that caused it, so the held ones go in the separate state argument.
    QMouseEvent lEvent(QEvent::MouseMove, aPoint, aWidget.mapToGlobal(aPoint), Qt::NoButton, aHeld, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &lEvent);
}

void RepeatKey(QWidget& aWidget, Qt::Key aKey)
{
    // A held key repeats as pairs of release and press, both marked as auto-repeat.
    for (const QEvent::Type lType : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent lEvent(lType, aKey, Qt::NoModifier, {}, true);
        QApplication::sendEvent(&aWidget, &lEvent);
    }
}

QImage Painted(QWidget& aWidget)
{
    // Leaving out DrawWindowBackground keeps the widget's own background out of the picture.
    return Drawn(aWidget.size(), [&](QPainter& aPainter) { aWidget.render(&aPainter, {}, {}, QWidget::DrawChildren); });
}

double Contrast(QColor aOne, QColor aOther)
{
    // Relative luminance: the channels are made linear first, then weighted by how bright they
    // look to the eye.
    const auto lLuminance = [](QColor aColor) {
        const auto lLinear = [](double aValue) {
            return aValue <= 0.04045 ? aValue / 12.92 : std::pow((aValue + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lLinear(aColor.redF()) + 0.7152 * lLinear(aColor.greenF()) + 0.0722 * lLinear(aColor.blueF());
    };
    // minmax of an initializer list returns values; of two temporaries it would return dangling references.
    const auto [lDark, lLight] = std::minmax({lLuminance(aOne), lLuminance(aOther)});
    // The order of the colours does not matter. Equal ones give 1, and black with white gives 1.05
    // / 0.05 = 21.
    return (lLight + 0.05) / (lDark + 0.05);
}

} // namespace velkora::test
