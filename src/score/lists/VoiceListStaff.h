#pragma once

#include "foundation/types/Versions.h"
#include "music/keys/Key.h"
#include "music/metre/TimeSignature.h"
#include "music/sheet/SheetParams.h"
#include "music/tones/PlayType.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListBase.h"
#include "score/lists/VoiceNoteIndex.h"

#include <bitset>

namespace velkora {

/// The one class of chord voice that a search for voices takes in.
enum class tVoiceClassID : std::uint8_t { vciNone, vciChordQuality, vciChordProg, vciChordLeadSheet };

enum class tSpecificVoiceProperty : std::uint8_t { svpSubBarEnabled, svpVisible };

enum class tVoiceListStreamingOption : std::uint8_t {
    /// For stored results: chord progressions are written as the tones that sounded, and every voice with its
    /// visibility and with the instrument that played it.
    vlsIsSelfContained
};
using tVoiceListStreamingOptions = tEnumSet<tVoiceListStreamingOption>;

/// One bit for each of the first sixteen staves.
using tStaveIndexSet = std::bitset<16>;

struct tSubBarCursorNotes {
    tNotePtr Start;
    tNotePtr End;
};

/// A score: voices on one sheet, sharing its staves, key, metre and swing.
///
/// The "real" voices are all but the harmony voices. A lookup that finds nothing answers null or -1. A voice that
/// leaves the score, or outlives it, is left without staves, key and metre.
class tVoiceListStaff : public tVoiceListBase {
public:
    explicit tVoiceListStaff(bool aOwnsObjects = true, int aKey = 0);
    ~tVoiceListStaff() override;

    tSheetParams& SheetParams() { return fSheetParams; }
    const tSheetParams& SheetParams() const { return fSheetParams; }
    tKey& Key() { return fKey; }
    const tKey& Key() const { return fKey; }
    tTimeSignature& TimeSignature() { return fTimeSignature; }
    const tTimeSignature& TimeSignature() const { return fTimeSignature; }
    tPlayType& PlayType() { return fPlayType; }
    const tPlayType& PlayType() const { return fPlayType; }
    tVoiceGenericItemList& GenericItemList() { return fGenericItemList; }
    const tVoiceGenericItemList& GenericItemList() const { return fGenericItemList; }

    /// Removes the voices and their items, and empties the limited voice. Staves, key and metre stay.
    void Clear() override;
    void AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices) override;
    /// Makes this an excerpt of another score. A pair of unset positions stands for all of it.
    void AssignRange(const tVoiceListStaff& aVoiceList, const tNotePosition& aPositionStart,
                     const tNotePosition& aPositionEnd, tAssignMode aAssignMode);
    /// One line for each voice. A voice without a name gets its index as one.
    QString AsDebugStr() const;

    // The stream

    /// Appends the score and answers its size; 0 for a version that cannot be written. A score that is too large for
    /// the format throws, and nothing is written.
    /// `vlv60` makes polyphonic voices monophonic, and `vlv80` may renumber the voice ids.
    int WriteStream(tStream& aStream, tVoiceListVersion aVersion, tVoiceListStreamingOptions aWriteOptions = {});
    /// Replaces the staves and adds the stored voices, so clear the score first. Damaged or newer data gives false or
    /// an exception, and what was read stays. `aHasUnknownData` is set, never cleared, when something was passed over.
    bool ReadStream(tStream& aStream, bool& aHasUnknownData);
    static tVoiceListVersion ByteToVoiceListVersion(std::uint8_t aByte);
    static std::uint8_t VoiceListVersionToByte(tVoiceListVersion aVersion);

    // Finding voices and notes

