/*
 * Shows a panel over a host widget that lists the cloud courses and lets the user pick one or
 * upload, save and delete them. FillList copies the online list of gCloudCourseCache into the
 * grid, and the buttons act on the file name in column 1 of the selected row. Work with the
 * service goes through gCloudSync; a refresh then fills the grid again from the cache. One
 * instance is kept in gCloudCourseList and reused: CreateShow lends its panel to the host, and
 * Hide takes it back and tells the caller through the window action. fMode decides which buttons
 * show and when OK is enabled.
 */
#include "screens/cloud/CloudCourseList.h"

#include "cloud/sync/CloudSync.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/Skins.h"
#include "controls/theme/Theme.h"
#include "courses/assignments/Classes.h"
#include "courses/model/Course.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/CloudFilteredUsers.h"
#include "users/settings/UserSettings.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace velkora {

namespace {

// Width in pixels of the strip along the right and bottom borders where the pointer can take hold
// of the window to resize it.
constexpr int cEdge = 5;
// Lower limit for a dragged width or height; the limit itself is excluded, so 401 is the smallest
// size a drag can give.
constexpr int cMinSize = 400;
const QString cCourseFilter = "Velkora 7/6|*.tut";

// Set by the first CreateShow and cleared by the destructor. The main form is its Qt parent and so
// deletes it.
tCloudCourseList* gCloudCourseList = nullptr;

QPushButton* Button(QWidget* aParent, const char* aName, tWidgetStyle aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    SetStyleLookup(*lButton, aStyle);
    return lButton;
}

// Keeps the folder of a chosen file with a slash at the end: "/home/a/b.tut" is remembered as
// "/home/a/". Does nothing when there are no settings.
void RememberFolder(const QString& aFile)
{
    if (gSettings)
        gSettings->D.CourseDir = QFileInfo(aFile).absolutePath() + '/';
}

} // namespace

// The mode must be set before DoLoadLanguage and FillList, because the captions, the visible
// buttons and the state of OK are derived from it.
tCloudCourseList& tCloudCourseList::CreateShow(QWidget& aParent, tCloudCourseListMode aMode,
                                               tShowWindowAction aShowWindowAction)
{
    if (!gCloudCourseList)
        gCloudCourseList = new tCloudCourseList(tMainForm::Instance());
    tCloudCourseList& lList = *gCloudCourseList;
    lList.fMode = aMode;
    lList.fShowWindowAction = std::move(aShowWindowAction);
    if (lList.fShowWindowAction)
        lList.fShowWindowAction(tWindowShowing::wsCloudfileManager, true, tWindowShowingAction::wsaNone, {});
    // Drops the choice of an earlier showing, so that the caller cannot read it as the result of
    // this one.
    lList.fSelectedWorkbook.clear();
    lList.fButtonCancel->setVisible(aMode == tCloudCourseListMode::clmOpen);
    lList.DoLoadLanguage();
    lList.FillList();
    // Changing the parent hides a Qt widget, hence the explicit show after it.
    lList.fRectangleMain->setParent(&aParent);
    lList.fRectangleMain->setGeometry(aParent.rect());
    lList.fRectangleMain->show();
    lList.fRectangleMain->raise();
    // Comes after show, because LayoutWindow places the management buttons only if isVisible is
    // true, and that requires their ancestors to be shown too.
    lList.LayoutWindow();
    return lList;
}

tCloudCourseList* tCloudCourseList::Instance()
{
    return gCloudCourseList;
}

