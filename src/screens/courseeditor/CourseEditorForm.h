#pragma once

#include "foundation/types/Windows.h"
#include "screens/courseeditor/CourseEditorLessonList.h"
#include "screens/courseeditor/VMCourseEditor.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QPropertyAnimation;
class QSplitter;
class QTreeWidget;

namespace velkora {

class tCoursePropertiesFrame;
class tCourseLessonSelectorFrame;
class tCtrlComboBox;
class tCustomExSetupPresets;
class tExSetupMainFrame;
class tLessonPropertiesFrame;
enum class tExSetupSettingID : std::uint8_t;

/// The window in which a teacher builds a course: its modules and lessons on the left, the lesson in edit on the right.
class tCourseEditorForm : public QDialog {
public:
    explicit tCourseEditorForm(QWidget* aOwner = nullptr);
    ~tCourseEditorForm() override;

    /// Shows the editor modally with a new course, making it on first use. The presets are the user's, for the
    /// exercise setup of a lesson.
    static void CreateShow(QWidget* aOwner, tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aPresets);
    /// Starts with a new course, as each showing does.
    void Prepare(tShowWindowAction aShowWindowAction = {}, tCustomExSetupPresets* aPresets = nullptr);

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

    // The lesson in edit: a copy of the selected lesson, which the properties above and the setup below change.
    /// The lesson of the course that is in edit, or null.
    const tCourseLessonPtr& LessonInEdit() const { return fLessonItemInEdit; }
    const tCourseLessonPtr& LessonCopyInEdit() const { return fLessonCopyInEdit; }
    tLessonPropertiesFrame& LessonProperties() const { return *fLessonProperties; }
    /// Writes the copy back when it differs from the lesson, and marks the course changed. True when it did.
    bool CheckSaveLesson();
    /// Gives the lesson in edit another exercise, asking first when its setup cannot carry over.
    void ComboBox_LessonActivityChange();
    void ExerciseIdChanged(tExerciseID aExerciseID);

    // The panels that slide down over the window.
    void ShowCourseProperties();
    void ShowImportLessons();
    tCoursePropertiesFrame* CourseProperties() const { return fCoursePropertiesFrame; }
    tCourseLessonSelectorFrame* LessonSelector() const { return fLessonSelectorFrame; }
    /// The panel that shows, or null.
    QWidget* PopUpWindowShown() const { return fPopUpWindowShown; }
    /// Ends the sliding of a panel at once.
    void FinishPopUpAnimation();

    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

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
    void ShowExSetup();
    /// Takes the setup screen back from the lesson, before its copy goes.
    void DetachExSetup();
    void RestoreMainWindowSetup();
    void DoScoreQuestionListChanged(tExSetupSettingID aSettingID, int aValue);
    void SelectLessonActivity(tExerciseID aExerciseID);
    void FillLessonActivities();
    void UpdateLessonPanes();
    void ApplyTopPanelFraction();
    void SlidePopUp(QWidget* aPanel, bool aShow, bool aAnimated);
    void HidePopUp();
    void PlacePopUpPanel();
    void CoursePropertiesHidden();
    void LessonSelectorHidden();
    bool CheckUnsavedChanges();
    void NewCourse();
    void OpenCourse();

    tVMCourseEditor fModel;
    tCourseEditorLessonList fLessonList{fModel};
    tShowWindowAction fShowWindowAction;
    tCustomExSetupPresets* fExSetupPresets = nullptr;
    tCourseLessonPtr fLessonItemInEdit;
    tCourseModulePtr fModuleInEdit;
    tCourseLessonPtr fLessonCopyInEdit;
    /// While the setup screen shows the lesson copy's setup.
    bool fExSetupShown = false;
    /// Where the setup screen stood in the main window before the editor took it, to give it back there.
    QPointer<QWidget> fMainWindowSetupHost;
    bool fMainWindowSetupWasNew = false;
    QAction* fRecentSeparator = nullptr;
    bool fIsUpdating = false;
    bool fIsTreeToggling = false;
    bool fSyncMessages = false;
    QSplitter* fSplitter = nullptr;
    QLabel* fLabelCourseTitle = nullptr;
    QLabel* fLabelCourseDescription = nullptr;
    QWidget* fRectangleCourseActivity = nullptr;
    QComboBox* fComboBoxCourseActivity = nullptr;
    QTreeWidget* fListBoxLessonList = nullptr;
    QLabel* fLabelLessonListHint = nullptr;
    QSplitter* fSplitterContent = nullptr;
    /// The top panel's share of the height of the right side.
    double fTopPanelFraction = 0.4;
    QWidget* fRectangleTopHeader = nullptr;
    QLabel* fLabelTopHeader = nullptr;
    QWidget* fLayoutLessonProperties = nullptr;
    tLessonPropertiesFrame* fLessonProperties = nullptr;
    QLabel* fLabelBottomHeader = nullptr;
    tCtrlComboBox* fComboBoxLessonActivity = nullptr;
    QWidget* fRectangleExSetup = nullptr;
    QWidget* fLayoutInstructions = nullptr;
    QLabel* fTextInstructions = nullptr;
    QLabel* fLabelNoLesson = nullptr;
    QWidget* fRectanglePopUp = nullptr;
    QPropertyAnimation* fFloatAnimationPopUp = nullptr;
    QWidget* fPopUpWindowShown = nullptr;
    tCoursePropertiesFrame* fCoursePropertiesFrame = nullptr;
    tCourseLessonSelectorFrame* fLessonSelectorFrame = nullptr;
};

} // namespace velkora