    tVoiceStaffPtr GetVoiceIndexVoice(int aIndex) const;
    std::shared_ptr<tVoiceEdit> GetVoiceIndexEditVoice(int aIndex) const;
    tVoiceStaffPtr GetVoiceNoteIndexVoice(tVoiceNoteIndex aIndex) const;
    std::shared_ptr<tVoiceEdit> GetVoiceNoteIndexEditVoice(tVoiceNoteIndex aIndex) const;
    tNotePtr GetVoiceNoteIndexNote(tVoiceNoteIndex aIndex) const;
    tNotePosition GetVoiceNoteIndexPosition(tVoiceNoteIndex aIndex) const;
    bool GetVoiceNoteIndexSelectedOption(tVoiceNoteIndex aIndex) const;
    /// Passes over harmony voices: their ids are never stored or copied, and may equal one that was.
    tVoiceStaffPtr GetVoiceFromVoiceId(int aVoiceId) const;

    tStaffVoiceArray RealVoices() const;
    tVoiceStaffPtr RealVoices(int aRealVoiceIndex) const;
    int RealVoiceIndex(int aRealVoiceIndex) const;
    int CountRealVoices(bool aIncludeChordVoices = true) const;
    /// Despite its name, the match with the highest index.
    tVoiceStaffPtr GetVisibleRealVoiceFirst(bool aIncludeChordVoices) const;
    tStaffVoiceArray VisibleItems() const;
    /// The indexes of the matching voices on a stave; -1 is any stave.
    std::vector<int> GetSpecificVoices(tSpecificVoiceProperty aProperty, int aStaveIndex = -1) const;
    std::vector<int> GetSubBarEnabledVoices(int aStaveIndex = -1) const;
    std::vector<int> GetVisibleVoices(int aStaveIndex = -1) const;
    /// The first voice on the stave that can be selected and, unless `aIncludeAnyVoiceRole`, is no accompaniment.
    tVoiceStaffPtr GetVoiceAtStave(int aStaveIndex, tVoiceClassID aIncludeChordVoiceTypes,
                                   bool aIncludeAnyVoiceRole) const;
    tVoiceStaffPtr LeadSheetVoice() const { return fLeadSheetVoice.lock(); }
    /// The voice whose tones the instruments are limited to. It need not be in the score, which does not keep it alive.
    std::shared_ptr<tVoiceBase> LimitedVoice() const { return fLimitedVoice.lock(); }
    void SetLimitedVoice(const std::shared_ptr<tVoiceBase>& aVoice) { fLimitedVoice = aVoice; }

    // Roles. Unless `CanHaveMultiVoiceEvaluation`, asking for a role takes it from all voices but one, with a warning.

    bool CanHaveMultiVoiceEvaluation() const { return fCanHaveMultiVoiceEvaluation; }
    void SetCanHaveMultiVoiceEvaluation(bool aValue);
    tStaffVoiceArray QuestionVoices() const { return GetRoleVoices(tVoiceRole::vrQuestion); }
    tStaffVoiceArray AnswerVoices() const { return GetRoleVoices(tVoiceRole::vrAnswer); }
    tStaffVoiceArray ResultVoices() const { return GetRoleVoices(tVoiceRole::vrResult); }
    tVoiceStaffPtr GetVoiceRoleFirst(tVoiceRole aVoiceRole) const;
    tVoiceStaffPtr QuestionVoiceFirst() const { return GetVoiceRoleFirst(tVoiceRole::vrQuestion); }
    tVoiceStaffPtr EvaluatedVoiceFirst() const { return GetVoiceRoleFirst(tVoiceRole::vrAnswer); }
    /// Null when the first answer voice cannot be edited.
    std::shared_ptr<tVoiceEdit> AnswerVoiceFirst() const;
    /// The selected voice if it is a question, else the first question.
    tVoiceStaffPtr QuestionVoiceSelected() const;
    virtual std::shared_ptr<tVoiceEdit> AnswerVoiceSelected() const { return AnswerVoiceFirst(); }
    bool EvaluatedVoiceIsChords() const;
    bool GetIsQuestionVoice(int aIndex) const;
    bool GetIsAnswerVoice(int aIndex) const { return GetIsVoiceRole(aIndex, tVoiceRole::vrAnswer); }
    bool GetIsResultVoice(int aIndex) const { return GetIsVoiceRole(aIndex, tVoiceRole::vrResult); }
    int CountVoices(tVoiceRoleSet aVoiceRoleSet) const;
    int CountVisibleVoices(tVoiceRoleSet aVoiceRoleSet) const;
    tStaffVoiceArray GetRolesVoices(tVoiceRoleSet aVoiceRoleSet) const;

