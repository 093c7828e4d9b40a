#include "screens/courseeditor/CourseEditorForm.h"

#include "controls/theme/Theme.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/main/WindowPosition.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velkora {

namespace {

constexpr int cMinContentWidth = 500;
constexpr int cMinListWidth = 150;
constexpr int cRecentEntries = 4;
const QString cCourseFilter = QStringLiteral("Velkora 7|*.tut");
const QString cOpenFilter = QStringLiteral("Velkora 7/6|*.tut");

QString PlainMenuText(int aTextID)
{
    return Text(aTextID).remove(u'&');
}

/// Whether every character of the path lies in the Basic Multilingual Plane.
bool IsStorablePath(const QString& aPath)
{
    return std::ranges::none_of(aPath, [](QChar aChar) { return aChar.isSurrogate(); });
}

} // namespace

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
    lMenuBar->setNativeMenuBar(false);
    lLayout->setMenuBar(lMenuBar);
    BuildMenus();
    lLayout->addWidget(BuildTopbar());

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName("Layout_Main");
    fSplitter->setChildrenCollapsible(false);
    fSplitter->setHandleWidth(7);
    fSplitter->addWidget(BuildLessonList());
    fSplitter->addWidget(BuildContent());
    fSplitter->setStretchFactor(0, 0);
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setSizes({300, 870});
    lLayout->addWidget(fSplitter, 1);

    fLessonList.OnRowsChanged = [this] { RefreshRows(); };
    fLessonList.OnShowLesson = [this](const tCourseLessonPtr& aLesson) {
        ShowLesson(aLesson);
        SyncSelection();
    };
    DoLoadLanguage();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tCourseEditorForm.FormCreate: DoLoadLanguage: DoLoadLanguage");
}

tCourseEditorForm::~tCourseEditorForm()
{
    gProgStr.RemoveNotify(this);
    if (fSyncMessages)
        OSForceSyncMessages(false);
}

void tCourseEditorForm::CreateShow(QWidget* aOwner, tShowWindowAction aShowWindowAction)
{
    static QPointer<tCourseEditorForm> sForm;
    if (!sForm)
        sForm = new tCourseEditorForm(aOwner);
    sForm->Prepare(std::move(aShowWindowAction));
    sForm->exec();
}

void tCourseEditorForm::Prepare(tShowWindowAction aShowWindowAction)
{
    fShowWindowAction = std::move(aShowWindowAction);
    if (!fSyncMessages) {
        OSForceSyncMessages(true);
        fSyncMessages = true;
    }
    ShowLesson(nullptr);
    RefreshRecentFiles();
    NewCourse();
    fModel.SetCourseUpdated(false);
}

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
    addAction(lAction);
    return lAction;
}

