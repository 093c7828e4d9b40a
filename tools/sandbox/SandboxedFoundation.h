#pragma once

#include "foundation/StartUp.h"

namespace velkora {

/// The foundation as the kernel leaves it for the other modules: started, with the English texts, the settings store,
/// and the assets that have been built. Made inside a `tSandbox`, after the application object.
class tSandboxedFoundation {
public:
    tSandboxedFoundation();

private:
    tFoundation fFoundation;
};

} // namespace velkora
