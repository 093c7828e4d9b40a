#pragma once

#include "instruments/base/InstMessages.h"

#include <memory>

namespace velkora {

class tMngrBase;

/// A new input manager of the kind that an exercise asks for; null for `mIdNotSet`.
std::unique_ptr<tMngrBase> CreateManager(tManagerID aID);

} // namespace velkora
