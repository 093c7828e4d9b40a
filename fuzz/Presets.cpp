// The exercise presets: the factory's document, and the user's own presets as the user's document holds them.

#include "Rig.h"
#include "World.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Exception.h"
#include "foundation/xml/XmlDoc.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "setup/presets/ExSetupPreset.h"

#include <memory>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareTones();
    // The factory's document, with a preset of every kind.
    const std::unique_ptr<tMemoryStream> lFactory = gAssetContainer->GetStream(AID_FactoryPresetsXML);
    WriteSeed(aFolder, "Factory.xml", lFactory->data());
    tCustomExSetupPresets lPresets;
    lPresets.LoadFromXMLStream(*lFactory, true);
    const tExSetupPresetPtr lPreset = lPresets.NewPreset(tExerciseID::excChordId);
    lPresets.SavePreset(lPreset);
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc("user");
    lPresets.WriteToXMLnode(lDocument->document_element(), tLessonVersion::lv71);
    WriteSeed(aFolder, "User.xml", tXmlDoc::ToBytes(*lDocument));
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareTones();
    const QByteArray lBytes = fuzz::Bytes(aData, aSize);
    tCustomExSetupPresets lPresets;
    try {
        // A document of presets is read whole; the user's document hands over the element that holds them.
        tMemoryStream lStream(lBytes);
        lPresets.LoadFromXMLStream(lStream, false);
        if (const tXmlDocument lDocument = tXmlDoc::Parse(lBytes))
            lPresets.ReadFromXMLnode(lDocument->document_element(), tLessonVersion::lv71, false);
        lPresets.PostProcessPresetLoad();
    } catch (const tException&) {
        // Damaged data, which the callers report.
    }
    return velkora::fuzz::Finish();
}
