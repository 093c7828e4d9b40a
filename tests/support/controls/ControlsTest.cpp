#include "support/controls/ControlsTest.h"

#include "controls/Startup.h"
#include "support/glyphs/Ink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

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
    QApplication::processEvents();
}

void UseBackdrop(QWidget& aWidget)
{
    QPalette lPalette = aWidget.palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(0xFF0E1727));
    aWidget.setPalette(lPalette);
    aWidget.setAutoFillBackground(true);
}

void MovePointer(QWidget& aWidget, QPoint aPoint, Qt::MouseButtons aHeld)
{
    QMouseEvent lEvent(QEvent::MouseMove, aPoint, aWidget.mapToGlobal(aPoint), Qt::NoButton, aHeld, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &lEvent);
}

void RepeatKey(QWidget& aWidget, Qt::Key aKey)
{
    for (const QEvent::Type lType : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent lEvent(lType, aKey, Qt::NoModifier, {}, true);
        QApplication::sendEvent(&aWidget, &lEvent);
    }
}

QImage Painted(QWidget& aWidget)
{
    return Drawn(aWidget.size(), [&](QPainter& aPainter) { aWidget.render(&aPainter, {}, {}, QWidget::DrawChildren); });
}

} // namespace velkora::test
