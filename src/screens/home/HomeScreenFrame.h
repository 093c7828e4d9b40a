#pragma once

#include "foundation/core/Events.h"
#include "foundation/messages/Notifications.h"
#include "foundation/time/Timer.h"
#include "foundation/types/Windows.h"
#include "screens/home/VMHomeScreen.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkora {

class tBusyIndicator;
class tCtrlCollection;
class tCtrlSkinBtn;
class tCtrlSkinBtnIcon;
class tHtmlPanel;
class tInputShield;
class tListBox;
class tListBoxItem;
struct tSkinBtnHost;

/// The home screen: the page of training modes, with the round buttons, the cloud login, the live information and
/// the teacher's tools, and the page on which an activity and a lesson of the chosen mode are picked. It is the
/// panel `Layout_Main` itself, which lies behind every other layer of the main window. It owns its model.
class tHomeScreenFrame : public QWidget {
public:
    enum class tLessonSelectionStep : std::uint8_t { lsTrainingMode, lsActivity, lsLesson };

    explicit tHomeScreenFrame(QWidget* aParent);
    ~tHomeScreenFrame() override;

    tVMHomeScreen& Model() { return *fVMHomeScreen; }
    tLessonSelectionStep LessonSelectionStep() const { return fLessonSelectionStep; }

    void DoReset();
    void CheckUpdateSelectedLesson();
    void ShowLessonChoice(bool aShow);
    void SetLessonSelectionStep(tLessonSelectionStep aStep);
    /// The description is the pop-up of its button: once the pointer has been on either, it goes when the pointer
    /// leaves both, and it goes on a press elsewhere in the window or on Escape.
    void ShowCourseDescription(bool aShow);
    /// Opens and closes the course description under its button.
    void Button_CourseDescriptionClick();
    void Button_BackClick();
    void Button_BeginClick();
    void Button_CloudLoginClick();
    /// The help overlay over the home screen, unless the window does something else for it.
    void HelpClick();
    void UpdateCloudLogin();
    /// Shows the cloud's login state now and whenever it changes.
    void FollowCloudLogin();
    void RequestLiveInfo();
    /// A link of the course description or the live information.
    static void OpenLink(const QString& aHref);

    /// What the main window does for the buttons that open its other screens, and for the help key.
    tNotifyEvent OnSettingsClick;
    tNotifyEvent OnResultsClick;
    tNotifyEvent OnHelpClick;
    tNotifyEvent OnMoreCoursesClick;
    tNotifyEvent OnUsersResultsClick;
    tNotifyEvent OnAssignmentsClick;
    tNotifyEvent OnCourseEditorClick;
    tNotifyEvent OnMusicLibraryClick;

    /// The frame's parts, by their names.
    tListBox& ListBoxTrainingMode() const { return *fListBoxTrainingMode; }
    QTreeWidget& TreeViewLesson() const { return *fTreeViewLesson; }
    tCtrlCollection& CollectionActivity() const { return *fCollectionActivity; }
    QPushButton& ButtonBegin() const { return *fButtonBegin; }
    QWidget& CalloutCourseDescription() const { return *fCalloutCourseDescription; }
    tHtmlPanel& HtPanelCourseDescription() const { return *fHtPanelCourseDescription; }
    QWidget& CloudPopup() const { return *fRectangleCloudPopup; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    /// Escape on the choice of a lesson or an activity goes back to the courses, as the back button does.
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void CreateTrainingModePage();
    void CreateLessonChoicePage();
    void SetTabOrder();
    void DoLoadLanguage();
    void DoSettingsNotify(tGUINotifyEventType aEventType);
    void DoUpdateModeList(tTrainingModeList& aList);
    void DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList);
    void DoUpdateExerciseList();
    void DoUpdateLessonList(int aSelectedModule, int aSelectedLesson);
    void DoSelectedModuleChanged(const tCourseLessonPtr& aLesson);
    void DoSetVisible(bool aVisible);
    void DoLiveInfoReceived(const QString& aText);
    void LayoutLiveInfo();
    void DoShowWindowAction(tWindowShowing aWindow, bool aShow);
    void LayoutTrainingModeList();
    void LayoutLessonChoice();
    void SetPassStateInfo(QTreeWidgetItem& aNode);
    void SelectLessonItem(QTreeWidgetItem* aNode);
    void TreeViewItemClicked(QTreeWidgetItem* aNode);
    void TreeViewItemDoubleClicked(QTreeWidgetItem* aNode);
    void ListBoxModeItemClick(tListBoxItem& aItem);
    /// While the keyboard is on the list of courses, one of them is marked, the top one at first: Return opens it.
    /// Answers whether it marked one now.
    bool MarkCourseForTheKeyboard();
    void RemoveCourseButtonClick(int aRow);
    void ClickCourseNotFound(int aRow);
    void SkinButtonTeacherViewClick(bool aTeacher);
    void TimerAnyQuestions();
    /// Where the hint rests: beside the help button, and below "More courses" when a long list brings that down to it.
    QPoint AnyQuestionsPlace() const;
    /// Keeps the shown or arriving hint at its place while the page changes size.
    void PlaceAnyQuestions();
    void LoadBranding();
    bool PointerOnCourseDescription(QPointF aGlobal) const;
    /// Answers whether the event is used up.
    bool FollowCourseDescriptionPointer(QObject* aObject, QEvent* aEvent);

