/*
 * Turns the way tones are played into a compact record and back, and supplies the order in which
 * to play them. The play choice and the combination for its direction merge into one code in the
 * low five bits of a byte; articulation and double tempo take the upper three. A random order
 * follows as a count and its indexes. Reading sets the fields directly instead of through the
 * setters, so that a stored order survives and is not drawn anew.
 */
#include "music/tones/PlayType.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"

#include <numeric>
#include <utility>

namespace velkora {

using enum tPlayMethodFileV6;
using enum tPlayCombinationFileV6;
using enum tNoteArticulationFileV6;

/// The four ascending and the four descending codes follow the order of tPlayCombinationFileV6.
enum class tNotePlayTypeV8 : uint8_t {
    nptV8NotSet,
    nptV8Melodic,
    nptV8Harmonic,
    nptV8Ordered,
    nptV8OrderedHarm,
    nptV8HarmOrdered,
    nptV8Forw,
    nptV8ForwBackw,
    nptV8ForwHarm,
    nptV8HarmForw,
    nptV8Backw,
    nptV8BackwForw,
    nptV8BackwHarm,
    nptV8HarmBackw
};
using enum tNotePlayTypeV8;

namespace {

// With more tones than this, the surplus ones follow the shuffled ones in rising order.
constexpr int cRandomOrderLength = 12;

// The stored byte.
constexpr int cCodeMask = 0x1F;
// Two bits hold the values 0 to 3, so naMelodic, which is 4, has no place here.
constexpr int cArticulationMask = 0b11;
constexpr int cArticulationShift = 5;
constexpr int cDoubleTempoBit = 0x80;

std::vector<int> RisingOrder(int aCount)
{
    std::vector<int> lOrder(std::max(aCount, 0));
    std::iota(lOrder.begin(), lOrder.end(), 0);
    return lOrder;
}

bool HasOrder(tNotePlayTypeV8 aCode)
{
    // A stored order follows each of these three codes, so the reader must consume it even where
    // it understands the code only in part.
    return InRange(aCode, nptV8Ordered, nptV8HarmOrdered);
}

tNotePlayTypeV8 CombinationToV8(tPlayCombinationFileV6 aOrder, tNotePlayTypeV8 aFirstCode, const char* aName)
{
    // A larger value would run into the next group of codes: nptV8Forw + 4 is nptV8Backw.
    if (!Check(aOrder <= poHarmForw, "_WARNINTERNAL_tPlayType.GetAsPlayTypeV8: unsupported value of %s", aName))
        return nptV8Melodic;
    // Descending with poForwHarm gives 10 + 2 = 12, nptV8BackwHarm.
    return static_cast<tNotePlayTypeV8>(Ordinal(aFirstCode) + Ordinal(aOrder));
}

tPlayCombinationFileV6 CombinationFromV8(tNotePlayTypeV8 aCode, tNotePlayTypeV8 aFirstCode)
{
    return static_cast<tPlayCombinationFileV6>(Ordinal(aCode) - Ordinal(aFirstCode));
}

/// Melodic playing is stored as a play type of its own.
int ArticulationToV8(tNoteArticulationFileV6 aArticulation)
{
    Check(aArticulation <= naMelodic, "_WARNINTERNAL_tPlayType.WriteToStream: unsupported value of NoteArticulation");
    // Shifted by 5, the 4 of naMelodic would become 0x80 and set the double tempo bit.
    return aArticulation < naMelodic ? Ordinal(aArticulation) : 0;
}

} // namespace

tPlayType::tPlayType(tPlayMethodFileV6 aPlayChoice, tPlayCombinationFileV6 aAscOrder, tPlayCombinationFileV6 aDescOrder,
                     bool aRandomFirstIsRoot, tNoteArticulationFileV6 aNoteArticulation)
    : fAscOrder(aAscOrder)
    , fDescOrder(aDescOrder)
    , fNoteArticulation(aNoteArticulation)
    , fRandomFirstIsRoot(aRandomFirstIsRoot)
{
    // Goes through the setter, after the fields are initialised, because drawing a random order
    // depends on fRandomFirstIsRoot.
    SetPlayChoice(aPlayChoice);
}

void tPlayType::SetPlayChoice(tPlayMethodFileV6 aValue)
{
    fPlayChoice = aValue;
    if (fPlayChoice == pcRandom)
        DrawRandomOrder();
}

void tPlayType::SetRandomFirstIsRoot(bool aValue)
{
    // The new value is stored before the draw, which reads it. Setting the same value again keeps
    // the present order.
    if (std::exchange(fRandomFirstIsRoot, aValue) != aValue && fPlayChoice == pcRandom)
        DrawRandomOrder();
}

void tPlayType::DrawRandomOrder()
{
    fRandomOrder = RisingOrder(cRandomOrderLength);
    // Leaving index 0 out of the shuffle keeps the root in front.
    auto lFreeTones = std::span(fRandomOrder).subspan(fRandomFirstIsRoot ? 1 : 0);
    Shuffle(lFreeTones);
}

std::vector<int> tPlayType::GetOrderIndexes(int aToneCount) const
{
    std::vector<int> lOrder = RisingOrder(aToneCount);
    // Dropping the indexes that are too high leaves a valid order for fewer tones: 3, 1, 5, 0, 2,
    // 4 becomes 1, 0, 2 for three tones. A root in front stays there at any count. Places that the
    // random order does not fill keep their rising index.
    if (fPlayChoice == pcRandom)
        std::ranges::copy_if(fRandomOrder, lOrder.begin(), [aToneCount](int aIndex) { return aIndex < aToneCount; });
    return lOrder;
}

int tPlayType::GetOrderedFirstIndex(int aToneCount) const
{
    // Without tones there is no front element to read, so the answer is 0.
    return aToneCount > 0 ? GetOrderIndexes(aToneCount).front() : 0;
}

tNotePlayTypeV8 tPlayType::GetAsPlayTypeV8() const
{
    // Melodic articulation outranks the play choice, which is then not stored.
    if (fNoteArticulation == naMelodic)
        return nptV8Melodic;
    switch (fPlayChoice) {
    case pcHarmonic: return nptV8Harmonic;
    case pcRandom: return nptV8Ordered;
    case pcAscending: return CombinationToV8(fAscOrder, nptV8Forw, "AscOrder");
    case pcDescending: return CombinationToV8(fDescOrder, nptV8Backw, "DescOrder");
    }
    Fail("_WARNINTERNAL_tPlayType.GetAsPlayTypeV8: unsupported value of PlayChoice");
    return nptV8Melodic;
}

/// False for a code that is not, or only partly, understood.
bool tPlayType::SetFromPlayTypeV8(tNotePlayTypeV8 aCode)
{
    if (aCode == nptV8Harmonic) {
        fPlayChoice = pcHarmonic;
    } else if (HasOrder(aCode)) {
        fPlayChoice = pcRandom;
        // The harmonic part of the other two codes has no field to go to, so they count as partly
        // understood.
        return aCode == nptV8Ordered;
    } else if (InRange(aCode, nptV8Forw, nptV8HarmForw)) {
        fPlayChoice = pcAscending;
        fAscOrder = CombinationFromV8(aCode, nptV8Forw);
    } else if (InRange(aCode, nptV8Backw, nptV8HarmBackw)) {
        fPlayChoice = pcDescending;
        fDescOrder = CombinationFromV8(aCode, nptV8Backw);
    }
    // Code 0 and those above nptV8HarmBackw leave the play choice as it was.
    return InRange(aCode, nptV8Melodic, nptV8HarmBackw);
}

int tPlayType::WriteToStream(tStream& aStream) const
{
    const tNotePlayTypeV8 lCode = GetAsPlayTypeV8();
    // Ascending with poForwBackw, naLegato and double tempo gives 7 | 2 << 5 | 0x80 = 0xC7.
    int lSize =
        OSStreamWriteAs<uint8_t>(aStream, Ordinal(lCode) | ArticulationToV8(fNoteArticulation) << cArticulationShift
                                              | (fDoubleTempoOnArpeggio ? cDoubleTempoBit : 0));
    // A freshly drawn order adds 13 bytes: the count and 12 indexes.
    if (HasOrder(lCode)) {
        lSize += OSStreamWriteAs<uint8_t>(aStream, fRandomOrder.size());
        for (const int lIndex : fRandomOrder)
            lSize += OSStreamWriteAs<uint8_t>(aStream, lIndex);
    }
    return lSize;
}

bool tPlayType::ReadFromStream(tStream& aStream, bool& aHasUnknownData)
{
    uint8_t lByte = 0;
    if (!OSStreamRead(aStream, lByte))
        return false;

    const auto lCode = static_cast<tNotePlayTypeV8>(lByte & cCodeMask);
    // An unknown code does not stop the reading. The flag is only ever raised here, so the caller
    // must clear it beforehand.
    if (!SetFromPlayTypeV8(lCode))
        aHasUnknownData = true;
    fNoteArticulation = static_cast<tNoteArticulationFileV6>((lByte >> cArticulationShift) & cArticulationMask);
    // Undoes ArticulationToV8, which writes naMelodic as 0. The code is what tells it from a real
    // naUserChoice.
    if (lCode == nptV8Melodic && fNoteArticulation == naUserChoice)
        fNoteArticulation = naMelodic;
    fDoubleTempoOnArpeggio = lByte & cDoubleTempoBit;
    return !HasOrder(lCode) || ReadRandomOrder(aStream, aHasUnknownData);
}

bool tPlayType::ReadRandomOrder(tStream& aStream, bool& aHasUnknownData)
{
    uint8_t lCount = 0;
    if (!OSStreamRead(aStream, lCount))
        return false;
    // Read into a local list, so that a record cut short leaves the present order untouched.
    std::vector<int> lOrder(lCount);
    for (int& lIndex : lOrder)
        if (!OSStreamReadAs<uint8_t>(aStream, lIndex))
            return false;

    // GetOrderIndexes relies on each index occurring once: repeated low indexes would yield more
    // entries than it has room for. An empty order passes and leads to rising tones.
    if (std::ranges::is_permutation(lOrder, RisingOrder(lCount))) {
        fRandomOrder = std::move(lOrder);
    } else {
        aHasUnknownData = true;
        // The replacement follows the current fRandomFirstIsRoot, which the record does not hold.
        DrawRandomOrder();
    }
    return true;
}

} // namespace velkora
