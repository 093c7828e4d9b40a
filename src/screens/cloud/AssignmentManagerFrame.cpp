/*
 * Runs the teacher's screen that assigns courses: a tree of classes and their students on the
 * left, and the assignment of the chosen one on the right. CreateShow puts the single panel into a
 * host, and OnNowVisible then loads the caches, asks the cloud for news and fills the tree. A
 * choice in the tree goes through UpdateFromSelectedItem to ShowSelection, which also records it
 * in fSelectedUserID and in the selected class of gClasses. SetAssignment reads the target back
 * from these two, sends the change and refreshes. Requests to open or close windows pass through
 * ShowAction, where the course picked in the cloud list arrives.
 */
#include "screens/cloud/AssignmentManagerFrame.h"

#include "cloud/sync/CloudSync.h"
#include "cloud/sync/CourseCaches.h"
#include "cloud/sync/QueuedUserUpdate.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/meters/BusyIndicator.h"
#include "controls/theme/Theme.h"
#include "courses/assignments/Assignments.h"
#include "dialogs/HelpTopics.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/Desktop.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/texts/Texts.h"
#include "foundation/types/Versions.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/cloud/CloudCourseList.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"
#include "users/settings/UserSettings.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velkora {

namespace {

// Counting starts at 1 because an item without data reads as 0, which is then none of the kinds
// and ends in the default branch of UpdateFromSelectedItem.
enum class tItemKind : int { ikClass = 1, ikStudent, ikNoClass };
constexpr int cKindRole = Qt::UserRole;
// Holds a class id or a user id, depending on the kind stored beside it, so read the kind first.
constexpr int cIDRole = Qt::UserRole + 1;

// The one instance: made by the first CreateShow, reused by later ones and cleared by the
// destructor.
tAssignmentManagerFrame* gAssignmentManager = nullptr;

bool IsOnline()
{
    // The kernel decides when there is one; the login user's own state counts only without it.
    if (gVelKernel)
        return gVelKernel->IsUserOnline();
    const tLoginUser* lUser = LoginUser();
    return lUser && lUser->UserAuthentication == tUserAuthentication::uaCloudOnline;
}

tCloudApiVersion ApiVersion()
{
    // Without a sync object the version is cavNotSet, which CheckApiVersion reports.
    return gCloudSync ? gCloudSync->CloudApiVersion() : tCloudApiVersion::cavNotSet;
}

QString WithCount(const QString& aText, int aCount)
{
    // For example, "Anna" with 2 assignments becomes "Anna (2)", while a count of 0 leaves "Anna".
    return aCount > 0 ? OSFormat("%s (%d)", aText, aCount) : aText;
}

QLabel* Label(QWidget* aParent, const char* aName, double aSize, QRgb aColor)
{
    QLabel* lLabel = CreateLabel(aParent, {}, {aSize}, aColor);
    lLabel->setObjectName(aName);
    return lLabel;
}

tItemKind KindOf(const QTreeWidgetItem* aItem)
{
    return static_cast<tItemKind>(aItem->data(0, cKindRole).toInt());
}

} // namespace

// Shows the panel in aParent, making the frame on the first call. Later calls reuse the widgets
// and move them to the new host, so a host must not assume that the panel stays with it.
tAssignmentManagerFrame& tAssignmentManagerFrame::CreateShow(QWidget& aParent, tShowWindowAction aShowWindowAction)
{
    if (!gAssignmentManager)
        gAssignmentManager = new tAssignmentManagerFrame(tMainForm::Instance());
    tAssignmentManagerFrame& lFrame = *gAssignmentManager;
    lFrame.fRectangleMain->setParent(&aParent);
    // Holds the update count above zero until the end, so that tree signals raised in between do
    // not touch the right pane.
    lFrame.BeginUpdate();
    // Must be set before the next call, because ShowAction forwards to this callback and fails its
    // check without one.
    lFrame.fShowWindowAction = std::move(aShowWindowAction);
    lFrame.ShowAction(tWindowShowing::wsAssignmentManager, true, tWindowShowingAction::wsaEvent,
                      [&lFrame] { lFrame.OnNowVisible(); });
    // Brings back the class that SkinButton_HomeClick stored. The student is not remembered, so
    // the id is reset below.
    if (gClasses && gSettings)
        gClasses->SetSelectedClass(gSettings->D.TeacherView.SelectedClassID);
    lFrame.fSelectedUserID = -1;
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    lFrame.DoLoadLanguage();
    lFrame.fButtonAddAssignment->hide();
    // Comes after show, since LayoutPanel asks which labels are visible and Qt answers no for a
    // child of a hidden widget.
    lFrame.ParentPositionChanged(aParent.rect());
    lFrame.EndUpdate();
    return lFrame;
}

tAssignmentManagerFrame* tAssignmentManagerFrame::Instance()
{
    return gAssignmentManager;
}

