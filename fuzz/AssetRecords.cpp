// The records of an asset pack, as the program's own packs and a course's assets hold them.

#include "Rig.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Exception.h"

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    tAssetContainer lAssets;
    lAssets.Add({"Song", {tAssetFlag::afZip}, QString(400, 'a')});
    lAssets.Add({"Caption", {}, QString("A caption")});
    tMemoryStream lRecords;
    lAssets.SaveToStream(lRecords);
    WriteSeed(aFolder, "Records.dat", lRecords.data());
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    tMemoryStream lStream(fuzz::Bytes(aData, aSize));
    tAssetContainer lAssets;
    lAssets.LoadFromStream(lStream);
    for (const QString& lID : lAssets.GetAssetDataIdList()) {
        try {
            (void)lAssets.GetStream(lID);
        } catch (const tException&) {
            // An asset of another platform, which the program never asks for.
        }
    }
    return velkora::fuzz::Finish();
}
