/*
 * Works out which bytes a `Range` header asks for, and hands out a reply's body block by block.
 * Both count in half-open spans, from the first byte to one past the last, so a pair from
 * `RangeOf` fits the offsets that a body source is made with. The source's position moves on by
 * what each block held.
 */
#include "server/Ranges.h"

#include "server/Http.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velkora::server {

std::optional<std::pair<std::uint64_t, std::uint64_t>> RangeOf(std::string_view aHeader, std::uint64_t aSize)
{
    const std::pair<std::uint64_t, std::uint64_t> lWhole{0, aSize};
    if (!aHeader.starts_with("bytes=") || aHeader.find(',') != std::string_view::npos)
        return lWhole;
    const std::string_view lSpec = aHeader.substr(6);
    const std::size_t lDash = lSpec.find('-');
    if (lDash == std::string_view::npos)
        return lWhole;
    // Each position is digits or left out. One past any file's end stands for that end.
    bool lIsReadable = true;
    const auto lNumber = [&](std::string_view aText) -> std::optional<std::uint64_t> {
        std::uint64_t lValue = 0;
        const auto [lEnd, lError] = std::from_chars(aText.data(), aText.data() + aText.size(), lValue);
        if (aText.empty())
            return std::nullopt;
        lIsReadable = lIsReadable && lEnd == aText.data() + aText.size();
        // On overflow `from_chars` leaves `lValue` at 0 but still passes over the digits, so only
        // the error tells it from a real 0.
        return lError == std::errc::result_out_of_range ? std::numeric_limits<std::uint64_t>::max() : lValue;
    };
    const auto lFirst = lNumber(lSpec.substr(0, lDash));
    const auto lLast = lNumber(lSpec.substr(lDash + 1));
    if (!lIsReadable)
        return std::nullopt;
    // The last bytes, "-500", of which there are none in "-0".
    if (!lFirst && lLast && *lLast > 0)
        return std::pair(aSize - std::min(*lLast, aSize), aSize);
    if (!lFirst || *lFirst >= aSize || (lLast && *lLast < *lFirst))
        return std::nullopt;
    // Of 1000 bytes, "0-499" gives 0 and 500. `aSize` is above 0 here, so `aSize - 1` cannot wrap,
    // and taking the smaller before adding 1 keeps the greatest number from wrapping too.
    return std::pair(*lFirst, lLast ? std::min(*lLast, aSize - 1) + 1 : aSize);
}

// The view may point into `fScratch`, so use it before the next call. A failed read leaves the
// position as it was: an empty block with `Left()` above 0 is a failure, not the end.
std::string_view tBodySource::Next()
{
    const std::size_t lSize = static_cast<std::size_t>(std::min<std::uint64_t>(Left(), cBlockSize));
    std::string_view lBlock;
    if (fResponse.Spooled) {
        fScratch = fResponse.Spooled->Read(fAt, lSize);
        lBlock = fScratch;
    } else if (!fFile)
        lBlock = std::string_view(fResponse.Body).substr(fAt, lSize);
    else if (fFile->seek(static_cast<qint64>(fAt))) {
        fScratch.resize(lSize);
        const qint64 lRead = fFile->read(fScratch.data(), static_cast<qint64>(lSize));
        lBlock = std::string_view(fScratch.data(), static_cast<std::size_t>(std::max<qint64>(lRead, 0)));
    }
    fAt += lBlock.size();
    return lBlock;
}

} // namespace velkora::server
