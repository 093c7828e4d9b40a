/*
 * Holds one end of a link between two notes and moves it to and from a stream. The partner is held
 * weakly, so links never keep notes alive, and a stored index stands in for it where a pointer
 * cannot go. Reading produces stop links only, with a partner given by index and not yet by
 * pointer. Writing relies on the stored index and the owner's own index being current.
 */
#include "music/notes/NoteLink.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "music/notes/Note.h"

#include <atomic>

namespace velkora {

namespace {

// The byte that opens a stored link.
constexpr int cTypeMask = 0x0F;
constexpr int cShortFormBit = 0x10;
constexpr int cBelowBit = 0x20;
constexpr int cExtraSizeShift = 6;
// The top two bits of the head byte select an entry, so the lookup stays within these four; code 3
// stands for four bytes.
constexpr int cExtraSizesByCode[] = {0, 1, 2, 4};

// WriteStream stores this size directly as the code, which works because codes 0 to 2 equal their
// sizes. A size of 4 would have to be written as code 3.
int ExtraSizeOf(tNoteLinkType aLinkType)
{
    return aLinkType == tNoteLinkType::nltBeam ? 1 : 0;
}

unsigned NextLinkId()
{
    static std::atomic<unsigned> gLastId = 0;
    return ++gLastId;
}

} // namespace

tNoteLink::tNoteLink(const tNote& aOwnerNote, tNoteLinkType aLinkType, tNoteLinkMode aLinkMode,
                     const tNotePtr& aLinkedNote, tNotationPlacement aPlacement)
    : fOwnerNote(aOwnerNote)
    , fLinkedNote(aLinkedNote)
    , fLinkType(aLinkType)
    , fLinkMode(aLinkMode)
    , fPlacement(aPlacement)
    , fId(NextLinkId())
{
}

void tNoteLink::Assign(const tNoteLink& aSource)
{
    fLinkType = aSource.fLinkType;
    fLinkMode = aSource.fLinkMode;
    fPlacement = aSource.fPlacement;
    fStoredIndex = aSource.fStoredIndex;
}

// Placement, partner and extra value do not count. The stored indexes do, so they must be up to
// date on both sides.
bool tNoteLink::IsEqual(const tNoteLink& aNoteLink) const
{
    return Is(aNoteLink.fLinkType, aNoteLink.fLinkMode) && fStoredIndex == aNoteLink.fStoredIndex;
}

void tNoteLink::SetLinkMode(tNoteLinkMode aLinkMode, const tNotePtr& aLinkNote)
{
    fLinkedNote = aLinkNote;
    fLinkMode = aLinkMode;
}

bool tNoteLink::Is(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const
{
    return fLinkType == aLinkType && fLinkMode == aLinkMode;
}

bool tNoteLink::LeadsTo(const tNote& aNote) const
{
    const auto lNote = aNote.weak_from_this();
    // When neither pointer orders before the other, they share one control block. That still holds
    // after the last owner has let go, when lock() already gives null.
    return !fLinkedNote.owner_before(lNote) && !lNote.owner_before(fLinkedNote);
}

bool tNoteLink::ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData)
{
    uint8_t lHead = 0;
    if (aVersion != tVoiceListVersion::vlv80 || !OSStreamRead(aStream, lHead))
        return false;

    const bool lIsShortForm = lHead & cShortFormBit;
    int lNumber = 0;
    if (!(lIsShortForm ? OSStreamReadAs<uint8_t>(aStream, lNumber) : OSStreamReadAs<uint16_t>(aStream, lNumber)))
        return false;
    // A head of 0x33 followed by the byte 5 is a slur placed below in short form, and leaves -5
    // here: the partner lies five notes back.
    fStoredIndex = lIsShortForm ? -lNumber : lNumber;

    const auto lType = EnumFromOrdinal(lHead & cTypeMask, tNoteLinkType::nltTuplet);
    const int lExtraSize = cExtraSizesByCode[lHead >> cExtraSizeShift];
    if (!lType || lExtraSize != ExtraSizeOf(*lType)) {
        aHasUnknownData = true;
        // The size in the head lets even an unknown type be skipped, so that the next link is read
        // from its proper start. The result then reports success of the skip, and the flag tells
        // the caller to drop this link.
        return OSStreamSkip(aStream, lExtraSize);
    }

    fLinkType = *lType;
    fLinkMode = tNoteLinkMode::nlmStop;
    fPlacement = lHead & cBelowBit ? tNotationPlacement::npBelow : tNotationPlacement::npAbove;
    return lExtraSize == 0 || OSStreamReadAs<uint8_t>(aStream, fExtraValue);
}

int tNoteLink::WriteStream(tStream& aStream, tVoiceListVersion aVersion) const
{
    if (aVersion != tVoiceListVersion::vlv80)
        return 0;

    const int lDistance = fOwnerNote.NoteIndex() - fStoredIndex;
    // An owner at index 12 with a partner at 9 writes the distance 3 in one byte. A distance below
    // 1 or above 255 writes the stored index itself in two bytes.
    const bool lIsShortForm = InRange(lDistance, 1, UINT8_MAX);
    const int lExtraSize = ExtraSizeOf(fLinkType);
    const int lHead = Ordinal(fLinkType) | (lIsShortForm ? cShortFormBit : 0)
                      | (fPlacement == tNotationPlacement::npBelow ? cBelowBit : 0) | lExtraSize << cExtraSizeShift;

    int lSize = OSStreamWriteAs<uint8_t>(aStream, lHead);
    lSize +=
        lIsShortForm ? OSStreamWriteAs<uint8_t>(aStream, lDistance) : OSStreamWriteAs<uint16_t>(aStream, fStoredIndex);
    if (lExtraSize > 0)
        lSize += OSStreamWriteAs<uint8_t>(aStream, fExtraValue);
    return lSize;
}

QString tNoteLink::PrintStr() const
{
    const auto lAddress = [](const void* aNote) { return aNote ? OSFormat("%p", aNote) : QString(); };
    return OSFormat("Id:%2d Type:%-5s Mode:%-5s %s Self:%s Note:%s Index:%s ", fId, cNoteLinkTypeNames.Name(fLinkType),
                    cNoteLinkModeNames.Name(fLinkMode), OSFormat("Place:%-5s", cPlacementNames.Name(fPlacement)),
                    lAddress(&fOwnerNote), fIsRemoved ? "Removed" : lAddress(Note().get()),
                    fStoredIndex == cNoPartner ? "!" : QString::number(fStoredIndex));
}

} // namespace velkora
