/*
 * Lets the user pick lessons of another course in two steps inside one panel: first a course from
 * the standard list or a file, then modules and lessons checked in a tree. PrepareToShow resets
 * everything and fires the show action; SetCourse fills the tree and turns to the lesson page,
 * which only the next PrepareToShow leaves for the first. OK and Cancel end in the same hide
 * action and differ in fModalResultOK; GetCheckedLessons reads the choice from the tree. fEntries
 * ties module and lesson items to the course, so it has to be emptied and refilled together with
 * the tree.
 */
#include "screens/courseeditor/CourseLessonSelectorFrame.h"

#include "controls/theme/Theme.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/Course.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velkora {
namespace {

const QString cCourseFilter = QStringLiteral("Velkora 7/6|*.tut");
// Each course row carries its path and category under these roles, and Button_InsertClick loads
// the course from them. Qt leaves the values from Qt::UserRole up to the application.
constexpr int cPathRole = Qt::UserRole;
constexpr int cCategoryRole = Qt::UserRole + 1;

} // namespace

// Both pages are built once as neighbours in the same column, each with stretch 1, so the one
// ShowPage leaves visible fills the space. The captions stay empty until DoLoadLanguage near the
// end.
tCourseLessonSelectorFrame::tCourseLessonSelectorFrame(QWidget* aParent)
    : QWidget(aParent)
{
    const tPopUpPanelParts lPanel = BuildPopUpPanel(*this, {cWidth, cHeight}, "Rectangle_TopBar", "Label_Title");
    QVBoxLayout* lLayout = lPanel.Column;
    fLabelTitle = lPanel.Title;

    // The choice of a course.
    fLayoutCourseChoice = new QWidget(this);
    fLayoutCourseChoice->setObjectName("Layout_CourseChoice");
    auto* lChoice = new QVBoxLayout(fLayoutCourseChoice);
    lChoice->setContentsMargins(24, 16, 24, 0);
    lChoice->setSpacing(8);
    fLabelChooseCourse = CreateLabel(fLayoutCourseChoice, {}, {16}, color::cSecondText);
    fLabelChooseCourse->setObjectName("Label_ChooseCourse");
    fListBoxCourseList = new QListWidget(fLayoutCourseChoice);
    fListBoxCourseList->setObjectName("ListBox_CourseList");
    SetFontSize(*fListBoxCourseList, 20);
    connect(fListBoxCourseList, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded("tCourseLessonSelectorFrame.Button_InsertClick", [this] { Button_InsertClick(); }); });
    fButtonBrowse = new QPushButton(fLayoutCourseChoice);
    fButtonBrowse->setObjectName("Button_Browse");
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    fButtonBrowse->setAutoDefault(false);
    connect(fButtonBrowse, &QPushButton::clicked, this,
            [this] { Guarded("tCourseLessonSelectorFrame.Button_BrowseClick", [this] { Button_BrowseClick(); }); });
    lChoice->addWidget(fLabelChooseCourse);
    lChoice->addWidget(fListBoxCourseList, 1);
    lChoice->addWidget(fButtonBrowse, 0, Qt::AlignLeft);
    lLayout->addWidget(fLayoutCourseChoice, 1);

    // The choice of lessons.
    fLayoutLessonChoice = new QWidget(this);
    fLayoutLessonChoice->setObjectName("Layout_LessonChoice");
    auto* lLessons = new QVBoxLayout(fLayoutLessonChoice);
    lLessons->setContentsMargins(24, 12, 24, 0);
    lLessons->setSpacing(8);
    fLabelCourseTitle = CreateLabel(fLayoutLessonChoice, {}, TitleFont(20));
    fLabelCourseTitle->setObjectName("Label_CourseTitle");
    lLessons->addWidget(fLabelCourseTitle);
    auto* lColumns = new QHBoxLayout();
    lColumns->setSpacing(16);
    auto* lList = new QWidget(fLayoutLessonChoice);
    lList->setObjectName("Layout_LessonList");
    lList->setFixedWidth(401);
    auto* lListLayout = new QVBoxLayout(lList);
    lListLayout->setContentsMargins(0, 0, 0, 0);
    fLabelChooseLesson = CreateLabel(lList, {}, {14}, color::cSecondText);
    fLabelChooseLesson->setObjectName("Label_ChooseLesson");
    fLabelChooseLesson->setWordWrap(true);
    fTreeViewFullCourse = new QTreeWidget(lList);
    fTreeViewFullCourse->setObjectName("TreeView_FullCourse");
    fTreeViewFullCourse->setHeaderHidden(true);
    SetFontSize(*fTreeViewFullCourse, 14);
    connect(fTreeViewFullCourse, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        Guarded("tCourseLessonSelectorFrame.TreeView_FullCourseChange", [&] { ShowDetails(aItem); });
    });
    // Setting a text or a check state in code emits itemChanged too; fIsUpdating keeps FillTree
    // and CheckChildren from setting off CheckChildren again.
    connect(fTreeViewFullCourse, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int) {
        if (!fIsUpdating)
            Guarded("tCourseLessonSelectorFrame.TreeView_FullCourseChangeCheck", [&] { CheckChildren(*aItem); });
    });
    lListLayout->addWidget(fLabelChooseLesson);
    lListLayout->addWidget(fTreeViewFullCourse, 1);
    lColumns->addWidget(lList);

    auto* lSelected = new QWidget(fLayoutLessonChoice);
    lSelected->setObjectName("Layout_SelectedLesson");
    auto* lSelectedLayout = new QVBoxLayout(lSelected);
    lSelectedLayout->setContentsMargins(0, 0, 0, 0);
    lSelectedLayout->setSpacing(6);
    fLabelLessonTitle = CreateLabel(lSelected, {}, TitleFont(16));
    fLabelLessonTitle->setObjectName("Label_LessonTitle");
    fLabelLessonTitle->setWordWrap(true);
    auto* lProperties = new QWidget(lSelected);
    lProperties->setObjectName("Layout_LessonProperties");
    auto* lPropertiesLayout = new QGridLayout(lProperties);
    lPropertiesLayout->setContentsMargins(0, 0, 0, 0);
    fLabelInstructionLesson = CreateLabel(lProperties, {}, {14}, color::cAccent);
    fLabelInstructionLesson->setObjectName("Label_InstructionLesson");
    fLabelLessonPropTitles = CreateLabel(lProperties, {}, {13}, color::cSecondText);
    fLabelLessonPropTitles->setObjectName("Label_LessonPropTitles");
    fLabelLessonPropValues = CreateLabel(lProperties, {}, {13});
    fLabelLessonPropValues->setObjectName("Label_LessonPropValues");
    lProperties->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lPropertiesLayout->addWidget(fLabelInstructionLesson, 0, 0, 1, 2);
    lPropertiesLayout->addWidget(fLabelLessonPropTitles, 1, 0, Qt::AlignTop);
    lPropertiesLayout->addWidget(fLabelLessonPropValues, 1, 1, Qt::AlignTop);
    lPropertiesLayout->setColumnStretch(1, 1);
    fHtPanelLessonDescription = new tHtmlPanel(lSelected);
    fHtPanelLessonDescription->setObjectName("HtPanel_LessonDescription");
    lSelectedLayout->addWidget(fLabelLessonTitle);
    lSelectedLayout->addWidget(lProperties);
    lSelectedLayout->addWidget(fHtPanelLessonDescription, 1);
    lColumns->addWidget(lSelected, 1);
    lLessons->addLayout(lColumns, 1);
    lLayout->addWidget(fLayoutLessonChoice, 1);

    auto* lButtons = new QHBoxLayout();
    lButtons->setContentsMargins(24, 12, 24, 0);
    lButtons->addStretch(1);
    fButtonCancel = new QPushButton(this);
    fButtonCancel->setObjectName("Button_Cancel");
    fButtonInsert = new QPushButton(this);
    fButtonInsert->setObjectName("Button_Insert");
    SetStyleLookup(*fButtonInsert, tWidgetStyle::ButtonOrangeStyle);
    for (QPushButton* lButton : {fButtonCancel, fButtonInsert}) {
        lButton->setAutoDefault(false);
        lButton->setMinimumSize(140, 40);
        lButtons->addWidget(lButton);
    }
    connect(fButtonCancel, &QPushButton::clicked, this,
            [this] { Guarded("tCourseLessonSelectorFrame.Button_CancelClick", [this] { Button_CancelClick(); }); });
    connect(fButtonInsert, &QPushButton::clicked, this,
            [this] { Guarded("tCourseLessonSelectorFrame.Button_InsertClick", [this] { Button_InsertClick(); }); });
    lLayout->addLayout(lButtons);

    DoLoadLanguage();
    // The callback captures this, so the destructor has to take it back before the panel goes.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tCourseLessonSelectorFrame.Create: DoLoadLanguage");
    ShowPage(false);
}

