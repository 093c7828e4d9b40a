#pragma once

#include "server/Store.h"

#include <pugixml.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace velkora::server {

/// Bytes of a row of the store, which a reply gives in Base64.
struct tStoredBytes {
    const char* Table;
    const char* Column;
    std::int64_t Row;
    std::int64_t Size;
};

/// The stored bytes that a reply gives, which its tree names by marks that only this reply knows: they are read from
/// the store and encoded a block at a time only as the reply is written, so that a reply of a large course or of many
/// results never holds them whole, nor their Base64, nor a tree of it. Written within the transaction that built the
/// tree, it gives what that transaction saw.
class tStoredBytesOfReply {
public:
    tStoredBytesOfReply();

    /// The text that stands for the bytes in the tree.
    std::string Mark(const tStoredBytes& aBytes);
    /// How much longer the reply is once its marks are replaced.
    std::int64_t Growth() const { return fGrowth; }
    /// Writes the node, each mark replaced by its bytes in Base64, in lines of 76 characters parted by CR LF, as the
    /// program reads them. False where the output took not all that it was given.
    bool Write(pugi::xml_node aNode, tStore& aStore, std::string_view aDeclaration,
               const std::function<bool(std::string_view)>& aOutput) const;

private:
    std::string fKey;
    std::vector<tStoredBytes> fBytes;
    std::int64_t fGrowth = 0;
};

/// The size of so many bytes in Base64, in lines of 76 characters parted by CR LF.
std::int64_t Base64Size(std::int64_t aBytes);

} // namespace velkora::server
