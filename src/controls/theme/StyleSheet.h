#pragma once

#include <QString>

namespace velkora {

/// The dynamic property that holds the name of a widget's variant.
inline constexpr char cLookProperty[] = "look";

QString ApplicationStyleSheet();

} // namespace velkora
