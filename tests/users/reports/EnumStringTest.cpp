/*
 * Checks the captions for enumerations and setup options by walking through whole runs of values.
 * Within a run each caption must be filled and different from the others, and the value after the
 * last must give an empty text. A value added at the end of a run therefore makes a test fail
 * until the limit given here moves along with it. The last test checks where one tempo step ends
 * and the next begins.
 */
#include "users/texts/EnumString.h"

#include "users/reports/Columns.h"

#include <gmock/gmock.h>

#include <QSet>

namespace velkora {
namespace {

/// Each value of a run has a caption of its own.
template <class tEnum>
void ExpectDistinctCaptions(tEnum aLast, QString (*aCaption)(tEnum), const char* aWhat)
{
    // Captions are compared within one call, so two different enumerations may share a word.
    QSet<QString> lSeen;
    // Starts at the value zero, so it suits enumerations that count up from there without gaps.
    for (const tEnum lValue : EnumRange(tEnum{}, aLast)) {
        const QString lCaption = aCaption(lValue);
        EXPECT_FALSE(lCaption.isEmpty()) << aWhat << ' ' << Ordinal(lValue);
        EXPECT_FALSE(lSeen.contains(lCaption)) << aWhat << ' ' << Ordinal(lValue) << ": " << lCaption.toStdString();
        lSeen.insert(lCaption);
    }
    // With a last ordinal of 2, for example, 3 must have no caption. This catches both a limit
    // that is out of date and a fallback text for unknown values.
    EXPECT_TRUE(aCaption(static_cast<tEnum>(Ordinal(aLast) + 1)).isEmpty()) << aWhat << " beyond the last value";
}

TEST(EnumString, NamesEveryValueOnce)
{
    // The lambda is needed because ExSetupSetting can also take an exercise type, and so its
    // address does not have the one-argument form. The plus sign turns the lambda into a plain
    // function pointer; without it the template could not deduce its enumeration.
    ExpectDistinctCaptions(
        cLastExSetupSettingID, +[](tExSetupSettingID aID) { return tEnumString::ExSetupSetting(aID); }, "setting");
    ExpectDistinctCaptions(tToneRangeOption::trInstBass, &tEnumString::ToneRangeOption, "tone range");
    ExpectDistinctCaptions(tTonicType::tncScale, &tEnumString::TonicType, "tonic");
    ExpectDistinctCaptions(tRootNKeyFileV7::rnkSpecificRoot, &tEnumString::RootAndKey, "transposition");
    ExpectDistinctCaptions(tKeySignCycleFileV6::ksCyclicCCW, &tEnumString::KeySignatureCycle, "key cycle");
    ExpectDistinctCaptions(tChordRootOptions::crDiatonic4Notes, &tEnumString::ChordRootOption, "chord root");
    ExpectDistinctCaptions(tChordVoicingFileV6::cvOpen, &tEnumString::ChordVoicing, "voicing");
    ExpectDistinctCaptions(tChordProgVoicingFileV5::cpvRandomInversion, &tEnumString::ChordProgVoicing, "progression");
    ExpectDistinctCaptions(tCommonToneOptionsFileV6::ctolNearbyTones, &tEnumString::CommonToneOption, "common tone");
    ExpectDistinctCaptions(tMelodySource::msGeneratedPitchRhythm, &tEnumString::MelodySource, "melody source");
    ExpectDistinctCaptions(tTempoEnum::teTooFast, &tEnumString::TempoEnum, "tempo");
    ExpectDistinctCaptions(tStaffTimeNotationMode::tnFixedSpace, &tEnumString::NoteSpacing, "spacing");
    ExpectDistinctCaptions(tStringFretboard::sfLightWood, &tEnumString::StringFretboard, "fretboard");
    ExpectDistinctCaptions(tCleffSettingV6::csG_8vb, &tEnumString::ClefSetting, "clef");
    ExpectDistinctCaptions(tUserColumnID::uclDetailResults, &GetUserColumnCaption, "student column");
}

TEST(EnumString, NamesTheOptionsThatTheSetupEditorOffers)
{
    using enum tExSetupSettingID;
    // First and last option for each setting, both included. Most runs start at 0, but
    // ecsPlayTonic starts at 1. The run of ecsMidiInstrValue, 0 to 128, has 129 captions.
    const struct {
        tExSetupSettingID Setting;
        int First, Last;
    } cOptionRuns[] = {{ecsPitchRange, 0, 16},        {ecsExecAscOptions, 0, 3},
                       {ecsExecDescOptions, 0, 3},    {ecsGRPTransposition, 0, 4},
                       {ecsKeyCycle, 0, 2},           {ecsTranspChordRoot, 0, 6},
                       {ecsGRPMusicalMaterial, 0, 3}, {ecsTempoSource, 0, 1},
                       {ecsGRPMelodyGenerator, 0, 2}, {ecsScale, 0, 30},
                       {ecsCustomScaleMode, 0, 6},    {ecsLargestInterval, 0, 7},
                       {ecsFirstLastTone, 0, 3},      {ecsMidiInstrValue, 0, 128},
                       {ecsEvaluationLevel, 0, 2},    {ecsPlayTonic, 1, 6},
                       {ecsChordVoicing, 0, 2},       {ecsChordProgVoicing, 0, 2},
                       {ecsCommonToneOption, 0, 2}};
    for (const auto& lRun : cOptionRuns) {
        // A new set for each setting, as the same option may well occur in several settings.
        QSet<QString> lSeen;
        for (int lValue = lRun.First; lValue <= lRun.Last; ++lValue) {
            const QString lCaption = tEnumString::ExSetupSettingEnums(lRun.Setting, lValue);
            EXPECT_FALSE(lCaption.isEmpty()) << Ordinal(lRun.Setting) << " value " << lValue;
            EXPECT_FALSE(lSeen.contains(lCaption)) << Ordinal(lRun.Setting) << " value " << lValue;
            lSeen.insert(lCaption);
        }
        // Looks just past the end: 7 for ecsPlayTonic, 3 for ecsChordVoicing.
        EXPECT_TRUE(tEnumString::ExSetupSettingEnums(lRun.Setting, lRun.Last + 1).isEmpty()) << Ordinal(lRun.Setting);
    }
    // Settings that hold a plain number have no list of names; their caption is the number itself.
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsQuestionCount, 25), "25");
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsTempo, 300), "300");
    // 257 cut down to one byte would be 1, which is a valid pitch range with a caption. The empty
    // text shows that the value is compared at its full width.
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsPitchRange, 256 + 1), "");
    EXPECT_EQ(tEnumString::ExSetupSettingEnums(ecsChordVoicing, -1), "");
}

