/*
 * Builds and drives the results panel: a breadcrumb with filters, a title bar with two percentage
 * bars, and a list whose rows lead deeper into a tree of results. CreateShow lends the panel to a
 * host and ShowResults binds a user's tree to fModel. A row click then goes through
 * DoListBoxClick, StepDown and FillResultList, which sets the level, fills the rows and refits the
 * columns. Rows and breadcrumb point into the tree, so the list must be cleared before that tree
 * is replaced. LayOut places the widgets by hand and must run whenever a bar's visibility or the
 * panel's size changes.
 */
#include "screens/results/ResultsFrame.h"

#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/Skins.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/painting/StretchedPicture.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/theme/Theme.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/main/VMMain.h"
#include "screens/results/ResultRows.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/reports/ReportGenerator.h"
#include "users/results/ResultsView.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace velkora {
namespace {

// The frame is a child of a window, which deletes it on closing. The QPointer then turns null, and
// the next CreateShow builds a new frame.
QPointer<tResultsFrame> gResultsFrame;

constexpr int cNavigationHeight = 36;
constexpr int cTopBarHeight = 40;
constexpr int cFiltersWidth = 388;
constexpr int cTitleResultsWidth = 476;
constexpr int cConnectorWidth = 28;
// Half of this, 50 pixels, is added to the measured text width in SizeStepButton and taken off
// again when LayOutBreadcrumb shortens a title. The two places must stay in step.
constexpr int cStepMargin = 100;
constexpr int cMaxStepWidth = 260;
/// The narrowest that a breadcrumb step becomes when the bar is short of room.
constexpr int cMinStepWidth = 80;

/// The columns of results that give up room when the window is narrow, down to these widths.
struct tFlexibleColumn {
    tResultColumnID Column;
    int MinWidth;
};
constexpr std::array<tFlexibleColumn, 4> cFlexibleColumns{{{tResultColumnID::cidTitle, 150},
                                                           {tResultColumnID::cidScore, 110},
                                                           {tResultColumnID::cidCourse, 100},
                                                           {tResultColumnID::cidActivity, 120}}};

// The enum's values serve directly as indexes into the column widths, so their order must match
// the width list given to fResultColumns in the constructor.
int Column(tResultColumnID aColumn)
{
    return static_cast<int>(aColumn);
}

/// Two black dots and a line between the breadcrumb's buttons.
class tConnector : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        const double lY = height() / 2.0;
        lPainter.setPen(QPen(QColor(0xFF111111), 2));
        lPainter.drawLine(QPointF(5, lY), QPointF(width() - 5, lY));
        // Without a pen the dots keep their exact radius of 3.5. Their centres lie 5 pixels from
        // each end, so they stay within the widget.
        lPainter.setPen(Qt::NoPen);
        lPainter.setBrush(QColor(0xFF111111));
        lPainter.drawEllipse(QPointF(5, lY), 3.5, 3.5);
        lPainter.drawEllipse(QPointF(width() - 5, lY), 3.5, 3.5);
    }
};

/// The place under the title bar's labels where its bars go.
class tTitleResults : public QWidget {
public:
    // Qt lets a widget be painted during its own paint event, so the frame hands its drawing in
    // here instead of painting from outside.
    std::function<void(QWidget&)> OnPaint;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (OnPaint)
            OnPaint(*this);
    }
};

QLabel* Label(QWidget* aParent, const char* aName, const tTextFont& aFont, QRgb aColor = 0xFFFFFFFF)
{
    QLabel* lLabel = CreateLabel(aParent, {}, aFont, aColor);
    lLabel->setObjectName(aName);
    return lLabel;
}

} // namespace

// Shows the panel inside aHost, making the frame on first use. The frame belongs to the host's
// window, not to the host, so it can outlive a host that is a mere layer. A null aUser means the
// results of the user who is logged in.
tResultsFrame& tResultsFrame::CreateShow(QWidget& aHost, const tShowSpecificUserResults* aUser)
{
    if (!gResultsFrame)
        gResultsFrame = new tResultsFrame(aHost.window());
    tResultsFrame& lFrame = *gResultsFrame;
    lFrame.fRectangleMain->setParent(&aHost);
    lFrame.fRectangleMain->setGeometry(aHost.rect());
    // Changing a widget's parent hides it, so the panel must be shown again each time it moves to
    // a host.
    lFrame.fRectangleMain->show();
    lFrame.fRectangleMain->raise();
    lFrame.ShowResults(aUser);
    return lFrame;
}

// Null before the first CreateShow, and again once the window has deleted the frame.
tResultsFrame* tResultsFrame::Instance()
{
    return gResultsFrame;
}

tResultsFrame::tResultsFrame(QWidget* aParent)
    : QWidget(aParent)
    , fModuleColumns(std::make_shared<tListBoxColumns>(std::vector<int>{24, 500, 180, 100, 180}, 1, false, 40))
    , fResultColumns(std::make_shared<tListBoxDetailColumns>(
          std::vector<int>{40, 300, 70, 160, 90, 50, 180, 180, 70, 70, 100}, 1, false, 28))
{
    setObjectName("tResultsFrame");
    // The frame itself stays hidden and merely owns things; what the user sees is fRectangleMain,
    // which CreateShow moves into the host.
    hide();
    fRectangleMain = new QWidget(this);
    fRectangleMain->setObjectName("Rectangle_Main");
    SetBackgroundColor(*fRectangleMain, 0xFF666666);
    // Under the rows and wherever a short list leaves room lies the backdrop of the home screen, not a plain fill.
    if (gAssetContainer)
        fImageBackground = new tStretchedPicture(fRectangleMain, gAssetContainer->GetBitmap("AID_HomeBackGround"));
    CreateNavigation();
    CreateTopBar();

    fListBoxResults = new tListBox(fRectangleMain);
    fListBoxResults->setObjectName("ListBox_Results");
    fListBoxResults->SetDefaultItemStyle(tListItemStyle::ListBoxItemWhiteStyle);
    fListBoxResults->SetSelectOnHover(true);
    fListBoxResults->OnItemClick = [this](tListBoxItem& aItem) { ListBoxResultsItemClick(aItem); };
    // The room for the columns depends on the width of the list's viewport, so each resize fits
    // them anew.
    fListBoxResults->OnResize = [this] { UpdateListWidth(); };

    fImageTomorrow = new QLabel(fRectangleMain);
    fImageTomorrow->setObjectName("Image_Tomorrow");
    fImageTomorrow->setScaledContents(true);
    fImageTomorrow->hide();
    fLabelSkyIsLimit = Label(fImageTomorrow, "Label_SkyIsLimit", TitleFont(60));
    fLabelSkyIsLimit->setAlignment(Qt::AlignCenter);
    fLabelSkyIsLimit->setText(QStringLiteral("The Sky is the Limit ;-)"));
    fLabelEmptyList = Label(fRectangleMain, "Label_EmptyList", {15}, 0xFFDDDDDD);
    fLabelEmptyList->setAlignment(Qt::AlignCenter);
    fLabelEmptyList->setWordWrap(true);
    fLabelEmptyList->hide();

    // Must be set before LoadTexts: its LayOut resizes the list, and from there OnResize can lead
    // to FitResultColumns, which indexes these widths by column.
    fPreferredResultWidths = fResultColumns->GetColumnWidthArray();
    fShownResultWidths = fPreferredResultWidths;
    fResultColumns->OnColumnWidthChanged = [this] {
        // The user's own widths; those fitted to the window follow from them. Only the columns that the user changed
        // take their new width: the others keep theirs, which a small window may have narrowed for the moment.
        const std::vector<int> lWidths = fResultColumns->GetColumnWidthArray();
        if (!fFittingColumns) {
            fPreferredResultWidths.resize(lWidths.size());
            for (std::size_t lColumn = 0; lColumn < lWidths.size(); ++lColumn)
                if (lColumn >= fShownResultWidths.size() || lWidths[lColumn] != fShownResultWidths[lColumn])
                    fPreferredResultWidths[lColumn] = lWidths[lColumn];
        }
        // Kept up to date during fitting too, so that the next change by the user is compared with
        // what was really on screen. If a title preferred at 300 is shown at 225 and the user
        // alters another column, the title still equals its shown width and its preference stays
        // 300.
        fShownResultWidths = lWidths;
    };

    LoadTexts();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { LoadTexts(); }, "tResultsFrame.Create: DoLoadLanguage");
    tGUINotify::AddNotifyEvent(
        this,
        [this](tGUINotifyEventType aType) {
            if (aType == tGUINotifyEventType::gnyUpdateOrganizedResults)
                OwnResultsRebuilt();
        },
        "tResultsFrame.Create: DoSettingsNotify");
}

