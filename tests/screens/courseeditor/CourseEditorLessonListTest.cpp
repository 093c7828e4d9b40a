/*
 * Tests the editor's lesson list on its model without any window: rows are selected by number,
 * actions are called directly, and the course, the rows and the selection are compared with what
 * is expected. The list reaches its surroundings through two callbacks, one that asks for pending
 * edits to be written back and one that passes the lesson to show, and the fixture answers both.
 * Outline() reads the course and ExpectRowsMirrorTheCourse() holds the list's rows against it. A
 * lesson's own title, such as L2.1, stays the same when it moves, so it tells where the lesson
 * came from.
 */
#include "screens/courseeditor/CourseEditorLessonList.h"

#include "courses/catalogue/StandardCourses.h"
#include "courses/model/Course.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/courseeditor/VMCourseEditor.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/users/UsersRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::ElementsAre;

/// The editor's list over a mixed course, with every module open, and what it asked to write back.
class LessonList : public testing::Test {
protected:
    LessonList()
    {
        fModel.NewCourse();
        // Plays the part of a setup screen with an unsaved edit: a title left in fPendingTitle
        // goes to the selected lesson when the list asks. It is cleared after use, so that a later
        // request with another lesson selected does not write it again.
        fList.OnCheckSaveLesson = [this] {
            ++fWriteBacks;
            if (fPendingTitle.isEmpty() || !fList.SelectedLesson())
                return;
            fList.SelectedLesson()->SetTitle(fPendingTitle);
            fPendingTitle.clear();
        };
        // Null is a valid value here and means that no lesson is shown, as after its module was
        // collapsed or the lesson deleted.
        fList.OnShowLesson = [this](const tCourseLessonPtr& aLesson) { fShown = aLesson; };
    }

    void Start(const std::vector<int>& aLessonCounts)
    {
        // Titles count from one: {2, 1} gives M1 with L1.1 and L1.2, and M2 with L2.1.
        test::AddModules(fModel.Course(), excIntvalId, aLessonCounts);
        fList.Fill(excNone);
        // Goes from the last row up, because opening a module inserts rows below it. From the top,
        // opening row 0 with two lessons would turn row 1 from the second module into a lesson.
        for (int lRow = fList.RowCount() - 1; lRow >= 0; --lRow)
            fList.SetExpanded(lRow, true);
    }

    /// The module titles, each followed by its lessons' own titles.
    std::vector<QString> Outline() const
    {
        // Reads the model alone, so lessons of closed modules appear as well. A module without
        // lessons gives just its title and the colon.
        std::vector<QString> lLines;
        for (const tCourseModulePtr& lModule : fModel.Course().GetModuleList(excNone).Modules()) {
            QString lLine = lModule->GetTitle() + ':';
            for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                lLine += ' ' + lLesson->OwnTitle();
            lLines.push_back(lLine);
        }
        return lLines;
    }

    // Finds the first lesson row with this own title. A lesson in a closed module has no row, so
    // its module must be open; otherwise the test fails here and gets -1, the value for no row.
    int RowOf(const QString& aLessonTitle) const
    {
        for (int lRow = 0; lRow < fList.RowCount(); ++lRow)
            if (!fList.Rows()[lRow].IsModule() && fList.Rows()[lRow].Lesson->OwnTitle() == aLessonTitle)
                return lRow;
        ADD_FAILURE() << "no row for " << aLessonTitle.toStdString();
        return -1;
    }

    // Takes the module's place in the course, counted from zero, which differs from its row as
    // soon as a module above it is open. Unlike RowOf(), it returns -1 without failing the test.
    int RowOfModule(int aIndex) const
    {
        for (int lRow = 0; lRow < fList.RowCount(); ++lRow)
            if (fList.Rows()[lRow].IsModule() && fList.Rows()[lRow].Module->Index() == aIndex)
                return lRow;
        return -1;
    }

