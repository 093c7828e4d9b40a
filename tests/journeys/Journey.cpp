/*
 * Runs the whole program inside the test process and drives it as a user does, by pointer, wheel
 * and keys. The constructor starts it and the destructor stops it; in between, the helpers walk
 * from the home screen through the setup to a running exercise. They act through Click and wait
 * with Until, which lets time pass and ends the animations, since a target that is still sliding
 * or hidden would be missed. A failed ASSERT leaves only the helper it stands in, so a caller that
 * must not go on checks HasFatalFailure.
 */
#include "journeys/Journey.h"

#include "controls/collection/Collection.h"
#include "controls/lists/ListBox.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Random.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/toolbar/NoteToolbar.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "music/labels/Label.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/Startup.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "support/Files.h"
#include "support/Time.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <span>

namespace velkora::test {

namespace {

// Another value gives every journey other questions, and some accept only certain ones: the
// written rhythm fails on a tied note, for example.
constexpr std::uint32_t cJourneySeed = 1680;

/// Keeps the window from learning that it became active.
class tNoActivation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        // True swallows the event. Everything else goes to the base class, which lets it through
        // to the window.
        return aEvent->type() == QEvent::WindowActivate || QObject::eventFilter(aWatched, aEvent);
    }
};

} // namespace

// The fake devices are members, so they exist before this start and outlive the stop in the
// destructor. fDesktopActivates is still true here: a test that sets it to false sees the effect
// only after Restart.
tJourney::tJourney()
{
    Start();
}

tJourney::~tJourney()
{
    Stop();
}

void tJourney::Start()
{
    ClearTerminateRequest();
    ProjectfileBeforeCreate();
    gInstArtwork = std::make_unique<tInstArtwork>();
    StartScreens();
    fWindow = std::make_unique<tMainForm>();
    fExerciseScreen = CreateExerciseScreen(*fWindow);
    fWindow->resize(972, 643);
    // Installed before the window is first shown, so that the first activation is caught too. The
    // window owns the filter and deletes it.
    if (!fDesktopActivates)
        fWindow->installEventFilter(new tNoActivation(fWindow.get()));
    // As the executable does: the window shows once the user is logged in, and then logs a remembered cloud account
    // in.
    ProjectFileAfterCreate();
    ShowActive(*fWindow);
    // The start seeds the questions by chance; a journey asks the same ones on every run.
    SeedRandom(cJourneySeed);
    Settle();
}

void tJourney::Stop()
{
    // Without a window there is nothing to stop, so a second call, such as the destructor's after
    // a test's own Stop, does nothing.
    if (!fWindow)
        return;
    // The window is closed while its screens still exist. The exercise screen was created on the
    // window and goes before it; the artwork was there before the window and goes after it.
    fWindow->close();
    fExerciseScreen.reset();
    fWindow.reset();
    Settle();
    gInstArtwork.reset();
    ProjectfileAfterRun();
    StopScreens();
}

// Destroys the window and the screens, so references from Window, ExerciseScreen, Home or Exercise
// must be fetched again afterwards. Start also seeds again, and the questions begin anew.
void tJourney::Restart()
{
    Stop();
    Start();
}

tHomeScreenFrame& tJourney::Home() const
{
    auto* lFrame = fWindow->findChild<tHomeScreenFrame*>("Layout_Main");
    Check(lFrame, "tJourney.Home: no home screen");
    return *lFrame;
}

tExcBase& tJourney::Exercise() const
{
    tExcBase* lExercise = gVelKernel->Exercises().Selected();
    Check(lExercise, "tJourney.Exercise: none is selected");
    return *lExercise;
}

void tJourney::ChooseEntry(int aIndex)
{
    tListBox& lEntries = Home().ListBoxTrainingMode();
    // The home screen shows the lessons or activities where the student left them: Back returns to the courses.
    if (!lEntries.isVisible()) {
        auto* lBack = Home().findChild<QWidget*>("SkinButton_Back");
        ASSERT_TRUE(lBack);
        Click(*lBack);
        ASSERT_TRUE(Until([&] { return lEntries.isVisible(); }));
    }
    ASSERT_TRUE(aIndex >= 0 && aIndex < lEntries.Count()) << "no entry " << aIndex;
    const QRect lRow = lEntries.Item(aIndex).Bounds();
    // The list is not scrolled here: a row whose middle lies outside the viewport fails instead of
    // being clicked at a point that is not shown.
    ASSERT_TRUE(lEntries.viewport()->rect().contains(lRow.center())) << "entry " << aIndex << " is out of view";
    Click(*lEntries.viewport(), lRow.center());
    ASSERT_TRUE(Until([&] {
        // An entry opens either the activities or a lesson tree, and one of them showing is
        // enough. The cast calls QWidget's own isVisible.
        return Home().CollectionActivity().isVisible() || static_cast<QWidget&>(Home().TreeViewLesson()).isVisible();
    }));
}