// Both subscriptions hold callbacks that capture this frame, so they must end before it goes. A
// panel that still lies under the frame is deleted by Qt as its child; one lent to a host has to
// be deleted here.
tResultsFrame::~tResultsFrame()
{
    tGUINotify::RemoveNotifyEvent(this);
    gProgStr.RemoveNotify(this);
    // The panel may lie in a layer of the window, which may have gone first.
    if (fRectangleMain && fRectangleMain->parent() != this)
        delete fRectangleMain;
}

// Builds the breadcrumb and the filters. Button 0 is the overview and buttons 1 to cMaxLevel are
// the steps below it; cStepNames needs a name for each of them. Which ones are seen is decided
// later by SetNavigationSubLevel.
void tResultsFrame::CreateNavigation()
{
    fRectangleNavigation = new QWidget(fRectangleMain);
    fRectangleNavigation->setObjectName("Rectangle_Navigation");
    SetBackgroundColor(*fRectangleNavigation, 0xFF383838);
    static constexpr std::array<const char*, 4> cStepNames{"Button_Overview", "Button_SubStep1", "Button_SubStep2",
                                                           "Button_SubStep3"};
    for (int lLevel = 0; lLevel <= tVMResults::cMaxLevel; ++lLevel) {
        auto* lButton = new tCtrlSkinBtn(fRectangleNavigation);
        lButton->setObjectName(cStepNames[static_cast<std::size_t>(lLevel)]);
        lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Results_Navigation));
        lButton->resize(120, cNavigationHeight - 8);
        lButton->SetTabStop(true);
        // The last step is where the user is: it leads nowhere.
        if (lLevel == 0)
            lButton->OnClick = [this] { ButtonOverviewClick(); };
        else if (lLevel < tVMResults::cMaxLevel)
            lButton->OnClick = [this, lLevel] { ButtonSubStepClick(lLevel); };
        fStepButtons[static_cast<std::size_t>(lLevel)] = lButton;
    }
    // Connector n stands before step n + 1, which is why the layout and the visibility code use
    // the step's index less one.
    for (int lIndex = 0; lIndex < 3; ++lIndex) {
        auto* lConnector = new tConnector(fRectangleNavigation);
        lConnector->setObjectName(QStringLiteral("Layout_Connect%1").arg(lIndex + 1));
        lConnector->resize(cConnectorWidth, cNavigationHeight);
        fConnectors[static_cast<std::size_t>(lIndex)] = lConnector;
    }

    fLayoutFilters = new QWidget(fRectangleNavigation);
    fLayoutFilters->setObjectName("Layout_Filters");
    fButtonReport = new tCtrlSkinBtn(fLayoutFilters);
    fButtonReport->setObjectName("Button_Report");
    fButtonReport->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_StaffZoom));
    if (gAssetContainer)
        fButtonReport->SetIconImage(gAssetContainer->GetBitmap("AID_Print"));
    fButtonReport->SetIconImageScaling(1);
    fButtonReport->OnClick = [this] { ButtonReportClick(); };
    fComboBoxActivity = new tCtrlComboBox(fLayoutFilters);
    fComboBoxActivity->setObjectName("ComboBox_Activity");
    fComboBoxDateRange = new tCtrlComboBox(fLayoutFilters);
    fComboBoxDateRange->setObjectName("ComboBox_DateRange");
    for (tCtrlComboBox* lBox : {fComboBoxActivity, fComboBoxDateRange}) {
        lBox->SetStyleIsDark(false);
        lBox->SetIsFramed(true);
        lBox->SetFontSize(13);
    }
    // Stays hidden until DoListBoxClick opens a node that can be filtered.
    fLayoutFilters->hide();
}

// Builds the bar with the title on the left and the progress, time and score on the right. The
// right part is hidden until UpdateTitleResults has figures for a node.
void tResultsFrame::CreateTopBar()
{
    fRectangleTopBar = new QWidget(fRectangleMain);
    fRectangleTopBar->setObjectName("Rectangle_TopBar");
    SetBackgroundColor(*fRectangleTopBar, 0xFF1A1A1A);
    fLabelTitle = Label(fRectangleTopBar, "Label_Title", TitleFont(20));

    auto* lTitleResults = new tTitleResults(fRectangleTopBar);
    lTitleResults->OnPaint = [this](QWidget& aLayout) { PaintTitleResults(aLayout); };
    fLayoutTitleResults = lTitleResults;
    fLayoutTitleResults->setObjectName("Layout_TitleResults");
    fLabelTitleProgress = Label(fLayoutTitleResults, "Label_TitleProgress", {12}, 0xFFC0C0C0);
    fLabelTitleScore = Label(fLayoutTitleResults, "Label_TitleScore", {12}, 0xFFC0C0C0);
    fLabelTitleScore->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fLabelTitleExerciseTime = Label(fLayoutTitleResults, "Label_TitleExerciseTime", {11}, 0xFFC0C0C0);
    fLabelExerciseTime = Label(fLayoutTitleResults, "Label_ExerciseTime", {12});
    for (QLabel* lLabel : {fLabelTitleExerciseTime, fLabelExerciseTime})
        lLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fLayoutTitleResults->hide();

    fTitleProcentBars[0].FrontColor = 0xFF0066FF;
    fTitleProcentBars[0].Value = -1;
    fTitleProcentBars[1].Value = -1;
}

