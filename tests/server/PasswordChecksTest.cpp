#include "server/api/PasswordChecks.h"

#include "foundation/cipher/PasswordHash.h"
#include "server/Addresses.h"
#include "server/Roster.h"
#include "server/api/Api.h"

#include <QScopeGuard>

#include <atomic>
#include <future>
#include <map>
#include <random>
#include <ranges>
#include <set>
#include <thread>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using tDuration = std::chrono::steady_clock::duration;

std::optional<std::string> TextOf(const std::optional<tApiReply>& aReply)
{
    return aReply ? std::optional(aReply->Text) : std::nullopt;
}

constexpr int cPasswordCost = 4;
const auto cStart = std::chrono::steady_clock::time_point() + 24h;

TEST(GuessThrottle, SlowsDownTheGuessesForAUserFromAnAddressAfterAFewFailuresAndPutsThoseOfASenderLater)
{
    tGuessThrottle lThrottle;
    std::vector<tDuration> lDelays;
    for (int lGuess = 0; lGuess < 14; ++lGuess) {
        lDelays.push_back(lThrottle.DelayFor("10.0.0.9", "school/teacher", cStart));
        lThrottle.Failed("10.0.0.9", "school/teacher", cStart);
    }
    EXPECT_THAT(std::vector(lDelays.begin(), lDelays.begin() + 8), Each(tDuration::zero()));
    EXPECT_THAT(std::vector(lDelays.begin() + 8, lDelays.end()), ElementsAre(250ms, 500ms, 1s, 2s, 4s, 8s));
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.9", "school/teacher", cStart), 8s) << "the most";
    EXPECT_EQ(lThrottle.DelayFor("school/teacher", cStart), 8s) << "of the user from every address";
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.7", "school/teacher", cStart), tDuration::zero()) << "another address";
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.9", "school/anna", cStart), tDuration::zero());

    // The first 8 of the teacher's count for the address.
    for (int lGuess = 0; lGuess < 23; ++lGuess)
        lThrottle.Failed("10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart), 0) << "as many failures as a class may make";
    lThrottle.Failed("10.0.0.9", "school/s31", cStart);
    lThrottle.Failed("10.0.0.9", "school/s32", cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart), 2);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.7", "school/anna", cStart), 0);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.7", "school/teacher", cStart), 6) << "the user's failures beyond its 8";
    EXPECT_EQ(lThrottle.DelayFor("school/anna", cStart), tDuration::zero()) << "the sender holds back no one";
    EXPECT_EQ(lThrottle.DelayFor("school/s0", cStart), tDuration::zero()) << "nor those of its users it guessed once";
}

// Failures for one name from many addresses are the name's: each address that failed often for it waits, the others
// do not, and the name's checks from those are doubted.
TEST(GuessThrottle, HoldsBackTheChecksOfAUserOnlyFromTheAddressesThatFailedForIt)
{
    tGuessThrottle lThrottle;
    for (int lAddress = 0; lAddress < 13; ++lAddress)
        for (int lGuess = 0; lGuess < 3; ++lGuess)
            lThrottle.Failed(OSFormat("10.0.4.%d", lAddress), "school/s1", cStart);
    EXPECT_EQ(lThrottle.DelayFor("school/s1", cStart), 8s);
    EXPECT_EQ(lThrottle.DelayFor("10.0.4.0", "school/s1", cStart), tDuration::zero());
    EXPECT_EQ(lThrottle.DelayFor("10.0.3.1", "school/s1", cStart), tDuration::zero()) << "the school's address";
    for (int lGuess = 0; lGuess < 5; ++lGuess)
        lThrottle.Failed("10.0.4.0", "school/s1", cStart);
    EXPECT_EQ(lThrottle.DelayFor("10.0.4.0", "school/s1", cStart), 250ms);
    EXPECT_EQ(lThrottle.DelayFor("10.0.4.1", "school/s1", cStart), tDuration::zero());

    lThrottle.Succeeded("10.0.3.1", "school/s1", cStart);
    EXPECT_EQ(lThrottle.DelayFor("school/s1", cStart), tDuration::zero());
    EXPECT_EQ(lThrottle.DelayFor("10.0.4.0", "school/s1", cStart), 250ms) << "the guesser is not forgiven";
    lThrottle.Succeeded("10.0.4.0", "school/s1", cStart);
    EXPECT_EQ(lThrottle.DelayFor("10.0.4.0", "school/s1", cStart), tDuration::zero()) << "that knows the password";
}

// One who guesses a single password from a school's address is slowed down by that user's failures; the class of
// that address is not put after others, though the first few failures for each user count for the address too.
TEST(GuessThrottle, LeavesTheFailuresForAUserWhoseChecksWaitToThatUser)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 100; ++lGuess)
        lThrottle.Failed("10.0.0.4", "school/teacher", cStart);
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.4", "school/teacher", cStart), 8s);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.4", "school/anna", cStart), 0);

    for (int lUser = 0; lUser < 3; ++lUser)
        for (int lGuess = 0; lGuess < 100; ++lGuess)
            lThrottle.Failed("10.0.0.4", OSFormat("school/s%d", lUser), cStart);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.4", "school/anna", cStart), 1) << "8 of each of four users";
}

// One client may hold a whole IPv6 prefix of 64 bits, and an IPv4 address may come in IPv6 form.
TEST(GuessThrottle, CountsTheAddressesOfOneIPv6PrefixAsOneSender)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 32; ++lGuess) {
        lThrottle.Failed(OSFormat("2001:db8:1:2::%x", lGuess + 1), OSFormat("school/s%d", lGuess), cStart);
        lThrottle.Failed("::ffff:10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
        lThrottle.Failed(OSFormat("2001:db8:1:2:%x::1", lGuess + 1), "school/teacher", cStart);
    }
    EXPECT_EQ(lThrottle.OrderOf("2001:db8:1:2:ab::1", "school/anna", cStart), 9) << "32 names and 8 of the teacher";
    EXPECT_EQ(lThrottle.OrderOf("2001:db8:1:3::1", "school/anna", cStart), 0);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart), 1);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.8", "school/anna", cStart), 0);
    EXPECT_EQ(lThrottle.DelayFor("2001:db8:1:2::1", "school/teacher", cStart), 8s);
    EXPECT_EQ(lThrottle.DelayFor("2001:db8:1:3::1", "school/teacher", cStart), tDuration::zero());
}

// One with an account of his own makes each address that he logs in from stand at one, however many he has, and
// those that stand lowest make room for more: the school's, from which a class logged in, keeps its standing, and so
// does one from which only two of its class have logged in yet.
TEST(GuessThrottle, LetsTheAddressesThatRightPasswordsCameFromStandByTheirUsers)
{
    tGuessThrottle lThrottle;
    for (int lStudent = 0; lStudent < 40; ++lStudent)
        lThrottle.RightPasswordFrom("10.0.3.1", OSFormat("school/s%d", lStudent));
    lThrottle.RightPasswordFrom("10.0.8.1", "other/s1");
    lThrottle.RightPasswordFrom("10.0.8.1", "other/s2");
    for (int lAddress = 0; lAddress < 10000; ++lAddress)
        lThrottle.RightPasswordFrom(OSFormat("2001:db8:%x::1", lAddress), "school/mallory");
    EXPECT_EQ(lThrottle.StandingOf("10.0.3.1"), tGuessThrottle::cMostStanding);
    EXPECT_EQ(lThrottle.StandOf("10.0.8.1", cStart), tGuessThrottle::tAddressStanding::High)
        << "two classmates stand above one stranger's addresses";
    // So may a stranger with two accounts of his own: past the failures that a class may make, the address stands as a
    // fresh one does, its checks after theirs, though still before those of addresses that only failed.
    for (int lGuess = 0; lGuess < 40; ++lGuess) {
        EXPECT_EQ(lThrottle.StandOf("10.0.8.1", cStart),
                  lGuess < 32 ? tGuessThrottle::tAddressStanding::High : tGuessThrottle::tAddressStanding::Unknown)
            << lGuess;
        lThrottle.Failed("10.0.8.1", OSFormat("other/x%d", lGuess), cStart);
        lThrottle.Failed("10.0.9.1", OSFormat("other/x%d", lGuess), cStart);
    }
    EXPECT_GT(lThrottle.OrderOf("10.0.8.1", "other/s3", cStart), 0);
    EXPECT_EQ(lThrottle.StandOf("10.0.9.1", cStart), tGuessThrottle::tAddressStanding::Failed);
    EXPECT_EQ(lThrottle.StandingOf("2001:db8:270f::2"), 1);
    EXPECT_EQ(lThrottle.StandingOf("2001:db8:0:0:1::9"), 0);
    EXPECT_EQ(lThrottle.StandingOf("10.0.3.2"), 0);

    // What an address stood at before a restart it stands at again, until more users log in from there.
    tGuessThrottle lRestarted;
    lRestarted.Keep("10.0.3.1", 2);
    lRestarted.Keep("10.0.3.2", 9);
    EXPECT_EQ(lRestarted.StandOf("10.0.3.1", cStart), tGuessThrottle::tAddressStanding::High);
    EXPECT_EQ(lRestarted.StandingOf("10.0.3.2"), tGuessThrottle::cMostStanding);
    EXPECT_FALSE(lRestarted.RightPasswordFrom("10.0.3.1", "school/s1"));
    EXPECT_FALSE(lRestarted.RightPasswordFrom("10.0.3.1", "school/s2"));
    EXPECT_TRUE(lRestarted.RightPasswordFrom("10.0.3.1", "school/s3"));
    EXPECT_EQ(lRestarted.StandingOf("10.0.3.1"), 3);
    using enum tGuessThrottle::tAddressStanding;
    EXPECT_EQ(lRestarted.StandOf("10.0.4.1", cStart), Unknown);
    lRestarted.Failed("10.0.4.1", "school/s9", cStart);
    lRestarted.Failed("10.0.4.1", "school/s8", cStart);
    EXPECT_EQ(lRestarted.StandOf("10.0.4.1", cStart), Failed);
    EXPECT_EQ(lRestarted.StandOf("10.0.4.1", cStart + 1min), Unknown) << "its failure forgotten";
}

