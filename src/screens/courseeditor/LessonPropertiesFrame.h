#pragma once

#include "courses/model/CourseTypes.h"
#include "courses/model/LessonProperties.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velkora {

class tCtrlStepperBase;
class tListBox;
class tListBoxItemSubControlList;
class tMasterDetailListBoxSet;

/// The upper right panel of the course editor: the title, description and numbers of the lesson in edit, and for
/// every setting that a course may control, whether the student chooses it or the lesson fixes its value. Pages of
/// properties stand on the left, the chosen page's rows on the right.
///
/// It edits the window's copy of the lesson, which it shares until `Release`. The numbers and settings go into the
/// copy at once; the title, the description and the check boxes above the pages only with `SaveDataToLesson`.
class tLessonPropertiesFrame : public QWidget {
public:
    explicit tLessonPropertiesFrame(QWidget* aParent = nullptr);
    ~tLessonPropertiesFrame() override;

    /// The module gives the lessons that a failing student may be sent back to. A module of one exercise kind cannot
    /// hold a lesson of mixed kind.
    void DoShow(tCourseLessonPtr aLesson, tCourseModulePtr aModule);
    /// Forgets the lesson and empties the lists.
    void Release();
    const tCourseLessonPtr& EditedLesson() const { return fEditedLesson; }

    void SaveDataToLesson() const;
    /// The window gave the lesson another exercise. Rebuilding refills the pages too.
    void ExerciseIDChanged(bool aRebuild);
    /// The setup changed these properties or pages: refreshes the page texts, and the rows when one shows.
    void DoValueChanged(const tLessonPropertyIDs& aIDs);

    /// The caption of a property or page. Throws for an id that has none.
    QString LessonPropertyStr(tLessonPropertyID aID) const;

    /// The page whose rows show, -1 for none.
    int CurrentPage() const;
    void ShowPage(tLessonPropertyID aPage);
    tListBox& MasterList() const { return *fListBoxMasterList; }
    tListBox& DetailList() const { return *fListBoxDetailList; }
    /// The row of a property on the page shown, or null.
    tListBoxItemSubControlList* DetailRow(tLessonPropertyID aID) const;
    /// Ends the growing and shrinking of rows at once.
    void FinishAnimations();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    struct tCtrlRow;

    void DoLoadLanguage();
    void LoadEditFields();
    void RefillMasterList();
    void UpdateMasterListSettings();
    void BuildDetailList(int aPage);
    void AddOwnStepper(tLessonPropertyID aID, int aHelpID, const QString& aFormat = "%d");
    void AddOwnCheckBox(tLessonPropertyID aID, int aHelpID);
    void AddFallBackChoice();
    void AddDetailCtrlSettingSubItems(tLessonPropertyID aID);
    void AddDetailHeader(int aTextID);
    void AddResolvedInstruments();
    void ExpandDetailCtrlSettingItem(tListBoxItemSubControlList& aRow, bool aAnimated);
    void UpdateDetailContent();
    void UpdateRowControls(tListBoxItemSubControlList& aRow);
    void UpdateResolvedInstrumentText();
    void CorrectForcedInstruments(tLessonPropertyID aID, bool aPreferChanged);
    void CtrlStepper_Change(tCtrlStepperBase& aStepper);
    void OnDetailCtrlRadioClicked(tListBoxItemSubControlList& aRow, bool aForced);
    void OnDetailCtrlOnOffClicked(tListBoxItemSubControlList& aRow, int aIndex);
    void ComboControl_Change(tListBoxItemSubControlList& aRow, tLessonPropertyID aID, int aValue);
    bool IsOffered(tLessonPropertyID aID) const;
    tCourseLesson& Lesson() const;

    tCourseLessonPtr fEditedLesson;
    tCourseModulePtr fModule;
    bool fIsUpdating = false;
    bool fExerciseIdLocked = false;
    bool fIndentHelpTopic = false;
    int fTextWidthUserChoice = -1;
    int fTextWidthForceSetting = -1;
    std::unique_ptr<tMasterDetailListBoxSet> fLists;

    QWidget* fRectangleMain = nullptr;
    QWidget* fLayoutMain = nullptr;
    QLabel* fLabelTitle = nullptr;
    QLineEdit* fEditTitle = nullptr;
    QCheckBox* fCheckBoxInstructionLesson = nullptr;
    tListBox* fListBoxMasterList = nullptr;
    tListBox* fListBoxDetailList = nullptr;
    QPlainTextEdit* fMemoDescription = nullptr;
    QCheckBox* fCheckBoxShowExamples = nullptr;
    QCheckBox* fCheckBoxAutoPlay = nullptr;
    QLabel* fLabelResolvedInstruments = nullptr;
};

} // namespace velkora
