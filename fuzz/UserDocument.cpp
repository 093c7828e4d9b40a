// The document of a user: profile, preferences, presets, course states and assignments.

#include "Rig.h"
#include "World.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/xml/XmlDoc.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

#include <QFile>

#include <memory>
#include <utility>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareUsers();
    if (!LoginUser()->SaveToFile())
        std::abort();
    QFile lFile(LoginUser()->FileName());
    if (lFile.open(QIODevice::ReadOnly)) {
        const QByteArray lBytes = lFile.readAll();
        WriteSeed(aFolder, "Encrypted.da6", lBytes);
        if (const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(lBytes, xeEncryptedAES))
            WriteSeed(aFolder, "Plain.da6", tXmlDoc::ToBytes(*lDocument));
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    // A user of its own, beside the one logged in.
    constexpr int cUserID = 999;
    const QByteArray lBytes = fuzz::Bytes(aData, aSize);
    QFile lFile(tLoginUser::FileNameOf(cUserID));
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lFile.write(lBytes) != lBytes.size())
        std::abort();
    lFile.close();
    // A user as a login makes one, but without the factory presets: reading those took twenty times as long as
    // reading the document, and stays the same for every input. The document's own presets still reach every path of
    // their reader, through the default preset that each kind has.
    std::unique_ptr<tAssetContainer> lAssets = std::exchange(gAssetContainer, nullptr);
    tLoginUser lUser(nullptr);
    gAssetContainer = std::move(lAssets);
    lUser.SetUserID(cUserID);
    lUser.LoadFromFile();
    return velkora::fuzz::Finish();
}