// A user's typing error is that user's own: it puts no check from its address after those of fresh addresses, as at a
// school's first lesson before two of its class have logged in; a second before the first is forgotten puts that
// user's checks from there after them, and only those, whatever else stands for the address, as the right passwords of
// a stranger's own two accounts. Failures for one more user are those of an address that failed.
TEST(GuessThrottle, LeavesAUsersTypingErrorsToThatUsersChecks)
{
    using enum tGuessThrottle::tAddressStanding;
    tGuessThrottle lThrottle;
    lThrottle.RightPasswordFrom("10.0.3.1", "school/s1");
    for (int lTypo = 0; lTypo < 2; ++lTypo) {
        lThrottle.Failed("10.0.3.1", "school/anna", cStart);
        EXPECT_EQ(lThrottle.StandOf("10.0.3.1", cStart), Unknown) << lTypo;
        EXPECT_EQ(lThrottle.StandOf("10.0.3.1", "school/bob", cStart), Unknown) << lTypo;
        EXPECT_EQ(lThrottle.StandOf("10.0.3.1", "school/anna", cStart), lTypo == 0 ? Unknown : Failed) << lTypo;
    }
    EXPECT_EQ(lThrottle.StandOf("10.0.3.1", "school/anna", cStart + 31s), Unknown) << "one of them forgotten";
    lThrottle.Failed("10.0.3.1", "school/carl", cStart);
    EXPECT_EQ(lThrottle.StandOf("10.0.3.1", "school/bob", cStart), Failed) << "failed for two users";

    lThrottle.RightPasswordFrom("10.0.9.1", "school/mallory");
    lThrottle.RightPasswordFrom("10.0.9.1", "school/friend");
    for (int lGuess = 0; lGuess < 8; ++lGuess) {
        EXPECT_EQ(lThrottle.StandOf("10.0.9.1", "school/anna", cStart), lGuess < 2 ? High : Failed) << lGuess;
        lThrottle.Failed("10.0.9.1", "school/anna", cStart);
    }
    EXPECT_EQ(lThrottle.StandOf("10.0.9.1", "school/anna", cStart + 30s), Failed) << "its next free guess too";
    EXPECT_EQ(lThrottle.StandOf("10.0.9.1", "school/bob", cStart + 30s), High);

    // A typist who then logs in counts no more among the users that the address failed for; one who guesses another's
    // name and then mistypes and logs in with an account of his own clears only that account's typo.
    lThrottle.Failed("10.0.5.1", "school/anna", cStart);
    lThrottle.Succeeded("10.0.5.1", "school/anna", cStart + 2s);
    lThrottle.Failed("10.0.5.1", "school/bob", cStart + 3s);
    EXPECT_EQ(lThrottle.StandOf("10.0.5.1", cStart + 3s), Unknown) << "two typists, one logged in";
    lThrottle.Failed("10.0.5.1", "school/carl", cStart + 4s);
    EXPECT_EQ(lThrottle.StandOf("10.0.5.1", cStart + 4s), Failed) << "two that did not log in";
    lThrottle.Failed("10.0.6.1", "school/anna", cStart);
    lThrottle.Failed("10.0.6.1", "school/mallory", cStart);
    lThrottle.Succeeded("10.0.6.1", "school/mallory", cStart + 1s);
    lThrottle.Failed("10.0.6.1", "school/bob", cStart + 2s);
    EXPECT_EQ(lThrottle.StandOf("10.0.6.1", cStart + 2s), Failed) << "his guesses at anna and bob stand";
}

// Whatever a guesser does with an account of his own between his guesses at others' names, mistyping its password
// and logging in with it as often as he likes, his address stands no better than by those guesses alone, and his
// guesses come no sooner.
TEST(GuessThrottle, AGuessersOwnLoginsClearNoneOfHisGuesses)
{
    using enum tGuessThrottle::tAddressStanding;
    const QString cGuesser = "10.0.7.1";
    const QString cOwn = "school/mallory";
    std::mt19937 lRandom(44);
    for (int lRun = 0; lRun < 200; ++lRun) {
        SCOPED_TRACE(lRun);
        tGuessThrottle lWithOwn;
        tGuessThrottle lGuessesAlone;
        auto lNow = cStart;
        for (int lStep = 0; lStep < 60; ++lStep) {
            lNow += std::chrono::milliseconds(std::uniform_int_distribution(0, 20'000)(lRandom));
            const QString lName = QString("school/s%1").arg(std::uniform_int_distribution(0, 40)(lRandom));
            if (std::uniform_int_distribution(0, 2)(lRandom) == 0) {
                for (int lTypo = std::uniform_int_distribution(0, 2)(lRandom); lTypo > 0; --lTypo)
                    lWithOwn.Failed(cGuesser, cOwn, lNow);
                lWithOwn.Succeeded(cGuesser, cOwn, lNow);
                lWithOwn.RightPasswordFrom(cGuesser, cOwn);
            } else {
                lWithOwn.Failed(cGuesser, lName, lNow);
                lGuessesAlone.Failed(cGuesser, lName, lNow);
            }
            if (lGuessesAlone.StandOf(cGuesser, lNow) == Failed) {
                ASSERT_EQ(lWithOwn.StandOf(cGuesser, lNow), Failed) << lStep;
            }
            if (lGuessesAlone.StandOf(cGuesser, lName, lNow) == Failed) {
                ASSERT_EQ(lWithOwn.StandOf(cGuesser, lName, lNow), Failed) << lStep;
            }
            ASSERT_GE(lWithOwn.OrderOf(cGuesser, lName, lNow), lGuessesAlone.OrderOf(cGuesser, lName, lNow)) << lStep;
            ASSERT_GE(lWithOwn.DelayFor(cGuesser, lName, lNow), lGuessesAlone.DelayFor(cGuesser, lName, lNow)) << lStep;
        }
    }
}

TEST(GuessThrottle, ForgetsFailuresInTimeAndAUsersOnceTheRightPasswordCame)
{
    tGuessThrottle lThrottle;
    for (int lGuess = 0; lGuess < 100; ++lGuess) {
        lThrottle.Failed("10.0.0.9", "school/teacher", cStart);
        lThrottle.Failed("10.0.0.9", OSFormat("school/s%d", lGuess), cStart);
    }
    for (const tDuration lDelay : {lThrottle.DelayFor("10.0.0.9", "school/teacher", cStart + 5min + 45s),
                                   lThrottle.DelayFor("school/teacher", cStart + 5min + 45s)})
        EXPECT_EQ(lDelay, 250ms);
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.9", "school/teacher", cStart + 7min), tDuration::zero());
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart + 6min), 1);
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart + 7min), 0);

    lThrottle.Succeeded("10.0.0.9", "school/teacher", cStart);
    EXPECT_EQ(lThrottle.DelayFor("10.0.0.9", "school/teacher", cStart), tDuration::zero());
    EXPECT_EQ(lThrottle.OrderOf("10.0.0.9", "school/anna", cStart), 13) << "the guesser is not forgiven";
}

TEST(HashOrder, HashesTheClearFirstThenTheDoubtedAndOfEachThoseOfTheSendersThatFailedLeast)
{
    using enum tHashOrder::tStanding;
    tHashOrder lOrder(1, 1);
    struct tCheck {
        const char* Name;
        tHashOrder::tTicket Ticket;
    };
    std::vector<tCheck> lWaiting{{"held", lOrder.Enter(Held, 0)},
                                 {"guesser", lOrder.Enter(Clear, 3)},
                                 {"doubted", lOrder.Enter(Doubted, 0)},
                                 {"held later", lOrder.Enter(Held, 0)},
                                 {"class", lOrder.Enter(Clear, 0)},
                                 {"guesser later", lOrder.Enter(Clear, 3)},
                                 {"doubted of a guesser", lOrder.Enter(Doubted, 2)},
                                 {"class later", lOrder.Enter(Clear, 0)},
                                 {"doubted later", lOrder.Enter(Doubted, 0)},
                                 {"held of a guesser", lOrder.Enter(Held, 9)}};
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
        lOrder.Done(lNext->Ticket.Standing);
        lWaiting.erase(lNext);
    }
    EXPECT_THAT(lHashed, ElementsAre("class", "class later", "guesser", "guesser later", "doubted", "doubted later",
                                     "doubted of a guesser", "held", "held later", "held of a guesser"));
}

// Before which users' checks come, where their addresses stand: a guess never comes before a check from an address
// that did not fail.
TEST(HashOrder, HashesThoseOfAddressesThatStandHighFirstThenThoseNothingIsKnownOfThenThoseThatFailed)
{
    using enum tHashOrder::tStanding;
    using enum tGuessThrottle::tAddressStanding;
    tHashOrder lOrder(1, 1);
    struct tCheck {
        const char* Name;
        tHashOrder::tTicket Ticket;
    };
    std::vector<tCheck> lWaiting{{"failed", lOrder.Enter(Clear, 0, 0, Failed)},
                                 {"fresh doubted", lOrder.Enter(Doubted, 0, 0, Unknown)},
                                 {"school doubted", lOrder.Enter(Doubted, 0, 0, High)},
                                 {"held", lOrder.Enter(Held, 0, 0, High)},
                                 {"failed doubted", lOrder.Enter(Doubted, 0, 0, Failed)},
                                 {"fresh", lOrder.Enter(Clear, 5, 0, Unknown)},
                                 {"school", lOrder.Enter(Clear, 3, 0, High)}};
    std::vector<std::string> lHashed;
    while (!lWaiting.empty()) {
        const auto lNext =
            std::ranges::find_if(lWaiting, [&](const tCheck& aCheck) { return lOrder.MayHash(aCheck.Ticket); });
        ASSERT_NE(lNext, lWaiting.end());
        lOrder.Hash(lNext->Ticket);
        lHashed.push_back(lNext->Name);
        lOrder.Done(lNext->Ticket);
        lWaiting.erase(lNext);
    }
    EXPECT_THAT(lHashed,
                ElementsAre("school", "school doubted", "fresh", "fresh doubted", "failed", "failed doubted", "held"));
}

TEST(HashOrder, LeavesSlotsToThoseNotHeldBack)
{
    using enum tHashOrder::tStanding;
    tHashOrder lOrder(4, 2);
    EXPECT_TRUE(lOrder.IsHeldsTurn());
    const auto lFirst = lOrder.Enter(Held, 0);
    lOrder.Hash(lFirst);
    const auto lSecond = lOrder.Enter(Held, 0);
    lOrder.Hash(lSecond);
    const auto lThird = lOrder.Enter(Held, 0);
    EXPECT_FALSE(lOrder.MayHash(lThird)) << "two slots free, but two held back hash already";
    EXPECT_FALSE(lOrder.IsHeldsTurn());
    const auto lDoubted = lOrder.Enter(Doubted, 0);
    EXPECT_TRUE(lOrder.MayHash(lDoubted)) << "a doubted check hashes on any slot";
    lOrder.Hash(lDoubted);
    const auto lClass = lOrder.Enter(Clear, 0);
    EXPECT_TRUE(lOrder.MayHash(lClass));
    lOrder.Hash(lClass);
    lOrder.Done(Held);
    lOrder.Done(Doubted);
    EXPECT_TRUE(lOrder.MayHash(lThird));
    const auto lLater = lOrder.Enter(Clear, 5);
    EXPECT_FALSE(lOrder.MayHash(lThird)) << "one not held back came meanwhile";
    EXPECT_FALSE(lOrder.IsHeldsTurn());
    EXPECT_TRUE(lOrder.MayHash(lLater));
    lOrder.Hash(lLater);
    lOrder.Done(Clear);
    lOrder.Done(Clear);
    lOrder.Hash(lThird);

    // A doubted check from an address that failed is a guesser's too, on the same slots.
    const auto lGuessed = lOrder.Enter(Doubted, 0, 0, tGuessThrottle::tAddressStanding::Failed);
    EXPECT_FALSE(lOrder.MayHash(lGuessed)) << "two slots free, but two held back hash already";
    const auto lFresh = lOrder.Enter(Doubted, 0, 0, tGuessThrottle::tAddressStanding::Unknown);
    EXPECT_TRUE(lOrder.MayHash(lFresh)) << "from an address that did not fail";
    lOrder.Hash(lFresh);
    lOrder.Done(Held);
    EXPECT_TRUE(lOrder.MayHash(lGuessed));
}

