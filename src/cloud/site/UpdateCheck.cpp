/*
 * Compares the build number in the edition's version file with the running build and asks the user
 * what to do about a newer one. The constructor starts the fetch, OnVersionFile judges the reply,
 * and ShowUpdateBox records the answer for the logged-in user, which decides whether a later run
 * asks again. The update page can also be opened directly, without any of these steps.
 */
#include "cloud/site/UpdateCheck.h"

#include "cloud/TextIds.h"
#include "cloud/http/Transport.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Desktop.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/streams/Base64.h"
#include "foundation/texts/Html.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "users/people/LocalUsers.h"

namespace velkora {

std::unique_ptr<tUpdateCheck> gUpdateCheck;

namespace {

using enum tLastNotifiedUpdateOption;

constexpr double cRemindAfterDays = 7.0;
/// This platform's code in the update page's build value.
constexpr std::uint64_t cPlatformCode = 1;
// The highest value that fits into ten bits; GenerateUpdateURL puts the platform code into the two
// bits below them.
constexpr int cHighestCodedBuild = 1023;

tLastNotifiedUpdate LastNotified()
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return {};
    const auto lEntry = lUser->LastNotifiedUpdates.find(gProductSettings.EditionKey());
    return lEntry == lUser->LastNotifiedUpdates.end() ? tLastNotifiedUpdate() : lEntry->second;
}

} // namespace

tUpdateCheck::tUpdateCheck()
{
    // The record of earlier answers belongs to the user, so without one nothing is fetched and
    // RemoteBuild stays at -1.
    if (!Check(LoginUser() != nullptr, "_WARNINTERNAL_tUpdateCheck.Create: LoginUser must have been initialized before "
                                       "the CheckForUpdates request"))
        return;
    fGetTextFile.Fetch("download/" + gProductSettings.EditionKey() + ".txt", purpose::cUpdateCheck,
                       [this](const QStringList& aLines) { OnVersionFile(aLines); });
}

bool tUpdateCheck::CheckForUpdatesEnabled()
{
    return !gProductSettings.WebSite().isEmpty();
}

int tUpdateCheck::CurrentBuild()
{
    return tVersionInfo::OfThisProgram().Build;
}

int tUpdateCheck::UpdatesAvailable()
{
    if (!CheckForUpdatesEnabled() || !gUpdateCheck || gUpdateCheck->RemoteBuild() < 0)
        return -1;
    return gUpdateCheck->RemoteBuild() > CurrentBuild() ? 1 : 0;
}

void tUpdateCheck::OnVersionFile(const QStringList& aLines)
{
    fRemoteBuild = -1;
    bool lIsNumber = false;
    const int lBuild = aLines.isEmpty() ? 0 : aLines.first().trimmed().toInt(&lIsNumber);
    if (!lIsNumber)
        return;
    fRemoteBuild = lBuild;
    const int lCurrent = CurrentBuild();
    // An update installed since the last answer makes that answer obsolete, so the record is moved
    // up to the running build. It is read again below because of this change.
    if (LastNotified().Build < lCurrent)
        SaveLoginUser(lCurrent, Now(), lnuoNone);
    const tLastNotifiedUpdate lLast = LastNotified();
    // With build 120 running and 121 on the site, a record of 120 shows the box. After a skip the
    // record holds 121 and the box stays away until 122 appears; after "later" it returns once
    // seven days have passed.
    const bool lIsDue = fRemoteBuild > lCurrent
                        && (lLast.Build < fRemoteBuild
                            || (lLast.Option == lnuoRemindMeLater && Now() - lLast.Time >= cRemindAfterDays));
    if (lIsDue)
        ShowUpdateBox();
}

void tUpdateCheck::ShowUpdateBox()
{
    enum tButton { cSkip, cLater, cOpen };
    tHtmlMessage lMessage{.HtmlText = tHtml::FormatMessage(Text(text::UpdateTitle), Text(text::UpdateAvailable),
                                                           Text(text::UpdateChoice)),
                          .ButtonTitles = {Text(text::Cancel), Text(text::UpdateLater), Text(text::OK)}};
    lMessage.OnClick = [lBuild = fRemoteBuild](int aButton) {
        // Any button but the other two counts as a skip. Opening the page is stored as a skip too,
        // so the box does not come back for the same build.
        tLastNotifiedUpdateOption lAnswer = lnuoSkipThisVersion;
        if (aButton == cLater)
            lAnswer = lnuoRemindMeLater;
        else if (aButton == cOpen)
            OSOpenURL(GenerateUpdateURL());
        SaveLoginUser(lBuild, Now(), lAnswer);
    };
    OSCustomMessageBoxHtml(lMessage);
}

QString tUpdateCheck::GenerateUpdateURL()
{
    const int lBuild = CurrentBuild();
    // Build 5 gives 5 * 4 + 1 = 21, and the highest, 1023, gives 4093, which is still below 64 *
    // 64. A build outside the range leaves the platform code alone.
    const std::uint64_t lBuildCode =
        (lBuild >= 0 && lBuild <= cHighestCodedBuild ? static_cast<std::uint64_t>(lBuild) << 2 : 0) | cPlatformCode;
    QString lValue = tEncoder::Encode64(lBuildCode).rightJustified(2, '0');
    if (gLocalUsers && gLocalUsers->CloudMode())
        lValue.prepend("CLD");
    QString lQuery = "build=" + lValue + "&os=linux";
    if (const QString lLanguage = gProgStr.Language().toLower(); !lLanguage.isEmpty() && lLanguage != "english_us")
        lQuery += "&lan=" + lLanguage;
    lQuery += "&ver=v7";
    return WebSiteAddress("update.html?" + lQuery);
}

void tUpdateCheck::CheckForUpdates()
{
    if (!CheckForUpdatesEnabled())
        return;
    const QString lAddress = GenerateUpdateURL();
    if (!lAddress.isEmpty() && !OSOpenURL(lAddress))
        OSShowMessage(omtGeneral, lAddress);
}

void tUpdateCheck::SaveLoginUser(int aBuild, tDateTime aTime, tLastNotifiedUpdateOption aOption)
{
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        return;
    lUser->LastNotifiedUpdates[gProductSettings.EditionKey()] = {aBuild, aTime, aOption};
    lUser->SaveToFile();
}

} // namespace velkora
