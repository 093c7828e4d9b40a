#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

namespace velkora::server {

/// Slows down the guessing of passwords without locking anyone out. Each wrong password raises a score of the user's
/// name, and, until that score slows the user's checks down, one of its sender's address (an IPv6 prefix of 64 bits
/// counts as one address); each score forgets a failure every half minute. After a few failures for a name, each
/// further check for it first waits, twice as long each time, up to a most. An address's score holds back no one, for
/// a whole class may share the address of one who guesses: past the failures that a class may make, it only puts the
/// address's checks after those of the others.
class tGuessThrottle {
public:
    using tClock = std::chrono::steady_clock;

    /// How long a check of a password of `aUser` waits before it is made, for the failures of that user alone.
    tClock::duration DelayFor(const QString& aUser, tClock::time_point aNow);
    /// Where the checks of `aSender` come among those of others: 0 within the failures that a class may make, and one
    /// later for each failure beyond them.
    int OrderOf(const QString& aSender, tClock::time_point aNow);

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

/// The order in which the checks that wait for a slot hash: first those that were not held back for their user's
/// failures, of the senders that failed least first and otherwise in the order that they came; then those that were
/// held back, on at most some of the slots. Its owner's lock guards it.
class tHashOrder {
public:
    struct tTicket {
        bool IsHeld = false;
        int SenderOrder = 0;
        std::uint64_t Sequence = 0;

        auto operator<=>(const tTicket&) const = default;
    };

    tHashOrder(int aSlots, int aMostHeld);

    /// The check waits for a slot.
    tTicket Enter(bool aIsHeld, int aSenderOrder);
    /// Whether the check that waits may take a slot now.
    bool MayHash(const tTicket& aTicket) const;
    /// Takes the slot of a check that may hash.
    void Hash(const tTicket& aTicket);
    /// Gives the slot of a check back.
    void Done(bool aIsHeld);
    /// Whether a check that was held back, coming now, could hash at once.
    bool IsHeldsTurn() const;

private:
    std::set<tTicket> fWaiting;
    std::uint64_t fNextSequence = 0;
    int fFreeSlots;
    int fHeldHashing = 0;
    const int fMostHeld;
};

/// Checks passwords against their slow hashes on many threads at once, though at most one check at a time on each
/// core, in the order of `tHashOrder`: those that had to wait for their user's failures after the others and on at
/// most half the cores. The pairs that matched are remembered, in memory only, so that each request may bring its
/// password, and such a request waits for nobody. Safe on any thread.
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
        tSlotReturn(tPasswordChecks& aChecks, bool aIsHeld)
            : fChecks(aChecks)
            , fIsHeld(aIsHeld)
        {
        }
        ~tSlotReturn();
        tSlotReturn(const tSlotReturn&) = delete;
        tSlotReturn& operator=(const tSlotReturn&) = delete;

    private:
        tPasswordChecks& fChecks;
        bool fIsHeld;
    };

    void TakeSlot(std::unique_lock<std::mutex>& aLock, bool aIsHeld, int aSenderOrder);

    tOptions fOptions;
    std::mutex fLock;
    std::condition_variable fTurnChanged;
    tHashOrder fOrder;
    tGuessThrottle fThrottle;
    /// Digests of the pairs of hash and password that matched.
    std::set<QByteArray> fVerified;
};

} // namespace velkora::server
