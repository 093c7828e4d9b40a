#include "server/api/PasswordChecks.h"

#include "foundation/core/Format.h"

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <variant>

#include <gmock/gmock.h>

namespace velkora::server {

/// What the tests see of the checks: whether one on its thread is on its way to a slot, and where a waiting one stands.
struct tPasswordChecksProbe {
    /// The checks that wait for a slot on their threads, and whether the first of them may take one now.
    static std::pair<int, bool> OnThreads(tPasswordChecks& aChecks)
    {
        const std::scoped_lock lLock(aChecks.fLock);
        const auto& lWaiting = aChecks.fOrder.fWaiting;
        return {static_cast<int>(lWaiting.size()), !lWaiting.empty() && aChecks.fOrder.MayHash(*lWaiting.begin())};
    }

    /// Where a check stands now: its address for its user, and whether its user is doubted or it is held back. As
    /// failures are forgotten in time, a check may come to stand elsewhere while it waits, untold.
    static std::tuple<int, bool, bool> StandingOf(tPasswordChecks& aChecks, const QString& aSender,
                                                  const QString& aUser, std::chrono::steady_clock::time_point aNow)
    {
        const std::scoped_lock lLock(aChecks.fLock);
        auto& lThrottle = aChecks.fThrottle;
        return {static_cast<int>(lThrottle.StandOf(aSender, aUser, aNow)),
                lThrottle.DelayFor(aUser, aNow) > std::chrono::steady_clock::duration::zero(),
                lThrottle.DelayFor(aSender, aUser, aNow) > std::chrono::steady_clock::duration::zero()};
    }

    /// The line that the waiter holds a place in, where it does.
    static QString LineOf(tPasswordChecks& aChecks, const tPasswordChecks::tWaiter& aWaiter)
    {
        const std::scoped_lock lLock(aChecks.fLock);
        return aWaiter.fLine;
    }

    /// What the waiter waits for, for the story of a failure.
    static std::string Of(tPasswordChecks& aChecks, const tPasswordChecks::tWaiter& aWaiter)
    {
        const std::scoped_lock lLock(aChecks.fLock);
        static const char* const cFor[] = {"nothing",  "its delay",           "its turn", "a held slot", "its line",
                                           "its room", "a slot with its room"};
        return std::string(" for ") + cFor[static_cast<int>(aWaiter.fFor)]
               + (aWaiter.fLine.isEmpty() ? "" : " of " + aWaiter.fLine.toStdString());
    }
};

namespace {

using namespace std::chrono_literals;
using tDuration = std::chrono::steady_clock::duration;
using tWaiting = tPasswordChecks::tWaiting;

const auto cStart = std::chrono::steady_clock::time_point() + 24h;
/// What a check that waits to be told is sent away for; a shorter wait is the caller's own timer.
constexpr auto cWaitForAWake = 30s;
/// How soon after a first place that nobody waits in goes a check behind it asks again.
constexpr auto cSoonAfter = 100ms;

/// Password checks whose hashes each wait until the test lets them end, on a clock that the test moves, and the
/// requests that ask for them as a connection's handler would: each on a thread of its own while it asks, waiting
/// elsewhere with a waiter of its own in between, asking again when it is told to or its delay is over.
class tWakes {
public:
    explicit tWakes(int aSlots)
        : fChecks({.Slots = aSlots,
                   .Verify = [this](const QString& aPassword, const QString&) { return Hash(aPassword); },
                   .Wait = {},
                   .Clock = [this] { return cStart + Now(); }})
    {
    }

    ~tWakes()
    {
        {
            const std::scoped_lock lLock(fLock);
            fIsEnding = true;
            fChanged.notify_all();
        }
        for (auto& [lId, lRequest] : fRequests)
            if (lRequest.Asking.valid())
                lRequest.Asking.wait();
    }

    tDuration Now()
    {
        const std::scoped_lock lLock(fLock);
        return fNow;
    }