// Builds the widgets once, without texts or positions: DoLoadLanguage and ShowSelection supply the
// texts, LayoutPanel the positions.
tAssignmentManagerFrame::tAssignmentManagerFrame(QWidget* aOwner)
    : QWidget(aOwner)
{
    setObjectName("tAssignmentManagerFrame");
    // The frame itself stays hidden. Only Rectangle_Main is seen, while it is lent to a host.
    hide();
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, color::cBackdrop);

    fRectangleTopNavigation = new QWidget(fRectangleMain);
    fRectangleTopNavigation->setObjectName("Rectangle_TopNavigation");
    SetBackgroundColor(*fRectangleTopNavigation, 0xFF1A1B23);
    fLabelTitle = CreateLabel(fRectangleTopNavigation, {}, TitleFont(24));
    fLabelTitle->setObjectName("Label_Title");
    fLabelTitle->setAlignment(Qt::AlignCenter);
    fSkinButtonHelp = CreateSymbolButton(fRectangleTopNavigation, "SkinButton_Help", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleQuestionMark, {48, 48});
    // The help layer gets ShowAction as its callback, so its window requests take the same way to
    // the host as those of this screen.
    fSkinButtonHelp->OnClick = [this] {
        tInfoLayerFrame::CreateShow(
            *fRectangleMain, [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction,
                                    const tNotifyEvent& aEvent) { ShowAction(aWindow, aShow, aAction, aEvent); });
    };
    fSkinButtonHome = CreateSymbolButton(fRectangleTopNavigation, "SkinButton_Home", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleArrowBack, {48, 48});
    fSkinButtonHome->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fSkinButtonHome->SetVectorSymbolOffset(14, 0);
    fSkinButtonHome->resize(140, 48);
    fSkinButtonHome->OnClick = [this] { SkinButton_HomeClick(); };

    fLayoutLeftPane = new QWidget(fRectangleMain);
    fLayoutLeftPane->setObjectName("Layout_LeftPane");
    fLabelClasses = Label(fLayoutLeftPane, "Label_Classes", 18, color::cText);
    fTreeViewClassList = new QTreeWidget(fLayoutLeftPane);
    fTreeViewClassList->setObjectName("TreeView_ClassList");
    SetStyleLookup(*fTreeViewClassList, tWidgetStyle::TreeViewSolidStyle);
    fTreeViewClassList->setHeaderHidden(true);
    SetFontSize(*fTreeViewClassList, 17);
    // FillTree changes the current item while it clears and rebuilds the tree. The count keeps
    // these signals from showing a half-built selection, so whoever calls FillTree has to call
    // UpdateFromSelectedItem afterwards.
    connect(fTreeViewClassList, &QTreeWidget::currentItemChanged, this, [this] {
        if (fIsUpdating == 0)
            UpdateFromSelectedItem();
    });
    fLabelGoOnline = Label(fLayoutLeftPane, "Label_GoOnline", 15, color::cLink);
    fLabelGoOnline->setCursor(Qt::PointingHandCursor);
    // A plain label has no clicked signal, so eventFilter handles the mouse for it.
    fLabelGoOnline->installEventFilter(this);
    fSkinButtonRefresh = new tCtrlSkinBtn(fLayoutLeftPane);
    fSkinButtonRefresh->setObjectName("SkinButton_Refresh");
    fSkinButtonRefresh->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    if (gAssetContainer)
        fSkinButtonRefresh->SetIconImage(gAssetContainer->GetBitmap("AID_Refresh"));
    fSkinButtonRefresh->SetIconImageScaling(0.5);
    fSkinButtonRefresh->resize(40, 40);
    fSkinButtonRefresh->OnClick = [this] { Button_RefreshClick(); };
    fAniIndicatorClassUpdate = new tBusyIndicator(fLayoutLeftPane);
    fAniIndicatorClassUpdate->setObjectName("AniIndicator_ClassUpdate");
    fAniIndicatorClassUpdate->hide();

    fLayoutRightPane = new QWidget(fRectangleMain);
    fLayoutRightPane->setObjectName("Layout_RightPane");
    fRectangleTitle = new QWidget(fLayoutRightPane);
    fRectangleTitle->setObjectName("Rectangle_Title");
    SetBackgroundColor(*fRectangleTitle, color::cPanelLight);
    fLabelItemTitle = CreateLabel(fRectangleTitle, {}, TitleFont(24));
    fLabelItemTitle->setObjectName("Label_ItemTitle");
    fLabelUsername = Label(fRectangleTitle, "Label_Username", 15, color::cSecondText);
    fLabelAssignmentsFor = Label(fLayoutRightPane, "Label_AssignmentsFor", 18, color::cText);
    fLabelPersonalAssignments = Label(fLayoutRightPane, "Label_PersonalAssignments", 15, color::cSecondText);
    fLabelAssignedCourseHeader = Label(fLayoutRightPane, "Label_AssignedCourseHeader", 15, color::cSecondText);
    fRectangleAssignment = new QWidget(fLayoutRightPane);
    fRectangleAssignment->setObjectName("Rectangle_Assignment");
    SetBackgroundColor(*fRectangleAssignment, color::cPanelLight);
    fLabelAssignedCourseTitle = Label(fRectangleAssignment, "Label_AssignedCourseTitle", 20, color::cText);
    fLabelAssignedCourseTitle->setWordWrap(true);
    fLabelAssignedCourseProperties = Label(fRectangleAssignment, "Label_AssignedCourseProperties", 14, color::cText);
    fIconButtonClearAssignment =
        CreateSymbolButton(fRectangleAssignment, "IconButton_ClearAssignment", tSkinID::SkinBtnHost_Transparent,
                           tVectorSymbolID::vsClear, {48, 48});
    fIconButtonClearAssignment->OnClick = [this] { IconButton_ClearAssignmentClick(); };
    fLabelAssignmentFooter = Label(fLayoutRightPane, "Label_AssignmentFooter", 14, color::cSecondText);
    fLabelAssignmentFooter->setWordWrap(true);
    fButtonAddAssignment = new QPushButton(fLayoutRightPane);
    fButtonAddAssignment->setObjectName("Button_AddAssignment");
    SetStyleLookup(*fButtonAddAssignment, tWidgetStyle::ButtonBlueStyle);
    connect(fButtonAddAssignment, &QPushButton::clicked, this, [this] { Button_AddAssignmentClick(); });
    fLabelClassAssignTitle = Label(fLayoutRightPane, "Label_ClassAssignTitle", 15, color::cSecondText);
    fLabelClassAssignments = Label(fLayoutRightPane, "Label_ClassAssignments", 15, color::cText);

    tHelpTopics::Add(fTreeViewClassList, text::HelpClassList, 40, 40);
    tHelpTopics::Add(fLabelGoOnline, text::HelpGoOnlineWeb, -30, 0);
    tHelpTopics::Add(fSkinButtonRefresh, text::HelpRefreshClasses);
    tHelpTopics::Add(fIconButtonClearAssignment, text::HelpClearAssignment);
    tHelpTopics::Add(fLabelPersonalAssignments, text::HelpPersonalAssignment, 30, 30);
    tHelpTopics::Add(fLabelClassAssignTitle, text::HelpClassAssignments, 30, 30);
    // A change of language reaches the screen through this callback, since CreateShow sets the
    // texts only when the screen opens.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tAssignmentManagerFrame.Create: DoLoadLanguage");
}

