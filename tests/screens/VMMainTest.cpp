/*
 * Checks what the main window's model says about the screen in view, its background image and
 * question results, and how a window's position is stored and restored. The model tests collect
 * the OnScreenChanged reports in a list and read both that list and the model. The progress tests
 * build a kernel, feed the selected exercise's statistics and ask a fresh tVMMain for the text.
 * The position tests pass real widgets or plain rectangles through the store and restore
 * functions.
 */
#include "screens/main/VMMain.h"

#include "dialogs/Forms.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/list/ExerciseList.h"
#include "kernel/Kernel.h"
#include "screens/main/WindowPosition.h"
#include "support/screens/ScreensTest.h"
#include "users/settings/FileSettings.h"

#include <random>

namespace velkora {
namespace {

using enum tWindowShowing;
using enum tWindowShowingCategory;

// The arguments of one OnScreenChanged call.
struct tChange {
    tWindowShowing Current;
    tWindowShowing Previous;
    QString Details;
};

class VMMain : public testing::Test {
protected:
    VMMain()
    {
        // Adds one entry per report, so a test can count reports as well as read the latest; an
        // unchanged count proves that nothing was reported.
        fModel.OnScreenChanged = [this](tWindowShowing aCurrent, tWindowShowing aPrevious, const QString& aDetails) {
            fChanges.push_back({aCurrent, aPrevious, aDetails});
        };
    }

