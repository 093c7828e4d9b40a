/*
 * Parses setup texts into exercise setups, lets a tQuestionRun ask questions from them, and checks
 * the voices that come out. Next() makes a question and returns its voice; the run's Score() then
 * holds the other voices, the key and the answer options, and Generator<T>() reaches the generator
 * for its own state. Since the generators draw at random, many tests repeat a check over a number
 * of questions and test limits instead of exact notes. Tests that need library music write a small
 * score and pass Parse a function that finds it by name. Warnings are gathered as reports or user
 * messages, which tests either expect or require to be absent.
 */
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Random.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/LibScore.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "setup/generators/QuestionRun.h"
#include "setup/generators/identification/IntervalComparison.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/generators/rhythm/RhythmCorrection.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/ToneRange.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "setuptext/SetupText.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/score/TestScore.h"
#include "support/setup/Tones.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tExerciseID;
using setuptext::Parse;
using test::VoiceText;

// One random question proves little about a limit, so the loops that check limits draw this many.
constexpr int cQuestions = 30;

// googletest builds a new fixture for each test, so the tone library held here is set up before
// the test body and torn down after it.
class Generators : public testing::Test {
    test::tScopedToneLibrary fTones;
};

// The presets come from the application's own asset, so a preset that can no longer be asked shows
// up here. There must be more of them than kinds of exercise, or a load that stopped early could
// pass unnoticed.
TEST_F(Generators, EveryFactoryPresetAsksQuestionAfterQuestion)
{
    tCustomExSetupPresets lPresets;
    lPresets.LoadFromXMLStream(*gAssetContainer->GetStream(AID_FactoryPresetsXML), true);
    lPresets.PostProcessPresetLoad();
    ASSERT_GT(CountOf(lPresets.Items()), cAllExercises.Count());
    for (const tExSetupPresetPtr& lPreset : lPresets.Items()) {
        SCOPED_TRACE(lPreset->ExSetup()->GetAutoTitle().toStdString());
        tQuestionRun lRun(lPreset->ExSetup());
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex)
            ASSERT_FALSE(lRun.Next().IsEmpty());
        // Reports are taken inside the loop, so that a failure is shown under the title of the
        // preset that caused it.
        EXPECT_EQ(test::TakeReports(), QStringList());
    }
}

TEST_F(Generators, EveryDefaultSetupAsksTheSameQuestionsForTheSameSeed)
{
    // The seed is set before the run is created, so that draws made during its construction repeat
    // as well. Asking twice with seed 1 also shows that nothing left over from the first run
    // changes the second.
    for (const tExerciseID lKind : cAllExercises) {
        const auto lAsk = [=](std::uint32_t aSeed) {
            SeedRandom(aSeed);
            tQuestionRun lRun(tExSetupBaseLegacy::CreateType(lKind));
            QStringList lQuestions;
            while (lQuestions.size() < cQuestions)
                lQuestions << VoiceText(lRun.Next());
            return lQuestions;
        };
        EXPECT_EQ(lAsk(1), lAsk(1));
        // Without this, a generator that always asked the same questions would pass the comparison
        // above.
        EXPECT_NE(lAsk(1), lAsk(2));
        EXPECT_FALSE(lAsk(3).contains(""));
    }
}