// The same setting has a caption that depends on the exercise type: for scales it equals the name
// of the scale definitions, and for chords it is another one.
TEST(EnumString, NamesTheAnswerChoicesAfterTheExercise)
{
    EXPECT_EQ(
        tEnumString::ExSetupSetting(tExSetupSettingID::ecsMultipleChoice, ExerciseIdToType(tExerciseID::excScaleId)),
        tEnumString::ToneDefinitionBaseType(tToneDefinitionType::tdtScale));
    EXPECT_NE(
        tEnumString::ExSetupSetting(tExSetupSettingID::ecsMultipleChoice, ExerciseIdToType(tExerciseID::excChordId)),
        tEnumString::ExSetupSetting(tExSetupSettingID::ecsMultipleChoice, ExerciseIdToType(tExerciseID::excScaleId)));
    EXPECT_NE(tEnumString::NewCustomToneDefinition(tToneDefinitionType::tdtChord), "");
    EXPECT_EQ(tEnumString::NewCustomToneDefinition(tToneDefinitionType::tdtNone), "");
}

// A step reaches up to and including its tempo: 40 is still teSuperSlow and 41 already teSlow, 120
// is teMedium and 121 teFast. Tempos below the first step or above the last end up in the nearest
// one, as 10 and 900 show. Back from a step comes its upper end, so teMedium gives 120.
TEST(TempoSteps, RoundUpToTheNextStep)
{
    using enum tTempoEnum;
    const struct {
        int Tempo;
        tTempoEnum Step;
    } cCases[] = {{10, teSuperSlow}, {40, teSuperSlow}, {41, teSlow},    {120, teMedium},
                  {121, teFast},     {500, teTooFast},  {900, teTooFast}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(TempoToEnum(lCase.Tempo), lCase.Step) << lCase.Tempo;
    EXPECT_EQ(EnumToTempo(teMedium), 120);
}

} // namespace
} // namespace velkora
