/*
 * Keeps the users of one cloud account in memory and in a folder of numbered files.
 * LoadAccountUsers comes first, since it sets the folder and account name that the other steps
 * build on. Replies from the service are then merged user by user, each saved at once, and the
 * sync time moves on after the last. For a full listing, PrepareForCleanup notes all known names,
 * each reply strikes out those it lists, and CleanupLocalCloudUsers removes the rest.
 */
#include "users/people/CloudCacheUsers.h"

#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/settings/IniFile.h"
#include "users/results/OrganizedResults.h"

#include <QFile>
#include <QFileInfo>

namespace velkora {

std::unique_ptr<tCloudCacheUsers> gCloudCacheUsers;
bool gCloudAllowsCustomizedUpload = true;
bool gCloudAllowsCustomizedView = true;

namespace {

constexpr char cSyncStateFile[] = "SyncState.ini";
constexpr char cSyncSection[] = "Users";
constexpr char cSyncKey[] = "LastSyncServertime";
constexpr char cExtension[] = ".da7";

} // namespace

tResultFileList& tCloudCacheUser::GetResultList()
{
    if (!fResultList)
        fResultList = std::make_unique<tResultFileList>(ResultsFileName());
    if (const auto lStamp = FileStamp(); !fResultList->IsLoaded() || lStamp != fLoadedStamp) {
        // The stamp is taken before reading, so a file that changes during the load differs from
        // it and is read again on the next call.
        fLoadedStamp = lStamp;
        try {
            fResultList->LoadResults();
        } catch (const std::exception& aError) {
            OSShowMessage("tCloudCacheUser.GetResultList", aError);
        }
    }
    return *fResultList;
}

bool tCloudCacheUser::NeedsOrganizedResults()
{
    const tOrganizedResults* lTree = FindOrganizedResults();
    // A tree built at time 0 counts as never built. The file is checked too, because results can
    // change on disk without ResultsReceived moving.
    return !lTree || lTree->LastBuilt() <= 0 || lTree->LastBuilt() < ResultsReceived || !fResultList
           || !fResultList->IsLoaded() || FileStamp() != fLoadedStamp;
}

std::pair<QDateTime, qint64> tCloudCacheUser::FileStamp() const
{
    const QFileInfo lFile(ResultsFileName());
    // The size -1 tells a missing file from an empty one, and also from the initial fLoadedStamp,
    // whose size is 0.
    return lFile.exists() ? std::pair(lFile.lastModified(), lFile.size()) : std::pair(QDateTime(), qint64{-1});
}

void tCloudCacheUsers::LoadAccountUsers(const QString& aAccountName)
{
    Clear();
    if (!Check(gPath.CloudMode(), "_WARNINTERNAL_tCloudCacheUsers.LoadAccountUsers: no account is logged in"))
        return;
    fLoadedAccountName = aAccountName;
    fFolder = gPath.CloudCacheAccountFolder() + "Users/";
    OSForceDirectoriesAll(fFolder);
    // A missing or unreadable number becomes 0, the same as never synchronised.
    fLastSyncServertime = tIniFile(fFolder + cSyncStateFile).ReadString(cSyncSection, cSyncKey).toLongLong();

    for (const QString& lName : OSListFilesSorted(fFolder + '*' + cExtension, false)) {
        // The file's name is the user's id: "12.da7" gives the user 12.
        const auto lUser = std::make_shared<tCloudCacheUser>(lName.toInt(), fFolder + lName + cExtension);
        // A user who cannot be loaded is missing from the list, so the stored time no longer
        // holds: 0 says that no changes are known.
        if (lUser->LoadFromFile())
            fUsers.push_back(lUser);
        else
            fLastSyncServertime = 0;
    }
    Sort();
}

void tCloudCacheUsers::ClearAccountCache()
{
    // The folder is empty until an account is loaded, and the pattern would then have no cache
    // folder in front of it. The sync state file lies in the folder and goes too.
    if (!fFolder.isEmpty())
        OSDeleteFiles(fFolder, "*");
    fUsers.clear();
    fLastSyncServertime = 0;
}

void tCloudCacheUsers::Sort()
{
    std::ranges::sort(fUsers, {}, &tCloudUser::CloudUsername);
}

void tCloudCacheUsers::ClearOrganizedResults()
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lUser->ClearOrganizedResults();
}