// One who tries each classmate's name once from the school's address passes what a class may fail, and a stranger who
// tries each from 13 other addresses, and the school's too, passes what a user may fail; the class's first logins from
// the school's address wait for none of it. A name guessed often enough from one address is held back from there alone.
TEST(PasswordChecks, HoldBackNoClassmateForTheGuessesOfItsAddressOrOfOthers)
{
    const auto lStrangers = [](std::vector<QString> aGuessers) {
        for (int lAddress = 1; lAddress <= 13; ++lAddress)
            aGuessers.push_back(OSFormat("10.0.4.%d", lAddress));
        return aGuessers;
    };
    const struct {
        const char* Case;
        std::vector<QString> Guessers;
        bool IsTeacherHeld;
    } cCases[] = {
        {"from the school", {"10.0.3.1"}, true},
        {"from 13 other addresses", lStrangers({}), false},
        {"from the school and 13 other addresses", lStrangers({"10.0.3.1"}), true},
    };
    for (const auto& lCase : cCases) {
        tPasswordChecks lChecks(
            {.Slots = 2,
             .Verify = [](const QString& aPassword, const QString&) { return aPassword == "right"; },
             .Wait = {},
             .Clock = [] { return cStart; }});
        // Each user's hash of its own, so that one's password found right is not another's.
        const auto lCheck = [&](const QString& aSender, const QString& aUser, const QString& aPassword) {
            return lChecks.Check(aSender, aUser, aPassword, "hash of " + aUser, tPasswordChecks::tWaiting::Elsewhere);
        };
        for (const QString& lGuesser : lCase.Guessers)
            for (int lUser = 0; lUser < 45; ++lUser)
                EXPECT_FALSE(lCheck(lGuesser, OSFormat("school/s%d", lUser), "guess")) << lCase.Case;
        for (int lGuess = 0; lGuess < 8; ++lGuess)
            EXPECT_FALSE(lCheck(lCase.Guessers[0], "school/teacher", "guess")) << lCase.Case;
        for (int lUser = 0; lUser < 40; ++lUser)
            EXPECT_NO_THROW(EXPECT_TRUE(lCheck("10.0.3.1", OSFormat("school/s%d", lUser), "right")))
                << lCase.Case << ' ' << lUser;
        if (lCase.IsTeacherHeld)
            EXPECT_THROW(lCheck("10.0.3.1", "school/teacher", "right"), tPasswordChecks::tWaitFirst) << lCase.Case;
        else
            EXPECT_NO_THROW(EXPECT_TRUE(lCheck("10.0.3.1", "school/teacher", "right"))) << lCase.Case;
        EXPECT_THROW(lCheck(lCase.Guessers[0], "school/teacher", "guess"), tPasswordChecks::tWaitFirst) << lCase.Case;
    }
}

// Whatever the addresses of the guesses, a check is held back only where its address failed for its user, while no
// other check goes on; a guesser gets no more guesses at a name from one address than a few and one for each half
// minute; and the right password is taken, once waited for.
TEST(PasswordChecks, HoldBackACheckOnlyForTheFailuresOfItsAddressAndLockNobodyOut)
{
    auto lNow = cStart;
    tPasswordChecks lChecks({.Slots = 2,
                             .Verify = [](const QString& aPassword, const QString&) { return aPassword == "right"; },
                             .Wait = {},
                             .Clock = [&] { return lNow; }});
    std::mt19937 lRandom(44);
    const auto lPick = [&](int aCount) { return std::uniform_int_distribution(0, aCount - 1)(lRandom); };
    struct tFailures {
        int Count = 0;
        std::chrono::steady_clock::time_point Since;
    };
    // Of each address and user, since the right password was first found right from there.
    std::map<std::pair<std::string, QString>, tFailures> lFailures;
    std::set<QString> lKnown;
    for (int lStep = 0; lStep < 4000; ++lStep) {
        // Addresses of their own, a few of one IPv6 prefix, one in both forms, the school's, and a new one each time.
        const QString lSender = std::array<QString, 6>{OSFormat("10.0.5.%d", lPick(200)),
                                                       OSFormat("2001:db8:0:%x::%x", lPick(3), lPick(9) + 1),
                                                       "10.0.0.9",
                                                       "::ffff:10.0.0.9",
                                                       "10.0.3.1",
                                                       OSFormat("10.1.%d.%d", lStep / 256, lStep % 256)}[lPick(6)];
        const QString lUser = OSFormat("school/s%d", lPick(6));
        const std::pair lPair{AddressGroup(lSender.toStdString()), lUser};
        const bool lIsRight = lPick(10) == 0;
        const auto lCheck = [&](tPasswordChecks::tWaiting aWaiting) {
            return lChecks.Check(lSender, lUser, lIsRight ? "right" : "guess", "hash of " + lUser, aWaiting);
        };
        try {
            EXPECT_EQ(lCheck(tPasswordChecks::tWaiting::Elsewhere), lIsRight);
            if (lIsRight && lKnown.insert(lUser).second)
                lFailures.erase(lPair);
            else if (!lIsRight) {
                tFailures& lOfPair = lFailures.try_emplace(lPair, tFailures{.Since = lNow}).first->second;
                EXPECT_LT(++lOfPair.Count, 9 + (lNow - lOfPair.Since) / 30.0s) << lSender.toStdString();
            }
        } catch (const tPasswordChecks::tWaitFirst& aWait) {
            EXPECT_TRUE(lFailures.contains(lPair)) << lSender.toStdString() << ' ' << lUser.toStdString();
            EXPECT_GT(aWait.Delay, tDuration::zero());
            if (lIsRight) {
                EXPECT_TRUE(lCheck(tPasswordChecks::tWaiting::Served));
                lKnown.insert(lUser);
                lFailures.erase(lPair);
            }
        }
        lNow += std::chrono::milliseconds(lPick(300));
    }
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
    EXPECT_THAT(lWaits, IsEmpty()) << "from an address that did not fail for the user";
    EXPECT_TRUE(lChecks.Check("10.0.0.9", "school/teacher", "right", lHash)) << "remembered, so it need not wait";
    EXPECT_FALSE(lChecks.Check("10.0.0.7", "school/teacher", "guess", lHash));
    EXPECT_THAT(lWaits, IsEmpty());
    EXPECT_FALSE(lChecks.Check("10.0.0.9", "school/teacher", "guess", lHash));
    EXPECT_THAT(lWaits, ElementsAre(8s)) << "the guesser's address waits still";
}

