#pragma once

#include "foundation/core/Exception.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

struct zip;

namespace velkora {

class tZipError : public tException {
    using tException::tException;
};

/// Reads a zip archive. Every failure, a wrong checksum included, throws `tZipError`.
class tZipReader {
public:
    static constexpr qint64 cDefaultReadLimit = 256 << 20;

    static bool IsValid(const QString& aPath);

    explicit tZipReader(const QString& aPath);

    /// The files, without the entries for folders. The archive chooses these names: never use one as a path.
    QStringList EntryNames() const;
    /// An entry larger than the limit is a failure, found before it is read.
    QByteArray Read(const QString& aEntryName, qint64 aLimit = cDefaultReadLimit) const;
    /// A failure leaves the destination as it was.
    void Extract(const QString& aEntryName, const QString& aDestinationFile) const;

private:
    /// The size that the directory gives the entry.
    std::uint64_t EntrySize(const QString& aEntryName) const;
    void ReadBlocks(const QString& aEntryName, const std::function<void(QByteArrayView)>& aTake) const;

    std::unique_ptr<zip, void (*)(zip*)> fArchive;
};

} // namespace velkora
