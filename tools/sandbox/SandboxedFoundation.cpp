#include "sandbox/SandboxedFoundation.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/files/Files.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/texts/Texts.h"

#include <QCoreApplication>

namespace velkora {
namespace {

/// The packs of cmake/Assets.cmake, not "Resources.dat": that exists only once the whole program is built.
/// They are read once, and all copies share the decoded pictures.
const tAssetContainer& BuiltAssets()
{
    static const tAssetContainer cAssets = [] {
        tAssetContainer lAssets;
        for (const QString& lPack : OSFindFiles(QCoreApplication::applicationDirPath() + "/../assets/", "*.dat"))
            lAssets.LoadFromFile(lPack);
        return lAssets;
    }();
    return cAssets;
}

} // namespace

tSandboxedFoundation::tSandboxedFoundation()
{
    gProgStr.LoadLanguage(gPath.GetLanguageFolder(), "English_US");
    gRegAccess = std::make_unique<tOSregAccess>();
    gAssetContainer = std::make_unique<tAssetContainer>(BuiltAssets());
}

} // namespace velkora
