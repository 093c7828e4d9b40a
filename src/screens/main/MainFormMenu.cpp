// The main window's menus, toolbar, keys and life cycle.

#include "cloud/sync/CloudSync.h"
#include "controls/base/InputShield.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/theme/Theme.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/Desktop.h"
#include "foundation/platform/Shortcuts.h"
#include "foundation/platform/System.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "instruments/managers/MngrBase.h"
#include "instruments/toolbar/NoteToolElement.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/main/MainForm.h"
#include "screens/main/WindowPosition.h"
#include "screens/progress/ProgressFrame.h"
#include "screens/shortcuts/ShortcutList.h"
#include "users/people/LocalUsers.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace velkora {
namespace {

using enum tWindowShowing;

// CreateToolbar takes it for both sides, so a button starts as a square of 40 by 40.
constexpr int cToolbarButtonHeight = 40;

// DoLoadLanguage adds the dots to a freshly looked up text each time, so a second language load
// does not put them on twice.
QString WithDots(const QString& aText)
{
    return aText + "...";
}

} // namespace

// Pairs each note item of the Notes menu with the toolbar tool it stands for; DoConnectGUI walks
// the list to mirror the tools' actions. The names have to match those in CreateMenus:
// MirrorAction would add an item it does not know at the end of the menu instead of filling the
// place kept for it.
const std::vector<std::pair<QString, tNoteToolElement>>& NoteMenuTools()
{
    using enum tNoteToolElement;
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::pair<QString, tNoteToolElement>> lTools{
        {"MenuItem_NoteEraseAll", nteClearStaff},
        {"MenuItem_NoteEraser", nteEraser},
        {"MenuItem_NoteWhole", nteWhole},
        {"MenuItem_NoteHalf", nteHalf},
        {"MenuItem_NoteQuarter", nteQuarter},
        {"MenuItem_NoteEighth", nteEighth},
        {"MenuItem_Note16th", nte16th},
        {"MenuItem_Note32nd", nte32nd},
        {"MenuItem_NoteRestToggle", nteRestNoteToggle},
        {"MenuItem_NoteDotted", nteDotted},
        {"MenuItem_NoteTriplets", nteTriplet},
        {"MenuItem_Note5Tuplets", nteQuintuplet},
        {"MenuItem_Note7Tuplets", nteSeptuplet},
        {"MenuItem_NoteTied", nteTied},
        {"MenuItem_NoteDoubleFlat", nteDoubleFlat},
        {"MenuItem_NoteFlat", nteFlat},
        {"MenuItem_NoteNatural", nteNatural},
        {"MenuItem_NoteSharp", nteSharp},
        {"MenuItem_NoteDoubleSharp", nteDoubleSharp}};
    return lTools;
}

// Answers false while there is no user list, so callers can ask before anyone has logged in.
bool tMainForm::IsTeacher() const
{
    return gLocalUsers && gLocalUsers->TeacherMode();
}

// Without a kernel there is no exercise, and the answer is false.
bool tMainForm::InExerciseMode() const
{
    return gVelKernel && gVelKernel->InExerciseMode();
}

// Creates the item without a text. The text number and the wish for dots are kept as properties,
// from which DoLoadLanguage makes the text at every language load. The name is the key under which
// the rest of the window finds the item through MenuAction, so it has to be unique: a second item
// of the same name would take the first one's place in the map.
QAction* tMainForm::AddMenuItem(QMenu& aMenu, const QString& aName, int aTextID, bool aDots)
{
    QAction* lItem = aMenu.addAction(QString());
    lItem->setObjectName(aName);
    lItem->setProperty("TextID", aTextID);
    lItem->setProperty("Dots", aDots);
    fMenuActions[aName] = lItem;
    return lItem;
}

// Lets a menu item follow an action of the exercise screen: it copies that action's state and
// passes clicks on to it. It may be called again for the same name. CreateMenus calls it with no
// source, which fixes the item's place in the menu; DoConnectGUI calls it later with the real
// action, and the item already there is used again.
QAction* tMainForm::MirrorAction(QMenu& aMenu, const QString& aName, QAction* aSource)
{
    QAction* lItem = fMenuActions.contains(aName) ? fMenuActions[aName] : aMenu.addAction(QString());
    lItem->setObjectName(aName);
    fMenuActions[aName] = lItem;
    // The shortcut is shown, but works only where the exercise screen takes it: this item's own shortcut never
    // fires, for it belongs to the menu widget alone.
    lItem->setShortcutContext(Qt::WidgetShortcut);
    // The source is held weakly. Once it is destroyed the copy is skipped and the item keeps its
    // last state.
    const auto lSync = [lItem, lSource = QPointer(aSource)] {
        if (!lSource)
            return;
        lItem->setText(lSource->text());
        lItem->setShortcuts(lSource->shortcuts());
        lItem->setCheckable(lSource->isCheckable());
        lItem->setChecked(lSource->isChecked());
        lItem->setEnabled(lSource->isEnabled());
        lItem->setVisible(lSource->isVisible());
    };
    // Cuts the item off from the source it followed before. Otherwise a change of the old action
    // would still write its text and state over those of the new one. This has to come before the
    // pair is erased below, as the pair is what names the old source.
    for (auto& [lMirror, lSource] : fMirrors)
        if (lMirror == lItem && lSource)
            QObject::disconnect(lSource, nullptr, lItem, nullptr);
    std::erase_if(fMirrors, [lItem](const auto& aPair) { return aPair.first == lItem; });
    // Removes the click connection of an earlier call. Two calls with the same source would
    // otherwise trigger it twice for one click.
    QObject::disconnect(lItem, &QAction::triggered, nullptr, nullptr);
    // Without a source the item stays in the menu but hidden, with no connections, until a later
    // call brings an action.
    if (!aSource) {
        lItem->setVisible(false);
        return lItem;
    }
    fMirrors.emplace_back(lItem, aSource);
    // The changed signal tells only of later changes, so the present state is copied once by hand.
    lSync();
    QObject::connect(aSource, &QAction::changed, lItem, lSync);
    // The source is the context object here, so the connection ends with it and a click on an
    // orphaned item does nothing.
    QObject::connect(lItem, &QAction::triggered, aSource, [lSource = QPointer(aSource)] {
        if (lSource)
            lSource->trigger();
    });
    return lItem;
}