// Three chords in two ways of playing make 3 * 2 = 6 combinations, as many as the questions asked.
// The set drops duplicates, so a size of 6 means that none came twice and none was missed.
TEST_F(Generators, EachItemComesOnceInEachWayAndMatchesItsDefinitionAndOptions)
{
    const tExSetupPtr lSetup = Parse(excChordId, "items=maj,min,dom7 play=harmonic,up voicing=open questions=6");
    tQuestionRun lRun(lSetup);
    auto& lList = lRun.Generator<tVGQuestionList>();
    std::set<std::pair<int, tPlayMethodFileV6>> lAsked;
    for (int lIndex = 0; lIndex < 6; ++lIndex) {
        const tVoiceStaff& lVoice = lRun.Next();
        lAsked.emplace(lList.QuestionChordID(), lRun.Score().PlayType().PlayChoice());
        // The voice is recognised from its notes alone among the checked chords, and must lead
        // back to the ID that the generator says it asked, despite the open voicing.
        const auto lMatch = lList.DefinedChords().GetMatchIdOfVoice(lVoice, lList.QuestionChordID(), false,
                                                                    lSetup->AsChord()->CheckedIDlist());
        EXPECT_EQ(lMatch.ChordID, lList.QuestionChordID());
        lList.UpdateMultipleChoice(lRun.Score(), false);
        ASSERT_EQ(lRun.Score().MultipleChoice()->Count(), 3);
        // Each answer option is built on the first tone of the question, so the options differ in
        // the chord and not in where it starts.
        for (const tMultipleChoiceOption& lOption : *lRun.Score().MultipleChoice())
            EXPECT_EQ(lOption.Elements.at(0).MidiTone, lVoice[0].Tone());
    }
    EXPECT_EQ(lAsked.size(), 6U);
}

TEST_F(Generators, ASetupWithoutQuestionsIsReportedAndWritesNothing)
{
    const tExSetupPtr lNoChords = Parse(excChordId, "");
    lNoChords->AsChord()->SetCheckedIDlist({});
    const tExSetupPtr lOneInterval = Parse(excIntvalComp, "");
    lOneInterval->AsChord()->SetCheckedIDlist({7});
    // The first setup has an empty list, the second a single interval with nothing to compare it
    // to. In the third, half notes last two quarters each and can never add up to the three of a
    // 3/4 bar.
    const std::pair<tExSetupPtr, const char*> cCases[] = {
        {lNoChords, "No item is checked"},
        {lOneInterval, "two intervals"},
        {Parse(excMelodyRead, "bars=2 meter=3/4 notes=2 rests=none patterns=none"), "cannot fill a bar"}};
    for (const auto& [lSetup, lReport] : cCases) {
        test::ExpectReport(lReport);
        test::AllowReports("tVGQuestionList.GenerateQuestion");
        // The temporary run lives until the end of the statement, so the voice that Next() refers
        // to can still be read by IsEmpty().
        EXPECT_TRUE(tQuestionRun(lSetup).Next().IsEmpty());
    }
}

TEST_F(Generators, RhythmsFillTheirBarsInEveryMetre)
{
    // The values on offer do not all fit each metre: a whole note is longer than a bar of 2/4 or
    // 3/8. The generator has to cope with those and still fill exactly three bars.
    for (const char* lMetre : {"2/2", "2/4", "3/4", "4/4", "3/8", "6/8", "3/2", "7/8", "9/8", "12/8", "5/4", "5/8"}) {
        tQuestionRun lRun(
            Parse(excRhythmRead, QString("bars=3 notes=1,2,4,8,4.,2.,8t rests=4,8 ties meter=") + lMetre));
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
            const tVoiceStaff& lVoice = lRun.Next();
            EXPECT_TRUE(lVoice.BarCount() == 3 && lVoice.ConformsToTimeSignature())
                << lMetre << ' ' << VoiceText(lVoice).toStdString();
        }
    }
}

// The wrong version still has to be a valid rhythm that differs from the original, with at most
// the three errors asked for.
TEST_F(Generators, CorrectionsChangeNoNeighbors)
{
    tQuestionRun lRun(Parse(excRhythmCorr, "bars=2 notes=2,4,8,4. rests=4 errors=3"));
    for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
        EXPECT_TRUE(lRun.Next().ConformsToTimeSignature());
        EXPECT_NE(VoiceText(*lRun.Score().QuestionVoiceFirst()), VoiceText(lRun.Original()));
        const std::set<int> lChanges = lRun.Generator<tVGRhythmCorrection>().GetChangeIndexSet();
        EXPECT_LE(lChanges.size(), 3U);
        // Looking one index ahead from each change is enough, since of two neighbors the lower one
        // always finds the other.
        for (const int lChange : lChanges)
            EXPECT_FALSE(lChanges.contains(lChange + 1));
    }
}

