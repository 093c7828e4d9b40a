/*
 * Stores, sends, lists and deletes the courses of the caller's account. GetTutor and DeleteTutor
 * first turn the request into a row id through FindCourseRow, which looks only within that
 * account; their later steps go by the row id. WriteCourse gives GetTutor and ListTutors the same
 * description of a course, to which GetTutor adds the data. A refusal is thrown, so nothing after
 * it in the command runs.
 */
#include "server/api/Commands.h"
#include "server/api/Limits.h"

#include "foundation/files/Files.h"

namespace velkora::server {
namespace {

using enum tErrorCode;

std::optional<std::int64_t> CourseRowNamed(const tCall& aCall, const QString& aFileName)
{
    return aCall.Store.Number("SELECT id FROM courses WHERE account = ? AND filename = ?", aCall.Account, aFileName);
}

// An id in the request wins over a file name, which is then not read. lName holds whichever of the
// two was asked for, so that the refusal can name it.
std::int64_t FindCourseRow(const tCall& aCall)
{
    const pugi::xml_node lTutor = RequiredChild(aCall.Request, "tutor");
    const auto lCourseID = OptionalNumber(lTutor, "id");
    const QString lName = RequiredText(lTutor, lCourseID ? "id" : "filename");
    const auto lRow = lCourseID ? aCall.Store.Number("SELECT id FROM courses WHERE account = ? AND courseid = ?",
                                                     aCall.Account, lCourseID)
                                : CourseRowNamed(aCall, lName);
    if (!lRow)
        throw tRefusal{TutorNotFound, "No such course", lName};
    return *lRow;
}

// The id must be one just read from the table, since the row is taken to exist.
pugi::xml_node WriteCourse(const tCall& aCall, std::int64_t aCourseRow)
{
    auto lRow =
        aCall.Store.Query("SELECT title, filename, author, version, courseid FROM courses WHERE id = ?", aCourseRow);
    lRow.NextRow();
    const pugi::xml_node lTutor = aCall.Reply.append_child("tutor");
    SetAttribute(lTutor, "version", "1.0");
    AddText(lTutor, "title", lRow.ColumnText(0));
    AddText(lTutor, "filename", lRow.ColumnText(1));
    AddText(lTutor, "author", lRow.ColumnText(2));
    // Unlike the fixed attribute above, this is the row's own counter, which PostTutor raises with
    // each overwrite.
    AddNumber(lTutor, "version", lRow.ColumnInt64(3));
    AddNumber(lTutor, "id", lRow.ColumnInt64(4));
    return lTutor;
}

} // namespace

/// Assignments name the row, so they follow an overwritten course to its new id. A course counts against the limit of
/// whoever posted it last.
void PostTutor(const tCall& aCall)
{
    const pugi::xml_node lTutor = RequiredChild(aCall.Request, "tutor");
    const QString lFileName = RequiredText(lTutor, "filename");
    if (!IsPlainFileName(lFileName))
        throw tRefusal{BadRequest, "The file name is not a plain one", lFileName};
    if (CourseRowNamed(aCall, lFileName) && !lTutor.attribute("allowoverwrite").as_bool())
        throw tRefusal{TutorAlreadyExists, "The course exists", lFileName};

    // A conflict updates the row in place, so its row id stays and its version goes up by one, as
    // from 3 to 4.
    aCall.Store.Run("INSERT INTO courses (account, filename, courseid, title, author, data, owner) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (account, filename) "
                    "DO UPDATE SET courseid = ?3, title = ?4, author = ?5, data = ?6, owner = ?7, "
                    "version = version + 1",
                    aCall.Account, lFileName, RequiredNumber(lTutor, "id"), TextOf(lTutor, "title"),
                    TextOf(lTutor, "author"), RequiredBytes(lTutor, "data", cLargestRequest), aCall.Caller.ID);
    // Counted after the write, so that a new course is included and an overwritten one counts with
    // its new size only: the 1,000th course passes, the 1,001st is refused.
    RequireWithinQuota(aCall, cCourseQuota,
                       "SELECT count(*), coalesce(sum(length(data) + length(filename) + length(title) "
                       "+ length(author)), 0) FROM courses WHERE owner = ?");
    // Leaves out the data, since ListTutors sends none, but counts the courses of every owner in
    // the account.
    RequireWithinAccountQuota(aCall, cCourseListQuota,
                              "SELECT count(*), coalesce(sum(length(filename) + coalesce(length(title), 0) "
                              "+ coalesce(length(author), 0)), 0) FROM courses WHERE account = ?");
    TouchAssignees(aCall, *CourseRowNamed(aCall, lFileName));
}

void GetTutor(const tCall& aCall)
{
    const std::int64_t lCourseRow = FindCourseRow(aCall);
    // Only the length is read here; AddStoredBytes is told where the bytes lie.
    auto lData = aCall.Store.Query("SELECT length(data) FROM courses WHERE id = ?", lCourseRow);
    lData.NextRow();
    AddStoredBytes(aCall, WriteCourse(aCall, lCourseRow), "data",
                   {"courses", "data", lCourseRow, lData.ColumnInt64(0)});
}

void ListTutors(const tCall& aCall)
{
    for (auto lRow = aCall.Store.Query("SELECT id FROM courses WHERE account = ?", aCall.Account); lRow.NextRow();)
        WriteCourse(aCall, lRow.ColumnInt64(0));
}

void DeleteTutor(const tCall& aCall)
{
    const std::int64_t lCourseRow = FindCourseRow(aCall);
    TouchAssignees(aCall, lCourseRow);
    // Has to come before the DELETE: the subquery reads the file name from the row, and without
    // the row would give NULL, which equals no queue.
    aCall.Store.Run("UPDATE classes SET queue = NULL "
                    "WHERE account = ? AND queue = (SELECT filename FROM courses WHERE id = ?)",
                    aCall.Account, lCourseRow);
    aCall.Store.Run("DELETE FROM courses WHERE id = ?", lCourseRow);
}

} // namespace velkora::server