// Sets all texts of the current language, at creation and again whenever a language is loaded. The
// combo boxes have to be emptied for this, so their choices are restored afterwards with their
// change events held back; otherwise the refill would run the filters.
void tResultsFrame::LoadTexts()
{
    SizeStepButton(0, Text(text::ResultsOverview));
    fLabelTitleExerciseTime->setText(Text(text::TrainingTime));
    fLabelEmptyList->setText(Text(text::NoResultsInList));
    // Column 0 gets no caption, and the detail columns take theirs from the titles passed to each
    // table header.
    for (int lColumn = 1; lColumn <= Column(tResultColumnID::cidAvgAnswDuration); ++lColumn)
        fResultColumns->SetColumnTitle(lColumn, GetResultColumnCaption(static_cast<tResultColumnID>(lColumn)));

    fComboBoxDateRange->SetAllowFireOnChanged(false);
    fComboBoxDateRange->Clear();
    for (const tDateRangeEntry& lEntry : DateRangeEntries())
        fComboBoxDateRange->AddItem(Text(lEntry.TextID), lEntry.DaysBack);
    fComboBoxActivity->SetAllowFireOnChanged(false);
    // Read before Clear, which would lose it. On the first call nothing is selected yet, and
    // std::max turns a negative ID into 0, the first entry.
    const int lActivity = std::max(fComboBoxActivity->GetSelectedID(), 0);
    fComboBoxActivity->Clear();
    for (int lID = 0; lID <= static_cast<int>(cLastExerciseID); ++lID)
        fComboBoxActivity->AddItem(gProgStr.ExerciseName(static_cast<tExerciseID>(lID)), lID);
    // The choices stay what they were.
    if (!fComboBoxDateRange->SelectItemByID(fModel.Filter().DaysBack()))
        fComboBoxDateRange->SetItemIndex(0);
    fComboBoxActivity->SelectItemByID(lActivity);
    fComboBoxDateRange->SetAllowFireOnChanged(true);
    fComboBoxActivity->SetAllowFireOnChanged(true);

    // The name is added for another user only; one's own results carry the plain title.
    if (fModel.UserShown()) {
        const QString lName = fModel.UserShown() == LoginUser() ? QString() : fModel.UserShown()->DisplayName();
        fTitle = lName.isEmpty() ? Text(text::Results) : Text(text::Results) + " - " + lName;
    }
    if (fModel.Level() == 0)
        fLabelTitle->setText(fStepButtons[0]->Text());
    // The overview button may have a new width in the new language, which moves the steps after
    // it.
    LayOut();
}

// Follows the host's rectangle. The panel is not laid out by Qt, and its own resizing does not
// reach resizeEvent of this frame, so LayOut is called here.
void tResultsFrame::ParentPositionChanged(const QRect& aRect)
{
    fRectangleMain->setGeometry(aRect);
    LayOut();
}

// Takes the panel back from the host. Left there, it would be deleted together with the host,
// while the frame and its pointers to the labels and the list live on.
void tResultsFrame::ReturnPanel()
{
    fRectangleMain->hide();
    fRectangleMain->setParent(this);
}

// Lets go of rows and tree once the panel is no longer shown. It stores the widths that the user
// chose, not those on screen, so that a small window does not narrow the columns for good.
void tResultsFrame::Aftershow()
{
    ClearList();
    fModel.SetShown(nullptr, nullptr);
    if (tLoginUser* lUser = LoginUser())
        lUser->Preferences.ResultColumnWidths = fPreferredResultWidths;
}

void tResultsFrame::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    LayOut();
}

// Places everything by hand from the panel's present size. It reads the visibility of the top bar
// and the filters, so those must be set before it runs.
void tResultsFrame::LayOut()
{
    const int lWidth = fRectangleMain->width();
    const int lHeight = fRectangleMain->height();
    fRectangleNavigation->setGeometry(0, 0, lWidth, cNavigationHeight);
    fButtonReport->setGeometry(4, 2, 36, 32);
    int lFiltersWidth = cFiltersWidth;
    if (GetScreenSizeAdaption() == tScreenSizeAdaption::ssaNormal) {
        fComboBoxActivity->setGeometry(48, 6, 160, 24);
        fComboBoxDateRange->setGeometry(216, 6, cFiltersWidth - 216 - 8, 24);
    } else {
        // A small screen packs them from the left.
        fComboBoxActivity->setGeometry(fButtonReport->geometry().right() + 1, 6, 160, 24);
        // QRect::right() is the last pixel inside, hence the + 1. Here the report button ends at
        // 40, the activity box runs from 40 to 200 and the date box from 200 to 364, which makes
        // the filters 370 wide instead of 388.
        fComboBoxDateRange->setGeometry(fComboBoxActivity->geometry().right() + 1, 6, cFiltersWidth - 216 - 8, 24);
        lFiltersWidth = fComboBoxDateRange->geometry().right() + 1 + 6;
    }
    fLayoutFilters->setGeometry(lWidth - lFiltersWidth, 0, lFiltersWidth, cNavigationHeight);
    LayOutBreadcrumb();

    // isVisibleTo tells what would be seen if the panel were shown, so the layout also comes out
    // right while the panel is still hidden.
    const bool lTopBar = fRectangleTopBar->isVisibleTo(fRectangleMain);
    fRectangleTopBar->setGeometry(0, cNavigationHeight, lWidth, cTopBarHeight);
    fLabelTitle->setGeometry(16, 0, lWidth - cTitleResultsWidth - 24, cTopBarHeight);
    fLayoutTitleResults->setGeometry(lWidth - cTitleResultsWidth - 8, 0, cTitleResultsWidth, cTopBarHeight);
    const int lThird = cTitleResultsWidth / 3;
    fLabelTitleProgress->setGeometry(0, 2, lThird + 20, 18);
    fLabelTitleScore->setGeometry(cTitleResultsWidth - lThird - 20, 2, lThird + 20, 18);
    fLabelTitleExerciseTime->setGeometry(lThird + 20, 2, lThird - 40, 16);
    fLabelExerciseTime->setGeometry(lThird + 20, 18, lThird - 40, 20);

    // 76 with the top bar and 36 without it; the list, the backdrop and the picture all start
    // there.
    const int lListTop = cNavigationHeight + (lTopBar ? cTopBarHeight : 0);
    fListBoxResults->setGeometry(0, lListTop, lWidth, lHeight - lListTop);
    if (fImageBackground) {
        const QImage& lPicture = fImageBackground->Picture();
        fImageBackground->setGeometry(
            tVMMain::CalcBackgroundImageBounds(lWidth, lHeight - lListTop, lPicture.width(), lPicture.height())
                .translated(0, lListTop)
                .toAlignedRect());
    }
    fImageTomorrow->setGeometry(fListBoxResults->geometry());
    // Leaves out the lower third, so the centred text sits a third of the way down the picture.
    fLabelSkyIsLimit->setGeometry(fImageTomorrow->rect().adjusted(0, 0, 0, -fImageTomorrow->height() / 3));
    fLabelEmptyList->setGeometry(16, lListTop + 40, lWidth - 32, 60);
}

