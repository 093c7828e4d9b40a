/*
 * Exercises what is recorded while someone plays, claps or sings: the stored form of claps and
 * pitch items, and the detector that decides when a sung pitch is steady. The list's options
 * decide which fields a record has and how wide they are, so reading needs the same options as
 * writing. Records are compared as hex text, and reading one must consume exactly its bytes. The
 * detector is fed with frequencies turned into readings.
 */
#include "music/realtime/Clap.h"
#include "music/realtime/StablePitchDetect.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tClapListStreamOption;
using enum tPitchListStreamOptionV8;
using enum tPitchItemOption;

// Returns the record as hex text, after checking that the size reported by the item matches the
// bytes in the stream.
template <class tItem, class tOptions>
QByteArray Write(const tItem& aItem, tOptions aOptions)
{
    tMemoryStream lStream;
    const int lSize = aItem.WriteStream(lStream, aOptions);
    EXPECT_EQ(lSize, lStream.size());
    return lStream.data().toHex(' ');
}

/// Reads a record to its very end, after making sure that it does not read without its last byte.
template <class tItem, class... tArguments>
tItem Read(const QByteArray& aHex, tArguments&&... aArguments)
{
    tMemoryStream lCut(QByteArray::fromHex(aHex).chopped(1));
    // The arguments are used for two reads, so they are passed on as they are and not forwarded.
    EXPECT_FALSE(tItem().ReadStream(lCut, aArguments...));

    tItem lItem;
    tMemoryStream lStream(QByteArray::fromHex(aHex));
    EXPECT_TRUE(lItem.ReadStream(lStream, aArguments...) && lStream.atEnd()) << aHex.data();
    return lItem;
}

/// A frequency of 0 stands for silence.
tArrayOfPitchData Readings(const std::vector<float>& aFrequencies)
{
    // The tone is derived with A at 440, and the trigger counts as open for any frequency above 0.
    tArrayOfPitchData lReadings;
    for (const float lFrequency : aFrequencies)
        lReadings.push_back({.Tone = tPitchData::FreqToMidi(lFrequency, 440).Tone,
                             .Frequency = lFrequency,
                             .TriggerIsOpen = lFrequency > 0});
    return lReadings;
}

TEST(Clap, RoundTripsWithTheFieldsOfItsList)
{
    tClap lClap(1500, 0, 0, 90, tAnswerInputMethod::aipMidi);
    lClap.SetEndOffset(1800, 120);
    lClap.SetEvaluation(3, tQuestionRelation::qrCorrect, tQuestionRelation::qrWrong);
    // The same clap gives two records. Its start 1500 is dc 05 in 16 bits and dc 05 00 00 in 32,
    // its end 1800 is 08 07, and the second list leaves the end out but adds accentuation 90 as 5a
    // and note index 3 as 03 00.
    const std::pair<tClapListStreamOptions, const char*> cCases[] = {
        {{csoTimeIsInt16, csoHasEndTime}, "dc 05 08 07 78"},
        {{csoHasInputTypeIndividual, csoHasAccentuation, csoHasEvaluationNoteIndex}, "dc 05 00 00 78 04 5a 03 00"}};
    for (const auto& [lOptions, lBytes] : cCases) {
        EXPECT_EQ(Write(lClap, lOptions), lBytes);
        // Comparing bytes after a second write shows that no stored field was lost in reading.
        EXPECT_EQ(Write(Read<tClap>(lBytes, lOptions), lOptions), lBytes);
    }
}

TEST(Clap, AnOpenEndStaysOpenInTicks)
{
    tClap lClap(500, 0, 0, 0, tAnswerInputMethod::aipMouse);
    lClap.CalculateTics(120);
    // 500 ms at 120 beats a minute is one beat, 1680 ticks. The end was not set and must stay -1
    // instead of being converted.
    EXPECT_EQ(lClap.TicksOffset, 1680);
    EXPECT_EQ(lClap.EndTicksOffset, -1);
}

TEST(Realtime, AnEarlierItemThatIsHeldLongNeedsWideTimes)
{
    tListOfClaps lClaps;
    tListOfPitch lPitches;
    for (int lIndex = 0; lIndex < 2; ++lIndex) {
        lClaps.Add(tClap()).TimeOffset = 32766;
        lPitches.Add(tPitchItem()).TimeBeginRelative = 32766;
    }
    EXPECT_TRUE(lClaps.GetTimeSupportsInt16());
    EXPECT_TRUE(lPitches.GetTimeSupportsInt16());

    // The long time sits in the first item while the last still fits in 16 bits, so a check of the
    // last item alone would miss it.
    lClaps.First().EndTimeOffset = 40000;
    lPitches.First().TimeEndRelative = 40000;
    EXPECT_FALSE(lClaps.GetTimeSupportsInt16());
    EXPECT_FALSE(lPitches.GetTimeSupportsInt16());
}

