/*
 * Drives tVMCourseEditor through creating, opening, checking, saving and reporting on a course,
 * then looks at what is left in the model, on disk and in the messages to the user. The base
 * fixture holds the scoped courses, the users rig and the model, and its helper builds a course,
 * writes it to a file and opens that file. A derived fixture first writes a report template made
 * of short bracketed markers, so the finished HTML can be matched as plain text. Expected reports
 * are announced before the call that raises them, while messages are taken afterwards.
 */
#include "screens/courseeditor/VMCourseEditor.h"

#include "courses/TextIds.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/users/UsersRig.h"

#include <QDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::HasSubstr;
using testing::Not;

class CourseEditorModel : public testing::Test {
protected:
    /// A course of the given modules saved to a file, and opened in the model.
    QString OpenSaved(const std::vector<int>& aLessonCounts, const QString& aFileName = "Edited.tut")
    {
        // One number stands for one module and gives its count of lessons: {2, 1} makes a first
        // module with two lessons and a second with one.
        const QString lPath = test::SaveCourse(*test::MakeCourse(aLessonCounts), aFileName);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't stand in a function that returns a QString.
        EXPECT_TRUE(fModel.OpenCourse(lPath));
        return lPath;
    }

    // The order of declaration matters: the model is built after the courses and the users and is
    // destroyed before them, so both are there for its whole life.
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tVMCourseEditor fModel;
};

TEST_F(CourseEditorModel, ANewCourseIsAnEmptyMixedCourseByTheUser)
{
    // The flag is raised first so that the check below shows NewCourse clearing it, not merely a
    // value that was false from the start.
    fModel.SetCourseChanged(true);
    EXPECT_TRUE(fModel.NewCourse());
    EXPECT_FALSE(fModel.CourseChanged());
    EXPECT_EQ(fModel.Course().GetOrganizeType(), ttOrganizeMixedMode);
    EXPECT_TRUE(fModel.Course().IsEmpty());
    EXPECT_EQ(fModel.Course().Header().Author(), LoginUser()->FirstLastName());
    // With no modules there is nothing to select, and the index is then -1 rather than 0.
    EXPECT_EQ(fModel.GetSelectedModule(excNone), -1);
}

TEST_F(CourseEditorModel, OpeningSelectsTheFirstModuleAndABadFileLeavesANewCourse)
{
    OpenSaved({2, 1});
    EXPECT_EQ(fModel.Course().GetActiveModuleList().Count(), 2);
    EXPECT_EQ(fModel.GetSelectedModule(excNone), 0);

    const QString lBroken = gPath.SharedRootFolder() + "Broken.tut";
    // A course of two modules is still open here, so the empty course expected below proves that a
    // failed open replaces the old content instead of keeping it.
    test::WriteFile(lBroken, "not a course");
    EXPECT_FALSE(fModel.OpenCourse(lBroken));
    const QStringList lMessages = test::User().TakeMessages();
    // Fatal, because the next line reads the first message and would index an empty list.
    ASSERT_EQ(lMessages.size(), 1);
    EXPECT_TRUE(lMessages[0].startsWith(Text(text::CourseNotRead))) << lMessages[0].toStdString();
    EXPECT_TRUE(fModel.Course().IsEmpty());
    EXPECT_EQ(fModel.Course().GetOrganizeType(), ttOrganizeMixedMode);
    EXPECT_EQ(fModel.GetSelectedModule(excNone), -1);
}

TEST_F(CourseEditorModel, AByExerciseCourseOpensOnItsFirstActivityInDisplayOrder)
{
    tCourse lCourse;
    lCourse.Header().InitNewCourse("A. Teacher");
    lCourse.Header().SetOrganizeType(ttOrganizeByExercise);
    // In a course organised by exercise the modules hang on an activity. Chords and rhythm reading
    // get one module here and scales none, which is why the selection is 0 for rhythm reading and
    // -1 for scales.
    test::AddModules(lCourse, excChordId, {1});
    test::AddModules(lCourse, excRhythmRead, {1});
    EXPECT_TRUE(fModel.OpenCourse(test::SaveCourse(lCourse)));
    EXPECT_EQ(fModel.GetActivityWithContent(), excChordId);
    EXPECT_EQ(fModel.GetSelectedModule(excRhythmRead), 0);
    EXPECT_EQ(fModel.GetSelectedModule(excScaleId), -1);

    tCourse lRhythm;
    lRhythm.Header().InitNewCourse("A. Teacher");
    lRhythm.Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(lRhythm, excRhythmRead, {1});
    test::AddModules(lRhythm, excMelodyDict, {1});
    EXPECT_TRUE(fModel.OpenCourse(test::SaveCourse(lRhythm, "Rhythm.tut")));
    EXPECT_EQ(fModel.GetActivityWithContent(), excRhythmRead);

    // A new course is a mixed one, whose modules belong to no activity, so the answer goes back to
    // excNone.
    fModel.NewCourse();
    EXPECT_EQ(fModel.GetActivityWithContent(), excNone);
}

