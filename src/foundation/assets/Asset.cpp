/*
 * Converts asset records between a stream and memory, and hands out their contents as a picture or
 * as text. A record is the name, a flag byte, a type byte, a 32-bit length and that many stored
 * bytes. Zipped data is inflated on reading and compressed again on writing, so the bytes in
 * memory are plain and the accessors need not look at `afZip`.
 */
#include "foundation/assets/Asset.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Guarded.h"
#include "foundation/streams/Compression.h"

namespace velkora {
namespace {

using enum tAssetDataType;
using enum tAssetFlag;

// The order follows the enumerators. `ExtensionToType` looks file suffixes up here too, so "jpeg",
// which is not in the list, ends up as `atGeneric`.
constexpr auto cTypeNames =
    EnumNames<tAssetDataType>("NotSet", "Generic", "PNG", "JPG", "SVG", "XML", "TXT", "GIF", "BMP", "MP4", "WAV");
constexpr auto cFlagNames = EnumNames<tAssetFlag>("Windows", "MacOS", "iOS", "Android", "Generic", "Preload", "Zip");
constexpr auto cFlagCharacters = EnumNames<tAssetFlag>("W", "M", "I", "A", "*", "P", "Z");

std::unique_ptr<tAssetData> ReadRecordOrThrow(tStream& aStream)
{
    QString lName;
    std::uint8_t lFlagBits = 0;
    std::uint8_t lType = 0;
    std::uint32_t lLength = 0;
    QByteArray lBytes;
    if (!OSStreamReadUTF8String(aStream, lName) || !OSStreamRead(aStream, lFlagBits, lType, lLength)
        || !OSStreamReadBytes(aStream, lLength, lBytes))
        return nullptr;

    // Bits beyond the seven known flags are dropped, and an unknown type number becomes
    // `atGeneric`, so such a record still loads.
    const auto lFlags = tAssetFlagSet::FromBits(lFlagBits) & tAssetFlagSet::Range(afWin, afZip);
    if (lFlags.Contains(afZip) && !lBytes.isEmpty())
        lBytes = ZDecompress(lBytes);
    return std::make_unique<tAssetData>(lName, EnumFromOrdinal(lType, atWAV).value_or(atGeneric), lFlags, lBytes);
}

/// Courses from strangers carry pictures, so no other decoder gets to see the data.
QImage DecodePicture(const QByteArray& aBytes)
{
    // When both formats fail the image stays null, and the conversion keeps it null.
    QImage lImage;
    if (!lImage.loadFromData(aBytes, "PNG"))
        lImage.loadFromData(aBytes, "JPEG");
    // Painting converts any other format anew each time.
    return std::move(lImage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QString AssetTypeName(tAssetDataType aType)
{
    return cTypeNames.Name(aType);
}

tAssetDataType ExtensionToType(const QString& aFileName)
{
    const auto lType = cTypeNames.Find(QFileInfo(aFileName).suffix(), Qt::CaseInsensitive);
    // The suffix "notset" would match the first name; the maximum lifts that to `atGeneric`, so a
    // file never yields `atNotSet`.
    return std::max(lType.value_or(atGeneric), atGeneric);
}

std::optional<tAssetFlag> FlagCharToFlag(QChar aCharacter)
{
    return cFlagCharacters.Find(aCharacter);
}

tAssetData::tAssetData(const QString& aName, tAssetDataType aDataType, tAssetFlagSet aFlags, const QByteArray& aBytes)
    : fName(aName)
    , fDataType(aDataType)
    , fFlags(aFlags)
    , fBytes(aBytes)
{
}

tAssetData::tAssetData(const QString& aName, tAssetFlagSet aFlags, const QString& aText)
    : tAssetData(aName, atTXT, aFlags, aText.toUtf8())
{
}

std::unique_ptr<tAssetData> tAssetData::ReadRecord(tStream& aStream)
{
    std::unique_ptr<tAssetData> lAsset;
    // The result is assigned only once reading has ended without an exception, so data that does
    // not inflate leaves it null.
    Guarded(omtExceptionInternal, "tAssetData.ReadRecord", [&] { lAsset = ReadRecordOrThrow(aStream); });
    return lAsset;
}

int tAssetData::SaveToStream(tStream& aStream, bool aWithHeader) const
{
    const QByteArray lStored = FlagSet(afZip) ? ZCompress(fBytes) : fBytes;
    int lCount = 0;
    // Without its header, compressed data could not be told from plain data, hence the exception
    // for zipped assets. The length written is that of the stored bytes, which is what the reader
    // must take from the stream.
    if (aWithHeader || FlagSet(afZip)) {
        lCount += OSStreamWriteUTF8String(aStream, fName);
        lCount += OSStreamWrite(aStream, std::uint8_t(fFlags.Bits()), fDataType, std::uint32_t(lStored.size()));
    }
    return lCount + OSStreamWriteBytes(aStream, lStored);
}

// GIF and BMP do not count, in keeping with the two formats that `DecodePicture` tries; `AsBitmap`
// refuses them.
bool tAssetData::IsBitmap() const
{
    return fDataType == atPNG || fDataType == atJPG;
}

bool tAssetData::IsString() const
{
    return fDataType == atSVG || fDataType == atXML || fDataType == atTXT;
}

const QImage& tAssetData::AsBitmap() const
{
    Check(IsBitmap(), "tAssetData.AsBitmap: not a bitmap: DataType:%s", AssetTypeName(fDataType));
    // Damaged data leaves a null image, and later calls return that without trying again.
    std::call_once(fDecoded.Once, [this] { fDecoded.Bitmap = DecodePicture(fBytes); });
    return fDecoded.Bitmap;
}

QString tAssetData::AsString() const
{
    Check(IsString(), "tAssetData.AsString: not a string: DataType:%s", AssetTypeName(fDataType));
    return QString::fromUtf8(fBytes);
}

QString tAssetData::AsSvgPath() const
{
    Check(IsSvgPath(), "tAssetData.AsSvgPath: not a svg: DataType:%s", AssetTypeName(fDataType));
    return AsString();
}

QString tAssetData::PrintAssetStr() const
{
    // An asset with `afWin` and `afPreload` shows the letters W and P, and the names Windows and
    // Preload.
    QString lCharacters;
    QStringList lNames;
    for (const tAssetFlag lFlag : fFlags) {
        lCharacters += cFlagCharacters.Name(lFlag);
        lNames << cFlagNames.Name(lFlag);
    }
    return OSFormat("Name:%-40s DataType:%-7s Flags:%-5s - %-32s IsBitmap:%d ", fName, AssetTypeName(fDataType),
                    lCharacters, lNames.join(','), IsBitmap());
}

} // namespace velkora
