#pragma once

#include "foundation/cipher/PasswordHash.h"
#include "server/Budget.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace velkora::server {

/// Slows down the guessing of passwords without locking anyone out. Each wrong password raises three scores: of the
/// user's name, of the name as guessed from its sender's address (an IPv6 prefix of 64 bits counts as one address),
/// and, for the first few failures of each such pair, of the address; each score forgets a failure every half minute.
/// After a few failures for a name from one address, each further check for it from there first waits, twice as long
/// each time, up to a most. The failures of a name hold back its checks from the addresses that failed for it and
/// from no other, for its student may log in from the school while a stranger guesses from elsewhere; once the name
/// has failed that often from all addresses together, its checks from the others are doubted (`tPasswordChecks`).
/// An address's score holds back no one, for a whole class may share the address of one who guesses: past the
/// failures that a class may make, it only puts the address's checks after those of the others. An address from which
/// the right passwords of several users came, as a school's, stands before those from which none came in the line of a
/// name whose checks are doubted, so that a stranger who guesses the name from many addresses does not hold its
/// student back at the school. Where an address stands (`tAddressStanding`) comes before all of that: a guess never
/// comes before a check from an address that has not failed, or from which a class logs in. A user's typing error
/// puts no one's checks after others, and a second before it is forgotten puts only that user's from there after them.
class tGuessThrottle {
public:
    using tClock = std::chrono::steady_clock;
    /// What is known of an address: the right passwords of several users came from it, as from a school, and it
    /// failed no more than a class may; nothing, or no more than one user's typing errors, or it failed more than a
    /// class may though users logged in from it; or it failed for several users, as a guesser's does.
    enum class tAddressStanding : std::uint8_t { High, Unknown, Failed };