tAssignmentManagerFrame::~tAssignmentManagerFrame()
{
    // Clearing the pointer lets the next CreateShow make a new frame instead of using a deleted
    // one.
    if (gAssignmentManager == this)
        gAssignmentManager = nullptr;
}

// Sets the texts that do not depend on the selection; the others are written by ShowSelection. The
// offline mark in the title tells the state at the time of the call and does not follow a later
// change by itself.
void tAssignmentManagerFrame::DoLoadLanguage()
{
    QString lTitle = gProgStr.Str(text::MenuAssignments);
    if (!IsOnline())
        lTitle += OSFormat(" - [%s]", Text(text::CloudOffline).toUpper());
    fLabelTitle->setText(lTitle);
    fSkinButtonHome->SetText(Text(text::HomeButton));
    fLabelClasses->setText(gProgStr.StrNoColon(text::CloudClasses) + gProgStr.GetColon());
    fLabelGoOnline->setText(Text(text::GoOnlineWeb));
    fLabelGoOnline->setToolTip(gContactInfo.UrlCloudServerFront());
    fSkinButtonRefresh->setToolTip(Text(text::Refresh));
    fLabelAssignedCourseHeader->setText(Text(text::AssignedCourse));
    fIconButtonClearAssignment->setToolTip(Text(text::HintRemoveAssignment));
    fLabelAssignmentFooter->setText(Text(text::AssignmentFooter));
    fButtonAddAssignment->setText(Text(text::AddAssignment));
    fButtonAddAssignment->setToolTip(Text(text::ChooseCourseToAssign));
    fLabelPersonalAssignments->setText(gProgStr.StrNoColon(text::PersonalAssignment));
    fLabelClassAssignTitle->setText(gProgStr.StrNoColon(text::ClassAssignments));
}

// Calls may nest, and only the outermost one changes the widgets. When OnNowVisible calls
// FillTree, for example, the count goes from 1 to 2 and back to 1, and the indicator keeps running
// until the outer EndUpdate.
void tAssignmentManagerFrame::BeginUpdate()
{
    if (fIsUpdating++ == 0) {
        fSkinButtonRefresh->setEnabled(false);
        fAniIndicatorClassUpdate->show();
    }
}

// Each BeginUpdate needs exactly one EndUpdate. One too few leaves the refresh button off and the
// tree's signals ignored for good.
void tAssignmentManagerFrame::EndUpdate()
{
    if (--fIsUpdating == 0) {
        fAniIndicatorClassUpdate->hide();
        // The end of an update does not simply switch the button on: offline it stays disabled.
        fSkinButtonRefresh->setEnabled(IsOnline());
    }
}

// Only reports a version other than 11 or 12. Nothing is returned, so the callers carry on, and
// SetAssignment then treats any version but 12 like 11.
void tAssignmentManagerFrame::CheckApiVersion(const char* aCaller) const
{
    const tCloudApiVersion lVersion = ApiVersion();
    Check(lVersion == tCloudApiVersion::cavApi11 || lVersion == tCloudApiVersion::cavApi12,
          "_WARNINTERNAL_tAssignmentManagerFrame.%s: CloudApiVersion:%s", aCaller,
          cCloudApiVersionLogNames.Name(lVersion));
}