// Builds the menu bar without texts, which come with DoLoadLanguage. Items that belong to the
// exercise screen are only placed here and get their actions in DoConnectGUI. What depends on the
// user or the screen is hidden at the end and shown by the handlers that learn of a login or a
// change of screen.
void tMainForm::CreateMenus()
{
    QMenuBar& lBar = *menuBar();
    const auto lMenu = [&](const QString& aName, int aTextID) {
        QMenu* lNew = lBar.addMenu(QString());
        lNew->setObjectName(aName);
        lNew->menuAction()->setObjectName(aName);
        lNew->menuAction()->setProperty("TextID", aTextID);
        // The map holds the menu's action, not the menu. A whole menu can thus be shown, enabled
        // and given its text like a single item, and menu() on the action leads back to the menu.
        fMenuActions[aName] = lNew->menuAction();
        return lNew;
    };
    // A separator gets a name so that it can be found, as DoExerciseStateChanged does with
    // MenuItem_Spacer1, but no text number, so DoLoadLanguage passes it by.
    const auto lSeparator = [&](QMenu& aMenu, const QString& aName) {
        QAction* lItem = aMenu.addSeparator();
        lItem->setObjectName(aName);
        fMenuActions[aName] = lItem;
    };
    // Every handler set here runs through Guarded under the same name, whichever item was clicked.
    // The window is the receiver, so the connection ends with it.
    const auto lOn = [this](QAction* aItem, std::function<void()> aAction) {
        QObject::connect(aItem, &QAction::triggered, this,
                         [aAction = std::move(aAction)] { Guarded("tMainForm.MenuItemClick", aAction); });
    };

    QMenu& lFile = *lMenu("Menu_File", 5);
    lOn(AddMenuItem(lFile, "MenuItem_OpenCourse", 6102, true), [this] { MenuItemOpenCourseClick(); });
    lOn(AddMenuItem(lFile, "MenuItem_CloudFileManage", 7098, true), [this] { MenuItemCloudFileManageClick(); });
    lOn(AddMenuItem(lFile, "MenuItem_ScoreLibrary", 72, true), [this] { ShowMusicLibraryOnClick(); });
    QAction* lOptions = AddMenuItem(lFile, "MenuItem_ExerciseOptions", 28);
    lOptions->setShortcut(QKeySequence(Qt::Key_F9));
    // Does what a click on the toolbar button does, but moves the keyboard to that button first.
    // The panel is toggled: if it is visible, the call asks for it to be hidden.
    lOn(lOptions, [this] {
        if (tCtrlSkinBtnIcon* lButton = ToolbarButton("SkinButton_ExerciseOptions")) {
            lButton->setFocus();
            ShowExerciseOptions(!fRectangleSlideIn->isVisible(), true);
        }
    });
    lSeparator(lFile, "MenuItem2");
    lOn(AddMenuItem(lFile, "MenuItem_ExportUser", 4001, true), [this] { MenuItemExportUserClick(); });
    lOn(AddMenuItem(lFile, "MenuItem_ImportUser", 4003, true), [this] { MenuItemImportUserClick(); });
    AddMenuItem(lFile, "MenuItem_ImportPrevVersion", 5064, true)->setVisible(tVMMain::SupportsPreviousVersionImport());
    // No application menu here: the preferences go into the File menu, above Exit.
    lSeparator(lFile, "MenuItem_AppSpacer1");
    QAction* lPreferences = AddMenuItem(lFile, "MenuItem_Preferences", 100, true);
    lPreferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    lOn(lPreferences, [this] { ShowPreferencesOnClick(); });
    // Both serve whatever lies on top, the login panel or a pop-up too, by the key as by the pointer.
    tInputShield::ServeEveryLayer(*lPreferences);
    lSeparator(lFile, "MenuItem1");
    QAction* lExit = AddMenuItem(lFile, "MenuItem_Exit", 25);
    lExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Leaves by close(), so that closeEvent runs and does the logout and the kernel's shutdown.
    lOn(lExit, [this] { close(); });
    tInputShield::ServeEveryLayer(*lExit);

    QMenu& lTeacher = *lMenu("Menu_TeacherTools", 5292);
    lOn(AddMenuItem(lTeacher, "MenuItem_CourseEditor", 17, true), [this] { ShowCourseEditorOnClick(); });
    lOn(AddMenuItem(lTeacher, "MenuItem_UsersResults", 47, true), [this] { ShowUsersResultsOnClick(); });
    lOn(AddMenuItem(lTeacher, "MenuItem_AssignmentManager", 19, true), [this] { ShowAssignmentManagerOnClick(); });
    lOn(AddMenuItem(lTeacher, "MenuItem_MusicLibrary", 72, true), [this] { ShowMusicLibraryOnClick(); });

    QMenu& lControl = *lMenu("Menu_Control", 37);
    // The four items stand in the order of the control bar's buttons 0 to 3, which DoConnectGUI
    // assigns to them by index. Until then they have no source and are hidden.
    for (const char* lName :
         {"MenuItem_NewQuestion", "MenuItem_RepeatQuestion", "MenuItem_CtrlButton3", "MenuItem_CtrlButton4"})
        MirrorAction(lControl, lName, nullptr);
    lSeparator(lControl, "MenuItem_Spacer1");
    MirrorAction(lControl, "MenuItem_Undo", nullptr);
    MirrorAction(lControl, "MenuItem_PlayTonic", nullptr);

    QMenu& lNotes = *lMenu("Menu_Notes", 3439);
    // The submenu stays empty here, because its entries consist of translated interval names;
    // CreateAddIntervalMenuItems fills it at each language load.
    fMenuAddInterval = lNotes.addMenu(QString());
    fMenuAddInterval->setObjectName("MenuItem_AddInterval");
    fMenuAddInterval->menuAction()->setObjectName("MenuItem_AddInterval");
    fMenuAddInterval->menuAction()->setProperty("TextID", 3170);
    fMenuActions["MenuItem_AddInterval"] = fMenuAddInterval->menuAction();
    // The list sets the order of the menu. A leading minus marks a separator and is cut off for
    // its name: "-MenuItem_NoteSpacer2" is registered as "MenuItem_NoteSpacer2". The other names
    // become hidden items that wait for their toolbar action.
    for (const char* lName :
         {"MenuItem_NoteEraseAll", "-MenuItem_NoteSpacer2",   "MenuItem_NoteEraser",   "MenuItem_NoteWhole",
          "MenuItem_NoteHalf",     "MenuItem_NoteQuarter",    "MenuItem_NoteEighth",   "MenuItem_Note16th",
          "MenuItem_Note32nd",     "MenuItem_NoteRestToggle", "-MenuItem_NoteSpacer1", "MenuItem_NoteTriplets",
          "MenuItem_Note5Tuplets", "MenuItem_Note7Tuplets",   "MenuItem_NoteDotted",   "MenuItem_NoteTied",
          "-MenuItem_NoteSpacer3", "MenuItem_NoteDoubleFlat", "MenuItem_NoteFlat",     "MenuItem_NoteNatural",
          "MenuItem_NoteSharp",    "MenuItem_NoteDoubleSharp"}) {
        const QString lItem = lName;
        if (lItem.startsWith('-'))
            lSeparator(lNotes, lItem.mid(1));
        else
            MirrorAction(lNotes, lItem, nullptr);
    }

    QMenu& lTools = *lMenu("Menu_Tools", 70);
    lOn(AddMenuItem(lTools, "MenuItem_Report", 6040), [] {
        // The report screen is a function that may not have been set, so it is tested before the
        // call.
        if (Check(static_cast<bool>(Screens().UsersResultsReport),
                  "_WARNINTERNAL_tMainForm.MenuItem_ReportClick: UsersResultsFrame not assigned"))
            Screens().UsersResultsReport();
    });

    QMenu& lHelp = *lMenu("Menu_Help", 80);
    QAction* lContextHelp = AddMenuItem(lHelp, "MenuItem_Help", 84);
    lContextHelp->setShortcut(QKeySequence(Qt::Key_F1));
    lOn(lContextHelp, [this] { MenuItemHelpClick(); });
    QMenu* lTheory = lHelp.addMenu(QString());
    lTheory->setObjectName("MenuItem_MusicTheory");
    lTheory->menuAction()->setProperty("TextID", 4900);
    fMenuActions["MenuItem_MusicTheory"] = lTheory->menuAction();
    // The address is looked up at the click, not when the menu is built, so the item follows a
    // later change of the contact data.
    const auto lWebPage = [&](QMenu& aMenu, const QString& aName, int aTextID, tUrlIDs aUrl) {
        lOn(AddMenuItem(aMenu, aName, aTextID), [aUrl] { OSOpenURL(gContactInfo.GetURL(aUrl)); });
    };
    lWebPage(*lTheory, "MenuItem_OnlineTheoryCourse", 4910, tUrlIDs::uidTheoryIntro);
    lSeparator(*lTheory, "MenuItem_TheorySpacer");
    lWebPage(*lTheory, "MenuItem_TheoryIntervals", 4902, tUrlIDs::uidTheoryInterval);
    lWebPage(*lTheory, "MenuItem_TheoryChords", 4903, tUrlIDs::uidTheoryChord);
    lWebPage(*lTheory, "MenuItem_TheoryScales", 4904, tUrlIDs::uidTheoryScale);
    lOn(AddMenuItem(lHelp, "MenuItem_MicTuningWiz", 5600, true), [this] { MenuItemMicTuningWizClick(); });
    lOn(AddMenuItem(lHelp, "MenuItem_Shortcuts", 81), [this] { ShowShortcutList(); });
    lSeparator(lHelp, "MenuItem_HelpSpacer");
    lOn(AddMenuItem(lHelp, "MenuItem_CheckForUpdates", 4915, true), [] { tVMMain::ManualCheckForUpdates(); });
    lOn(AddMenuItem(lHelp, "MenuItem_EmailFeedback", 86, true), [] { OSSendFeedbackMail(); });
    lWebPage(lHelp, "MenuItem_Support", 87, tUrlIDs::uidSupport);
    // The helper for web pages has no argument for the dots, so the property is set afterwards.
    // That is early enough as long as it happens before the texts are loaded.
    fMenuActions["MenuItem_Support"]->setProperty("Dots", true);

    // These start hidden and are shown by different events: the Control and Notes menus by
    // DoShowExerciseScreen, the teacher's menu and the cloud files by DoSettingsNotify after a
    // login, the microphone wizard by the kernel's OnAllowMicWizardChange, and the Tools menu by
    // ShowUsersResultsOnClick.
    for (const char* lHidden : {"Menu_Control", "Menu_Notes", "MenuItem_MicTuningWiz", "Menu_TeacherTools",
                                "MenuItem_CloudFileManage", "Menu_Tools"})
        fMenuActions[lHidden]->setVisible(false);
    fMenuActions["MenuItem_CheckForUpdates"]->setVisible(tVelKernel::CheckForUpdatesEnabled());
    // The feedback goes to an address of the settings: without one the item would do nothing.
    fMenuActions["MenuItem_EmailFeedback"]->setVisible(!gContactInfo.GetURL(uidEmailFeedback).isEmpty());
}

