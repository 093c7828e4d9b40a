/*
 * Decides from header text whether a reply may be packed: the client must accept the coding, and
 * the content type must be one that tends to shrink. Parameters after a semicolon do not count
 * towards a name.
 */
#include "server/Compression.h"

namespace velkora::server {

bool Accepts(std::string_view aList, std::string_view aToken)
{
    for (std::size_t lStart = 0; lStart <= aList.size();) {
        // Without a further comma the item runs to the end, and the next start lies past it, which
        // ends the loop.
        const std::size_t lEnd = std::min(aList.find(',', lStart), aList.size());
        std::string lItem = Lowered(aList.substr(lStart, lEnd - lStart));
        lStart = lEnd + 1;
        std::erase(lItem, ' ');
        std::erase(lItem, '\t');
        const std::string_view lName = std::string_view(lItem).substr(0, lItem.find(';'));
        // A weight of 0.5 also begins with 0, so a digit from 1 to 9 tells it from 0 or 0.000.
        if (lName == aToken)
            return lItem.find(";q=0") == std::string::npos || lItem.find_first_of("123456789") != std::string::npos;
    }
    return false;
}

bool IsCompressible(std::string_view aContentType)
{
    const std::string lType = Lowered(aContentType.substr(0, aContentType.find(';')));
    return lType.starts_with("text/") || lType.ends_with("/xml") || lType.ends_with("+xml")
           || lType == "application/json";
}

} // namespace velkora::server