void tResultsFrame::LayOutBreadcrumb()
{
    // The steps share what the filters leave; a long title is shortened on its button, and the top bar shows it
    // whole.
    const int lRight =
        (fLayoutFilters->isVisibleTo(fRectangleNavigation) ? fLayoutFilters->x() : fRectangleNavigation->width()) - 8;
    int lSteps = 0;
    // Adds up what the visible steps would like to have. With an overview of 120 and two steps of
    // 260, that is 8 + 120 + 2 * (28 + 260) = 704.
    int lNeeded = 8 + fStepWidths[0];
    for (int lLevel = 1; lLevel <= tVMResults::cMaxLevel; ++lLevel)
        if (fStepButtons[static_cast<std::size_t>(lLevel)]->isVisibleTo(fRectangleNavigation)) {
            ++lSteps;
            lNeeded += cConnectorWidth + fStepWidths[static_cast<std::size_t>(lLevel)];
        }
    int lCap = cMaxStepWidth;
    // Shares out what is left after the overview and the connectors. If lRight is 500, the 704 of
    // the example do not fit, and each step may take (500 - 8 - 120 - 56) / 2 = 158. Below
    // cMinStepWidth the steps stop shrinking, even if they then reach past lRight.
    if (lSteps > 0 && lNeeded > lRight)
        lCap = std::max(cMinStepWidth, (lRight - 8 - fStepWidths[0] - lSteps * cConnectorWidth) / lSteps);

    int lX = 8;
    for (int lLevel = 0; lLevel <= tVMResults::cMaxLevel; ++lLevel) {
        const auto lIndex = static_cast<std::size_t>(lLevel);
        tCtrlSkinBtn* lButton = fStepButtons[lIndex];
        if (lLevel > 0) {
            QWidget* lConnector = fConnectors[lIndex - 1];
            if (!lConnector->isVisibleTo(fRectangleNavigation))
                continue;
            lConnector->move(lX, 0);
            lX += lConnector->width();
        }
        if (!lButton->isVisibleTo(fRectangleNavigation))
            continue;
        // The overview keeps its full width, and a step whose title is short takes no more than it
        // needs.
        const int lWidth = lLevel == 0 ? fStepWidths[0] : std::min(fStepWidths[lIndex], lCap);
        QString lText = fStepTitles[lIndex];
        // Shortens from the stored full title, not from the button's present text, so a title
        // grows back when the window widens.
        if (lWidth < fStepWidths[lIndex])
            if (const tSBTextSettings* lSettings = lButton->TextSettings())
                lText = QFontMetricsF(lSettings->Font().ToQFont())
                            .elidedText(lText, Qt::ElideRight,
                                        lWidth - cStepMargin / 2 - lSettings->TextRectIndent.left()
                                            - lSettings->TextRectIndent.right());
        lButton->SetText(lText);
        lButton->setGeometry(lX, (cNavigationHeight - lButton->height()) / 2, lWidth, lButton->height());
        lX += lWidth;
    }
}

// Stores a step's full title and the width it would like to have. The button must carry the full
// text while it is measured; LayOutBreadcrumb may shorten it afterwards. A measured width of 130
// gives 180, and one of 240 gives 290, which is cut to 260.
void tResultsFrame::SizeStepButton(int aLevel, const QString& aTitle)
{
    const auto lIndex = static_cast<std::size_t>(aLevel);
    tCtrlSkinBtn& lButton = *fStepButtons[lIndex];
    fStepTitles[lIndex] = aTitle;
    lButton.SetText(aTitle);
    lButton.SetButtonWidthFromText(0);
    fStepWidths[lIndex] = std::min(lButton.width() + cStepMargin / 2, cMaxStepWidth);
    lButton.resize(fStepWidths[lIndex], lButton.height());
}

// Brings the breadcrumb in line with a level. Steps up to the level are visible, and those before
// it can be clicked: at level 2 the overview and step 1 are enabled, while step 2 is shown but
// disabled. The level is read back from the model, so what counts is the one it accepted.
void tResultsFrame::SetNavigationSubLevel(int aLevel)
{
    fModel.SetLevel(aLevel);
    const int lLevel = fModel.Level();
    // Takes the stored title, since the text on the button may be shortened.
    fLabelTitle->setText(fStepTitles[static_cast<std::size_t>(lLevel)]);
    fStepButtons[0]->setEnabled(lLevel > 0);
    for (int lStep = 1; lStep <= tVMResults::cMaxLevel; ++lStep) {
        fConnectors[static_cast<std::size_t>(lStep - 1)]->setVisible(lLevel >= lStep);
        fStepButtons[static_cast<std::size_t>(lStep)]->setVisible(lLevel >= lStep);
        fStepButtons[static_cast<std::size_t>(lStep)]->setEnabled(lLevel > lStep);
    }
    LayOutBreadcrumb();
}

// Goes one level down to aNode. The button gets the node's title only if the model really went
// deeper; otherwise the present step keeps its own.
void tResultsFrame::StepDown(tResultSumBase& aNode)
{
    const int lBefore = fModel.Level();
    const int lLevel = fModel.StepDown(aNode);
    if (lLevel > lBefore)
        SizeStepButton(lLevel, aNode.Title());
    SetNavigationSubLevel(lLevel);
}