// What stands for an address is kept in the store for the next start: the address and how many users' right
// passwords came from it, nothing of the users, and no more addresses than the server remembers, the highest kept.
TEST(PasswordChecks, KeepTheAddressesStandingsForTheNextStart)
{
    tStore lStore(":memory:");
    tApi lApi(lStore, cPasswordCost, {.Slots = 1, .Verify = {}, .Wait = {}, .Clock = [] { return cStart; }});
    std::vector<tNewLogin> lLogins;
    lApi.WithStore([&](tStore& aStore) {
        lLogins = FillWithSamples(aStore, std::nullopt, cPasswordCost);
        aStore.Run("CREATE TABLE standings (address TEXT PRIMARY KEY, users INTEGER NOT NULL)");
        for (int lAddress = 0; lAddress < 4096; ++lAddress)
            aStore.Run("INSERT INTO standings VALUES (?, 1)", OSFormat("10.9.%d.%d", lAddress / 250, lAddress % 250));
    });
    ASSERT_GE(lLogins.size(), 2U);
    const auto lLogIn = [&](const tNewLogin& aLogin, const QString& aSender) {
        return lApi.Answer(OSFormat(R"(<request method="getuser" apiversion="?" account="%s" username="%s" )"
                                    R"(password="%s"><user><username>%s</username></user></request>)",
                                    aLogin.Account, aLogin.Username, aLogin.Password, aLogin.Username)
                               .toUtf8(),
                           aSender);
    };
    for (const tNewLogin& lLogin : {lLogins[0], lLogins[1], lLogins[0]})
        EXPECT_THAT(lLogIn(lLogin, "10.0.3.1").toStdString(), testing::HasSubstr(R"(status="ok")"));
    EXPECT_THAT(lLogIn(lLogins[0], "2001:db8:1:2::7").toStdString(), testing::HasSubstr(R"(status="ok")"));
    lApi.WithStore([&](tStore& aStore) {
        EXPECT_EQ(aStore.Number("SELECT count(*) FROM standings"), 4096);
        EXPECT_EQ(aStore.Number("SELECT users FROM standings WHERE address = '10.0.3.1'"), 2);
        EXPECT_EQ(aStore.Number("SELECT users FROM standings WHERE address = '2001:db8:1:2::'"), 1)
            << "an IPv6 prefix of 64 bits as one address";
        EXPECT_EQ(aStore.Number("SELECT count(*) FROM pragma_table_info('standings')"), 2) << "an address and a count";
    });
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
    EXPECT_EQ(TextOf(lApi.AnswerUnlessHeldBack(lRequest(lPassword), "10.0.0.9", nullptr, nullptr, false, lHoldBack)),
              std::nullopt);
    EXPECT_EQ(lHoldBack, 500ms) << "the right password too, from that address, until it has been seen";
    EXPECT_THAT(TextOf(lApi.AnswerUnlessHeldBack(lRequest(lPassword), "10.0.0.9", nullptr, nullptr, true, lHoldBack))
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
    tPasswordChecks lChecks({.Slots = 4,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword != "fail")
                                         lGate.Enter();
                                     return false;
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    for (const char* lUser : {"school/teacher", "school/ben", "school/carl"})
        for (int lGuess = 0; lGuess < 8; ++lGuess)
            EXPECT_FALSE(lChecks.Check("10.0.0.9", lUser, "fail", "hash", tPasswordChecks::tWaiting::Elsewhere));
    std::vector<std::future<bool>> lChecked;
    for (const char* lUser : {"school/teacher", "school/ben"})
        lChecked.push_back(std::async(std::launch::async, [&, lUser] {
            return lChecks.Check("10.0.0.9", lUser, "guess", "hash", tPasswordChecks::tWaiting::Served);
        }));
    ASSERT_TRUE(lGate.AwaitInside(2));
    EXPECT_THROW(lChecks.Check("10.0.0.9", "school/carl", "guess", "hash", tPasswordChecks::tWaiting::Served),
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

// Guesses from addresses that failed, more than the threads that may wait for a slot, wait elsewhere and hold no
// thread, and a classmate's first check from the school's address, of which nothing is known, takes the place of the
// last of them and hashes before the others: so however many guesses wait, the class finds threads and slots.
TEST(PasswordChecks, HoldNoThreadForGuessesThatWaitAndHashAClassmateBeforeThem)
{
    using enum tPasswordChecks::tWaiting;
    tGate lGate(100);
    std::mutex lLock;
    std::condition_variable lRightBegan;
    std::vector<std::string> lHashed;
    tPasswordChecks lChecks({.Slots = 2,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "slow")
                                         lGate.Enter();
                                     std::unique_lock lHashedLock(lLock);
                                     // A guess that took its slot beside the classmate's is told apart from one
                                     // before it, whichever thread is quicker: it waits for the classmate's hash to
                                     // begin, while one that came first holds the slot that the classmate waits for
                                     // (a guard against a fault, not a time that the test counts on).
                                     if (aPassword == "guess")
                                         lRightBegan.wait_for(lHashedLock, 10s, [&] {
                                             return std::ranges::find(lHashed, "right") != lHashed.end();
                                         });
                                     lHashed.push_back(aPassword.toStdString());
                                     lRightBegan.notify_all();
                                     return aPassword == "right";
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    const auto lAddressOf = [](int aStranger) { return OSFormat("10.0.7.%d", aStranger + 1); };
    for (int lStranger = 0; lStranger < 16; ++lStranger)
        for (const char* lName : {"school/x%d", "school/y%d"})
            EXPECT_FALSE(lChecks.Check(lAddressOf(lStranger), OSFormat(lName, lStranger), "first", "hash", Elsewhere));
    const auto lAsk = [&](const QString& aSender, const QString& aUser, const QString& aPassword) {
        return std::async(std::launch::async, [&lChecks, aSender, aUser, aPassword] {
            try {
                return std::optional(lChecks.Check(aSender, aUser, aPassword, "hash", Elsewhere));
            } catch (const tPasswordChecks::tWaitFirst& aWait) {
                EXPECT_TRUE(aWait.IsForItsTurn) << "no guess at a doubted name, so its connection keeps its place";
                return std::optional<bool>();
            }
        });
    };
    std::vector<std::future<std::optional<bool>>> lGuesses;
    for (int lStranger = 0; lStranger < 2; ++lStranger)
        lGuesses.push_back(lAsk(lAddressOf(lStranger), OSFormat("school/s%d", lStranger), "slow"));
    ASSERT_TRUE(lGate.AwaitInside(2));
    for (int lStranger = 2; lStranger < 16; ++lStranger)
        lGuesses.push_back(lAsk(lAddressOf(lStranger), OSFormat("school/s%d", lStranger), "guess"));
    const auto lAnswered = [&](std::size_t aCount) {
        // A guard against a fault, not a time that the test counts on.
        const auto lGuard = std::chrono::steady_clock::now() + 10s;
        std::size_t lReady = 0;
        while (std::chrono::steady_clock::now() < lGuard) {
            lReady = std::ranges::count_if(
                lGuesses, [](const auto& aGuess) { return aGuess.wait_for(0s) == std::future_status::ready; });
            if (lReady >= aCount)
                break;
            std::this_thread::sleep_for(1ms);
        }
        return lReady;
    };
    EXPECT_EQ(lAnswered(10), 10) << "four wait on their threads for the two slots, and ten elsewhere";
    auto lClassmate = lAsk("10.0.3.1", "school/anna", "right");
    EXPECT_EQ(lAnswered(11), 11) << "one that waited on its thread was sent away for the classmate";
    lGate.Open();
    EXPECT_EQ(lClassmate.get(), true);
    for (auto& lGuess : lGuesses)
        lGuess.get();
    const std::scoped_lock lHashedLock(lLock);
    std::vector<std::string> lAfterTheFirst;
    std::ranges::copy_if(lHashed | std::views::drop(32), std::back_inserter(lAfterTheFirst),
                         [](const std::string& aPassword) { return aPassword != "slow"; });
    EXPECT_THAT(lAfterTheFirst, ElementsAre("right", "guess", "guess", "guess"));
}

/// Checks whose hashes of "slow1", "slow2" and so on wait at gates of their own, and only "right…" matches; their
/// waiters note the order in which they are told to ask again. Their clock stands still but where `Later` moves it.
struct tGatedChecks {
    explicit tGatedChecks(int aSlots)
        : Checks({.Slots = aSlots,
                  .Verify =
                      [this](const QString& aPassword, const QString&) {
                          if (aPassword.startsWith("slow"))
                              Gate(aPassword.toStdString()).Enter();
                          return aPassword.startsWith("right");
                      },
                  .Wait = {},
                  .Clock =
                      [this] {
                          ++Asked;
                          return cStart + std::chrono::seconds(Later);
                      }})
    {
    }

    tGate& Gate(const std::string& aPassword)
    {
        const std::scoped_lock lLock(Lock);
        auto& lGate = Gates[aPassword];
        if (!lGate)
            lGate = std::make_unique<tGate>(100);
        return *lGate;
    }

    /// A check on a thread of its own, begun once it has come into the order, where the next finds it.
    std::future<bool> Begin(const QString& aSender, const QString& aUser, const QString& aPassword,
                            tPasswordChecks::tWaiting aWaiting, tPasswordChecks::tWaiter* aWaiter = nullptr)
    {
        const int lAsked = Asked;
        auto lChecked = std::async(std::launch::async, [=, this] {
            return Checks.Check(aSender, aUser, aPassword, "hash", aWaiting, nullptr, aWaiter);
        });
        // A guard against a fault, not a time that the test counts on.
        for (const auto lGuard = std::chrono::steady_clock::now() + 10s;
             Asked == lAsked && std::chrono::steady_clock::now() < lGuard;)
            std::this_thread::sleep_for(1ms);
        return lChecked;
    }

    std::unique_ptr<tPasswordChecks::tWaiter> Waiter(const std::string& aName)
    {
        return std::make_unique<tPasswordChecks::tWaiter>(Checks, [this, aName] {
            const std::scoped_lock lLock(Lock);
            Woken.push_back(aName);
        });
    }

    std::vector<std::string> WokenSoFar()
    {
        const std::scoped_lock lLock(Lock);
        return Woken;
    }

    /// How long the check waits elsewhere, or none where it went on.
    std::optional<tDuration> WaitOf(const QString& aSender, const QString& aUser, const QString& aPassword,
                                    tPasswordChecks::tWaiter& aWaiter,
                                    tPasswordChecks::tWaiting aWaiting = tPasswordChecks::tWaiting::Elsewhere)
    {
        try {
            Checks.Check(aSender, aUser, aPassword, "hash", aWaiting, nullptr, &aWaiter);
            return std::nullopt;
        } catch (const tPasswordChecks::tWaitFirst& aWait) {
            return aWait.Delay;
        }
    }

    std::mutex Lock;
    std::map<std::string, std::unique_ptr<tGate>> Gates;
    std::atomic<int> Asked{0};
    std::atomic<int> Later{0};
    std::vector<std::string> Woken;
    tPasswordChecks Checks;
};

// A check that waits elsewhere costs nothing while it waits: it asks again when it is told to, and it is told only
// when what it waits for comes, room among those that wait for a slot on their threads, its place first in the line
// of its user while no other check of that line goes on, or a slot for those held back, and only as many are told as
// that lets go, in the order of the hash, not the order that they came.
TEST(PasswordChecks, TellThoseThatWaitElsewhereToAskAgainWhenTheyMayGoOnAndOnlyThose)
{
    using enum tPasswordChecks::tWaiting;
    {
        tGatedChecks lChecks(1);
        for (const char* lClassmate : {"school/c1", "school/c2"})
            EXPECT_TRUE(lChecks.Checks.Check("10.0.3.1", lClassmate, QString("right ") + lClassmate, "hash"));
        for (const char* lUser : {"school/x", "school/y"})
            EXPECT_FALSE(lChecks.Checks.Check("10.0.7.1", lUser, "first", "hash"));
        auto lHashing = lChecks.Begin("10.0.3.1", "school/c3", "slow1", Elsewhere);
        ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
        auto lSecond = lChecks.Begin("10.0.3.1", "school/c4", "slow2", Elsewhere);
        auto lThird = lChecks.Begin("10.0.3.1", "school/c5", "slow3", Elsewhere);
        const auto lStranger = lChecks.Waiter("stranger");
        const auto lClassmate = lChecks.Waiter("classmate");
        EXPECT_GT(lChecks.WaitOf("10.0.7.1", "school/s1", "guess", *lStranger), 10s) << "no asking again meanwhile";
        EXPECT_GT(lChecks.WaitOf("10.0.3.1", "school/c6", "right c6", *lClassmate), 10s);
        EXPECT_THAT(lChecks.WokenSoFar(), IsEmpty());
        lChecks.Gate("slow1").Open();
        ASSERT_TRUE(lChecks.Gate("slow2").AwaitInside(1));
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("classmate")) << "the school's before the stranger's";
        lChecks.Gate("slow2").Open();
        ASSERT_TRUE(lChecks.Gate("slow3").AwaitInside(1));
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("classmate", "stranger"));
        auto lAgain = lChecks.Begin("10.0.3.1", "school/c6", "right c6", Elsewhere, lClassmate.get());
        lChecks.Gate("slow3").Open();
        EXPECT_TRUE(lAgain.get()) << "it found its room on a thread";
        EXPECT_EQ(lChecks.WaitOf("10.0.7.1", "school/s1", "guess", *lStranger), std::nullopt);
        for (auto* lChecked : {&lHashing, &lSecond, &lThird})
            EXPECT_FALSE(lChecked->get());
    }
    {
        tGatedChecks lChecks(4);
        for (int lGuess = 0; lGuess < 8; ++lGuess)
            EXPECT_FALSE(lChecks.Checks.Check("10.0.0.9", "school/teacher", "fail", "hash"));
        for (const char* lUser : {"school/x", "school/y"})
            EXPECT_FALSE(lChecks.Checks.Check("10.0.0.5", lUser, "first", "hash"));
        auto lHashing = lChecks.Begin("10.0.0.8", "school/teacher", "slow1", Elsewhere);
        ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
        const auto lFirst = lChecks.Waiter("first");
        const auto lSecond = lChecks.Waiter("second");
        const auto lAgainOfTheFirst = lChecks.Waiter("again of the first");
        const auto lGuesser = lChecks.Waiter("guesser");
        EXPECT_GT(lChecks.WaitOf("10.0.0.7", "school/teacher", "guess", *lFirst), 10s);
        EXPECT_GT(lChecks.WaitOf("10.0.0.6", "school/teacher", "guess", *lSecond), 10s);
        EXPECT_GT(lChecks.WaitOf("10.0.0.7", "school/teacher", "guess", *lAgainOfTheFirst), 10s);
        EXPECT_GT(lChecks.WaitOf("10.0.0.5", "school/teacher", "guess", *lGuesser), 10s)
            << "the line of addresses that failed goes while the other does not";
        lChecks.Gate("slow1").Open();
        EXPECT_FALSE(lHashing.get());
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("first", "guesser")) << "the lines' first places, once free";
        EXPECT_EQ(lChecks.WaitOf("10.0.0.7", "school/teacher", "guess", *lFirst), std::nullopt);
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("first", "guesser", "second"))
            << "the address that had its turn goes behind the one that had none";
    }
    {
        tGatedChecks lChecks(2);
        for (const char* lUser : {"school/teacher", "school/ben"})
            for (int lGuess = 0; lGuess < 8; ++lGuess)
                EXPECT_FALSE(lChecks.Checks.Check("10.0.0.9", lUser, "fail", "hash"));
        auto lHashing = lChecks.Begin("10.0.0.9", "school/teacher", "slow1", Served);
        ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
        const auto lGuess = lChecks.Waiter("held");
        EXPECT_EQ(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess), 250ms) << "its own delay first";
        EXPECT_GT(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess), 10s) << "then the slot of those held";
        EXPECT_THAT(lChecks.WokenSoFar(), IsEmpty());
        lChecks.Gate("slow1").Open();
        EXPECT_FALSE(lHashing.get());
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("held"));
        EXPECT_EQ(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess), std::nullopt)
            << "hashed, its delay waited out";
    }
}

