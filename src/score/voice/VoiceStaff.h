#pragma once

#include "foundation/core/Ranges.h"
#include "music/notes/NotePosition.h"
#include "music/sheet/SheetTypes.h"
#include "score/voice/VoiceBase.h"

#include <optional>
#include <vector>

namespace velkora {

class tKey;
class tStave;
class tSystem;
class tTimeSignature;

/// The indexes of a run of notes; both ends belong to it.
struct tNoteIndexRange {
    int First = -1;
    int Last = -1;

    bool IsEmpty() const { return First < 0 || Last < First; }
    int Count() const { return IsEmpty() ? 0 : Last - First + 1; }
    bool Contains(int aIndex) const { return aIndex >= First && aIndex <= Last; }
    tOrdinalRange<int> Indexes() const { return IntRange(First, First + Count()); }
};

/// Where a range of positions lies in a voice.
struct tNotesInRange {
    tNoteIndexRange InBars;  ///< All notes of the bars that the range touches.
    tNoteIndexRange InRange; ///< The notes that start inside the range.
};

struct tStemDirectionCounts {
    int NotSet = 0;
    int None = 0;
    int Up = 0;
    int Down = 0;
};

/// A voice that can be drawn on a stave and played in time.
///
/// Positions and lengths are in ticks; an absolute position counts from the start of the voice. Every change lays the
/// whole voice out again (bar lines, beams, stems, swing, accents), so put a `tUpdateScope` around several changes.
/// A lookup that finds nothing answers -1. A bad index is reported as an internal warning and changes nothing.
class tVoiceStaff : public tVoiceBase {
public:
    explicit tVoiceStaff(tVoiceRole aVoiceRole = tVoiceRole::vrNone, const QString& aVoiceName = cUnnamedVoice);

    /// An empty voice of the same class, role and name.
    virtual tVoiceStaffPtr CreateEmpty() const;

    /// Copies neither the title nor the key, the staves and the time signature.
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;
    void Clear() override;
    /// Same rhythm, positions and links. Tones are not compared.
    bool IsEqual(const tVoiceStaff& aVoice) const;
    virtual QString AsDebugStr(const QString& aPrefix = {}) const;

    // The score. It lends these three for as long as it holds the voice.

    tSystem* System() const { return fSystem; }
    void SetSystem(tSystem* aSystem) { fSystem = aSystem; }
    tKey* Key() const { return fKey; }
    void SetKey(tKey* aKey) { fKey = aKey; }
    const tTimeSignature* TimeSignature() const { return fTimeSignature; }
    void SetTimeSignature(const tTimeSignature* aTimeSignature);
    /// Forgets all three, without laying the voice out again.
    void LeaveScore();
    bool BelongsToVoiceList() const;

    // Related voices; null when there is none.

    std::shared_ptr<tVoiceEdit> RelatedAnswerVoice() const;
    tVoiceStaffPtr RelatedVoice() const;
    tVoiceStaffPtr RelatedResultVoice() const;

    // Updating

    virtual void BeginUpdate();
    /// Lays the voice out when no bracket is left open, also when none was open.
    virtual void EndUpdate();
    /// False while a bracket is open.
    bool AutoCalculateEnabled() const { return fAutoCalculateEnabled && fBeginUpdateCount == 0; }
    virtual void SetAutoCalculateEnabled(bool aValue);
    virtual void CalculateStaffProperties();

    // Notes at positions that the caller sets. These switch `AllowsPolyphonic` on.

    int AddNote(tNotePtr aNote);
    int InsertNote(int aIndex, tNotePtr aNote);
    /// Takes the note out and leaves its links as they are; null when it is not in the voice.
    tNotePtr ExtractNote(const tNote& aNote);
    /// Discards the note and answers the index that it had.
    int RemoveNote(const tNote& aNote);
    void DeleteNote(int aIndex);
    /// Appends copies of another voice's notes behind the end of this one.
    void AddVoice(const tVoiceStaff& aVoice);

    // Notes that follow each other without gap or overlap. Do not mix these with the forms above.

    int AddMonophonicNote(tNotePtr aNote);
    int InsertMonophonicNote(int aIndex, tNotePtr aNote, bool aUpdateFollowingNotes = true);
    tNotePtr ExtractMonophonicNote(const tNote& aNote, bool aUpdateFollowingNotes = true);
    int RemoveMonophonicNote(const tNote& aNote, bool aUpdateFollowingNotes = true);
    void DeleteMonophonicNote(int aIndex, bool aUpdateFollowingNotes = true);
    void OffsetNoteAbsolutePositions(int aFrom, int aTo, int aOffset);