TEST_F(CourseEditorModel, ACourseWithoutLessonsIsNotSaved)
{
    // One module without a lesson still counts as nothing to save. Adding a single lesson to the
    // same module below is enough to turn the check round.
    fModel.Course().GetActiveModuleList().AddModule(std::make_shared<tCourseModule>(excNone));
    EXPECT_FALSE(fModel.SaveCoursePreCheck());
    EXPECT_THAT(test::User().TakeMessages(), testing::ElementsAre(Text(text::CourseEditorNothingToSave)));
    fModel.Course().GetActiveModuleList().Module(0)->AddLesson(test::MakeLesson(excIntvalId, "L"));
    EXPECT_TRUE(fModel.SaveCoursePreCheck());
}

TEST_F(CourseEditorModel, SavingWritesTheEditsAndMarksTheCourseUpdated)
{
    const QString lPath = OpenSaved({1});
    fModel.Course().GetActiveModuleList().Module(0)->SetTitle("Renamed");
    fModel.SetCourseChanged(true);
    EXPECT_EQ(fModel.SaveCourse(), tCourseSaveResult::csrSaved);
    EXPECT_FALSE(fModel.CourseChanged());
    EXPECT_TRUE(fModel.CourseUpdated());
    EXPECT_EQ(fModel.Course().GetCourseCategory(), ccUserAssigned);
    // The file is loaded again apart from the model, so the new title is proved to be on disk and
    // not just in memory.
    EXPECT_EQ(test::LoadCourse(lPath)->GetModuleList(excNone).Module(0)->OwnTitle(), "Renamed");
}

TEST_F(CourseEditorModel, AFailedSaveKeepsTheChangesAndTheOldFile)
{
    // Both reports are registered ahead of the saves that fail.
    test::ExpectReport("SaveCourse: not exists FileName:");
    test::ExpectReport(Text(text::CourseNotSaved));
    fModel.Course().GetActiveModuleList().AddModule(std::make_shared<tCourseModule>(excNone));
    fModel.Course().GetActiveModuleList().Module(0)->AddLesson(test::MakeLesson(excIntvalId, "L"));
    fModel.SetCourseChanged(true);
    // This course was built in memory and has no file name, so the save gives csrNoFile and the
    // changed flag stays up.
    EXPECT_EQ(fModel.SaveCourse(), tCourseSaveResult::csrNoFile);
    EXPECT_TRUE(fModel.CourseChanged());

    const QString lPath = OpenSaved({1});
    // The bytes are kept so that the failed save under another name can be shown to leave the old
    // file exactly as it was.
    const QByteArray lOldBytes = test::ReadFile(lPath);
    fModel.Course().GetActiveModuleList().Module(0)->SetTitle("Renamed");
    fModel.SetCourseChanged(true);
    // A folder where the file should go makes the write fail.
    const QString lBlocked = gPath.SharedRootFolder() + "Blocked.tut";
    ASSERT_TRUE(QDir().mkpath(lBlocked));
    EXPECT_FALSE(fModel.SaveAsCourse(lBlocked));
    EXPECT_TRUE(fModel.CourseChanged());
    EXPECT_FALSE(fModel.CourseUpdated());
    // The course stays tied to its old path; taking over the new one before the write succeeded
    // would send the next save to the wrong place.
    EXPECT_EQ(fModel.Course().GetCoursePath(), lPath);
    EXPECT_EQ(test::ReadFile(lPath), lOldBytes);

    // Its own file gone and a folder in its place: it asks for a name rather than claiming success.
    ASSERT_TRUE(OSDeleteFile(lPath));
    // The file has to be deleted first, since a folder can't be made under a name that a file
    // still holds.
    ASSERT_TRUE(QDir().mkpath(lPath));
    EXPECT_EQ(fModel.SaveCourse(), tCourseSaveResult::csrNoFile);
    EXPECT_TRUE(fModel.CourseChanged());
}

class CourseEditorReport : public CourseEditorModel {
protected:
    CourseEditorReport()
    {
        // The inner double brackets are placeholders and the outer single ones are plain text that
        // survives, so a lesson titled L1.1 comes out as [LES 1.1 L1.1]. The template is written
        // in the constructor, before a test body asks for a report.
        test::WriteFile(gPath.GetReportTemplatesFolder() + tVMCourseEditor::cReportTemplate,
                        "<!--Section DocHeader-->[DOC [[DocTitle]]]"
                        "<!--Section ActivityBegin-->[ACT [[ActivityTitle]]]"
                        "<!--Section ModuleBegin-->[MOD [[ModuleTitle]]]"
                        "<!--Section Lesson-->[LES [[LessonTitle]]]"
                        "<!--Section ModuleEnd-->[/MOD]"
                        "<!--Section ActivityEnd-->[/ACT]"
                        "<!--Section DocFooter-->[/DOC]<!--End-->");
    }
};