QAction& tCourseEditorForm::Action(const QString& aName) const
{
    auto* lAction = findChild<QAction*>(aName);
    Check(lAction, "tCourseEditorForm.Action: %s not found", aName);
    return *lAction;
}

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
    lFile->addSeparator();
    AddAction(lFile, "Action_Quit", text::MenuExit, {}, [this] { done(QDialog::Rejected); });
    fRecentSeparator = lFile->addSeparator();
    for (int lTag = 1; lTag <= cRecentEntries; ++lTag) {
        auto* lEntry = new QAction(this);
        lEntry->setObjectName(QString("MenuItem_Recent%1").arg(lTag));
        connect(lEntry, &QAction::triggered, this, [this, lEntry] {
            const QString lPath = lEntry->toolTip();
            if (CheckUnsavedChanges())
                OpenCourseFile(lPath);
        });
        lFile->addAction(lEntry);
    }
    connect(lFile, &QMenu::aboutToShow, this, [this] { RefreshRecentFiles(); });

    QMenu* lModule = lBar.addMenu(QString());
    lModule->setObjectName("Menu_Module");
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
    AddAction(lTools, "MenuItem_CoursePlanReport", text::CourseEditorPlanReport, {}, [this] {
        // The plan shows the lesson in edit as it is now.
        fLessonList.OnCheckSaveLesson ? fLessonList.OnCheckSaveLesson() : void();
        fModel.CreateCourseOverviewReport();
    });
    lTools->addSeparator();
    AddAction(lTools, "MenuItem_ImportClipBoard", text::CourseEditorImportTexts, {}, [this] {
        ShowLesson(nullptr);
        if (fModel.Course().ImportTextFromClipboard())
            fModel.SetCourseChanged(true);
        fLessonList.Fill(fLessonList.ExerciseID());
        RefreshHeader();
    });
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
    fLabelCourseDescription = CreateLabel(lTopbar, {}, {12}, color::cSecondText);
    fLabelCourseDescription->setObjectName("Label_CourseDescription");
    lTitles->addWidget(fLabelCourseTitle);
    lTitles->addWidget(fLabelCourseDescription);
    lLayout->addLayout(lTitles, 1);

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
        for (const auto& [lActionName, lSymbol] : aButtons) {
            auto* lButton = new QPushButton(lTopbar);
            lButton->setObjectName(QString(lActionName).replace("Action_", "Button_"));
            lButton->setIcon(SymbolIcon(lSymbol));
            lButton->setFixedSize(32, 28);
            lButton->setAutoDefault(false);
            lButton->setDefault(false);
            lButton->setFocusPolicy(Qt::NoFocus);
            const bool lJumps = lActionName == "Action_LessonUp" || lActionName == "Action_LessonDown";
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
    fListBoxLessonList->setHeaderHidden(true);
    fListBoxLessonList->setUniformRowHeights(false);
    SetFontSize(*fListBoxLessonList, 15);
    connect(fListBoxLessonList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (!fIsUpdating)
            fLessonList.Select(aItem ? aItem->data(0, Qt::UserRole).toInt() : -1);
        UpdateActions();
    });
    const auto lToggle = [this](QTreeWidgetItem* aItem, bool aExpanded) {
        if (!fIsUpdating)
            fLessonList.SetExpanded(aItem->data(0, Qt::UserRole).toInt(), aExpanded);
    };
    connect(fListBoxLessonList, &QTreeWidget::itemExpanded, this,
            [lToggle](QTreeWidgetItem* aItem) { lToggle(aItem, true); });
    connect(fListBoxLessonList, &QTreeWidget::itemCollapsed, this,
            [lToggle](QTreeWidgetItem* aItem) { lToggle(aItem, false); });
    connect(fListBoxLessonList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem) {
        if (!aItem->parent())
            Action("Action_ModuleRename").trigger();
    });
    lLayout->addWidget(fListBoxLessonList, 1);

    fLabelLessonListHint = CreateLabel(fListBoxLessonList, {}, {14}, color::cSecondText);
    fLabelLessonListHint->setObjectName("Label_LessonListHint");
    fLabelLessonListHint->setWordWrap(true);
    fLabelLessonListHint->setAlignment(Qt::AlignCenter);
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

    auto* lTopHeader = new QWidget(lContent);
    lTopHeader->setObjectName("Rectangle_TopHeader");
    SetBackgroundColor(*lTopHeader, color::cPanelLight);
    auto* lTopLayout = new QHBoxLayout(lTopHeader);
    lTopLayout->setContentsMargins(16, 6, 16, 6);
    fLabelTopHeader = CreateLabel(lTopHeader, {}, TitleFont(16));
    fLabelTopHeader->setObjectName("Label_TopHeader");
    lTopLayout->addWidget(fLabelTopHeader, 1);
    lLayout->addWidget(lTopHeader);
    // The header of the lesson's properties, which this window does not edit.
    lTopHeader->hide();

    auto* lBottomHeader = new QWidget(lContent);
    lBottomHeader->setObjectName("Rectangle_BottomHeader");
    SetBackgroundColor(*lBottomHeader, color::cPanelLight);
    auto* lBottomLayout = new QHBoxLayout(lBottomHeader);
    lBottomLayout->setContentsMargins(16, 6, 16, 6);
    fLabelBottomHeader = CreateLabel(lBottomHeader, {}, TitleFont(16));
    fLabelBottomHeader->setObjectName("Label_BottomHeader");
    lBottomLayout->addWidget(fLabelBottomHeader);
    lBottomLayout->addStretch(1);
    lLayout->addSpacing(1);
    lLayout->addWidget(lBottomHeader);

    auto* lExSetup = new QWidget(lContent);
    lExSetup->setObjectName("Rectangle_ExSetup");
    SetBackgroundColor(*lExSetup, 0xFF131D28);
    auto* lSetupLayout = new QVBoxLayout(lExSetup);
    fTextInstructions = CreateLabel(lExSetup, {}, TitleFont(24), color::cAccent);
    fTextInstructions->setObjectName("Text_Instructions");
    fTextInstructions->setAlignment(Qt::AlignCenter);
    fTextInstructions->setWordWrap(true);
    lSetupLayout->addStretch(1);
    lSetupLayout->addWidget(fTextInstructions);
    fLabelLessonTitle = CreateLabel(lExSetup, {}, TitleFont(24));
    fLabelLessonTitle->setObjectName("Label_LessonTitle");
    fLabelLessonTitle->setAlignment(Qt::AlignCenter);
    fLabelLessonTitle->setWordWrap(true);
    fLabelLessonActivity = CreateLabel(lExSetup, {}, {16}, color::cSecondText);
    fLabelLessonActivity->setObjectName("Label_LessonActivity");
    fLabelLessonActivity->setAlignment(Qt::AlignCenter);
    lSetupLayout->addWidget(fLabelLessonTitle);
    lSetupLayout->addWidget(fLabelLessonActivity);
    lSetupLayout->addStretch(1);
    lLayout->addWidget(lExSetup, 1);
    return lContent;
}

