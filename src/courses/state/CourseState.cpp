/*
 * Builds, identifies and stores the state of one course, which is a standard course, an assigned
 * one or the user's own. The category decides which fields identify it: the standard index, the
 * course reference with its assignment type, or the path. Reading from XML goes through the same
 * three factories as the rest of the program before it fills in visibility, status and positions.
 * The header, the course and the clamped lesson are all looked up in gCourseCache by the path that
 * GetCoursePath derives from that identity.
 */
#include "courses/state/CourseState.h"

#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/CourseHeader.h"

namespace velkora {
namespace {

// The category attribute only picks the kind. The exact category is set anew by the factory, from
// the standard index or from whether the assignment type is a class. A known category without its
// companion data gives nothing.
std::optional<tCourseState> ReadCourse(tXmlNode aNode)
{
    const tCourseCategory lCategory = cCourseCategoryNames.Find(xml::Attribute(aNode, "category")).value_or(ccNotSet);
    const tStdCourseIndexId lIndex = cStdCourseNames.Find(xml::Attribute(aNode, "name")).value_or(sciNone);
    const auto lCourse = tCloudCourseRef::ReadFromXMLnode(aNode);
    const auto lTarget = tAssignmentTypeID::ReadFromXMLnode(aNode);

    if (IsStandardCourse(lCategory) && lIndex != sciNone)
        return tCourseState::ForStandardCourse(lIndex);
    if (IsAssignedCourse(lCategory) && lCourse && lTarget)
        return tCourseState::ForAssignment({*lTarget, *lCourse});
    // The id is optional here and falls back to 0; UpdateCourseID can later take it from the file.
    if (lCategory == ccUserAssigned && aNode.child("path"))
        return tCourseState::ForUserCourse(xml::Text(aNode.child("path")), lCourse ? lCourse->CourseID : 0);
    return std::nullopt;
}

std::optional<tExerciseID> ExerciseOf(tXmlNode aNode)
{
    return cExerciseShortNames.Find(xml::Attribute(aNode, "exercise"));
}

} // namespace

tCourseState tCourseState::ForStandardCourse(tStdCourseIndexId aIndex)
{
    tCourseState lState;
    lState.fCategory = tStandardCourses::CourseCategory(aIndex);
    lState.fStdCourse = aIndex;
    lState.fCourse.CourseID = tStandardCourses::CourseID(aIndex);
    return lState;
}

tCourseState tCourseState::ForAssignment(const tAssignment& aAssignment)
{
    tCourseState lState;
    lState.fCategory = aAssignment.AssignmentTypeID.IsClass() ? ccClassAssigned : ccPersonalAssigned;
    lState.fCourse = aAssignment.Course;
    lState.fAssignedTo = aAssignment.AssignmentTypeID;
    lState.fStateStatus = tCourseStateStatus::cssIsNew;
    return lState;
}

tCourseState tCourseState::ForUserCourse(const QString& aCoursePath, tCourseID aCourseID)
{
    tCourseState lState;
    lState.fCategory = ccUserAssigned;
    lState.fCourse.CourseID = aCourseID;
    lState.fUserCoursePath = aCoursePath;
    return lState;
}

QString tCourseState::GetCoursePath() const
{
    if (IsStandardCourse())
        return tStandardCourses::GetCoursePathBestMatch(fStdCourse);
    return IsAssignedCourse() ? fCourse.GetCoursePath() : fUserCoursePath;
}

// The same course under another assignment type does not match, so each target keeps a state of
// its own.
bool tCourseState::IsStateOf(const tAssignment& aAssignment) const
{
    return IsAssignedCourse() && fAssignedTo == aAssignment.AssignmentTypeID
           && fCourse.IsSameCourse(aAssignment.Course);
}

tCourseHeaderPtr tCourseState::Header() const
{
    return gCourseCache->GetHeader(GetCoursePath(), fCategory);
}

tCoursePtr tCourseState::Course() const
{
    return gCourseCache->GetCourse(GetCoursePath(), fCategory);
}

bool tCourseState::UpdateCourseID()
{
    // An assignment that names an id means that one, even while an older download still lies under its file name.
    if (IsStandardCourse() || (IsAssignedCourse() && GetCourseID() != 0))
        return false;
    const tCourseHeaderPtr lHeader = Header();
    // std::exchange stores the file's id and yields the former one: a stored 0 and a file id of 12
    // answer true, and a second call false. Without a header the old id stays.
    return lHeader && std::exchange(fCourse.CourseID, lHeader->GetUniqueId()) != lHeader->GetUniqueId();
}

bool tCourseState::LearnCourse(const tCloudCourseRef& aCourse)
{
    const tCloudCourseRef lBefore = fCourse;
    // An id of 0 or an empty file name means not known, and must not wipe out what the state
    // already has.
    if (aCourse.CourseID != 0)
        fCourse.CourseID = aCourse.CourseID;
    if (!aCourse.FileName.isEmpty())
        fCourse.FileName = aCourse.FileName;
    return fCourse != lBefore;
}

tModuleNLesson tCourseState::GetModuleAndLesson(tExerciseID aExerciseID) const
{
    const tCourseHeaderPtr lHeader = Header();
    // Clamping happens only on the way out. The stored position stays as it was set, even where
    // the present outline is shorter.
    return lHeader ? lHeader->Outline(aExerciseID).Clamped(fPositions[lHeader->ListOf(aExerciseID)]) : cNoLesson;
}

std::optional<tCourseState> tCourseState::ReadFromXMLnode(tXmlNode aNode)
{
    std::optional<tCourseState> lState = ReadCourse(aNode);
    if (!lState)
        return std::nullopt;
    lState->fIsVisible = aNode.attribute("visible").as_bool(true);
    // Replaces the status that ForAssignment has just set, so an assignment stored as begun does
    // not come back as new.
    lState->fStateStatus =
        aNode.attribute("new").as_bool() ? tCourseStateStatus::cssIsNew : tCourseStateStatus::cssNone;
    lState->fExerciseID = ExerciseOf(aNode).value_or(tExerciseID::excNone);
    // Positions for an exercise name that is not known are skipped, and of two for the same list
    // the later one wins.
    for (const tXmlNode lPosition : aNode.children("position"))
        if (const auto lList = ExerciseOf(lPosition))
            lState->fPositions[*lList] = {lPosition.attribute("module").as_int(),
                                          lPosition.attribute("lesson").as_int()};
    return lState;
}

void tCourseState::WriteToXMLnode(tXmlNode aNode) const
{
    xml::SetAttribute(aNode, "category", cCourseCategoryNames.Name(fCategory));
    xml::SetAttribute(aNode, "exercise", cExerciseShortNames.Name(fExerciseID));
    aNode.append_attribute("visible") = fIsVisible;
    aNode.append_attribute("new") = fStateStatus == tCourseStateStatus::cssIsNew;

    // Written for every kind, as a user's course may have an id too. What follows must match what
    // ReadCourse asks for each kind.
    fCourse.WriteToXMLnode(aNode);
    if (IsStandardCourse())
        xml::SetAttribute(aNode, "name", cStdCourseNames.Name(fStdCourse));
    else if (IsAssignedCourse())
        fAssignedTo.WriteToXMLnode(aNode);
    else
        xml::AddChild(aNode, "path", fUserCoursePath);

    for (const tExerciseID lList : cExerciseShortNames.Values()) {
        // A position still at its default is left out; a state being read starts with that value
        // anyway.
        if (fPositions[lList] == tModuleNLesson())
            continue;
        tXmlNode lPosition = xml::AddChild(aNode, "position");
        xml::SetAttribute(lPosition, "exercise", cExerciseShortNames.Name(lList));
        lPosition.append_attribute("module") = fPositions[lList].Module;
        lPosition.append_attribute("lesson") = fPositions[lList].Lesson;
    }
}

} // namespace velkora