    /// A request comes: with a waiter, as a login's, or without, as a body's start that asks once.
    void Arrive(const QString& aSender, const QString& aUser, bool aIsRight, bool aHasWaiter)
    {
        const int lId = fNextId++;
        tRequest& lRequest = fRequests[lId];
        lRequest.Sender = aSender;
        lRequest.User = aUser;
        lRequest.Password = OSFormat("%s %d", aIsRight ? "right" : "wrong", lId);
        if (aHasWaiter)
            lRequest.Waiter = std::make_unique<tPasswordChecks::tWaiter>(fChecks, [this, lId] {
                const std::scoped_lock lLock(fLock);
                fTold.insert(lId);
                fToldSoFar.push_back(lId);
            });
        Log() << "arrives " << lId << ' ' << aSender.toStdString() << ' ' << aUser.toStdString()
              << (aIsRight ? " right" : " wrong") << (aHasWaiter ? "" : " without a waiter");
        Ask(lId);
    }

    /// The hash of a check ends.
    void Finish(int aId)
    {
        Log() << "hash of " << aId << " ends";
        const std::scoped_lock lLock(fLock);
        fHashing.erase(aId);
        fFinished.insert(aId);
        fChanged.notify_all();
    }

    /// A request that waits elsewhere goes, as its connection closes.
    void Leave(int aId)
    {
        Log() << aId << " leaves";
        fRequests.erase(aId);
        const std::scoped_lock lLock(fLock);
        fTold.erase(aId);
    }

    void Pass(tDuration aTime)
    {
        const std::scoped_lock lLock(fLock);
        fNow += aTime;
        Log() << "now " << std::chrono::duration_cast<std::chrono::milliseconds>(fNow).count() << " ms";
    }

    /// Those that were told to ask again, or whose own timer ran out, ask again, one after the other, so that what
    /// comes of it is the same in every run. False where what they come to never settles.
    bool AskTheDue()
    {
        for (const int lId : Due())
            if (fRequests.contains(lId) && !fRequests.at(lId).Asking.valid()) {
                Ask(lId);
                if (!Settle())
                    return false;
            }
        return true;
    }

    /// Waits until every request on a thread is where it stays until something happens: hashing, waiting for a slot
    /// it may not take, or through; then takes in what those through came to. False where that never comes.
    bool Settle()
    {
        // A guard against a fault, not a time that the test counts on.
        for (const auto lGuard = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < lGuard;) {
            const auto [lOnThreads, lIsOnItsWay] = tPasswordChecksProbe::OnThreads(fChecks);
            int lThrough = 0, lAsking = 0;
            for (auto& [lId, lRequest] : fRequests)
                if (lRequest.Asking.valid()) {
                    ++lAsking;
                    lThrough += lRequest.Asking.wait_for(0s) == std::future_status::ready;
                }
            int lHashing = 0;
            {
                const std::scoped_lock lLock(fLock);
                lHashing = static_cast<int>(fHashing.size());
            }
            if (!lIsOnItsWay && lOnThreads + lThrough + lHashing == lAsking) {
                TakeInTheThrough();
                return true;
            }
            std::this_thread::sleep_for(50us);
        }
        return false;
    }

    /// Those that hash now.
    std::vector<int> Hashing()
    {
        const std::scoped_lock lLock(fLock);
        return {fHashing.begin(), fHashing.end()};
    }

    /// Those that wait elsewhere, told to ask again or not.
    std::vector<int> WaitingElsewhere(bool aTold)
    {
        std::vector<int> lWaiting;
        const std::scoped_lock lLock(fLock);
        for (const auto& [lId, lRequest] : fRequests)
            if (!lRequest.Asking.valid() && fTold.contains(lId) == aTold)
                lWaiting.push_back(lId);
        return lWaiting;
    }

    /// Whether a request waits to be told, not for a time of its own, and stands where it stood as it began to; and
    /// no other of its line asks again within a tenth of a second, as the first place of the line goes unheld.
    bool WaitsToBeTold(int aId)
    {
        const tRequest& lRequest = fRequests.at(aId);
        const tDuration lNow = Now();
        return lRequest.Wait >= cWaitForAWake && Standing(lRequest) == lRequest.Standing
               && std::ranges::none_of(fRequests, [&](const auto& aOther) {
                      const tRequest& lOther = aOther.second;
                      return !lRequest.Line.isEmpty() && lOther.Line == lRequest.Line && !lOther.Asking.valid()
                             && lOther.Wait < cWaitForAWake && lOther.Since + lOther.Wait <= lNow + cSoonAfter;
                  });
    }

