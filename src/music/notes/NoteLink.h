#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/types/Versions.h"
#include "music/notes/NoteTypes.h"

#include <QString>

namespace velkora {

/// `nltTie` is the tie that sounds; `nltTied` is the drawn tie that MusicXML lists beside it.
enum class tNoteLinkType : uint8_t { nltNone, nltTie, nltTied, nltSlur, nltBeam, nltTuplet };
enum class tNoteLinkMode : uint8_t { nlmNone, nlmStart, nlmStop, nlmContinue };

using tNoteLinkTypes = tEnumSet<tNoteLinkType>;

inline constexpr auto cAllNoteLinkTypes = tNoteLinkTypes::Range(tNoteLinkType::nltNone, tNoteLinkType::nltTuplet);

inline constexpr auto cNoteLinkTypeNames = EnumNames<tNoteLinkType>("", "tie", "tied", "slur", "beam", "tuplet");
inline constexpr auto cNoteLinkModeNames = EnumNames<tNoteLinkMode>("", "start", "stop", "cont.");

/// One end of a tie, slur, beam or tuplet bracket: a start link on the earlier note, or a stop link on the later one.
class tNoteLink {
public:
    // Markers in the stored index. Just after reading, a negative index is a distance back instead, and means none of
    // these until the voice has resolved it.
    static constexpr int cNoPartner = -1;
    static constexpr int cNoLink = -2;
    /// The partner lay before the excerpt that was copied.
    static constexpr int cPartnerCutOff = -3;
    static constexpr int cOpenXmlTie = -4;

    tNoteLink(const tNote& aOwnerNote, tNoteLinkType aLinkType, tNoteLinkMode aLinkMode,
              const tNotePtr& aLinkedNote = nullptr, tNotationPlacement aPlacement = tNotationPlacement::npNone);
    tNoteLink(const tNoteLink&) = delete;
    tNoteLink& operator=(const tNoteLink&) = delete;

    /// Copies type, mode, placement and stored index, but not the partner.
    void Assign(const tNoteLink& aSource);
    bool IsEqual(const tNoteLink& aNoteLink) const;

    tNoteLinkType LinkType() const { return fLinkType; }
    tNoteLinkMode LinkMode() const { return fLinkMode; }
    void SetLinkMode(tNoteLinkMode aLinkMode, const tNotePtr& aLinkNote);
    bool Is(tNoteLinkType aLinkType, tNoteLinkMode aLinkMode) const;

    tNotationPlacement Placement() const { return fPlacement; }
    void SetPlacement(tNotationPlacement aValue) { fPlacement = aValue; }

    /// The partner; none once it has died.
    tNotePtr Note() const { return fLinkedNote.lock(); }
    void SetNote(const tNotePtr& aNote) { fLinkedNote = aNote; }
    /// Unlike comparing Note(), this also recognises a partner that is being destroyed.
    bool LeadsTo(const tNote& aNote) const;

    /// The partner's index in its voice. It is what survives copying and streaming, and is not kept up to date between.
    int StoredIndex() const { return fStoredIndex; }
    void SetStoredIndex(int aValue) { fStoredIndex = aValue; }

    /// The partner was destroyed or left behind.
    bool IsRemoved() const { return fIsRemoved; }
    void SetIsRemoved(bool aValue) { fIsRemoved = aValue; }

    /// The byte that a beam link carries in a stream.
    int ExtraValue() const { return fExtraValue; }
    void SetExtraValue(int aValue) { fExtraValue = aValue; }

    int ImportMusicXmlNumber() const { return fImportMusicXmlNumber; }
    void SetImportMusicXmlNumber(int aValue) { fImportMusicXmlNumber = aValue; }

    /// Reads a stop link. One that this version does not know is passed over, and sets `aHasUnknownData`.
    bool ReadStream(tStream& aStream, tVoiceListVersion aVersion, bool& aHasUnknownData);
    int WriteStream(tStream& aStream, tVoiceListVersion aVersion) const;

    QString PrintStr() const;

private:
    const tNote& fOwnerNote;
    tNoteWeakPtr fLinkedNote;
    tNoteLinkType fLinkType;
    tNoteLinkMode fLinkMode;
    tNotationPlacement fPlacement;
    bool fIsRemoved = false;
    int fStoredIndex = cNoPartner;
    int fExtraValue = 0;
    int fImportMusicXmlNumber = 0;
    unsigned fId;
};

} // namespace velkora
