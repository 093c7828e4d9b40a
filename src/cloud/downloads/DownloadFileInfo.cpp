#include "cloud/downloads/DownloadFileInfo.h"

#include "cloud/http/Transport.h"
#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/texts/Strings.h"

namespace velkora {
namespace {

enum tField { cId, cSize, cHash, cVersion, cState, cUrl, cComment };

constexpr auto cStateLetters = EnumNames<tDownloadState>("", "O", "R", "C", "I", "P", "N");
constexpr auto cStateNames = EnumNames<tDownloadState>("", "CompletePending", "CompletePendingRestart", "Complete",
                                                       "InProgress", "Paused", "NotDownloaded");

std::optional<std::int64_t> ParseNumber(const QString& aField, int aBase, std::int64_t aWhenEmpty)
{
    bool lIsNumber = false;
    const std::int64_t lValue = aField.toLongLong(&lIsNumber, aBase);
    if (aField.isEmpty())
        return aWhenEmpty;
    return lIsNumber ? std::optional(lValue) : std::nullopt;
}

tDownloadState ParseState(const QString& aField)
{
    return cStateLetters.Find(aField).value_or(cStateNames.Find(aField).value_or(tDownloadState::dlsNotSet));
}

/// "$DC$name" is short for a file in the web site's content folder. Empty for another short form.
QString ParseAddress(const QString& aField)
{
    const QStringList lParts = aField.split('$');
    if (lParts.size() != 3)
        return aField;
    return lParts[1] == "DC" ? WebSiteAddress("download/dynamiccontent/" + lParts[2]) : QString();
}

} // namespace

std::optional<tDownloadFileInfo> tDownloadFileInfo::FromLine(const QString& aLine)
{
    const QStringList lFields = aLine.split(';');
    if (lFields.size() <= cUrl)
        return std::nullopt;
    const auto lSize = ParseNumber(lFields[cSize], 10, 0);
    const auto lHash = ParseNumber(lFields[cHash], 16, 0);
    const auto lVersion = ParseNumber(lFields[cVersion], 10, cNoVersion);
    if (!lSize || !lHash || !lVersion)
        return std::nullopt;

    const tDownloadFileInfo lInfo{.Id = lFields[cId],
                                  .Size = *lSize,
                                  .Hash = static_cast<std::uint32_t>(*lHash),
                                  .Version = static_cast<int>(*lVersion),
                                  .DownloadState = ParseState(lFields[cState].trimmed()),
                                  .Url = ParseAddress(lFields[cUrl]),
                                  .Comment = lFields.value(cComment)};
    const QString lName = lInfo.GetLocalFilename();
    const bool lHasSafeName = IsPlainFileName(lName) && !SameText(lInfo.GetLocalFilepath(), gPath.DownloadInfoFile());
    if (lInfo.Id.isEmpty() || (lInfo.Hash == 0 && lInfo.Version < 0) || !lHasSafeName)
        return std::nullopt;
    return lInfo;
}

QString tDownloadFileInfo::AsLine() const
{
    return OSFormat("%s;%d;%s;%s;%s;%s;%s", Id, Size, Hash == 0 ? QString() : OSFormat("%.8x", Hash),
                    Version == cNoVersion ? QString() : QString::number(Version), cStateNames.Name(DownloadState), Url,
                    Comment);
}

QString tDownloadFileInfo::GetLocalFilename() const
{
    return OSExtractFileName(Url);
}

QString tDownloadFileInfo::GetLocalFilepath() const
{
    return gPath.DownloadsFolder() + GetLocalFilename();
}

tDownloadFileInfoList ParseDownloadList(const QStringList& aLines)
{
    tDownloadFileInfoList lFiles;
    for (const QString& lLine : aLines) {
        if (const auto lInfo = tDownloadFileInfo::FromLine(lLine))
            lFiles.push_back(*lInfo);
    }
    return lFiles;
}

tDownloadFileInfoList LoadDownloadState()
{
    return ParseDownloadList(ReadLines(gPath.DownloadInfoFile()));
}

void SaveDownloadState(const tDownloadFileInfoList& aFiles)
{
    QStringList lLines(cDownloadListHeader);
    for (const tDownloadFileInfo& lFile : aFiles)
        lLines << lFile.AsLine();
    Check(WriteLines(gPath.DownloadInfoFile(), lLines), "_WARNINTERNAL_SaveDownloadState: cannot write %s",
          gPath.DownloadInfoFile());
}

} // namespace velkora
