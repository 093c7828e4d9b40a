/*
 * Shows a teacher the results of one class as a table of students, with a choice of course or
 * activity, a tree of its lessons and a date range. The model holds the selection and the figures;
 * handlers pass a choice to it and then refill the widgets from it. Rebuild and Refresh lead to
 * FillRootElements, which goes on to FillLessonTree and FillRows. fIsUpdating is raised while code
 * changes the controls or fetches data, and handlers that see it raised do nothing. One frame is
 * kept, and its panel is lent to a host from CreateShow until ReturnPanel.
 */
#include "screens/usersresults/UsersResultsFrame.h"

#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/meters/BusyIndicator.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/tables/ColumnItem.h"
#include "controls/theme/Theme.h"
#include "courses/assignments/Classes.h"
#include "dialogs/HelpTopics.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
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
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velkora {

namespace {

using enum tUserColumnID;

// Set by the first CreateShow and cleared by the destructor, so a later CreateShow can make a new
// frame.
tUsersResultsFrame* gUsersResultsFrame = nullptr;

constexpr int cRowHeight = 36;
constexpr QRgb cNameBlue = 0xFF0066FF;
// Insets within a row 36 high, where the right and bottom ones are negative. The upper text runs
// from 4 to 18, the lower one from 18 to 32 and the bar from 23 to 30, so a cell can hold the
// upper text with either a second line or a bar below it, but not both.
constexpr tCellMargins cUpper{0, 4, 0, -18};
constexpr tCellMargins cLower{0, 18, 0, -4};
constexpr tCellMargins cBar{15, 23, -15, -6};
constexpr int cLessonsWidth = 240;
constexpr int cLessonsMinWidth = 160;
constexpr int cToolbarHeight = 76;
constexpr int cTopNavigationHeight = 56;

/// What the help overlay says of the columns of figures; the name needs none.
constexpr std::array<std::pair<tUserColumnID, int>, 7> cColumnHelp{{{uclCompletedLessons, text::HelpColumnCompleted},
                                                                    {uclPassedLessons, text::HelpColumnPassed},
                                                                    {uclTrainingTime, text::HelpColumnTrainingTime},
                                                                    {uclScoreBest, text::HelpColumnBestScore},
                                                                    {uclAttempts, text::HelpColumnAttempts},
                                                                    {uclScoreAll, text::HelpColumnScoreAll},
                                                                    {uclDetailResults, text::HelpColumnQuestions}}};

// The ordinals double as column positions. Loops below run from 0 up to uclDetailResults, so the
// fixed columns have to come before it in the enum, and question n, counted from 0, uses the
// position uclDetailResults + n.
int Col(tUserColumnID aColumn)
{
    return Ordinal(aColumn);
}

// Plain text, because names of people and classes are shown here: a QLabel left to itself would
// take a name that looks like markup for rich text.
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
    // aUser must not be null, as Update and User dereference it without a test.
    tUserListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns, tCloudCacheUserPtr aUser)
        : tCustomListBoxItem(aList, std::move(aColumns))
        , fUser(std::move(aUser))
    {
        SetHeight(cRowHeight);
    }

    tCloudCacheUser& User() const { return *fUser; }

    // Starts from empty fields and bars, so a repeated call replaces the figures and does not
    // stack them on the old ones.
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
        // The cast drops the fraction: 66.7 percent draws a bar of 66, while the text of a
        // question column rounds it to "67 %".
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
            // A negative value means that there is no score for this question. The cell stays
            // empty and the others keep their places, as the column follows from the index: with
            // question 2 skipped, question 3 still goes to uclDetailResults + 3.
            if (lDetails[lIndex] < 0)
                continue;
            const int lColumn = Col(uclDetailResults) + static_cast<int>(lIndex);
            TextFields.push_back({.Column = lColumn,
                                  .Text = QString("%1 %").arg(lDetails[lIndex], 0, 'f', 0),
                                  .FontSize = 12,
                                  .Color = lText,
                                  .HorizAlign = Qt::AlignHCenter,
                                  .Margins = cUpper});
            // The number may lie beyond the last named column. That does no harm, as lBar just
            // turns it back into an int.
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
    // Slightly lower than a student's row, and without hover, as nothing can be opened from it.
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
        // A negative value stands for no figure and gives "-". A score of 7.5 becomes "7.5%", an
        // attempt count of 7.5 stays "7.5", and training time is written as a duration.
        const auto lFormat = [](int aColumn, double aValue) {
            if (aValue < 0)
                return QString("-");
            if (aColumn == Col(uclTrainingTime))
                return OSFormatDuration(aValue);
            const QString lText = QString::asprintf("%5.1f", aValue).trimmed();
            return aColumn == Col(uclScoreBest) || aColumn == Col(uclScoreAll) ? lText + "%" : lText;
        };
        // The name has no figures, and the question columns after uclScoreAll are not averaged.
        // The column's ordinal is also its index in Average and Median, without an offset.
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

// Can be called again while the frame exists: it moves the panel to the new host and takes over
// the new window action. The controls are filled at once, and the figures follow in RefreshOnShow,
// either from the callback of the window action or directly when there is none.
tUsersResultsFrame& tUsersResultsFrame::CreateShow(QWidget& aHost, tShowWindowAction aShowWindowAction)
{
    if (!gUsersResultsFrame)
        gUsersResultsFrame = new tUsersResultsFrame(tMainForm::Instance());
    tUsersResultsFrame& lFrame = *gUsersResultsFrame;
    lFrame.fShowWindowAction = std::move(aShowWindowAction);
    lFrame.fRectangleMain->setParent(&aHost);
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    // Filling the boxes would otherwise set off their handlers and start a rebuild. It also keeps
    // LoadTexts from refilling the boxes, which is done below in its proper order.
    ++lFrame.fIsUpdating;
    // Without settings or a logged-in user the model keeps the selection that it had.
    if (gSettings && LoginUser())
        lFrame.fModel.TakeSettings(gSettings->D.TeacherView, LoginUser()->EnrolledClasses);
    // A logout keeps the class and the dates, as Home does.
    lFrame.EndLogoutHandler();
    // The flag goes with the registration. A former handler has just been taken off, so showing
    // the screen twice without a click on Home does not leave two of them.
    lFrame.fLogoutHandlerAdded = true;
    tGUINotify::AddNotifyEvent(
        lFrame.fLogoutHandler,
        [&lFrame](tGUINotifyEventType aType) {
            if (aType == tGUINotifyEventType::gnyBeforeLogOut)
                lFrame.StoreSettings();
        },
        "tUsersResultsFrame.CreateShow");
    lFrame.fSkinButtonRefresh->setVisible(lFrame.fModel.IsOnline());
    lFrame.fLabelShowingResultsFor->clear();
    lFrame.LoadTexts();
    lFrame.FillClasses();
    lFrame.ParentPositionChanged(aHost.rect());
    // Has to come before the refresh, since RefreshOnShow returns at once while the count is above
    // zero.
    --lFrame.fIsUpdating;
    // The students are fetched once the screen has slid in.
    if (lFrame.fShowWindowAction)
        lFrame.fShowWindowAction(tWindowShowing::wsStudentResults, true, tWindowShowingAction::wsaEvent,
                                 [&lFrame] { lFrame.RefreshOnShow(); });
    else
        lFrame.RefreshOnShow();
    return lFrame;
}

tUsersResultsFrame* tUsersResultsFrame::Instance()
{
    return gUsersResultsFrame;
}

// Builds the widgets once, mostly without texts, which LoadTexts supplies at each showing and each
// change of language. The frame itself stays hidden; what the user sees is fRectangleMain, which
// moves into the host.
tUsersResultsFrame::tUsersResultsFrame(QWidget* aOwner)
    : QWidget(aOwner)
    , fColumns(std::make_shared<tListBoxDetailColumns>(std::vector<int>{260, 180, 180, 100, 170, 100, 170, 100}, 0,
                                                       true, cRowHeight))
{
    setObjectName("tUsersResultsFrame");
    hide();
    // The fixed columns can be sorted by a click on their heading, the question columns cannot.
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fColumns->GetItem(lColumn).AllowClick = true;
    fColumns->GetItem(Col(uclDetailResults)).AllowClick = false;
    fColumns->SetSortingColumnID(Col(uclName));
    fColumns->RowSeperatorColor = 0xFFDDDDDD;
    // The label that names the results starts no further left than the right edge of the name
    // column, so a new width needs a new layout. Until the splitter exists, LayoutPanel would
    // reach for widgets that are not made yet.
    fColumns->OnColumnWidthChanged = [this] {
        if (fSplitterLessons)
            LayoutPanel();
    };
    for (const auto& [lColumn, lHelp] : cColumnHelp)
        fColumns->GetItem(Col(lColumn)).HelpTopicStrID = lHelp;
    // Stopped before the work starts, not after it, so that a request made during the work can
    // start the timer again and is not cancelled.
    fTimerDelayFunction.OnTimer = [this] {
        fTimerDelayFunction.Stop();
        RunDelayFunction();
    };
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
    fSkinButtonHome = CreateSymbolButton(fRectangleTopNavigation, "SkinButton_Home", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleArrowBack, {140, 48});
    fSkinButtonHome->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fSkinButtonHome->SetVectorSymbolOffset(14, 0);
    fSkinButtonHome->OnClick = [this] { SkinButton_HomeClick(); };

    fSkinButtonHelp = CreateSymbolButton(fRectangleTopNavigation, "SkinButton_Help", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleQuestionMark, {48, 48});
    // The help layer needs the window action to show itself; without one the button does nothing.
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
        // The model learns of the class at once, while the slow rebuild waits for the timer, so
        // this handler can return first.
        fModel.SetSelectedClassID(fComboBoxClasses->GetSelectedID());
        StartDelayFunction(tDelayFunction::dfRebuildClass);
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
        // No entry is selected at index -1, so there is no id to hand to the model. A new range
        // goes straight to FillRows, without the timer and busy state that a change of class
        // needs.
        if (fIsUpdating > 0 || fComboBoxDateRange->ItemIndex() < 0)
            return;
        fModel.SetDateRange(fComboBoxDateRange->GetSelectedID());
        ShowDateRange();
        FillRows();
    };
    // dateChanged also fires when ShowDateRange sets a date from code; the guard in DateEditChange
    // stops that echo.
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
    // These start hidden until ShowDateRange finds that the model has a range to show. LayoutPanel
    // reads the same hidden state to decide how much room they take.
    for (QWidget* lWidget :
         std::initializer_list<QWidget*>{fLabelDateRange, fComboBoxDateRange, fDateEditFrom, fLabelDash, fDateEditTo})
        lWidget->hide();
    fSkinButtonReport = new tCtrlSkinBtn(fRectangleToolbar);
    fSkinButtonReport->setObjectName("SkinButton_Report");
    fSkinButtonReport->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonRefresh = new tCtrlSkinBtn(fRectangleToolbar);
    fSkinButtonRefresh->setObjectName("SkinButton_Refresh");
    fSkinButtonRefresh->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    // Without the asset container the buttons work all the same, but have no icons.
    if (gAssetContainer) {
        fSkinButtonReport->SetIconImage(gAssetContainer->GetBitmap("AID_Report"));
        fSkinButtonRefresh->SetIconImage(gAssetContainer->GetBitmap("AID_Refresh"));
    }
    fSkinButtonReport->SetIconImageScaling(0.8);
    fSkinButtonRefresh->SetIconImageScaling(0.5);
    fSkinButtonReport->resize(40, 40);
    fSkinButtonRefresh->resize(40, 40);
    fSkinButtonReport->OnClick = [this] { SkinButton_ReportClick(); };
    fSkinButtonRefresh->OnClick = [this] { SkinButton_RefreshMouseUp(QGuiApplication::keyboardModifiers()); };
    fAniIndicatorUserUpdate = new tBusyIndicator(fRectangleToolbar);
    fAniIndicatorUserUpdate->setObjectName("AniIndicator_UserUpdate");
    fAniIndicatorUserUpdate->resize(32, 32);
    fAniIndicatorUserUpdate->hide();
    for (tCtrlComboBox* lBox : {fComboBoxClasses, fComboBoxRootElements, fComboBoxDateRange}) {
        lBox->SetStyleIsDark(false);
        lBox->SetIsFramed(true);
        lBox->SetFontSize(13);
    }

    fRectangleListbox = new QWidget(fRectangleMain);
    fRectangleListbox->setObjectName("Rectangle_Listbox");
    SetBackgroundColor(*fRectangleListbox, 0xFFF4F4F4);
    // The lessons lie right of the students, and their edge can be dragged.
    fSplitterLessons = new QSplitter(Qt::Horizontal, fRectangleListbox);
    fSplitterLessons->setObjectName("Splitter_Lessons");
    fSplitterLessons->setChildrenCollapsible(false);
    fSplitterLessons->setHandleWidth(6);
    fListBoxUsers = new tListBox(fSplitterLessons);
    fListBoxUsers->setObjectName("ListBox_Users");
    fListBoxUsers->SetDefaultItemStyle(tListItemStyle::ListBoxItemWhiteStyle);
    // The heading and the statistics are rows of the same list. The cast fails for them, so a
    // double click there is ignored.
    fListBoxUsers->OnItemDblClick = [this](tListBoxItem& aItem) {
        if (auto* lRow = dynamic_cast<tUserListBoxItem*>(&aItem))
            ShowAllResultsForUser(lRow->User());
    };
    fPopupMenuUser = new QMenu(this);
    fPopupMenuUser->setObjectName("PopupMenu_User");
    // LoadTexts finds this entry as the first action of the menu, so it has to stay in front of
    // any that are added.
    QAction* lViewAll = fPopupMenuUser->addAction(QString());
    lViewAll->setObjectName("MenuItem_ViewAllResults");
    connect(lViewAll, &QAction::triggered, this, [this] {
        if (auto* lRow = dynamic_cast<tUserListBoxItem*>(fListBoxUsers->Selected()))
            ShowAllResultsForUser(lRow->User());
    });
    fListBoxUsers->OnItemMouseDown = [this](tListBoxItem& aItem, Qt::MouseButton aButton) {
        if (aButton != Qt::RightButton || !dynamic_cast<tUserListBoxItem*>(&aItem))
            return;
        // Selected before the menu opens, because the menu entry acts on the selected row and not
        // on the one under the pointer.
        fListBoxUsers->SetSelected(&aItem);
        fPopupMenuUser->popup(QCursor::pos());
    };
    // Rows wider than the list scroll sideways; once the list is wide enough again, they follow its width.
    fListBoxUsers->OnResize = [this] { tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxUsers); };
    fRectangleLessons = new QWidget(fSplitterLessons);
    fRectangleLessons->setObjectName("Rectangle_Lessons");
    fRectangleLessons->setMinimumWidth(cLessonsMinWidth);
    SetBackgroundColor(*fRectangleLessons, 0xFF8D8D8D);
    fTreeViewLesson = new QTreeWidget(fRectangleLessons);
    fTreeViewLesson->setObjectName("TreeView_Lesson");
    fTreeViewLesson->setHeaderHidden(true);
    auto* lLessonsLayout = new QVBoxLayout(fRectangleLessons);
    lLessonsLayout->setContentsMargins(6, 6, 6, 6);
    lLessonsLayout->addWidget(fTreeViewLesson);
    // Index 0 is the list of students and index 1 the lessons, in the order in which they were
    // made. Extra width goes to the students, while the lessons keep theirs.
    fSplitterLessons->setStretchFactor(0, 1);
    fSplitterLessons->setStretchFactor(1, 0);
    fSplitterLessons->setSizes({600, cLessonsWidth});
    // Shown by FillLessonTree once the selected results have lessons to list.
    fRectangleLessons->hide();
    tHelpTopics::Add(fComboBoxRootElements, text::HelpResultsChoice, -30, 0);
    tHelpTopics::Add(fTreeViewLesson, text::HelpResultsLessonTree, 50, 30, rpsTopLeft);
    tHelpTopics::Add(fSkinButtonRefresh, text::HelpRefreshClasses);
    // Clearing and filling the tree changes its current item too. The guard ignores those changes,
    // and the null test covers a tree that has lost its current item.
    connect(fTreeViewLesson, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (fIsUpdating == 0 && aItem)
            SelectLesson(aItem->data(0, Qt::UserRole).toUInt());
    });

    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tUsersResultsFrame.Create: DoLoadLanguage");
}