// What was kept for a check that was told to ask again and went instead, as its sender did, goes to the next; and a
// check that waited for its turn, not for its delay, and is held back when it asks again, waits for its delay first
// though its caller says that it waited.
TEST(PasswordChecks, PassOnWhatWasKeptForACheckThatLeftAndLetOnlyAWaitedDelayBePassed)
{
    using enum tPasswordChecks::tWaiting;
    tGatedChecks lChecks(1);
    for (int lGuess = 0; lGuess < 7; ++lGuess)
        EXPECT_FALSE(lChecks.Checks.Check("10.0.0.9", "school/ben", "fail", "hash"));
    auto lHashing = lChecks.Begin("10.0.0.5", "school/c1", "slow1", Elsewhere);
    ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
    auto lSecond = lChecks.Begin("10.0.0.5", "school/c2", "slow2", Elsewhere);
    auto lThird = lChecks.Begin("10.0.0.5", "school/c3", "slow3", Elsewhere);
    auto lGone = lChecks.Waiter("gone");
    const auto lGuess = lChecks.Waiter("guess");
    EXPECT_GT(lChecks.WaitOf("10.0.0.4", "school/c4", "right c4", *lGone), 10s);
    EXPECT_GT(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess), 10s) << "for its turn";
    lChecks.Gate("slow1").Open();
    ASSERT_TRUE(lChecks.Gate("slow2").AwaitInside(1));
    EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("gone"));
    lGone.reset();
    EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("gone", "guess")) << "its room went to the next";
    for (const char* lPassword : {"slow2", "slow3"})
        lChecks.Gate(lPassword).Open();
    for (auto* lChecked : {&lHashing, &lSecond, &lThird})
        EXPECT_FALSE(lChecked->get());
    // The eighth failure from its address comes before it asks again.
    EXPECT_FALSE(lChecks.Checks.Check("10.0.0.9", "school/ben", "fail", "hash"));
    EXPECT_EQ(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess, Served), 250ms);
    EXPECT_EQ(lChecks.WaitOf("10.0.0.9", "school/ben", "guess", *lGuess, Served), std::nullopt);
}

// A check that was told of room on the threads and, asking again, finds that it must wait for its line instead, as
// another address's place came before its own meanwhile, hands the room on to the next. A first place in a line that
// no waiting check holds, as a body's start's whose check asked once, goes without a word 3 s after it last asked: a
// check behind it asks again by then, and is told as the line frees; and one that comes into a free line whose first
// place has gone tells the next place's check that its turn has come. So no one waits for the long wait that ends a
// wait nobody told.
TEST(PasswordChecks, LoseNoWakeWhereATurnOrALinesHeadGoesUnused)
{
    using enum tPasswordChecks::tWaiting;
    const auto lDoubt = [](tGatedChecks& aChecks) {
        for (int lAddress = 1; lAddress <= 8; ++lAddress)
            EXPECT_FALSE(aChecks.Checks.Check(OSFormat("10.0.1.%d", lAddress), "school/ben", "fail", "hash"));
    };
    {
        tGatedChecks lChecks(1);
        lDoubt(lChecks);
        EXPECT_TRUE(lChecks.Checks.Check("10.0.2.1", "school/c1", "right c1", "hash"));
        auto lHashing = lChecks.Begin("10.0.0.5", "school/x1", "slow1", Elsewhere);
        ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
        auto lSecond = lChecks.Begin("10.0.0.5", "school/x2", "slow2", Elsewhere);
        auto lThird = lChecks.Begin("10.0.0.5", "school/x3", "slow3", Elsewhere);
        const auto lFresh = lChecks.Waiter("fresh");
        const auto lKnown = lChecks.Waiter("known");
        EXPECT_GT(lChecks.WaitOf("10.0.5.1", "school/ben", "guess", *lFresh), 10s) << "for its turn";
        EXPECT_GT(lChecks.WaitOf("10.0.2.1", "school/ben", "guess", *lKnown), 10s)
            << "for its turn, its place before the other's in the line";
        lChecks.Gate("slow1").Open();
        ASSERT_TRUE(lChecks.Gate("slow2").AwaitInside(1));
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("fresh")) << "the first in the order";
        EXPECT_GT(lChecks.WaitOf("10.0.5.1", "school/ben", "guess", *lFresh), 10s) << "for its place in the line";
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("fresh", "known")) << "the room it did not take";
        auto lAgain = lChecks.Begin("10.0.2.1", "school/ben", "guess", Elsewhere, lKnown.get());
        for (const char* lPassword : {"slow2", "slow3"})
            lChecks.Gate(lPassword).Open();
        EXPECT_FALSE(lAgain.get());
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("fresh", "known", "fresh")) << "its line's turn, once free";
        for (auto* lChecked : {&lHashing, &lSecond, &lThird})
            EXPECT_FALSE(lChecked->get());
    }
    {
        tGatedChecks lChecks(1);
        lDoubt(lChecks);
        auto lHashing = lChecks.Begin("10.0.6.1", "school/ben", "slow1", Elsewhere);
        ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
        EXPECT_THROW(lChecks.Checks.Check("10.0.7.1", "school/ben", "guess", "hash", Elsewhere),
                     tPasswordChecks::tWaitFirst)
            << "its place is first, and no waiting check holds it";
        const auto lBehind = lChecks.Waiter("behind");
        const auto lLast = lChecks.Waiter("last");
        const auto lUntilThatPlaceGoes = testing::Optional(testing::AllOf(testing::Gt(3s), testing::Lt(10s)));
        EXPECT_THAT(lChecks.WaitOf("10.0.8.1", "school/ben", "guess", *lBehind), lUntilThatPlaceGoes);
        lChecks.Gate("slow1").Open();
        EXPECT_FALSE(lHashing.get());
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("behind")) << "the line is free, its first place unheld";
        EXPECT_THAT(lChecks.WaitOf("10.0.8.1", "school/ben", "guess", *lBehind), lUntilThatPlaceGoes);
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("behind")) << "not told again while that place may ask";
        lChecks.Later = 4;
        EXPECT_GT(lChecks.WaitOf("10.0.9.1", "school/ben", "guess", *lLast), 10s) << "behind the one that waits";
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("behind", "behind")) << "the first place went with its asking";
        EXPECT_EQ(lChecks.WaitOf("10.0.8.1", "school/ben", "guess", *lBehind), std::nullopt);
        EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("behind", "behind", "last"));
    }
}

// The lines of names that nobody guesses any more are dropped now and then, once there are thousands; a check that
// waits to be told its line's turn asks for nothing meanwhile, and its place keeps where it stood among the others.
TEST(PasswordChecks, KeepTheWaitingChecksPlacesAsTheLinesOfThousandsOfNamesAreDropped)
{
    using enum tPasswordChecks::tWaiting;
    tGatedChecks lChecks(2);
    for (int lAddress = 1; lAddress <= 8; ++lAddress)
        EXPECT_FALSE(lChecks.Checks.Check(OSFormat("10.0.1.%d", lAddress), "school/ben", "fail", "hash"));
    EXPECT_FALSE(lChecks.Checks.Check("10.0.5.2", "school/ben", "guess", "hash")) << "its address had its turn";
    auto lHashing = lChecks.Begin("10.0.6.1", "school/ben", "slow1", Elsewhere);
    ASSERT_TRUE(lChecks.Gate("slow1").AwaitInside(1));
    const auto lHadItsTurn = lChecks.Waiter("had its turn");
    const auto lHadNone = lChecks.Waiter("had none");
    EXPECT_GT(lChecks.WaitOf("10.0.5.2", "school/ben", "guess", *lHadItsTurn), 10s);
    EXPECT_GT(lChecks.WaitOf("10.0.5.1", "school/ben", "guess", *lHadNone), 10s) << "before the one that had its turn";
    // A stranger guesses thousands of other names meanwhile, each once it is doubted.
    lChecks.Later = 4;
    for (int lUser = 0; lUser < 4200; ++lUser) {
        const QString lName = OSFormat("school/u%d", lUser);
        for (int lAddress = 1; lAddress <= 9; ++lAddress)
            EXPECT_FALSE(lChecks.Checks.Check(OSFormat("10.2.1.%d", lAddress), lName, "fail", "hash"));
    }
    EXPECT_THAT(lChecks.WokenSoFar(), IsEmpty());
    lChecks.Gate("slow1").Open();
    EXPECT_FALSE(lHashing.get());
    EXPECT_THAT(lChecks.WokenSoFar(), ElementsAre("had none")) << "the line's order as it was";
}

// Each hash holds the memory that its cost names while it runs, so the checks at once hold no more than theirs.
TEST(HashOrder, LetsInNoMoreHashesThanTheMemoryHoldsAndOneThatNeedsMoreAlone)
{
    using enum tHashOrder::tStanding;
    tHashOrder lOrder(16, 8, 20);
    const auto lTake = [&](const tHashOrder::tTicket& aTicket) {
        if (!lOrder.MayHash(aTicket))
            return false;
        lOrder.Hash(aTicket);
        return true;
    };
    const auto lFirst = lOrder.Enter(Clear, 0, 10);
    const auto lSecond = lOrder.Enter(Clear, 0, 10);
    const auto lThird = lOrder.Enter(Clear, 0, 10);
    EXPECT_TRUE(lTake(lFirst));
    EXPECT_TRUE(lTake(lSecond));
    EXPECT_FALSE(lTake(lThird)) << "slots are free, but not the memory";
    EXPECT_FALSE(lOrder.IsHeldsTurn(10));
    lOrder.Done(Clear, 10);
    EXPECT_TRUE(lTake(lThird));

    const auto lLarge = lOrder.Enter(Clear, 0, 30);
    const auto lBehind = lOrder.Enter(Clear, 0, 5);
    lOrder.Done(Clear, 10);
    EXPECT_FALSE(lTake(lLarge)) << "more than all of it, while another hashes";
    EXPECT_FALSE(lTake(lBehind)) << "passes no check before it";
    lOrder.Done(Clear, 10);
    EXPECT_TRUE(lTake(lLarge)) << "alone";
    EXPECT_EQ(lOrder.HeldMemory(), 30);
    EXPECT_FALSE(lTake(lBehind));
    lOrder.Done(Clear, 30);
    EXPECT_TRUE(lTake(lBehind));
}

