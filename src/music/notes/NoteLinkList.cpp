/*
 * Owns the links of one note and, where asked to, keeps the partner's matching end in step.
 * Lookups go by type and mode and take the link added last. Between live notes the links lead by
 * pointer, and the series functions follow them from note to note. For copying and streaming,
 * UpdateNoteIndexes must first turn these pointers into indexes; streams then carry stop links
 * only, from which the start links can be made again.
 */
#include "music/notes/NoteLinkList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/notes/Note.h"

#include <unordered_set>
#include <utility>

namespace velkora {

using enum tNoteLinkType;
using enum tNoteLinkMode;
using enum tNotationPlacement;

namespace {

// Everything except a start maps to a start, including nlmContinue and nlmNone.
tNoteLinkMode OtherSide(tNoteLinkMode aLinkMode)
{
    return aLinkMode == nlmStart ? nlmStop : nlmStart;
}

int StoredIndexOf(const tNoteLink* aLink)
{
    // Keeps a missing link, -2, apart from a link without a partner, -1.
    return aLink ? aLink->StoredIndex() : tNoteLink::cNoLink;
}

} // namespace

// The owner is held by reference and passed on to each link, so it must outlive the list.
tNoteLinkList::tNoteLinkList(tNote& aOwnerNote)
    : fOwnerNote(aOwnerNote)
{
}

void tNoteLinkList::Assign(const tNoteLinkList& aSourceList)
{
    // Clearing first would otherwise empty the source before it is copied.
    if (&aSourceList == this)
        return;
    ClearLinks();
    // Each link is created blank with this list's owner and then filled. The copies have stored
    // indexes but no partners until someone sets them.
    for (const auto& lLink : aSourceList)
        CreateAddItem(nltNone, nlmNone, nullptr, npNone).Assign(*lLink);
}

bool tNoteLinkList::IsEqual(const tNoteLinkList& aNoteLinks) const
{
    // Order counts: the same links in another sequence are unequal.
    return std::ranges::equal(fLinks, aNoteLinks.fLinks,
                              [](const auto& aFirst, const auto& aSecond) { return aFirst->IsEqual(*aSecond); });
}

tNoteLink& tNoteLinkList::operator[](int aIndex) const
{
    return *At(fLinks, aIndex);
}

void tNoteLinkList::Delete(int aIndex)
{
    TakeAt(fLinks, aIndex);
}

tNoteLink& tNoteLinkList::CreateAddItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, const tNotePtr& aLinkedNote,
                                        tNotationPlacement aPlacement)
{
    // Each link has its own allocation, so the returned reference survives growth of the vector
    // and ends only when that link is deleted.
    return *fLinks.emplace_back(std::make_unique<tNoteLink>(fOwnerNote, aLinkType, aLinkMode, aLinkedNote, aPlacement));
}

tNoteLink& tNoteLinkList::CreateAddStopItem(tNoteLinkType aLinkType, int aNoteIndex)
{
    tNoteLink& lLink = CreateAddItem(aLinkType, nlmStop, nullptr, npNone);
    lLink.SetStoredIndex(aNoteIndex);
    return lLink;
}

// Builds the earlier note's end from the later note's stop link; aNoteIndex is the place of the
// partner, the note that holds the stop link. The extra value comes along because a stream gives
// it to the stop link only.
tNoteLink& tNoteLinkList::CreateAddMatchingStartItem(const tNoteLink& aStopLink, int aNoteIndex)
{
    tNoteLink& lLink = CreateAddItem(aStopLink.LinkType(), nlmStart, nullptr, aStopLink.Placement());
    lLink.SetStoredIndex(aNoteIndex);
    lLink.SetExtraValue(aStopLink.ExtraValue());
    return lLink;
}

