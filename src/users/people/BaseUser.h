#pragma once

#include "courses/assignments/Classes.h"
#include "courses/state/CourseMode.h"
#include "setup/model/ToneRange.h"
#include "users/people/UserPreferences.h"

#include <map>

namespace velkora {

// Stored by ordinal: never reorder them.
enum class tUserOption : std::uint8_t { uoIsCloudUser, uoAutoCheckForUpdates, uoAutoDownloadUpdates };
enum class tUserAccess : std::uint8_t { xsNotLocked, xsStudent, xsTeacher };
enum class tLastNotifiedUpdateOption : std::uint8_t { lnuoNone, lnuoRemindMeLater, lnuoSkipThisVersion };

/// The last news of an update that a user was given, and the answer.
struct tLastNotifiedUpdate {
    int Build = -1;
    tDateTime Time = 0;
    tLastNotifiedUpdateOption Option = tLastNotifiedUpdateOption::lnuoNone;

    bool operator==(const tLastNotifiedUpdate&) const = default;
};

/// Who a user is, and what the user has chosen.
class tBaseUser {
public:
    /// The local id, from 1; -1 for a working copy.
    int UserID() const { return fUserID; }
    QString FirstLastName() const { return (FirstName + ' ' + LastName).trimmed(); }

    bool HasOption(tUserOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tUserOption aOption, bool aValue) { fOptions.Set(aOption, aValue); }

    /// The settings are the options, the voice, the preferences, and which built-in courses the home screen shows.
    /// Whether the user is a cloud user is none of them.
    bool IsSettingsChanged(const tBaseUser& aOther) const;
    void AssignSettings(const tBaseUser& aOther);
    void ResetSettings();

    QString FirstName;
    QString LastName;
    QString Email;
    /// Its range is a real one, never `trUserVoice`.
    tUserVoice Voice{.VoiceRange = tToneRangeOption::trCustom, .CustomClef = tCleffSettingV6::csAutoGF};
    tUserPreferences Preferences;
    tCourseMode CourseMode;
    /// By edition key.
    std::map<QString, tLastNotifiedUpdate> LastNotifiedUpdates;

protected:
    explicit tBaseUser(int aUserID = -1);
    /// All but the names and the course mode.
    void TransferSettings(const tXmlFields& aXml);

    int fUserID;

private:
    tEnumSet<tUserOption> fOptions{tUserOption::uoAutoCheckForUpdates};
};

/// A user as the cloud knows one. A local user has no account and no user name.
class tCloudUser : public tBaseUser {
public:
    /// Both names are kept in lower case.
    const QString& CloudAccountname() const { return fCloudAccountname; }
    void SetCloudAccountname(const QString& aName) { fCloudAccountname = aName.toLower(); }
    const QString& CloudUsername() const { return fCloudUsername; }
    void SetCloudUsername(const QString& aName) { fCloudUsername = aName.toLower(); }
    /// The full name, or else the user name.
    QString DisplayName() const { return FirstLastName().isEmpty() ? fCloudUsername : FirstLastName(); }

    /// The password lives in memory only. What is saved is a slow hash, by which to check it offline.
    const QString& CloudPassword() const { return fCloudPassword; }
    void SetCloudPassword(const QString& aPassword);
    /// Takes the password if it fits the hash.
    bool AcceptPassword(const QString& aPassword);

    bool IsCloudUser() const { return HasOption(tUserOption::uoIsCloudUser); }
    bool IsTeacher() const { return IsCloudUser() && CloudAccess == tUserAccess::xsTeacher; }
    bool IsPersonalSubscriber() const;
    bool IsSchoolStudent() const { return IsCloudUser() && !IsTeacher() && !IsPersonalSubscriber(); }

    tUserAccess CloudAccess = tUserAccess::xsNotLocked;
    tEnrolledClasses EnrolledClasses;
    /// Times of the server: when results were last fetched, and when the profile was last edited there.
    std::int64_t CloudLastSyncServertime = 0;
    std::int64_t CloudProfileLastModified = 0;

protected:
    using tBaseUser::tBaseUser;

    QString fPasswordHash;

private:
    QString fCloudAccountname;
    QString fCloudUsername;
    QString fCloudPassword;
};

} // namespace velkora
