/*
 * Plays a course from the teacher's side to the student's within one process. WriteTeachersCourse
 * saves a course file that uses a custom chord and a library score, then puts another chord under
 * the same number. OpenFromTheFileMenu loads that file through the menu, BeginLesson takes a
 * lesson from the list to the exercise screen, and QuestionTones reads what was asked. Both roles
 * share the one tone library, so a question that took its chord from there instead of the course
 * would show up as Mine.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "library/scores/LibScore.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/VoiceStaff.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/player/MidiPlayer.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/library/TestLibrary.h"
#include "support/setup/Tones.h"

#include <QAction>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

// Quartal and Mine are both stored under this number, so the number alone cannot tell which of the
// two a question used.
constexpr int cCourseChord = 256;

/// A teacher's course with a chord of the teacher's own and an excerpt of a score from the teacher's library, opened
/// by a student whose data folder has neither, and whose own chord of that number is another.
class CarriedCourse : public test::tJourney {
protected:
    static tToneDefinitionList& Chords() { return *gToneLibrary->GetToneDefinitionByExID(excChordId); }

    // Returns the path of the saved course. The library must hold Quartal while the file is
    // written and Mine afterwards, so the second SetCustomChord has to stay below SaveCourse.
    QString WriteTeachersCourse()
    {
        Chords().SetCustomChord(cCourseChord, test::Definition("Quartal", {60, 65, 70}));
        const tLibScorePtr lScore = test::MakeScore("Tune", {"C4/1 | E4/2 G4/2 | C5/1"});
        // One module without lessons; the two lessons added below become rows 0 and 1 for
        // BeginLesson.
        const tCoursePtr lCourse = test::MakeCourse({0});
        lCourse->Header().SetTitle("Colours of harmony");
        tCourseModule& lModule = *lCourse->GetActiveModuleList().Module(0);
        lModule.AddLesson(test::MakeLesson(excChordId, "Chords", "items=maj,Quartal"));
        // The lesson refers to bar 2 alone, and its callback stores a copy of the score in the
        // course, so the file does not depend on a library that holds Tune.
        lModule.AddLesson(test::MakeLesson(excMelodyDict, "Tune", "score=Tune excerpt=2..2",
                                           [&](const QString&) { return lCourse->AddCopyOfScore(*lScore); }));
        const QString lPath = test::SaveCourse(*lCourse, "Colours.tut");
        // The student's own chord of that number.
        Chords().SetCustomChord(cCourseChord, test::Definition("Mine", {60, 62, 64}));
        return lPath;
    }

    void OpenFromTheFileMenu(const QString& aPath)
    {
        // The answer to the file dialog is set before the action is triggered, as the action asks
        // for it.
        test::User().ChosenFiles = {{aPath}};
        Window().MenuAction("MenuItem_OpenCourse")->trigger();
        tListBox& lModes = Home().ListBoxTrainingMode();
        int lEntry = -1;
        // lEntry stays -1 until a row carries the course's title, so the wait cannot end on a list
        // without the course.
        ASSERT_TRUE(Until([&] {
            for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
                if (lModes.Items()[static_cast<std::size_t>(lIndex)]->Text().contains("Colours of harmony"))
                    lEntry = lIndex;
            return lEntry >= 0;
        }));
        ChooseEntry(lEntry);
        ASSERT_TRUE(Until([&] { return Home().TreeViewLesson().isVisible(); }));
        Pause();
    }

    // aLesson counts from 0 within the first module. The lesson tree must already be in view,
    // because the click is aimed at the row's rectangle in it.
    void BeginLesson(int aLesson)
    {
        QTreeWidget& lTree = Home().TreeViewLesson();
        QTreeWidgetItem* lLesson = lTree.topLevelItem(0)->child(aLesson);
        Click(*lTree.viewport(), lTree.visualItemRect(lLesson).center());
        Click(Home().ButtonBegin());
        // Fetched anew at each poll, since the drop-down may not hold the introduction yet. The
        // test for y() == 0 below waits until the panel has arrived, so that Begin is not clicked
        // while it moves.
        const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
        ASSERT_TRUE(Until([&] {
            return Window().GetWindowShowing() == tWindowShowing::wsLessonIntro && lIntro()
                   && lIntro()->ButtonBegin().isVisible() && lIntro()->HtmlText().isVisible()
                   && Window().DropDown().y() == 0;
        }));
        Click(lIntro()->ButtonBegin());
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsExercise; }));
    }

    // The tones of the question's first voice in the order of its notes; rests are left out, so
    // the size is the number of sounding notes.
    std::vector<int> QuestionTones() const
    {
        std::vector<int> lTones;
        for (const tNotePtr& lNote : *Exercise().VoiceList()->QuestionVoiceFirst())
            if (!lNote->IsARest())
                lTones.push_back(lNote->Tone());
        return lTones;
    }
};

TEST_F(CarriedCourse, ItsOwnChordAndExcerptAreAskedInADataFolderThatHasNeither)
{
    const QString lPath = WriteTeachersCourse();
    OpenFromTheFileMenu(lPath);

    // The chord lesson offers the course's chord under its own name, and asks it with its own tones.
    BeginLesson(0);
    ASSERT_EQ(Exercise().ExerciseID(), excChordId);
    bool lAskedQuartal = false;
    // Asks until Quartal comes up, at most 12 times, as a question may also be the major chord.
    // The check of lAskedQuartal after the loop fails if it never came.
    for (int lQuestion = 0; lQuestion < 12 && !lAskedQuartal; ++lQuestion) {
        Press(Qt::Key_F5);
        ASSERT_TRUE(Until([] { return !gMidiPlayer->IsPlaying(); }));
        const tMultipleChoiceOptionList& lOptions = *Exercise().VoiceList()->MultipleChoice();
        QStringList lTitles;
        int lRight = -1;
        // The right answer is the option with the generator's chord id; if lRight is still -1
        // afterwards, the asked chord was not among the options.
        for (int lIndex = 0; lIndex < lOptions.Count(); ++lIndex) {
            lTitles << lOptions.Item(lIndex).Title;
            if (lOptions.Item(lIndex).OptionID == Exercise().GeneratorAs<tVGQuestionList>()->QuestionChordID())
                lRight = lIndex;
        }
        EXPECT_THAT(lTitles.join(',').toStdString(), testing::HasSubstr("Quartal"));
        EXPECT_THAT(lTitles.join(',').toStdString(), testing::Not(testing::HasSubstr("Mine")));
        ASSERT_GE(lRight, 0);
        if (lOptions.Item(lRight).Title.contains("Quartal")) {
            lAskedQuartal = true;
            const std::vector<int> lTones = QuestionTones();
            ASSERT_EQ(lTones.size(), 3U);
            // Quartal is 60, 65, 70, so its distances from the first tone are 5 and 10, at
            // whatever pitch it is asked. Mine would give 2 and 4.
            EXPECT_EQ(lTones[1] - lTones[0], 5);
            EXPECT_EQ(lTones[2] - lTones[0], 10);
        }
        Click(ExerciseScreen().MultipleChoice().Button(lRight));
        EXPECT_TRUE(Exercise().Stats().IsLastAnswerConsideredCorrect());
    }
    EXPECT_TRUE(lAskedQuartal);
    EXPECT_EQ(Chords().GetDefinedByIDStatic(cCourseChord).Name, "Mine") << "the student's own chord stays theirs";

    // The dictation asks the excerpt from the course's own copy of the score: its second bar.
    Click(*Window().ToolbarButton("SkinButton_Home"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == tWindowShowing::wsHome; }));
    Pause();
    BeginLesson(1);
    ASSERT_EQ(Exercise().ExerciseID(), excMelodyDict);
    Press(Qt::Key_F5);
    ASSERT_TRUE(Until([] { return !gMidiPlayer->IsPlaying(); }));
    const std::vector<int> lTones = QuestionTones();
    ASSERT_EQ(lTones.size(), 2U) << "E and G of the second bar";
    // E4 to G4 is 3 semitones. The whole tune would have given four tones instead of two.
    EXPECT_EQ(lTones[1] - lTones[0], 3);
    Picture("carried-course-excerpt");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
