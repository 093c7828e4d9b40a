#include "foundation/settings/ContactInfo.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "support/Files.h"
#include "support/Reports.h"

#include <QUrl>

namespace velkora {
namespace {

void SetUpSites()
{
    for (const QString lKey : {"WebSite", "CloudSite", "CloudServerChina", "BetaCloudApi", "ChinaRedirectSite"})
        gProductSettings.SetValue(lKey, "https://" + lKey);
}

void LoadLanguage(const QString& aName, const QByteArray& aLines = {})
{
    test::WriteFile(gPath.GetTempFolder() + aName + ".lan", aLines);
    ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetTempFolder(), aName));
}

TEST(ContactInfo, UnconfiguredProgramNamesNobodyReal)
{
    test::ExpectReport("without an app store");
    test::ExpectReport("Unsupported UrlID");
    for (const bool lInChina : {false, true}) {
        const tContactInfo lContact{.InsideFirewallChina = lInChina, .ForceCJMarketingLinks = lInChina};
        EXPECT_EQ(lContact.UrlVelkoraCloudApi(), "");
        EXPECT_TRUE(lContact.GetURL(uidEmailFeedback).endsWith("@velkora.example"));
        for (const tUrlIDs lID : EnumRange(uidSupport, uidTheoryScale))
            EXPECT_TRUE(QUrl(lContact.GetURL(lID)).host().endsWith(".example")) << Ordinal(lID);
    }
}

TEST(ContactInfo, PagesFollowTheLanguage)
{
    SetUpSites();
    const struct {
        const char* Language;
        tUrlIDs ID;
        const char* Address;
    } cCases[] = {
        {"Japanese", uidCloudDashboard, "https://CloudSite/?useLang=ja"},
        {"Japanese", uidCloudInfo, "https://WebSite/ja/cloud/"},
        {"Japanese", uidProductGeneric, "https://WebSite/how-to-buy-velkora.html"},
        {"Deutsch", uidProductVelkoraStudio, "https://WebSite/de/shop/product/velkora-studio.html"},
        {"Deutsch", uidProductSubscription,
         "https://CloudSite/ssignup?useLang=de&utm_source=app&utm_medium=inappstore&utm_campaign=standard"},
        {"Polski", uidProductSubscription,
         "https://CloudSite/ssignup/?utm_source=app&utm_medium=inappstore&utm_campaign=standard"},
        {"Polski", uidTheoryChord, "https://WebSite/theory-guide/ch05/chapter-5-1.html"},
    };
    for (const auto& lCase : cCases) {
        LoadLanguage(lCase.Language);
        EXPECT_EQ(gContactInfo.GetURL(lCase.ID), lCase.Address);
    }
    LoadLanguage("Francais", "5099=https://aide.example\n");
    EXPECT_EQ(gContactInfo.GetURL(uidSupport), "https://aide.example");
    EXPECT_EQ(gContactInfo.GetURLCourseDescription("jazz"), "https://WebSite/fr/courses/jazz.html");
}

TEST(ContactInfo, ChinaHasItsOwnCloudAndRedirects)
{
    SetUpSites();
    EXPECT_EQ(tContactInfo{.UseBetaCloudApi = true}.UrlVelkoraCloudApi(), "https://BetaCloudApi/api/1.2");

    const tContactInfo lChina{.InsideFirewallChina = true, .ForceCJMarketingLinks = true, .UseBetaCloudApi = true};
    EXPECT_EQ(lChina.UrlVelkoraCloudApi(), "https://CloudServerChina/api/1.2");
    EXPECT_EQ(lChina.GetURL(uidCloudDashboard), "https://CloudServerChina/");
    EXPECT_EQ(lChina.GetURL(uidSupport), "https://ChinaRedirectSite/redirect/?product=Velkora&referer=Help_support");
    EXPECT_EQ(lChina.GetURLFullCourseProducts("jazz", false), "https://WebSite/shop/product/jazz.html");
    LoadLanguage("Dansk", "4165=glemt.example\n");
    EXPECT_EQ(lChina.GetURL(uidCloudForgotPsw), "https://glemt.example");
}

} // namespace
} // namespace velkora
