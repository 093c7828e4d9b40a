#pragma once

#include "courses/assignments/Assignment.h"

namespace velkora {

/// An assignment is new until one of its lessons has been begun.
enum class tCourseStateStatus : std::uint8_t { cssNone, cssIsNew };

/// One course that a user has, and where the user stands in it.
class tCourseState {
public:
    static tCourseState ForStandardCourse(tStdCourseIndexId aIndex);
    static tCourseState ForAssignment(const tAssignment& aAssignment);
    static tCourseState ForUserCourse(const QString& aCoursePath, tCourseID aCourseID);

    // The course
    tCourseCategory GetCourseCategory() const { return fCategory; }
    bool IsStandardCourse() const { return velkora::IsStandardCourse(fCategory); }
    bool IsAssignedCourse() const { return velkora::IsAssignedCourse(fCategory); }
    tStdCourseIndexId GetStdCourseIndexId() const { return fStdCourse; }
    tCourseID GetCourseID() const { return fCourse.CourseID; }
    /// Empty for an assigned course that the cloud cache does not know yet.
    QString GetCoursePath() const;
    bool GetIsValid() const { return !GetCoursePath().isEmpty(); }
    /// The class through which a `ccClassAssigned` course came.
    int ClassID() const { return fAssignedTo.ClassID; }
    bool IsStateOf(const tAssignment& aAssignment) const;
    /// Both come from `gCourseCache`, and are null when the file cannot be read. Only the second tells the user so.
    tCourseHeaderPtr Header() const;
    tCoursePtr Course() const;
    /// Takes the id from the file, and tells whether it was another.
    bool UpdateCourseID();
    /// Takes the id or the file name that its assignment has found out meanwhile, and tells whether there was any.
    bool LearnCourse(const tCloudCourseRef& aCourse);

    tTriStateBoolean GetIsVisible() const { return ToTriState(fIsVisible); }
    /// `tsbNotSet` is the default, which is visible.
    void SetIsVisible(tTriStateBoolean aValue) { fIsVisible = aValue != tTriStateBoolean::tsbFalse; }
    tCourseStateStatus StateStatus() const { return fStateStatus; }
    void SetStateStatus(tCourseStateStatus aStatus) { fStateStatus = aStatus; }

    // The position, which starts at the first lesson. There is one for each kind, and one for mixed mode.
    tExerciseID ExerciseID() const { return fExerciseID; }
    void SetExerciseID(tExerciseID aExerciseID) { fExerciseID = aExerciseID; }
    /// Always a lesson of the course, or `cNoLesson` if it has none of that kind or cannot be read. A mixed-mode
    /// course ignores the kind.
    tModuleNLesson GetModuleAndLesson(tExerciseID aExerciseID) const;
    /// The same for the state's own kind.
    tModuleNLesson GetSelectedLesson() const { return GetModuleAndLesson(fExerciseID); }
    /// As it was set, for the module list of that kind.
    tModuleNLesson StoredPosition(tExerciseID aList) const { return fPositions[aList]; }
    void SetStoredPosition(tExerciseID aList, tModuleNLesson aPosition) { fPositions[aList] = aPosition; }

    /// Nothing for an element that names no course that this program knows.
    static std::optional<tCourseState> ReadFromXMLnode(tXmlNode aNode);
    void WriteToXMLnode(tXmlNode aNode) const;

    bool operator==(const tCourseState&) const = default;

private:
    tCourseState() = default;

    tCourseCategory fCategory = ccNotSet;
    tStdCourseIndexId fStdCourse = sciNone;
    /// The id of any course, and the file name of an assigned one.
    tCloudCourseRef fCourse;
    tAssignmentTypeID fAssignedTo;
    QString fUserCoursePath;
    bool fIsVisible = true;
    tCourseStateStatus fStateStatus = tCourseStateStatus::cssNone;
    tExerciseID fExerciseID = tExerciseID::excNone;
    tEnumArray<cLastExerciseID, tModuleNLesson> fPositions;
};

} // namespace velkora
