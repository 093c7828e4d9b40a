/*
 * Shows the home screen and turns clicks, keys and timers into calls on the tVMHomeScreen model,
 * whose callbacks then fill the widgets. Two pages share the whole area: the course list with the
 * teacher's tiles, and the page of one chosen entry with its activities or lessons.
 * ShowLessonChoice swaps the pages, and fLessonSelectionStep says which list is in view. The
 * constructor builds both pages, then connects the model, and subscribes to language and login
 * last. The two Layout methods compute the positions and must run again when something they
 * measure changes.
 */
#include "screens/home/HomeScreenFrame.h"

#include "cloud/sync/CloudSync.h"
#include "controls/base/InputShield.h"
#include "controls/base/Keys.h"
#include "controls/buttons/ButtonCaption.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/collection/Collection.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ModeListItem.h"
#include "controls/meters/BusyIndicator.h"
#include "controls/theme/Theme.h"
#include "controls/theme/ThemeStyle.h"
#include "courses/catalogue/CourseIcons.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Desktop.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "glyphs/TextFont.h"
#include "glyphs/symbols/VectorSymbols.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/cloud/CloudLogin.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "users/people/LocalUsers.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <functional>

namespace velkora {

namespace {

// Tallest row of the course list. The same height is kept free below the list, and once more for
// the teacher's switch when that is there.
constexpr int cRowHeightMax = 88;
// The teacher's tiles start here. The caption of the lesson page starts 40 above it, unless a tall
// title pushes it further down.
constexpr int cTreeTop = 140;
constexpr int cBottomBar = 96;
constexpr int cRoundButton = 60;
constexpr int cPassStateColumn = 1;
// Given to the rows as their size hint and used again to work out whether a module's lessons fit
// into the view, so both uses have to go through this constant.
constexpr int cTreeRowHeight = 34;
// Moves the drawn mark down in its icon until it is level with the row's text.
constexpr double cPassStateMarkDrop = 8;

/// What a node of the lesson tree stands for; the node holds its module and lesson alive.
struct tLessonNode {
    tCourseModulePtr Module;
    tCourseLessonPtr Lesson;
    int ModuleIndex = -1;
    // Stays -1 on a module's node, where Lesson is null as well. SetPassStateInfo passes it on as
    // it is, and so asks for the state of the whole module.
    int LessonIndex = -1;
};

class tMyTreeViewItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    tLessonNode Node;
    // Kept here and not in the column, because only the selected lesson and its module show the
    // text. SelectLessonItem copies it into the column and clears it there again.
    QString PassStateDetails;
    QColor PassStateColor;
};

/// The lesson tree, whose keys choose as the pointer does: an arrow that moves onto a lesson chooses it, and
/// return acts on the current node as a double click on a lesson or a click on a module does.
class tLessonTreeView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Called once the base class has moved the current node. A key that leaves it in place, such
    // as an arrow at the end of the tree, makes no call.
    std::function<void(QTreeWidgetItem*)> OnKeyMoved;
    std::function<void(QTreeWidgetItem*)> OnReturn;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        const bool lReturn = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
        // Enter on the keypad carries the keypad modifier, which is masked out so that both keys
        // act alike. With Shift or Ctrl, or without a current node, the key goes on to the base
        // class.
        if (lReturn && (aEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentItem()) {
            aEvent->accept();
            if (OnReturn)
                OnReturn(currentItem());
            return;
        }
        QTreeWidgetItem* lBefore = currentItem();
        QTreeWidget::keyPressEvent(aEvent);
        if (currentItem() && currentItem() != lBefore && OnKeyMoved)
            OnKeyMoved(currentItem());
    }
};

// Gives null for null and for a node of another class, so callers test presence and type at once.
tMyTreeViewItem* AsNode(QTreeWidgetItem* aItem)
{
    return dynamic_cast<tMyTreeViewItem*>(aItem);
}

// With aLight the label takes the title font, otherwise the plain text font. The object name is
// more than a style hook: LayoutLessonChoice finds the symbols of the switch buttons by theirs.
QLabel* Label(QWidget* aParent, const char* aName, double aSize, QRgb aColor, bool aLight = false)
{
    QLabel* lLabel = CreateLabel(aParent, {}, aLight ? TitleFont(aSize) : tTextFont{aSize}, aColor);
    lLabel->setObjectName(aName);
    return lLabel;
}

// Starts without any focus. SetTabOrder later gives Tab focus to the buttons it chains, so a
// button made here is out of reach of the keyboard until it is added there.
QPushButton* PushButton(QWidget* aParent, const char* aName, tWidgetStyle aStyle)
{
    auto* lButton = new QPushButton(aParent);
    lButton->setObjectName(aName);
    SetStyleLookup(*lButton, aStyle);
    lButton->setFocusPolicy(Qt::NoFocus);
    return lButton;
}

// Without an asset container the image is null, which Pixmap turns into an empty pixmap: the
// button or label then simply has no picture.
QImage Asset(const QString& aID)
{
    return gAssetContainer ? gAssetContainer->GetBitmap(aID) : QImage();
}

