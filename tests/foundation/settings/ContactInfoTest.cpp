/*
 * Checks which address the program gives for each of its links. The result depends on three
 * things: the sites named in gProductSettings, the loaded language, and the flags of tContactInfo
 * for China and the beta cloud. Without sites, links lead to the pages the program carries, so
 * those pages are also checked for links and style sheets that resolve. Settings and language are
 * global, which is why a test sets them up before it asks for addresses.
 */
#include "foundation/settings/ContactInfo.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"
#include "support/Files.h"
#include "support/Reports.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace velkora {
namespace {

// Each site's address is made from its own key, so an expected address shows which setting it was
// built from.
void SetUpSites()
{
    for (const QString lKey : {"WebSite", "CloudSite", "CloudServerChina", "BetaCloudApi", "ChinaRedirectSite"})
        gProductSettings.SetValue(lKey, "https://" + lKey);
}

// Without lines the language file is empty, and addresses follow from the language's name alone. A
// line such as "5099=..." supplies one numbered text.
void LoadLanguage(const QString& aName, const QByteArray& aLines = {})
{
    test::WriteFile(gPath.GetTempFolder() + aName + ".lan", aLines);
    // A failed ASSERT leaves only this helper; the calling test goes on with the language loaded
    // before.
    ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetTempFolder(), aName));
}

// Where no site is named, the help pages open from the program's own copy, in every language, and whatever the program
// does not carry has no address at all.
TEST(ContactInfo, UnconfiguredProgramOpensItsOwnPagesAndNamesNobody)
{
    test::ExpectReport("without an app store");
    test::ExpectReport("Unsupported UrlID");
    // An ID of the range that is missing here must have an empty address, so a newly carried page
    // has to be added to this list.
    constexpr tUrlIDs cCarried[] = {uidSupport,      uidCloudInfo,          uidCloudForgotPsw, uidCloudExpired,
                                    uidTheoryIntro,  uidTheoryInterval,     uidTheoryChord,    uidTheoryScale,
                                    uidMusicXMLHelp, uidProductVelkoraCloud};
    for (const QString& lLanguage : tLanguagesBase::QVLangNames()) {
        LoadLanguage(lLanguage);
        // The China flags must make no difference as long as no site is named.
        for (const bool lInChina : {false, true}) {
            const tContactInfo lContact{.InsideFirewallChina = lInChina, .ForceCJMarketingLinks = lInChina};
            EXPECT_EQ(lContact.UrlVelkoraCloudApi(), "");
            EXPECT_EQ(lContact.UrlCloudServerFront(), "");
            for (const tUrlIDs lID : EnumRange(uidEmailFeedback, uidMusicXMLHelp)) {
                const QUrl lAddress(lContact.GetURL(lID));
                if (std::ranges::find(cCarried, lID) == std::end(cCarried)) {
                    EXPECT_TRUE(lAddress.isEmpty()) << Ordinal(lID) << " " << lAddress.toString();
                    continue;
                }
                const QFileInfo lPage(lAddress.toLocalFile());
                EXPECT_TRUE(lAddress.isLocalFile() && lPage.isFile()) << Ordinal(lID) << " " << lAddress.toString();
                // The page must also lie in the carried folder, not merely exist somewhere on the
                // disk.
                EXPECT_TRUE(lPage.absoluteFilePath().startsWith(gPath.GetSitePagesFolder())) << Ordinal(lID);
            }
        }
    }
    // Each language that has a page of its own gets it.
    LoadLanguage("Japanese");
    // The local address has to name index.html, because a folder is not a page on disk as it is on
    // a web server.
    EXPECT_TRUE(gContactInfo.GetURL(uidCloudInfo).endsWith("/Site/ja/cloud/index.html"));
}

