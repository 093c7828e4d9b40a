#pragma once

#include "courses/state/CourseState.h"
#include "foundation/core/Lists.h"

#include <span>

namespace velkora {

struct tAssignee;

/// Where the setup of the running exercise comes from.
enum class tExSetupSource : std::uint8_t { ceNotSet, ceCustomized, ceCourse };
using enum tExSetupSource;
inline constexpr auto cExSetupSourceNames = EnumNames<tExSetupSource>("NotSet", "Customized", "Course");

/// What the user has selected now, and what the user last began. Only the latter is stored, to be resumed.
enum class tExerciseStateType : std::uint8_t { estCurrent, estSaved };
using enum tExerciseStateType;

/// `smmSelect` changes the current slot and `smmBegin` both. `smmReset` sets both to `ceNotSet`.
enum class tSetModuleAndLessonMode : std::uint8_t { smmSelect, smmBegin, smmReset };
using enum tSetModuleAndLessonMode;

/// A user's courses, and the choice among them and the customised exercises. It is a value that can be copied and
/// compared. Whatever answers a Boolean tells whether it changed anything.
///
/// The built-in courses are always there, and come first. Adding or removing another state ends all references.
class tCourseMode {
public:
    /// The name of its XML element.
    static constexpr const char* cElementName = "coursemode";

    tCourseMode();

    // The courses
    const std::vector<tCourseState>& States() const { return fStates; }
    int Count() const { return CountOf(fStates); }
    const tCourseState& operator[](int aIndex) const { return At(fStates, aIndex); }
    /// Those that the user can show and hide: the built-in ones.
    std::span<tCourseState> VisibleCoursesList();
    tTriStateBoolean CustomizedIsVisible() const { return ToTriState(fCustomizedIsVisible); }
    void SetCustomizedIsVisible(tTriStateBoolean aValue)
    {
        fCustomizedIsVisible = aValue != tTriStateBoolean::tsbFalse;
    }

    /// Selects a file that the user opened. It takes the place of the one before.
    bool SetUserAssignedCourse(const QString& aCoursePath, tCourseID aCourseID);
    /// Removes the states of a category that is not built in.
    bool DeleteCourseMode(tCourseCategory aCourseCategory);
    /// Gives each of the user's assignments in `gAssignments` a state, and removes the states of all others.
    bool UpdateCourseAssignments(const tAssignee& aUser);
    /// Only removes: the assigned states that have no valid assignment.
    bool ClearInValid();
    /// Takes the ids from the files.
    bool UpdateCourseIDs();

    // The selected course. There always is one: at first, and when its state is removed, the default course.
    const tCourseState& SelectedCourse() const { return fStates[GetCurrentSelectedCourseIndex()]; }
    int GetCurrentSelectedCourseIndex() const { return fSlots[estCurrent].CourseIndex; }
    /// An index outside the list only warns.
    bool SetSelectedCourseIndex(int aIndex);
    bool SetSelectedCourseDefault();

    // The source of the setup
    tExSetupSource GetCurrentExSetupSource() const { return fSlots[estCurrent].Source; }
    bool SetExSetupSource(tExerciseStateType aType, tExSetupSource aValue);
    bool SetExSetupSourceBoth(tExSetupSource aValue);
    bool SetExSetupSourceNotSet(tSetModuleAndLessonMode aMode);
    bool SetExSetupSourceCustomized(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID);
    /// Goes to a lesson of the selected course. `aForceToEXnone` is for a course in mixed mode.
    bool SetExSetupSourceCourse(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID, int aModule, int aLesson,
                                bool aForceToEXnone);
    /// The kind chosen in the selected course while the source is `ceCourse`, and else the customised one.
    tExerciseID GetExerciseID() const;
    bool SetExerciseID(tExerciseID aExerciseID);

    // The lesson in the selected course, which the caller has loaded. Without a kind, its active one counts.
    /// Null only when the course has no lesson of that kind.
    tCourseLessonPtr GetSelectedLesson(const tCourse& aCourse, tExerciseID aExerciseID) const;
    tCourseLessonPtr GetSelectedLesson(const tCourse& aCourse) const;
    tModuleNLesson GetSafeSelectedLesson(const tCourse& aCourse) const;
    /// These two cross the borders of modules, and stay put at the ends of the course.
    bool SafeIncrementSelectedLesson(const tCourse& aCourse);
    /// To that lesson of the same module if it has one, and else to the lesson before.
    bool SafePriorSelectedLesson(const tCourse& aCourse, int aPriorLesson);

    /// Replaces all by what the element holds, and resumes the saved slot. The cloud never has the file that the user
    /// opened, which therefore stays. A null node changes nothing.
    void ReadFromXMLnode(tXmlNode aElement, tXMLMode aXMLMode);
    /// Appends the element.
    void WriteToXMLnode(tXmlNode aParent, tXMLMode aXMLMode) const;

    bool operator==(const tCourseMode&) const = default;

private:
    struct tSlot {
        tExSetupSource Source = ceNotSet;
        int CourseIndex = 0;

        bool operator==(const tSlot&) const = default;
    };

    tCourseState& SelectedState() { return fStates[GetCurrentSelectedCourseIndex()]; }
    int UserCourseIndex() const;
    bool ApplySource(tSetModuleAndLessonMode aMode, tExSetupSource aSource);
    tModuleNLesson PositionIn(const tCourse& aCourse, tExerciseID aExerciseID) const;
    bool MoveTo(const tCourse& aCourse, std::optional<tModuleNLesson> aPosition);
    bool RemoveStates(const std::function<bool(const tCourseState&)>& aCondition);
    int Adopt(const tCourseState& aState);

    std::vector<tCourseState> fStates;
    tEnumArray<estSaved, tSlot> fSlots;
    tExerciseID fCustomizedExerciseID = tExerciseID::excNone;
    bool fCustomizedIsVisible = true;
};

} // namespace velkora
