#pragma once

#include "music/notes/Note.h"
#include "music/notes/NoteList.h"
#include "music/tones/PitchRange.h"
#include "score/voice/VoiceTypes.h"

#include <QString>

namespace velkora {

class tChordDefinitionBase;

inline constexpr char cUnnamedVoice[] = "unnamed";

/// The lowest and the highest of some MIDI tones.
struct tToneSpan {
    int Low = 0;
    int High = 0;
};

/// How many chords of two progressions agree, place by place.
struct tIdenticalChords {
    int PitchCount = 0; ///< In pitch class.
    int QualityCount = 0;
};

bool IsFilteredOut(const tNote& aNote, tNotesFilterOut aFilter);

/// A sequence of notes with a role in an exercise, a sound and an id, but no place in time or on a stave.
///
/// A voice that is to be related to another must be held by a shared pointer.
class tVoiceBase : public tNoteList, public std::enable_shared_from_this<tVoiceBase> {
public:
    /// A voice that does not own its notes only refers to those of other voices, and never unlinks them.
    explicit tVoiceBase(bool aOwnsObjects = true, tVoiceRole aVoiceRole = tVoiceRole::vrNone,
                        QString aVoiceName = cUnnamedVoice);

    /// Copies the id too, but not the role, the name, the MIDI instrument and the related voices.
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;

    /// Appends a whole note.
    tNote& AddBasicNote(const tBasicNote& aNote);
    tNote& AddBasicNote(const tBasicNoteV5& aNote);

    // Identity

    /// Unique when the voice is made; a copy shares it, which is how attached items find their voice in a copy.
    int VoiceId() const { return fVoiceId; }
    void SetVoiceId(int aVoiceId) { fVoiceId = aVoiceId; }
    const QString& VoiceName() const { return fVoiceName; }
    void SetVoiceName(const QString& aVoiceName) { fVoiceName = aVoiceName; }
    tVoiceRole VoiceRole() const { return fVoiceRole; }
    void SetVoiceRole(tVoiceRole aVoiceRole) { fVoiceRole = aVoiceRole; }
    bool IsQuestionVoice() const { return fVoiceRole == tVoiceRole::vrQuestion; }
    bool IsAnswerVoice() const { return fVoiceRole == tVoiceRole::vrAnswer; }
    bool IsResultVoice() const { return fVoiceRole == tVoiceRole::vrResult; }
    bool IsAccompanyVoice() const { return fVoiceRole == tVoiceRole::vrAccompany; }

    // Related voices. They read as null once the other voice is gone.

    /// A question's answer, an answer's question, or the voice that a result belongs to.
    std::shared_ptr<tVoiceBase> RelatedVoice() const { return fRelatedVoice.lock(); }
    std::shared_ptr<tVoiceBase> RelatedResultVoice() const { return fRelatedResultVoice.lock(); }
    void SetRelatedVoices(tVoiceBase& aVoice);
    void SetRelatedResultVoices(tVoiceBase& aResultVoice);

    // Sound

    tVoiceMidiProfile MidiProfile() const { return fMidiProfile; }
    void SetMidiProfile(tVoiceMidiProfile aValue) { fMidiProfile = aValue; }
    /// The General MIDI program for `vmpVoicesOwn`; -2 marks pitched percussion.
    int MidiInstrument() const { return fMidiInstrument; }
    void SetMidiInstrument(int aValue) { fMidiInstrument = static_cast<std::int8_t>(aValue); }
    bool IncludeInLimited() const { return fIncludeInLimited; }
    void SetIncludeInLimited(bool aValue) { fIncludeInLimited = aValue; }

    // Order

    /// A sorted voice stays in tone order as notes are added, a dragged note aside.
    bool Sorted() const { return fSorted; }
    void SetSorted(bool aValue);
    bool SortDescending() const { return fSortDescending; }
    void SetSortDescending(bool aValue) { fSortDescending = aValue; }
    /// Equal tones go by guitar string. Answers whether any note moved.
    bool SortRangeByTone(int aFirst, int aLast);

    // Tones. -1 stands for "no note has a pitch".

    virtual int GetFirstTone(bool aFirstIsLast = false) const;
    tPitchRangeFileV6 GetHighestAndLowestTone() const;
    int GetLowestTone() const;
    /// How many successive intervals equal those of the definition; reversed, the voice is read from its end.
    int GetIdenticalIntervals(const tChordDefinitionBase& aChordDefinition, bool aReversedOrder) const;
    tIdenticalChords GetIdenticalChordQuality(const tVoiceBase& aVoice) const;
    /// Equal for equal music, so that a repeated question is recognised; 0 for an empty voice.
    std::uint32_t GetHash() const;
    /// In ticks. A negative end stands for the last note.
    int GetTotalDuration(int aFromIndex = 0, int aToIndex = -1) const;

    // Rests, greyed notes and notes that the question gives

    int GetFirstNonRestAndNonGrayedIndex(bool aRestAllowed, bool aGrayedNotesAllowed) const;
    int GetFirstNonRestIndex() const { return GetFirstNonRestAndNonGrayedIndex(false, true); }
    int GetFirstNonGrayedIndex() const { return GetFirstNonRestAndNonGrayedIndex(true, false); }
    bool ContainsNotes(bool aGrayedNotesAllowed) const;
    /// Whether that many notes, and at least one, pass the filter.
    bool CheckCount(int aMinimumCount, tNotesFilterOut aFilter) const;
    bool CheckNonRestCount(int aMinimumCount) const { return CheckCount(aMinimumCount, tNotesFilterOut::nfoRest); }
    bool CheckNonGrayedCount(int aMinimumCount) const { return CheckCount(aMinimumCount, tNotesFilterOut::nfoGrayed); }
    /// Only those at the start count.
    int GetNumberOfPreselectedNotes() const;
    int GetNonPreSelectedCount() const { return Count() - GetNumberOfPreselectedNotes(); }
    /// Read from the first note, set on all.
    tQuestionRelation QuestionRelation() const;
    void SetQuestionRelation(tQuestionRelation aQuestionRelation);

protected:
    void Notify(const tNotePtr& aNote, tListNotification aAction) override;

private:
    tNote& AddWholeNote(const tNotePtr& aNote);

    int fVoiceId;
    tVoiceRole fVoiceRole;
    QString fVoiceName;
    std::weak_ptr<tVoiceBase> fRelatedVoice;
    std::weak_ptr<tVoiceBase> fRelatedResultVoice;
    tVoiceMidiProfile fMidiProfile = tVoiceMidiProfile::vmpNotSet;
    std::int8_t fMidiInstrument = 0;
    bool fIncludeInLimited = false;
    bool fSorted = false;
    bool fSortDescending = false;
};

} // namespace velkora
