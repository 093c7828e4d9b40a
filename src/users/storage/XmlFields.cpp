/*
 * Carries single values to and from child elements as text. The number, list and floating-point
 * versions turn the current value into text, pass it through the `QString` version and parse the
 * result, so a missing element gives back what was there.
 */
#include "users/storage/XmlFields.h"

#include "foundation/texts/Strings.h"

#include <cmath>

namespace velkora {

tXmlFields::tXmlFields(tXmlNode aNode, bool aIsReading)
    : fNode(aNode)
    , fIsReading(aIsReading)
{
}

tXmlFields tXmlFields::Group(const char* aName, const QString& aKey) const
{
    if (fIsReading)
        return Reading(aKey.isEmpty() ? fNode.child(aName)
                                      : fNode.find_child_by_attribute(aName, "key", aKey.toUtf8().constData()));
    // Adds a new element at each call, so a group must be opened once per save.
    const tXmlNode lChild = xml::AddChild(fNode, aName);
    if (!aKey.isEmpty())
        xml::SetAttribute(lChild, "key", aKey);
    return Writing(lChild);
}

void tXmlFields::Field(const char* aName, QString& aValue) const
{
    if (!fIsReading)
        xml::AddChild(fNode, aName, aValue);
    else if (const tXmlNode lChild = fNode.child(aName))
        aValue = xml::Text(lChild);
}

void tXmlFields::Field(const char* aName, bool& aValue) const
{
    aValue = Number(aName, aValue, 0, 1) != 0;
}

void tXmlFields::Field(const char* aName, double& aValue) const
{
    QString lText = FloatToStrInvariant(aValue);
    Field(aName, lText);
    // "nan" or "inf" in the file leaves the old value.
    if (const auto lValue = TryStrToFloatAnySeparator(lText); lValue && std::isfinite(*lValue))
        aValue = *lValue;
}

void tXmlFields::Field(const char* aName, std::vector<int>& aValues) const
{
    QStringList lWords;
    for (const int lValue : aValues)
        lWords << QString::number(lValue);
    QString lText = lWords.join(' ');
    Field(aName, lText);

    aValues.clear();
    for (const QString& lWord : lText.split(' ', Qt::SkipEmptyParts))
        aValues.push_back(lWord.toInt());
}

// Out of range means unchanged, not clamped: with 0 to 100, a stored 200 returns `aValue`. Writing
// does not check the range.
std::int64_t tXmlFields::Number(const char* aName, std::int64_t aValue, std::int64_t aMin, std::int64_t aMax) const
{
    QString lText = QString::number(aValue);
    Field(aName, lText);
    bool lIsNumber = false;
    const std::int64_t lValue = lText.toLongLong(&lIsNumber);
    return lIsNumber && lValue >= aMin && lValue <= aMax ? lValue : aValue;
}

} // namespace velkora
