/*
 * Turns enumeration values and setting ids into captions by arithmetic on text ids: related
 * captions stand in runs, and the ordinal of a value is its offset into the run.
 * ExSetupSettingEnums takes a raw integer, casts it with As to the enumeration that its setting
 * uses, and passes it to the method for that enumeration or straight to InRun. RootAndKey and
 * MelodySource lead back to ExSetupSetting, because their values share the captions of settings. A
 * new enumerator or text in the middle of a run shifts the captions after it, so enumerations and
 * text ids must change together.
 */
#include "users/texts/EnumString.h"

#include "foundation/texts/Texts.h"
#include "music/keys/PredefinedTones.h"
#include "music/tones/Diatonic.h"
#include "music/tones/PlayType.h"
#include "users/TextIds.h"

#include <vector>

namespace velkora {
namespace {

using enum tExSetupSettingID;

/// The text of a value, for a run of ids that follows the order of the enumeration.
template <class tEnum>
QString InRun(int aFirstID, tEnum aValue, tEnum aLast)
{
    // Both ends are inclusive. With a last ordinal of 3, ordinals 0 to 3 give aFirstID to aFirstID
    // + 3, and 4 reads as empty.
    return Ordinal(aValue) >= 0 && Ordinal(aValue) <= Ordinal(aLast) ? Text(aFirstID + Ordinal(aValue)) : QString();
}

/// The play methods have their own texts, and stand for four settings.
int SettingTextID(tExSetupSettingID aSetting)
{
    // The subtraction counts from ecsExecSimultan, which so gets FirstPlayMethod itself, and the
    // other three follow at their distance from it in the enumeration. The remaining settings are
    // offset by their full ordinal, so the four still take up their places in the numbering of
    // SetupSettingCaptions.
    switch (aSetting) {
    case ecsExecSimultan:
    case ecsExecAsc:
    case ecsExecDesc:
    case ecsExecRandom: return text::FirstPlayMethod + Ordinal(aSetting) - Ordinal(ecsExecSimultan);
    default: return text::SetupSettingCaptions + Ordinal(aSetting);
    }
}

// tdtNone tells ExSetupSetting that the material has no kind of tone definition to name, and that
// the ordinary caption applies.
tToneDefinitionType DefinitionTypeOf(const tExerciseType& aExerciseType)
{
    using enum tExSourceMaterial;
    switch (aExerciseType.fSourceMaterial) {
    case esmLibInterval: return tToneDefinitionType::tdtInterval;
    case esmLibIntervalDirection: return tToneDefinitionType::tdtIntervalSing;
    case esmLibChord: return tToneDefinitionType::tdtChord;
    case esmLibChordInv: return tToneDefinitionType::tdtChordInversion;
    case esmLibChordProg: return tToneDefinitionType::tdtChordProgression;
    case esmLibScale: return tToneDefinitionType::tdtScale;
    default: return tToneDefinitionType::tdtNone;
    }
}

/// A number that no value of the enumeration has stays out of its range.
template <class tEnum>
tEnum As(int aValue)
{
    // A plain cast of 256 to an enumeration stored in one byte would give 0, and so the caption of
    // the first value. Negative and large numbers become 255 instead, which the range checks of
    // the callers then turn into an empty text. This holds as long as the enumerations end below
    // 255.
    constexpr int cBeyondAll = 255;
    return static_cast<tEnum>(aValue >= 0 && aValue < cBeyondAll ? aValue : cBeyondAll);
}

// Upward and downward orders share one enumeration, so the direction lies in aFirstID alone.
QString PlayOrder(int aFirstID, int aValue)
{
    return InRun(aFirstID, As<tPlayCombinationFileV6>(aValue), tPlayCombinationFileV6::poHarmForw);
}

/// 0 is no limit; 1 to 7 steps run from the second to the octave.
QString StepLimit(int aSteps)
{
    // The text for no limit stands outside the run of step names, so 0 is handled first. The run
    // starts at 1: a limit of 1 gives FirstStepName, and 7 gives FirstStepName + 6.
    if (aSteps == 0)
        return Text(text::NoStepLimit);
    return aSteps > 0 && aSteps <= cStepsPerOctave ? Text(text::FirstStepName + aSteps - 1) : QString();
}

/// 0 keeps the instrument of the sound settings; any other value is a program, counted from 1.
QString Instrument(int aValue)
{
    constexpr int cProgramCount = 128;
    // Programs are counted from 0 in InstrumentName, so 1 asks for program 0 and 128 for program
    // 127; 129 reads as empty.
    if (aValue == 0)
        return Text(text::InstrumentOfProfile);
    return aValue > 0 && aValue <= cProgramCount ? tProgStr::InstrumentName(aValue - 1) : QString();
}

QString ScaleName(int aScaleID)
{
    // The scale id is the index into the predefined scales, so their order gives the stored
    // numbers their meaning.
    const auto& lScales = PredefinedTones().Scales;
    return aScaleID >= 0 && aScaleID < static_cast<int>(lScales.size()) ? lScales[aScaleID].NamePlainText() : QString();
}

/// The modes' names stand two ids apart, from the major scale on.
QString ScaleModeName(int aMode)
{
    // Mode 0 gives ScaleIonian and mode 3 gives ScaleIonian + 6. scmNotSet serves as the count of
    // the modes, so it has to stay behind the last real one.
    return aMode >= 0 && aMode < Ordinal(tScaleMode::scmNotSet) ? Text(text::ScaleIonian + 2 * aMode) : QString();
}

} // namespace

QString tEnumString::ExSetupSetting(tExSetupSettingID aSetting, const tExerciseType& aExerciseType)
{
    // Of all settings, only the multiple choice depends on the exercise; callers that ask for
    // another one can leave aExerciseType at its default.
    if (aSetting == ecsMultipleChoice && DefinitionTypeOf(aExerciseType) != tToneDefinitionType::tdtNone)
        return ToneDefinitionBaseType(DefinitionTypeOf(aExerciseType));
    return Ordinal(aSetting) <= Ordinal(cLastExSetupSettingID) ? Text(SettingTextID(aSetting)) : QString();
}

QString tEnumString::ExSetupSettingEnums(tExSetupSettingID aSetting, int aValue)
{
    // The setting decides what the number means. A 1 is the second text of PlayOrdersUpward for
    // ecsExecAscOptions, program 0 for ecsMidiInstrValue, the first step name for ecsAmbit, and
    // "1" for a setting without a case here.
    switch (aSetting) {
    case ecsPitchRange: return ToneRangeOption(As<tToneRangeOption>(aValue));
    case ecsExecAscOptions: return PlayOrder(text::PlayOrdersUpward, aValue);
    case ecsExecDescOptions: return PlayOrder(text::PlayOrdersDownward, aValue);
    case ecsGRPTransposition: return RootAndKey(As<tRootNKeyFileV7>(aValue));
    case ecsKeyCycle: return KeySignatureCycle(As<tKeySignCycleFileV6>(aValue));
    case ecsTranspChordRoot: return ChordRootOption(As<tChordRootOptions>(aValue));
    case ecsGRPMusicalMaterial: return MelodySource(As<tMelodySource>(aValue));
    case ecsTempoSource: return InRun(text::TempoSources, As<tTempoSourceFileV7>(aValue), tTempoSourceFileV7::tsFixed);
    case ecsGRPMelodyGenerator:
        // The custom scale has a text of its own outside the run, so it is picked out before the
        // lookup that ends at mgtChordProg.
        return aValue == Ordinal(tMelodyGeneratedTypeFileV6::mgtCustomScale)
                   ? Text(text::CustomScale)
                   : InRun(text::MelodyGenerators, As<tMelodyGeneratedTypeFileV6>(aValue),
                           tMelodyGeneratedTypeFileV6::mgtChordProg);
    case ecsScale: return ScaleName(aValue);
    case ecsCustomScaleMode: return ScaleModeName(aValue);
    case ecsLargestInterval:
    case ecsAmbit: return StepLimit(aValue);
    case ecsFirstLastTone:
        return InRun(text::FirstLastToneLimits, As<tFirstLastToneLimits>(aValue), tFirstLastToneLimits::fltLastTone135);
    case ecsMidiInstrValue:
    case ecsMidiInstrEvaluated:
    case ecsMidiInstrAccomp: return Instrument(aValue);
    // No enumeration stands behind the levels here, so the bounds are written out: 0, 1 and 2 take
    // three consecutive texts.
    case ecsEvaluationLevel: return aValue >= 0 && aValue <= 2 ? Text(text::EvaluationLevels + aValue) : QString();
    case ecsPlayTonic: return TonicType(As<tTonicType>(aValue));
    case ecsChordVoicing: return ChordVoicing(As<tChordVoicingFileV6>(aValue));
    case ecsChordProgVoicing: return ChordProgVoicing(As<tChordProgVoicingFileV5>(aValue));
    case ecsCommonToneOption: return CommonToneOption(As<tCommonToneOptionsFileV6>(aValue));
    case ecsCommonToneDistance: return gProgStr.IntervalName(aValue);
    default: return QString::number(aValue);
    }
}

QString tEnumString::ToneRangeOption(tToneRangeOption aValue)
{
    using enum tToneRangeOption;
    // Piano and guitar take their texts from outside ToneRanges and are asked for first, so that
    // the lookup in the run does not see them.
    if (aValue == trInstPiano)
        return Text(text::Piano);
    if (aValue == trInstGuitar)
        return Text(text::Guitar);
    return InRun(text::ToneRanges, aValue, trInstBass);
}

QString tEnumString::TonicType(tTonicType aValue)
{
    // "Off" is a shared text, so TonicTypes starts with the value of ordinal 1; hence the minus 1.
    if (aValue == tTonicType::tncNone)
        return Text(text::SettingOff);
    return Ordinal(aValue) <= Ordinal(tTonicType::tncScale) ? Text(text::TonicTypes + Ordinal(aValue) - 1) : QString();
}

QString tEnumString::RootAndKey(tRootNKeyFileV7 aValue)
{
    using enum tRootNKeyFileV7;
    // The value itself is the index, so the entries must keep the order of the enumeration. The
    // check below comes before the lookup and keeps the 255 that As may deliver out of the array.
    // None of these settings is the multiple choice, so the default exercise type is enough.
    constexpr tEnumArray<rnkSpecificRoot, tExSetupSettingID> cSettingOfMode{
        {ecsTranspRandom, ecsTranspDefKey, ecsLibraryDefinedKey, ecsNoTranspose, ecsTranspDefRoot}};
    return Ordinal(aValue) <= Ordinal(rnkSpecificRoot) ? ExSetupSetting(cSettingOfMode[aValue]) : QString();
}

QString tEnumString::KeySignatureCycle(tKeySignCycleFileV6 aValue)
{
    using enum tKeySignCycleFileV6;
    // The random cycle borrows the word of the random play method. The other values count from 1,
    // so ordinal 1 gives KeyCycleClockwise.
    if (aValue == ksRandom)
        return Text(text::FirstPlayMethod + Ordinal(tPlayMethodFileV6::pcRandom));
    return Ordinal(aValue) <= Ordinal(ksCyclicCCW) ? Text(text::KeyCycleClockwise + Ordinal(aValue) - 1) : QString();
}

QString tEnumString::ChordRootOption(tChordRootOptions aValue)
{
    return InRun(text::ChordRootOptions, aValue, tChordRootOptions::crDiatonic4Notes);
}

QString tEnumString::ChordVoicing(tChordVoicingFileV6 aValue)
{
    using enum tChordVoicingFileV6;
    // The root position has a separate text, and ChordVoicings begins with ordinal 1.
    if (aValue == cvRoot)
        return Text(text::RootPosition);
    return Ordinal(aValue) <= Ordinal(cvOpen) ? Text(text::ChordVoicings + Ordinal(aValue) - 1) : QString();
}

QString tEnumString::ChordProgVoicing(tChordProgVoicingFileV5 aValue)
{
    return InRun(text::ProgressionVoicings, aValue, tChordProgVoicingFileV5::cpvRandomInversion);
}

QString tEnumString::CommonToneOption(tCommonToneOptionsFileV6 aValue)
{
    return InRun(text::CommonToneOptions, aValue, tCommonToneOptionsFileV6::ctolNearbyTones);
}

/// The sources are the settings that choose them.
QString tEnumString::MelodySource(tMelodySource aValue)
{
    using enum tMelodySource;
    // As in RootAndKey, the entries follow the order of the enumeration, and a value added to it
    // needs its setting here and a new upper bound.
    constexpr tEnumArray<msGeneratedPitchRhythm, tExSetupSettingID> cSettingOfSource{
        {ecsMelodyLibrary, ecsMelodyGeneratedPitch, ecsGeneratedRhythm, ecsMelodyGeneratedPitchRhythm}};
    return Ordinal(aValue) <= Ordinal(msGeneratedPitchRhythm) ? ExSetupSetting(cSettingOfSource[aValue]) : QString();
}

QString tEnumString::TempoEnum(tTempoEnum aValue)
{
    return InRun(text::TempoSteps, aValue, tTempoEnum::teTooFast);
}

QString tEnumString::NoteSpacing(tStaffTimeNotationMode aValue)
{
    return InRun(text::NoteSpacings, aValue, tStaffTimeNotationMode::tnFixedSpace);
}

QString tEnumString::StringFretboard(tStringFretboard aValue)
{
    return InRun(text::Fretboards, aValue, tStringFretboard::sfLightWood);
}

QString tEnumString::ClefSetting(tCleffSettingV6 aValue)
{
    // The last enumerator is named by hand, here as in the other lookups: a value added behind it
    // reads as empty until this argument moves along.
    return InRun(text::ClefSettings, aValue, tCleffSettingV6::csG_8vb);
}

QString tEnumString::NewCustomToneDefinition(tToneDefinitionType aType)
{
    using enum tToneDefinitionType;
    // The base lies one below the run, so that ordinal 1 gives NewToneDefinitions. An ordinal of 0
    // would pass the check in InRun and fetch the id before the run, so tdtNone is turned away
    // first.
    return aType == tdtNone ? QString() : InRun(text::NewToneDefinitions - 1, aType, tdtScale);
}

QString tEnumString::ToneDefinitionBaseType(tToneDefinitionType aType)
{
    using enum tToneDefinitionType;
    // Counts from 1 like NewCustomToneDefinition. ExSetupSetting takes its caption for the
    // multiple choice from here.
    return aType == tdtNone ? QString() : InRun(text::ToneDefinitionTypes - 1, aType, tdtScale);
}

} // namespace velkora
