#pragma once

#include "music/notes/NoteLink.h"

#include <memory>
#include <vector>

namespace velkora {

/// The links of one note. A link keeps its address until it is removed.
class tNoteLinkList {
public:
    explicit tNoteLinkList(tNote& aOwnerNote);
    tNoteLinkList(const tNoteLinkList&) = delete;
    tNoteLinkList& operator=(const tNoteLinkList&) = delete;

    /// Unlinks this note, then copies the links by stored index only; the voice finds their partners.
    void Assign(const tNoteLinkList& aSourceList);
    bool IsEqual(const tNoteLinkList& aNoteLinks) const;

    int Count() const { return static_cast<int>(fLinks.size()); }
    /// Throws for an index out of range, as does Delete.
    tNoteLink& operator[](int aIndex) const;
    auto begin() const { return fLinks.begin(); }
    auto end() const { return fLinks.end(); }
    /// Removes one link and leaves the partner alone.
    void Delete(int aIndex);

    tNoteLink& CreateAddItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, const tNotePtr& aLinkedNote,
                             tNotationPlacement aPlacement);
    tNoteLink& CreateAddStopItem(tNoteLinkType aLinkType, int aNoteIndex);
    /// The start side of a stop link that was read from a stream.
    tNoteLink& CreateAddMatchingStartItem(const tNoteLink& aStopLink, int aNoteIndex);
    static void CreateNoteLinkPairs(const tNotePtr& aStartLinkedNote, const tNotePtr& aStopLinkedNote,
                                    tNoteLinkType aLinkType, tNotationPlacement aPlacement);

    /// The last link of that type and mode, or null.
    const tNoteLink* Find(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const;
    /// Like Find, but also warns of earlier links of that type and mode and drops them.
    tNoteLink* GetNoteLinkItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, int aImportMusicXmlNumber = 0,
                               bool aAllowCreate = false);
    /// `nlmNone` counts every mode.
    int CountTypes(tNoteLinkTypes aLinkTypes, tNoteLinkMode aLinkMode) const;
    /// Whether a slur ends here.
    bool HasSlurs() const;

    /// `nltNone` removes every type. Returns how many went.
    int RemoveLinksToNote(const tNote& aNote, tNoteLinkType aLinkType = tNoteLinkType::nltNone);
    /// Removes all links, and the partners' links back to this note.
    void ClearLinks();
    /// Removes the links of one type, and leaves the partners alone.
    void ClearLinks(tNoteLinkType aLinkType);
    /// With `aFollowLink` the partner loses its side too.
    void ClearLinkPrev(tNoteLinkType aLinkType, bool aFollowLink);
    void ClearLinkNext(tNoteLinkType aLinkType, bool aFollowLink);

    /// Stores each partner's NoteIndex in its link. Call it before the note is copied or written.
    void UpdateNoteIndexes();
    bool UpdateNoteLinkedItem(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, const tNotePtr& aCurLinkedNote,
                              const tNotePtr& aNewLinkedNote);

    // Ties

    tNotePtr TiedPrevNote() const;
    tNotePtr TiedNextNote() const;
    tNoteLink* TiedNext(bool aAllowCreate);
    /// Ties to a note, or unties for none. With `aUpdateTied` the former and the new partner follow suit, except that
    /// untying forward never touches the partner: undo relies on its keeping the tie.
    void SetTiedNotePrev(const tNotePtr& aLinkedNote, bool aUpdateTied = true, bool aNoteDestroyed = false);
    void SetTiedNoteNext(const tNotePtr& aLinkedNote, bool aUpdateTied = true, bool aNoteDestroyed = false);
    /// The stored index of the tie, or tNoteLink::cNoLink, which also unties when it is set.
    int GetTiedNotePrevIndex() const;
    int GetTiedNoteNextIndex() const;
    void SetTiedNotePrevIndex(int aValue);

    // Chains: runs of notes joined by links of one type

    struct tSeriesEnd {
        tNotePtr Note; ///< The owner, when it has no such link.
        int Steps = 0;
    };
    tSeriesEnd GetFirstNoteInSeries(tNoteLinkType aLinkType) const;
    tSeriesEnd GetLastNoteInSeries(tNoteLinkType aLinkType) const;
    /// The whole chain through this note, or nothing when the note stands alone.
    std::vector<tNotePtr> GetLinkedNoteArray(tNoteLinkType aLinkType) const;

    // MusicXML import, where a link arrives as a numbered element before its partner exists

    tNoteLink& CreateAddItemImportMusicXml(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, int aNumber,
                                           tNotationPlacement aPlacement);
    /// While this is set, walking a chain warns.
    bool ImportMusicXml() const { return fImportMusicXml; }
    void SetImportMusicXml(bool aValue) { fImportMusicXml = aValue; }
    void SetXmlTieStartMark();
    bool HasXmlTiesStartMark() const;

    /// Only stop links are stored; the voice rebuilds the start sides after reading.
    bool ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData);
    int WriteStream(tStream& aStream, tVoiceListVersion aVersion, tNoteLinkTypes aLinkTypes) const;

private:
    int LastIndexOf(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const;
    tNotePtr Partner(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const;
    void ClearLink(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode, bool aFollowLink);
    void ClearPartnersSide(const tNoteLink& aLink);
    void SetTie(tNoteLinkMode aLinkMode, const tNotePtr& aLinkedNote, bool aUpdateTied, bool aNoteDestroyed);
    std::vector<tNotePtr> Walk(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const;
    void WarnIfImporting(const char* aCaller) const;

    tNote& fOwnerNote;
    std::vector<std::unique_ptr<tNoteLink>> fLinks;
    bool fImportMusicXml = false;
};

} // namespace velkora