// Creates the buttons and the progress label; their captions and places are set later. It has to
// run before DoLoadLanguage and DoLessonChanged, which use the buttons they look up without a test
// for null.
void tMainForm::CreateToolbar()
{
    struct tToolbarButton {
        const char* Name;
        // The button's place in the row, from 1 to 4. DoButtonNavigation finds a neighbour by
        // adding or subtracting one, so the numbers must have no gap and follow the order on the
        // screen.
        int Tag;
        tVectorSymbolID Symbol;
        double Scale;
        // Zero means that the button gets no help topic, as with SkinButton_Help.
        int HintID;
        int HintOffset;
    };
    const std::array<tToolbarButton, 4> lButtons{{
        {"SkinButton_Home", 1, tVectorSymbolID::vsCircleArrowBack, 1.1, 6670, -25},
        {"SkinButton_LessonInfo", 2, tVectorSymbolID::vsBracketDown, 1, 6675, 0},
        {"SkinButton_Help", 3, tVectorSymbolID::vsCircleQuestionMark, 1, 0, 0},
        {"SkinButton_ExerciseOptions", 4, tVectorSymbolID::vsDrawer, 2, 6678, 0},
    }};
    for (const tToolbarButton& lSpec : lButtons) {
        auto* lButton = new tCtrlSkinBtnIcon(fRectangleToolbar);
        lButton->setObjectName(lSpec.Name);
        lButton->setProperty("Tag", lSpec.Tag);
        lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
        lButton->SetVectorSymbolID(lSpec.Symbol);
        lButton->SetVectorSymbolScale(lSpec.Scale);
        lButton->resize(cToolbarButtonHeight, cToolbarButtonHeight);
        lButton->OnButtonNavigation = [this](int aID, tButtonNavigation aNavigation, bool aKeyDown) {
            DoButtonNavigation(aID, aNavigation, aKeyDown);
        };
        if (lSpec.HintID)
            tHelpTopics::Add(lButton, lSpec.HintID, lSpec.HintOffset, 0, rpsCenter);
        fToolbarButtons[lSpec.Name] = lButton;
    }
    // The arrow stands before the caption, the bracket after it.
    fToolbarButtons["SkinButton_Home"]->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fToolbarButtons["SkinButton_Home"]->SetVectorSymbolOffset(-20, 0);
    fToolbarButtons["SkinButton_LessonInfo"]->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTrailing);
    fToolbarButtons["SkinButton_LessonInfo"]->SetVectorSymbolOffset(-20, 0);
    fToolbarButtons["SkinButton_Home"]->OnClick = [this] { SpeedButtonHomeClick(); };
    fToolbarButtons["SkinButton_LessonInfo"]->OnClick = [this] { ButtonLessonInfoClick(); };
    fToolbarButtons["SkinButton_Help"]->OnClick = [this] { SkinButtonHelpClick(); };
    fToolbarButtons["SkinButton_ExerciseOptions"]->OnClick = [this] {
        ShowExerciseOptions(!fRectangleSlideIn->isVisible(), true);
    };
    fLabelProgress = CreateLabel(fRectangleToolbar, {}, {16}, color::cSecondText);
    fLabelProgress->setObjectName("Label_Progress");
    tHelpTopics::Add(fLabelProgress, 6672, -50, 0, rpsCenter);
}

// Gives null for an unknown name. It uses find, because the index operator would put an empty
// entry into the map, and the loop in DoButtonNavigation would then meet a null button.
tCtrlSkinBtnIcon* tMainForm::ToolbarButton(const QString& aName) const
{
    const auto lFound = fToolbarButtons.find(aName);
    return lFound == fToolbarButtons.end() ? nullptr : lFound->second;
}

// Signs the window up for settings, language and kernel events. The first two do not depend on the
// kernel and come before the test for it, so the window still gets its texts and its login
// handling without one. The kernel's handlers are plain members: setting one here replaces what
// was there.
void tMainForm::ConnectKernel()
{
    tGUINotify::AddNotifyEvent(
        this, [this](tGUINotifyEventType aType) { DoSettingsNotify(aType); }, "tMainForm.FormCreate: DoSettingsNotify");
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tMainForm.FormCreate: DoLoadLanguage");
    if (!gVelKernel)
        return;
    tVelKernel& lKernel = *gVelKernel;
    lKernel.OnLessonChanged = [this](const tCourseLessonPtr&) { DoLessonChanged(); };
    lKernel.OnShowLessonFinish = [this](const tExerciseStatistics& aStatistics) { DoShowLessonFinish(aStatistics); };
    lKernel.OnShowExerciseScreen = [this](tExerciseScreenState aState) { DoShowExerciseScreen(aState); };
    lKernel.OnPrepareExerciseScreen = [] {
        if (gExerciseContentsForm)
            gExerciseContentsForm->SetHintsVisible(true);
    };
    lKernel.OnConnectGUI = [this] { DoConnectGUI(); };
    lKernel.OnShowMicWizard = [this](bool aPercussive, bool aSetActive, tMicWizardConfigMode aMode) {
        ShowMicTuningWizard(aPercussive, aSetActive, aMode);
    };
    // The wizard needs the pop-up layer for itself, so the kernel is told no while that layer is
    // in use. ShowMicTuningWizard makes the same test again for its other callers.
    lKernel.OnCanShowMicWizard = [this](bool& aCanShow) { aCanShow = !fRectanglePopUp->isVisible(); };
    lKernel.OnAllowMicWizardChange = [this](bool aAllow) { MenuAction("MenuItem_MicTuningWiz")->setVisible(aAllow); };
    lKernel.OnSetUserAssignedCourse = [this](const QString& aPath) { fVMMain.SetUserAssignedCourse(aPath); };
    lKernel.Exercises().OnExerciseStateChanged = [this](tExcBase& aExercise) { DoExerciseStateChanged(aExercise); };
    lKernel.Exercises().ExSharedRes().OnQuestionAndScoreChanged = [this] { DoQuestionAndScoreChanged(); };
}

// Gives every menu item with a text number its text in the current language, then the toolbar, the
// interval submenu and finally the layout, since new captions have new widths. It may run any
// number of times.
void tMainForm::DoLoadLanguage()
{
    for (const auto& [lName, lItem] : fMenuActions) {
        // An item without the property yields 0 and is skipped. That covers separators and
        // mirrored items, whose text comes from their source; setting one here would be undone by
        // the next change of the source.
        const int lTextID = lItem->property("TextID").toInt();
        if (lTextID <= 0)
            continue;
        QString lText = lName == "MenuItem_Preferences" ? gProgStr.Str(lTextID) : Text(lTextID);
        if (lItem->property("Dots").toBool())
            lText = WithDots(lText);
        lItem->setText(lText);
    }
    ToolbarButton("SkinButton_Home")->SetText(Text(text::HomeButton));
    ToolbarButton("SkinButton_ExerciseOptions")->setToolTip(gProgStr.Str(28));
    Guarded("tMainForm.CreateAddIntervalMenuItems", [this] { CreateAddIntervalMenuItems(); });
    LayOut();
}