TEST_F(Generators, MelodiesKeepToTheirLimitsAlsoAcrossRests)
{
    // In semitones, the range C4..C5 is 60 to 72, a leap of a third is at most 4 and a span of a
    // fifth at most 7. The only Eb within the range is 63, so the melody must end there.
    tQuestionRun lRun(Parse(excMelodyDict, "bars=4 meter=3/4 notes=1,4,8 rests=4 scale=major keys=Eb leap=3 span=5 "
                                           "end=root range=C4..C5"));
    for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
        const tVoiceStaff& lVoice = lRun.Next();
        SCOPED_TRACE(VoiceText(lVoice).toStdString());
        EXPECT_TRUE(lVoice.ConformsToTimeSignature());
        std::vector<int> lTones = test::EachNote(lVoice, &tNote::Tone);
        // Without the rests, tones on either side of one become neighbors in the list, so the leap
        // limit below is also checked across rests.
        std::erase(lTones, cNoTone);
        const auto [lLow, lHigh] = std::ranges::minmax(lTones);
        EXPECT_TRUE(lLow >= 60 && lHigh <= 72 && lHigh - lLow <= 7);
        EXPECT_EQ(lTones.back(), 63);
        // The signature -3 stands for the three flats of Eb major.
        for (int lNote = 1; lNote < CountOf(lTones); ++lNote)
            EXPECT_TRUE(std::abs(lTones[lNote] - lTones[lNote - 1]) <= 4 && tKey(-3).IsDiatonicInKey(lTones[lNote]));
    }
}

// Bar 2 has E4 and G4 over G3. In D and within C5..C6 the melody moves up 14 semitones, 64 to 78
// and 67 to 81, and the accompaniment must move by as much: 55 to 69, which is A4.
TEST_F(Generators, LibraryExcerptsAreTransposedWithTheirAccompaniment)
{
    test::tTestScore lMusic(tTimeSignatureIndex::ts2_4);
    lMusic.Write("C4/2 | E4/4 G4/4");
    lMusic.Write("C3/2 | G3/2");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    tQuestionRun lRun(Parse(excMelodyDict, "score=x excerpt=2..2 keys=D range=C5..C6", [&](auto) { return lScore; }));

    EXPECT_EQ(VoiceText(lRun.Next()), "F#5/4 A5/4");
    EXPECT_EQ(VoiceText(*lRun.Score().GetVoiceRoleFirst(tVoiceRole::vrAccompany)), "A4/2");

    // Asks again through the generator itself, with a function that makes the question voices. The
    // score is cleared first, so that the voice read below comes from this second call.
    lRun.Score().Clear();
    lRun.Generator<tVGMelody>().GenerateNew(lRun.Score(),
                                            [] { return std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion); });
    EXPECT_EQ(VoiceText(*lRun.Score().QuestionVoiceFirst()), "F#5/4 A5/4");
}

