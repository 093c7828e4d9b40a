#include "server/api/PasswordChecks.h"

#include "foundation/cipher/PasswordHash.h"
#include "server/Roster.h"
#include "server/api/Api.h"

#include <future>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;
using tDuration = std::chrono::steady_clock::duration;

std::optional<std::string> TextOf(const std::optional<tApiReply>& aReply)
{
    return aReply ? std::optional(aReply->Text) : std::nullopt;
}

constexpr int cPasswordCost = 4;
const auto cStart = std::chrono::steady_clock::time_point() + 24h;

TEST(GuessThrottle, SlowsDownTheGuessesForAUserAfterAFewFailuresAndPutsThoseOfASenderLater)
{
    tGuessThrottle lThrottle;
    std::vector<tDuration> lDelays;
    for (int lGuess = 0; lGuess < 14; ++lGuess) {
        lDelays.push_back(lThrottle.DelayFor("school/teacher", cStart));
        lThrottle.Failed(OSFormat("10.0.1.%d", lGuess), "school/teacher", cStart);
    }
    EXPECT_THAT(std::vector(lDelays.begin(), lDelays.begin() + 8), Each(tDuration::zero()));
    EXPECT_THAT(std::vector(lDelays.begin() + 8, lDelays.end()), ElementsAre(250ms, 500ms, 1s, 2s, 4s, 8s));
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart), 8s) << "the most";
    EXPECT_EQ(lThrottle.DelayFor("school/anna", cStart), tDuration::zero());

    for (int lGuess = 0; lGuess < 31; ++lGuess)
        lThrottle.Failed("10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart), 0) << "as many failures as a class may make";
    lThrottle.Failed("10.0.0.9", "school/s31", cStart);
    lThrottle.Failed("10.0.0.9", "school/s32", cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart), 2);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.7", cStart), 0);
    EXPECT_EQ(lThrottle.DelayFor("school/anna", cStart), tDuration::zero()) << "the sender holds back no one";
    EXPECT_EQ(lThrottle.DelayFor("school/s0", cStart), tDuration::zero()) << "nor those of its users it guessed once";
}

// One who guesses a single password from a school's address is slowed down by that user's failures; the class of
// that address is not put after others, though the first few failures for each user count for the address too.
TEST(GuessThrottle, LeavesTheFailuresForAUserWhoseChecksWaitToThatUser)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 100; ++lGuess)
        lThrottle.Failed("10.0.0.4", "school/teacher", cStart);
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart), 8s);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.4", cStart), 0);

    for (int lUser = 0; lUser < 3; ++lUser)
        for (int lGuess = 0; lGuess < 100; ++lGuess)
            lThrottle.Failed("10.0.0.4", OSFormat("school/s%d", lUser), cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.4", cStart), 1) << "8 of each of four users";
}

// One client may hold a whole IPv6 prefix of 64 bits, and an IPv4 address may come in IPv6 form.
TEST(GuessThrottle, CountsTheAddressesOfOneIPv6PrefixAsOneSender)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 32; ++lGuess) {
        lThrottle.Failed(OSFormat("2001:db8:1:2::%x", lGuess + 1), OSFormat("school/s%d", lGuess), cStart);
        lThrottle.Failed("::ffff:10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
    }
    EXPECT_EQ(lThrottle.OrderOf("2001:db8:1:2:ab::1", cStart), 1);
    EXPECT_EQ(lThrottle.OrderOf("2001:db8:1:3::1", cStart), 0);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart), 1);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.8", cStart), 0);
}

TEST(GuessThrottle, ForgetsFailuresInTimeAndAUsersOnceTheRightPasswordCame)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 100; ++lGuess) {
        lThrottle.Failed("10.0.0.9", "school/teacher", cStart);
        lThrottle.Failed("10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
    }
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart + 5min + 45s), 250ms);
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart + 7min), tDuration::zero());
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart + 6min), 1);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart + 7min), 0);

    lThrottle.Succeeded("school/teacher");
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart), tDuration::zero());
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", cStart), 13) << "the guesser is not forgiven";
}

