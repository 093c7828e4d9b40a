#include "screens/usersresults/UsersResultsFrame.h"

#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/tables/ColumnItem.h"
#include "controls/theme/Theme.h"
#include "courses/assignments/Classes.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/Deferred.h"
#include "screens/TextIds.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "screens/results/ResultReportFrame.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/settings/UserSettings.h"

#include "users/TextIds.h"

#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace velkora {

namespace {

using enum tUserColumnID;

tUsersResultsFrame* gUsersResultsFrame = nullptr;

constexpr int cRowHeight = 36;
constexpr QRgb cNameBlue = 0xFF0066FF;
constexpr tCellMargins cUpper{0, 4, 0, -18};
constexpr tCellMargins cLower{0, 18, 0, -4};
constexpr tCellMargins cBar{15, 23, -15, -6};

int Col(tUserColumnID aColumn)
{
    return Ordinal(aColumn);
}

QLabel* Label(QWidget* aParent, const char* aName, const tTextFont& aFont, QRgb aColor)
{
    QLabel* lLabel = CreateLabel(aParent, {}, aFont, aColor);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    return lLabel;
}

/// One student's figures of the selected place; with a lesson also a score per question.
class tUserListBoxItem : public tCustomListBoxItem {
public:
    tUserListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns, tCloudCacheUserPtr aUser)
        : tCustomListBoxItem(aList, std::move(aColumns))
        , fUser(std::move(aUser))
    {
        SetHeight(cRowHeight);
    }

    tCloudCacheUser& User() const { return *fUser; }

    void Update(const tVMUsersResults& aModel)
    {
        TextFields.clear();
        ProcentBars.clear();
        const QRgb lText = 0xFF202020;
        TextFields.push_back({.Column = Col(uclName),
                              .Text = QString("%1 (%2)").arg(fUser->FirstLastName(), fUser->CloudUsername()),
                              .FontSize = 17,
                              .Color = lText});
        const tSelectedResultValues lValues = tVMUsersResults::Values(*fUser);
        const auto lUpper = [&](tUserColumnID aColumn, const QString& aText) {
            TextFields.push_back(
                {.Column = Col(aColumn), .Text = aText, .FontSize = 12, .Color = lText, .Margins = cUpper});
        };
        lUpper(uclCompletedLessons, lValues.CompletedLessons);
        lUpper(uclPassedLessons, lValues.PassedLessons);
        lUpper(uclTrainingTime, lValues.TrainingTime);
        lUpper(uclScoreBest, lValues.BestScore);
        lUpper(uclScoreAll, lValues.ScoreAll);
        TextFields.push_back(
            {.Column = Col(uclAttempts), .Text = lValues.Attempts, .FontSize = 13, .Color = lText, .Margins = cUpper});
        TextFields.push_back({.Column = Col(uclAttempts),
                              .Text = lValues.AttemptsSecondLine,
                              .FontSize = 11,
                              .Color = 0xFF808080,
                              .Margins = cLower});
        const auto lBar = [&](tUserColumnID aColumn, double aValue, QRgb aColor) {
            ProcentBars.push_back(
                {.Column = Col(aColumn), .Value = static_cast<int>(aValue), .FrontColor = aColor, .Margins = cBar});
        };
        lBar(uclCompletedLessons, lValues.CompletedPercent, cNameBlue);
        lBar(uclPassedLessons, lValues.PassedPercent, cNameBlue);
        lBar(uclScoreBest, lValues.BestScorePercent, 0);
        lBar(uclScoreAll, lValues.ScoreAllPercent, 0);
        const std::vector<double> lDetails = aModel.DetailPercents(*fUser);
        for (std::size_t lIndex = 0; lIndex < lDetails.size(); ++lIndex) {
            if (lDetails[lIndex] < 0)
                continue;
            const int lColumn = Col(uclDetailResults) + static_cast<int>(lIndex);
            TextFields.push_back({.Column = lColumn,
                                  .Text = QString("%1 %").arg(lDetails[lIndex], 0, 'f', 0),
                                  .FontSize = 12,
                                  .Color = lText,
                                  .HorizAlign = Qt::AlignHCenter,
                                  .Margins = cUpper});
            lBar(static_cast<tUserColumnID>(lColumn), lDetails[lIndex], 0);
        }
        Repaint();
    }

private:
    tCloudCacheUserPtr fUser;
};