// Starts afresh for one user: a given one, or the logged-in user when aUser or its User is null.
// The date range of the last visit is kept, while the activity goes back to none.
void tResultsFrame::ShowResults(const tShowSpecificUserResults* aUser)
{
    // The rows point into the tree, which the reload below rebuilds.
    ClearList();
    fModel.SetShown(nullptr, nullptr);
    if (tLoginUser* lUser = LoginUser(); lUser && !lUser->Preferences.ResultColumnWidths.empty()) {
        fResultColumns->SetColumnWidthArray(lUser->Preferences.ResultColumnWidths);
        // Read back from the columns instead of copied from the preferences, so that it holds the
        // widths the columns really took.
        fPreferredResultWidths = fResultColumns->GetColumnWidthArray();
    }

    // Handlers are set and choices made while events are held back, because a filter change now
    // would meet a model without a tree.
    fComboBoxDateRange->SetAllowFireOnChanged(false);
    fComboBoxActivity->SetAllowFireOnChanged(false);
    if (!fComboBoxDateRange->SelectItemByID(fModel.Filter().DaysBack()))
        fComboBoxDateRange->SetItemIndex(0);
    fComboBoxActivity->SelectItemByID(0);
    fModel.Filter().SetExerciseID(tExerciseID::excNone);
    fComboBoxDateRange->OnChanged = [this] { DateRangeChanged(); };
    fComboBoxActivity->OnChanged = [this] { ActivityChanged(); };
    fComboBoxDateRange->SetAllowFireOnChanged(true);
    fComboBoxActivity->SetAllowFireOnChanged(true);

    if (aUser && aUser->User) {
        const QString lName = aUser->User->DisplayName();
        fTitle = lName.isEmpty() ? Text(text::Results) : Text(text::Results) + " - " + lName;
        fModel.SetShown(aUser->User, &aUser->User->GetOrganizedResults());
    } else {
        fTitle = Text(text::Results);
        // The exercise behind waits while its student looks back.
        if (gVelKernel)
            gVelKernel->Exercises().SetSelectedPaused(true);
        // Has to come before OrganizedResults is asked for the tree. No user is set in the model
        // meanwhile, so OwnResultsRebuilt ignores a notification that arrives during this call.
        PrepareResults(true);
        fModel.SetShown(LoginUser(), OrganizedResults());
    }
    // The overview must be filled first, since ReopenPosition finds its way by clicking rows in
    // it.
    ButtonOverviewClick();
    if (aUser && aUser->User)
        ReopenPosition(*aUser);
}

void tResultsFrame::OwnResultsRebuilt()
{
    // Saved results make the user's tree anew, and the rows and the breadcrumb pointed into the old one. The new tree
    // is complete once every subscriber has heard of it, so the overview is filled after this broadcast.
    tUserInfo* lUser = fModel.UserShown();
    // Another user's tree is not touched by this event, so their list stays as it is.
    if (!lUser || lUser != LoginUser())
        return;
    ClearList();
    // Without a tree, a click on the overview in the meantime finds nothing to fill instead of
    // reaching into the old tree.
    fModel.SetShown(lUser, nullptr);
    RunQueued(this, [this, lUser] {
        // By now another user may be shown or logged in. The captured pointer is merely compared
        // until it is known to be the present login user.
        if (fModel.UserShown() != lUser || lUser != LoginUser())
            return;
        fModel.SetShown(lUser, OrganizedResults());
        ButtonOverviewClick();
    });
}

// Leads back to an earlier place by clicking the rows that led there: first the overview row, then
// an activity if one was encoded, then a module. Without a match in the overview it stops, and the
// overview stays. A missing activity does not stop the search for the module.
void tResultsFrame::ReopenPosition(const tShowSpecificUserResults& aUser)
{
    auto lClickFirst = [this](const std::function<bool(tListBoxItemModule&)>& aMatches) {
        for (tListBoxItem* lItem : fListBoxResults->Items())
            if (auto* lRow = dynamic_cast<tListBoxItemModule*>(lItem); lRow && aMatches(*lRow)) {
                // Calls DoListBoxClick directly, not the delayed click handler, because the next
                // search needs the rows that this click creates. The loop is left at once, as the
                // click may have replaced all rows.
                DoListBoxClick(*lRow);
                return true;
            }
        return false;
    };
    if (!lClickFirst([&](tListBoxItemModule& aRow) { return tVMResults::Matches(aRow.Node(), aUser.SelectedItem); }))
        return;
    const tExerciseID lActivity = tEncodedIDsHelper::GetActivity(aUser.SelectedSubItem);
    if (lActivity != tExerciseID::excNone)
        lClickFirst([&](tListBoxItemModule& aRow) {
            return aRow.Node().IDtype() == tResultGroupIDtype::rgiActivity
                   && aRow.Node().IDvalue() == static_cast<std::int64_t>(lActivity);
        });
    const int lModule = tEncodedIDsHelper::GetModule(aUser.SelectedSubItem);
    if (lModule < 0)
        return;
    lClickFirst([&](tListBoxItemModule& aRow) {
        return aRow.Node().IDtype() == tResultGroupIDtype::rgiModule
               && tEncodedIDsHelper::GetModule(aRow.Node().EncodedID()) == lModule;
    });
}

// Forgetting the node here means that fListNode must be set after this call, as FillResultList
// does. CurrentNode then falls back on the breadcrumb.
void tResultsFrame::ClearList()
{
    fListNode = nullptr;
    fListBoxResults->Clear();
    fLabelEmptyList->hide();
}

// Goes back to the top with the tree unfiltered. The model's own filter keeps its date range,
// which DoListBoxClick applies again when a filtered node is opened.
void tResultsFrame::ButtonOverviewClick()
{
    if (tOrganizedResults* lTree = fModel.Tree())
        lTree->ApplyFilter(nullptr);
    ShowTomorrow(false);
    FillOverview();
}

void tResultsFrame::FillOverview()
{
    // Hidden before SetNavigationSubLevel, whose layout gives the breadcrumb the room that the
    // filters leave free.
    fLayoutFilters->hide();
    fLayoutTitleResults->hide();
    SetNavigationSubLevel(0);
    ClearList();
    tOrganizedResults* lTree = fModel.Tree();
    if (!lTree)
        return;
    int lSection = 0;
    for (const auto& lItem : lTree->Items()) {
        // A header is added each time the section number rises to 1 or 2. Items of sections 0, 0,
        // 1, 1, 2 get one before the third and one before the fifth; with 0 and 2, the header for
        // section 1 is left out. This needs the items sorted by section.
        if (lItem->GUIsection() > lSection && lItem->GUIsection() <= 2) {
            lSection = lItem->GUIsection();
            auto* lHeader =
                new tListBoxItem(*fListBoxResults, Text(lSection == 1 ? text::AssignedCourses : text::OtherCourses));
            lHeader->SetHeight(35);
            lHeader->SetSelectable(false);
            lHeader->SetFontSize(15);
            lHeader->SetFontWeight(QFont::Bold);
            lHeader->SetTextColor(0xFFFFFFFF);
        }
        const bool lEnabled = lItem->ContentType() != tResultContentType::rctCustomized || fModel.CustomizedVisible();
        // The row joins the list through its constructor, so the pointer is not kept. A disabled
        // row stays visible, but DoListBoxClick ignores it.
        new tListBoxItemModule(*fListBoxResults, *lItem, fModuleColumns,
                               lItem->ContentType() == tResultContentType::rctStatistics, lEnabled);
    }
    UpdateListWidth();
}

// Steps back to an earlier node and fills its list anew. If the model has no node for that level,
// nothing changes.
void tResultsFrame::ButtonSubStepClick(int aLevel)
{
    if (tResultSumBase* lNode = fModel.StepNode(aLevel)) {
        SetNavigationSubLevel(aLevel);
        FillResultList(*lNode);
    }
}

