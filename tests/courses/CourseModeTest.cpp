/*
 * Follows a tCourseMode, which holds a student's courses, the selected one and the place reached
 * in it, through steps, restarts and changing assignments. A restart is played by writing the mode
 * to XML and reading it into another object. Assignments reach the mode by way of gAssignments:
 * they are first read there, and UpdateCourseAssignments then adds or removes courses and returns
 * whether anything changed. The last test covers the caches of assignments and classes without a
 * mode.
 */
#include "courses/state/CourseMode.h"

#include "foundation/files/Paths.h"
#include "support/courses/Courses.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tCourseStateStatus;
using enum tCloudApiVersion;
using testing::ElementsAre;

class CourseMode : public testing::Test {
protected:
    // Goes by way of bytes, so that whatever the text form loses shows up. aReader is taken by
    // value: reading into a copy of a filled mode shows what is kept, without touching the
    // caller's.
    static tCourseMode ThroughXML(const tCourseMode& aMode, tXMLMode aXMLMode = xmlLocal, tCourseMode aReader = {})
    {
        const tXmlDocument lWritten = tXmlDoc::CreateXMLDoc("user");
        aMode.WriteToXMLnode(lWritten->document_element(), aXMLMode);
        const tXmlDocument lRead = tXmlDoc::Parse(tXmlDoc::ToBytes(*lWritten));
        aReader.ReadFromXMLnode(lRead->document_element().child(tCourseMode::cElementName), aXMLMode);
        return aReader;
    }

    // Each call gives the full list as it now stands; what an earlier call had and this one lacks
    // is expected to go.
    static void Receive(const QByteArray& aAssignments)
    {
        gAssignments->ReadFromXMLnode(tXmlDoc::Parse("<a>" + aAssignments + "</a>")->document_element(), Student());
    }

    static tAssignee Student() { return {"Ann", {{7}}}; }

    test::tScopedCourses fGlobals;
    tCourseMode fMode;
};

TEST_F(CourseMode, MovesAcrossModulesInBothKindsOfCourseAndResumes)
{
    for (const tCourseOrganizeType lType : {ttOrganizeMixedMode, ttOrganizeByExercise}) {
        const tCoursePtr lCourse = test::MakeCourse({});
        lCourse->Header().SetOrganizeType(lType);
        // Modules 0, 2 and 4 are empty, so the steps must skip them: the lessons in order are
        // L2.1, L4.1, L4.2 and L4.3.
        test::AddModules(*lCourse, excScaleId, {0, 1, 0, 3, 0});
        lCourse->SetActiveExerciseID(excScaleId);
        fMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->GetUniqueId());
        gCourseCache->Clear();

        QStringList lWalk{fMode.GetSelectedLesson(*lCourse)->GetTitle()};
        const auto lStep = [&](bool aMoved) {
            lWalk << (aMoved ? fMode.GetSelectedLesson(*lCourse)->GetTitle() : "-");
        };
        // Three steps reach L4.3, and the fourth finds no further lesson and leaves the selection
        // alone.
        for (int lCount = 0; lCount < 4; ++lCount)
            lStep(fMode.SafeIncrementSelectedLesson(*lCourse));
        // From L4.3 fall back 0 leads to L4.1. There 0 is the lesson itself, so nothing moves. 9
        // is no lesson of the module, so the one before is taken, L2.1, and before that there is
        // none.
        for (const int lFallBack : {0, 0, 9, -1})
            lStep(fMode.SafePriorSelectedLesson(*lCourse, lFallBack));
        EXPECT_EQ(lWalk.join(' '), "L2.1 L4.1 L4.2 L4.3 - L4.1 - L2.1 -");

        const bool lIsMixed = lType == ttOrganizeMixedMode;
        // Module 3 has three lessons, so lesson 99 is brought down to index 2.
        fMode.SetExSetupSourceCourse(smmBegin, excScaleId, 3, 99, lIsMixed);
        const tCourseMode lRestarted = ThroughXML(fMode);
        EXPECT_EQ(lRestarted, fMode);
        EXPECT_EQ(lRestarted.SelectedCourse().GetSelectedLesson(), (tModuleNLesson{3, 2}));
        // A mixed course has one position for all exercises; a course by exercise has none yet for
        // chords.
        EXPECT_EQ(lRestarted.SelectedCourse().GetModuleAndLesson(excChordId),
                  lIsMixed ? (tModuleNLesson{3, 2}) : cNoLesson);
    }
}