// Rebuilds the submenu from the steps 8 down to -8, as the names of the intervals depend on the
// language. A click adds a tone that many steps from the last through the view model.
void tMainForm::CreateAddIntervalMenuItems()
{
    // The old entries go with their shortcuts. If they stayed, two actions would claim the same
    // keys, and Qt triggers neither when a shortcut is ambiguous.
    fMenuAddInterval->clear();
    const auto lAdd = [this](int aStep, QKeySequence aKeys) {
        QAction* lItem = fMenuAddInterval->addAction(gProgStr.DeltaInterval(aStep));
        lItem->setProperty("Tag", aStep);
        lItem->setShortcut(aKeys);
        QObject::connect(lItem, &QAction::triggered, this, [this, aStep] { fVMMain.AddRelativeTone(aStep); });
    };
    // Up: Shift+Ctrl+Alt with 9 down to 1; down: Ctrl+Alt with 2 up to 9.
    for (int lStep = 8; lStep >= 0; --lStep)
        lAdd(lStep, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + lStep)));
    // The step is negative here, so subtracting it moves up the digit keys: -1 gives the key 2 and
    // -8 the key 9. In the loop above step 0 takes the key 1 and step 8 the key 9. Step 0 belongs
    // to the upward group alone, which is why the downward keys begin at 2.
    for (int lStep = -1; lStep >= -8; --lStep)
        lAdd(lStep, QKeySequence(Qt::CTRL | Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 - lStep)));
}

// To be called after the visibility of items in the File menu has changed, since the separators
// are worked out from the items as they are then.
void tMainForm::UpdateFileMenu()
{
    QMenu* lFile = MenuAction("Menu_File")->menu();
    OSUpdateMenuSeparators(lFile->actions());
}

// Fits the File menu and the help item to the screen that is showing. For example, on the home
// screen a teacher gets the item for opening a course but not the score library, which the
// teacher's own menu offers through MenuItem_MusicLibrary.
void tMainForm::SetMenusForScreen(tWindowShowing aWindow)
{
    // Before CreateMenus has run there is nothing to set, and the names below could not be found.
    if (fMenuActions.empty())
        return;
    MenuAction("MenuItem_OpenCourse")->setVisible(aWindow == wsHome);
    MenuAction("MenuItem_ScoreLibrary")->setVisible(aWindow == wsHome && !IsTeacher());
    MenuAction("MenuItem_ExerciseOptions")->setVisible(aWindow == wsExercise);
    MenuAction("MenuItem_ImportPrevVersion")->setVisible(aWindow == wsHome && tVMMain::SupportsPreviousVersionImport());
    UpdateFileMenu();
    // These are the three screens for which MenuItemHelpClick has something to show. A screen
    // added there has to be added here too.
    MenuAction("MenuItem_Help")->setEnabled(aWindow == wsHome || aWindow == wsExercise || aWindow == wsLessonIntro);
}

// Carries what belongs to the user across login and logout. After a login the window takes the
// place stored in the user's settings and the menus follow the user's role; before the logout the
// place is written back, while the settings are still there to take it.
void tMainForm::DoSettingsNotify(tGUINotifyEventType aType)
{
    tUserSettings* lSettings = gSettings.get();
    if (aType == tGUINotifyEventType::gnyAfterUserLogin) {
        if (lSettings)
            SetToForm(lSettings->D.WindowPosition(tWindowIndex::wniMainWindow), *this);
        // The teacher's menu gives way to the exercise menus, so a login during an exercise does
        // not bring it up. DoShowExerciseScreen keeps the same rule.
        MenuAction("Menu_TeacherTools")->setVisible(IsTeacher() && !InExerciseMode());
        MenuAction("MenuItem_ScoreLibrary")->setVisible(GetWindowShowing() == wsHome && !IsTeacher());
        MenuAction("MenuItem_CloudFileManage")->setVisible(IsTeacher());
        const tLoginUser* lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
        // Only a logged-in school student loses the item; with nobody logged in it stays visible.
        MenuAction("MenuItem_ImportUser")->setVisible(!lUser || !lUser->IsSchoolStudent());
        UpdateFileMenu();
    } else if (aType == tGUINotifyEventType::gnyBeforeLogOut && lSettings) {
        GetFromForm(lSettings->D.WindowPosition(tWindowIndex::wniMainWindow), *this);
    }
}

// Follows the selected exercise from state to state. The Control menu works only while the
// exercise is active, so it is greyed out during a pause.
void tMainForm::DoExerciseStateChanged(tExcBase& aExercise)
{
    const bool lActive = aExercise.ExerciseState() == tExerciseState::esSelectedActive;
    MenuAction("Menu_Control")->setEnabled(lActive);
    const QAction* lUndo = MenuAction("MenuItem_Undo");
    const QAction* lTonic = MenuAction("MenuItem_PlayTonic");
    // The separator would stand at the end of the menu with nothing below it if both items were
    // hidden. Their visibility is that of the mirrored actions.
    MenuAction("MenuItem_Spacer1")->setVisible(lUndo->isVisible() || lTonic->isVisible());
    const bool lCanAdd = aExercise.ExerciseProperties().Contains(tExerciseProperty::epCanAddIntervals);
    // Whether the submenu is there depends on the kind of exercise, and whether it can be used
    // also on the exercise being active. The Notes menu is brought up to date afterwards, because
    // this submenu counts among its items.
    MenuAction("MenuItem_AddInterval")->setVisible(lCanAdd);
    MenuAction("MenuItem_AddInterval")->setEnabled(lCanAdd && lActive);
    UpdateNotesMenu();
}

// Tidies the separators and enables the Notes menu only if it has something to show. One visible
// item is enough, even a disabled one; separators do not count, so a menu left with nothing else
// is greyed out.
void tMainForm::UpdateNotesMenu()
{
    QMenu* lNotes = MenuAction("Menu_Notes")->menu();
    OSUpdateMenuSeparators(lNotes->actions());
    const QList<QAction*> lItems = lNotes->actions();
    MenuAction("Menu_Notes")->setEnabled(std::ranges::any_of(lItems, [](const QAction* aItem) {
        return !aItem->isSeparator() && aItem->isVisible();
    }));
}

// Ties the menu items to the actions of the present exercise screen. It can run again for another
// screen, as MirrorAction lets go of the earlier source. Without a screen the items stay as they
// are.
void tMainForm::DoConnectGUI()
{
    iExerciseScreen* lScreen = gVelKernel ? gVelKernel->ExerciseScreen() : nullptr;
    if (!lScreen)
        return;
    QMenu& lControl = *MenuAction("Menu_Control")->menu();
    const std::array<const char*, 4> lControlItems{"MenuItem_NewQuestion", "MenuItem_RepeatQuestion",
                                                   "MenuItem_CtrlButton3", "MenuItem_CtrlButton4"};
    // Item and button are matched by position alone: index 0 joins MenuItem_NewQuestion to the
    // control bar's button 0, and index 3 joins MenuItem_CtrlButton4 to button 3.
    for (int lButton = 0; lButton < 4; ++lButton)
        MirrorAction(lControl, lControlItems[static_cast<std::size_t>(lButton)],
                     lScreen->ControlBar().GetButtonAction(lButton));
    MirrorAction(lControl, "MenuItem_Undo", &lScreen->UndoAction());
    MirrorAction(lControl, "MenuItem_PlayTonic", &lScreen->PlayTonicAction());
    QMenu& lNotes = *MenuAction("Menu_Notes")->menu();
    // A screen may have no note toolbar; the note items are then left untouched.
    if (const tVMNoteToolbar* lToolbar = lScreen->NoteToolbar()) {
        for (const auto& [lName, lTool] : NoteMenuTools())
            MirrorAction(lNotes, lName, lToolbar->GetNoteToolAction(lTool));
    }
    UpdateNotesMenu();
}

void tMainForm::DoLessonChanged()
{
    // The conditional yields a value of its own, and the reference keeps that value alive to the
    // end of the method. The lesson therefore stays valid here even if the kernel moves on to
    // another one.
    const tCourseLessonPtr& lLesson = gVelKernel ? gVelKernel->CurrentLesson() : tCourseLessonPtr();
    tCtrlSkinBtnIcon* lButton = ToolbarButton("SkinButton_LessonInfo");
    lButton->SetText(fVMMain.GetCurrentLessonShort(lLesson.get()));
    // With a lesson the button explains itself by topic 6677; without one it goes back to 6675,
    // the topic it was created with.
    tHelpTopics::ModifyStringID(lButton, lLesson ? 6677 : 6675);
    LayOut();
}