// However many cores there are, the guesses that had to wait hash on no more than half of what the memory holds.
TEST(PasswordChecks, LeaveHalfOfWhatTheirMemoryHoldsToThoseThatDidNotHaveToWait)
{
    const QString lHash = "scrypt$4$00$00";
    tGate lGate(3);
    tPasswordChecks lChecks({.Slots = 16,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "guess" || aPassword == "mine")
                                         lGate.Enter();
                                     return false;
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; },
                             .Memory = 2 * PasswordHashMemory(4),
                             .Cost = 4});
    for (const char* lUser : {"school/teacher", "school/ben"})
        for (int lGuess = 0; lGuess < 8; ++lGuess)
            EXPECT_FALSE(lChecks.Check("10.0.0.9", lUser, "fail", lHash, tPasswordChecks::tWaiting::Elsewhere));
    std::vector<std::future<bool>> lChecked;
    lChecked.push_back(std::async(std::launch::async, [&] {
        return lChecks.Check("10.0.0.9", "school/teacher", "guess", lHash, tPasswordChecks::tWaiting::Served);
    }));
    ASSERT_TRUE(lGate.AwaitInside(1));
    EXPECT_THROW(lChecks.Check("10.0.0.9", "school/ben", "another guess", lHash, tPasswordChecks::tWaiting::Served),
                 tPasswordChecks::tWaitFirst);
    lChecked.push_back(
        std::async(std::launch::async, [&] { return lChecks.Check("10.0.0.7", "school/anna", "mine", lHash); }));
    const bool lWasLetIn = lGate.AwaitInside(2);
    lGate.Open();
    for (std::future<bool>& lResult : lChecked)
        EXPECT_FALSE(lResult.get());
    EXPECT_TRUE(lWasLetIn);
}

// Real hashes of two costs, checked on many threads at once: the hashes in flight never hold more than the memory, the
// costlier one runs alone, and every stored hash still verifies.
TEST(PasswordChecks, ChargeEachHashItsMemoryBeforeItRunsAndVerifyEveryCost)
{
    const QString lCheap = HashPassword("cheap", 4);
    const QString lCostly = HashPassword("costly", 6);
    const std::size_t lMemory = 2 * PasswordHashMemory(4);
    ASSERT_GT(PasswordHashMemory(6), lMemory);
    std::mutex lLock;
    std::size_t lHeld = 0;
    std::size_t lMostHeld = 0;
    std::size_t lMostBesideTheCostly = 0;
    tPasswordChecks lChecks({.Slots = 16,
                             .Verify =
                                 [&](const QString& aPassword, const QString& aHash) {
                                     const std::size_t lEach = PasswordHashMemory(aHash);
                                     {
                                         const std::scoped_lock lHeldLock(lLock);
                                         lHeld += lEach;
                                         lMostHeld = std::max(lMostHeld, lEach > lMemory ? lHeld - lEach : lHeld);
                                         if (lHeld > lEach && (lEach > lMemory || lHeld > lMemory))
                                             lMostBesideTheCostly = std::max(lMostBesideTheCostly, lHeld);
                                     }
                                     const bool lMatches = VerifyPassword(aPassword, aHash);
                                     const std::scoped_lock lHeldLock(lLock);
                                     lHeld -= lEach;
                                     return lMatches;
                                 },
                             .Memory = lMemory,
                             .Cost = 4});
    std::vector<std::future<bool>> lChecked;
    for (int lCheck = 0; lCheck < 24; ++lCheck)
        lChecked.push_back(std::async(std::launch::async, [&, lCheck] {
            const bool lIsCostly = lCheck % 6 == 3;
            return lChecks.Check(OSFormat("10.0.1.%d", lCheck), OSFormat("school/s%d", lCheck),
                                 lIsCostly ? "costly" : "cheap", lIsCostly ? lCostly : lCheap);
        }));
    for (std::future<bool>& lResult : lChecked)
        EXPECT_TRUE(lResult.get());
    EXPECT_LE(lMostHeld, lMemory);
    EXPECT_EQ(lMostBesideTheCostly, 0) << "the costlier hash ran beside others";
}

// A hash is a stranger's memory while it runs: strangers' bodies and checks together leave the known senders' part.
TEST(PasswordChecks, TakeEachHashOfTheBudgetAsAStrangersWhileItRuns)
{
    const QString lHash = "scrypt$4$00$00";
    const std::size_t lEach = PasswordHashMemory(lHash);
    tMemoryBudget lBudget(4 * lEach, 0);
    std::size_t lLeftWhileHashing = 0;
    tPasswordChecks lChecks({.Verify = [&](const QString& aPassword, const QString&) {
        lLeftWhileHashing = lBudget.Left();
        return aPassword == "right";
    }});
    const tMemoryBudget::tPart lStrangersBodies{.Bytes = 2 * lEach + lEach / 2, .IsStrangers = true};
    ASSERT_TRUE(lBudget.Take(lStrangersBodies));
    EXPECT_THROW(lChecks.Check("10.0.0.7", "school/anna", "right", lHash, tPasswordChecks::tWaiting::Here, &lBudget),
                 tPasswordChecks::tNoRoom)
        << "beyond the strangers' three quarters";
    EXPECT_EQ(lBudget.Left(), 4 * lEach - lStrangersBodies.Bytes);
    lBudget.Give(lStrangersBodies);
    EXPECT_TRUE(lChecks.Check("10.0.0.7", "school/anna", "right", lHash, tPasswordChecks::tWaiting::Here, &lBudget));
    EXPECT_EQ(lLeftWhileHashing, 3 * lEach);
    EXPECT_EQ(lBudget.Left(), 4 * lEach) << "given back";
}

/// Makes room for hashes by hand: each claim waits, in the order that they came, until the test serves it from what
/// the budget has, or gives it up.
class tRoomByHand {
public:
    explicit tRoomByHand(tMemoryBudget& aBudget)
        : fBudget(aBudget)
    {
        aBudget.MakeRoomBy([this](tMemoryBudget& aOf, std::size_t aBytes, tMemoryBudget::tTold aTold) {
            const std::scoped_lock lLock(fLock);
            std::unique_ptr<tClaim> lClaim;
            if (!fWaiting.empty() || !aOf.Take({.Bytes = aBytes, .IsStrangers = true})) {
                lClaim = std::make_unique<tClaim>(*this, aBytes, std::move(aTold));
                fWaiting.push_back(lClaim.get());
                fMostWaiting = std::max(fMostWaiting, fWaiting.size());
            }
            return std::unique_ptr<tMemoryBudget::tRoomClaim>(std::move(lClaim));
        });
    }
    ~tRoomByHand()
    {
        while (GiveUpFirst()) {
        }
    }
    tRoomByHand(const tRoomByHand&) = delete;
    tRoomByHand& operator=(const tRoomByHand&) = delete;

    /// Gives the first claim its room where the budget has it.
    bool ServeFirst() { return EndFirst(tMemoryBudget::tRoomClaim::tState::Taken); }
    bool GiveUpFirst() { return EndFirst(tMemoryBudget::tRoomClaim::tState::GivenUp); }
    std::size_t Waiting()
    {
        const std::scoped_lock lLock(fLock);
        return fWaiting.size();
    }
    std::size_t MostWaiting()
    {
        const std::scoped_lock lLock(fLock);
        return fMostWaiting;
    }

private:
    class tClaim final : public tMemoryBudget::tRoomClaim {
    public:
        tClaim(tRoomByHand& aMaker, std::size_t aBytes, tMemoryBudget::tTold aTold)
            : fMaker(aMaker)
            , fBytes(aBytes)
            , fTold(std::move(aTold))
        {
        }
        ~tClaim() override
        {
            const std::scoped_lock lLock(fMaker.fLock);
            std::erase(fMaker.fWaiting, this);
            if (fState == tState::Taken && !fIsTakenOver)
                fMaker.fBudget.Give({.Bytes = fBytes, .IsStrangers = true});
        }
        tClaim(const tClaim&) = delete;
        tClaim& operator=(const tClaim&) = delete;

        tState State() const override
        {
            const std::scoped_lock lLock(fMaker.fLock);
            return fState;
        }
        tState Wait() override
        {
            std::unique_lock lLock(fMaker.fLock);
            fMaker.fEnded.wait(lLock, [this] { return fState != tState::Waiting; });
            return fState;
        }
        bool TakeOver() override
        {
            const std::scoped_lock lLock(fMaker.fLock);
            fIsTakenOver = fState == tState::Taken;
            return fIsTakenOver;
        }

        tRoomByHand& fMaker;
        const std::size_t fBytes;
        const tMemoryBudget::tTold fTold;
        tState fState = tState::Waiting;
        bool fIsTakenOver = false;
    };

    bool EndFirst(tMemoryBudget::tRoomClaim::tState aState)
    {
        const std::scoped_lock lLock(fLock);
        if (fWaiting.empty())
            return false;
        tClaim& lFirst = *fWaiting.front();
        if (aState == tMemoryBudget::tRoomClaim::tState::Taken
            && !fBudget.Take({.Bytes = lFirst.fBytes, .IsStrangers = true}))
            return false;
        fWaiting.erase(fWaiting.begin());
        lFirst.fState = aState;
        fEnded.notify_all();
        if (lFirst.fTold)
            lFirst.fTold(aState);
        return true;
    }

    tMemoryBudget& fBudget;
    std::mutex fLock;
    std::condition_variable fEnded;
    std::vector<tClaim*> fWaiting;
    std::size_t fMostWaiting = 0;
};

/// Checks of hashes whose room the budget has not, as where strangers hold all that they may, on one slot and memory
/// for two hashes, and checks that need no room beside them.
struct tRoomlessChecks {
    static constexpr int cCost = 4;
    const QString Hash = "scrypt$4$00$00";
    const std::size_t Each = PasswordHashMemory(cCost);
    tMemoryBudget Budget{8 * PasswordHashMemory(cCost), 0};
    const tMemoryBudget::tPart Strangers{.Bytes = 6 * Each, .IsStrangers = true};
    tRoomByHand Room{Budget};
    std::mutex Lock;
    std::vector<std::string> Woken;
    std::vector<QString> Hashed;
    tPasswordChecks Checks{{.Slots = 1,
                            .Verify =
                                [this](const QString& aPassword, const QString&) {
                                    const std::scoped_lock lLock(Lock);
                                    Hashed.push_back(aPassword);
                                    return aPassword.startsWith("right");
                                },
                            .Wait = {},
                            .Clock = [] { return cStart; },
                            .Memory = 2 * PasswordHashMemory(cCost),
                            .Cost = cCost}};

    std::unique_ptr<tPasswordChecks::tWaiter> Waiter(const std::string& aName)
    {
        return std::make_unique<tPasswordChecks::tWaiter>(Checks, [this, aName] {
            const std::scoped_lock lLock(Lock);
            Woken.push_back(aName);
        });
    }
    std::vector<std::string> WokenSoFar()
    {
        const std::scoped_lock lLock(Lock);
        return Woken;
    }
    std::vector<QString> HashedSoFar()
    {
        const std::scoped_lock lLock(Lock);
        return Hashed;
    }
    /// What the check of the waiter came to: matched or not, sent away to wait, or refused as the room did not come.
    enum class tAnswer : std::uint8_t { Right, Wrong, Waits, NoRoom };
    tAnswer Ask(const std::string& aName, tPasswordChecks::tWaiter& aWaiter, tDuration* aWait = nullptr)
    {
        try {
            const bool lIsRight = Checks.Check("10.0.3.1", QString::fromStdString("school/" + aName),
                                               QString::fromStdString("right " + aName), Hash,
                                               tPasswordChecks::tWaiting::Elsewhere, &Budget, &aWaiter);
            return lIsRight ? tAnswer::Right : tAnswer::Wrong;
        } catch (const tPasswordChecks::tWaitFirst& aWaitFirst) {
            if (aWait)
                *aWait = aWaitFirst.Delay;
            return tAnswer::Waits;
        } catch (const tPasswordChecks::tNoRoom&) {
            return tAnswer::NoRoom;
        }
    }
};

