/*
 * Compares, copies, resets and stores what a user has chosen, and keeps a cloud user's password
 * beside its hash. Settings travel in two ways: AssignSettings takes them from another user, and
 * TransferSettings passes them field by field through a tXmlFields. Both leave the option in
 * cIdentity as it was, so neither another user's settings nor a stored document can turn a local
 * user into a cloud user.
 */
#include "users/people/BaseUser.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/settings/ProductSettings.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

constexpr tEnumSet<tUserOption> cIdentity{tUserOption::uoIsCloudUser};

// The customized flag comes first, then one flag per standard course; other courses are left out
// and so never count as a changed setting.
std::vector<tTriStateBoolean> ShownCourses(const tCourseMode& aMode)
{
    std::vector lShown{aMode.CustomizedIsVisible()};
    for (const tCourseState& lState : aMode.States()) {
        if (lState.IsStandardCourse())
            lShown.push_back(lState.GetIsVisible());
    }
    return lShown;
}

void TransferVoice(const tXmlFields& aXml, tUserVoice& aVoice)
{
    // The fields go through a copy: if the range is trUserVoice or the custom range is unset, the
    // whole group is dropped.
    tUserVoice lVoice = aVoice;
    aXml.Field("range", lVoice.VoiceRange, tToneRangeOption::trInstBass);
    aXml.Field("lowest", lVoice.CustomRange.Lo, cSelectableToneRange.Lo, cSelectableToneRange.Hi);
    aXml.Field("highest", lVoice.CustomRange.Hi, cSelectableToneRange.Lo, cSelectableToneRange.Hi);
    aXml.Field("clef", lVoice.CustomClef, tCleffSettingV6::csG_8vb);
    if (lVoice.VoiceRange != tToneRangeOption::trUserVoice && lVoice.CustomRange.IsSet())
        aVoice = lVoice;
}

void TransferUpdateNotices(const tXmlFields& aXml, std::map<QString, tLastNotifiedUpdate>& aNotices)
{
    // The loop below visits the map's keys, so stored ones must be entered first; try_emplace
    // leaves a known notice alone.
    for (const tXmlNode lStored : aXml.Node().children("update"))
        aNotices.try_emplace(xml::Attribute(lStored, "key"));
    for (auto& [lEditionKey, lNotice] : aNotices) {
        const tXmlFields lXml = aXml.Group("update", lEditionKey);
        lXml.Field("build", lNotice.Build);
        lXml.Field("time", lNotice.Time);
        lXml.Field("answer", lNotice.Option, tLastNotifiedUpdateOption::lnuoSkipThisVersion);
    }
}

} // namespace

tBaseUser::tBaseUser(int aUserID)
    : fUserID(aUserID)
{
}

bool tBaseUser::IsSettingsChanged(const tBaseUser& aOther) const
{
    return fOptions - cIdentity != aOther.fOptions - cIdentity || Voice != aOther.Voice
           || Preferences != aOther.Preferences || ShownCourses(CourseMode) != ShownCourses(aOther.CourseMode);
}

void tBaseUser::AssignSettings(const tBaseUser& aOther)
{
    fOptions = (fOptions & cIdentity) | (aOther.fOptions - cIdentity);
    Voice = aOther.Voice;
    Preferences = aOther.Preferences;
    CourseMode.SetCustomizedIsVisible(aOther.CourseMode.CustomizedIsVisible());
    // Courses are paired by position, so both course modes must list them in the same order.
    for (int lIndex = 0; tCourseState & lState : CourseMode.VisibleCoursesList())
        lState.SetIsVisible(aOther.CourseMode[lIndex++].GetIsVisible());
}

void tBaseUser::ResetSettings()
{
    tBaseUser lDefaults;
    // Without this line a reset would also change the language.
    lDefaults.Preferences.Language = Preferences.Language;
    AssignSettings(lDefaults);
}

void tBaseUser::TransferSettings(const tXmlFields& aXml)
{
    tEnumSet<tUserOption> lOptions = fOptions - cIdentity;
    aXml.Field("options", lOptions, tUserOption::uoAutoDownloadUpdates);
    fOptions = (fOptions & cIdentity) | (lOptions - cIdentity);
    TransferVoice(aXml.Group("voice"), Voice);
    Preferences.Transfer(aXml.Group("preferences"));
    TransferUpdateNotices(aXml, LastNotifiedUpdates);
}

void tCloudUser::SetCloudPassword(const QString& aPassword)
{
    // The slow hash is computed only when the password differs from the one in memory.
    if (std::exchange(fCloudPassword, aPassword) != aPassword)
        fPasswordHash = HashPassword(aPassword);
}

bool tCloudUser::AcceptPassword(const QString& aPassword)
{
    if (!VerifyPassword(aPassword, fPasswordHash))
        return false;
    fCloudPassword = aPassword;
    return true;
}

bool tCloudUser::IsPersonalSubscriber() const
{
    return fCloudAccountname.isEmpty() || fCloudAccountname == gProductSettings.PersonalAccount().toLower();
}

} // namespace velkora
