/*
 * Keeps the count of memory that requests hold, and refuses what would pass a limit. A share turns
 * its size into a part, split by whether its sender is known, and takes or gives the differences
 * under the budget's lock. While a parse charge lives on a thread, the allocation functions handed
 * to pugixml grow that charge's share before they give a block out. The share must outlive the
 * charge, and the budget the share, since each is held by reference and a share gives back what it
 * holds as it ends.
 */
#include "server/Budget.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include <pugixml.hpp>

namespace velkora::server {
namespace {

/// A share grows by this much at a time, so that a tree of many small nodes does not ask the budget for each.
constexpr std::size_t cGrain = 1 << 20;
/// Blocks from this size on are mapped apart, and unmapped when freed.
constexpr int cLargeBlock = 256 << 10;

// The innermost charge of this thread; while it is null, blocks are given out and freed uncounted.
thread_local tParseCharge* tCharge = nullptr;

// Rounds up to whole grains: 1 byte gives 1 MiB, 1 MiB stays, and one byte more gives 2 MiB.
std::size_t RoundedUp(std::size_t aBytes)
{
    return (aBytes + cGrain - 1) / cGrain * cGrain;
}

} // namespace

void* ChargedAllocate(std::size_t aSize)
{
    void* lBlock = std::malloc(aSize);
    tParseCharge* lCharge = tCharge;
    if (!lBlock || !lCharge)
        return lBlock;
    // The usable size may exceed the size asked for. Freeing can ask for the same figure again, so
    // both sides count alike without a size being stored.
    const std::size_t lSize = malloc_usable_size(lBlock);
    lCharge->fIsOverItsMost = lCharge->fUsed + lSize > lCharge->fMost;
    // The share is asked for a total, not for an increase, so within a grain already held GrowTo
    // answers without touching the budget.
    if (lCharge->fIsOverItsMost || !lCharge->fShare.GrowTo(RoundedUp(lCharge->fBase + lCharge->fUsed + lSize))) {
        std::free(lBlock);
        lCharge->fIsRefused = true;
        return nullptr;
    }
    lCharge->fUsed += lSize;
    return lBlock;
}

void ChargedDeallocate(void* aBlock)
{
    // A block allocated before this charge began was never counted in it; the minimum stops the
    // unsigned count at zero instead of letting it wrap.
    if (tParseCharge* lCharge = tCharge; lCharge && aBlock)
        lCharge->fUsed -= std::min(lCharge->fUsed, malloc_usable_size(aBlock));
    std::free(aBlock);
}

namespace {

/// The parser's allocator is set before any thread parses, and is the parser's own where no charge is made, so that a
/// block allocated before may be freed after, and the other way.
const bool cIsParserCharged = [] {
    pugi::set_memory_management_functions(ChargedAllocate, ChargedDeallocate);
    return true;
}();

} // namespace

tMemoryBudget::tMemoryBudget(std::size_t aBytes, std::size_t aFirstPart)
    : fWhole(aBytes)
    , fFirstPart(aFirstPart)
    , fLeft(aBytes)
{
}

namespace {

using tHolders = std::map<std::string, std::size_t, std::less<>>;

bool Fits(const tHolders& aHolders, const std::string& aHolder, std::size_t aBytes, std::size_t aMost)
{
    // A holder without an entry counts as holding 0, and an empty one passes whatever the size.
    const auto lFound = aHolders.find(aHolder);
    return aHolder.empty() || (lFound == aHolders.end() ? 0 : lFound->second) + aBytes <= aMost;
}

void Add(tHolders& aHolders, const std::string& aHolder, std::size_t aBytes)
{
    if (!aHolder.empty() && aBytes > 0)
        aHolders[aHolder] += aBytes;
}

void Remove(tHolders& aHolders, const std::string& aHolder, std::size_t aBytes)
{
    // An entry that falls to zero is erased, so the map holds just those who hold something now
    // and does not grow with each address seen.
    if (const auto lFound = aHolders.find(aHolder); lFound != aHolders.end() && (lFound->second -= aBytes) == 0)
        aHolders.erase(lFound);
}

} // namespace

bool tMemoryBudget::Take(tPart aPart, const std::string& aHolder, const std::string& aUser)
{
    const std::scoped_lock lLock(fLock);
    // Every limit is checked before anything is changed, under one lock, so a refusal leaves no
    // count half updated. Of a whole of 64 MiB, one holder may have 32, strangers 48 in all, and
    // 16 beyond their first parts.
    if (aPart.Bytes > fLeft || fOfStrangers + aPart.BeyondFirstPart > MostOfStrangers()
        || (aPart.IsStrangers && fOfStrangersInAll + aPart.Bytes > MostOfStrangersInAll())
        || !Fits(fOfHolder, aHolder, aPart.Bytes, MostOfOneHolder())
        || !Fits(fOfUser, aUser, aPart.Bytes, MostOfOneHolder()))
        return false;
    Add(fOfHolder, aHolder, aPart.Bytes);
    Add(fOfUser, aUser, aPart.Bytes);
    fLeft -= aPart.Bytes;
    fOfStrangers += aPart.BeyondFirstPart;
    if (aPart.IsStrangers)
        fOfStrangersInAll += aPart.Bytes;
    return true;
}

void tMemoryBudget::Give(tPart aPart, const std::string& aHolder, const std::string& aUser)
{
    const std::scoped_lock lLock(fLock);
    fLeft += aPart.Bytes;
    fOfStrangers -= aPart.BeyondFirstPart;
    if (aPart.IsStrangers)
        fOfStrangersInAll -= aPart.Bytes;
    Remove(fOfHolder, aHolder, aPart.Bytes);
    Remove(fOfUser, aUser, aPart.Bytes);
}

std::size_t tMemoryBudget::TakeUpTo(std::size_t aBytes)
{
    const std::scoped_lock lLock(fLock);
    // The last difference cannot wrap, as both ways of taking keep the strangers' total within its
    // most.
    const std::size_t lTaken = std::min({aBytes, fLeft, MostOfStrangersInAll() - fOfStrangersInAll});
    fLeft -= lTaken;
    fOfStrangersInAll += lTaken;
    return lTaken;
}

namespace {

/// Where nothing makes room, none comes.
class tNoRoomMade final : public tMemoryBudget::tRoomClaim {
public:
    tState State() const override { return tState::GivenUp; }
    tState Wait() override { return tState::GivenUp; }
    bool TakeOver() override { return false; }
};

} // namespace

std::unique_ptr<tMemoryBudget::tRoomClaim> tMemoryBudget::TakeOrClaim(std::size_t aBytes, tTold aTold)
{
    // A room maker replaces the plain attempt below and has to try the take itself.
    if (fRoomMaker)
        return fRoomMaker(*this, aBytes, std::move(aTold));
    if (Take({.Bytes = aBytes, .IsStrangers = true}))
        return nullptr;
    return std::make_unique<tNoRoomMade>();
}

bool tMemoryBudget::Know(tPart aHeld, const std::string& aUser)
{
    // The bytes stay taken, so neither what is left nor the holder's count changes; they only move
    // from the strangers' counts to the user's.
    const std::scoped_lock lLock(fLock);
    if (!Fits(fOfUser, aUser, aHeld.Bytes, MostOfOneHolder()))
        return false;
    Add(fOfUser, aUser, aHeld.Bytes);
    fOfStrangers -= aHeld.BeyondFirstPart;
    if (aHeld.IsStrangers)
        fOfStrangersInAll -= aHeld.Bytes;
    return true;
}

std::size_t tMemoryBudget::Left() const
{
    const std::scoped_lock lLock(fLock);
    return fLeft;
}

bool tMemoryBudget::HolderHasRoomFor(const std::string& aHolder, std::size_t aBytes) const
{
    const std::scoped_lock lLock(fLock);
    return Fits(fOfHolder, aHolder, aBytes, MostOfOneHolder());
}

tBudgetShare::tBudgetShare(tMemoryBudget& aBudget, std::string aHolder, bool aIsKnown)
    : fBudget(aBudget)
    , fHolder(std::move(aHolder))
    , fIsKnown(aIsKnown)
{
}

tBudgetShare::~tBudgetShare()
{
    // What was reserved is given back too, even where the share was set to less.
    fBudget.Give(PartOf(Charged(fHeld)), fHolder, fUser);
}

bool tBudgetShare::GrowTo(std::size_t aBytes)
{
    if (aBytes <= fHeld)
        return true;
    // Growth within the reserve is already paid for. With 100 reserved and 20 held, growing to 60
    // takes nothing, and growing on to 130 takes 30.
    if (Charged(aBytes) > Charged(fHeld) && !fBudget.Take(Between(Charged(fHeld), aBytes), fHolder, fUser))
        return false;
    fHeld = aBytes;
    Note();
    return true;
}

bool tBudgetShare::Reserve(std::size_t aBytes)
{
    if (aBytes > Charged(fHeld) && !fBudget.Take(Between(Charged(fHeld), aBytes), fHolder, fUser))
        return false;
    fReserved = std::max(fReserved, aBytes);
    Note();
    return true;
}

bool tBudgetShare::SetTo(std::size_t aBytes)
{
    if (aBytes >= fHeld)
        return GrowTo(aBytes);
    // Shrinking stops paying back at the reserve: from 130 to 40 with 100 reserved, 30 go back.
    if (Charged(aBytes) < Charged(fHeld))
        fBudget.Give(Between(Charged(aBytes), Charged(fHeld)), fHolder, fUser);
    fHeld = aBytes;
    Note();
    return true;
}

bool tBudgetShare::Know(std::string aUser)
{
    if (fIsKnown && (aUser.empty() || !fUser.empty()))
        return true;
    // This comes before the flag is set, for PartOf must still describe the share as the budget
    // counted it. Set first, the strangers' counts would never be lowered.
    if (!fBudget.Know(PartOf(Charged(fHeld)), aUser))
        return false;
    fIsKnown = true;
    fUser = std::move(aUser);
    return true;
}

tMemoryBudget::tPart tBudgetShare::PartOf(std::size_t aHeld) const
{
    if (fIsKnown)
        return {.Bytes = aHeld};
    const std::size_t lFirstPart = fBudget.FirstPart();
    // With a first part of 16 KiB, 20 KiB held counts 4 KiB beyond it, and 10 KiB counts none.
    return {.Bytes = aHeld, .IsStrangers = true, .BeyondFirstPart = aHeld < lFirstPart ? 0 : aHeld - lFirstPart};
}

tMemoryBudget::tPart tBudgetShare::Between(std::size_t aHeld, std::size_t aBytes) const
{
    // The difference is taken of whole parts, since the first part is free just once: from 10 to
    // 20 KiB is 10 KiB more, of which 4 are beyond.
    const tMemoryBudget::tPart lFrom = PartOf(aHeld);
    const tMemoryBudget::tPart lTo = PartOf(aBytes);
    return {.Bytes = lTo.Bytes - lFrom.Bytes,
            .IsStrangers = lTo.IsStrangers,
            .BeyondFirstPart = lTo.BeyondFirstPart - lFrom.BeyondFirstPart};
}

tParseCharge::tParseCharge(tBudgetShare& aShare, std::size_t aMost)
    : tParseCharge(aShare, aMost, aShare.Held())
{
}

tParseCharge::tParseCharge(tBudgetShare& aShare, std::size_t aMost, std::size_t aBase)
    : fShare(aShare)
    , fBase(aBase)
    , fMost(aMost)
    , fOuter(tCharge)
{
    // Charges must end on their own thread in the reverse order of their start, as each puts back
    // the one it found.
    tCharge = this;
}

tParseCharge::~tParseCharge()
{
    tCharge = fOuter;
}

void ReleaseFreedMemory()
{
    static std::mutex sLock;
    const std::scoped_lock lLock(sLock);
    malloc_trim(0);
}

void KeepLargeBlocksApart()
{
    // Setting the threshold also stops glibc from raising it by itself as large mapped blocks are
    // freed.
    mallopt(M_MMAP_THRESHOLD, cLargeBlock);
}

} // namespace velkora::server