    tVMMain fModel;
    std::vector<tChange> fChanges;
};

TEST_F(VMMain, TheMainScreenIsHomeUntilAnotherIsRecordedAndNoneStaysHome)
{
    EXPECT_EQ(fModel.WindowShowingMain(), wsHome);
    fModel.SetWindowShowingMain(wsExercise);
    // wsNone clears the recorded screen instead of leaving wsExercise in place, and home is the
    // fallback.
    fModel.SetWindowShowingMain(wsNone);
    EXPECT_EQ(fModel.WindowShowingMain(), wsHome);
    EXPECT_EQ(fModel.Showing(wscMain), wsHome);
}

TEST_F(VMMain, APopupBecomesWhatTheUserSeesAndItsEndIsReportedWithItAsPrevious)
{
    fModel.SetWindowShowingMain(wsExercise);
    fModel.SetWindowShowing(wsMicrophoneWizard, true);
    // One report for the exercise and one for the popup over it.
    ASSERT_EQ(fChanges.size(), 2U);
    EXPECT_EQ(fChanges.back().Current, wsMicrophoneWizard);
    EXPECT_EQ(fModel.ScreenDescription(), "MicWizard");
    EXPECT_EQ(fChanges.back().Details, "MicWizard - Popup:MicWizard;Previous:Exercise");

    fModel.SetWindowShowing(wsMicrophoneWizard, false);
    EXPECT_EQ(fChanges.back().Current, wsExercise);
    EXPECT_EQ(fChanges.back().Previous, wsMicrophoneWizard);

    // An overlay leaves Current at wsExercise, so the change shows only in the count and in the
    // details.
    const std::size_t lBefore = fChanges.size();
    fModel.SetWindowShowing(wsHelpOverlay, true);
    ASSERT_EQ(fChanges.size(), lBefore + 1) << "the overlay alone is a change";
    EXPECT_EQ(fChanges.back().Current, wsExercise);
    EXPECT_EQ(fChanges.back().Details, "Exercise - Overlay:Help;Previous:Exercise");
    fModel.SetWindowShowing(wsHelpOverlay, true);
    EXPECT_EQ(fChanges.size(), lBefore + 1) << "recording the same again is none";
}

TEST_F(VMMain, AHomeViewShowsOnlyOnTheHomeScreenAndAModalWindowWinsOverAll)
{
    fModel.SetWindowShowing(wsTeacherView, true);
    EXPECT_EQ(fModel.Showing(wscCurrent), wsTeacherView);
    fModel.SetWindowShowingMain(wsResults);
    EXPECT_EQ(fModel.Showing(wscCurrent), wsResults);
    // The login is not ended before the library is recorded. Both are on at once, over the
    // results, and the model has to rank them.
    fModel.SetWindowShowing(wsCloudLogin, true);
    fModel.SetWindowShowing(wsMusicLibrary, true);
    EXPECT_EQ(fModel.Showing(wscCurrent), wsMusicLibrary);
}

TEST(VMMainBackground, TheImageCoversTheClientAreaCutEquallyOnBothSides)
{
    // The larger of the two scales is taken: 1600/400 is 4 and 900/300 is 3, so the image becomes
    // 1600 by 1200. The 300 too many are halved, which puts the top at -150.
    const QRectF lWide = tVMMain::CalcBackgroundImageBounds(1600, 900, 400, 300);
    EXPECT_DOUBLE_EQ(lWide.width(), 1600);
    EXPECT_DOUBLE_EQ(lWide.height(), 1200);
    EXPECT_DOUBLE_EQ(lWide.top(), -150);
    EXPECT_DOUBLE_EQ(lWide.left(), 0);
    // Here the height decides: 900/900 is 1 against 600/1600, so the image stays 1600 wide and its
    // left is (600 - 1600) / 2 = -500.
    const QRectF lTall = tVMMain::CalcBackgroundImageBounds(600, 900, 1600, 900);
    EXPECT_DOUBLE_EQ(lTall.height(), 900);
    EXPECT_DOUBLE_EQ(lTall.left(), (600 - lTall.width()) / 2);
    EXPECT_LT(lTall.left(), 0);
}

class VMMainProgress : public test::tControlsTest {};

TEST_F(VMMainProgress, BeforeTheFirstQuestionTheToolbarCountsTheLessonsQuestionsInWords)
{
    gVelKernel = std::make_unique<tVelKernel>();
    // The model reads the statistics of the selected exercise, so the selection comes before the
    // values are set.
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(tExerciseID::excIntvalId));
    tExerciseStatistics& lStats = gVelKernel->Exercises().Selected()->Stats();
    for (const auto& [lCount, lText] : {std::pair{1, "1 question"}, {12, "12 questions"}}) {
        lStats.SetLessonValues(lCount, 0, 90, 50, {});
        EXPECT_EQ(tVMMain().GetQuestionResultShort(), lText);
    }
    gVelKernel.reset();
}

TEST_F(VMMainProgress, TheLastResultIsAVerdictForEveryExercise)
{
    gVelKernel = std::make_unique<tVelKernel>();
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(tExerciseID::excChordId));
    tExerciseStatistics& lStats = gVelKernel->Exercises().Selected()->Stats();
    lStats.SetLessonValues(5, 0, 90, 50, {});
    // A question is open but unanswered, hence the "?" below.
    lStats.QuestionIsNowAsked(false);
    EXPECT_EQ(tVMMain().GetLastResultStr(), "?");
    // Each round answers the open question, reads its verdict and only then asks the next, so the
    // number in the label goes from 1 to 2.
    for (const auto& [lScore, lText] : {std::pair{0.F, "Question 1: Wrong"}, {100.F, "Question 2: Correct"}}) {
        lStats.QuestionIsNowAnswered(1, 1, lScore);
        EXPECT_EQ(tVMMain().GetLabelQuestionXresult(), lText);
        lStats.QuestionIsNowAsked(false);
    }
    gVelKernel.reset();
}

class WindowPosition : public test::tControlsTest {};

TEST_F(WindowPosition, AWindowReturnsWhereItWasAndAPositionNeverStoredChangesNothing)
{
    QWidget lWindow;
    lWindow.setGeometry(40, 50, 700, 500);
    tWindowPosition lPosition;
    // Nothing has been stored in lPosition yet, so this must leave the window alone.
    SetToForm(lPosition, lWindow);
    EXPECT_EQ(lWindow.geometry(), QRect(40, 50, 700, 500));
    GetFromForm(lPosition, lWindow);
    EXPECT_TRUE(lPosition.IsSet());
    EXPECT_FALSE(lPosition.Maximized);

    QWidget lOther;
    lOther.setGeometry(0, 0, 300, 200);
    SetToForm(lPosition, lOther);
    EXPECT_EQ(lOther.size(), QSize(700, 500));
}

