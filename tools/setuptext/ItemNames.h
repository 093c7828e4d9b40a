#pragma once

#include "setuptext/Word.h"

namespace velkora::setuptext {

/// For "b", "#" or nothing.
int SignToAccidental(const QString& aSign);

/// The id of a predefined scale.
int ScaleID(const tValue& aName);

/// The ids, in the setup's list of definitions, of the items that a value names. A progression that is not there is
/// added, if the list is the setup's own.
std::vector<int> ItemIDs(const tValue& aValue, const tExSetupBaseLegacy& aSetup);

} // namespace velkora::setuptext
