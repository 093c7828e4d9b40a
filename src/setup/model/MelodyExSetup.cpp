/*
 * Keeps the choices for melody exercises: the source and shape of generated tones in fPitch, a
 * custom scale beside it, and the rest in the base class. Editor values arrive by setting id
 * through SetSettingInteger, which clamps them and hands those with side effects to their own
 * setters. Two questions steer much of the behaviour: Generates, which tells what produces the
 * tones, and GetIsOneTonePitchOnly, which decides whether the staff may be left out. A change of
 * the tone count can alter the second answer, so SetTonesCount ends by calling UpdatePermissions.
 */
#include "setup/model/MelodyExSetup.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "library/references/LessonScoreRefList.h"
#include "music/keys/PredefinedTones.h"
#include "setup/TextIds.h"
#include "setup/records/MelodyRecords.h"

namespace velkora {

using enum tExerciseID;
using enum tExSourceMaterial;
using enum tMelodyGeneratedTypeFileV6;

namespace {

constexpr int cDefaultTempo = 100;
constexpr int cDefaultBarCount = 2;
constexpr int cMostBars = 8;
constexpr int cMostTones = 50;
// These two are positions in PredefinedTones().Scales, just as fPitch.ScaleID is. Reordering that
// list without changing them would make GetIsKeyPossible refuse a key for the wrong scales.
constexpr int cWholeToneScaleID = 9;
constexpr int cChromaticScaleID = 10;
/// A tone without rhythm lasts two beats.
constexpr double cToneSecondsAtTempoOne = 2 * 60;

tExSetupSettings SettingsOfKind(tExerciseID aExerciseID)
{
    const tExSetupSettings lCommon{ecsQuestionCount,
                                   ecsGRPTransposition,
                                   ecsTranspDefKey,
                                   ecsNewKeyEachQuestion,
                                   ecsGRPMusicalMaterial,
                                   ecsMelodyLibrary,
                                   ecsMelodyGeneratedPitch,
                                   ecsMelodyGeneratedPitchRhythm,
                                   ecsLibraryShowAccompanying,
                                   ecsGRPMelodyGenerator,
                                   ecsScale,
                                   ecsTempo,
                                   ecsBars,
                                   ecsTones,
                                   ecsTimeSignature,
                                   ecsNoteValues,
                                   ecsMidiInstrEvaluated,
                                   ecsMidiInstrAccomp,
                                   ecsGRPTimingModifiers,
                                   ecsSwing8,
                                   ecsSwing16,
                                   ecsPlayTonic};
    // An id other than the two named ones gets the imitation settings.
    switch (aExerciseID) {
    case excMelodyDict: return lCommon | tExSetupSettings{ecsEmphasizeEvaluated, ecsLibraryMultiVoiceEvaluation};
    case excMelodyRead: return lCommon | tExSetupSettings{ecsLibraryChordVoiceEvaluation};
    default: return lCommon | tExSetupSettings{ecsImitShowStaffBefore, ecsEmphasizeEvaluated, ecsGRPOptions};
    }
}

/// Whether one limit of steps lies beyond another, 0 being the widest of all.
bool IsWider(int aLimit, int aOther)
{
    // Nothing is wider than 0, so a second argument of 0 gives false. IsWider(0, 3) and IsWider(5,
    // 3) are true, IsWider(3, 0) and IsWider(0, 0) are false.
    return aOther > 0 && (aLimit == 0 || aLimit > aOther);
}

bool IsOneTone(const tLessonScoreReferencePtr& aReference)
{
    const tLibScorePtr& lScore = aReference->Score();
    // A reference without a score counts as not being one tone, and is caught before the score is
    // used. The bar count is asked of the reference, not of the score.
    return lScore && lScore->TimeSignature() == tTimeSignatureIndex::tsNoTime && lScore->VoiceCount() == 1
           && aReference->BarCount() == 1;
}

} // namespace

tMelodyExSetup::tMelodyExSetup(tCreateKey, const tExerciseType& aExerciseType)
    : tScoreLibExSetup(aExerciseType, SettingsOfKind(ExerciseTypeToId(aExerciseType)))
{
}

void tMelodyExSetup::SetDefaultMaterial()
{
    // The base defaults come first because the lines below replace some of them.
    tScoreLibExSetup::SetDefaultMaterial();
    fPlayTonicEnabled = true;
    fCustomToneRange = cDefaultCustomToneRange;
    SetToneRangeOption(tToneRangeOption::trUserVoice);
    SetTempoFixed(cDefaultTempo);
    SetBarCount(cDefaultBarCount);
    // Takes the member initialisers of tPitchOptions: scale 0, five tones, largest interval 2 and
    // ambitus 3.
    fPitch = {};
    fCustomScale.SetAsChordDefinitionStatic(PredefinedTones().Scales.front());
    // This sets the size of the custom scale itself, not the number of tones in a melody.
    fCustomScale.SetTonesCount(cStepsPerOctave);
}

void tMelodyExSetup::Assign(tExSetupBase& aSource)
{
    // A source of another class is reported and leaves this setup untouched.
    auto* lSource = dynamic_cast<tMelodyExSetup*>(&aSource);
    if (!Check(lSource, "_WARNINTERNAL_tMelodyExSetup.Assign: aExSetup is NOT tMelodyExSetup"))
        return;
    AssignMaterial(*lSource);
    fPitch = lSource->fPitch;
    fCustomScale = lSource->fCustomScale;
    AssignCommon(aSource);
    // Stands after AssignCommon, so that its writes to the permissions are the last ones of the
    // assignment.
    CarryFirstToneHelp(*lSource);
}

void tMelodyExSetup::CarryFirstToneHelp(const tMelodyExSetup& aSource)
{
    // Picks the help that a kind offers, with lsPlayFirstTone as the fallback when showing is not
    // available. From a setup that shows the tone to one that plays it, lFrom is lsShowFirstTone
    // and lTo is lsPlayFirstTone, and the enabled and checked states move across. With the same
    // help on both sides there is nothing to translate.
    const auto lHelpOf = [](const tExPermissions& aPermissions) {
        return aPermissions.GetAvailable(lsShowFirstTone) ? lsShowFirstTone : lsPlayFirstTone;
    };
    const tControlledSetting lFrom = lHelpOf(aSource.Permissions());
    const tControlledSetting lTo = lHelpOf(Permissions());
    if (lFrom == lTo)
        return;
    Permissions().SetEnabled(lTo, aSource.Permissions().GetEnabled(lFrom));
    Permissions().SetChecked(lTo, aSource.Permissions().GetChecked(lFrom));
}

bool tMelodyExSetup::IsEqual(tExSetupBase& aOther)
{
    auto* lOther = dynamic_cast<tMelodyExSetup*>(&aOther);
    // Both setups are written to V7 records and compared as bytes, so a field of fPitch counts
    // only if the record carries it. The custom scale and the base material are compared
    // separately. A setup of another class is simply unequal and, unlike in Assign, is not
    // reported.
    return lOther
           && Compare(RecordBytes(GetAsMelodyV7file(tLessonVersion::lvNotSet)),
                      RecordBytes(lOther->GetAsMelodyV7file(tLessonVersion::lvNotSet)))
           && fCustomScale.IsEqual(lOther->fCustomScale) && HasEqualMaterial(*lOther);
}

void tMelodyExSetup::PostLoadProcessing()
{
    // Runs first, so that the base class finishes loading with permissions that already match the
    // loaded material.
    UpdatePermissions();
    tScoreLibExSetup::PostLoadProcessing();
}

void tMelodyExSetup::UpdatePermissions()
{
    tExPermissions& lPermissions = Permissions();
    // Metronome and count-in need a beat, so they follow this flag. Automatic answering goes the
    // other way, and is touched only where the exercise supports it.
    const bool lHasRhythm = GetHasRhythm() != tExSetupRhythmType::ertNoRhythm;
    lPermissions.SetAvailable(lsMetronome, lHasRhythm);
    lPermissions.SetAvailable(lsPlayCountIn, lHasRhythm);
    if (lPermissions.GetSupported(lsAutoAnswer))
        lPermissions.SetAvailable(lsAutoAnswer, !lHasRhythm);

    // lIsOneTone is passed on whether true or false, so going from one tone to two also withdraws
    // the freedom to turn the staff off.
    if (lPermissions.IsDynamicForcedOn(lsStaff)) {
        // One tone can be answered without writing anything down.
        const bool lIsOneTone = GetIsOneTonePitchOnly();
        lPermissions.SetAllowForceOff(lsStaff, lIsOneTone);
        for (const tControlledSetting lInstrument : cAllowedEitherArea)
            lPermissions.SetAllowAsLowerOnlyInstrument(lInstrument, lIsOneTone);
    }
}

int tMelodyExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMelodyGenerator: return Ordinal(fPitch.GeneratedType);
    case ecsScale: return fPitch.ScaleID;
    case ecsCustomScaleMode: return Ordinal(fPitch.CustomScaleMode);
    case ecsTones: return fPitch.TonesCount;
    case ecsLargestInterval: return fPitch.MaxInterval;
    case ecsAmbit: return fPitch.MaxAmbitus;
    case ecsFirstLastTone: return Ordinal(fPitch.FirstLastToneLimits);
    default: return tScoreLibExSetup::GetSettingInteger(aID);
    }
}

