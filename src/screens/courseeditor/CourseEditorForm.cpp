/*
 * Runs the modal window in which a course is edited: a tree of modules and lessons on the left,
 * the chosen lesson's properties and exercise setup on the right. fLessonList holds the rows and
 * the selection and reports changes through three callbacks, which rebuild the tree or call
 * ShowLesson. ShowLesson puts a copy of the lesson in edit, and CheckSaveLesson writes that copy
 * back before the selection, the course or the window changes. fIsUpdating marks changes made by
 * code, so that the handlers of the tree and the combo boxes don't take them for the user's.
 * Prepare sets up a showing, and CloseQuery ends it.
 */
#include "screens/courseeditor/CourseEditorForm.h"

#include "controls/inputs/ComboBox.h"
#include "controls/theme/Theme.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HelpTopics.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "glyphs/TextFont.h"
#include "kernel/Kernel.h"
#include "library/references/LessonScoreRefList.h"
#include "screens/TextIds.h"
#include "screens/courseeditor/CourseLessonSelectorFrame.h"
#include "screens/courseeditor/CoursePropertiesFrame.h"
#include "screens/courseeditor/LessonPropertiesFrame.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/main/MainForm.h"
#include "screens/main/WindowPosition.h"
#include "setup/model/ScoreLibExSetup.h"
#include "users/settings/UserSettings.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velkora {

namespace {

constexpr int cMinContentWidth = 500;
constexpr int cMinListWidth = 150;
constexpr int cRecentEntries = 4;
constexpr int cMinTopPanelHeight = 100;
constexpr double cTopPanelFraction = 0.4;
constexpr int cPopUpMilliseconds = 200;
// A QRgb holds the alpha in its top byte: 0xE7 is 231 of 255, so this fill is not quite opaque,
// unlike cExSetupFill and cInstructionsColor below with 0xFF.
constexpr QRgb cPopUpFill = 0xE7202020;
constexpr QRgb cExSetupFill = 0xFF131D28;
constexpr QRgb cInstructionsColor = 0xFFF58934;
// Both filters match the same *.tut pattern; they differ in the label the dialog shows.
// SaveCourseAs takes the first, OpenCourse the second.
const QString cCourseFilter = QStringLiteral("Velkora 7|*.tut");
const QString cOpenFilter = QStringLiteral("Velkora 7/6|*.tut");

/// Whether every character of the path lies in the Basic Multilingual Plane.
bool IsStorablePath(const QString& aPath)
{
    // QString holds UTF-16, where a character above U+FFFF takes two surrogate units, so one
    // surrogate is enough to refuse the path. An é (U+00E9) passes, while the note sign U+1F3B5,
    // held as D83C DFB5, does not. An empty path passes too.
    return std::ranges::none_of(aPath, [](QChar aChar) { return aChar.isSurrogate(); });
}

} // namespace

// Builds the window once; Prepare then resets it for each showing. The order matters: the menu bar
// needs its object name before BuildMenus looks it up, and DoLoadLanguage comes last because it
// finds menus, labels and buttons by name and would meet null pointers if they were not there yet.
tCourseEditorForm::tCourseEditorForm(QWidget* aOwner)
    : QDialog(aOwner)
{
    setObjectName("CourseEditorForm");
    setModal(true);
    setMinimumSize(972, 620);
    resize(1170, 652);
    SetBackgroundColor(*this, color::cBackdrop);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    auto* lMenuBar = new QMenuBar(this);
    lMenuBar->setObjectName("MenuBar1");
    // Keeps the menu bar inside the window on platforms that would move it to the screen's own
    // bar. PlacePopUpPanel relies on that: it puts the sliding panel right below this bar, by the
    // bar's height.
    lMenuBar->setNativeMenuBar(false);
    lLayout->setMenuBar(lMenuBar);
    BuildMenus();
    lLayout->addWidget(BuildTopbar());
    // A QLabel has no click signal, so eventFilter watches both labels and opens the course
    // properties when a mouse button is released on them.
    for (QLabel* lLabel : {fLabelCourseTitle, fLabelCourseDescription}) {
        lLabel->installEventFilter(this);
        lLabel->setCursor(Qt::PointingHandCursor);
    }

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName("Layout_Main");
    // Without this a side could be dragged to nothing; with it the minimum widths hold,
    // cMinListWidth for the list and cMinContentWidth for the content.
    fSplitter->setChildrenCollapsible(false);
    fSplitter->setHandleWidth(7);
    fSplitter->addWidget(BuildLessonList());
    fSplitter->addWidget(BuildContent());
    // Extra width goes to the content and the list keeps its own. The starting sizes, 300 and 870,
    // add up to the 1170 the window is given above.
    fSplitter->setStretchFactor(0, 0);
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setSizes({300, 870});
    lLayout->addWidget(fSplitter, 1);

    // This widget is put into no layout, so it can lie over the rest of the window and be moved
    // freely by the animation. PlacePopUpPanel gives it its place.
    fRectanglePopUp = new QWidget(this);
    fRectanglePopUp->setObjectName("Rectangle_PopUp");
    SetBackgroundColor(*fRectanglePopUp, cPopUpFill);
    fRectanglePopUp->hide();
    fFloatAnimationPopUp = new QPropertyAnimation(fRectanglePopUp, "pos", this);
    fFloatAnimationPopUp->setObjectName("FloatAnimation_PopUp");
    fFloatAnimationPopUp->setDuration(cPopUpMilliseconds);
    // One animation serves both directions, and the end values tell which one has finished. Under
    // a menu bar of 24 and with a panel height of 600, sliding in runs from -600 to 24 and leaves
    // the panel up; sliding out runs from 24 to -576, which is upwards, so HidePopUp follows.
    connect(fFloatAnimationPopUp, &QPropertyAnimation::finished, this, [this] {
        // A panel that slid out is hidden for good.
        if (fFloatAnimationPopUp->endValue().toPoint().y() < fFloatAnimationPopUp->startValue().toPoint().y())
            Guarded("tCourseEditorForm.FloatAnimation_PopUpFinish", [this] { HidePopUp(); });
    });

    fLessonList.OnCheckSaveLesson = [this] { CheckSaveLesson(); };
    fLessonList.OnRowsChanged = [this] {
        // While the tree opens or closes a module by its own keys, it goes on to use its items after telling us:
        // they are made anew once it is done.
        if (fIsTreeToggling)
            RunQueued(this, [this] { RefreshRows(); });
        else
            RefreshRows();
    };
    // The lesson is shown first and the tree's current item is matched afterwards, so a selection
    // made by code, such as Select(-1), reaches the tree as well.
    fLessonList.OnShowLesson = [this](const tCourseLessonPtr& aLesson) {
        ShowLesson(aLesson);
        SyncSelection();
    };
    DoLoadLanguage();
    // A language loaded later runs DoLoadLanguage again on the window as it stands. The entry is
    // registered under this, the key by which the destructor takes it out.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tCourseEditorForm.FormCreate: DoLoadLanguage: DoLoadLanguage");
}

tCourseEditorForm::~tCourseEditorForm()
{
    // The setup screen outlives the window: it must not go down with the host that holds its panel.
    DetachExSetup();
    // The registered callback holds a bare pointer to this window, so it has to go before the
    // window does.
    gProgStr.RemoveNotify(this);
    // Covers a window destroyed without CloseQuery having ended its showing. fSyncMessages tells
    // whether the forcing begun in Prepare is still on, so it is switched off once and not twice.
    if (fSyncMessages)
        OSForceSyncMessages(false);
}

// Keeps one window and uses it again. The QPointer becomes null when the window is destroyed, for
// instance with its owner, and the next call then makes a new one; while it lives, a later aOwner
// has no effect. The call returns when exec ends, that is after done has let the window close.
void tCourseEditorForm::CreateShow(QWidget* aOwner, tShowWindowAction aShowWindowAction,
                                   tCustomExSetupPresets* aPresets)
{
    static QPointer<tCourseEditorForm> sForm;
    if (!sForm)
        sForm = new tCourseEditorForm(aOwner);
    sForm->Prepare(std::move(aShowWindowAction), aPresets);
    sForm->exec();
}

// Resets what a former showing left behind. The lesson in edit goes first, so that no old copy is
// around when the new course comes. The updated mark is cleared after NewCourse, so that what
// CloseQuery reads at the end tells about this showing.
void tCourseEditorForm::Prepare(tShowWindowAction aShowWindowAction, tCustomExSetupPresets* aPresets)
{
    fShowWindowAction = std::move(aShowWindowAction);
    fExSetupPresets = aPresets;
    if (!fSyncMessages) {
        OSForceSyncMessages(true);
        fSyncMessages = true;
    }
    ShowLesson(nullptr);
    RefreshRecentFiles();
    NewCourse();
    fModel.SetCourseUpdated(false);
    fTopPanelFraction = cTopPanelFraction;
    ApplyTopPanelFraction();
}

// Splits the height by the share that fTopPanelFraction holds, but gives the top at least
// cMinTopPanelHeight. With a share of 0.4, a height of 505 less the handle's 5 leaves 500, split
// into 200 and 300; at 205 the share would be 80, so the top gets 100 and the bottom 100. The
// share itself stays as it was, so a window that grows again goes back to it. A height of zero or
// less, before the first layout, is left alone.
void tCourseEditorForm::ApplyTopPanelFraction()
{
    const int lHeight = fSplitterContent->height() - fSplitterContent->handleWidth();
    if (lHeight <= 0)
        return;
    const int lTop = std::max(static_cast<int>(std::lround(lHeight * fTopPanelFraction)), cMinTopPanelHeight);
    fSplitterContent->setSizes({lTop, std::max(lHeight - lTop, 0)});
}