void tUsersResultsFrame::SetTitle(bool aOnline)
{
    const QString lTitle = gProgStr.Str(text::MenuStudentsResults);
    fLabelTitle->setText(aOnline ? lTitle : lTitle + " - [" + Text(text::CloudOffline).toUpper() + "]");
}

// Runs at each showing and again whenever a language is loaded, so it must cope with boxes that
// are already filled.
void tUsersResultsFrame::LoadTexts()
{
    SetTitle(fModel.IsOnline());
    fLabelStudents->setText(Text(text::StudentsOfClass));
    fLabelResults->setText(Text(text::ResultsChoice) + gProgStr.GetColon());
    fLabelShowingResultsTitle->setText(Text(text::ShowingResultsFor));
    fSkinButtonReport->setToolTip(gProgStr.Str(text::MenuReport));
    fSkinButtonRefresh->setToolTip(Text(text::Refresh));
    fSkinButtonHome->SetText(Text(text::HomeButton));
    fLabelDateRange->setText(Text(text::DateRange));
    fPopupMenuUser->actions().front()->setText(Text(text::ViewAllResults));
    ++fIsUpdating;
    // Clearing the box loses its selection. The entries come back in the same order, so the old
    // index still names the same range; it is negative when nothing was selected.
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
    // The headings of the choice of results, and the names of the class entries, are texts too.
    if (fRectangleMain->isVisible() && fIsUpdating == 0) {
        // Reached when the language changes while the screen is showing. During CreateShow the
        // guard is raised, and CreateShow fills the classes itself.
        FillClasses();
        FillRootElements();
    }
}

