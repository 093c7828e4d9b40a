/*
 * Exercises the lists of cloud courses that are kept as CSV files in a cache folder, and the cache
 * that pairs an online list with a local one. The fixture logs a school account in before each
 * test and out after it, because cache paths are resolved through the global gPath. The tests use
 * real files in that folder, so what one list object saves another can load.
 */
#include "cloud/sync/CourseCaches.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

class CourseCaches : public testing::Test {
protected:
    CourseCaches() { gPath.SetCloudAccountLoggedIn(true, "school", tCloudApiVersion::cavApi12); }
    ~CourseCaches() override { gPath.SetCloudAccountLoggedIn(false); }

    static QString InCache(const QString& aName) { return gPath.AddCloudCachePath(aName, "test"); }
    static void Touch(const QString& aName) { test::WriteFile(InCache(aName), "x"); }
};

TEST_F(CourseCaches, SurviveOddTitlesAndPassOverDamagedLines)
{
    tCloudCoursesCacheOnline lList;
    // The ID is 2^64 - 1, the largest unsigned 64-bit value, so a detour through a signed number
    // or a double would change it.
    lList.AddCourse("A.tut", "Scales, \"fast\"\nand slow", "Ana", 18446744073709551615u, 3);
    lList.AddCourse("B.tut", "Second", "", 5, -1);
    ASSERT_TRUE(lList.SaveToCache());
    EXPECT_TRUE(test::ReadFile(InCache("CourseList.csv")).startsWith("\xEF\xBB\xBF"));

    lList.LoadFromCache();
    ASSERT_EQ(lList.Items().size(), 2u);
    // The line feed comes back as a space, while the quotes and the comma survive.
    EXPECT_EQ(lList.Items()[0].Title, "Scales, \"fast\" and slow");
    EXPECT_EQ(lList.Items()[0].CourseID, 18446744073709551615u);
    EXPECT_EQ(lList.Items()[0].Version, 3);

    // Two of the six rows survive: Four.tut, which has no version field and gets -1, and Twin.tut.
    // The others fail on an ID that is no number, an unclosed quote, a path that leaves the folder
    // and the name of a list file of the cache itself.
    test::WriteFile(InCache("CourseList.csv"), "\xEF\xBB\xBF"
                                               "Four.tut,Four,Ann,12\n"
                                               "Bad.tut,Bad,Ann,twelve,1\n"
                                               "\"Open.tut,Open,Ann,13,1\n"
                                               "../Out.tut,Out,Ann,14,1\n"
                                               "CourseListLocal.csv,Own,Ann,15,1\n"
                                               "Twin.tut,Twin,Ann,12,2\n");
    lList.LoadFromCache();
    ASSERT_EQ(lList.Items().size(), 2u);
    EXPECT_EQ(lList.Items()[0].Version, -1);
    // Both rows have ID 12, and the map keeps the first.
    EXPECT_EQ(lList.GetAsIDFilenameList(), (std::map<tCourseID, QString>{{12, InCache("Four.tut")}}));
}

TEST_F(CourseCaches, DownloadOnlyWhatIsNewerOnline)
{
    tCloudCourseCache lCache;
    lCache.OnlineList().AddCourse("Old.tut", "", "", 1, 2);
    lCache.OnlineList().AddCourse("Same.tut", "", "", 2, 1);
    lCache.OnlineList().AddCourse("Missing.tut", "", "", 3, 1);
    lCache.LocalList().AddCourse("Old.tut", "", "", 1, 1);
    lCache.LocalList().AddCourse("Same.tut", "", "", 2, 1);
    lCache.LocalList().AddCourse("Gone.tut", "", "", 4, 1);

    QStringList lNames{"Old.tut", "Same.tut", "Missing.tut", "Gone.tut"};
    // Old.tut stays because version 2 is above 1, Missing.tut because it has no local entry.
    // Same.tut has equal versions and Gone.tut is not online, so both are removed.
    lCache.RemoveCoursesNotToDownload(lNames);
    EXPECT_EQ(lNames, (QStringList{"Old.tut", "Missing.tut"}));

    tCourseListType lLocal = tCourseListType::cltLocal;
    EXPECT_EQ(lCache.GetCourse(tCourseIDType::cidCourseID, 3, {}, lLocal), nullptr) << "the online list is not asked";
    EXPECT_EQ(lCache.GetCoursePath(4), "Gone.tut");
    EXPECT_EQ(lCache.GetCourseID(InCache("Gone.tut"), tCourseListType::cltLocal), 4u);

    std::vector<tCourseID> lIDs{5, 2, 9};
    QStringList lFiles;
    lCache.OnlineList().IntersectCourseIDs(lIDs, lFiles);
    EXPECT_EQ(lIDs, std::vector<tCourseID>{2});
    EXPECT_EQ(lFiles, QStringList{"Same.tut"});
}

TEST_F(CourseCaches, TheLocalListForgetsCoursesWhoseFilesAreGone)
{
    Touch("Kept.tut");
    Touch("Lost.tut");
    {
        tCloudCoursesCacheLocal lList;
        lList.AddCourse("Kept.tut", "", "", 1, 1);
        lList.AddCourse("Lost.tut", "", "", 2, 1);
        ASSERT_TRUE(lList.SaveToCache());
    }
    OSDeleteFile(InCache("Lost.tut"));

    tCloudCoursesCacheLocal lList;
    lList.LoadFromCache();
    ASSERT_EQ(lList.Items().size(), 1u);
    // Loading alone has rewritten the file, as nothing here saves the second list.
    EXPECT_FALSE(test::ReadFile(InCache("CourseListLocal.csv")).contains("Lost.tut"));
}

TEST_F(CourseCaches, AnswerTheAssignmentsQuestions)
{
    // The cache puts its callbacks into gAssignments and takes them out when it is destroyed, so
    // the assignments must exist before it and outlive it.
    gAssignments = std::make_unique<tAssignments>();
    {
        tCloudCourseCache lCache;
        lCache.LocalList().AddCourse("Mine.tut", "", "", 77, 1);
        EXPECT_EQ(gAssignments->OnGetCourseID("Mine.tut"), 77u);
        EXPECT_EQ(gAssignments->OnGetCoursePath(77), "Mine.tut");
    }
    EXPECT_FALSE(gAssignments->OnGetCourseID);
    gAssignments.reset();
}

} // namespace
} // namespace velkora