/// The average and median of every column of figures over the listed students.
class tUserStatisticsListBoxItem : public tCustomListBoxItem {
public:
    tUserStatisticsListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns)
        : tCustomListBoxItem(aList, std::move(aColumns))
    {
        SetHeight(cRowHeight - 6);
        BackgroundColor = 0xFFDDDDDD;
        AllowHover = false;
    }

    void Update(const tUserColumnStatistics& aStatistics)
    {
        TextFields.clear();
        const auto lFormat = [](int aColumn, double aValue) {
            if (aValue < 0)
                return QString("-");
            if (aColumn == Col(uclTrainingTime))
                return OSFormatDuration(aValue);
            const QString lText = QString::asprintf("%5.1f", aValue).trimmed();
            return aColumn == Col(uclScoreBest) || aColumn == Col(uclScoreAll) ? lText + "%" : lText;
        };
        for (int lColumn = Col(uclCompletedLessons); lColumn <= Col(uclScoreAll); ++lColumn) {
            const auto lIndex = static_cast<std::size_t>(lColumn);
            TextFields.push_back({.Column = lColumn,
                                  .Text = QString("%1: %2").arg(velkora::Text(text::StatisticsAverage),
                                                                lFormat(lColumn, aStatistics.Average[lIndex])),
                                  .FontSize = 11,
                                  .Color = 0xFF202020,
                                  .Margins = {0, 2, 0, -14}});
            TextFields.push_back({.Column = lColumn,
                                  .Text = QString("%1: %2").arg(velkora::Text(text::StatisticsMedian),
                                                                lFormat(lColumn, aStatistics.Median[lIndex])),
                                  .FontSize = 11,
                                  .Color = 0xFF202020,
                                  .Margins = {0, 15, 0, -1}});
        }
        Repaint();
    }
};

} // namespace

tUsersResultsFrame& tUsersResultsFrame::CreateShow(QWidget& aHost, tShowWindowAction aShowWindowAction)
{
    if (!gUsersResultsFrame)
        gUsersResultsFrame = new tUsersResultsFrame(tMainForm::Instance());
    tUsersResultsFrame& lFrame = *gUsersResultsFrame;
    lFrame.fShowWindowAction = std::move(aShowWindowAction);
    lFrame.fRectangleMain->setParent(&aHost);
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    ++lFrame.fIsUpdating;
    if (lFrame.fShowWindowAction)
        lFrame.fShowWindowAction(tWindowShowing::wsStudentResults, true, tWindowShowingAction::wsaNone, {});
    gCloudCacheUsers->LoadAccountUsers(gCloudCacheUsers->LoadedAccountName());
    if (gSettings && LoginUser())
        lFrame.fModel.TakeSettings(gSettings->D.TeacherView, LoginUser()->EnrolledClasses);
    const bool lOnline = lFrame.fModel.IsOnline();
    const QString lTitle = gProgStr.Str(text::MenuStudentsResults);
    lFrame.fLabelTitle->setText(lOnline ? lTitle : lTitle + " - [" + Text(text::CloudOffline).toUpper() + "]");
    lFrame.fSkinButtonRefresh->setVisible(lOnline);
    lFrame.FillClasses();
    lFrame.ParentPositionChanged(aHost.rect());
    --lFrame.fIsUpdating;
    lFrame.Rebuild();
    return lFrame;
}

tUsersResultsFrame* tUsersResultsFrame::Instance()
{
    return gUsersResultsFrame;
}

