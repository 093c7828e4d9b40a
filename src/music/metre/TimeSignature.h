#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NotePosition.h"
#include "music/notes/NoteValue.h"

#include <QString>

#include <vector>

namespace velkora {

class tNote;
struct tTimeSignatureData;

/// A metre, and how its bar divides into beats and beat groups. Lengths are in ticks, and positions in ticks from
/// any bar line. A new object is in free time; one that is `tsNotSet` measures as 4/4.
class tTimeSignature {
public:
    tTimeSignature() = default;
    explicit tTimeSignature(tTimeSignatureIndex aIndex) { SetTimeSignatureIndex(aIndex); }
    void Assign(const tTimeSignature& aTimeSignature) { *this = aTimeSignature; }

    tTimeSignatureIndex Index() const { return fTimeSignatureIndex; }
    void SetTimeSignatureIndex(tTimeSignatureIndex aIndex);
    /// False in free time.
    bool HasRhythm() const { return fTimeSignatureIndex != tTimeSignatureIndex::tsNoTime; }
    /// Whether the bar halves all the way down, so that no span needs a dotted value.
    bool IsEven() const;
    /// "3/4"; free time is "-".
    static QString ToStr(tTimeSignatureIndex aTimeSignature);
    static QString ToStr(int aBeatUp, int aBeatDown);

    // Bars and beats

    int BeatsInBar() const;
    int BeatNoteNumber() const; ///< The lower number.
    static int BeatNoteNumber(tNoteValue aNoteValue);
    tNoteValue BeatNoteValue() const;
    int BeatLength() const;
    int BarLength() const;
    /// In milliseconds, at a tempo in quarter notes per minute.
    int BarLengthAtTempo(int aTempoQPM) const;

    int GetBarNum(int aPosition) const;
    tNotePosition GetNotePosition(int aPosition) const;
    bool IsBeginningOfBar(int aPosition) const;
    bool IsBeginningOfBeat(int aPosition) const;
    int GetEmptySpaceInBar(int aPosition) const;
    /// A fraction, from 0 to below 1.
    float PercentOfBar(int aPosition) const;
    /// Beats count from 0.
    bool IsFirstBeatOfBar(int aBeat) const;
    bool IsLastBeatOfBar(int aBeat) const;

    // Beat groups

    int GroupCount() const;
    /// An empty group past the last.
    tTimeSignatureGroup GetGroups(int aIndex) const;
    /// 0 past the last group, and -1 while the metre is not set.
    int GetGroupLength(int aIndex) const;
    /// A position on a boundary belongs to the group that starts there.
    int GetCurrentGroup(int aPosition) const;
    int GetCurrentGroupLength(int aPosition) const;
    int GetPositionInGroup(int aPosition) const;
    int GetEmptySpaceInGroup(int aPosition) const;
    bool IsBeginningOfGroup(int aPosition) const;
    bool IsBeginningOfSubGroup(int aPosition) const;

    // Beams

    /// Whether a note's partial beam points right: it points away from the stronger of the note's two ends.
    bool GetNoteRsnip(int aPositionBefore, int aPositionAfter) const;
    /// Whether four notes fill half a bar evenly, so that one beam may join their two beats. Any may be null.
    bool AllowSkipGroupShift(const tNote* aPrevNote, const tNote* aNote, const tNote* aNextNote,
                             const tNote* aNextNextNote) const;

    // Metronome

    /// What a wish comes to in this metre: `mcFirstBeat`, `mcCompound` or `mcAll`.
    tMetronomeClickTypeFileV6 GetEffectiveClickType(tMetronomeClickTypeFileV6 aClickType) const;
    bool IsBeatOnClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const;
    bool IsBeatOnLastClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const;
    int GetClickCount(tMetronomeClickTypeFileV6 aClickType) const;
    int GetClickBeats(int aClickIndex, tMetronomeClickTypeFileV6 aClickType) const;
    int GetClickLengths(int aClickIndex, tMetronomeClickTypeFileV6 aClickType) const;

    // Tempo, and the lengths of what is played before a question

    /// The note value that the tempo counts.
    tNoteValue GetTempoBaseBeat() const { return HasRhythm() ? BeatNoteValue() : fNoTimeTempoBaseBeat; }
    tNoteValue NoTimeTempoBaseBeat() const { return fNoTimeTempoBaseBeat; }
    /// In free time the tempo counts half notes, or whole notes when it is double.
    void SetNoTimeTempoIsDouble(bool aIsDouble);
    /// Stretches a length so that it lasts as long at the double tempo of free time. -1 stays -1.
    int GetNoteLength(int aNoteLength) const;
    int GetTonicToneLength(tTimesignTonictoneValueIndex aValueIndex) const;
    /// The lengths with which a scale fills whole bars, and then that of the pause after it.
    std::vector<int> GetScaleToneLengths(int aToneCount) const;
    /// The nine lengths of five tones up and down again, and then that of the pause after them.
    std::vector<int> GetScale5ToneLengths(int aToneCount) const;

private:
    struct tPlaceInGroup {
        int Group, Offset, Length;
    };

    const tTimeSignatureData& Data() const;
    tPlaceInGroup Locate(int aPosition) const;
    bool ClicksInGroups(tMetronomeClickTypeFileV6 aClickType) const;

    tTimeSignatureIndex fTimeSignatureIndex = tTimeSignatureIndex::tsNoTime;
    tNoteValue fNoTimeTempoBaseBeat = tNoteValue::nvHalf;
};

} // namespace velkora