    /// Which entry of the list a page of the lesson choice belongs to, however the list is rebuilt.
    using tEntryIdentity = std::pair<tCourseCategory, tCourseID>;
    static tEntryIdentity EntryOf(tTrainingModeItem& aItem) { return {aItem.GetCourseCategory(), aItem.GetCourseId()}; }

    std::unique_ptr<tVMHomeScreen> fVMHomeScreen;
    tLessonSelectionStep fLessonSelectionStep = tLessonSelectionStep::lsTrainingMode;
    /// The entry whose activities or lessons the lesson choice shows.
    tEntryIdentity fShownEntry{};
    /// The whole title of the shown course; its label shows as much of it as the page has room for.
    QString fCourseTitle;
    /// The same for the entry's title above it, which an assigned course shows.
    QString fSelectedModeTitle;
    QTreeWidgetItem* fSelectedLessonItem = nullptr;
    bool fHasCustomBranding = false;
    std::unique_ptr<tSkinBtnHost> fModeListCustomSkinBtnHost;
    int fAnyQuestionsFirings = 0;

    // The training-mode page
    QWidget* fLayoutTrainingMode = nullptr;
    tListBox* fListBoxTrainingMode = nullptr;
    QPushButton* fButtonSettings = nullptr;
    QPushButton* fButtonResults = nullptr;
    QPushButton* fButtonHelp = nullptr;
    QLabel* fLabelSettings = nullptr;
    QLabel* fLabelResults = nullptr;
    QLabel* fLabelHelp = nullptr;
    QLabel* fLabelCloudLogin = nullptr;
    QPushButton* fButtonCloudLogin = nullptr;
    QWidget* fRectangleLiveInfo = nullptr;
    tHtmlPanel* fHtPanelLiveInfo = nullptr;
    /// The live information as shown; empty while there is none.
    QString fLiveInfoHtml;
    tCtrlSkinBtn* fSkinButtonTeacherView = nullptr;
    tCtrlSkinBtn* fSkinButtonStudentView = nullptr;
    QWidget* fLayoutTeacherView = nullptr;
    std::array<tCtrlSkinBtn*, 4> fTeacherTiles{};
    QWidget* fLayoutAnyQuestions = nullptr;
    QLabel* fLabelAnyQuestions = nullptr;
    QPropertyAnimation* fAnimationAnyQuestions = nullptr;
    std::unique_ptr<tTimer> fTimerAnyQuestions;
    QLabel* fImageLogo = nullptr;
    QLabel* fLabelAlphaBetaSymbol = nullptr;
    QLabel* fLabelTeachingTools = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonMoreCourses = nullptr;
    QWidget* fRectangleCloudPopup = nullptr;
    tInputShield* fCloudPopupFocus = nullptr;
    QWidget* fCalloutCloudLogin = nullptr;

    // The lesson-choice page
    QWidget* fLayoutLessonChoice = nullptr;
    QLabel* fLabelCourseTitle = nullptr;
    QLabel* fLabelSelectedMode = nullptr;
    QLabel* fLabelNextUp = nullptr;
    QLabel* fImageCourseIcon = nullptr;
    QPushButton* fButtonCourseDescription = nullptr;
    QWidget* fCalloutCourseDescription = nullptr;
    tHtmlPanel* fHtPanelCourseDescription = nullptr;
    /// The pointer has been on the description or its button since it opened.
    bool fCourseDescriptionPointed = false;
    QLabel* fLabelActivity = nullptr;
    tCtrlCollection* fCollectionActivity = nullptr;
    QTreeWidget* fTreeViewLesson = nullptr;
    QPushButton* fButtonActivity = nullptr;
    QLabel* fLabelSelectedActivityHead = nullptr;
    QLabel* fLabelSelectedActivity = nullptr;
    QPushButton* fButtonLesson = nullptr;
    QLabel* fLabelSelectedLessonHead = nullptr;
    QLabel* fLabelSelectedLesson = nullptr;
    QPushButton* fButtonBegin = nullptr;
    tBusyIndicator* fAniIndicatorBegin = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonBack = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHelp = nullptr;
};

} // namespace velkora