tUsersResultsFrame::~tUsersResultsFrame()
{
    // The registration calls back into this frame, so it has to end before the frame does.
    gProgStr.RemoveNotify(this);
    if (gUsersResultsFrame == this)
        gUsersResultsFrame = nullptr;
}

void tUsersResultsFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    LayoutPanel();
}

// Gives the panel back to the frame. Settings are not stored here; that is done by the Home button
// and before a logout.
void tUsersResultsFrame::ReturnPanel()
{
    // The report may be lying in this panel, so it goes back to its own frame before this one is
    // hidden.
    if (tResultReportFrame* lReport = tResultReportFrame::Instance(); lReport && lReport->MainPanel().isVisible())
        lReport->ReturnPanel();
    fRectangleMain->hide();
    // A Qt parent deletes its children, so the panel has to leave the host to outlive it.
    fRectangleMain->setParent(this);
}

// Places everything from the current size, the hidden state of the date controls and the width of
// the name column. It has to run again after a change to any of these.
void tUsersResultsFrame::LayoutPanel()
{
    const int lW = fRectangleMain->width();
    const int lH = fRectangleMain->height();
    fRectangleTopNavigation->setGeometry(0, 0, lW, cTopNavigationHeight);
    fSkinButtonHome->move(8, 4);
    fSkinButtonHelp->move(lW - 56, 4);
    fLabelTitle->setGeometry(160, 0, lW - 320, cTopNavigationHeight);
    fRectangleToolbar->setGeometry(0, cTopNavigationHeight, lW, cToolbarHeight);
    fLabelStudents->setGeometry(14, 6, 240, 18);
    fComboBoxClasses->setGeometry(14, 28, 240, 32);
    fLabelResults->setGeometry(270, 6, 260, 18);
    fComboBoxRootElements->setGeometry(270, 28, 260, 32);
    fSkinButtonReport->move(546, 24);
    fSkinButtonRefresh->move(590, 24);
    fAniIndicatorUserUpdate->move(594, 28);
    // The left edge of the next free place in the toolbar. The refresh button ends at 590 + 40 - 1
    // = 629, so this starts at 643; the range box moves it on to 807 and the two date fields to
    // 1081.
    int lLeft = fSkinButtonRefresh->geometry().right() + 14;
    // isHidden tells what was set for the control itself. isVisible would also be false while the
    // panel or its host is not on screen, and the room would be missing later.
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
    // What the figures are of stands above them, from the end of the names on.
    lLeft = std::max(lLeft, fColumns->GetItem(Col(uclName)).RightEdge);
    fLabelShowingResultsTitle->setGeometry(lLeft, 6, lW - lLeft - 14, 18);
    fLabelShowingResultsFor->setGeometry(lLeft, 28, lW - lLeft - 14, 32);
    const int lListTop = cTopNavigationHeight + cToolbarHeight;
    fRectangleListbox->setGeometry(0, lListTop, lW, lH - lListTop);
    fSplitterLessons->setGeometry(fRectangleListbox->rect());
    // The students keep at least half of the width.
    fRectangleLessons->setMaximumWidth(std::max(cLessonsMinWidth, lW / 2));
}

