/*
 * Plays whole lessons through the real windows by clicks and keys, and checks how they end, where
 * they lead next and which answers end up in the stored results. The fixture assigns the logged-in
 * user a small course; a test then starts a lesson, asks questions with F5 and answers through the
 * multiple-choice buttons, taking the right one from the question generator. Tests about the
 * lesson's end read the finish panel, while the two about interrupted lessons load the user's
 * results anew. The steps depend on each other: the introduction must be passed before a question
 * can be asked, and a question must be asked before its right button is known.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/inputs/ComboBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/options/ExerciseSettingsFrame.h"
#include "screens/preferences/PreferencesFrame.h"
#include "setup/generators/identification/IntervalComparison.h"
#include "sound/player/MidiPlayer.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;
using enum tNavigationOptionID;

// Both numbers are written into the lessons and expected again in the tests: a failed lesson must
// count 4 + 2 = 6 answers, a passed one just 4.
constexpr int cQuestions = 4;
constexpr int cSupplemental = 2;

/// A course of three interval-comparison lessons; the last falls back to the first when it goes badly.
class LessonFlow : public test::tJourney {
protected:
    // The order matters: the lessons get their settings before the course is saved, the saved file
    // is then assigned to the user, and only after that is the home screen refreshed, so that its
    // list is built with the course in it.
    LessonFlow()
    {
        const tCoursePtr lCourse = test::MakeCourse({});
        lCourse->Header().SetTitle("Larger or smaller");
        test::AddModules(*lCourse, excIntvalComp, {3});
        for (const tCourseLessonPtr& lLesson : lCourse->GetModuleList(excIntvalComp).Module(0)->Lessons()) {
            lLesson->SetSettingInteger(lpQuestionCount, cQuestions);
            lLesson->SetSettingInteger(lpSupplementalCount, cSupplemental);
        }
        // Lessons count from 0 here, so the third lesson, L1.3, falls back to L1.1, which the
        // finish panel calls "lesson 1".
        lCourse->GetModuleList(excIntvalComp).Module(0)->Lessons()[2]->SetSettingInteger(lpFallBackLesson, 0);
        LoginUser()->CourseMode.SetUserAssignedCourse(test::SaveCourse(*lCourse, "Larger.tut"), lCourse->GetUniqueId());
        Home().Model().RefreshContents(true, false);
        test::Settle();
    }

    /// The button of the larger interval: the first or the second.
    int RightButton() const
    {
        // The answer is read from the current question, so this must be called anew after each F5.
        // Without a generator of this type it gives 0, the first button. With two buttons, 1 -
        // RightButton() is the wrong one.
        const auto* lGenerator = Exercise().GeneratorAs<tVGIntervalComparison>();
        return lGenerator && lGenerator->LargestInterval() == tOptionIndex::biButtonB ? 1 : 0;
    }

    /// From the home screen through the lesson's introduction to its first question.
    void BeginLesson(int aLesson)
    {
        // The entry is found by its distance from the end of the list: with 6 entries it is index
        // 4. A change to the last entries of the list must be followed here.
        ChooseEntry(Home().ListBoxTrainingMode().Count() - 2);
        ASSERT_TRUE(Until([&] { return Home().TreeViewLesson().isVisible(); }));
        QTreeWidget& lTree = Home().TreeViewLesson();
        Pause();
        // aLesson counts from 0 within the first module, so 2 opens L1.3.
        QTreeWidgetItem* lLesson = lTree.topLevelItem(0)->child(aLesson);
        Click(*lTree.viewport(), lTree.visualItemRect(lLesson).center());
        // Makes sure that the click hit the intended lesson before the lesson is begun.
        ASSERT_EQ(lTree.currentItem(), lLesson);
        Click(Home().ButtonBegin());
        PassIntroduction();
    }

    // The assertions here leave only this helper, not the test that called it, so a failure in it
    // may be followed by further ones from the test.
    void PassIntroduction()
    {
        // The frame is looked up at each use rather than once, since it may not be there yet when
        // the waiting starts.
        const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
        ASSERT_TRUE(Until([&] {
            // Being visible is not enough: the panel must also have arrived at y 0, or the click
            // could be aimed at a button still on its way.
            return Window().GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible()
                   && lIntro()->HtmlText().isVisible() && Window().DropDown().y() == 0;
        }));
        Click(lIntro()->ButtonBegin());
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    }

    // A fatal assertion needs a void function, and this one returns a reference. The wait
    // therefore only records its failure, and the check guards the pointer before it is
    // dereferenced.
    tLessonFinishFrame& AwaitFinish()
    {
        EXPECT_TRUE(Until([&] {
            return Window().GetWindowShowing() == wsLessonFinish && Window().DropDown().isVisible()
                   && Window().DropDown().y() == 0;
        }));
        Check(tLessonFinishFrame::Instance(), "AwaitFinish: no panel");
        return *tLessonFinishFrame::Instance();
    }

    QString CurrentLessonTitle() const
    {
        const tCourseLessonPtr& lLesson = gVelKernel->CurrentLesson();
        return lLesson ? lLesson->OwnTitle() : QString();
    }
};

// Six rounds are expected: four questions, then the two supplementary ones. The limit of 50 only
// keeps the loop from running forever if the last question is never reported.
TEST_F(LessonFlow, AFailedLessonAsksItsSupplementaryQuestionsHidesNextAndLeadsBackToItsFallBack)
{
    BeginLesson(2);
    ASSERT_EQ(CurrentLessonTitle(), "L1.3");
    tExcBase& lExercise = Exercise();

    // Every answer wrong, each clicked twice: the second click of an answered question counts nothing.
    for (int lQuestion = 0; lQuestion < 50 && !lExercise.Stats().IsLastQuestionAnswered(); ++lQuestion) {
        Press(Qt::Key_F5);
        ASSERT_FALSE(lExercise.Answered());
        QWidget& lWrong = ExerciseScreen().MultipleChoice().Button(1 - RightButton());
        Click(lWrong);
        ASSERT_TRUE(lExercise.Answered());
        EXPECT_LT(lExercise.Stats().LastResult(), 100);
        // Taken between the two clicks, so that the comparison below sees only what the second
        // click changes.
        const int lAnswered = lExercise.Stats().QuestionsAnswered();
        Click(lWrong);
        EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), lAnswered) << "a repeated answer";
    }
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), cQuestions + cSupplemental)
        << "below the correct level the supplementary questions follow";
    // With the last question answered, F5 leads to the finish panel instead of another question.
    Press(Qt::Key_F5);

    tLessonFinishFrame& lFinish = AwaitFinish();
    Picture("lesson-failed");
    EXPECT_FALSE(lFinish.Button(noiNextLesson).isVisible()) << "a failed lesson does not lead on";
    QPushButton& lBack = lFinish.Button(noiPreviousLesson);
    ASSERT_TRUE(lBack.isVisible());
    EXPECT_EQ(lBack.text(), "Back to lesson 1");
    EXPECT_THAT(lFinish.PercentLabel().text().toStdString(), testing::Not(testing::HasSubstr("100")));

    // The fall-back lesson opens with its own introduction.
    Click(lBack);
    PassIntroduction();
    EXPECT_EQ(CurrentLessonTitle(), "L1.1");
    EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 0);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

// The counterpart of the failed lesson: with right answers the loop must stop after 4 questions,
// without the 2 supplementary ones.
TEST_F(LessonFlow, APassedLessonEndsAfterItsQuestionsAndItsNextLessonFollows)
{
    BeginLesson(0);
    tExcBase& lExercise = Exercise();
    for (int lQuestion = 0; lQuestion < 50 && !lExercise.Stats().IsLastQuestionAnswered(); ++lQuestion) {
        Press(Qt::Key_F5);
        Click(ExerciseScreen().MultipleChoice().Button(RightButton()));
    }
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), cQuestions);
    Press(Qt::Key_F5);

    tLessonFinishFrame& lFinish = AwaitFinish();
    QPushButton& lNext = lFinish.Button(noiNextLesson);
    ASSERT_TRUE(lNext.isVisible());
    Click(lNext);
    PassIntroduction();
    EXPECT_EQ(CurrentLessonTitle(), "L1.2");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(LessonFlow, WithAutomaticNewQuestionsTheLessonAsksByItselfAndEndsOnItsFinish)
{
    BeginLesson(0);
    tExcBase& lExercise = Exercise();
    // The student asks for new questions to come by themselves, in the options.
    Press(Qt::Key_F9);
    ASSERT_TRUE(Until([&] {
        const tExerciseSettingsFrame* lFrame = tExerciseSettingsFrame::Instance();
        return lFrame && lFrame->ListBox().isVisible() && lFrame->Row(xseAutoNewQuestion);
    }));
    Pause();
    tListBoxItemExSetting* lRow = tExerciseSettingsFrame::Instance()->Row(xseAutoNewQuestion);
    ASSERT_TRUE(lRow && lRow->ComboBox());
    lRow->ComboBox()->setFocus();
    const auto lAlways = [&] {
        return lExercise.ControlSettings().AutoNewQuestionType() == tAutoNewQuestionType::anqAlways;
    };
    // Home goes to the start of the list and up to three Downs walk on from there. Once the wanted
    // value is set, the remaining keys are skipped, so its exact position among the first four
    // does not matter.
    for (const Qt::Key lKey : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        if (!lAlways())
            Press(lKey);
    ASSERT_TRUE(lAlways());
    Press(Qt::Key_F9);
    // Waits for the options to be gone as well, so that the next key and clicks go to the
    // exercise.
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise && !Window().SlideInFrame(); }));

    // The only F5 of this lesson; each later question has to come without a key.
    Press(Qt::Key_F5);
    // Counts from 1, because the F5 above has already asked the first question. After answers 1 to
    // 3 the wait ends when the asked count rises; after the 4th, the finish panel ends it.
    for (int lQuestion = 1; lQuestion <= cQuestions; ++lQuestion) {
        ASSERT_EQ(lExercise.Stats().QuestionsAsked(), lQuestion);
        Click(ExerciseScreen().MultipleChoice().Button(RightButton()));
        ASSERT_TRUE(lExercise.Answered());
        ASSERT_TRUE(Until([&] {
            return lExercise.Stats().QuestionsAsked() > lQuestion || Window().GetWindowShowing() == wsLessonFinish;
        })) << "the next question comes by itself";
    }
    tLessonFinishFrame& lFinish = AwaitFinish();
    EXPECT_THAT(lFinish.PercentLabel().text().toStdString(), testing::HasSubstr("100"));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(LessonFlow, ClosingTheWindowWhileAQuestionOfTheLessonPlaysKeepsTheAnswersGiven)
{
    BeginLesson(1);
    for (int lQuestion = 0; lQuestion < 2; ++lQuestion) {
        Press(Qt::Key_F5);
        Click(ExerciseScreen().MultipleChoice().Button(RightButton()));
    }
    Press(Qt::Key_F5);
    // Proves that the third question really is under way when the window closes; otherwise the
    // test would not cover its case.
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    // Read before the restart, to load the results of the same user afterwards.
    const int lUserID = LoginUser()->UserID();

    Restart();
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
    tResultsLoginUser lResults(lUserID);
    lResults.LoadResults();
    // Two answers in one lesson make one result, not one for each question.
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_EQ(lResults[0]->QuestionsAnswered(), 2) << "the question that was playing had no answer";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(LessonFlow, AHalfDoneLessonKeepsItsAnswersWhenTheLessonInfoMovesToAnotherLessonOfItsKind)
{
    // A lesson of the workshops' interval comparisons, past its first one.
    tTrainingModeList& lModes = Home().Model().TrainingMode();
    // Stays -1 if no entry matches, which the assertion below catches; if several match, the last
    // one counts.
    int lMode = -1;
    for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
        if (lModes[lIndex].IsStandardCourse() && lModes[lIndex].GetCourseIndexId() == sciWorkshops)
            lMode = lIndex;
    ASSERT_GE(lMode, 0);
    // Kept for later: the check box in the preferences is named after this number, not after the
    // row in the list.
    const int lCourseState = lModes[lMode].CourseModeIndex();
    const tCourseModuleList& lModules = lModes[lMode].GetCourse()->GetModuleList(excIntvalComp);
    ASSERT_GT(lModules.Count(), 0);
    // Lesson index 1 is used below, so the module needs at least two lessons.
    ASSERT_GT(lModules.Module(0)->LessonCount(), 1);
    const QString lTitle = lModules.Module(0)->Lesson(1)->GetTitle();
    ChooseEntry(lMode);
    ChooseKind(excIntvalComp);
    Home().Model().SetLessonClicked(0, 1, true);
    test::Settle();
    Click(Home().ButtonBegin());
    PassIntroduction();
    ASSERT_EQ(CurrentLessonTitle(), lTitle);
    for (int lQuestion = 0; lQuestion < 2; ++lQuestion) {
        Press(Qt::Key_F5);
        Click(ExerciseScreen().MultipleChoice().Button(RightButton()));
    }
    ASSERT_EQ(Exercise().Stats().QuestionsAnswered(), 2);

    // In the middle of it the student tidies the home screen up and hides this very course, then looks at the lesson
    // again: the home screen has moved on to another course, and the lesson info to another lesson of the same kind.
    Window().MenuAction("MenuItem_Preferences")->trigger();
    ASSERT_TRUE(Until([&] { return dynamic_cast<tPreferencesFrame*>(Window().SlideInFrame()); }));
    dynamic_cast<tPreferencesFrame&>(*Window().SlideInFrame()).ShowPage(tPreferenceSettingID::HomeScreen);
    test::Settle();
    auto* lShown = Window().findChild<QAbstractButton*>(QString("CheckBox_Course_%1").arg(lCourseState));
    ASSERT_TRUE(lShown);
    ASSERT_TRUE(Until([&] { return lShown->isVisible(); }));
    // The click toggles, so the box must start checked for it to hide the course.
    ASSERT_TRUE(lShown->isChecked());
    Click(*lShown, {8, lShown->height() / 2});
    ASSERT_FALSE(lShown->isChecked());
    Click(*Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_SlideInHome"));
    ASSERT_TRUE(Until([&] { return !Window().SlideInFrame(); }));
    Click(*Window().ToolbarButton("SkinButton_LessonInfo"));
    PassIntroduction();
    ASSERT_EQ(Exercise().ExerciseID(), excIntvalComp);

    // The answers given before are the result of the lesson that they were given in.
    const int lUserID = LoginUser()->UserID();
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome; }));
    tResultsLoginUser lResults(lUserID);
    lResults.LoadResults();
    // The lesson opened afterwards got no answers, so the only result must be that of the first,
    // with its 2 answers and its title.
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_EQ(lResults[0]->QuestionsAnswered(), 2);
    EXPECT_EQ(lResults[0]->LessonTitle(), lTitle);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