tCourseLessonSelectorFrame::~tCourseLessonSelectorFrame()
{
    gProgStr.RemoveNotify(this);
}

void tCourseLessonSelectorFrame::DoLoadLanguage()
{
    fButtonCancel->setText(Text(text::Cancel));
    fButtonBrowse->setText(Text(text::Browse) + "...");
    fLabelInstructionLesson->setText(Text(text::InstructionLesson));
    fLabelChooseLesson->setText(Text(text::ChooseLessons));
    fLabelChooseCourse->setText(Text(text::ChooseCourse) + gProgStr.GetColon());
    fLabelTitle->setText(Text(text::ImportLessons));
    // Setting the current page again changes only the caption of the Next or OK button, so a
    // change of language does not turn the page.
    ShowPage(IsOnLessonPage());
}

// The state is reset before the action fires, so the panel comes up on the course page with an
// empty tree. Cancel does not touch fModalResultOK, so the false set here is also what a cancelled
// choice reports.
void tCourseLessonSelectorFrame::PrepareToShow(tBoolean2NotifyEvent aShowHideAction)
{
    fShowHideAction = std::move(aShowHideAction);
    fModalResultOK = false;
    fCourse.reset();
    fEntries.clear();
    fTreeViewFullCourse->clear();
    FillCatalogue();
    ShowPage(false);
    Fire(fShowHideAction, true, true);
}

