/*
 * Lists fixed paths in order of preference, without testing whether the files exist there.
 */
#include "sound/platform/SystemDevices.h"

namespace velkora {

QStringList SystemSoundFontPaths()
{
    return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2",
            "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};
}

} // namespace velkora