TEST_F(CourseEditorReport, AMixedCourseListsItsModulesAndLessonsWithoutActivities)
{
    OpenSaved({2, 1});
    const QString lHtml = fModel.CourseOverviewReportHtml();
    // The closing bracket is left out of the pattern so that an activity with whatever title would
    // be caught.
    EXPECT_THAT(lHtml.toStdString(), Not(HasSubstr("[ACT")));
    // Lessons are numbered as module.lesson, so 2.1 is the first lesson of the second module, and
    // a line break follows the end of a module.
    EXPECT_THAT(lHtml.toStdString(), HasSubstr("[MOD 1: M1][LES 1.1 L1.1][LES 1.2 L1.2][/MOD]\r\n"
                                               "[MOD 2: M2][LES 2.1 L2.1][/MOD]\r\n[/DOC]\r\n"));
}

TEST_F(CourseEditorReport, AnActivityCourseNumbersItsModulesAnewInEachActivity)
{
    tCourse lCourse;
    lCourse.Header().InitNewCourse("A. Teacher");
    lCourse.Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(lCourse, excChordId, {1});
    // Chords are added before interval comparison, yet the report is expected to list comparison
    // first: the order of display decides, not that of adding. Both activities begin again at
    // module 1, and just comparison has a second.
    test::AddModules(lCourse, excIntvalComp, {1, 1});
    EXPECT_TRUE(fModel.OpenCourse(test::SaveCourse(lCourse)));
    const std::string lHtml = fModel.CourseOverviewReportHtml().toStdString();
    const std::string lComparison = ("[ACT " + gProgStr.ExerciseName(excIntvalComp) + "][MOD 1: M1]").toStdString();
    const std::string lChords = ("[ACT " + gProgStr.ExerciseName(excChordId) + "][MOD 1: M1]").toStdString();
    // Fatal, because find gives npos for a missing text and the comparison of positions below
    // would then mean nothing.
    ASSERT_THAT(lHtml, HasSubstr(lComparison));
    ASSERT_THAT(lHtml, HasSubstr(lChords));
    EXPECT_LT(lHtml.find(lComparison), lHtml.find(lChords));
    EXPECT_THAT(lHtml, HasSubstr("[MOD 2: M2]"));
}

TEST_F(CourseEditorReport, TheTitleIsEscapedAndMadeASafeFileName)
{
    OpenSaved({1});
    fModel.Course().Header().SetTitle(R"(../<b>Ear & "tone"</b>)");
    fModel.Course().GetActiveModuleList().Module(0)->SetTitle("<i>M</i>");
    const std::string lHtml = fModel.CourseOverviewReportHtml().toStdString();
    EXPECT_THAT(lHtml, HasSubstr("[DOC ../&lt;b&gt;Ear &amp; &quot;tone&quot;&lt;/b&gt;]"));
    EXPECT_THAT(lHtml, HasSubstr("[MOD 1: &lt;i&gt;M&lt;/i&gt;]"));

    const QString lPath = fModel.CourseOverviewReportPath();
    // Had the leading ../ or the slash of the closing tag survived in the file name, the folder
    // would differ from the temporary one. A slash is added because absolutePath returns none at
    // the end.
    EXPECT_EQ(QFileInfo(lPath).absolutePath() + '/', gPath.GetTempFolder());
    EXPECT_TRUE(fModel.CreateCourseOverviewReport());
    EXPECT_TRUE(OSFileExists(lPath));
    EXPECT_THAT(test::User().OpenedUrls, testing::Contains(QUrl::fromLocalFile(lPath)));
}

TEST_F(CourseEditorReport, ABrokenTemplateWritesNothing)
{
    // Overwrites the fixture's template with one that has two of the seven sections; the other
    // five are named in the report in the order of the full template.
    test::WriteFile(gPath.GetReportTemplatesFolder() + tVMCourseEditor::cReportTemplate,
                    "<!--Section DocHeader-->x<!--Section Lesson-->y<!--End-->");
    OpenSaved({1});
    test::ExpectReport("Missing sections: ActivityBegin, ModuleBegin, ModuleEnd, ActivityEnd, DocFooter");
    EXPECT_FALSE(fModel.CreateCourseOverviewReport());
    EXPECT_FALSE(OSFileExists(fModel.CourseOverviewReportPath()));
}

} // namespace
} // namespace velkora