void tMainForm::DoQuestionAndScoreChanged()
{
    Guarded("tMainForm.DoQuestionAndScoreChanged", [this] {
        fLabelProgress->setText(fVMMain.GetQuestionResultShort());
        // Only the label's width has changed, so the toolbar is laid out again and not the whole
        // window.
        LayOutToolbar();
    });
}

// Moves the keyboard from one toolbar button to another by the arrow keys, and out of the toolbar
// to the exercise's elements by Tab. Only the key press counts; the release of the same key would
// otherwise move it a second time.
void tMainForm::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    if (!aIsKeyDownEvent)
        return;
    if (aNavigation == tButtonNavigation::bnTabFwd || aNavigation == tButtonNavigation::bnTabBwd) {
        if (gExerciseContentsForm)
            gExerciseContentsForm->DoMainTabAction(tVisibleElement::ewNone, aNavigation == tButtonNavigation::bnTabFwd,
                                                   -1);
        return;
    }
    int lTarget = aButtonID;
    // The row has two ends and does not wrap: from button 2 the right arrow leads to 3, but from 4
    // it leads nowhere and the method returns.
    if (aNavigation == tButtonNavigation::bnLeftArrow && aButtonID > 1)
        lTarget = aButtonID - 1;
    else if (aNavigation == tButtonNavigation::bnRightArrow && aButtonID < 4)
        lTarget = aButtonID + 1;
    else
        return;
    // A hidden target is not skipped for the one behind it; the keyboard then stays where it is.
    for (const auto& [lName, lButton] : fToolbarButtons)
        if (lButton->property("Tag").toInt() == lTarget && lButton->isVisible())
            lButton->setFocus();
}

// The kernel leaves its mode before the window changes the screen. GoHomeWhenUncovered and the
// back choice of DoCloseLessonFinish come through here too and so keep the same order.
void tMainForm::SpeedButtonHomeClick()
{
    if (gVelKernel)
        gVelKernel->SetMode(0, true, true);
    SetWindowShowing(wsHome);
}

// In a course the button opens the lesson's introduction, otherwise the exercise setup. The
// content is set before the drop-down moves, so that it comes into view already filled.
void tMainForm::ButtonLessonInfoClick()
{
    if (gVelKernel && gVelKernel->InCourseMode()) {
        SetWindowShowing(wsLessonIntro);
        if (const auto& lIntro = Screens().LessonIntro)
            SetDropDownContent(wsLessonIntro, lIntro(*fRectangleDropDown, true));
    } else {
        SetWindowShowing(wsExerciseSetup);
        if (const auto& lSetup = Screens().ExerciseSetup)
            SetDropDownContent(wsExerciseSetup, lSetup(*fRectangleDropDown, false));
    }
    ShowDropDownView(true, true);
}

// Switches the help overlay on or off for the present screen. An open overlay is closed whatever
// the screen is; on a screen without a case nothing happens.
void tMainForm::MenuItemHelpClick()
{
    if (tInfoLayerFrame::IsShown()) {
        tInfoLayerFrame::Instance()->HideInfoLayer();
        return;
    }
    switch (GetWindowShowing()) {
    case wsHome:
        if (fHomeScreen)
            tInfoLayerFrame::CreateShow(*fHomeScreen, WindowAction());
        break;
    case wsExercise: SkinButtonHelpClick(); break;
    case wsLessonIntro: tInfoLayerFrame::CreateShow(*fRectangleDropDown, WindowAction()); break;
    default: break;
    }
}

// The toolbar button calls this directly, without MenuItemHelpClick, so it makes its own test for
// an overlay that is already open.
void tMainForm::SkinButtonHelpClick()
{
    if (tInfoLayerFrame::IsShown()) {
        tInfoLayerFrame::Instance()->HideInfoLayer();
        return;
    }
    // An open options panel lies over part of the exercise, so the help then explains the panel
    // and not the screen beneath it.
    tInfoLayerFrame::CreateShow(fRectangleSlideIn->isVisible() ? *fRectangleSlideIn : *fLayoutExerciseScreen,
                                WindowAction());
}

// Opens the results in the pop-up layer and exchanges the menus for as long: File and the
// teacher's tools go, and the Tools menu with the report item comes.
void tMainForm::ShowUsersResultsOnClick()
{
    if (!Check(IsTeacher(), "_WARNINTERNAL_tMainForm.ShowUsersResultsOnClick: not a Cloud Teacher"))
        return;
    MenuAction("Menu_File")->setVisible(false);
    MenuAction("Menu_TeacherTools")->setVisible(false);
    MenuAction("Menu_Tools")->setVisible(true);
    // The frame is remembered even if it is null, so fPopUpFrame does not go on pointing to an
    // earlier one. A frame that was created is given the layer's area at once.
    if (const auto& lResults = Screens().UsersResults)
        if ((fPopUpFrame = lResults(*fRectanglePopUp)))
            fPopUpFrame->ParentPositionChanged(fRectanglePopUp->rect());
}

void tMainForm::ShowAssignmentManagerOnClick()
{
    if (!Check(IsTeacher(), "_WARNINTERNAL_tMainForm.ShowAssignmentManagerOnClick: not a Cloud Teacher"))
        return;
    MenuAction("Menu_File")->setVisible(false);
    MenuAction("Menu_TeacherTools")->setVisible(false);
    if (const auto& lManager = Screens().AssignmentManager)
        if ((fPopUpFrame = lManager(*fRectanglePopUp)))
            fPopUpFrame->ParentPositionChanged(fRectanglePopUp->rect());
}

void tMainForm::ShowCourseEditorOnClick()
{
    if (!Check(IsTeacher(), "_WARNINTERNAL_tMainForm.ShowCourseEditorOnClick: not a Cloud Teacher"))
        return;
    Fire(Screens().CourseEditor);
}

void tMainForm::ShowMusicLibraryOnClick()
{
    Fire(Screens().MusicLibrary);
}

void tMainForm::MenuItemCloudFileManageClick()
{
    if (!Check(IsTeacher(), "_WARNINTERNAL_tMainForm.MenuItem_CloudFileManageClick: not a Cloud Teacher"))
        return;
    // Tested before the menus are disabled. Without a list to open, nothing would be there to
    // enable them again.
    if (!Screens().CloudCourseList)
        return;
    MenuAction("Menu_File")->setEnabled(false);
    MenuAction("Menu_TeacherTools")->setEnabled(false);
    Screens().CloudCourseList();
}

// Lets the user choose a course file and hands it to the view model. Cancelling the dialog changes
// nothing.
void tMainForm::MenuItemOpenCourseClick()
{
    if (InExerciseMode())
        return;
    QString lPath;
    const QString lStart = gSettings ? gSettings->GetLastDir(true) : QString();
    if (!OSShowFileDialog(this, false, lPath, MenuAction("MenuItem_OpenCourse")->text(), "Velkora 7/6|*.tut", lStart))
        return;
    // A file from the cloud cache is turned down with a message. This comes before the folder is
    // stored, so that the next dialog does not start in the cache.
    if (gPath.IsCloudCachePath(lPath, true)) {
        OSShowMessage(omtGeneral, Text(text::CourseNotRead), lPath);
        return;
    }
    // absolutePath() gives the folder without a closing slash, so one is added: for /courses/a.tut
    // the setting becomes /courses/.
    if (gSettings)
        gSettings->D.CourseDir = QFileInfo(lPath).absolutePath() + '/';
    fVMMain.SetUserAssignedCourse(lPath);
}

void tMainForm::MenuItemExportUserClick()
{
    tLoginUser* lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser)
        return;
    // The folder ends in a delimiter; a second one would make the name start at the root of the file system.
    QString lFile = OSGetDesktopFolder() + OSValidFileName(lUser->FirstLastName()) + ".qvb";
    // Announces the action for the time of the dialog and the export. The call with false at the
    // end is its counterpart and is reached whether the user picks a file or cancels.
    ShowWindowAction(wsExportBackup, true, tWindowShowingAction::wsaNone, {});
    if (OSShowFileDialog(this, true, lFile, Text(text::ExportBackupTitle), "Velkora|*.qvb", OSGetDesktopFolder()))
        lUser->ExportAllToFile(lFile);
    ShowWindowAction(wsExportBackup, false, tWindowShowingAction::wsaNone, {});
}