TEST_F(Generators, LibraryQuestionsAskEveryChosenVoiceAtTheScoresTempoInTheirOwnSound)
{
    test::tTestScore lMusic(tTimeSignatureIndex::ts2_4);
    lMusic.Write("E4/2 | G4/2");
    lMusic.Write("C4/2 | E4/2");
    lMusic.Write("C3/2 | C3/2");
    const tLibScorePtr lFast = tLibScore::CreateNew("");
    lFast->AssignVoiceList(lMusic);
    lFast->SetTempo(140);
    const tLibScorePtr lSlow = tLibScore::CreateNew("");
    lSlow->AssignVoiceList(lMusic);
    lSlow->SetTempo(60);
    // Both scores have the same notes and differ in tempo, so the tempo shows which one was asked.
    // The options are repeated because they apply to the score before them.
    tQuestionRun lRun(Parse(excMelodyDict,
                            "score=fast voice=1,2 accompany=3 score=slow voice=1,2 accompany=3 "
                            "keys=written tempo=score sound=41",
                            [&](const QString& aName) { return aName == "fast" ? lFast : lSlow; }));
    auto& lGenerator = lRun.Generator<tVGMelody>();
    // Has to be set before generating, as the two chosen voices are to be asked together in one
    // question.
    lRun.Score().SetCanHaveMultiVoiceEvaluation(true);
    // The scores take turns in the order of the text, and the third question returns to the first
    // score. A change of tempo is reported each time, also for the first question.
    for (const int lTempo : {140, 60, 140}) {
        lRun.Score().Clear();
        lGenerator.GenerateNew(lRun.Score(), [] { return std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion); });
        EXPECT_EQ(lGenerator.GetTempo(), lTempo);
        EXPECT_TRUE(lGenerator.TempoChanged());
        QStringList lAsked;
        for (const tVoiceStaffPtr& lVoice : lRun.Score()) {
            const bool lIsAsked = lVoice->IsQuestionVoice();
            if (lIsAsked)
                lAsked << VoiceText(*lVoice);
            // Compares two truth values, so it works both ways: an asked voice must have the
            // chosen sound as its own, and an accompanying voice must not. Sound 41 in the text is
            // instrument 40 here, since MIDI counts programs from 0.
            EXPECT_EQ(lVoice->MidiInstrument() == 40 && lVoice->MidiProfile() == tVoiceMidiProfile::vmpVoicesOwn,
                      lIsAsked);
        }
        EXPECT_EQ(lAsked, QStringList({"E4/2 | G4/2", "C4/2 | E4/2"}));
        EXPECT_EQ(VoiceText(*lRun.Score().GetVoiceRoleFirst(tVoiceRole::vrAccompany)), "C3/2 | C3/2");
    }
}

// The chords C and G7 turn into their roots in the bass, C3 (48) and G2 (43), written in the bass
// clef. The chord symbols must be on the same stave as that line, and not with the melody.
TEST_F(Generators, AskedChordSymbolsBecomeABassLineUnderTheirOwnVoice)
{
    test::tTestScore lMusic;
    lMusic.Write<tVoiceChordLeadSheet>("C4:maj/1 | G4:7/1");
    lMusic.Write("E4/1 | D4/1");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    lScore->SetChords(true);
    tQuestionRun lRun(Parse(excMelodyRead, "score=x voice=chords keys=written", [&](auto) { return lScore; }));

    const tVoiceStaff& lBass = lRun.Next();
    EXPECT_TRUE(lRun.Generator<tVGMelody>().ScoreLibGenerator().EvaluatedVoiceIsChords());
    // The parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(test::EachNote(lBass, &tNote::Tone), (std::vector{48, 43}));
    EXPECT_EQ(lBass.GetStave()->ClefType(), tClefType::ctF);
    EXPECT_EQ(lRun.Score().LeadSheetVoice()->StaffDestStave(), lBass.StaffDestStave());
}

TEST_F(Generators, UncommonSetupsAskWithoutAWarning)
{
    test::tTestScore lMusic;
    lMusic.Write("C4/4 r/4 E4/4. F4/8~ | F4/2 G4/2");
    lMusic.Write("C3+G3/1 | G3/1");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    // The function that finds the score goes to each case, but matters only for those that name a
    // score. Voice 2 of it holds two tones at once, and voice 1 has a rest, a dotted note and a
    // tie across the bar line.
    const std::pair<tExerciseID, const char*> cCases[] = {
        {excRhythmCorr, "score=x"},
        {excRhythmRead, "score=x"},
        {excMelodyImit, "score=x voice=2 keys=any"},
        {excMelodyDict, "bars=4 harmony=i-bVI-iv-V-i keys=any"},
        {excMelodyDict, "tones=8 scale=chromatic"},
        {excMelodyDict, "tones=6 degrees=minor:1,3,4,5,#7 start=triad"},
        {excChordId, "items=dim7,aug,min9,maj9add6 voicing=open keys=Gb,B on=diatonic range=bass"},
        {excScaleId, "items=major..half-whole play=up,down keys=any"}};
    for (const auto& [lKind, lText] : cCases) {
        tQuestionRun lRun(Parse(lKind, lText, [&](auto) { return lScore; }));
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex)
            ASSERT_FALSE(lRun.Next().IsEmpty()) << lText;
        // value(0) gives a default string when nothing was reported, and otherwise the first
        // report, which the failure then prints.
        EXPECT_EQ(test::TakeReports().value(0), QString()) << lText;
    }
}

