/*
 * Checks the arithmetic between semitones and scale steps: which step a tone takes, moving by
 * steps, measuring distances in steps, and finding the tonic of a key signature. Steps are counted
 * from 0 at the tonic of the mode. Negative tones and extreme signatures are included because
 * remainders of negative numbers are where such arithmetic tends to break.
 */
#include "music/tones/Diatonic.h"

#include <gtest/gtest.h>

#include <climits>

namespace velkora {
namespace {

using enum tScaleMode;

TEST(Diatonic, ABlackKeyTakesTheLetterOfItsSpelling)
{
    // Tone 61 is C sharp, step 0, or D flat, step 1. Dorian counts from D, so 62 is step 0; minor
    // counts from A, so G sharp is step 6.
    const struct {
        int Tone;
        tScaleMode Mode;
        bool Sharps;
        int Step;
    } cCases[] = {{61, scmMajor, true, 0},
                  {61, scmMajor, false, 1},
                  {62, scmDorian, true, 0},
                  {68, scmMinor, true, 6},
                  {-2, scmMajor, false, 6}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(tDiatonic::NoteToStep(lCase.Tone, lCase.Mode, lCase.Sharps), lCase.Step) << "tone " << lCase.Tone;
    // Here the tone is an offset from the tonic, so 3 semitones are the minor third, step 2.
    EXPECT_EQ(tDiatonic::RelativeNoteToStep(3, scmMinor, false), 2);
}

TEST(Diatonic, AddingStepsAndMeasuringThemAgreeAlsoBelowZero)
{
    EXPECT_EQ(tDiatonic::MidiAddDiatonic(61, 1), 62);
    EXPECT_EQ(tDiatonic::MidiAddDiatonic(60, -1), 59);
    EXPECT_EQ(tDiatonic::DiatonicDistance(60, 72), 7);
    // The ranges cross zero and exceed two octaves of 14 steps both ways, so rounding towards zero
    // would show.
    for (int lTone = -14; lTone <= 14; ++lTone)
        for (int lSteps = -15; lSteps <= 15; ++lSteps)
            ASSERT_EQ(tDiatonic::DiatonicDistance(lTone, tDiatonic::MidiAddDiatonic(lTone, lSteps)), lSteps)
                << "from " << lTone;
    EXPECT_FALSE(tDiatonic::IsDiatonicMidiTone(cNoTone));
    EXPECT_TRUE(tDiatonic::IsDiatonicMidiTone(-12));
}

TEST(Diatonic, AnySignatureHasATonic)
{
    // Each fifth adds 7 semitones: -3 * 7 = -21, which is 3 modulo 12. Minor lies 3 lower, so one
    // sharp gives 7 - 3 = 4.
    EXPECT_EQ(tDiatonic::KeyToMidiTone(-3, scmMajor), 3);
    EXPECT_EQ(tDiatonic::KeyToMidiTone(1, scmMinor), 4);
    EXPECT_EQ(tDiatonic::KeyToMidiTone(-16, scmMajor), 8);
    // INT_MAX leaves 7 modulo 12, and 7 * 7 = 49 leaves 1. The signature must be reduced first,
    // since the product would overflow an int.
    EXPECT_EQ(tDiatonic::KeyToMidiTone(INT_MAX, scmMajor), 1);
}

} // namespace
} // namespace velkora
