#pragma once

#include "screens/main/Hosting.h"
#include "screens/main/SlideAnimation.h"
#include "screens/main/VMMain.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QLabel;
class QMenu;

namespace velkora {

class tCtrlSkinBtnIcon;
class tExcBase;
class tInputShield;
class tExerciseStatistics;
enum class tExerciseScreenState : std::uint8_t;
enum class tMicWizardConfigMode : std::uint8_t;
enum class tNavigationOptionID : std::uint8_t;
enum class tGUINotifyEventType : std::uint8_t;
enum class tButtonNavigation : std::uint8_t;
enum class tNoteToolElement : std::uint8_t;

/// The items of the Notes menu and the note tools whose actions they show, in the menu's order.
const std::vector<std::pair<QString, tNoteToolElement>>& NoteMenuTools();

/// The single main window. Every screen is a frame that is made once and then shown in one of the window's layers,
/// which lie over each other as children of the client area, each with its own geometry:
///
///     background image < home screen < exercise layer (exercise screen < drop-down < toolbar < options slide-in)
///                      < popup layer < full-page slide-in
///
/// Frames never show themselves: they call `ShowWindowAction` when they appear and disappear, and the window records
/// the screen and moves its layers. A frame lives at least as long as a layer holds it; the window gives back the
/// panels that it still holds when it goes. All members run on the main thread.
class tMainForm : public QMainWindow {
public:
    /// The hosted screens are read when they are first needed, so `Screens` may be filled after this.
    tMainForm();
    ~tMainForm() override;

    /// The window, while one exists; the owner of frames that belong to no layer.
    static tMainForm* Instance();
    /// The frames that the layers host.
    static tHostedScreens& Screens();

    /// What every frame calls when it appears or disappears. Screens of the main and popup categories move the popup
    /// layer over the whole window, so the main screens are shown by the members below, not through this. `aEvent` is
    /// called at the end of the popup layer's movement, only with `wsaEvent`.
    void ShowWindowAction(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction, const tNotifyEvent& aEvent);
    /// `ShowWindowAction` as a callback to hand to frames.
    tShowWindowAction WindowAction();

    /// Records the main screen, switches the menu items that depend on it and the content of the drop-down.
    void SetWindowShowing(tWindowShowing aWindow);
    tWindowShowing GetWindowShowing() const { return fVMMain.WindowShowingMain(); }
    /// Whether a screen of the drop-down layer, the lesson introduction, its finish or the setup, lies over the
    /// exercise.
    bool CoversExercise() const;
    const tVMMain& VMMain() const { return fVMMain; }

    /// The layers, for frames that put their panel there themselves.
    QWidget& ExerciseLayer() const { return *fLayoutExerciseScreen; }
    QWidget& DropDown() const { return *fRectangleDropDown; }
    QWidget& OptionsSlideIn() const { return *fRectangleSlideIn; }
    QWidget& PopUp() const { return *fRectanglePopUp; }
    QWidget& MainSlideIn() const { return *fLayoutSlideIn; }
    /// The area of the full-page slide-in below its top bar, where its page goes.
    QWidget& MainSlideInPage() const { return *fSlideInPage; }
    QWidget& Toolbar() const { return *fRectangleToolbar; }
    /// The part of the drop-down that the toolbar leaves free, in the drop-down's coordinates: its content goes there.
    QRect DropDownContentRect() const;

    /// Puts the exercise screen's main area into the exercise layer, behind the drop-down.
    void SetExerciseScreen(QWidget* aLayoutMain);
    /// Slides the exercise layer in from the right, or out to the right.
    void ShowExerciseLayer(bool aShow);
    /// The drop-down over the exercise screen, which holds the lesson introduction, the lesson finish or the setup.
    /// Hiding it makes the exercise screen the main screen.
    void ShowDropDownView(bool aShow, bool aAnimated);
    /// Which frame fills the drop-down; the one it replaces gives its panel back.
    void SetDropDownContent(tWindowShowing aWindow, iHostedFrame* aFrame);
    /// Slides a new drop-down content in sideways while the present one slides out the other way, and then records
    /// `aNext` as the main screen.
    void SlideDropDownContent(iHostedFrame& aNew, tWindowShowing aNext, bool aFromLeft);
    /// The options slide-in at the right of the exercise layer.
    void ShowExerciseOptions(bool aShow, bool aAnimate);
    /// The full-page slide-in; it returns to the screen that showed before it.
    void ShowMainSlideIn(bool aShow);
    /// Opens the preferences on a page or closes them, applying their changes. While they are open, opening only
    /// changes the page; while the results are open, those are left first.
    void ShowPreferences(bool aShow, int aPage);
    /// Opens the results of the logged-in user or of the named user, or closes them.
    void ShowResults(bool aVisible, const tShowSpecificUserResults* aUser);
    /// Called once when the full-page slide-in has finished sliding in.
    void SetShowFinishedProc(tRefProc aProc) { fShowFinishedProc = std::move(aProc); }