// A window that was not maximised comes back as it was, also over one that is; one that was comes back so.
TEST_F(WindowPosition, AWindowComesBackMaximisedOnlyWhenItWas)
{
    QWidget lWindow;
    lWindow.setGeometry(40, 50, 700, 500);
    lWindow.show();
    // Taken before maximising, so that it can be applied to the maximised window further down.
    tWindowPosition lNormal;
    GetFromForm(lNormal, lWindow);
    lWindow.showMaximized();
    tWindowPosition lMaximised;
    GetFromForm(lMaximised, lWindow);
    ASSERT_TRUE(lMaximised.Maximized);
    EXPECT_EQ(lMaximised.Bounds, lNormal.Bounds) << "the bounds it comes back to";

    SetToForm(lNormal, lWindow);
    EXPECT_FALSE(lWindow.isMaximized());
    EXPECT_EQ(lWindow.size(), QSize(700, 500));
    SetToForm(lMaximised, lWindow);
    EXPECT_TRUE(lWindow.isMaximized());
}

// The frame is kept on the desktop, not the client area inside it, so that the title bar never goes beyond the top
// and the window never comes back filling the screen without one, as if maximised with no way back.
TEST_F(WindowPosition, TheFrameStaysOnTheDesktopWithItsTitleBar)
{
    // Left 1, top 20, right 1 and bottom 1: a frame adds 2 to the width and 21 to the height.
    const QMargins lFrame(1, 20, 1, 1);
    const struct {
        const char* Case;
        // The position is the frame's corner, the size that of the client area. A 700 by 500
        // window has a frame of 702 by 521, so on 1440 by 900 it can start at 738, 379 at most. On
        // a screen of 972 by 643 the client area shrinks to 970 by 622.
        QRect Stored, Available, Placed;
    } cCases[] = {
        {"where it was", {100, 80, 700, 500}, {0, 0, 1440, 900}, {100, 80, 700, 500}},
        {"as large as a small screen", {1, 20, 972, 643}, {0, 0, 972, 643}, {0, 0, 970, 622}},
        {"below a panel at the top", {0, 0, 972, 643}, {0, 30, 1440, 870}, {0, 30, 972, 643}},
        {"off the bottom right", {1200, 800, 700, 500}, {0, 0, 1440, 900}, {738, 379, 700, 500}},
        {"off the top left", {-300, -100, 700, 500}, {0, 0, 1440, 900}, {0, 0, 700, 500}},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(KeepFrameWithin(lCase.Stored, lCase.Available, lFrame), lCase.Placed) << lCase.Case;

    // For any stored place, desktop and frame, the frame lies within the desktop when it fits there, and its top
    // left corner, where the title bar starts, always does.
    std::mt19937 lRandom(44);
    // The generator has a fixed seed, so a failing run number points to the same rectangles next
    // time.
    const auto lAny = [&](int aLow, int aHigh) { return std::uniform_int_distribution(aLow, aHigh)(lRandom); };
    for (int lRun = 0; lRun < 2000; ++lRun) {
        const QRect lAvailable(lAny(-2000, 2000), lAny(-2000, 2000), lAny(1, 3000), lAny(1, 3000));
        const QMargins lMargins(lAny(0, 8), lAny(0, 40), lAny(0, 8), lAny(0, 8));
        const QRect lStored(lAny(-100'000, 100'000), lAny(-100'000, 100'000), lAny(1, 5000), lAny(1, 5000));
        const QRect lPlaced = KeepFrameWithin(lStored, lAvailable, lMargins);
        ASSERT_TRUE(lAvailable.contains(lPlaced.topLeft())) << lRun;
        ASSERT_FALSE(lPlaced.isEmpty()) << lRun;
        // marginsAdded moves the corner out by the left and top margins; the translation moves it
        // back, which leaves the whole frame starting at lPlaced's corner.
        const QRect lOuter = lPlaced.marginsAdded(lMargins).translated(lMargins.left(), lMargins.top());
        // With a desktop no larger than the margins there is no room for a client area, so
        // containment is asked for only beyond that.
        if (lAvailable.width() > lMargins.left() + lMargins.right()
            && lAvailable.height() > lMargins.top() + lMargins.bottom()) {
            ASSERT_TRUE(lAvailable.contains(lOuter)) << lRun;
            ASSERT_LE(lPlaced.width(), lStored.width());
        }
    }
}

} // namespace
} // namespace velkora