// Loads what is stored locally first, then adds what the cloud has, and fills the tree only after
// both. Offline, or without a sync object, the tree shows the local data alone.
void tAssignmentManagerFrame::OnNowVisible()
{
    BeginUpdate();
    // Empties the right pane, so that the choice of an earlier visit does not stand there during
    // the loading.
    ShowSelection(nullptr, -1);
    const QString lAccount = LoginUser() ? LoginUser()->CloudAccountname() : QString();
    if (gCloudCacheUsers)
        gCloudCacheUsers->LoadAccountUsers(lAccount);
    // Decides below whether the classes and the cached users are emptied and the classes listed
    // anew. With an assignments file present, the classes are listed again only by the refresh
    // button.
    const bool lCacheMissing = !tAssignments::AssignmentsFileExists();
    if (gAssignments)
        gAssignments->LoadAssignments();
    // Noted before the classes are cleared, and set again before FillTree, which looks for the
    // selected class.
    int lRememberedClass = gClasses ? gClasses->SelectedClassID() : cNoClassSelected;
    if (IsOnline() && gCloudSync) {
        if (lCacheMissing) {
            if (gClasses)
                gClasses->Clear();
            if (gCloudCacheUsers)
                gCloudCacheUsers->ClearAccountCache();
        }
        CheckApiVersion("OnNowVisible");
        // With version 12 the assignments are a list of their own in the cloud. With version 11
        // they are sent as part of a user or a class, as SetAssignment shows, so there is nothing
        // to list here.
        if (ApiVersion() == tCloudApiVersion::cavApi12)
            gCloudSync->ListAssignmentsSync();
        gCloudSync->ListTutorsAsync();
        if (lCacheMissing)
            gCloudSync->ListClassesAsync(false);
        gCloudSync->DownloadAllModifiedUsersSync();
    }
    if (gCloudCacheUsers)
        gCloudCacheUsers->Sort();
    if (lCacheMissing && gClasses)
        gClasses->SetSelectedClass(lRememberedClass);
    FillTree();
    if (gAssignments) {
        gAssignments->UpdateCloudAssignmentsCourseIDs(true, true);
        // Saved only after the course ids have been brought up to date, so the file holds the
        // updated ones.
        if (ApiVersion() == tCloudApiVersion::cavApi11)
            gAssignments->SaveAssignments();
    }
    EndUpdate();
    // Called directly because the tree's signals were ignored during the update. It does not look
    // at the count itself, so it also works inside an outer update.
    UpdateFromSelectedItem();
}

// Fetches everything again, also for SetAssignment after a change. It does not test for being
// online: offline the button is disabled.
void tAssignmentManagerFrame::Button_RefreshClick()
{
    // A refresh during another update is dropped, not queued.
    if (fIsUpdating > 0 || !gCloudSync)
        return;
    BeginUpdate();
    CheckApiVersion("Button_RefreshClick");
    if (ApiVersion() == tCloudApiVersion::cavApi12)
        gCloudSync->ListAssignmentsSync();
    gCloudSync->ListClassesAsync(false);
    gCloudSync->ListTutorsAsync();
    gCloudSync->DownloadAllModifiedUsersSync();
    if (gCloudCacheUsers)
        gCloudCacheUsers->Sort();
    FillTree();
    gCloudSync->DownloadLoginUserAssignedCoursesSync();
    if (gAssignments) {
        gAssignments->UpdateCloudAssignmentsCourseIDs(true, true);
        // The teacher can have assigned courses too, so the login user's own list follows the
        // refreshed data.
        if (tLoginUser* lUser = LoginUser())
            lUser->UpdateCourseAssignments();
        if (ApiVersion() == tCloudApiVersion::cavApi11)
            gAssignments->SaveAssignments();
    }
    // Sent after the assignments are updated, so that listeners read the new state.
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAssignmentsUpdated, true);
    EndUpdate();
    UpdateFromSelectedItem();
}

