/*
 * Checks which settings a lesson leaves to the user and which it forces, as seen through the
 * permissions that belong to a setup. The state of a setting starts from the exercise kind,
 * changes with the edits in the text of Setup, and must come through Reloaded, which passes the
 * setup through a given lesson version. Later tests take the set of forced instruments from
 * GetForcedInstruments and have it placed in an upper and a lower area, or corrected until it
 * fits. The permissions are reached by reference, so the setup has to be kept alive while they are
 * used.
 */
#include "foundation/texts/Texts.h"
#include "setup/permissions/GUIelementOrder.h"
#include "setup/records/PermissionRecords.h"
#include "support/Reports.h"
#include "support/setup/Setups.h"

namespace velkora {
namespace {

using enum tControlSettingState;
using enum tExerciseID;
using enum tLessonVersion;
using enum tVisibleElement;
using testing::ElementsAre;

using Permissions = test::tSetupTest;

TEST_F(Permissions, StartAsTheKindDecides)
{
    // The same setting can be forced in one kind and free or absent in another: the staff is the
    // user's choice for chords but forced on for progressions, and the count-in position exists
    // for rhythm imitation but not for reading.
    const struct {
        tExerciseID Kind;
        tControlledSetting Setting;
        tControlSettingState State;
    } cCases[] = {
        {excIntvalComp, lsMultipleChoice, cssForcedOn},
        {excIntvalComp, lsWave, cssNotAvailable},
        {excChordId, lsStaff, cssUserMayChoose},
        {excChordProg, lsStaff, cssForcedOn},
        {excRhythmImit, lsCountInPos, cssUserMayChoose},
        {excRhythmRead, lsCountInPos, cssNotAvailable},
        {excMelodyDict, lsMetronome, cssNotAvailable},
        {excMelodyDict, lsAutoAnswer, cssUserMayChoose},
        {excRhythmImit, lsPlayToneOnClick, cssNotAvailable},
    };
    for (const auto& [lKind, lSetting, lState] : cCases)
        EXPECT_EQ(Setup(lKind)->Permissions().GetState(lSetting), lState)
            << cExerciseShortNames.Name(lKind).toStdString() << ' '
            << cControlledSettingNames.Name(lSetting).toStdString();
    // A setting that is not available can still answer that it is checked, so GetChecked alone
    // does not tell whether the user sees it.
    EXPECT_TRUE(Setup(excRhythmImit)->Permissions().GetChecked(lsPlayToneOnClick));
    EXPECT_TRUE(tExPermissions(excNone).SupportedSet().IsEmpty());
}

TEST_F(Permissions, NoLessonCanForceMidiInput)
{
    int lKindsWithMidi = 0;
    // The comparison gives 0 or 1, so the sum is the number of kinds that offer MIDI input.
    for (const tExerciseID lKind : cAllExercises)
        lKindsWithMidi += Setup(lKind)->Permissions().GetState(lsMidiIn) == cssUserMayChoose;
    EXPECT_EQ(lKindsWithMidi, 11);

    const tExSetupPtr lSetup = Setup(excChordId);
    tExPermissions& lPermissions = lSetup->Permissions();
    tExPermissionsFileV7 lRecord = lPermissions.GetAsFileV7();
    // Clears bit 4 of the enabled settings in the file record. For lsMidiIn this does not turn the
    // state into a forced one, but the setting is not editable, and the record written afterwards
    // has the same bits as the one read.
    lRecord.epEnabledSettings &= ~(1U << 4);
    lPermissions.SetAsFileV7(lRecord);
    EXPECT_EQ(lPermissions.GetState(lsMidiIn), cssUserMayChoose);
    EXPECT_FALSE(lPermissions.IsEditable(lsMidiIn));
    EXPECT_EQ(lPermissions.GetAsFileV7().epEnabledSettings, lRecord.epEnabledSettings);
}

TEST_F(Permissions, AnUnavailableValueIsZero)
{
    const tExSetupPtr lSetup = Setup(excMelodyDict, "auto-answer=correct");
    EXPECT_EQ(lSetup->Permissions().AutoEvaluateType(), tAutoAnswerFileV6::aaCorrectAnswer);
    // With two bars automatic answering is no longer on offer, so the getter gives aaDisabled,
    // although the text had set a value before.
    Edit(*lSetup, "bars=2");
    EXPECT_EQ(lSetup->Permissions().AutoEvaluateType(), tAutoAnswerFileV6::aaDisabled);
    // The setter accepts the 2, yet the getter still gives cipNotSet. Callers can therefore trust
    // the getter without asking first whether the setting is available.
    lSetup->Permissions().SetIntegerValue(lsCountInPos, 2);
    EXPECT_EQ(lSetup->Permissions().CountInPosition(), tCountInPositionFileV71::cipNotSet);
}

TEST_F(Permissions, ForcedValuesSurviveALesson)
{
    const tExSetupPtr lSetup =
        Reloaded(*Setup(excMelodyImit, "bars=2 auto-next=70 transpose=-9 plays=3 naming=roman "
                                       "count-in=on count-in-bars=2 count-in-at=each ladder=off show-answer=off"),
                 lv71);
    const tExPermissions& lPermissions = lSetup->Permissions();
    // One text, auto-next=70, fills two settings: the type says that a threshold applies, and the
    // threshold itself is checked in the list below.
    EXPECT_EQ(lPermissions.AutoNewQuestionType(), tAutoNewQuestionType::anqIfAboveThreshold);
    // The negative transposition shows that the sign is kept through the file. Roman naming is
    // stored as 6 and a count-in at each question as 2.
    for (const auto& [lSetting, lValue] : {std::pair{lsAutoNewQuestionThreshold, 70},
                                           {lsTransposingInstrument, -9},
                                           {lsMaxPlayQuestion, 3},
                                           {lsToneNaming, 6},
                                           {lsCountInBars, 2},
                                           {lsCountInPos, 2}}) {
        EXPECT_EQ(lPermissions.GetState(lSetting), cssForcedValue);
        EXPECT_EQ(lPermissions.GetIntegerValue(lSetting), lValue);
    }
    EXPECT_EQ(lPermissions.GetState(lsInstToneLadder), cssForcedOff);
    EXPECT_EQ(lPermissions.GetState(lsShowEvalEachQuestion), cssForcedOff);
    EXPECT_EQ(lPermissions.GetState(lsPlayCountIn), cssForcedOn);
    // The text does not mention the piano, so it must come back as free and not as forced off.
    EXPECT_EQ(lPermissions.GetState(lsPiano), cssUserMayChoose);
}

// The two setups differ in count-in-bars=2 alone. That has to be enough to turn the length from
// free to forced, even though lsPlayCountIn, which shares its bit, comes back forced on where the
// length is free.
TEST_F(Permissions, ALockedCountInLendsItsBitToItsLength)
{
    const tExSetupPtr lFree = Reloaded(*Setup(excRhythmRead), lv71);
    EXPECT_EQ(lFree->Permissions().GetState(lsPlayCountIn), cssForcedOn);
    EXPECT_EQ(lFree->Permissions().GetState(lsCountInBars), cssUserMayChoose);
    EXPECT_EQ(Reloaded(*Setup(excRhythmRead, "count-in-bars=2"), lv71)->Permissions().GetState(lsCountInBars),
              cssForcedValue);
}

TEST_F(Permissions, OlderLessonsAreUpgraded)
{
    // Version 6.3 keeps the 3 plays and the automatic next question as forced. A time limit of 0
    // and a tone naming of none force nothing after the upgrade: the limit becomes the user's
    // choice, and the naming becomes free and standard.
    const tExSetupPtr lOld = Setup(excChordId, "plays=3 time-limit=0 auto-next=on");
    lOld->Permissions().SetToneNaming(tToneNamingFileV6::tnNone);
    const tExSetupPtr lChords = Reloaded(*lOld, lv63);
    EXPECT_EQ(lChords->Permissions().GetState(lsToneNaming), cssUserMayChoose);
    EXPECT_EQ(lChords->Permissions().ToneNaming(), tToneNamingFileV6::tnStandard);
    EXPECT_EQ(lChords->Permissions().GetState(lsAnswerTimeLimit), cssUserMayChoose);
    EXPECT_EQ(lChords->Permissions().GetState(lsMaxPlayQuestion), cssForcedValue);
    EXPECT_EQ(lChords->Permissions().GetState(lsShowEvalEachQuestion), cssUserMayChoose);
    EXPECT_EQ(lChords->Permissions().AutoNewQuestionType(), tAutoNewQuestionType::anqAlways);

    // From version 7.0 the note-length=on of a clapping exercise arrives as lsWave forced off. The
    // count-in, switched off in the source, becomes free, and its length is 1 and not the 3 that
    // was set.
    const tExSetupPtr lClaps = Reloaded(*Setup(excRhythmImit, "note-length=on count-in=off count-in-bars=3"), lv70);
    EXPECT_EQ(lClaps->Permissions().GetState(lsWave), cssForcedOff);
    EXPECT_EQ(lClaps->Permissions().GetState(lsPlayCountIn), cssUserMayChoose);
    EXPECT_EQ(lClaps->Permissions().CountInBars(), 1);
}

TEST_F(Permissions, EveryChoiceHasACaptionAndEveryHintAText)
{
    // The last value is not the count less one: 39 transpositions end at -26 and 13 time limits at
    // 180. Code that fills a list must go through EnumerationElement and not use the index as the
    // value.
    const std::tuple<tControlledSetting, int, int> cCountAndLast[] = {
        {lsAutoNewQuestion, 3, 2},   {lsCountInPos, 3, 3},         {lsTransposingInstrument, 39, -26},
        {lsMaxPlayQuestion, 11, 10}, {lsAnswerTimeLimit, 13, 180}, {lsToneNaming, 6, 6},
        {lsAutoAnswer, 3, 2},        {lsMetronome, 3, 3}};
    for (const auto& [lSetting, lCount, lLastValue] : cCountAndLast) {
        // Stops the test on a wrong count, since the index lCount - 1 and the loop below rely on
        // it.
        ASSERT_EQ(tExPermissions::EnumerationCount(lSetting), lCount);
        EXPECT_EQ(tExPermissions::EnumerationElement(lSetting, lCount - 1).Value, lLastValue);
        // The pattern has to match the whole caption, so it fails on an empty text and also on a
        // placeholder such as %1 that was left unfilled.
        for (int lIndex = 0; lIndex < lCount; ++lIndex)
            EXPECT_THAT(tExPermissions::EnumerationElement(lSetting, lIndex).Text.toStdString(),
                        testing::MatchesRegex("[^%]+"));
    }
    for (const tControlledSetting lSetting : cAllControlledSettings) {
        // A hint of -1 means that the setting has none; any other number must lead to a text.
        const int lHint = tExPermissions::ControlToHelpHint(lSetting, false);
        EXPECT_TRUE(lHint == -1 || !Text(lHint).isEmpty()) << lHint;
    }
}

TEST_F(Permissions, PlaceForcedInstrumentsInTheTwoAreas)
{
    // The place of an instrument depends on its company. The piano goes to the lower area when
    // alone or together with the staff or guitar, but to the upper one when multiple choice is
    // forced too. The forms piano=on and instruments=piano place it alike and differ in the first
    // flag.
    const struct {
        tExerciseID Kind;
        const char* Text;
        tInstrumentPlaces Places;
    } cCases[] = {
        {excChordId, "", {}},
        {excIntvalComp, "", {lsNotSet, lsMultipleChoice, false, true}},
        {excRhythmDict, "", {lsStaff, lsNotSet, true, true}},
        {excChordId, "instruments=piano", {lsNotSet, lsPiano, true, true}},
        {excChordId, "instruments=piano,choices", {lsPiano, lsMultipleChoice, true, true}},
        {excChordId, "piano=on", {lsNotSet, lsPiano, false, true}},
        {excChordId, "piano=on staff=on", {lsStaff, lsPiano, true, true}},
        {excChordId, "piano=on choices=on", {lsPiano, lsMultipleChoice, true, true}},
        {excChordId, "piano=on guitar=on", {lsGuitar, lsPiano, true, true}},
    };
    for (const auto& [lKind, lText, lPlaces] : cCases) {
        const tExSetupPtr lSetup = Setup(lKind, lText);
        const tForcedInstruments lForced = lSetup->Permissions().GetForcedInstruments();
        EXPECT_EQ(lSetup->Permissions().GetForcedUpperLower(lForced.On, tGUIelementOrder(lKind)), lPlaces) << lText;
    }

    const tExSetupPtr lTwo = Setup(excChordId, "piano=on guitar=on");
    const tForcedInstruments lForced = lTwo->Permissions().GetForcedInstruments();
    // The report names the place of both instruments in the order it was given. In the list that
    // holds the piano alone, the piano is at 0 and the missing guitar at -1.
    for (const auto& [lOrder, lReport] : {std::pair{tVisibleElementList{ewGuitar, ewPiano}, "lOrder0:1 lOrder1:0"},
                                          {{ewPiano}, "lOrder0:0 lOrder1:-1"}}) {
        test::ExpectReport(QString("Forced instruments not found in GUIorder ") + lReport);
        tGUIelementOrder lGUIorder;
        lGUIorder.SetAsArray(lOrder);
        lTwo->Permissions().GetForcedUpperLower(lForced.On, lGUIorder);
    }
}

TEST_F(Permissions, CorrectAnAuthorsChoiceUntilItCanBeShown)
{
    // In the first row piano and staff fit in the two areas, so nothing is corrected and the
    // result is false. In the third, three instruments are too many: the piano, just changed, and
    // the staff stay, and the guitar is released.
    const struct {
        const char* Text;
        tControlledSetting Changed;
        // Decides who gives way when the changed instrument is itself at issue. For
        // instruments=staff with multiple choice changed, false ends with lsWave forced on, and
        // true ends with lsMultipleChoice.
        bool PreferChanged;
        bool Corrects;
        tControlledSettings ForcedOn;
    } cCases[] = {
        {"piano=on staff=on", lsPiano, false, false, {lsPiano, lsStaff}},
        {"choices=on mic=on", lsMultipleChoice, false, true, {lsMultipleChoice}},
        {"piano=on guitar=on staff=on", lsPiano, false, true, {lsPiano, lsStaff}},
        {"instruments=staff", lsMultipleChoice, false, true, {lsWave}},
        {"instruments=staff", lsMultipleChoice, true, true, {lsMultipleChoice}},
        {"instruments=mic", lsPiano, false, true, {lsStaff}},
    };
    for (const auto& lCase : cCases) {
        const tExSetupPtr lSetup = Setup(excChordId, lCase.Text);
        EXPECT_EQ(lSetup->Permissions().CorrectForcedInstruments(lCase.Changed, lCase.PreferChanged), lCase.Corrects)
            << lCase.Text;
        EXPECT_EQ(lSetup->Permissions().GetForcedInstruments().On, lCase.ForcedOn) << lCase.Text;
    }
    // A rhythm dictation has its staff forced by the kind, and there is nothing to correct.
    EXPECT_FALSE(Setup(excRhythmDict)->Permissions().CorrectForcedInstruments(lsStaff, false));
}

TEST_F(Permissions, ListTheInstrumentsOfEachArea)
{
    // The guitar is switched off and must be missing from the upper list, while the instruments
    // left free are still named.
    const auto [lUpper, lLower] =
        Setup(excIntvalComp, "guitar=off")->Permissions().GetUpperLowerInstrumentList(excIntvalComp);
    EXPECT_EQ(lUpper, "Staff, Piano, Solfege keyboard");
    EXPECT_EQ(lLower, "Multiple choice only");
    // An area without instruments gives a text of its own and not an empty string.
    EXPECT_EQ(Setup(excRhythmDict)->Permissions().GetUpperLowerInstrumentList(excRhythmDict).Lower, "(None)");
}

TEST(GUIelementOrder, MovesOneInstrumentToAnEnd)
{
    tGUIelementOrder lOrder;
    lOrder.SetAsArray({ewStaff, ewGuitar, ewPiano, ewMultipleChoice});
    // Moving the piano up gives piano, staff, guitar, choices; moving the guitar down then gives
    // piano, staff, choices, guitar. The others keep their order among themselves.
    lOrder.SetUpperInstrument(ewPiano);
    lOrder.SetLowerInstrument(ewGuitar);
    test::ExpectReport("MultipleChoice not in cAllowedUpperVisi");
    // Multiple choice is refused as the upper instrument: the call reports it and the order stays
    // as it was.
    lOrder.SetUpperInstrument(ewMultipleChoice);
    lOrder.ValidityCheck(excChordId);
    // The first check appends the missing ewSolfege. The second must change nothing, or the
    // element would appear twice.
    lOrder.ValidityCheck(excChordId);
    EXPECT_THAT(lOrder.Elements(), ElementsAre(ewPiano, ewStaff, ewMultipleChoice, ewGuitar, ewSolfege));
}

} // namespace
} // namespace velkora