void tCourseEditorForm::DoLoadLanguage()
{
    setWindowTitle(PlainMenuText(text::MenuCourseEditor));
    findChild<QMenu*>("Menu_File")->setTitle(Text(text::MenuFile));
    findChild<QMenu*>("Menu_Module")->setTitle(Text(text::CourseEditorModules));
    findChild<QMenu*>("Menu_Lesson")->setTitle(Text(text::LessonShort));
    findChild<QMenu*>("Menu_Tools")->setTitle(Text(text::MenuTools));
    for (QAction* lAction : findChildren<QAction*>()) {
        const QVariant lID = lAction->property("TextID");
        if (!lID.isValid())
            continue;
        QString lText = Text(lID.toInt());
        if (lAction->objectName() == "Action_CourseOpen" || lAction->objectName() == "Action_CourseSaveAs")
            lText += "...";
        lAction->setText(lText);
    }
    for (QPushButton* lButton : findChildren<QPushButton*>()) {
        const QString lAction = QString(lButton->objectName()).replace("Button_", "Action_");
        if (auto* lFound = findChild<QAction*>(lAction))
            lButton->setToolTip(lFound->text().remove(u'&'));
    }
    findChild<QLabel*>("Label_ModuleButtons")->setText(Text(text::CourseEditorModules));
    findChild<QLabel*>("Label_LessonButtons")->setText(Text(text::LessonShort));
    fLabelLessonListHint->setText(Text(text::CourseEditorListHint));
    fLabelTopHeader->setText(Text(text::CourseEditorLessonProperties));
    fLabelBottomHeader->setText(Text(text::CourseEditorExerciseSetup));
    fTextInstructions->setText(Text(text::CourseEditorInstructions));
    const QSignalBlocker lBlock(fComboBoxCourseActivity);
    RefreshActivities();
    RefreshHeader();
}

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
        QString lText = QString(lHeader.Description()).replace(u'\n', u' ');
        if (lText.size() > 40)
            lText = lText.left(40) + " [...]";
        lParts.append(Text(text::CourseEditorDescription) + ": " + lText);
    }
    fLabelCourseDescription->setText(lParts.join("      "));
}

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