// Brings the date controls into line with the filter of the model. It changes no filter and fills
// no rows, so FillRows can call it without a loop.
void tUsersResultsFrame::ShowDateRange()
{
    const bool lShow = fModel.ShowsDateRange();
    for (QWidget* lWidget : std::initializer_list<QWidget*>{fLabelDateRange, fComboBoxDateRange})
        lWidget->setVisible(lShow);
    const tFilterSettings& lFilter = fModel.Filter();
    // Selecting an entry and setting a date both fire the handlers of a user's change, which would
    // write the shown values back as a new choice.
    ++fIsUpdating;
    // A custom range has an entry of its own. Any number of days at or below cAllTime selects the
    // entry for all time, and other numbers are themselves the id of their entry.
    if (lFilter.UsesCustomDateRange())
        fComboBoxDateRange->SelectItemByID(tVMUsersResults::cCustomDateRange);
    else
        fComboBoxDateRange->SelectItemByID(lFilter.DaysBack() <= tFilterSettings::cAllTime ? tFilterSettings::cAllTime
                                                                                           : lFilter.DaysBack());
    // For all time there are no dates to show, so the two fields appear just for a limited or a
    // custom range.
    const bool lDates = lShow && (lFilter.UsesCustomDateRange() || lFilter.DaysBack() > tFilterSettings::cAllTime);
    if (lDates) {
        fDateEditFrom->setDate(
            ToQDateTime(lFilter.UsesCustomDateRange() ? lFilter.CustomFromDate() : lFilter.EffectiveFromDate()).date());
        // One is taken off the effective end before it is shown, while a custom end is shown as it
        // is stored.
        fDateEditTo->setDate(
            ToQDateTime(lFilter.UsesCustomDateRange() ? lFilter.CustomToDate() : lFilter.EffectiveToDate() - 1).date());
    }
    --fIsUpdating;
    for (QWidget* lWidget : std::initializer_list<QWidget*>{fDateEditFrom, fLabelDash, fDateEditTo})
        lWidget->setVisible(lDates);
    // Comes after the controls are shown or hidden, as the layout depends on that.
    LayoutPanel();
}