// Rebuilds the tree and picks the current item again from fSelectedUserID and the selected class.
// It leaves the right pane alone. Without classes, a login user or cached users the tree stays
// empty.
void tAssignmentManagerFrame::FillTree()
{
    BeginUpdate();
    QTreeWidget& lTree = *fTreeViewClassList;
    // Deletes the items, so no item pointer may be kept across a call.
    lTree.clear();
    const tLoginUser* lUser = LoginUser();
    QTreeWidgetItem* lToSelect = nullptr;
    if (gClasses && lUser && gCloudCacheUsers) {
        const std::vector<tClassInfo> lClasses = gClasses->GetVisibleClassList(lUser->EnrolledClasses);
        const auto lCount = [](const tAssignmentTypeID& aTypeID) {
            return gAssignments ? gAssignments->Count(aTypeID) : 0;
        };
        // A student gets an item under each visible class they are enrolled in. The count behind
        // the name covers personal assignments only, not those of the class.
        const auto lStudentItem = [&](QTreeWidgetItem* aParent, const tCloudCacheUser& aStudent, int aClassID) {
            auto* lItem = new QTreeWidgetItem(aParent);
            lItem->setText(0, WithCount(aStudent.FirstLastName(),
                                        lCount(tAssignmentTypeID::AssignmentPersonal(aStudent.CloudUsername()))));
            lItem->setData(0, cKindRole, static_cast<int>(tItemKind::ikStudent));
            lItem->setData(0, cIDRole, aStudent.UserID());
            lItem->setBackground(0, QColor::fromRgba(color::cPanelLight));
            lItem->setSizeHint(0, {0, 30});
            // The class must match as well as the user, because a student can occur several times.
            // With user 7 in classes 3 and 5, and class 5 selected, the item under 5 is chosen.
            if (aStudent.UserID() == fSelectedUserID && aClassID == gClasses->SelectedClassID())
                lToSelect = lItem;
        };
        for (const tClassInfo& lClass : lClasses) {
            auto* lItem = new QTreeWidgetItem(&lTree);
            lItem->setText(0, WithCount(lClass.Name, lCount(tAssignmentTypeID::AssignmentClass(lClass.ClassID))));
            lItem->setData(0, cKindRole, static_cast<int>(tItemKind::ikClass));
            lItem->setData(0, cIDRole, lClass.ClassID);
            lItem->setSizeHint(0, {0, 30});
            for (const tCloudCacheUserPtr& lStudent : gCloudCacheUsers->Items())
                if (lStudent->EnrolledClasses.IsEnrolled(lClass.ClassID))
                    lStudentItem(lItem, *lStudent, lClass.ClassID);
            // A student already found goes first. The class itself becomes current only when no
            // student item has matched so far.
            if (!lToSelect && lClass.ClassID == gClasses->SelectedClassID())
                lToSelect = lItem;
        }
        // This last node is added even when no student belongs under it.
        auto* lNoClass = new QTreeWidgetItem(&lTree);
        lNoClass->setText(0, tClasses::GetStudentsNotInClassStr());
        QFont lItalic = lTree.font();
        lItalic.setItalic(true);
        lNoClass->setFont(0, lItalic);
        lNoClass->setData(0, cKindRole, static_cast<int>(tItemKind::ikNoClass));
        lNoClass->setData(0, cIDRole, cStudentsNotInClass);
        // Tests against the visible classes only, so a student enrolled solely in a class that is
        // not listed here still appears in the tree.
        for (const tCloudCacheUserPtr& lStudent : gCloudCacheUsers->Items())
            if (std::ranges::none_of(lClasses, [&](const tClassInfo& aClass) {
                    return lStudent->EnrolledClasses.IsEnrolled(aClass.ClassID);
                }))
                lStudentItem(lNoClass, *lStudent, cStudentsNotInClass);
        if (lToSelect && lToSelect->parent() == lNoClass)
            lNoClass->setExpanded(true);
    }
    if (lToSelect) {
        // A current item under a closed parent would not be seen.
        if (lToSelect->parent())
            lToSelect->parent()->setExpanded(true);
        lTree.setCurrentItem(lToSelect);
    }
    EndUpdate();
}

// Both values are set before FillTree, which reads them to find the item. A negative user id
// selects the class itself.
void tAssignmentManagerFrame::SelectItem(int aClassID, int aUserID)
{
    fSelectedUserID = aUserID;
    if (gClasses)
        gClasses->SetSelectedClass(aClassID);
    FillTree();
    UpdateFromSelectedItem();
}

// Translates the current item into a class and a user for ShowSelection. With no item the pane is
// emptied, and the selected class stays as it was.
void tAssignmentManagerFrame::UpdateFromSelectedItem()
{
    const QTreeWidgetItem* lItem = fTreeViewClassList->currentItem();
    if (!lItem) {
        ShowSelection(nullptr, -1);
        return;
    }
    const int lID = lItem->data(0, cIDRole).toInt();
    switch (KindOf(lItem)) {
    case tItemKind::ikClass: ShowSelection(gClasses ? gClasses->GetClass(lID) : nullptr, -1); break;
    case tItemKind::ikStudent: {
        const QTreeWidgetItem* lParent = lItem->parent();
        if (!Check(lParent, "_WARNINTERNAL_tAssignmentManagerFrame.UpdateFromSelectedItem: lSelected.ParentItem not "
                            "assigned"))
            return;
        // A student under the last node has a parent that is no class. The null class then tells
        // ShowSelection that the student was chosen outside any class.
        const tClassInfo* lClass = KindOf(lParent) == tItemKind::ikClass && gClasses
                                       ? gClasses->GetClass(lParent->data(0, cIDRole).toInt())
                                       : nullptr;
        ShowSelection(lClass, lID);
        break;
    }
    case tItemKind::ikNoClass:
        // Set here because ShowSelection leaves the selected class untouched when it gets neither
        // a class nor a student. Otherwise SelectedTypeID would still give the class chosen
        // before.
        if (gClasses)
            gClasses->SetSelectedClass(cStudentsNotInClass);
        ShowSelection(nullptr, -1);
        break;
    default: Fail("_WARNINTERNAL_tAssignmentManagerFrame.UpdateFromSelectedItem: TagObject not User or Class");
    }
}

// Tells whom a new assignment is for. A chosen student goes before the selected class, which stays
// selected along with the student. Empty when neither is chosen.
std::optional<tAssignmentTypeID> tAssignmentManagerFrame::SelectedTypeID() const
{
    if (fSelectedUserID >= 0 && gCloudCacheUsers)
        if (const tCloudCacheUserPtr lUser = gCloudCacheUsers->FindUserID(fSelectedUserID))
            return tAssignmentTypeID::AssignmentPersonal(lUser->CloudUsername());
    if (const tClassInfo* lClass = gClasses ? gClasses->SelectedClass() : nullptr)
        return tAssignmentTypeID::AssignmentClass(lClass->ClassID);
    return std::nullopt;
}