TEST_F(CourseMode, ResumesWhatWasBegunRatherThanWhatWasSelected)
{
    EXPECT_TRUE(fMode.SetExSetupSourceCustomized(smmBegin, excChordInv));
    // The same source again is no change, hence false.
    EXPECT_FALSE(fMode.SetExSetupSourceCustomized(smmBegin, excChordInv));
    fMode.SetSelectedCourseIndex(1);
    // Selecting alone does not begin anything: it is the source of the moment, but a restart
    // returns to the customized chord inversions begun earlier.
    EXPECT_TRUE(fMode.SetExSetupSourceCourse(smmSelect, excScaleId, 1, 1, false));
    EXPECT_EQ(fMode.GetExerciseID(), excScaleId);
    fMode.VisibleCoursesList()[2].SetIsVisible(tTriStateBoolean::tsbFalse);

    const tCourseMode lRestarted = ThroughXML(fMode);
    EXPECT_EQ(lRestarted.GetCurrentExSetupSource(), ceCustomized);
    EXPECT_EQ(lRestarted.GetExerciseID(), excChordInv);
    EXPECT_EQ(lRestarted.States(), fMode.States());

    // A reset also forgets what was begun, so nothing is resumed.
    EXPECT_TRUE(fMode.SetExSetupSourceNotSet(smmReset));
    EXPECT_EQ(ThroughXML(fMode).GetCurrentExSetupSource(), ceNotSet);
}

TEST_F(CourseMode, TheOpenedFileIsSingleAndStaysOnThisMachine)
{
    const int lBuiltIn = fMode.Count();
    fMode.SetUserAssignedCourse("/a.tut", 1);
    // The second file takes the place of the first, so the count grows by one and not by two.
    fMode.SetUserAssignedCourse("/b.tut", 2);
    fMode.SetExSetupSourceBoth(ceCourse);
    EXPECT_EQ(fMode.Count(), lBuiltIn + 1);
    EXPECT_EQ(ThroughXML(fMode, xmlCloud), tCourseMode());
    // A file path means nothing on another machine, so the cloud form leaves it out. Reading that
    // form must then not delete the file that the reader already has.
    EXPECT_EQ(ThroughXML(fMode, xmlCloud, fMode), fMode);

    EXPECT_TRUE(fMode.DeleteCourseMode(ccUserAssigned));
    EXPECT_FALSE(fMode.DeleteCourseMode(ccStandard));
    EXPECT_EQ(fMode, tCourseMode());
}

TEST_F(CourseMode, AnAssignmentIsNewSurvivesAnOfflineRestartAndGoesWhenRemoved)
{
    gPath.SetCloudAccountLoggedIn(true, "school", cavApi12);
    // Two assignments of the same course, one for Ann's class and one for Ann herself, whose name
    // is written in another case. The third is for class 8, which is not hers.
    const QByteArray lForClass = "<assignment id='1'><classid>7</classid><workbookid>-5</workbookid></assignment>";
    const QByteArray lForAnn = "<assignment id='2'><username>ann</username><workbookid>-5</workbookid></assignment>";
    Receive(lForClass + lForAnn + "<assignment id='3'><classid>8</classid><workbookid>6</workbookid></assignment>");
    QStringList lToDownload;
    gAssignments->GetAssignedCourses(cavApi12, tAssignmentTypeID::AnyClass(), lToDownload);
    // Course -5 is listed once despite its two assignments, and the course for class 8 not at all.
    EXPECT_THAT(lToDownload, ElementsAre("-5"));

    const int lFirst = fMode.Count();
    EXPECT_TRUE(fMode.UpdateCourseAssignments(Student()));
    EXPECT_FALSE(fMode.UpdateCourseAssignments(Student()));
    ASSERT_EQ(fMode.Count(), lFirst + 2);
    EXPECT_EQ(fMode[lFirst].ClassID(), 7);
    // The course is listed before its file has been found; the path is supplied below.
    EXPECT_FALSE(fMode[lFirst].GetIsValid());

    gAssignments->OnGetCoursePath = [](tCourseID aID) { return aID == tCourseID(-5) ? "Five.tut" : ""; };
    gAssignments->UpdateCloudAssignmentsCourseIDs(true, true);
    // Begins the personal one, second of the two, so that it stops being new while the one for the
    // class stays new.
    fMode.SetSelectedCourseIndex(lFirst + 1);
    fMode.SetExSetupSourceCourse(smmBegin, excNone, 0, 0, true);

    const tXmlDocument lUserFile = tXmlDoc::CreateXMLDoc("assignments");
    gAssignments->WriteToXMLnode(lUserFile->document_element(), Student());
    // The assignments start empty again and are filled from the written XML alone, as when no
    // answer comes from the cloud.
    gAssignments = std::make_unique<tAssignments>();
    gAssignments->ReadFromXMLnode(lUserFile->document_element(), Student());
    fMode = ThroughXML(fMode);
    fMode.UpdateCourseAssignments(Student());
    EXPECT_EQ(fMode[lFirst].StateStatus(), cssIsNew);
    EXPECT_EQ(fMode.SelectedCourse().StateStatus(), cssNone);
    EXPECT_EQ(fMode.SelectedCourse().GetCoursePath(), gPath.CloudCacheAccountFolder() + "Five.tut");

    // The class course before it is removed, so its index drops by one, and the selection has to
    // follow.
    Receive(lForAnn);
    EXPECT_TRUE(fMode.UpdateCourseAssignments(Student()));
    EXPECT_EQ(fMode.SelectedCourse().GetCourseCategory(), ccPersonalAssigned);
    Receive({});
    EXPECT_TRUE(fMode.UpdateCourseAssignments(Student()));
    EXPECT_EQ(fMode, tCourseMode());
}

