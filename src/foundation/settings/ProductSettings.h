#pragma once

#include "foundation/settings/IniFile.h"

#include <QStringList>

#include <map>
#include <vector>

namespace velkora {

/// What whoever ships the program chooses. resources/Product.ini explains every key and holds its default.
class tProductSettings {
public:
    /// Reads the shipped file, and over it the one of the same name in the settings folder.
    void Load(const QString& aResourcesFolder, const QString& aSettingsFolder);

    /// Empty for an unknown key.
    QString Value(const QString& aKey) const;
    /// Lasts until the next `Load`; nothing is written.
    void SetValue(const QString& aKey, const QString& aValue);
    /// A value that is a base address: scheme, host and port, without a trailing "/". Empty: the service is off.
    QString Address(const QString& aKey) const;

    QString WebSite() const { return Address("WebSite"); }
    QString CloudSite() const { return Address("CloudSite"); }
    QString CloudServerChina() const { return Address("CloudServerChina"); }
    QString BetaCloudApi() const { return Address("BetaCloudApi"); }
    QString ChinaRedirectSite() const { return Address("ChinaRedirectSite"); }

    QString AnalyticsSite() const { return Address("AnalyticsSite"); }
    QString MeasurementId() const { return Value("MeasurementId"); }
    QString TrustedCertificate() const { return Value("TrustedCertificate"); }
    QString EditionKey() const { return Value("EditionKey"); }
    QString PersonalAccount() const { return Value("PersonalAccount"); }
    QString FeedbackMail() const { return Value("FeedbackMail"); }
    QString FeedbackMailChina() const { return Value("FeedbackMailChina"); }
    QString ShopPageName() const { return Value("ShopPageName"); }
    QString CourseDescriptionFolder() const { return Value("CourseDescriptionFolder"); }
    QStringList PlayAccounts() const;
    QString Version6BundleId() const { return Value("Version6BundleId"); }
    QString DataFileKey() const { return Value("DataFileKey"); }
    QString CourseFileKey() const { return Value("CourseFileKey"); }

private:
    /// The first file that has a key holds.
    std::vector<tIniFile> fFiles;
    std::map<QString, QString> fOverrides;
};

extern tProductSettings gProductSettings;

} // namespace velkora
