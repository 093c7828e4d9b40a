/*
 * Reads pugixml nodes as lower-case words, checked numbers and neighbouring elements. Both number
 * parsers return an empty optional on bad input, and both element steps share one loop that skips
 * other node kinds.
 */
#include "library/musicxml/Nodes.h"

#include <charconv>
#include <cmath>

namespace velkora::musicxml {
namespace {

std::string ToLower(std::string aText)
{
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass unchanged.
    for (char& lCharacter : aText)
        if (lCharacter >= 'A' && lCharacter <= 'Z')
            lCharacter += 'a' - 'A';
    return aText;
}

bool RemovePrefix(std::string_view& aText, std::string_view aPrefix)
{
    const bool lHasPrefix = aText.starts_with(aPrefix);
    if (lHasPrefix)
        aText.remove_prefix(aPrefix.size());
    return lHasPrefix;
}

tXmlNode ElementFrom(tXmlNode aNode)
{
    while (aNode && aNode.type() != pugi::node_element)
        aNode = aNode.next_sibling();
    return aNode;
}

} // namespace

bool IsNamed(tXmlNode aNode, const char* aName)
{
    return qstricmp(aNode.name(), aName) == 0;
}

std::string LowerName(tXmlNode aNode)
{
    return ToLower(aNode.name());
}

std::string LowerText(tXmlNode aNode)
{
    return ToLower(aNode.text().get());
}

std::string LowerAttribute(tXmlNode aNode, const char* aName)
{
    return ToLower(aNode.attribute(aName).value());
}

std::optional<int> ToInteger(std::string_view aText)
{
    // Blank text gives npos, which the minimum cuts to the size, so the parse below fails on an
    // empty view.
    aText.remove_prefix(std::min(aText.find_first_not_of(' '), aText.size()));
    const bool lIsNegative = RemovePrefix(aText, "-");
    if (!lIsNegative)
        RemovePrefix(aText, "+");
    // At most one prefix goes: "$1F" gives 31, but "$0x1F" stops at the x and fails.
    const int lBase = RemovePrefix(aText, "$") || RemovePrefix(aText, "0x") ? 16 : 10;

    int lValue = 0;
    const char* const lEnd = aText.data() + aText.size();
    const auto [lStop, lError] = std::from_chars(aText.data(), lEnd, lValue, lBase);
    // from_chars takes a minus itself, so "--5" would otherwise come out as 5.
    if (lError != std::errc() || lStop != lEnd || aText.starts_with('-'))
        return std::nullopt;
    // Negating cannot overflow, as "-2147483648" already failed on its digits.
    return lIsNegative ? -lValue : lValue;
}

std::optional<double> ToDecimal(std::string_view aText)
{
    bool lIsNumber = false;
    const double lValue = QByteArrayView(aText).toDouble(&lIsNumber);
    return lIsNumber && std::isfinite(lValue) ? std::optional(lValue) : std::nullopt;
}

tXmlNode FirstElementChild(tXmlNode aParent)
{
    return ElementFrom(aParent.first_child());
}

tXmlNode NextElementSibling(tXmlNode aNode)
{
    return ElementFrom(aNode.next_sibling());
}

} // namespace velkora::musicxml