// Makes an action that the rest of the window finds by name. The TextID property is what
// DoLoadLanguage reads to give it its text, so no text is set here. Without a menu the action is
// still reachable through a top bar button, the list's context menu or keyPressEvent.
QAction* tCourseEditorForm::AddAction(QMenu* aMenu, const QString& aName, int aTextID, const QKeySequence& aShortcut,
                                      std::function<void()> aExecute)
{
    auto* lAction = new QAction(this);
    lAction->setObjectName(aName);
    lAction->setProperty("TextID", aTextID);
    if (!aShortcut.isEmpty()) {
        lAction->setShortcut(aShortcut);
        lAction->setShortcutContext(Qt::WindowShortcut);
    }
    connect(lAction, &QAction::triggered, this, [lExecute = std::move(aExecute)] { lExecute(); });
    if (aMenu)
        aMenu->addAction(lAction);
    // Besides making the shortcut work without an open menu, this puts the action into actions(),
    // the list that SlidePopUp disables and HidePopUp enables again.
    addAction(lAction);
    return lAction;
}

// aName must be the exact name given in AddAction. The check stops a mistyped name here, with the
// name in the message, before the pointer is used.
QAction& tCourseEditorForm::Action(const QString& aName) const
{
    auto* lAction = findChild<QAction*>(aName);
    Check(lAction, "tCourseEditorForm.Action: %s not found", aName);
    return *lAction;
}

// Fills the menu bar with menus that have no title yet; DoLoadLanguage finds them by object name
// and titles them. A renamed menu or action must therefore be renamed there too, and in the top
// bar and the context menu if it is listed there.
void tCourseEditorForm::BuildMenus()
{
    QMenuBar& lBar = *findChild<QMenuBar*>("MenuBar1");
    QMenu* lFile = lBar.addMenu(QString());
    lFile->setObjectName("Menu_File");
    AddAction(lFile, "Action_CourseNew", text::CourseEditorNew, {}, [this] { NewCourse(); });
    AddAction(lFile, "Action_CourseOpen", text::OpenCourse, QKeySequence(Qt::CTRL | Qt::Key_O),
              [this] { OpenCourse(); });
    AddAction(lFile, "Action_CourseSave", text::CourseEditorSave, QKeySequence(Qt::CTRL | Qt::Key_S),
              [this] { SaveCourse(); });
    AddAction(lFile, "Action_CourseSaveAs", text::CourseEditorSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
              [this] { SaveCourseAs(); });
    AddAction(lFile, "Action_CourseProperties", text::CourseEditorProperties, {}, [this] { ShowCourseProperties(); });
    lFile->addSeparator();
    AddAction(lFile, "Action_Quit", text::MenuExit, {}, [this] { done(QDialog::Rejected); });
    fRecentSeparator = lFile->addSeparator();
    // The entries are made once, with tags 1 to cRecentEntries, and RefreshRecentFiles fills,
    // shows or hides them. They are not added to the window's actions(), so it is the disabled
    // menu bar that keeps them out of reach under a panel.
    for (int lTag = 1; lTag <= cRecentEntries; ++lTag) {
        auto* lEntry = new QAction(this);
        lEntry->setObjectName(QString("MenuItem_Recent%1").arg(lTag));
        connect(lEntry, &QAction::triggered, this, [this, lEntry] {
            // The full path lives in the tool tip, as the text shows the bare file name. It is
            // copied before the question about unsaved changes, because saving under a new name
            // refreshes these entries and could put another path into this one.
            const QString lPath = lEntry->toolTip();
            if (CheckUnsavedChanges())
                OpenCourseFile(lPath);
        });
        lFile->addAction(lEntry);
    }
    connect(lFile, &QMenu::aboutToShow, this, [this] { RefreshRecentFiles(); });

    QMenu* lModule = lBar.addMenu(QString());
    lModule->setObjectName("Menu_Module");
    // Wraps a list operation so that it asks again, at the moment it runs, whether the selected
    // row allows it. The enabled state set by UpdateActions is for the eye and the menus; this
    // check is what guards the operation itself.
    const auto lModuleAction = [this](void (tCourseEditorLessonList::*aOperation)()) {
        return [this, aOperation] {
            if (fLessonList.ModuleActionsEnabled())
                (fLessonList.*aOperation)();
        };
    };
    const auto lLessonAction = [this](void (tCourseEditorLessonList::*aOperation)()) {
        return [this, aOperation] {
            if (fLessonList.LessonActionsEnabled())
                (fLessonList.*aOperation)();
        };
    };
    AddAction(lModule, "Action_ModuleNew", text::CourseEditorModuleNew, {}, [this] { fLessonList.NewModule(); });
    AddAction(lModule, "Action_ModuleRename", text::CourseEditorRenameModule, {},
              lModuleAction(&tCourseEditorLessonList::RenameModule));
    AddAction(lModule, "Action_ModuleClone", text::CourseEditorModuleClone, {},
              lModuleAction(&tCourseEditorLessonList::CloneModule));
    AddAction(lModule, "Action_ModuleDelete", text::CourseEditorModuleDelete, {},
              lModuleAction(&tCourseEditorLessonList::DeleteModule));
    // This and the other move actions have no menu entry: they are reached by the top bar, the
    // context menu and Ctrl with the arrow keys. The argument is the number of places to move,
    // negative for up.
    AddAction(nullptr, "Action_ModuleUp", text::CourseEditorModuleUp, {}, [this] {
        if (fLessonList.ModuleActionsEnabled())
            fLessonList.MoveModule(-1);
    });
    AddAction(nullptr, "Action_ModuleDown", text::CourseEditorModuleDown, {}, [this] {
        if (fLessonList.ModuleActionsEnabled())
            fLessonList.MoveModule(1);
    });

    QMenu* lLesson = lBar.addMenu(QString());
    lLesson->setObjectName("Menu_Lesson");
    AddAction(lLesson, "Action_LessonNew", text::CourseEditorLessonNew, QKeySequence(Qt::CTRL | Qt::Key_N),
              [this] { fLessonList.AddLesson(); });
    AddAction(lLesson, "Action_LessonClone", text::CourseEditorLessonClone, {},
              lLessonAction(&tCourseEditorLessonList::CloneLesson));
    AddAction(lLesson, "Action_LessonDelete", text::CourseEditorLessonDelete, {},
              lLessonAction(&tCourseEditorLessonList::DeleteLesson));
    AddAction(nullptr, "Action_LessonUp", text::CourseEditorLessonUp, {}, [this] {
        if (fLessonList.LessonActionsEnabled())
            fLessonList.MoveLesson(-1);
    });
    AddAction(nullptr, "Action_LessonDown", text::CourseEditorLessonDown, {}, [this] {
        if (fLessonList.LessonActionsEnabled())
            fLessonList.MoveLesson(1);
    });

    QMenu* lTools = lBar.addMenu(QString());
    lTools->setObjectName("Menu_Tools");
    AddAction(lTools, "MenuItem_ImportLessons", text::ImportLessons, {}, [this] { ShowImportLessons(); });
    AddAction(lTools, "MenuItem_CoursePlanReport", text::CourseEditorPlanReport, {}, [this] {
        // The plan shows the lesson in edit as it is now.
        fLessonList.OnCheckSaveLesson ? fLessonList.OnCheckSaveLesson() : void();
        fModel.CreateCourseOverviewReport();
    });
    lTools->addSeparator();
    // The lesson in edit is written back and let go before the import. A copy still in edit would
    // later be assigned over its lesson and could undo what the import brought. Afterwards the
    // rows are filled anew for the same exercise, and the header is read again.
    AddAction(lTools, "MenuItem_ImportClipBoard", text::CourseEditorImportTexts, {}, [this] {
        ShowLesson(nullptr);
        if (fModel.Course().ImportTextFromClipboard())
            fModel.SetCourseChanged(true);
        fLessonList.Fill(fLessonList.ExerciseID());
        RefreshHeader();
    });
    // The lesson in edit is written back first, so that the exported texts include what was just
    // typed.
    AddAction(lTools, "MenuItem_ExportClipBoard", text::CourseEditorExportTexts, {}, [this] {
        fLessonList.OnCheckSaveLesson ? fLessonList.OnCheckSaveLesson() : void();
        fModel.Course().ExportTextToClipboard();
    });
}

