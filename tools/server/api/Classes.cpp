/*
 * Lists, creates, edits and deletes the classes of an account. ClassIn and FreeTitleIn turn the
 * request into checked values, the commands then change the store, and WriteClass reads the row
 * back for the reply. Creating and editing check the quota after storing, so that the sum covers
 * the new values and a refusal undoes them.
 */
#include "server/api/Commands.h"
#include "server/api/Limits.h"

namespace velkora::server {
namespace {

// Looks the class up by ID alone, without the account, and expects the row to exist. Pass only an
// ID that was checked against the account or just inserted.
void WriteClass(const tCall& aCall, std::int64_t aClassID)
{
    auto lRow = aCall.Store.Query("SELECT title, queue FROM classes WHERE id = ?", aClassID);
    lRow.NextRow();
    const pugi::xml_node lClass = aCall.Reply.append_child("class");
    AddNumber(lClass, "id", aClassID);
    AddText(lClass, "title", lRow.ColumnText(0));
    if (aCall.IsVersion11)
        AddText(lClass, "courseTeacherQueue", lRow.ColumnText(1));
}

std::int64_t ClassIn(const tCall& aCall)
{
    // Without a "class" element child() gives a null node, and RequiredNumber then refuses the
    // request.
    return aCall.FindClass(RequiredNumber(aCall.Request.child("class"), "id"));
}

QString FreeTitleIn(const tCall& aCall, std::int64_t aOwnID)
{
    const QString lTitle = RequiredText(aCall.Request.child("class"), "title");
    // Leaving out the class's own ID lets an edit keep its title. CreateClass passes 0, as it has
    // no ID yet.
    if (aCall.Store.Number("SELECT 1 FROM classes WHERE account = ? AND title = ? AND id != ?", aCall.Account, lTitle,
                           aOwnID))
        throw tRefusal{tErrorCode::ClassExists, "The class exists", lTitle};
    return lTitle;
}

void RequireWithinClassQuota(const tCall& aCall)
{
    // A class is created without a queue, and adding NULL to the title's length would drop that
    // class from the sum. With the inner coalesce, a title of 5 characters and no queue counts as
    // 5.
    RequireWithinAccountQuota(aCall, cClassQuota,
                              "SELECT count(*), coalesce(sum(length(title) + coalesce(length(queue), 0)), 0) "
                              "FROM classes WHERE account = ?");
}

} // namespace

void ListClasses(const tCall& aCall)
{
    // A teacher makes the first operand true and gets every class of the account; others get those
    // they are enrolled in.
    auto lRow = aCall.Store.Query("SELECT id FROM classes WHERE account = ? AND "
                                  "(? OR id IN (SELECT class FROM enrolments WHERE user = ?))",
                                  aCall.Account, aCall.IsTeacher(), aCall.Caller.ID);
    while (lRow.NextRow())
        WriteClass(aCall, lRow.ColumnInt64(0));
}

/// Whoever creates a class teaches it.
void CreateClass(const tCall& aCall)
{
    const std::int64_t lClassID =
        aCall.Store.Insert("INSERT INTO classes (account, title) VALUES (?, ?)", aCall.Account, FreeTitleIn(aCall, 0));
    aCall.Store.Run("INSERT INTO enrolments VALUES (?, ?)", aCall.Caller.ID, lClassID);
    RequireWithinClassQuota(aCall);
    WriteClass(aCall, lClassID);
}

void EditClass(const tCall& aCall)
{
    const std::int64_t lClassID = ClassIn(aCall);
    // The queue is overwritten with each edit: a request without that element stores empty text.
    aCall.Store.Run("UPDATE classes SET title = ?, queue = ? WHERE id = ?", FreeTitleIn(aCall, lClassID),
                    TextOf(aCall.Request.child("class"), "courseTeacherQueue"), lClassID);
    RequireWithinClassQuota(aCall);
    WriteClass(aCall, lClassID);
}

void DeleteClass(const tCall& aCall)
{
    const std::int64_t lClassID = ClassIn(aCall);
    // Runs before the class is deleted, while its enrolments can still tell whom the deletion
    // concerns.
    aCall.Store.Run("UPDATE users SET changed = ? WHERE id IN (SELECT user FROM enrolments WHERE class = ?)",
                    aCall.ChangeTime(), lClassID);
    aCall.Store.Run("DELETE FROM classes WHERE id = ?", lClassID);
}

} // namespace velkora::server