// The object itself stays hidden. It owns the panel while that is not on show, and receives its
// signals and filtered events.
tCloudCourseList::tCloudCourseList(QWidget* aOwner)
    : QWidget(aOwner)
{
    setObjectName("tCloudCourseList");
    hide();
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, 0x80000000);
    fRectangleMain->installEventFilter(this);
    fRectangleWindow = new QWidget(fRectangleMain);
    fRectangleWindow->setObjectName("Rectangle_Window");
    SetBackgroundColor(*fRectangleWindow, color::cPanel);
    // Without tracking, Qt sends mouse moves only while a button is down, and the cursor could not
    // change as the pointer nears a border.
    fRectangleWindow->setMouseTracking(true);
    fRectangleWindow->installEventFilter(this);
    // Starting size. LayoutWindow works from the current size, so a size the user has dragged is
    // kept for later showings.
    fRectangleWindow->resize(760, 520);

    fLabelTitle = CreateLabel(fRectangleWindow, {}, TitleFont(24));
    fLabelTitle->setObjectName("Label_Title");
    fLabelListHeader = CreateLabel(fRectangleWindow, {}, {15}, color::cSecondText);
    fLabelListHeader->setObjectName("Label_ListHeader");
    fStringGridCourses = new QTableWidget(0, 3, fRectangleWindow);
    fStringGridCourses->setObjectName("StringGrid_Courses");
    fStringGridCourses->setSelectionBehavior(QAbstractItemView::SelectRows);
    fStringGridCourses->setSelectionMode(QAbstractItemView::SingleSelection);
    fStringGridCourses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fStringGridCourses->verticalHeader()->hide();
    fStringGridCourses->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    fStringGridCourses->horizontalHeader()->setStretchLastSection(true);
    fStringGridCourses->setShowGrid(true);
    // The column index is cast straight to the sort property, so the columns must stand in the
    // order of the tCourseProperty values.
    connect(fStringGridCourses->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int aColumn) { SortBy(static_cast<tCourseProperty>(aColumn)); });
    connect(fStringGridCourses, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

    fButtonUpload = Button(fRectangleWindow, "Button_Upload", tWidgetStyle::ButtonBlueStyle);
    fButtonDelete = Button(fRectangleWindow, "Button_Delete", tWidgetStyle::ButtonBlueStyle);
    fButtonDownload = Button(fRectangleWindow, "Button_Download", tWidgetStyle::ButtonBlueStyle);
    fSkinButtonRefresh = new tCtrlSkinBtn(fRectangleWindow);
    fSkinButtonRefresh->setObjectName("SkinButton_Refresh");
    fSkinButtonRefresh->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    if (gAssetContainer)
        fSkinButtonRefresh->SetIconImage(gAssetContainer->GetBitmap("AID_Refresh"));
    fSkinButtonRefresh->SetIconImageScaling(0.5);
    fSkinButtonRefresh->resize(40, 40);
    fButtonOk = Button(fRectangleWindow, "Button_Ok", tWidgetStyle::ButtonOrangeStyle);
    fButtonCancel = Button(fRectangleWindow, "Button_Cancel", tWidgetStyle::ButtonBlueStyle);
    connect(fButtonUpload, &QPushButton::clicked, this, [this] { Button_UploadClick(); });
    connect(fButtonDelete, &QPushButton::clicked, this, [this] { Button_DeleteClick(); });
    connect(fButtonDownload, &QPushButton::clicked, this, [this] { Button_DownloadClick(); });
    fSkinButtonRefresh->OnClick = [this] { Button_RefreshClick(); };
    connect(fButtonOk, &QPushButton::clicked, this, [this] { Button_OkClick(true); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { Button_OkClick(false); });

    // The instance outlives a single showing, so its texts are set again when the program texts
    // are loaded.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tCloudCourseList.Create: DoLoadLanguage");
}

// Clearing the pointer makes Instance return null and lets CreateShow build a new list. The test
// leaves the pointer alone if another instance is destroyed.
tCloudCourseList::~tCloudCourseList()
{
    if (gCloudCourseList == this)
        gCloudCourseList = nullptr;
}

// Sets the texts and also the visibility of the three management buttons, since both depend on
// fMode. CreateShow therefore calls it for each showing, not just when the language changes.
void tCloudCourseList::DoLoadLanguage()
{
    const bool lOpen = fMode == tCloudCourseListMode::clmOpen;
    fLabelTitle->setText(lOpen ? Text(text::ChooseCourseToAssign) : gProgStr.Str(text::ManageCloudCourses));
    fLabelListHeader->setText(Text(text::CloudCoursesHeader));
    fStringGridCourses->setHorizontalHeaderLabels(
        {Text(text::CourseTitleColumn), Text(text::CourseFileColumn), Text(text::CourseAuthorColumn)});
    fButtonUpload->setText(Text(text::UploadCourse) + "...");
    fButtonDelete->setText(Text(text::DeleteCourse) + "...");
    fButtonDelete->setToolTip(Text(text::HintDeleteCourse));
    fButtonDownload->setText(Text(text::SaveCourseToFile));
    fSkinButtonRefresh->setToolTip(Text(text::Refresh));
    fButtonOk->setText(lOpen ? Text(text::OK) : Text(text::Close));
    fButtonCancel->setText(Text(text::Cancel));
    // Managing is the teacher's own business; choosing offers only the choice.
    for (QPushButton* lButton : {fButtonUpload, fButtonDelete, fButtonDownload})
        lButton->setVisible(!lOpen);
}

// Rebuilds the grid from the cache without contacting the service. The selection is lost, so a
// caller that wants a row selected must select it afterwards. Without a cache the grid stays
// empty.
void tCloudCourseList::FillList()
{
    QTableWidget& lGrid = *fStringGridCourses;
    lGrid.clearContents();
    lGrid.setRowCount(0);
    if (gCloudCourseCache) {
        // A reference, so the sort below works on the cache's own list and not on a copy.
        tCloudCoursesCacheOnline& lList = gCloudCourseCache->OnlineList();
        lList.SortByProperty(fSortColumn);
        // The rows must exist before setItem can put cells in them. The grid takes ownership of
        // the items.
        lGrid.setRowCount(static_cast<int>(lList.Items().size()));
        int lRow = 0;
        for (const tCourseListItem& lItem : lList.Items()) {
            lGrid.setItem(lRow, 0, new QTableWidgetItem(lItem.Title));
            lGrid.setItem(lRow, 1, new QTableWidgetItem(lItem.Filename));
            lGrid.setItem(lRow, 2, new QTableWidgetItem(lItem.Author));
            ++lRow;
        }
    }
    lGrid.clearSelection();
    // Called outright, because itemSelectionChanged is not emitted when nothing was selected
    // before, while the mode may have changed since the last showing.
    UpdateButtons();
}

// Selecting a row gives one item per column; the first one serves to find the row, and column 1
// holds the file name. Empty when no row is selected.
QString tCloudCourseList::SelectedFileName() const
{
    const QList<QTableWidgetItem*> lItems = fStringGridCourses->selectedItems();
    if (lItems.isEmpty())
        return {};
    const QTableWidgetItem* lItem = fStringGridCourses->item(lItems.first()->row(), 1);
    return lItem ? lItem->text() : QString();
}

// Selects the first row whose file name matches exactly, case included. Without a match the
// selection stays as it is.
void tCloudCourseList::SelectFileName(const QString& aFileName)
{
    for (int lRow = 0; lRow < fStringGridCourses->rowCount(); ++lRow)
        if (const QTableWidgetItem* lItem = fStringGridCourses->item(lRow, 1); lItem && lItem->text() == aFileName) {
            fStringGridCourses->selectRow(lRow);
            fStringGridCourses->scrollToItem(lItem);
            return;
        }
}

// In manage mode OK is the Close button and stays enabled; in open mode it needs a selected
// course.
void tCloudCourseList::UpdateButtons()
{
    const bool lSelected = !SelectedFileName().isEmpty();
    fButtonOk->setEnabled(fMode == tCloudCourseListMode::clmManage || lSelected);
    fButtonDownload->setEnabled(lSelected);
    fButtonDelete->setEnabled(lSelected);
}

// The column is kept in a field, so later refreshes and showings use the same order.
void tCloudCourseList::SortBy(tCourseProperty aColumn)
{
    fSortColumn = aColumn;
    FillList();
}

void tCloudCourseList::Button_RefreshClick()
{
    // Has to precede FillList, which reads just the cache. Without gCloudSync the cached list is
    // shown again.
    if (gCloudSync)
        gCloudSync->ListTutorsSync();
    FillList();
}

void tCloudCourseList::Button_UploadClick()
{
    QString lFile;
    if (!OSShowFileDialog(this, false, lFile, Text(text::UploadCourseTitle), cCourseFilter,
                          gSettings ? gSettings->GetLastDir(true) : QString()))
        return;
    RememberFolder(lFile);
    if (gCloudSync)
        gCloudSync->PublishTutorSync(lFile);
    // The refresh clears the selection, so the uploaded course is selected after it. The grid
    // holds bare file names: "/home/a/b.tut" is looked up as "b.tut".
    Button_RefreshClick();
    SelectFileName(OSExtractFileName(lFile));
}

void tCloudCourseList::Button_DownloadClick()
{
    const QString lName = SelectedFileName();
    if (lName.isEmpty() || !gCloudSync)
        return;
    // A name from the service joins the cache folder only when it is a plain file name.
    if (!IsCourseFileName(lName)) {
        OSShowMessage(omtAlert, Text(text::CloudCourseBadName, lName));
        return;
    }
    // Goes into the dialog as the suggested name and comes back as the chosen path.
    QString lTarget = OSValidFileName(lName);
    if (!OSShowFileDialog(this, true, lTarget, Text(text::SaveCourseTitle), cCourseFilter,
                          gSettings ? gSettings->GetLastDir(true) : QString()))
        return;
    RememberFolder(lTarget);
    // The synchronisation reports its own failure; an old copy in the cache must not pass for the course.
    if (gCloudSync->DownloadCourseSync(lName) != tWebConnectResult::weNoError)
        return;
    // The download puts the course in the cache folder; the user's file is a decrypted copy of it.
    // An empty cache path and a failed copy give the same message.
    const QString lCached = gPath.AddCloudCachePath(lName, "tCloudCourseList.Button_DownloadClick");
    if (lCached.isEmpty() || !tCourse::CopyDecryptedCourseFile(lCached, lTarget))
        OSShowMessage(omtAlert, Text(text::CloudCourseNotSaved), lTarget);
}

// Deletes the selected course after two hurdles: it must not be in use by a student or a class,
// and the user must confirm.
void tCloudCourseList::Button_DeleteClick()
{
    const QString lName = SelectedFileName();
    if (lName.isEmpty() || !gCloudSync)
        return;
    if (!IsCourseFileName(lName)) {
        OSShowMessage(omtAlert, Text(text::CloudCourseBadName, lName));
        return;
    }
    // Brings the cached users up to date first, since the check for students below reads that
    // cache.
    gCloudSync->DownloadAllModifiedUsersSync();
    const QString lPath = gPath.AddCloudCachePath(lName, "tCloudCourseList.Button_DeleteClick");
    tCloudFilteredUsers lStudents;
    if (gCloudCacheUsers)
        lStudents.FilterList(*gCloudCacheUsers, lPath);
    const std::vector<int> lClasses = gClasses ? gClasses->GetClassesWithAssignedCourse(lPath) : std::vector<int>{};
    // One student or one class is enough to refuse. The message names both groups, with "-" for an
    // empty one.
    if (lStudents.Count() > 0 || !lClasses.empty()) {
        QStringList lNames;
        for (const tCloudCacheUserPtr& lUser : lStudents.Items())
            lNames << lUser->FirstLastName();
        // lClasses can only be filled when gClasses exists, so the pointer is valid in the second
        // branch.
        const QString lClassNames = lClasses.empty() ? "-" : gClasses->GetClassTitles(lClasses);
        const QString lDetail =
            Text(text::CourseStillAssignedDetail, lName) + '\n'
            + OSFormat("%s: %s", gProgStr.StrNoColon(text::CloudClasses), lClassNames) + '\n'
            + OSFormat("%s %s", Text(text::CloudStudentsUsing), lNames.isEmpty() ? QString("-") : lNames.join(", "));
        OSShowMessage(omtGeneral, Text(text::CourseStillAssigned), lDetail);
        return;
    }
    if (OSAskQuestion(omtGeneral, Text(text::AskDeleteCloudCourse, lName), {}, {mbOK, mbCancel}) != mrOk)
        return;
    gCloudSync->DeleteCourseSync(lName);
    Button_RefreshClick();
}

// Clearing first makes Cancel, and closing in manage mode, leave an empty result. OK in open mode
// without a selection disables the button and keeps the list open.
void tCloudCourseList::Button_OkClick(bool aOk)
{
    fSelectedWorkbook.clear();
    if (aOk && fMode == tCloudCourseListMode::clmOpen) {
        fSelectedWorkbook = SelectedFileName();
        if (fSelectedWorkbook.isEmpty()) {
            fButtonOk->setEnabled(false);
            return;
        }
    }
    Hide();
}

void tCloudCourseList::Hide()
{
    fRectangleMain->hide();
    // Takes the panel back from the host, which would otherwise delete it along with its own
    // children. The window action runs last, when fSelectedWorkbook is already set.
    fRectangleMain->setParent(this);
    if (!Check(fShowWindowAction, "_WARNINTERNAL_tCloudCourseList.ShowWindowAction: ShowWindowAction not assigned"))
        return;
    fShowWindowAction(tWindowShowing::wsCloudfileManager, false, tWindowShowingAction::wsaNone, {});
}

void tCloudCourseList::LayoutWindow()
{
    const QRect lArea = fRectangleMain->rect();
    QSize lSize = fRectangleWindow->size();
    // Leaves at least 20 pixels free on each side. In an area of 1000 by 700 the limit is 960 by
    // 660, so a window of 760 by 520 keeps its size and is placed at (120, 90).
    lSize = lSize.boundedTo(lArea.size() - QSize(40, 40));
    fRectangleWindow->setGeometry((lArea.width() - lSize.width()) / 2, (lArea.height() - lSize.height()) / 2,
                                  lSize.width(), lSize.height());
    const int lW = lSize.width();
    const int lH = lSize.height();
    fLabelTitle->setGeometry(24, 16, lW - 100, 36);
    fSkinButtonRefresh->move(lW - 24 - 40, 16);
    fLabelListHeader->setGeometry(24, 60, lW - 48, 22);
    const int lButtonsY = lH - 24 - 40;
    fStringGridCourses->setGeometry(24, 88, lW - 48, lButtonsY - 16 - 88);
    // The last column stretches over what is left. At a window width of 760 the grid is 712 wide
    // and the first two columns get 320 and 213.
    fStringGridCourses->setColumnWidth(0, (lW - 48) * 45 / 100);
    fStringGridCourses->setColumnWidth(1, (lW - 48) * 30 / 100);
    int lX = 24;
    // Hidden buttons take no place; the visible ones follow each other with a gap of 8 pixels.
    for (QPushButton* lButton : {fButtonUpload, fButtonDownload, fButtonDelete})
        if (lButton->isVisible()) {
            lButton->setGeometry(lX, lButtonsY, 150, 40);
            lX += 158;
        }
    fButtonOk->setGeometry(lW - 24 - 120, lButtonsY, 120, 40);
    fButtonCancel->setGeometry(lW - 24 - 248, lButtonsY, 120, 40);
}

// Lays the window out again when the panel is resized, and handles the mouse on the window for
// resizing it by its right or bottom border.
bool tCloudCourseList::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (aObject == fRectangleMain && aEvent->type() == QEvent::Resize)
        LayoutWindow();
    if (aObject != fRectangleWindow)
        return QWidget::eventFilter(aObject, aEvent);
    auto* lMouse = dynamic_cast<QMouseEvent*>(aEvent);
    if (!lMouse)
        return QWidget::eventFilter(aObject, aEvent);
    const QPoint lPos = lMouse->position().toPoint();
    // Measured in the panel's coordinates, because the window itself moves while it is resized.
    const QPoint lGlobal = fRectangleMain->mapFromGlobal(lMouse->globalPosition().toPoint());
    switch (aEvent->type()) {
    case QEvent::MouseMove:
        if (fMouseRefX >= 0 || fMouseRefY >= 0) {
            // The window stays centred: its size is twice the pointer's distance from the centre.
            QSize lSize = fRectangleWindow->size();
            // Example: a window 760 wide in a panel 1000 wide has its right border at 880. A press
            // at 878 stores 878 - 380 = 498; moving to 898 gives 2 * (898 - 498) = 800, and the
            // border moves to 900 with the pointer still 2 pixels from it.
            if (fMouseRefX >= 0)
                lSize.setWidth(2 * (lGlobal.x() - fMouseRefX));
            if (fMouseRefY >= 0)
                lSize.setHeight(2 * (lGlobal.y() - fMouseRefY));
            // Only the size that is dragged must keep within its limits; the other stays as it is.
            const QSize lMax = fRectangleMain->size() - QSize(50, 50);
            // Both limits are exclusive. The upper one is stricter than the margin of 40 in
            // LayoutWindow, so the layout does not cut a size accepted here.
            const auto lFits = [](int aSize, int aMax) { return aSize > cMinSize && aSize < aMax; };
            if (lSize != fRectangleWindow->size() && (fMouseRefX < 0 || lFits(lSize.width(), lMax.width()))
                && (fMouseRefY < 0 || lFits(lSize.height(), lMax.height()))) {
                fRectangleWindow->resize(lSize);
                LayoutWindow();
            }
        } else if (lPos.x() >= fRectangleWindow->width() - cEdge)
            fRectangleWindow->setCursor(Qt::SplitHCursor);
        else if (lPos.y() >= fRectangleWindow->height() - cEdge)
            fRectangleWindow->setCursor(Qt::SplitVCursor);
        else
            fRectangleWindow->unsetCursor();
        return true;
    case QEvent::MouseButtonPress:
        // The cursor shape set by the last move tells which border was taken. The right border is
        // tested first there, so the corner resizes the width.
        if (fRectangleWindow->cursor().shape() == Qt::SplitHCursor)
            fMouseRefX = lGlobal.x() - fRectangleWindow->width() / 2;
        else if (fRectangleWindow->cursor().shape() == Qt::SplitVCursor)
            fMouseRefY = lGlobal.y() - fRectangleWindow->height() / 2;
        return true;
    // -1 marks that no drag is going on; 0 and above count as a drag in MouseMove.
    case QEvent::MouseButtonRelease: fMouseRefX = fMouseRefY = -1; return true;
    default: return QWidget::eventFilter(aObject, aEvent);
    }
}

} // namespace velkora
