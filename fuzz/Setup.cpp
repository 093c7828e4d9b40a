// The exercise setups that versions before the presets kept for each kind, which a login carries over.

#include "Rig.h"
#include "World.h"

#include "foundation/core/Exception.h"
#include "setup/presets/CustomExSetup.h"

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareTones();
    tCustomExSetup lSetups(nullptr);
    for (const auto& [lVersion, lName] :
         {std::pair(tLessonVersion::lv72, "Setups72.dat"), std::pair(tLessonVersion::lv63, "Setups63.dat")}) {
        tMemoryStream lStream;
        lSetups.SaveToStream(lStream, lVersion);
        WriteSeed(aFolder, lName, lStream.data());
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareTones();
    tMemoryStream lStream(fuzz::Bytes(aData, aSize));
    tCustomExSetup lSetups(nullptr);
    try {
        if (lSetups.LoadFromStream(lStream))
            lSetups.VerifySelectedChords();
    } catch (const tException&) {
        // Damaged data, which the callers report.
    }
    return velkora::fuzz::Finish();
}