void tUsersResultsFrame::DateEditChange(bool aFromChanged)
{
    if (fIsUpdating > 0)
        return;
    // The model is told which of the two fields was moved. ShowDateRange then reads the dates
    // back, so that the fields show what the model made of them.
    fModel.SetCustomDates(fDateEditFrom->date(), fDateEditTo->date(), aFromChanged);
    ShowDateRange();
    FillRows();
}

// Each call with true needs one with false, as both counters are raised and lowered in step. Two
// nested levels take fBusyCount from 0 to 1, 2, 1 and 0, and the indicator changes at the first
// and the last step. Work goes through WhileBusy, which keeps the calls paired.
void tUsersResultsFrame::SetBusy(bool aBusy)
{
    // Nested: only the outermost level shows and hides the indicator.
    if (aBusy) {
        ++fIsUpdating;
        if (fBusyCount++ > 0)
            return;
        fSkinButtonRefresh->hide();
        fListBoxUsers->setCursor(Qt::WaitCursor);
        fAniIndicatorUserUpdate->show();
        fAniIndicatorUserUpdate->raise();
    } else {
        --fIsUpdating;
        if (--fBusyCount > 0)
            return;
        fAniIndicatorUserUpdate->hide();
        fListBoxUsers->unsetCursor();
        // The service may have been lost, or found, meanwhile.
        const bool lOnline = fModel.IsOnline();
        fSkinButtonRefresh->setVisible(lOnline);
        SetTitle(lOnline);
    }
}

