#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/types/Basic.h"
#include "foundation/types/ExerciseType.h"

#include <memory>

namespace velkora {

class tCourse;
class tCourseHeader;
class tCourseLesson;
class tCourseModule;

// The kernel, the running exercise and the screens keep these while the cache is cleared or a course is edited.
using tCoursePtr = std::shared_ptr<tCourse>;
using tCourseHeaderPtr = std::shared_ptr<const tCourseHeader>;
using tCourseModulePtr = std::shared_ptr<tCourseModule>;
using tCourseLessonPtr = std::shared_ptr<tCourseLesson>;

/// Results and assignments name a course by this random number. 0 is no course.
using tCourseID = std::uint64_t;

/// The signed decimal in which XML holds an id.
QString CourseIDToStr(tCourseID aCourseID);
/// Takes the signed and the unsigned form; 0 for any other text.
tCourseID StrToCourseID(const QString& aText);

/// How the user came by a course.
enum class tCourseCategory : std::uint8_t {
    ccNotSet,
    ccStandard,
    ccStandardFullProduct,
    ccStandardSomeFree,
    ccStandardFree,
    ccStandardCloud,
    ccPersonalAssigned,
    ccClassAssigned,
    ccUserAssigned, ///< A file that the user opened.
    ccCustomized    ///< No course: the user's own exercises.
};
using enum tCourseCategory;

/// As user files and analytics name them.
inline constexpr auto cCourseCategoryNames =
    EnumNames<tCourseCategory>("No Activity", "StandardCourse", "StandardFullProduct", "StandardSomeFree", "FreeCourse",
                               "CloudCourse", "PersonalAssignment", "ClassAssignment", "OwnChoice", "Customized");

constexpr bool IsStandardCourse(tCourseCategory aCategory)
{
    return aCategory >= ccStandard && aCategory <= ccStandardCloud;
}

constexpr bool IsAssignedCourse(tCourseCategory aCategory)
{
    return aCategory == ccPersonalAssigned || aCategory == ccClassAssigned;
}

// Course files hold the rest by ordinal: never reorder them.

/// A course has either modules of its own for each exercise kind, or one list of modules in which the kinds are mixed.
enum class tCourseOrganizeType : std::uint8_t { ttNotSet, ttOrganizeByExercise, ttOrganizeMixedMode };
using enum tCourseOrganizeType;

enum class tCourseOption : std::uint8_t { croShowModuleNumber };
using enum tCourseOption;
using tCourseOptions = tEnumSet<tCourseOption>;

enum class tCourseLessonOption : std::uint8_t {
    loAdaptiveQuestions,
    loInstructionLesson, ///< Only read and listened to. Its setup, if any, gives the examples.
    loStoreVoicesInResult,
    loHideExamples,
    loLessonIntroAutoPlay
};
using enum tCourseLessonOption;
using tCourseLessonOptions = tEnumSet<tCourseLessonOption>;

/// The built-in courses.
enum class tStdCourseIndexId : std::uint8_t { sciNone, sciFirstSteps, sciWorkshops, sciTraditionalTunes };
using enum tStdCourseIndexId;
inline constexpr tStdCourseIndexId cLastStdCourse = sciTraditionalTunes;
/// As user files and analytics name them.
inline constexpr auto cStdCourseNames =
    EnumNames<tStdCourseIndexId>("None", "FirstSteps", "Workshops", "TraditionalTunes");

inline constexpr const char* cCourseFileExtension = ".tut";

/// The most modules in a list, and the most lessons in a module: what the ids of results have room for.
inline constexpr int cMaxCourseItems = 2046;

/// Where there is no lesson.
inline constexpr tModuleNLesson cNoLesson{-1, -1};

/// Where a lesson stands in a built-in course. A copy of the lesson in a teacher's course keeps it.
struct tCoursePositionID {
    tStdCourseIndexId Course = sciNone;
    tExerciseID Activity = tExerciseID::excNone;
    tModuleNLesson Position;

    bool IsStandardCourse() const { return Course != sciNone; }
    /// "Workshops_ChordId_2.3"
    QString PrintStr() const;
    bool operator==(const tCoursePositionID&) const = default;
};

struct tModuleChecked {
    bool Checked = false;
    std::vector<bool> Lessons;
};

/// A choice among the modules and lessons of a course, by module list.
using tCourseLessonsChecked = tEnumArray<cLastExerciseID, std::vector<tModuleChecked>>;

/// Whom an XML element is for. The cloud gets nothing that only means something on this machine.
enum class tXMLMode : std::uint8_t { xmlLocal, xmlCloud };
using enum tXMLMode;

} // namespace velkora
