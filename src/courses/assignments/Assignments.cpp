/*
 * Keeps the assignments in one flat list and moves them between that list and three kinds of XML:
 * replies of the service, a section of the user document, and the teacher's cache file. Whatever
 * the source, the elements are collected by `AssignmentsBelow` before the list changes. Most
 * operations work on the part of the list that a type id selects, whereas the user document is
 * filtered by `tAssignee::Receives`. New entries from single replies and user documents pass
 * through `Add`, which keeps a numbered assignment from appearing twice.
 */
#include "courses/assignments/Assignments.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"

namespace velkora {
namespace {

constexpr const char* cCacheRootName = "assignmentscache";

// Takes the direct children first and then those inside "assignments". Where that element is
// missing, `child` gives an empty node without children, so the second round adds nothing.
// Elements that `ReadFromXMLnode` refuses are left out, and the rest still count.
std::vector<tAssignment> AssignmentsBelow(tXmlNode aParent)
{
    std::vector<tAssignment> lAssignments;
    for (const tXmlNode lList : {aParent, aParent.child("assignments")})
        for (const tXmlNode lNode : lList.children("assignment"))
            if (const auto lAssignment = tAssignment::ReadFromXMLnode(lNode))
                lAssignments.push_back(*lAssignment);
    return lAssignments;
}

// The predicate holds its own copy of the type id, because it outlives this call, and
// `std::erase_if` may move or destroy the entry that the argument refers to.
auto SelectedBy(const tAssignmentTypeID& aTypeID)
{
    return [aTypeID](const tAssignment& aAssignment) { return aTypeID.Selects(aAssignment.AssignmentTypeID); };
}

} // namespace

std::unique_ptr<tAssignments> gAssignments;

// A class assignment is received through enrolment: with classes 3 and 7, one for class 7 counts
// and one for class 8 does not. A personal one must equal the user's whole personal target, not
// merely share the type.
bool tAssignee::Receives(const tAssignment& aAssignment) const
{
    const tAssignmentTypeID& lTarget = aAssignment.AssignmentTypeID;
    return lTarget.IsClass() ? Classes.IsEnrolled(lTarget.ClassID)
                             : lTarget == tAssignmentTypeID::AssignmentPersonal(Username);
}

int tAssignments::Count(const tAssignmentTypeID& aTypeID) const
{
    return static_cast<int>(std::ranges::count_if(fAssignments, SelectedBy(aTypeID)));
}

std::optional<tAssignment> tAssignments::GetAssignment(int aIndex, const tAssignmentTypeID& aTypeID) const
{
    const auto lSelected = SelectedBy(aTypeID);
    // The index is counted down only at selected entries, because `&&` skips the decrement for the
    // others. With index 1 and the entries class, personal, class, a filter for all classes
    // returns the third. An index past the last selected entry, or a negative one, gives nothing.
    for (const tAssignment& lAssignment : fAssignments)
        if (lSelected(lAssignment) && aIndex-- == 0)
            return lAssignment;
    return std::nullopt;
}

void tAssignments::GetAssignedCourses(tCloudApiVersion aCloudApiVersion, const tAssignmentTypeID& aTypeID,
                                      QStringList& aCourseList) const
{
    const auto lSelected = SelectedBy(aTypeID);
    for (const tAssignment& lAssignment : fAssignments) {
        if (!lSelected(lAssignment))
            continue;
        QString lName = lAssignment.Course.GetFileName();
        // Under any other version a course without a known file name is passed over. The test for
        // duplicates also covers names that the caller's list held before the call, since that
        // list is extended and not cleared.
        if (lName.isEmpty() && aCloudApiVersion == tCloudApiVersion::cavApi12)
            lName = CourseIDToStr(lAssignment.GetWorkbookID());
        if (!lName.isEmpty() && !aCourseList.contains(lName))
            aCourseList << lName;
    }
}

bool tAssignments::UnSupportedFeaturesFound() const
{
    return std::ranges::any_of(fAssignments, &tAssignment::UnSupportedFeaturesFound);
}

void tAssignments::Add(const tAssignment& aAssignment)
{
    // The search alone is not enough: an id of 0 would match the first unnumbered entry and
    // overwrite it. Two assignments with id 0 are therefore both kept, while a second one with id
    // 15 takes the place of the first.
    const auto lSame = std::ranges::find(fAssignments, aAssignment.AssignmentID, &tAssignment::AssignmentID);
    if (aAssignment.HasAssignmentID() && lSame != fAssignments.end())
        *lSame = aAssignment;
    else
        fAssignments.push_back(aAssignment);
}

void tAssignments::CreateSingleInstance(const tAssignmentTypeID& aTypeID, const QString& aCoursePath)
{
    // Built before the removal, since both arguments may refer to strings inside an entry that
    // `Remove` is about to destroy. Its assignment id stays 0, so `Add` appends it.
    const tAssignment lAssignment{aTypeID, tCloudCourseRef::FromPath(aCoursePath)};
    Remove(aTypeID);
    Add(lAssignment);
}

void tAssignments::Remove(std::int64_t aAssignmentID)
{
    // Unnumbered entries are never matched, so an id of 0 removes nothing instead of all of them.
    std::erase_if(fAssignments, [&](const tAssignment& aAssignment) {
        return aAssignment.HasAssignmentID() && aAssignment.AssignmentID == aAssignmentID;
    });
}

void tAssignments::Remove(const tAssignmentTypeID& aTypeID)
{
    std::erase_if(fAssignments, SelectedBy(aTypeID));
}

void tAssignments::SetValid(bool aValid, const tAssignmentTypeID& aTypeID)
{
    const auto lSelected = SelectedBy(aTypeID);
    for (tAssignment& lAssignment : fAssignments)
        if (lSelected(lAssignment))
            lAssignment.IsValid = aValid;
}

// The last step of a refresh: `SetValid(false, ...)` marks the selected entries, confirmed ones
// become valid again, and this drops those still marked. Both calls need the same type id, or
// marked entries outside the second selection stay in the list.
void tAssignments::ClearInValid(const tAssignmentTypeID& aTypeID)
{
    std::erase_if(fAssignments, [&](const tAssignment& aAssignment) {
        return !aAssignment.IsValid && aTypeID.Selects(aAssignment.AssignmentTypeID);
    });
}

void tAssignments::UpdateCloudAssignmentsCourseIDs(bool aUpdateCourseID, bool aUpdateCoursePath)
{
    for (tAssignment& lAssignment : fAssignments) {
        tCloudCourseRef& lCourse = lAssignment.Course;
        // Where the service has numbered the assignment, it has also named the course by its id.
        const bool lFollowsFile = !lAssignment.HasAssignmentID() || lCourse.CourseID == 0;
        // The id is looked up first, from the stored file name, because the second step overwrites
        // that name. An answer of 0 leaves the present id alone.
        if (aUpdateCourseID && lFollowsFile && OnGetCourseID)
            if (const tCourseID lCourseID = OnGetCourseID(lCourse.FileName))
                lCourse.CourseID = lCourseID;
        if (aUpdateCoursePath)
            lCourse.FileName = lCourse.GetFileName();
    }
}

void tAssignments::ReadXMLassignmentsNodeFromCloud(const QByteArray& aReply)
{
    // The new list is complete before it is assigned, so an exception from `Parse` leaves the old
    // one as it was.
    fAssignments = AssignmentsBelow(tXmlDoc::Parse(aReply)->document_element());
}

void tAssignments::ReadXMLassignmentNodeFromCloud(const QByteArray& aReply)
{
    for (const tAssignment& lAssignment : AssignmentsBelow(tXmlDoc::Parse(aReply)->document_element()))
        Add(lAssignment);
}

void tAssignments::ReadFromXMLnode(tXmlNode aSection, const tAssignee& aAssignee)
{
    // The same test decides what is removed and what is taken in. For a student in class 3, the
    // personal entries and those of class 3 are replaced, while entries for class 5 stay in the
    // list and are ignored in the section.
    std::erase_if(fAssignments, [&](const tAssignment& aAssignment) { return aAssignee.Receives(aAssignment); });
    for (const tAssignment& lAssignment : AssignmentsBelow(aSection))
        if (aAssignee.Receives(lAssignment))
            Add(lAssignment);
}

void tAssignments::WriteToXMLnode(tXmlNode aSection, const tAssignee& aAssignee) const
{
    for (const tAssignment& lAssignment : fAssignments)
        if (aAssignee.Receives(lAssignment))
            lAssignment.WriteToXMLnode(aSection);
}

bool tAssignments::AssignmentsFileExists()
{
    return OSFileExists(gPath.GetAssignmentFile());
}

bool tAssignments::LoadAssignments()
{
    const tXmlDocument lDocument = tXmlDoc::LoadFromFile(gPath.GetAssignmentFile(), cCacheRootName);
    if (lDocument)
        fAssignments = AssignmentsBelow(lDocument->document_element());
    return lDocument != nullptr;
}

bool tAssignments::SaveAssignments() const
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(cCacheRootName);
    for (const tAssignment& lAssignment : fAssignments)
        lAssignment.WriteToXMLnode(lDocument->document_element());
    // The mode is tested first, so outside cloud mode no file is written and the answer is false.
    return gPath.CloudMode() && tXmlDoc::SaveToFile(*lDocument, gPath.GetAssignmentFile());
}

} // namespace velkora
