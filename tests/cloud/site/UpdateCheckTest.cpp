/*
 * Plays the update check through several program runs against a scripted site that names a build
 * number. The fixture catches the message boxes in fBoxes, and BoxShownFor makes one run, reports
 * whether a box came and clicks a button in it. The answer is stored with the login user, so it
 * carries over from run to run, and the tests move the clock between them. Two further tests look
 * at the address of the update page.
 */
#include "cloud/site/UpdateCheck.h"

#include "foundation/messages/Messages.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/time/Clock.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tLastNotifiedUpdateOption;

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck()
    {
        gProductSettings.SetValue("EditionKey", "studio7");
        gShowCustomMessageBoxHtml = [this](const tHtmlMessage& aMessage) { fBoxes.push_back(aMessage); };
    }
    ~UpdateCheck() override { gShowCustomMessageBoxHtml = nullptr; }

    /// A run of the program that finds that build on the site; answers the box if it comes.
    bool BoxShownFor(int aRemoteBuild, int aButton = -1)
    {
        fSite.Replies["/download/studio7.txt"] = {.Body = QByteArray::number(aRemoteBuild) + "\n"};
        const std::size_t lBefore = fBoxes.size();
        {
            tUpdateCheck lCheck;
            test::FinishRequests();
            EXPECT_EQ(lCheck.RemoteBuild(), aRemoteBuild);
        }
        if (fBoxes.size() == lBefore)
            return false;
        // lCheck has been destroyed by now, so the click handler has to work without it.
        fBoxes.back().OnClick(aButton);
        return true;
    }

    static tLastNotifiedUpdate Stored() { return LoginUser()->LastNotifiedUpdates["studio7"]; }

    test::tUsersRig fUsers;
    test::tScriptedSite fSite;
    std::vector<tHtmlMessage> fBoxes;
    const int fBuild = tUpdateCheck::CurrentBuild();
};

TEST_F(UpdateCheck, HonoursLaterAndSkip)
{
    EXPECT_FALSE(BoxShownFor(fBuild));
    EXPECT_FALSE(BoxShownFor(fBuild - 1));

    ASSERT_TRUE(BoxShownFor(fBuild + 2, 1)) << "later";
    EXPECT_EQ(Stored().Option, lnuoRemindMeLater);
    // Later lasts for less than seven days: nothing is shown after six, and one more day brings
    // the box back.
    test::SetNow(Now() + 6);
    EXPECT_FALSE(BoxShownFor(fBuild + 2));
    test::SetNow(Now() + 1);
    ASSERT_TRUE(BoxShownFor(fBuild + 2, 0)) << "skip";
    EXPECT_EQ(Stored(), (tLastNotifiedUpdate{fBuild + 2, Stored().Time, lnuoSkipThisVersion}));
    // Unlike later, a skip does not run out with time; only the higher build below brings the next
    // box.
    test::SetNow(Now() + 30);
    EXPECT_FALSE(BoxShownFor(fBuild + 2));

    test::User().CanOpenUrls = true;
    ASSERT_TRUE(BoxShownFor(fBuild + 3, 2)) << "a newer one";
    ASSERT_EQ(test::User().OpenedUrls.size(), 1u);
    EXPECT_TRUE(test::User().OpenedUrls[0].toString().contains("update.html?build="));
    EXPECT_EQ(Stored().Option, lnuoSkipThisVersion);
}

TEST_F(UpdateCheck, ResetsTheAnswerAfterAnUpdateOfTheProgram)
{
    // The stored answer belongs to a build older than the running one, so the run replaces it with
    // the current build and no option, without showing a box.
    tUpdateCheck::SaveLoginUser(fBuild - 5, 0, lnuoSkipThisVersion);
    EXPECT_FALSE(BoxShownFor(fBuild));
    EXPECT_EQ(Stored().Build, fBuild);
    EXPECT_EQ(Stored().Option, lnuoNone);
}

TEST(UpdateAddress, CodesTheBuildAndTheLanguage)
{
    test::tUsersRig lUsers;
    gProductSettings.SetValue("WebSite", "https://site.example");
    const QString lAddress = tUpdateCheck::GenerateUpdateURL();
    // MatchesRegex compares the whole string, so the version has to end the address.
    EXPECT_THAT(lAddress.toStdString(), testing::MatchesRegex(".*/update\\.html\\?build=[0-9a-zA-Z_-]{2,}&os=linux.*"
                                                              "&ver=v7"));
    EXPECT_FALSE(lAddress.contains("CLD"));
    EXPECT_FALSE(lAddress.contains("&lan=english_us"));
}

TEST(UpdateAddress, IsShownAsItIsWhenNoBrowserOpensIt)
{
    test::tUsersRig lUsers;
    gProductSettings.SetValue("WebSite", "https://site.example");
    test::User().CanOpenUrls = false;
    tUpdateCheck::CheckForUpdates();
    EXPECT_THAT(test::User().TakeMessages(), testing::ElementsAre(tUpdateCheck::GenerateUpdateURL()));
}

} // namespace
} // namespace velkora