// Fills the right pane and records the choice. A user id of 0 or more means a student, with aClass
// as the class they were chosen in or null for none; -1 with a class means the class; -1 with null
// empties the pane.
void tAssignmentManagerFrame::ShowSelection(const tClassInfo* aClass, int aUserID)
{
    // The pane starts empty
    fSelectedUserID = -1;
    fLabelAssignedCourseTitle->clear();
    fLabelAssignedCourseProperties->clear();
    fLabelClassAssignments->clear();
    // An id that is not among the cached users counts as no student.
    const tCloudCacheUserPtr lStudent =
        aUserID >= 0 && gCloudCacheUsers ? gCloudCacheUsers->FindUserID(aUserID) : nullptr;
    fLabelPersonalAssignments->setVisible(lStudent != nullptr);
    fLabelUsername->setVisible(lStudent != nullptr);
    fLabelClassAssignTitle->setVisible(lStudent && aClass);
    fLabelClassAssignments->setVisible(lStudent && aClass);
    // The help topic is added again only for a class, so it must not linger when a student
    // follows.
    tHelpTopics::Clear(fLabelAssignedCourseHeader);
    std::optional<tAssignmentTypeID> lTypeID;

    // Whose assignment
    if (lStudent) {
        fSelectedUserID = aUserID;
        fLabelItemTitle->setText(lStudent->FirstLastName());
        fLabelUsername->setText(lStudent->CloudUsername());
        fLabelAssignmentsFor->setText(Text(text::AssignmentsForStudent));
        lTypeID = tAssignmentTypeID::AssignmentPersonal(lStudent->CloudUsername());
        if (gClasses)
            gClasses->SetSelectedClass(aClass ? aClass->ClassID : cStudentsNotInClass);
        if (aClass && gClasses && gAssignments) {
            QString lList;
            // Goes through all the student's classes, not just the one they were chosen in.
            // Classes without an assignment or without known class data are left out. Each line
            // reads like "Title (Class)".
            for (const int lClassID : lStudent->EnrolledClasses.EnrolledClasses)
                if (const auto lAssignment =
                        gAssignments->GetAssignment(0, tAssignmentTypeID::AssignmentClass(lClassID)))
                    if (const tClassInfo* lClassInfo = gClasses->GetClass(lClassID))
                        lList += OSFormat("%s (%s)%s",
                                          gCloudCourseCache->OnlineList().GetTitle(lAssignment->GetWorkbookID()),
                                          lClassInfo->Name, QString("\n"));
            // Every entry ends in a newline; trimming removes the last one.
            fLabelClassAssignments->setText(lList.isEmpty() ? "(" + Text(text::NoneAssigned) + ")" : lList.trimmed());
        }
    } else if (aClass) {
        if (gClasses)
            gClasses->SetSelectedClass(aClass->ClassID);
        fLabelItemTitle->setText(aClass->Name);
        fLabelAssignmentsFor->setText(Text(text::AssignmentsForClass));
        lTypeID = tAssignmentTypeID::AssignmentClass(aClass->ClassID);
        tHelpTopics::Add(fLabelAssignedCourseHeader, text::HelpClassAssignment, 30, 30);
    } else {
        fLabelItemTitle->clear();
        fLabelAssignmentsFor->clear();
    }

    // The assigned course; one that the cloud no longer has can still be removed
    if (lTypeID && gAssignments)
        if (const auto lAssignment = gAssignments->GetAssignment(0, *lTypeID)) {
            const tCourseListItem* lCourse =
                gCloudCourseCache ? gCloudCourseCache->OnlineList().GetCourse(lAssignment->GetWorkbookID()) : nullptr;
            if (lCourse) {
                QString lTitle = lCourse->Title;
                if (lAssignment->UnSupportedFeaturesFound())
                    lTitle += gProgStr.GetColon(1) + Text(text::CloudUnsupportedAssignment);
                fLabelAssignedCourseTitle->setText(lTitle);
                fLabelAssignedCourseProperties->setText(Text(text::CourseFileColumn) + gProgStr.GetColon(1)
                                                        + lCourse->Filename + '\n' + Text(text::CourseAuthorColumn)
                                                        + gProgStr.GetColon(1) + lCourse->Author);
            } else
                fLabelAssignedCourseTitle->setText(Text(text::AssignedCourseMissing));
        }

    // What shows depends on whether a course is assigned and on whether a class or student is chosen.
    const bool lShown = !fLabelAssignedCourseTitle->text().isEmpty();
    const bool lSomeone = lTypeID.has_value();
    fLabelAssignmentFooter->setVisible(lShown);
    fRectangleAssignment->setVisible(lShown);
    // Changing an assignment needs the cloud, looking at it does not: offline the buttons are
    // disabled but stay in view.
    fIconButtonClearAssignment->setEnabled(IsOnline());
    fButtonAddAssignment->setVisible(lSomeone && !lShown);
    fButtonAddAssignment->setEnabled(IsOnline());
    fLabelAssignedCourseHeader->setVisible(lSomeone);
    // Must come before LayoutPanel, which asks isVisible: labels in a hidden pane would count as
    // absent and the rows would move up.
    fLayoutRightPane->setVisible(lSomeone);
    LayoutPanel();
}

