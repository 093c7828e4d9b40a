/*
 * Edits courses, modules and lessons in memory and checks the outcome by titles, settings and
 * equality; no course file is written or read. The courses come from the makers in the test
 * namespace, and the changes go through the model's own methods. The last test sends the texts out
 * through the clipboard string of test::User() and reads them back after altering that string.
 */
#include "foundation/texts/Texts.h"
#include "setup/model/ChordExSetup.h"
#include "support/User.h"
#include "support/courses/Courses.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tControlSettingState;
using testing::ElementsAre;

class CourseEditing : public testing::Test {
    test::tScopedCourses fGlobals;
};

TEST_F(CourseEditing, EditsRenumberAndAFallBackFollowsItsLesson)
{
    const tCoursePtr lCourse = test::MakeCourse({1, 3});
    tCourseModuleList& lList = lCourse->GetActiveModuleList();
    const tCourseModulePtr lModule = lList.Module(1);
    const tCourseLessonPtr lLast = lModule->Lesson(2);
    // A fall back is kept as a lesson index. It starts at 0, which is L2.1; the insertion makes
    // that 1, and the move from 1 to 2 makes it 2.
    lLast->SetSettingInteger(lpFallBackLesson, 0);

    // The module moves from index 1 to 0, so its titles are numbered 1.x, while the lessons' own
    // texts still read L2.x.
    lList.RemoveModule(*lList.Module(0));
    lModule->InsertLesson(0, test::MakeLesson(excChordId, "New"));
    lModule->MoveLesson(1, 2);
    EXPECT_THAT(lModule->GetLessonTitles(), ElementsAre("1.1 New", "1.2 L2.2", "1.3 L2.1", "1.4 L2.3"));
    EXPECT_EQ(lLast->FallBackLesson(), 2);

    // With four lessons the last index is 3, so 4 is refused instead of being taken as the end.
    EXPECT_THROW(lModule->MoveLesson(0, 4), tException);
    // Index 2 holds L2.1, the very lesson that lLast falls back to. lLast itself then moves from 3
    // to 2, so a stale 2 would make it fall back to itself.
    EXPECT_EQ(lModule->RemoveLesson(*lModule->Lesson(2)), 2);
    EXPECT_EQ(lModule->LessonCount(), 3);
    EXPECT_EQ(lLast->FallBackLesson(), tCourseLesson::cNoFallBack);
}

TEST_F(CourseEditing, MissingTextsAreTakenFromTheSetup)
{
    const tCourseLessonPtr lLesson = test::MakeLesson(excChordId, {}, "items=maj,min");
    EXPECT_EQ(lLesson->GetTitle(), lLesson->ExSetup()->GetAutoTitle());
    EXPECT_TRUE(lLesson->GetDescriptionHTML().contains("Minor", Qt::CaseInsensitive));

    // A module of no single exercise and without a title takes its title from the lesson at index
    // 0, so the insertion below changes it.
    tCourseModule lModule(excNone);
    lModule.AddLesson(lLesson);
    EXPECT_EQ(lModule.GetTitle(), "Major & Minor");
    lModule.InsertLesson(0, test::MakeLesson(excRhythmRead, {}));
    EXPECT_EQ(lModule.GetTitle(), gProgStr.ExerciseName(excRhythmRead));
}