// Reads a backup into the logged-in user's data. The exercise is left and the preferences are
// closed before the import, and only after the user has chosen a file; a cancelled dialog disturbs
// neither.
void tMainForm::MenuItemImportUserClick()
{
    tLoginUser* lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    if (!lUser)
        return;
    QString lFile;
    ShowWindowAction(wsImportBackup, true, tWindowShowingAction::wsaNone, {});
    bool lUpload = false;
    if (OSShowFileDialog(this, false, lFile, gProgStr.Str(4003), "Velkora|*.qvb", OSGetDesktopFolder())) {
        LeaveExercise();
        // The backup brings its own preferences: an open preferences page hands on what was changed there and closes
        // first, so that it cannot put back the settings of before when it closes later.
        ShowPreferences(false, 101);
        // The order of the conditions matters: the import runs first and fills lUpload, which is
        // read only after it. Results are uploaded if the import succeeded, asked for it and the
        // cloud is there.
        if (lUser->ImportAllFromFile(lFile, lUpload) && lUpload && gCloudSync)
            gCloudSync->UploadResultsSync("tMainForm.MenuItem_ImportUserClick");
    }
    ShowWindowAction(wsImportBackup, false, tWindowShowingAction::wsaNone, {});
}

// Asks for the way home and takes it at once if nothing is in the way. Otherwise the wish stays in
// fHomeWhenUncovered until GoHomeWhenUncovered is called again. Outside an exercise the assignment
// also clears an older wish.
void tMainForm::LeaveExercise()
{
    fHomeWhenUncovered = InExerciseMode();
    GoHomeWhenUncovered();
}

void tMainForm::GoHomeWhenUncovered()
{
    // The way home would slip under the page or the microphone wizard that lies over the exercise.
    if (!fHomeWhenUncovered || IsAnyOf(GetWindowShowing(), wsPreferences, wsResults) || fRectanglePopUp->isVisible())
        return;
    // Cleared before the screen changes, so that a call arriving on the way home finds nothing
    // left to do. The exercise mode is asked again, as the exercise may have ended since the wish
    // was noted.
    fHomeWhenUncovered = false;
    if (InExerciseMode())
        SpeedButtonHomeClick();
}

// Opens the wizard by the user's wish. An active exercise is paused first, so that it does not run
// on beneath the wizard, and whether it was active is handed over for when the wizard closes. With
// no exercise selected both flags are false.
void tMainForm::MenuItemMicTuningWizClick()
{
    if (!gVelKernel)
        return;
    tExcBase* lExercise = gVelKernel->Exercises().Selected();
    const bool lWasActive = lExercise && lExercise->ExerciseState() == tExerciseState::esSelectedActive;
    if (lWasActive)
        gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    const bool lPercussive = lExercise && lExercise->ExerciseProperties().Contains(tExerciseProperty::epUsesClapInput);
    ShowMicTuningWizard(lPercussive, lWasActive, tMicWizardConfigMode::mcmConfiguration);
}

void tMainForm::ShowMicTuningWizard(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode)
{
    // The pop-up layer holds one frame at a time; whatever is open there stays, and the request is
    // dropped.
    if (fRectanglePopUp->isVisible())
        return;
    if (const auto& lWizard = Screens().MicWizard)
        if ((fPopUpFrame = lWizard(*fRectanglePopUp, aPercussive, aSetActiveWhenClosed, aMode)))
            fPopUpFrame->ParentPositionChanged(fRectanglePopUp->rect());
}

void tMainForm::HideMicTuningWizard()
{
    if (fRectanglePopUp->isVisible() && fPopUpFrame)
        fPopUpFrame->ParentPositionChanged(fRectanglePopUp->rect());
}

void tMainForm::ShowShortcutList()
{
    Guarded("tMainForm.ShowShortcutList", [this] { velkora::ShowShortcutList(*this); });
}

// Starts the remembered login. It is called at every activation and after the window shows, and
// the pending flag is cleared before the login is scheduled, so the second call finds nothing to
// do.
void tMainForm::FormActivate()
{
    if (!gVelKernel || !gVelKernel->CloudLoginPending())
        return;
    gVelKernel->SetCloudLoginPending(false);
    // The login waits for the first tick, so that the window shows before it starts.
    RunDelayed(1, this, [] {
        if (gCloudSync)
            gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstLoginAuto), true,
                                      true, "tMainForm.FormActivate");
    });
}

bool tMainForm::event(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::WindowActivate)
        FormActivate();
    // A desktop without a window manager, or one that opens windows in the background, does not activate the window
    // until the user clicks it; the remembered login must not wait for that. Whichever comes first logs in.
    if (aEvent->type() == QEvent::Show && isWindow())
        RunQueued(this, [this] { FormActivate(); });
    // Qt sends this when the window has moved to another screen. A minimum size that suited the
    // old one may be larger than the new one.
    if (aEvent->type() == QEvent::ScreenChangeInternal)
        FitMinimumSizeToScreen();
    // A message box stands in the middle of the window, where the exercise screen's hints would show through it.
    if ((aEvent->type() == QEvent::WindowBlocked || aEvent->type() == QEvent::WindowUnblocked) && gExerciseContentsForm)
        gExerciseContentsForm->SetHintsBlocked(aEvent->type() == QEvent::WindowBlocked);
    // Every event goes on to the base class, as the steps above only react to it and do not use it
    // up.
    return QMainWindow::event(aEvent);
}

// Closes one layer, looking from the front to the back: help overlay, pop-up, full-page slide-in,
// drop-down. It returns true only if something was closed; eventFilter then swallows the key, and
// otherwise Escape goes on to the widget that has the keyboard.
bool tMainForm::DismissByEscape()
{
    if (tInfoLayerFrame::IsShown()) {
        tInfoLayerFrame::Instance()->HideInfoLayer();
        return true;
    }
    // A layer closes only while it has the keyboard: not under a message box that lies over it.
    const auto lHasFocus = [](const QWidget& aLayer) {
        const QWidget* lFocus = QApplication::focusWidget();
        return lFocus && (lFocus == &aLayer || aLayer.isAncestorOf(lFocus));
    };
    // The pop-up gives the final answer here. If it refuses, because it is still moving, lacks the
    // keyboard or its frame will not go, the layers beneath it are not asked.
    if (fRectanglePopUp->isVisible() && !SlideInOverPopUp())
        return lHasFocus(*fRectanglePopUp) && !fAnimationPopUp->IsRunning() && fPopUpFrame && fPopUpFrame->Dismiss();
    // A page of the full-page slide-in leaves by the slide-in's back button, which keeps what was changed there.
    if (fLayoutSlideIn->isVisible()) {
        // While the page is still sliding, Escape is left alone, so that the way back does not
        // start in the middle of the way in.
        if (!lHasFocus(*fLayoutSlideIn) || fAnimationMainSlideIn->IsRunning())
            return false;
        SkinButtonSlideInHomeClick();
        return true;
    }
    // FrameOnTop gives null while the drop-down is hidden or moving, so Escape does nothing then.
    iHostedFrame* lFrame = FrameOnTop();
    return lFrame && lFrame == fDropDownFrame && lHasFocus(*fRectangleDropDown) && lFrame->Dismiss();
}

bool tMainForm::SlideInOverPopUp() const
{
    // Each of the two is brought to the front as it opens, a student's results over the class's, say.
    const QObjectList& lLayers = fClient->children();
    // Qt keeps sibling widgets in stacking order, and raising one moves it to the end of the list,
    // so the greater index lies in front: the slide-in at 5 covers the pop-up at 2. Both must be
    // visible, since a hidden layer keeps its place in the list too.
    return fLayoutSlideIn->isVisible() && fRectanglePopUp->isVisible()
           && lLayers.indexOf(fLayoutSlideIn) > lLayers.indexOf(fRectanglePopUp);
}

