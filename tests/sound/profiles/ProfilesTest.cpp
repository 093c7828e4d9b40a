/*
 * Checks how sound profiles turn notes and stored sounds into MIDI data. The tests change
 * gProfiles and then compare either the values it returns or the bytes that went out through Midi.
 * Score instruments get their channels on demand, so the order of the ScoreInstrument calls
 * decides the expected numbers.
 */
#include "sound/profiles/Profiles.h"

#include "music/notes/Note.h"
#include "sound/midi/MidiDevices.h"
#include "support/Reports.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tMainProfileID;
using enum tMidiType;

class Profiles : public testing::Test, protected tSoundRig {
protected:
    // Asking for a score instrument can assign it a channel and send a program change. The result
    // is a reference, so that tests can compare profiles by address.
    static tProfile& ScoreInstrument(int aIndex, int aProgram)
    {
        return gProfiles->GetProfile({ptInstruments, aIndex}, aProgram);
    }

    // Base classes are built before members, so tSoundRig's constructor has run when gProfiles is
    // used here.
    tProfile& fPiano = gProfiles->Piano();
};

TEST_F(Profiles, AccentsAreStepsAroundTheAttackOrVelocitiesOfTheirOwn)
{
    // Small accentuations count steps of 12 from 95: 2 gives 95 + 24 = 119, 3 would give 131 and
    // is held at 127, and -8 would give -1 and is raised to 10. The cases 7 and 100 are velocities
    // themselves, to which the offset is added: 7 + 20 = 27.
    const struct {
        int Accentuation, Offset, Velocity;
    } cCases[] = {{0, 0, 95}, {2, 0, 119}, {3, 0, 127}, {-8, 0, 10}, {7, 20, 27}, {100, 5, 105}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(fPiano.GetNoteAttack(lCase.Accentuation, lCase.Offset), lCase.Velocity) << lCase.Accentuation;
}

TEST_F(Profiles, TranspositionMovesTonesButNeverDrums)
{
    gProfiles->SetSoundTransposition(3);
    const tNotePtr lNote = tNote::Create(60);
    lNote->SetAccentuation(1);
    // One step up and the offset: 95 + 12 - 7 = 100. The tone is 60 + 3 = 63.
    EXPECT_EQ(fPiano.GetMidiNoteOn(lNote.get(), -7), tMidiData(mtNoteOn, 0, 63, 100));
    EXPECT_EQ(gProfiles->ClapSustained().GetMidiNoteOff(lNote.get(), 0), tMidiData(mtNoteOff, 8, 63, 122));
    EXPECT_EQ(gProfiles->Metronome().GetMidiNoteOn(nullptr, -7), tMidiData(mtNoteOn, 9, 37, 110));
    EXPECT_EQ(gProfiles->Metronome().NotationToSound(60), 60);
    lNote->SetIsPercussive(true);
    EXPECT_EQ(gProfiles->Clap().GetMidiNoteOn(lNote.get(), 0).Note(), 39);

    // A tone pushed out of MIDI's range comes back by an octave: 126 + 3 = 129 becomes 117, and 2
    // - 3 = -1 becomes 11.
    EXPECT_EQ(fPiano.NotationToSound(126), 117);
    EXPECT_EQ(fPiano.SoundToNotation(2), 11);
    // The overload for fractions works on frequencies: three semitones below 523.25 Hz is 440 Hz.
    EXPECT_NEAR(fPiano.SoundToNotation(523.25f), 440, 0.01);

    ExpectReport("out of range SoundTransposition:128");
    gProfiles->SetSoundTransposition(128);
    EXPECT_EQ(fPiano.SoundTransposition(), 3);
}

TEST_F(Profiles, AStoredSoundOutOfRangeIsToldAndReplaced)
{
    fPiano.SetAsInstrumentSoundV6({16, 128, 200, 61, 5});
    EXPECT_EQ(fPiano.AsInstrumentSoundV6(), (tInstrumentSoundV6{0, 0, 100, 61, 5}));
    // One report for each replaced value: 16, 128 and 200. Taking them also keeps them from
    // failing the test.
    EXPECT_THAT(TakeReports().filter("profile:Piano"), testing::SizeIs(3));
}

TEST_F(Profiles, AProgramChangeGoesToTheDeviceOnWhichTheProfileSounds)
{
    Midi.SetOutputs({"Synth", "Drums"});
    gMidi->Output().SetUserChosenPercussionDevice("Drums");
    gProfiles->Metronome().SendMidiProgramChange();
    gProfiles->Strings().SendMidiProgramChange();
    // The explicit size keeps the zero byte, at which a plain literal would end.
    EXPECT_THAT(Midi.TakeSent(),
                testing::ElementsAre(testing::FieldsAre("Drums", testing::_, QByteArray("\xC9\x00", 2)),
                                     testing::FieldsAre("Synth", testing::_, "\xC1\x18")));
}

TEST_F(Profiles, EachScoreInstrumentGetsAChannelOfItsOwnAndKeepsIt)
{
    gProfiles->SetSoundTransposition(-2);
    EXPECT_EQ(gProfiles->GetAvailableMidichannel(), 2);
    const tProfile& lFlute = ScoreInstrument(0, 73);
    const tProfile& lCello = ScoreInstrument(2, 42);
    const tProfile& lDrums = ScoreInstrument(1, cPercussionInstrument);
    // Another program at a known index changes the sound of the same profile, on the same channel
    // 2, instead of taking a new one.
    EXPECT_EQ(&ScoreInstrument(0, 68), &lFlute);
    EXPECT_EQ(Midi.TakeSentHex(), "C2 49, C3 2A, C9 00, C2 44");

    EXPECT_EQ(lCello.NotationToSound(60), 58);
    gProfiles->SetSoundTransposition(5);
    EXPECT_EQ(lDrums.NotationToSound(38), 38);
    EXPECT_EQ(gProfiles->GetScoreInstrumentIndex(cPercussionInstrument, -1), 1);
    // Channels 2 and 3 are held by the flute and the cello, so 4 is the next one free.
    EXPECT_EQ(ScoreInstrument(1, 40).Channel(), 4) << "no longer on the drums' channel";
}

TEST_F(Profiles, ThePrimaryProfilePlaysWhatNoScoreInstrumentCan)
{
    for (const auto& [lIndex, lProgram] : {std::pair{-1, 5}, {1'000'000, 5}, {0, -1}, {0, 128}})
        EXPECT_EQ(&ScoreInstrument(lIndex, lProgram), &fPiano) << lIndex << ' ' << lProgram;

    // MIDI has 16 channels. The piano, the strings, the sustained clap and the metronome sound on
    // 0, 1, 8 and 9, which leaves 12.
    constexpr int cFreeChannels = 12;
    for (int lIndex = 0; lIndex < cFreeChannels; ++lIndex)
        EXPECT_NE(&ScoreInstrument(lIndex, 5), &fPiano);
    EXPECT_EQ(&ScoreInstrument(cFreeChannels, 5), &fPiano);
}

TEST_F(Profiles, TheChosenStringInstrumentAloneTakesTheStoredProgram)
{
    gProfiles->SetPrimary(*gProfiles->GetProfileFromStringScheme(tStringScheme::stBass5Str));
    gProfiles->UpdateStringsProfile({4, 35, 80, 0, 0});
    EXPECT_EQ(gProfiles->GetProfile(tMainProfile{ptStrings}).AsInstrumentSoundV6(),
              (tInstrumentSoundV6{4, 35, 80, 60, 0}));
    // The violin shares the other stored values but keeps its program 40, where the bass took 35.
    EXPECT_EQ(gProfiles->GetProfile(tSoundProfileID::spViolin)->AsInstrumentSoundV6(),
              (tInstrumentSoundV6{4, 40, 80, 60, 0}));

    ExpectReport("strings not assigned for StringScheme:None");
    gProfiles->SetStringsProfile(tStringScheme::stNone);
    EXPECT_EQ(gProfiles->Strings().StringScheme(), tStringScheme::stBass5Str);
}

TEST_F(Profiles, TheUserChoosesAmongOneProfileOfEachInstrument)
{
    QStringList lCaptions;
    for (const tProfile* lProfile : gProfiles->ListInstrumentProfiles(false))
        lCaptions << lProfile->Caption();
    EXPECT_EQ(lCaptions.join(' '), "Piano Guitar Bass Violin Cello Mandolin Banjo");
    EXPECT_EQ(gProfiles->ListInstrumentProfiles(true).front(), &gProfiles->Strings());
}

} // namespace
} // namespace velkora::test