void tResultsFrame::ListBoxResultsItemClick(tListBoxItem& aItem)
{
    // Handling the click can clear the list, and with it the very row that is still reporting the
    // click, so the work is put off. By then the row may have been deleted or taken out of the
    // list, which the pointer and the index reveal.
    RunDelayed(10, this, [this, lRow = QPointer<tListBoxItem>(&aItem)] {
        if (lRow && lRow->Index() >= 0)
            DoListBoxClick(*lRow);
    });
}

// Decides by the kind of row. A module or lesson opens or closes in place, rows for a single
// lesson node or result node do nothing, and any other node becomes the next breadcrumb step with
// a list of its own.
void tResultsFrame::DoListBoxClick(tListBoxItem& aItem)
{
    if (!aItem.Enabled())
        return;
    if (auto* lModule = dynamic_cast<tListBoxItemModule*>(&aItem)) {
        tResultSumBase& lNode = lModule->Node();
        switch (lNode.IDtype()) {
        case tResultGroupIDtype::rgiModule:
            if (lModule->CanExpand()) {
                lModule->SetIsExpanded(!lModule->IsExpanded());
                if (lModule->IsExpanded())
                    ExpandModule(*lModule);
                else
                    CollapseBelow(*lModule, true);
            }
            return;
        case tResultGroupIDtype::rgiLesson:
        case tResultGroupIDtype::rgiResult: return;
        default: break;
        }
        using enum tResultContentType;
        const tResultContentType lType = lNode.ContentType();
        if (lType == rctAllResults || lType == rctCustomized || lType == rctStatistics) {
            // Shown before StepDown so that the breadcrumb is laid out beside them. The activity
            // choice and the report are offered for all results only; the other two types keep
            // just the date range.
            fLayoutFilters->show();
            fComboBoxActivity->setVisible(lType == rctAllResults);
            fButtonReport->setVisible(lType == rctAllResults);
            // For the other two types the exercise is set to 0, so that an activity chosen earlier
            // does not go on filtering where its box cannot be seen.
            fModel.Filter().SafeSetExerciseID(lType == rctAllResults ? fComboBoxActivity->GetSelectedID() : 0);
            fModel.Tree()->ApplyFilter(&fModel.Filter());
        }
        // The node belongs to the tree and not to the row, so it outlives the row, which
        // FillResultList is about to clear.
        StepDown(lNode);
        FillResultList(lNode);
        return;
    }
    if (auto* lLesson = dynamic_cast<tListBoxItemLesson*>(&aItem); lLesson && lLesson->CanExpand()) {
        lLesson->SetIsExpanded(!lLesson->IsExpanded());
        if (lLesson->IsExpanded())
            ExpandLesson(*lLesson);
        else
            CollapseBelow(*lLesson, false);
    }
}

// Fills the list with what lies below aNode: one row per child for a list of sums, or a table of
// single results for a result list. The visible columns are chosen here in both cases, since the
// tables opened later under a module share fResultColumns.
void tResultsFrame::FillResultList(tResultSumBase& aNode)
{
    if (aNode.ContentType() == tResultContentType::rctStatistics && aNode.IDtype() == tResultGroupIDtype::rgiMaster)
        fLayoutTitleResults->hide();
    else
        UpdateTitleResults(aNode);
    ShowTomorrow(false);
    ClearList();
    // Comes after ClearList, which resets it.
    fListNode = &aNode;
    const bool lIsActivity = aNode.IDtype() == tResultGroupIDtype::rgiActivity;
    if (auto* lSums = dynamic_cast<tResultSumList*>(&aNode)) {
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidAttempts), true);
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidCourse), false);
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidActivity), !lIsActivity);
        for (const auto& lChild : lSums->SumList())
            new tListBoxItemModule(*fListBoxResults, *lChild, fModuleColumns, false, true);
    } else if (auto* lResults = dynamic_cast<tResultList*>(&aNode)) {
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidAttempts), false);
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidActivity), !lIsActivity);
        fResultColumns->SetColumnVisible(Column(tResultColumnID::cidCourse),
                                         aNode.ContentType() == tResultContentType::rctAllResults);
        FillResultRows(*lResults);
    }
    const std::vector<tListBoxItem*> lRows = fListBoxResults->Items();
    // A table header alone still counts as empty. all_of is also true for no rows at all, so both
    // cases show the label.
    fLabelEmptyList->setVisible(std::ranges::all_of(lRows, [](const tListBoxItem* aRow) {
        return dynamic_cast<const tColumnHeaderListBoxItem*>(aRow) != nullptr;
    }));
    fLabelEmptyList->raise();
    UpdateListWidth();
}

// Builds the table of single results: a header whose detail columns come from the node, then one
// row per result that passes the filter.
void tResultsFrame::FillResultRows(tResultList& aNode)
{
    using enum tResultContentType;
    const tFilterSettings& lFilter = fModel.Filter();
    if (aNode.ContentType() == rctCustomized || aNode.ContentType() == rctStatistics) {
        aNode.CreateAndCalcDetailedResultIDs(nullptr);
    } else if (aNode.ContentType() == rctAllResults) {
        // Old detail columns are dropped first. They are worked out again unless the filter counts
        // as a mixed exercise; in that case the table goes without them.
        aNode.DetailedResultIDs().Clear();
        if (!lFilter.IsMixedExercise())
            aNode.CreateAndCalcDetailedResultIDs(&lFilter);
    }
    const tDetailedResultIDs& lIDs = aNode.DetailedResultIDs();
    tFilteredResultList& lFiltered = fModel.FilteredResultList();
    lFiltered.FilterResults(aNode, fModel.CustomizedVisible(), true);

    QStringList lDetailTitles;
    for (const tDetailedResultID& lID : lIDs.Items())
        lDetailTitles << lID.Name;
    auto* lHeader = new tColumnHeaderListBoxItem(*fListBoxResults, fResultColumns, lDetailTitles, -8);
    // The number of sub-items is set before they are put in by index.
    lHeader->SetSubItemCount(static_cast<int>(lFiltered.Items().size()));
    int lIndex = 0;
    for (const tResultInfoPtr& lResult : lFiltered.Items())
        lHeader->SetSubItem(lIndex++, tListBoxItemLesson::CreateFromResult(*fListBoxResults, lResult, &lIDs,
                                                                           fResultColumns, tResultType::retResult));

    tOrganizedResults* lTree = fModel.Tree();
    // With limited permission, one extra row stands for the customized results, provided there are
    // any attempts among them.
    if (lTree->CustomizedResultsPermit() == tResultViewPermission::rvpLimited && aNode.ContentType() == rctAllResults) {
        auto* lAll = dynamic_cast<tResultListAll*>(&aNode);
        if (Check(lAll != nullptr, "_WARNINTERNAL_tResultsFrame.FillResultList: not tResultListAll")
            && lAll->CustomizedResults().SumAttemptsAll() > 0)
            tListBoxItemLesson::CreateHiddenResultsItem(*fListBoxResults, *lAll, fResultColumns)->SetIndex(0);
    }
    // Done last on purpose. The extra row was moved to the top before, so this puts the header
    // above it: header, extra row, then the results.
    lHeader->SetIndex(0);
}