    /// Closes the window as the user would, for a request from outside such as the desktop's logging out. What lies
    /// open over it is cancelled first, as Escape would cancel it, so that nothing is kept that the user did not
    /// confirm: menus, then dialogs and message boxes, the one in front first. A window that meets that with a
    /// question about unsaved work leaves the question to the user, and the window closes once nothing lies over it.
    void CloseOnRequest();

    /// Ends every layer's movement at once, as if its time had passed.
    void FinishAnimations();
    /// Whether the options slide-in or the popup layer is moving, in or out.
    bool OptionsSliding() const { return fAnimationSlideIn->IsRunning(); }
    bool PopUpSliding() const { return fAnimationPopUp->IsRunning(); }

    /// The frame that fills the drop-down, if any.
    iHostedFrame* DropDownFrame() const { return fDropDownFrame; }
    /// The page of the full-page slide-in, if it shows one.
    iHostedFrame* SlideInFrame() const { return fSlideInFrame; }

    /// The menus by their names ("Menu_File", "MenuItem_Help").
    QAction* MenuAction(const QString& aName) const;
    /// The toolbar's buttons by their names ("SkinButton_Home").
    tCtrlSkinBtnIcon* ToolbarButton(const QString& aName) const;
    QLabel& ProgressLabel() const { return *fLabelProgress; }

    // What the kernel tells the window.
    /// Slides the exercise layer in, with the lesson introduction or the setup over it, or out.
    void DoShowExerciseScreen(tExerciseScreenState aState);
    /// Drops the lesson finish over the exercise screen.
    void DoShowLessonFinish(const tExerciseStatistics& aStatistics);
    /// The lesson finish's choice: repeat, the previous or next lesson, the setup, or home.
    void DoCloseLessonFinish(tNavigationOptionID aChoice);
    void ShowMicTuningWizard(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode);
    /// Lets the wizard lay itself out again while the popup layer shows.
    void HideMicTuningWizard();

    // Menu actions that other screens share.
    /// Leaves the exercise for the home screen.
    void SpeedButtonHomeClick();
    /// The help of the screen that shows, or closes the help overlay.
    void MenuItemHelpClick();
    /// The help overlay over the exercise screen or the options, or closes it.
    void SkinButtonHelpClick();
    void ShowPreferencesOnClick() { ShowPreferences(true, 101); }
    void ShowUsersResultsOnClick();
    void ShowAssignmentManagerOnClick();
    void ShowCourseEditorOnClick();
    void ShowMusicLibraryOnClick();
    /// Writes the page of the shortcuts that are in force and opens it.
    void ShowShortcutList();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    /// Tab, and Qt's handing on of the keyboard from a control that is disabled or hidden, stay on the layer on top.
    bool focusNextPrevChild(bool aNext) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void ConnectKernel();
    void DoLoadLanguage();
    void DoSettingsNotify(tGUINotifyEventType aType);
    void DoExerciseStateChanged(tExcBase& aExercise);
    void DoConnectGUI();
    void DoLessonChanged();
    void DoQuestionAndScoreChanged();
    void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent);
    void CreateAddIntervalMenuItems();
    void UpdateNotesMenu();
    void UpdateFileMenu();
    void MenuItemOpenCourseClick();
    void MenuItemExportUserClick();
    /// A backup brings the course, kind and lesson that the user had chosen then, and the preferences. The exercise is
    /// left first, as a login leaves it, so that none runs on with a lesson that the user's course mode no longer
    /// selects, and the preferences close.
    void MenuItemImportUserClick();
    /// Goes home from an exercise; under a page that has slid in over it or the microphone wizard, once that closes.
    void LeaveExercise();
    void GoHomeWhenUncovered();
    void MenuItemCloudFileManageClick();
    void MenuItemMicTuningWizClick();
    void ButtonLessonInfoClick();
    void FormActivate();
    /// Cancels the menus and modal windows that are open, each once, the one in front first.
    static void CancelWindowsInFront();
    void CloseWhenNothingInFront();
    /// Closes what lies on top for the Escape key; false when nothing there closes so.
    bool DismissByEscape();
    /// The frame of the layer that lies on top and stands still, if one lies over the home or the exercise screen.
    iHostedFrame* FrameOnTop() const;
    /// Whether the full-page slide-in lies over the pop-up layer, both open.
    bool SlideInOverPopUp() const;
    /// The layer that the keyboard keeps to: the one on top, or none while the home screen is all there is.
    QWidget* KeyboardLayer() const;
    /// For a Return that no control took: the button that has the keyboard, else the default of the frame on top.
    bool PressDefault();
    bool IsTeacher() const;
    bool InExerciseMode() const;
    QAction* AddMenuItem(QMenu& aMenu, const QString& aName, int aTextID, bool aDots = false);
    QAction* MirrorAction(QMenu& aMenu, const QString& aName, QAction* aSource);