// Sharpwards, the keys follow each other by signature: C (0), B (5), Gb (-6), then C again. After
// each question an example is played, and it must not use up a step of that cycle.
TEST_F(Generators, KeysGoRoundTheirCycleUndisturbedByExamples)
{
    tQuestionRun lRun(
        Parse(excScaleId, "items=melodic-minor,major play=down keys=Gb,C,B key-order=sharpwards new-key"));
    auto& lList = lRun.Generator<tVGQuestionList>();
    // The example is played for the selected item. Its index is looked up in the checked list,
    // which need not have the order of the text.
    lList.SetSelectedIndex(IndexIn(lList.GetExerciseSetup()->AsChord()->CheckedIDlist(), cMelodicMinorScaleID));
    for (const int lSignature : {0, 5, -6, 0}) {
        lRun.Next();
        EXPECT_EQ(lRun.Score().Key().Signature(), lSignature);
        lList.SetExampleMode(true);
        // The example is A melodic minor going down, so it has G and F natural, and it stays the
        // same whatever key the question had.
        EXPECT_EQ(VoiceText(lRun.Next()), "A4 G4 F4 E4 D4 C4 B3 A3");
        // The mode stays on until it is switched off, and the next round needs a real question.
        lList.SetExampleMode(false);
    }
}

TEST_F(Generators, ComparedIntervalsShareTheToneThatIsHeardFirst)
{
    // The voice holds four tones, lower before upper for each interval, whichever way they are
    // played. Going up, the lower tones at 0 and 2 are heard first; going down, the upper ones at
    // 1 and 3.
    for (const auto& [lDirection, lShared] : {std::pair("up", 0), std::pair("down", 1)}) {
        tQuestionRun lRun(Parse(excIntvalComp, QString("items=m2..P15 range=piano common=first play=") + lDirection));
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
            const std::vector<int> lTones = test::EachNote(lRun.Next(), &tNote::Tone);
            EXPECT_EQ(lTones.at(lShared), lTones.at(2 + lShared));
            EXPECT_TRUE(std::ranges::min(lTones) >= 21 && std::ranges::max(lTones) <= 108);
            // Button A stands for the first interval, and must be the answer exactly when that one
            // is larger.
            EXPECT_EQ(lRun.Generator<tVGIntervalComparison>().LargestInterval() == tOptionIndex::biButtonA,
                      lTones[1] - lTones[0] > lTones[3] - lTones[2]);
        }
    }
}

TEST_F(Generators, ComparedIntervalsMayStartNearbyAndBeNamedOnTheirButtons)
{
    tQuestionRun lRun(Parse(excIntvalComp, "items=m3,P5,M6 common=2 play=up,harmonic names"));
    auto& lGenerator = lRun.Generator<tVGIntervalComparison>();
    for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
        const std::vector<int> lTones = test::EachNote(lRun.Next(), &tNote::Tone);
        // With common=2 the second interval starts one or two semitones away from the first, above
        // or below, but never on the same tone.
        EXPECT_TRUE(IsAnyOf(std::abs(lTones.at(2) - lTones.at(0)), 1, 2)) << testing::PrintToString(lTones);
        // The titles are read only after this call, which updates the options for the current
        // question.
        lGenerator.UpdateMultipleChoice(lRun.Score(), true);
        EXPECT_EQ(lRun.Score().MultipleChoice()->Item(0).Title, lGenerator.QuestionChord1().NamePlainText());
        EXPECT_EQ(lRun.Score().MultipleChoice()->Item(1).Title, lGenerator.QuestionChord2().NamePlainText());
        EXPECT_NE(lGenerator.QuestionChord1().NamePlainText(), lGenerator.QuestionChord2().NamePlainText());
    }
}

