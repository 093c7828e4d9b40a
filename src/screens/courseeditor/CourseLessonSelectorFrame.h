#pragma once

#include "courses/model/CourseTypes.h"
#include "screens/courseeditor/PopUpPanel.h"

#include <QWidget>

#include <map>

class QLabel;
class QListWidget;
class QKeyEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkora {

class tHtmlPanel;

/// The panel with which lessons and modules of another course are picked for import: first a built-in course or a
/// course file, then its modules and lessons as a tree with check boxes, beside the details of the one highlighted.
/// It ends with OK or Cancel; the window imports on OK.
class tCourseLessonSelectorFrame : public QWidget {
public:
    explicit tCourseLessonSelectorFrame(QWidget* aParent = nullptr);
    ~tCourseLessonSelectorFrame() override;

    /// Starts on the choice of a course, with Cancel as the result, and asks to be shown. The built-in courses are
    /// read anew at every opening, for a logout empties the course cache.
    void PrepareToShow(tBoolean2NotifyEvent aShowHideAction);
    bool IsOK() const { return fModalResultOK; }
    /// The course whose lessons are picked, null while none is chosen.
    const tCoursePtr& Course() const { return fCourse; }
    /// What is checked in the tree, by module list, module and lesson.
    tCourseLessonsChecked GetCheckedLessons() const;

    void Button_InsertClick();
    void Button_CancelClick();
    void Button_BrowseClick();
    /// Shows the course's modules and lessons.
    void SetCourse(tCoursePtr aCourse);
    bool IsOnLessonPage() const;

    static constexpr int cWidth = 785;
    static constexpr int cHeight = 585;

protected:
    /// Escape cancels, as the Cancel button does.
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    struct tTreeEntry {
        tCourseModulePtr Module;
        tCourseLessonPtr Lesson;
    };

    void DoLoadLanguage();
    void ShowPage(bool aLessons);
    void FillCatalogue();
    void FillTree();
    void ShowDetails(QTreeWidgetItem* aItem);
    void CheckChildren(QTreeWidgetItem& aItem);

    tCoursePtr fCourse;
    bool fModalResultOK = false;
    bool fIsUpdating = false;
    tBoolean2NotifyEvent fShowHideAction;
    std::map<const QTreeWidgetItem*, tTreeEntry> fEntries;

    QLabel* fLabelTitle = nullptr;
    QWidget* fLayoutCourseChoice = nullptr;
    QLabel* fLabelChooseCourse = nullptr;
    QListWidget* fListBoxCourseList = nullptr;
    QPushButton* fButtonBrowse = nullptr;
    QWidget* fLayoutLessonChoice = nullptr;
    QLabel* fLabelCourseTitle = nullptr;
    QLabel* fLabelChooseLesson = nullptr;
    QTreeWidget* fTreeViewFullCourse = nullptr;
    QLabel* fLabelLessonTitle = nullptr;
    QLabel* fLabelInstructionLesson = nullptr;
    QLabel* fLabelLessonPropTitles = nullptr;
    QLabel* fLabelLessonPropValues = nullptr;
    tHtmlPanel* fHtPanelLessonDescription = nullptr;
    QPushButton* fButtonInsert = nullptr;
    QPushButton* fButtonCancel = nullptr;
};

} // namespace velkora