tUsersResultsFrame::tUsersResultsFrame(QWidget* aOwner)
    : QWidget(aOwner)
    , fColumns(std::make_shared<tListBoxDetailColumns>(std::vector<int>{260, 180, 180, 100, 170, 100, 170, 100}, 0,
                                                       true, cRowHeight))
{
    setObjectName("tUsersResultsFrame");
    hide();
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fColumns->GetItem(lColumn).AllowClick = true;
    fColumns->GetItem(Col(uclDetailResults)).AllowClick = false;
    fColumns->SetSortingColumnID(Col(uclName));
    fColumns->OnColumnClicked = [this](int aColumn) {
        // Sorting rebuilds the rows, so it waits until the click on the header is over.
        RunDelayed(10, this, [this, aColumn] {
            fModel.SortBy(static_cast<tUserColumnID>(aColumn), fColumns->SortingReversed());
            FillRows();
        });
    };
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, 0xFFF4F4F4);

    fRectangleTopNavigation = new QWidget(fRectangleMain);
    fRectangleTopNavigation->setObjectName("Rectangle_TopNavigation");
    SetBackgroundColor(*fRectangleTopNavigation, 0xFF1A1B23);
    fLabelTitle = Label(fRectangleTopNavigation, "Label_Title", TitleFont(24), 0xFFFFFFFF);
    fLabelTitle->setAlignment(Qt::AlignCenter);
    fSkinButtonHome = new tCtrlSkinBtnIcon(fRectangleTopNavigation);
    fSkinButtonHome->setObjectName("SkinButton_Home");
    fSkinButtonHome->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonHome->SetVectorSymbolID(tVectorSymbolID::vsCircleArrowBack);
    fSkinButtonHome->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fSkinButtonHome->SetVectorSymbolOffset(14, 0);
    fSkinButtonHome->resize(140, 48);
    fSkinButtonHome->OnClick = [this] { SkinButton_HomeClick(); };

    fSkinButtonHelp = new tCtrlSkinBtnIcon(fRectangleTopNavigation);
    fSkinButtonHelp->setObjectName("SkinButton_Help");
    fSkinButtonHelp->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonHelp->SetVectorSymbolID(tVectorSymbolID::vsCircleQuestionMark);
    fSkinButtonHelp->resize(48, 48);
    fSkinButtonHelp->OnClick = [this] {
        if (fShowWindowAction)
            tInfoLayerFrame::CreateShow(*fRectangleMain, fShowWindowAction);
    };

    fRectangleToolbar = new QWidget(fRectangleMain);
    fRectangleToolbar->setObjectName("Rectangle_Toolbar");
    SetBackgroundColor(*fRectangleToolbar, 0xFF2A2B33);
    fLabelStudents = Label(fRectangleToolbar, "Label_Students", {13}, 0xFFC0C0C0);
    fComboBoxClasses = new tCtrlComboBox(fRectangleToolbar);
    fComboBoxClasses->setObjectName("ComboBox_Classes");
    fComboBoxClasses->OnChanged = [this] {
        if (fIsUpdating > 0)
            return;
        const int lID = fComboBoxClasses->GetSelectedID();
        fModel.SetSelectedClassID(lID);
        Rebuild();
    };
    fLabelResults = Label(fRectangleToolbar, "Label_Results", {13}, 0xFFC0C0C0);
    fComboBoxRootElements = new tCtrlComboBox(fRectangleToolbar);
    fComboBoxRootElements->setObjectName("ComboBox_RootElements");
    fComboBoxRootElements->OnChanged = [this] {
        if (fIsUpdating == 0)
            SelectRootAt(fComboBoxRootElements->ItemIndex());
    };
    fLabelShowingResultsTitle = Label(fRectangleToolbar, "Label_ShowingResultsTitle", {12}, 0xFFC0C0C0);
    fLabelShowingResultsFor = Label(fRectangleToolbar, "Label_ShowingResultsFor", {14}, 0xFFFFFFFF);
    fLabelDateRange = Label(fRectangleToolbar, "Label_DateRange", {12}, 0xFFC0C0C0);
    fComboBoxDateRange = new tCtrlComboBox(fRectangleToolbar);
    fComboBoxDateRange->setObjectName("ComboBox_DateRange");
    fComboBoxDateRange->OnChanged = [this] {
        if (fIsUpdating > 0 || fComboBoxDateRange->ItemIndex() < 0)
            return;
        fModel.SetDateRange(fComboBoxDateRange->GetSelectedID());
        ShowDateRange();
        FillRows();
    };
    const auto lDateEdit = [this](const char* aName, bool aFrom) {
        auto* lEdit = new QDateEdit(fRectangleToolbar);
        lEdit->setObjectName(aName);
        lEdit->setCalendarPopup(true);
        connect(lEdit, &QDateEdit::dateChanged, this, [this, aFrom] { DateEditChange(aFrom); });
        return lEdit;
    };
    fDateEditFrom = lDateEdit("DateEdit_From", true);
    fLabelDash = Label(fRectangleToolbar, "Label_Dash", {14}, 0xFFFFFFFF);
    fLabelDash->setText("-");
    fDateEditTo = lDateEdit("DateEdit_To", false);
    for (QWidget* lWidget :
         std::initializer_list<QWidget*>{fLabelDateRange, fComboBoxDateRange, fDateEditFrom, fLabelDash, fDateEditTo})
        lWidget->hide();
    fSkinButtonReport = new tCtrlSkinBtn(fRectangleToolbar);
    fSkinButtonReport->setObjectName("SkinButton_Report");
    fSkinButtonReport->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonRefresh = new tCtrlSkinBtn(fRectangleToolbar);
    fSkinButtonRefresh->setObjectName("SkinButton_Refresh");
    fSkinButtonRefresh->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    if (gAssetContainer) {
        fSkinButtonReport->SetIconImage(gAssetContainer->GetBitmap("AID_Report"));
        fSkinButtonRefresh->SetIconImage(gAssetContainer->GetBitmap("AID_Refresh"));
    }
    fSkinButtonReport->SetIconImageScaling(0.5);
    fSkinButtonRefresh->SetIconImageScaling(0.5);
    fSkinButtonReport->resize(40, 40);
    fSkinButtonRefresh->resize(40, 40);
    fSkinButtonReport->OnClick = [this] { SkinButton_ReportClick(); };
    fSkinButtonRefresh->OnClick = [this] {
        if (fIsUpdating > 0)
            return;
        SetBusy(true);
        fModel.Refresh(QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier));
        SetBusy(false);
        FillClasses();
        FillRootElements();
    };

    fRectangleListbox = new QWidget(fRectangleMain);
    fRectangleListbox->setObjectName("Rectangle_Listbox");
    SetBackgroundColor(*fRectangleListbox, 0xFFF4F4F4);
    fListBoxUsers = new tListBox(fRectangleListbox);
    fListBoxUsers->setObjectName("ListBox_Users");
    fListBoxUsers->SetDefaultItemStyle(tListItemStyle::ListBoxItemWhiteStyle);
    fListBoxUsers->OnItemDblClick = [this](tListBoxItem& aItem) {
        if (auto* lRow = dynamic_cast<tUserListBoxItem*>(&aItem))
            ShowAllResultsForUser(lRow->User());
    };
    fPopupMenuUser = new QMenu(this);
    fPopupMenuUser->setObjectName("PopupMenu_User");
    QAction* lViewAll = fPopupMenuUser->addAction(QString());
    lViewAll->setObjectName("MenuItem_ViewAllResults");
    connect(lViewAll, &QAction::triggered, this, [this] {
        if (auto* lRow = dynamic_cast<tUserListBoxItem*>(fListBoxUsers->Selected()))
            ShowAllResultsForUser(lRow->User());
    });
    fListBoxUsers->OnItemMouseDown = [this](tListBoxItem& aItem, Qt::MouseButton aButton) {
        if (aButton != Qt::RightButton || !dynamic_cast<tUserListBoxItem*>(&aItem))
            return;
        fListBoxUsers->SetSelected(&aItem);
        fPopupMenuUser->popup(QCursor::pos());
    };
    fListBoxUsers->OnResize = [this] { tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxUsers); };
    fRectangleLessons = new QWidget(fRectangleListbox);
    fRectangleLessons->setObjectName("Rectangle_Lessons");
    SetBackgroundColor(*fRectangleLessons, 0xFF8D8D8D);
    fTreeViewLesson = new QTreeWidget(fRectangleLessons);
    fTreeViewLesson->setObjectName("TreeView_Lesson");
    fTreeViewLesson->setHeaderHidden(true);
    connect(fTreeViewLesson, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (fIsUpdating == 0 && aItem)
            SelectLesson(aItem->data(0, Qt::UserRole).toUInt());
    });

    gProgStr.AddNotifyMeOnLoad(
        this,
        [this] {
            fLabelStudents->setText(Text(text::StudentsOfClass));
            fLabelResults->setText(Text(text::ResultsChoice) + gProgStr.GetColon());
            fLabelShowingResultsTitle->setText(Text(text::ShowingResultsFor));
            fSkinButtonReport->setToolTip(Text(text::MenuReport));
            fSkinButtonRefresh->setToolTip(Text(text::Refresh));
            fSkinButtonHome->SetText(Text(text::HomeButton));
            fLabelDateRange->setText(Text(text::DateRange));
            fPopupMenuUser->actions().front()->setText(Text(text::ViewAllResults));
            ++fIsUpdating;
            const int lIndex = fComboBoxDateRange->ItemIndex();
            fComboBoxDateRange->Clear();
            fComboBoxDateRange->AddItem(Text(text::AllTime), tFilterSettings::cAllTime);
            fComboBoxDateRange->AddItem(Text(text::LastYear), -365);
            fComboBoxDateRange->AddItem(Text(text::LastMonth), -30);
            fComboBoxDateRange->AddItem(Text(text::LastWeek), -7);
            fComboBoxDateRange->AddItem(Text(text::RangeToday), 0);
            fComboBoxDateRange->AddItem(Text(text::CustomRange), tVMUsersResults::cCustomDateRange);
            if (lIndex >= 0)
                fComboBoxDateRange->SetItemIndex(lIndex);
            --fIsUpdating;
            for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
                fColumns->SetColumnTitle(lColumn, GetUserColumnCaption(static_cast<tUserColumnID>(lColumn)));
        },
        "tUsersResultsFrame");
}