    /// A request that nobody told asks anyway, as it would in a server that asked again on a timer: answers whether it
    /// went on, to a slot or to a thread that waits for one, though it was not told to, without sending another away.
    bool GoesOnUntold(int aId)
    {
        Log() << aId << " asks untold";
        const int lWaitingBefore = WaitsFromThreads();
        Ask(aId);
        if (!Settle())
            return true;
        return fRequests.contains(aId) && fRequests.at(aId).Asking.valid() && WaitsFromThreads() == lWaitingBefore;
    }

    std::string Story() const { return fLog.str(); }

private:
    struct tRequest {
        QString Sender;
        QString User;
        QString Password;
        std::unique_ptr<tPasswordChecks::tWaiter> Waiter;
        std::future<std::variant<bool, tDuration>> Asking;
        /// What it was sent away for last, and when.
        tDuration Wait{};
        tDuration Since{};
        std::tuple<int, bool, bool> Standing;
        QString Line;
    };

    std::tuple<int, bool, bool> Standing(const tRequest& aRequest)
    {
        return tPasswordChecksProbe::StandingOf(fChecks, aRequest.Sender, aRequest.User, cStart + Now());
    }

    std::ostringstream& Log()
    {
        fLog << '\n';
        return fLog;
    }

    bool Hash(const QString& aPassword)
    {
        const int lId = aPassword.section(' ', 1).toInt();
        std::unique_lock lLock(fLock);
        fHashing.insert(lId);
        fChanged.wait(lLock, [&] { return fFinished.contains(lId) || fIsEnding; });
        fFinished.erase(lId);
        return aPassword.startsWith("right");
    }

    void Ask(int aId)
    {
        tRequest& lRequest = fRequests.at(aId);
        {
            const std::scoped_lock lLock(fLock);
            fTold.erase(aId);
        }
        Log() << aId << " asks";
        lRequest.Asking = std::async(std::launch::async, [this, &lRequest]() -> std::variant<bool, tDuration> {
            try {
                return fChecks.Check(lRequest.Sender, lRequest.User, lRequest.Password, "hash", tWaiting::Elsewhere,
                                     nullptr, lRequest.Waiter.get());
            } catch (const tPasswordChecks::tWaitFirst& aWait) {
                return aWait.Delay;
            }
        });
    }

    void TakeInTheThrough()
    {
        {
            const std::scoped_lock lLock(fLock);
            for (const int lId : std::exchange(fToldSoFar, {}))
                Log() << lId << " is told to ask again";
        }
        std::vector<int> lGone;
        for (auto& [lId, lRequest] : fRequests) {
            if (!lRequest.Asking.valid() || lRequest.Asking.wait_for(0s) != std::future_status::ready)
                continue;
            const auto lCame = lRequest.Asking.get();
            if (const auto* lWait = std::get_if<tDuration>(&lCame)) {
                Log() << lId << " waits " << std::chrono::duration_cast<std::chrono::milliseconds>(*lWait).count()
                      << " ms" << (lRequest.Waiter ? tPasswordChecksProbe::Of(fChecks, *lRequest.Waiter) : "");
                ++fSentFromThreads;
                lRequest.Wait = *lWait;
                lRequest.Since = Now();
                lRequest.Standing = Standing(lRequest);
                lRequest.Line = lRequest.Waiter ? tPasswordChecksProbe::LineOf(fChecks, *lRequest.Waiter) : QString();
                // A body's start asks once.
                if (!lRequest.Waiter)
                    lGone.push_back(lId);
            } else {
                Log() << lId << (std::get<bool>(lCame) ? " matched" : " failed");
                lGone.push_back(lId);
            }
        }
        for (const int lId : lGone)
            Leave(lId);
    }

    std::vector<int> Due()
    {
        std::vector<int> lDue;
        const tDuration lNow = Now();
        const std::scoped_lock lLock(fLock);
        for (const auto& [lId, lRequest] : fRequests)
            if (!lRequest.Asking.valid() && (fTold.contains(lId) || lNow >= lRequest.Since + lRequest.Wait))
                lDue.push_back(lId);
        return lDue;
    }