QPixmap Pixmap(const QImage& aImage, QSize aSize)
{
    if (aImage.isNull())
        return {};
    // Scaled to twice the size and marked with a ratio of 2: a request for 60 by 60 gives up to
    // 120 by 120 device pixels drawn as 60 by 60, sharp on dense screens. The proportions are
    // kept, so one side may come out shorter than asked.
    QPixmap lPixmap = QPixmap::fromImage(aImage.scaled(aSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lPixmap.setDevicePixelRatio(2);
    return lPixmap;
}

// The callers test the result for null and then leave out what needs the main window.
tMainForm* MainWindow()
{
    return tMainForm::Instance();
}

} // namespace

tHomeScreenFrame::tHomeScreenFrame(QWidget* aParent)
    : QWidget(aParent)
    , fVMHomeScreen(std::make_unique<tVMHomeScreen>())
{
    setObjectName("Layout_Main");
    // Both pages come before SetTabOrder, which links widgets of both, and before the model's
    // callbacks, which fill them.
    CreateTrainingModePage();
    CreateLessonChoicePage();
    SetTabOrder();

    tVMHomeScreen& lModel = *fVMHomeScreen;
    // The model belongs to this frame, so its callbacks can capture this without outliving it.
    lModel.OnUpdateModelist = [this](tTrainingModeList& aList) { DoUpdateModeList(aList); };
    lModel.OnSelectedModeChanged = [this](bool aActivities, bool aLessons) {
        DoSelectedModeChanged(aActivities, aLessons);
    };
    lModel.OnSelectedActivityChanged = [this](tExerciseID aExerciseID) {
        fLabelSelectedActivityHead->setText(Text(text::ActivityHead));
        fLabelSelectedActivity->setText(gProgStr.ExerciseName(aExerciseID));
    };
    lModel.OnUpdateExerciselist = [this](tExerciseSet, tExerciseID) { DoUpdateExerciseList(); };
    lModel.OnUpdateLessonList = [this](int aModule, int aLesson, const tCourseLessonPtr&) {
        DoUpdateLessonList(aModule, aLesson);
    };
    lModel.OnSelectedModuleChanged = [this](int, int, const tCourseLessonPtr& aLesson) {
        DoSelectedModuleChanged(aLesson);
    };
    lModel.OnSetVisible = [this](bool aVisible) { DoSetVisible(aVisible); };
    // Acts only when the teacher's tiles are in view. With the course list already showing there
    // is nothing to switch.
    lModel.OnShowCourses = [this] {
        if (fSkinButtonTeacherView->Checked())
            SkinButtonTeacherViewClick(false);
    };
    lModel.OnBeginEnabledChanged = [this](bool aEnabled) { fButtonBegin->setEnabled(aEnabled); };
    // Without a kernel no exercise counts as changing, and a start or a save is dropped silently.
    lModel.Kernel.IsChangingExercise = [] { return gVelKernel && gVelKernel->IsChangingExercise(); };
    lModel.Kernel.StartExercise = [](tExerciseID aExerciseID) {
        if (gVelKernel)
            gVelKernel->SetMode(static_cast<int>(aExerciseID), true, true);
    };
    lModel.Kernel.SaveLoginUser = [](const QString& aCaller) {
        if (gVelKernel)
            gVelKernel->SaveLoginUser(true, true, false, aCaller);
    };
    // The kernel is given the model's bare address, so the destructor has to take it back.
    if (gVelKernel)
        gVelKernel->SetHomeScreen(&lModel);

    // Begin stays off until the model switches it on through OnBeginEnabledChanged.
    fButtonBegin->setEnabled(false);
    // Puts the page, the step and the model's selected activity into their starting state. It
    // reaches the model and widgets of both pages, so it cannot move further up.
    DoReset();
    fRectangleCloudPopup->hide();
    fCalloutCourseDescription->hide();
    LoadBranding();
    // A remembered account logs in before the home screen first shows.
    FollowCloudLogin();

    tHelpTopics::Add(fButtonResults, text::HelpHomeResults);
    tHelpTopics::Add(fButtonSettings, text::HelpHomeSettings);
    tHelpTopics::Add(fButtonCloudLogin, text::HelpCloudLogin);
    tHelpTopics::Add(fTreeViewLesson, text::HelpLessonTree);
    tHelpTopics::Add(fButtonLesson, text::HelpLessonTree);
    tHelpTopics::Add(fCollectionActivity, text::HelpActivities);
    tHelpTopics::Add(fButtonActivity, text::HelpActivities);
    tHelpTopics::Add(fButtonBegin, text::HelpHomeBegin);
    tHelpTopics::Add(fButtonCourseDescription, text::HelpCourseDescription);
    tHelpTopics::Add(fSkinButtonMoreCourses, text::HelpMoreCourses);
    tHelpTopics::Add(fImageLogo, text::HelpLogo, -80);

    // Both call at once when a language is loaded or a user logged in: last, once all is built.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tHomeScreenFrame.Create: DoLoadLanguage");
    tGUINotify::AddNotifyEvent(
        this, [this](tGUINotifyEventType aType) { DoSettingsNotify(aType); },
        "tHomeScreenFrame.Create: DoSettingsNotify");
}

tHomeScreenFrame::~tHomeScreenFrame()
{
    // The filter sits on the application only while the course description is open. Qt ignores the
    // removal of one that is not installed.
    qApp->removeEventFilter(this);
    // The callback captures this, so it must not stay behind in the global cloud object.
    if (gCloudSync)
        gCloudSync->OnOnlineStatusChanged = {};
    // Takes back only its own registration. If another home screen has registered its model
    // meanwhile, that one stays.
    if (gVelKernel && gVelKernel->HomeScreen() == fVMHomeScreen.get())
        gVelKernel->SetHomeScreen(nullptr);
}

// Builds the course page and the dimmed popup of the cloud login. The popup is a child of the
// frame and not of the page, so it covers the whole screen and does not disappear with the page.
void tHomeScreenFrame::CreateTrainingModePage()
{
    fLayoutTrainingMode = new QWidget(this);
    fLayoutTrainingMode->setObjectName("Layout_TrainingMode");
    fLayoutTrainingMode->installEventFilter(this);
    QWidget* lPage = fLayoutTrainingMode;

    fListBoxTrainingMode = new tListBox(lPage);
    fListBoxTrainingMode->setObjectName("ListBox_TrainingMode");
    fListBoxTrainingMode->SetBackgroundColor(0);
    // The list needs no scroll bars, as LayoutTrainingModeList divides the height among the rows
    // and lowers them until they fit.
    fListBoxTrainingMode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fListBoxTrainingMode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fListBoxTrainingMode->OnItemClick = [this](tListBoxItem& aItem) { ListBoxModeItemClick(aItem); };
    fListBoxTrainingMode->OnKeyDown = [this](QKeyEvent& aEvent) {
        // With none marked, the key that would open the marked course marks one.
        const bool lIsClick = IsAnyOf(aEvent.key(), Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space);
        if (!lIsClick || !HasNoModifier(aEvent) || fListBoxTrainingMode->Selected())
            return false;
        // Has to be set before the call: MarkCourseForTheKeyboard marks nothing in a window
        // without this attribute.
        window()->setAttribute(Qt::WA_KeyboardFocusChange); // the user is on the keyboard now
        return MarkCourseForTheKeyboard();
    };
    fListBoxTrainingMode->installEventFilter(this);

    // Makes a round button and its caption. The caption stays hidden until the pointer is on the
    // button: the filter installed here brings Enter and Leave to eventFilter, which shows and
    // hides it.
    const auto lRound = [&](QPushButton*& aButton, QLabel*& aLabel, const char* aName, const char* aLabelName,
                            const char* aImage) {
        aButton = PushButton(lPage, aName, tWidgetStyle::TransparentCircleButtonStyle);
        aButton->setIcon(QIcon(Pixmap(Asset(aImage), {cRoundButton, cRoundButton})));
        aButton->setIconSize({cRoundButton, cRoundButton});
        aButton->setFixedSize(cRoundButton, cRoundButton);
        aButton->installEventFilter(this);
        aLabel = Label(lPage, aLabelName, 12, color::cSecondText);
        aLabel->setAlignment(Qt::AlignCenter);
        aLabel->hide();
    };
    lRound(fButtonSettings, fLabelSettings, "Button_Settings", "Label_Settings", "AID_Settings");
    lRound(fButtonResults, fLabelResults, "Button_Results", "Label_Results", "AID_Results");
    lRound(fButtonHelp, fLabelHelp, "Button_Help", "Label_Help", "AID_Help");
    connect(fButtonSettings, &QPushButton::clicked, this, [this] {
        if (OnSettingsClick)
            OnSettingsClick();
    });
    // A handler set by the owner replaces the default; without one the main window shows the
    // results. More courses and help follow the same pattern.
    connect(fButtonResults, &QPushButton::clicked, this, [this] {
        if (OnResultsClick)
            OnResultsClick();
        else if (MainWindow())
            MainWindow()->ShowResults(true, nullptr);
    });
    connect(fButtonHelp, &QPushButton::clicked, this, [this] { HelpClick(); });

    fButtonCloudLogin = PushButton(lPage, "Button_CloudLogin", tWidgetStyle::TransparentCircleButtonStyle);
    fButtonCloudLogin->setIconSize({44, 44});
    fButtonCloudLogin->setFixedSize(cRoundButton, cRoundButton);
    connect(fButtonCloudLogin, &QPushButton::clicked, this, [this] { Button_CloudLoginClick(); });
    fLabelCloudLogin = Label(lPage, "Label_CloudLogin", 15, color::cLink);
    SetButtonCaption(*fLabelCloudLogin, *fButtonCloudLogin);

    fRectangleLiveInfo = new QWidget(lPage);
    fRectangleLiveInfo->setObjectName("Rectangle_LiveInfo");
    fRectangleLiveInfo->setStyleSheet("#Rectangle_LiveInfo { background: rgba(0, 0, 0, 0.5); border: 1px solid "
                                      "rgba(192, 192, 192, 0.24); border-radius: 3px; }"
                                      "#Rectangle_LiveInfo[keyboardFocus=\"true\"] { border: 2px solid #FFA500; }");
    fRectangleLiveInfo->setAttribute(Qt::WA_StyledBackground);
    fHtPanelLiveInfo = new tHtmlPanel(fRectangleLiveInfo);
    fHtPanelLiveInfo->setObjectName("HtPanel_LiveInfo");
    fHtPanelLiveInfo->OnUrlClick = &tHomeScreenFrame::OpenLink;
    fHtPanelLiveInfo->SetFocusFrame(fRectangleLiveInfo);
    fRectangleLiveInfo->hide();

    // Makes one half of the switch between the teacher's tiles and the course list. Both halves
    // call the same method with the view they stand for, and that method checks one and unchecks
    // the other. They stay hidden until a login finds the teacher mode on.
    const auto lSwitch = [&](const char* aName, bool aTeacher) {
        auto* lButton = new tCtrlSkinBtn(lPage);
        lButton->setObjectName(aName);
        lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_HomeScreen_OrangeDown));
        lButton->SetButtonPosInGroup(aTeacher ? tButtonPosInGroup::pigLeft : tButtonPosInGroup::pigRight);
        lButton->resize(150, 40);
        lButton->OnClick = [this, aTeacher] { SkinButtonTeacherViewClick(aTeacher); };
        lButton->hide();
        return lButton;
    };
    fSkinButtonTeacherView = lSwitch("SkinButton_TeacherView", true);
    fSkinButtonStudentView = lSwitch("SkinButton_StudentView", false);

    fLayoutTeacherView = new QWidget(lPage);
    fLayoutTeacherView->setObjectName("Layout_TeacherView");
    // Name, skin and picture of the tiles from left to right. The events below and the captions in
    // DoLoadLanguage run in the same order, so a tile that changes its place must change it in all
    // three.
    const std::array<std::tuple<const char*, tSkinID, const char*>, 4> lTiles = {{
        {"SkinButton_UsersResults", tSkinID::SkinBtnHost_HomeScreen_Orange, "AID_StudentResults"},
        {"SkinButton_Assignments", tSkinID::SkinBtnHost_HomeScreen_Purple, "AID_AssignmentManager"},
        {"SkinButton_CourseEditor", tSkinID::SkinBtnHost_HomeScreen_Blue, "AID_WorkbookEditor"},
        {"SkinButton_MusicLibrary", tSkinID::SkinBtnHost_HomeScreen_Green, "AID_MusicLibrary"},
    }};
    // Addresses of the events and not copies: the owner may set a handler after this frame is
    // built, and the click looks it up only then. An event that is still empty makes the tile do
    // nothing.
    const std::array<tNotifyEvent*, 4> lTileEvents = {&OnUsersResultsClick, &OnAssignmentsClick, &OnCourseEditorClick,
                                                      &OnMusicLibraryClick};
    for (std::size_t lIndex = 0; lIndex < lTiles.size(); ++lIndex) {
        auto* lTile = new tCtrlSkinBtn(fLayoutTeacherView);
        lTile->setObjectName(std::get<0>(lTiles[lIndex]));
        lTile->SetSkinBtnHost(Skin(std::get<1>(lTiles[lIndex])));
        lTile->SetIconImage(Asset(std::get<2>(lTiles[lIndex])));
        lTile->SetIconImageScaling(0.5);
        lTile->SetIconImageOffset({0, -20});
        lTile->OnClick = [lEvent = lTileEvents[lIndex]] {
            if (*lEvent)
                (*lEvent)();
        };
        fTeacherTiles[lIndex] = lTile;
    }
    fLayoutTeacherView->hide();

    // The hint that slides in beside the help button: an arrow, and a text that takes its size
    // from the language. The timer decides when it comes and goes, and AnyQuestionsPlace where.
    fLayoutAnyQuestions = new QWidget(lPage);
    fLayoutAnyQuestions->setObjectName("Layout_AnyQuestions");
    fLayoutAnyQuestions->installEventFilter(this);
    auto* lArrow = new QLabel(fLayoutAnyQuestions);
    lArrow->setObjectName("Image_AnyQuestions");
    lArrow->setPixmap(Pixmap(Asset("AID_HorzLeftArrow"), {64, 32}));
    lArrow->setGeometry(0, 4, 64, 32);
    fLabelAnyQuestions =
        CreateLabel(fLayoutAnyQuestions, {}, {22, QFont::Normal, false, QString(cJazzTextFontFamily)}, 0xFFF58934);
    fLabelAnyQuestions->setObjectName("Label_AnyQuestions");
    fLabelAnyQuestions->move(72, 8);
    fLayoutAnyQuestions->hide();
    fAnimationAnyQuestions = new QPropertyAnimation(fLayoutAnyQuestions, "pos", this);
    fAnimationAnyQuestions->setDuration(600);
    fAnimationAnyQuestions->setEasingCurve(QEasingCurve::OutCubic);
    fTimerAnyQuestions = std::make_unique<tTimer>(6000, [this] { TimerAnyQuestions(); });

    fImageLogo = new QLabel(lPage);
    fImageLogo->setObjectName("Image_Logo");
    fLabelAlphaBetaSymbol = Label(lPage, "Label_AlphaBetaSymbol", 60, 0x7F706959);
    fLabelAlphaBetaSymbol->setText(QString::fromUtf8("\u03B2"));
    fLabelAlphaBetaSymbol->hide();
    fLabelTeachingTools = Label(lPage, "Label_TeachingTools", 20, color::cText);
    fLabelTeachingTools->hide();

    fSkinButtonMoreCourses = new tCtrlSkinBtnIcon(lPage);
    fSkinButtonMoreCourses->setObjectName("SkinButton_MoreCourses");
    fSkinButtonMoreCourses->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent_Left));
    fSkinButtonMoreCourses->SetIconImage(Asset("AID_More"));
    fSkinButtonMoreCourses->SetIconImageScaling(0.55);
    fSkinButtonMoreCourses->SetIconImageOffset({-100, 0});
    fSkinButtonMoreCourses->OnClick = [this] {
        if (OnMoreCoursesClick)
            OnMoreCoursesClick();
        else if (MainWindow())
            MainWindow()->ShowPreferences(true, 110);
    };

    fRectangleCloudPopup = new QWidget(this);
    fRectangleCloudPopup->setObjectName("Rectangle_CloudPopup");
    fRectangleCloudPopup->setAttribute(Qt::WA_StyledBackground);
    fRectangleCloudPopup->setStyleSheet("#Rectangle_CloudPopup { background: rgba(0, 0, 0, 0.5); }");
    // A press that reaches the dimming closes the login, which eventFilter sees to.
    fRectangleCloudPopup->installEventFilter(this);
    fCloudPopupFocus = new tInputShield(*fRectangleCloudPopup, tInputShield::tReach::FocusOnly);
    // The panel is a part of the home screen, whose help it keeps: F1 rings the screen with the panel on it.
    fCloudPopupFocus->KeepShortcut(QKeySequence(Qt::Key_F1));
    fCalloutCloudLogin = new QWidget(fRectangleCloudPopup);
    fCalloutCloudLogin->setObjectName("CalloutRectangle_CloudLogin");
    SetBackgroundColor(*fCalloutCloudLogin, color::cPanel);
}

void tHomeScreenFrame::SetTabOrder()
{
    // Tab goes through each page as it reads, from the top left, and round; Space and Return press the button that
    // has the keyboard as a click does, and a click leaves the keyboard where it was. Of the courses and the
    // teacher's tiles, of the activities and the lessons, only the one shown is reached.
    const auto lChain = [](std::initializer_list<QWidget*> aWidgets) {
        // Links each widget to the one before it. The pairs have to be set from front to back,
        // because setTabOrder moves the second widget behind the first, and a later call for an
        // earlier pair would tear the chain.
        QWidget* lBefore = nullptr;
        for (QWidget* lWidget : aWidgets) {
            // Skin buttons take their tab stop through their own call, push buttons get Tab focus
            // without click focus. The lists, the tree and the HTML panels in the chain keep the
            // focus policy they have.
            if (auto* lButton = dynamic_cast<tCtrlSkinBtnBase*>(lWidget))
                lButton->SetTabStop(true);
            else if (qobject_cast<QPushButton*>(lWidget))
                lWidget->setFocusPolicy(Qt::TabFocus);
            if (lBefore)
                QWidget::setTabOrder(lBefore, lWidget);
            lBefore = lWidget;
        }
    };
    // Round from the cloud icon at the top left, which comes after help; the live information beside it at the top
    // right, and the course's description under its button, with the links inside them.
    lChain({fListBoxTrainingMode, fSkinButtonMoreCourses, fTeacherTiles[0], fTeacherTiles[1], fTeacherTiles[2],
            fTeacherTiles[3], fSkinButtonTeacherView, fSkinButtonStudentView, fButtonSettings, fButtonResults,
            fButtonHelp, fButtonCloudLogin, fHtPanelLiveInfo});
    lChain({fSkinButtonBack, fButtonCourseDescription, fHtPanelCourseDescription, fSkinButtonHelp, fCollectionActivity,
            fTreeViewLesson, fButtonActivity, fButtonLesson, fButtonBegin});
}

