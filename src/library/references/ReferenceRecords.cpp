// A score reference as a record of 14 bytes (version 6) or 18 bytes (version 7).

#include "library/references/LessonScoreReference.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/records/AddValueTag.h"

#include <bit>

namespace velkora {
namespace {

using enum tLessonVersion;

/// The record of version 7 has room for sixteen voices, but every reader refuses more than these.
constexpr tScoreRefVoices cStoredVoices = 0xFF;

// Versions above lv63 use the 18-byte record, so this answer means something only once
// `CheckVersion` has accepted the version.
bool IsVersion6(tLessonVersion aVersion)
{
    return InRange(aVersion, lv60, lv63);
}

// Reports a version outside lv60 to lv72. Load and save then give up before the stream is touched.
bool CheckVersion(tLessonVersion aVersion, const char* aCaller)
{
    return Check(InRange(aVersion, lv60, lv72), "_WARNINTERNAL_tLessonScoreReference.%s: Unsupported lesson version",
                 aCaller);
}

// `Fields` sets the order on disk: 8 + 1 + 1 + 2 + 2 = 14 bytes. Reordering that tuple changes the
// format; reordering the members alone does not.
struct tLessonSongReferenceFileV6 {
    tScoreID SongUniqueID = 0;
    std::uint8_t VoicesIncluded = 0;
    std::uint8_t EvaluationVoice = 0; ///< 255 for none.
    std::int16_t FromBar = 0;
    std::int16_t ToBar = 0;

    auto Fields() { return std::tie(SongUniqueID, VoicesIncluded, EvaluationVoice, FromBar, ToBar); }
};

// Both voice fields are bit masks, with bit 0 for voice 0: 5 means voices 0 and 2. `Fields` again
// fixes the stored order, 8 + 4 × 2 + 2 × 1 = 18 bytes.
struct tLessonSongReferenceFileV7 {
    tScoreID SongUniqueID = 0;
    std::uint16_t VoicesIncluded = 0;
    std::uint16_t VoicesEvaluated = 0;
    std::int16_t FromBar = 0;
    std::int16_t ToBar = 0;
    std::uint8_t FromBeat = 0;
    std::uint8_t ToBeat = 0; ///< 0 is the end of the bar, and 255 its start.

    auto Fields() { return std::tie(SongUniqueID, VoicesIncluded, VoicesEvaluated, FromBar, ToBar, FromBeat, ToBeat); }
};

// `Fields` ties references to the members, so the stream fills the record itself. Going field by
// field keeps struct padding out of the format.
bool ReadRecord(tStream& aStream, auto& aRecord)
{
    return std::apply([&](auto&... aFields) { return OSStreamRead(aStream, aFields...); }, aRecord.Fields());
}

// Takes the record by value because `Fields` is not const and the callers pass temporaries.
int WriteRecord(tStream& aStream, auto aRecord)
{
    return std::apply([&](auto... aFields) { return OSStreamWrite(aStream, aFields...); }, aRecord.Fields());
}

} // namespace

bool tLessonScoreReference::LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    if (!CheckVersion(aLessonVersion, "LoadFromStream"))
        return false;
    return IsVersion6(aLessonVersion) ? LoadRefV6(aStream) : LoadRefV7(aStream);
}

int tLessonScoreReference::SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const
{
    if (!CheckVersion(aLessonVersion, "SaveToStream"))
        return 0;
    return IsVersion6(aLessonVersion) ? SaveRefV6(aStream) : SaveRefV7(aStream);
}

// Nothing is assigned until the whole record has been read, so a short stream leaves the reference
// as it was.
bool tLessonScoreReference::LoadRefV6(tStream& aStream)
{
    tLessonSongReferenceFileV6 lRecord;
    if (!ReadRecord(aStream, lRecord))
        return false;

    fScoreID = lRecord.SongUniqueID;
    // An index of 255 is refused by `SetEvaluationVoiceIndex`, which then changes nothing. Without
    // this reset the voices evaluated before loading would survive.
    fVoicesEvaluated.reset();
    SetEvaluationVoiceIndex(lRecord.EvaluationVoice);
    // Must follow the evaluated voice, which is subtracted here. With evaluation voice 0 and an
    // included mask of 3, only voice 1 accompanies.
    SetStoredVoicesIncluded(lRecord.VoicesIncluded);
    // Version 6 knows whole bars only, so both ends pass beat 0, which for the end means the end
    // of its bar.
    fPositionStart.ScoreRefSetBeatPosition(lRecord.FromBar, 0, false);
    fPositionEnd.ScoreRefSetBeatPosition(lRecord.ToBar, 0, true);
    return true;
}

