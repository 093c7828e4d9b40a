#pragma once

class QAbstractButton;
class QWidget;

namespace velkora {

/// The widget beside a button reads as its caption: a click on it is a click on the button, while the button can be
/// clicked, and the pointer over it looks as over the button.
void SetButtonCaption(QWidget& aCaption, QAbstractButton& aButton);

} // namespace velkora