    // Selection

    int SelectedVoiceIndex() const { return fSelectedVoiceIndex; }
    /// Also moves the key's tonic and `ToneRangeSub` to that voice.
    void SetSelectedVoiceIndex(int aIndex);
    tVoiceStaffPtr SelectedVoice() const;
    void SetSelectedVoice(const tVoiceStaff* aVoice) { SetSelectedVoiceIndex(IndexOf(aVoice)); }
    bool IsSelectedVoice(const tVoiceStaff* aVoice) const { return aVoice && aVoice == SelectedVoice().get(); }
    /// Counts only voices that can be selected, and answers the new index.
    int ShiftSelectedVoiceIndex(int aOffset, tVoiceClassID aIncludeChordVoiceTypes);
    static bool CanVoiceBeSelected(const tVoiceStaff& aVoice, tVoiceClassID aIncludeChordVoiceTypes);
    static bool SelectedVoiceEnabled(const tVoiceStaff* aVoice) { return aVoice && aVoice->SelectedVoiceEnabled(); }
    tVoiceNoteIndex SelectedVoiceSelectedItem() const;
    bool SoloSelectedVoiceEnabled() const;
    bool SoloSelectedVoice() const { return fSoloSelectedVoice; }
    void SetSoloSelectedVoice(bool aValue) { fSoloSelectedVoice = aValue; }

    // Tones

    /// The range of the exercise's tones.
    tPitchRangeFileV6 ToneRangeLimits() const { return fToneRangeLimits; }
    void SetToneRangeLimits(tPitchRangeFileV6 aRange) { fToneRangeLimits = aRange; }
    /// The range of the selected voice, or of its question.
    tPitchRangeFileV6 ToneRangeSub() const { return fToneRangeSub; }
    void SetToneRangeSub(tPitchRangeFileV6 aRange) { fToneRangeSub = aRange; }
    void ClearToneRanges();
    /// Puts the key's tonic in the octave of the voice's first tone.
    void SetKeyScaleRootMidiTone(const tVoiceStaff* aSourceVoice);

    // Playing

    bool Swing8th() const { return fSwing8th; }
    bool Swing16th() const { return fSwing16th; }
    void SetSwingOptions(bool aSwing8th, bool aSwing16th);
    void SetPlayChoice(tPlayMethodFileV6 aPlayChoice);
    /// Doubles the tempo of free time for an arpeggio, if the play type asks for that.
    void UpdateNoTimeTempo();
    /// Softens the other voices, so that the evaluated one stands out.
    void UpdateMidiAttackOffset(const tVoiceStaff* aEvaluatedVoice, bool aReduceAccompaniment);
    /// Softens the accompaniment and, in solo mode, all but the selected voice.
    void UpdateMidiAttackOffset(bool aReduceAccompaniment);
    int BarPlaying() const { return fBarPlaying; }
    void SetBarPlaying(int aBarNum) { fBarPlaying = aBarNum; }
    bool IsPlayingCountIn() const { return fIsPlayingCountIn; }
    void ShowCountIn(bool aIsPlayingCountIn) { fIsPlayingCountIn = aIsPlayingCountIn; }

    // Bars

    tNoteValue GetShortestNoteValue(bool aIncludeInvisibleVoices) const;
    /// Shows or hides the metre and the bar lines, and tells the sheet what note value to space for.
    void UpdateTimeSignatureSettings(bool aIncludeInvisibleVoices);
    bool HasIncompleteBars() const;
    /// Pads every voice with rests up to the end of the score's last bar.
    void SyncVoiceLengths();
    bool ShowPickupRests() const { return fShowPickupRests; }
    void SetShowPickupRests(bool aValue);
    bool ShowGrayedRests() const { return fShowGrayedRests; }
    void SetShowGrayedRests(bool aValue) { fShowGrayedRests = aValue; }

    // Excerpts that start or end inside a bar