QWidget* tCourseEditorForm::BuildTopbar()
{
    auto* lTopbar = new QWidget(this);
    lTopbar->setObjectName("Rectangle_Topbar");
    lTopbar->setFixedHeight(56);
    SetBackgroundColor(*lTopbar, color::cPanelLight);
    auto* lLayout = new QHBoxLayout(lTopbar);
    lLayout->setContentsMargins(16, 4, 12, 4);
    lLayout->setSpacing(8);

    auto* lTitles = new QVBoxLayout();
    lTitles->setSpacing(0);
    fLabelCourseTitle = CreateLabel(lTopbar, {}, TitleFont(19));
    fLabelCourseTitle->setObjectName("Label_CourseTitle");
    tHelpTopics::Add(fLabelCourseTitle, text::HelpCourseTitle);
    fLabelCourseDescription = CreateLabel(lTopbar, {}, {12}, color::cSecondText);
    fLabelCourseDescription->setObjectName("Label_CourseDescription");
    lTitles->addWidget(fLabelCourseTitle);
    lTitles->addWidget(fLabelCourseDescription);
    lLayout->addLayout(lTitles, 1);

    // Makes a captioned row of buttons that stand for actions. The button's name is derived from
    // the action's: Action_ModuleNew gives Button_ModuleNew. DoLoadLanguage and UpdateActions turn
    // the name round again to find the text and the enabled state, so the two prefixes must stay
    // in step.
    const auto lGroup = [&](const QString& aLabelName,
                            const std::vector<std::pair<QString, tVectorSymbolID>>& aButtons) {
        auto* lBox = new QVBoxLayout();
        lBox->setSpacing(2);
        auto* lCaption = CreateLabel(lTopbar, {}, {11}, color::cSecondText);
        lCaption->setObjectName(aLabelName);
        lCaption->setAlignment(Qt::AlignHCenter);
        lBox->addWidget(lCaption);
        auto* lRow = new QHBoxLayout();
        lRow->setSpacing(4);
        for (const auto& lButtonSpec : aButtons) {
            // A lambda cannot capture a structured binding with every compiler, so these are plain names.
            const auto& lActionName = lButtonSpec.first;
            const auto& lSymbol = lButtonSpec.second;
            auto* lButton = new QPushButton(lTopbar);
            lButton->setObjectName(QString(lActionName).replace("Action_", "Button_"));
            lButton->setIcon(SymbolIcon(lSymbol));
            lButton->setIconSize({20, 20});
            lButton->setFixedSize(32, 28);
            // In a dialog a push button would otherwise become the default button and be pressed
            // by Return. Taking no focus also leaves the keyboard in the field or list where the
            // user was working.
            lButton->setAutoDefault(false);
            lButton->setDefault(false);
            lButton->setFocusPolicy(Qt::NoFocus);
            const bool lJumps = lActionName == "Action_LessonUp" || lActionName == "Action_LessonDown";
            // The name is captured by value because the list of names is a temporary that is gone
            // once the group has been built. A click with Ctrl on the lesson arrows asks for 100
            // places instead of 1; with no lesson selected it falls through to the plain action.
            connect(lButton, &QPushButton::clicked, this, [this, lActionName, lJumps] {
                if (lJumps && QApplication::keyboardModifiers().testFlag(Qt::ControlModifier)
                    && fLessonList.LessonActionsEnabled()) {
                    fLessonList.MoveLesson(lActionName == "Action_LessonUp" ? -100 : 100);
                    return;
                }
                Action(lActionName).trigger();
            });
            lRow->addWidget(lButton);
        }
        lBox->addLayout(lRow);
        lLayout->addLayout(lBox);
    };
    lGroup("Label_ModuleButtons", {{"Action_ModuleNew", tVectorSymbolID::vsPlus},
                                   {"Action_ModuleClone", tVectorSymbolID::vsClone},
                                   {"Action_ModuleDelete", tVectorSymbolID::vsBin},
                                   {"Action_ModuleUp", tVectorSymbolID::vsArrowUp},
                                   {"Action_ModuleDown", tVectorSymbolID::vsArrowDown}});
    lLayout->addSpacing(16);
    lGroup("Label_LessonButtons", {{"Action_LessonNew", tVectorSymbolID::vsPlus},
                                   {"Action_LessonClone", tVectorSymbolID::vsClone},
                                   {"Action_LessonDelete", tVectorSymbolID::vsBin},
                                   {"Action_LessonUp", tVectorSymbolID::vsArrowUp},
                                   {"Action_LessonDown", tVectorSymbolID::vsArrowDown}});
    return lTopbar;
}

QWidget* tCourseEditorForm::BuildLessonList()
{
    auto* lPanel = new QWidget(this);
    lPanel->setObjectName("Layout_LessonList");
    lPanel->setMinimumWidth(cMinListWidth);
    SetBackgroundColor(*lPanel, color::cPanelDark);
    auto* lLayout = new QVBoxLayout(lPanel);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    fRectangleCourseActivity = new QWidget(lPanel);
    fRectangleCourseActivity->setObjectName("Rectangle_CourseActivity");
    auto* lActivityLayout = new QHBoxLayout(fRectangleCourseActivity);
    lActivityLayout->setContentsMargins(4, 2, 4, 2);
    fComboBoxCourseActivity = new QComboBox(fRectangleCourseActivity);
    fComboBoxCourseActivity->setObjectName("ComboBox_CourseActivity");
    fComboBoxCourseActivity->setMaxVisibleItems(20);
    lActivityLayout->addWidget(fComboBoxCourseActivity);
    // The index counts in cExerciseDisplayOrder, the order in which RefreshActivities adds the
    // items, so the two must not drift apart. An index of -1 means no choice and is ignored. The
    // lesson in edit is saved and let go before Fill replaces the rows it was chosen from.
    connect(fComboBoxCourseActivity, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (fIsUpdating || aIndex < 0)
            return;
        ShowLesson(nullptr);
        fLessonList.Fill(cExerciseDisplayOrder[static_cast<std::size_t>(aIndex)]);
    });
    fRectangleCourseActivity->hide();
    lLayout->addWidget(fRectangleCourseActivity);

    fListBoxLessonList = new QTreeWidget(lPanel);
    fListBoxLessonList->setObjectName("ListBox_LessonList");
    tHelpTopics::Add(fListBoxLessonList, text::HelpCourseLessonList);
    fListBoxLessonList->setHeaderHidden(true);
    fListBoxLessonList->setUniformRowHeights(false);
    SetFontSize(*fListBoxLessonList, 15);
    // An item carries its row number in the list under Qt::UserRole, and no item stands for row
    // -1. Rebuilding the tree raises this signal too, and fIsUpdating keeps that from changing the
    // selection in fLessonList.
    connect(fListBoxLessonList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (!fIsUpdating)
            fLessonList.Select(aItem ? aItem->data(0, Qt::UserRole).toInt() : -1);
        UpdateActions();
    });
    // Passes a click on a module's arrow to fLessonList. While the flag is set, the OnRowsChanged
    // handler queues its rebuild instead of deleting the item the tree is still working on.
    // Expanding done by RefreshRows also lands here and is dropped by the first check.
    const auto lToggle = [this](QTreeWidgetItem* aItem, bool aExpanded) {
        if (fIsUpdating)
            return;
        fIsTreeToggling = true;
        fLessonList.SetExpanded(aItem->data(0, Qt::UserRole).toInt(), aExpanded);
        fIsTreeToggling = false;
    };
    connect(fListBoxLessonList, &QTreeWidget::itemExpanded, this,
            [lToggle](QTreeWidgetItem* aItem) { lToggle(aItem, true); });
    connect(fListBoxLessonList, &QTreeWidget::itemCollapsed, this,
            [lToggle](QTreeWidgetItem* aItem) { lToggle(aItem, false); });
    // The list's own menu repeats the lesson and module entries of the menu bar.
    fListBoxLessonList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fListBoxLessonList, &QWidget::customContextMenuRequested, this, [this](QPoint aPosition) {
        // The menu is made on the first request and kept. Its entries are the same QAction objects
        // that the menu bar and the buttons use, so their texts and enabled state need no care
        // here. The empty name in the list stands for a separator.
        auto* lMenu = findChild<QMenu*>("PopupMenu_LessonList");
        if (!lMenu) {
            lMenu = new QMenu(this);
            lMenu->setObjectName("PopupMenu_LessonList");
            for (const char* lName :
                 {"Action_LessonNew", "Action_LessonClone", "Action_LessonDelete", "Action_LessonUp",
                  "Action_LessonDown", "", "Action_ModuleNew", "Action_ModuleRename", "Action_ModuleClone",
                  "Action_ModuleDelete", "Action_ModuleUp", "Action_ModuleDown"})
                if (*lName)
                    lMenu->addAction(&Action(lName));
                else
                    lMenu->addSeparator();
        }
        lMenu->popup(fListBoxLessonList->viewport()->mapToGlobal(aPosition));
    });
    // An item without a parent is a module; a double click on a lesson does nothing here.
    connect(fListBoxLessonList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem) {
        if (!aItem->parent())
            Action("Action_ModuleRename").trigger();
    });
    fListBoxLessonList->installEventFilter(this);
    lLayout->addWidget(fListBoxLessonList, 1);

    fLabelLessonListHint = CreateLabel(fListBoxLessonList, {}, {14}, color::cSecondText);
    fLabelLessonListHint->setObjectName("Label_LessonListHint");
    fLabelLessonListHint->setWordWrap(true);
    fLabelLessonListHint->setAlignment(Qt::AlignCenter);
    // The layout on the viewport centres the hint over the empty list and keeps it there when the
    // list is resized. RefreshRows shows the hint while there are no rows.
    auto* lHintLayout = new QVBoxLayout(fListBoxLessonList->viewport());
    lHintLayout->setContentsMargins(16, 16, 16, 16);
    lHintLayout->addWidget(fLabelLessonListHint);
    return lPanel;
}

