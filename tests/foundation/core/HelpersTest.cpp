/*
 * Exercises the small value helpers: rounding and division, enum sets and names, rectangles,
 * checked list access, a ring buffer, random numbers, exercise types and pitch conversion. The
 * tests share no fixture and concentrate on limits, such as halves, negative values, bad indexes
 * and values outside an enum.
 */
#include "foundation/core/CircularBuffer.h"
#include "foundation/core/EnumSet.h"
#include "foundation/core/Geometry.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "foundation/types/ExerciseType.h"
#include "foundation/types/PitchData.h"
#include "foundation/types/Versions.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tExerciseID;

TEST(Numbers, RoundsHalvesToEvenAndSaturates)
{
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond int stop at its
    // limits and NAN gives 0.
    const struct {
        double Value;
        int Rounded;
    } cCases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-2.6, -3}, {1e30, INT_MAX}, {-1e30, INT_MIN}, {NAN, 0}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(Round(lCase.Value), lCase.Rounded) << lCase.Value;
    // 0.1 times 2^32 is 429496729.6, which is rounded up and not cut off.
    EXPECT_EQ(DoubleToFixed32(0.1), 429496730);
}

TEST(Numbers, DividesNegativeValuesDownwards)
{
    // For -25 the quotient is -3 and the remainder 11, as -36 + 11 = -25. The built-in operators
    // would give -2 and -1, and a negative remainder is no use as an index.
    for (int lValue = -25; lValue <= 25; ++lValue) {
        EXPECT_TRUE(InRange(Mod(lValue, 12), 0, 11));
        EXPECT_EQ(FloorDiv(lValue, 12) * 12 + Mod(lValue, 12), lValue);
    }
}

TEST(EnumSet, CombinesAndIteratesInOrder)
{
    const tExerciseSet lSet =
        (tExerciseSet::Range(excChordId, excIntvalComp) - tExerciseSet{excIntvalId}) | tExerciseSet{excMelodyImit};
    EXPECT_THAT(std::vector(lSet.begin(), lSet.end()), ElementsAre(excChordId, excIntvalComp, excMelodyImit));
    // 0x400A has bits 1, 3 and 14 set, one for each member.
    EXPECT_EQ(lSet.Bits(), 0x400A);
    // On processors that wrap shift counts, 65 would land on bit 1, which is set here, so the
    // range has to be checked before the shift.
    EXPECT_FALSE(lSet.Contains(static_cast<tExerciseID>(65)));
    EXPECT_EQ(cAllExercises.Count(), 14);
}

TEST(EnumNames, MatchOnlyWholeNames)
{
    using enum tCloudApiVersion;
    // The second argument is the answer when nothing matches: "1.20" begins with a valid name but
    // is not one.
    EXPECT_EQ(StrToCloudApiVersion("1.2", cavNotSet), cavApi12);
    EXPECT_EQ(StrToCloudApiVersion("1.20", cavDetect), cavDetect);
    EXPECT_EQ(StrToCloudApiVersion("", cavApi11), cavApi11);
    EXPECT_EQ(cExerciseShortNames.Find("melodyimit", Qt::CaseInsensitive), excMelodyImit);
    EXPECT_EQ(cExerciseShortNames.Name(static_cast<tExerciseID>(99)), "");
}

TEST(Rect, ExcludesItsRightAndBottomEdges)
{
    constexpr tRect cRect{0, 0, 10, 10};
    EXPECT_TRUE(cRect.Contains({9, 9}));
    EXPECT_FALSE(cRect.Contains({10, 9}));
    // The moved rectangle begins at 10, exactly where the first one ends, and touching is not
    // overlapping.
    EXPECT_FALSE(cRect.Intersects(cRect.Translated(10, 0)));
    // An empty rectangle adds nothing to a union; otherwise the result would stretch to the
    // origin.
    EXPECT_EQ(tRect().United({5, 5, 8, 8}), (tRect{5, 5, 8, 8}));
    // QRect::right() lies one less than left plus width, so the conversion must allow for the edge
    // that tRect excludes.
    EXPECT_EQ(tRect::FromQRect(cRect.ToQRect()), cRect);
}