// Gives the frame that Return and Escape are meant for. It is null while that layer is in motion,
// so that a key does not act on a page that is just arriving or leaving. The layers are tried in
// the same order as in DismissByEscape.
iHostedFrame* tMainForm::FrameOnTop() const
{
    if (fRectanglePopUp->isVisible() && !SlideInOverPopUp())
        return fAnimationPopUp->IsRunning() ? nullptr : fPopUpFrame;
    if (fLayoutSlideIn->isVisible())
        return fAnimationMainSlideIn->IsRunning() ? nullptr : fSlideInFrame;
    if (!CoversExercise() || !fRectangleDropDown->isVisible())
        return nullptr;
    // The drop-down can move as a whole or exchange its content, each with an animation of its
    // own; one that is running is enough to hold the keys back.
    const bool lMoving =
        fAnimationDropDown->IsRunning() || fAnimationSlideOut->IsRunning() || fAnimationDropDownContent->IsRunning();
    return lMoving ? nullptr : fDropDownFrame;
}

// Gives the layer within which Tab has to stay. Null means that no layer claims the keyboard, and
// focusNextPrevChild then leaves the work to Qt.
QWidget* tMainForm::KeyboardLayer() const
{
    // A shielded layer (the pop-up, the full-page slide-in, the login panel) lies over all that was there before it.
    if (QWidget* lShielded = tInputShield::OpenPartOnTop();
        lShielded && lShielded->isVisible() && isAncestorOf(lShielded))
        return lShielded;
    if (!fLayoutExerciseScreen->isVisible() || !fExerciseLayerShown)
        return nullptr;
    return fRectangleDropDown->isVisible() ? fRectangleDropDown : fLayoutExerciseScreen;
}

