#include "screens/Startup.h"

namespace velkora {

void StartScreens() {}

void StopScreens() {}

} // namespace velkora