// Reads only the headers, for the titles; the course itself is loaded when the user goes on.
// Courses the cache gives no header for are left out, and without a cache the list stays empty.
void tCourseLessonSelectorFrame::FillCatalogue()
{
    fListBoxCourseList->clear();
    if (!gCourseCache)
        return;
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes()) {
        const QString lPath = tStandardCourses::GetCoursePathBestMatch(lIndex);
        const tCourseCategory lCategory = tStandardCourses::CourseCategory(lIndex);
        const tCourseHeaderPtr lHeader = gCourseCache->GetHeader(lPath, lCategory);
        if (!lHeader)
            continue;
        auto* lItem = new QListWidgetItem(lHeader->GetTitle(), fListBoxCourseList);
        lItem->setData(cPathRole, lPath);
        lItem->setData(cCategoryRole, Ordinal(lCategory));
        lItem->setSizeHint(QSize(0, 40));
    }
    fListBoxCourseList->setCurrentRow(0);
}

bool tCourseLessonSelectorFrame::IsOnLessonPage() const
{
    // isHidden tells whether the page itself was hidden; isVisible would also be false on the
    // lesson page while the panel or a parent is not shown.
    return !fLayoutLessonChoice->isHidden();
}

void tCourseLessonSelectorFrame::ShowPage(bool aLessons)
{
    fButtonInsert->setText(Text(aLessons ? text::OK : text::Next));
    fLayoutCourseChoice->setVisible(!aLessons);
    fLayoutLessonChoice->setVisible(aLessons);
}

// One button drives both steps, and a double click on a course comes here as well. On the lesson
// page it accepts and hides the panel; on the course page it loads the current course and moves
// on, or stays when no row is current or the cache gives no course.
void tCourseLessonSelectorFrame::Button_InsertClick()
{
    if (IsOnLessonPage()) {
        fModalResultOK = true;
        Fire(fShowHideAction, false, true);
        return;
    }
    const QListWidgetItem* lItem = fListBoxCourseList->currentItem();
    if (!lItem || !gCourseCache)
        return;
    // The cache tells the user when the course cannot be read.
    if (tCoursePtr lCourse = gCourseCache->GetCourse(lItem->data(cPathRole).toString(),
                                                     static_cast<tCourseCategory>(lItem->data(cCategoryRole).toInt())))
        SetCourse(std::move(lCourse));
}

void tCourseLessonSelectorFrame::Button_CancelClick()
{
    Fire(fShowHideAction, false, true);
}

void tCourseLessonSelectorFrame::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape ends here and does not travel on to the parent, where a dialog would take it as its
    // own Cancel; with a modifier held it goes the usual way.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        Button_CancelClick();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

