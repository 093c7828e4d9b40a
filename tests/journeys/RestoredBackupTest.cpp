/*
 * Restores a user's backup while a lesson is running and checks that the program leaves that
 * lesson and takes up the one stored in the backup. The journey first does a chord lesson and
 * exports the user, then changes the preference back and begins a scale lesson, so that the two
 * states differ in both lesson and preference. The import is then run from the exercise itself or
 * with another screen opened over it, as the parameter says. At the end the restored lesson is
 * begun and answered, to show that it is usable.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "courses/model/Course.h"
#include "courses/model/CourseModule.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/micwizard/MicTuningFrame.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;

/// Where the backup is restored from: the exercise itself, or what is opened over it.
struct tRestoreCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and has to differ between the cases.
    const char* Name;
    // The object name of the menu item that opens the covering screen, or null where the import is
    // run from the bare exercise.
    const char* OpenedOver = nullptr;
};

/// A student of the workshops who restores, in the middle of a scale lesson, a backup made after a chord lesson.
class RestoredBackup : public test::tJourney, public testing::WithParamInterface<tRestoreCase> {
protected:
    void ChooseWorkshops()
    {
        tTrainingModeList& lModes = Home().Model().TrainingMode();
        // Stays -1 when the list has no workshops, which the assertion below turns into a failure
        // before the index is used.
        int lEntry = -1;
        for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
            if (lModes[lIndex].IsStandardCourse() && lModes[lIndex].GetCourseIndexId() == sciWorkshops)
                lEntry = lIndex;
        ASSERT_GE(lEntry, 0);
        ChooseEntry(lEntry);
    }

    void ChooseLesson(tExerciseID aKind, int aLesson)
    {
        ChooseKind(aKind);
        // The 0 is the first module, the same one that WorkshopLesson reads; both count lessons
        // from 0, so lesson 1 is the second.
        Home().Model().SetLessonClicked(0, aLesson, true);
        test::Settle();
        ASSERT_TRUE(Home().ButtonBegin().isEnabled());
    }

    /// From the home screen's Begin through the introduction to the exercise.
    void BeginChosenLesson()
    {
        Click(Home().ButtonBegin());
        const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
        // Waits for the introduction to reach its resting place at y 0, because a click on a
        // moving button could miss it.
        ASSERT_TRUE(Until([&] {
            return Window().GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible()
                   && Window().DropDown().y() == 0;
        }));
        Click(lIntro()->ButtonBegin());
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    }

    static tCourseLessonPtr WorkshopLesson(tExerciseID aKind, int aLesson)
    {
        // Reads the lesson from the course the kernel holds at the time of the call, so after the
        // import it can be compared with the current lesson.
        return gVelKernel->ExerciseCourse()->GetModuleList(aKind).Module(0)->Lesson(aLesson);
    }

    // Holds the backup apart from the user's own files, and is removed together with the test.
    QTemporaryDir fOutside;
};

TEST_P(RestoredBackup, LeavesTheExerciseAndBeginsTheLessonItChose)
{
    gVelKernel->SetMicWizShownWithSuccessPitch(true);
    ChooseWorkshops();
    ChooseLesson(excChordId, 1);
    BeginChosenLesson();
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome; }));
    constexpr auto cJazz = tUserSettingBoolean::usbStaffJazzStyle;
    // The jazz style is on only while the backup is written and is turned off right after, so
    // finding it on later can come only from the restored file.
    LoginUser()->Preferences.SetOption(cJazz, true);
    const QString lBackup = fOutside.path() + "/chords.qvb";
    ASSERT_TRUE(LoginUser()->ExportAllToFile(lBackup));
    LoginUser()->Preferences.SetOption(cJazz, false);

    ChooseLesson(excScaleId, 0);
    BeginChosenLesson();
    ASSERT_EQ(Exercise().ExerciseID(), excScaleId);
    auto* lBack = Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_SlideInHome");
    ASSERT_TRUE(lBack);
    const QString lOver = GetParam().OpenedOver ? GetParam().OpenedOver : "";
    if (lOver == "MenuItem_Preferences") {
        Window().MenuAction(lOver)->trigger();
        // The import must start with the preferences fully in view, and their visible back button
        // shows that they are.
        ASSERT_TRUE(Until([&] { return Window().SlideInFrame() && lBack->isVisible(); }));
    } else if (lOver == "MenuItem_MicTuningWiz") {
        Window().MenuAction(lOver)->trigger();
        ASSERT_TRUE(Until([&] { return tMicTuningFrame::Instance() && Window().PopUp().isVisible(); }));
    }

    test::User().ChosenFiles = {{lBackup}};
    Window().MenuAction("MenuItem_ImportUser")->trigger();
    test::Settle();
    EXPECT_EQ(test::User().TakeMessages().size(), 1U) << "the word that the backup was restored";
    if (lOver == "MenuItem_MicTuningWiz") {
        // The wizard stays until the student leaves it, over the exercise, which goes home after it.
        ASSERT_TRUE(Window().PopUp().isVisible());
        EXPECT_EQ(Window().GetWindowShowing(), wsExercise) << "no screen changes under the wizard";
        tMicTuningFrame& lWizard = *tMicTuningFrame::Instance();
        // The wizard's animations are ended again at each poll, as one may begin after another,
        // until the button that leaves it can be clicked.
        ASSERT_TRUE(Until([&] {
            lWizard.FinishAnimations();
            return lWizard.Skip().isVisible();
        }));
        Click(lWizard.Skip());
    }
    // All cases meet here: whatever was open over the exercise has gone, and the home screen
    // shows.
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome && !Window().SlideInFrame(); }));
    EXPECT_FALSE(gVelKernel->InExerciseMode()) << "no scale lesson runs on under the lesson that the backup chose";
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(cJazz)) << "the preferences of the backup hold";

    // Begin on the home screen starts the chord lesson of the backup, with a button for each of its options.
    test::Settle();
    ASSERT_TRUE(Home().ButtonBegin().isEnabled());
    BeginChosenLesson();
    ASSERT_EQ(Exercise().ExerciseID(), excChordId);
    // The lesson is compared as well as the kind: the backup was made after lesson 1, while the
    // interrupted scale lesson was number 0.
    EXPECT_EQ(gVelKernel->CurrentLesson(), WorkshopLesson(excChordId, 1));
    Press(Qt::Key_F5);
    const tMultipleChoiceOptionList& lOptions = *Exercise().VoiceList()->MultipleChoice();
    EXPECT_EQ(ExerciseScreen().MultipleChoice().ButtonCount(), lOptions.Count());
    // Buttons count from 0, so with four options this is button 3, the last. Any answer will do,
    // since the check asks only whether one was given.
    Click(ExerciseScreen().MultipleChoice().Button(lOptions.Count() - 1));
    EXPECT_TRUE(Exercise().Answered());
    EXPECT_THAT(test::TakeReports(), testing::IsEmpty());
}

// With the empty prefix a case is named after its test and its Name alone, for example
// RestoredBackup.LeavesTheExerciseAndBeginsTheLessonItChose/FromTheExercise.
INSTANTIATE_TEST_SUITE_P(, RestoredBackup,
                         testing::Values(tRestoreCase{"FromTheExercise"},
                                         tRestoreCase{"FromThePreferencesOverIt", "MenuItem_Preferences"},
                                         tRestoreCase{"FromTheMicrophoneWizardOverIt", "MenuItem_MicTuningWiz"}),
                         [](const testing::TestParamInfo<tRestoreCase>& aInfo) { return aInfo.param.Name; });

} // namespace
} // namespace velkora