// Lowers the counters on an exception too and passes it on. If they stayed up, the handlers would
// ignore every later choice.
void tUsersResultsFrame::WhileBusy(const std::function<void()>& aWork)
{
    SetBusy(true);
    try {
        aWork();
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
}

void tUsersResultsFrame::RefreshOnShow()
{
    if (fIsUpdating > 0)
        return;
    // This busy stretch has to end before Rebuild is called, which returns without doing anything
    // while fIsUpdating is raised.
    WhileBusy([this] { fModel.PrepareUsers(); });
    Rebuild();
}

// Has the model work out the class again, then refills the choice of results, the lessons and the
// rows. The refill comes after the busy stretch, when the model is complete.
void tUsersResultsFrame::Rebuild()
{
    if (fIsUpdating > 0)
        return;
    WhileBusy([this] { fModel.Rebuild(); });
    FillRootElements();
}

// Unlike Rebuild, this also refills the box of classes, and does so before the results. aFull is
// handed to the model as it is.
void tUsersResultsFrame::Refresh(bool aFull)
{
    if (fIsUpdating > 0)
        return;
    WhileBusy([&] { fModel.Refresh(aFull); });
    FillClasses();
    FillRootElements();
}

// Holding Alt asks for the full refresh. The guard is tested here and again in Refresh, as other
// work may have begun by the time the timer fires.
void tUsersResultsFrame::SkinButton_RefreshMouseUp(Qt::KeyboardModifiers aModifiers)
{
    if (fIsUpdating > 0)
        return;
    StartDelayFunction(aModifiers.testFlag(Qt::AltModifier) ? tDelayFunction::dfFullRefresh
                                                            : tDelayFunction::dfRefresh);
}

// There is one place for a waiting job, so a new request replaces one that has not run yet: a
// refresh followed at once by a change of class ends in the rebuild alone.
void tUsersResultsFrame::StartDelayFunction(tDelayFunction aFunction)
{
    fDelayFunction = aFunction;
    fTimerDelayFunction.StartOnce();
}

void tUsersResultsFrame::RunDelayFunction()
{
    switch (fDelayFunction) {
    case tDelayFunction::dfRefresh: Refresh(false); break;
    case tDelayFunction::dfFullRefresh: Refresh(true); break;
    case tDelayFunction::dfRebuildClass: Rebuild(); break;
    }
}

// Refills the box without setting off its handler. The entry for students without a class comes
// first and is there even when no classes are loaded or nobody is logged in.
void tUsersResultsFrame::FillClasses()
{
    ++fIsUpdating;
    fComboBoxClasses->Clear();
    fComboBoxClasses->AddItem(tClasses::GetStudentsNotInClassStr(), cStudentsNotInClass);
    if (gClasses && LoginUser())
        for (const tClassInfo& lClass : gClasses->GetVisibleClassList(LoginUser()->EnrolledClasses))
            fComboBoxClasses->AddItem(lClass.Name, lClass.ClassID);
    // An id below cStudentsNotInClass belongs to no entry, so the box is left without a selection.
    if (fModel.SelectedClassID() >= cStudentsNotInClass)
        fComboBoxClasses->SelectItemByID(fModel.SelectedClassID());
    --fIsUpdating;
}

// The choices hold pointers that come from the model, so this has to follow each rebuild of the
// model before a choice is used again. The id of an entry in the box is its index in fRootChoices,
// which is why both are filled together.
void tUsersResultsFrame::FillRootElements()
{
    ++fIsUpdating;
    fRootChoices = fModel.RootChoices();
    fComboBoxRootElements->Clear();
    int lSelected = -1;
    for (int lIndex = 0; lIndex < static_cast<int>(fRootChoices.size()); ++lIndex) {
        fComboBoxRootElements->AddItem(fRootChoices[static_cast<std::size_t>(lIndex)].Text, lIndex);
        // Headings have a null root. Without the first test a heading would match whenever the
        // model has no selected root, as both sides would then be null.
        if (fRootChoices[static_cast<std::size_t>(lIndex)].Root
            && fRootChoices[static_cast<std::size_t>(lIndex)].Root == fModel.Merged().GetSelectedRootItem())
            lSelected = lIndex;
    }
    if (lSelected >= 0)
        fComboBoxRootElements->SetItemIndex(lSelected);
    // Lowered before the next two calls; FillLessonTree raises the guard for itself.
    --fIsUpdating;
    FillLessonTree();
    FillRows();
}

// Acts on an index of the box, which is also the index in fRootChoices. An index of -1, for no
// selection, is ignored.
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
    // An open report was made from the data of the former selection, so it is closed before that
    // changes.
    if (tResultReportFrame* lReport = tResultReportFrame::Instance(); lReport && lReport->MainPanel().isVisible())
        lReport->ReturnPanel();
    fModel.SelectRoot(lRoot);
    FillLessonTree();
    FillRows();
}

