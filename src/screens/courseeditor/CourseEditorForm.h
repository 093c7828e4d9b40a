#pragma once

#include "foundation/types/Windows.h"
#include "screens/courseeditor/CourseEditorLessonList.h"
#include "screens/courseeditor/VMCourseEditor.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QSplitter;
class QTreeWidget;

namespace velkora {

/// The window in which a teacher builds a course: its modules and lessons on the left, the lesson in edit on the right.
class tCourseEditorForm : public QDialog {
public:
    explicit tCourseEditorForm(QWidget* aOwner = nullptr);
    ~tCourseEditorForm() override;

    /// Shows the editor modally with a new course, making it on first use.
    static void CreateShow(QWidget* aOwner, tShowWindowAction aShowWindowAction);
    /// Starts with a new course, as each showing does.
    void Prepare(tShowWindowAction aShowWindowAction = {});

    tVMCourseEditor& Model() { return fModel; }
    tCourseEditorLessonList& LessonList() { return fLessonList; }
    QAction& Action(const QString& aName) const;

    /// OK, Cancel, Escape and the close box all come here: true when the window may close, after the user was asked
    /// about unsaved changes.
    bool CloseQuery();
    /// Saves to the course's file, or asks for one when it has none yet. False when nothing was saved.
    bool SaveCourse();
    bool SaveCourseAs();
    void OpenCourseFile(const QString& aPath);

    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    QAction* AddAction(QMenu* aMenu, const QString& aName, int aTextID, const QKeySequence& aShortcut,
                       std::function<void()> aExecute);
    void BuildMenus();
    QWidget* BuildTopbar();
    QWidget* BuildLessonList();
    QWidget* BuildContent();
    void DoLoadLanguage();
    void RefreshRecentFiles();
    void RefreshHeader();
    void RefreshActivities();
    void SelectActivity(tExerciseID aExerciseID);
    void RefreshRows();
    void SyncSelection();
    void UpdateActions();
    void ShowLesson(const tCourseLessonPtr& aLesson);
    bool CheckUnsavedChanges();
    void NewCourse();
    void OpenCourse();

    tVMCourseEditor fModel;
    tCourseEditorLessonList fLessonList{fModel};
    tShowWindowAction fShowWindowAction;
    QAction* fRecentSeparator = nullptr;
    bool fIsUpdating = false;
    bool fSyncMessages = false;
    QSplitter* fSplitter = nullptr;
    QLabel* fLabelCourseTitle = nullptr;
    QLabel* fLabelCourseDescription = nullptr;
    QWidget* fRectangleCourseActivity = nullptr;
    QComboBox* fComboBoxCourseActivity = nullptr;
    QTreeWidget* fListBoxLessonList = nullptr;
    QLabel* fLabelLessonListHint = nullptr;
    QLabel* fLabelTopHeader = nullptr;
    QLabel* fLabelLessonTitle = nullptr;
    QLabel* fLabelLessonActivity = nullptr;
    QLabel* fLabelBottomHeader = nullptr;
    QLabel* fTextInstructions = nullptr;
};

} // namespace velkora
