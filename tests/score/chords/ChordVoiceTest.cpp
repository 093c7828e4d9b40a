/*
 * These tests check the harmony voice that a chord voice derives from its symbols. A test writes
 * symbols such as "C4:maj/2", changes settings or edits a chord, and compares the tones of
 * HarmonyVoice() as text. Further tests cover labels, visibility and muting, the stretching of
 * chords over rests, and excerpts, where the chord voice and its harmony are carried over
 * together.
 */
#include "music/labels/Label.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "support/score/ScoreTest.h"

#include <set>

namespace velkora::test {
namespace {

using enum tAssignMode;
using enum tChordProgVoicingFileV5;

using ChordVoice = tScoreTest;
using testing::ElementsAre;

TEST_F(ChordVoice, VoicesAndSpellsItsSymbols)
{
    const struct {
        const char* Symbols;
        tVoicingSettings Settings;
        // Where the settings name no deep root, the default adds one: C4:maj_E4 gets E3 below the
        // chord. Remove5th takes D5 out of G4:7 when the deep root is on, yet D4:m7 without a deep
        // root keeps its A4. With a tone to match of 64, the top tone becomes E4 whatever octave
        // the symbol was written in.
        const char* Harmony;
    } cCases[] = {
        {"C4:maj/2 r/2", {cpvAllRoot, false}, "C4+E4+G4/2 r/2"},
        {"G4:7/1", {cpvAllRoot, true, true}, "G3+G4+B4+F5/1"},
        {"G4:7/1", {cpvAllRoot, false, false}, "G4+B4+D5+F5/1"},
        {"D4:m7/1", {cpvAllRoot, false, true}, "D4+F4+A4+C5/1"},
        {"Eb4:m/2 F#4:maj/2", {cpvAllRoot, false}, "Eb4+Gb4+Bb4/2 F#4+A#4+C#5/2"},
        {"C4:maj/2 G4:maj/2", {cpvLastIsRoot, false}, "E4+G4+C5/2 G4+B4+D5/2"},
        {"C4:maj_E4/1", {cpvAllRoot}, "E3+C4+E4+G4/1"},
        {"C4:maj_G4/1", {cpvAllRoot}, "G2+C4+E4+G4/1"},
        {"C4:7b9/1", {cpvLastIsRoot, false, true, 64}, "Bb3+Db4+E4/1"},
        {"C6:maj/1", {cpvLastIsRoot, true, true, 64}, "C3+G3+C4+E4/1"},
        {"A4/1", {}, "A3/1"},
    };
    for (const auto& [lSymbols, lSettings, lHarmony] : cCases) {
        auto& lChords = fScore.Write<tVoiceChordProg>();
        lChords.SetVoicing(lSettings.Voicing);
        lChords.SetDeepRoot(lSettings.DeepRoot);
        lChords.SetRemove5th(lSettings.Remove5th);
        lChords.SetToneToMatch(lSettings.ToneToMatch);
        WriteVoice(lChords, lSymbols);
        EXPECT_EQ(VoiceText(*lChords.HarmonyVoice()), lHarmony) << lSymbols;
    }
}

TEST_F(ChordVoice, ARandomInversionPutsEachToneOnTopInTime)
{
    auto& lChords = fScore.Write<tVoiceChordProg>("C4:maj/1");
    lChords.SetVoicing(cpvRandomInversion);
    std::set<int> lTopTones;
    // Inversions are drawn at random, so the test collects top tones over many rounds. If the
    // three are equally likely, 30 rounds miss one of them about once in 64,000 runs.
    for (int lRound = 0; lRound < 30; ++lRound) {
        lChords.UpdateHarmonyVoice();
        lTopTones.insert(lChords.HarmonyVoice()->Last()->Tone());
    }
    EXPECT_THAT(lTopTones, ElementsAre(60, 64, 67));
}

TEST_F(ChordVoice, AnEditRegeneratesTheHarmonyAtOnce)
{
    auto& lChords = fScore.Write<tVoiceChordProg>("C4:maj/1 | G4:maj/1");
    lChords.SetNewNotationInputMode(true);
    lChords.SetVoicing(cpvAllRoot);
    // Replaces the second chord, and the harmony is read afterwards without a call to
    // UpdateHarmonyVoice(), so the edit itself has to rebuild it.
    ASSERT_TRUE(lChords.InsertNoteAtCursor({1, false, true}, Note("D4:m/1")));

    const tVoiceHarmony& lHarmony = *lChords.HarmonyVoice();
    EXPECT_EQ(VoiceText(lHarmony), "C3+C4+E4+G4/1 | D3+D4+F4+A4/1");
    // Each chord has four harmony tones here, so index 4 is D3, the lowest of the second chord. It
    // carries the label for the whole chord, and index 5 has none.
    EXPECT_EQ(lHarmony[4].NoteLabel()->Caption(), lChords.GetToneNameList().section(" - ", 1));
    EXPECT_EQ(lHarmony[5].NoteLabel(), nullptr);
    EXPECT_THAT(lChords.CreateSingleChordNotes(1), testing::SizeIs(4));
    EXPECT_THAT(lChords.CreateSingleChordNotes(2), testing::IsEmpty());
}

TEST_F(ChordVoice, OnlyAProgressionShowsItsHarmonyButEachMutesIt)
{
    auto& lProgression = fScore.Write<tVoiceChordProg>("C4:maj/1");
    auto& lLeadSheet = fScore.Write<tVoiceChordLeadSheet>("C4:maj/1");
    EXPECT_TRUE(lProgression.HarmonyVoice()->Visible());
    EXPECT_FALSE(lLeadSheet.HarmonyVoice()->Visible());
    EXPECT_EQ(lLeadSheet.HarmonyVoice()->First()->NoteLabel(), nullptr);

    lLeadSheet.SetMute(true);
    EXPECT_TRUE(lLeadSheet.HarmonyVoice()->Mute());
    // Unmuting reaches the harmony, which sounds again, while the lead sheet's own voice stays
    // mute.
    lLeadSheet.SetMute(false);
    EXPECT_TRUE(lLeadSheet.Mute());
    EXPECT_FALSE(lLeadSheet.HarmonyVoice()->Mute());
}

TEST_F(ChordVoice, SymbolsExtendOverTheRestsOfTheirBar)
{
    // A chord grows up to the next chord or the bar line: in the last bar an eighth and a quarter
    // rest make C4:maj/4. with a dot. Rests ahead of the first chord of a bar stay.
    auto& lChords = fScore.Write<tVoiceChordLeadSheet>("C4:maj/4 r/4 r/2 | r/4 F4:maj/4 r/2 | G4:7/2 r/8 C4:maj/8 r/4");
    lChords.ExtendRootTones();
    EXPECT_EQ(VoiceText(lChords), "C4:maj/1 | r/4 F4:maj/2. | G4:7/2 r/8 C4:maj/4.");
}

TEST_F(ChordVoice, ALeadSheetExcerptStartsWithTheChordInForceAndSounds)
{
    constexpr int cBar = 4 * cTicksPerQuarter;
    constexpr int cThirdBeat = 2 * cTicksPerQuarter;
    fScore.Write<tVoiceChordLeadSheet>("C4:maj/2 G4:7/2 | r/1 | r/1 | F4:maj/2 D4:m/2 | A4:m/1");
    // Bars count from 0. An excerpt from bar 1 opens with the G4:7 of bar 0, but one from bar 2
    // opens with a rest. Starting on the third beat of bar 3, amConvert puts a rest in place of
    // F4:maj while amGrayed keeps it in brackets. Bar 5 lies past the end and still receives the
    // last chord.
    const struct {
        tNotePosition Start, End;
        tAssignMode Mode;
        const char* Symbols;
    } cCases[] = {
        {{1, 0}, {2, cBar}, amConvert, "G4:7/1 | r/1"},
        {{2, 0}, {3, cBar}, amConvert, "r/1 | F4:maj/2 D4:m/2"},
        {{3, cThirdBeat}, {4, cBar}, amConvert, "r/2 D4:m/2 | A4:m/1"},
        {{3, cThirdBeat}, {4, cBar}, amGrayed, "(F4:maj/2) D4:m/2 | A4:m/1"},
        {{3, 0}, {3, cTicksPerQuarter}, amPreview, "F4:maj/2 (r/2)"},
        {{4, cThirdBeat}, {4, cBar}, amConvert, "A4:m/1"},
        {{5, 0}, {5, cBar}, amConvert, "A4:m/1"},
    };
    for (const auto& lCase : cCases) {
        tVoiceListStaff lExcerpt;
        lExcerpt.AssignRange(fScore, lCase.Start, lCase.End, lCase.Mode);
        EXPECT_EQ(VoiceText(lExcerpt.Voice(0)), lCase.Symbols);
        // Voice 1 is the harmony of the excerpt, which must hold notes and be audible.
        EXPECT_TRUE(lExcerpt.Voice(1).ContainsNotes(true)) << lCase.Symbols;
        EXPECT_FALSE(lExcerpt.Voice(1).Mute());
    }
}

} // namespace
} // namespace velkora::test