tCloudCacheUserPtr tCloudCacheUsers::FindUsername(const QString& aCloudUsername) const
{
    const auto lFound = std::ranges::find(fUsers, aCloudUsername.toLower(), &tCloudUser::CloudUsername);
    return lFound == fUsers.end() ? nullptr : *lFound;
}

tCloudCacheUserPtr tCloudCacheUsers::FindUserID(int aUserID) const
{
    const auto lFound = std::ranges::find(fUsers, aUserID, &tBaseUser::UserID);
    return lFound == fUsers.end() ? nullptr : *lFound;
}

tCloudCacheUserPtr tCloudCacheUsers::SearchLoadUser(const QString& aCloudUsername) const
{
    const tCloudCacheUserPtr lUser = FindUsername(aCloudUsername);
    if (lUser)
        lUser->LoadFromFile();
    return lUser;
}

void tCloudCacheUsers::Remove(const QString& aCloudUsername)
{
    // This is a copy of the pointer, not a reference into fUsers, so it stays valid while erase
    // moves the elements.
    if (const tCloudCacheUserPtr lUser = FindUsername(aCloudUsername)) {
        QFile::remove(lUser->ResultsFileName());
        QFile::remove(lUser->FileName());
        std::erase(fUsers, lUser);
    }
}

tCloudCacheUsers::tPage tCloudCacheUsers::PreprocessCloudXMLList(const QByteArray& aReply)
{
    const tXmlDocument lDocument = tXmlDoc::Parse(aReply);
    const tXmlNode lRoot = lDocument->document_element();
    return {xml::Text(lRoot.child("cursor")), xml::Text(lRoot.child("userCount")).toInt()};
}

int tCloudCacheUsers::UpdateUsersFromCloudXMLList(tCloudApiVersion aCloudApiVersion, const QByteArray& aReply,
                                                  std::int64_t aServerTimestamp)
{
    Check(!fFolder.isEmpty(), "_ERR_tCloudCacheUsers.UpdateUsersFromCloudXMLList: no account is loaded");
    const tXmlDocument lDocument = tXmlDoc::Parse(aReply);
    int lStored = 0;
    for (const tXmlNode lNode : lDocument->document_element().children("user")) {
        tCloudCacheUser& lUser = FindOrAdd(xml::Text(lNode.child("username")));
        lUser.LoadFromXMLnode(aCloudApiVersion, xmlCloud, lNode);
        // Struck out before saving, so that a listed user whose file cannot be written is not
        // removed by the cleanup.
        fUnlisted.erase(lUser.CloudUsername());
        // The time must not move on past a user who could not be stored.
        if (!lUser.SaveToFile())
            return lStored;
        ++lStored;
    }
    // With a negative time the users are stored but the sync time stays. If the third of five
    // users fails to save, the method has already returned 2 and never gets here.
    if (aServerTimestamp >= 0) {
        fLastSyncServertime = aServerTimestamp;
        tIniFile(fFolder + cSyncStateFile).WriteString(cSyncSection, cSyncKey, QString::number(aServerTimestamp));
    }
    return lStored;
}

void tCloudCacheUsers::PrepareForCleanup()
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        fUnlisted.insert(lUser->CloudUsername());
}

void tCloudCacheUsers::CleanupLocalCloudUsers()
{
    // The set is emptied before the first removal, so a second call without a new
    // PrepareForCleanup removes nobody.
    for (const QString& lUsername : std::exchange(fUnlisted, {}))
        Remove(lUsername);
}

tCloudCacheUser& tCloudCacheUsers::FindOrAdd(const QString& aCloudUsername)
{
    if (const tCloudCacheUserPtr lKnown = FindUsername(aCloudUsername))
        return *lKnown;
    // One above the highest id in the list: 1 and 4 give 5, and the gap is not filled.
    const int lUserID = fUsers.empty() ? 1 : std::ranges::max(fUsers, {}, &tBaseUser::UserID)->UserID() + 1;
    // The new user goes to the end, so the order by name holds again only after Sort. The
    // reference outlives growth of the vector, which moves the pointers and not the users.
    auto& lUser = *fUsers.emplace_back(
        std::make_shared<tCloudCacheUser>(lUserID, fFolder + QString::number(lUserID) + cExtension));
    lUser.SetCloudAccountname(fLoadedAccountName);
    lUser.SetOption(tUserOption::uoIsCloudUser, true);
    // The id may have been that of a user whose file was lost.
    QFile::remove(lUser.ResultsFileName());
    return lUser;
}

} // namespace velkora
