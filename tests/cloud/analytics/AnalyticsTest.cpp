/*
 * Feeds state changes and logins to tAnalytics and checks the events that reach a scripted site.
 * An event is a request whose query holds its name under "en" and its details under further keys.
 * TakeEvents waits for the requests, empties the record of the site and keeps the latest query for
 * each name; Value reads from those. Value therefore has to come after TakeEvents, and for a name
 * that did not occur again it still answers from an earlier call.
 */
#include "cloud/analytics/Analytics.h"

#include "foundation/messages/Notifications.h"
#include "foundation/settings/ProductSettings.h"
#include "support/Time.h"
#include "support/cloud/ScriptedSite.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"

#include <QUrlQuery>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tAppStateChanged;
using enum tWindowShowing;
using testing::UnorderedElementsAre;

class Analytics : public testing::Test {
protected:
    Analytics()
    {
        // fAnalytics is a member and exists before this body runs, so the tests rely on the
        // address and the client id being read later than its construction.
        gProductSettings.SetValue("AnalyticsSite", fSite.Address());
        fAnalytics.OnGetClientIdInfo = [] { return tClientIdInfo{"client", true}; };
    }

    static void LogIn() { tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin); }

    void Show(tWindowShowing aScreen)
    {
        fAnalytics.AppStateChanged(ascScreen, tAppStateInfo::AppStateScreen({aScreen}));
    }

    /// The names of the events since the last call.
    QStringList TakeEvents()
    {
        test::FinishRequests();
        QStringList lNames;
        // The exchange leaves an empty list behind, so the next call finds only newer requests.
        for (const auto& lRequest : std::exchange(fSite.Requests, {})) {
            const QUrlQuery lQuery(QUrl::fromEncoded(lRequest.Target));
            lNames << lQuery.queryItemValue("en");
            fLastQueries[lNames.last()] = lQuery;
        }
        return lNames;
    }

    QString Value(const QString& aEvent, const QString& aName)
    {
        // Full decoding gives back characters such as & and #, which travel escaped in a query. An
        // unknown event gets an empty query here and so reads as an empty value.
        return fLastQueries[aEvent].queryItemValue(aName, QUrl::FullyDecoded);
    }

    test::tScriptedSite fSite;
    tAnalytics fAnalytics;
    std::map<QString, QUrlQuery> fLastQueries;
};

TEST_F(Analytics, KeepsMessagesAndTheLastScreenUntilTheFirstLogin)
{
    // The text is full of characters that have a meaning in a query. They must arrive unharmed,
    // except for the line break, which arrives as a semicolon.
    fAnalytics.AppStateChanged(ascMessageAssertWarning, tAppStateInfo::AppStateMessage({.Text = "100% #1 & ü+\n{x}"}));
    fAnalytics.AppStateChanged(ascExerciseBegin);
    Show(wsCloudLogin);
    // Of the two screens only this later one is reported after the login, and the exercise begun
    // before it leaves no event.
    Show(wsHome);
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());

    LogIn();
    test::Advance(100);
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("startup", "page_view", "first_open", "message_assert"));
    EXPECT_EQ(Value("page_view", "ep.screen_name"), "Home");
    EXPECT_EQ(Value("message_assert", "ep.message_text"), "100% #1 & ü+;{x}");
    EXPECT_EQ(Value("message_assert", "ep.message_collected"), "collected");
    EXPECT_EQ(Value("startup", "cid"), "client");
    EXPECT_FALSE(fLastQueries["startup"].hasQueryItem("uid"));
}

TEST_F(Analytics, SendsNothingTwiceAndNothingAfterClosing)
{
    LogIn();
    // Clears away the events of the login, so that the list below holds only what follows.
    TakeEvents();

    Show(wsExercise);
    Show(wsExercise);
    fAnalytics.AppStateChanged(ascExerciseBegin);
    // 90,000 milliseconds pass between begin and finish, which the finish event reports as 90
    // seconds; the begin event carries no time.
    test::Advance(90'000);
    // Going to the background twice gives one "inactive", ascExerciseEnd adds nothing to the
    // finish, and ascSettings comes after ascFormClose and is no longer sent.
    for (const auto lState : {ascExerciseFinish, ascExerciseEnd, ascBecameActive, ascEnteredBackground,
                              ascEnteredBackground, ascFormClose, ascSettings})
        fAnalytics.AppStateChanged(lState);

    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("page_view", "exercise_begin", "exercise_finish", "inactive"));
    EXPECT_EQ(Value("exercise_finish", "epn.exercise_time"), "90");
    EXPECT_EQ(Value("exercise_begin", "epn.exercise_time"), "");
}

TEST_F(Analytics, ContactsNobodyUnlessConfigured)
{
    gProductSettings.SetValue("AnalyticsSite", "");
    LogIn();
    Show(wsHome);
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());
}

/// Logs in a cloud user as the synchronisation would have left it.
void BecomeCloudUser(const QString& aAccount, const QString& aUsername)
{
    auto lUser = std::make_unique<tLoginUser>(nullptr);
    lUser->SetOption(tUserOption::uoIsCloudUser, true);
    lUser->SetCloudAccountname(aAccount);
    lUser->SetCloudUsername(aUsername);
    lUser->UserAuthentication = tUserAuthentication::uaCloudOnline;
    // The user is filled in completely before gLocalUsers takes it over. No notification is sent
    // from here, so the tests call LogIn afterwards.
    gLocalUsers->SetLoginUser(std::move(lUser));
}

TEST_F(Analytics, ALoginAsAnotherCloudUserStartsANewSession)
{
    const test::tUsersRig lUsers;
    LogIn();
    TakeEvents();
    EXPECT_FALSE(fLastQueries["startup"].hasQueryItem("uid")) << "the local user";
    const QString lLocalSession = Value("startup", "sid");

    BecomeCloudUser("school", "anna");
    LogIn();
    EXPECT_THAT(TakeEvents(), UnorderedElementsAre("logoff", "login"));
    // The id has a part for the account and a part for the username, joined by a dot: the first
    // part is the same for both users of the school, the second differs.
    EXPECT_EQ(Value("login", "uid"), "c2Nob29s.YW5uYQ==");
    EXPECT_EQ(Value("logoff", "uid"), "c2Nob29s.YW5uYQ==") << "the logoff already carries the new user";
    EXPECT_NE(Value("login", "sid"), lLocalSession);
    const QString lAnnasSession = Value("login", "sid");

    // The account stays the same, so the username alone is enough to bring a new session.
    BecomeCloudUser("school", "ben");
    LogIn();
    TakeEvents();
    EXPECT_EQ(Value("login", "uid"), "c2Nob29s.YmVu");
    EXPECT_NE(Value("login", "sid"), lAnnasSession);
}

} // namespace
} // namespace velkora
