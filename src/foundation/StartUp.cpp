/*
 * Sets up the process-wide foundation objects and tears them down again. The folders must be found
 * before the product settings load, because those are read from the paths that `gPath` then gives.
 */
#include "foundation/StartUp.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/messages/MessageHandler.h"
#include "foundation/messages/Notifications.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"

namespace velkora {

tFoundation::tFoundation(const tRootFolders& aFolders)
{
    gVersionInfo = tVersionInfo::OfThisProgram();
    gPath.Init(aFolders);
    gProductSettings.Load(gPath.GetResourcesFolder(), gPath.GetSettingsFolder());
    gDeveloperSettings.Initialize();
    gContactInfo = {};
}

tFoundation::~tFoundation()
{
    tGUINotify::Init();
    gMessageHandler.reset();
    // The constructor makes no asset container; resetting an empty pointer does nothing, so none
    // need exist here.
    gAssetContainer.reset();
    gRegAccess.reset();
    gProgStr = {};
    tLanguages::ClearCachedLanguage();
}

} // namespace velkora