TEST_F(Generators, AMelodyEndsOnItsLongestValueOnlyWhereThatCanEndABar)
{
    using enum tNoteValue;
    // A last note has to end with its bar. A half note at the end of 6/8 would start on the third
    // eighth and sound through the fourth, where the second beat begins; in 3/4 it starts on the
    // second quarter and fits.
    const struct {
        const char* Text;
        tNoteValue Last;
        bool IsRequired; // or else ruled out
    } cCases[] = {{"meter=4/4 notes=1,2,4", nvWhole, true},
                  {"meter=3/4 notes=2,4,8", nvHalf, true},
                  {"meter=3/4 notes=1,2,4", nvWhole, false}, // it would cross the bar line
                  {"meter=6/8 notes=2,4,8", nvHalf, false}}; // it would hide the second beat
    for (const auto& [lText, lLast, lIsRequired] : cCases) {
        tQuestionRun lRun(Parse(excMelodyDict, QString("bars=2 ") + lText));
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
            const tVoiceStaff& lVoice = lRun.Next();
            ASSERT_TRUE(lVoice.ConformsToTimeSignature()) << lText << ' ' << VoiceText(lVoice).toStdString();
            // Compares two truth values, so one line covers both sorts of case: the longest value
            // must always come last, or never.
            EXPECT_EQ(lVoice[lVoice.Count() - 1].NoteValue() == lLast, lIsRequired)
                << lText << ' ' << VoiceText(lVoice).toStdString();
        }
    }
}

TEST_F(Generators, TwoHalfBeatRestsOnABeatBecomeOneRest)
{
    for (const tExerciseID lKind : {excRhythmDict, excMelodyDict}) {
        tQuestionRun lRun(Parse(lKind, "bars=4 meter=4/4 notes=4,8 rests=4,8"));
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
            const tVoiceStaff& lVoice = lRun.Next();
            int lPosition = 0;
            // The position is moved on by the length of the note just passed, in the same step as
            // the index. The loop stops one short of the end because each check looks at a pair.
            for (int lNote = 0; lNote + 1 < lVoice.Count(); lPosition += lVoice[lNote++].Length()) {
                const auto lIsEighthRest = [&](int aIndex) {
                    return lVoice[aIndex].IsARest() && lVoice[aIndex].NoteValue() == tNoteValue::nvEighth;
                };
                // Only pairs that start on a beat are ruled out. Two eighth rests from the middle
                // of one beat into the next may stay apart, as a single rest would hide the beat.
                EXPECT_FALSE(lPosition % cTicksPerQuarter == 0 && lIsEighthRest(lNote) && lIsEighthRest(lNote + 1))
                    << VoiceText(lVoice).toStdString();
            }
        }
    }
}

TEST_F(Generators, AMelodyRepeatsAToneOnlyOnceAndFollowsTheUsersVoice)
{
    // The provider is global, so the guard below takes it back however the test ends; otherwise
    // later tests would get this voice too. With range=voice the melody must keep to its tones, 45
    // to 64.
    gUserVoiceProvider = [] { return tUserVoice{tToneRangeOption::trCustom, {45, 64}, tCleffSettingV6::csNotSet}; };
    const auto lLogOut = qScopeGuard([] { gUserVoiceProvider = nullptr; });
    tQuestionRun lRun(Parse(excMelodyDict, "bars=4 meter=4/4 notes=2,4,8 scale=major keys=any range=voice"));
    for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
        const std::vector<int> lTones = test::EachNote(lRun.Next(), &tNote::Tone);
        SCOPED_TRACE(testing::PrintToString(lTones));
        const auto [lLow, lHigh] = std::ranges::minmax(lTones);
        EXPECT_TRUE(lLow >= 45 && lHigh <= 64);
        // Two equal tones in a row are allowed, a third is not, so each tone is compared with the
        // two before it.
        for (int lNote = 2; lNote < CountOf(lTones); ++lNote)
            EXPECT_FALSE(lTones[lNote] == lTones[lNote - 1] && lTones[lNote] == lTones[lNote - 2]);
    }
}

