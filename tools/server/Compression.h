#pragma once

#include "server/Http.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkora::server {

/// A reply smaller than this, or one whose first block would not shrink by a tenth, is sent as it is.
constexpr std::size_t cLeastToCompress = 1 << 10;
constexpr double cShrinkThatPays = 0.9;
/// A packed block that shrank by less than this, as Base64 does, in which the search for repeats finds next to none,
/// is followed by blocks packed with Huffman codes alone, four times as fast and no larger; one of those that shrinks
/// by more, as text with repeats does, brings the search back. Blocks smaller than the least are not judged.
constexpr double cShrinkWithoutRepeats = 0.7;
constexpr std::size_t cLeastJudged = 4 << 10;

/// Whether a list such as that of Accept-Encoding names the token, and not with a weight of 0.
bool Accepts(std::string_view aList, std::string_view aToken);

bool IsCompressible(std::string_view aContentType);

/// Packs or unpacks a stream in pieces, with zlib.
class tZlib {
public:
    enum class tWay : std::uint8_t { Pack, Unpack };

    explicit tZlib(tWay aWay)
        : fWay(aWay)
    {
        // Packing at the fastest setting, as gzip; unpacking gzip or zlib, whichever it finds.
        fIsValid = (aWay == tWay::Pack ? deflateInit2(&fStream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                                       : inflateInit2(&fStream, 15 + 32))
                   == Z_OK;
    }
    ~tZlib()
    {
        if (fIsValid)
            fWay == tWay::Pack ? deflateEnd(&fStream) : inflateEnd(&fStream);
    }
    tZlib(const tZlib&) = delete;
    tZlib& operator=(const tZlib&) = delete;

    /// Appends what `aBytes` gives to `aOut`, flushed so that it can be sent, and ended when `aIsLast`. False when the
    /// bytes are not of the coding, or when `aOut` would grow past `aLargest`.
    bool Pass(std::string_view aBytes, bool aIsLast, std::string& aOut, std::size_t aLargest = SIZE_MAX)
    {
        if (!fIsValid || fIsEnded)
            return fIsValid && aBytes.empty();
        const std::size_t lOutBefore = aOut.size();
        fStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aBytes.data()));
        fStream.avail_in = static_cast<uInt>(aBytes.size());
        std::array<char, cBlockSize> lBlock{};
        for (;;) {
            fStream.next_out = reinterpret_cast<Bytef*>(lBlock.data());
            fStream.avail_out = lBlock.size();
            const int lResult = fWay == tWay::Pack ? deflate(&fStream, aIsLast ? Z_FINISH : Z_SYNC_FLUSH)
                                                   : inflate(&fStream, Z_NO_FLUSH);
            const std::size_t lMade = lBlock.size() - fStream.avail_out;
            if (aOut.size() + lMade > aLargest)
                return false;
            aOut.append(lBlock.data(), lMade);
            if (lResult == Z_STREAM_END) {
                fIsEnded = true;
                return fStream.avail_in == 0;
            }
            if (lResult != Z_OK && lResult != Z_BUF_ERROR)
                return false;
            if (fStream.avail_in == 0 && fStream.avail_out != 0)
                break;
        }
        if (fWay == tWay::Pack && !aIsLast && aBytes.size() >= cLeastJudged) {
            const bool lHasRepeats = static_cast<double>(aOut.size() - lOutBefore)
                                     < cShrinkWithoutRepeats * static_cast<double>(aBytes.size());
            if (lHasRepeats == fIsHuffmanOnly) {
                // All that came was flushed, so the change ends no block half way; it may still close an empty one.
                fIsHuffmanOnly = !lHasRepeats;
                fStream.next_out = reinterpret_cast<Bytef*>(lBlock.data());
                fStream.avail_out = lBlock.size();
                if (deflateParams(&fStream, 1, fIsHuffmanOnly ? Z_HUFFMAN_ONLY : Z_DEFAULT_STRATEGY) != Z_OK)
                    return false;
                aOut.append(lBlock.data(), lBlock.size() - fStream.avail_out);
            }
        }
        return true;
    }

    bool IsEnded() const { return fIsEnded; }
    /// Whether the blocks are packed with Huffman codes alone now.
    bool IsHuffmanOnly() const { return fIsHuffmanOnly; }

private:
    tWay fWay;
    z_stream fStream{};
    bool fIsValid = false;
    bool fIsEnded = false;
    bool fIsHuffmanOnly = false;
};

} // namespace velkora::server