void tCourseLessonSelectorFrame::Button_BrowseClick()
{
    QString lPath;
    if (!OSShowFileDialog(this, false, lPath, Text(text::ChooseCourse), cCourseFilter) || !gCourseCache)
        return;
    if (tCoursePtr lCourse = gCourseCache->GetCourse(lPath, ccNotSet))
        SetCourse(std::move(lCourse));
}

// fCourse is set first because FillTree reads it, and the details are blanked while the old tree
// still stands. The page turns last, when the tree is complete.
void tCourseLessonSelectorFrame::SetCourse(tCoursePtr aCourse)
{
    if (!Check(aCourse, "_WARNINTERNAL_tCourseLessonSelectorFrame.SetCourse: fCourse not assigned"))
        return;
    fCourse = std::move(aCourse);
    fLabelCourseTitle->setText(fCourse->Header().GetTitle());
    ShowDetails(nullptr);
    FillTree();
    ShowPage(true);
}

void tCourseLessonSelectorFrame::FillTree()
{
    fIsUpdating = true;
    fTreeViewFullCourse->clear();
    fEntries.clear();
    // Adds one item per module and one per lesson below it; without a parent the modules become
    // top-level items. An entry with a null lesson marks a module. The module with index 0 is
    // shown as number 1.
    const auto lAddModules = [this](const tCourseModuleList& aList, QTreeWidgetItem* aParent) {
        for (const tCourseModulePtr& lModule : aList.Modules()) {
            auto* lItem = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(fTreeViewFullCourse);
            lItem->setText(0, Text(text::ModuleNumberTitle, lModule->Index() + 1, lModule->GetTitle()));
            lItem->setCheckState(0, Qt::Unchecked);
            fEntries[lItem] = {lModule, nullptr};
            for (const tCourseLessonPtr& lLesson : lModule->Lessons()) {
                auto* lChild = new QTreeWidgetItem(lItem);
                lChild->setText(0, lLesson->GetNumberedTitle());
                lChild->setCheckState(0, Qt::Unchecked);
                fEntries[lChild] = {lModule, lLesson};
            }
        }
    };
    // A course organized by exercise has a module list per activity and gets a level of activity
    // items above them; otherwise the list under excNone is shown. Activity items get no entry in
    // fEntries, so ShowDetails shows nothing for them and GetCheckedLessons passes them over;
    // their check serves to set the items below.
    if (fCourse->GetOrganizeType() == ttOrganizeByExercise) {
        for (const tExerciseID lActivity : fCourse->Activities()) {
            auto* lItem = new QTreeWidgetItem(fTreeViewFullCourse);
            lItem->setText(0, Text(text::ActivityCaption) + ' ' + gProgStr.ExerciseName(lActivity));
            lItem->setCheckState(0, Qt::Unchecked);
            lItem->setData(0, Qt::UserRole, Ordinal(lActivity));
            lAddModules(fCourse->GetModuleList(lActivity), lItem);
        }
    } else {
        lAddModules(fCourse->GetModuleList(tExerciseID::excNone), nullptr);
    }
    fIsUpdating = false;
}

// Passes the state of an item down to everything below it, never up: a lesson unchecked afterwards
// leaves its module checked. The iterator starts at the item itself and walks in tree order, so
// the walk can end at the first item that does not have aItem among its ancestors. For a module
// with two lessons it handles the module and both lessons, then stops at the next module.
void tCourseLessonSelectorFrame::CheckChildren(QTreeWidgetItem& aItem)
{
    fIsUpdating = true;
    const Qt::CheckState lState = aItem.checkState(0);
    for (QTreeWidgetItemIterator lChild(&aItem); *lChild; ++lChild) {
        // The iterator goes on past the item's own children.
        QTreeWidgetItem* lAncestor = *lChild;
        while (lAncestor && lAncestor != &aItem)
            lAncestor = lAncestor->parent();
        if (!lAncestor)
            break;
        (*lChild)->setCheckState(0, lState);
    }
    fIsUpdating = false;
}

