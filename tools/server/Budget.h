#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velkora::server {

/// The memory that the requests in flight may take together, for their bodies and for the trees that their XML is
/// read into, so that a few large requests cannot take the server's memory. No holder, such as the requests of one
/// address, takes more than half of it. The requests whose senders are not known yet take at most three quarters
/// together, whatever they are, so that a quarter always stays for the known; and what they hold beyond a small first
/// part each, enough for a login, takes at most a quarter together: so strangers cannot keep others from room, and
/// the first bytes of a known sender's request, before its sender is checked, find room beside them. Safe on any
/// thread.
class tMemoryBudget {
public:
    /// `aFirstPart` of each share of a sender not known counts outside the strangers' quarter.
    explicit tMemoryBudget(std::size_t aBytes, std::size_t aFirstPart = 16 << 10);

    /// What a share takes or gives: all of it, and of that what counts among the strangers, beyond the first part.
    struct tPart {
        std::size_t Bytes = 0;
        /// Of a sender not known.
        bool IsStrangers = false;
        std::size_t BeyondFirstPart = 0;
    };

    /// False, taking nothing, when less than the part is left of the whole or of what the holder may have, or of
    /// what senders not known may have. An empty holder is held to the whole alone.
    /// A known user, where one is given, is held as a holder is, whatever the holder.
    bool Take(tPart aPart, const std::string& aHolder = {}, const std::string& aUser = {});
    void Give(tPart aPart, const std::string& aHolder = {}, const std::string& aUser = {});
    /// Takes as much as is left for a part of senders not known that no holder holds, up to `aBytes`, and answers
    /// how much: what room there is for the hash of a password that is checked.
    std::size_t TakeUpTo(std::size_t aBytes);
    /// Room being made for such a part, `Bytes` of a sender not known and of no holder, that found none at once. It
    /// comes while the claim waits, the claims that came first served first, and whoever claimed it is told as all of
    /// it has come or as the claim gives up. What came is given back as the claim goes, unless it was taken over.
    class tRoomClaim {
    public:
        enum class tState : std::uint8_t { Waiting, Taken, GivenUp };
        virtual ~tRoomClaim() = default;
        virtual tState State() const = 0;
        /// Blocks the calling thread until the claim no longer waits.
        virtual tState Wait() = 0;
        /// What came is the claimer's from now on, to give back as such a part (`Give`): false, changing nothing,
        /// where it has not all come.
        virtual bool TakeOver() = 0;
    };
    /// What the claimer is told as its claim stops waiting: on any thread, under the room maker's lock, which its
    /// `State` takes too, so it must do no more than hand that on.
    using tTold = std::function<void(tRoomClaim::tState aState)>;
    /// What makes room for such a part that finds none: it answers a claim that waits for it, and tells `aTold` as
    /// the claim stops waiting; or nothing, where it took all of it at once.
    using tRoomMaker =
        std::function<std::unique_ptr<tRoomClaim>(tMemoryBudget& aBudget, std::size_t aBytes, tTold aTold)>;
    /// Set before any thread takes of the budget.
    void MakeRoomBy(tRoomMaker aMaker) { fRoomMaker = std::move(aMaker); }
    /// Takes so much as a part of a sender not known and of no holder, as `Take` does, and answers nothing; where it
    /// finds no room, answers the room maker's claim for it, or, where none is set, a claim that has given up.
    std::unique_ptr<tRoomClaim> TakeOrClaim(std::size_t aBytes, tTold aTold = {});
    /// What a share that was taken for a sender not known holds counts from now on as a known sender's, and as the
    /// user's where one is given: false, changing nothing, where the user would hold more than a holder may.
    bool Know(tPart aHeld, const std::string& aUser = {});
    std::size_t Left() const;
    /// Whether the holder's own half leaves room for so much more, whatever the others hold.
    bool HolderHasRoomFor(const std::string& aHolder, std::size_t aBytes) const;
    std::size_t Whole() const { return fWhole; }
    std::size_t FirstPart() const { return fFirstPart; }
    std::size_t MostOfOneHolder() const { return fWhole / 2; }
    /// What senders not known may hold beyond their first parts, and in all.
    std::size_t MostOfStrangers() const { return fWhole / 4; }
    std::size_t MostOfStrangersInAll() const { return fWhole - fWhole / 4; }

private:
    const std::size_t fWhole;
    const std::size_t fFirstPart;
    tRoomMaker fRoomMaker;
    mutable std::mutex fLock;
    std::size_t fLeft;
    std::size_t fOfStrangers = 0;
    std::size_t fOfStrangersInAll = 0;
    std::map<std::string, std::size_t, std::less<>> fOfHolder;
    std::map<std::string, std::size_t, std::less<>> fOfUser;
};