    /// How long a check of a password of `aUser` from `aSender` waits before it is made, for the failures of that
    /// user from that address.
    tClock::duration DelayFor(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// How long a check of a password of `aUser` would wait for the failures of that user from every address: where
    /// it is not zero, the user's checks are doubted.
    tClock::duration DelayFor(const QString& aUser, tClock::time_point aNow);
    /// Where the checks of `aSender` for `aUser` come among those of others of their kind: 0 within the failures that
    /// a class may make, one later for each failure of the address beyond them, and, where the user's checks are
    /// doubted, one later for each failure of the user beyond its few.
    int OrderOf(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// The failures of `aUser` from `aSender`, as a whole number.
    int FailuresOf(const QString& aSender, const QString& aUser, tClock::time_point aNow);

    /// A check for the user goes on whose end is not known yet: until it ends, it counts as a failure of the user
    /// from that address, so that many guesses sent at once do not all pass before the first has failed.
    void Began(const QString& aSender, const QString& aUser);
    void Ended(const QString& aSender, const QString& aUser);
    void Failed(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// Forgets the user's failures, but for those of the other addresses that failed for it, and the user among those
    /// that the sender failed for: its failures were the user's own typing errors. The sender's score of failures
    /// stays, or a guesser could clear it with an account of their own.
    void Succeeded(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// The right password of `aUser` came from `aSender`, hashed or found right before; answers whether the standing
    /// of its address rose.
    bool RightPasswordFrom(const QString& aSender, const QString& aUser);
    /// The address group `aGroup` (`AddressGroup`) stood at `aStanding` before, as before a restart: it stands so at
    /// least, until more users' right passwords come from it.
    void Keep(const std::string& aGroup, int aStanding);
    /// How many users' right passwords came from the address of `aSender`, up to `cMostStanding`: one with an account
    /// of their own makes the addresses that they guess from stand at one at most.
    int StandingOf(const QString& aSender) const;
    /// What stands for the address in the line of the doubted checks of `aUser`: nothing where it failed for the user.
    int StandingFor(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    static constexpr int cMostStanding = 4;
    /// The standing of users that makes an address stand high, before those that nothing is known of: more than one
    /// with an account of their own may have.
    static constexpr int cHighStanding = 2;
    tAddressStanding StandOf(const QString& aSender, tClock::time_point aNow);
    /// Where the address stands for the checks of `aUser`: as one that failed where it failed for the user beyond a
    /// typing error, whatever else stands for it.
    tAddressStanding StandOf(const QString& aSender, const QString& aUser, tClock::time_point aNow);

private:
    struct tScore {
        double Failures = 0;
        tClock::time_point Since;
        /// Of a pair of address and user, since when the user counts among those that the address failed for.
        std::optional<tClock::time_point> CountedSince;
    };

    double Failures(const QString& aKey, tClock::time_point aNow);
    void Raise(const QString& aKey, double aFreeFailures, tClock::time_point aNow);
    /// Drops the scores that have been forgotten, so that names made up by the thousand cost no memory for long.
    void Prune(tClock::time_point aNow);

    QHash<QString, tScore> fScores;
    /// The checks that go on, of each user and of each pair of address and user.
    QHash<QString, int> fChecking;
    qsizetype fPruneAt = 0;
    struct tRightFrom {
        /// Some of the users whose right passwords came from it.
        QSet<QString> Users;
        /// What it stood at before.
        int Kept = 0;

        int Standing() const { return std::max(static_cast<int>(Users.size()), Kept); }
    };
    /// Of each address, what stands for it; where there are too many addresses, those that stand lowest make room.
    std::map<std::string, tRightFrom> fRightFrom;
};

/// The order in which the checks that wait for a slot hash: first those from addresses that stand high, then those
/// from addresses that nothing is known of, then those from addresses that failed (`tGuessThrottle::StandOf`); of
/// each, first those of users without failures, of the senders that failed least first and otherwise in the order
/// that they came; then those that are doubted, in the same way; last those that were held back. Those held back and
/// the doubted ones from addresses that failed, the guessers', hash on at most some of the slots together. A check
/// takes its slot only where the memory that its hash holds is left too, and one that needs more than all of it only
/// while no other hashes; none passes another for that. Twice as many checks as there are slots may wait for them
/// on their threads: one that may wait elsewhere and comes after all of them waits elsewhere, and one that comes
/// before the last of them that may wait elsewhere sends that one away. So checks that wait for their turn hold a few
/// threads, and guesses keep no thread from a class. Its owner's lock guards it.
class tHashOrder {
public:
    enum class tStanding : std::uint8_t { Clear, Doubted, Held };
    using tAddressStanding = tGuessThrottle::tAddressStanding;
    struct tTicket {
        tStanding Standing = tStanding::Clear;
        int SenderOrder = 0;
        std::uint64_t Sequence = 0;
        std::size_t Memory = 0;
        tAddressStanding Address = tAddressStanding::Unknown;
        /// Whether its thread may leave the order to wait elsewhere.
        bool MayWaitElsewhere = false;

        /// Held back, on the guessers' slots.
        bool IsGuessers() const
        {
            return Standing == tStanding::Held
                   || (Standing == tStanding::Doubted && Address == tAddressStanding::Failed);
        }
        auto Key() const
        {
            const bool lIsHeld = Standing == tStanding::Held;
            return std::tuple(lIsHeld, lIsHeld ? tAddressStanding::High : Address, Standing, SenderOrder, Sequence,
                              Memory, MayWaitElsewhere);
        }
        auto operator<=>(const tTicket& aOther) const { return Key() <=> aOther.Key(); }
        bool operator==(const tTicket& aOther) const { return Key() == aOther.Key(); }
    };

    /// No bound on the memory where `aMemory` is none.
    tHashOrder(int aSlots, int aMostHeld, std::size_t aMemory = 0);

    /// The check, whose hash holds `aMemory`, waits for a slot on its thread.
    tTicket Enter(tStanding aStanding, int aSenderOrder, std::size_t aMemory = 0,
                  tAddressStanding aAddress = tAddressStanding::Unknown);
    /// The ticket of a check that may wait elsewhere; one that waited elsewhere before comes back with its
    /// `aSequence`, and keeps its place among those that came after it.
    tTicket TicketElsewhere(tStanding aStanding, int aSenderOrder, std::size_t aMemory, tAddressStanding aAddress,
                            std::optional<std::uint64_t> aSequence = std::nullopt);
    /// The check waits for a slot on its thread, where one may wait there and another that may wait elsewhere does
    /// not come before it; else false, and it waits elsewhere. `aWoken` of the room on the threads is kept for checks
    /// that were told to come for it.
    bool EnterUnlessLate(const tTicket& aTicket, int aWoken = 0);
    /// How many more checks may wait for a slot on their threads now.
    int RoomOnThreads() const { return 2 * fSlots - static_cast<int>(fWaiting.size()); }
    /// How many checks that were held back, coming now with a hash that holds `aMemory`, could hash at once beside
    /// those on their threads.
    int HeldsTurns(std::size_t aMemory = 0) const;
    /// Whether the check that waits may take a slot now.
    bool MayHash(const tTicket& aTicket) const;
    /// Whether the check that waited was sent away meanwhile, to wait elsewhere: it is out of the order then.
    bool IsSentAway(const tTicket& aTicket);
    /// Takes the slot of a check that may hash, and its memory.
    void Hash(const tTicket& aTicket);
    /// Gives the slot of a check back, and its memory.
    void Done(const tTicket& aTicket);
    void Done(tStanding aStanding, std::size_t aMemory = 0);
    /// Whether a check that was held back, coming now with a hash that holds `aMemory`, could hash at once.
    bool IsHeldsTurn(std::size_t aMemory = 0) const;
    /// What the checks that hash hold now, and those that wait for their room.
    std::size_t HeldMemory() const { return fHeldMemory; }
    /// The check that took its slot finds no room for its hash beyond the order: it gives its slot back and waits
    /// elsewhere, its memory still counted, so that the checks that wait so are bounded by the memory as those that
    /// hash are.
    void AwaitRoom(const tTicket& aTicket);
    /// The room of such a check has come, as its room maker tells on any thread: from now on, a slot that frees is
    /// its before any other check's.
    void RoomIsComing() { ++fRoomsComing; }
    /// The check whose room has come asks again: told so before, or not.
    void RoomCame(bool aWasTold)
    {
        fRoomsComing -= aWasTold ? 1 : 0;
        ++fWithRoom;
    }
    /// The check that was told of its room takes no slot for it: it hashes on the slot that it held, or goes.
    void RoomIsNotComing() { --fRoomsComing; }
    /// Whether the check whose room came may take a slot now.
    bool MayHashWithRoom() const { return fFreeSlots > 0; }
    /// Takes the slot of a check whose room came.
    void HashWithRoom();
    /// The check that waited for its room goes without hashing, its room come or not.
    void LeaveRoomWait(const tTicket& aTicket, bool aHasItsRoom);
    /// The slots that are free, of which those whose room came take the first.
    int FreeSlots() const { return fFreeSlots; }

private:
    friend struct tPasswordChecksProbe;
    bool HasRoomFor(std::size_t aMemory) const;

    std::set<tTicket> fWaiting;
    std::set<tTicket> fSentAway;
    std::uint64_t fNextSequence = 0;
    const int fSlots;
    int fFreeSlots;
    /// Checks whose room came and that hold no slot yet; of those, the ones that have not asked again since.
    int fWithRoom = 0;
    std::atomic<int> fRoomsComing = 0;
    /// The free slots that a check whose room has not come may take.
    int FreeForOthers() const { return fFreeSlots - fWithRoom - fRoomsComing; }
    int fHeldHashing = 0;
    const int fMostHeld;
    const std::size_t fMemory;
    std::size_t fHeldMemory = 0;
};

/// The doubted checks of each user that wait for the one of that user that goes on, in a line of that user's own:
/// those of the addresses that stand highest first (`tGuessThrottle::StandingOf`), then those whose checks of the user
/// were hashed least often since its checks were last doubted, then those of the network (`AddressNetwork`) that holds
/// fewest places in the line, then those that failed least for the user, and otherwise in the order that they came.
/// So a student at an address of his own is next behind strangers who each had their turn at his name, even once
/// their failures are forgotten, and before those that have had none yet but whose network holds more places; only
/// of strangers whose networks each hold one, those that came first go first. A place is an address's (an IPv6
/// prefix of 64 bits counts as one), kept while its checks ask again within a few seconds, so the caller waits for
/// its turn where it likes, on a timer or on its thread, or, as it asks for them on their behalf, while they wait to
/// be told (`First`) and until the last of them leaves (`Leave`). The caller keeps a line for each user and kind of
/// address where it likes. Its owner's lock guards it.
class tDoubtedLines {
public:
    using tClock = std::chrono::steady_clock;

    /// Whether the check of `aUser` from `aSender`, whose address stands at `aStanding` and failed `aFailures` times
    /// for the user, may be hashed now, where `aIsFree` says that no doubted check of its line goes on: where it may
    /// not, it keeps or takes its address's place in the line.
    bool TakeTurn(const QString& aSender, const QString& aUser, int aStanding, int aFailures, bool aIsFree,
                  tClock::time_point aNow);
    /// Whether there are so many lines that those whose places all went should be dropped (`PruneLines`) before the
    /// next turn is taken. The caller keeps the places of the checks that wait to be told first.
    bool IsDueToPrune() const;
    void PruneLines(tClock::time_point aNow);
    /// The address of `aSender` stands at `aStanding` now, and so do its places in every line.
    void Stand(const QString& aSender, int aStanding);
    /// The check that took its turn last in the line of `aUser` waits for a slot elsewhere, and keeps its turn.
    void GiveBack(const QString& aSender, const QString& aUser, tClock::time_point aNow);
    /// The user's checks are no longer doubted.
    void Forget(const QString& aUser);
    /// The address group whose place is first in the line of `aUser`, where there is one.
    std::optional<std::string> First(const QString& aUser, tClock::time_point aNow);
    /// The checks of `aSender` no longer wait in the line of `aUser`: its place goes.
    void Leave(const QString& aSender, const QString& aUser);

private:
    struct tPlace {
        /// The standing, negated: the highest first.
        int Lowness = 0;
        /// Of the address's checks of the user, those hashed since its checks were doubted.
        int Turns = 0;
        int Failures = 0;
        std::uint64_t Sequence = 0;
        std::string Group;

        auto operator<=>(const tPlace&) const = default;
    };
    /// A network's first place, and how many it holds: the line's order of networks.
    struct tFirstOfNetwork {
        int Lowness = 0;
        int Turns = 0;
        std::size_t Places = 0;
        int Failures = 0;
        std::uint64_t Sequence = 0;
        std::string Network;

        auto operator<=>(const tFirstOfNetwork&) const = default;
    };
    struct tLine {
        /// Of each network, its places, and where its first stands among the others'.
        std::map<std::string, std::pair<std::set<tPlace>, tFirstOfNetwork>> OfNetwork;
        std::set<tFirstOfNetwork> Networks;
        /// Each address's place, and when its checks last asked for it.
        std::map<std::string, std::pair<tPlace, tClock::time_point>> Asked;
        /// Of each address, its checks of the user that were hashed; the line is kept while it holds any, until the
        /// lines are pruned.
        std::map<std::string, int> Turns;
        /// The place that took the last turn.
        std::optional<tPlace> Taken;

        bool IsEmpty() const { return Networks.empty(); }
        const tPlace& First() const;
        void Insert(const tPlace& aPlace);
        void Erase(const tPlace& aPlace);
    };

    /// Drops the places whose checks stopped asking: at the head of a line, and the lines of which all did.
    void Prune(tLine& aLine, tClock::time_point aNow);

    QHash<QString, tLine> fLines;
    std::uint64_t fNextSequence = 0;
    qsizetype fPruneAt = 0;
};

/// Checks passwords against their slow hashes on many threads at once, though at most one check at a time on each
/// core, and no more at once than the memory given to them holds, each charged what its hash takes before it begins,
/// in the order of `tHashOrder`: of the addresses that stand highest first, those of users who did not fail often;
/// then those that are doubted, of users who failed often but not from their address, one at a time for each user
/// and for those from addresses that failed apart, in the order of `tDoubtedLines`, those from addresses that failed
/// only while the others' line of the user is idle, so that one who guesses from an address for each guess gets one
/// hash at a time at a name, two for a moment at most, and a guess holds no other check; last,
/// on at most half the cores, those that had to wait for the failures of their user from their address. The pairs
/// that matched are remembered, in memory only, so that each request may bring its password, and such a request waits
/// for nobody; what stands for each address is told to the caller as it rises, to keep for the next start. Safe on
/// any thread.
class tPasswordChecks {
public:
    struct tOptions {
        /// Checks that hash at the same time; none means one for each core that this process may run on. Where a
        /// `Memory` is given, no more than it holds of hashes at `Cost`, and one at least.
        int Slots = 0;
        std::function<bool(const QString& aPassword, const QString& aHash)> Verify;
        std::function<void(std::chrono::steady_clock::duration)> Wait;
        std::function<std::chrono::steady_clock::time_point()> Clock = std::chrono::steady_clock::now;
        /// What the hashes that run at once may hold together, each what `PasswordHashMemory` says of its stored
        /// hash; none is no bound. A hash that needs more than all of it runs alone.
        std::size_t Memory = 0;
        /// The cost that the stored hashes are made with.
        int Cost = cDefaultPasswordCost;
    };

    tPasswordChecks();
    /// Without a `Verify`, checks by `VerifyPassword`; without a `Wait`, sleeps.
    explicit tPasswordChecks(tOptions aOptions);

    /// How a check meets the delay that the failures before it earned.
    enum class tWaiting : std::uint8_t {
        /// It waits on the calling thread, also for another doubted check of its user to end.
        Here,
        /// It throws `tWaitFirst`, so that the caller waits elsewhere and asks again with `Served`, or, with a
        /// `tWaiter`, as soon as it is told to.
        Elsewhere,
        /// It was waited for, and the check goes on without a further delay; where no slot is free for a check that
        /// had to wait, or another doubted check of its user goes on, it throws `tWaitFirst` again.
        Served
    };
    struct tWaitFirst {
        std::chrono::steady_clock::duration Delay;
        /// It waits for a slot among checks that come before it, not for guesses: it may be no guess, and its
        /// connection keeps its place meanwhile.
        bool IsForItsTurn = false;
    };
    /// The budget that the hash is charged to has no room for it now.
    struct tNoRoom {};

    /// What a check that waits elsewhere keeps from one ask to the next, for as long as its request lives: where it
    /// came in the order, whether what it waited out was its own delay, and how it is told to ask again. While it
    /// waits it costs nothing: it is told to ask again by what can let it go, a slot that frees, its turn in the line
    /// of its user or room among the checks that wait on threads, and only those are told whom that can let go, in
    /// the order of the hash; the delay of a guess is waited out on the caller's timer. It leaves as it ends.
    class tWaiter {
    public:
        /// `aWake` tells the check to ask again at once; it is called on any thread, under the checks' lock, so it
        /// must do no more than hand that on.
        tWaiter(tPasswordChecks& aChecks, std::function<void()> aWake);
        ~tWaiter();
        tWaiter(const tWaiter&) = delete;
        tWaiter& operator=(const tWaiter&) = delete;

    private:
        friend class tPasswordChecks;
        friend struct tPasswordChecksProbe;
        enum class tFor : std::uint8_t { Nothing, Delay, Turn, HeldsSlot, Line, Room, SlotWithRoom };

        tPasswordChecks& fChecks;
        std::function<void()> fWake;
        tFor fFor = tFor::Nothing;
        /// Told to ask again, and not yet come.
        bool fIsWoken = false;
        /// What it waited out last was the delay that its failures earned.
        bool fHasWaitedItsDelay = false;
        /// Where it came in the order when it first waited for its turn, which it keeps.
        std::optional<std::uint64_t> fSequence;
        /// Where it came among those held back that wait for a slot of theirs.
        std::uint64_t fHeldSequence = 0;
        tHashOrder::tTicket fTicket;
        QString fSender;
        QString fUser;
        /// The line of the user that holds its place, while it waits for the line or for its turn after it.
        QString fLine;
        /// Of a check that took its slot and found no room for its hash: it waits for it while its claim does, and
        /// then for a slot, holding the room; its memory counts in the order meanwhile.
        std::unique_ptr<tMemoryBudget::tRoomClaim> fClaim;
        /// Its room maker told it that its room came, and the order counts it so, until it asks again.
        std::atomic<bool> fIsRoomTold = false;
        tMemoryBudget* fBudget = nullptr;
        bool fHoldsRoom = false;
        /// The doubted line that it holds while it goes on, where it holds one.
        QString fCheckingLine;

        bool WaitsWithRoom() const { return fClaim || fHoldsRoom; }
    };

    /// Blocks the calling thread for the check, and for whatever delay the failures before it earned unless
    /// `aWaiting` says otherwise. `aUser` names the user in all accounts; `aSender` is the address that the request
    /// came from. Where a budget is given, the hash's memory is taken of it while it runs, as a sender's not known
    /// yet, where need be once its room maker has made room for it (`tMemoryBudget::TakeOrClaim`), or `tNoRoom` is
    /// thrown. A check that waits for that room gives its slot back meanwhile, its memory still counted in the order,
    /// and, with its room, takes the next slot that frees before any check whose room has not come.
    /// Where `aWaiter` is given, it says whether the check was waited for, whatever `aWaiting` says but `Here`, and
    /// the check that must wait elsewhere waits in it until it is told to ask again: also for its room, holding no
    /// thread; without one, a check whose caller may wait elsewhere and that finds no room is sent away to ask again.
    bool Check(const QString& aSender, const QString& aUser, const QString& aPassword, const QString& aHash,
               tWaiting aWaiting = tWaiting::Here, tMemoryBudget* aBudget = nullptr, tWaiter* aWaiter = nullptr);
    /// Whether a check of the password against the hash matched before, which costs no hash and waits for nobody.
    bool HasMatched(const QString& aPassword, const QString& aHash);
    /// An address group and how many users' right passwords came from it.
    using tStanding = std::pair<std::string, int>;
    /// The standings that the addresses had before, as before a restart: each stands so at least.
    void Keep(const std::vector<tStanding>& aStandings);
    /// The addresses whose standing rose since this was last asked, and what each stands at now, so that the caller
    /// may keep them; a few thousand at most.
    std::vector<tStanding> TakeRisen();

private:
    /// What the tests see of the checks on their threads.
    friend struct tPasswordChecksProbe;
    /// Gives the slot back, also when the check throws.
    class tSlotReturn {
    public:
        tSlotReturn(tPasswordChecks& aChecks, const tHashOrder::tTicket& aTicket)
            : fChecks(aChecks)
            , fTicket(aTicket)
        {
        }
        ~tSlotReturn();
        tSlotReturn(const tSlotReturn&) = delete;
        tSlotReturn& operator=(const tSlotReturn&) = delete;

    private:
        tPasswordChecks& fChecks;
        tHashOrder::tTicket fTicket;
    };
    struct tAdmission {
        tHashOrder::tStanding Standing;
        /// What the check waits first, on the calling thread.
        std::chrono::steady_clock::duration Delay;
        /// It waits for another doubted check of its line to end, and is then admitted anew.
        bool WaitsForTheTurn = false;
        tGuessThrottle::tAddressStanding Address = tGuessThrottle::tAddressStanding::Unknown;
        /// Of a doubted check, its line.
        QString Line;
    };

    /// How the check comes into the order, and what it waits first; throws `tWaitFirst` where it waits elsewhere.
    tAdmission Admission(const QString& aSender, const QString& aUser, tWaiting aWaiting,
                         std::chrono::steady_clock::time_point aNow, std::size_t aMemory, tWaiter* aWaiter);
    /// Throws `tWaitFirst` where the check waits for its slot elsewhere.
    tHashOrder::tTicket TakeSlot(std::unique_lock<std::mutex>& aLock, const tAdmission& aAdmission, int aSenderOrder,
                                 std::size_t aMemory, tWaiting aWaiting, tWaiter* aWaiter);
    void EndCheck(const QString& aSender, const QString& aUser, const tAdmission& aAdmission);
    /// Takes the hash's room of the budget for the check that holds its slot; where none has come, the check gives
    /// its slot back and waits for its room: elsewhere, keeping what it has begun (it throws `tWaitFirst` then), or on
    /// the calling thread, waiting for a slot again once its room has come. Throws `tNoRoom` where it gives up.
    /// `aIsEnded` is set where the waiter ends the check from then on.
    void TakeRoom(std::unique_lock<std::mutex>& aLock, const tHashOrder::tTicket& aTicket, const tAdmission& aAdmission,
                  tMemoryBudget& aBudget, tWaiting aWaiting, tWaiter* aWaiter, bool& aIsEnded);
    /// The check of the waiter, which waited for its room, asks again: it goes on to its hash once its room has come
    /// and a slot is free.
    bool GoOnWithRoom(std::unique_lock<std::mutex>& aLock, tWaiter& aWaiter, const QString& aPassword,
                      const QString& aHash, const QByteArray& aDigest);
    /// Hashes the check that holds its slot and its room, and ends it.
    bool HashAndEnd(std::unique_lock<std::mutex>& aLock, const QString& aSender, const QString& aUser,
                    const QString& aPassword, const QString& aHash, const QByteArray& aDigest,
                    const tHashOrder::tTicket& aTicket, const tAdmission& aAdmission, tMemoryBudget* aBudget);
    /// The check that waited for its room ends without its hash: what it held goes to others.
    void DropRoomWait(tWaiter& aWaiter);

    /// The waiter waits for what `aFor` says, and is told to ask again when that comes.
    void WaitIn(tWaiter& aWaiter, tWaiter::tFor aFor);
    /// The waiter asks again, or goes: it no longer waits, and what was kept for it goes to others.
    void Resume(tWaiter& aWaiter);
    void Leave(tWaiter& aWaiter);
    /// Tells those to ask again whom the room on the threads and the slots now let go.
    void WakeWhoMayGo();
    /// Whether a doubted check of the line may be hashed now.
    bool IsFree(const QString& aLine) const;
    /// The check of `aSender` waits in the line no more: its address's place goes with the last that did.
    void LeaveLine(const QString& aSender, const QString& aLine);
    /// Tells the check to ask again whose place is first in the line, where the line is free; where no waiting check
    /// holds that place and `aTellsOfAFirstWithoutWaiter`, the one that waited longest.
    void WakeLine(const QString& aLine, std::chrono::steady_clock::time_point aNow,
                  bool aTellsOfAFirstWithoutWaiter = true);
    /// Whether the first place of the line is one that no waiting check holds.
    bool HoldsNoWaiter(const QString& aLine, std::chrono::steady_clock::time_point aNow);
    /// The places of the checks that wait in the line are kept.
    void KeepPlaces(const QString& aLine, std::chrono::steady_clock::time_point aNow);
    void Wake(tWaiter& aWaiter);
    void RightPasswordFrom(const QString& aSender, const QString& aUser);

    tOptions fOptions;
    std::mutex fLock;
    std::condition_variable fTurnChanged;
    tHashOrder fOrder;
    tGuessThrottle fThrottle;
    /// The lines of which a doubted check goes on: one at a time for each user, and for those from addresses that
    /// failed apart, so that guesses at a name hold no check from addresses that did not.
    QSet<QString> fDoubtedChecking;
    tDoubtedLines fDoubtedLines;
    std::vector<tStanding> fRisen;
    /// The checks that wait elsewhere for room on the threads, and those held back that wait for a slot of theirs, in
    /// the order of the hash; those told to ask again for it and not yet come.
    std::set<std::pair<tHashOrder::tTicket, tWaiter*>> fWaitingForTurn;
    std::set<std::pair<tHashOrder::tTicket, tWaiter*>> fWaitingForHeldsSlot;
    /// The checks whose room came that wait elsewhere for a slot, in the order of the hash.
    std::set<std::pair<tHashOrder::tTicket, tWaiter*>> fWaitingForSlotWithRoom;
    int fWokenForSlotWithRoom = 0;
    int fWokenForTurn = 0;
    int fWokenForHeldsSlot = 0;
    std::uint64_t fHeldWaiters = 0;
    /// Of each line of doubted checks, those that hold a place in it, waiting for it or for their turn after it.
    std::multimap<QString, tWaiter*> fInLines;
    /// Digests of the pairs of hash and password that matched.
    std::set<QByteArray> fVerified;
};

} // namespace velkora::server