    /// Whether the rows are exactly the modules with their lessons below the open ones.
    void ExpectRowsMirrorTheCourse() const
    {
        // One running number goes through all rows while the loops go through the course, so a
        // missing, extra or misplaced row shows up as a mismatch.
        std::size_t lRow = 0;
        for (const tCourseModulePtr& lModule : fModel.Course().GetModuleList(excNone).Modules()) {
            ASSERT_LT(lRow, fList.Rows().size());
            EXPECT_EQ(fList.Rows()[lRow++].Module, lModule);
            // The number has already moved past the module's row, hence the minus one.
            if (fList.IsExpanded(static_cast<int>(lRow - 1))) {
                for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                    EXPECT_EQ(fList.Rows().at(lRow++).Lesson, lLesson);
            }
        }
        // Catches rows left over at the end, such as those of a lesson that was deleted from the
        // course only.
        EXPECT_EQ(lRow, fList.Rows().size());
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tVMCourseEditor fModel;
    tCourseEditorLessonList fList{fModel};
    tCourseLessonPtr fShown;
    QString fPendingTitle;
    int fWriteBacks = 0;
};

TEST_F(LessonList, ANewLessonInAnEmptyCourseMakesTheFirstModuleAndLeavesTheCourseUnchanged)
{
    fList.Fill(excNone);
    // With no module to take the lesson, the list makes one first: the module is row 0 and the
    // lesson row 1. Positions count from zero and row texts from one, so {0, 0} is shown as 1.1.
    fList.AddLesson();
    ASSERT_EQ(fList.RowCount(), 2);
    EXPECT_EQ(fList.SelectedRow(), 1);
    EXPECT_EQ(fShown, fList.SelectedLesson());
    EXPECT_EQ(fShown->Position(), (tModuleNLesson{0, 0}));
    EXPECT_THAT(fList.RowText(1).toStdString(), testing::StartsWith("1.1"));
    EXPECT_FALSE(fModel.CourseChanged());
}

TEST_F(LessonList, ANewLessonFollowsTheSelectedOne)
{
    Start({2});
    fList.Select(RowOf("L1.1"));
    fList.AddLesson();
    // The new lesson takes index 1, right behind L1.1, and pushes L1.2 to index 2.
    EXPECT_EQ(fList.SelectedLesson()->Position(), (tModuleNLesson{0, 1}));
    EXPECT_EQ(fModel.Course().GetModuleList(excNone).Module(0)->LessonCount(), 3);
    ExpectRowsMirrorTheCourse();
}

TEST_F(LessonList, LessonsMoveWithinAndAcrossModules)
{
    struct tCase {
        QString Lesson;
        int Step;
        std::vector<QString> Outline;
    };
    // Past the edge of its module a lesson enters the neighbour at the near end: L2.1 going up
    // becomes the last of M1, and L1.2 going down the first of M2. At either end of the course it
    // stays. However large the step, one border is crossed at most, so L3.2 with -100 ends in M2
    // and not in M1.
    const std::vector<tCase> lCases = {
        {"L2.1", -1, {"M1: L1.1 L1.2 L2.1", "M2: L2.2", "M3: L3.1 L3.2 L3.3"}},
        {"L1.1", 1, {"M1: L1.2 L1.1", "M2: L2.1 L2.2", "M3: L3.1 L3.2 L3.3"}},
        {"L1.2", 1, {"M1: L1.1", "M2: L1.2 L2.1 L2.2", "M3: L3.1 L3.2 L3.3"}},
        {"L3.3", 1, {"M1: L1.1 L1.2", "M2: L2.1 L2.2", "M3: L3.1 L3.2 L3.3"}},
        {"L1.1", -1, {"M1: L1.1 L1.2", "M2: L2.1 L2.2", "M3: L3.1 L3.2 L3.3"}},
        {"L3.2", -100, {"M1: L1.1 L1.2", "M2: L2.1 L2.2 L3.2", "M3: L3.1 L3.3"}},
    };
    for (const tCase& lCase : lCases) {
        SCOPED_TRACE(lCase.Lesson.toStdString() + " by " + std::to_string(lCase.Step));
        // Each case starts from a fresh course, so the order of the cases does not matter.
        fModel.NewCourse();
        Start({2, 2, 3});
        fList.Select(RowOf(lCase.Lesson));
        fList.MoveLesson(lCase.Step);
        EXPECT_EQ(Outline(), lCase.Outline);
        EXPECT_EQ(fList.SelectedLesson()->OwnTitle(), lCase.Lesson);
        EXPECT_EQ(fList.SelectedRow(), RowOf(lCase.Lesson));
        ExpectRowsMirrorTheCourse();
    }
}

TEST_F(LessonList, RebuildingKeepsWhatIsOpenAndSelected)
{
    Start({2, 2, 1});
    fList.SetExpanded(RowOfModule(1), false);
    fList.Select(RowOfModule(0));
    fList.MoveModule(1);
    EXPECT_EQ(Outline(), (std::vector<QString>{"M2: L2.1 L2.2", "M1: L1.1 L1.2", "M3: L3.1"}));
    // Being open belongs to the module and not to its place: M2 was closed at index 1 and must
    // still be closed at index 0, while M1 stays open and selected at index 1.
    EXPECT_FALSE(fList.IsExpanded(RowOfModule(0)));
    EXPECT_TRUE(fList.IsExpanded(RowOfModule(1)));
    EXPECT_EQ(fList.SelectedRow(), RowOfModule(1));
    EXPECT_EQ(fModel.GetSelectedModule(excNone), 1);
    EXPECT_TRUE(fModel.CourseChanged());
    ExpectRowsMirrorTheCourse();

    // A step beyond the end moves nothing and is not cut down to fit. Were M1 put last instead, M3
    // would no longer be at index 2.
    fList.MoveModule(5);
    fList.Select(RowOfModule(2));
    fList.MoveModule(1);
    EXPECT_EQ(Outline()[2], "M3: L3.1");
}

TEST_F(LessonList, CollapsingAModuleSelectsItInsteadOfItsHiddenLesson)
{
    Start({2});
    fList.Select(RowOf("L1.2"));
    // The selected row 2 vanishes with the lessons, so the selection goes up to the module in row
    // 0 and the list reports that there is no lesson to show.
    fList.SetExpanded(0, false);
    EXPECT_EQ(fList.RowCount(), 1);
    EXPECT_EQ(fList.SelectedRow(), 0);
    EXPECT_FALSE(fList.SelectedLesson());
    EXPECT_FALSE(fShown);
}

TEST_F(LessonList, ModulesAreClonedWithTheirLessons)
{
    Start({2});
    // This module has no title and is added behind the list's back, so the list has to be filled
    // again.
    fModel.Course().GetModuleList(excNone).AddModule(std::make_shared<tCourseModule>(excNone));
    fModel.Course().GetModuleList(excNone).Module(1)->AddLesson(test::MakeLesson(excIntvalId, "Auto"));
    fList.Fill(excNone);
    fList.Select(RowOfModule(0));
    fList.CloneModule();
    // The first copy was inserted at index 1, which moved the untitled module to index 2. Its own
    // copy then lands at index 3.
    fList.Select(RowOfModule(2));
    fList.CloneModule();
    const auto& lModules = fModel.Course().GetModuleList(excNone).Modules();
    ASSERT_EQ(lModules.size(), 4U);
    EXPECT_EQ(lModules[1]->OwnTitle(), "M1 (" + Text(text::CopySuffix) + ")");
    EXPECT_EQ(lModules[1]->LessonCount(), 2);
    // Different pointers show that the lessons were copied and are not shared, so an edit in one
    // module leaves the other alone.
    EXPECT_NE(lModules[1]->Lesson(0), lModules[0]->Lesson(0));
    // An untitled module stays untitled when copied; the suffix is added only to a title that
    // exists.
    EXPECT_TRUE(lModules[3]->OwnTitle().isEmpty());
    EXPECT_EQ(lModules[3]->Lesson(0)->OwnTitle(), "Auto");
    ExpectRowsMirrorTheCourse();
}

TEST_F(LessonList, CloningALessonCopiesItsLatestEdits)
{
    Start({2});
    fList.Select(RowOf("L1.1"));
    fPendingTitle = "Edited";
    // The pending title must be written back before the copy is made. In the other order the copy
    // would be named after L1.1.
    fList.CloneLesson();
    EXPECT_EQ(Outline(), (std::vector<QString>{"M1: Edited Edited (" + Text(text::CopySuffix) + ") L1.2"}));
    EXPECT_EQ(fList.SelectedLesson()->Position(), (tModuleNLesson{0, 1}));
    EXPECT_EQ(fShown, fList.SelectedLesson());
}

TEST_F(LessonList, DeletingAsksForModulesWithLessonsAndForLessons)
{
    Start({4, 0, 1});
    // Module 1 has no lessons, so it goes without a question.
    fList.Select(RowOfModule(1));
    fList.DeleteModule();
    EXPECT_TRUE(test::User().Dialogs.empty());
    EXPECT_EQ(Outline(), (std::vector<QString>{"M1: L1.1 L1.2 L1.3 L1.4", "M3: L3.1"}));

    // The answers are used in order: No keeps the module, Yes on the second try removes it. Both
    // questions must name its four lessons.
    test::User().Answers = {mrNo, mrYes};
    fList.Select(RowOfModule(0));
    fList.DeleteModule();
    fList.DeleteModule();
    const QStringList lAsked = test::User().TakeMessages();
    ASSERT_EQ(lAsked.size(), 2);
    for (const QString& lText : lAsked)
        EXPECT_TRUE(lText.startsWith(Text(text::CourseEditorDeleteModule, 4))) << lText.toStdString();
    EXPECT_EQ(Outline(), (std::vector<QString>{"M3: L3.1"}));
    EXPECT_EQ(fList.SelectedRow(), -1);

    test::User().Answers = {mrYes};
    fList.SetExpanded(0, true);
    fList.Select(RowOf("L3.1"));
    fList.DeleteLesson();
    ASSERT_EQ(test::User().Dialogs.size(), 1U);
    // The question shows the number the lesson has now. M1 is gone and M3 is first, so L3.1 is
    // numbered 1.1.
    EXPECT_THAT(test::User().Dialogs[0].Text.toStdString(), testing::HasSubstr("\"1.1 L3.1\""));
    EXPECT_EQ(Outline(), (std::vector<QString>{"M3:"}));
    EXPECT_FALSE(fShown);
    ExpectRowsMirrorTheCourse();
}

TEST_F(LessonList, ActionsOfTheOtherKindOfRowDoNothing)
{
    Start({1});
    fList.Select(RowOf("L1.1"));
    EXPECT_FALSE(fList.ModuleActionsEnabled());
    EXPECT_TRUE(fList.LessonActionsEnabled());
    // The report is permitted but not required. With a lesson selected, neither call may touch the
    // module that holds it.
    test::AllowReports("Selected not tListBoxItemModule");
    fList.DeleteModule();
    fList.CloneModule();
    EXPECT_EQ(Outline(), (std::vector<QString>{"M1: L1.1"}));
    EXPECT_FALSE(fModel.CourseChanged());
}

TEST_F(LessonList, ACourseBuiltInTheListReopensTheSame)
{
    fList.Fill(excNone);
    fList.AddLesson();
    fList.SelectedLesson()->SetTitle("Intro");
    fList.NewModule();
    test::User().TypedTexts = {"Chords"};
    fList.RenameModule();
    test::Settle();
    fList.AddLesson();
    fList.SelectedLesson()->SetTitle("Triads");
    fList.CloneLesson();
    // The copy of Triads stands second in its module. The first step brings it to the front, the
    // second over the border to the end of the first module, behind Intro.
    fList.MoveLesson(-1);
    fList.MoveLesson(-1);

    const tCoursePtr lBuiltIn = test::LoadCourse(tStandardCourses::GetCoursePathBestMatch(sciFirstSteps));
    tCourseLessonsChecked lChecked = lBuiltIn->GetLessonsChecked();
    const tExerciseID lFirstList = lBuiltIn->Activities().front();
    ASSERT_FALSE(lChecked[lFirstList].empty());
    // Just one lesson is marked, the first one in the first module of the first activity, so the
    // import must add exactly one to the selected module.
    lChecked[lFirstList][0].Lessons.at(0) = true;
    fList.Select(RowOfModule(1));
    fList.ImportLessons(*lBuiltIn, lChecked);
    const QString lImported = lBuiltIn->GetModuleList(lFirstList).Module(0)->Lesson(0)->GetTitle();
    ExpectRowsMirrorTheCourse();

    ASSERT_EQ(Outline().size(), 2U);
    EXPECT_THAT(Outline()[0].toStdString(),
                testing::EndsWith(": Intro Triads (" + Text(text::CopySuffix).toStdString() + ")"));
    // The blank at the end makes sure that another lesson follows Triads.
    EXPECT_THAT(Outline()[1].toStdString(), testing::StartsWith("Chords: Triads "));
    EXPECT_EQ(fModel.Course().GetModuleList(excNone).Module(1)->LessonCount(), 2);
    EXPECT_EQ(fModel.Course().GetModuleList(excNone).Module(1)->Lesson(1)->GetTitle(), lImported);

    EXPECT_TRUE(fModel.SaveAsCourse(gPath.SharedRootFolder() + "Built.tut"));
    // The outline is taken before the file is opened, as opening replaces the course it is read
    // from.
    const std::vector<QString> lSaved = Outline();
    ASSERT_TRUE(fModel.OpenCourse(fModel.Course().GetCoursePath()));
    EXPECT_EQ(Outline(), lSaved);
}

} // namespace
} // namespace velkora
