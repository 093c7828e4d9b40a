/*
 * Checks chord definitions and the variants made from them: scale detection, symmetry, conversion
 * to fixed-size records, hashing, and inversions in closed and open voicing. Chord builds a
 * definition from semitone offsets and a root. Variants passes such a chord through its static
 * record into tVariantChord, sets the voicing and collects the tones of each variant. The expected
 * values are therefore plain lists of tones, and the last test checks longer chords by count and
 * by general rules instead.
 */
#include "music/tones/ChordDefinition.h"

#include "music/tones/VariantChord.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

#include <set>

namespace velkora {
namespace {

using enum tChordQuality;
using enum tChordVoicingFileV6;
using tTones = std::vector<int>;

tChordDefinitionBase Chord(const tTones& aTones, int aRoot = 0)
{
    tChordDefinitionBase lChord;
    for (const int lTone : aTones)
        lChord.Tones().push_back({static_cast<int8_t>(aRoot + lTone)});
    return lChord;
}

std::vector<tTones> Variants(const tTones& aTones, tChordVoicingFileV6 aVoicing)
{
    tVariantChord lChord;
    // The chord is built on middle C, yet the variants come out relative to the root, so C major
    // reads 0, 4, 7.
    lChord.UpdateFromToneDefinition(Chord(aTones, cMiddleC).AsChordDefinitionStatic());
    lChord.SetChordVoicing(aVoicing);
    std::vector<tTones> lVariants(lChord.VariantCount());
    for (int lIndex = 0; lIndex < lChord.VariantCount(); ++lIndex)
        for (const tBasicNote& lTone : lChord.GetChordVariant(lIndex).Tones())
            lVariants[lIndex].push_back(lTone.Tone);
    return lVariants;
}

TEST(ChordDefinition, TellsMajorFromMinor)
{
    using enum tScaleMode;
    // Four chords on the degrees 0, 2, 7 and 0; the fourth value of each entry is its quality, and
    // the chord on 7 is major in either mode.
    const auto lProgression = [](tChordQuality aFirst, tChordQuality aSecond, tChordQuality aLast) {
        return tChordDefinitionBase({{0, 0, 0, aFirst}, {2, 0, 0, aSecond}, {7, 0, 0, cqMaj}, {0, 0, 0, aLast}});
    };
    EXPECT_EQ(Chord({0, 2, 4, 5, 7, 9, 11}).DetectScale(), scmMajor);
    EXPECT_EQ(Chord({0, 2, 3, 5, 7, 8, 10}).DetectScale(), scmMinor);
    // Three bare tones without a quality are not enough to leave the default of major, even with a
    // minor third.
    EXPECT_EQ(Chord({0, 3, 7}).DetectScale(), scmMajor);
    EXPECT_EQ(lProgression(cqMaj, cqMi7, cqMaj).DetectScale(), scmMajor);
    EXPECT_EQ(lProgression(cqMi, cqMi7b5, cqMi).DetectScale(), scmMinor);
    // One major tonic at the start stands against one minor tonic at the end, and the end decides.
    EXPECT_EQ(lProgression(cqMaj, cq7, cqMi).DetectScale(), scmMinor) << "the final tonic counts twice";
}

TEST(ChordDefinition, OnlyEvenDivisionsOfTheOctaveAreSymmetric)
{
    // The step times the number of tones must make 12: 4 * 3 for 4, 8, 12. The whole-tone run 0,
    // 2, 4, 6, 8 has equal steps, but 5 * 2 is only 10.
    const std::pair<tTones, bool> cCases[] = {
        {{0, 3, 6, 9}, true}, {{4, 8, 12}, true}, {{0, 4, 7}, false}, {{0, 2, 4, 6, 8}, false}, {{}, false}};
    for (const auto& [lTones, lIsSymmetric] : cCases)
        EXPECT_EQ(Chord(lTones, 61).AsChordDefinitionStatic().IsSymmetricChordInversion(), lIsSymmetric)
            << testing::PrintToString(lTones);
}

TEST(ChordDefinition, RecordsTakeOnlyWhatFits)
{
    const tChordDefinitionBase lLong = Chord(tTones(20, 64));
    EXPECT_EQ(lLong.AsChordDefinitionStatic().TonesCount, 13);

    tMemoryStream lStream;
    // The file record holds 12 tones of four bytes and a final count byte, 49 in all. Its last
    // five bytes are therefore the twelfth tone, 0x40 = 64, and the count 0x0c. The static record
    // has room for 13.
    EXPECT_EQ(lLong.AsChordItemFileV6().WriteStream(lStream), 49);
    EXPECT_EQ(lStream.data().last(5).toHex(' '), "40 00 00 00 0c");

    QByteArray lDamaged = lStream.data();
    // Byte 3 is the quality of the first tone, and byte 48 is the count, now far above 12. Reading
    // the stream still succeeds; the repair happens on conversion.
    lDamaged[3] = 99;
    lDamaged[48] = 127;
    tMemoryStream lDamagedStream(lDamaged);
    tChordItemFileV6 lItem;
    ASSERT_TRUE(lItem.ReadStream(lDamagedStream));
    tChordDefinitionBase lRead;
    test::ExpectReport("ChordQualityFromV6");
    lRead.SetAsChordItemFileV6(lItem);
    // The bad quality was reported and replaced by the default, and the count was cut to 12, so
    // the result equals a clean chord of twelve tones.
    EXPECT_TRUE(lRead.IsEqual(Chord(tTones(12, 64))));

    lRead.SetAsChordDefinitionStatic({.TonesCount = 255});
    EXPECT_EQ(lRead.TonesCount(), 13);
}

TEST(ChordDefinition, TheHashFollowsTonesAndSpelling)
{
    tChordDefinitionBase lChord = Chord({62, 66, 69});
    // Moves the whole chord so that its first tone becomes 60: 62, 66, 69 turns into 60, 64, 67.
    lChord.TransposeToTone(60);
    EXPECT_EQ(lChord.GetHashOfTones(), Chord({60, 64, 67}).GetHashOfTones());
    // The pitch stays the same and only the spelling differs, which must be enough to change the
    // hash.
    lChord.Tones()[1].Accidental = 1;
    EXPECT_NE(lChord.GetHashOfTones(), Chord({60, 64, 67}).GetHashOfTones());
    EXPECT_EQ(Chord({}).GetHashOfTones(), 0U);
}

TEST(VariantChord, InvertsAndSpreads)
{
    // The first variant of each case is also the input, so variant 0 must be the chord as given.
    // Closed inversions lift the lowest tone by octaves, but the last one of a seventh chord
    // lowers the 10 to -2 instead. A chord of two or eight tones keeps its single form.
    const struct {
        tChordVoicingFileV6 Voicing;
        std::vector<tTones> Variants;
    } cCases[] = {{cvClosed, {{0, 4, 7}, {4, 7, 12}, {7, 12, 16}}},
                  {cvClosed, {{0, 4, 7, 10}, {4, 7, 10, 12}, {7, 10, 12, 16}, {-2, 0, 4, 7}}},
                  {cvClosed, {{0, 4, 7, 10, 14}, {0, 7, 10, 14, 16}, {0, 10, 14, 16, 19}, {-12, 2, 4, 7, 10}}},
                  {cvOpen, {{0, 4, 7}, {0, 7, 16}, {4, 12, 19}, {7, 16, 24}}},
                  {cvRoot, {{0, 4, 7}}},
                  {cvOpen, {{0, 7}}},
                  {cvClosed, {{0, 2, 4, 5, 7, 9, 11, 12}}}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(Variants(lCase.Variants.front(), lCase.Voicing), lCase.Variants);
}

TEST(VariantChord, EveryVariantRisesAndIsTheSameChord)
{
    const auto lPitchClasses = [](const tTones& aTones) {
        // A multiset keeps duplicates, so a doubled or lost tone shows. PitchClass must map
        // negative tones as well: -2 and 10 are the same class.
        std::multiset<int> lClasses;
        for (const int lTone : aTones)
            lClasses.insert(PitchClass(lTone));
        return lClasses;
    };
    // Each case takes the first tones of this chord, from the triad up to all seven.
    const tTones lThirteenth = {0, 4, 7, 10, 14, 17, 21};
    const struct {
        int Tones;
        size_t Closed, Open;
    } cCounts[] = {{3, 3, 4}, {4, 4, 21}, {5, 4, 21}, {6, 5, 116}, {7, 6, 116}};
    for (const auto& lCount : cCounts) {
        const tTones lChord(lThirteenth.begin(), lThirteenth.begin() + lCount.Tones);
        for (const auto lVoicing : {cvClosed, cvOpen}) {
            const auto lVariants = Variants(lChord, lVoicing);
            EXPECT_EQ(lVariants.size(), lVoicing == cvClosed ? lCount.Closed : lCount.Open);
            for (const tTones& lVariant : lVariants) {
                // Equal neighbours would pass here; only a falling step fails.
                EXPECT_TRUE(std::ranges::is_sorted(lVariant)) << testing::PrintToString(lVariant);
                EXPECT_EQ(lPitchClasses(lVariant), lPitchClasses(lChord));
            }
        }
    }
}

} // namespace
} // namespace velkora