void tMelodyExSetup::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    // Clamping comes before the switch because the enum casts below do not check their value. The
    // last three numeric cases use setters, since a tone count affects permissions and each step
    // limit may move the other. Calling those setters directly skips the clamp.
    const int lValue = ClampToSetting(aID, aValue);
    switch (aID) {
    case ecsGRPMelodyGenerator: fPitch.GeneratedType = static_cast<tMelodyGeneratedTypeFileV6>(lValue); break;
    case ecsScale: fPitch.ScaleID = lValue; break;
    case ecsCustomScaleMode: fPitch.CustomScaleMode = static_cast<tScaleMode>(lValue); break;
    case ecsTones: SetTonesCount(lValue); break;
    case ecsLargestInterval: SetMaxInterval(lValue); break;
    case ecsAmbit: SetMaxAmbitus(lValue); break;
    case ecsFirstLastTone: fPitch.FirstLastToneLimits = static_cast<tFirstLastToneLimits>(lValue); break;
    default: tScoreLibExSetup::SetSettingInteger(aID, lValue);
    }
}

std::optional<tExSetupBase::tSettingRange> tMelodyExSetup::GetSettingRange(tExSetupSettingID aID) const
{
    // Both ends are inclusive, hence the count minus one for scales, which are chosen by index.
    // For the two step limits the lower end, 0, means the widest limit and not the narrowest.
    switch (aID) {
    case ecsGRPMelodyGenerator: return {{0, Ordinal(mgtCustomScale)}};
    case ecsScale: return {{0, CountOf(PredefinedTones().Scales) - 1}};
    case ecsCustomScaleMode: return {{0, Ordinal(tScaleMode::scmLocrian)}};
    case ecsBars: return {{1, cMostBars}};
    case ecsTones: return {{1, cMostTones}};
    case ecsLargestInterval:
    case ecsAmbit: return {{0, cStepsPerOctave}};
    case ecsFirstLastTone: return {{0, Ordinal(tFirstLastToneLimits::fltLastTone135)}};
    default: return tScoreLibExSetup::GetSettingRange(aID);
    }
}

