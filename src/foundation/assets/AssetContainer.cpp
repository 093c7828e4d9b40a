/*
 * Keeps the assets in one list, fills it from a record stream or from a project's text list, and
 * answers look-ups by id. The look-ups go through `Find` and `GetAsset`, which search from the
 * front, so load order decides between equal ids. Pictures can be decoded ahead on worker threads;
 * these share the asset objects with the container, and the result is cached in the asset itself,
 * where `GetBitmap` finds it. Nothing here locks the list, so loading or removing must not overlap
 * with look-ups on another thread.
 */
#include "foundation/assets/AssetContainer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"

#include <QPainter>

namespace velkora {
namespace {

// The pieces join into one document: the path attribute opens at the end of the second literal and
// closes at the escaped quote in the last, so nothing may come between them.
constexpr const char* cPlaceholderSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)svg"
    R"svg(<rect width="512" height="512" fill="#FF00FF"/><path fill="#00FFFF" transform="translate(224, 0)" d=")svg"
    "M64 64c0-17.7-14.3-32-32-32S0 46.3 0 64V320c0 17.7 14.3 32 32 32s32-14.3 32-32V64z"
    "M32 480a40 40 0 1 0 0-80 40 40 0 1 0 0 80z\"/></svg>";

/// A cyan exclamation mark on magenta, which nobody takes for real art.
const QImage& GetNotFoundBitmap()
{
    // Painted at the first call and kept from then on, so `GetBitmap` can return a reference to
    // it.
    static const QImage cBitmap = [] {
        constexpr QRect cStroke(8, 2, 4, 11);
        constexpr QRect cDot(8, 15, 4, 3);
        QImage lImage(20, 20, QImage::Format_ARGB32_Premultiplied);
        lImage.fill(Qt::magenta);
        QPainter lPainter(&lImage);
        lPainter.fillRect(cStroke, Qt::cyan);
        lPainter.fillRect(cDot, Qt::cyan);
        return lImage;
    }();
    return cBitmap;
}

bool HasFlag(const tAssetData& aAsset, tAssetFlag aFlag)
{
    return aFlag == tAssetFlag::afGeneric || aAsset.FlagSet(aFlag);
}

// "WMP" gives `afWin`, `afMac` and `afPreload`. Characters that stand for no flag, blanks among
// them, are skipped.
tAssetFlagSet FlagsOfCharacters(const QString& aCharacters)
{
    tAssetFlagSet lFlags;
    for (const QChar lCharacter : aCharacters)
        if (const auto lFlag = FlagCharToFlag(lCharacter))
            lFlags.Include(*lFlag);
    return lFlags;
}

} // namespace

std::unique_ptr<tAssetContainer> gAssetContainer;

// The threads use the pictures and the counter. `fThreads` is declared last, so it is destroyed
// first, which stops and joins the threads while the other members still exist.
tBitmapDecoding::tBitmapDecoding(std::vector<std::shared_ptr<const tAssetData>> aPictures)
    : fPictures(std::move(aPictures))
{
    // A few, beside the main thread, which decodes what it needs before they get to it.
    constexpr unsigned cMaxThreads = 3;
    // With 8 hardware threads and 10 pictures this is min(3, 7, 10) = 3. A single or unknown (0)
    // hardware thread gives 0, and then pictures are decoded only when asked for.
    const unsigned lCount =
        std::min({cMaxThreads, std::max(1U, std::thread::hardware_concurrency()) - 1, unsigned(fPictures.size())});
    for (unsigned lThread = 0; lThread < lCount; ++lThread)
        fThreads.emplace_back([this](const std::stop_token& aStop) {
            // The atomic increment gives each index to one thread only. A stop request is looked
            // at between pictures, never within one.
            for (std::size_t lNext = fNext++; lNext < fPictures.size() && !aStop.stop_requested(); lNext = fNext++)
                Guarded(omtExceptionInternal, "tBitmapDecoding", [&] { fPictures[lNext]->AsBitmap(); });
        });
}

// The length is compared first, which spares most names the slower comparison without case.
tAssetContainer::tAssets::const_iterator tAssetContainer::Find(const QString& aID) const
{
    return std::ranges::find_if(fAssets, [&](const auto& aAsset) {
        return aAsset->Name().size() == aID.size() && aAsset->Name().compare(aID, Qt::CaseInsensitive) == 0;
    });
}

bool tAssetContainer::IsAssetForPlatform(const tAssetData& aAsset) const
{
    return aAsset.FlagSet(tAssetFlag::afMac);
}

