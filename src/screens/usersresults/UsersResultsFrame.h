#pragma once

#include "foundation/core/Owner.h"
#include "foundation/time/Timer.h"
#include "foundation/types/Windows.h"
#include "screens/main/Hosting.h"
#include "screens/usersresults/VMUsersResults.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QMenu;
class QSplitter;
class QTreeWidget;

namespace velkora {

class tBusyIndicator;
class tCtrlComboBox;
class tCtrlSkinBtn;
class tCtrlSkinBtnIcon;
class tListBox;
class tListBoxColumns;
class tResultReportFrame;

/// The teacher's screen of the students' results: one row of figures per student of the chosen class, a row with
/// their average and median, and a tree to narrow them down to one lesson. Its panel lies in the main window's popup
/// layer while it shows.
class tUsersResultsFrame : public QWidget, public iHostedFrame {
public:
    static tUsersResultsFrame& CreateShow(QWidget& aHost, tShowWindowAction aShowWindowAction);
    static tUsersResultsFrame* Instance();

    explicit tUsersResultsFrame(QWidget* aOwner);
    ~tUsersResultsFrame() override;

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;

    tVMUsersResults& Model() { return fModel; }
    /// Shows one student's results at the selected place.
    std::function<void(const tShowSpecificUserResults& aRequest)> ShowUserDataEvent;

    /// Lists the selected class and fetches what is older than ten minutes.
    void Rebuild();
    /// Fetches the changed students, or with `aFull` all students and classes, and all their results. Nothing
    /// happens while the screen waits for the service already.
    void Refresh(bool aFull);
    /// What a click on Refresh does a moment later: with Alt held, a full refresh.
    void SkinButton_RefreshMouseUp(Qt::KeyboardModifiers aModifiers);
    void SkinButton_ReportClick();
    void SkinButton_HomeClick();
    void ShowAllResultsForUser(tCloudCacheUser& aUser);
    void SelectLesson(std::uint32_t aTag);

    tCtrlComboBox& ComboBoxClasses() const { return *fComboBoxClasses; }
    tCtrlComboBox& ComboBoxRootElements() const { return *fComboBoxRootElements; }
    tListBox& ListBoxUsers() const { return *fListBoxUsers; }
    QTreeWidget& TreeViewLesson() const { return *fTreeViewLesson; }
    QLabel& ShowingResultsFor() const { return *fLabelShowingResultsFor; }
    tCtrlComboBox& ComboBoxDateRange() const { return *fComboBoxDateRange; }
    QDateEdit& DateEditFrom() const { return *fDateEditFrom; }
    QDateEdit& DateEditTo() const { return *fDateEditTo; }
    QMenu& PopupMenuUser() const { return *fPopupMenuUser; }
    tBusyIndicator& AniIndicatorUserUpdate() const { return *fAniIndicatorUserUpdate; }
    QWidget& LessonsPanel() const { return *fRectangleLessons; }
    QSplitter& LessonsSplitter() const { return *fSplitterLessons; }
    /// Whether the screen waits for the service.
    bool IsBusy() const { return fBusyCount > 0; }

private:
    /// The work that waits for the timer: one at a time, the last one asked for.
    enum class tDelayFunction : std::uint8_t { dfRefresh = 1, dfFullRefresh, dfRebuildClass };

    void StartDelayFunction(tDelayFunction aFunction);
    void RunDelayFunction();
    void RefreshOnShow();
    void LoadTexts();
    void SetTitle(bool aOnline);
    void StoreSettings();
    void EndLogoutHandler();
    void FillClasses();
    void FillRootElements();
    void FillLessonTree();
    void FillRows();
    void SelectRootAt(int aIndex);
    void LayoutPanel();
    void SetBusy(bool aBusy);
    void WhileBusy(const std::function<void()>& aWork);
    void ShowDateRange();
    void DateEditChange(bool aFromChanged);

    tVMUsersResults fModel;
    tShowWindowAction fShowWindowAction;
    std::shared_ptr<tListBoxColumns> fColumns;
    std::vector<tUsersRootChoice> fRootChoices;
    /// Events of the controls are ignored while the screen fills them, and while it waits for the service.
    int fIsUpdating = 0;
    int fBusyCount = 0;
    tTimer fTimerDelayFunction{100};
    tDelayFunction fDelayFunction = tDelayFunction::dfRefresh;
    /// The subscription to the logout, which ends on Home.
    tLifetime fLogoutHandler;
    bool fLogoutHandlerAdded = false;
    QWidget* fRectangleMain = nullptr;
    QWidget* fRectangleTopNavigation = nullptr;
    QLabel* fLabelTitle = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHome = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHelp = nullptr;
    QWidget* fRectangleToolbar = nullptr;
    QLabel* fLabelStudents = nullptr;
    tCtrlComboBox* fComboBoxClasses = nullptr;
    QLabel* fLabelResults = nullptr;
    tCtrlComboBox* fComboBoxRootElements = nullptr;
    QLabel* fLabelShowingResultsTitle = nullptr;
    QLabel* fLabelShowingResultsFor = nullptr;
    QLabel* fLabelDateRange = nullptr;
    tCtrlComboBox* fComboBoxDateRange = nullptr;
    QDateEdit* fDateEditFrom = nullptr;
    QLabel* fLabelDash = nullptr;
    QDateEdit* fDateEditTo = nullptr;
    tCtrlSkinBtn* fSkinButtonReport = nullptr;
    tCtrlSkinBtn* fSkinButtonRefresh = nullptr;
    tBusyIndicator* fAniIndicatorUserUpdate = nullptr;
    QSplitter* fSplitterLessons = nullptr;
    QWidget* fRectangleListbox = nullptr;
    tListBox* fListBoxUsers = nullptr;
    QMenu* fPopupMenuUser = nullptr;
    QWidget* fRectangleLessons = nullptr;
    QTreeWidget* fTreeViewLesson = nullptr;
};

} // namespace velkora