TEST_F(CourseEditing, PropertiesReachTheLessonOrItsOwnSetup)
{
    const tCourseLessonPtr lOriginal = test::MakeLesson(excIntvalId, "A");
    tCourseLesson lCopy(*lOriginal);
    ASSERT_TRUE(lCopy.IsEqual(*lOriginal));

    lCopy.SetSettingState(lpSilentInput, cssForcedOn);
    EXPECT_TRUE(lCopy.GetSettingChecked(lpSilentInput));
    // The silent input property acts on the setup in the opposite sense: forcing it on forces the
    // click tone off.
    EXPECT_TRUE(lCopy.ExSetup()->Permissions().GetForcedOff(lsPlayToneOnClick));
    EXPECT_EQ(lOriginal->GetSettingState(lpSilentInput), cssUserMayChoose);
    EXPECT_FALSE(lCopy.IsEqual(*lOriginal));

    lCopy.SetSettingInteger(lpMaxPlayQuestionChoice, 3);
    // Zero questions are raised to one.
    lCopy.SetSettingInteger(lpQuestionCount, 0);
    EXPECT_EQ(lCopy.ExSetup()->Permissions().MaxPlayQuestion(), 3);
    EXPECT_EQ(lCopy.QuestionCount(), 1);

    lCopy.SetHiddenPropertyIDs(tLessonVersion::lv71);
    const tLessonPropertyIDs lVisible = lCopy.GetVisiblePropertyIDs();
    EXPECT_THAT(lVisible, testing::IsSupersetOf({lpFailLevel, lpPiano, lpAutoNewQuestionDelay}));
    for (const tLessonPropertyID lID : {lpMidiIn, lpShowClaps, lpStoreVoicesInResult, lpPageTitle})
        EXPECT_FALSE(lVisible.contains(lID)) << Ordinal(lID);
}

TEST_F(CourseEditing, AnotherKindKeepsWhatValuesItCan)
{
    const tCourseLessonPtr lLesson = test::MakeLesson(excIntvalId, "A", "items=m2,M7");
    tCourse::ChangeLessonExerciseID(*lLesson, excIntvalComp);
    // Both interval exercises number their items alike, so m2 and M7 stay checked as 1 and 11.
    // Those numbers are not carried into the progressions.
    EXPECT_THAT(lLesson->ExSetup()->AsChord()->CheckedIDlist(), ElementsAre(1, 11));
    tCourse::ChangeLessonExerciseID(*lLesson, excChordProg);
    EXPECT_THAT(lLesson->ExSetup()->AsChord()->CheckedIDlist(), ElementsAre(256, 257));
    tCourse::ChangeLessonExerciseID(*lLesson, excRhythmRead);
    EXPECT_TRUE(lLesson->IsEqual(*test::MakeLesson(excRhythmRead, "A")));
}

TEST_F(CourseEditing, TextsMakeARoundTripThroughTheClipboard)
{
    const tCoursePtr lCourse = test::MakeCourse({2});
    const auto lLessons = lCourse->AllLessons();
    // An equals sign, line ends, and backslashes before an n and at the end of a line would upset
    // a text of key=value lines if they were not escaped.
    lLessons[0]->SetDescription("a=b\nC:\\new\\\r\n");
    const tCourseLesson lBefore(*lLessons[0]);
    lCourse->ExportTextToClipboard();
    // Importing unchanged texts reports that nothing was changed.
    EXPECT_FALSE(lCourse->ImportTextFromClipboard());

    // The exported lines now end in CR LF and the added ones in LF alone. Of the added lines, one
    // names a module that does not exist and one has no equals sign; both are handed back in the
    // message.
    test::User().Clipboard.replace("=L1.2", "=Zwei\rDrei").replace('\n', "\r\n") +=
        "Mixed.1.2.Description=x\\ny\nMixed.9.1.Title=Lost\nMixed.1.Title\n";
    EXPECT_TRUE(lCourse->ImportTextFromClipboard());
    EXPECT_TRUE(lLessons[0]->IsEqual(lBefore));
    EXPECT_EQ(lLessons[1]->GetTitle(), "Zwei\rDrei") << "a carriage return alone ends no line";
    EXPECT_EQ(lLessons[1]->Description(), "x\ny");
    EXPECT_EQ(lCourse->GetActiveModuleList().Module(0)->GetTitle(), "M1");
    EXPECT_TRUE(test::User().TakeMessages().join("").endsWith("Mixed.9.1.Title\nMixed.1.Title"));
}

} // namespace
} // namespace velkora
