/*
 * Checks how an exercise setup limits its settings, copies and compares itself, derives keys,
 * roots and tonic, and puts itself into words. The fixture's Setup(kind, text) builds a setup of
 * one kind and applies the edits named in the text; a test then reads the result or assigns it to
 * a second setup. Where a call must complain, ExpectReport comes before that call. The two range
 * tests call free functions instead, and one of them fills the global gUserVoiceProvider, which
 * has to be emptied again before the next test.
 */
#include "library/references/LessonScoreRefList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "support/Reports.h"
#include "support/setup/Setups.h"

#include <QScopeGuard>

namespace velkora {
namespace {

using enum tControlSettingState;
using enum tExerciseID;
using enum tToneRangeOption;
using testing::ElementsAre;
using testing::HasSubstr;

using ExSetup = test::tSetupTest;

TEST_F(ExSetup, EachKindHasItsClassAndAnswersItsRangedSettings)
{
    // There is no class for excNone, so the factory function answers null and a caller has to
    // check for it.
    EXPECT_EQ(tExSetupBaseLegacy::CreateType(excNone), nullptr);
    const tExSetupSettings lIntegers{ecsQuestionCount,
                                     ecsPitchRange,
                                     ecsExecAscOptions,
                                     ecsGRPTransposition,
                                     ecsKeyCycle,
                                     ecsTranspChordRoot,
                                     ecsScale,
                                     ecsTempo,
                                     ecsBars,
                                     ecsTones,
                                     ecsLargestInterval,
                                     ecsAmbit,
                                     ecsFirstLastTone,
                                     ecsMidiInstrValue,
                                     ecsEvaluationLevel,
                                     ecsErrorCount,
                                     ecsChordVoicing,
                                     ecsCommonToneDistance,
                                     ecsPlayTonic};
    for (const tExerciseID lKind : cAllExercises) {
        const tExSetupPtr lSetup = Setup(lKind);
        EXPECT_EQ(lSetup->ExerciseID(), ExerciseTypeToId(lSetup->ExerciseType()));
        // Support is asked of a fresh setup, not of lSetup, so the maxima already written in
        // earlier rounds cannot change which settings are tried.
        for (const tExSetupSettingID lID : lIntegers.Values()) {
            if (!Setup(lKind)->GetIsSettingSupported(lID))
                continue;
            // The maximum is read again after the write. If storing one value moves the limit of
            // that setting, the comparison is with the limit as it then stands.
            lSetup->SetSettingInteger(lID, lSetup->GetSettingIntegerMax(lID));
            EXPECT_EQ(lSetup->GetSettingInteger(lID), lSetup->GetSettingIntegerMax(lID)) << Ordinal(lID);
        }
    }
    // Asking a setup for the view of another kind gives null and a report, so callers need to know
    // the kind before they use AsMelody.
    test::ExpectReport("AsMelody: wrong type");
    EXPECT_EQ(Setup(excRhythmDict)->AsMelody(), nullptr);
}

TEST_F(ExSetup, ChordAndMelodySettingsAreClamped)
{
    // Each row holds the value written and the value that must be read back. The first row tests
    // the lower end, where 0 becomes 1; the others test the upper end, where 9 becomes 3, 60
    // becomes 50 and 99 becomes 30.
    const std::tuple<tExerciseID, tExSetupSettingID, int, int> cCases[] = {{excIntvalComp, ecsCommonToneDistance, 0, 1},
                                                                           {excChordId, ecsExecAscOptions, 9, 3},
                                                                           {excMelodyDict, ecsTones, 60, 50},
                                                                           {excMelodyDict, ecsScale, 99, 30}};
    for (const auto& [lKind, lID, lWritten, lStored] : cCases) {
        // The scale row runs on a setup that has a library score, so its limit of 30 is the one
        // that holds with a score present.
        const tExSetupPtr lSetup = Setup(lKind, lID == ecsScale ? "score=Solo" : "");
        lSetup->SetSettingInteger(lID, lWritten);
        EXPECT_EQ(lSetup->GetSettingInteger(lID), lStored);
    }
}

// One setup is updated for two versions in turn. The second call must bring back
// ecsMidiInstrEvaluated, which the first one hid, so visibility is worked out anew from the
// supported settings and not narrowed further with each call.
TEST_F(ExSetup, HidesWhatALessonVersionCannotStore)
{
    const tExSetupPtr lSetup = Setup(excMelodyRead);
    lSetup->UpdateVisibleSettings(tLessonVersion::lv70);
    EXPECT_THAT((lSetup->GetSupportedSettings() - lSetup->GetVisibleSettings()).Values(),
                ElementsAre(ecsMidiInstrEvaluated, ecsMidiInstrAccomp));
    lSetup->UpdateVisibleSettings(tLessonVersion::lv72);
    EXPECT_THAT((lSetup->GetSupportedSettings() - lSetup->GetVisibleSettings()).Values(),
                ElementsAre(ecsMidiInstrAccomp));
}

TEST_F(ExSetup, ACopyOfTheSameKindIsEqual)
{
    const std::pair<tExerciseID, const char*> cCases[] = {
        {excChordId, "items=dom7,maj roots=C,F voicing=open tonic=cadence piano=on auto-next=on sound=5"},
        {excRhythmRead, "score=Duet split=2 percussive shuffle count-in-bars=3"},
        {excMelodyRead, "score=Duet keys=D,A range=tenor"},
        {excMelodyDict, "tones=1 staff=off degrees=minor:1,3,5"},
        {excMelodyImit, "bars=3 harmony=ii-V-I swing=8 auto-next=60"},
    };
    for (const auto& [lKind, lText] : cCases) {
        const tExSetupPtr lSource = Setup(lKind, lText);
        const tExSetupPtr lCopy = Setup(lKind);
        // This first proves that the text changes something. Were the source equal to a default
        // setup, the check after Assign would pass even if nothing had been copied.
        EXPECT_FALSE(lCopy->IsEqual(*lSource)) << lText;
        lCopy->Assign(*lSource);
        EXPECT_TRUE(lCopy->IsEqual(*lSource)) << lText;
        // The available settings are compared on their own, because they follow from the other
        // values of a setup and have to be right in the copy too.
        EXPECT_EQ(lCopy->Permissions().AvailableSet(), lSource->Permissions().AvailableSet()) << lText;
    }
    // With one tone the staff of a dictation can be forced off, and a clone must keep that state.
    EXPECT_EQ(Setup(excMelodyDict, "tones=1 staff=off")->Clone()->Permissions().GetState(lsStaff), cssForcedOff);
}

// Assign between two melody kinds carries over the common values but leaves the target with the
// permissions of its own kind. A setup of another family is refused as a whole.
TEST_F(ExSetup, ACopyOfAnotherKindKeepsItsOwnProfile)
{
    const tExSetupPtr lReading = Setup(excMelodyRead);
    lReading->Assign(*Setup(excMelodyDict, "bars=2 show-first=off"));
    EXPECT_EQ(lReading->Permissions().GetState(lsStaff), cssUserMayChoose);
    // The source says show-first=off and the reading setup ends with lsPlayFirstTone forced off.
    // In the other direction below, play-first=on ends as lsShowFirstTone forced on.
    EXPECT_EQ(lReading->Permissions().GetState(lsPlayFirstTone), cssForcedOff);
    EXPECT_EQ(lReading->Permissions().GetState(lsMetronome), cssUserMayChoose);

    const tExSetupPtr lDictation = Setup(excMelodyDict);
    lDictation->Assign(*Setup(excMelodyRead, "play-first=on"));
    EXPECT_EQ(lDictation->Permissions().GetState(lsStaff), cssForcedOn);
    EXPECT_EQ(lDictation->Permissions().GetState(lsShowFirstTone), cssForcedOn);
    EXPECT_FALSE(lDictation->Permissions().GetAvailable(lsShowPitchCurve));

    test::ExpectReport("aExSetup is NOT tMelodyExSetup");
    lDictation->Assign(*Setup(excRhythmDict, "questions=7"));
    // The 7 questions of the rhythm setup must not get through, although both kinds have a
    // question count. A refused Assign copies nothing, not even what the kinds share.
    EXPECT_EQ(lDictation->QuestionCount(), 15);
}

// The 3 bars of the source reach neither target. Imitation ends with 1 bar, the length that the
// title of a default imitation setup also gives, and reading ends with 12.
TEST_F(ExSetup, RhythmsChangeLengthBetweenKinds)
{
    const tExSetupPtr lImitation = Setup(excRhythmImit);
    lImitation->Assign(*Setup(excRhythmRead, "bars=3"));
    EXPECT_EQ(lImitation->AsRhythm()->BarCount(), 1);
    const tExSetupPtr lReading = Setup(excRhythmRead);
    lReading->Assign(*Setup(excRhythmImit, "bars=3"));
    EXPECT_EQ(lReading->AsRhythm()->BarCount(), 12);
}

TEST_F(ExSetup, MayBeComparedWithoutWhatIsEnabled)
{
    const tExSetupPtr lSetup = Setup(excChordId, "items=min,maj");
    // Minor and major are what a chord setup starts with, so naming them changes nothing.
    EXPECT_TRUE(lSetup->IsEqual(*Setup(excChordId)));
    EXPECT_FALSE(lSetup->IsEqual(*Setup(excChordId, "piano=on")));
    // The flag is set on the left side of the comparison alone, and that is enough. From here on
    // piano=on equals a free piano, while piano=off still differs: whether a setting is enabled is
    // ignored, but whether it is checked still counts.
    lSetup->SetIgnorePermissionEnabledSettings(true);
    EXPECT_TRUE(lSetup->IsEqual(*Setup(excChordId, "piano=on")));
    EXPECT_FALSE(lSetup->IsEqual(*Setup(excChordId, "piano=off")));
}

TEST_F(ExSetup, RandomKeysAreSimpleUnlessATonicIsPlayed)
{
    // Without a played tonic the key signature -4 is left out while 5 is in. With tonic=chord even
    // -7 takes part.
    EXPECT_FALSE(Setup(excChordId)->GetKeySignatures(-4));
    EXPECT_TRUE(Setup(excChordId)->GetKeySignatures(5));
    EXPECT_TRUE(Setup(excChordId, "tonic=chord")->GetKeySignatures(-7));

    const tExSetupPtr lSetup = Setup(excChordId, "keys=G");
    lSetup->SetKeySignatureSetting(6, true);
    // Bit n stands for the tone n semitones above C, so G alone is 1 << 7 = 128. Switching on key
    // signature 6 as well leaves no trace in the set, and the setup still counts as having a
    // single key.
    EXPECT_EQ(lSetup->KeySignaturesAsRootToneSet(), 1 << 7);
    EXPECT_TRUE(lSetup->GetIsSingleKey());
    EXPECT_FALSE(lSetup->CanChooseMultipleKeys());
}

TEST_F(ExSetup, RootsFollowFromKeysAndTonic)
{
    using enum tChordRootOptions;
    // A played tonic or a choice of steps in a key makes a key possible. A list of roots with
    // on=any does not, and gives the same two answers as the default setup.
    const std::tuple<const char*, tChordRootOptions, bool> cCases[] = {{"", crRootOfKey, false},
                                                                       {"tonic=root", crDiatonicInterval, true},
                                                                       {"keys=C on=I-IV-V", crStep145, true},
                                                                       {"roots=C on=any", crRootOfKey, false}};
    for (const auto& [lText, lRoots, lHasKey] : cCases) {
        const tExSetupPtr lSetup = Setup(excChordId, lText);
        EXPECT_EQ(lSetup->AsChord()->GetChordRootSelection(), lRoots) << lText;
        EXPECT_EQ(lSetup->GetIsKeyPossible(), lHasKey) << lText;
    }
}

TEST(ToneRange, WidensAtTheEndThatWasNotChanged)
{
    // The range must span at least 11 semitones and stay within 12 to 108. In the first row the
    // low end was moved to 10; it becomes 12 and the high end follows to 12 + 11 = 23. If the high
    // end was moved, as from 80 to 64, the low end gives way: 64 - 11 = 53. For 100 to 105 the
    // high end would have to rise to 111, beyond 108, so the low end drops to 94 instead.
    const struct {
        tPitchRangeFileV6 Range, Old, Result;
    } cCases[] = {{{10, 12}, {20, 12}, {12, 23}},     {{100, 105}, {90, 104}, {94, 105}},
                  {{100, 105}, {90, 105}, {94, 105}}, {{60, 64}, {50, 64}, {60, 71}},
                  {{60, 64}, {60, 80}, {53, 64}},     {{60, 120}, {60, 80}, {60, 108}}};
    // The row is taken by value, since VerifyToneRange changes its first argument and the table is
    // const.
    for (auto [lRange, lOld, lResult] : cCases) {
        VerifyToneRange(lRange, lOld, 11);
        EXPECT_EQ(lRange, lResult);
    }
}

TEST(ToneRange, FollowsTheVoiceOfTheUser)
{
    // With no provider set, the voice of the user falls back to 53 to 72.
    EXPECT_EQ(GetToneRangeOptionRange(trUserVoice), (tPitchRangeFileV6{53, 72}));
    tUserVoice lVoice{trBass, {40, 50}, tCleffSettingV6::csC};
    gUserVoiceProvider = [&] { return lVoice; };
    // The provider refers to the local lVoice. The guard is declared after it and so runs first on
    // leaving, which empties the global before lVoice is gone.
    const auto lLogOut = qScopeGuard([] { gUserVoiceProvider = nullptr; });

    // A named voice uses its own range and ignores the stored 40 to 50, which counts for trCustom
    // alone. A user voice that is itself set to trUserVoice would refer to itself, so it ends in
    // the fallback range with no clef.
    const std::tuple<tToneRangeOption, tPitchRangeFileV6, tClefType> cCases[] = {
        {trBass, {41, 60}, tClefType::ctF},
        {trCustom, {40, 50}, tClefType::ctC},
        {trUserVoice, {53, 72}, tClefType::ctNoClef}};
    for (const auto& [lOption, lRange, lClef] : cCases) {
        // The lambda reads lVoice at the time of the call, so this assignment takes effect without
        // setting the provider again.
        lVoice.VoiceRange = lOption;
        EXPECT_EQ(GetToneRangeOptionRange(trUserVoice), lRange);
        EXPECT_EQ(GetToneRangeOptionClef(trUserVoice), lClef);
    }
}

TEST_F(ExSetup, DropsItemsThatTheLibraryLacks)
{
    const tExSetupPtr lSetup = Setup(excIntvalId);
    tChordExSetup& lIntervals = *lSetup->AsChord();
    // The ids 37 and 300 are dropped and the rest keep their order. The result is false when
    // something had to be removed, so a second call on the cleaned list answers true.
    lIntervals.SetCheckedIDlist({36, 37, 300, 5});
    EXPECT_FALSE(lIntervals.VerifySelectedChords());
    EXPECT_THAT(lIntervals.CheckedIDlist(), ElementsAre(36, 5));
    EXPECT_TRUE(lIntervals.VerifySelectedChords());

    const tExSetupPtr lProgressions = Setup(excChordProg);
    // Neither id survives here. The list is not left empty but is filled with 256 and 257, so an
    // exercise still has something to ask.
    lProgressions->AsChord()->SetCheckedIDlist({3, 900});
    EXPECT_FALSE(lProgressions->AsChord()->VerifySelectedChords());
    EXPECT_THAT(lProgressions->AsChord()->CheckedIDlist(), ElementsAre(256, 257));
}

TEST_F(ExSetup, TheAmbitusIsNeverNarrowerThanTheLargestInterval)
{
    // Both numbers are one less than the interval in the text, so a sixth is 5, and 0 means no
    // limit. With leap=5 span=3 the narrower span pulls the leap down from 4 to 2. With leap=any
    // the span is unlimited too, until span=8 bounds both at 7.
    const std::tuple<const char*, int, int> cCases[] = {
        {"leap=6", 5, 5}, {"leap=any", 0, 0}, {"leap=5 span=3", 2, 2}, {"span=any", 2, 0}, {"leap=any span=8", 7, 7}};
    for (const auto& [lText, lInterval, lAmbitus] : cCases) {
        const tExSetupPtr lSetup = Setup(excMelodyImit, lText);
        EXPECT_EQ(lSetup->AsMelody()->MaxInterval(), lInterval) << lText;
        EXPECT_EQ(lSetup->AsMelody()->MaxAmbitus(), lAmbitus) << lText;
    }
}

TEST_F(ExSetup, TheTonicOfAMelodyFollowsItsScale)
{
    EXPECT_EQ(Setup(excMelodyDict, "scale=harmonic-minor")->GetPlayTonicScaleMode(), tScaleMode::scmMinor);
    // In MIDI numbering 62 is the D above middle C, the tone on which the dorian mode of the white
    // keys starts.
    EXPECT_EQ(Setup(excMelodyDict, "degrees=dorian:1,3")->GetPlayTonicScaleTones().Tones().front().Tone, 62);
    // Once a library score is chosen, the scale setting no longer decides the mode: minor was
    // asked for, but major is answered.
    EXPECT_EQ(Setup(excMelodyDict, "scale=minor score=Solo")->GetPlayTonicScaleMode(), tScaleMode::scmMajor);
    // A cadence asked for together with the chromatic scale resolves to the root tones.
    EXPECT_EQ(Setup(excMelodyDict, "scale=chromatic tonic=cadence")->PlayTonicTypeResolved(), tTonicType::tncRootTones);
    EXPECT_EQ(Setup(excMelodyDict, "tonic=no")->PlayTonicTypeResolved(), tTonicType::tncNone);
}

TEST_F(ExSetup, LibraryScoresBringTheirTempoKeyAndRhythm)
{
    const tExSetupPtr lSetup = Setup(excMelodyDict, "score=Duet score=Solo sample");
    tScoreLibExSetup& lScores = *lSetup->AsScoreLib();
    EXPECT_EQ(lScores.RootNKey(), tRootNKeyFileV7::rnkNoTranspose);
    EXPECT_EQ(lScores.TempoControl(), tExSetupTempoControl::tclQuestionTempo);
    // The list has two entries, as the index 1 below shows, but with false one of them is not
    // counted.
    EXPECT_EQ(lScores.ScoreReferenceListCount(false), 1);
    EXPECT_FALSE(lScores.GetIsSettingSupported(ecsPitchRange));

    // A score without a time signature counts as having no rhythm. Next to the timed score in
    // entry 0 it makes the answer "sometimes". When entry 0 loses its score, the untimed one alone
    // decides and the answer is "none", so an entry without a score is passed over.
    const auto lUntimed = std::make_shared<tLibScore>(
        tScoreHeader{.TimeSignature = tTimeSignatureIndex::tsNoTime, .BarCount = 2, .VoiceCount = 1}, QByteArray());
    lScores.ScoreReferenceList()[1].SetScore(lUntimed);
    EXPECT_EQ(lScores.GetHasRhythm(), tExSetupRhythmType::ertRhythmSomeTimes);
    lScores.ScoreReferenceList()[0].SetScore(nullptr);
    EXPECT_EQ(lScores.GetHasRhythm(), tExSetupRhythmType::ertNoRhythm);

    lScores.ScoreReferenceList().Clear();
    EXPECT_EQ(lScores.ValidateData(), tExSetupValidationResult::evrScoreListEmpty);
}

TEST_F(ExSetup, HasATitleThatSaysWhatIsAsked)
{
    // Note values are listed from short to long, first plain, then dotted, then triplets. The
    // pattern 16-16 adds its 16th notes to the plain ones, although notes= does not name them.
    const std::tuple<tExerciseID, const char*, const char*> cCases[] = {
        {excChordId, "items=maj,min,dim play=harmonic,up", "Major, Minor & Diminished - Harmonic & Ascending"},
        {excIntvalId, "items=M2..P4 play=down", "Major 2nd to Perfect 4th - Descending"},
        {excIntvalComp, "items=P4,P5 play=up common=no", "Perfect 4th & Perfect 5th - Ascending (no common tone)"},
        {excChordInv, "play=up", "Inversions of Major & Minor - Ascending"},
        {excRhythmImit, "", "1 bar of 4/4: eighth, quarter & half notes"},
        {excRhythmRead, "bars=4 meter=3/4,4/4 notes=4,4.,8t patterns=16-16 rests=4 ties",
         "4 bars of 3/4 & 4/4: 16th & quarter notes, dotted quarter notes, eighth triplets - with rests and ties"},
        {excMelodyDict, "scale=blues", "Blues, 5-tone melodies"},
        {excMelodyRead, "bars=2 degrees=1,2,3", "Custom scale, 2-bar melodies"},
        {excMelodyRead, "score=Duet split=1", "Melodies from the library (4)"},
    };
    for (const auto& [lKind, lText, lTitle] : cCases)
        EXPECT_EQ(Setup(lKind, lText)->GetAutoTitle(), lTitle);
}

TEST_F(ExSetup, DescribesIntervalsAndChords)
{
    // The whole text is compared, so dom9 must leave nothing behind, neither a heading nor an
    // empty paragraph.
    EXPECT_EQ(
        Setup(excChordId, "items=aug,dim7,dom9")->GetAutoDescription(),
        "<b>Augmented:</b> the root, with the major 3rd and the augmented 5th above it.<br><br>"
        "<b>Diminished 7:</b> the <i>Diminished</i> triad, with the diminished 7th above the root added.<br><br>");
    const std::string lAdvice = Setup(excIntvalId, "items=P5,M9 play=harmonic")->GetAutoDescription().toStdString();
    EXPECT_THAT(lAdvice, HasSubstr("<b>Perfect 5th:</b> \"<i>Twinkle"));
    EXPECT_THAT(lAdvice, HasSubstr("Harmonic intervals"));
    // The ninth has no advice of its own, and advice on descending intervals would be out of place
    // where they are played harmonically.
    EXPECT_THAT(lAdvice, testing::Not(testing::AnyOf(HasSubstr("9th"), HasSubstr("Descending"))));
}

} // namespace
} // namespace velkora