    /// How many times a check was sent away, from a thread or as it came.
    int WaitsFromThreads() const { return fSentFromThreads; }

    std::mutex fLock;
    std::condition_variable fChanged;
    tDuration fNow{};
    bool fIsEnding = false;
    std::set<int> fHashing;
    std::set<int> fFinished;
    std::set<int> fTold;
    std::vector<int> fToldSoFar;
    int fSentFromThreads = 0;
    int fNextId = 0;
    std::ostringstream fLog;
    tPasswordChecks fChecks;
    /// After the checks, as their waiters leave them as they go.
    std::map<int, tRequest> fRequests;
};

// Whatever comes in whatever order, requests that arrive, hashes that end, right and wrong passwords, requests that
// leave, guesses held back and doubted names, and time that passes: once every request that was told to ask again has
// asked, no request waits to be told while a slot, room among the checks that wait for one on their threads, or its
// turn in its line that it could take is free: asking untold, none goes on.
TEST(PasswordChecks, LetNoCheckWaitUntoldWhileWhatItWaitsForIsFree)
{
    std::mt19937 lRandom(2);
    const auto lPick = [&](int aCount) { return std::uniform_int_distribution(0, aCount - 1)(lRandom); };
    const QString lSenders[] = {"10.0.1.1", "10.0.1.2", "10.0.2.1", "10.0.3.1", "10.0.3.2", "10.0.4.7"};
    const QString lUsers[] = {"school/ann", "school/ben", "school/cy"};
    for (const int lSlots : {1, 2, 4}) {
        tWakes lWakes(lSlots);
        for (int lStep = 0; lStep < 3000; ++lStep) {
            const int lEvent = lPick(20);
            if (lEvent < 7) {
                const int lUser = lPick(3);
                // Ben's name is guessed from anywhere, most from one address; ann and cy log in from their school.
                const int lSender = lUser == 1 ? (lPick(2) == 0 ? 5 : lPick(6)) : 3 + lPick(2);
                lWakes.Arrive(lSenders[lSender], lUsers[lUser], lUser != 1 && lPick(4) > 0, lPick(6) > 0);
            } else if (lEvent < 13) {
                if (const auto lHashing = lWakes.Hashing(); !lHashing.empty())
                    lWakes.Finish(lHashing[lPick(static_cast<int>(lHashing.size()))]);
            } else if (lEvent < 15) {
                if (const auto lWaiting = lWakes.WaitingElsewhere(lPick(2) == 0); !lWaiting.empty())
                    lWakes.Leave(lWaiting[lPick(static_cast<int>(lWaiting.size()))]);
            } else
                lWakes.Pass(std::chrono::milliseconds(lPick(2) == 0 ? 50 + lPick(400) : 1000 + lPick(3000)));
            ASSERT_TRUE(lWakes.Settle()) << lSlots << " slots, step " << lStep << lWakes.Story();
            // Those told come before the rule is asked.
            for (int lRound = 0; lRound < 100 && !lWakes.WaitingElsewhere(true).empty(); ++lRound)
                ASSERT_TRUE(lWakes.AskTheDue()) << lSlots << " slots, step " << lStep << lWakes.Story();
            ASSERT_THAT(lWakes.WaitingElsewhere(true), testing::IsEmpty()) << lWakes.Story();
            const auto lUntold = lWakes.WaitingElsewhere(false);
            std::vector<int> lToBeTold;
            std::ranges::copy_if(lUntold, std::back_inserter(lToBeTold),
                                 [&](int aId) { return lWakes.WaitsToBeTold(aId); });
            if (!lToBeTold.empty() && lPick(3) == 0) {
                const int lId = lToBeTold[lPick(static_cast<int>(lToBeTold.size()))];
                ASSERT_FALSE(lWakes.GoesOnUntold(lId))
                    << lSlots << " slots, step " << lStep << ": " << lId << " waited untold" << lWakes.Story();
            }
            ASSERT_TRUE(lWakes.AskTheDue()) << lSlots << " slots, step " << lStep << lWakes.Story();
        }
    }
}

} // namespace
} // namespace velkora::server