// Builds the page of one chosen entry. The activities and the lessons get the same place and are
// shown one at a time; the two wide buttons at the bottom left lead from one to the other.
void tHomeScreenFrame::CreateLessonChoicePage()
{
    fLayoutLessonChoice = new QWidget(this);
    fLayoutLessonChoice->setObjectName("Layout_LessonChoice");
    fLayoutLessonChoice->installEventFilter(this);
    QWidget* lPage = fLayoutLessonChoice;

    fLabelCourseTitle = Label(lPage, "Label_CourseTitle", 30, color::cText, true);
    fLabelCourseTitle->setAlignment(Qt::AlignCenter);
    fLabelSelectedMode = Label(lPage, "Label_SelectedMode", 16, color::cSecondText, true);
    fLabelSelectedMode->setAlignment(Qt::AlignCenter);
    fLabelNextUp = Label(lPage, "Label_NextUp", 16, color::cSecondText);
    fImageCourseIcon = new QLabel(lPage);
    fImageCourseIcon->setObjectName("Image_CourseIcon");
    // Presses go through the picture to the page beneath, whose filter closes the description.
    fImageCourseIcon->setAttribute(Qt::WA_TransparentForMouseEvents);

    fButtonCourseDescription = PushButton(lPage, "Button_CourseDescription", tWidgetStyle::ButtonInfoTransparentStyle);
    fButtonCourseDescription->setFixedSize(32, 32);
    connect(fButtonCourseDescription, &QPushButton::clicked, this, [this] { Button_CourseDescriptionClick(); });

    fLabelActivity = Label(lPage, "Label_Activity", 20, color::cText);

    fCollectionActivity = new tCtrlCollection(lPage);
    fCollectionActivity->setObjectName("Collection_Activity");
    fCollectionActivity->OnItemSelected = [this](int aSection, int aItem) {
        ShowCourseDescription(false);
        const tActivitySection lSection = fVMHomeScreen->GetActivitySection(aSection);
        // An item outside the section's activities leaves the exercise as it is; the description
        // has been closed either way.
        if (aItem >= 0 && aItem < lSection.ActivityCount)
            fVMHomeScreen->SetExerciseClicked(lSection.Activities[static_cast<std::size_t>(aItem)]);
    };
    fCollectionActivity->OnItemDblClick = [this](int aSection, int aItem) {
        // Chooses first and asks for Begin afterwards, because the model may switch Begin on or
        // off for the new choice.
        fCollectionActivity->OnItemSelected(aSection, aItem);
        if (fButtonBegin->isEnabled())
            Button_BeginClick();
    };

    auto* lTree = new tLessonTreeView(lPage);
    lTree->OnKeyMoved = [this](QTreeWidgetItem* aItem) {
        // An arrow that lands on a module moves only the current node. The test against the
        // selected lesson keeps a return to it from choosing it a second time.
        if (tMyTreeViewItem* lNode = AsNode(aItem); lNode && lNode->Node.Lesson && aItem != fSelectedLessonItem)
            TreeViewItemClicked(aItem);
    };
    // Return starts a lesson, as a double click does, but on a module it only opens or closes it.
    lTree->OnReturn = [this](QTreeWidgetItem* aItem) {
        if (tMyTreeViewItem* lNode = AsNode(aItem); lNode && lNode->Node.Lesson)
            TreeViewItemDoubleClicked(aItem);
        else
            TreeViewItemClicked(aItem);
    };
    fTreeViewLesson = lTree;
    fTreeViewLesson->setObjectName("TreeView_Lesson");
    SetStyleLookup(*fTreeViewLesson, tWidgetStyle::TreeViewSemiTransStyle);
    fTreeViewLesson->setColumnCount(2);
    fTreeViewLesson->setHeaderHidden(true);
    // The size hint gives the rows one height, so the tree may measure a single row and use the
    // result for the others.
    fTreeViewLesson->setUniformRowHeights(true);
    fTreeViewLesson->setIconSize({20, 20});
    fTreeViewLesson->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The title column takes what the fixed state column leaves. Had the last section kept its
    // stretching, the state column would fill the rest of the row instead.
    fTreeViewLesson->header()->setStretchLastSection(false);
    fTreeViewLesson->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    fTreeViewLesson->header()->setSectionResizeMode(cPassStateColumn, QHeaderView::Fixed);
    fTreeViewLesson->header()->resizeSection(cPassStateColumn, 150);
    SetFontSize(*fTreeViewLesson, 17);
    connect(fTreeViewLesson, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* aItem) { TreeViewItemClicked(aItem); });
    connect(fTreeViewLesson, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* aItem) { TreeViewItemDoubleClicked(aItem); });

    // Makes a button that leads to the other list: a small head, the current choice and a symbol,
    // drawn by labels that lie on the button. aTag is cast to the step the click leads to, so it
    // has to follow the numbering of tLessonSelectionStep.
    const auto lSwitchButton = [&](QPushButton*& aButton, QLabel*& aHead, QLabel*& aText, const char* aName,
                                   const char* aHeadName, const char* aTextName, const char* aSymbolName, int aTag) {
        aButton = PushButton(lPage, aName, tWidgetStyle::ButtonSemiTransStyle);
        aHead = Label(aButton, aHeadName, 13, color::cSecondText);
        aText = Label(aButton, aTextName, 17, color::cText);
        QLabel* lSymbol = Label(aButton, aSymbolName, 24, color::cText);
        lSymbol->setText(QString::fromUtf8("\u21C6"));
        lSymbol->setObjectName(aSymbolName);
        // The pointer passes through the labels, so the whole area works as the button.
        for (QLabel* lLabel : {aHead, aText, lSymbol})
            lLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(aButton, &QPushButton::clicked, this, [this, aTag] {
            ShowCourseDescription(false);
            SetLessonSelectionStep(static_cast<tLessonSelectionStep>(aTag));
        });
    };
    lSwitchButton(fButtonActivity, fLabelSelectedActivityHead, fLabelSelectedActivity, "Button_Activity",
                  "Label_SelectedActivityHead", "Label_SelectedActivity", "Label_SwitchSymbol2", 1);
    lSwitchButton(fButtonLesson, fLabelSelectedLessonHead, fLabelSelectedLesson, "Button_Lesson",
                  "Label_SelectedLessonHead", "Label_SelectedLesson", "Label_SwitchSymbol1", 2);

    fButtonBegin = PushButton(lPage, "Button_Begin", tWidgetStyle::ButtonOrangeStyle);
    SetFontSize(*fButtonBegin, 20);
    connect(fButtonBegin, &QPushButton::clicked, this, [this] { Button_BeginClick(); });
    fAniIndicatorBegin = new tBusyIndicator(fButtonBegin);
    fAniIndicatorBegin->setObjectName("AniIndicator_Begin");
    fAniIndicatorBegin->hide();

    fSkinButtonBack = CreateSymbolButton(lPage, "SkinButton_Back", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleArrowBack, {48, 48});
    fSkinButtonBack->OnClick = [this] { Button_BackClick(); };
    fSkinButtonHelp = CreateSymbolButton(lPage, "SkinButton_Help", tSkinID::SkinBtnHost_Transparent,
                                         tVectorSymbolID::vsCircleQuestionMark, {48, 48});
    fSkinButtonHelp->OnClick = [this] { HelpClick(); };

    // A child of the page, so it goes out of sight with it. LayoutLessonChoice sets its place and
    // width, while its height follows from the text and is set in Button_CourseDescriptionClick
    // just before it opens.
    fCalloutCourseDescription = new QWidget(lPage);
    fCalloutCourseDescription->setObjectName("CalloutRectangle_CourseDescription");
    fCalloutCourseDescription->setAttribute(Qt::WA_StyledBackground);
    fCalloutCourseDescription->setStyleSheet(
        "#CalloutRectangle_CourseDescription { background: #0E1727; border: 1px solid #46546B; border-radius: 6px; }"
        "#CalloutRectangle_CourseDescription[keyboardFocus=\"true\"] { border: 2px solid #FFA500; }");
    fHtPanelCourseDescription = new tHtmlPanel(fCalloutCourseDescription);
    fHtPanelCourseDescription->setObjectName("HtPanel_CourseDescription");
    fHtPanelCourseDescription->OnUrlClick = &tHomeScreenFrame::OpenLink;
    fHtPanelCourseDescription->SetFocusFrame(fCalloutCourseDescription);
}

// Sets the captions that depend on the language and fits the size of the hint to its text. Titles
// of courses and lessons are not touched here, as they come with the model's callbacks.
void tHomeScreenFrame::DoLoadLanguage()
{
    fLabelResults->setText(gProgStr.Str(text::Results));
    fLabelHelp->setText(gProgStr.Str(text::MenuHelp));
    fLabelSettings->setText(gProgStr.Str(text::Preferences));
    fSkinButtonMoreCourses->SetText(gProgStr.Str(text::MoreCourses));
    UpdateCloudLogin();
    fLabelTeachingTools->clear();
    fSkinButtonBack->SetText({});
    fButtonBegin->setText(Text(text::Next));
    fLabelAnyQuestions->setText(Text(text::AnyQuestions));
    fLabelAnyQuestions->adjustSize();
    // The hint is at least 40 high, the height at which the arrow, 32 high at y 4, is centred. A
    // text 24 high starts at 8; one 50 high makes the hint 58 high and starts at 4.
    const int lHintHeight = std::max(40, fLabelAnyQuestions->height() + 8);
    fLabelAnyQuestions->move(72, (lHintHeight - fLabelAnyQuestions->height()) / 2);
    fLayoutAnyQuestions->resize(fLabelAnyQuestions->x() + fLabelAnyQuestions->width() + 8, lHintHeight);
    fSkinButtonStudentView->SetText(gProgStr.Str(text::StudentView));
    fSkinButtonTeacherView->SetText(gProgStr.Str(text::TeacherView));
    const std::array<int, 4> lTileTexts = {text::MenuStudentsResults, text::MenuAssignments, text::MenuCourseEditor,
                                           text::MenuMusicLibrary};
    for (std::size_t lIndex = 0; lIndex < fTeacherTiles.size(); ++lIndex)
        fTeacherTiles[lIndex]->SetText(gProgStr.Str(lTileTexts[lIndex]));
    // Entering the current step once more renews its caption and lays out the page. It also
    // repeats the step's other effects, such as moving the keyboard to the list in view.
    SetLessonSelectionStep(fLessonSelectionStep);
}

void tHomeScreenFrame::DoSettingsNotify(tGUINotifyEventType aEventType)
{
    switch (aEventType) {
    case tGUINotifyEventType::gnyAfterUserLogin: {
        const bool lTeacher = gLocalUsers && gLocalUsers->TeacherMode();
        fSkinButtonTeacherView->setVisible(lTeacher);
        fSkinButtonStudentView->setVisible(lTeacher);
        // Comes after the switch is shown or hidden, since the layout it runs keeps room for the
        // switch only when that is there. A teacher starts with the tiles, others with the course
        // list.
        SkinButtonTeacherViewClick(lTeacher);
        // Another user, or the same one after the cache was emptied: every entry is made anew.
        fVMHomeScreen->ForceRebuild();
        RequestLiveInfo();
        fVMHomeScreen->CreateResults();
        fSelectedLessonItem = nullptr;
        break;
    }
    // This and the next two events may arrive while nobody is logged in, and then there are no
    // contents to refresh.
    case tGUINotifyEventType::gnyPreferencesChanged:
        if (LoginUser())
            fVMHomeScreen->RefreshContents(true, false);
        break;
    case tGUINotifyEventType::gnyAssignmentsUpdated:
        if (LoginUser())
            fVMHomeScreen->RefreshContents(false, false);
        break;
    case tGUINotifyEventType::gnyUpdateOrganizedResults:
        if (LoginUser()) {
            // The results come first, so that the refresh after it already works with the new
            // ones.
            fVMHomeScreen->UpdateResults();
            fVMHomeScreen->RefreshContents(false, false);
        }
        break;
    case tGUINotifyEventType::gnyUserCourseChanged: fVMHomeScreen->UserCourseUpdateCheck(); break;
    default: break;
    }
}