    // Polyphony

    bool AllowsPolyphonic() const { return fAllowsPolyphonic; }
    void SetAllowsPolyphonic(bool aValue) { fAllowsPolyphonic = aValue; }
    bool IsPolyphonic() const { return fIsPolyphonic; }
    void SetIsPolyphonic(bool aValue);
    bool IsPolyphonicConverted() const { return fIsPolyphonicConverted; }
    void SetIsPolyphonicConverted(bool aValue) { fIsPolyphonicConverted = aValue; }
    /// Whether notes overlap. Block chords do not count.
    bool CheckIsPolyphonic() const;
    void SortByPosition();
    /// Keeps one note at a time: the later of two that overlap, the highest of a chord.
    void ConvertPolyToMonophonic();
    /// Which of two notes gives way: a note that lasts from `aStart` to `aEnd`, and the next one, which starts at
    /// `aNextStart`, no earlier. A tuplet that has begun keeps its notes, and one whose first note went goes with it.
    static tOverlapOutcome ResolveOverlap(const tNote& aNote, int aStart, int aEnd, const tNote& aNext, int aNextStart);

    // The position of a note. End positions are not carried into the next bar.

    tNotePosition GetNotePosition(const tNote& aNote) const;
    tNotePosition GetNotePosition(int aIndex) const;
    tNotePosition GetNoteEndPosition(const tNote& aNote) const;
    tNotePosition GetNoteEndPosition(int aIndex) const;
    int GetNoteBarNum(const tNote& aNote) const;
    int GetNoteBarNum(int aIndex) const;
    int GetNotePositionInBar(const tNote& aNote) const;
    int GetNotePositionInBar(int aIndex) const;
    int GetNoteEndPositionInBar(const tNote& aNote) const;
    int GetNoteEndPositionInBar(int aIndex) const;
    int GetNoteAbsolutePosition(const tNote& aNote) const;
    int GetNoteAbsolutePosition(int aIndex) const;
    int GetNoteEndAbsolutePosition(const tNote& aNote) const;
    int GetNoteEndAbsolutePosition(int aIndex) const;
    int GetNotePlayedOffset(int aIndex) const;
    /// Where the note sounds, once swing has moved it.
    int GetNoteAbsolutePlayedPosition(const tNote& aNote) const;
    int GetNoteAbsolutePlayedPosition(int aIndex) const;
    /// The note's length and that of all notes that it is tied forward to.
    int GetNoteTotalLength(const tNote& aNote) const;
    int GetNoteTotalLength(int aIndex) const;
    /// Where the next note starts: inside a block chord that is where this one starts.
    int GetPositionAfterNote(const tNote& aNote) const;
    void SetNotePosition(int aIndex, const tNotePosition& aPosition);
    void SetNoteBarNum(int aIndex, int aBarNum);
    void SetNotePositionInBar(int aIndex, int aPositionInBar);
    void SetNoteAbsolutePosition(tNote& aNote, int aPosition) const;
    void SetNoteAbsolutePosition(int aIndex, int aPosition);
    void SetNotePlayedOffset(int aIndex, int aOffset);
    /// Places the notes one after the other, from 0.
    virtual void SetAbsolutePositions();
    /// Gives every note the time in milliseconds at which it sounds.
    void UpdatedPlayedPosition(int aTempoQPM);

    // Bars

    int BarCount() const;
    int BarLength() const;
    int GetAbsolutePosition(int aBarNum, int aPositionInBar) const { return aBarNum * BarLength() + aPositionInBar; }
    int GetBarNumAbsolutePosition(int aBarNum) const { return GetAbsolutePosition(aBarNum, 0); }
    int GetBarNumEndAbsolutePosition(int aBarNum) const { return GetAbsolutePosition(aBarNum + 1, 0); }
    int VoiceEndAbsolutePosition() const { return GetAbsolutePosition(BarCount(), 0); }
    int GetBarTimeLeft(int aBarNum, tNotesFilterOut aFilter = tNotesFilterOut::nfoOff) const;
    int GetBarTimeLeft(tNoteIndexRange aNotes, tNotesFilterOut aFilter) const;
    bool IsLastBarComplete() const;
    /// No note crosses a bar line, and the last one ends on one.
    bool ConformsToTimeSignature() const;
    bool HasPickupBar() const;

    // Finding notes. The voice must be in position order.

