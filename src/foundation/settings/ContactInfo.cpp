#include "foundation/settings/ContactInfo.h"

#include "foundation/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"

#include <QFileInfo>
#include <QUrl>

namespace velkora {
namespace {

constexpr struct {
    tUrlIDs ID;
    const char* Referer;
} cChinaRedirects[] = {
    {uidProductSubscription, "Buy"},        {uidProductVelkoraStudio, "Buy"}, {uidProductFullCourseProduct, "Buy"},
    {uidSupport, "Help_support"},           {uidCloudInfo, "More_info"},      {uidTheoryIntro, "Theory_guide"},
    {uidTheoryInterval, "Interval_theory"}, {uidTheoryChord, "Chrod_theory"}, {uidTheoryScale, "Scale_and_mode_theory"},
};

constexpr struct {
    tUrlIDs ID;
    const char* Path;
} cWebSitePages[] = {
    {uidSupport, "/support/"},
    {uidCloudForgotPsw, "/cloud/userpw-reset"},
    {uidCloudExpired, "/cloud-expired/"},
    {uidTheoryIntro, "/theory-guide/course-introduction.html"},
    {uidTheoryInterval, "/theory-guide/ch04/chapter-4-5.html"},
    {uidTheoryChord, "/theory-guide/ch05/chapter-5-1.html"},
    {uidTheoryScale, "/theory-guide/ch04/chapter-4-2.html"},
    {uidMusicXMLHelp, "/support/musicxml-import.html"},
};

QString Or(const QString& aValue, const QString& aFallback)
{
    return aValue.isEmpty() ? aFallback : aValue;
}

/// The program's own copy of a page of the site, as the site's server finds it: a folder stands for its "index.html".
/// Empty for a page that the program does not carry.
QString OwnCopy(const QString& aPath)
{
    const QString lPage = gPath.GetSitePagesFolder() + aPath.mid(1);
    const QString lIndex = lPage.endsWith('/') ? lPage + "index.html" : lPage + "/index.html";
    for (const QString& lFile : {lPage, lIndex})
        if (QFileInfo(lFile).isFile())
            return QUrl::fromLocalFile(lFile).toString();
    return {};
}

/// A page of the web site, its path beginning with "/". Where the product settings name no site, the program opens
/// its own copy of the page, and a page that it does not carry has no address: none names a host that cannot exist.
QString OnWebSite(const QString& aPath)
{
    const QString lSite = gProductSettings.WebSite();
    return lSite.isEmpty() ? OwnCopy(aPath) : lSite + aPath;
}

/// Empty where no cloud is named.
QString OnCloudSite(const QString& aPath)
{
    const QString lSite = gProductSettings.CloudSite();
    return lSite.isEmpty() ? lSite : lSite + aPath;
}

/// The code of the loaded language if the pages exist in it, else empty.
QString LanguageAmong(const QStringList& aCodes)
{
    const QString lCode = gProgStr.GetLanguageCode();
    return aCodes.contains(lCode) ? lCode : QString();
}

QString CloudLanguage()
{
    return LanguageAmong({"da", "de", "es", "fr", "ja", "zh"});
}

QString LanguageFolder(const QString& aLanguageCode)
{
    return '/' + (aLanguageCode.isEmpty() ? QString() : aLanguageCode + '/');
}

QString ShopFolder()
{
    return LanguageFolder(LanguageAmong({"de", "es", "fr"}));
}

QString ShopPage(const QString& aProduct)
{
    return OnWebSite(ShopFolder() + "shop/product/" + aProduct + ".html");
}

QString ChinaAddress(tUrlIDs aUrlID)
{
    if (aUrlID == uidEmailFeedback)
        return gProductSettings.FeedbackMailChina();
    const QString lSite = gProductSettings.ChinaRedirectSite();
    for (const auto& lRedirect : cChinaRedirects)
        if (lRedirect.ID == aUrlID && !lSite.isEmpty())
            return lSite + "/redirect/?product=Velkora&referer=" + lRedirect.Referer;
    return {};
}

/// The pages that exist in several languages, and those whose address a language file may replace.
QString LocalisedAddress(tUrlIDs aUrlID)
{
    const QString lLanguage = CloudLanguage();
    switch (aUrlID) {
    case uidProductSubscription:
        return OnCloudSite((lLanguage.isEmpty() ? "/ssignup/?" : "/ssignup?useLang=" + lLanguage + '&')
                           + "utm_source=app&utm_medium=inappstore&utm_campaign=standard");
    case uidProductVelkoraCloud:
    case uidCloudInfo: return OnWebSite(LanguageFolder(lLanguage) + "cloud/");
    case uidCloudDashboard: return OnCloudSite(lLanguage.isEmpty() ? "/" : "/?useLang=" + lLanguage);
    case uidProductGeneric: return OnWebSite(ShopFolder() + "how-to-buy-velkora.html");
    case uidProductVelkoraStudio: return ShopPage(gProductSettings.ShopPageName());
    case uidSupport: return Text(text::SupportAddress);
    case uidCloudForgotPsw: return Text(text::ForgotPasswordAddress);
    case uidCloudExpired: return Text(text::CloudExpiredAddress);
    default: return {};
    }
}

QString DefaultAddress(tUrlIDs aUrlID)
{
    if (aUrlID == uidEmailFeedback)
        return gProductSettings.FeedbackMail();
    if (aUrlID == uidProductAppStore) {
        Fail("_WARNINTERNAL_tContactInfo.GetAppStoreURL: called in build without an app store");
        return LocalisedAddress(uidProductGeneric);
    }
    for (const auto& lPage : cWebSitePages)
        if (lPage.ID == aUrlID)
            return OnWebSite(lPage.Path);
    Fail("_WARNINTERNAL_tContactInfo.GetURL_Default: Unsupported UrlID:%d", aUrlID);
    return OnWebSite("/");
}

/// Addresses on the web go through the cloud's server for mainland China where one is named; the program's own pages
/// and mail addresses stay as they are.
QString InsideFirewall(QString aAddress)
{
    if (aAddress.isEmpty() || aAddress.contains('@') || QUrl(aAddress).isLocalFile())
        return aAddress;
    const QString lCloud = gProductSettings.CloudSite();
    const QString lChina = gProductSettings.CloudServerChina();
    if (!lCloud.isEmpty() && !lChina.isEmpty())
        aAddress.replace(lCloud, lChina);
    aAddress.replace("http://", "https://");
    return aAddress.startsWith("https://") ? aAddress : "https://" + aAddress;
}

} // namespace

tContactInfo gContactInfo;

QString tContactInfo::GetURL(tUrlIDs aUrlID) const
{
    QString lAddress = Or(ForceCJMarketingLinks ? ChinaAddress(aUrlID) : QString(), LocalisedAddress(aUrlID));
    if (lAddress.isEmpty())
        lAddress = DefaultAddress(aUrlID);
    return InsideFirewallChina ? InsideFirewall(lAddress) : lAddress;
}

QString tContactInfo::GetURLFullCourseProducts(const QString& aUrlShopProduct, bool aAllowChinaRedirect) const
{
    return aAllowChinaRedirect && ForceCJMarketingLinks ? ChinaAddress(uidProductFullCourseProduct)
                                                        : ShopPage(aUrlShopProduct);
}

QString tContactInfo::GetURLCourseDescription(const QString& aCourseDescriptionUrlId) const
{
    return OnWebSite(ShopFolder() + gProductSettings.CourseDescriptionFolder() + aCourseDescriptionUrlId + ".html");
}

QString tContactInfo::UrlWebSite() const
{
    return gProductSettings.WebSite();
}

QString tContactInfo::UrlCloudServerFront() const
{
    return InsideFirewallChina ? gProductSettings.CloudServerChina() : gProductSettings.CloudSite();
}

QString tContactInfo::UrlVelkoraCloudApi() const
{
    const QString lBase = InsideFirewallChina ? gProductSettings.CloudServerChina()
                          : UseBetaCloudApi   ? gProductSettings.BetaCloudApi()
                                              : gProductSettings.CloudSite();
    return lBase.isEmpty() ? lBase : lBase + "/api/" + VelkoraCloudUrlVersion;
}

} // namespace velkora
