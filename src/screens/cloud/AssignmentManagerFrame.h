#pragma once

#include "courses/assignments/Assignment.h"
#include "courses/model/CourseTypes.h"
#include "foundation/types/Windows.h"
#include "screens/main/Hosting.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkora {

class tBusyIndicator;
class tCtrlSkinBtn;
class tCtrlSkinBtnIcon;
struct tClassInfo;

/// The teacher's screen for giving each class and each student one course: the classes with their students at the
/// left, the selected one's assignment at the right. All comes from and goes to the cloud service. One screen serves
/// the program; its panel lies in the main window's popup layer while it shows.
class tAssignmentManagerFrame : public QWidget, public iHostedFrame {
public:
    static tAssignmentManagerFrame& CreateShow(QWidget& aParent, tShowWindowAction aShowWindowAction);
    static tAssignmentManagerFrame* Instance();

    explicit tAssignmentManagerFrame(QWidget* aOwner);
    ~tAssignmentManagerFrame() override;

    // iHostedFrame
    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;

    /// Loads from the cache, and with the user online from the service.
    void OnNowVisible();
    void Button_RefreshClick();
    /// Gives the selected student or class that course, or none for 0; true when the service took it.
    bool SetAssignment(tCourseID aCourseID);
    void Button_AddAssignmentClick();
    void IconButton_ClearAssignmentClick();
    void SkinButton_HomeClick();
    /// Selects the item of that class, or of a student below it.
    void SelectItem(int aClassID, int aUserID = -1);

    QTreeWidget& TreeViewClassList() const { return *fTreeViewClassList; }
    QLabel& AssignedCourseTitle() const { return *fLabelAssignedCourseTitle; }
    QPushButton& ButtonAddAssignment() const { return *fButtonAddAssignment; }
    QWidget& RectangleAssignment() const { return *fRectangleAssignment; }

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void DoLoadLanguage();
    void BeginUpdate();
    void EndUpdate();
    void CheckApiVersion(const char* aCaller) const;
    void FillTree();
    void UpdateFromSelectedItem();
    void ShowSelection(const tClassInfo* aClass, int aUserID);
    std::optional<tAssignmentTypeID> SelectedTypeID() const;
    void ShowAction(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction, const tNotifyEvent& aEvent);
    void LayoutPanel();

    tShowWindowAction fShowWindowAction;
    int fIsUpdating = 0;
    int fSelectedUserID = -1;

    QWidget* fRectangleMain = nullptr;
    QWidget* fRectangleTopNavigation = nullptr;
    QLabel* fLabelTitle = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHelp = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonHome = nullptr;
    QWidget* fLayoutLeftPane = nullptr;
    QLabel* fLabelClasses = nullptr;
    QTreeWidget* fTreeViewClassList = nullptr;
    QLabel* fLabelGoOnline = nullptr;
    tCtrlSkinBtn* fSkinButtonRefresh = nullptr;
    tBusyIndicator* fAniIndicatorClassUpdate = nullptr;
    QWidget* fLayoutRightPane = nullptr;
    QWidget* fRectangleTitle = nullptr;
    QLabel* fLabelItemTitle = nullptr;
    QLabel* fLabelUsername = nullptr;
    QLabel* fLabelAssignmentsFor = nullptr;
    QLabel* fLabelAssignedCourseHeader = nullptr;
    QWidget* fRectangleAssignment = nullptr;
    QLabel* fLabelAssignedCourseTitle = nullptr;
    QLabel* fLabelAssignedCourseProperties = nullptr;
    tCtrlSkinBtnIcon* fIconButtonClearAssignment = nullptr;
    QLabel* fLabelAssignmentFooter = nullptr;
    QPushButton* fButtonAddAssignment = nullptr;
    QLabel* fLabelPersonalAssignments = nullptr;
    QLabel* fLabelClassAssignTitle = nullptr;
    QLabel* fLabelClassAssignments = nullptr;
};

} // namespace velkora