TEST(PitchItem, ASungReadingIsStoredCompactly)
{
    const tPitchListStreamOptionsV8 lOptions = {psoTimeIsInt16, psoCompactFreq, psoHasConfidence, psoHasPowerDB};
    tPitchItem lItem({.Tone = 69, .Frequency = 440, .LogPower = -20.5, .Confidence = 0.97F, .TriggerIsOpen = true}, -1);
    lItem.TimeBeginRelative = -2;
    // The time -2 is fe ff, the confidence 0.97 is stored in hundredths as 61, and the power -20.5
    // becomes -20, ec. A power of -300 does not fit a signed byte and is limited to -128, 80.
    EXPECT_EQ(Write(lItem, lOptions), "01 fe ff 35 89 61 ec");
    EXPECT_EQ(Write(tPitchItem({.LogPower = -300}, -1), lOptions), "00 00 00 00 00 00 80") << "silence";

    bool lUnknown = false;
    auto lRead = Read<tPitchItem>("01 fe ff 35 89 61 ec", lOptions, lUnknown);
    // Against a reference of 435 the stored 440 is about 20 cents high, which is the expected
    // intonation. The compact form loses some precision, hence the tolerance on the frequency.
    lRead.CalculateValues(435);
    EXPECT_FALSE(lUnknown);
    EXPECT_NEAR(lRead.Frequency, 440, 0.05);
    EXPECT_FLOAT_EQ(lRead.Confidence, 0.97F);
    EXPECT_EQ(std::tuple(lRead.MidiTone, lRead.Intonation, lRead.TimeBegin), std::tuple(69, 20, -2));
}

TEST(PitchItem, APlayedToneKeepsItsToneAndReservedFieldsAreSkipped)
{
    const tPitchListStreamOptionsV8 lOptions = {psoIsMidi, psoHasEndTime, psoHasAccentuation};
    bool lUnknown = false;
    // The high bits of f3 announce eight more bytes after the accentuation 5a. They are skipped
    // and flagged, and writing the item again gives 03 without them.
    auto lRead = Read<tPitchItem>("f3 409c0000 509c0000 3c 5a 01 02 0304 05060708", lOptions, lUnknown);
    lRead.CalculateValues(440);

    EXPECT_TRUE(lUnknown);
    EXPECT_EQ(lRead.Options, (tPitchItemOptions{pioAudioTriggerOpen, pioIsMIDI, pioAudioCurveStart}));
    // The times are 40000 and 40016, too large for 16 bits, so they take four bytes each.
    EXPECT_EQ(lRead.Duration(), 16);
    EXPECT_EQ(Write(lRead, lOptions), "03 40 9c 00 00 50 9c 00 00 3c 5a");
}

TEST(StablePitchDetect, ASteadyToneSettlesAndAGlideDoesNot)
{
    // The detector wants eight readings, so seven equal ones are not enough. In the second row the
    // old 200 is ignored and the last eight average 460. Gaps prevent stability but not an
    // immediate pitch: the five sounding values of the fourth row average 442. Silence at the end
    // gives 0.
    const struct {
        std::vector<float> Frequencies;
        bool IsStable;
        float Immediate;
    } cCases[] = {{{440, 440, 440, 440, 440, 440, 440}, false, 0},
                  {{200, 0, 440, 480, 440, 480, 440, 480, 440, 480}, true, 460},
                  {{440, 450, 460, 470, 480, 490, 500, 510}, false, 0},
                  {{440, 0, 441, 0, 442, 0, 443, 444}, false, 442},
                  {{440, 0, 441, 0, 442, 0, 443, 0}, false, 0}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::PrintToString(lCase.Frequencies));
        tStablePitchDetect lDetect(12, 8);
        lDetect.AddPitchData(Readings(lCase.Frequencies));
        EXPECT_EQ(lDetect.IsStablePitch(), lCase.IsStable);
        EXPECT_FLOAT_EQ(lDetect.GetImmediatePitch(), lCase.Immediate);
    }
}

TEST(StablePitchDetect, KeepsOnlyTheNewestReadings)
{
    tStablePitchDetect lDetect(50, -1);
    // A thousand old readings must not outweigh the new pitch: 50 are kept, so the fiftieth
    // reading of 330 pushes out the last 220 and settles the result.
    lDetect.AddPitchData(Readings(std::vector<float>(1000, 220)));
    tListOfPitch lNext;
    lNext.Add(tPitchItem(Readings({330}).front(), -1));

    for (int lReading = 1; lReading <= 50; ++lReading)
        EXPECT_EQ(lDetect.AddIsStable(lNext), lReading == 50);
    EXPECT_EQ(lDetect.Count(), 50);
}

} // namespace
} // namespace velkora
