#pragma once

#include "foundation/assets/Asset.h"

#include <QStringList>

#include <atomic>
#include <thread>
#include <vector>

class QDir;

namespace velkora {

/// Selects assets by their type; the default selects all.
struct tAssetFilter {
    /// Whether `Types` are the wanted ones or the unwanted.
    bool Include = false;
    tAssetDataTypes Types;

    bool Selects(const tAssetData& aAsset) const { return Types.Contains(aAsset.DataType()) == Include; }
};

/// Decodes pictures on threads of their own, so that the first screens find most of them done. Destroying it stops the
/// threads after the pictures that they are decoding.
class tBitmapDecoding {
public:
    explicit tBitmapDecoding(std::vector<std::shared_ptr<const tAssetData>> aPictures);

private:
    std::vector<std::shared_ptr<const tAssetData>> fPictures;
    std::atomic<std::size_t> fNext = 0;
    std::vector<std::jthread> fThreads;
};

/// Named assets in memory. Ids are compared without regard to case, and the first match wins. Loading appends.
class tAssetContainer {
public:
    virtual ~tAssetContainer() = default;

    /// Null for an unknown id. Throws for an asset that is not for this platform.
    const tAssetData* GetAsset(const QString& aID) const;
    /// Never null: a missing picture is a warning and a magenta placeholder. Copies share their pixels.
    const QImage& GetBitmap(const QString& aID) const;
    /// Never empty, in the same way.
    QString GetSvgPath(const QString& aID) const;
    /// Empty unless there is a text of that id.
    QString GetString(const QString& aID) const;
    /// A stream of the caller's own, or null.
    std::unique_ptr<tMemoryStream> GetStream(const QString& aID) const;

    int GetCount(const tAssetFilter& aFilter = {}) const;
    /// On request an id without an extension gets that of its type.
    QStringList GetAssetDataIdList(const tAssetFilter& aFilter = {}, bool aWithExtension = false) const;
    /// One line for each asset that has the flag; `afGeneric` stands for all.
    QString PrintAssets(tAssetFlag aFlag = tAssetFlag::afGeneric) const;

    const tAssetData& Add(tAssetData aAsset);
    bool RemoveAsset(const QString& aID);
    void Clear() { fAssets.clear(); }

    /// Loads "Resources.dat".
    void LoadFromProgramBundle();
    /// Starts decoding every picture that is there now, ahead of need.
    [[nodiscard]] std::unique_ptr<tBitmapDecoding> DecodeBitmapsAhead() const;
    /// False, after a warning, when the file cannot be opened. Missing pictures then warn no more.
    bool LoadFromFile(const QString& aFileName);
    /// Reads records until one cannot be read. Answers the bytes of those that could.
    int LoadFromStream(tStream& aStream);
    /// Null, and nothing is added, for a record that is cut short or damaged.
    const tAssetData* ReadAssetRecord(tStream& aStream);
    /// Loads the files that the folder's asset list names, up to the first that is missing.
    bool LoadFromProjectCSV(const QString& aProjectFolder, QString& aLog);

    /// These answer the bytes written.
    int SaveToStream(tStream& aStream, const tAssetFilter& aFilter = {}) const;
    int SaveAssetToStream(tStream& aStream, const QString& aID, bool aWithHeader) const;
    bool SaveToFile(const QString& aFileName, tAssetFlag aFlag = tAssetFlag::afGeneric) const;

protected:
    virtual bool IsAssetForPlatform(const tAssetData& aAsset) const;

private:
    /// Assets never change, so copies of a container share them.
    using tAssets = std::vector<std::shared_ptr<const tAssetData>>;

    tAssets::const_iterator Find(const QString& aID) const;
    bool LoadListedFile(const QDir& aProjectFolder, const QString& aLine, QString& aLog);

    tAssets fAssets;
    bool fFileLoadFailed = false;
};

/// What the program ships with. Created and destroyed by the kernel; tests and tools have one too.
extern std::unique_ptr<tAssetContainer> gAssetContainer;

} // namespace velkora