tExSetupSettings tMelodyExSetup::GetDynamicAllowedSettings() const
{
    tExSetupSettings lSettings;
    // A single generated tone has no intervals, ambitus or distinct last tone to limit, so in that
    // case the set stays empty here.
    if (UsesScoreLibrary())
        lSettings = {ecsNoTranspose, ecsLibraryDefinedKey, ecsLibraryQuestionList, ecsLibraryOptions, ecsTempoSource};
    else if (!GetIsOneTonePitchOnly())
        lSettings = {ecsLargestInterval, ecsAmbit, ecsFirstLastTone};
    // Applies to library and generated material alike: a pitch range is offered only if the music
    // may be transposed.
    lSettings.Set(ecsPitchRange, RootNKey() != tRootNKeyFileV7::rnkNoTranspose);
    return lSettings;
}

void tMelodyExSetup::SetTonesCount(int aCount)
{
    fPitch.TonesCount = aCount;
    // A count of 1 is what makes generated pitches a one-tone question, so the permissions have to
    // be worked out again.
    UpdatePermissions();
}

void tMelodyExSetup::SetMaxInterval(int aValue)
{
    fPitch.MaxInterval = aValue;
    // From interval 2 and ambitus 3, setting 5 raises the ambitus to 5, and setting 0 makes both
    // 0. An ambitus that is already 0 stays as it is.
    if (IsWider(fPitch.MaxInterval, fPitch.MaxAmbitus))
        fPitch.MaxAmbitus = aValue;
}