TEST_F(Generators, AMelodyOverChordsEndsOnAChordToneOfItsKey)
{
    // The last bar has the last chord, I of D major, and a melody that ends on its root is begun there.
    tQuestionRun lRun(Parse(excMelodyDict, "bars=3 meter=4/4 notes=2,4 harmony=IV-V-I keys=D end=root"));
    for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
        const std::vector<int> lTones = test::EachNote(lRun.Next(), &tNote::Tone);
        // These are the pitch classes of the D major triad: D is 2, F# is 6 and A is 9. The check
        // accepts each of them, not just the root.
        EXPECT_TRUE(IsAnyOf(PitchClass(lTones.back()), 2, 6, 9)) << testing::PrintToString(lTones);
    }
}

TEST_F(Generators, AMelodyThatCannotBeginSaysSoAndAsksMiddleC)
{
    const tExSetupPtr lSetup = Parse(excMelodyDict, "bars=2 degrees=1,2,3");
    // The scale is emptied after parsing, which leaves the generator no tone to begin with. It
    // still has to answer with one note, middle C (60), besides the report.
    lSetup->AsMelody()->SetCustomScale({});
    test::ExpectReport("No melody is possible");
    EXPECT_EQ(test::EachNote(tQuestionRun(lSetup).Next(), &tNote::Tone), std::vector{60});
}

TEST_F(Generators, FewerKeysOrScoresInTheSameSetupAreNeverOverrun)
{
    const tExSetupPtr lChords = Parse(excChordId, "items=maj keys=Gb..B key-order=sharpwards new-key");
    tQuestionRun lRun(lChords);
    // Carries the cycle well into the long list of keys, so that its place lies beyond the two
    // keys that remain afterwards.
    for (int lIndex = 0; lIndex < 8; ++lIndex)
        lRun.Next();
    setuptext::Apply(*lChords, "keys=C,G");
    // The setup was changed in place, and the generator is given it again while it keeps its place
    // in the cycle. From there it must find its way into the new list, G (1) first and then C (0)
    // in turn.
    lRun.Generator<tVGQuestionList>().SetExerciseSetup(lChords);
    for (const int lSignature : {1, 0, 1})
        EXPECT_EQ(lRun.Next().Key()->Signature(), lSignature);

    test::tTestScore lMusic(tTimeSignatureIndex::ts2_4);
    lMusic.Write("C4/2 | D4/2 | E4/2 | F4/2");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    const auto lFind = [&](auto) { return lScore; };
    const tExSetupPtr lMelody = Parse(excMelodyDict, "score=x split=1 keys=written", lFind);
    tQuestionRun lMelodies(lMelody);
    lMelodies.Next();
    // The same for scores: split=1 gave four excerpts of one bar each, and now there is one, bar
    // 4. Each further question can therefore only be F4.
    lMelody->Assign(*Parse(excMelodyDict, "score=x excerpt=4..4 keys=written", lFind));
    lMelodies.Generator<tVGMelody>().SetExerciseSetup(lMelody);
    for (int lIndex = 0; lIndex < 3; ++lIndex)
        EXPECT_EQ(VoiceText(lMelodies.Next()), "F4/2");
}

TEST_F(Generators, TheSampleExcerptIsNeverAsked)
{
    test::tTestScore lMusic(tTimeSignatureIndex::ts2_4);
    lMusic.Write("C4/2 | D4/2 | E4/2 | F4/2");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    // Split by one bar, the score gives four excerpts, and the first of them, C4, serves as the
    // sample. Eight questions are more than enough to go through the other three, so each of those
    // must turn up.
    tQuestionRun lWithSample(Parse(excMelodyDict, "score=x split=1 sample keys=written", [&](auto) { return lScore; }));
    QStringList lAsked;
    for (int lIndex = 0; lIndex < 8; ++lIndex)
        lAsked << VoiceText(lWithSample.Next());
    EXPECT_FALSE(lAsked.contains("C4/2")) << lAsked.join(", ").toStdString();
    EXPECT_TRUE(lAsked.contains("D4/2") && lAsked.contains("E4/2") && lAsked.contains("F4/2"));
}