// The own copy's pages lead to one another as the site's do.
TEST(ContactInfo, OwnPagesLinkOnlyToOwnPages)
{
    // The pattern contains a bracket followed by a quote, which would end a raw string without the
    // "re" delimiter.
    static const QRegularExpression cLink(R"re(href="([^"]*)")re");
    int lLinks = 0;
    for (QDirIterator lPage(gPath.GetSitePagesFolder(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
         lPage.hasNext();) {
        const QUrl lFrom = QUrl::fromLocalFile(lPage.next());
        for (const auto& lLink : cLink.globalMatch(QString::fromUtf8(test::ReadFile(lFrom.toLocalFile())))) {
            // Links are resolved against the page they stand on, as a browser does. A link to a
            // web site has no local file and therefore fails below.
            const QUrl lTarget = lFrom.resolved(QUrl(lLink.captured(1)));
            EXPECT_TRUE(QFileInfo(lTarget.toLocalFile()).isFile()) << lFrom.toString() << " -> " << lLink.captured(1);
            ++lLinks;
        }
    }
    // Keeps the test from passing when the folder is empty or the pattern no longer matches.
    EXPECT_GT(lLinks, 0);
}

// Each of them wears the site's one style sheet, whatever its depth in the site.
TEST(ContactInfo, OwnPagesWearTheSiteStyleSheet)
{
    // Matches the tag literally, so a page that orders the attributes differently counts as having
    // no style sheet.
    static const QRegularExpression cStyleSheet(R"re(<link rel="stylesheet" href="([^"]*)">)re");
    // The canonical path is empty for a missing file. It also resolves "..", so links from
    // different depths can be compared with it.
    const QString lStyleSheet = QFileInfo(gPath.GetSitePagesFolder() + "site.css").canonicalFilePath();
    ASSERT_FALSE(lStyleSheet.isEmpty()) << "the style sheet is carried";
    int lPages = 0;
    for (QDirIterator lPage(gPath.GetSitePagesFolder(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
         lPage.hasNext(); ++lPages) {
        const QUrl lFrom = QUrl::fromLocalFile(lPage.next());
        const QRegularExpressionMatch lLink = cStyleSheet.match(QString::fromUtf8(test::ReadFile(lFrom.toLocalFile())));
        // Stops here because the captured text below would be empty without a match.
        ASSERT_TRUE(lLink.hasMatch()) << lFrom.toString();
        EXPECT_EQ(QFileInfo(lFrom.resolved(QUrl(lLink.captured(1))).toLocalFile()).canonicalFilePath(), lStyleSheet)
            << lFrom.toString();
    }
    EXPECT_GT(lPages, 0);
}

TEST(ContactInfo, PagesFollowTheLanguage)
{
    SetUpSites();
    // Not every page exists in each language: Japanese has its own cloud page but gets the general
    // product page, and Polski gets the plain theory page and a signup address without useLang.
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
    // A text in the language file replaces the address that would have been built from WebSite.
    LoadLanguage("Francais", "5099=https://aide.example\n");
    EXPECT_EQ(gContactInfo.GetURL(uidSupport), "https://aide.example");
    EXPECT_EQ(gContactInfo.GetURLCourseDescription("jazz"), "https://WebSite/fr/courses/jazz.html");
}

TEST(ContactInfo, ChinaHasItsOwnCloudAndRedirects)
{
    SetUpSites();
    // The beta cloud is used only outside China; below, the same flag is set and CloudServerChina
    // still wins.
    EXPECT_EQ(tContactInfo{.UseBetaCloudApi = true}.UrlVelkoraCloudApi(), "https://BetaCloudApi/api/1.2");

    const tContactInfo lChina{.InsideFirewallChina = true, .ForceCJMarketingLinks = true, .UseBetaCloudApi = true};
    EXPECT_EQ(lChina.UrlVelkoraCloudApi(), "https://CloudServerChina/api/1.2");
    EXPECT_EQ(lChina.GetURL(uidCloudDashboard), "https://CloudServerChina/");
    EXPECT_EQ(lChina.GetURL(uidSupport), "https://ChinaRedirectSite/redirect/?product=Velkora&referer=Help_support");
    // The shop page of a course is not redirected and stays on WebSite.
    EXPECT_EQ(lChina.GetURLFullCourseProducts("jazz", false), "https://WebSite/shop/product/jazz.html");
    LoadLanguage("Dansk", "4165=glemt.example\n");
    EXPECT_EQ(lChina.GetURL(uidCloudForgotPsw), "https://glemt.example");
}

} // namespace
} // namespace velkora
