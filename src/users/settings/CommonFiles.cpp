/*
 * Keeps options and the last version run in one XML file, read on construction and written whole
 * after a change, and the client id in a separate text file.
 */
#include "users/settings/CommonFiles.h"

#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/VersionInfo.h"
#include "users/storage/DataFile.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

constexpr char cRoot[] = "common";

} // namespace

tFileCommonV7::tFileCommonV7()
{
    // Without a readable document the members keep their initial values.
    if (const tXmlDocument lDocument = ReadDataFile(gPath.GetCommonFile(), cRoot))
        Transfer(tXmlFields::Reading(lDocument->child(cRoot)));
}

void tFileCommonV7::SetOption(tCommonOptionFileV6 aOption, bool aValue)
{
    if (GetOption(aOption) == aValue)
        return;
    fOptions.Set(aOption, aValue);
    Save();
}

bool tFileCommonV7::GetFirstRunAfterUpgrade() const
{
    // Any difference counts, so going back to an older version is also a first run. It stays true
    // until `MarkUpgradeDone`.
    return fLastVersionRun != gVersionInfo.AsString();
}

void tFileCommonV7::MarkUpgradeDone()
{
    fLastVersionRun = gVersionInfo.AsString();
    Save();
}

// Serves both directions, so a field listed here is both read and saved.
void tFileCommonV7::Transfer(const tXmlFields& aXml)
{
    aXml.Field("lastVersionRun", fLastVersionRun);
    aXml.Field("options", fOptions, tCommonOptionFileV6::coUseAltCloudURL);
}

void tFileCommonV7::Save()
{
    const tXmlDocument lDocument = NewDataDocument(cRoot);
    Transfer(tXmlFields::Writing(lDocument->child(cRoot)));
    WriteDataFile(gPath.GetCommonFile(), *lDocument);
}

std::optional<QString> tClientIdFile::LoadClientId()
{
    // `value(0)` yields an empty string when there are no lines, so that case and a blank first
    // line both give no id.
    const QString lID = ReadLines(gPath.GetClientIdFile()).value(0).trimmed();
    return lID.isEmpty() ? std::nullopt : std::optional(lID);
}

bool tClientIdFile::SaveClientId(const QString& aID)
{
    return WriteLines(gPath.GetClientIdFile(), {aID});
}

} // namespace velkora