// Gives the chosen student or class the course, or takes the assignment away when aCourseID is 0.
// Returns whether the cloud accepted the change. The target comes from the selection, so that must
// still stand when this is called.
bool tAssignmentManagerFrame::SetAssignment(tCourseID aCourseID)
{
    const std::optional<tAssignmentTypeID> lTypeID = SelectedTypeID();
    if (!Check(lTypeID, "_WARNINTERNAL_tAssignmentManagerFrame.SetAssignment") || !gCloudSync || !gAssignments)
        return false;
    CheckApiVersion("SetAssignment");
    const tLoginUser* lTeacher = LoginUser();
    bool lAccepted = true;
    if (ApiVersion() == tCloudApiVersion::cavApi12) {
        if (aCourseID == 0) {
            // With no assignment, or one without an id, nothing is sent and the result stays true.
            if (const auto lOld = gAssignments->GetAssignment(0, *lTypeID); lOld && lOld->HasAssignmentID()) {
                lAccepted = gCloudSync->RemoveAssignmentSync(lOld->AssignmentID);
                // The local entry goes only after the cloud has removed its own, so a refusal
                // leaves both as they were.
                if (lAccepted)
                    gAssignments->Remove(lOld->AssignmentID);
            }
        } else {
            const QString lFile =
                gCloudCourseCache ? gCloudCourseCache->OnlineList().GetFileName(aCourseID) : QString();
            const tAssignment lAssignment{.AssignmentTypeID = *lTypeID,
                                          .Course = {aCourseID, lFile},
                                          .Assignedby = lTeacher ? lTeacher->CloudUsername() : QString()};
            // The new assignment is not put into the local list here; the refresh below asks the
            // cloud for the list.
            lAccepted = gCloudSync->AddAssignmentSync(lAssignment);
        }
    } else {
        // Here the local list changes first and is sent afterwards. The old entry is removed in
        // either case, so a new course replaces it instead of joining it.
        gAssignments->Remove(*lTypeID);
        if (aCourseID != 0 && gCloudCourseCache)
            gAssignments->CreateSingleInstance(
                *lTypeID, gPath.AddCloudCachePath(gCloudCourseCache->OnlineList().GetFileName(aCourseID),
                                                  "tAssignmentManagerFrame.SetAssignment"));
        if (lTypeID->IsPersonal()) {
            const tCloudCacheUserPtr lUser = gCloudCacheUsers ? gCloudCacheUsers->FindUserID(fSelectedUserID) : nullptr;
            if (!Check(lUser, "_WARNINTERNAL_tAssignmentManagerFrame.SetAssignment: call lUser.ReLoadFromFile"))
                return false;
            lUser->SaveToFile();
            // Names only the sections that this change concerns.
            tQueuedCloudUserUpdate lUpdate(tUserXMLSections{
                tUserXMLSection::uxTimestamp, tUserXMLSection::uxTeacherData, tUserXMLSection::uxAssignments});
            lUpdate.QueueUser(lUser->CloudUsername());
            lAccepted = lUpdate.EditUsersSync();
            if (!lAccepted) {
                // After a refusal the same user is queued once more, this time to be fetched from
                // the cloud.
                lUpdate.QueueUser(lUser->CloudUsername());
                lUpdate.GetUsersSync();
            }
        } else
            lAccepted = gCloudSync->EditClassSync(gClasses ? gClasses->SelectedClass() : nullptr);
    }
    // The refresh ends in ShowSelection, which resets the student id if the tree did not find the
    // student again. The id is kept here and the tree filled once more with it, so that the same
    // student stays chosen.
    const int lUserID = fSelectedUserID;
    Button_RefreshClick();
    fSelectedUserID = lUserID;
    FillTree();
    UpdateFromSelectedItem();
    return lAccepted;
}

void tAssignmentManagerFrame::Button_AddAssignmentClick()
{
    QWidget* lHost = fRectangleMain->parentWidget();
    if (!lHost)
        return;
    // Opens the list over the same host as this panel. The choice is not returned here: it arrives
    // in ShowAction when the list closes.
    tCloudCourseList::CreateShow(*lHost, tCloudCourseListMode::clmOpen,
                                 [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction,
                                        const tNotifyEvent& aEvent) { ShowAction(aWindow, aShow, aAction, aEvent); });
}

void tAssignmentManagerFrame::IconButton_ClearAssignmentClick()
{
    // Without a chosen student the question speaks of the class. Any answer but yes leaves the
    // assignment in place.
    const int lText = fSelectedUserID < 0 ? text::AskRemoveClassAssignment : text::AskRemoveStudentAssignment;
    if (OSAskQuestion(omtGeneral, Text(lText), {}, {mbYes, mbNo}) == mrYes)
        SetAssignment(0);
}

void tAssignmentManagerFrame::SkinButton_HomeClick()
{
    // The class id is a 32-bit number: the settings keep all of it.
    if (gSettings && gClasses)
        gSettings->D.TeacherView.SelectedClassID = gClasses->SelectedClassID();
    // Closing, too, is only a request to the host, which gets no follow-up event with it.
    ShowAction(tWindowShowing::wsAssignmentManager, false, tWindowShowingAction::wsaNone, {});
}

// Passes window requests on to the host, and first deals with the closing of the course list. This
// order matters: the chosen course is read from the list before the host hears that it closes.
void tAssignmentManagerFrame::ShowAction(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction,
                                         const tNotifyEvent& aEvent)
{
    if (aWindow == tWindowShowing::wsCloudfileManager && !aShow) {
        const QString lChosen =
            tCloudCourseList::Instance() ? tCloudCourseList::Instance()->SelectedWorkbook() : QString();
        if (!lChosen.isEmpty()) {
            // The list gives a file name while SetAssignment needs an id. An id of 0 means not
            // found and must stop here, since SetAssignment would take it as an order to remove
            // the assignment.
            const tCourseID lID = gCloudCourseCache ? gCloudCourseCache->OnlineList().GetCourseID(lChosen) : 0;
            if (Check(lID != 0, "_WARNINTERNAL_tAssignmentManagerFrame.OnCourseChosen: not found Course:%s", lChosen))
                SetAssignment(lID);
        } else {
            // Closed without a choice: nothing is sent, only the tree and the pane are built anew
            // from the data at hand.
            FillTree();
            UpdateFromSelectedItem();
        }
    }
    if (!Check(fShowWindowAction,
               "_WARNINTERNAL_tAssignmentManagerFrame.ShowCloudCourseListAction: ShowWindowAction not assigned"))
        return;
    fShowWindowAction(aWindow, aShow, aAction, aEvent);
}

