/*
 * Keeps the index that maps an account and user name to a numeric id, and holds the one user who
 * is logged in. The id leads to the user's own file, so a login looks up the id, loads that file
 * and then hands the user to SetLoginUser, which brings the results object and the voice provider
 * into line. The index is read again before a user is added, and completed from the user files on
 * disk.
 */
#include "users/people/LocalUsers.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/platform/System.h"
#include "users/results/ResultFile.h"
#include "users/storage/DataFile.h"

namespace velkora {

std::unique_ptr<tMainUserFileList> gLocalUsers;

namespace {

constexpr char cRoot[] = "users";

} // namespace

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
}

tMainUserFileList::tMainUserFileList(tScoreLibraryBase* aScoreLibrary)
    : fScoreLibrary(aScoreLibrary)
{
    LoadIndex();
}

tMainUserFileList::~tMainUserFileList()
{
    // Clears gUserVoiceProvider, whose lambda captures this and would otherwise outlive the list.
    SetLoginUser(nullptr);
}

void tMainUserFileList::SetLoginUser(std::unique_ptr<tLoginUser> aUser)
{
    fLoginUser = std::move(aUser);
    // The results object is built for one user id, so the old one goes first, and a user without a
    // positive id gets none.
    gResultsLoginUser.reset();
    if (fLoginUser && fLoginUser->UserID() > 0)
        gResultsLoginUser = std::make_unique<tResultsLoginUser>(fLoginUser->UserID());
    gUserVoiceProvider = nullptr;
    if (fLoginUser)
        gUserVoiceProvider = [this] { return fLoginUser->Voice; };
    if (!CloudMode())
        gPath.SetCloudAccountLoggedIn(false);
}

void tMainUserFileList::PerformLocalAutoLogin()
{
    auto lUser = std::make_unique<tLoginUser>(fScoreLibrary);
    // The local user's entry has empty names. Without one the id stays unset until SaveNewUser
    // assigns it.
    if (const auto lUserID = FindUserID({}, {}))
        lUser->SetUserID(*lUserID);
    // When the file cannot be written the user has been told, and may still practise.
    if (!lUser->LoadFromFile()) {
        lUser->FirstName = OSGetUserName(true);
        SaveNewUser(*lUser);
    }
    lUser->UserAuthentication = tUserAuthentication::uaLocal;
    SetLoginUser(std::move(lUser));
}

bool tMainUserFileList::LogUserIn(const QString& aAccountName, const QString& aUsername, const QString& aPassword,
                                  bool aCheckPassword)
{
    // An empty user name could match the local user's entry, so it is refused before the lookup.
    const auto lUserID = aUsername.isEmpty() ? std::nullopt : FindUserID(aAccountName, aUsername);
    // Checked on a copy first, because loading the user also loads the user's assignments.
    if (!lUserID || (aCheckPassword && !CheckLogUserIn(aAccountName, aUsername, aPassword)))
        return false;
    auto lUser = std::make_unique<tLoginUser>(fScoreLibrary);
    lUser->SetUserID(*lUserID);
    if (!lUser->LoadFromFile())
        return false;
    if (aCheckPassword)
        lUser->AcceptPassword(aPassword);
    lUser->UserAuthentication = tUserAuthentication::uaCloudOffline;
    if (!gPath.CloudMode())
        gPath.SetCloudAccountLoggedIn(true, lUser->CloudAccountname());
    SetLoginUser(std::move(lUser));
    return true;
}

bool tMainUserFileList::CheckLogUserIn(const QString& aAccountName, const QString& aUsername,
                                       const QString& aPassword) const
{
    const auto lUserID = FindUserID(aAccountName, aUsername);
    if (!lUserID)
        return false;
    // A plain tUserInfo names no assignee for a local document, so this load leaves gAssignments
    // alone, whereas a tLoginUser for a cloud user would read assignments into it.
    tUserInfo lUser(*lUserID, tLoginUser::FileNameOf(*lUserID));
    return lUser.LoadFromFile() && lUser.AcceptPassword(aPassword);
}

bool tMainUserFileList::SaveNewCloudLoginUser(tLoginUser& aUser)
{
    return !aUser.CloudUsername().isEmpty() && SaveNewUser(aUser);
}

bool tMainUserFileList::SaveNewUser(tLoginUser& aUser)
{
    // Another running program may have added a user meanwhile.
    LoadIndex();
    if (!FindUserID(aUser.CloudAccountname(), aUser.CloudUsername())) {
        // One above the highest id, so gaps are not filled: ids 1, 2 and 5 give 6, and an empty
        // index gives 1.
        const int lHighest = fIndex.empty() ? 0 : std::ranges::max(fIndex, {}, &tEntry::UserID).UserID;
        fIndex.push_back({lHighest + 1, aUser.CloudAccountname(), aUser.CloudUsername()});
    }
    aUser.SetUserID(*FindUserID(aUser.CloudAccountname(), aUser.CloudUsername()));
    // The user's file comes first. If only the index then fails to be written, AdoptUnlistedFiles
    // can still find the file at the next load.
    return aUser.SaveToFile() && SaveIndex();
}

std::optional<int> tMainUserFileList::FindUserID(const QString& aAccountName, const QString& aUsername) const
{
    for (const tEntry& lEntry : fIndex) {
        // Only the arguments are lowered, so an entry is found only if its stored names are in
        // lower case.
        if (lEntry.Account == aAccountName.toLower() && lEntry.Username == aUsername.toLower())
            return lEntry.UserID;
    }
    return std::nullopt;
}

void tMainUserFileList::LoadIndex()
{
    fIndex.clear();
    if (const tXmlDocument lDocument = ReadDataFile(gPath.GetUserIndexFile(), cRoot)) {
        for (const tXmlNode lUser : lDocument->child(cRoot).children("user")) {
            if (const int lUserID = lUser.attribute("id").as_int(); lUserID > 0)
                fIndex.push_back({lUserID, xml::Attribute(lUser, "account"), xml::Attribute(lUser, "username")});
        }
    }
    AdoptUnlistedFiles();
}

/// Without this, losing the index would give one user's id, files and results to the next new user.
void tMainUserFileList::AdoptUnlistedFiles()
{
    const QString cPrefix = "User";
    for (const QString& lName : OSListFilesSorted(gPath.GetUsersFolder() + cPrefix + "*.da7", false)) {
        const int lUserID = lName.mid(cPrefix.size()).toInt();
        if (lUserID < 1 || std::ranges::count(fIndex, lUserID, &tEntry::UserID) > 0)
            continue;
        tUserInfo lUser(lUserID, tLoginUser::FileNameOf(lUserID));
        lUser.LoadFromFile();
        // Added even if the file could not be read, so that its id is not given out again. The
        // entry is only in memory until SaveIndex runs.
        fIndex.push_back({lUserID, lUser.CloudAccountname(), lUser.CloudUsername()});
    }
}

bool tMainUserFileList::SaveIndex() const
{
    const tXmlDocument lDocument = NewDataDocument(cRoot);
    for (const tEntry& lEntry : fIndex) {
        const tXmlNode lUser = xml::AddChild(lDocument->child(cRoot), "user");
        xml::SetAttribute(lUser, "id", QString::number(lEntry.UserID));
        xml::SetAttribute(lUser, "account", lEntry.Account);
        xml::SetAttribute(lUser, "username", lEntry.Username);
    }
    return WriteDataFile(gPath.GetUserIndexFile(), *lDocument);
}

} // namespace velkora
