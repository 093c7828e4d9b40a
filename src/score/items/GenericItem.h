#pragma once

#include "foundation/streams/Stream.h"
#include "music/notes/NotePosition.h"
#include "score/voice/VoiceTypes.h"

namespace velkora {

class tSheetParams;

/// The ordinals are stored, as part of a section's tag. Lyrics are known by their tag only.
enum class tVoiceGenericItemType : std::uint8_t {
    vgtNotSet,
    vgtClapList,
    vgtPitchList,
    vgtDynamicsList,
    vgtLyricsList
};
/// The empty set stands for all types.
using tVoiceGenericItemTypeSet = tEnumSet<tVoiceGenericItemType>;

inline constexpr auto cItemTypeNames =
    EnumNames<tVoiceGenericItemType>("NotSet", "ClapList", "PitchList", "DynamicsList", "LyricsList");

/// The stages of an import after which the items of a voice catch up with its notes.
enum class tImportMusicXmlProcessType : std::uint8_t { impParsed, impPickupRests, impSorted };

/// Something that belongs to a voice and is no note: claps, sung pitches, dynamics.
class tVoiceGenericItem {
public:
    /// The voice must be held by a shared pointer.
    explicit tVoiceGenericItem(tVoiceStaff& aRelatedVoice);
    virtual ~tVoiceGenericItem() = default;
    tVoiceGenericItem(const tVoiceGenericItem&) = delete;
    tVoiceGenericItem& operator=(const tVoiceGenericItem&) = delete;

    virtual tVoiceGenericItemType ItemType() const = 0;
    bool IsInSet(tVoiceGenericItemTypeSet aItemTypeSet) const;
    /// Null once the voice is gone.
    tVoiceStaffPtr RelatedVoice() const { return fRelatedVoice.lock(); }

    virtual bool HasContent() const = 0;
    virtual void ClearContent() = 0;
    /// Brings the drawing positions up to date with the notes.
    virtual void Recalculate(const tSheetParams& /*aSheetParams*/) {}
    /// For `impPickupRests` the value is the length in ticks of the rests that were put in front.
    virtual void ImportMusicXmlUpdate(tImportMusicXmlProcessType /*aType*/, int /*aValue*/) {}
    /// Takes what an item of the same type has in a range of its voice; a pair of unset positions is all of it.
    /// A recorded answer is not copied with its score.
    virtual void AssignRange(const tVoiceGenericItem& /*aSource*/, const tNotePosition& /*aPositionStart*/,
                             const tNotePosition& /*aPositionEnd*/, tAssignMode /*aAssignMode*/)
    {
    }

    /// Whether there is something to store, and a voice id to store it under.
    bool DoIncludeInWrite(tVoiceGenericItemTypeSet aItemTypeSet = {}) const;
    /// The payload of the item's section in a version-8 score. Writing throws when the item is too large for it.
    virtual bool ReadStream(tStream& aStream, bool& aHasUnknownData) = 0;
    virtual void WriteStream(tStream& aStream) const = 0;

protected:
    /// `RelatedVoice`, with a warning in the name of `aCaller` when it is gone.
    tVoiceStaffPtr CheckedVoice(const char* aCaller) const;

private:
    std::weak_ptr<tVoiceStaff> fRelatedVoice;
};

/// In quarter notes per minute.
inline constexpr int cDefaultRecordedTempo = 90;

/// An answer that was recorded in time against its voice.
class tVoiceItemRealtimeList : public tVoiceGenericItem {
public:
    using tVoiceGenericItem::tVoiceGenericItem;

    virtual int UserAnswerListCount() const = 0;
    bool HasContent() const override { return UserAnswerListCount() > 0; }
    /// In quarter notes per minute, whatever the metre.
    int RecordedTempo() const { return fRecordedTempo; }
    void SetRecordedTempo(int aTempo) { fRecordedTempo = aTempo; }

protected:
    /// False for a tempo below 1 too. Times the voice's notes at that tempo.
    bool ReadRecordedTempo(tStream& aStream);
    void WriteRecordedTempo(tStream& aStream) const;

private:
    int fRecordedTempo = cDefaultRecordedTempo;
};

/// From `aNoteIndex` on, the last note of the voice that is played before the time.
int AdvanceToPlayedTime(const tVoiceStaff& aVoice, int aNoteIndex, int aTime);

} // namespace velkora