bool tAssignmentManagerFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // The link to the service's own pages, where classes and students are managed.
    if (aObject == fLabelGoOnline) {
        switch (aEvent->type()) {
        case QEvent::Enter: SetTextColor(*fLabelGoOnline, color::cAccent); break;
        case QEvent::Leave: SetTextColor(*fLabelGoOnline, color::cLink); break;
        // Returning true ends the handling of the click, whereas the colour changes let the label
        // receive its events as usual.
        case QEvent::MouseButtonRelease: OSOpenURL(gContactInfo.UrlCloudServerFront()); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(aObject, aEvent);
}

// The host calls this with the panel's new place; the panel has no layout manager, so its contents
// are placed by hand.
void tAssignmentManagerFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    LayoutPanel();
}

// Takes the panel back from the host. Qt deletes children with their parent, so a panel left
// behind would go with the host while this frame still points to it.
void tAssignmentManagerFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

// Places everything from the panel's size and from which labels show, so it has to run after a
// change of either.
void tAssignmentManagerFrame::LayoutPanel()
{
    const int lW = fRectangleMain->width();
    const int lH = fRectangleMain->height();
    fRectangleTopNavigation->setGeometry(0, 0, lW, 56);
    fSkinButtonHome->move(8, 4);
    fSkinButtonHelp->move(lW - 56, 4);
    // The same 160 on both sides keeps the title centred in the bar and clear of the home button,
    // which ends at 8 + 140 = 148.
    fLabelTitle->setGeometry(160, 0, lW - 320, 56);
    // About a third of the width, within limits: a panel of 1000 gives 360, one of 600 would give
    // 216 and gets 280, one of 1400 would give 504 and gets 420.
    const int lLeftWidth = std::clamp(lW * 36 / 100, 280, 420);
    fLayoutLeftPane->setGeometry(24, 72, lLeftWidth, lH - 72 - 24);
    const int lLeftH = fLayoutLeftPane->height();
    fLabelClasses->setGeometry(0, 0, lLeftWidth - 100, 32);
    fSkinButtonRefresh->move(lLeftWidth - 40, -4);
    fAniIndicatorClassUpdate->setGeometry(lLeftWidth - 80, 0, 32, 32);
    // Leaves 40 above for the heading and 40 below for the link.
    fTreeViewClassList->setGeometry(0, 40, lLeftWidth, lLeftH - 40 - 40);
    fLabelGoOnline->setGeometry(0, lLeftH - 28, lLeftWidth, 24);

    // With a panel of 1000 and a left pane of 360 the right pane starts at 408 and is 568 wide.
    const int lRightX = 24 + lLeftWidth + 24;
    const int lRightW = lW - lRightX - 24;
    fLayoutRightPane->setGeometry(lRightX, 72, lRightW, lH - 72 - 24);
    fRectangleTitle->setGeometry(0, 0, lRightW, fLabelUsername->isVisible() ? 76 : 56);
    fLabelItemTitle->setGeometry(16, 8, lRightW - 32, 36);
    fLabelUsername->setGeometry(16, 44, lRightW - 32, 22);
    // The rows below follow one another from here. For a student with a course: the heading at 96,
    // the personal label at 132, the course header at 158, the box at 184, the footer at 288 and
    // the class assignments at 336.
    int lY = fRectangleTitle->height() + 20;
    fLabelAssignmentsFor->setGeometry(0, lY, lRightW, 28);
    lY += 36;
    if (fLabelPersonalAssignments->isVisible()) {
        fLabelPersonalAssignments->setGeometry(0, lY, lRightW, 22);
        lY += 26;
    }
    fLabelAssignedCourseHeader->setGeometry(0, lY, lRightW, 22);
    lY += 26;
    fRectangleAssignment->setGeometry(0, lY, lRightW, 96);
    fLabelAssignedCourseTitle->setGeometry(16, 10, lRightW - 80, 40);
    fLabelAssignedCourseProperties->setGeometry(16, 50, lRightW - 80, 40);
    fIconButtonClearAssignment->move(lRightW - 56, 24);
    // Shares the place of the assignment box, as ShowSelection never shows both.
    fButtonAddAssignment->setGeometry(0, lY, 220, 44);
    // The height of whichever stands here plus a gap of 8: 96 for the box, 44 for the button.
    lY += fRectangleAssignment->isVisible() ? 104 : 52;
    fLabelAssignmentFooter->setGeometry(0, lY, lRightW, 40);
    if (fLabelAssignmentFooter->isVisible())
        lY += 48;
    fLabelClassAssignTitle->setGeometry(0, lY, lRightW, 22);
    fLabelClassAssignments->setGeometry(0, lY + 26, lRightW, 80);
}

} // namespace velkora