TEST(Lists, ThrowForABadIndex)
{
    std::vector lList{1, 2};
    // An index equal to the size is valid for inserting and appends, but is out of range for
    // reading and taking.
    InsertAt(lList, 2, 3);
    EXPECT_EQ(TakeAt(lList, 0), 1);
    EXPECT_THAT(lList, ElementsAre(2, 3));
    EXPECT_THROW(At(lList, -1), tException);
    EXPECT_THROW(TakeAt(lList, 2), tException);
    EXPECT_THROW(InsertAt(lList, 3, 0), tException);
}

TEST(CircularBuffer, KeepsTheLatestItemsOldestFirst)
{
    // With room for three, the fourth item pushes out 'A', and index 0 moves on to 'B'.
    tCircularBuffer<char> lBuffer(3);
    for (const char lItem : {'A', 'B', 'C', 'D'})
        lBuffer.Add(lItem);
    EXPECT_EQ((std::string{lBuffer.First(), lBuffer[1], lBuffer.Last()}), "BCD");
    EXPECT_THROW(lBuffer[3], tException);
    lBuffer.Clear();
    EXPECT_THROW(lBuffer.First(), tException);
}

TEST(Random, RepeatsForASeedAndReachesBothBounds)
{
    const auto lDraw = [](std::uint32_t aSeed) {
        // Seeding before each series makes it repeatable, so the checks on the bounds below give
        // the same result on every run.
        SeedRandom(aSeed);
        std::vector<int> lNumbers(100);
        std::ranges::generate(lNumbers, [] { return RandomBetween(-1, 2); });
        return lNumbers;
    };
    EXPECT_EQ(lDraw(1), lDraw(1));
    EXPECT_NE(lDraw(1), lDraw(2));
    EXPECT_EQ(std::ranges::min(lDraw(1)), -1);
    EXPECT_EQ(std::ranges::max(lDraw(1)), 2);
    EXPECT_EQ(Random(0), 0);
}

TEST(ExerciseType, MapsBackToItsKind)
{
    constexpr tExerciseSet cFromScores{excRhythmImit, excRhythmRead, excRhythmCorr, excRhythmDict,
                                       excMelodyDict, excMelodyRead, excMelodyImit};
    for (const tExerciseID lKind : cAllExercises) {
        EXPECT_EQ(ExerciseTypeToId(ExerciseIdToType(lKind)), lKind);
        // With a library score as its source, a kind outside cFromScores yields a type that maps
        // back to excNone.
        EXPECT_EQ(ExerciseTypeToId(ExerciseIdToType(lKind, tExSourceMaterial::esmLibScore)),
                  cFromScores.Contains(lKind) ? lKind : excNone);
    }
    EXPECT_EQ(ExerciseTypeToId(ExerciseIdToType(excMelodyDict, tExSourceMaterial::esmGenRhythm)), excNone);
    EXPECT_EQ(ExerciseTypeToId({}), excNone);
}

TEST(PitchData, FindsTheNearestToneAndItsCents)
{
    // 453.5 Hz lies 52 cents above tone 69, so tone 70 is nearer, at -48. 9 Hz and 12500 Hz would
    // fall near tones 2 and 127 but answer -1, so the accepted range is narrower than MIDI's.
    const struct {
        float Frequency;
        int Tone, Cents;
    } cCases[] = {{440, 69, 0}, {445, 69, 20}, {430, 69, -40}, {453.5, 70, -48}, {9, -1, 0}, {12500, -1, 0}};
    for (const auto& lCase : cCases) {
        const auto [lTone, lCents] = tPitchData::FreqToMidi(lCase.Frequency, 440);
        EXPECT_EQ(lTone, lCase.Tone) << lCase.Frequency;
        EXPECT_EQ(lCents, lCase.Cents) << lCase.Frequency;
    }
    EXPECT_NEAR(tPitchData::MidiToFreq(60, 440), 261.63, 0.01);
}

} // namespace
} // namespace velkora
