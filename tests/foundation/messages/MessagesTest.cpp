/*
 * Drives the message, question, input and file dialogs against a scripted user, who hands out
 * prepared answers and records each request. Calls that wait return the answer directly, while
 * those with a callback deliver it once the queue runs. The button layout, the stack of actions
 * run after a modal dialog and the progress display are checked by themselves.
 */
#include "foundation/messages/Messages.h"

#include "foundation/log/Reports.h"
#include "foundation/messages/PostModalStack.h"
#include "foundation/messages/Progress.h"
#include "foundation/time/Deferred.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using test::User;
using testing::ElementsAre;

TEST(Messages, LogsEveryTypeAndShowsOnlySome)
{
    test::AllowReports();
    int lLogged = 0;
    gOSMessageLog = [&](auto&&...) { ++lLogged; };
    for (const tOSMessageType lType : EnumRange(omtGeneral, omtPending))
        OSShowMessage(lType, QString::number(Ordinal(lType)));
    // A question of a hidden type is logged but not put to the user, hence mrNone. With the nine
    // plain messages that makes ten log entries.
    EXPECT_EQ(OSAskQuestion(_omtAlertDebug, "Hidden?", "", {mbYes, mbNo}), mrNone);
    EXPECT_EQ(lLogged, 10);
    EXPECT_THAT(User().TakeMessages(), ElementsAre("0", "1", "4", "7", "8"));
}

TEST(Messages, WaitWhileAnyoneForcesIt)
{
    OSShowMessage(omtGeneral, sncPlatformDelay, "Late");
    OSForceSyncMessages(true);
    OSForceSyncMessages(true);
    // Forcing is counted: two calls with true need two with false, so "Forced" still waits here.
    OSForceSyncMessages(false);
    OSShowMessage(omtGeneral, "Forced");
    OSShowMessage(omtGeneral, sncASync, "Never waits");
    OSForceSyncMessages(false);
    // "Late" is delayed by 100 ms, so it is missing after 99 and comes last in the list, although
    // it was requested first.
    test::Advance(99);
    EXPECT_EQ(User().Dialogs.size(), 2);
    test::Advance(1);

    std::vector<bool> lWaits;
    for (const tDialogRequest& lDialog : User().Dialogs)
        lWaits.push_back(lDialog.Wait);
    EXPECT_THAT(lWaits, ElementsAre(true, false, false));
}

TEST(Messages, HandOverTheUsersAnswers)
{
    User().Answers = {mrYes, mrNo};
    User().TypedTexts = {"Etude"};
    EXPECT_EQ(OSAskQuestion(omtAlert, "Delete?", "For good", {mbYes, mbNo}), mrYes);

    tModalResult lAnswer = mrNone;
    QString lName;
    OSAskQuestion(omtGeneral, "Save?", "", {mbYes, mbNo}, mtConfirmation,
                  [&](tModalResult aResult) { lAnswer = aResult; });
    OSInputQuery("Save", "Name", "", [&](bool, const QString& aText) { lName = aText; });
    // Nothing has reached the callbacks yet; they run only when the queue does, even though the
    // answers are already prepared.
    EXPECT_EQ(lAnswer, mrNone);
    test::Settle();
    EXPECT_EQ(lAnswer, mrNo);
    EXPECT_EQ(lName, "Etude");
    EXPECT_THAT(User().TakeMessages(), ElementsAre("Delete?\n\nFor good", "Save?"));
}

TEST(Messages, TranslateAFileFilter)
{
    User().ChosenFiles = {{"/music/a.xml"}};
    QString lFile = "Proposal";
    EXPECT_TRUE(OSShowFileDialog(nullptr, true, lFile, "&Export", "MusicXML|*.musicxml; *.mxl|All|*"));
    // The only chosen file was used up by the first dialog, so this one counts as cancelled and
    // must leave lFile as it was.
    EXPECT_FALSE(OSShowFileDialog(nullptr, false, lFile, "", ""));
    EXPECT_EQ(lFile, "/music/a.xml");

    const tFileRequest& lRequest = User().FileRequests.front();
    EXPECT_THAT(lRequest.NameFilters, ElementsAre("MusicXML (*.musicxml *.mxl)", "All (*)"));
    EXPECT_EQ(lRequest.DefaultExtension, "musicxml");
    EXPECT_EQ(lRequest.Title, "Export");
    EXPECT_EQ(lRequest.ProposedName, "Proposal");
}

TEST(Messages, ShareTheWidthAmongButtons)
{
    // The gap leaves 190 of 200. Half of that is split evenly, 47.5 each, and half by text length,
    // 2 to 6: 47.5 + 23.75 gives 71 and 47.5 + 71.25 gives 119.
    EXPECT_THAT(OSCustomMessageBoxButtonWidths({"OK", "Cancel"}, 200, 10, 0.5), ElementsAre(71, 119));
    // Without any text there are no lengths to divide by, and the buttons become equal.
    EXPECT_THAT(OSCustomMessageBoxButtonWidths({"", ""}, 200, 10, 0.5), ElementsAre(95, 95));
}

TEST(PostModalStack, RunsBackwardsOnceAndPassesOnAChangedAnswer)
{
    std::vector<bool> lSeen;
    tPostModalStack lStack;
    lStack.Add([&](bool& aAnswer) { lSeen.push_back(aAnswer); });
    lStack.Add([&](bool& aAnswer) { lSeen.push_back(std::exchange(aAnswer, false)); });
    lStack.ExecuteAll(true);
    // The first run emptied the stack, so this one adds nothing to lSeen.
    lStack.ExecuteAll(true);
    EXPECT_THAT(lSeen, ElementsAre(true, false));
}

TEST(Progress, WaitsForANewResultWithoutAnOverlay)
{
    ProgressGUI().SetModalResult(mrNo);
    // ShowModal blocks, so the answer has to come from the queue that runs inside it. The earlier
    // mrNo must not end the wait.
    RunQueued(tOwner::Program(), [] { ProgressGUI().SetModalResult(mrYes); });
    EXPECT_EQ(ProgressGUI().ShowModal(), mrYes);
    EXPECT_FALSE(ProgressGUI().PFVisible());
}

} // namespace
} // namespace velkora