    int FirstNoteIndexInBar(int aBarNum, int aStartIndex = 0) const;
    int LastNoteIndexInBar(int aBarNum, int aStartIndex = 0) const;
    tNotePtr FirstNoteInBar(int aBarNum, int aStartIndex = 0) const;
    tNotePtr LastNoteInBar(int aBarNum, int aStartIndex = 0) const;
    int FirstNoteIndexAtPosition(const tNotePosition& aPosition) const;
    int LastNoteIndexAtPosition(const tNotePosition& aPosition) const;
    int FirstNoteIndexAfterPosition(const tNotePosition& aPosition) const;
    int LastNoteIndexBeforePosition(const tNotePosition& aPosition) const;
    /// Always -1 in a polyphonic voice, and so the lookups below that take an absolute position find nothing there.
    int GetNoteIndexAtAbsolutePosition(int aPosition, bool aOnlyIfStartAtPosition) const;
    std::optional<tNoteIndexRange> GetNoteIndexesAtAbsolutePosition(int aPosition) const;
    int GetFirstNoteIndexAtAbsolutePosition(int aPosition) const;
    int GetLastNoteIndexAtAbsolutePosition(int aPosition) const;
    int GetHighestNoteIndexAtAbsolutePosition(int aPosition) const;
    std::vector<tNotePtr> GetNotesAtAbsolutePosition(int aPosition) const;
    int GetNumberOfNotesAtAbsolutePosition(int aPosition, bool aIncludeRests) const;
    /// Counts the note and, in a polyphonic voice, those behind it that start with it.
    int GetNumberOfNotesAtNotePosition(int aIndex, bool aIncludeRests) const;
    int GetNumberOfNotesAtNotePosition(const tNote& aNote, bool aIncludeRests) const;

    // Rests. A bar number of -1 stands for the start or the end of the voice.

    virtual tNotePtr CreateRest(tNoteValue aNoteValue, tNoteType aNoteType, tNoteOptions aNoteOptions = {}) const;
    /// Fills `aTicks` with rests at `aIndex`, and answers them. Later notes are not moved.
    std::vector<tNotePtr> InsertRests(int aIndex, int aTicks, tNoteOptions aNoteOptions = {});
    /// Throws for an empty voice.
    void CompleteLastBarWithRests(tNoteOptions aNoteOptions = {});
    void AddBarsWithRests(int aCount, tNoteOptions aNoteOptions = {});
    /// Rewrites each run of rests in the values that the metre asks for.
    void ReduceRestNotes(int aBarNum = -1, int aStartIndex = -1);
    /// Makes a note end at an absolute position, as several tied notes where one cannot span the distance.
    /// Answers how many notes make up the span, or 0 when it cannot be written.
    int AdjustNoteEndPosition(int aIndex, int aNewEndPosition, bool aExtendNoteValueAllowed);
    void ConvertNoteToRest(tNote& aNote) const { ConvertNoteToRestWithForwardTiedNotes(aNote, false); }
    void ConvertNoteToRestWithForwardTiedNotes(tNote& aNote, bool aConvertForward = true) const;
    void ConvertRestNotesToPickupRests(int aStartBarNum = -1, int aEndBarNum = -1);
    int GetNumberOfLeadingRests(int aStartBarNum = -1, int aEndBarNum = -1, bool aRequirePermanent = false) const;
    /// The index behind the leading rests.
    int GetFirstNoteIndex() const { return GetNumberOfLeadingRests(); }
    int GetLeadingBarsWithRests() const;

    // Ties, and the indexes as which links survive a copy or a stream

    /// Whether the note continues a sounding note of this voice.
    bool GetNoteIsTied(const tNote& aNote) const;
    bool GetNoteIsTied(int aIndex) const;
    bool HasTiedNotes() const;
    void RemoveNoteWithForwardTiedNotes(const tNote& aNote);
    /// These two write only the notes' stored indexes, which are scratch space and no part of the voice's value.
    void UpdateNoteIndexes() const;
    void NotePointersToIndexes() const;
    /// Drops, with a warning, a link whose index names no note on the proper side.
    void NoteIndexesToPointers();

    // Tuplets. An index must be that of a tuplet's first note.

    void CalculatePosInTuplets();
    bool IsTupletEmpty(int aIndex) const { return IsTupletEmptyOrGrayed(aIndex, true); }
    bool IsTupletGrayed(int aIndex) const { return IsTupletEmptyOrGrayed(aIndex, false); }
    /// The plain value that is as long as the whole tuplet.
    tNoteValue GetTupletNoteValue(int aIndex) const;
    void ConvertEmptyTupletToRest(int aIndex);

