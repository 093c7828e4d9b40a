#pragma once

#include "server/Connections.h"

#include <QFile>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velkora::server {

/// The single range of a `Range: bytes=` header, of a file of `aSize`: the whole file for a header that is missing,
/// speaks of other units or asks for several ranges; none where the range holds no byte of the file or cannot be read.
std::optional<std::pair<std::uint64_t, std::uint64_t>> RangeOf(std::string_view aHeader, std::uint64_t aSize);

/// A reply's body in blocks, from memory, from a file of the site or from the file that it was written to.
class tBodySource {
public:
    tBodySource(const tHttpResponse& aResponse, std::uint64_t aFrom, std::uint64_t aTo, QFile* aFile)
        : fResponse(aResponse)
        , fAt(aFrom)
        , fTo(aTo)
        , fFile(aFile)
    {
    }

    std::uint64_t Left() const { return fTo - fAt; }

    /// The next block, empty at the end or when the file cannot be read.
    std::string_view Next();

private:
    const tHttpResponse& fResponse;
    std::uint64_t fAt;
    std::uint64_t fTo;
    QFile* fFile;
    std::string fScratch;
};

} // namespace velkora::server