void tHomeScreenFrame::DoReset()
{
    ShowLessonChoice(false);
}

// Does nothing while the course list is in view, as no lesson is shown then.
void tHomeScreenFrame::CheckUpdateSelectedLesson()
{
    if (fLessonSelectionStep != tLessonSelectionStep::lsTrainingMode)
        fVMHomeScreen->UpdateSelectedLesson();
}

// Selects the first row that can be chosen and tells whether it did. It is asked when the list
// gets the keyboard, when the screen returns to the list, and for an opening key with no row
// marked. A row that is already selected is left alone.
bool tHomeScreenFrame::MarkCourseForTheKeyboard()
{
    // A course that shows chosen to the pointer as well would read as the one last opened, so only for the keyboard;
    // and not on a list that another screen covers, should the keyboard have fallen onto it.
    tListBox& lList = *fListBoxTrainingMode;
    if (lList.Selected() || !lList.hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)
        || (MainWindow() && MainWindow()->GetWindowShowing() != tWindowShowing::wsHome))
        return false;
    const auto lFirst = std::ranges::find_if(lList.Items(), &tListBoxItem::CanBeChosen);
    if (lFirst == lList.Items().end())
        return false;
    lList.SetSelected(*lFirst);
    return true;
}

// Replaces the rows by the model's entries. A row carries the index of its entry as its tag, and
// the click handlers find the entry again by that number, so rows and entries must stay in the
// same order and the list has to be rebuilt when the entries change.
void tHomeScreenFrame::DoUpdateModeList(tTrainingModeList& aList)
{
    tListBox& lList = *fListBoxTrainingMode;
    // The click that asked for this may come from a row of this list.
    const auto lOld = lList.Items();
    for (tListBoxItem* lItem : lOld)
        lList.Remove(*lItem);
    // The rows leave the list at once but are deleted only when the event loop runs again. Until
    // then the handler of a clicked row can still return through it.
    for (tListBoxItem* lItem : lOld)
        lItem->deleteLater();
    // A private copy of the shared transparent skin, made once: the red hover text is meant for
    // the bins and must not reach other buttons with that skin.
    if (!fModeListCustomSkinBtnHost) {
        fModeListCustomSkinBtnHost = std::make_unique<tSkinBtnHost>(*Skin(tSkinID::SkinBtnHost_Transparent));
        fModeListCustomSkinBtnHost->TextSettings.StateColors[tSkinState::bsHover] = 0xFFFF0000;
    }
    for (int lIndex = 0; lIndex < aList.Count(); ++lIndex) {
        // Tells the message below how far the entry got: 0 while the row is made, 1 for its
        // picture and tag, 2 for its attached function. The try stands inside the loop, so an
        // entry that fails does not keep the following ones from getting their rows.
        int lStep = 0;
        try {
            tTrainingModeItem& lEntry = aList[lIndex];
            auto* lRow = new tListBoxItemModeList(lList, lEntry.Title);
            lStep = 1;
            lRow->SetImage(fVMHomeScreen->CourseImage(lEntry));
            lRow->SetEnabled(lEntry.Enabled);
            lRow->SetTag(lIndex);
            lStep = 2;
            if (lEntry.AttachedFunctionType == atClearCourse) {
                tCtrlSkinBtnIcon* lBin =
                    lRow->CreateCustomButton(tVectorSymbolID::vsBin, fModeListCustomSkinBtnHost.get(), 10, 10, 0.9);
                lBin->setObjectName("SkinButton_RemoveCourse");
                lBin->OnClick = [this, lIndex] { RemoveCourseButtonClick(lIndex); };
                // Such an entry is switched on again in error mode, because a click has to get
                // through to ListBoxModeItemClick, which then shows the entry's subtitle as a
                // message instead of opening it.
                if (!lEntry.Enabled && lEntry.GetCourseCategory() == ccUserAssigned) {
                    lRow->SetEnabled(true);
                    lRow->SetErrorMode(true);
                }
            } else if (lEntry.AttachedFunctionType == atNextAssignment
                       || lEntry.AttachedFunctionType == atNewAssignments)
                lRow->SetText(lEntry.Title + "   " + QString::fromUtf8("\u2691"));
        } catch (const std::exception& lError) {
            OSShowMessage(omtException,
                          OSFormat("tHomeScreenFrame.DoUpdateModeList: Item:%d Count:%d Course Mode:%s Step:%d", lIndex,
                                   aList.Count(), aList[lIndex].PrintStr(true), lStep),
                          lError);
        }
    }
    // Row height, font size and the place of the button below the list depend on the number of
    // rows, so the layout waits until the rows are in.
    LayoutTrainingModeList();
    if (fLessonSelectionStep == tLessonSelectionStep::lsTrainingMode)
        return;
    // The lessons of an entry are shown, and the list has been rebuilt from the user's course mode, which may have
    // changed meanwhile: every entry hidden in the preferences, or the user's data restored from a backup. When it
    // chooses nothing now, the page goes back to the list; when it chooses another entry, that entry's page replaces
    // the one shown, so that a lesson clicked there belongs to the course that the course mode selects.
    const int lSelected = aList.SelectedIndex();
    if (lSelected < 0 || lSelected >= aList.Count() || fVMHomeScreen->ChoosesNothing())
        ShowLessonChoice(false);
    else if (EntryOf(aList[lSelected]) != fShownEntry)
        fVMHomeScreen->SetModeClicked(lSelected);
    else
        CheckUpdateSelectedLesson();
}

void tHomeScreenFrame::ListBoxModeItemClick(tListBoxItem& aItem)
{
    auto* lRow = dynamic_cast<tListBoxItemModeList*>(&aItem);
    if (!Check(lRow, "_WARNINTERNAL_tHomeScreenFrame.ListBox_ModeItemClick: type not tListBoxItemModeList"))
        return;
    // A row in error mode explains itself with a message, and the page stays as it is.
    if (lRow->ErrorMode()) {
        ClickCourseNotFound(lRow->Tag());
        return;
    }
    fVMHomeScreen->SetModeClicked(lRow->Tag());
}

// Shows the subtitle of the entry behind a row in error mode. The row number is tested against the
// list as it is now, since the entry is looked up only at the click.
void tHomeScreenFrame::ClickCourseNotFound(int aRow)
{
    tTrainingModeList& lList = fVMHomeScreen->TrainingMode();
    if (Check(aRow >= 0 && aRow < lList.Count(),
              "_WARNINTERNAL_tHomeScreenFrame.ClickCourseNotFound: TagObject not tTrainingModeItem"))
        OSShowMessage(omtAlert, lList[aRow].TitleSub);
}

// Hands the entry behind the bin to the model. This may rebuild the list while the bin's own click
// is still running, which the delayed deletion in DoUpdateModeList allows for.
void tHomeScreenFrame::RemoveCourseButtonClick(int aRow)
{
    tTrainingModeList& lList = fVMHomeScreen->TrainingMode();
    if (Check(aRow >= 0 && aRow < lList.Count(),
              "_WARNINTERNAL_tHomeScreenFrame.RemoveCourseButtonClick: TagObject not tTrainingModeItem"))
        fVMHomeScreen->CourseClearedClicked(lList[aRow]);
}

// Fills and opens the page of the entry that the model has selected. The titles and the icon are
// set before the layout, which measures and shortens them, and the page comes into view once its
// step and its buttons are right.
void tHomeScreenFrame::DoSelectedModeChanged(bool aHasActivityList, bool aHasLessonList)
{
    try {
        tTrainingModeItem* lItem = fVMHomeScreen->TrainingMode().SelectedItem();
        if (!lItem)
            return;
        // DoUpdateModeList compares this with the selected entry of a rebuilt list, to find out
        // whether the page in view still belongs to it.
        fShownEntry = EntryOf(*lItem);
        // An assigned course has two titles: the entry's own in the small line above, and the
        // course's as the large one, for which the subtitle stands in when there is no header. The
        // small line has to be shown or hidden before the layout, which asks for it to place the
        // large title.
        if (lItem->IsAssignedCourse()) {
            fSelectedModeTitle = lItem->Title;
            fCourseTitle = lItem->CourseHeader() ? lItem->CourseHeader()->GetTitle() : lItem->TitleSub;
            fLabelSelectedMode->show();
        } else {
            fCourseTitle = lItem->Title;
            fLabelSelectedMode->hide();
        }
        fLabelNextUp->hide();
        const QImage lIcon = fVMHomeScreen->CourseImage(*lItem);
        fImageCourseIcon->setPixmap(Pixmap(lIcon, {40, 40}));
        fImageCourseIcon->setVisible(!lIcon.isNull());
        fButtonCourseDescription->show();
        LayoutLessonChoice();
        // An entry with activities starts with these, also when it has lessons as well.
        SetLessonSelectionStep(aHasActivityList ? tLessonSelectionStep::lsActivity : tLessonSelectionStep::lsLesson);
        // Has to follow the step: SetLessonSelectionStep derives the two buttons from what was
        // shown before, which may stem from another entry. Here they are set afresh. With both
        // lists the activities come first, so the button to the lessons shows; with one list there
        // is nothing to switch to.
        fButtonActivity->hide();
        fButtonLesson->setVisible(aHasActivityList && aHasLessonList);
        LayoutLessonChoice();
        ShowLessonChoice(true);
        // Lets the description open by itself. Both conditions are asked again after the delay,
        // because the user may have gone back or opened it meanwhile, and a second call of the
        // click handler would close it again.
        if (fVMHomeScreen->ShowSelectedItemInitialDescription() && !fCalloutCourseDescription->isVisible())
            RunDelayed(100, this, [this] {
                if (fLayoutLessonChoice->isVisible() && !fCalloutCourseDescription->isVisible())
                    Button_CourseDescriptionClick();
            });
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tHomeScreenFrame.DoSelectedModeChanged", lError);
    }
}

// Rebuilds the tiles from the model, section by section. The numbers of sections and tiles have to
// equal the model's, because OnItemSelected and GetSelectedActivity work with them, so nothing may
// be left out or reordered here.
void tHomeScreenFrame::DoUpdateExerciseList()
{
    tCtrlCollection& lCollection = *fCollectionActivity;
    lCollection.Options = {.SectionHeaderHeight = 34,
                           .SectionHeaderBackgroundColor = 0x28E1C37F,
                           .SectionHeaderFontSize = 20,
                           .ItemHeight = 122,
                           .ItemWidth = 250,
                           .BackgroundColor = 0x33000000};
    lCollection.Clear();
    for (int lSectionIndex = 0; lSectionIndex < fVMHomeScreen->GetActivitySectionCount(); ++lSectionIndex) {
        const tActivitySection lSection = fVMHomeScreen->GetActivitySection(lSectionIndex);
        tCtrlCollectionSection& lTiles = lCollection.AddSection(lSection.GroupTitle());
        for (int lIndex = 0; lIndex < lSection.ActivityCount; ++lIndex) {
            const tExerciseID lActivity = lSection.Activities[static_cast<std::size_t>(lIndex)];
            tCtrlCollectionItem& lTile = lTiles.AddItem();
            // The picture is found by the number of the activity: number 12 asks for
            // AID_LargeEx_12.
            lTile.ImageActivityIcon = Asset(OSFormat("AID_LargeEx_%d", static_cast<int>(lActivity)));
            lTile.ActivityTitle = gProgStr.ExerciseName(lActivity);
            lTile.ActivityDescription = gProgStr.HintTextNoDot(lActivity);
        }
    }
    lCollection.UpdateControls();
    int lSection = -1;
    int lItem = -1;
    fVMHomeScreen->GetSelectedActivity(lSection, lItem);
    lCollection.SelectItem(lSection, lItem);
}