void tNoteLinkList::CreateNoteLinkPairs(const tNotePtr& aStartLinkedNote, const tNotePtr& aStopLinkedNote,
                                        tNoteLinkType aLinkType, tNotationPlacement aPlacement)
{
    // Both notes must exist. Links already present are not looked for, so a second call with the
    // same notes adds a second pair.
    aStartLinkedNote->NoteLinks().CreateAddItem(aLinkType, nlmStart, aStopLinkedNote, aPlacement);
    aStopLinkedNote->NoteLinks().CreateAddItem(aLinkType, nlmStop, aStartLinkedNote, aPlacement);
}

int tNoteLinkList::LastIndexOf(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const
{
    int lIndex = Count() - 1;
    while (lIndex >= 0 && !fLinks[lIndex]->Is(aLinkType, aLinkMode))
        --lIndex;
    return lIndex;
}

const tNoteLink* tNoteLinkList::Find(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const
{
    const int lIndex = LastIndexOf(aLinkType, aLinkMode);
    return lIndex >= 0 ? fLinks[lIndex].get() : nullptr;
}

tNotePtr tNoteLinkList::Partner(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const
{
    const tNoteLink* lLink = Find(aLinkType, aLinkMode);
    return lLink ? lLink->Note() : nullptr;
}

tNoteLink* tNoteLinkList::GetNoteLinkItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, int aImportMusicXmlNumber,
                                          bool aAllowCreate)
{
    // The last match is the one that stays; earlier matches are reported and deleted, so at most
    // one link of this type and mode remains.
    const int lFound = LastIndexOf(aLinkType, aLinkMode);
    if (lFound < 0)
        return aAllowCreate ? &CreateAddItem(aLinkType, aLinkMode, nullptr, npNone) : nullptr;

    // Holds the link by pointer because its place can change: with matches at 1 and 4, deleting 1
    // moves the kept link to 3. Going downwards, a deletion shifts only places that were already
    // visited.
    tNoteLink* lLink = fLinks[lFound].get();
    for (int lIndex = lFound - 1; lIndex >= 0; --lIndex) {
        if (!fLinks[lIndex]->Is(aLinkType, aLinkMode))
            continue;
        Fail("_WARNINTERNAL_tNoteLinkList.GetNoteLinkItem: duplicate found Index:%d (%d) NoteLinkType:%s "
             "NoteLinkMode:%s ImportMusicXmlNumber:%d (%d)",
             lIndex, lFound, cNoteLinkTypeNames.Name(aLinkType), cNoteLinkModeNames.Name(aLinkMode),
             aImportMusicXmlNumber, fLinks[lIndex]->ImportMusicXmlNumber());
        Delete(lIndex);
    }
    return lLink;
}

int tNoteLinkList::CountTypes(tNoteLinkTypes aLinkTypes, tNoteLinkMode aLinkMode) const
{
    return static_cast<int>(std::ranges::count_if(fLinks, [&](const auto& aLink) {
        // nlmNone works as a wildcard here and counts links of every mode.
        return aLinkTypes.Contains(aLink->LinkType()) && (aLinkMode == nlmNone || aLink->LinkMode() == aLinkMode);
    }));
}

bool tNoteLinkList::HasSlurs() const
{
    // Looks at the stop side, so a slur that merely starts on this note does not count.
    return Find(nltSlur, nlmStop) != nullptr;
}

int tNoteLinkList::RemoveLinksToNote(const tNote& aNote, tNoteLinkType aLinkType)
{
    return static_cast<int>(std::erase_if(fLinks, [&](const auto& aLink) {
        // nltNone matches every type. LeadsTo is used because the note may be in the middle of its
        // destruction, when Note() no longer returns it.
        return (aLinkType == nltNone || aLink->LinkType() == aLinkType) && aLink->LeadsTo(aNote);
    }));
}

void tNoteLinkList::ClearLinks()
{
    // The links are moved out before partners are called. A partner that is this very note then
    // changes an empty list and not the one being walked.
    for (const auto& lLink : std::exchange(fLinks, {}))
        if (const tNotePtr lPartner = lLink->Note())
            lPartner->NoteLinks().RemoveLinksToNote(fOwnerNote);
}

void tNoteLinkList::ClearLinks(tNoteLinkType aLinkType)
{
    // Removes this note's ends only; unlike the overload without a type, it leaves the partners'
    // lists alone.
    std::erase_if(fLinks, [aLinkType](const auto& aLink) { return aLink->LinkType() == aLinkType; });
}

void tNoteLinkList::ClearLinkPrev(tNoteLinkType aLinkType, bool aFollowLink)
{
    ClearLink(aLinkType, nlmStop, aFollowLink);
}

void tNoteLinkList::ClearLinkNext(tNoteLinkType aLinkType, bool aFollowLink)
{
    ClearLink(aLinkType, nlmStart, aFollowLink);
}

void tNoteLinkList::ClearLink(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, bool aFollowLink)
{
    const tNoteLink* lLink = GetNoteLinkItem(aLinkType, aLinkMode);
    if (!lLink)
        return;
    if (aFollowLink)
        ClearPartnersSide(*lLink);
    // The place is searched only now, because a link from the note to itself would have had its
    // other end removed from this same list just before.
    Delete(LastIndexOf(aLinkType, aLinkMode));
}

void tNoteLinkList::ClearPartnersSide(const tNoteLink& aLink)
{
    const tNotePtr lPartner = aLink.Note();
    if (!lPartner)
        return;
    // A note that is held for undo may still name a partner which has since been linked to another.
    const tNoteLinkMode lSide = OtherSide(aLink.LinkMode());
    const tNotePtr lPartnersPartner = lPartner->NoteLinks().Partner(aLink.LinkType(), lSide);
    // If this note names B while B's matching end names C, B's link stays. An end whose partner is
    // gone is cleared as well. Passing false keeps the call from coming back here.
    if (!lPartnersPartner || lPartnersPartner.get() == &fOwnerNote)
        lPartner->NoteLinks().ClearLink(aLink.LinkType(), lSide, false);
}

// Has to run before links are compared, copied or written, as those use the stored index. It
// overwrites markers too: a link without a living partner ends up with cNoPartner, whatever it
// held before.
void tNoteLinkList::UpdateNoteIndexes()
{
    for (const auto& lLink : fLinks) {
        const tNotePtr lPartner = lLink->Note();
        lLink->SetStoredIndex(lPartner ? lPartner->NoteIndex() : tNoteLink::cNoPartner);
    }
}

bool tNoteLinkList::UpdateNoteLinkedItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode,
                                         const tNotePtr& aCurLinkedNote, const tNotePtr& aNewLinkedNote)
{
    // The current partner is part of the search, so a link of the same kind to another note is
    // left as it is. A null aCurLinkedNote finds a link whose partner is unset or dead. Neither
    // the stored index nor the partners' lists are changed.
    const int lIndex = IndexWhere(
        fLinks, [&](const auto& aLink) { return aLink->Is(aLinkType, aLinkMode) && aLink->Note() == aCurLinkedNote; });
    if (lIndex >= 0)
        fLinks[lIndex]->SetNote(aNewLinkedNote);
    return lIndex >= 0;
}

tNotePtr tNoteLinkList::TiedPrevNote() const
{
    return Partner(nltTie, nlmStop);
}

tNotePtr tNoteLinkList::TiedNextNote() const
{
    return Partner(nltTie, nlmStart);
}

tNoteLink* tNoteLinkList::TiedNext(bool aAllowCreate)
{
    return GetNoteLinkItem(nltTie, nlmStart, 0, aAllowCreate);
}

void tNoteLinkList::SetTiedNotePrev(const tNotePtr& aLinkedNote, bool aUpdateTied, bool aNoteDestroyed)
{
    if (aLinkedNote)
        SetTie(nlmStop, aLinkedNote, aUpdateTied, aNoteDestroyed);
    else
        ClearLinkPrev(nltTie, aUpdateTied);
}

void tNoteLinkList::SetTiedNoteNext(const tNotePtr& aLinkedNote, bool aUpdateTied, bool aNoteDestroyed)
{
    if (aLinkedNote)
        SetTie(nlmStart, aLinkedNote, aUpdateTied, aNoteDestroyed);
    else
        ClearLinkNext(nltTie, false);
}

void tNoteLinkList::SetTie(tNoteLinkMode aLinkMode, const tNotePtr& aLinkedNote, bool aUpdateTied, bool aNoteDestroyed)
{
    tNoteLink& lLink = *GetNoteLinkItem(nltTie, aLinkMode, 0, true);
    // Must happen before SetNote, since the old partner is reached through this link. Otherwise it
    // would go on naming this note as its tie.
    if (aUpdateTied && lLink.Note() != aLinkedNote)
        ClearPartnersSide(lLink);
    lLink.SetIsRemoved(aNoteDestroyed);
    lLink.SetNote(aLinkedNote);
    // Sets the opposite end on the partner. The first false stops the two notes from calling each
    // other without end. The owner must be held by a shared pointer, or shared_from_this throws.
    if (aUpdateTied)
        aLinkedNote->NoteLinks().SetTie(OtherSide(aLinkMode), fOwnerNote.shared_from_this(), false, false);
}

int tNoteLinkList::GetTiedNotePrevIndex() const
{
    return StoredIndexOf(Find(nltTie, nlmStop));
}

int tNoteLinkList::GetTiedNoteNextIndex() const
{
    return StoredIndexOf(Find(nltTie, nlmStart));
}

void tNoteLinkList::SetTiedNotePrevIndex(int aValue)
{
    // cNoLink removes the tie together with the partner's end. Other values, markers included, are
    // stored, and a link is created if there is none.
    if (aValue == tNoteLink::cNoLink)
        ClearLinkPrev(nltTie, true);
    else
        GetNoteLinkItem(nltTie, nlmStop, 0, true)->SetStoredIndex(aValue);
}

/// The owner, and the notes that follow from it in one direction.
std::vector<tNotePtr> tNoteLinkList::Walk(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const
{
    std::vector<tNotePtr> lNotes;
    std::unordered_set<const tNote*> lSeen; // A damaged stream can link notes in a circle.
    // The owner is always the first entry, so callers may take back() without a check. If A leads
    // to B and B to A, the second insertion of A fails and the walk ends with A, B.
    for (tNotePtr lNote = fOwnerNote.shared_from_this(); lNote && lSeen.insert(lNote.get()).second;
         lNote = lNote->NoteLinks().Partner(aLinkType, aLinkMode))
        lNotes.push_back(lNote);
    return lNotes;
}

tNoteLinkList::tSeriesEnd tNoteLinkList::GetFirstNoteInSeries(tNoteLinkType aLinkType) const
{
    WarnIfImporting("GetFirstNoteInSeries");
    const auto lNotes = Walk(aLinkType, nlmStop);
    // The number counts the links crossed, not the notes: from C in the series A, B, C the result
    // is A and 2. A note without such a link gives itself and 0.
    return {lNotes.back(), CountOf(lNotes) - 1};
}

tNoteLinkList::tSeriesEnd tNoteLinkList::GetLastNoteInSeries(tNoteLinkType aLinkType) const
{
    WarnIfImporting("GetLastNoteInSeries");
    const auto lNotes = Walk(aLinkType, nlmStart);
    return {lNotes.back(), CountOf(lNotes) - 1};
}

std::vector<tNotePtr> tNoteLinkList::GetLinkedNoteArray(tNoteLinkType aLinkType) const
{
    WarnIfImporting("GetLinkedNoteArray");
    // Goes back to the start first, so each note of A, B, C yields the same full list in playing
    // order.
    const tNotePtr lFirst = Walk(aLinkType, nlmStop).back();
    std::vector<tNotePtr> lNotes = lFirst->NoteLinks().Walk(aLinkType, nlmStart);
    // A walk always contains its own note; one entry alone means that there is no series.
    if (lNotes.size() == 1)
        lNotes.clear();
    return lNotes;
}

void tNoteLinkList::WarnIfImporting(const char* aCaller) const
{
    // The walk goes on after the warning. Links made for an import begin without a partner, so a
    // series may appear shorter than it is.
    Check(!fImportMusicXml, "_WARNINTERNAL_tNoteLinkList.%s: ImportMusicXml:%d", aCaller, fImportMusicXml);
}

tNoteLink& tNoteLinkList::CreateAddItemImportMusicXml(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, int aNumber,
                                                      tNotationPlacement aPlacement)
{
    fImportMusicXml = true;
    // Reports the clash but does not stop. The existing link is then reused below with the new
    // number and placement: slur starts numbered 1 and 2 on one note leave a single link numbered
    // 2.
    if (const int lIndex = LastIndexOf(aLinkType, aLinkMode); lIndex >= 0)
        Fail("_WARNINTERNAL_tNoteLinkList.CreateAddItemImportMusicXml: already assigned Index:%d NoteLinkType:%s "
             "NoteLinkMode:%s ImportMusicXmlNumber:%d (%d)",
             lIndex, cNoteLinkTypeNames.Name(aLinkType), cNoteLinkModeNames.Name(aLinkMode), aNumber,
             fLinks[lIndex]->ImportMusicXmlNumber());

    tNoteLink& lLink = *GetNoteLinkItem(aLinkType, aLinkMode, aNumber, true);
    lLink.SetImportMusicXmlNumber(aNumber);
    lLink.SetPlacement(aPlacement);
    return lLink;
}

void tNoteLinkList::SetXmlTieStartMark()
{
    // The mark is a start link whose stored index is cOpenXmlTie. UpdateNoteIndexes would replace
    // that value, so the mark has to be evaluated before.
    TiedNext(true)->SetStoredIndex(tNoteLink::cOpenXmlTie);
}

bool tNoteLinkList::HasXmlTiesStartMark() const
{
    return GetTiedNoteNextIndex() == tNoteLink::cOpenXmlTie;
}

bool tNoteLinkList::ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData)
{
    uint8_t lCount = 0;
    if (aVersion != tVoiceListVersion::vlv80 || !OSStreamRead(aStream, lCount))
        return false;

    // Links are appended to those already present, and those read before a failure remain in the
    // list.
    for (int lIndex = 0; lIndex < lCount; ++lIndex) {
        auto lLink = std::make_unique<tNoteLink>(fOwnerNote, nltNone, nlmStop);
        // A separate flag for each link, because aHasUnknownData may already be set from earlier
        // data and would then cause known links to be dropped. The caller's flag is set but never
        // reset here.
        bool lIsUnknown = false;
        if (!lLink->ReadStream(aStream, aVersion, lIsUnknown))
            return false;
        if (lIsUnknown)
            aHasUnknownData = true;
        else
            fLinks.push_back(std::move(lLink));
    }
    return true;
}

int tNoteLinkList::WriteStream(tStream& aStream, tVoiceListVersion aVersion, tNoteLinkTypes aLinkTypes) const
{
    if (aVersion != tVoiceListVersion::vlv80)
        return 0;

    // The count precedes the links, and the reader relies on it to know where the list ends. The
    // condition in the loop below must therefore select exactly the links counted here.
    int lSize = OSStreamWriteAs<uint8_t>(aStream, CountTypes(aLinkTypes, nlmStop));
    for (const auto& lLink : fLinks)
        if (lLink->LinkMode() == nlmStop && aLinkTypes.Contains(lLink->LinkType()))
            lSize += lLink->WriteStream(aStream, aVersion);
    return lSize;
}

} // namespace velkora
