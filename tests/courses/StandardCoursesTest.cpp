/*
 * Loads the standard courses that come with the program and checks each as a whole: its identity
 * and look, and that its lessons can ask questions. Course finds the file for an index and loads
 * it, and tQuestionRun then produces questions from the setup of a lesson. A separate test holds
 * the course for beginners to simpler notation, and the last one saves a standard course as a
 * teacher would.
 */
#include "courses/catalogue/StandardCourses.h"

#include "courses/catalogue/CourseIcons.h"
#include "courses/model/CourseLesson.h"
#include "music/notes/Note.h"
#include "setup/generators/QuestionRun.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/courses/Courses.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

/// As many as a lesson asks with all its supplemental questions.
constexpr int cQuestions = 30;

class StandardCourses : public testing::Test {
protected:
    static tCoursePtr Course(tStdCourseIndexId aIndex)
    {
        return test::LoadCourse(tStandardCourses::GetCoursePathBestMatch(aIndex));
    }

    test::tScopedCourses fGlobals;
};

TEST_F(StandardCourses, EachIsKnownByItsIdAndHasItsOwnIconAndDescription)
{
    // The bare background is in the list from the start, so an icon that shows nothing else counts
    // as a repeat.
    std::vector<QImage> lIcons{tCourseIconAssets::CourseBackgroundImage()};
    QStringList lDescriptions;
    // Each look is compared with those before it and then added, which in the end covers every
    // pair.
    const auto lExpectOwnLook = [&](tCourseID aID, tCourseCategory aCategory) {
        tCourseIconData lData;
        lData.Init(aID, aCategory);
        const QImage lIcon = tCourseIconAssets::CourseImage(aID, aCategory);
        EXPECT_FALSE(IsIn(lIcons, lIcon) || lDescriptions.contains(lData.DescriptionHTML)) << lData.Title;
        lIcons.push_back(lIcon);
        lDescriptions << lData.DescriptionHTML;
    };
    for (const tCourseCategory lCategory : EnumRange(ccPersonalAssigned, ccCustomized))
        lExpectOwnLook(0, lCategory);
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes()) {
        const tCourseHeader lHeader = Course(lIndex)->Header();
        // The index is found both from the header and from the id alone, and the two ways must
        // agree.
        EXPECT_EQ(lHeader.GetStdCourseIndexId(), lIndex);
        EXPECT_EQ(tStandardCourses::IndexOfCourseID(lHeader.GetUniqueId()), lIndex);
        lExpectOwnLook(lHeader.GetUniqueId(), ccStandard);
    }
    EXPECT_EQ(Course(sciWorkshops)->Header().ExercisesWithLessons(), cAllExercises);
}

TEST_F(StandardCourses, EveryLessonAsksItsQuestions)
{
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes()) {
        const tCoursePtr lCourse = Course(lIndex);
        for (const tCourseLessonPtr& lLesson : lCourse->AllLessons()) {
            SCOPED_TRACE(lLesson->StandardPosition().PrintStr().toStdString());
            tQuestionRun lRun(lLesson->ExSetup());
            for (int lQuestion = 0; lQuestion < cQuestions; ++lQuestion) {
                lRun.Next();
                EXPECT_FALSE(lRun.Score().QuestionVoiceFirst()->IsEmpty());
            }
            // Taken once per lesson and inside its trace, so a report or message is told together
            // with the lesson that caused it.
            EXPECT_EQ(test::TakeReports() + test::User().TakeMessages(), QStringList());
        }
    }
}

/// What a beginner reads, having learnt the staff from middle C up: the treble clef, no key signature, and none of
/// the spellings that the course never teaches, a double sharp or flat or a sharp or flat that names a white key.
TEST_F(StandardCourses, FirstStepsWritesWhatABeginnerReads)
{
    // Pitch classes count from C as 0. Tone 65 has class 5, so written with a sharp it would be E
    // sharp; tone 71 has class 11 and with a flat would be C flat.
    const auto lUntaught = [](const tNote& aNote) {
        const int lSpelling = aNote.AbsoluteAccidental().Value();
        const int lPitchClass = aNote.Tone() % 12;
        return std::abs(lSpelling) > 1 || (lSpelling == cSharp && (lPitchClass == 5 || lPitchClass == 0))
               || (lSpelling == cFlat && (lPitchClass == 4 || lPitchClass == 11));
    };
    // One question that fails is enough to tell of each lesson.
    const auto lFaults = [] {
        // A passed expectation adds no part to the result, so the number grows only when something
        // fails. The loop below stops as soon as it does.
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    for (const tCourseLessonPtr& lLesson : Course(sciFirstSteps)->AllLessons()) {
        SCOPED_TRACE(lLesson->StandardPosition().PrintStr().toStdString());
        tQuestionRun lRun(lLesson->ExSetup());
        const int lFaultsBefore = lFaults();
        for (int lQuestion = 0; lQuestion < cQuestions && lFaults() == lFaultsBefore; ++lQuestion) {
            const tVoiceStaff& lVoice = lRun.Next();
            // Negative tones carry no pitch. A voice with nothing else has no clef or spelling to
            // judge.
            if (std::ranges::none_of(lVoice, [](const tNotePtr& aNote) { return aNote->Tone() >= 0; }))
                continue;
            EXPECT_EQ(int(lRun.Score().SheetParams().Staves()[lVoice.StaffDestStave()].ClefType()), int(tClefType::ctG))
                << "not the treble clef";
            EXPECT_EQ(lRun.Score().Key().Signature(), 0);
            for (const tNotePtr& lNote : lVoice) {
                if (lNote->Tone() < 0)
                    continue;
                EXPECT_GE(lNote->Tone(), 60) << lNote->MidiToneName().toStdString() << " is below middle C";
                EXPECT_FALSE(lUntaught(*lNote)) << lNote->Tone() << " spelled " << lNote->AbsoluteAccidental().Value();
            }
        }
    }
}

TEST_F(StandardCourses, ATeachersCopyIsAnotherCourseWhoseLessonsRememberTheirOrigin)
{
    // Saving a standard course as an ordinary file gives it another id, which belongs to no
    // standard course.
    const tCoursePtr lCopy = test::LoadCourse(test::SaveCourse(*Course(sciWorkshops)));
    EXPECT_FALSE(lCopy->Header().IsStandardCourse());
    EXPECT_EQ(tStandardCourses::IndexOfCourseID(lCopy->GetUniqueId()), sciNone);
    // The lesson still knows where it came from. Indexes count from 0 and the printed place from
    // 1, so {1, 2} reads 2.3.
    EXPECT_EQ(lCopy->GetModuleList(tExerciseID::excChordId).GetLesson({1, 2})->StandardPosition().PrintStr(),
              "Workshops_ChordId_2.3");
}

} // namespace
} // namespace velkora
