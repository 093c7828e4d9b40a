#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/streams/Stream.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <optional>

namespace velkora {

enum class tAssetDataType : std::uint8_t {
    atNotSet,
    atGeneric,
    atPNG,
    atJPG,
    atSVG,
    atXML,
    atTXT,
    atGIF,
    atBMP,
    atMP4,
    atWAV
};
using tAssetDataTypes = tEnumSet<tAssetDataType>;

/// `afMac` marks the assets that this program may use. `afZip` compresses the stored data, never that in memory.
enum class tAssetFlag : std::uint8_t { afWin, afMac, afIOS, afAndroid, afGeneric, afPreload, afZip };
using tAssetFlagSet = tEnumSet<tAssetFlag>;

/// "PNG", "Generic" and so on.
QString AssetTypeName(tAssetDataType aType);
/// `atGeneric` for an unknown extension.
tAssetDataType ExtensionToType(const QString& aFileName);
/// The flag for which a character of an asset list stands.
std::optional<tAssetFlag> FlagCharToFlag(QChar aCharacter);

/// A picture, a sound or a text with an id. A picture is decoded once, when it is first asked for on any thread; a
/// thread that asks while another decodes it waits for that.
class tAssetData {
public:
    tAssetData(const QString& aName, tAssetDataType aDataType, tAssetFlagSet aFlags, const QByteArray& aBytes);
    tAssetData(const QString& aName, tAssetFlagSet aFlags, const QString& aText);

    /// Null for a record that is cut short or damaged.
    static std::unique_ptr<tAssetData> ReadRecord(tStream& aStream);
    /// Writes the record or, without the header, the bare data. A zipped asset always gets its header.
    int SaveToStream(tStream& aStream, bool aWithHeader = true) const;

    const QString& Name() const { return fName; }
    tAssetDataType DataType() const { return fDataType; }
    tAssetFlagSet Flags() const { return fFlags; }
    bool FlagSet(tAssetFlag aFlag) const { return fFlags.Contains(aFlag); }
    const QByteArray& Bytes() const { return fBytes; }

    bool IsBitmap() const;
    bool IsString() const;
    bool IsSvgPath() const { return fDataType == tAssetDataType::atSVG; }
    /// These throw for an asset of another kind. The picture is null when its data is damaged.
    const QImage& AsBitmap() const;
    QString AsString() const;
    QString AsSvgPath() const;

    QString PrintAssetStr() const;

private:
    struct tDecoded {
        tDecoded() = default;
        /// A copy decodes anew.
        tDecoded(const tDecoded& /*aOther*/) {}
        tDecoded& operator=(const tDecoded&) = delete;
        ~tDecoded() = default;

        std::once_flag Once;
        QImage Bitmap;
    };

    QString fName;
    tAssetDataType fDataType;
    tAssetFlagSet fFlags;
    QByteArray fBytes;
    mutable tDecoded fDecoded;
};

} // namespace velkora
