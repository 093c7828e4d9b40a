/*
 * Looks up a key among the values set at run time, then in the user's file, then in the shipped
 * one.
 */
#include "foundation/settings/ProductSettings.h"

namespace velkora {

tProductSettings gProductSettings;

void tProductSettings::Load(const QString& aResourcesFolder, const QString& aSettingsFolder)
{
    fOverrides.clear();
    fFiles.clear();
    // The order decides which file wins. Both folder names must end in a separator.
    for (const QString& lFolder : {aSettingsFolder, aResourcesFolder})
        fFiles.emplace_back(lFolder + "Product.ini");
}

QString tProductSettings::Value(const QString& aKey) const
{
    if (const auto lOverride = fOverrides.find(aKey); lOverride != fOverrides.end())
        return lOverride->second;
    // A key that is present but empty also ends the search, so the user's file can blank a shipped
    // value.
    for (const tIniFile& lFile : fFiles)
        if (const auto lValue = lFile.Find({}, aKey))
            return lValue->trimmed();
    return {};
}

void tProductSettings::SetValue(const QString& aKey, const QString& aValue)
{
    fOverrides[aKey] = aValue;
}

QString tProductSettings::Address(const QString& aKey) const
{
    const QString lAddress = Value(aKey);
    // Callers append paths that begin with "/".
    return lAddress.endsWith('/') ? lAddress.chopped(1) : lAddress;
}

QStringList tProductSettings::PlayAccounts() const
{
    QStringList lAccounts;
    for (const QString& lName : Value("PlayAccounts").split(','))
        if (!lName.trimmed().isEmpty())
            lAccounts << lName.trimmed();
    return lAccounts;
}

} // namespace velkora