void tJourney::ChooseCustomised()
{
    ChooseEntry(Home().ListBoxTrainingMode().Count() - 1);
}

void tJourney::ChooseKind(tExerciseID aKind)
{
    tCtrlCollection& lTiles = Home().CollectionActivity();
    ASSERT_TRUE(Until([&] { return lTiles.isVisible(); }));
    // Which tile holds which kind is the home screen's to say; the user reads it from the tile.
    int lSection = 0;
    int lItem = -1;
    const tVMHomeScreen& lModel = Home().Model();
    // The section is counted up once more after the tile is found, which the decrement below takes
    // back: a tile in section 1 ends the loop at 2.
    for (; lSection < lModel.GetActivitySectionCount() && lItem < 0; ++lSection) {
        const tActivitySection lActivities = lModel.GetActivitySection(lSection);
        // Just the first ActivityCount entries of the section are searched.
        lItem = IndexIn(std::span(lActivities.Activities.data(), static_cast<std::size_t>(lActivities.ActivityCount)),
                        aKind);
    }
    ASSERT_GE(lItem, 0) << "no tile";
    --lSection;
    // Computed anew at each call, because the wheel changes the scroll value: a tile centred at
    // 700 in the content stands at 400 once 300 are scrolled.
    const auto lTile = [&] {
        return lTiles.Sections()[static_cast<std::size_t>(lSection)]
            .Items[static_cast<std::size_t>(lItem)]
            .Bounds.ToQRect()
            .translated(0, -lTiles.ScrollValue());
    };
    for (int lTurn = 0; lTurn < 50 && !lTiles.rect().contains(lTile().center()); ++lTurn) {
        const QPoint lMiddle = lTiles.rect().center();
        // One notch of the wheel, 120 in Qt: positive turns up to a tile above the view, negative
        // turns down to one below.
        const int lDelta = (lTile().center().y() < 0 ? 1 : -1) * QWheelEvent::DefaultDeltasPerStep;
        QWheelEvent lWheel(lMiddle, lTiles.mapToGlobal(lMiddle), {}, {0, lDelta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                           false);
        QApplication::sendEvent(&lTiles, &lWheel);
        Settle();
    }
    ASSERT_TRUE(lTiles.rect().contains(lTile().center())) << "the tile never came into view";
    Click(lTiles, lTile().center());
    ASSERT_EQ(lTiles.SelectedSection(), lSection);
    ASSERT_EQ(lTiles.SelectedItem(), lItem);
}

void tJourney::BeginCustomised(tExerciseID aKind)
{
    ChooseCustomised();
    ChooseKind(aKind);
    Click(Home().ButtonBegin());
    // Asked again at each use, as the frame in the drop-down changes while the window moves on; it
    // is null while another frame is there.
    const auto lSetup = [&] { return DropDown<tExSetupMainFrame>(); };
    ASSERT_TRUE(Until([&] {
        return fWindow->GetWindowShowing() == tWindowShowing::wsExerciseSetup && lSetup()
               && fWindow->DropDown().y() == 0;
    }));
    auto* lBegin = lSetup()->MainPanel().findChild<QPushButton*>("Button_Begin");
    ASSERT_TRUE(lBegin);
    ASSERT_TRUE(Until([&] { return lBegin->isVisible(); }));
    Click(*lBegin);
    ASSERT_TRUE(Until([&] { return fWindow->GetWindowShowing() == tWindowShowing::wsExercise; }));
    ASSERT_EQ(Exercise().ExerciseID(), aKind);
}

// The condition is asked before the first step and once more on return, even after it held. It
// must therefore have no side effects and must not hold for one call only. The limit is 600 steps
// of 100 ms, a minute.
bool tJourney::Until(const std::function<bool()>& aCondition) const
{
    for (int lStep = 0; lStep < 600 && !aCondition(); ++lStep) {
        Advance(100);
        fWindow->FinishAnimations();
        Settle();
    }
    return aCondition();
}

void tJourney::Pause() const
{
    Advance(100);
    fWindow->FinishAnimations();
    Settle();
}

void tJourney::Press(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    // Chosen once, so that the release goes where the press went even if the press moves the
    // focus. A key that the focused widget ignores passes on to its parents. The events carry no
    // text, so they suit keys that act, not typing.
    QWidget* lTarget = QApplication::focusWidget() ? QApplication::focusWidget() : fWindow.get();
    for (const QEvent::Type lType : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent lEvent(lType, aKey, aModifiers);
        QApplication::sendEvent(lTarget, &lEvent);
    }
    Settle();
}

void tJourney::Click(QWidget& aWidget, QPoint aPoint)
{
    EXPECT_TRUE(aWidget.isVisible()) << aWidget.objectName().toStdString() << " is hidden";
    // The default (-1, -1) stands for the middle, so that very point cannot be clicked.
    const QPoint lPoint = aPoint == QPoint(-1, -1) ? aWidget.rect().center() : aPoint;
    MovePointer(aWidget, lPoint);
    QTest::mouseClick(&aWidget, Qt::LeftButton, {}, lPoint);
    Settle();
}

void tJourney::Picture(const QString& aName)
{
    // The smallest size comes last: the picture at double density below needs it, and the test
    // goes on at the size that Start gave the window.
    for (const QSize lSize : {QSize(1440, 900), QSize(972, 643)}) {
        fWindow->resize(lSize);
        fWindow->FinishAnimations();
        Settle();
        SavePicture(*fWindow, QString("screens/journeys/%1-%2x%3").arg(aName).arg(lSize.width()).arg(lSize.height()));
    }
    SavePicture(*fWindow, QString("screens/journeys/%1-972x643@2").arg(aName), 2);
}

void tJourney::ExpectStavesReadable() const
{
    tInstStaff& lStaff = ExerciseScreen().Staff();
    const tVoiceListQuestion* lVoices = Exercise().VoiceList();
    if (!lStaff.isVisible() || !lVoices)
        return;
    // Paints at once, where update would wait for the event loop, before any position is read.
    lStaff.repaint();
    const auto lOnScreen = [&](const tRect& aSheetRect) {
        return QRectF(lStaff.FromSheet(aSheetRect.TopLeft()), lStaff.FromSheet(aSheetRect.BottomRight()));
    };
    const auto lText = [](const QRectF& aRect) {
        return QString("%1,%2 %3x%4")
            .arg(aRect.x())
            .arg(aRect.y())
            .arg(aRect.width())
            .arg(aRect.height())
            .toStdString();
    };
    const QRectF lView = lOnScreen(lStaff.VisibleRect());
    // Grows to one rectangle around all visible tools, the gaps between them included. With none
    // visible it stays null and intersects nothing.
    QRectF lTools;
    for (const tNoteToolElement lTool : cAllNoteTools)
        if (const QWidget* lButton = ExerciseScreen().NoteToolbarControl().GetNoteToolButton(lTool);
            lButton && lButton->isVisible())
            lTools |= QRectF(lButton->geometry());
    if (lVoices->SheetParams().RowCount() == 1) {
        EXPECT_FALSE(lStaff.IsScrollbarVisible()) << "a scroll bar with nothing to scroll to";
    }
    for (int lIndex = 0; const auto& lStave : lVoices->SheetParams().Staves()) {
        SCOPED_TRACE("stave " + std::to_string(lIndex++));
        QRectF lShown = lOnScreen(lStave->GetRowRect(0));
        // Only the left edge is taken from the marking's rectangle; the other three stay those of
        // the first row.
        lShown.setLeft(lOnScreen(lStave->GetRowRectMarkingRect(0)).left());
        if (const tLabelStave* lLabel = lStave->StaveLabel()) {
            lShown |= lOnScreen(lLabel->LabelRect());
            EXPECT_GE(lOnScreen(lLabel->LabelRect()).height(), tInstStaff::cLeastTextSize)
                << "a label too small to read";
        }
        EXPECT_TRUE(lView.contains(lShown)) << lText(lShown) << " outside " << lText(lView);
        EXPECT_FALSE(lShown.intersects(lTools)) << lText(lShown) << " under " << lText(lTools);
    }
}

} // namespace velkora::test
