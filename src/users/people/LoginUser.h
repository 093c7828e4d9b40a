#pragma once

#include "setup/presets/CustomExSetupPresets.h"
#include "users/people/UserInfo.h"

namespace velkora {

enum class tUserAuthentication : std::uint8_t { uaNone, uaLocal, uaCloudOnline, uaCloudOffline };

/// A user of this machine, with presets. The lesson position and the list of courses are in `CourseMode`, which always
/// holds the built-in courses.
class tLoginUser : public tUserInfo {
public:
    /// With the factory presets. The library is borrowed, and may be null.
    explicit tLoginUser(tScoreLibraryBase* aScoreLibrary);

    /// Gives a new user its id, and with that its files.
    void SetUserID(int aUserID);
    static QString FileNameOf(int aUserID);
    QString ResultsFileName() const override;

    tCustomExSetupPresets& CustomExPresets() { return fCustomExPresets; }

    /// Brings the assigned courses into line with `gAssignments`, and tells whether that changed any.
    bool UpdateCourseAssignments();

    /// Writes the user's settings, presets, course positions and all results into one file. A failure is shown.
    bool ExportAllToFile(const QString& aFileName);
    /// Takes the settings, presets and course positions of a backup, and the results that are not here yet; who the
    /// user is stays. A file that is damaged anywhere changes nothing. The outcome is shown to the user, and
    /// `aDoUploadToCloud` tells a cloud user's caller that there is news for the service.
    bool ImportAllFromFile(const QString& aFileName, bool& aDoUploadToCloud);

    tUserAuthentication UserAuthentication = tUserAuthentication::uaNone;
    /// Whether another version of the program wrote the user's file, or none yet.
    bool FirstRunAfterUpgrade = true;

protected:
    std::optional<tAssignee> AssigneeIn(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode) const override;
    void ReadPresets(tXmlNode aUserData) override;
    void WritePresets(tXmlNode aUserData) override;
    void TransferLocalFields(const tXmlFields& aXml) override;

private:
    tCustomExSetupPresets fCustomExPresets;
    tLifetime fLifetime;
};

} // namespace velkora