tUsersResultsFrame::~tUsersResultsFrame()
{
    gProgStr.RemoveNotify(this);
    if (gUsersResultsFrame == this)
        gUsersResultsFrame = nullptr;
}

void tUsersResultsFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    LayoutPanel();
}

void tUsersResultsFrame::ReturnPanel()
{
    if (tResultReportFrame* lReport = tResultReportFrame::Instance(); lReport && lReport->MainPanel().isVisible())
        lReport->ReturnPanel();
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

void tUsersResultsFrame::LayoutPanel()
{
    const int lW = fRectangleMain->width();
    const int lH = fRectangleMain->height();
    fRectangleTopNavigation->setGeometry(0, 0, lW, 56);
    fSkinButtonHome->move(8, 4);
    fSkinButtonHelp->move(lW - 56, 4);
    fLabelTitle->setGeometry(160, 0, lW - 320, 56);
    fRectangleToolbar->setGeometry(0, 56, lW, 76);
    fLabelStudents->setGeometry(14, 6, 240, 18);
    fComboBoxClasses->setGeometry(14, 28, 240, 32);
    fLabelResults->setGeometry(270, 6, 260, 18);
    fComboBoxRootElements->setGeometry(270, 28, 260, 32);
    fSkinButtonReport->move(546, 24);
    fSkinButtonRefresh->move(590, 24);
    int lLeft = fSkinButtonRefresh->geometry().right() + 14;
    if (!fComboBoxDateRange->isHidden()) {
        fLabelDateRange->setGeometry(lLeft, 6, 150, 18);
        fComboBoxDateRange->setGeometry(lLeft, 28, 150, 32);
        lLeft += 164;
        if (!fDateEditFrom->isHidden()) {
            fDateEditFrom->setGeometry(lLeft, 28, 120, 32);
            fLabelDash->setGeometry(lLeft + 124, 28, 12, 32);
            fDateEditTo->setGeometry(lLeft + 140, 28, 120, 32);
            lLeft += 274;
        }
    }
    fLabelShowingResultsTitle->setGeometry(lLeft, 6, lW - lLeft - 14, 18);
    fLabelShowingResultsFor->setGeometry(lLeft, 28, lW - lLeft - 14, 32);
    fRectangleListbox->setGeometry(0, 132, lW, lH - 132);
    const int lLessonsWidth = fRectangleLessons->isVisible() ? 240 : 0;
    fListBoxUsers->setGeometry(0, 0, lW - lLessonsWidth, lH - 132);
    fRectangleLessons->setGeometry(lW - lLessonsWidth, 0, lLessonsWidth, lH - 132);
    fTreeViewLesson->setGeometry(6, 6, std::max(0, lLessonsWidth - 12), std::max(0, lH - 144));
}

void tUsersResultsFrame::ShowDateRange()
{
    const bool lShow = fModel.ShowsDateRange();
    for (QWidget* lWidget : std::initializer_list<QWidget*>{fLabelDateRange, fComboBoxDateRange})
        lWidget->setVisible(lShow);
    const tFilterSettings& lFilter = fModel.Filter();
    ++fIsUpdating;
    if (lFilter.UsesCustomDateRange())
        fComboBoxDateRange->SelectItemByID(tVMUsersResults::cCustomDateRange);
    else
        fComboBoxDateRange->SelectItemByID(lFilter.DaysBack() <= tFilterSettings::cAllTime ? tFilterSettings::cAllTime
                                                                                           : lFilter.DaysBack());
    const bool lDates = lShow && (lFilter.UsesCustomDateRange() || lFilter.DaysBack() > tFilterSettings::cAllTime);
    if (lDates) {
        fDateEditFrom->setDate(
            ToQDateTime(lFilter.UsesCustomDateRange() ? lFilter.CustomFromDate() : lFilter.EffectiveFromDate()).date());
        fDateEditTo->setDate(
            ToQDateTime(lFilter.UsesCustomDateRange() ? lFilter.CustomToDate() : lFilter.EffectiveToDate() - 1).date());
    }
    --fIsUpdating;
    for (QWidget* lWidget : std::initializer_list<QWidget*>{fDateEditFrom, fLabelDash, fDateEditTo})
        lWidget->setVisible(lDates);
    LayoutPanel();
}

void tUsersResultsFrame::DateEditChange(bool aFromChanged)
{
    if (fIsUpdating > 0)
        return;
    fModel.SetCustomDates(fDateEditFrom->date(), fDateEditTo->date(), aFromChanged);
    ShowDateRange();
    FillRows();
}

void tUsersResultsFrame::SetBusy(bool aBusy)
{
    if (aBusy) {
        fSkinButtonRefresh->hide();
        fListBoxUsers->setCursor(Qt::WaitCursor);
    } else {
        fListBoxUsers->unsetCursor();
        fSkinButtonRefresh->setVisible(fModel.IsOnline());
    }
}

void tUsersResultsFrame::Rebuild()
{
    if (fIsUpdating > 0)
        return;
    SetBusy(true);
    fModel.Rebuild();
    SetBusy(false);
    FillRootElements();
}

void tUsersResultsFrame::FillClasses()
{
    ++fIsUpdating;
    fComboBoxClasses->Clear();
    fComboBoxClasses->AddItem(tClasses::GetStudentsNotInClassStr(), cStudentsNotInClass);
    if (gClasses && LoginUser())
        for (const tClassInfo& lClass : gClasses->GetVisibleClassList(LoginUser()->EnrolledClasses))
            fComboBoxClasses->AddItem(lClass.Name, lClass.ClassID);
    if (fModel.SelectedClassID() >= cStudentsNotInClass)
        fComboBoxClasses->SelectItemByID(fModel.SelectedClassID());
    --fIsUpdating;
}

void tUsersResultsFrame::FillRootElements()
{
    ++fIsUpdating;
    fRootChoices = fModel.RootChoices();
    fComboBoxRootElements->Clear();
    int lSelected = -1;
    for (int lIndex = 0; lIndex < static_cast<int>(fRootChoices.size()); ++lIndex) {
        fComboBoxRootElements->AddItem(fRootChoices[static_cast<std::size_t>(lIndex)].Text, lIndex);
        if (fRootChoices[static_cast<std::size_t>(lIndex)].Root
            && fRootChoices[static_cast<std::size_t>(lIndex)].Root == fModel.Merged().GetSelectedRootItem())
            lSelected = lIndex;
    }
    if (lSelected >= 0)
        fComboBoxRootElements->SetItemIndex(lSelected);
    --fIsUpdating;
    FillLessonTree();
    FillRows();
}

void tUsersResultsFrame::SelectRootAt(int aIndex)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(fRootChoices.size()))
        return;
    tMergedRootItem* lRoot = fRootChoices[static_cast<std::size_t>(aIndex)].Root;
    if (!lRoot) {
        // A heading: the selection stays where it was.
        FillRootElements();
        return;
    }
    if (tResultReportFrame* lReport = tResultReportFrame::Instance(); lReport && lReport->MainPanel().isVisible())
        lReport->ReturnPanel();
    fModel.SelectRoot(lRoot);
    FillLessonTree();
    FillRows();
}