/// What one request holds of a budget, given back when it ends. It may grow as a body arrives or a tree is built.
class tBudgetShare {
public:
    /// A share for a holder, such as an address, whose sender is known or not yet.
    explicit tBudgetShare(tMemoryBudget& aBudget, std::string aHolder = {}, bool aIsKnown = true);
    ~tBudgetShare();
    tBudgetShare(const tBudgetShare&) = delete;
    tBudgetShare& operator=(const tBudgetShare&) = delete;

    /// Makes the share hold at least `aBytes`; false, holding what it held, when the budget has not that much left.
    bool GrowTo(std::size_t aBytes);
    /// Holds at least `aBytes` from now on, however little it is set to, such as what a small request will need before
    /// its sender is known; false, holding what it held, when the budget has not that much left.
    bool Reserve(std::size_t aBytes);
    /// Makes the share hold just `aBytes`, giving back what it held beyond them; false, holding what it held, where
    /// that is more and the budget has not that much left.
    bool SetTo(std::size_t aBytes);
    /// The sender has been found: the share no longer counts among those of senders not known, and counts among the
    /// user's, so that one user's bodies and replies from many addresses take no more than those of one address. A
    /// share known before without a user counts among the user's from now on. False, the share staying as it was,
    /// where the user holds that much already.
    bool Know(std::string aUser = {});
    /// What the share was set to, of which it holds at least what it reserved.
    std::size_t Held() const { return fHeld; }
    /// What it takes of the budget now: what it was set to, or what it reserved where that is more. Safe on any
    /// thread, as what it gives back when it ends.
    std::size_t Taken() const { return fTaken; }
    /// Safe on any thread.
    bool IsKnown() const { return fIsKnown; }
    tMemoryBudget& Budget() const { return fBudget; }

private:
    /// What so much held counts as, for a sender not known or known.
    tMemoryBudget::tPart PartOf(std::size_t aHeld) const;
    /// What a share that grows from `aHeld` to `aBytes` takes, or that shrinks from `aBytes` to `aHeld` gives.
    tMemoryBudget::tPart Between(std::size_t aHeld, std::size_t aBytes) const;
    /// What the share takes of the budget when it is set to so much.
    std::size_t Charged(std::size_t aHeld) const { return std::max(aHeld, fReserved); }
    /// Sets what `Taken` answers, once the share holds or reserves another amount.
    void Note() { fTaken = Charged(fHeld); }

    tMemoryBudget& fBudget;
    const std::string fHolder;
    std::atomic<bool> fIsKnown;
    std::string fUser;
    std::size_t fHeld = 0;
    std::size_t fReserved = 0;
    std::atomic<std::size_t> fTaken = 0;
};

/// Charges what the XML library allocates on this thread, while it lives, to a share, for a tree that is read or one
/// that is built: an allocation that the budget cannot pay fails, and so does the parse, as one that ran out of memory,
/// or the building, whose tree then lacks what was refused. Nests, the innermost charge counting.
class tParseCharge {
public:
    /// At most `aMost` of the share's bytes go to the library, beside `aBase` of the share's bytes that are taken
    /// already, all that it holds where none is given.
    tParseCharge(tBudgetShare& aShare, std::size_t aMost);
    tParseCharge(tBudgetShare& aShare, std::size_t aMost, std::size_t aBase);
    ~tParseCharge();
    tParseCharge(const tParseCharge&) = delete;
    tParseCharge& operator=(const tParseCharge&) = delete;

    /// True once an allocation was refused, and when that was because the parse alone would have taken more than its
    /// most.
    bool WasRefused() const { return fIsRefused; }
    bool WasOverItsMost() const { return fIsOverItsMost; }
    /// The share's bytes that are taken: the base, and what the library holds now.
    std::size_t Taken() const { return fBase + fUsed; }

private:
    friend void* ChargedAllocate(std::size_t aSize);
    friend void ChargedDeallocate(void* aBlock);

    tBudgetShare& fShare;
    /// What the parser holds now, of the share's bytes.
    std::size_t fUsed = 0;
    std::size_t fBase = 0;
    std::size_t fMost;
    bool fIsRefused = false;
    bool fIsOverItsMost = false;
    tParseCharge* fOuter;
};

/// Hands what is free of the memory back to the system, for a request that held much of it has ended.
void ReleaseFreedMemory();

/// Lets large blocks, such as the bodies of requests, go back to the system as soon as they are freed.
void KeepLargeBlocksApart();

} // namespace velkora::server