TEST(HashOrder, HashesThoseNotHeldBackFirstAndOfThemThoseOfTheSendersThatFailedLeast)
{
    tHashOrder lOrder(1, 1);
    struct tCheck {
        const char* Name;
        tHashOrder::tTicket Ticket;
    };
    std::vector<tCheck> lWaiting{{"held", lOrder.Enter(true, 0)},
                                 {"guesser", lOrder.Enter(false, 3)},
                                 {"held later", lOrder.Enter(true, 0)},
                                 {"class", lOrder.Enter(false, 0)},
                                 {"guesser later", lOrder.Enter(false, 3)},
                                 {"class later", lOrder.Enter(false, 0)},
                                 {"held of a guesser", lOrder.Enter(true, 9)}};
    std::vector<std::string> lHashed;
    while (!lWaiting.empty()) {
        const auto lNext =
            std::ranges::find_if(lWaiting, [&](const tCheck& aCheck) { return lOrder.MayHash(aCheck.Ticket); });
        ASSERT_NE(lNext, lWaiting.end());
        EXPECT_EQ(std::ranges::count_if(lWaiting, [&](const tCheck& aCheck) { return lOrder.MayHash(aCheck.Ticket); }),
                  1);
        lOrder.Hash(lNext->Ticket);
        EXPECT_FALSE(std::ranges::any_of(lWaiting, [&](const tCheck& aCheck) { return lOrder.MayHash(aCheck.Ticket); }))
            << "one slot";
        lHashed.push_back(lNext->Name);
        lOrder.Done(lNext->Ticket.IsHeld);
        lWaiting.erase(lNext);
    }
    EXPECT_THAT(lHashed, ElementsAre("class", "class later", "guesser", "guesser later", "held", "held later",
                                     "held of a guesser"));
}

TEST(HashOrder, LeavesSlotsToThoseNotHeldBack)
{
    tHashOrder lOrder(4, 2);
    EXPECT_TRUE(lOrder.IsHeldsTurn());
    const auto lFirst = lOrder.Enter(true, 0);
    lOrder.Hash(lFirst);
    const auto lSecond = lOrder.Enter(true, 0);
    lOrder.Hash(lSecond);
    const auto lThird = lOrder.Enter(true, 0);
    EXPECT_FALSE(lOrder.MayHash(lThird)) << "two slots free, but two held back hash already";
    EXPECT_FALSE(lOrder.IsHeldsTurn());
    const auto lClass = lOrder.Enter(false, 0);
    EXPECT_TRUE(lOrder.MayHash(lClass));
    lOrder.Hash(lClass);
    lOrder.Done(true);
    EXPECT_TRUE(lOrder.MayHash(lThird));
    const auto lLater = lOrder.Enter(false, 5);
    EXPECT_FALSE(lOrder.MayHash(lThird)) << "one not held back came meanwhile";
    EXPECT_FALSE(lOrder.IsHeldsTurn());
    EXPECT_TRUE(lOrder.MayHash(lLater));
}

