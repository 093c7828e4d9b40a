#pragma once

#include "courses/model/Course.h"

#include <array>

namespace velkora {

/// How a save to the course's own file ended.
enum class tCourseSaveResult : std::uint8_t {
    csrSaved,
    /// The course has no file yet: the caller asks for a name.
    csrNoFile,
    /// The write failed, and the user has been told. The course keeps its file, path and unsaved changes.
    csrFailed,
};

/// The course editor's model: the course being edited, whether it has unsaved changes, its files and its plan report.
class tVMCourseEditor {
public:
    tVMCourseEditor();

    tCourse& Course() { return fCourse; }
    const tCourse& Course() const { return fCourse; }

    /// Edits that are not saved yet.
    bool CourseChanged() const { return fCourseChanged; }
    void SetCourseChanged(bool aChanged) { fCourseChanged = aChanged; }
    /// Saved since the window last opened.
    bool CourseUpdated() const { return fCourseUpdated; }
    void SetCourseUpdated(bool aUpdated) { fCourseUpdated = aUpdated; }

    /// An empty mixed-mode course by the logged-in user.
    bool NewCourse();
    /// Tells the user when the file cannot be read, and then starts a new course. The path is taken by value, for it
    /// may be that of the course itself.
    bool OpenCourse(QString aPath);
    /// Tells the user when there is no lesson to save.
    bool SaveCoursePreCheck() const;
    tCourseSaveResult SaveCourse();
    bool SaveAsCourse(const QString& aPath);

    /// The first activity in display order that has a module, for a course organised by exercise; else `excNone`.
    tExerciseID GetActivityWithContent() const;

    /// The index of the module selected in the activity's list, -1 for none.
    int GetSelectedModule(tExerciseID aExerciseID) const { return fSelectedModule[static_cast<int>(aExerciseID)]; }
    void SetSelectedModule(tExerciseID aExerciseID, int aIndex)
    {
        fSelectedModule[static_cast<int>(aExerciseID)] = aIndex;
    }

    /// The plan of all activities, modules and lessons as an HTML page, empty after telling the user of a broken
    /// template.
    QString CourseOverviewReportHtml() const;
    /// Where the report of this course is written: the user's private temporary folder.
    QString CourseOverviewReportPath() const;
    /// Writes the report and opens it. False, after telling the user, when that failed.
    bool CreateCourseOverviewReport() const;

    static constexpr const char* cReportTemplate = "WorkbookLessonPlan.html";

private:
    bool Save(const QString& aPath);
    void ResetSelectedModules();

    tCourse fCourse;
    bool fCourseChanged = false;
    bool fCourseUpdated = false;
    std::array<int, static_cast<int>(cLastExerciseID) + 1> fSelectedModule{};
};

} // namespace velkora