// Lists the lessons of the selected root under one top item and makes that item the current one.
// The panel is hidden for a root without lessons, which leaves the whole width to the students.
void tUsersResultsFrame::FillLessonTree()
{
    ++fIsUpdating;
    fTreeViewLesson->clear();
    const tMergedRootItem* lRoot = fModel.Merged().GetSelectedRootItem();
    // A std::function, so that the lambda can call itself for the items below an item, to whatever
    // depth they go.
    const std::function<void(QTreeWidgetItem*, const tMergedSubItem&)> lAdd = [&](QTreeWidgetItem* aParent,
                                                                                  const tMergedSubItem& aSub) {
        auto* lItem = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(fTreeViewLesson);
        lItem->setText(0, aSub.Title);
        // The tag is what SelectLesson gets back on a click, and it identifies the place to the
        // model.
        lItem->setData(0, Qt::UserRole, aSub.Tag);
        for (const tMergedSubItem& lSub : aSub.SubItems)
            lAdd(lItem, lSub);
    };
    if (lRoot && !lRoot->SubItems.empty()) {
        auto* lTop = new QTreeWidgetItem(fTreeViewLesson);
        lTop->setText(0, QString("%1 (%2)").arg(Text(text::CourseOverview), lRoot->Title));
        // The top item stands for the whole course, so it carries the tag for no place in
        // particular.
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

// The top item selects the same root once more, which takes the model from a single lesson back to
// the whole course. The lesson tree is not refilled, as the course has not changed.
void tUsersResultsFrame::SelectLesson(std::uint32_t aTag)
{
    if (aTag == tEncodedIDsHelper::cNoPlace)
        fModel.SelectRoot(fModel.Merged().GetSelectedRootItem());
    else
        fModel.SelectSub(aTag);
    FillRows();
}

// Builds the whole table anew from the model: first which columns show, then the heading, one row
// per student in the order of the model, and the statistics. A change of selection, sorting or
// dates has to reach the model before this runs.
void tUsersResultsFrame::FillRows()
{
    for (int lColumn = 0; lColumn < Col(uclDetailResults); ++lColumn)
        fColumns->SetColumnVisible(lColumn, fModel.IsColumnVisible(static_cast<tUserColumnID>(lColumn)));
    fColumns->SetColumnVisible(Col(uclDetailResults), fModel.DetailIDs().Count() > 0);
    fListBoxUsers->Clear();
    QStringList lDetailTitles;
    // The titles follow the order of DetailIDs, and the rows place their question scores by index,
    // so the two orders have to agree.
    for (const tDetailedResultID& lID : fModel.DetailIDs().Items())
        lDetailTitles << lID.Name;
    auto* lHeader = new tColumnHeaderListBoxItem(*fListBoxUsers, fColumns, lDetailTitles, -16);
    const std::vector<tCloudCacheUserPtr>& lUsers = fModel.Users().Items();
    // The number of places is set first, as the loop below then fills them by index.
    lHeader->SetSubItemCount(static_cast<int>(lUsers.size()));
    int lIndex = 0;
    for (const tCloudCacheUserPtr& lUser : lUsers) {
        auto* lRow = new tUserListBoxItem(*fListBoxUsers, fColumns, lUser);
        lRow->Update(fModel);
        lHeader->SetSubItem(lIndex++, lRow);
    }
    // An average over nobody has no meaning, so an empty class shows just the heading.
    if (!lUsers.empty())
        (new tUserStatisticsListBoxItem(*fListBoxUsers, fColumns))->Update(fModel.Statistics());
    fLabelShowingResultsFor->setText(fModel.ShowingResultsFor());
    // True when the date box is shown but the model has no range, or the reverse. When they agree,
    // the extra layout is spared.
    if (!fComboBoxDateRange->isHidden() != fModel.ShowsDateRange())
        ShowDateRange();
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxUsers);
}

// Hands the results of one student to whoever listens to ShowUserDataEvent. The request belongs to
// this method and ends with it, so a listener that needs it after the call has to keep a copy.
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

// Works as a switch: a click while the report lies in this panel closes it.
void tUsersResultsFrame::SkinButton_ReportClick()
{
    tResultReportFrame* lReport = tResultReportFrame::Instance();
    // The report frame is a single one and may be showing in another panel. The test of the parent
    // tells that case apart, and the report is then fetched over to this screen.
    if (lReport && lReport->MainPanel().isVisible() && lReport->MainPanel().parentWidget() == fRectangleMain) {
        lReport->ReturnPanel();
        return;
    }
    tResultReportFrame& lPanel = tResultReportFrame::CreateShow(*fRectangleMain, fModel.ReportData());
    // The report hangs from the lower edge of the toolbar, in line with its button: with the
    // button at 546 and the toolbar ending at 56 + 76 - 1 = 131, it goes to (546, 131).
    lPanel.MainPanel().move(fSkinButtonReport->mapTo(fRectangleMain, QPoint(0, fSkinButtonReport->height())).x(),
                            fRectangleToolbar->geometry().bottom());
    lPanel.MainPanel().raise();
}

// The flag is read and cleared in one step, so a second call does nothing.
void tUsersResultsFrame::EndLogoutHandler()
{
    if (std::exchange(fLogoutHandlerAdded, false))
        tGUINotify::RemoveNotifyEvent(fLogoutHandler);
}

// Writes the selection of the model into the settings that CreateShow reads back; without settings
// it does nothing.
void tUsersResultsFrame::StoreSettings()
{
    if (gSettings)
        fModel.StoreSettings(gSettings->D.TeacherView);
}

// The logout handler goes first, as the settings are stored here and a later logout need not store
// them again. They are stored before the window closes. An exception ends in a message and does
// not leave the click handler.
void tUsersResultsFrame::SkinButton_HomeClick()
{
    try {
        EndLogoutHandler();
        StoreSettings();
        if (fShowWindowAction)
            fShowWindowAction(tWindowShowing::wsStudentResults, false, tWindowShowingAction::wsaNone, {});
    } catch (const std::exception& lError) {
        OSShowMessage(tOSMessageType::omtException, tMessageBoxSync::sncPlatform,
                      "tUsersResultsFrame.SkinButton_HomeClick", QString::fromUtf8(lError.what()));
    }
}

} // namespace velkora