// The pointer stays good when more assets are added, since the list holds shared pointers, but not
// once the asset is removed and nobody else holds it.
const tAssetData* tAssetContainer::GetAsset(const QString& aID) const
{
    const auto lFound = Find(aID);
    if (lFound == fAssets.end())
        return nullptr;
    Check(IsAssetForPlatform(**lFound), "tAssetContainer.GetAsset: Not for this platform: %s", aID);
    return lFound->get();
}

const QImage& tAssetContainer::GetBitmap(const QString& aID) const
{
    // A damaged picture counts as missing and gets the placeholder, but an asset of another type
    // makes `AsBitmap` throw.
    if (const tAssetData* lAsset = GetAsset(aID); lAsset && !lAsset->AsBitmap().isNull())
        return lAsset->AsBitmap();
    // After a failed load every picture would be missing, so the one warning about the file stands
    // for them all.
    Check(fFileLoadFailed, "_WARNINTERNAL_tAssetContainer.GetBitmap: Did not find %s", aID);
    return GetNotFoundBitmap();
}

QString tAssetContainer::GetSvgPath(const QString& aID) const
{
    // An empty SVG is treated as missing; an asset of another type throws.
    if (const tAssetData* lAsset = GetAsset(aID); lAsset && !lAsset->AsSvgPath().isEmpty())
        return lAsset->AsSvgPath();
    Check(fFileLoadFailed, "_WARNINTERNAL_tAssetContainer.GetSvgPath: Did not find %s", aID);
    return cPlaceholderSvg;
}

QString tAssetContainer::GetString(const QString& aID) const
{
    const tAssetData* lAsset = GetAsset(aID);
    // Unlike the two methods above, this neither warns nor throws for another type, so a caller
    // cannot tell a missing text from an empty one.
    return lAsset && lAsset->IsString() ? lAsset->AsString() : QString();
}

std::unique_ptr<tMemoryStream> tAssetContainer::GetStream(const QString& aID) const
{
    const tAssetData* lAsset = GetAsset(aID);
    return lAsset ? std::make_unique<tMemoryStream>(lAsset->Bytes()) : nullptr;
}

// The default filter has no types and `Include` false: no asset's type is among them, false equals
// false, and all are counted.
int tAssetContainer::GetCount(const tAssetFilter& aFilter) const
{
    return static_cast<int>(
        std::ranges::count_if(fAssets, [&](const auto& aAsset) { return aFilter.Selects(*aAsset); }));
}

QStringList tAssetContainer::GetAssetDataIdList(const tAssetFilter& aFilter, bool aWithExtension) const
{
    QStringList lIDs;
    for (const auto& lAsset : fAssets) {
        if (!aFilter.Selects(*lAsset))
            continue;
        lIDs << lAsset->Name();
        // "Logo" of type `atPNG` is listed as "Logo.png". An id with a dot anywhere, such as
        // "Logo.v2", stays as it is.
        if (aWithExtension && !lAsset->Name().contains('.'))
            lIDs.back() += '.' + AssetTypeName(lAsset->DataType()).toLower();
    }
    return lIDs;
}

QString tAssetContainer::PrintAssets(tAssetFlag aFlag) const
{
    QString lLines;
    for (const auto& lAsset : fAssets)
        if (HasFlag(*lAsset, aFlag))
            lLines += lAsset->PrintAssetStr() + '\n';
    return lLines;
}

// Duplicates are not refused. A second asset with the same id stays hidden behind the first until
// `RemoveAsset` takes that one away.
const tAssetData& tAssetContainer::Add(tAssetData aAsset)
{
    return *fAssets.emplace_back(std::make_shared<tAssetData>(std::move(aAsset)));
}

bool tAssetContainer::RemoveAsset(const QString& aID)
{
    const auto lFound = Find(aID);
    if (lFound == fAssets.end())
        return false;
    fAssets.erase(lFound);
    return true;
}

void tAssetContainer::LoadFromProgramBundle()
{
    const QString lFileName = gPath.GetResourcesFolder() + "Resources.dat";
    Check(LoadFromFile(lFileName), "_WARNINTERNAL_tAssetContainer.LoadFromProgramBundle: Cannot read %s", lFileName);
}

std::unique_ptr<tBitmapDecoding> tAssetContainer::DecodeBitmapsAhead() const
{
    // Shared pointers keep the pictures alive even if the container is cleared during decoding.
    std::vector<std::shared_ptr<const tAssetData>> lPictures;
    std::ranges::copy_if(fAssets, std::back_inserter(lPictures), [](const auto& aAsset) { return aAsset->IsBitmap(); });
    // The largest take longest, so they begin first and all end at about the same time.
    std::ranges::stable_sort(lPictures, std::greater(), [](const auto& aAsset) { return aAsset->Bytes().size(); });
    return std::make_unique<tBitmapDecoding>(std::move(lPictures));
}

