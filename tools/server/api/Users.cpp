/*
 * Reads, lists, creates, edits and deletes the users of an account, and gives the account's title.
 * Creating and editing both end in StoreUser, which stores the request's user in steps that depend
 * on the caller's role and then stamps the row; reading and listing both end in WriteUser. The
 * stamp links the two: `edited` goes out as `timestamp`, and an edit that brings back an older one
 * is refused. `changed`, set along with it, is what a listing filters by.
 */
#include "server/api/Commands.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/files/Files.h"

namespace velkora::server {
namespace {

using enum tErrorCode;

constexpr int cUsersPerPage = 100;
/// A page ends early once its users' names and sections hold this much, so that a reply stays far below what a client
/// takes.
constexpr qsizetype cLargestPage = 16 << 20;

/// A section that the service stores as it comes.
struct tSection {
    // Both the element's name in the request and the key of its row in `sections`.
    const char* Name;
    // Compared with `>=`, so the values of `tRole` must rise with the rights.
    tRole LeastWriter;
    bool OnlyVersion11 = false;
};

// Only the elements listed here reach the `sections` table. `assignments` is taken from version
// 1.1 calls alone; for other calls WriteUser adds the assignments through WriteAssignmentsOf.
constexpr tSection cSections[] = {
    {"email", tRole::Student},    {"classdata", tRole::Student},   {"assignmentstates", tRole::Student},
    {"userdata", tRole::Student}, {"teacherdata", tRole::Teacher}, {"assignments", tRole::Teacher, true},
};

QString UsernameIn(const tCall& aCall)
{
    return RequiredText(RequiredChild(aCall.Request, "user"), "username");
}

/// Only a name that is to be created is checked, so that users made before names were checked can still be read,
/// edited and deleted.
QString CheckedUsernameIn(const tCall& aCall)
{
    QString lName = UsernameIn(aCall);
    if (!IsPlainFileName(lName))
        throw tRefusal{BadRequest, cUnusableUsername};
    return lName;
}

/// An edit only finds its user by the name, but says why a name that nobody may hold is not found.
tUser EditedUser(const tCall& aCall)
{
    const QString lName = UsernameIn(aCall);
    try {
        return aCall.ReachUser(lName);
    } catch (const tRefusal& aRefusal) {
        // The name is judged only once the lookup has failed, so a user who already holds such a
        // name is still found. Other refusals go on unchanged.
        if (aRefusal.Code == UserNotExists && !IsPlainFileName(lName))
            throw tRefusal{BadRequest, cUnusableUsername};
        throw;
    }
}

/// Answers the size of the names and stored sections that it wrote.
qsizetype WriteUser(const tCall& aCall, std::int64_t aUserID)
{
    // The id must be that of an existing user, as the row is read without asking whether there is
    // one.
    auto lRow = aCall.Store.Query("SELECT name, firstname, lastname, role, edited FROM users WHERE id = ?", aUserID);
    lRow.NextRow();
    pugi::xml_node lUser = aCall.Reply.append_child("user");
    AddText(lUser, "username", lRow.ColumnText(0));
    AddText(lUser, "firstname", lRow.ColumnText(1));
    AddText(lUser, "lastname", lRow.ColumnText(2));
    AddText(lUser, "access", cRoleNames.Name(static_cast<tRole>(lRow.ColumnInt(3))));
    AddNumber(lUser, "timestamp", lRow.ColumnInt64(4));

    const pugi::xml_node lClasses = lUser.append_child("classes");
    for (auto lClass = aCall.Store.Query("SELECT class FROM enrolments WHERE user = ?", aUserID); lClass.NextRow();)
        AddNumber(lClasses, "classid", lClass.ColumnInt64(0));
    if (!aCall.IsVersion11)
        WriteAssignmentsOf(aCall, aUserID, lUser);
    // Names count in characters and sections in bytes, while classes and assignments are not
    // counted: a measure for ending a page in ListUsers, not the exact size of the XML.
    qsizetype lSize = lRow.ColumnText(1).size() + lRow.ColumnText(2).size();
    for (auto lSection = aCall.Store.Query("SELECT xml FROM sections WHERE user = ?", aUserID); lSection.NextRow();) {
        const QByteArray lXml = lSection.ColumnBlob(0);
        // By default pugixml drops text that is only white space; this flag keeps it where it is
        // the sole content of an element, so that a stored value of blanks comes back as it was
        // sent.
        lUser.append_buffer(lXml.data(), lXml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        lSize += lXml.size();
    }
    return lSize;
}

// A section that the request lacks keeps its stored value, while one that is present replaces it
// whole, even when empty. One that the caller's role or version may not write is skipped without a
// refusal.
void StoreSections(const tCall& aCall, std::int64_t aUserID, pugi::xml_node aUser)
{
    for (const tSection& lSection : cSections) {
        const pugi::xml_node lNode = aUser.child(lSection.Name);
        if (lNode && aCall.Caller.Role >= lSection.LeastWriter && (aCall.IsVersion11 || !lSection.OnlyVersion11)) {
            const QByteArray lXml = ToBytes(lNode);
            RequireFieldSize(lXml.size(), lSection.Name);
            aCall.Store.Run("REPLACE INTO sections VALUES (?, ?, ?)", aUserID, QString(lSection.Name), lXml);
        }
    }
}

// A missing element leaves its column alone, but an empty one clears it, because the test is for
// the node and not for its text.
void StoreWhatTeachersSet(const tCall& aCall, std::int64_t aUserID, pugi::xml_node aUser)
{
    if (aUser.child("firstname"))
        aCall.Store.Run("UPDATE users SET firstname = ? WHERE id = ?", TextOf(aUser, "firstname"), aUserID);
    if (aUser.child("lastname"))
        aCall.Store.Run("UPDATE users SET lastname = ? WHERE id = ?", TextOf(aUser, "lastname"), aUserID);
    // The list replaces all enrolments, so an empty `classes` takes the user out of every class. A
    // client that wants to add one class must send the others too.
    if (const pugi::xml_node lClasses = aUser.child("classes")) {
        aCall.Store.Run("DELETE FROM enrolments WHERE user = ?", aUserID);
        for (const pugi::xml_node lClass : lClasses.children("classid"))
            aCall.Store.Run("REPLACE INTO enrolments VALUES (?, ?)", aUserID,
                            aCall.FindClass(ToNumber(lClass.child_value())));
    }
}

void StoreWhatAdministratorsSet(const tCall& aCall, std::int64_t aUserID, pugi::xml_node aUser)
{
    // An empty or missing password means no change, so an edit need not repeat it.
    if (const QString lPassword = TextOf(aUser, "password"); !lPassword.isEmpty())
        aCall.Store.Run("UPDATE users SET password = ? WHERE id = ?", HashPassword(lPassword, aCall.PasswordCost),
                        aUserID);
    // Nobody changes their own role, so that an account cannot lose its last administrator.
    if (const auto lRole = cRoleNames.Find(TextOf(aUser, "access")); lRole && aUserID != aCall.Caller.ID)
        aCall.Store.Run("UPDATE users SET role = ? WHERE id = ?", Ordinal(*lRole), aUserID);
}

/// Passes over what the caller may not change, because a client sends its whole picture of a user.
void StoreUser(const tCall& aCall, std::int64_t aUserID)
{
    const pugi::xml_node lUser = aCall.Request.child("user");
    StoreSections(aCall, aUserID, lUser);
    if (aCall.IsTeacher())
        StoreWhatTeachersSet(aCall, aUserID, lUser);
    if (aCall.Caller.Role == tRole::Administrator)
        StoreWhatAdministratorsSet(aCall, aUserID, lUser);
    // Runs even if every part was passed over. Both columns take the same time: `edited` guards
    // against stale edits, and `changed` brings the user into listings that ask for later changes.
    aCall.Store.Run("UPDATE users SET edited = ?1, changed = ?1 WHERE id = ?2", aCall.ChangeTime(), aUserID);
}

} // namespace

void CheckAccount(const tCall&) {}

void GetAccountInfo(const tCall& aCall)
{
    auto lRow = aCall.Store.Query("SELECT title FROM accounts WHERE id = ?", aCall.Account);
    lRow.NextRow();
    AddText(aCall.Reply.append_child("accountinfo"), "title", lRow.ColumnText(0));
}

void CreateUser(const tCall& aCall)
{
    // Names are stored in lower case, so "Anna" is refused where "anna" exists in the same
    // account.
    const QString lName = CheckedUsernameIn(aCall).toLower();
    // Called only for its refusal when the password is missing; the value itself is read again in
    // StoreWhatAdministratorsSet.
    RequiredText(aCall.Request.child("user"), "password");
    if (aCall.Store.Number("SELECT 1 FROM users WHERE account = ? AND name = ?", aCall.Account, lName))
        throw tRefusal{UserExists, "The user exists", lName};
    // The row starts with placeholders because StoreUser needs an id to update; it then sets the
    // times and whatever the caller may set.
    StoreUser(aCall, aCall.Store.Insert("INSERT INTO users (account, name, password, role, edited, changed) "
                                        "VALUES (?, ?, '', 0, 0, 0)",
                                        aCall.Account, lName));
}

void EditUser(const tCall& aCall)
{
    const tUser lUser = EditedUser(aCall);
    const auto lKnownEdit = OptionalNumber(aCall.Request.child("user"), "timestamp");
    // With a stored `edited` of 120, a request with timestamp 100 is refused and one with 120
    // passes. A request without a timestamp skips the check and overwrites.
    if (lKnownEdit && lKnownEdit < aCall.Store.Number("SELECT edited FROM users WHERE id = ?", lUser.ID))
        throw tRefusal{UserStale, "The user was changed meanwhile", lUser.Name};
    StoreUser(aCall, lUser.ID);
}

void DeleteUser(const tCall& aCall)
{
    const tUser lUser = aCall.ReachUser(UsernameIn(aCall));
    // Nobody deletes themselves, which, like the rule on roles, keeps an administrator from
    // removing the last one.
    aCall.Require(lUser.ID != aCall.Caller.ID);
    aCall.Store.Run("DELETE FROM users WHERE id = ?", lUser.ID);
}

void GetUser(const tCall& aCall)
{
    WriteUser(aCall, aCall.ReachUser(UsernameIn(aCall)).ID);
}

void ListUsers(const tCall& aCall)
{
    // Shared by the count and the page, so that both select the same users. The parameters are
    // numbered because the class is used twice; a null class selects users of all classes.
    const QString cMatching = " FROM users WHERE account = ?1 AND role = 0 AND changed > ?2 AND "
                              "(?3 IS NULL OR id IN (SELECT user FROM enrolments WHERE class = ?3))";
    const std::int64_t lSince = OptionalNumber(aCall.Request, "timestamp").value_or(0);
    const auto lClass = OptionalNumber(aCall.Request, "class");
    // Counts all matches, whatever the cursor, so the number does not shrink from page to page.
    AddNumber(aCall.Reply, "userCount",
              *aCall.Store.Number("SELECT count(*)" + cMatching, aCall.Account, lSince, lClass));

    // The cursor is the id of the last user that was sent.
    std::int64_t lCursor = OptionalNumber(aCall.Request, "cursor").value_or(0);
    auto lRows =
        aCall.Store.Query("SELECT id" + cMatching + " AND id > ?4 ORDER BY id", aCall.Account, lSince, lClass, lCursor);
    qsizetype lPageSize = 0;
    for (int lCount = 0; lRows.NextRow(); ++lCount) {
        // Tested only when a further row exists, so a cursor in the reply means that more follows:
        // 250 small users come as 100, 100 and 50, and the last page has no cursor. The size is
        // tested before a user is written, so a page may pass the limit by one user, and its first
        // user always comes.
        if (lCount == cUsersPerPage || lPageSize >= cLargestPage) {
            AddNumber(aCall.Reply, "cursor", lCursor);
            break;
        }
        lCursor = lRows.ColumnInt64(0);
        lPageSize += WriteUser(aCall, lCursor);
    }
}

} // namespace velkora::server
