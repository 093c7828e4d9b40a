// The stored form of a score, as the library and the courses keep it.

#include "Rig.h"
#include "World.h"

#include "foundation/core/Exception.h"
#include "library/musicxml/MusicXMLImporter.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareTones();
    tMusicXMLImporter lImporter;
    tVoiceListEdit lScore;
    lImporter.ImportXmlFile(WriteScratchFile("Seed.xml", cSmallScore), lScore);
    for (const auto& [lVersion, lName] :
         {std::pair(tVoiceListVersion::vlv80, "Score8.dat"), std::pair(tVoiceListVersion::vlv60, "Score6.dat")}) {
        tMemoryStream lStream;
        lScore.WriteStream(lStream, lVersion);
        WriteSeed(aFolder, lName, lStream.data());
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareTones();
    tMemoryStream lStream(fuzz::Bytes(aData, aSize));
    tVoiceListStaff lScore;
    bool lHasUnknownData = false;
    try {
        lScore.ReadStream(lStream, lHasUnknownData);
    } catch (const tException&) {
        // Damaged or newer data, which the callers report.
    }
    return velkora::fuzz::Finish();
}
