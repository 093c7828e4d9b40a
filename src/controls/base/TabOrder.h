#pragma once

#include <vector>

class QWidget;

namespace velkora {

/// The controls that Tab reaches in `aPart`, the part itself first when it is one, in their present order. Hidden ones
/// count: they keep their place for when they show.
std::vector<QWidget*> TabStopsIn(QWidget& aPart);

/// The first control that Tab reaches from `aFrom` inside `aPart`, shown and enabled; null when there is none.
QWidget* NextTabStopIn(QWidget& aPart, QWidget& aFrom);

/// Lets Tab go through the controls in the order given, all of one window. Controls not given keep their places
/// around them.
void ChainTabOrder(const std::vector<QWidget*>& aControls);

} // namespace velkora