    // Excerpts and combinations. A pair of unset positions stands for the whole voice.

    /// Copies the bars that the range touches; `aAssignMode` says what becomes of their notes outside it.
    virtual void AssignRange(tVoiceStaff& aSource, const tNotePosition& aPositionStart,
                             const tNotePosition& aPositionEnd, tAssignMode aAssignMode, bool aKeepDestStave = false);
    bool IsFullRange(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd) const;
    std::optional<tNotesInRange> GetNotesInRange(const tNotePosition& aPositionStart,
                                                 const tNotePosition& aPositionEnd) const;
    /// Equal for ranges that hold the same music.
    QString GetNotesInRangeCompareStr(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd,
                                      bool aRhythmOnly) const;
    /// The range that this voice was cut to, with bars counted from its own first one.
    const tNotePosition& PositionStart() const { return fPositionStart; }
    const tNotePosition& PositionEnd() const { return fPositionEnd; }
    void SetPositionStart(const tNotePosition& aPosition) { fPositionStart = aPosition; }
    void SetPositionEnd(const tNotePosition& aPosition) { fPositionEnd = aPosition; }
    int NoteIndexStart() const { return fNoteRange.First; }
    int NoteIndexEnd() const { return fNoteRange.Last; }
    void SetNoteIndexStart(int aIndex) { fNoteRange.First = aIndex; }
    void SetNoteIndexEnd(int aIndex) { fNoteRange.Last = aIndex; }
    /// Shows a wrong answer and the correct one after each other, each under its label.
    void CombineVoices(const tVoiceStaff& aWrong, const tVoiceStaff& aCorrect, const QString& aWrongLabel,
                       const QString& aCorrectLabel);

    // Tones

    void Transpose(int aSemiTones);
    void TransposeOctaves(int aOctaveOffset);
    /// Folds every tone into the octave that starts at `aLowestMidiTone`.
    void TransposeToOctave(int aLowestMidiTone);
    /// Drops the rests and makes every note an unlinked whole note.
    void ConvertToPitchOnly();
    /// Copies a melodic minor scale in the form that it takes the other way, to `BackwardVoice` if no voice is given.
    void FillBackwardVoice(bool aQuestionIsReversed, tVoiceStaff* aBackwardVoice = nullptr);
    const tVoiceStaffPtr& BackwardVoice() const { return fBackwardVoice; }
    /// The range of the written white keys; none when no note has a pitch.
    std::optional<tToneSpan> GetHighestAndLowestNotationTone() const;
    static std::optional<tToneSpan> GetHighAndLowNotationToneOfVoice(const tNoteList& aVoice);
    virtual QString GetToneNameList() const;
    tNoteValue GetShortestNoteValue() const;

    // The stave

    /// Null, with a warning, unless `HasStave`.
    tStave* GetStave() const;
    bool HasStave() const;
    bool HasPitch() const;
    bool HasRhythm() const;
    bool IsPercussive() const;
    bool IsPercussivePitch() const;
    int StaffDestStave() const { return fStaffDestStave; }
    virtual void SetStaffDestStave(int aValue) { fStaffDestStave = aValue; }
    /// Whether the notes may be shared out over the two staves of a grand staff.
    bool AutoCalculateNotesStave() const { return fAutoCalculateNotesStave; }
    void SetAutoCalculateNotesStave(bool aValue) { fAutoCalculateNotesStave = aValue; }
    void CalculateNotesStave(const tSystem& aStaves);
    /// Gives every note its stave. With `aGroupOnStave` the notes stay together on one stave of a grand staff.
    static void SetNotesDestStave(const tNoteList& aVoice, int aDestStaveIndex, bool aAllowStaveShift,
                                  bool aGroupOnStave, const tSystem& aStaves);
    tInGroupPartType InGroupPartType() const { return fInGroupPartType; }
    void SetInGroupPartType(tInGroupPartType aValue) { fInGroupPartType = aValue; }
    bool IsInGroupPart() const;
    bool IncludeInStaffRangeCalculations() const { return fIncludeInStaffRangeCalculations; }
    void SetIncludeInStaffRangeCalculations(bool aValue) { fIncludeInStaffRangeCalculations = aValue; }

    // Drawing

