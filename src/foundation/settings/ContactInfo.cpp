#include "foundation/settings/ContactInfo.h"

#include "foundation/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"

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

QString WebSite()
{
    return Or(gProductSettings.WebSite(), "https://www.velkora.example");
}

QString CloudSite()
{
    return Or(gProductSettings.CloudSite(), "https://cloud.velkora.example");
}

QString CloudServerChina()
{
    return Or(gProductSettings.CloudServerChina(), "https://cloud-cn.velkora.example");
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

QString WebSiteFolder(const QString& aLanguageCode)
{
    return WebSite() + '/' + (aLanguageCode.isEmpty() ? QString() : aLanguageCode + '/');
}

QString ShopFolder()
{
    return WebSiteFolder(LanguageAmong({"de", "es", "fr"}));
}

QString ShopPage(const QString& aProduct)
{
    return ShopFolder() + "shop/product/" + aProduct + ".html";
}

QString ChinaAddress(tUrlIDs aUrlID)
{
    if (aUrlID == uidEmailFeedback)
        return Or(gProductSettings.FeedbackMailChina(), "feedback-cn@velkora.example");
    for (const auto& lRedirect : cChinaRedirects)
        if (lRedirect.ID == aUrlID)
            return Or(gProductSettings.ChinaRedirectSite(), "https://cn.velkora.example")
                   + "/redirect/?product=Velkora&referer=" + lRedirect.Referer;
    return {};
}

/// The pages that exist in several languages, and those whose address a language file may replace.
QString LocalisedAddress(tUrlIDs aUrlID)
{
    const QString lLanguage = CloudLanguage();
    switch (aUrlID) {
    case uidProductSubscription:
        return CloudSite() + (lLanguage.isEmpty() ? "/ssignup/?" : "/ssignup?useLang=" + lLanguage + '&')
               + "utm_source=app&utm_medium=inappstore&utm_campaign=standard";
    case uidProductVelkoraCloud:
    case uidCloudInfo: return WebSiteFolder(lLanguage) + "cloud/";
    case uidCloudDashboard: return CloudSite() + (lLanguage.isEmpty() ? "/" : "/?useLang=" + lLanguage);
    case uidProductGeneric: return ShopFolder() + "how-to-buy-velkora.html";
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
        return Or(gProductSettings.FeedbackMail(), "feedback@velkora.example");
    if (aUrlID == uidProductAppStore) {
        Fail("_WARNINTERNAL_tContactInfo.GetAppStoreURL: called in build without an app store");
        return LocalisedAddress(uidProductGeneric);
    }
    for (const auto& lPage : cWebSitePages)
        if (lPage.ID == aUrlID)
            return WebSite() + lPage.Path;
    Fail("_WARNINTERNAL_tContactInfo.GetURL_Default: Unsupported UrlID:%d", aUrlID);
    return WebSite() + '/';
}

QString InsideFirewall(QString aAddress)
{
    aAddress.replace(CloudSite(), CloudServerChina()).replace("http://", "https://");
    return aAddress.startsWith("https://") ? aAddress : "https://" + aAddress;
}

} // namespace

tContactInfo gContactInfo;

QString tContactInfo::GetURL(tUrlIDs aUrlID) const
{
    QString lAddress = Or(ForceCJMarketingLinks ? ChinaAddress(aUrlID) : QString(), LocalisedAddress(aUrlID));
    if (lAddress.isEmpty())
        lAddress = DefaultAddress(aUrlID);
    return InsideFirewallChina && !lAddress.contains('@') ? InsideFirewall(lAddress) : lAddress;
}

QString tContactInfo::GetURLFullCourseProducts(const QString& aUrlShopProduct, bool aAllowChinaRedirect) const
{
    return aAllowChinaRedirect && ForceCJMarketingLinks ? ChinaAddress(uidProductFullCourseProduct)
                                                        : ShopPage(aUrlShopProduct);
}

QString tContactInfo::GetURLCourseDescription(const QString& aCourseDescriptionUrlId) const
{
    return ShopFolder() + gProductSettings.CourseDescriptionFolder() + aCourseDescriptionUrlId + ".html";
}

QString tContactInfo::UrlWebSite() const
{
    return WebSite();
}

QString tContactInfo::UrlCloudServerFront() const
{
    return InsideFirewallChina ? CloudServerChina() : CloudSite();
}

QString tContactInfo::UrlVelkoraCloudApi() const
{
    const QString lBase = InsideFirewallChina ? gProductSettings.CloudServerChina()
                          : UseBetaCloudApi   ? gProductSettings.BetaCloudApi()
                                              : gProductSettings.CloudSite();
    return lBase.isEmpty() ? lBase : lBase + "/api/" + VelkoraCloudUrlVersion;
}

} // namespace velkora
