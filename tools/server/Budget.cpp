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

thread_local tParseCharge* tCharge = nullptr;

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
    const std::size_t lSize = malloc_usable_size(lBlock);
    lCharge->fIsOverItsMost = lCharge->fUsed + lSize > lCharge->fMost;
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

bool tMemoryBudget::Take(std::size_t aBytes, const std::string& aHolder, std::size_t aOfStrangers)
{
    const std::scoped_lock lLock(fLock);
    if (aBytes > fLeft || fOfStrangers + aOfStrangers > MostOfStrangers())
        return false;
    if (!aHolder.empty()) {
        std::size_t& lOfHolder = fOfHolder[aHolder];
        if (lOfHolder + aBytes > MostOfOneHolder()) {
            if (lOfHolder == 0)
                fOfHolder.erase(aHolder);
            return false;
        }
        lOfHolder += aBytes;
    }
    fLeft -= aBytes;
    fOfStrangers += aOfStrangers;
    return true;
}

void tMemoryBudget::Give(std::size_t aBytes, const std::string& aHolder, std::size_t aOfStrangers)
{
    const std::scoped_lock lLock(fLock);
    fLeft += aBytes;
    fOfStrangers -= aOfStrangers;
    if (const auto lFound = fOfHolder.find(aHolder); lFound != fOfHolder.end() && (lFound->second -= aBytes) == 0)
        fOfHolder.erase(lFound);
}

void tMemoryBudget::Know(std::size_t aOfStrangers)
{
    const std::scoped_lock lLock(fLock);
    fOfStrangers -= aOfStrangers;
}

std::size_t tMemoryBudget::Left() const
{
    const std::scoped_lock lLock(fLock);
    return fLeft;
}

tBudgetShare::tBudgetShare(tMemoryBudget& aBudget, std::string aHolder, bool aIsKnown)
    : fBudget(aBudget)
    , fHolder(std::move(aHolder))
    , fIsKnown(aIsKnown)
{
}

tBudgetShare::~tBudgetShare()
{
    fBudget.Give(fHeld, fHolder, OfStrangers(fHeld));
}

bool tBudgetShare::GrowTo(std::size_t aBytes)
{
    if (aBytes <= fHeld)
        return true;
    if (!fBudget.Take(aBytes - fHeld, fHolder, OfStrangers(aBytes) - OfStrangers(fHeld)))
        return false;
    fHeld = aBytes;
    return true;
}

void tBudgetShare::Know()
{
    fBudget.Know(OfStrangers(fHeld));
    fIsKnown = true;
}

std::size_t tBudgetShare::OfStrangers(std::size_t aHeld) const
{
    return fIsKnown || aHeld < fBudget.FirstPart() ? 0 : aHeld - fBudget.FirstPart();
}

tParseCharge::tParseCharge(tBudgetShare& aShare, std::size_t aMost)
    : fShare(aShare)
    , fBase(aShare.Held())
    , fMost(aMost)
    , fOuter(tCharge)
{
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
    mallopt(M_MMAP_THRESHOLD, cLargeBlock);
}

} // namespace velkora::server
