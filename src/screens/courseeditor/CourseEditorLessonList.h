#pragma once

#include "courses/model/CourseTypes.h"

#include <functional>
#include <set>
#include <vector>

namespace velkora {

class tCourseModuleList;
class tVMCourseEditor;

/// A row of the course editor's lesson list: a module, or one of its lessons below it.
struct tLessonListRow {
    tCourseModulePtr Module;
    /// Null for the module's own row.
    tCourseLessonPtr Lesson;

    bool IsModule() const { return !Lesson; }
};

/// The structure of the course in the editor's left list. Every edit changes the course first; the rows are then
/// made anew from it, keeping which modules are open and which row is selected.
class tCourseEditorLessonList {
public:
    explicit tCourseEditorLessonList(tVMCourseEditor& aModel);

    /// Before any change of the structure: the lesson in edit goes back into the course.
    std::function<void()> OnCheckSaveLesson;
    /// The lesson to edit, null for none.
    std::function<void(const tCourseLessonPtr&)> OnShowLesson;
    /// The rows or their texts changed.
    std::function<void()> OnRowsChanged;

    /// Shows the modules of the activity's list, with the model's selected module open and selected.
    void Fill(tExerciseID aExerciseID);
    tExerciseID ExerciseID() const { return fExerciseID; }

    const std::vector<tLessonListRow>& Rows() const { return fRows; }
    int RowCount() const { return static_cast<int>(fRows.size()); }
    QString RowText(int aRow) const;
    bool IsExpanded(int aRow) const;
    /// Whether the row is a module with lessons.
    bool CanExpand(int aRow) const;
    void SetExpanded(int aRow, bool aExpanded);

    /// -1 for none.
    int SelectedRow() const;
    void Select(int aRow);
    /// The selected module, or the module of the selected lesson.
    tCourseModulePtr SelectedModule() const;
    tCourseLessonPtr SelectedLesson() const { return fSelectedLesson; }
    bool ModuleActionsEnabled() const { return fSelectedModule && !fSelectedLesson; }
    bool LessonActionsEnabled() const { return static_cast<bool>(fSelectedLesson); }

    // Modules
    void NewModule();
    /// Asks for the new title.
    void RenameModule();
    void CloneModule();
    /// Asks first when the module has lessons.
    void DeleteModule();
    void MoveModule(int aStep);

    // Lessons. A new lesson does not by itself change the course: its first edit does.
    void AddLesson();
    void CloneLesson();
    /// Asks first.
    void DeleteLesson();
    /// Past either end of its module the lesson moves into the neighbouring one.
    void MoveLesson(int aStep);

    /// Adds copies of the checked lessons of another course to the selected module (or to one new module).
    void ImportLessons(const tCourse& aSource, const tCourseLessonsChecked& aChecked);

private:
    tCourseModuleList& List() const;
    void CheckSaveLesson() const;
    void Changed();
    void Rebuild();
    void SelectItem(tCourseModulePtr aModule, tCourseLessonPtr aLesson);

    tVMCourseEditor& fModel;
    tExerciseID fExerciseID = tExerciseID::excNone;
    std::vector<tLessonListRow> fRows;
    std::set<tCourseModulePtr> fExpanded;
    tCourseModulePtr fSelectedModule;
    tCourseLessonPtr fSelectedLesson;
};

} // namespace velkora
