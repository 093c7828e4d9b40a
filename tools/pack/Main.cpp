// Packs the files that the asset lists of some folders name into one asset file.

#include "foundation/assets/AssetContainer.h"

#include <iostream>
#include <set>

namespace velkora {
namespace {

// Ids are compared in lower case, so "Logo" and "logo" count as one id used twice. The message
// shows the later spelling, since the earlier one is already in the set.
void RefuseRepeatedIds(const tAssetContainer& aAssets)
{
    std::set<QString> lSeen;
    for (const QString& lId : aAssets.GetAssetDataIdList())
        if (!lSeen.insert(lId.toLower()).second)
            throw std::runtime_error("the asset id " + lId.toStdString() + " is used twice");
}

// The ids are checked after the last folder has loaded and before the save, so a repeated id ends
// the run with the output file not yet asked for.
void Pack(const QString& aOutputFile, const QStringList& aFolders)
{
    tAssetContainer lAssets;
    for (const QString& lFolder : aFolders)
        if (QString lLog; !lAssets.LoadFromProjectCSV(lFolder, lLog))
            throw std::runtime_error(("cannot read the assets of " + lFolder + '\n' + lLog).toStdString());
    RefuseRepeatedIds(lAssets);
    if (!lAssets.SaveToFile(aOutputFile))
        throw std::runtime_error("cannot write " + aOutputFile.toStdString());
}

} // namespace
} // namespace velkora

int main(int aArgumentCount, char* aArguments[])
try {
    // The folders are optional: with the output file alone, the list built below is empty and Pack
    // saves a container into which no folder was loaded.
    if (aArgumentCount < 2)
        throw std::runtime_error("usage: velkora-pack OUTPUT-FILE [FOLDER...]");
    velkora::Pack(aArguments[1], QStringList(aArguments + 2, aArguments + aArgumentCount));
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 1;
}