    bool Visible() const { return fVisible; }
    /// Beams and stems are kept up to date only while the voice is visible.
    virtual void SetVisible(bool aValue);
    bool HiddenNotes() const { return fHideNotes; }
    void SetHiddenNotes(bool aValue) { fHideNotes = aValue; }
    bool NoteMarking() const { return fNoteMarking; }
    void SetNoteMarking(bool aValue) { fNoteMarking = aValue; }
    /// The notes form chords, each ended by the note marked `LastInBlockChord`.
    bool StaffBlockChords() const { return fStaffBlockChords; }
    void SetStaffBlockChords(bool aValue) { fStaffBlockChords = aValue; }
    bool StaffToneSteps() const { return fStaffToneSteps; }
    void SetStaffToneSteps(bool aValue) { fStaffToneSteps = aValue; }
    bool ShowPickupRests() const { return fShowPickupRests; }
    void SetShowPickupRests(bool aValue) { fShowPickupRests = aValue; }
    bool AutoCalculateBeaming() const { return fAutoCalculateBeaming; }
    void SetAutoCalculateBeaming(bool aValue) { fAutoCalculateBeaming = aValue; }
    /// `sdAutoFromPitch` reads as `sdAlwaysUp` on a stave without pitch.
    tStemDirectionSetting StemDirectionSetting() const;
    void SetStemDirectionSetting(tStemDirectionSetting aValue);
    /// Index 0 with count -1 is the whole voice.
    tStemDirectionCounts GetStemDirectionCounts(int aIndex = 0, int aCount = -1) const;
    bool NotesHaveLabelsBelowStaff() const;
    bool IsLeadSheetChordVoice() const { return fIsLeadSheetChordVoice; }
    void SetIsLeadSheetChordVoice(bool aValue) { fIsLeadSheetChordVoice = aValue; }
    /// Whether the handles that trim an excerpt inside a bar may stand on this voice.
    bool IsSubBarEnabled(bool aIncludeInvisibleVoices) const;
    /// Bars are always full and input overwrites, where otherwise greyed rests hold the unwritten time.
    bool NewNotationInputMode() const { return fNewNotationInputMode; }
    void SetNewNotationInputMode(bool aValue) { fNewNotationInputMode = aValue; }

    // The title

    QString Title() const;
    /// The name of one of the four choir voices selects that kind; any other text is a custom title.
    void SetTitle(const QString& aTitle);
    tVoiceTitleEnum VoiceTitleEnum() const { return fVoiceTitleEnum; }
    void SetVoiceTitleEnum(tVoiceTitleEnum aValue) { fVoiceTitleEnum = aValue; }
    const QString& CustomTitle() const { return fCustomTitle; }
    void SetCustomTitle(const QString& aTitle) { fCustomTitle = aTitle; }
    static QString VoiceTitleFromEnum(tVoiceTitleEnum aVoiceTitle);

    // Playing

    bool Mute() const { return fMute; }
    virtual void SetMute(bool aValue) { fMute = aValue; }
    int MidiAttackOffset() const { return fMidiAttackOffset; }
    virtual void SetMidiAttackOffset(int aValue) { fMidiAttackOffset = aValue; }
    bool Swing8th() const { return fSwing8th; }
    void SetSwing8th(bool aValue);
    bool Swing16th() const { return fSwing16th; }
    void SetSwing16th(bool aValue);
    bool AllowAccentuationCalculation() const { return fAllowAccentuationCalc; }
    void SetAllowAccentuationCalculation(bool aValue) { fAllowAccentuationCalc = aValue; }
    bool SoloEnabled() const { return fSoloEnabled; }
    void SetSoloEnabled(bool aValue) { fSoloEnabled = aValue; }

    // Selection

    bool SelectedVoiceEnabled() const { return fSelectedVoiceEnabled; }
    void SetSelectedVoiceEnabled(bool aValue) { fSelectedVoiceEnabled = aValue; }
    virtual bool SelectedItemEnabled() const { return fSelectedItemEnabled; }
    void SetSelectedItemEnabled(bool aValue) { fSelectedItemEnabled = aValue; }
    virtual int SelectedItemIndex() const { return fSelectedItemIndex; }
    virtual void SetSelectedItemIndex(int aIndex) { fSelectedItemIndex = aIndex; }
    virtual bool SelectedItemValid() const;
    /// Null when the index names no note.
    tNotePtr SelectedItem() const;
    /// Answers the steps that it could take, negative when backwards.
    virtual int ShiftSelectedItem(int aOffset);
    /// These three set the notes' `opSelected`, and answer whether any changed.
    bool SetSelectedItemOption(int aIndex, bool aSelected);
    bool ClearSelectedItemsOptions(int aIndexSelected);
    bool UpdateSelectedItemsOptions(int aIndexSelected);

protected:
    tVoiceStaff(bool aOwnsObjects, tVoiceRole aVoiceRole, const QString& aVoiceName,
                const tTimeSignature* aTimeSignature = nullptr);

