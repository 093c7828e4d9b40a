/*
 * Stacks the screens as layers of one window and slides them in and out. A move typically places
 * the layer, prepares and starts its animation, and leaves hiding, returning hosted panels and
 * recording the screen to the finish handler. The current screen is kept in fVMMain and changed
 * through SetWindowShowing, which also updates the menus and the drop-down's content. Hosted
 * frames come from Screens() and are borrowed: their panels lie in a layer while they show. LayOut
 * can run in the middle of a move because it leaves the position of moving layers to their
 * animation.
 */
#include "screens/main/MainForm.h"

#include "cloud/analytics/Analytics.h"
#include "controls/base/InputShield.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/painting/StretchedPicture.h"
#include "controls/theme/Theme.h"
#include "dialogs/Forms.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Notifications.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/progress/ProgressFrame.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>

namespace velkora {
namespace {

using enum tWindowShowing;

// Set in the first line of the constructor, so Instance() can answer a window whose layers do not
// exist yet.
tMainForm* gMainForm = nullptr;

constexpr int cSlideInDesignWidth = 350;
constexpr int cSlideInTopBarHeight = 42;
constexpr int cToolbarHeight = 48;
/// The design's client size; a smaller screen, as a scaled one may be, sets the least size instead.
constexpr QSize cDesignSize(972, 643);

QWidget* MakeLayer(QWidget* aParent, const QString& aName, QRgb aFill)
{
    auto* lLayer = new QWidget(aParent);
    lLayer->setObjectName(aName);
    // A fill with alpha 0 means that no background is set here, as for the exercise screen, which
    // gets its colour from the caller.
    if (qAlpha(aFill) != 0)
        SetBackgroundColor(*lLayer, aFill);
    lLayer->hide();
    return lLayer;
}

bool IsDropDownScreen(tWindowShowing aWindow)
{
    // These screens share the one drop-down layer, so going from one to another swaps its content
    // and opens no further layer.
    return aWindow == wsLessonIntro || aWindow == wsLessonFinish || aWindow == wsExerciseSetup;
}

} // namespace

tMainForm::tMainForm()
{
    gMainForm = this;
    setObjectName("MainForm");
    FitMinimumSizeToScreen();
    // The window is still hidden, and Qt holds the resize event back until it is shown. LayOut,
    // which needs the layers, is therefore not reached from here.
    resize(minimumSize());
    CreateLayers();
    CreateMenus();
    CreateToolbar();
    fVMMain.OnScreenChanged = [](tWindowShowing aCurrent, tWindowShowing aPrevious, const QString& aDetails) {
        if (gAnalytics)
            gAnalytics->AppStateChanged(tAppStateChanged::ascScreen,
                                        tAppStateInfo::AppStateScreen({aCurrent, aPrevious, aDetails}));
    };
    setWindowTitle(OSFormat("Velkora %s %s", gVersionInfo.AsString(), QString()).trimmed());
    qApp->installEventFilter(this);
    // Last, for the language handler runs at once.
    ConnectKernel();
    SetMenusForScreen(wsHome);
    LayOut();
}

tMainForm::~tMainForm()
{
    // The application-wide filter and both notifications refer to this window, so they are removed
    // before anything is torn down.
    qApp->removeEventFilter(this);
    tGUINotify::RemoveNotifyEvent(this);
    gProgStr.RemoveNotify(this);
    // With the handlers emptied, a slide that is still running can't call back into a window that
    // is being destroyed.
    for (auto* lAnimation : {&fAnimationDropDown, &fAnimationExerciseScreen, &fAnimationSlideIn, &fAnimationPopUp,
                             &fAnimationMainSlideIn, &fAnimationDropDownContent, &fAnimationSlideOut})
        if (*lAnimation)
            (*lAnimation)->OnFinish = {};
    // A frame may outlive the window, as the setup screen does: it takes back its panel before the layers go.
    for (iHostedFrame* lFrame : {fDropDownFrame, fSlideInFrame, fPopUpFrame, fOptionsFrame, fSlideOutFrame})
        if (lFrame && isAncestorOf(&lFrame->MainPanel()))
            Guarded("tMainForm.~tMainForm", [&] { lFrame->ReturnPanel(); });
    // Compared first, so that the end of this window doesn't clear the pointer to another one made
    // since.
    if (gMainForm == this)
        gMainForm = nullptr;
}

tMainForm* tMainForm::Instance()
{
    return gMainForm;
}

tHostedScreens& tMainForm::Screens()
{
    // Built on the first call, so screens can register before the window exists. HomeScreen has to
    // be there by then, for CreateLayers reads it once. The options, preferences and results are
    // looked up when they are shown.
    static tHostedScreens lScreens;
    return lScreens;
}

void tMainForm::CreateLayers()
{
    fClient = new QWidget(this);
    fClient->setObjectName("Client");
    SetBackgroundColor(*fClient, 0xFF1A2433);
    setCentralWidget(fClient);

    // Sibling widgets stack in the order of their creation, the latest on top. The background must
    // therefore come first, then the home screen, the exercise layer, the popup and the full-page
    // slide-in.
    fImageBackground = new tStretchedPicture(fClient, gAssetContainer->GetBitmap("AID_HomeBackGround"));
    fImageBackground->setObjectName("Image_Background");

    if (const auto& lHome = Screens().HomeScreen)
        fHomeScreen = lHome(*fClient);

    fLayoutExerciseScreen = MakeLayer(fClient, "Layout_ExerciseScreen", 0);
    SetBackgroundColor(*fLayoutExerciseScreen, 0xFF1A2433);
    fRectangleDropDown = MakeLayer(fLayoutExerciseScreen, "Rectangle_DropDown", 0xE7202020);
    fRectangleToolbar = MakeLayer(fLayoutExerciseScreen, "Rectangle_Toolbar", 0xFF1A1B23);
    // MakeLayer hides what it makes. The toolbar is shown for good and comes and goes with the
    // exercise layer, its parent.
    fRectangleToolbar->show();
    fRectangleSlideIn = MakeLayer(fLayoutExerciseScreen, "Rectangle_SlideIn", 0xFF000000);
    // This width is kept: later code reads it back from the widget as the panel's own width. The
    // height of 1 is replaced when the options open.
    fRectangleSlideIn->resize(cSlideInDesignWidth, 1);
    fRectanglePopUp = MakeLayer(fClient, "Rectangle_PopUp", 0xE7202020);
    fRectanglePopUp->resize(593, 305);

    fLayoutSlideIn = MakeLayer(fClient, "Layout_SlideIn", 0xFF0E1727);
    // Each shield is raised when its layer opens and lowered once it has closed. The two calls
    // must stay paired in the finish handlers.
    fPopUpFocus = new tInputShield(*fRectanglePopUp, tInputShield::tReach::FocusOnly);
    fSlideInFocus = new tInputShield(*fLayoutSlideIn, tInputShield::tReach::FocusOnly);
    fRectangleSlideInTopBar = MakeLayer(fLayoutSlideIn, "Rectangle_SlideInTopBar", 0xFF1A1B23);
    fRectangleSlideInTopBar->show();
    fLabelSlideInTitle = CreateLabel(fRectangleSlideInTopBar, {}, {16}, color::cSecondText);
    fLabelSlideInTitle->setObjectName("Label_SlideInTitle");
    fLabelSlideInTitle->setAlignment(Qt::AlignCenter);
    fSkinButtonSlideInHome = new tCtrlSkinBtnIcon(fRectangleSlideInTopBar);
    fSkinButtonSlideInHome->setObjectName("SkinButton_SlideInHome");
    fSkinButtonSlideInHome->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
    fSkinButtonSlideInHome->SetVectorSymbolID(tVectorSymbolID::vsCircleArrowBack);
    fSkinButtonSlideInHome->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fSkinButtonSlideInHome->SetVectorSymbolOffset(-20, 0);
    fSkinButtonSlideInHome->OnClick = [this] { SkinButtonSlideInHomeClick(); };
    fSkinButtonSlideInHome->SetTabStop(true); // Tab reaches it first, as the slide-in reads
    fSlideInPage = new QWidget(fLayoutSlideIn);
    fSlideInPage->setObjectName("Layout_SlideInPage");

    using tAxis = tSlideAnimation::tAxis;
    fAnimationDropDown =
        std::make_unique<tSlideAnimation>(fRectangleDropDown, tAxis::axY, 401, "FloatAnimation_DropDown");
    fAnimationDropDown->OnFinish = [this](bool aOpened) { DropDownFinished(aOpened); };
    fAnimationExerciseScreen =
        std::make_unique<tSlideAnimation>(fLayoutExerciseScreen, tAxis::axX, 401, "FloatAnimation_ExerciseScreen");
    fAnimationExerciseScreen->OnFinish = [this](bool aOpened) { ExerciseScreenFinished(aOpened); };
    fAnimationSlideIn = std::make_unique<tSlideAnimation>(fRectangleSlideIn, tAxis::axX, 402, "FloatAnimation_SlideIn");
    fAnimationSlideIn->OnFinish = [this](bool aOpened) { SlideInFinished(aOpened); };
    fAnimationPopUp = std::make_unique<tSlideAnimation>(fRectanglePopUp, tAxis::axY, 200, "FloatAnimation_PopUp");
    fAnimationPopUp->OnFinish = [this](bool aOpened) { PopUpFinished(aOpened); };
    fAnimationMainSlideIn =
        std::make_unique<tSlideAnimation>(fLayoutSlideIn, tAxis::axX, 400, "FloatAnimation_MainSlideIn");
    fAnimationMainSlideIn->OnFinish = [this](bool aOpened) { MainSlideInFinished(aOpened); };
    // These two start without a target, for the panels they move belong to hosted frames.
    // SlideDropDownContent sets the target for each slide.
    fAnimationDropDownContent = std::make_unique<tSlideAnimation>(nullptr, tAxis::axX, 300, "FloatAnimation_Content");
    fAnimationSlideOut = std::make_unique<tSlideAnimation>(nullptr, tAxis::axX, 200, "FloatAnimation_SlideOut");
    // Stays in force until SlideDropDownContent installs its own handler, which also returns the
    // old panel. Taking fSlideOutNext with exchange makes one slide switch the screen once.
    fAnimationSlideOut->OnFinish = [this](bool) {
        if (fSlideOutNext == wsNone) {
            Fail("_WARNINTERNAL_tMainForm.FloatAnimation_SlideOutFinish: lTag < 0");
            return;
        }
        SetWindowShowing(std::exchange(fSlideOutNext, wsNone));
    };
    LayOut();
}

QRect tMainForm::DropDownContentRect() const
{
    const QRect lArea = fRectangleDropDown->rect();
    // The toolbar covers the top of the drop-down, so the content starts below it: a layer of 972
    // by 643 leaves 595 in height from y 48. In a layer lower than the toolbar, std::min keeps the
    // height from turning negative.
    return lArea.adjusted(0, std::min(cToolbarHeight, lArea.height()), 0, 0);
}

QRect tMainForm::ClientRect() const
{
    return fClient->rect();
}

tShowWindowAction tMainForm::WindowAction()
{
    // The function captures this window, so whoever keeps it must not call it after the window is
    // gone.
    return [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction, const tNotifyEvent& aEvent) {
        ShowWindowAction(aWindow, aShow, aAction, aEvent);
    };
}

void tMainForm::ShowWindowAction(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction,
                                 const tNotifyEvent& aEvent)
{
    // A callback counts for wsaEvent alone. With another action it is dropped, even if one was
    // passed.
    const tNotifyEvent lOnFinish = aAction == tWindowShowingAction::wsaEvent ? aEvent : tNotifyEvent();
    tWindowShowing lRecord = aWindow;
    bool lRecordShow = aShow;
    if (aWindow == wsCloudfileManager && !aShow) {
        MenuAction("Menu_File")->setEnabled(true);
        MenuAction("Menu_TeacherTools")->setEnabled(IsTeacher());
    }
    // Leaving the teacher's view is recorded as entering the normal view, so what is recorded can
    // differ from what was asked for. The category below still comes from the original window.
    if (aWindow == wsTeacherView && !aShow) {
        lRecord = wsNormalView;
        lRecordShow = true;
    }
    const tWindowShowingCategory lCategory = WindowCategory(aWindow);
    // The main and popup categories move the popup layer. Windows of another category are just
    // recorded.
    if (lCategory == tWindowShowingCategory::wscMain || lCategory == tWindowShowingCategory::wscPopup)
        Guarded("tMainForm.ShowWindowActionMain", [&] { ShowWindowActionMain(aShow, lOnFinish); });
    fVMMain.SetWindowShowing(lRecord, lRecordShow);
    if (aAction == tWindowShowingAction::wsaRefreshContents)
        if (iHomeScreen* lHome = gVelKernel ? gVelKernel->HomeScreen() : nullptr)
            lHome->RefreshContents(false, false);
}

void tMainForm::ShowWindowActionMain(bool aShow, const tNotifyEvent& aOnFinish)
{
    if (fRectangleSlideIn->isVisible())
        ShowExerciseOptions(false, false);
    // Stored before the slide starts, because PopUpFinished fires it at the end of a slide in
    // either direction.
    fPopUpNotifyOnFinish = aOnFinish;
    const QRect lClient = ClientRect();
    if (aShow) {
        // The layer waits just below the visible area and rises: in a client 643 high it goes from
        // y 643 to 0.
        fRectanglePopUp->setGeometry(0, lClient.height(), lClient.width(), lClient.height());
        fRectanglePopUp->show();
        fRectanglePopUp->raise();
        fPopUpFocus->Raise();
        fRectanglePopUp->setFocus(); // the covered screens must not take keys
        fAnimationPopUp->Prepare(lClient.height(), 0, true);
    } else {
        fAnimationPopUp->Prepare(0, lClient.height(), false);
        // The menus come back as soon as the popup starts to leave, not when it has gone.
        MenuAction("Menu_File")->setVisible(true);
        MenuAction("Menu_TeacherTools")->setVisible(IsTeacher() && !InExerciseMode());
        MenuAction("Menu_Tools")->setVisible(false);
    }
    fAnimationPopUp->Start();
}

void tMainForm::PopUpFinished(bool aOpened)
{
    if (!aOpened) {
        fPopUpFocus->Lower();
        fRectanglePopUp->hide();
        // The panels are hidden and not deleted, because their frames are kept for the next time.
        for (QWidget* lChild : fRectanglePopUp->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            lChild->hide();
        fPopUpFrame = nullptr;
    }
    // Fired after the layer is hidden, so the callback finds it closed. The check for going home
    // follows the callback and so judges the state that it left.
    Fire(fPopUpNotifyOnFinish);
    if (!aOpened)
        GoHomeWhenUncovered();
}

bool tMainForm::CoversExercise() const
{
    return IsDropDownScreen(GetWindowShowing());
}

void tMainForm::SetWindowShowing(tWindowShowing aWindow)
{
    // Asking for the current screen again does nothing, so finish handlers can call this without
    // checking.
    if (aWindow == GetWindowShowing())
        return;
    SetMenusForScreen(aWindow);
    // A new drop-down screen drops the frame of the old one. A frame that is just sliding out is
    // left alone, for its panel must stay visible until the slide's handler returns it.
    if (IsDropDownScreen(aWindow) && aWindow != fDropDownContent) {
        if (fDropDownFrame && fDropDownFrame != fSlideOutFrame)
            fDropDownFrame->ReturnPanel();
        fDropDownFrame = nullptr;
        fDropDownContent = aWindow;
    }
    fVMMain.SetWindowShowingMain(aWindow);
}

void tMainForm::SetDropDownContent(tWindowShowing aWindow, iHostedFrame* aFrame)
{
    // Passing the frame that is already shown just lays it out again. The recorded screen doesn't
    // change here, but a later SetWindowShowing with the same screen finds fDropDownContent equal
    // and keeps this frame.
    if (fDropDownFrame && fDropDownFrame != aFrame)
        fDropDownFrame->ReturnPanel();
    fDropDownContent = aWindow;
    fDropDownFrame = aFrame;
    if (aFrame)
        aFrame->ParentPositionChanged(DropDownContentRect());
}

QAction* tMainForm::MenuAction(const QString& aName) const
{
    // Null for an unknown name. The callers here use the result directly, so their names must
    // match those under which the menus were created.
    const auto lFound = fMenuActions.find(aName);
    return lFound == fMenuActions.end() ? nullptr : lFound->second;
}

void tMainForm::SetExerciseScreen(QWidget* aLayoutMain)
{
    // Null just forgets the exercise widget. Otherwise the widget becomes a child of the exercise
    // layer and is placed by LayOut.
    fExerciseLayoutMain = aLayoutMain;
    if (!aLayoutMain)
        return;
    // In Qt a change of parent hides the widget, so show() has to follow. lower() puts it beneath
    // the drop-down, the toolbar and the options.
    aLayoutMain->setParent(fLayoutExerciseScreen);
    aLayoutMain->lower();
    aLayoutMain->show();
    LayOut();
}

void tMainForm::ShowExerciseLayer(bool aShow)
{
    const QRect lClient = ClientRect();
    // ExerciseScreenFinished reads this to notice that the user left while the screen was still
    // coming in.
    fExerciseLayerShown = aShow;
    if (aShow) {
        fLayoutExerciseScreen->setGeometry(lClient.width(), 0, lClient.width(), lClient.height());
        if (fExerciseLayoutMain)
            fExerciseLayoutMain->lower();
        fRectangleDropDown->raise();
        fRectangleToolbar->raise();
        fRectangleSlideIn->raise();
        // The drop-down is put in place without a slide of its own, so it travels in with the
        // whole layer. This also disables the exercise beneath it.
        ShowDropDownView(true, false);
        fAnimationExerciseScreen->Prepare(lClient.width(), 0, true);
        // The layer was placed to the right of the client area above, so it is out of sight at the
        // moment it is shown.
        RunDelayed(10, this, [this] {
            fLayoutExerciseScreen->show();
            fAnimationExerciseScreen->Start();
        });
    } else {
        // Disabled before the slide starts, so the exercise takes no input while it leaves.
        if (fExerciseLayoutMain)
            fExerciseLayoutMain->setEnabled(false);
        fAnimationExerciseScreen->Prepare(0, lClient.width(), false);
        if (fDropDownContent == wsLessonIntro && fDropDownFrame)
            fDropDownFrame->SetAnimationFinished(false, "tMainForm.DoShowExerciseScreen");
        RunDelayed(10, this, [this] { fAnimationExerciseScreen->Start(); });
    }
}

void tMainForm::ExerciseScreenFinished(bool aOpened)
{
    if (!aOpened) {
        fLayoutExerciseScreen->hide();
        return;
    }
    // Left before it had come in: the slide out ends the slide in first, and the home screen stays in view.
    if (!fExerciseLayerShown)
        return;
    // The covered home screen stops its timers and takes no keys until the kernel shows it again.
    if (iHomeScreen* lHome = gVelKernel ? gVelKernel->HomeScreen() : nullptr)
        lHome->SetVisible(false);
    // LayOut skips this layer while it moves, so a change of the window's size during the slide is
    // caught up here.
    LayOut();
    RunDelayed(10, this, [this] {
        if (fDropDownContent == wsLessonIntro && fDropDownFrame)
            fDropDownFrame->SetAnimationFinished(true, "tMainForm.FloatAnimation_ExerciseScreenFinish");
        // While the drop-down still covers the exercise, it stays disabled, and closing the
        // drop-down enables it.
        if (fExerciseLayoutMain && !fRectangleDropDown->isVisible())
            fExerciseLayoutMain->setEnabled(true);
    });
}

void tMainForm::ShowDropDownView(bool aShow, bool aAnimated)
{
    // The options close without a slide first, so they don't stay open through a change of the
    // drop-down. An animated close leaves its tidying to DropDownFinished, while the plain one
    // does the same steps here.
    if (fRectangleSlideIn->isVisible())
        ShowExerciseOptions(false, false);
    const QRect lLayer = fLayoutExerciseScreen->rect();
    if (aShow && aAnimated) {
        fRectangleDropDown->setGeometry(0, -lLayer.height(), lLayer.width(), lLayer.height());
        fRectangleDropDown->show();
        fRectangleDropDown->raise();
        fAnimationDropDown->Prepare(-lLayer.height(), 0, true);
        fAnimationDropDown->Start();
    } else if (aAnimated) {
        fAnimationDropDown->Prepare(0, -lLayer.height(), false);
        fAnimationDropDown->Start();
    } else if (aShow) {
        fRectangleDropDown->setGeometry(lLayer);
        fRectangleDropDown->show();
        fRectangleDropDown->raise();
    } else {
        // Ends a slide that may still be running, so that it can't move the layer after it is
        // hidden.
        fAnimationDropDown->Finish();
        fRectangleDropDown->hide();
        if (fExerciseLayoutMain)
            fExerciseLayoutMain->setEnabled(true);
        if (gExerciseContentsForm)
            gExerciseContentsForm->SetHintsCovered(false);
        SetWindowShowing(wsExercise);
    }
    // Common to both ways of opening. The content is laid out even before a slide starts, so it
    // comes down at its final size.
    if (aShow) {
        if (gExerciseContentsForm)
            gExerciseContentsForm->SetHintsCovered(true);
        // The covered screen takes no keys: an exercise that resets itself behind the drop-down focuses its buttons.
        if (fExerciseLayoutMain)
            fExerciseLayoutMain->setEnabled(false);
        fRectangleDropDown->setFocus();
        if (fDropDownFrame)
            fDropDownFrame->ParentPositionChanged(DropDownContentRect());
    }
}

void tMainForm::DropDownFinished(bool aOpened)
{
    // The focus moves before the layer is hidden, since Qt would otherwise pass it on to a widget
    // of its own choice. With no focus widget isAncestorOf answers false, and nothing happens.
    if (!aOpened && fRectangleDropDown->isAncestorOf(QApplication::focusWidget()))
        fLayoutExerciseScreen->setFocus();
    if (aOpened) {
        LayOut(); // the window may have changed its size while the drop-down came down
        RunDelayed(10, this, [this] {
            // Tested when the delayed call runs, because the content may have changed in the
            // meantime.
            if (fDropDownContent == wsLessonIntro && fDropDownFrame)
                fDropDownFrame->SetAnimationFinished(true, "tMainForm.FloatAnimation_DropDownFinish");
        });
        return;
    }
    fRectangleDropDown->hide();
    if (fExerciseLayoutMain)
        fExerciseLayoutMain->setEnabled(true);
    if (gExerciseContentsForm)
        gExerciseContentsForm->SetHintsCovered(false);
    SetWindowShowing(wsExercise);
}

void tMainForm::SlideDropDownContent(iHostedFrame& aNew, tWindowShowing aNext, bool aFromLeft)
{
    // A slide still under way is brought to its end here, before its frame, target and handler are
    // overwritten below.
    fAnimationSlideOut->Finish();
    fAnimationDropDownContent->Finish();
    const int lWidth = fRectangleDropDown->width();
    QWidget& lPanel = aNew.MainPanel();
    // Laid out first to learn where the panel comes to rest. It is then moved outside the layer
    // and slides back to that x.
    aNew.ParentPositionChanged(DropDownContentRect());
    const int lTargetX = lPanel.x();
    // From the left a panel 972 wide starts at -972, and from the right at the layer's width. The
    // old panel leaves on the opposite side, so both move the same way.
    lPanel.move(aFromLeft ? -lPanel.width() : lWidth, lPanel.y());
    lPanel.show();
    fAnimationDropDownContent->SetTarget(&lPanel);
    fAnimationDropDownContent->Prepare(lPanel.x(), lTargetX, true);

    fSlideOutFrame = fDropDownFrame;
    fSlideOutNext = aNext;
    if (fSlideOutFrame) {
        QWidget& lOld = fSlideOutFrame->MainPanel();
        fAnimationSlideOut->SetTarget(&lOld);
        fAnimationSlideOut->Prepare(lOld.x(), aFromLeft ? lWidth : -lOld.width(), false);
    }
    iHostedFrame* lOldFrame = fSlideOutFrame;
    // The old frame is captured by value, for the field is cleared before the panel goes back.
    // Returning it waits until now, so that it stays visible during its way out.
    fAnimationSlideOut->OnFinish = [this, lOldFrame](bool) {
        fSlideOutFrame = nullptr;
        if (lOldFrame)
            lOldFrame->ReturnPanel();
        if (fSlideOutNext == wsNone) {
            Fail("_WARNINTERNAL_tMainForm.FloatAnimation_SlideOutFinish: lTag < 0");
            return;
        }
        const tWindowShowing lNext = std::exchange(fSlideOutNext, wsNone);
        // Set before SetWindowShowing, which then sees no change of content and keeps the new
        // frame. In the other order it would return the panel that has just slid in.
        fDropDownContent = lNext;
        SetWindowShowing(lNext);
    };
    // Set before the slides start, so that a LayOut or the handler above already meets the new
    // frame.
    fDropDownFrame = &aNew;
    fAnimationDropDownContent->Start();
    // Without old content nothing slides out, yet the next screen has to be recorded. The handler
    // is then called directly.
    if (lOldFrame)
        fAnimationSlideOut->Start();
    else
        fAnimationSlideOut->OnFinish(false);
}

void tMainForm::ShowExerciseOptions(bool aShow, bool aAnimate)
{
    const QWidget& lLayer = *fLayoutExerciseScreen;
    const int lToolbar = fRectangleToolbar->height();
    const int lOwnWidth = fRectangleSlideIn->width();
    if (aShow) {
        // The user has found the options: the first-use hints have done their work.
        if (gExerciseContentsForm)
            gExerciseContentsForm->SetHintsVisible(false);
        if (const auto& lOptions = Screens().ExerciseOptions)
            fOptionsFrame = lOptions(*fRectangleSlideIn);
        // This rectangle is in the panel's own coordinates and starts at 0, 0. The geometry set
        // next is in those of the exercise layer, below the toolbar.
        if (fOptionsFrame)
            fOptionsFrame->ParentPositionChanged(QRect(0, 0, lOwnWidth, lLayer.height() - lToolbar));
        fRectangleSlideIn->setGeometry(lLayer.width(), lToolbar, lOwnWidth, lLayer.height() - lToolbar);
        fRectangleSlideIn->show();
        fRectangleSlideIn->raise();
        // In a layer 972 wide the panel of 350 goes from x 972 to 622.
        fAnimationSlideIn->Prepare(lLayer.width(), lLayer.width() - lOwnWidth, true);
    } else {
        // Starts from the present x, so options closed while still coming in turn back from where
        // they are.
        fAnimationSlideIn->Prepare(fRectangleSlideIn->x(), lLayer.width(), false);
        MenuAction("MenuItem_Help")
            ->setEnabled(GetWindowShowing() == wsHome || GetWindowShowing() == wsExercise
                         || GetWindowShowing() == wsLessonIntro);
    }
    if (aAnimate)
        fAnimationSlideIn->Start();
    else
        fAnimationSlideIn->Finish();
    if (!aShow && fOptionsFrame)
        fOptionsFrame->Aftershow();
    fVMMain.SetWindowShowing(wsExerciseOptions, aShow);
}

void tMainForm::SlideInFinished(bool aOpened)
{
    if (aOpened) {
        LayOut(); // the window may have changed its size while the options slid in
        return;
    }
    // The focus leaves the panel before it is hidden, whether the panel itself or a control in it
    // holds it.
    if (fRectangleSlideIn->hasFocus() || fRectangleSlideIn->isAncestorOf(QApplication::focusWidget()))
        fLayoutExerciseScreen->setFocus();
    fRectangleSlideIn->hide();
    // The field is emptied at once, so LayOut and later calls no longer meet the frame. Its panel
    // goes back in a queued call, after this handler has returned.
    if (iHostedFrame* lFrame = std::exchange(fOptionsFrame, nullptr))
        RunQueued(this, [lFrame] { lFrame->ReturnPanel(); });
}

void tMainForm::OpenSlideInPage(tWindowShowing aWindow, iHostedFrame* aFrame, const QString& aBackCaption)
{
    // Read before SetWindowShowing changes it, and kept when a page replaces another: from wsHome
    // to the results and on to the preferences it stays wsHome. Closing then leads home and not
    // back to the results.
    if (fSlideInReturn == wsNone)
        fSlideInReturn = GetWindowShowing();
    fSlideInFrame = aFrame;
    SetWindowShowing(aWindow);
    fSkinButtonSlideInHome->SetText(aBackCaption);
    fLabelSlideInTitle->setText(aFrame ? aFrame->Title() : QString());
    if (aFrame)
        aFrame->ParentPositionChanged(fSlideInPage->rect());
    ShowMainSlideIn(true);
}

void tMainForm::ShowPreferences(bool aShow, int aPage)
{
    const tWindowShowing lMain = GetWindowShowing();
    if (!aShow) {
        // A request to close is ignored unless the preferences are the current screen, so it can't
        // close the results.
        if (lMain != wsPreferences)
            return;
        if (fSlideInFrame)
            fSlideInFrame->Aftershow();
        // The panel isn't returned here. MainSlideInFinished does that, so the page stays visible
        // while it moves out.
        ShowMainSlideIn(false);
        return;
    }
    if (lMain == wsPreferences) {
        // Already open: only the page changes, and nothing that was edited is lost.
        if (fSlideInFrame)
            fSlideInFrame->SetPage(aPage);
        return;
    }
    if (lMain == wsResults && fSlideInFrame) {
        fSlideInFrame->Aftershow(); // the results leave properly; the first return screen stays
        fSlideInFrame->ReturnPanel();
        fSlideInFrame = nullptr;
    }
    const auto& lPreferences = Screens().Preferences;
    iHostedFrame* lFrame = lPreferences ? lPreferences(*fSlideInPage, aPage) : nullptr;
    OpenSlideInPage(wsPreferences, lFrame, Text(text::HomeButton));
    // Replaces the caption that OpenSlideInPage has just taken from the frame.
    fLabelSlideInTitle->setText(gProgStr.Str(100));
}

void tMainForm::ShowResults(bool aVisible, const tShowSpecificUserResults* aUser)
{
    const tWindowShowing lMain = GetWindowShowing();
    if (!aVisible) {
        if (lMain != wsResults)
            return;
        if (fSlideInFrame)
            fSlideInFrame->Aftershow();
        ShowMainSlideIn(false);
        return;
    }
    // The preferences apply their edits in Aftershow before the panel is taken back. Unlike the
    // preferences, results that are already open go through the factory again, so those of another
    // user can replace them.
    if (lMain == wsPreferences && fSlideInFrame) {
        fSlideInFrame->Aftershow();
        fSlideInFrame->ReturnPanel();
        fSlideInFrame = nullptr;
    }
    const auto& lResults = Screens().Results;
    iHostedFrame* lFrame = lResults ? lResults(*fSlideInPage, aUser) : nullptr;
    OpenSlideInPage(wsResults, lFrame, Text(aUser ? 5113 : 5119));
}

void tMainForm::ShowMainSlideIn(bool aShow)
{
    const QRect lClient = ClientRect();
    if (aShow) {
        // OpenSlideInPage has to note the return screen first, since MainSlideInFinished goes back
        // to it.
        Check(fSlideInReturn != wsNone, "tMainForm.ShowMainSlideIn: FloatAnimation_MainSlideIn.Tag not set");
        fLayoutSlideIn->setGeometry(lClient.width(), 0, lClient.width(), lClient.height());
        fLayoutSlideIn->raise();
        // While the layer is hidden, LayOut sizes it and its contents but doesn't move it, so it
        // keeps its place to the right of the client area.
        LayOut();
        fAnimationMainSlideIn->Prepare(lClient.width(), 0, true);
        RunDelayed(10, this, [this] {
            fLayoutSlideIn->show();
            fSlideInFocus->Raise();
            fLayoutSlideIn->setFocus();
            fAnimationMainSlideIn->Start();
        });
    } else {
        fAnimationMainSlideIn->Prepare(0, lClient.width(), false);
        RunDelayed(10, this, [this] { fAnimationMainSlideIn->Start(); });
    }
}

void tMainForm::MainSlideInFinished(bool aOpened)
{
    if (aOpened) {
        // Emptied before it runs, so it is called once and may itself set a new one.
        if (auto lProc = std::exchange(fShowFinishedProc, {}))
            lProc();
        return;
    }
    fSlideInFocus->Lower();
    if (fLayoutSlideIn->isAncestorOf(QApplication::focusWidget()) || fLayoutSlideIn->hasFocus())
        fClient->setFocus();
    fLayoutSlideIn->hide();
    // The page is returned after the layer is hidden, so it doesn't vanish in view of the user.
    if (iHostedFrame* lFrame = std::exchange(fSlideInFrame, nullptr))
        lFrame->ReturnPanel();
    // Reset to wsNone, so that the next OpenSlideInPage notes its own return screen and doesn't
    // keep this one.
    SetWindowShowing(std::exchange(fSlideInReturn, wsNone));
    GoHomeWhenUncovered();
}

void tMainForm::SkinButtonSlideInHomeClick()
{
    // Each page closes through its own method, which runs its Aftershow first. The page number
    // passed below plays no part in closing. On another screen the click does nothing.
    if (GetWindowShowing() == wsResults)
        ShowResults(false, nullptr);
    else if (GetWindowShowing() == wsPreferences)
        ShowPreferences(false, 101);
}

void tMainForm::FinishAnimations()
{
    // Ends the slides but not what was put off with RunDelayed: such a start or follow-up still
    // comes later.
    for (const auto* lAnimation : {&fAnimationExerciseScreen, &fAnimationDropDown, &fAnimationDropDownContent,
                                   &fAnimationSlideOut, &fAnimationSlideIn, &fAnimationPopUp, &fAnimationMainSlideIn})
        (*lAnimation)->Finish();
}

void tMainForm::LayOut()
{
    const QRect lClient = ClientRect();
    const QImage lImage = gAssetContainer->GetBitmap("AID_HomeBackGround");
    fImageBackground->setGeometry(
        tVMMain::CalcBackgroundImageBounds(lClient.width(), lClient.height(), lImage.width(), lImage.height())
            .toAlignedRect());
    if (fHomeScreen)
        fHomeScreen->setGeometry(lClient);
    // A visible layer fills the client. A hidden one standing at x 0 or less is put a client's
    // width to the right, such as at x 972 of 972, and one that already waits there is left alone
    // until ShowExerciseLayer places it.
    if (!fAnimationExerciseScreen || !fAnimationExerciseScreen->IsRunning())
        if (fLayoutExerciseScreen->isVisible() || fLayoutExerciseScreen->x() <= 0)
            fLayoutExerciseScreen->setGeometry(
                fLayoutExerciseScreen->isVisible() ? lClient : lClient.translated(lClient.width(), 0));
    // Read after the layer got its new size, since the toolbar, the exercise, the drop-down and
    // the options are measured from it.
    const QRect lLayer = fLayoutExerciseScreen->rect();
    fRectangleToolbar->setGeometry(0, 0, lLayer.width(), cToolbarHeight);
    LayOutToolbar();
    if (fExerciseLayoutMain)
        fExerciseLayoutMain->setGeometry(0, cToolbarHeight, lLayer.width(), lLayer.height() - cToolbarHeight);
    if (fRectangleDropDown->isVisible() && !fAnimationDropDown->IsRunning()) {
        fRectangleDropDown->setGeometry(lLayer);
        if (fDropDownFrame)
            fDropDownFrame->ParentPositionChanged(DropDownContentRect());
    }
    const int lSlideInHeight = lLayer.height() - cToolbarHeight;
    if (fRectangleSlideIn->isVisible() && !fAnimationSlideIn->IsRunning())
        fRectangleSlideIn->setGeometry(lLayer.width() - fRectangleSlideIn->width(), cToolbarHeight,
                                       fRectangleSlideIn->width(), lSlideInHeight);
    if (fRectanglePopUp->isVisible() && !fAnimationPopUp->IsRunning()) {
        fRectanglePopUp->setGeometry(lClient);
        if (fPopUpFrame)
            fPopUpFrame->ParentPositionChanged(fRectanglePopUp->rect());
    }
    if (!fAnimationMainSlideIn->IsRunning() && fLayoutSlideIn->isVisible())
        fLayoutSlideIn->setGeometry(lClient);
    // The size is set even while the layer is hidden or moving, so the page inside fits the client
    // when it arrives. The position is left to the slide.
    fLayoutSlideIn->resize(lClient.size());
    fRectangleSlideInTopBar->setGeometry(0, 0, lClient.width(), cSlideInTopBarHeight);
    fLabelSlideInTitle->setGeometry(fRectangleSlideInTopBar->rect());
    fSkinButtonSlideInHome->setGeometry(8, 2, 160, cSlideInTopBarHeight - 4);
    fSlideInPage->setGeometry(0, cSlideInTopBarHeight, lClient.width(), lClient.height() - cSlideInTopBarHeight);
    if (fSlideInFrame && fLayoutSlideIn->isVisible())
        fSlideInFrame->ParentPositionChanged(fSlideInPage->rect());
}

void tMainForm::LayOutToolbar()
{
    tCtrlSkinBtnIcon* lHome = ToolbarButton("SkinButton_Home");
    tCtrlSkinBtnIcon* lLesson = ToolbarButton("SkinButton_LessonInfo");
    tCtrlSkinBtnIcon* lHelp = ToolbarButton("SkinButton_Help");
    tCtrlSkinBtnIcon* lOptions = ToolbarButton("SkinButton_ExerciseOptions");
    // CreateLayers lays out before CreateToolbar has run, so the buttons and the label can still
    // be missing here.
    if (!lHome || !fLabelProgress)
        return;
    const int lWidth = fRectangleToolbar->width();
    const int lButtonHeight = cToolbarHeight - 8;
    const int lTop = 4;
    // The home button fits its caption, and the lesson button and the progress follow it.
    const auto lTextWidth = [](const tCtrlSkinBtnIcon& aButton) {
        const tSBTextSettings* lSettings = aButton.TextSettings();
        return lSettings ? Trunc(std::ceil(lSettings->Font().TextWidth(aButton.Text()))) + 12 : 12;
    };
    // A caption 60 wide makes the button 60 + 12 + 2 * 40 = 152 wide, with a square of the
    // button's height free on either side of the text.
    lHome->setGeometry(8, lTop, lTextWidth(*lHome) + 2 * lButtonHeight, lButtonHeight);
    // Placed from the right edge: in a toolbar 972 wide the options button stands at x 924 and the
    // help button at 880.
    lOptions->setGeometry(lWidth - 8 - lButtonHeight, lTop, lButtonHeight, lButtonHeight);
    lHelp->setGeometry(lOptions->x() - 4 - lButtonHeight, lTop, lButtonHeight, lButtonHeight);
    // The caption stays centred, so the bracket needs its room on both sides.
    const int lLessonWidth = std::min(lTextWidth(*lLesson) + 2 * lButtonHeight, 480);
    // QRect::right() is the last pixel inside: a home button at x 8 and 152 wide ends at 159, so
    // this one starts at 167.
    lLesson->setGeometry(lHome->geometry().right() + 8, lTop, lLessonWidth, lButtonHeight);
    // As wide as its text, so that the help overlay's ring lands on it.
    const int lProgressLeft = lLesson->geometry().right() + 20;
    // What is left between the lesson button and the help button. When they leave no room the
    // label gets width 0 and doesn't run over the help button.
    const int lProgressRoom = std::max(0, lHelp->x() - 12 - lProgressLeft);
    const int lProgressWidth = fLabelProgress->fontMetrics().horizontalAdvance(fLabelProgress->text()) + 8;
    fLabelProgress->setGeometry(lProgressLeft, lTop, std::min(lProgressWidth, lProgressRoom), lButtonHeight);
}

void tMainForm::FitMinimumSizeToScreen()
{
    setMinimumSize(OSWithinScreen(*this, cDesignSize));
}

void tMainForm::resizeEvent(QResizeEvent* aEvent)
{
    QMainWindow::resizeEvent(aEvent);
    LayOut();
}

} // namespace velkora
