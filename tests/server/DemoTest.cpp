/*
 * Checks that the sample course has an ID no standard course uses, then writes its bytes to a
 * temporary folder and loads the header back to compare the IDs.
 */
#include "server/Demo.h"

#include "courses/catalogue/StandardCourses.h"
#include "courses/model/CourseHeader.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

TEST(DemoCourse, IsABuiltInCourseUnderAnIdOfItsOwn)
{
    const std::optional<tSampleCourse> lCourse = DemoCourse();
    // Ends the test when there is no course, as the lines below dereference it.
    ASSERT_TRUE(lCourse) << "the resources are built beside the tests";
    EXPECT_EQ(tStandardCourses::IndexOfCourseID(lCourse->CourseID), tStdCourseIndexId::sciNone);
    EXPECT_NE(lCourse->CourseID, 0u);
    EXPECT_FALSE(lCourse->Title.isEmpty());

    // Removed with the written file when the test ends.
    const QTemporaryDir lFolder;
    const QString lPath = lFolder.filePath(lCourse->FileName);
    test::WriteFile(lPath, lCourse->Bytes);
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    const auto lHeader = tCourseHeader::LoadCreateFromFile(lPath, lVersion);
    ASSERT_TRUE(lHeader);
    EXPECT_EQ(lHeader->GetUniqueId(), lCourse->CourseID);
}

} // namespace
} // namespace velkora::server