    void Notify(const tNotePtr& aNote, tListNotification aAction) override;

    /// The first passes of the layout, for descendants that need no more than these.
    virtual void UpdateNotePositions() {}
    void SetBarProperties();
    /// Applies swing. With `aOverride`, a voice without swing gets its written lengths back.
    void SetPlayedNoteLengths(bool aOverride);

    /// Warns in the name of `aCaller` when the index names no note.
    bool CheckIndex(int aIndex, const char* aCaller) const;
    /// Placed, but not in the voice. Empty when no rests add up to the span.
    std::vector<tNotePtr> CreateRests(int aStartPosition, int aTicks, tNoteOptions aNoteOptions = {}) const;
    /// Continues a note by a copy that is tied to it and takes over its forward tie. Answers the copy, which goes right
    /// after the note, or at `aInsertAt`, a later index, where other notes (of its chord) come between them.
    tNote& InsertAdditionalTiedNote(int aIndex, tNoteValue aNoteValue, tNoteType aNoteType,
                                    std::optional<int> aInsertAt = std::nullopt);
    /// The tuplet that starts at `aFirstIndex`, as far as it is there.
    tNoteIndexRange TupletFrom(int aFirstIndex) const;
    static tNotePtr CreateUnlinkedCopy(const tNote& aNote);

private:
    using tNoteList::Add;

    void CopySettings(const tVoiceStaff& aVoice);
    void CheckMonophonicEdit(const char* aCaller);
    void CloseGapOf(int aIndex);
    int EndOfNotes() const;
    int GetBarTimeLeftPolyphonic(int aBarNum, tNotesFilterOut aFilter) const;
    tNoteIndexRange NotesOfBars(int aStartBarNum, int aEndBarNum) const;
    void InsertNotes(int aIndex, const std::vector<tNotePtr>& aNotes);
    bool IsTupletEmptyOrGrayed(int aIndex, bool aEmpty) const;
    bool ShortenNote(int aIndex, int aNewEndPosition);
    void CopyBars(const tVoiceStaff& aSource, tNoteIndexRange aNotes, int aFirstBarNum);
    void TrimToRange(tNoteIndexRange aRange, tAssignMode aAssignMode);
    void CalculateBeamsAndStems();
    void SetPickupRests();

    tSystem* fSystem = nullptr;
    tKey* fKey = nullptr;
    const tTimeSignature* fTimeSignature = nullptr;
    tVoiceStaffPtr fBackwardVoice;

    int fBeginUpdateCount = 0;
    bool fAutoCalculateEnabled = true;
    bool fAllowsPolyphonic = true;
    bool fIsPolyphonic = false;
    bool fIsPolyphonicConverted = false;

    tNotePosition fPositionStart{-1, -1};
    tNotePosition fPositionEnd{-1, -1};
    tNoteIndexRange fNoteRange{0, -1};

    int fStaffDestStave = 0;
    tInGroupPartType fInGroupPartType = tInGroupPartType::igpNotSet;
    bool fAutoCalculateNotesStave = true;
    bool fIncludeInStaffRangeCalculations = true;

    tStemDirectionSetting fStemDirectionSetting = tStemDirectionSetting::sdAutoFromPitch;
    bool fVisible = false;
    bool fHideNotes = false;
    bool fNoteMarking = false;
    bool fStaffBlockChords = false;
    bool fStaffToneSteps = false;
    bool fShowPickupRests = false;
    bool fAutoCalculateBeaming = true;
    bool fIsLeadSheetChordVoice = false;
    bool fNewNotationInputMode = false;

    tVoiceTitleEnum fVoiceTitleEnum = tVoiceTitleEnum::vtNoTitle;
    QString fCustomTitle;

    int fMidiAttackOffset = 0;
    bool fMute = false;
    bool fSwing8th = false;
    bool fSwing16th = false;
    bool fAllowAccentuationCalc = true;
    bool fSoloEnabled = false;

    int fSelectedItemIndex = 0;
    bool fSelectedItemEnabled = false;
    bool fSelectedVoiceEnabled = false;
};

} // namespace velkora