// Qt calls this for Tab and, with false, for Shift+Tab. It keeps the keyboard on the top layer, so
// that Tab does not reach controls hidden beneath it.
bool tMainForm::focusNextPrevChild(bool aNext)
{
    QWidget* lLayer = KeyboardLayer();
    if (!lLayer)
        return QMainWindow::focusNextPrevChild(aNext);
    // The window's chain of controls runs through every layer; the next stop is the next one on the layer on top.
    const auto lTabStop = [lLayer](QWidget* aWidget) {
        const QWidget* lProxy = aWidget->focusProxy();
        // A widget that hands its focus to an ancestor is no stop of its own. The field inside a
        // spin box is one: it would pass the focus back to the box, and Shift+Tab would not get
        // away from it.
        return lLayer->isAncestorOf(aWidget) && (aWidget->focusPolicy() & Qt::TabFocus) && aWidget->isEnabled()
               && aWidget->isVisibleTo(lLayer) && !(lProxy && lProxy->isAncestorOf(aWidget));
    };
    QWidget* lFrom = focusWidget() ? focusWidget() : lLayer;
    // The chain is a ring, so the walk ends when it is back at its start, after one round at most.
    // If the keyboard lies outside the layer, the walk begins there and takes the first stop that
    // belongs to the layer.
    for (QWidget* lWidget = aNext ? lFrom->nextInFocusChain() : lFrom->previousInFocusChain();
         lWidget && lWidget != lFrom; lWidget = aNext ? lWidget->nextInFocusChain() : lWidget->previousInFocusChain())
        if (lTabStop(lWidget)) {
            lWidget->setFocus(aNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    // Nothing on it takes the keyboard any more: the layer keeps it, as it does when it opens.
    if (!lLayer->isAncestorOf(QApplication::focusWidget()) || !QApplication::focusWidget()->isEnabled()
        || !QApplication::focusWidget()->isVisible())
        lLayer->setFocus(Qt::OtherFocusReason);
    // Also true when the keyboard has not moved. With false Qt would treat Tab as unused and pass
    // it on.
    return true;
}

// Does what Return means at the moment and tells whether anything was pressed. A text field keeps
// the key, then comes the button with the keyboard, and last the default of the frame on top, if
// there is one.
bool tMainForm::PressDefault()
{
    QWidget* lFocus = QApplication::focusWidget();
    // Return in a field, also that of a spin box or a combo box, ends what was typed there, such as a preset's new
    // name; it starts nothing else.
    if (qobject_cast<QLineEdit*>(lFocus))
        return false;
    // As in a dialog, the button that has the keyboard is the default one.
    if (auto* lButton = qobject_cast<QPushButton*>(lFocus);
        lButton && lButton->window() == this && lButton->isEnabled() && lButton->isVisible()) {
        lButton->click();
        return true;
    }
    // A drawn button, such as the exercise screen's "Check answer", takes Return itself.
    iHostedFrame* lFrame = FrameOnTop();
    return lFrame && lFrame->PressDefault();
}

// Sees Escape and, on the exercise screen, Tab before the widgets do. True ends the event here;
// anything else goes on as usual.
bool tMainForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Escape closes the help overlay, the popup layer's panel or the lesson finish, whichever lies on top.
    if (aEvent->type() == QEvent::KeyPress) {
        const auto* lKey = static_cast<QKeyEvent*>(aEvent);
        const auto* lWidget = qobject_cast<QWidget*>(aWatched);
        const QWidget* lFocus = QApplication::focusWidget();
        // A key that the focused widget ignores travels on to its parents, and the filter can meet
        // it again there. Only the widget with the keyboard counts, or the window itself if none
        // has it, so that one press does not close two layers.
        if (lKey->key() == Qt::Key_Escape && lKey->modifiers() == Qt::NoModifier && lWidget && lWidget->window() == this
            && (lWidget == lFocus || (!lFocus && lWidget == this)) && DismissByEscape())
            return true;
    }
    // On the exercise screen Tab belongs to the exercise, not to the window's chain of controls. The screen's own
    // controls and the toolbar's buttons take it themselves; from anywhere else it moves to the screen's elements.
    // Over it, the help goes round its own rings.
    if (aEvent->type() == QEvent::KeyPress && GetWindowShowing() == wsExercise && !fRectangleSlideIn->isVisible()
        && gExerciseContentsForm && !tInfoLayerFrame::IsShown()) {
        auto* lKey = static_cast<QKeyEvent*>(aEvent);
        auto* lWidget = qobject_cast<QWidget*>(aWatched);
        QWidget* lFocus = QApplication::focusWidget();
        const bool lOwnTab =
            lFocus
            && (gExerciseContentsForm->LayoutMain().isAncestorOf(lFocus) || fRectangleToolbar->isAncestorOf(lFocus));
        if ((lKey->key() == Qt::Key_Tab || lKey->key() == Qt::Key_Backtab) && lWidget && lWidget->window() == this
            && (lWidget == lFocus || (!lFocus && lWidget == this)) && !lOwnTab) {
            // Shift+Tab usually arrives as the Backtab key, but can also come as Tab with the
            // Shift modifier; both mean backwards.
            const bool lForward = lKey->key() == Qt::Key_Tab && !lKey->modifiers().testFlag(Qt::ShiftModifier);
            gExerciseContentsForm->DoMainTabAction(tVisibleElement::ewNone, lForward, -1);
            return true;
        }
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}

// Handles keys that no control has taken, and offers them in turn to the default button, the
// exercise's control bar and the instrument. Away from the exercise screen they go to the base
// class after the first step.
void tMainForm::keyPressEvent(QKeyEvent* aEvent)
{
    const bool lReturn = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier and counts as plain Return; with any
    // other modifier, as in Ctrl+Return, nothing is pressed. PressDefault stands last because it
    // acts, and so runs only when the key fits.
    if (lReturn && !aEvent->modifiers().testAnyFlags(~Qt::KeyboardModifiers(Qt::KeypadModifier)) && PressDefault()) {
        aEvent->accept();
        return;
    }
    if (GetWindowShowing() != wsExercise || !gVelKernel) {
        QMainWindow::keyPressEvent(aEvent);
        return;
    }
    tExcBase* lExercise = gVelKernel->Exercises().Selected();
    if (!Check(lExercise, "_WARNINTERNAL_tMainForm.KeyDown: VelKernel.Exercises.Selected not assigned")) {
        aEvent->ignore();
        return;
    }
    // The control bar's buttons answer F5 to F8 wherever the focus is on the exercise screen.
    if (iExerciseScreen* lScreen = gVelKernel->ExerciseScreen();
        lScreen && lScreen->ControlBar().ProcessShortCut(aEvent->keyCombination())) {
        aEvent->accept();
        return;
    }
    tMngrBase* lManager = lExercise->InstrumentManager();
    const QString lText = aEvent->text();
    // Keys such as the arrows have no text, and an empty string has no front character, so an
    // empty QChar stands in for it.
    const tKeyboardShortCut lShortCut{static_cast<Qt::Key>(aEvent->key()), lText.isEmpty() ? QChar() : lText.front(),
                                      aEvent->modifiers()};
    // A key the instrument does not use is ignored, so that Qt can offer it elsewhere.
    if (lManager && lManager->ProcessKeyboardShortCut(lShortCut))
        aEvent->accept();
    else
        aEvent->ignore();
}

void tMainForm::CancelWindowsInFront()
{
    // A window that stays after it was cancelled has chosen to: it is not asked again.
    std::vector<QPointer<QWidget>> lCancelled;
    // Goes from the front to the back: an open menu or list is taken before the modal dialog
    // beneath it, then the dialog below that. It ends when nothing is in front or when the front
    // window was already cancelled once.
    for (;;) {
        QWidget* lFront = QApplication::activePopupWidget();
        if (!lFront)
            lFront = QApplication::activeModalWidget();
        if (!lFront || std::ranges::find(lCancelled, lFront, &QPointer<QWidget>::data) != lCancelled.end())
            return;
        // Noted before the window is told to go, as it may be deleted on the way. The weak pointer
        // is then null, so a new window at the same address is not taken for the old one.
        lCancelled.emplace_back(lFront);
        // A dialog is rejected, so that the code waiting for its result sees a cancel; another
        // window is simply closed.
        if (auto* lDialog = qobject_cast<QDialog*>(lFront))
            lDialog->reject();
        else
            lFront->close();
    }
}

// Closes the program at a request from outside the window's own controls, first cancelling what
// lies in front.
void tMainForm::CloseOnRequest()
{
    // The exchange sets the mark and gives its old value, so a second request returns here and
    // does not start a second round of waiting.
    if (fClosing || std::exchange(fCloseRequested, true))
        return;
    CancelWindowsInFront();
    CloseWhenNothingInFront();
}

void tMainForm::CloseWhenNothingInFront()
{
    // A window that would not be cancelled waits for the user. The check is repeated every 100
    // milliseconds until nothing is in front, and the event loop runs on in between.
    constexpr int cWaitForTheUserMs = 100;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        RunDelayed(cWaitForTheUserMs, this, [this] { CloseWhenNothingInFront(); });
        return;
    }
    // The request may come within a dialog's event loop; the window closes in the program's own, once those have
    // returned to the code that opened them.
    RunQueued(this, [this] { close(); });
}

// Ends the session once, however often the window is told to close. While a wait is running it
// refuses the event and closes again afterwards through the queue.
void tMainForm::closeEvent(QCloseEvent* aEvent)
{
    if (tProgressFrame::IsWaiting()) {
        // The wait runs inside an event handler: end it first, and close once it has returned.
        aEvent->ignore();
        tProgressFrame::CancelWaits();
        RunQueued(this, [this] { close(); });
        return;
    }
    // The first pass finds false and goes on to the logout. A close event that comes later, also
    // one sent from within that work, is accepted at once and does not log out again.
    if (std::exchange(fClosing, true)) {
        aEvent->accept();
        return;
    }
    Guarded("tMainForm.FormCloseQuery", [this] {
        // Changes on an open preferences page have to reach the settings before the logout, which
        // ends the session they belong to.
        if (GetWindowShowing() == wsPreferences && fSlideInFrame)
            fSlideInFrame->ApplyChangesOnExit();
        FinishAnimations();
        if (gVelKernel)
            gVelKernel->DoPerformLogout(true);
    });
    Guarded("tMainForm.FormClose", [] {
        if (gVelKernel) {
            gVelKernel->AppStateChanged(tAppStateChanged::ascFormClose);
            gVelKernel->PrepareForShutdown();
            ProjectfileBeforeClose();
        }
    });
    aEvent->accept();
}

// Carries out the kernel's order to show or hide the exercise. The exercise menus and the
// teacher's menu take turns. The two states with an introduction or a setup also fill the
// drop-down; any other state that shows the screen leaves its content as it is.
void tMainForm::DoShowExerciseScreen(tExerciseScreenState aState)
{
    const bool lShow = aState != tExerciseScreenState::essHide;
    MenuAction("Menu_Control")->setVisible(lShow);
    MenuAction("Menu_Notes")->setVisible(lShow);
    MenuAction("Menu_TeacherTools")->setVisible(IsTeacher() && !lShow);
    iExerciseScreen* lScreen = gVelKernel ? gVelKernel->ExerciseScreen() : nullptr;
    if (!lShow) {
        // The setup may not have been opened at all, and then there are no presets to save. This
        // is done before the layer is hidden.
        if (tExSetupMainFrame* lSetup = tExSetupMainFrame::Instance())
            lSetup->SavePresetsIfModified();
        ShowExerciseLayer(false);
        return;
    }
    // The screen's layout is taken over only if it is not the one already in place, so showing the
    // same exercise screen again does not insert it anew.
    if (lScreen && fExerciseLayoutMain != &lScreen->LayoutMain())
        SetExerciseScreen(&lScreen->LayoutMain());
    if (aState == tExerciseScreenState::essShowWLessonIntro) {
        SetWindowShowing(wsLessonIntro);
        if (const auto& lIntro = Screens().LessonIntro)
            SetDropDownContent(wsLessonIntro, lIntro(*fRectangleDropDown, false));
    } else if (aState == tExerciseScreenState::essShowWExerciseSetup) {
        SetWindowShowing(wsExerciseSetup);
        if (const auto& lSetup = Screens().ExerciseSetup)
            SetDropDownContent(wsExerciseSetup, lSetup(*fRectangleDropDown, true));
    }
    UpdateNotesMenu();
    // Comes last, when the menus and the drop-down are ready, so that the layer does not appear
    // with old content.
    ShowExerciseLayer(true);
}

// Shows the results over the exercise. The frame is filled first, then set as the drop-down's
// content, and only then moved into view.
void tMainForm::DoShowLessonFinish(const tExerciseStatistics& aStatistics)
{
    Guarded("tMainForm.DoShowLessonFinish", [&] {
        SetWindowShowing(wsLessonFinish);
        tLessonFinishFrame& lFrame = tLessonFinishFrame::CheckCreate();
        // The statistics are read here: the kernel resets them as soon as this returns.
        lFrame.ShowIt(*fRectangleDropDown, aStatistics, gVelKernel && gVelKernel->InCourseMode(), true);
        SetDropDownContent(wsLessonFinish, &lFrame);
        ShowDropDownView(true, true);
    });
}

// Turns the choice made on the lesson finish into the next screen. Repeat just takes the drop-down
// away from the exercise, setup and introduction replace its content by sliding, and back leads
// home.
void tMainForm::DoCloseLessonFinish(tNavigationOptionID aChoice)
{
    using enum tNavigationOptionID;
    switch (aChoice) {
    case noiRepeat: ShowDropDownView(false, true); break;
    case noiEditExerciseSetup:
        if (const auto& lSetup = Screens().ExerciseSetup)
            if (iHostedFrame* lFrame = lSetup(*fRectangleDropDown, true))
                SlideDropDownContent(*lFrame, wsExerciseSetup, false);
        break;
    case noiBackClicked: SpeedButtonHomeClick(); break;
    case noiPreviousLesson:
    case noiNextLesson:
        if (const auto& lIntro = Screens().LessonIntro)
            if (iHostedFrame* lFrame = lIntro(*fRectangleDropDown, false)) {
                // The last argument is true only for the previous lesson, so the two directions
                // slide differently.
                SlideDropDownContent(*lFrame, wsLessonIntro, aChoice == noiPreviousLesson);
                lFrame->SetAnimationFinished(true, "tMainForm.DoCloseLessonFinish");
            }
        break;
    }
    // Only the three choices that lead to an exercise report its beginning, and they do so after
    // the screen has been arranged. Editing the setup or going back reports nothing.
    if (gVelKernel && (aChoice == noiPreviousLesson || aChoice == noiRepeat || aChoice == noiNextLesson))
        gVelKernel->AppStateChanged(tAppStateChanged::ascExerciseBegin);
}

} // namespace velkora
