#pragma once

#include "foundation/types/Windows.h"
#include "screens/main/Hosting.h"
#include "screens/usersresults/VMUsersResults.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QMenu;
class QTreeWidget;

namespace velkora {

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

private:
    void FillClasses();
    void FillRootElements();
    void FillLessonTree();
    void FillRows();
    void SelectRootAt(int aIndex);
    void LayoutPanel();
    void SetBusy(bool aBusy);
    void ShowDateRange();
    void DateEditChange(bool aFromChanged);

    tVMUsersResults fModel;
    tShowWindowAction fShowWindowAction;
    std::shared_ptr<tListBoxColumns> fColumns;
    std::vector<tUsersRootChoice> fRootChoices;
    int fIsUpdating = 0;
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
    QWidget* fRectangleListbox = nullptr;
    tListBox* fListBoxUsers = nullptr;
    QMenu* fPopupMenuUser = nullptr;
    QWidget* fRectangleLessons = nullptr;
    QTreeWidget* fTreeViewLesson = nullptr;
};

} // namespace velkora