// A check whose hash finds no room in the budget waits for it holding neither a thread nor a slot, so that a check
// that needs no room hashes meanwhile; it is told as its room comes, and hashes then.
TEST(PasswordChecks, WaitForTheRoomOfAHashOnNoSlotWhileOneThatNeedsNoneHashes)
{
    using enum tRoomlessChecks::tAnswer;
    tRoomlessChecks lThem;
    ASSERT_TRUE(lThem.Budget.Take(lThem.Strangers));
    const auto lAnna = lThem.Waiter("anna");
    tDuration lWait{};
    // On threads of their own, so that a check that kept its thread or its slot shows as a guard's end.
    auto lAnnaAsked = std::async(std::launch::async, [&] { return lThem.Ask("anna", *lAnna, &lWait); });
    const auto lNoHang = qScopeGuard([&] {
        while (lThem.Room.GiveUpFirst()) {
        }
    });
    ASSERT_EQ(lAnnaAsked.wait_for(20s), std::future_status::ready) << "it waited for its room on its thread";
    EXPECT_EQ(lAnnaAsked.get(), Waits);
    EXPECT_GT(lWait, 10s) << "told when to ask again, not asking meanwhile";
    EXPECT_EQ(lThem.Room.Waiting(), 1);
    auto lBen = std::async(std::launch::async, [&] {
        return lThem.Checks.Check("10.0.3.1", "school/ben", "right ben", lThem.Hash, tPasswordChecks::tWaiting::Here);
    });
    ASSERT_EQ(lBen.wait_for(20s), std::future_status::ready) << "it waited for the slot of a check without room";
    EXPECT_TRUE(lBen.get());
    EXPECT_THAT(lThem.WokenSoFar(), IsEmpty());
    EXPECT_EQ(lThem.Ask("anna", *lAnna), Waits) << "asked before its room came";

    lThem.Budget.Give(lThem.Strangers);
    ASSERT_TRUE(lThem.Room.ServeFirst());
    EXPECT_THAT(lThem.WokenSoFar(), ElementsAre("anna")) << "told as its room came";
    EXPECT_EQ(lThem.Ask("anna", *lAnna), Right);
    EXPECT_THAT(lThem.HashedSoFar(), ElementsAre("right ben", "right anna"));
    EXPECT_EQ(lThem.Budget.Left(), lThem.Budget.Whole()) << "the hash's room given back";
}

// However many checks find no room for their hashes, those that wait for it take no more than the checks' memory; each
// is told as its room comes and hashes then, before any check that came after it, and one whose room does not come,
// or whose sender goes, gives back all that it held, so that the next may wait for room in its place.
TEST(PasswordChecks, WaitForRoomNoMoreThanTheirMemoryHoldsAndGiveBackAllThatTheyHeld)
{
    using enum tRoomlessChecks::tAnswer;
    constexpr int cChecks = 12;
    for (const bool lDoesTheRoomCome : {true, false}) {
        tRoomlessChecks lThem;
        ASSERT_TRUE(lThem.Budget.Take(lThem.Strangers));
        const auto lNoHang = qScopeGuard([&] {
            while (lThem.Room.GiveUpFirst()) {
            }
        });
        std::map<std::string, std::unique_ptr<tPasswordChecks::tWaiter>> lWaiters;
        std::map<std::string, std::future<tRoomlessChecks::tAnswer>> lAsking;
        std::map<std::string, tRoomlessChecks::tAnswer> lAnswers;
        const auto lAsk = [&](const std::string& aName) {
            lAsking[aName] = std::async(std::launch::async, [&, aName] { return lThem.Ask(aName, *lWaiters[aName]); });
        };
        for (int lCheck = 0; lCheck < cChecks; ++lCheck) {
            const std::string lName = "s" + std::to_string(10 + lCheck);
            lWaiters[lName] = lThem.Waiter(lName);
            lAsk(lName);
            // The first two come one after the other, so that their order is known.
            if (lCheck < 2) {
                ASSERT_EQ(lAsking.at(lName).wait_for(20s), std::future_status::ready) << "it kept its thread";
                ASSERT_EQ(lAsking.at(lName).get(), Waits);
                lAsking.erase(lName);
                ASSERT_EQ(lThem.Room.Waiting(), lCheck + 1u) << "its slot was not given back";
            }
        }
        if (lDoesTheRoomCome) {
            // The room of both comes before either asks again.
            lThem.Budget.Give(lThem.Strangers);
            ASSERT_TRUE(lThem.Room.ServeFirst() && lThem.Room.ServeFirst());
        } else {
            // The first to wait for room goes as its sender does, and the room of the others never comes.
            lWaiters.erase("s10");
            lAnswers["s10"] = NoRoom;
            EXPECT_EQ(lThem.Budget.Left(), lThem.Budget.Whole() - lThem.Strangers.Bytes);
        }
        std::size_t lToldSoFar = 0;
        // As a request does, one told while it asks asks again once it has been sent away.
        std::set<std::string> lToldWhileAsking;
        // Each check asks again only when it is told to; the room comes, or is given up, one claim at a time.
        for (const auto lGuard = std::chrono::steady_clock::now() + 60s;
             std::ssize(lAnswers) < cChecks && std::chrono::steady_clock::now() < lGuard;) {
            for (const std::vector<std::string> lTold = lThem.WokenSoFar(); lToldSoFar < lTold.size(); ++lToldSoFar)
                if (lAsking.contains(lTold[lToldSoFar]))
                    lToldWhileAsking.insert(lTold[lToldSoFar]);
                else if (!lAnswers.contains(lTold[lToldSoFar]))
                    lAsk(lTold[lToldSoFar]);
            for (auto lAsked = lAsking.begin(); lAsked != lAsking.end();) {
                if (lAsked->second.wait_for(0s) != std::future_status::ready) {
                    ++lAsked;
                    continue;
                }
                const std::string lName = lAsked->first;
                const tRoomlessChecks::tAnswer lAnswer = lAsked->second.get();
                lAsked = lAsking.erase(lAsked);
                if (lAnswer != Waits)
                    lAnswers[lName] = lAnswer;
                else if (lToldWhileAsking.erase(lName) > 0)
                    lAsk(lName);
            }
            if (lDoesTheRoomCome ? !lThem.Room.ServeFirst() : !lThem.Room.GiveUpFirst())
                std::this_thread::sleep_for(1ms);
            EXPECT_LE(lThem.Room.Waiting(), 2u) << "more than the checks' memory waits for room";
        }
        ASSERT_EQ(lAnswers.size(), cChecks) << lDoesTheRoomCome << ": a check waits that nobody tells";
        EXPECT_EQ(lThem.Room.MostWaiting(), 2u) << "as many as the checks' memory holds";
        const std::vector<QString> lHashed = lThem.HashedSoFar();
        if (lDoesTheRoomCome) {
            EXPECT_THAT(lAnswers, Each(testing::Pair(testing::_, Right)));
            ASSERT_THAT(lHashed, SizeIs(cChecks));
            EXPECT_THAT(std::vector(lHashed.begin(), lHashed.begin() + 2),
                        testing::UnorderedElementsAre("right s10", "right s11"))
                << "a check that came after them took a slot while their room had come";
            EXPECT_EQ(lThem.Budget.Left(), lThem.Budget.Whole()) << "each hash's room given back";
        } else {
            EXPECT_THAT(lAnswers, Each(testing::Pair(testing::_, NoRoom)));
            EXPECT_THAT(lHashed, IsEmpty());
            EXPECT_EQ(lThem.Budget.Left(), lThem.Budget.Whole() - lThem.Strangers.Bytes)
                << "what came for them given back";
        }
        lWaiters.clear();
    }
}

// Guesses sent at once count as failures while they are checked, so that they do not all pass before the first fails;
// past its few failures, a user's checks from addresses that did not fail for it go one at a time, so that a guesser
// with an address for each guess gets no more guesses at the name than one who waits.
TEST(PasswordChecks, CountTheChecksThatGoOnAsFailuresAndTakeThoseOfAUserWhoFailedOneAtATime)
{
    tGate lGate(100);
    tPasswordChecks lChecks({.Slots = 10,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "mine")
                                         return true;
                                     if (aPassword != "probe")
                                         lGate.Enter();
                                     return false;
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    const auto lGuess = [&](const char* aSender, tPasswordChecks::tWaiting aWaiting) {
        return lChecks.Check(aSender, "school/teacher", "guess", "hash", aWaiting);
    };
    std::vector<std::future<bool>> lChecked;
    for (int lGuesser = 0; lGuesser < 8; ++lGuesser)
        lChecked.push_back(
            std::async(std::launch::async, [&] { return lGuess("10.0.0.9", tPasswordChecks::tWaiting::Elsewhere); }));
    const bool lWereTogether = lGate.AwaitInside(8);
    EXPECT_THROW(lGuess("10.0.0.9", tPasswordChecks::tWaiting::Elsewhere), tPasswordChecks::tWaitFirst);
    lChecked.push_back(
        std::async(std::launch::async, [&] { return lGuess("10.0.0.8", tPasswordChecks::tWaiting::Elsewhere); }));
    const bool lWasDoubted = lGate.AwaitInside(9);
    for (const auto lWaiting : {tPasswordChecks::tWaiting::Elsewhere, tPasswordChecks::tWaiting::Served})
        EXPECT_THROW(lChecks.Check("10.0.0.7", "school/teacher", "probe", "hash", lWaiting),
                     tPasswordChecks::tWaitFirst)
            << "one at a time";
    EXPECT_TRUE(lChecks.Check("10.0.0.9", "school/anna", "mine", "hash", tPasswordChecks::tWaiting::Elsewhere));
    lGate.Open();
    for (std::future<bool>& lResult : lChecked)
        EXPECT_FALSE(lResult.get());
    EXPECT_TRUE(lWereTogether);
    EXPECT_TRUE(lWasDoubted);
    EXPECT_THROW(lGuess("10.0.0.9", tPasswordChecks::tWaiting::Elsewhere), tPasswordChecks::tWaitFirst)
        << "the eight failed";
    EXPECT_NO_THROW(EXPECT_FALSE(lGuess("10.0.0.7", tPasswordChecks::tWaiting::Elsewhere)));
}

// A check that may wait on its thread waits there for the doubted check of its user that goes on, and then hashes.
TEST(PasswordChecks, WaitHereForTheDoubtedCheckOfTheUserThatGoesOn)
{
    tGate lGate(2);
    std::future<bool> lFirst;
    std::vector<tDuration> lWaits;
    tPasswordChecks lChecks({.Slots = 4,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "slow")
                                         lGate.Enter();
                                     return aPassword == "right";
                                 },
                             .Wait =
                                 [&](tDuration aWait) {
                                     lWaits.push_back(aWait);
                                     lGate.Open();
                                     lFirst.wait();
                                 },
                             .Clock = [] { return cStart; }});
    for (int lGuess = 0; lGuess < 8; ++lGuess)
        EXPECT_FALSE(lChecks.Check("10.0.0.9", "school/teacher", "fail", "hash"));
    lFirst =
        std::async(std::launch::async, [&] { return lChecks.Check("10.0.0.8", "school/teacher", "slow", "hash"); });
    ASSERT_TRUE(lGate.AwaitInside(1));
    EXPECT_TRUE(lChecks.Check("10.0.0.7", "school/teacher", "right", "hash"));
    lGate.Open();
    EXPECT_FALSE(lFirst.get());
    EXPECT_THAT(lWaits, ElementsAre(1s));
}