    tAssignMode AssignMode() const { return fAssignMode; }
    void SetAssignMode(tAssignMode aValue) { fAssignMode = aValue; }
    bool HasSubBarPositions() const { return fHasSubBarPositions; }
    void SetHasSubBarPositions(bool aValue) { fHasSubBarPositions = aValue; }
    /// The first and the last note of the excerpt's exact range; either may be null.
    std::optional<tSubBarCursorNotes> GetSubBarCursorNotes(bool aIncludeInvisibleVoices) const;
    /// The latest position in the bar at which a note starts.
    int GetLastNotePositionInBar(int aBarNum, bool aIncludeInvisibleVoices, bool aIncludeChordVoices) const;

    // Staves

    /// Those that visible voices stand on.
    tStaveIndexSet GetStavesUsed() const;
    /// Replaces the staves by the used ones of `aStaves`, grand staves whole, and moves the voices along.
    void CreateStavesInUse(const tSystem& aStaves, tStaveIndexSet aStavesUsed);
    /// Gives the clef to the stave `aLockStave`, or to all for -1. The others, like `ctNoClef`, choose by their range.
    /// Grand staves are left alone. Needs `UpdateStavesContentsInfo`.
    void AutoSetClefOfStaves(tClefType aVocalRangeClef, int aLockStave = -1);
    /// Tells each stave what stands on it: its range, labels, tuplets and so on.
    void UpdateStavesContentsInfo(bool aIncludeInvisibleVoices);
    void SetAllAutoCalcNotesStave(bool aAutoCalcEnabled);
    static void ConvertToPercussive(const tStaffVoiceArray& aVoices);
    /// Keeps only the tones of the first pitched voice, in free time.
    void ConvertToPitchOnly();

    /// In an exercise, a voice without a role is then not offered at a stave.
    bool NewVoiceListMode() const { return fNewVoiceListMode; }
    void SetNewVoiceListMode(bool aValue) { fNewVoiceListMode = aValue; }

protected:
    void VoiceAdded(const tVoiceStaffPtr& aVoice) override;
    void VoiceRemoved(tVoiceStaff& aVoice) override;
    virtual bool OffersVoicesWithoutRole() const { return true; }
    /// Without what `SetSelectedVoiceIndex` does to the key and the tone range.
    void StoreSelectedVoiceIndex(int aIndex) { fSelectedVoiceIndex = aIndex; }

private:
    void Release(tVoiceStaff& aVoice) const;
    void CopyMusicalSettings(const tVoiceListStaff& aSource);
    void CopyDisplayState(const tVoiceListStaff& aSource);
    tGetVoiceFromVoiceIdCallback VoiceFinder() const;
    bool GetIsVoiceRole(int aIndex, tVoiceRole aVoiceRole) const;
    tStaffVoiceArray GetRoleVoices(tVoiceRole aVoiceRole) const;
    void CheckNonMultiVoiceRole(tVoiceRole aVoiceRole, int aIndex) const;
    tStaffVoiceArray VoicesToPad() const;
    tStaffVoiceArray SubBarVoices(bool aIncludeInvisibleVoices) const;

    tSheetParams fSheetParams;
    tKey fKey;
    tTimeSignature fTimeSignature;
    tPlayType fPlayType;
    tVoiceGenericItemList fGenericItemList;

    std::weak_ptr<tVoiceBase> fLimitedVoice;
    std::weak_ptr<tVoiceStaff> fLeadSheetVoice;
    int fSelectedVoiceIndex = 0;
    int fBarPlaying = -1;
    tPitchRangeFileV6 fToneRangeLimits;
    tPitchRangeFileV6 fToneRangeSub;
    tAssignMode fAssignMode = tAssignMode::amGrayed;

    bool fSwing8th = false;
    bool fSwing16th = false;
    bool fShowGrayedRests = true;
    bool fShowPickupRests = false;
    bool fIsPlayingCountIn = false;
    bool fHasSubBarPositions = false;
    bool fCanHaveMultiVoiceEvaluation = false;
    bool fNewVoiceListMode = false;
    bool fSoloSelectedVoice = false;
};

} // namespace velkora