void tUsersResultsFrame::FillLessonTree()
{
    ++fIsUpdating;
    fTreeViewLesson->clear();
    const tMergedRootItem* lRoot = fModel.Merged().GetSelectedRootItem();
    const std::function<void(QTreeWidgetItem*, const tMergedSubItem&)> lAdd = [&](QTreeWidgetItem* aParent,
                                                                                  const tMergedSubItem& aSub) {
        auto* lItem = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(fTreeViewLesson);
        lItem->setText(0, aSub.Title);
        lItem->setData(0, Qt::UserRole, aSub.Tag);
        for (const tMergedSubItem& lSub : aSub.SubItems)
            lAdd(lItem, lSub);
    };
    if (lRoot && !lRoot->SubItems.empty()) {
        auto* lTop = new QTreeWidgetItem(fTreeViewLesson);
        lTop->setText(0, QString("%1 (%2)").arg(Text(text::CourseOverview), lRoot->Title));
        lTop->setData(0, Qt::UserRole, tEncodedIDsHelper::cNoPlace);
        for (const tMergedSubItem& lSub : lRoot->SubItems)
            lAdd(lTop, lSub);
        fTreeViewLesson->expandAll();
        fTreeViewLesson->setCurrentItem(lTop);
    }
    fRectangleLessons->setVisible(lRoot && !lRoot->SubItems.empty());
    --fIsUpdating;
    LayoutPanel();
}

