#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

enum class tUrlIDs : std::uint8_t {
    uidEmailFeedback,
    uidSupport,
    uidProductGeneric,
    uidProductSubscription,
    uidProductVelkoraStudio,
    uidProductVelkoraCloud,
    uidProductAppStore,
    uidProductFullCourseProduct,
    uidCloudInfo,
    uidCloudDashboard,
    uidCloudForgotPsw,
    uidCloudExpired,
    uidTheoryIntro,
    uidTheoryInterval,
    uidTheoryChord,
    uidTheoryScale,
    uidMusicXMLHelp, ///< What the score library imports from MusicXML, and what it leaves out.
};
using enum tUrlIDs;

/// The addresses of the makers' pages, for the loaded language and the machine's region. Where the product settings
/// name no web site, the pages that the program carries are its own copies on disk, as "file:" addresses; an address
/// on a site, or a mail address, that the settings do not name is empty.
struct tContactInfo {
    /// The cloud is reached through its server in mainland China.
    bool InsideFirewallChina = false;
    /// Shop and help links go through the redirect site in China.
    bool ForceCJMarketingLinks = false;
    bool UseBetaCloudApi = false;
    QString VelkoraCloudUrlVersion = "1.2";

    /// A web address, or for `uidEmailFeedback` a mail address.
    QString GetURL(tUrlIDs aUrlID) const;
    QString GetURLFullCourseProducts(const QString& aUrlShopProduct, bool aAllowChinaRedirect) const;
    QString GetURLCourseDescription(const QString& aCourseDescriptionUrlId) const;
    /// For links; empty where none is named. Whoever fetches from the site asks `gProductSettings`.
    QString UrlWebSite() const;
    /// Empty where no cloud is named.
    QString UrlCloudServerFront() const;
    /// Empty when no cloud is set up.
    QString UrlVelkoraCloudApi() const;
};

extern tContactInfo gContactInfo;

} // namespace velkora
