/*
 * Checks what the end of a lesson offers, first on the view model alone and then on the panel in
 * the main window. Statistics() makes a finished lesson from a list of scores; Prepare turns it,
 * the course and the lesson's position into callbacks, and the fixture keeps what they report. The
 * window tests open the panel with DoShowLessonFinish, let the animations end, and then either
 * prepare the frame's model anew or record the choice it closes with.
 */
#include "controls/buttons/SkinBtn.h"
#include "courses/model/Course.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Messages.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/main/MainForm.h"
#include "screens/messagebox/CustomMessageBoxFrame.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkora {
namespace {

using enum tNavigationOptionID;

/// Statistics of a lesson of `aAnswers` answers with these scores, at the levels 50 and 90.
tExerciseStatistics Statistics(const std::vector<float>& aScores)
{
    tExerciseStatistics lStatistics(tExerciseID::excIntvalId, true);
    lStatistics.SetLessonValues(static_cast<int>(aScores.size()), 0, 90, 50, {});
    int lQuestion = 0;
    for (const float lScore : aScores) {
        // Each question is announced before it is answered, and the answers are numbered from 1.
        // The number of questions equals the number of scores, so the lesson is complete after the
        // loop.
        lStatistics.QuestionIsNowAsked(false);
        lStatistics.QuestionIsNowAnswered(++lQuestion, 0, lScore);
    }
    return lStatistics;
}

// What the model last said of one option. The defaults also stand for an option it never
// mentioned, since looking that up in the map creates an entry with them.
struct tOffer {
    bool Visible = false;
    QString Text;
};

class LessonFinish : public test::tScreensTest {
protected:
    LessonFinish()
    {
        fModel.OnNavOptionConfig = [this](tNavigationOptionID aOption, bool aVisible, bool aEnabled,
                                          const QString& aText, const QString&) {
            // An option counts as offered only if it is both visible and enabled; a greyed one is
            // recorded as not visible.
            fOffers[aOption] = {aVisible && aEnabled, aText};
        };
        fModel.OnLessonFinishConfig = [this](const tExerciseStatistics&, tNavigationOptionID aSuggested,
                                             const QString& aHeader, const QString& aAdvice) {
            fSuggested = aSuggested;
            fHeader = aHeader;
            fAdvice = aAdvice;
        };
    }

    // With a single question the score is also the lesson's average. The callbacks have run when
    // this returns, so tests read the fields straight after it.
    void Finish(float aScore, tModuleNLesson aPosition)
    {
        fModel.Prepare(Statistics({aScore}), fCourse.get(), aPosition);
    }