void tCourseEditorForm::SelectActivity(tExerciseID aExerciseID)
{
    fIsUpdating = true;
    const auto lFound = std::ranges::find(cExerciseDisplayOrder, aExerciseID);
    fComboBoxCourseActivity->setCurrentIndex(
        lFound == cExerciseDisplayOrder.end() ? -1 : static_cast<int>(lFound - cExerciseDisplayOrder.begin()));
    fIsUpdating = false;
    fLessonList.Fill(aExerciseID);
}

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
    for (int lRow = 0; lRow < fLessonList.RowCount(); ++lRow)
        if (fLessonList.IsExpanded(lRow))
            for (int lTop = 0; lTop < fListBoxLessonList->topLevelItemCount(); ++lTop)
                if (fListBoxLessonList->topLevelItem(lTop)->data(0, Qt::UserRole).toInt() == lRow)
                    fListBoxLessonList->topLevelItem(lTop)->setExpanded(true);
    fListBoxLessonList->setCurrentItem(lSelected);
    if (lSelected)
        fListBoxLessonList->scrollToItem(lSelected);
    fLabelLessonListHint->setVisible(fLessonList.RowCount() == 0);
    // Renumbering changes the title of the lesson in edit too.
    ShowLesson(fLessonList.SelectedLesson());
    fIsUpdating = false;
    UpdateActions();
}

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
    // Return in a field must not close the window.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(aEvent);
}

void tCourseEditorForm::ShowLesson(const tCourseLessonPtr& aLesson)
{
    fTextInstructions->setVisible(!aLesson);
    fLabelLessonTitle->setVisible(static_cast<bool>(aLesson));
    fLabelLessonActivity->setVisible(static_cast<bool>(aLesson));
    if (!aLesson)
        return;
    fLabelLessonTitle->setText(aLesson->GetNumberedTitle());
    fLabelLessonActivity->setText(gProgStr.ExerciseName(aLesson->GetExerciseID()));
}

bool tCourseEditorForm::CheckUnsavedChanges()
{
    if (!fModel.CourseChanged() || fModel.Course().IsEmpty())
        return true;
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
        RefreshHeader();
        RefreshActivities();
        SelectActivity(fModel.Course().ActiveExerciseID());
    }
    setWindowTitle(PlainMenuText(text::MenuCourseEditor));
}

void tCourseEditorForm::OpenCourse()
{
    if (!CheckUnsavedChanges())
        return;
    QString lPath;
    if (OSShowFileDialog(this, false, lPath, PlainMenuText(text::OpenCourse), cOpenFilter))
        OpenCourseFile(lPath);
}

void tCourseEditorForm::OpenCourseFile(const QString& aPath)
{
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

bool tCourseEditorForm::SaveCourse()
{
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
    if (!fModel.SaveCoursePreCheck())
        return false;
    QString lPath = fModel.Course().GetCoursePath();
    for (;;) {
        if (!OSShowFileDialog(this, true, lPath, PlainMenuText(text::CourseEditorSaveAs), cCourseFilter))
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

bool tCourseEditorForm::CloseQuery()
{
    if (!CheckUnsavedChanges())
        return false;
    if (gSettings && isVisible())
        GetFromForm(gSettings->D.WindowPosition(tWindowIndex::wniCourseEditor), *this);
    fModel.NewCourse();
    if (fSyncMessages) {
        OSForceSyncMessages(false);
        fSyncMessages = false;
    }
    if (fModel.CourseUpdated())
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyUserCourseChanged, true);
    return true;
}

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

void tCourseEditorForm::done(int aResult)
{
    if (CloseQuery())
        QDialog::done(aResult);
}

void tCourseEditorForm::closeEvent(QCloseEvent* aEvent)
{
    aEvent->ignore();
    done(QDialog::Rejected);
}

} // namespace velkora