// Opens a module in place by adding a header and its lessons right below it. New rows are moved to
// their place by index: for a module at 4 the header goes to 5 and the lessons to 6, 7 and so on.
void tResultsFrame::ExpandModule(tListBoxItemModule& aRow)
{
    auto* lModule = dynamic_cast<tResultSumList*>(&aRow.Node());
    if (!lModule)
        return;
    // Must run before the header is made, which takes its titles from here. ExpandLesson later
    // reads the same columns back from the module's node.
    lModule->CreateAndCalcDetailedResultIDs(nullptr);
    const tDetailedResultIDs& lIDs = lModule->DetailedResultIDs();
    QStringList lDetailTitles;
    for (const tDetailedResultID& lID : lIDs.Items())
        lDetailTitles << lID.Name;
    int lIndex = aRow.Index();
    auto* lHeader = new tColumnHeaderListBoxItem(*fListBoxResults, fResultColumns, lDetailTitles, -8);
    lHeader->SetIndex(++lIndex);
    lHeader->SetSubItemCount(static_cast<int>(lModule->SumList().size()));
    int lSub = 0;
    for (const auto& lLesson : lModule->SumList()) {
        auto* lRow = new tListBoxItemLesson(*fListBoxResults, *lLesson, &lIDs, fResultColumns);
        lRow->SetIndex(++lIndex);
        lHeader->SetSubItem(lSub++, lRow);
    }
    UpdateListWidth();
}

// Adds a lesson's attempts right below it, with the best one marked. A row without a lesson, such
// as that of an attempt, has nothing to open.
void tResultsFrame::ExpandLesson(tListBoxItemLesson& aRow)
{
    tResultList* lLesson = aRow.Lesson();
    if (!lLesson)
        return;
    const std::vector<tResultInfoPtr>& lResults = lLesson->ResultList();
    const tResultInfoPtr lBest = lLesson->BestResult();
    const tDetailedResultIDs* lIDs = nullptr;
    // The lesson's table is that of its module: the header above it holds the detail columns.
    tDetailedResultIDs lModuleIDs;
    // Searches upwards for the nearest module row, passing the header, other lessons and their
    // attempts. If there is none, lIDs stays null.
    for (int lIndex = aRow.Index() - 1; lIndex >= 0; --lIndex)
        if (auto* lModule = dynamic_cast<tListBoxItemModule*>(&fListBoxResults->Item(lIndex))) {
            lModuleIDs = lModule->Node().DetailedResultIDs();
            lIDs = &lModuleIDs;
            break;
        }
    int lIndex = aRow.Index();
    aRow.SetSubItemCount(static_cast<int>(lResults.size()));
    int lSub = 0;
    for (const tResultInfoPtr& lResult : lResults) {
        auto* lAttempt = tListBoxItemLesson::CreateFromResult(
            *fListBoxResults, lResult, lIDs, fResultColumns,
            lResult == lBest ? tResultType::retBestAttempt : tResultType::retAttempt, &lResults);
        lAttempt->SetIndex(++lIndex);
        aRow.SetSubItem(lSub++, lAttempt);
    }
    UpdateListWidth();
}

// Removes the rows that an expansion added. For a module these are headers, lessons and attempts
// up to the next row of another kind; for a lesson just the attempts, which are lesson rows whose
// Lesson() is null.
void tResultsFrame::CollapseBelow(tListBoxItem& aRow, bool aLessonRowsToo)
{
    // Stays the same throughout, because each removal moves the next row up. With a module at 3, a
    // header at 4, lessons at 5 and 6 and another module at 7, row 4 is removed three times; then
    // the other module stands there and ends the loop.
    const int lFirst = aRow.Index() + 1;
    while (lFirst < fListBoxResults->Count()) {
        tListBoxItem& lNext = fListBoxResults->Item(lFirst);
        auto* lLesson = dynamic_cast<tListBoxItemLesson*>(&lNext);
        const bool lIsHeader = dynamic_cast<tColumnHeaderListBoxItem*>(&lNext) != nullptr;
        const bool lBelongs =
            aLessonRowsToo ? (lLesson != nullptr || lIsHeader) : (lLesson != nullptr && lLesson->Lesson() == nullptr);
        if (!lBelongs)
            break;
        fListBoxResults->Remove(lNext);
    }
    // The lesson gives up its sub-items, since the attempts they stood for are gone.
    if (!aLessonRowsToo)
        if (auto* lLesson = dynamic_cast<tListBoxItemLesson*>(&aRow))
            lLesson->SetSubItemCount(0);
    UpdateListWidth();
}

// Fills the title bar with the node's figures. GetUserTextFields writes into both arrays, of which
// the texts 1, 3 and 7 and the values 0 and 3 are used here.
void tResultsFrame::UpdateTitleResults(const tResultSumBase& aNode)
{
    std::array<QString, 9> lTexts;
    std::array<double, 4> lValues{};
    GetUserTextFields(aNode, lTexts, lValues);
    fLabelExerciseTime->setText(lTexts[3]);
    fLabelTitleExerciseTime->setVisible(!lTexts[3].isEmpty());
    // With limited permission the progress text gives way to the number of attempts shown.
    if (aNode.ContentType() == tResultContentType::rctAllResults && fModel.Tree()
        && fModel.Tree()->CustomizedResultsPermit() == tResultViewPermission::rvpLimited)
        fLabelTitleProgress->setText(
            CountedText(aNode.SumAttemptsAll(), text::OneAttemptShown, text::ResultsAttemptsShown));
    else
        fLabelTitleProgress->setText(lTexts[1]);
    // Rounded to the nearest whole number, so 72.6 becomes 73 and not 72.
    fTitleProcentBars[0].Value = static_cast<int>(std::lround(lValues[0]));
    fLabelTitleScore->setText(lTexts[7]);
    fTitleProcentBars[1].Value = static_cast<int>(std::lround(lValues[3]));
    fLayoutTitleResults->show();
    // The bars are drawn and not widgets, so new values appear only with a repaint.
    fLayoutTitleResults->update();
}

// Draws the bars under their labels, from whose positions they take their left edges. At the bar's
// height of 40 they start at 25 and are 7 high, which leaves 8 below.
void tResultsFrame::PaintTitleResults(QWidget& aLayout)
{
    QPainter lPainter(&aLayout);
    const int lTop = aLayout.height() / 2 + 5;
    const QRectF lProgress(fLabelTitleProgress->x(), lTop, fLabelTitleProgress->width(), aLayout.height() - lTop - 8);
    const QRectF lScore(fLabelTitleScore->x(), lTop, aLayout.width() - fLabelTitleScore->x(),
                        aLayout.height() - lTop - 8);
    fTitleProcentBars[0].Draw(lPainter, lProgress);
    fTitleProcentBars[1].Draw(lPainter, lScore);
}

