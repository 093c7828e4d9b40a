/*
 * Opens the settings store once its folder exists, creating missing parent folders too; if that
 * fails, the store stays unset.
 */
#include "foundation/settings/RegAccess.h"

#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"

namespace velkora {

std::unique_ptr<tOSregAccess> gRegAccess;

tOSregAccess::tOSregAccess()
{
    if (QDir().mkpath(gPath.GetSettingsFolder()))
        fRegistry.emplace(gPath.GetSettingsFolder() + "reg.ini");
    else
        OSShowMessage(omtAlert, "tOSregAccess.Create: Error creating registry data");
}

} // namespace velkora
