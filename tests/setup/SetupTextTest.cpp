/*
 * Turns setup texts into exercise setups through the fixture's Setup and Edit, then compares what
 * they hold, or the exception they end in, with tables of expected values.
 */
#include "setuptext/SetupText.h"

#include "library/references/LessonScoreRefList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "support/setup/Setups.h"

namespace velkora {
namespace {

using enum tExerciseID;

using SetupText = test::tSetupTest;

// An item is a name, a span or a plain ID: "m3..P4" gives 3, 4 and 5, and "30" gives 30. A "#"
// after a space starts a remark, so P8 (12) is not checked, while the one in "7#5" belongs to the
// name.
TEST_F(SetupText, NamesTheItemsOfEachList)
{
    const std::tuple<tExerciseID, const char*, std::vector<int>> cCases[] = {
        {excIntvalId, "items=P1,m3..P4,P15,30", {0, 3, 4, 5, 24, 30}},
        {excIntvalSing, "items=P5,-m2..-M2 # and no more: items=P8", {7, 25, 26}},
        {excChordId, "items=dom7,7#5,min9", {7, 14, 27}},
        {excChordInv, "items=min,dom7/3", {3, 4, 5, 16}},
        {excChordProg, "items=viidim7-i,i-bVI-bVII-i,ii7b5-V7b9-Imaj7", {261, 289, 268}},
        {excScaleId, "items=minor..harmonic-minor,altered,half-whole", {5, 6, 7, 28, 30}},
    };
    for (const auto& [lKind, lText, lIDs] : cCases)
        EXPECT_EQ(Setup(lKind, lText)->AsChord()->CheckedIDlist(), lIDs) << lText;
}

// V-I has the ID 256 already; I-V-vi-IV is new to the course's list, gets 291 and is added once
// though named twice. Without such a list of its own a setup refuses the same progression, as a
// case further down shows.
TEST_F(SetupText, AddsANewProgressionToTheListOfACourse)
{
    const tToneLibrary lCourseLibrary;
    const tExSetupPtr lSetup = Setup(excChordProg);
    lSetup->SetToneDefinitionList(lCourseLibrary.GetToneDefinitionByExID(excChordProg));
    Edit(*lSetup, "items=V-I,I-V-vi-IV,I-V-vi-IV");
    EXPECT_THAT(lSetup->AsChord()->CheckedIDlist(), testing::ElementsAre(256, 291));
    // The addition must stay in the course's list, so the global one keeps its count.
    EXPECT_EQ(gToneLibrary->GetToneDefinitionByExID(excChordProg)->Count(), 35);
}

TEST_F(SetupText, CutsExcerptsAndChoosesVoices)
{
    // Options after a score belong to that score. Bars 2 to 4 split by 2 give 2-3 and a shorter
    // rest, 4-4; the second Duet starts afresh with all its bars, 1-4, and voice 1.
    const tExSetupPtr lSetup =
        Setup(excMelodyDict, R"(tempo=60 score="Duet" excerpt=2..4 voice=2 split=2 score=Duet accompany=none)");
    QStringList lReferences;
    for (const tLessonScoreReferencePtr& lReference : lSetup->AsScoreLib()->ScoreReferenceList())
        lReferences << lReference->PositionStartEndStr() + ' ' + lReference->VoicesEvaluatedStr() + '/'
                           + lReference->VoicesAccompanyingStr();
    EXPECT_THAT(lReferences, testing::ElementsAre("2-3 2./1.", "4-4 2./1.", "1-4 1./"));
    EXPECT_EQ(lSetup->GetTempo(), 60);
}

TEST_F(SetupText, RefusesWhatWouldBeLostOrCouldNotBeAsked)
{
    const std::tuple<tExerciseID, const char*, const char*> cCases[] = {
        {excChordId, "item=maj", "item=maj: there is no such word"},
        {excChordId, "bars=2", "no effect in this ChordId setup"},
        {excChordId, "items=maj", "at least 2 items"},
        {excChordId, "range=C4..G4", "too narrow"},
        {excChordId, "sound=3", "cannot store a sound"},
        {excChordProg, "items=I-V-vi-IV", "no built-in progression"},
        {excIntvalId, "play=random", "no effect"},
        {excRhythmDict, "staff=off", "always has it on"},
        {excRhythmDict, "bars=13", "no number from 1 to 12"},
        {excMelodyDict, "metronome=bar", "has no Metronome"},
        {excMelodyDict, "bars=2 meter=2/4", "Unsupported Time Signature"},
        {excMelodyImit, "score=Duet voice=1,2", "cannot ask for that"},
        {excMelodyImit, "score=Trio", "no such score"},
    };
    // Parsing and verifying share one lambda, so a case passes whichever of the two throws,
    // provided that the message contains the given part.
    for (const auto& lCase : cCases)
        EXPECT_THAT([&] { setuptext::Verify(*Setup(std::get<0>(lCase), std::get<1>(lCase)), tLessonVersion::lv71); },
                    testing::ThrowsMessage<tException>(testing::HasSubstr(std::get<2>(lCase))));
}

} // namespace
} // namespace velkora