// Builds the tree of the selected entry's course and then chooses the given lesson in it. The
// nodes carry the indexes of the course and not their own row numbers, so a click can be passed to
// the model unchanged.
void tHomeScreenFrame::DoUpdateLessonList(int aSelectedModule, int aSelectedLesson)
{
    tTrainingModeItem* lItem = fVMHomeScreen->TrainingMode().SelectedItem();
    if (!Check(lItem, "_WARNINTERNAL_tHomeScreenFrame.DoUpdateLessonList: SelectedItem not assigned"))
        return;
    const tCoursePtr& lCourse = lItem->LoadedCourse();
    if (!Check(lCourse, "_WARNINTERNAL_tHomeScreenFrame.DoUpdateLessonList: Course not assigned SelectedItem:%s",
               lItem->Title))
        return;
    // Clearing the tree deletes its nodes. The old selection is dropped first, as SelectLessonItem
    // would otherwise write to a deleted node.
    fSelectedLessonItem = nullptr;
    tMyTreeViewItem* lToSelect = nullptr;
    try {
        fTreeViewLesson->setUpdatesEnabled(false);
        fTreeViewLesson->clear();
        const bool lNumbered = lCourse->Header().HasOption(croShowModuleNumber);
        const tCourseModuleList& lModules = lCourse->GetActiveModuleList();
        // The finished modules are collected here and handed to the tree in one go.
        QList<QTreeWidgetItem*> lTop;
        for (int lModuleIndex = 0; lModuleIndex < lModules.Count(); ++lModuleIndex) {
            const tCourseModulePtr& lModule = lModules.Module(lModuleIndex);
            // An empty module gets no node, but the counting goes on: with the second of three
            // modules empty, the numbers shown are 1 and 3, and the last node keeps ModuleIndex 2.
            if (lModule->LessonCount() == 0)
                continue;
            auto* lModuleNode = new tMyTreeViewItem();
            lModuleNode->setText(
                0, lNumbered ? OSFormat("%d%s%s", lModuleIndex + 1, gProgStr.GetColon(1), lModule->GetTitle())
                             : lModule->GetTitle());
            lModuleNode->Node = {lModule, nullptr, lModuleIndex, -1};
            SetPassStateInfo(*lModuleNode);
            for (int lLessonIndex = 0; lLessonIndex < lModule->LessonCount(); ++lLessonIndex) {
                auto* lLessonNode = new tMyTreeViewItem(lModuleNode);
                lLessonNode->setText(0, lModule->Lesson(lLessonIndex)->GetNumberedTitle());
                lLessonNode->Node = {lModule, lModule->Lesson(lLessonIndex), lModuleIndex, lLessonIndex};
                SetPassStateInfo(*lLessonNode);
                if (lModuleIndex == aSelectedModule && lLessonIndex == aSelectedLesson)
                    lToSelect = lLessonNode;
            }
            lTop << lModuleNode;
        }
        fTreeViewLesson->addTopLevelItems(lTop);
        fTreeViewLesson->setUpdatesEnabled(true);
    } catch (const std::exception& lError) {
        // The updates must come back on in this case too, otherwise the tree would no longer be
        // painted after an error.
        fTreeViewLesson->setUpdatesEnabled(true);
        OSShowMessage(omtException, "tHomeScreenFrame.DoUpdateLessonList: lSelectedMode:" + lItem->Title, lError);
    }
    // Null when the given indexes match no lesson in the tree; then nothing is selected or
    // scrolled.
    if (lToSelect) {
        SelectLessonItem(lToSelect);
        // The tree has its height only once it is laid out.
        RunDelayed(10, this, [this] {
            try {
                // Goes by the member and not by the node found above: the tree may be rebuilt
                // before the delay is over, and that node would be gone.
                if (!fSelectedLessonItem)
                    return;
                QTreeWidgetItem* lModule = fSelectedLessonItem->parent();
                lModule->setExpanded(true);
                // Moves only the tree's current node. This does not emit itemClicked, so the
                // lesson is not passed to the model a second time.
                fTreeViewLesson->setCurrentItem(fSelectedLessonItem, 0);
                // The 2 stands for the module's own row and for the index starting at 0. The third
                // lesson has index 2 and so needs 4 rows, 136 pixels. If the view is higher than
                // that, the module goes to the top and the lesson is in sight below it; if not,
                // the lesson itself goes to the top.
                const int lBelow = lModule->indexOfChild(fSelectedLessonItem) + 2;
                const bool lFits = lBelow * cTreeRowHeight < fTreeViewLesson->viewport()->height();
                fTreeViewLesson->scrollToItem(lFits ? lModule : fSelectedLessonItem, QAbstractItemView::PositionAtTop);
            } catch (const std::exception& lError) {
                OSShowMessage(omtException, "tHomeScreenFrame.DoUpdateLessonList: Delayed selection failed", lError);
            }
        });
    }
}

// Gives a node its mark, and prepares the text and colour of its second column without showing the
// text yet. The node's module and indexes have to be set before, since the state is looked up by
// them.
void tHomeScreenFrame::SetPassStateInfo(QTreeWidgetItem& aNode)
{
    tMyTreeViewItem* lNode = AsNode(&aNode);
    tTrainingModeItem* lItem = fVMHomeScreen->TrainingMode().SelectedItem();
    if (!lNode || !lItem || !lNode->Node.Module)
        return;
    int lScore = -1;
    int lCompleted = -1;
    const tPassState lState =
        fVMHomeScreen->GetPassState(lItem->GetCourseId(), *lNode->Node.Module, lNode->Node.ModuleIndex,
                                    lNode->Node.LessonIndex, lScore, lCompleted);
    const QColor lColor = tVMHomeScreen::GetPassStateDetailsColor(lState);
    const tVectorSymbolID lSymbol = tVMHomeScreen::GetPassStateSymbol(lState);
    // The marks are drawn for the staff, small and above their middle: here they are larger, and level with the text.
    aNode.setIcon(0, lSymbol == tVectorSymbolID::vsNone
                         ? QIcon()
                         : PaintedIcon([lSymbol, lRgb = lColor.rgba()](QPainter& aPainter) {
                               tVectorSymbols::DrawColor(aPainter, 0, cPassStateMarkDrop, 2, lSymbol, lRgb);
                           }));
    lNode->PassStateDetails =
        tVMHomeScreen::GetPassStateDetails(lNode->Node.LessonIndex >= 0, lState, lScore, lCompleted);
    // A state without a colour comes with a fully transparent one, in which the text could not be
    // read. It takes the secondary text colour instead.
    lNode->PassStateColor = lColor.alpha() == 0 ? QColor::fromRgba(color::cSecondText) : lColor;
    aNode.setTextAlignment(cPassStateColumn, Qt::AlignRight | Qt::AlignVCenter);
    aNode.setForeground(cPassStateColumn, lNode->PassStateColor);
    QFont lFont = fTreeViewLesson->font();
    lFont.setPixelSize(13);
    aNode.setFont(cPassStateColumn, lFont);
    aNode.setSizeHint(0, {0, cTreeRowHeight});
}

// Moves the state text to another lesson and its module. The old pair is cleared before the new
// one is filled, so when both lessons belong to the same module its text is there in the end.
void tHomeScreenFrame::SelectLessonItem(QTreeWidgetItem* aNode)
{
    const auto lShow = [](QTreeWidgetItem* aItem, bool aShow) {
        // AsNode answers null for a null item, so neither a missing selection nor a node without a
        // parent needs a case of its own.
        for (QTreeWidgetItem* lItem : {aItem, aItem ? aItem->parent() : nullptr})
            if (tMyTreeViewItem* lNode = AsNode(lItem))
                lNode->setText(cPassStateColumn, aShow ? lNode->PassStateDetails : QString());
    };
    lShow(fSelectedLessonItem, false);
    fSelectedLessonItem = aNode;
    lShow(fSelectedLessonItem, true);
}

void tHomeScreenFrame::TreeViewItemClicked(QTreeWidgetItem* aItem)
{
    tMyTreeViewItem* lNode = AsNode(aItem);
    if (!Check(lNode, "_WARNINTERNAL_tHomeScreenFrame.TreeView_LessonItemClick: aSender not tMyTreeViewItem"))
        return;
    if (!lNode->Node.Lesson) {
        // A module: it opens or closes, and an opened one offers its first lesson.
        if (lNode->isExpanded()) {
            lNode->setExpanded(false);
            // A closing module chooses nothing, so the current node goes back to the lesson that
            // is still chosen.
            if (fSelectedLessonItem)
                fTreeViewLesson->setCurrentItem(fSelectedLessonItem);
        } else {
            lNode->setExpanded(true);
            if (lNode->childCount() > 0) {
                fTreeViewLesson->setCurrentItem(lNode->child(0));
                // The nodes below a module are lessons, so this call goes one level deep and no
                // further. It is needed besides setCurrentItem, which would not tell the model.
                TreeViewItemClicked(lNode->child(0));
            }
        }
        return;
    }
    SelectLessonItem(lNode);
    fVMHomeScreen->SetLessonClicked(lNode->Node.ModuleIndex, lNode->Node.LessonIndex, true);
}

void tHomeScreenFrame::TreeViewItemDoubleClicked(QTreeWidgetItem* aItem)
{
    tMyTreeViewItem* lNode = AsNode(aItem);
    if (!lNode || !lNode->Node.Lesson)
        return;
    // The lesson is chosen before Begin is asked for, so that Begin's state is the one for this
    // lesson and not for the one before.
    TreeViewItemClicked(aItem);
    if (fButtonBegin->isEnabled())
        Button_BeginClick();
}

void tHomeScreenFrame::DoSelectedModuleChanged(const tCourseLessonPtr& aLesson)
{
    fLabelSelectedLessonHead->setText(Text(text::LessonHead));
    fLabelSelectedLesson->setText(aLesson ? aLesson->GetNumberedTitle() : QString());
}

void tHomeScreenFrame::DoSetVisible(bool aVisible)
{
    if (aVisible) {
        // From now on the state shown follows every change of the cloud's, also a login made elsewhere while nobody
        // was logged in here, such as the one that a course download or the results ask for.
        FollowCloudLogin();
        show();
        // The home screen goes to the front first and the exercise layer after it, so the layer
        // ends up above the home screen.
        raise();
        if (MainWindow())
            MainWindow()->ExerciseLayer().raise();
        // The hint is left out on small screens. Elsewhere its timer runs while the home screen is
        // shown.
        if (!IsSmallScreen())
            fTimerAnyQuestions->Start();
    } else {
        fTimerAnyQuestions->Stop();
        hide();
    }
}

// Swaps the two pages. On the way back to the list it also resets the step and lets the model
// forget the chosen activity; on the way in, the caller has set the step already.
void tHomeScreenFrame::ShowLessonChoice(bool aShow)
{
    // The pages are swapped before the step is set, because the step gives the keyboard to its
    // list, and a widget on a hidden page could not take it yet.
    fLayoutLessonChoice->setVisible(aShow);
    fLayoutTrainingMode->setVisible(!aShow);
    if (!aShow) {
        ShowCourseDescription(false);
        SetLessonSelectionStep(tLessonSelectionStep::lsTrainingMode);
        fVMHomeScreen->ResetSelectedActivity();
    }
}

