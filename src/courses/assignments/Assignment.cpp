/*
 * Reads assignments from XML, writes them back, and finds the local file of the course they point
 * to. An assignment joins a target, which is a class or a user, with a course reference and some
 * text fields. Reading yields nothing unless both target and course can be read, while the text
 * fields are taken as they come. A course may be known by id, by file name or by both, and the id
 * is preferred wherever it can be used.
 */
#include "courses/assignments/Assignment.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"

namespace velkora {
namespace {

// Reading and writing both loop over this table, so a new row covers both directions and the
// element names cannot drift apart.
const struct {
    const char* Element;
    QString tAssignment::*Field;
} cTextFields[] = {{"assignedby", &tAssignment::Assignedby},
                   {"assignedtime", &tAssignment::AssignedTime},
                   {"deadline", &tAssignment::Deadline},
                   {"startdate", &tAssignment::Startdate},
                   {"options", &tAssignment::Options}};

} // namespace

tAssignmentTypeID tAssignmentTypeID::AssignmentPersonal(const QString& aUsername)
{
    // Lower case makes the comparison in `Selects` independent of how the name was typed.
    return {.Username = aUsername.toLower()};
}

tAssignmentTypeID tAssignmentTypeID::AssignmentClass(int aClassID)
{
    return {.AssignmentType = tAssignmentType::atClass, .ClassID = aClassID};
}

bool tAssignmentTypeID::Selects(const tAssignmentTypeID& aTarget) const
{
    // `AnyClass()` works as a wildcard for class targets. Anything else must match exactly.
    return *this == AnyClass() ? aTarget.IsClass() : *this == aTarget;
}

std::optional<tAssignmentTypeID> tAssignmentTypeID::ReadFromXMLnode(tXmlNode aParent)
{
    bool lIsNumber = false;
    // The class is tried first and wins if both elements are there. Text that is not a number, or
    // is negative, falls through to the user name; 0 is accepted as a class.
    if (const int lClassID = xml::Text(aParent.child("classid")).toInt(&lIsNumber); lIsNumber && lClassID >= 0)
        return AssignmentClass(lClassID);
    if (const QString lUsername = xml::Text(aParent.child("username")).trimmed(); !lUsername.isEmpty())
        return AssignmentPersonal(lUsername);
    return std::nullopt;
}

void tAssignmentTypeID::WriteToXMLnode(tXmlNode aParent) const
{
    if (IsClass())
        xml::AddChild(aParent, "classid", QString::number(ClassID));
    else
        xml::AddChild(aParent, "username", Username);
}

tCloudCourseRef tCloudCourseRef::FromPath(const QString& aCoursePath)
{
    return {.FileName = OSExtractFileName(aCoursePath)};
}

QString tCloudCourseRef::GetFileName() const
{
    // The id goes first, because a course can be published again under another name.
    const bool lCanAsk = CourseID != 0 && gAssignments && gAssignments->OnGetCoursePath;
    // An empty answer for the id falls back to the stored `FileName`.
    const QString lKnown = lCanAsk ? gAssignments->OnGetCoursePath(CourseID) : QString();
    return lKnown.isEmpty() ? FileName : lKnown;
}

QString tCloudCourseRef::GetCoursePath() const
{
    const QString lFileName = GetFileName();
    // The name may stem from XML, so it must be a plain file name before it is joined to the cache
    // folder. Callers get an empty path if it is not, or outside cloud mode.
    if (!gPath.CloudMode() || !IsPlainFileName(lFileName))
        return {};
    return gPath.AddCloudCachePath(lFileName, "tCloudCourseRef.GetCoursePath");
}

bool tCloudCourseRef::IsSameCourse(const tCloudCourseRef& aOther) const
{
    // Two known ids settle the matter, even if the names differ. Otherwise the names decide, and
    // an empty name matches nothing, so two unknown courses are not the same.
    if (CourseID != 0 && aOther.CourseID != 0)
        return CourseID == aOther.CourseID;
    const QString lFileName = GetFileName();
    return !lFileName.isEmpty() && lFileName == aOther.GetFileName();
}

std::optional<tCloudCourseRef> tCloudCourseRef::ReadFromXMLnode(tXmlNode aParent)
{
    tCloudCourseRef lCourse = FromPath(xml::Text(aParent.child("filename")));
    lCourse.CourseID = StrToCourseID(xml::Text(aParent.child("workbookid")));
    // Equal to a default reference means that neither id nor name was found; one of them is
    // enough.
    if (lCourse == tCloudCourseRef())
        return std::nullopt;
    return lCourse;
}

void tCloudCourseRef::WriteToXMLnode(tXmlNode aParent) const
{
    // Written even when the id is 0, unlike the file name.
    xml::AddChild(aParent, "workbookid", CourseIDToStr(CourseID));
    if (!FileName.isEmpty())
        xml::AddChild(aParent, "filename", FileName);
}

std::optional<tAssignment> tAssignment::ReadFromXMLnode(tXmlNode aNode)
{
    const auto lTarget = tAssignmentTypeID::ReadFromXMLnode(aNode);
    const auto lCourse = tCloudCourseRef::ReadFromXMLnode(aNode);
    if (!lTarget || !lCourse)
        return std::nullopt;
    tAssignment lAssignment{*lTarget, *lCourse, aNode.attribute("id").as_llong()};
    for (const auto& [lElement, lField] : cTextFields)
        lAssignment.*lField = xml::Text(aNode.child(lElement));
    return lAssignment;
}

void tAssignment::WriteToXMLnode(tXmlNode aParent) const
{
    const tXmlNode lNode = xml::AddChild(aParent, "assignment");
    if (HasAssignmentID())
        xml::SetAttribute(lNode, "id", QString::number(AssignmentID));
    AssignmentTypeID.WriteToXMLnode(lNode);
    Course.WriteToXMLnode(lNode);
    for (const auto& [lElement, lField] : cTextFields)
        xml::AddChild(lNode, lElement, this->*lField);
}

} // namespace velkora