void tUsersResultsFrame::SelectLesson(std::uint32_t aTag)
{
    if (aTag == tEncodedIDsHelper::cNoPlace)
        fModel.SelectRoot(fModel.Merged().GetSelectedRootItem());
    else
        fModel.SelectSub(aTag);
    FillRows();
}

void tUsersResultsFrame::FillRows()
{
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fColumns->SetColumnVisible(lColumn, fModel.IsColumnVisible(static_cast<tUserColumnID>(lColumn)));
    fColumns->SetColumnVisible(Col(uclDetailResults), fModel.DetailIDs().Count() > 0);
    fListBoxUsers->Clear();
    QStringList lDetailTitles;
    for (const tDetailedResultID& lID : fModel.DetailIDs().Items())
        lDetailTitles << lID.Name;
    auto* lHeader = new tColumnHeaderListBoxItem(*fListBoxUsers, fColumns, lDetailTitles, -16);
    const std::vector<tCloudCacheUserPtr>& lUsers = fModel.Users().Items();
    lHeader->SetSubItemCount(static_cast<int>(lUsers.size()));
    int lIndex = 0;
    for (const tCloudCacheUserPtr& lUser : lUsers) {
        auto* lRow = new tUserListBoxItem(*fListBoxUsers, fColumns, lUser);
        lRow->Update(fModel);
        lHeader->SetSubItem(lIndex++, lRow);
    }
    if (!lUsers.empty())
        (new tUserStatisticsListBoxItem(*fListBoxUsers, fColumns))->Update(fModel.Statistics());
    fLabelShowingResultsFor->setText(fModel.ShowingResultsFor());
    if (!fComboBoxDateRange->isHidden() != fModel.ShowsDateRange())
        ShowDateRange();
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxUsers);
}