QWidget* tCourseEditorForm::BuildContent()
{
    auto* lContent = new QWidget(this);
    lContent->setObjectName("Rectangle_Content");
    lContent->setMinimumWidth(cMinContentWidth);
    SetBackgroundColor(*lContent, color::cPanel);
    auto* lLayout = new QVBoxLayout(lContent);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    // Builds a header strip and hands its label back through the aLabel reference, so that the
    // caller's member is set for DoLoadLanguage to fill.
    const auto lHeader = [&](QWidget* aParent, const char* aName, QLabel*& aLabel, const char* aLabelName) {
        auto* lRectangle = new QWidget(aParent);
        lRectangle->setObjectName(aName);
        lRectangle->setFixedHeight(36);
        SetBackgroundColor(*lRectangle, color::cPanelLight);
        auto* lRow = new QHBoxLayout(lRectangle);
        lRow->setContentsMargins(16, 2, 12, 2);
        aLabel = CreateLabel(lRectangle, {}, TitleFont(16));
        aLabel->setObjectName(aLabelName);
        lRow->addWidget(aLabel);
        lRow->addStretch(1);
        return lRectangle;
    };

    fSplitterContent = new QSplitter(Qt::Vertical, lContent);
    fSplitterContent->setObjectName("Layout_Content");
    fSplitterContent->setChildrenCollapsible(false);
    fSplitterContent->setHandleWidth(5);
    lLayout->addWidget(fSplitterContent, 1);

    auto* lTopPanel = new QWidget(fSplitterContent);
    lTopPanel->setObjectName("Layout_TopPanel");
    lTopPanel->setMinimumHeight(cMinTopPanelHeight);
    auto* lTopLayout = new QVBoxLayout(lTopPanel);
    lTopLayout->setContentsMargins(0, 0, 0, 0);
    lTopLayout->setSpacing(0);
    fRectangleTopHeader = lHeader(lTopPanel, "Rectangle_TopHeader", fLabelTopHeader, "Label_TopHeader");
    lTopLayout->addWidget(fRectangleTopHeader);
    fLayoutLessonProperties = new QWidget(lTopPanel);
    fLayoutLessonProperties->setObjectName("Layout_LessonProperties");
    auto* lPropertiesLayout = new QVBoxLayout(fLayoutLessonProperties);
    lPropertiesLayout->setContentsMargins(0, 0, 0, 0);
    fLessonProperties = new tLessonPropertiesFrame(fLayoutLessonProperties);
    lPropertiesLayout->addWidget(fLessonProperties);
    lTopLayout->addWidget(fLayoutLessonProperties, 1);
    fSplitterContent->addWidget(lTopPanel);

    auto* lBottomPanel = new QWidget(fSplitterContent);
    lBottomPanel->setObjectName("Layout_BottomPanel");
    auto* lBottomLayout = new QVBoxLayout(lBottomPanel);
    lBottomLayout->setContentsMargins(0, 0, 0, 0);
    lBottomLayout->setSpacing(0);
    QWidget* lBottomHeader = lHeader(lBottomPanel, "Rectangle_BottomHeader", fLabelBottomHeader, "Label_BottomHeader");
    fComboBoxLessonActivity = new tCtrlComboBox(lBottomHeader);
    fComboBoxLessonActivity->setObjectName("ComboBox_LessonActivity");
    fComboBoxLessonActivity->setFixedSize(260, 28);
    fComboBoxLessonActivity->SetFontSize(15);
    fComboBoxLessonActivity->OnChanged = [this] {
        Guarded("tCourseEditorForm.ComboBox_LessonActivityChange", [this] { ComboBox_LessonActivityChange(); });
    };
    // The header row holds the label at 0 and the stretch at 1. Inserting at 1 puts the combo box
    // between them, next to the label, with the free room to its right. The cast holds because
    // lHeader gives its strip a QHBoxLayout.
    static_cast<QHBoxLayout*>(lBottomHeader->layout())->insertWidget(1, fComboBoxLessonActivity);
    lBottomLayout->addWidget(lBottomHeader);

    fRectangleExSetup = new QWidget(lBottomPanel);
    fRectangleExSetup->setObjectName("Rectangle_ExSetup");
    SetBackgroundColor(*fRectangleExSetup, cExSetupFill);
    fRectangleExSetup->installEventFilter(this);
    lBottomLayout->addWidget(fRectangleExSetup, 1);
    fSplitterContent->addWidget(lBottomPanel);
    fSplitterContent->setStretchFactor(0, 0);
    fSplitterContent->setStretchFactor(1, 1);
    fSplitterContent->handle(1)->setObjectName("Rectangle_DividerHoriz");
    fSplitterContent->installEventFilter(this);
    connect(fSplitterContent, &QSplitter::splitterMoved, this, [this](int aPosition) {
        // The top panel keeps its share of the height when the window is resized.
        const int lHeight = fSplitterContent->height() - fSplitterContent->handleWidth();
        // The position equals the height of the top panel. At a height of 605 with a handle of 5,
        // a drag to 300 stores 300 / 600 = 0.5; when the height becomes 805, ApplyTopPanelFraction
        // gives the top 400. The check keeps a window without height from dividing by zero.
        if (lHeight > 0)
            fTopPanelFraction = static_cast<double>(aPosition) / lHeight;
    });

    // The hint for a lesson that has no exercise yet points up at the choice of one.
    fLayoutInstructions = new QWidget(fRectangleExSetup);
    fLayoutInstructions->setObjectName("Layout_Instructions");
    auto* lInstructions = new QHBoxLayout(fLayoutInstructions);
    lInstructions->setContentsMargins(0, 0, 0, 0);
    auto* lArrow = new QLabel(fLayoutInstructions);
    lArrow->setObjectName("Image_Arrow");
    if (gAssetContainer) {
        // The picture is turned by 180 degrees so that its tip is at the top, and scaled to at
        // most 50 wide. UpdateLessonPanes uses the same 50 as cArrowWidth to put the tip under the
        // combo box; change both together. Without an asset container the label stays empty and
        // the text stands alone.
        const QImage lImage = gAssetContainer->GetBitmap("AID_VertTipArrow").transformed(QTransform().rotate(180));
        lArrow->setPixmap(QPixmap::fromImage(lImage.scaled(50, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    lArrow->setAlignment(Qt::AlignTop);
    fTextInstructions = new QLabel(fLayoutInstructions);
    fTextInstructions->setObjectName("Text_Instructions");
    fTextInstructions->setTextFormat(Qt::PlainText);
    fTextInstructions->setWordWrap(true);
    QFont lHintFont(cJazzTextFontFamily);
    lHintFont.setPixelSize(30);
    fTextInstructions->setFont(lHintFont);
    SetTextColor(*fTextInstructions, cInstructionsColor);
    lInstructions->addWidget(lArrow, 0, Qt::AlignTop);
    lInstructions->addWidget(fTextInstructions, 1);
    fLayoutInstructions->hide();

    fLabelNoLesson = CreateLabel(fRectangleExSetup, {}, TitleFont(22), color::cSecondText);
    fLabelNoLesson->setObjectName("Label_NoLesson");
    fLabelNoLesson->setAlignment(Qt::AlignCenter);
    fLabelNoLesson->setWordWrap(true);
    return lContent;
}

// Sets the texts of the window, at construction and again whenever a language is loaded, so it
// must work with a course open. The actions get their texts before the buttons, because a button's
// tool tip is taken from its action.
void tCourseEditorForm::DoLoadLanguage()
{
    setWindowTitle(gProgStr.Str(text::MenuCourseEditor));
    findChild<QMenu*>("Menu_File")->setTitle(Text(text::MenuFile));
    findChild<QMenu*>("Menu_Module")->setTitle(Text(text::CourseEditorModules));
    findChild<QMenu*>("Menu_Lesson")->setTitle(Text(text::LessonShort));
    findChild<QMenu*>("Menu_Tools")->setTitle(Text(text::MenuTools));
    for (QAction* lAction : findChildren<QAction*>()) {
        const QVariant lID = lAction->property("TextID");
        // Recent files, separators and the menus' own actions have no TextID and keep the text
        // they have.
        if (!lID.isValid())
            continue;
        QString lText = Text(lID.toInt());
        if (lAction->objectName() == "Action_CourseOpen" || lAction->objectName() == "Action_CourseSaveAs"
            || lAction->objectName() == "Action_CourseProperties")
            lText += "...";
        lAction->setText(lText);
    }
    for (QPushButton* lButton : findChildren<QPushButton*>()) {
        const QString lAction = QString(lButton->objectName()).replace("Button_", "Action_");
        // The ampersand marks the shortcut letter in a menu; a tool tip would show it as a
        // character, so it is taken out.
        if (auto* lFound = findChild<QAction*>(lAction))
            lButton->setToolTip(lFound->text().remove(u'&'));
    }
    findChild<QLabel*>("Label_ModuleButtons")->setText(Text(text::CourseEditorModules));
    findChild<QLabel*>("Label_LessonButtons")->setText(Text(text::LessonShort));
    fLabelLessonListHint->setText(Text(text::CourseEditorListHint));
    fLabelTopHeader->setText(Text(text::CourseEditorLessonProperties));
    fLabelBottomHeader->setText(Text(text::CourseEditorExerciseSetup));
    fTextInstructions->setText(Text(text::CourseEditorInstructions));
    fLabelNoLesson->setText(Text(text::CourseEditorNoLesson));
    const QSignalBlocker lBlock(fComboBoxCourseActivity);
    RefreshActivities();
    RefreshHeader();
    FillLessonActivities();
}

// Fills the entries from the kernel's list, or hides them when there is no kernel. Tags count from
// 1 and the list from 0. A file that is gone stays listed but can't be chosen, which is why this
// also runs each time the File menu opens.
void tCourseEditorForm::RefreshRecentFiles()
{
    const QStringList lFiles = gVelKernel ? gVelKernel->RecentFiles().Files() : QStringList();
    bool lAny = false;
    for (int lTag = 1; lTag <= cRecentEntries; ++lTag) {
        QAction& lEntry = *findChild<QAction*>(QString("MenuItem_Recent%1").arg(lTag));
        const bool lListed = lTag <= lFiles.size();
        lEntry.setVisible(lListed);
        if (!lListed)
            continue;
        const QString& lPath = lFiles[lTag - 1];
        // The first ampersand makes the number the key for the entry; those in a file name are
        // doubled so that they show as themselves. A first file A&B.tut gives the text "&1
        // A&&B.tut", shown as "1 A&B.tut".
        lEntry.setText(QString("&%1 %2").arg(lTag).arg(OSExtractFileName(lPath).replace(u'&', "&&")));
        lEntry.setToolTip(lPath);
        lEntry.setEnabled(OSFileExists(lPath));
        lAny = true;
    }
    fRecentSeparator->setVisible(lAny);
}

void tCourseEditorForm::RefreshHeader()
{
    const tCourseHeader& lHeader = fModel.Course().Header();
    fLabelCourseTitle->setText(lHeader.GetTitle());
    QStringList lParts;
    if (!lHeader.Author().isEmpty())
        lParts.append(Text(text::CourseAuthorColumn) + ": " + lHeader.Author());
    if (!lHeader.Description().isEmpty()) {
        // Line breaks become blanks so that the label stays on one line. A description of 40
        // characters is shown whole; one of 41 is cut to its first 40 followed by the mark.
        QString lText = QString(lHeader.Description()).replace(u'\n', u' ');
        if (lText.size() > 40)
            lText = lText.left(40) + " [...]";
        lParts.append(Text(text::CourseEditorDescription) + ": " + lText);
    }
    fLabelCourseDescription->setText(lParts.join("      "));
}

// Fills the choice of activity for a course organised by exercise; for another course the combo
// box stays empty and its strip is hidden. Activities without modules are greyed by colour alone
// and can still be chosen, so that lessons can be added to them.
void tCourseEditorForm::RefreshActivities()
{
    fIsUpdating = true;
    fComboBoxCourseActivity->clear();
    const bool lByExercise = fModel.Course().GetOrganizeType() == ttOrganizeByExercise;
    if (lByExercise)
        for (const tExerciseID lActivity : cExerciseDisplayOrder) {
            fComboBoxCourseActivity->addItem(gProgStr.ExerciseName(lActivity));
            if (fModel.Course().GetModuleList(lActivity).Count() == 0)
                fComboBoxCourseActivity->setItemData(fComboBoxCourseActivity->count() - 1,
                                                     QColor::fromRgb(color::cDisabledText), Qt::ForegroundRole);
        }
    fRectangleCourseActivity->setVisible(lByExercise);
    fIsUpdating = false;
}

// Sets the combo box silently and then fills the list once itself; without fIsUpdating the combo
// box's handler would fill it as well. RefreshActivities must have run before, or the index has no
// item to point at. An activity that is not in the display order leaves nothing chosen.
void tCourseEditorForm::SelectActivity(tExerciseID aExerciseID)
{
    fIsUpdating = true;
    const auto lFound = std::ranges::find(cExerciseDisplayOrder, aExerciseID);
    fComboBoxCourseActivity->setCurrentIndex(
        lFound == cExerciseDisplayOrder.end() ? -1 : static_cast<int>(lFound - cExerciseDisplayOrder.begin()));
    fIsUpdating = false;
    fLessonList.Fill(aExerciseID);
}

// Makes the tree anew from the rows of fLessonList. It relies on a module's row coming before the
// rows of its lessons, since a lesson is hung under the last module met. The whole rebuild runs
// under fIsUpdating, so that clearing, expanding and selecting don't report back to the list.
void tCourseEditorForm::RefreshRows()
{
    fIsUpdating = true;
    fListBoxLessonList->clear();
    QTreeWidgetItem* lModuleItem = nullptr;
    QTreeWidgetItem* lSelected = nullptr;
    for (int lRow = 0; lRow < fLessonList.RowCount(); ++lRow) {
        const tLessonListRow& lEntry = fLessonList.Rows()[static_cast<std::size_t>(lRow)];
        QTreeWidgetItem* lItem = nullptr;
        if (lEntry.IsModule()) {
            lItem = lModuleItem = new QTreeWidgetItem(fListBoxLessonList);
            lItem->setSizeHint(0, QSize(0, 40));
            // The arrow follows the module's lesson count and not the tree's children, so a module
            // with lessons shows it even when the list gives no rows for them.
            lItem->setChildIndicatorPolicy(lEntry.Module->LessonCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                                            : QTreeWidgetItem::DontShowIndicator);
        } else {
            lItem = new QTreeWidgetItem(lModuleItem);
            lItem->setSizeHint(0, QSize(0, 28));
        }
        lItem->setText(0, fLessonList.RowText(lRow));
        lItem->setToolTip(0, lItem->text(0));
        lItem->setData(0, Qt::UserRole, lRow);
        if (lRow == fLessonList.SelectedRow())
            lSelected = lItem;
    }
    // Modules are opened once the items stand, and are found by row number, because a top-level
    // index counts modules alone. With module A at row 0 and its lessons at rows 1 and 2, module B
    // is row 3 but top-level item 1.
    for (int lRow = 0; lRow < fLessonList.RowCount(); ++lRow)
        if (fLessonList.IsExpanded(lRow))
            for (int lTop = 0; lTop < fListBoxLessonList->topLevelItemCount(); ++lTop)
                if (fListBoxLessonList->topLevelItem(lTop)->data(0, Qt::UserRole).toInt() == lRow)
                    fListBoxLessonList->topLevelItem(lTop)->setExpanded(true);
    fListBoxLessonList->setCurrentItem(lSelected);
    if (lSelected)
        fListBoxLessonList->scrollToItem(lSelected);
    fLabelLessonListHint->setVisible(fLessonList.RowCount() == 0);
    fIsUpdating = false;
    // A lesson that moved to another module is shown anew, for its module offers other lessons to go back to.
    if (fLessonList.SelectedLesson() != fLessonItemInEdit
        || (fLessonItemInEdit && fLessonList.SelectedModule() != fModuleInEdit))
        ShowLesson(fLessonList.SelectedLesson());
    UpdateActions();
}

// Moves the tree's current item to the row selected in fLessonList, or to none when that is -1. It
// does nothing during RefreshRows, which sets the current item itself.
void tCourseEditorForm::SyncSelection()
{
    if (fIsUpdating)
        return;
    fIsUpdating = true;
    const int lSelected = fLessonList.SelectedRow();
    QTreeWidgetItem* lCurrent = nullptr;
    for (QTreeWidgetItemIterator lItem(fListBoxLessonList); *lItem && lSelected >= 0; ++lItem)
        if ((*lItem)->data(0, Qt::UserRole).toInt() == lSelected)
            lCurrent = *lItem;
    fListBoxLessonList->setCurrentItem(lCurrent);
    fIsUpdating = false;
    UpdateActions();
}

// Enables the module and lesson actions for the selected row, then lets the buttons follow their
// actions. A button whose name leads to no action is left as it is.
void tCourseEditorForm::UpdateActions()
{
    const bool lModule = fLessonList.ModuleActionsEnabled();
    const bool lLesson = fLessonList.LessonActionsEnabled();
    for (const char* lName :
         {"Action_ModuleRename", "Action_ModuleClone", "Action_ModuleDelete", "Action_ModuleUp", "Action_ModuleDown"})
        Action(lName).setEnabled(lModule);
    for (const char* lName : {"Action_LessonClone", "Action_LessonDelete", "Action_LessonUp", "Action_LessonDown"})
        Action(lName).setEnabled(lLesson);
    for (QPushButton* lButton : findChildren<QPushButton*>()) {
        const QString lAction = QString(lButton->objectName()).replace("Button_", "Action_");
        if (auto* lFound = findChild<QAction*>(lAction))
            lButton->setEnabled(lFound->isEnabled());
    }
}

void tCourseEditorForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Module and lesson actions share their shortcuts: the selected row decides which one runs.
    if (aEvent->modifiers() == Qt::ControlModifier) {
        // A selected lesson takes the key before its module does. When neither kind of action is
        // allowed the key is still used up here, so it doesn't go on to QDialog.
        const bool lLesson = fLessonList.LessonActionsEnabled();
        const bool lModule = fLessonList.ModuleActionsEnabled();
        const QString lKind = lLesson ? "Action_Lesson" : "Action_Module";
        switch (aEvent->key()) {
        case Qt::Key_Up:
            if (lLesson || lModule)
                Action(lKind + "Up").trigger();
            return;
        case Qt::Key_Down:
            if (lLesson || lModule)
                Action(lKind + "Down").trigger();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (lLesson || lModule)
                Action(lKind + "Delete").trigger();
            return;
        default: break;
        }
    }
    // Escape is the panel's that lies over the window, wherever the keyboard is: it closes that panel alone.
    if (aEvent->key() == Qt::Key_Escape && fPopUpWindowShown) {
        QApplication::sendEvent(fPopUpWindowShown, aEvent);
        return;
    }
    // Return in a field must not close the window.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(aEvent);
}

// The lesson in edit

void tCourseEditorForm::ShowLesson(const tCourseLessonPtr& aLesson)
{
    // The order of these steps matters. The old copy is written back while fLessonItemInEdit still
    // names its lesson, and the setup screen and the properties frame let go of the copy before it
    // is dropped.
    CheckSaveLesson();
    DetachExSetup();
    fLessonProperties->Release();
    fLessonCopyInEdit.reset();
    fLessonItemInEdit = aLesson;
    fModuleInEdit = aLesson ? fLessonList.SelectedModule() : nullptr;
    if (aLesson) {
        // From here on the screens work on this copy. The course's own lesson stays as it was
        // until CheckSaveLesson finds a difference and assigns the copy to it.
        fLessonCopyInEdit = std::make_shared<tCourseLesson>(*aLesson);
        const tLessonVersion lVersion = fModel.Course().Header().GetSaveLessonVersion();
        fLessonCopyInEdit->SetHiddenPropertyIDs(lVersion);
        // Where the course is organised by exercise, a lesson belongs to the list of its exercise,
        // so its activity can't be chosen here.
        fComboBoxLessonActivity->setEnabled(fModel.Course().GetOrganizeType() == ttOrganizeMixedMode);
        SelectLessonActivity(fLessonCopyInEdit->GetExerciseID());
        if (fModuleInEdit)
            fModel.SetSelectedModule(fLessonList.ExerciseID(), fModuleInEdit->Index());
        if (const tExSetupPtr& lSetup = fLessonCopyInEdit->ExSetup()) {
            lSetup->UpdateVisibleSettings(lVersion);
            ShowExSetup();
        }
        fLessonProperties->DoShow(fLessonCopyInEdit, fModuleInEdit);
    }
    UpdateLessonPanes();
}

// Shows one of three states: no lesson, with its notice; a lesson without an exercise setup, with
// the arrow and the instructions; or a lesson with its setup. It runs after a change of lesson or
// exercise and after each resize of the setup area, because the hint and the notice have no layout
// to place them.
void tCourseEditorForm::UpdateLessonPanes()
{
    const bool lLesson = static_cast<bool>(fLessonItemInEdit);
    const bool lSetup = lLesson && fLessonCopyInEdit && fLessonCopyInEdit->ExSetup();
    fLayoutLessonProperties->setVisible(lLesson);
    fComboBoxLessonActivity->setVisible(lLesson);
    fLayoutInstructions->setVisible(lLesson && !lSetup);
    fLabelNoLesson->setVisible(!lLesson);
    fRectangleTopHeader->setVisible(true);
    if (fLayoutInstructions->isVisible()) {
        // The arrow, at the left end, points up at the middle of the activity's choice; the text right of it wraps
        // where the room is short.
        constexpr int cArrowWidth = 50;
        constexpr int cMargin = 20;
        // With the middle of the combo box at 200, the left edge is 200 - 25 = 175. A text 300
        // wide needs 50 + 320 = 370. In an area 800 wide there is room for 800 - 20 - 175 = 605,
        // so it gets 370; in one 400 wide it gets 205 and wraps. It never gets less than 150.
        const QPoint lTarget = fComboBoxLessonActivity->mapTo(window(), fComboBoxLessonActivity->rect().center());
        const int lTip = fRectangleExSetup->mapFrom(window(), lTarget).x();
        const int lLeft = std::max(cMargin, lTip - cArrowWidth / 2);
        const int lTextWidth =
            QFontMetrics(fTextInstructions->font()).horizontalAdvance(fTextInstructions->text()) + cMargin;
        const int lWidth = std::min(cArrowWidth + lTextWidth, fRectangleExSetup->width() - cMargin - lLeft);
        fLayoutInstructions->setGeometry(lLeft, 8, std::max(lWidth, 3 * cArrowWidth), 140);
        fLayoutInstructions->raise();
    }
    fLabelNoLesson->setGeometry(fRectangleExSetup->rect().adjusted(40, 0, -40, 0));
}

void tCourseEditorForm::FillLessonActivities()
{
    // The rollback restores the earlier value instead of plain false, so the call to
    // SelectLessonActivity at the end, which sets the same flag, doesn't switch it off too early.
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    fComboBoxLessonActivity->Clear();
    for (const tExerciseID lActivity : cExerciseDisplayOrder)
        fComboBoxLessonActivity->AddItem(gProgStr.ExerciseName(lActivity), Ordinal(lActivity));
    if (fLessonCopyInEdit)
        SelectLessonActivity(fLessonCopyInEdit->GetExerciseID());
}

// Shows the exercise in the combo box without it counting as the user's choice. An exercise that
// has no item, as for a lesson that has none yet, leaves the box empty.
void tCourseEditorForm::SelectLessonActivity(tExerciseID aExerciseID)
{
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    if (!fComboBoxLessonActivity->SelectItemByID(Ordinal(aExerciseID)))
        fComboBoxLessonActivity->SetItemIndex(-1);
}

// Writes the copy back to the course's lesson if they differ, and returns true when it did. With
// no lesson in edit, or no difference, it returns false and the course isn't marked as changed, so
// it can be called before any step that might leave the lesson.
bool tCourseEditorForm::CheckSaveLesson()
{
    if (!fLessonItemInEdit)
        return false;
    if (!fLessonCopyInEdit) {
        Fail("_WARNINTERNAL_tCourseEditorForm.CheckSaveLesson: fLessonCopyInEdit not assigned");
        return false;
    }
    tCourseLesson& lLesson = *fLessonItemInEdit;
    tCourseLesson& lCopy = *fLessonCopyInEdit;
    const tExSetupPtr& lOld = lLesson.ExSetup();
    const tExSetupPtr& lNew = lCopy.ExSetup();
    const bool lSetupsDiffer =
        lOld && lNew && (lOld->ExerciseSetupType() != lNew->ExerciseSetupType() || !lOld->IsEqual(*lNew));
    // Takes over what the fields of the properties frame hold, so that the comparison below sees
    // edits not yet in the copy.
    fLessonProperties->SaveDataToLesson();
    if (lLesson.GetExerciseID() == lCopy.GetExerciseID() && !lSetupsDiffer && lLesson.IsEqual(lCopy))
        return false;
    fModel.SetCourseChanged(true);
    lLesson.Assign(lCopy);
    // The row shows the lesson's title, which may have changed, and so may its module's: a module without a title
    // of its own is named after its lessons.
    const QScopedValueRollback lUpdating(fIsUpdating, true);
    // The items stay and their texts alone are set, because this can run from inside the tree's
    // own signal about a new current item. The tree may lag behind the list while a rebuild is
    // queued, so row numbers outside the list are skipped.
    for (QTreeWidgetItemIterator lItem(fListBoxLessonList); *lItem; ++lItem) {
        const int lRow = (*lItem)->data(0, Qt::UserRole).toInt();
        if (lRow < 0 || lRow >= fLessonList.RowCount())
            continue;
        const tLessonListRow& lEntry = fLessonList.Rows()[static_cast<std::size_t>(lRow)];
        if (lEntry.Lesson == fLessonItemInEdit
            || (lEntry.IsModule()
                && std::ranges::find(lEntry.Module->Lessons(), fLessonItemInEdit) != lEntry.Module->Lessons().end())) {
            (*lItem)->setText(0, fLessonList.RowText(lRow));
            (*lItem)->setToolTip(0, (*lItem)->text(0));
        }
    }
    return true;
}

// Puts the program's one setup screen into the lower pane for the copy's setup. A lesson without a
// setup leaves it where it is.
void tCourseEditorForm::ShowExSetup()
{
    if (!fLessonCopyInEdit || !fLessonCopyInEdit->ExSetup())
        return;
    // The setup screen is one for the program: remember where the main window showed it, to give it back.
    if (!fExSetupShown)
        if (tExSetupMainFrame* lFrame = tExSetupMainFrame::Instance();
            lFrame && tMainForm::Instance() && tMainForm::Instance()->DropDownFrame() == lFrame
            && lFrame->MainPanel().parentWidget() != lFrame) {
            // Noted when the main window has the setup screen open and its panel sits in a host.
            // The host and whether a new setup was being made are what RestoreMainWindowSetup
            // needs to open it there again.
            fMainWindowSetupHost = lFrame->MainPanel().parentWidget();
            fMainWindowSetupWasNew =
                lFrame->VMExSetupMain().ActiveVMExSetup()
                && lFrame->VMExSetupMain().ActiveVMExSetup()->ShowMode() == tExSetupShowMode::exmCustomNew;
        }
    // The screen gets the setup of the working copy, not that of the course's lesson, so
    // CheckSaveLesson can compare the two and find what was changed.
    tExSetupMainFrame& lFrame = tExSetupMainFrame::CreateShow(*fRectangleExSetup, tExSetupShowMode::exmCourseEditor,
                                                              fExSetupPresets, fLessonCopyInEdit->ExSetup(), {});
    fExSetupShown = true;
    lFrame.SetMinimizeHeight(false);
    // A score chosen for the lesson is copied into the course, which then carries it.
    lFrame.CopyScoreToLibraryEvent = [this](const tLibScore& aScore) { return fModel.Course().AddCopyOfScore(aScore); };
    // Both callbacks capture this window while the screen outlives it, so DetachExSetup has to
    // clear them before the window goes.
    lFrame.OnExSetupSettingChanged = [this](tExSetupSettingID aSettingID, int aValue) {
        Guarded("tCourseEditorForm.DoScoreQuestionListChanged",
                [&] { DoScoreQuestionListChanged(aSettingID, aValue); });
    };
    // Fits the panel to the pane as it is now; eventFilter does the same at each later resize.
    lFrame.ParentPositionChanged(fRectangleExSetup->rect());
    fRectangleExSetup->show();
}

void tCourseEditorForm::DetachExSetup()
{
    // The exchange makes a second call do nothing, so callers need not know whether the setup is
    // shown.
    if (!std::exchange(fExSetupShown, false))
        return;
    if (tExSetupMainFrame* lFrame = tExSetupMainFrame::Instance()) {
        lFrame->OnExSetupSettingChanged = {};
        lFrame->CopyScoreToLibraryEvent = {};
        // The panel is given back only if it still sits in this window; if another host has taken
        // it since, it is left there.
        if (fRectangleExSetup && lFrame->MainPanel().parentWidget() == fRectangleExSetup)
            lFrame->ReturnPanel();
    }
}

// Opens the setup screen in the main window again after this window borrowed it. It must follow
// DetachExSetup, which first frees the panel. The host is held by a QPointer and used once: if it
// was destroyed meanwhile, or the main window no longer has the setup screen dropped down, nothing
// happens.
void tCourseEditorForm::RestoreMainWindowSetup()
{
    const QPointer<QWidget> lHost = std::exchange(fMainWindowSetupHost, nullptr);
    tExSetupMainFrame* lFrame = tExSetupMainFrame::Instance();
    if (!lHost || !lFrame || !tMainForm::Instance() || tMainForm::Instance()->DropDownFrame() != lFrame
        || !tMainForm::Screens().ExerciseSetup)
        return;
    tMainForm::Screens().ExerciseSetup(*lHost, fMainWindowSetupWasNew);
    lFrame->ParentPositionChanged(tMainForm::Instance()->DropDownContentRect());
}

// Refreshes those pages of the lesson's properties that depend on the setting just changed in the
// setup screen; other settings need nothing here.
void tCourseEditorForm::DoScoreQuestionListChanged(tExSetupSettingID aSettingID, int aValue)
{
    if (!fLessonCopyInEdit)
        Fail("tCourseEditorForm.DoScoreQuestionListChanged: fLessonCopyInEdit not assigned");
    tCourseLesson& lCopy = *fLessonCopyInEdit;
    switch (aSettingID) {
    case tExSetupSettingID::ecsGRPMusicalMaterial:
        fLessonProperties->DoValueChanged({lpPageSettings, lpPageInstruments});
        break;
    case tExSetupSettingID::ecsTones: fLessonProperties->DoValueChanged({lpPageInstruments}); break;
    case tExSetupSettingID::ecsLibraryQuestionList: {
        const tExSetupPtr& lSetup = lCopy.ExSetup();
        if (!lSetup || lSetup->ExerciseSetupType() == tExerciseSetupType::xstChord)
            Fail("tCourseEditorForm.DoScoreQuestionListChanged: not tScoreLibExSetup");
        // aValue is reckoned as the change in the list's length. With 5 entries after adding 2,
        // the list had 5 - 2 = 3; a question count of 3 was following it and becomes 5, while a
        // count of 10 was set by hand and stays. If aValue equals the count, the list was empty
        // before, and the count starts to follow. An emptied list brings back the default count.
        const int lCount = lSetup->AsScoreLib()->ScoreReferenceList().Count();
        // The number of questions follows the list while it did so before.
        if (aValue == lCount || lCount - aValue == lCopy.QuestionCount()) {
            lCopy.SetSettingInteger(lpQuestionCount, lCount == 0 ? tCourseLesson::cDefaultQuestionCount : lCount);
            fLessonProperties->DoValueChanged({lpPageQuestions});
        }
        break;
    }
    default: break;
    }
}

// Applies the user's choice of exercise. The question comes when the lesson already has an
// exercise and the new one needs another type of setup; a first choice, or a change within the
// same type, goes through without it.
void tCourseEditorForm::ComboBox_LessonActivityChange()
{
    if (fIsUpdating || fComboBoxLessonActivity->ItemIndex() < 0)
        return;
    if (!fLessonItemInEdit || !fLessonCopyInEdit) {
        Fail("_WARNINTERNAL_tCourseEditorForm.ComboBox_LessonActivityChange: fLessonItemInEdit not assigned");
        return;
    }
    const auto lNew = static_cast<tExerciseID>(fComboBoxLessonActivity->GetSelectedID());
    const tExerciseID lOld = fLessonCopyInEdit->GetExerciseID();
    if (lOld != tExerciseID::excNone && ExerciseIDtoSetupType(lNew) != ExerciseIDtoSetupType(lOld)
        && OSAskQuestion(omtGeneral, Text(text::ChangeLessonExercise), Text(text::ChangeLessonExerciseHint),
                         {mbYes, mbNo})
               != mrYes) {
        // The combo box is put back after this handler, which the box itself called, has returned.
        // By then the lesson may have been left, hence the check for a copy.
        RunDelayed(50, this, [this] {
            if (fLessonCopyInEdit)
                SelectLessonActivity(fLessonCopyInEdit->GetExerciseID());
        });
        return;
    }
    ExerciseIdChanged(lNew);
}

// Gives the copy another exercise and rebuilds what is shown for it. Choosing the exercise it
// already has does nothing.
void tCourseEditorForm::ExerciseIdChanged(tExerciseID aExerciseID)
{
    if (!fLessonList.SelectedLesson())
        Fail("tCourseEditorForm.ExerciseIdChanged: Selected not tListBoxItemLesson");
    if (!fLessonCopyInEdit)
        Fail("tCourseEditorForm.ExerciseIdChanged: fLessonCopyInEdit not assigned");
    tCourseLesson& lCopy = *fLessonCopyInEdit;
    if (aExerciseID == lCopy.GetExerciseID())
        return;
    // Read before the change, because afterwards the copy has the new exercise and the properties
    // frame could no longer be told that this was the first one.
    const bool lHadExercise = lCopy.GetExerciseID() != tExerciseID::excNone;
    // The setup screen lets go of the old setup before the lesson drops it.
    DetachExSetup();
    tCourse::ChangeLessonExerciseID(lCopy, aExerciseID);
    const tLessonVersion lVersion = fModel.Course().Header().GetSaveLessonVersion();
    // The new exercise brings other properties and perhaps a new setup, so what the course's
    // lesson version hides is worked out again, before the frames show them.
    lCopy.SetHiddenPropertyIDs(lVersion);
    if (const tExSetupPtr& lSetup = lCopy.ExSetup())
        lSetup->UpdateVisibleSettings(lVersion);
    fLessonProperties->ExerciseIDChanged(!lHadExercise);
    ShowExSetup();
    UpdateLessonPanes();
    // Written back at once, so the tree shows the new title and the course counts as changed
    // without waiting for another lesson to be chosen.
    CheckSaveLesson();
}

// Returns true when the caller may go on to replace or leave the course; the selection is then
// cleared, so no lesson is in edit. An empty course is never asked about, even if changed.
// Answering no goes on without saving. Cancel, a failed save or a file dialog left without a file
// return false and keep the course and the selection.
bool tCourseEditorForm::CheckUnsavedChanges()
{
    CheckSaveLesson();
    if (!fModel.CourseChanged() || fModel.Course().IsEmpty()) {
        fLessonList.Select(-1);
        return true;
    }
    switch (OSAskQuestion(omtGeneral, Text(text::CourseEditorSaveChanges), {}, {mbYes, mbNo, mbCancel})) {
    case mrYes:
        if (!SaveCourse())
            return false;
        break;
    case mrNo: break;
    default: return false;
    }
    fLessonList.Select(-1);
    return true;
}

void tCourseEditorForm::NewCourse()
{
    if (CheckUnsavedChanges()) {
        fModel.NewCourse();
        // The combo box is filled for the new course before SelectActivity picks an index in it
        // and fills the list.
        RefreshHeader();
        RefreshActivities();
        SelectActivity(fModel.Course().ActiveExerciseID());
    }
    setWindowTitle(gProgStr.Str(text::MenuCourseEditor));
}

void tCourseEditorForm::OpenCourse()
{
    if (!CheckUnsavedChanges())
        return;
    QString lPath;
    if (OSShowFileDialog(this, false, lPath, gProgStr.Str(text::OpenCourse), cOpenFilter))
        OpenCourseFile(lPath);
}

void tCourseEditorForm::OpenCourseFile(const QString& aPath)
{
    // The lesson in edit belongs to the course that is about to go.
    fLessonList.Select(-1);
    // Signals from the tree and the combo boxes are ignored while the course is being replaced.
    // The views are refreshed below whether or not the file opened, so they show what the model
    // then holds; only a file that opened joins the recent ones.
    fIsUpdating = true;
    const bool lOpened = fModel.OpenCourse(aPath);
    fIsUpdating = false;
    if (lOpened && gVelKernel)
        gVelKernel->RecentFiles().AddFilename(aPath);
    RefreshRecentFiles();
    RefreshHeader();
    RefreshActivities();
    SelectActivity(fModel.GetActivityWithContent());
}

// Returns true when the course is in its file. A course that has no file yet goes on to
// SaveCourseAs, whose answer then counts, so leaving the dialog there is reported as not saved.
bool tCourseEditorForm::SaveCourse()
{
    CheckSaveLesson();
    if (!fModel.SaveCoursePreCheck())
        return false;
    switch (fModel.SaveCourse()) {
    case tCourseSaveResult::csrSaved: return true;
    case tCourseSaveResult::csrNoFile: return SaveCourseAs();
    case tCourseSaveResult::csrFailed: break;
    }
    return false;
}

bool tCourseEditorForm::SaveCourseAs()
{
    CheckSaveLesson();
    if (!fModel.SaveCoursePreCheck())
        return false;
    QString lPath = fModel.Course().GetCoursePath();
    // Asks until the path can be stored or the user gives up. A refused path stays in lPath and is
    // handed to the dialog again, so it needs correcting and not retyping.
    for (;;) {
        if (!OSShowFileDialog(this, true, lPath, gProgStr.Str(text::CourseEditorSaveAs), cCourseFilter))
            return false;
        if (IsStorablePath(lPath))
            break;
        OSShowMessage(omtAlert, Text(text::CourseEditorPathRefused) + ":\n" + lPath);
    }
    if (!fModel.SaveAsCourse(lPath))
        return false;
    if (gVelKernel)
        gVelKernel->RecentFiles().AddFilename(lPath);
    RefreshRecentFiles();
    RefreshHeader();
    return true;
}

// Decides whether the window may close and, if so, ends the showing. When it returns false the
// window stays, though an open panel has already been applied and hidden.
bool tCourseEditorForm::CloseQuery()
{
    // An open panel is applied first: edits of the course's properties count as changes.
    if (fRectanglePopUp->isVisible() && !fPopUpWindowShown) {
        Fail("_WARNINTERNAL_tCourseEditorForm.FormCloseQuery: fPopUpWindowShown not assigned");
        HidePopUp();
    } else if (!fRectanglePopUp->isVisible() && fPopUpWindowShown) {
        Fail("_WARNINTERNAL_tCourseEditorForm.FormCloseQuery: fPopUpWindowShown already assigned");
    }
    if (fPopUpWindowShown)
        SlidePopUp(fPopUpWindowShown, false, false);
    if (!CheckUnsavedChanges())
        return false;
    // The setup panel is taken out of this window first; then the main window can have it back.
    DetachExSetup();
    RestoreMainWindowSetup();
    if (gSettings && isVisible())
        GetFromForm(gSettings->D.WindowPosition(tWindowIndex::wniCourseEditor), *this);
    // Empties the model, so the hidden window holds no old course. The notice below relies on
    // CourseUpdated outliving this call; Prepare clears that mark for the next showing.
    fModel.NewCourse();
    if (fSyncMessages) {
        OSForceSyncMessages(false);
        fSyncMessages = false;
    }
    if (fModel.CourseUpdated())
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyUserCourseChanged, true);
    return true;
}

// The panels that slide down

void tCourseEditorForm::ShowCourseProperties()
{
    if (fPopUpWindowShown)
        return;
    if (!fCoursePropertiesFrame)
        fCoursePropertiesFrame = new tCoursePropertiesFrame(fRectanglePopUp);
    // The panel itself asks to be shown or hidden through this callback, and SlidePopUp does the
    // work. The frame is made at first use and kept for later calls.
    fCoursePropertiesFrame->PrepareToShow(fModel.Course().Header(), [this](bool aShow, bool aAnimated) {
        Guarded("tCourseEditorForm.DoCoursePropertiesShowHide",
                [&] { SlidePopUp(fCoursePropertiesFrame, aShow, aAnimated); });
    });
}

// Opens the panel for choosing lessons of another course. It refuses a course organised by
// exercise, since the import goes into mixed mode courses alone.
void tCourseEditorForm::ShowImportLessons()
{
    if (fPopUpWindowShown)
        return;
    if (fModel.Course().GetOrganizeType() != ttOrganizeMixedMode) {
        OSShowMessage(omtGeneral, "Import only supported into mixed mode workbooks!\nThis a workshop based workbook "
                                  "created in a previous Velkora version. Please create a new workbook to import the "
                                  "lessons.");
        return;
    }
    if (!fLessonSelectorFrame)
        fLessonSelectorFrame = new tCourseLessonSelectorFrame(fRectanglePopUp);
    fLessonSelectorFrame->PrepareToShow([this](bool aShow, bool aAnimated) {
        Guarded("tCourseEditorForm.DoLessonSelectorShowHide",
                [&] { SlidePopUp(fLessonSelectorFrame, aShow, aAnimated); });
    });
}

// Takes the edited properties into the header as the panel leaves. Without a change the course
// isn't marked, so merely looking at the panel leads to no question about saving.
void tCourseEditorForm::CoursePropertiesHidden()
{
    if (!fCoursePropertiesFrame->IsDataChanged())
        return;
    fCoursePropertiesFrame->SaveDataToHeader();
    RefreshHeader();
    fModel.SetCourseChanged(true);
}

// Imports the checked lessons if the panel was left with OK and a course was open in it; otherwise
// nothing changes.
void tCourseEditorForm::LessonSelectorHidden()
{
    const tCoursePtr lSource = fLessonSelectorFrame->Course();
    if (!fLessonSelectorFrame->IsOK() || !lSource)
        return;
    fLessonList.ImportLessons(*lSource, fLessonSelectorFrame->GetCheckedLessons());
}

// Shows or hides a panel, with or without the slide. Showing locks the rest of the window; hiding
// first applies the panel's contents and leaves the unlocking to HidePopUp, called here or when
// the animation finishes.
void tCourseEditorForm::SlidePopUp(QWidget* aPanel, bool aShow, bool aAnimated)
{
    if (aShow) {
        fPopUpWindowShown = aPanel;
        for (QWidget* lPanel : std::initializer_list<QWidget*>{fCoursePropertiesFrame, fLessonSelectorFrame})
            if (lPanel)
                lPanel->setVisible(lPanel == aPanel);
        PlacePopUpPanel();
        fRectanglePopUp->raise();
        fRectanglePopUp->show();
        // The window's shortcuts rest too: what lies under the panel must not change while it shows.
        findChild<QMenuBar*>("MenuBar1")->setEnabled(false);
        for (QAction* lAction : actions())
            lAction->setEnabled(false);
        if (aAnimated) {
            fFloatAnimationPopUp->stop();
            // PlacePopUpPanel has already set the final place, so its y is the end of the slide,
            // and the start lies one full height above the window's top.
            fFloatAnimationPopUp->setStartValue(QPoint(0, -fRectanglePopUp->height()));
            fFloatAnimationPopUp->setEndValue(QPoint(0, fRectanglePopUp->y()));
            fFloatAnimationPopUp->start();
        }
        if (fShowWindowAction)
            fShowWindowAction(tWindowShowing::wsWorkbookImport, true, tWindowShowingAction::wsaNone, {});
        return;
    }
    // A request to hide a panel that isn't the open one is ignored, so its data can't be applied
    // by mistake.
    if (aPanel != fPopUpWindowShown)
        return;
    // What the panel holds is applied as it leaves, however it is closed.
    if (aPanel == fCoursePropertiesFrame)
        CoursePropertiesHidden();
    else if (aPanel == fLessonSelectorFrame)
        LessonSelectorHidden();
    if (!aAnimated) {
        fFloatAnimationPopUp->stop();
        HidePopUp();
        return;
    }
    fFloatAnimationPopUp->stop();
    // Starts from where the panel is now, so one closed while still sliding in turns back from
    // there. The end is a full height higher, which is out of sight and below the start value, as
    // the finished handler expects for hiding.
    fFloatAnimationPopUp->setStartValue(fRectanglePopUp->pos());
    fFloatAnimationPopUp->setEndValue(QPoint(0, fRectanglePopUp->y() - fRectanglePopUp->height()));
    fFloatAnimationPopUp->start();
}

// Undoes what SlidePopUp did on showing. It can also run when no panel is noted as open; the
// exchange then keeps it from reporting the editor again.
void tCourseEditorForm::HidePopUp()
{
    fRectanglePopUp->hide();
    for (QWidget* lPanel : std::initializer_list<QWidget*>{fCoursePropertiesFrame, fLessonSelectorFrame})
        if (lPanel)
            lPanel->hide();
    findChild<QMenuBar*>("MenuBar1")->setEnabled(true);
    for (QAction* lAction : actions())
        lAction->setEnabled(true);
    // The loop above enables every action of the window, including those the selected row doesn't
    // allow, so this has to come after it.
    UpdateActions();
    RefreshRecentFiles();
    const bool lWasShown = std::exchange(fPopUpWindowShown, nullptr) != nullptr;
    // The editor reports itself again when the import panel goes.
    if (lWasShown && fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsWorkbookEditor, true, tWindowShowingAction::wsaNone, {});
}

// Covers the window below the menu bar and centres the open panel in it: in a window 1170 wide, a
// panel of 900 starts at (1170 - 900) / 2 = 135.
void tCourseEditorForm::PlacePopUpPanel()
{
    const int lTop = findChild<QMenuBar*>("MenuBar1")->height();
    fRectanglePopUp->setGeometry(0, lTop, width(), height() - lTop);
    if (fPopUpWindowShown)
        fPopUpWindowShown->move((fRectanglePopUp->width() - fPopUpWindowShown->width()) / 2, 2);
}

// Jumps to the end of a running slide. Reaching the end raises the finished signal, so a panel
// sliding out is hidden just as if the time had passed.
void tCourseEditorForm::FinishPopUpAnimation()
{
    if (fFloatAnimationPopUp->state() == QAbstractAnimation::Running)
        fFloatAnimationPopUp->setCurrentTime(fFloatAnimationPopUp->duration());
}

void tCourseEditorForm::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    if (fRectanglePopUp->isVisible())
        PlacePopUpPanel();
}

bool tCourseEditorForm::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (aObject == fSplitterContent && aEvent->type() == QEvent::Resize)
        ApplyTopPanelFraction();
    if (aObject == fRectangleExSetup && aEvent->type() == QEvent::Resize) {
        if (fExSetupShown)
            if (tExSetupMainFrame* lFrame = tExSetupMainFrame::Instance())
                lFrame->ParentPositionChanged(fRectangleExSetup->rect());
        // The hint and the notice are placed by hand, so they must follow the new size too,
        // whether or not a setup is shown.
        UpdateLessonPanes();
    }
    if ((aObject == fLabelCourseTitle || aObject == fLabelCourseDescription)
        && aEvent->type() == QEvent::MouseButtonRelease)
        ShowCourseProperties();
    // Return on a module row opens or closes it, as a click on its arrow does.
    if (aObject == fListBoxLessonList && aEvent->type() == QEvent::KeyPress) {
        const auto* lKey = static_cast<QKeyEvent*>(aEvent);
        const int lRow = fLessonList.SelectedRow();
        if ((lKey->key() == Qt::Key_Return || lKey->key() == Qt::Key_Enter) && lKey->modifiers() == Qt::NoModifier
            && fLessonList.CanExpand(lRow)) {
            // The rows may be rebuilt at once here, unlike for a click on the arrow: the tree
            // hasn't seen the key yet, and returning true keeps it from handling the key
            // afterwards with items that are gone.
            fLessonList.SetExpanded(lRow, !fLessonList.IsExpanded(lRow));
            return true;
        }
    }
    return QDialog::eventFilter(aObject, aEvent);
}

// Puts the window where CloseQuery last stored it, before it appears. Without settings it keeps
// the size from the constructor.
void tCourseEditorForm::showEvent(QShowEvent* aEvent)
{
    if (gSettings)
        SetToForm(gSettings->D.WindowPosition(tWindowIndex::wniCourseEditor), *this);
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsWorkbookEditor, true, tWindowShowingAction::wsaNone, {});
    QDialog::showEvent(aEvent);
}

void tCourseEditorForm::hideEvent(QHideEvent* aEvent)
{
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsWorkbookEditor, false, tWindowShowingAction::wsaNone, {});
    QDialog::hideEvent(aEvent);
}

// The menu's exit entry, the close box and Escape, through QDialog's reject, end up here, so this
// is the one place that asks CloseQuery. If it refuses, nothing happens and exec goes on.
void tCourseEditorForm::done(int aResult)
{
    if (CloseQuery())
        QDialog::done(aResult);
}

void tCourseEditorForm::closeEvent(QCloseEvent* aEvent)
{
    // Ignored first, so that Qt doesn't close the window by itself when the user cancels; done
    // hides it if CloseQuery agrees.
    aEvent->ignore();
    done(QDialog::Rejected);
}

} // namespace velkora