// Brings one of the three steps into view: first the lists, the switch buttons and the caption,
// then the layout and the keyboard, and at the end the main window is told. It may be called for
// the step that is already current.
void tHomeScreenFrame::SetLessonSelectionStep(tLessonSelectionStep aStep)
{
    fLessonSelectionStep = aStep;
    // Remains the value for the course list, whose case below sets none.
    tWindowShowing lWindow = tWindowShowing::wsNormalView;
    // The switch between the steps is there or not whether or not an exercise's page hides this one.
    switch (aStep) {
    case tLessonSelectionStep::lsActivity:
        // One of the two buttons being there means that the entry has both lists. Coming from the
        // lessons it is the activity button that shows, so either one counts. This has to be asked
        // before the activity button is hidden.
        fButtonLesson->setVisible(fVMHomeScreen->TrainingMode().SelectedIndex() >= 0
                                  && (!fButtonLesson->isHidden() || !fButtonActivity->isHidden()));
        fTreeViewLesson->hide();
        fButtonActivity->hide();
        fCollectionActivity->show();
        fLabelActivity->setText(Text(text::ChooseActivity));
        lWindow = tWindowShowing::wsChooseActivity;
        break;
    case tLessonSelectionStep::lsLesson:
        // The other direction: the activity button takes over from the lesson button, which is
        // asked for before it is hidden. An entry with lessons only has neither and gets none.
        if (!fButtonLesson->isHidden())
            fButtonActivity->show();
        fButtonLesson->hide();
        fCollectionActivity->hide();
        fTreeViewLesson->show();
        fLabelActivity->setText(Text(text::ChooseLesson));
        if (fSelectedLessonItem && fSelectedLessonItem->parent() && fSelectedLessonItem->parent()->isExpanded()) {
            QTreeWidgetItem* lModule = fSelectedLessonItem->parent();
            lModule->setExpanded(false);
            // The tree may be rebuilt during the delay. The captured module is therefore only
            // compared at first, and used once it proves to be the parent of the lesson selected
            // now.
            RunDelayed(10, this, [this, lModule] {
                if (fSelectedLessonItem && fSelectedLessonItem->parent() == lModule)
                    lModule->setExpanded(true);
            });
        }
        lWindow = tWindowShowing::wsChooseLesson;
        break;
    // No course stays selected on the way back. The call further below may mark one again for a
    // user at the keyboard.
    case tLessonSelectionStep::lsTrainingMode: fListBoxTrainingMode->SetSelected(nullptr); break;
    }
    LayoutLessonChoice();
    // The keyboard follows the step, so that its keys reach the list in view and never one that has slid away.
    const QWidget* lFocus = QApplication::focusWidget();
    // The keyboard is taken from nowhere or from a widget of this screen, but not from another
    // screen. A step set in the background, as on a change of language, thus leaves the typing
    // elsewhere alone.
    if (!lFocus || lFocus == this || isAncestorOf(lFocus)) {
        QWidget* lStepControl = aStep == tLessonSelectionStep::lsActivity ? static_cast<QWidget*>(fCollectionActivity)
                                : aStep == tLessonSelectionStep::lsLesson ? static_cast<QWidget*>(fTreeViewLesson)
                                                                          : fListBoxTrainingMode;
        lStepControl->setFocus(Qt::OtherFocusReason);
    }
    // Needed besides the filter for FocusIn: when the list already has the keyboard, setFocus
    // brings no such event.
    if (aStep == tLessonSelectionStep::lsTrainingMode)
        MarkCourseForTheKeyboard();
    DoShowWindowAction(lWindow, true);
}

