#pragma once

#include "courses/model/CourseTypes.h"
#include "courses/state/CourseMode.h"

#include <QString>

#include <memory>
#include <vector>

namespace velkora {

/// What a row of the home screen's list offers besides being chosen.
enum class tTrainingModeAttachedType : std::uint8_t {
    atNone,
    atLoadCustomized,
    atClearCourse, ///< A bin button removes the course.
    atNextAssignment,
    atNewAssignments ///< The course is marked as new.
};
using enum tTrainingModeAttachedType;

/// One entry of the home screen's list: a course that the user may work in, or the user's own exercises.
///
/// The header and the course are shared with the course cache, which may forget them at any time (a reload, a cloud
/// update, a logout): the entry keeps what it was given alive.
class tTrainingModeItem {
public:
    tTrainingModeItem(tCourseCategory aCourseCategory, tStdCourseIndexId aCourseIndexId, tCourseID aCourseId,
                      int aCourseModeIndex, tCourseHeaderPtr aCourseHeader, bool aIsValid);

    /// One line for the log.
    QString PrintStr(bool aPrintDetails) const;

    struct tLessonOrganizing {
        bool HasActivityList = false;
        bool HasLessonList = false;
    };
    tLessonOrganizing GetLessonOrganizing() const;
    tExerciseSet GetEnabledExercises() const;

    // These follow the header where it says otherwise, which they warn of.
    tCourseCategory GetCourseCategory();
    tStdCourseIndexId GetCourseIndexId();
    tCourseID GetCourseId();
    bool IsStandardCourse() { return velkora::IsStandardCourse(GetCourseCategory()); }
    bool IsAssignedCourse() { return velkora::IsAssignedCourse(GetCourseCategory()); }

    /// Loads the whole course through the cache on the first call; null for the customised entry and when the course
    /// cannot be read.
    const tCoursePtr& GetCourse();
    /// The course, if it has been loaded.
    const tCoursePtr& LoadedCourse() const { return fCourse; }
    const tCourseHeaderPtr& CourseHeader() const { return fCourseHeader; }
    bool HasValidHeader() const;

    tExSetupSource ExSetupSource() const { return fExSetupSource; }
    int CourseModeIndex() const { return fCourseModeIndex; }

    bool Enabled = false;
    /// The course description has been shown once for this entry.
    bool DescriptionShown = false;
    QString Title;
    /// The course title, or where the course file was expected.
    QString TitleSub;
    tTrainingModeAttachedType AttachedFunctionType = atNone;

private:
    tCourseHeaderPtr fCourseHeader;
    tCoursePtr fCourse;
    tExSetupSource fExSetupSource;
    tCourseCategory fCourseCategory;
    tStdCourseIndexId fCourseIndexId;
    tCourseID fCourseId;
    int fCourseModeIndex;
};

/// The entries of the home screen, in the order of the user's course states, the customised entry last.
class tTrainingModeList {
public:
    tTrainingModeList();

    int Count() const { return static_cast<int>(fItems.size()); }
    tTrainingModeItem& operator[](int aIndex) const { return *fItems.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<std::unique_ptr<tTrainingModeItem>>& Items() const { return fItems; }

    int SelectedIndex() const { return fSelectedIndex; }
    /// A choice of the user's, which is never resumed.
    void SetSelectedIndex(int aValue);
    /// A choice that follows the user's course mode, which may be resumed.
    void SetSelectedActivityInitial(int aValue);
    void SelectFromCourseMode(int aCourseModeIndex);
    /// Null, with a warning, when nothing is selected.
    tTrainingModeItem* SelectedItem() const;
    tExerciseID GetSelectedExerciseID() const;

    /// Rebuilds the list from the logged-in user's course mode. Without a full update, and for the same course mode,
    /// the built-in entries are kept when the visible built-in courses are the same.
    void UpdateFromUserMode(tCourseMode& aCourseMode, bool aFullUpdate);
    /// Whether the selection may be resumed at once.
    bool GetResumeSelectedActivity(bool aInitial) const;

    /// Forgets the course mode of the last update, so that the next one rebuilds all.
    void ForgetUserMode() { fLastUpdatedUserMode = nullptr; }

private:
    bool KeepsStandardEntries(const tCourseMode& aCourseMode) const;

    std::vector<std::unique_ptr<tTrainingModeItem>> fItems;
    /// Compared by address only.
    const tCourseMode* fLastUpdatedUserMode = nullptr;
    int fSelectedIndex = -1;
    bool fResumeSelectedActivity = false;
    bool fResumeSelectedActivityInitial = false;
};

} // namespace velkora
