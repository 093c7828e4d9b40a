#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

namespace velkora::server {

/// Slows down the guessing of passwords without locking anyone out. Each wrong password raises a score of the user's
/// name, and, until that score slows the user's checks down, one of its sender's address (an IPv6 prefix of 64 bits
/// counts as one address); each score forgets a failure every half minute. After a few failures for a name (more for
/// an address, which a whole class may share), each further check for it first waits, twice as long each time, up to
/// a most.
class tGuessThrottle {
public:
    using tClock = std::chrono::steady_clock;

    /// How long a check of a password of `aUser` from `aSender` waits before it is made.
    tClock::duration DelayFor(const QString& aSender, const QString& aUser, tClock::time_point aNow);

    /// A check for the user goes on whose end is not known yet: until it ends, it counts as a failure of the user, so
    /// that many guesses sent at once do not all pass before the first has failed.
    void Began(const QString& aUser);
    void Ended(const QString& aUser);
    void Failed(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// Forgets the user's failures. The sender's stay, or a guesser could clear them with an account of their own.
    void Succeeded(const QString& aUser);

private:
    struct tScore {
        double Failures = 0;
        tClock::time_point Since;
    };

    double Failures(const QString& aKey, tClock::time_point aNow);
    void Raise(const QString& aKey, double aFreeFailures, tClock::time_point aNow);
    /// Drops the scores that have been forgotten, so that names made up by the thousand cost no memory for long.
    void Prune(tClock::time_point aNow);

    QHash<QString, tScore> fScores;
    /// The checks that go on, of each user.
    QHash<QString, int> fChecking;
    qsizetype fPruneAt = 0;
};

/// Checks passwords against their slow hashes on many threads at once, though at most one check at a time on each
/// core, and those that had to wait for earlier failures after the others and on at most half the cores. The pairs that
/// matched are remembered, in memory only, so that each request may bring its password. Safe on any thread.
class tPasswordChecks {
public:
    struct tOptions {
        /// Checks that hash at the same time; none means one for each core that this process may run on.
        int Slots = 0;
        std::function<bool(const QString& aPassword, const QString& aHash)> Verify;
        std::function<void(std::chrono::steady_clock::duration)> Wait;
        std::function<std::chrono::steady_clock::time_point()> Clock = std::chrono::steady_clock::now;
    };

    tPasswordChecks();
    /// Without a `Verify`, checks by `VerifyPassword`; without a `Wait`, sleeps.
    explicit tPasswordChecks(tOptions aOptions);

    /// How a check meets the delay that the failures before it earned.
    enum class tWaiting : std::uint8_t {
        /// It waits on the calling thread.
        Here,
        /// It throws `tWaitFirst`, so that the caller waits elsewhere and asks again with `Served`.
        Elsewhere,
        /// It was waited for, and the check goes on as one that had to wait; where no slot is free for such a check,
        /// it throws `tWaitFirst` again.
        Served
    };
    struct tWaitFirst {
        std::chrono::steady_clock::duration Delay;
    };

    /// Blocks the calling thread for the check, and for whatever delay the failures before it earned unless
    /// `aWaiting` says otherwise. `aUser` names the user in all accounts; `aSender` is the address that the request
    /// came from.
    bool Check(const QString& aSender, const QString& aUser, const QString& aPassword, const QString& aHash,
               tWaiting aWaiting = tWaiting::Here);
    /// Whether a check of the password against the hash matched before, which costs no hash and waits for nobody.
    bool HasMatched(const QString& aPassword, const QString& aHash);

private:
    /// Gives the slot back, also when the check throws.
    class tSlotReturn {
    public:
        tSlotReturn(tPasswordChecks& aChecks, bool aIsSuspect)
            : fChecks(aChecks)
            , fIsSuspect(aIsSuspect)
        {
        }
        ~tSlotReturn();
        tSlotReturn(const tSlotReturn&) = delete;
        tSlotReturn& operator=(const tSlotReturn&) = delete;

    private:
        tPasswordChecks& fChecks;
        bool fIsSuspect;
    };

    /// Under the lock: whether a check that had to wait may take a slot now.
    bool IsSuspectsTurn() const;
    void TakeSlot(std::unique_lock<std::mutex>& aLock, bool aIsSuspect);

    tOptions fOptions;
    std::mutex fLock;
    std::condition_variable fFirstsTurn;
    std::condition_variable fSuspectsTurn;
    int fFreeSlots = 0;
    int fWaitingFirst = 0;
    /// Checks that had to wait take at most half the slots, so that a guesser leaves cores to the others.
    int fSuspectsHashing = 0;
    int fMostSuspectsHashing = 1;
    tGuessThrottle fThrottle;
    /// Digests of the pairs of hash and password that matched.
    std::set<QByteArray> fVerified;
};

} // namespace velkora::server