void tMelodyExSetup::SetMaxAmbitus(int aValue)
{
    fPitch.MaxAmbitus = aValue;
    // The opposite direction: with an interval of 5, setting the ambitus to 2 lowers the interval
    // to 2. Setting it to 0 leaves the interval alone.
    if (IsWider(fPitch.MaxInterval, fPitch.MaxAmbitus))
        fPitch.MaxInterval = aValue;
}

bool tMelodyExSetup::Generates(tMelodyGeneratedTypeFileV6 aType) const
{
    // GeneratedType keeps its value while library scores are in use, so it says nothing without
    // the first test.
    return !UsesScoreLibrary() && fPitch.GeneratedType == aType;
}

bool tMelodyExSetup::GetIsKeyPossible() const
{
    return !Generates(mgtScale) || !IsAnyOf(fPitch.ScaleID, cWholeToneScaleID, cChromaticScaleID);
}

bool tMelodyExSetup::GetIsOneTonePitchOnly() const
{
    if (!UsesScoreLibrary())
        return SourceMaterial() == esmGenPitch && fPitch.TonesCount == 1;
    // all_of is true for an empty range, so an empty library has to be excluded first.
    return !ScoreReferenceList().IsEmpty() && std::ranges::all_of(ScoreReferenceList(), IsOneTone);
}

tScaleMode tMelodyExSetup::GetPlayTonicScaleMode() const
{
    if (Generates(mgtCustomScale))
        return fPitch.CustomScaleMode;
    // The predefined scales stand on the white key of their mode.
    const int lRoot = GetPlayTonicScaleTones().Tones().front().Tone;
    // The step of the root within C major is read as the ordinal of the mode: a scale that starts
    // on D yields the step of D, the second one. This needs tScaleMode to be ordered like the
    // steps of the major scale, and a scale with at least one tone.
    return static_cast<tScaleMode>(tDiatonic::NoteToStep(lRoot, tScaleMode::scmMajor, false));
}

tChordDefinitionBase tMelodyExSetup::GetPlayTonicScaleTones() const
{
    // The base scale remains for library scores and chord progressions. For a custom scale the
    // scale of its chosen mode replaces it, not the tones held in fCustomScale.
    tChordDefinitionBase lScale = tScoreLibExSetup::GetPlayTonicScaleTones();
    if (Generates(mgtScale))
        lScale.SetAsChordDefinitionStatic(At(PredefinedTones().Scales, fPitch.ScaleID));
    else if (Generates(mgtCustomScale))
        lScale.SetAsChordDefinitionStatic(PredefinedTones().ScaleModeToScaleTones(fPitch.CustomScaleMode));
    return lScale;
}

QString tMelodyExSetup::GetNoteDurationAtTempoStr() const
{
    // At tempo 100 this is 120 / 100 = 1.2 seconds, at tempo 60 it is 2.
    return Text(text::ToneDuration, cToneSecondsAtTempoOne / TempoFixed());
}

QString tMelodyExSetup::GetAutoTitle() const
{
    if (UsesScoreLibrary())
        return Text(text::TitleLibraryMelodies, ScoreReferenceList().Count());
    const QString lName = Generates(mgtScale)
                              ? At(PredefinedTones().Scales, fPitch.ScaleID).NamePlainText()
                              : gProgStr.Str(Generates(mgtChordProg) ? text::ChordsVoice : text::CustomScale);
    // With rhythm the length is given in bars, since TonesCount applies only to melodies without
    // it.
    if (SourceMaterial() == esmGenPitchRhythm)
        return Text(text::TitleMelodyBars, lName, BarCount());
    return Text(text::TitleMelodyTones, lName, fPitch.TonesCount);
}

} // namespace velkora