bool tLessonScoreReference::LoadRefV7(tStream& aStream)
{
    tLessonSongReferenceFileV7 lRecord;
    if (!ReadRecord(aStream, lRecord))
        return false;
    // The three refusals come before the first assignment, so an exception leaves this reference
    // unchanged. A mask of 0x100, the ninth voice alone, is already refused.
    if (lRecord.VoicesIncluded > cStoredVoices.to_ulong())
        throw eUnsupportedFeature("Score Ref: Unsupported feature: VoicesIncluded > 8");
    if (lRecord.VoicesEvaluated > cStoredVoices.to_ulong())
        throw eUnsupportedFeature("Score Ref: Unsupported feature:VoicesEvaluated > 8 ");
    if (!CanHaveMultiVoiceEvaluation() && std::popcount(lRecord.VoicesEvaluated) > 1)
        throw eUnsupportedFeature("Score Ref: Unsupported feature: More than one EvaluationVoice");

    fScoreID = lRecord.SongUniqueID;
    fVoicesEvaluated = lRecord.VoicesEvaluated;
    SetStoredVoicesIncluded(lRecord.VoicesIncluded);
    // Where one voice at most may be evaluated, an empty mask falls back to voice 0. With
    // multi-voice evaluation an empty mask is a valid choice and stays empty.
    if (fVoicesEvaluated.none() && !CanHaveMultiVoiceEvaluation())
        SetEvaluationVoiceIndex(0);
    fPositionStart.ScoreRefSetBeatPosition(lRecord.FromBar, lRecord.FromBeat, false);
    fPositionEnd.ScoreRefSetBeatPosition(lRecord.ToBar, lRecord.ToBeat, true);
    return true;
}

// With no evaluated voice the index is -1, which the cast turns into 255, the record's mark for
// none. Ticks inside the bars are not stored.
int tLessonScoreReference::SaveRefV6(tStream& aStream) const
{
    return WriteRecord(aStream, tLessonSongReferenceFileV6{
                                    .SongUniqueID = fScoreID,
                                    .VoicesIncluded = StoredVoicesIncluded(),
                                    .EvaluationVoice = static_cast<std::uint8_t>(EvaluationVoiceIndex()),
                                    .FromBar = static_cast<std::int16_t>(fPositionStart.BarNum()),
                                    .ToBar = static_cast<std::int16_t>(fPositionEnd.BarNum()),
                                });
}

int tLessonScoreReference::SaveRefV7(tStream& aStream) const
{
    // Starts from the voices known to exist, so a bit beyond the voices of a decoded score is not
    // written.
    const tScoreRefVoices lEvaluated = GetVoicesEvaluatedSet() & cStoredVoices;
    return WriteRecord(aStream, tLessonSongReferenceFileV7{
                                    .SongUniqueID = fScoreID,
                                    .VoicesIncluded = StoredVoicesIncluded(),
                                    .VoicesEvaluated = static_cast<std::uint16_t>(lEvaluated.to_ulong()),
                                    .FromBar = static_cast<std::int16_t>(fPositionStart.BarNum()),
                                    .ToBar = static_cast<std::int16_t>(fPositionEnd.BarNum()),
                                    .FromBeat = StoredBeat(PositionStart(), false),
                                    .ToBeat = StoredBeat(PositionEnd(), true),
                                });
}

// The accompanying voices and the first evaluated one.
std::uint8_t tLessonScoreReference::StoredVoicesIncluded() const
{
    // The record's included mask also covers the evaluated voice, which `SetStoredVoicesIncluded`
    // takes out again. With voice 0 evaluated and voice 2 accompanying, it is 1 + 4 = 5.
    tScoreRefVoices lIncluded = fVoicesAccompanying;
    if (const int lEvaluated = EvaluationVoiceIndex(); lEvaluated >= 0)
        lIncluded.set(lEvaluated);
    return static_cast<std::uint8_t>((lIncluded & cStoredVoices).to_ulong());
}

// Reads `fVoicesEvaluated`, so the loaders set that first. A configuration without accompaniment
// drops the stored voices silently instead of refusing the record.
void tLessonScoreReference::SetStoredVoicesIncluded(tScoreRefVoices aIncluded)
{
    fVoicesAccompanying = CanHaveAccompaniment() ? aIncluded & ~fVoicesEvaluated : tScoreRefVoices();
}

// Needs a position whose ticks into the bar are complete, which is why the caller passes
// `PositionStart()` and `PositionEnd()` and not the fields.
std::uint8_t tLessonScoreReference::StoredBeat(const tNotePosition& aPosition, bool aIsEnd) const
{
    const int lBeat =
        tNotePosition::ScoreRefPositionInBarToBeatInBar(aPosition, cStoredBeatLength, aIsEnd, BarLength());
    const auto lStored = static_cast<std::uint8_t>(lBeat);
    // The cast keeps only the low byte, so comparing it with the original finds a beat that does
    // not fit. A beat of 300 would be stored as 44, and is reported.
    Check(lBeat == lStored,
          "_WARNINTERNAL_tLessonScoreReference.GetAsRefV7: %s:%d (%d %.2x) out of range PositionInBar:%d lBarLength:%d",
          aIsEnd ? "_ToBeat" : "_FromBeat", lBeat, lStored, lBeat, aPosition.PositionInBar(), BarLength());
    return lStored;
}

} // namespace velkora
