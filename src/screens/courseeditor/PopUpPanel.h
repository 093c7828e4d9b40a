#pragma once

#include <QSize>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace velkora {

/// How a panel of the course editor asks the window to slide it in (true) or out (false), animated or at once.
using tBoolean2NotifyEvent = std::function<void(bool aShow, bool aAnimated)>;

/// What `BuildPopUpPanel` adds: the panel's column below its title bar, and the bar's label.
struct tPopUpPanelParts {
    QVBoxLayout* Column = nullptr;
    QLabel* Title = nullptr;
};

/// Gives a pop-up panel of the course editor its fixed size and colours, and a title bar across its top. The bar and
/// its label take the object names given.
tPopUpPanelParts BuildPopUpPanel(QWidget& aPanel, QSize aSize, const char* aBarName, const char* aTitleName);

} // namespace velkora