TEST_F(CourseMode, UnderTheOlderServiceAClassCourseLastsWhileRefreshesConfirmIt)
{
    gPath.SetCloudAccountLoggedIn(true, "school", cavApi11);
    gClasses->CheckAddClass({7, "Choir", "school"});
    gAssignments->OnGetCourseID = [](const QString& aFileName) -> tCourseID { return aFileName == "A.tut" ? 11 : 0; };
    const QString lPath = gPath.CloudCacheAccountFolder() + "A.tut";
    const auto lRefresh = [&](bool aConfirm) {
        gAssignments->SetValid(false, tAssignmentTypeID::AnyClass());
        // Everything was just marked invalid; creating the instance again is what makes it count
        // as confirmed.
        if (aConfirm)
            gAssignments->CreateSingleInstance(tAssignmentTypeID::AssignmentClass(7), lPath);
        // The mode drops its unconfirmed courses before the assignments are cleared as well. The
        // result is kept aside so that the update below runs in either case.
        const bool lRemoved = fMode.ClearInValid();
        gAssignments->ClearInValid(tAssignmentTypeID::AnyClass());
        gAssignments->UpdateCloudAssignmentsCourseIDs(true, false);
        return fMode.UpdateCourseAssignments(Student()) || lRemoved;
    };
    EXPECT_TRUE(lRefresh(true));
    EXPECT_EQ(fMode.States().back().GetCourseID(), 11u);
    EXPECT_THAT(gClasses->GetClassesWithAssignedCourse(lPath), ElementsAre(7));
    EXPECT_FALSE(lRefresh(true));
    EXPECT_TRUE(lRefresh(false));
    EXPECT_EQ(fMode, tCourseMode());
}

TEST_F(CourseMode, TheTeachersCachesKeepAssignmentsAndClasses)
{
    gPath.SetCloudAccountLoggedIn(true, "school", cavApi12);
    // Assignment 10 names neither a course nor anyone to do it and is dropped, so two items remain
    // in the end. The deadline is kept as text and need not be a date.
    gAssignments->ReadXMLassignmentsNodeFromCloud(
        "<response><assignments><assignment id='9'><username>Bob</username><workbookid>3</workbookid>"
        "<deadline>soon</deadline></assignment><assignment id='10'/></assignments></response>");
    EXPECT_FALSE(gAssignments->UnSupportedFeaturesFound());
    gAssignments->ReadXMLassignmentNodeFromCloud(
        "<response><assignment id='11'><classid>2</classid>"
        "<workbookid>4</workbookid><options>x</options></assignment></response>");
    EXPECT_TRUE(gAssignments->UnSupportedFeaturesFound());
    // User names are compared without regard to case.
    EXPECT_EQ(gAssignments->GetAssignment(0, tAssignmentTypeID::AssignmentPersonal("BOB")).value().Deadline, "soon");

    tAssignments lAssignments;
    // Nothing has been saved yet, so there is nothing to load.
    EXPECT_FALSE(lAssignments.LoadAssignments());
    EXPECT_TRUE(gAssignments->SaveAssignments() && lAssignments.LoadAssignments());
    EXPECT_EQ(lAssignments.Items().size(), 2u);
    EXPECT_EQ(lAssignments.Items(), gAssignments->Items());

    // The second class with id 2 does not replace the first. The visible ones are sorted without
    // regard to case, as a capital V would otherwise come before a small b.
    for (const tClassInfo& lClass : {tClassInfo{2, "Voice & piano"}, {3, "brass"}, {4, "Other"}, {2, "Twin"}})
        gClasses->CheckAddClass(lClass);
    tClasses lClasses;
    EXPECT_TRUE(gClasses->SaveClasses() && lClasses.LoadClasses());
    EXPECT_THAT(lClasses.GetVisibleClassList({{2, 3}}),
                ElementsAre(tClassInfo{3, "brass"}, tClassInfo{2, "Voice & piano"}));
    // No class has id 5, so no class is selected.
    lClasses.SetSelectedClass(5);
    EXPECT_EQ(lClasses.SelectedClassID(), cNoClassSelected);
}

} // namespace
} // namespace velkora