TEST_F(Generators, ACorrectionWithNothingToChangeSaysSoAndAsksTheRhythmAsItIs)
{
    test::tTestScore lMusic(tTimeSignatureIndex::ts2_4);
    // Two tied half notes fill both bars as one long sound, which leaves no place for an error.
    // The run must then tell the user and ask the rhythm unchanged, with an empty set of changes.
    lMusic.Write("C4/2~ | C4/2");
    const tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    tQuestionRun lRun(Parse(excRhythmCorr, "score=x", [&](auto) { return lScore; }));
    lRun.Next();
    EXPECT_TRUE(test::User().TakeMessages().join("").contains("could not make changes"));
    EXPECT_EQ(VoiceText(*lRun.Score().QuestionVoiceFirst()), VoiceText(lRun.Original()));
    EXPECT_TRUE(lRun.Generator<tVGRhythmCorrection>().GetChangeIndexSet().empty());
}

TEST_F(Generators, ProgressionsAndDescendingScalesAreRecognisedAsAskedAndNamed)
{
    // The cases with a name have one item each, so the name fits all nine questions and not just
    // the first.
    const struct {
        tExerciseID Kind;
        const char* Text;
        const char* Name; // of the first question
    } cCases[] = {{excChordProg, "items=ii7-V7-Imaj7,IV-V-I,i-bVI-bVII-i keys=any", ""},
                  {excScaleId, "items=melodic-minor,minor,dorian play=down,up keys=any", ""},
                  {excScaleId, "items=major play=down keys=D", "D Ionian"},
                  {excIntvalSing, "items=-P5", "Perfect 5th descending"},
                  {excChordId, "items=min roots=Eb", "Eb Minor"}};
    for (const auto& [lKind, lText, lName] : cCases) {
        const tExSetupPtr lSetup = Parse(lKind, lText);
        tQuestionRun lRun(lSetup);
        auto& lList = lRun.Generator<tVGQuestionList>();
        for (int lIndex = 0; lIndex < 9; ++lIndex) {
            const tVoiceStaff& lVoice = lRun.Next();
            // The match is told whether the question was reversed, since a scale or interval
            // played downwards has its tones in the opposite order from its definition.
            const auto lMatch = lList.DefinedChords().GetMatchIdOfVoice(
                lVoice, lList.QuestionChordID(), lList.QuestionReversed(), lSetup->AsChord()->CheckedIDlist());
            EXPECT_EQ(lMatch.ChordID, lList.QuestionChordID()) << lText << ' ' << VoiceText(lVoice).toStdString();
            EXPECT_TRUE(lList.QuestionChord()
                            ->GetFullName(lList.DefinedChords().ToneDefinitionType(), 0, lVoice, true, false)
                            .startsWith(lName))
                << lText;
        }
    }
}

TEST_F(Generators, ASungIntervalSaysItsDirectionOnceAlsoWhenAskedFromTheSetupScreen)
{
    const struct {
        const char* Items;
        const char* Name;
    } cCases[] = {{"items=P5", "Perfect 5th ascending"}, {"items=-P5", "Perfect 5th descending"}};
    // The setup screen names the sung intervals by their direction while it is open, and its Begin starts them.
    for (const bool lOnSetupScreen : {false, true})
        for (const auto& lCase : cCases) {
            // The mode belongs to the global library and outlasts a round, so it is set each time,
            // before the setup is parsed and the run created.
            gToneLibrary->SetExerciseSetupMode(lOnSetupScreen);
            tQuestionRun lRun(Parse(excIntvalSing, lCase.Items));
            const tVoiceStaff& lVoice = lRun.Next();
            auto& lList = lRun.Generator<tVGQuestionList>();
            // The whole name is compared, so a direction that was added twice, or left out in one
            // of the two modes, fails here.
            EXPECT_EQ(lList.GetQuestionName(lVoice, true, false).toStdString(), lCase.Name) << lOnSetupScreen;
        }
}

} // namespace
} // namespace velkora