// Starts from the structure the course supplies and writes each item's check into the slot of its
// module or lesson, so the order of fEntries does not matter. The two kinds are written
// separately: a module can be on with one of its lessons off. Indexes outside the structure are
// skipped.
tCourseLessonsChecked tCourseLessonSelectorFrame::GetCheckedLessons() const
{
    if (!Check(fCourse, "_WARNINTERNAL_tCourseLessonSelectorFrame.GetCheckedLessons: fCourse not assigned"))
        return {};
    tCourseLessonsChecked lChecked = fCourse->GetLessonsChecked();
    for (const auto& [lItem, lEntry] : fEntries) {
        const bool lOn = lItem->checkState(0) == Qt::Checked;
        std::vector<tModuleChecked>& lModules = lChecked[fCourse->Header().ListOf(lEntry.Module->ExerciseID())];
        const int lModule = lEntry.Module->Index();
        if (lModule < 0 || lModule >= static_cast<int>(lModules.size()))
            continue;
        if (!lEntry.Lesson) {
            lModules[lModule].Checked = lOn;
            continue;
        }
        std::vector<bool>& lLessons = lModules[lModule].Lessons;
        const int lLesson = lEntry.Lesson->IndexInModule();
        if (lLesson >= 0 && lLesson < static_cast<int>(lLessons.size()))
            lLessons[lLesson] = lOn;
    }
    return lChecked;
}

// Everything is blanked first, so the early returns for no item, an activity or a module leave
// nothing of the previous lesson behind. A module shows only its title.
void tCourseLessonSelectorFrame::ShowDetails(QTreeWidgetItem* aItem)
{
    fLabelLessonTitle->clear();
    fLabelLessonPropTitles->clear();
    fLabelLessonPropValues->clear();
    fHtPanelLessonDescription->SetHtPanelText({}, true);
    fLabelInstructionLesson->hide();
    const auto lFound = aItem ? fEntries.find(aItem) : fEntries.end();
    fHtPanelLessonDescription->setVisible(lFound != fEntries.end() && lFound->second.Lesson);
    if (lFound == fEntries.end())
        return;
    const tTreeEntry& lEntry = lFound->second;
    if (!lEntry.Lesson) {
        fLabelLessonTitle->setText(lEntry.Module->GetTitle());
        return;
    }
    const tCourseLesson& lLesson = *lEntry.Lesson;
    fLabelLessonTitle->setText(lLesson.GetNumberedTitle());
    QString lTitles;
    QString lValues;
    // Titles and values sit in two labels side by side, so each row adds one line to both;
    // otherwise the values would slip against their titles. An empty title gets no colon, which
    // makes the blank row below possible.
    const auto lAddRow = [&](const QString& aTitle, const QString& aValue) {
        lTitles += (aTitle.isEmpty() ? QString() : aTitle + gProgStr.GetColon()) + '\n';
        lValues += aValue + '\n';
    };
    // These texts may bring their own colon, and lAddRow adds one; without this it could appear
    // twice.
    const auto lNoColon = [](int aTextID) { return Text(aTextID).remove(gProgStr.GetColon()).trimmed(); };
    // A lesson without a setup shows no rows. An instruction lesson shows its label instead of the
    // question count and fail level; for other lessons, 20 questions and 5 supplemental ones read
    // "20 (+5)" and a level of 80 reads "80 %".
    if (const tExSetupPtr& lSetup = lLesson.ExSetup()) {
        if (!lLesson.HasOption(loInstructionLesson)) {
            lAddRow(lNoColon(text::LessonQuestionCount),
                    OSFormat("%d (+%d)", lLesson.GetSettingInteger(lpQuestionCount),
                             lLesson.GetSettingInteger(lpSupplementalCount)));
            lAddRow(lNoColon(text::LessonFailLevel), OSFormat("%d %%", lLesson.GetSettingInteger(lpFailLevel)));
            lAddRow({}, {});
        }
        fLabelInstructionLesson->setVisible(lLesson.HasOption(loInstructionLesson));
        lAddRow(Text(text::LessonExercise), gProgStr.ExerciseName(lLesson.GetExerciseID()));
        lAddRow(Text(text::CourseEditorExerciseSetup), lSetup->GetAutoTitle());
    }
    fLabelLessonPropTitles->setText(lTitles.trimmed());
    fLabelLessonPropValues->setText(lValues.trimmed());
    fHtPanelLessonDescription->SetHtPanelText(lLesson.GetDescriptionHTML(), true);
    // A new description begins at the top, wherever the last one was scrolled to.
    fHtPanelLessonDescription->verticalScrollBar()->setValue(0);
}

} // namespace velkora