bool tAssetContainer::LoadFromFile(const QString& aFileName)
{
    QFile lFile(aFileName);
    // Each call sets the flag anew, so a later success turns the warnings on again. Only opening
    // counts: a file without one readable record still answers true.
    fFileLoadFailed = !Check(lFile.open(QIODevice::ReadOnly),
                             "_WARNINTERNAL_tAssetContainer.LoadFromFile: FileExists aBinFilename:%s returned:%d",
                             aFileName, lFile.exists());
    if (!fFileLoadFailed)
        LoadFromStream(lFile);
    return !fFileLoadFailed;
}

int tAssetContainer::LoadFromStream(tStream& aStream)
{
    const qint64 lStart = aStream.pos();
    qint64 lEnd = lStart;
    // The end moves only after a whole record. Records of 100 and 50 bytes followed by 10 stray
    // ones answer 150, though the stream may then stand further on.
    while (ReadAssetRecord(aStream))
        lEnd = aStream.pos();
    return static_cast<int>(lEnd - lStart);
}

const tAssetData* tAssetContainer::ReadAssetRecord(tStream& aStream)
{
    auto lAsset = tAssetData::ReadRecord(aStream);
    return lAsset ? fAssets.emplace_back(std::move(lAsset)).get() : nullptr;
}

bool tAssetContainer::LoadFromProjectCSV(const QString& aProjectFolder, QString& aLog)
{
    const QDir lFolder(aProjectFolder);
    QFile lList(lFolder.filePath("Bin/AllOS/Assets/AssetsFilelist.txt"));
    if (!Check(lList.open(QIODevice::ReadOnly),
               "_WARNINTERNAL_tAssetContainer.LoadFromProjectCSV: FileExists:%d lFilename:%s", lList.exists(),
               lList.fileName()))
        return false;

    // Empty lines and those that begin with a semicolon are skipped. Assets added before a failing
    // line stay in the container.
    while (!lList.atEnd()) {
        const QString lLine = QString::fromUtf8(lList.readLine()).trimmed();
        if (!lLine.isEmpty() && !lLine.startsWith(';') && !LoadListedFile(lFolder, lLine, aLog))
            return false;
    }
    return true;
}

bool tAssetContainer::LoadListedFile(const QDir& aProjectFolder, const QString& aLine, QString& aLog)
{
    const QString lID = aLine.section(',', 1, 1).trimmed();
    // A line holds flags, id and path. The path is everything after the second comma, so it may
    // itself contain commas.
    QFile lFile(aProjectFolder.filePath(aLine.section(',', 2).trimmed()));
    if (!Check(lFile.open(QIODevice::ReadOnly),
               "_WARNINTERNAL_tAssetContainer.LoadFromProjectCSV: FileExists:%d Asset:%s lFilename:%s", lFile.exists(),
               lID, lFile.fileName())) {
        aLog += OSFormat("Asset:%s File does not exist:%s\n", lID, lFile.fileName());
        return false;
    }
    // The type comes from the file's extension, not from the id.
    Add({lID, ExtensionToType(lFile.fileName()), FlagsOfCharacters(aLine.section(',', 0, 0)), lFile.readAll()});
    return true;
}

int tAssetContainer::SaveToStream(tStream& aStream, const tAssetFilter& aFilter) const
{
    int lCount = 0;
    for (const auto& lAsset : fAssets)
        if (aFilter.Selects(*lAsset))
            lCount += lAsset->SaveToStream(aStream);
    return lCount;
}

int tAssetContainer::SaveAssetToStream(tStream& aStream, const QString& aID, bool aWithHeader) const
{
    const tAssetData* lAsset = GetAsset(aID);
    // An unknown id writes nothing and answers 0.
    return lAsset ? lAsset->SaveToStream(aStream, aWithHeader) : 0;
}

bool tAssetContainer::SaveToFile(const QString& aFileName, tAssetFlag aFlag) const
{
    // The records are gathered in memory first, so an exception while an asset is being written
    // out leaves the file untouched.
    tMemoryStream lRecords;
    for (const auto& lAsset : fAssets)
        if (HasFlag(*lAsset, aFlag))
            lAsset->SaveToStream(lRecords);
    return tSharedFiles::SaveAtomically(aFileName, lRecords.data(), "tAssetContainer.SaveToFile");
}

} // namespace velkora