// Opens or closes the description together with what belongs to it: the application-wide filter
// and the state told to the main window. Text and size have to be set before it opens.
void tHomeScreenFrame::ShowCourseDescription(bool aShow)
{
    // Many handlers close the description without asking whether it is open. This test makes that
    // cheap and keeps the filter and the main window from being told twice.
    if (fCalloutCourseDescription->isVisible() == aShow)
        return;
    fCalloutCourseDescription->setVisible(aShow);
    if (aShow) {
        fCalloutCourseDescription->raise();
        // Noted for both ways of opening, so a description that the user opened by hand counts as
        // shown too.
        fVMHomeScreen->SetSelectedItemInitialDescriptionShown();
        // Shown by itself, the description may open under the pointer or away from it.
        fCourseDescriptionPointed = PointerOnCourseDescription(QCursor::pos());
        // On the whole application, because the pointer can leave the text for any widget of the
        // window, and this frame would not get those events. FollowCourseDescriptionPointer
        // evaluates them.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    DoShowWindowAction(tWindowShowing::wsCourseDescription, aShow);
}

// Works as a toggle. To open, it looks up the text by the entry's id and category, fits the box to
// it, and leaves the showing to ShowCourseDescription.
void tHomeScreenFrame::Button_CourseDescriptionClick()
{
    if (fCalloutCourseDescription->isVisible()) {
        ShowCourseDescription(false);
        return;
    }
    tTrainingModeItem* lItem = fVMHomeScreen->TrainingMode().SelectedItem();
    if (!lItem)
        return;
    tCourseIconData lData;
    lData.Init(lItem->GetCourseId(), lItem->GetCourseCategory());
    // An entry without a text opens nothing.
    if (lData.DescriptionHTML.isEmpty())
        return;
    // Sets the place and width of the box, which have to be known first: the height of the text
    // follows from the width.
    LayoutLessonChoice();
    const QString lHtml = tHtml::GetWrapped(lData.DescriptionHTML, 14, "#FFFFFF");
    const int lWidth = fCalloutCourseDescription->width();
    fHtPanelCourseDescription->SetHtml(lHtml);
    // The text has 12 on either side, so a box 560 wide gives it 536. A text 200 high makes the
    // box 240 and the panel inside it 216, which leaves 16 to spare.
    int lHeight = tHtmlPanel::GetRenderTextHeight(lHtml, lWidth - 24) + 40;
    // The box ends with the page at the latest: from y 80 on a page 700 high it gets at most 620.
    if (fCalloutCourseDescription->y() + lHeight > fLayoutLessonChoice->height())
        lHeight = fLayoutLessonChoice->height() - fCalloutCourseDescription->y();
    fCalloutCourseDescription->resize(lWidth, lHeight);
    fHtPanelCourseDescription->setGeometry(12, 12, lWidth - 24, lHeight - 24);
    ShowCourseDescription(true);
}

void tHomeScreenFrame::OpenLink(const QString& aHref)
{
    // The texts name the feedback mail by this word and not by an address, so it has to be caught
    // before the link is opened as one.
    if (aHref == "EmailFeedback")
        OSSendFeedbackMail();
    else if (!aHref.isEmpty())
        OSOpenURL(aHref); // refuses all but web and mail addresses
}

void tHomeScreenFrame::HelpClick()
{
    // The help buttons of both pages come here. Without a handler of the owner the info layer is
    // laid over this screen and given the main window's current window action.
    if (OnHelpClick)
        OnHelpClick();
    else if (MainWindow())
        tInfoLayerFrame::CreateShow(*this, MainWindow()->WindowAction());
}

// Double clicks and Return in the lists come here too, after testing that the button is enabled.
// The description is closed first, which also takes its filter off the application.
void tHomeScreenFrame::Button_BeginClick()
{
    ShowCourseDescription(false);
    fVMHomeScreen->DoBeginClick();
}

void tHomeScreenFrame::keyPressEvent(QKeyEvent* aEvent)
{
    // An open description gets Escape first, through the filter on the application, which uses the
    // key up. The first Escape then closes the text and a second one goes back to the courses.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier && fLayoutLessonChoice->isVisible()) {
        Button_BackClick();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

void tHomeScreenFrame::Button_BackClick()
{
    // Closed while its page still shows: once the page is hidden, the description no longer counts
    // as visible and this call would do nothing.
    ShowCourseDescription(false);
    ShowLessonChoice(false);
}

void tHomeScreenFrame::Button_CloudLoginClick()
{
    // Keeps the hint from sliding in while the user is busy with the login.
    fTimerAnyQuestions->Stop();
    // The login frame is put into the panel and reports back through two callbacks. The first goes
    // through DoShowWindowAction, which shows or hides the popup around the panel; the second
    // renews the icon and the text at the top left.
    tLoginFrame::CreateShow(
        fCalloutCloudLogin,
        [this](tWindowShowing aWindow, bool aShow, tWindowShowingAction, const tNotifyEvent&) {
            DoShowWindowAction(aWindow, aShow);
        },
        [this] { UpdateCloudLogin(); });
}

// Shows the present state and listens from now on. The cloud object holds a single callback, so
// this replaces whichever was set before, and setting it again does no harm.
void tHomeScreenFrame::FollowCloudLogin()
{
    UpdateCloudLogin();
    if (gCloudSync)
        gCloudSync->OnOnlineStatusChanged = [this] { UpdateCloudLogin(); };
}

void tHomeScreenFrame::UpdateCloudLogin()
{
    fLabelCloudLogin->setText(fVMHomeScreen->GetCloudLoginStatus());
    fLabelCloudLogin->adjustSize();
    fButtonCloudLogin->setIcon(QIcon(Pixmap(fVMHomeScreen->GetCloudLoginBitmap(), {44, 44})));
}

// The old text goes at once and not when the answer arrives, so the information of an earlier user
// does not stay up while the request runs or when nothing comes back.
void tHomeScreenFrame::RequestLiveInfo()
{
    fLiveInfoHtml.clear();
    fHtPanelLiveInfo->clear();
    fRectangleLiveInfo->hide();
    fVMHomeScreen->RequestInfoText([this](const QString& aText) { DoLiveInfoReceived(aText); },
                                   tLiveInfo::tBehavior::cibNormal);
}

void tHomeScreenFrame::DoLiveInfoReceived(const QString& aText)
{
    // Where a school's own picture is shown, the information stays away altogether.
    if (fHasCustomBranding)
        return;
    fLiveInfoHtml = tHtml::GetWrapped(tHtml::FontToDiv(aText), 12, "#FFFFFF", " text-align: center");
    fHtPanelLiveInfo->SetHtml(fLiveInfoHtml);
    // On a small screen the logo gives way to the text.
    if (IsSmallScreen())
        fImageLogo->hide();
    LayoutLiveInfo();
    fRectangleLiveInfo->show();
}

void tHomeScreenFrame::LayoutLiveInfo()
{
    // The text may come before the screen has its size, and so is laid out again with the box.
    if (fLiveInfoHtml.isEmpty())
        return;
    // A box 320 wide leaves 308 for the text. A text 50 high then gives a panel of 54 and a box of
    // 70.
    const int lWidth = fRectangleLiveInfo->width() - 12;
    const int lHeight = tHtmlPanel::GetRenderTextHeight(fLiveInfoHtml, lWidth) + 4;
    fHtPanelLiveInfo->setGeometry(6, 6, lWidth, lHeight);
    fRectangleLiveInfo->resize(fRectangleLiveInfo->width(), lHeight + 16);
}

// What the home screen shows is reported to the main window through here. Only the login needs
// work of its own, as its popup belongs to this frame.
void tHomeScreenFrame::DoShowWindowAction(tWindowShowing aWindow, bool aShow)
{
    if (aWindow == tWindowShowing::wsCloudLogin) {
        // The focus stays in the panel: Tab does not go on to the screen beneath the dimming.
        if (!aShow)
            fCloudPopupFocus->Lower();
        // The order matters: the shield comes down before the popup hides, and goes up once the
        // popup is visible, in place and on top.
        fRectangleCloudPopup->setVisible(aShow);
        if (aShow) {
            // resizeEvent sizes the popup only while it is visible, so a change made in the
            // meantime is caught up with here.
            fRectangleCloudPopup->setGeometry(rect());
            fRectangleCloudPopup->raise();
            fCloudPopupFocus->Raise();
        }
    }
    if (MainWindow())
        MainWindow()->ShowWindowAction(aWindow, aShow, tWindowShowingAction::wsaNone, {});
}

// Switches between the teacher's tiles and the course list, and checks exactly one of the two
// buttons. Students come here as well, with false, at each login.
void tHomeScreenFrame::SkinButtonTeacherViewClick(bool aTeacher)
{
    fSkinButtonTeacherView->SetChecked(aTeacher);
    fSkinButtonStudentView->SetChecked(!aTeacher);
    fLayoutTeacherView->setVisible(aTeacher);
    fLabelTeachingTools->hide();
    fListBoxTrainingMode->setVisible(!aTeacher);
    fSkinButtonMoreCourses->setVisible(!aTeacher);
    // Decides once more about the button for more courses, which needs not only the list in view
    // but also at least one row in it.
    LayoutTrainingModeList();
    DoShowWindowAction(tWindowShowing::wsTeacherView, aTeacher);
}

// The first firing slides the hint in from the right edge, the second hides it and stops the
// timer. The count is not reset when the screen is shown again, so the hint comes once in the life
// of this frame; a later start of the timer ends with its next firing.
void tHomeScreenFrame::TimerAnyQuestions()
{
    ++fAnyQuestionsFirings;
    if (fAnyQuestionsFirings == 1) {
        const QPoint lEnd = AnyQuestionsPlace();
        fLayoutAnyQuestions->move(width(), lEnd.y());
        fLayoutAnyQuestions->show();
        fLayoutAnyQuestions->raise();
        fAnimationAnyQuestions->setStartValue(QPoint(width(), lEnd.y()));
        fAnimationAnyQuestions->setEndValue(lEnd);
        fAnimationAnyQuestions->start();
    } else {
        if (fAnyQuestionsFirings == 2)
            fLayoutAnyQuestions->hide();
        fTimerAnyQuestions->Stop();
    }
}

// Gives the hint's place beside the help button, centred on its height. If it would cover the
// button for more courses there, it moves straight down to just below that one.
QPoint tHomeScreenFrame::AnyQuestionsPlace() const
{
    // right() is the last pixel inside the button. The third round button starts at 184 and is 60
    // wide, so that is 243 and the hint starts at 255.
    const QPoint lBesideHelp(fButtonHelp->geometry().right() + 12,
                             fButtonHelp->y() + (fButtonHelp->height() - fLayoutAnyQuestions->height()) / 2);
    const QRect lHint(lBesideHelp, fLayoutAnyQuestions->size());
    // The list ends at least 88 above the page's bottom, so the hint always finds room below the button.
    if (!fSkinButtonMoreCourses->isHidden() && lHint.intersects(fSkinButtonMoreCourses->geometry()))
        return {lBesideHelp.x(), fSkinButtonMoreCourses->geometry().bottom() + 1};
    return lBesideHelp;
}

// Keeps the hint in place after a layout. A running animation would overwrite a direct move with
// its next step, so its start and end are changed instead and it carries on towards the new place.
void tHomeScreenFrame::PlaceAnyQuestions()
{
    if (fLayoutAnyQuestions->isHidden())
        return;
    const QPoint lPlace = AnyQuestionsPlace();
    if (fAnimationAnyQuestions->state() == QAbstractAnimation::Running) {
        fAnimationAnyQuestions->setStartValue(QPoint(fLayoutTrainingMode->width(), lPlace.y()));
        fAnimationAnyQuestions->setEndValue(lPlace);
    } else {
        fLayoutAnyQuestions->move(lPlace);
    }
}

// Uses the school's picture if the file exists and can be read, otherwise the standard logo. The
// flag set here also decides about the live information, and in the layout about the size of the
// picture.
void tHomeScreenFrame::LoadBranding()
{
    const QString lBranding = gPath.GetBrandingImageFile();
    QImage lImage;
    if (OSFileExists(lBranding) && lImage.load(lBranding)) {
        fHasCustomBranding = true;
        // Taken over in its full size; LayoutTrainingModeList works out how large it is shown.
        fImageLogo->setPixmap(QPixmap::fromImage(lImage));
    } else {
        fHasCustomBranding = false;
        fImageLogo->setPixmap(Pixmap(Asset("AID_VelkoraLogoTxt"), {220, 60}));
    }
}

void tHomeScreenFrame::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // The pages have no layout manager and get their size here. This comes first, because both
    // Layout methods calculate from the size of their page.
    fLayoutTrainingMode->setGeometry(rect());
    fLayoutLessonChoice->setGeometry(rect());
    if (fRectangleCloudPopup->isVisible())
        fRectangleCloudPopup->setGeometry(rect());
    // Leaves at least 20 on either side: a screen 1000 wide gives 420, one 400 wide gives 360.
    const int lCalloutWidth = std::min(420, width() - 40);
    // As high as the login's fields or the logged-in state with two buttons need, with the bars.
    constexpr int cCloudLoginHeight = 440;
    // On a screen 800 high the panel starts at 180 with its full 440. On one 460 high it starts at
    // 20 and shrinks to 420.
    fCalloutCloudLogin->setGeometry((width() - lCalloutWidth) / 2, std::max(20, (height() - cCloudLoginHeight) / 2),
                                    lCalloutWidth, std::min(cCloudLoginHeight, height() - 40));
    // The list of modes starts where the lesson tree does.
    LayoutLessonChoice();
    LayoutTrainingModeList();
}

// Computes the course page from its size, the number of rows and what is hidden, and so has to run
// again when one of these changes. It asks isHidden and not isVisible where the page itself may be
// out of sight.
void tHomeScreenFrame::LayoutTrainingModeList()
{
    const int lWidth = fLayoutTrainingMode->width();
    const int lHeight = fLayoutTrainingMode->height();
    if (lWidth <= 0 || lHeight <= 0)
        return;

    // The round buttons along the bottom left, the cloud login at the top left, the logo at the top right.
    const int lButtonsY = lHeight - cRoundButton - 28;
    int lX = 24;
    for (auto [lButton, lLabel] : {std::pair{fButtonSettings, fLabelSettings}, std::pair{fButtonResults, fLabelResults},
                                   std::pair{fButtonHelp, fLabelHelp}}) {
        lButton->move(lX, lButtonsY);
        // The caption reaches 20 beyond its button on both sides. The first runs from 4 to 104 and
        // the second from 84 to 184; that they overlap does not matter, since a caption shows only
        // while the pointer is on its button.
        lLabel->setGeometry(lX - 20, lButtonsY + cRoundButton + 2, cRoundButton + 40, 20);
        lX += cRoundButton + 20;
    }
    fButtonCloudLogin->move(24, 20);
    fLabelCloudLogin->adjustSize();
    fLabelCloudLogin->move(24 + cRoundButton + 10, 20 + (cRoundButton - fLabelCloudLogin->height()) / 2);
    // An empty picture still takes the room of the standard logo, so what stands below it keeps
    // its place.
    const QSize lLogo =
        fImageLogo->pixmap().isNull() ? QSize(220, 60) : fImageLogo->pixmap().deviceIndependentSize().toSize();
    QSize lLogoSize = lLogo;
    int lLogoRight = 24;
    if (fHasCustomBranding) {
        // A school's own picture stands higher than the tree's top by at most 32, and leaves room for the login.
        lLogoSize = lLogo.boundedTo({lWidth / 2, fTreeViewLesson->y() - 32});
        // Fits the picture into the limits without distorting it. On a page 1200 wide with the
        // tree at 136 the limits are 600 by 104, and a picture of 1000 by 200 becomes 520 by 104.
        // A smaller picture is not enlarged.
        lLogoSize = lLogo.scaled(lLogoSize, Qt::KeepAspectRatio);
        lLogoRight = 16;
    }
    // The standard logo was already scaled when it was loaded. The school's picture still has its
    // full size and is fitted to the label as it is drawn.
    fImageLogo->setScaledContents(fHasCustomBranding);
    fImageLogo->setGeometry(lWidth - lLogoSize.width() - lLogoRight, 24, lLogoSize.width(), lLogoSize.height());
    fLabelAlphaBetaSymbol->adjustSize();
    fLabelAlphaBetaSymbol->move(fImageLogo->x() - fLabelAlphaBetaSymbol->width(), 16);
    // A third of the page but at most 320: 300 on a page 900 wide. The box keeps its height here,
    // and LayoutLiveInfo then derives the new one from this width.
    const int lInfoWidth = std::min(320, lWidth / 3);
    fRectangleLiveInfo->setGeometry(lWidth - lInfoWidth - 24, fImageLogo->geometry().bottom() + 12, lInfoWidth,
                                    fRectangleLiveInfo->height());
    LayoutLiveInfo();

    // The teacher's tools in the middle, and the switch below them. The switch takes its room also while a course's
    // page hides this one.
    const bool lSwitch = !fSkinButtonTeacherView->isHidden();
    const int lSwitchY = lHeight - cRowHeightMax - 40;
    // The two halves meet in the middle of the page and overlap by 3. On a page 1200 wide the
    // right one starts at 600, and the left one, 150 wide, runs from 453 to 603.
    fSkinButtonStudentView->move(qRound(lWidth * 0.5), lSwitchY);
    fSkinButtonTeacherView->move(fSkinButtonStudentView->x() - fSkinButtonTeacherView->width() + 3, lSwitchY);
    // A page 900 wide gives tiles of 159, one 1200 wide would give 234 and is held at 200, and one
    // 700 wide is held at 140. With 16 for the gaps the four tiles are centred as a group.
    const int lTile = std::clamp((lWidth - 200) / 4 - 16, 140, 200);
    fLayoutTeacherView->setGeometry((lWidth - (lTile + 16) * 4) / 2, cTreeTop, (lTile + 16) * 4, lTile + 16);
    for (std::size_t lIndex = 0; lIndex < fTeacherTiles.size(); ++lIndex)
        fTeacherTiles[lIndex]->setGeometry(8 + static_cast<int>(lIndex) * (lTile + 16), 8, lTile, lTile);
    fLabelTeachingTools->move(fLayoutTeacherView->x(), cTreeTop - 40);

    // The list of modes
    tListBox& lList = *fListBoxTrainingMode;
    const int lRows = lList.Count();
    fSkinButtonMoreCourses->setVisible(lRows > 0 && !lList.isHidden());
    // Without rows the division below has no divisor. The hint is still placed, as the help button
    // may have moved.
    if (lRows == 0) {
        PlaceAnyQuestions();
        return;
    }
    const int lTop = fTreeViewLesson->y();
    const int lBottom = lHeight - cRowHeightMax - 3 - (lSwitch ? cRowHeightMax : 0);
    // On a page 800 high with the tree at 136 and no switch, 573 remain for the rows. Ten rows get
    // 57 each. Five would get 114 and are held at 88; a fifth of the 133 left over goes above the
    // list, which then starts at 162.
    int lRowHeight = (lBottom - lTop) / lRows;
    int lListTop = lTop;
    if (lRowHeight > cRowHeightMax) {
        lRowHeight = cRowHeightMax;
        lListTop = lTop + static_cast<int>((lBottom - lTop - lRows * cRowHeightMax) * 0.2);
    }
    // A page 1200 wide puts the list at 370 and makes it 750 wide, which leaves 80 at the right.
    const int lListX = static_cast<int>(lWidth * 0.4 - 110);
    const int lListWidth = std::min(lWidth - lListX - 80, 1000);
    // Rows of 60 and more keep the size 35. Below that, font, margin and button shrink in step: a
    // row of 57 gives 33.25, a scale of 0.95 and a left margin of 63.
    const double lFontSize = lRowHeight < 60 ? lRowHeight / 60.0 * 35 : 35;
    const double lScale = lFontSize / 35;
    for (tListBoxItem* lItem : lList.Items()) {
        // The cast needs no test, because DoUpdateModeList fills this list and makes rows of this
        // type only.
        auto* lRow = static_cast<tListBoxItemModeList*>(lItem);
        lRow->SetHeight(lRowHeight);
        lRow->SetFontSize(lFontSize);
        lRow->SetTextMargins({static_cast<int>(16 + 50 * lScale), 0, 8, 0});
        if (tCtrlSkinBtnIcon* lButton = lRow->CustomButton()) {
            // The bin's button takes the rest of the row behind the title. In a list 750 wide, at
            // full scale, a title of 300 leaves 374. A title of 700 would leave less than nothing,
            // and then the row's height is the width.
            const int lTextWidth = QFontMetrics(TitleFont(lFontSize).ToQFont()).horizontalAdvance(lRow->Text());
            if (lTextWidth > 0)
                lButton->setFixedWidth(
                    std::max(lRowHeight,
                             lListWidth - (lRow->TextMargins().left() + static_cast<int>(10 * lScale) + lTextWidth)));
            lRow->SetCustomButtonScale(lScale);
        }
    }
    lList.SetItemHeight(lRowHeight);
    lList.setGeometry(lListX, lListTop, lListWidth, lRows * lRowHeight + 2);
    // Lower rows shift the button to the right: rows of 88 leave it flush with the list, rows of
    // 44 move it by 8.
    fSkinButtonMoreCourses->setGeometry(static_cast<int>(lListX + (88.0 / lRowHeight - 1) * 8),
                                        lListTop + lRows * lRowHeight, 240, 40);
    PlaceAnyQuestions();
}

// Places the whole page of an entry and shortens the titles to the room they have. It has to run
// when the size or a title changes, and works on a hidden page as well. It leaves the height of
// the description alone.
void tHomeScreenFrame::LayoutLessonChoice()
{
    const int lWidth = fLayoutLessonChoice->width();
    const int lHeight = fLayoutLessonChoice->height();
    if (lWidth <= 0 || lHeight <= 0)
        return;
    const int lMargin = lWidth >= 1200 ? 64 : 40;
    fSkinButtonBack->move(16, 16);
    fSkinButtonHelp->move(lWidth - 16 - fSkinButtonHelp->width(), 16);

    // The titles, with the course icon left and the info button right of the centred text.
    // The page may still be hidden while it is laid out for the entry that opens it.
    const bool lHasModeTitle = !fLabelSelectedMode->isHidden();
    // With the small line above, that line takes 12 to 36 and the title starts at 36. Without it
    // the title starts at 22.
    const int lTitleTop = lHasModeTitle ? 12 : 22;
    if (lHasModeTitle) {
        fLabelSelectedMode->setGeometry(80, lTitleTop, lWidth - 160, 24);
        fLabelSelectedMode->setText(QFontMetrics(fLabelSelectedMode->font())
                                        .elidedText(fSelectedModeTitle, Qt::ElideRight, fLabelSelectedMode->width()));
    }
    const int lTitleY = lTitleTop + (lHasModeTitle ? 24 : 0);
    const QFont lTitleFont = fLabelCourseTitle->font();
    const QFontMetrics lMetrics(lTitleFont);
    const int lTextHeight = lMetrics.height();
    // The text stays centred on the page, so each side keeps the room of the wider of the back and help buttons, a
    // gap, and the wider of the course icon and the info button.
    constexpr int cGap = 8;
    const int lButtonSide = std::max(fSkinButtonBack->geometry().right() + 1, lWidth - fSkinButtonHelp->x());
    const int lBesideText = cGap + std::max(lTextHeight, fButtonCourseDescription->width());
    // If the buttons reach 64 in from both edges and the title is 36 high, each side needs 64 + 8
    // + 44 = 116, and a page 1200 wide leaves 968 for the text. On a very narrow page it is 0 and
    // not negative.
    const int lMaxText = std::max(0, lWidth - 2 * (lButtonSide + cGap + lBesideText));
    const QString lTitle = lMetrics.elidedText(fCourseTitle, Qt::ElideRight, lMaxText);
    // The label gets the shortened text while fCourseTitle keeps the full one, so a wider page
    // brings the rest back. The tooltip offers the full title only when something was cut off.
    fLabelCourseTitle->setText(lTitle);
    fLabelCourseTitle->setToolTip(lTitle == fCourseTitle ? QString() : fCourseTitle);
    const int lTextWidth = lMetrics.horizontalAdvance(lTitle);
    const int lTextX = (lWidth - lTextWidth) / 2;
    fLabelCourseTitle->setGeometry(lTextX - 2, lTitleY, lTextWidth + 4, lTextHeight);
    // A square as high as the title's text, right in front of it. The picture was made for 40 and
    // is scaled to this size as it is drawn.
    fImageCourseIcon->setGeometry(lTextX - 8 - lTextHeight, lTitleY, lTextHeight, lTextHeight);
    fImageCourseIcon->setScaledContents(true);
    fButtonCourseDescription->move(lTextX + lTextWidth + 8,
                                   lTitleY + (lTextHeight - fButtonCourseDescription->height()) / 2);
    fLabelNextUp->setGeometry(80, lTitleY + lTextHeight, lWidth - 160, 20);

    // Normally 100. A title at 36 with a text 36 high asks for only 80, so just a taller title
    // moves the caption and the lists down.
    const int lStepTop = std::max(cTreeTop - 40, lTitleY + lTextHeight + 8);
    fLabelActivity->setGeometry(lMargin, lStepTop, lWidth - 2 * lMargin, 32);
    const int lListTop = lStepTop + 36;
    const int lBottomTop = lHeight - cBottomBar;
    // On a page 800 high, with the caption at 100, the list starts at 136 and is 560 high, ending
    // 8 above the bottom bar. Both lists get the same place, as only one of them shows at a time.
    const QRect lList(lMargin, lListTop, lWidth - 2 * lMargin, lBottomTop - lListTop - 8);
    fTreeViewLesson->setGeometry(lList);
    fCollectionActivity->setGeometry(lList);
    fTreeViewLesson->header()->resizeSection(cPassStateColumn, 150);

    const int lButtonHeight = 60;
    const int lButtonY = lBottomTop + (cBottomBar - lButtonHeight) / 2;
    for (auto [lButton, lHead, lText] :
         {std::tuple{fButtonActivity, fLabelSelectedActivityHead, fLabelSelectedActivity},
          std::tuple{fButtonLesson, fLabelSelectedLessonHead, fLabelSelectedLesson}}) {
        // The 240 are the 200 of Begin and a gap of 40. On a page 700 wide with margins of 40 the
        // button is 380 wide and ends at 420, and Begin starts at 460.
        const int lButtonWidth = std::min(420, lWidth - 2 * lMargin - 240);
        lButton->setGeometry(lMargin, lButtonY, lButtonWidth, lButtonHeight);
        lHead->setGeometry(16, 6, lButtonWidth - 60, 18);
        lText->setGeometry(16, 24, lButtonWidth - 60, 28);
        lText->setText(QFontMetrics(lText->font()).elidedText(lText->text(), Qt::ElideRight, lButtonWidth - 60));
        // The symbol is not kept in a member and is found by the name given to it in
        // CreateLessonChoicePage, so the names in both places have to agree.
        if (auto* lSymbol =
                lButton->findChild<QLabel*>(lButton == fButtonActivity ? "Label_SwitchSymbol2" : "Label_SwitchSymbol1"))
            lSymbol->setGeometry(lButtonWidth - 44, 0, 36, lButtonHeight);
    }
    fButtonBegin->setGeometry(lWidth - lMargin - 200, lButtonY, 200, lButtonHeight);
    fAniIndicatorBegin->setGeometry(8, (lButtonHeight - 32) / 2, 32, 32);

    // The description hangs below its button.
    const int lCalloutWidth = std::min(560, lWidth - 32);
    // Starts 16 left of the button but keeps 16 from both edges: on a page 1200 wide with the
    // button at 900 it is 624 and not 884. The width above is at most the page less 32, so the
    // upper limit cannot fall below the lower one, as clamp requires.
    const int lCalloutX = std::clamp(fButtonCourseDescription->x() - 16, 16, lWidth - 16 - lCalloutWidth);
    fCalloutCourseDescription->setGeometry(lCalloutX,
                                           fButtonCourseDescription->y() + fButtonCourseDescription->height() + 5,
                                           lCalloutWidth, fCalloutCourseDescription->height());
}

void tHomeScreenFrame::mousePressEvent(QMouseEvent* aEvent)
{
    ShowCourseDescription(false);
    QWidget::mousePressEvent(aEvent);
}

// Tells whether the pointer is on the info button, on the description, or on the way between them.
// Without that way, the description would close while the user moves from the button down to the
// text.
bool tHomeScreenFrame::PointerOnCourseDescription(QPointF aGlobal) const
{
    // Button and description are both children of this page, so its coordinates suit the geometry
    // of both.
    const QPoint lAt = fLayoutLessonChoice->mapFromGlobal(aGlobal).toPoint();
    const QRect lButton = fButtonCourseDescription->geometry();
    const QRect lCallout = fCalloutCourseDescription->geometry();
    // The gap under the button, which the pointer crosses on its way to the text.
    const QRect lBridge = QRect(lButton.bottomLeft(), QPoint(lButton.right(), lCallout.top())).normalized();
    return lButton.contains(lAt) || lCallout.contains(lAt) || lBridge.contains(lAt);
}

// Watches the events of the application while the description is open and decides when it closes.
// True means that the event is used up, which happens for Escape alone; moves and presses still
// reach the widget they were meant for.
bool tHomeScreenFrame::FollowCourseDescriptionPointer(QObject* aObject, QEvent* aEvent)
{
    const auto* lWidget = qobject_cast<const QWidget*>(aObject);
    // The filter also gets events of other windows and of objects that are no widgets, which do
    // not concern the description. The test for null covers events that arrive while the
    // constructor is still building the pages.
    if (!fCalloutCourseDescription || !fCalloutCourseDescription->isVisible() || !lWidget
        || lWidget->window() != window())
        return false;
    switch (aEvent->type()) {
    // Leaving closes the description only after the pointer has been on it. One that opened by
    // itself, away from the pointer, thus stays until it has been visited, pressed beside or
    // dismissed by a key.
    case QEvent::MouseMove:
        if (PointerOnCourseDescription(static_cast<QMouseEvent*>(aEvent)->globalPosition()))
            fCourseDescriptionPointed = true;
        else if (fCourseDescriptionPointed)
            ShowCourseDescription(false);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press on the button is left to its click, which closes what is open.
        if (PointerOnCourseDescription(static_cast<QMouseEvent*>(aEvent)->globalPosition()))
            fCourseDescriptionPointed = true;
        else
            ShowCourseDescription(false);
        return false;
    // Beyond the window's edge there are no more moves to go by, so the window's own Leave takes
    // their place. Leave events of the widgets inside come at every step across the page and are
    // passed over.
    case QEvent::Leave:
        if (lWidget == window() && fCourseDescriptionPointed)
            ShowCourseDescription(false);
        return false;
    case QEvent::KeyPress: {
        // Escape is the description's only while the keyboard is on the home screen and no help lies over it.
        const QWidget* lFocus = QApplication::focusWidget();
        if (static_cast<QKeyEvent*>(aEvent)->key() != Qt::Key_Escape || tInfoLayerFrame::IsShown()
            || (lFocus && lFocus != window() && !isAncestorOf(lFocus)))
            return false;
        ShowCourseDescription(false);
        return true;
    }
    default: return false;
    }
}

// Serves the filters on single widgets and the one on the application. While the description is
// open, an event of a filtered widget can come by twice, once for each, so what is done here has
// to bear being repeated.
bool tHomeScreenFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (FollowCourseDescriptionPointer(aObject, aEvent))
        return true;
    const QEvent::Type lType = aEvent->type();
    if (lType == QEvent::MouseButtonPress) {
        if (aObject == fRectangleCloudPopup) {
            // Takes the same way as a login that closes itself, so the shield comes down and the
            // main window is told. The press is used up here.
            DoShowWindowAction(tWindowShowing::wsCloudLogin, false);
            return true;
        }
        // A press puts the hint away early. The timer's next firing then finds it hidden, and
        // hiding it again changes nothing.
        if (aObject == fLayoutAnyQuestions)
            fLayoutAnyQuestions->hide();
        if (aObject == fLayoutTrainingMode || aObject == fLayoutLessonChoice)
            ShowCourseDescription(false);
    }
    if (lType == QEvent::FocusIn && aObject == fListBoxTrainingMode)
        MarkCourseForTheKeyboard();
    // The mark goes with the keyboard, so that no course shows chosen once the user is elsewhere on the page; a layer
    // that takes the keyboard for a while, the help or a menu, leaves it where it was.
    if (lType == QEvent::FocusOut && aObject == fListBoxTrainingMode
        && IsAnyOf(static_cast<QFocusEvent*>(aEvent)->reason(), Qt::TabFocusReason, Qt::BacktabFocusReason,
                   Qt::MouseFocusReason))
        fListBoxTrainingMode->SetSelected(nullptr);
    if (lType == QEvent::Enter || lType == QEvent::Leave)
        for (auto [lButton, lLabel] : {std::pair{fButtonSettings, fLabelSettings},
                                       std::pair{fButtonResults, fLabelResults}, std::pair{fButtonHelp, fLabelHelp}})
            if (aObject == lButton)
                lLabel->setVisible(lType == QEvent::Enter);
    return QWidget::eventFilter(aObject, aEvent);
}

} // namespace velkora
