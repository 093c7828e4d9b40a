/*
 * Opens a course through the File menu of the running program and follows it into the home
 * screen's training mode list: absent at first, absent after an empty choice, present once a file
 * is chosen, present again after a restart. The answers to the file dialog are queued beforehand,
 * and each trigger of the menu item uses up one.
 */
#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "journeys/Journey.h"
#include "screens/home/HomeScreenFrame.h"
#include "support/User.h"
#include "support/courses/Courses.h"

#include <QAction>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using OpenCourse = test::tJourney;

bool Lists(const tListBox& aList, const QString& aCaption)
{
    return std::ranges::any_of(aList.Items(),
                               [&](const tListBoxItem* aItem) { return aItem->Text().contains(aCaption); });
}

TEST_F(OpenCourse, ACourseFileChosenFromTheFileMenuAppearsOnTheHomeScreenAndStaysAfterARestart)
{
    const tCoursePtr lCourse = test::MakeCourse({2});
    lCourse->Header().SetTitle("Sight singing");
    const QString lPath = test::SaveCourse(*lCourse, "Sight.tut");
    EXPECT_FALSE(Lists(Home().ListBoxTrainingMode(), "Sight singing"));
    QAction* lOpen = Window().findChild<QAction*>("MenuItem_OpenCourse");
    ASSERT_TRUE(lOpen);
    ASSERT_TRUE(lOpen->isVisible());

    // Choosing none changes nothing.
    test::User().ChosenFiles = {{}, {lPath}};
    // Takes the empty answer; the pause gives a row added by mistake time to show before its
    // absence is checked.
    lOpen->trigger();
    Pause();
    EXPECT_FALSE(Lists(Home().ListBoxTrainingMode(), "Sight singing"));
    lOpen->trigger();
    EXPECT_TRUE(Until([&] { return Lists(Home().ListBoxTrainingMode(), "Sight singing"); }));
    // One request for each trigger, so the empty choice was really asked for.
    EXPECT_EQ(test::User().FileRequests.size(), 2u);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    Restart();
    EXPECT_TRUE(Until([&] { return Lists(Home().ListBoxTrainingMode(), "Sight singing"); }));
}

} // namespace
} // namespace velkora
