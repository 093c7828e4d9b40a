/*
 * Checks the tunings, captions, fret dots and screen notation of the string profiles, which are
 * looked up by scheme in a tProfiles. Each test has a tProfiles of its own, so the settings it
 * changes do not reach the next one. Tones are MIDI numbers, and Tuning lists them string by
 * string.
 */
#include "sound/profiles/Profiles.h"

#include "support/Reports.h"
#include "support/music/Naming.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tStringScheme;
using testing::ElementsAre;

std::vector<int> Tuning(const tProfileString& aProfile)
{
    std::vector<int> lTones;
    for (int lIndex = 0; lIndex < aProfile.NumberOfStrings(); ++lIndex)
        lTones.push_back(aProfile.GetStringTuning(lIndex));
    return lTones;
}

class ProfileString : public testing::Test {
protected:
    tProfileString& Of(tStringScheme aScheme) const { return *fProfiles.GetProfileFromStringScheme(aScheme); }

    tProfiles fProfiles;
};

TEST_F(ProfileString, TheDetailedCaptionSpellsTheTuning)
{
    const tScopedTonesNaming lNaming;
    EXPECT_EQ(Of(stGuitar6StrDropD).DetailedCaption(), "Guitar 6 strings (Drop D - DADGBE)");
    EXPECT_EQ(Of(stBass5StrJazz).DetailedCaption(), "Bass 5 strings (Jazz - EADGC)");
    EXPECT_EQ(Of(stBanjoTenor).DetailedCaption(), "Banjo (Tenor - CGDA)");
    EXPECT_EQ(Of(stCustom).DetailedCaption(), "Custom tuning...");
}

TEST_F(ProfileString, DotsFollowTheInstrumentInEveryOctave)
{
    const std::pair<tStringScheme, const char*> cCases[] = {{stGuitar6Str, "001010101002001"},
                                                            {stCustom, "001010101002001"},
                                                            {stMandolin, "001010100102001"},
                                                            {stCello, "000000000000000"}};
    // Fifteen frets go past the octave at 12, so fret 15 must repeat the single dot of fret 3. The
    // mandolin has a dot at 10 where the guitar has one at 9.
    for (const auto& [lScheme, lExpected] : cCases) {
        QString lDots;
        for (int lFret = 1; lFret <= 15; ++lFret)
            lDots += QString::number(Of(lScheme).GetFretDots(lFret));
        EXPECT_EQ(lDots, lExpected);
    }

    fProfiles.SetShowDots(true);
    EXPECT_FALSE(Of(stViolin).ShowDots());
    EXPECT_TRUE(Of(stViolin).PlaceOnFret());
    EXPECT_EQ(Of(stViolin).Frets().count(), 4u);
    EXPECT_EQ(Of(stBass4Str).Frets().count(), 24u);
}

TEST_F(ProfileString, AGuitarIsShownAnOctaveBelowItsNotation)
{
    EXPECT_EQ(Of(stGuitar6Str).NotationToScreen(64), 52);
    EXPECT_EQ(Of(stGuitar6Str).ScreenToNotation(52), 64);
    // An octave below 5 would be negative, so the tone stays as it is.
    EXPECT_EQ(Of(stGuitar6Str).NotationToScreen(5), 5);
    EXPECT_EQ(Of(stViolin).NotationToScreen(64), 64);
}

TEST_F(ProfileString, AStringThatIsNotThereWarns)
{
    // Strings count from 0, so 6 is the seventh. This call is valid; the four below are not and
    // account for the four reports.
    EXPECT_EQ(Of(stGuitar7Str).GetStringTuning(6), 76);
    EXPECT_EQ(Of(stGuitar6Str).GetStringTuning(6), 0);
    EXPECT_EQ(Of(stCustom).GetStringThickness(-1), 0);
    fProfiles.Custom().SetStringTuning(6, 70);
    fProfiles.Custom().SetNumberOfStrings(9);
    EXPECT_THAT(TakeReports().filter("out of range"), testing::SizeIs(4));
}

TEST_F(ProfileString, AddedStringsCopyTheLastOne)
{
    tProfileStringCustom& lCustom = fProfiles.Custom();
    lCustom.SetNumberOfStrings(8);
    EXPECT_THAT(Tuning(lCustom), ElementsAre(40, 45, 50, 55, 59, 64, 64, 64));
    EXPECT_EQ(lCustom.GetStringThickness(7), 4);
    // A pitch of 0 ends the list, so the 55 behind it is dropped.
    lCustom.SetStringPitches({38, 45, 0, 55});
    EXPECT_THAT(Tuning(lCustom), ElementsAre(38, 45));
    // With no string left there is none to copy, and both new strings start at 40.
    lCustom.SetNumberOfStrings(0);
    lCustom.SetNumberOfStrings(2);
    EXPECT_THAT(Tuning(lCustom), ElementsAre(40, 40));
}

TEST_F(ProfileString, ACustomProfileCanTakeOnAnyInstrumentButNotItsBank)
{
    fProfiles.SetLeftHanded(true);
    Of(stCello).SetBank(3);
    tProfileStringCustom lCopy;
    // The copy stands outside fProfiles, so left-handedness reaches it through Assign. The bank of
    // 3 does not appear in the sound below.
    lCopy.Assign(Of(stCello));
    EXPECT_THAT(Tuning(lCopy), ElementsAre(36, 43, 50, 57));
    EXPECT_TRUE(lCopy.IsBowedInstrument() && lCopy.LeftHanded() && !lCopy.ShowDots());
    EXPECT_EQ(lCopy.ScreenTransposition(), 0);
    EXPECT_EQ(lCopy.AsInstrumentSoundV6(), (tInstrumentSoundV6{1, 42, 95, 60, 0}));
}

} // namespace
} // namespace velkora::test
