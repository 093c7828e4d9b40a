#pragma once

#include "foundation/xml/XmlDoc.h"

#include <optional>
#include <string>
#include <string_view>

namespace velkora::musicxml {

// Most of what the importer reads is only compared or converted, so it stays UTF-8. A missing node reads as empty.

/// Whether an element has that name, which is given in small letters, in any case.
bool IsNamed(tXmlNode aNode, const char* aName);

/// These three turn ASCII capitals into small letters.
std::string LowerName(tXmlNode aNode);
std::string LowerText(tXmlNode aNode);
std::string LowerAttribute(tXmlNode aNode, const char* aName);

/// Leading blanks, a sign, and digits; or hexadecimal digits behind "$" or "0x". Nothing may follow.
std::optional<int> ToInteger(std::string_view aText);
/// With a decimal point, in every locale.
std::optional<double> ToDecimal(std::string_view aText);

inline std::optional<int> IntegerChild(tXmlNode aParent, const char* aName)
{
    return ToInteger(aParent.child(aName).text().get());
}

inline std::optional<int> IntegerAttribute(tXmlNode aNode, const char* aName)
{
    return ToInteger(aNode.attribute(aName).value());
}

/// Pass over text.
tXmlNode FirstElementChild(tXmlNode aParent);
tXmlNode NextElementSibling(tXmlNode aNode);

/// A line of a table that says what a word of the format means.
template <class T>
struct tKeyword {
    std::string_view Word;
    T Meaning;
};

template <class T, std::size_t cCount>
std::optional<T> MeaningOf(std::string_view aWord, const tKeyword<T> (&aTable)[cCount])
{
    for (const tKeyword<T>& lKeyword : aTable)
        if (lKeyword.Word == aWord)
            return lKeyword.Meaning;
    return std::nullopt;
}

} // namespace velkora::musicxml