    void CreateLayers();
    /// The design's size, or the screen's where that is smaller: a window larger than its screen cannot be used.
    void FitMinimumSizeToScreen();
    void LayOut();
    void LayOutToolbar();
    void ShowWindowActionMain(bool aShow, const tNotifyEvent& aOnFinish);
    void SetMenusForScreen(tWindowShowing aWindow);
    void OpenSlideInPage(tWindowShowing aWindow, iHostedFrame* aFrame, const QString& aBackCaption);
    void SkinButtonSlideInHomeClick();
    void PopUpFinished(bool aOpened);
    void DropDownFinished(bool aOpened);
    void ExerciseScreenFinished(bool aOpened);
    void SlideInFinished(bool aOpened);
    void MainSlideInFinished(bool aOpened);
    QRect ClientRect() const;

    tVMMain fVMMain;

    QWidget* fClient = nullptr;
    QWidget* fImageBackground = nullptr;
    QWidget* fHomeScreen = nullptr;
    QWidget* fLayoutExerciseScreen = nullptr;
    /// The exercise screen deletes its area when it goes, which may be before the window.
    QPointer<QWidget> fExerciseLayoutMain;
    QWidget* fRectangleDropDown = nullptr;
    QWidget* fRectangleToolbar = nullptr;
    QWidget* fRectangleSlideIn = nullptr;
    QWidget* fRectanglePopUp = nullptr;
    QWidget* fLayoutSlideIn = nullptr;
    /// Tab goes round the controls of the pop-up and of the full-page slide-in while they are shown, never to the
    /// screen that they cover, and comes back to where it was when they go.
    tInputShield* fPopUpFocus = nullptr;
    tInputShield* fSlideInFocus = nullptr;
    QWidget* fRectangleSlideInTopBar = nullptr;
    QLabel* fLabelSlideInTitle = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonSlideInHome = nullptr;
    QWidget* fSlideInPage = nullptr;

    std::unique_ptr<tSlideAnimation> fAnimationDropDown;
    std::unique_ptr<tSlideAnimation> fAnimationExerciseScreen;
    std::unique_ptr<tSlideAnimation> fAnimationSlideIn;
    std::unique_ptr<tSlideAnimation> fAnimationPopUp;
    std::unique_ptr<tSlideAnimation> fAnimationMainSlideIn;
    std::unique_ptr<tSlideAnimation> fAnimationDropDownContent;
    std::unique_ptr<tSlideAnimation> fAnimationSlideOut;

    /// Whether the exercise layer was last asked to come in rather than to go.
    bool fExerciseLayerShown = false;
    tWindowShowing fDropDownContent = tWindowShowing::wsNone;
    iHostedFrame* fDropDownFrame = nullptr;
    iHostedFrame* fSlideInFrame = nullptr;
    /// What fills the popup layer and the options slide-in, if anything.
    iHostedFrame* fPopUpFrame = nullptr;
    iHostedFrame* fOptionsFrame = nullptr;
    /// The screen that the full-page slide-in returns to; none while it is closed.
    tWindowShowing fSlideInReturn = tWindowShowing::wsNone;
    /// The exercise is to be left once no page or wizard lies over it any more.
    bool fHomeWhenUncovered = false;
    /// The screen that replaces the drop-down content which slides out.
    tWindowShowing fSlideOutNext = tWindowShowing::wsNone;
    iHostedFrame* fSlideOutFrame = nullptr;
    tNotifyEvent fPopUpNotifyOnFinish;
    tRefProc fShowFinishedProc;
    std::map<QString, QAction*> fMenuActions;
    std::map<QString, tCtrlSkinBtnIcon*> fToolbarButtons;
    QLabel* fLabelProgress = nullptr;
    QMenu* fMenuAddInterval = nullptr;
    /// The exercise screen's actions that the Control and Notes menus show; they run the screen's own.
    std::vector<std::pair<QAction*, QPointer<QAction>>> fMirrors;
    bool fClosing = false;
    /// A request from outside to close has cancelled what was open, and waits for the rest to go.
    bool fCloseRequested = false;
};

} // namespace velkora