// One who tries each classmate's name once from the school's address passes what a class may fail; the class's first
// logins from that address wait for none of it. The names guessed often enough are held back, for their users alone.
TEST(PasswordChecks, HoldBackNoClassmateForTheGuessesOfItsAddress)
{
    tPasswordChecks lChecks({.Slots = 2,
                             .Verify = [](const QString& aPassword, const QString&) { return aPassword == "right"; },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    // Each user's hash of its own, so that one's password found right is not another's.
    const auto lCheck = [&](const QString& aUser, const QString& aPassword) {
        return lChecks.Check("10.0.0.4", aUser, aPassword, "hash of " + aUser, tPasswordChecks::tWaiting::Elsewhere);
    };
    for (int lUser = 0; lUser < 45; ++lUser)
        EXPECT_FALSE(lCheck(OSFormat("school/s%d", lUser), "guess"));
    for (int lGuess = 0; lGuess < 8; ++lGuess)
        EXPECT_FALSE(lCheck("school/teacher", "guess"));
    for (int lUser = 0; lUser < 40; ++lUser)
        EXPECT_NO_THROW(EXPECT_TRUE(lCheck(OSFormat("school/s%d", lUser), "right"))) << lUser;
    EXPECT_THROW(lCheck("school/teacher", "right"), tPasswordChecks::tWaitFirst);
}

TEST(PasswordChecks, LetTheRightPasswordInWhileItsUserIsGuessedAt)
{
    std::vector<tDuration> lWaits;
    tPasswordChecks lChecks({.Slots = 1,
                             .Verify = {},
                             .Wait = [&](tDuration aWait) { lWaits.push_back(aWait); },
                             .Clock = [] { return cStart; }});
    const QString lHash = HashPassword("right", cPasswordCost);
    for (int lGuess = 0; lGuess < 20; ++lGuess)
        EXPECT_FALSE(lChecks.Check("10.0.0.9", "school/teacher", "guess", lHash));
    EXPECT_THAT(lWaits, SizeIs(12));

    lWaits.clear();
    EXPECT_TRUE(lChecks.Check("10.0.0.7", "school/teacher", "right", lHash));
    EXPECT_THAT(lWaits, ElementsAre(8s));
    EXPECT_TRUE(lChecks.Check("10.0.0.9", "school/teacher", "right", lHash)) << "remembered, so it need not wait";
    EXPECT_THAT(lWaits, SizeIs(1));
    EXPECT_FALSE(lChecks.Check("10.0.0.7", "school/teacher", "guess", lHash));
}

TEST(PasswordChecks, LeaveTheWaitToTheCallerWhereItMayNotWaitHere)
{
    tStore lStore(":memory:");
    std::vector<tDuration> lWaits;
    tApi lApi(lStore, cPasswordCost,
              {.Slots = 1,
               .Verify = {},
               .Wait = [&](tDuration aWait) { lWaits.push_back(aWait); },
               .Clock = [] { return cStart; }});
    QString lPassword;
    lApi.WithStore([&](tStore& aStore) {
        for (const tNewLogin& lLogin : FillWithSamples(aStore, std::nullopt, cPasswordCost))
            if (lLogin.Account == "school" && lLogin.Username == "teacher")
                lPassword = lLogin.Password;
    });
    const auto lRequest = [](const QString& aPassword) {
        return OSFormat(R"(<request method="getuser" apiversion="?" account="school" username="teacher" password="%s">)"
                        "<user><username>teacher</username></user></request>",
                        aPassword)
            .toUtf8();
    };
    std::chrono::milliseconds lHoldBack{0};
    for (int lGuess = 0; lGuess < 8; ++lGuess)
        EXPECT_THAT(TextOf(lApi.AnswerUnlessHeldBack(lRequest("guess"), "10.0.0.9", nullptr, nullptr, false, lHoldBack))
                        .value_or("held back"),
                    testing::HasSubstr("code=\"103\""));
    EXPECT_EQ(TextOf(lApi.AnswerUnlessHeldBack(lRequest("guess"), "10.0.0.9", nullptr, nullptr, false, lHoldBack)),
              std::nullopt);
    EXPECT_EQ(lHoldBack, 250ms);
    EXPECT_THAT(TextOf(lApi.AnswerUnlessHeldBack(lRequest("guess"), "10.0.0.9", nullptr, nullptr, true, lHoldBack))
                    .value_or("held back again"),
                testing::HasSubstr("code=\"103\""));
    EXPECT_EQ(TextOf(lApi.AnswerUnlessHeldBack(lRequest(lPassword), "10.0.0.7", nullptr, nullptr, false, lHoldBack)),
              std::nullopt);
    EXPECT_EQ(lHoldBack, 500ms) << "the right password too, until it has been seen";
    EXPECT_THAT(TextOf(lApi.AnswerUnlessHeldBack(lRequest(lPassword), "10.0.0.7", nullptr, nullptr, true, lHoldBack))
                    .value_or("held back again"),
                testing::HasSubstr("status=\"ok\""));
    EXPECT_THAT(lWaits, testing::IsEmpty()) << "no thread waited";
}

/// Lets callers wait until a number of them are inside, or until it is opened.
class tGate {
public:
    explicit tGate(int aExpected)
        : fExpected(aExpected)
    {
    }

    void Enter()
    {
        std::unique_lock lLock(fLock);
        ++fInside;
        fMostInside = std::max(fMostInside, fInside);
        fChanged.notify_all();
        fChanged.wait(lLock, [this] { return fInside >= fExpected || fIsOpen; });
        --fInside;
    }

    /// Waits until `aCount` have been inside at once, or a guard time.
    bool AwaitInside(int aCount)
    {
        std::unique_lock lLock(fLock);
        return fChanged.wait_for(lLock, 60s, [&] { return fMostInside >= aCount; });
    }

    void Open()
    {
        const std::scoped_lock lLock(fLock);
        fIsOpen = true;
        fChanged.notify_all();
    }

    int MostInside()
    {
        const std::scoped_lock lLock(fLock);
        return fMostInside;
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    const int fExpected;
    int fInside = 0;
    int fMostInside = 0;
    bool fIsOpen = false;
};

TEST(PasswordChecks, HashOnAsManyThreadsAtOnceAsTheyHaveSlots)
{
    tGate lGate(2);
    tPasswordChecks lChecks({.Slots = 2, .Verify = [&](const QString&, const QString&) {
                                 lGate.Enter();
                                 return true;
                             }});
    std::vector<std::future<bool>> lChecked;
    for (const char* lPassword : {"one", "two", "three"})
        lChecked.push_back(std::async(std::launch::async, [&, lPassword] {
            return lChecks.Check("10.0.0.7", "school/anna", lPassword, "hash");
        }));
    const bool lWereTogether = lGate.AwaitInside(2);
    lGate.Open();
    for (std::future<bool>& lResult : lChecked)
        EXPECT_TRUE(lResult.get());
    EXPECT_TRUE(lWereTogether);
    EXPECT_EQ(lGate.MostInside(), 2);
}

TEST(PasswordChecks, LeaveHalfTheSlotsToThoseThatDidNotHaveToWait)
{
    tGate lGate(4);
    tPasswordChecks lChecks({.Slots = 4, .Verify = [&](const QString&, const QString&) {
                                 lGate.Enter();
                                 return false;
                             }});
    std::vector<std::future<bool>> lChecked;
    for (const char* lGuess : {"one", "two"})
        lChecked.push_back(std::async(std::launch::async, [&, lGuess] {
            return lChecks.Check("10.0.0.9", "school/teacher", lGuess, "hash", tPasswordChecks::tWaiting::Served);
        }));
    ASSERT_TRUE(lGate.AwaitInside(2));
    EXPECT_THROW(lChecks.Check("10.0.0.9", "school/teacher", "three", "hash", tPasswordChecks::tWaiting::Served),
                 tPasswordChecks::tWaitFirst)
        << "waits again, holding no thread";
    lChecked.push_back(
        std::async(std::launch::async, [&] { return lChecks.Check("10.0.0.7", "school/anna", "mine", "hash"); }));
    const bool lWasLetIn = lGate.AwaitInside(3);
    const int lMostInside = lGate.MostInside();
    lGate.Open();
    for (std::future<bool>& lResult : lChecked)
        EXPECT_FALSE(lResult.get());
    EXPECT_TRUE(lWasLetIn);
    EXPECT_EQ(lMostInside, 3) << "a slot stayed free for the check that did not have to wait";
}

// Guesses sent at once count as failures while they are checked, so that they do not all pass before the first fails.
TEST(PasswordChecks, CountTheChecksThatGoOnAsFailuresOfTheirUser)
{
    tGate lGate(9);
    tPasswordChecks lChecks({.Slots = 9,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "mine")
                                         return true;
                                     lGate.Enter();
                                     return false;
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    std::vector<std::future<bool>> lChecked;
    for (int lGuess = 0; lGuess < 8; ++lGuess)
        lChecked.push_back(std::async(std::launch::async, [&] {
            return lChecks.Check("10.0.0.9", "school/teacher", "guess", "hash", tPasswordChecks::tWaiting::Elsewhere);
        }));
    const bool lWereTogether = lGate.AwaitInside(8);
    EXPECT_THROW(lChecks.Check("10.0.0.8", "school/teacher", "guess", "hash", tPasswordChecks::tWaiting::Elsewhere),
                 tPasswordChecks::tWaitFirst);
    EXPECT_TRUE(lChecks.Check("10.0.0.9", "school/anna", "mine", "hash", tPasswordChecks::tWaiting::Elsewhere));
    lGate.Open();
    for (std::future<bool>& lResult : lChecked)
        EXPECT_FALSE(lResult.get());
    EXPECT_TRUE(lWereTogether);
    EXPECT_THROW(lChecks.Check("10.0.0.8", "school/teacher", "guess", "hash", tPasswordChecks::tWaiting::Elsewhere),
                 tPasswordChecks::tWaitFirst)
        << "the eight failed";
}

TEST(PasswordChecks, LeaveTheStoreToOtherRequestsMeanwhile)
{
    tGate lGate(2);
    tStore lStore(":memory:");
    tApi lApi(lStore, cPasswordCost, {.Slots = 2, .Verify = [&](const QString& aPassword, const QString& aHash) {
                                          if (aPassword == "slow")
                                              lGate.Enter();
                                          return VerifyPassword(aPassword, aHash);
                                      }});
    QString lAnnasPassword;
    lApi.WithStore([&](tStore& aStore) {
        for (const tNewLogin& lLogin : FillWithSamples(aStore, std::nullopt, cPasswordCost))
            if (lLogin.Account == "school" && lLogin.Username == "anna")
                lAnnasPassword = lLogin.Password;
    });
    const auto lRequest = [](const QString& aUser, const QString& aPassword) {
        return OSFormat(R"(<request method="getuser" apiversion="?" account="school" username="%s" password="%s">)"
                        "<user><username>%s</username></user></request>",
                        aUser, aPassword, aUser)
            .toUtf8();
    };

    auto lSlow = std::async(std::launch::async, [&] { return lApi.Answer(lRequest("teacher", "slow")); });
    ASSERT_TRUE(lGate.AwaitInside(1));
    auto lQuick = std::async(std::launch::async, [&] { return lApi.Answer(lRequest("anna", lAnnasPassword)); });
    const bool lWasAnswered = lQuick.wait_for(60s) == std::future_status::ready;
    lGate.Open();
    EXPECT_TRUE(lWasAnswered) << "the store waited for a check";
    EXPECT_THAT(lQuick.get().toStdString(), testing::HasSubstr("<username>anna</username>"));
    EXPECT_THAT(lSlow.get().toStdString(), testing::HasSubstr("code=\"103\""));
}

} // namespace
} // namespace velkora::server
