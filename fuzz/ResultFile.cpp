// The file of a user's results, which every finished exercise appends to.

#include "Rig.h"
#include "World.h"

#include "foundation/core/Exception.h"
#include "users/results/ResultFile.h"

#include <QFile>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareUsers();
    const QString lPath = ScratchFolder() + "/Seed.er2";
    QFile::remove(lPath);
    tResultFileList lResults(lPath);
    lResults.SaveResult(ChordResult(45000.25, 80));
    lResults.SaveResult(ChordResult(45001.5, 55));
    QFile lFile(lPath);
    if (lFile.open(QIODevice::ReadOnly))
        WriteSeed(aFolder, "Results.er2", lFile.readAll());
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    tResultFileList lResults(fuzz::WriteScratchFile("Results.er2", fuzz::Bytes(aData, aSize)));
    try {
        lResults.LoadResults();
        lResults.UpdateUsedCourseIDs();
    } catch (const tException&) {
        // A file that cannot be read at all, which the callers report.
    }
    return velkora::fuzz::Finish();
}
