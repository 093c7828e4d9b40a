/*
 * Lists, stores and removes assignments, which give a course to a class or to a single user.
 * Adding and editing share StoreAssignment and differ in whether an existing ID is passed in.
 * WriteAssignments produces the XML for the full list, for a user's document and for the
 * assignment just stored. A change also stamps the user it concerns, and the previous assignee has
 * to be stamped before the row is replaced or deleted.
 */
#include "server/api/Commands.h"
#include "server/api/Limits.h"

namespace velkora::server {
namespace {

using enum tErrorCode;

/// Those of the account that meet the condition, whose values are ?2 and on.
template <class... tValues>
void WriteAssignments(const tCall& aCall, pugi::xml_node aParent, const QString& aCondition, const tValues&... aValues)
{
    // The parentheses keep an OR within the condition from escaping the account test. The LEFT
    // JOIN keeps assignments to a class, which have no user. The condition becomes part of the
    // SQL, so pass constant text and bind the values.
    auto lRow = aCall.Store.Query(
        "SELECT a.id, a.class, u.name, a.assignedby, c.courseid, a.deadline, a.startdate, a.options, a.assignedtime "
        "FROM assignments a JOIN courses c ON c.id = a.course LEFT JOIN users u ON u.id = a.user "
        "WHERE c.account = ?1 AND ("
            + aCondition + ") ORDER BY a.id",
        aCall.Account, aValues...);
    while (lRow.NextRow()) {
        const pugi::xml_node lAssignment = aParent.append_child("assignment");
        SetAttribute(lAssignment, "id", lRow.ColumnText(0));
        // Column 0 is the ID written above, so the first increment leads to a.class for "classid".
        // The names must keep the order of the SELECT. A NULL column gets no element, so an
        // assignment to a class has no "username".
        int lColumn = 0;
        for (const char* lName :
             {"classid", "username", "assignedby", "workbookid", "deadline", "startdate", "options", "assignedtime"}) {
            if (lRow.ColumnType(++lColumn) != tSQLite3ColumnType::Null)
                AddText(lAssignment, lName, lRow.ColumnText(lColumn));
        }
    }
}

// For an assignment to a class the subquery gives NULL, which equals no ID, so no user is stamped,
// though the change time is still taken.
void TouchAssignee(const tCall& aCall, std::int64_t aAssignmentID)
{
    aCall.Store.Run("UPDATE users SET changed = ? WHERE id = (SELECT user FROM assignments WHERE id = ?)",
                    aCall.ChangeTime(), aAssignmentID);
}

std::int64_t FindAssignment(const tCall& aCall)
{
    const std::int64_t lID = ToNumber(RequiredChild(aCall.Request, "assignment").attribute("id").value());
    if (!aCall.Store.Number("SELECT 1 FROM assignments a JOIN courses c ON c.id = a.course "
                            "WHERE c.account = ? AND a.id = ?",
                            aCall.Account, lID))
        throw tRefusal{BadRequest, "No such assignment"};
    // More than a lookup: both callers go on to change or delete the row, and this is the last
    // moment at which it still names its present assignee.
    TouchAssignee(aCall, lID);
    return lID;
}

/// Without an id, a new one.
void StoreAssignment(const tCall& aCall, std::optional<std::int64_t> aID)
{
    const pugi::xml_node lNode = RequiredChild(aCall.Request, "assignment");
    const auto lCourseRow = aCall.Store.Number("SELECT id FROM courses WHERE account = ? AND courseid = ?",
                                               aCall.Account, RequiredNumber(lNode, "workbookid"));
    if (!lCourseRow)
        throw tRefusal{TutorNotFound, "No such course", TextOf(lNode, "workbookid")};

    // A class takes precedence: when "classid" is given, "username" is not read. Without it a user
    // name is required, and ReachUser limits whom the caller may assign to.
    std::optional<std::int64_t> lClass = OptionalNumber(lNode, "classid");
    std::optional<std::int64_t> lUser;
    if (lClass)
        aCall.FindClass(*lClass);
    else
        lUser = aCall.ReachUser(RequiredText(lNode, "username")).ID;

    // An edit keeps the time of the first assignment; a new one gets the change time. The argument
    // of value_or is evaluated in both cases, so the change time is taken either way.
    const std::int64_t lAssignedTime =
        aCall.Store.Number("SELECT assignedtime FROM assignments WHERE id = ?", aID).value_or(aCall.ChangeTime());
    // The values are matched to the table's columns by position, so their order must follow the
    // table.
    const std::int64_t lID =
        aCall.Store.Insert("REPLACE INTO assignments VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", aID, lCourseRow, lClass,
                           lUser, TextOf(lNode, "assignedby"), TextOf(lNode, "deadline"), TextOf(lNode, "startdate"),
                           TextOf(lNode, "options"), lAssignedTime);
    // Stamps the new assignee. When an edit moves an assignment from user 7 to user 9,
    // FindAssignment has stamped 7 and this stamps 9.
    TouchAssignee(aCall, lID);
    RequireWithinAccountQuota(aCall, cAssignmentQuota,
                              "SELECT count(*), coalesce(sum(length(a.assignedby) + length(a.deadline) "
                              "+ length(a.startdate) + length(a.options)), 0) "
                              "FROM assignments a JOIN courses c ON c.id = a.course WHERE c.account = ?");
    WriteAssignments(aCall, aCall.Reply, "a.id = ?2", lID);
}

} // namespace

void WriteAssignmentsOf(const tCall& aCall, std::int64_t aUserID, pugi::xml_node aUser)
{
    // Assignments made through a class are included only when callers read their own document; for
    // another user, only those made in person appear.
    WriteAssignments(aCall, aUser.append_child("assignments"),
                     "a.user = ?2 OR (?3 AND a.class IN (SELECT class FROM enrolments WHERE user = ?2))", aUserID,
                     aUserID == aCall.Caller.ID);
}

void TouchAssignees(const tCall& aCall, std::int64_t aCourseRow)
{
    // Assignments to a class add only NULL to this list, which matches no user.
    aCall.Store.Run("UPDATE users SET changed = ? WHERE id IN (SELECT user FROM assignments WHERE course = ?)",
                    aCall.ChangeTime(), aCourseRow);
}

void ListAssignments(const tCall& aCall)
{
    WriteAssignments(aCall, aCall.Reply.append_child("assignments"), "TRUE");
}

void AddAssignment(const tCall& aCall)
{
    StoreAssignment(aCall, std::nullopt);
}

void EditAssignment(const tCall& aCall)
{
    StoreAssignment(aCall, FindAssignment(aCall));
}

void RemoveAssignment(const tCall& aCall)
{
    // FindAssignment runs before the DELETE, as its argument, and so can still read from the row
    // whom to stamp.
    aCall.Store.Run("DELETE FROM assignments WHERE id = ?", FindAssignment(aCall));
}

} // namespace velkora::server