    test::tScopedCourses fCourses;
    // Two modules, of three and of two lessons. Positions count from 0, so {0, 2} ends the first
    // module and {1, 1} ends the course.
    tCoursePtr fCourse = test::MakeCourse({3, 2});
    tVMLessonFinish fModel;
    std::map<tNavigationOptionID, tOffer> fOffers;
    tNavigationOptionID fSuggested = noiBackClicked;
    QString fHeader;
    QString fAdvice;
};

TEST_F(LessonFinish, OffersWhatTheLessonsPlaceAndScoreAllow)
{
    struct tCase {
        const char* Name;
        float Score;
        tModuleNLesson Position;
        bool Previous;
        bool Next;
        tNavigationOptionID Suggested;
    };
    // The levels are 50 and 90. 95 passes and suggests going on; 70 lies between them, keeps Next
    // but suggests a repeat; 20 loses Next and suggests the previous lesson, or a repeat where
    // there is none. The last lesson has no Next even when passed.
    for (const tCase& lCase : {
             tCase{"passed in the middle", 95, {0, 1}, true, true, noiNextLesson},
             tCase{"first lesson failed", 20, {0, 0}, false, false, noiRepeat},
             tCase{"failed later", 20, {0, 2}, true, false, noiPreviousLesson},
             tCase{"below the pass mark", 70, {0, 1}, true, true, noiRepeat},
             tCase{"last of all passed", 95, {1, 1}, true, false, noiRepeat},
         }) {
        // Forgets the case before, so that an option this case does not report reads as not
        // offered.
        fOffers.clear();
        Finish(lCase.Score, lCase.Position);
        EXPECT_EQ(fOffers[noiPreviousLesson].Visible, lCase.Previous) << lCase.Name;
        EXPECT_EQ(fOffers[noiNextLesson].Visible, lCase.Next) << lCase.Name;
        EXPECT_TRUE(fOffers[noiRepeat].Visible) << lCase.Name;
        EXPECT_EQ(fSuggested, lCase.Suggested) << lCase.Name;
        EXPECT_FALSE(fAdvice.isEmpty()) << lCase.Name;
    }
    Finish(95, {0, 2});
    EXPECT_EQ(fOffers[noiNextLesson].Text, "Next module: M2") << "the last lesson of a module offers the next module";
    Finish(95, {1, 1});
    EXPECT_EQ(fHeader, "Congratulations, you finished the course!");
}

TEST_F(LessonFinish, AFallBackToTheLessonItselfOffersNoPreviousLesson)
{
    const tCourseLessonPtr& lLesson = fCourse->GetActiveModuleList().Module(0)->Lessons()[2];
    // The setting counts lessons from 0 and the text from 1: 0 gives "Back to lesson 1". Without
    // it the previous lesson would be lesson 2.
    lLesson->SetSettingInteger(lpFallBackLesson, 0);
    Finish(20, {0, 2});
    EXPECT_EQ(fOffers[noiPreviousLesson].Text, "Back to lesson 1") << "the fall-back lesson";
    // Index 2 is the very lesson that was failed, so falling back would lead nowhere new.
    lLesson->SetSettingInteger(lpFallBackLesson, 2);
    Finish(20, {0, 2});
    EXPECT_FALSE(fOffers[noiPreviousLesson].Visible);
}

TEST_F(LessonFinish, ACustomisedExerciseOffersARepeatAndTheSetup)
{
    // No course and no position: an exercise set up by the user. Even a full score then suggests
    // the setup, as there is no lesson to go on to.
    fModel.Prepare(Statistics({100}), nullptr, cNoLesson);
    EXPECT_FALSE(fOffers[noiPreviousLesson].Visible);
    EXPECT_FALSE(fOffers[noiNextLesson].Visible);
    EXPECT_EQ(fOffers[noiEditExerciseSetup].Text, "Change the exercise");
    EXPECT_EQ(fSuggested, noiEditExerciseSetup);
    std::vector<tNavigationOptionID> lClosed;
    fModel.OnCloseLessonFinish = [&](tNavigationOptionID aChoice) { lClosed.push_back(aChoice); };
    // Of these two clicks only one closes the panel, with the setup as its choice; the other ends
    // in the report expected below.
    fModel.DoNextLessonClicked();
    fModel.DoPreviousLessonClicked();
    test::ExpectReport("fLesson not assigned");
    EXPECT_EQ(lClosed, std::vector<tNavigationOptionID>{noiEditExerciseSetup});
}

/// What a finished panel looks like: the score's digits clear of the top edge, each button in its third of the row,
/// and the advice above them with room to spare.
void ExpectTidy(tLessonFinishFrame& aFrame, const std::string& aWhat)
{
    QWidget& lPanel = aFrame.MainPanel();
    // The first light pixel in the middle half of the panel is the top of the score's digits.
    const QImage lImage = lPanel.grab().toImage();
    int lInkTop = 0;
    const auto lLight = [&](int aY) {
        for (int lX = lImage.width() / 4; lX < lImage.width() * 3 / 4; ++lX)
            if (qGray(lImage.pixel(lX, aY)) > 200)
                return true;
        return false;
    };
    while (lInkTop < lImage.height() && !lLight(lInkTop))
        ++lInkTop;
    EXPECT_GE(lInkTop, 20) << aWhat << ": the score touches the top";
    QRect lRow;
    const int lRowWidth = aFrame.Button(noiRepeat).parentWidget()->width();
    // Three buttons and two gaps of 4: a row of 308 gives (308 - 8) / 3 = 100 each, at x 0, 104
    // and 208.
    const int lWidth = Round((lRowWidth - 8) / 3.0);
    for (int lSlot = 0; const tNavigationOptionID lOption : {noiPreviousLesson, noiRepeat, noiNextLesson}) {
        const QPushButton& lButton = aFrame.Button(lOption);
        // The slot moves on for a hidden button too, so the others keep their thirds and do not
        // close up.
        EXPECT_EQ(lButton.geometry(), QRect(lSlot++ * (lWidth + 4), 0, lWidth, 88)) << aWhat << ": a third of the row";
        if (!lButton.isHidden())
            lRow |= QRect(lButton.mapTo(&lPanel, QPoint(0, 0)), lButton.size());
    }
    ASSERT_FALSE(lRow.isEmpty()) << aWhat;
    EXPECT_GE(lRow.top() - aFrame.InfoText().geometry().bottom(), 16) << aWhat << ": the advice touches the buttons";
    EXPECT_GE(aFrame.InfoText().y(), aFrame.InfoHeader().geometry().bottom()) << aWhat;
}

TEST_F(LessonFinish, ThePanelShowsScoreStarsAndTheSuggestionAndFitsTheWindow)
{
    Window().ShowExerciseLayer(true);
    test::Advance(10);
    Window().FinishAnimations();
    Window().DoShowLessonFinish(Statistics({80, 90, 100}));
    Window().FinishAnimations();
    tLessonFinishFrame& lFrame = *tLessonFinishFrame::Instance();
    EXPECT_EQ(Window().DropDownFrame(), &lFrame);
    EXPECT_EQ(Window().GetWindowShowing(), tWindowShowing::wsLessonFinish);
    // The window passed on statistics only; preparing again adds the test's course and position.
    // The average is (80 + 90 + 100) / 3 = 90, which just reaches the upper level, so {0, 1} may
    // go on to lesson 3.
    lFrame.Model().Prepare(Statistics({80, 90, 100}), fCourse.get(), {0, 1});
    EXPECT_EQ(lFrame.PercentLabel().text(), "90 %");
    EXPECT_EQ(lFrame.StarRating(), 6);
    EXPECT_TRUE(Window().DropDownContentRect().contains(lFrame.MainPanel().geometry()))
        << "below the toolbar, within the smallest window";
    EXPECT_TRUE(lFrame.Button(noiNextLesson).isVisible());
    EXPECT_EQ(lFrame.Button(noiNextLesson).property("Caption").toString(), "Go on to lesson 3");
    test::SavePicture(Window(), "screens/lesson-finish-passed");
    ExpectTidy(lFrame, "three buttons");
    // The height the wrapped text needs at the label's width must not exceed the label, or its
    // last line would be cut off.
    for (const QLabel* lLabel : {&lFrame.InfoHeader(), &lFrame.InfoText()})
        EXPECT_LE(lLabel->heightForWidth(lLabel->width()), lLabel->height()) << lLabel->text().toStdString();

    // The average of 40 and 20 is 30, below the lower level of 50.
    lFrame.Model().Prepare(Statistics({40, 20}), fCourse.get(), {0, 2});
    EXPECT_FALSE(lFrame.Button(noiNextLesson).isVisible()) << "a failed lesson hides Next";
    EXPECT_TRUE(lFrame.Button(noiPreviousLesson).isVisible());
    test::SavePicture(Window(), "screens/lesson-finish-failed");
    ExpectTidy(lFrame, "two buttons");
    // A failed first lesson has neither a previous nor a next one, so the repeat is the only
    // button left.
    lFrame.Model().Prepare(Statistics({20}), fCourse.get(), {0, 0});
    ExpectTidy(lFrame, "one button");
    Window().resize(1440, 900);
    test::Settle();
    EXPECT_TRUE(Window().DropDownContentRect().contains(lFrame.MainPanel().geometry()));
    test::SavePicture(Window(), "screens/lesson-finish-1440x900");
    ExpectTidy(lFrame, "1440 x 900");
}

TEST_F(LessonFinish, EscapeLeavesAsTheBackButtonDoes)
{
    Window().ShowExerciseLayer(true);
    test::Advance(10);
    Window().FinishAnimations();
    Window().DoShowLessonFinish(Statistics({100}));
    Window().FinishAnimations();
    tLessonFinishFrame& lFrame = *tLessonFinishFrame::Instance();
    std::vector<tNavigationOptionID> lClosed;
    // Set after the panel is shown, so that the choice made by the key lands in this list.
    lFrame.Model().OnCloseLessonFinish = [&](tNavigationOptionID aChoice) { lClosed.push_back(aChoice); };
    // Remembered because the message below takes the keyboard, and Escape is tried from here again
    // once it is gone.
    QWidget* lFocus = QApplication::focusWidget();
    ASSERT_TRUE(lFocus);

    // Not while a message lies over the panel and has the keyboard.
    OSCustomMessageBoxHtml({.HtmlText = "A message", .ButtonTitles = {"OK"}});
    ASSERT_TRUE(tCustomMessageBoxFrame::Current());
    tCtrlSkinBtn& lOk = tCustomMessageBoxFrame::Current()->Button(0);
    lOk.setFocus();
    QTest::keyClick(&lOk, Qt::Key_Escape);
    EXPECT_TRUE(lClosed.empty());
    OSCustomMessageBoxHtmlCloseIfShown();
    // Lets the closed message go completely before Escape is pressed on the panel.
    test::Settle();

    lFocus->setFocus();
    QTest::keyClick(lFocus, Qt::Key_Escape);
    EXPECT_EQ(lClosed, std::vector<tNavigationOptionID>{noiBackClicked});
}

TEST_F(LessonFinish, TabReachesTheBackButtonWhoseReturnLeaves)
{
    Window().ShowExerciseLayer(true);
    test::Advance(10);
    Window().FinishAnimations();
    Window().DoShowLessonFinish(Statistics({100}));
    Window().FinishAnimations();
    tLessonFinishFrame& lFrame = *tLessonFinishFrame::Instance();
    std::vector<tNavigationOptionID> lClosed;
    lFrame.Model().OnCloseLessonFinish = [&](tNavigationOptionID aChoice) { lClosed.push_back(aChoice); };
    // At most eight Tabs, so a chain that never reaches the button fails at the check below and
    // does not loop for ever.
    for (int lTab = 0; lTab < 8 && QApplication::focusWidget()->objectName() != "SkinButton_Back"; ++lTab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "SkinButton_Back");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lClosed, std::vector<tNavigationOptionID>{noiBackClicked});
}

} // namespace
} // namespace velkora