void tResultsFrame::DateRangeChanged()
{
    const int lID = fComboBoxDateRange->GetSelectedID();
    ShowTomorrow(lID == tVMResults::cTomorrow);
    // A positive ID lies in the future, where there are no results. The list is emptied and the
    // filter keeps its last range; zero and negative IDs are passed on as days back.
    if (lID > 0) {
        ClearList();
        return;
    }
    fModel.Filter().SetDaysBack(lID);
    if (tOrganizedResults* lTree = fModel.Tree())
        lTree->ApplyFilter(&fModel.Filter());
    if (tResultSumBase* lNode = CurrentNode())
        FillResultList(*lNode);
}

void tResultsFrame::ActivityChanged()
{
    // The model's filter is changed first, because both the node and the table in FillResultRows
    // read it.
    fModel.Filter().SafeSetExerciseID(fComboBoxActivity->GetSelectedID());
    auto* lAll = dynamic_cast<tResultListAll*>(CurrentNode());
    Check(lAll != nullptr, "tResultsFrame.ComboBox_ActivityChanged: the list is not that of all results");
    lAll->ApplyFilter(&fModel.Filter());
    FillResultList(*lAll);
}

tResultSumBase* tResultsFrame::CurrentNode() const
{
    // After a cleared list (tomorrow) the breadcrumb still knows the node.
    return fListNode ? fListNode : fModel.StepNode(fModel.Level());
}

// Swaps the list's picture for tomorrow in or out. The top bar goes while the picture is shown.
void tResultsFrame::ShowTomorrow(bool aShow)
{
    // Loaded when first needed and then kept by the label.
    if (aShow && fImageTomorrow->pixmap().isNull() && gAssetContainer)
        fImageTomorrow->setPixmap(QPixmap::fromImage(gAssetContainer->GetBitmap("AID_ResultsTomorrow")));
    fImageTomorrow->setVisible(aShow);
    if (aShow)
        fLabelEmptyList->hide();
    fRectangleTopBar->setVisible(!aShow);
    if (aShow) {
        fImageTomorrow->raise();
        fListBoxResults->SetItemWidth(0);
    }
    // Comes last because the list's top edge depends on whether the top bar is visible.
    LayOut();
}

// The report covers the user shown, with the filter as it stands at this moment. It is passed by
// address and belongs to the model.
void tResultsFrame::ButtonReportClick()
{
    tResultReportData lData;
    lData.SingleUser = fModel.UserShown();
    lData.ResultFilter = &fModel.Filter();
    lData.IncludeAllResults = true;
    tReportGenerator lGenerator;
    lGenerator.GenerateShowHTMLReport(lData);
}

// Narrows the flexible columns so that the visible ones before the detail columns fit into aRoom.
// It starts from the user's widths each time, so the columns widen again as soon as there is room.
void tResultsFrame::FitResultColumns(int aRoom)
{
    // From the user's own widths: the titles, scores, courses and activities give up room in proportion, so that
    // the figures fit beside one another. Only the item columns may then need the list to scroll sideways.
    std::vector<int> lWidths = fPreferredResultWidths;
    int lFixed = 0;
    int lFlexible = 0;
    int lSpare = 0;
    for (int lColumn = 0; lColumn < Column(tResultColumnID::cidDetailed); ++lColumn) {
        if (!fResultColumns->GetColumnVisible(lColumn))
            continue;
        const int lWidth = lWidths[static_cast<std::size_t>(lColumn)];
        const auto lFlex =
            std::ranges::find(cFlexibleColumns, static_cast<tResultColumnID>(lColumn), &tFlexibleColumn::Column);
        // Sorts the width into fixed or flexible. The spare part is what lies above the minimum; a
        // column that the user made narrower than that adds nothing.
        if (lFlex == cFlexibleColumns.end()) {
            lFixed += lWidth;
        } else {
            lFlexible += lWidth;
            lSpare += std::max(0, lWidth - lFlex->MinWidth);
        }
    }
    const int lExcess = lFixed + lFlexible - aRoom;
    if (lExcess > 0 && lSpare > 0) {
        // Each flexible column gives up the same share of its spare part. With 100 too many and
        // 200 to spare the share is 0.5, so a title of 300 with a minimum of 150 loses 75 and
        // becomes 225. Once the excess reaches the spare part, all stand at their minimum.
        // Rounding up keeps the sum from staying a few pixels too wide.
        const double lShare = std::min(1.0, static_cast<double>(lExcess) / lSpare);
        for (const tFlexibleColumn& lFlex : cFlexibleColumns) {
            int& lWidth = lWidths[static_cast<std::size_t>(Column(lFlex.Column))];
            if (lWidth > lFlex.MinWidth)
                lWidth -= static_cast<int>(std::ceil((lWidth - lFlex.MinWidth) * lShare));
        }
    }
    // Nothing to set, so the column change callback is not run without need.
    if (lWidths == fResultColumns->GetColumnWidthArray())
        return;
    // Tells OnColumnWidthChanged that these widths come from the window. Without the flag, the
    // narrowed widths would be taken as the user's own.
    fFittingColumns = true;
    fResultColumns->SetColumnWidthArray(lWidths);
    fFittingColumns = false;
}

// Fits both sets of columns to the viewport. It has to run after rows, headers or visible columns
// change, which is why the methods that fill, expand or collapse end with it.
void tResultsFrame::UpdateListWidth()
{
    // The title of the node rows takes what the figures leave, so that the overview needs no sideways scrolling.
    constexpr int cFiguresWidth = 24 + 180 + 100 + 180;
    const int lRoom = fListBoxResults->viewport()->width() - cFiguresWidth;
    // The figures take 484, so a viewport of 900 leaves 416 for the title. At 1100 it stops at
    // 500, and at 600 it stays at 240 and the row is wider than the list.
    fModuleColumns->SetColumnWidth(1, std::clamp(lRoom, 240, 500));
    // The item columns of the widest table keep their width, and the others make room for them where they can.
    int lDetailWidth = 0;
    for (const tListBoxItem* lItem : fListBoxResults->Items())
        if (const auto* lHeader = dynamic_cast<const tColumnHeaderListBoxItem*>(lItem);
            lHeader && &lHeader->Columns() == fResultColumns.get())
            lDetailWidth = std::max(lDetailWidth, lHeader->MaximumWidth() - fResultColumns->GetMaximumWidth(0));
    // Done before the list's own width is worked out, which depends on the columns.
    FitResultColumns(fListBoxResults->viewport()->width() - lDetailWidth);
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(*fListBoxResults, {fModuleColumns});
}

} // namespace velkora