// The doubted checks of a user wait in a line of that user's own: those of addresses from which several users' right
// passwords came first, then those that had fewest turns at the name, then those of the network that holds fewest
// places in the line, then those that failed least for it, and otherwise in the order that they came; those from
// addresses that failed wait in a line of their own. So a check of its student is never held by strangers who failed,
// from wherever he comes; from the school's address it is hashed next however many strangers asked for the name
// before him, even strangers who logged in with accounts of their own from their addresses, and though the class
// logged in only once he had asked; from an address of his own, the student is next behind strangers who each had
// their turn at the name, also once their failures are forgotten, and behind fresh ones that came first only where
// each of their networks holds one place. No thread waits for it.
TEST(PasswordChecks, HashTheStudentNextBehindAnyNumberOfStrangersDoubtedChecks)
{
    using enum tPasswordChecks::tWaiting;
    enum class tTurn : std::uint8_t { AtOnce, Next, AmongStrangers };
    struct tCase {
        int Strangers;
        bool HaveFailed;
        bool HaveAccounts;
        bool IsAtSchool;
        tTurn Turn;
        /// The class logs in from the school only once the student asked.
        bool IsClassLater = false;
        /// How long after the strangers failed they ask again.
        tDuration Later{};
        /// Each stranger's address is of a network of its own.
        bool AreApart = false;
        /// The class logged in before a restart, and the school's standing was kept.
        bool IsKept = false;
    };
    using enum tTurn;
    for (const tCase& lCase : {tCase{1, true, false, false, AtOnce}, tCase{7, true, false, false, AtOnce},
                               tCase{300, true, false, false, AtOnce}, tCase{300, true, false, true, AtOnce},
                               tCase{300, false, false, true, Next}, tCase{300, false, true, true, Next},
                               tCase{300, false, false, true, Next, true}, tCase{300, false, false, false, Next},
                               tCase{300, false, false, false, AmongStrangers, false, {}, true},
                               tCase{300, true, false, false, Next, false, 2min},
                               tCase{300, false, false, true, Next, false, {}, true, true}}) {
        const auto lSays = testing::Message() << lCase.Strangers << (lCase.HaveFailed ? " failed" : " fresh")
                                              << (lCase.HaveAccounts ? " with accounts" : "")
                                              << (lCase.AreApart ? " of a network each" : "")
                                              << (lCase.IsAtSchool ? ", the student at school" : ", at home")
                                              << (lCase.IsClassLater ? " before the class" : "")
                                              << (lCase.IsKept ? " after a restart" : "")
                                              << (lCase.Later > 0s ? ", their failures forgotten" : "");
        tGate lGate(2);
        auto lNow = cStart;
        tPasswordChecks lChecks({.Slots = 4,
                                 .Verify =
                                     [&](const QString& aPassword, const QString&) {
                                         if (aPassword == "slow")
                                             lGate.Enter();
                                         return aPassword == "right";
                                     },
                                 .Wait = {},
                                 .Clock = [&] { return lNow; }});
        const auto lAddressOf = [&](int aStranger) {
            return lCase.AreApart ? OSFormat("10.%d.%d.1", 1 + aStranger / 200, aStranger % 200)
                                  : OSFormat("10.1.%d.%d", aStranger / 150, aStranger % 150 + 1);
        };
        const auto lAsk = [&](const QString& aSender, const QString& aUser, const QString& aPassword,
                              tPasswordChecks::tWaiting aWaiting) {
            try {
                return std::optional(lChecks.Check(aSender, aUser, aPassword, "hash", aWaiting));
            } catch (const tPasswordChecks::tWaitFirst&) {
                return std::optional<bool>();
            }
        };
        const QString lSchool = "10.0.3.1";
        const QString lStudent = lCase.IsAtSchool ? lSchool : "10.0.4.1";
        const auto lClassLogsIn = [&] {
            for (int lClassmate = 0; lClassmate < 6; ++lClassmate)
                EXPECT_EQ(lAsk(lSchool, OSFormat("school/s%d", lClassmate), "right", Elsewhere), true) << lSays;
        };
        if (lCase.IsKept)
            lChecks.Keep({{"10.0.3.1", 2}});
        else if (!lCase.IsClassLater)
            lClassLogsIn();
        for (int lStranger = 0; lCase.HaveAccounts && lStranger < lCase.Strangers; ++lStranger)
            EXPECT_EQ(lAsk(lAddressOf(lStranger), "school/mallory", "right", Elsewhere), true) << lSays;
        for (int lGuess = 0; lGuess < 8; ++lGuess)
            EXPECT_EQ(lAsk("10.0.0.9", "school/anna", "guess", Elsewhere), false) << lSays;
        // Each of them failed for another name too, more than a typing error.
        for (int lStranger = 0; lCase.HaveFailed && lStranger < lCase.Strangers; ++lStranger)
            for (const char* lName : {"school/bob", "school/anna"})
                EXPECT_EQ(lAsk(lAddressOf(lStranger), lName, "guess", Elsewhere), false) << lSays;
        lNow += lCase.Later;
        // A stranger of the strangers' kind hashes at the name meanwhile.
        const bool lHaveFailedStill = lCase.HaveFailed && lCase.Later == 0s;
        const QString lHasher = lHaveFailedStill ? "10.0.5.1" : "10.0.0.8";
        for (const char* lName : {"school/bob", "school/carl"})
            if (lHaveFailedStill) {
                EXPECT_EQ(lAsk(lHasher, lName, "guess", Elsewhere), false) << lSays;
            }
        auto lHashing = std::async(std::launch::async, [&] { return lAsk(lHasher, "school/anna", "slow", Elsewhere); });
        ASSERT_TRUE(lGate.AwaitInside(1));
        for (int lStranger = 0; lStranger < lCase.Strangers; ++lStranger)
            EXPECT_EQ(lAsk(lAddressOf(lStranger), "school/anna", "guess", Elsewhere), std::nullopt)
                << lSays << ": one at a time";
        const std::optional<bool> lAtOnce = lCase.Turn == AtOnce ? std::optional(false) : std::nullopt;
        EXPECT_EQ(lAsk(lStudent, "school/anna", "typo", Elsewhere), lAtOnce) << lSays;
        if (lCase.IsClassLater)
            lClassLogsIn();
        lGate.Open();
        EXPECT_EQ(lHashing.get(), false);
        if (lCase.Turn == Next) {
            int lBefore = 0;
            for (int lStranger = 0; lStranger < lCase.Strangers; ++lStranger)
                lBefore += lAsk(lAddressOf(lStranger), "school/anna", "guess", Served).has_value() ? 1 : 0;
            EXPECT_EQ(lBefore, 0) << lSays << ": strangers before the student";
            EXPECT_EQ(lAsk(lStudent, "school/anna", "typo", Served), false) << lSays;
        } else if (lCase.Turn == AmongStrangers) {
            EXPECT_EQ(lAsk(lStudent, "school/anna", "typo", Served), std::nullopt) << lSays << ": one of the strangers";
        }
        // Among equals, the first that came goes first.
        if (lCase.Strangers > 1) {
            EXPECT_EQ(lAsk(lAddressOf(1), "school/anna", "guess", Served), std::nullopt) << lSays;
        }
        EXPECT_EQ(lAsk(lAddressOf(0), "school/anna", "guess", Served), false) << lSays;
    }
}

// A stranger who logged in with two accounts of his own from his address, as a school of two, goes before a student at
// home in the line of a name that others guessed for his first guess at it, and after that as a fresh address that has
// had its turn; past a typing error his guesses wait in the line of those that failed, and the student's check is
// hashed at once beside the one of his that goes on.
TEST(PasswordChecks, HashAStudentAtHomeBeforeOrBesideTheGuessesOfAStrangerWithAccounts)
{
    using enum tPasswordChecks::tWaiting;
    tGate lGate(2);
    tGate lLaterGate(2);
    tPasswordChecks lChecks({.Slots = 4,
                             .Verify =
                                 [&](const QString& aPassword, const QString&) {
                                     if (aPassword == "slow")
                                         lGate.Enter();
                                     if (aPassword == "slower")
                                         lLaterGate.Enter();
                                     return aPassword == "right";
                                 },
                             .Wait = {},
                             .Clock = [] { return cStart; }});
    const auto lAsk = [&](const QString& aSender, const QString& aPassword, tPasswordChecks::tWaiting aWaiting) {
        try {
            return std::optional(lChecks.Check(aSender, "school/anna", aPassword, "hash", aWaiting));
        } catch (const tPasswordChecks::tWaitFirst&) {
            return std::optional<bool>();
        }
    };
    const QString lStranger = "10.0.9.1";
    const QString lHome = "10.0.4.1";
    for (const char* lOwn : {"school/mallory", "school/friend"})
        EXPECT_TRUE(lChecks.Check(lStranger, lOwn, "right", "hash of his own", Elsewhere));
    for (int lGuess = 0; lGuess < 8; ++lGuess)
        EXPECT_EQ(lAsk("10.0.0.9", "guess", Elsewhere), false);
    EXPECT_EQ(lAsk(lStranger, "guess", Elsewhere), false);

    // Another stranger's guess is hashed in the name's line meanwhile; both ask for their turn behind it.
    auto lHashing = std::async(std::launch::async, [&] { return lAsk("10.0.0.8", "slow", Elsewhere); });
    ASSERT_TRUE(lGate.AwaitInside(1));
    EXPECT_EQ(lAsk(lStranger, "guess", Elsewhere), std::nullopt);
    EXPECT_EQ(lAsk(lHome, "typo", Elsewhere), std::nullopt);
    lGate.Open();
    EXPECT_EQ(lHashing.get(), false);
    EXPECT_EQ(lAsk(lStranger, "guess", Served), std::nullopt) << "the student's turn first";
    EXPECT_EQ(lAsk(lHome, "typo", Served), false);
    EXPECT_EQ(lAsk(lStranger, "guess", Served), false);

    auto lGuessing = std::async(std::launch::async, [&] { return lAsk(lStranger, "slower", Elsewhere); });
    ASSERT_TRUE(lLaterGate.AwaitInside(1));
    const std::optional<bool> lAtHome = lAsk(lHome, "again", Elsewhere);
    lLaterGate.Open();
    EXPECT_EQ(lGuessing.get(), false);
    EXPECT_EQ(lAtHome, false) << "held by the stranger's guess";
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
