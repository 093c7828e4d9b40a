#pragma once

#include "foundation/core/EnumSet.h"
#include "library/scores/LibScore.h"
#include "music/notes/NotePosition.h"
#include "music/notes/NoteValue.h"
#include "score/voice/VoiceTypes.h"

#include <bitset>

namespace velkora {

/// What an exercise lets its references ask for.
enum class tScoreRefConfig : std::uint8_t {
    tsrcAccompanying,
    tsrcPitchEvaluation, ///< An evaluated voice must have pitch.
    tsrcMultiVoiceEvaluation,
    tsrcChordVoiceEvaluation,
    tsrcEditExisting ///< For the editor alone.
};
using tScoreRefConfigSet = tEnumSet<tScoreRefConfig>;

inline constexpr int cMaxScoreRefVoicesOnDisk = 16;
using tScoreRefVoices = std::bitset<cMaxScoreRefVoicesOnDisk>;

/// A range of a library score, with the voices that are evaluated and those that accompany.
///
/// It stores only the score's id; `tLessonScoreRefList::PopulateScores` attaches the score. A voice index counts the
/// score's real voices, the chord voice included. One outside 0..15 is reported, and reads as false.
class tLessonScoreReference {
public:
    /// The whole of no score.
    explicit tLessonScoreReference(tScoreRefConfigSet aConfig);
    /// The first two bars. The first voice of notes is evaluated, and the others accompany where they may.
    static std::shared_ptr<tLessonScoreReference> CreateFromScore(const tLibScorePtr& aScore,
                                                                  tScoreRefConfigSet aConfig);

    /// The configuration and `FirstIsSample` stay this reference's own.
    void Assign(const tLessonScoreReference& aSource);
    bool IsEqual(const tLessonScoreReference& aOther) const;

    tScoreRefConfigSet ScoreRefConfig() const { return fScoreRefConfig; }
    bool CanHaveAccompaniment() const;
    bool RequirePitchEvaluation() const;
    bool CanHaveMultiVoiceEvaluation() const;
    bool CanHaveChordVoiceEvaluation() const;

    // The score

    tScoreID ScoreID() const { return fScoreID; }
    /// Null until one is attached.
    const tLibScorePtr& Score() const { return fScore; }
    /// Leaves the id alone.
    void SetScore(tLibScorePtr aScore) { fScore = std::move(aScore); }
    /// Takes the id too. Warns when the title differs, unless told not to look.
    void ReplaceScore(const tLibScorePtr& aNewScore, bool aNoTitleCheck = false);
    /// After the score was edited: takes its new id, and evaluates voice 0 if the evaluated one is gone.
    void UpdateFromScore();
    /// 90 without a score.
    int Tempo() const;

    // The voices

    bool GetVoiceIsAccompanying(int aIndex) const;
    void SetVoiceIsAccompanying(int aIndex, bool aValue);
    bool GetVoiceIsEvaluated(int aIndex) const;
    /// Where only one voice may be evaluated, switch the old one off first.
    void SetVoiceIsEvaluated(int aIndex, bool aValue);
    bool GetVoiceIsIncluded(int aIndex) const;

    /// The first evaluated voice; -1 and null for none.
    int EvaluationVoiceIndex() const;
    tVoiceStaffPtr EvaluationVoice() const;
    /// Makes it the only one.
    void SetEvaluationVoiceIndex(int aIndex);

    tScoreRefVoices GetVoicesEvaluatedSet() const;
    int GetVoicesEvaluatedCount() const;
    bool HasMultiVoiceEvaluation() const { return GetVoicesEvaluatedCount() > 1; }
    /// Without those that are evaluated.
    tScoreRefVoices GetVoicesAccompanyingSet() const;
    /// Such as "Chords,2.".
    QString VoicesEvaluatedStr() const;
    QString VoicesAccompanyingStr() const;

    bool VoiceCanBeEvaluated(const tVoiceStaff* aVoice) const;
    bool VoiceCanBeEvaluated(int aIndex) const;
    int GetVoicesCanBeEvaluatedCount() const;

    // The range. A note that starts on its end still belongs to it. Two unset positions are the whole score.

    /// Just after reading, the ticks into the bar are unset until a score is attached.
    tNotePosition PositionStart() const { return Completed(fPositionStart); }
    tNotePosition PositionEnd() const { return Completed(fPositionEnd); }
    void SetPositionStart(const tNotePosition& aPosition) { fPositionStart.SetPosition(aPosition); }
    void SetPositionEnd(const tNotePosition& aPosition) { fPositionEnd.SetPosition(aPosition); }
    void SetPositionsFullScore();
    bool IsFullScore() const;
    /// Starts at the first bar's bar line. The end moves only when it lies after the last bar, to that bar's end.
    void RestrictToBars(int aFirstBar, int aLastBar);
    int BarCount() const { return fPositionEnd.BarNum() - fPositionStart.BarNum() + 1; }
    /// Whether the range starts or ends inside a bar.
    bool GetIsSubBarActive() const;
    /// "3-5", with a star at an end that lies inside its bar.
    QString PositionStartEndStr() const;

    /// Makes the list an excerpt of the score, in the list's assign mode, with the roles and staves of the voices.
    /// Does nothing without a score.
    void ApplyToVoicelist(tVoiceListStaff& aVoiceList) const;

    // The record

    /// False when it is cut short. Throws `eUnsupportedFeature` for voices that this reference cannot have.
    bool LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion);
    /// Answers the bytes written. Only the first eight voices are stored.
    int SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const;

    /// The single evaluated voice is then called "Sample".
    bool FirstIsSample = false;

private:
    /// The stored beats are 32nd notes, whatever the metre.
    static constexpr int cStoredBeatLength = cTicksPerQuarter / 8;

    tScoreRefVoices ExistingVoices() const;
    QString VoicesToStr(tScoreRefVoices aVoices) const;
    void KeepSingleEvaluatedVoice(int aIndex);
    void ApplyToVoice(int aIndex, tVoiceStaff& aVoice) const;
    tNotePosition Completed(tNotePosition aPosition) const;
    int BarLength() const;

    bool LoadRefV6(tStream& aStream);
    bool LoadRefV7(tStream& aStream);
    int SaveRefV6(tStream& aStream) const;
    int SaveRefV7(tStream& aStream) const;
    std::uint8_t StoredVoicesIncluded() const;
    void SetStoredVoicesIncluded(tScoreRefVoices aIncluded);
    std::uint8_t StoredBeat(const tNotePosition& aPosition, bool aIsEnd) const;

    tScoreRefConfigSet fScoreRefConfig;
    tScoreID fScoreID = 0;
    tLibScorePtr fScore;
    tNotePosition fPositionStart;
    tNotePosition fPositionEnd;
    tScoreRefVoices fVoicesAccompanying;
    tScoreRefVoices fVoicesEvaluated;
};

using tLessonScoreReferencePtr = std::shared_ptr<tLessonScoreReference>;

} // namespace velkora