void tUsersResultsFrame::ShowAllResultsForUser(tCloudCacheUser& aUser)
{
    const std::unique_ptr<tShowSpecificUserResults> lRequest = fModel.StudentRequest(aUser);
    if (!Check(lRequest != nullptr, "tUsersResultsFrame.ListBox_UsersItemDblClick: lOrganizedResults not assigned"))
        return;
    if (Check(static_cast<bool>(ShowUserDataEvent),
              "_WARNINTERNAL_tUsersResultsFrame.ShowAllResultsForUser: ShowUserDataEvent not assigned"))
        ShowUserDataEvent(*lRequest);
    fModel.ApplyFilter();
}

void tUsersResultsFrame::SkinButton_ReportClick()
{
    tResultReportFrame* lReport = tResultReportFrame::Instance();
    if (lReport && lReport->MainPanel().isVisible() && lReport->MainPanel().parentWidget() == fRectangleMain) {
        lReport->ReturnPanel();
        return;
    }
    tResultReportFrame& lPanel = tResultReportFrame::CreateShow(*fRectangleMain, fModel.ReportData());
    lPanel.MainPanel().move(fSkinButtonReport->mapTo(fRectangleMain, QPoint(0, fSkinButtonReport->height())).x(),
                            fRectangleToolbar->geometry().bottom());
    lPanel.MainPanel().raise();
}

void tUsersResultsFrame::SkinButton_HomeClick()
{
    if (gSettings)
        fModel.StoreSettings(gSettings->D.TeacherView);
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsStudentResults, false, tWindowShowingAction::wsaNone, {});
}

} // namespace velkora
