/*
 * Fetches the news lines of the web site, keeps them for the day and picks from them the home
 * screen's text and the list of notifications. GetInfoText evaluates today's cache or starts a
 * download, whose reply is cached and then evaluated in the same way. The behaviour decides which
 * file is fetched and, when the reply arrives, whether the lines are evaluated or only written out
 * for checking.
 */
#include "cloud/site/LiveInfo.h"

#include "cloud/http/Transport.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"

namespace velkora {
namespace {

using enum tLiveInfo::tBehavior;

constexpr char cInfoFile[] = "download/qv_homeinfo.txt";
constexpr char cTestFile[] = "download/qv_homeinfo_test.txt";

// The cache holds the day of the download, and under it the lines as they came.

std::optional<QStringList> ReadTodaysCache()
{
    // Text that is no number reads as day 0 and so counts as out of date. A day line with nothing
    // after it is still a valid cache, so an empty download is not repeated the same day.
    const QStringList lLines = ReadLines(gPath.GetLiveInfoFile());
    if (lLines.isEmpty() || lLines.first().section(';', 0, 0).toInt() != Trunc(Today()))
        return std::nullopt;
    return lLines.mid(1);
}

void WriteCache(const QStringList& aLines)
{
    WriteLines(gPath.GetLiveInfoFile(), QStringList(OSFormat("%d;", Trunc(Today()))) + aLines);
}

void WriteCheckFiles(const QStringList& aLines)
{
    QStringList lParsed;
    for (const QString& lLine : aLines) {
        const auto lInfo = tInfoCodedData::FromString(lLine);
        lParsed << (lInfo ? lInfo->GetAsString() : "Parse ERROR");
    }
    WriteLines(OSGetDesktopFolder() + "InfoFile_Online.txt", aLines);
    WriteLines(OSGetDesktopFolder() + "InfoFile_Parsed.txt", lParsed);
}

} // namespace

void tLiveInfo::GetInfoText(tStringNotifyEvent aCallbackOnSuccess, const QString& aCountryCode)
{
    Check(aCallbackOnSuccess, "tLiveInfo.StartRequest: aCallbackOnSuccess not assigned");
    fCallbackOnSuccess = std::move(aCallbackOnSuccess);
    fCountryCode = aCountryCode;

    if (const auto lCached = fBehavior == cibNormal ? ReadTodaysCache() : std::nullopt)
        Evaluate(*lCached);
    else if (fBehavior != cibVerifyTestText)
        StartRequest();
}

void tLiveInfo::PerformTest()
{
    // Set before the request starts, because StartRequest chooses the test file by it and
    // OnRequestSuccess then writes the check files instead of evaluating.
    fBehavior = cibVerifyTestText;
    if (fGetTextFile.IsInProgress())
        OSShowMessage(omtAlert, "tLiveInfo.PerformTest: a request is already in progress");
    else
        StartRequest();
}

int tLiveInfo::NotificationCount() const
{
    return CountOf(fNotificationList);
}

void tLiveInfo::StartRequest()
{
    fGetTextFile.Fetch(
        fBehavior == cibNormal ? cInfoFile : cTestFile, purpose::cLiveInfo,
        [this](const QStringList& aLines) { OnRequestSuccess(aLines); }, [this] { OnRequestFailure(); });
}

void tLiveInfo::OnRequestSuccess(const QStringList& aLines)
{
    if (fBehavior == cibVerifyTestText) {
        WriteCheckFiles(aLines);
        return;
    }
    WriteCache(aLines);
    Evaluate(aLines);
}

void tLiveInfo::OnRequestFailure() const
{
    if (fBehavior != cibNormal)
        OSShowMessage(omtAlert,
                      "tLiveInfo.OnRequestFailure: Error downloading Test Info file:\n" + WebSiteAddress(cTestFile));
}

void tLiveInfo::Evaluate(const QStringList& aLines)
{
    QString lChosen;
    // Cached and downloaded lines both come through here, so a second evaluation would otherwise
    // add the same notifications again.
    fNotificationList.clear();
    for (const QString& lLine : aLines) {
        const auto lInfo = tInfoCodedData::FromString(lLine);
        if (!lInfo)
            continue;
        const bool lIsForUs = lInfo->IsInMainFilter(gVersionInfo.AsCardinal(), fCountryCode, gProgStr.Language());
        // The first match wins, but the loop goes on, since later lines may still be
        // notifications. With cibUseTestTextAny the filter is overlooked for the text only; a
        // notification must pass it all the same.
        if (lChosen.isEmpty() && lInfo->ShowInLiveInfo(fBehavior == cibUseTestTextAny, lIsForUs))
            lChosen = lInfo->HtmlInfoText;
        if (lIsForUs && lInfo->Bits.Contains(tInfoCodedData::tLiveInfoBits::libLocationNotification))
            fNotificationList.push_back(*lInfo);
    }
    if (!lChosen.isEmpty())
        Fire(fCallbackOnSuccess, lChosen);
}

} // namespace velkora
