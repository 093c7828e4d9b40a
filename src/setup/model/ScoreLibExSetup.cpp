/*
 * Keeps the part of an exercise setup that decides whether questions are generated or come from
 * library scores. The source material kept by the base classes is the switch: the methods for
 * tempo, rhythm, key and validation ask UsesScoreLibrary first and then look at the score list, at
 * fOptions or at the base class. The settings editors reach the same state by id through the Get
 * and Set methods, which pass ids they don't know on to tRhythmGenerateExSetup. SetMelodySource is
 * the way to change the material of a live setup, because it also adjusts tempo source, key choice
 * and permissions.
 */
#include "setup/model/ScoreLibExSetup.h"

#include "library/references/LessonScoreRefList.h"

namespace velkora {

using enum tExSetupRhythmType;
using enum tExSourceMaterial;
using enum tMelodySource;
using enum tRootNKeyFileV7;
using enum tTempoSourceFileV7;

namespace {

// Derives what the score list has to deal with from the kind of exercise and from the settings the
// kind allows, not from what the user has switched on. Pitch evaluation is on for all kinds but
// rhythm.
tScoreRefConfigSet ScoreRefConfig(const tExSetupBaseLegacy& aSetup, const tExSetupSettings& aSettings)
{
    using enum tScoreRefConfig;
    tScoreRefConfigSet lConfig;
    lConfig.Set(tsrcAccompanying, aSettings.Contains(ecsLibraryShowAccompanying));
    lConfig.Set(tsrcPitchEvaluation, aSetup.ExerciseSetupType() != tExerciseSetupType::xstRhythm);
    lConfig.Set(tsrcMultiVoiceEvaluation, aSettings.Contains(ecsLibraryMultiVoiceEvaluation));
    lConfig.Set(tsrcChordVoiceEvaluation, aSettings.Contains(ecsLibraryChordVoiceEvaluation));
    return lConfig;
}

} // namespace

// Bases are constructed before members, so ScoreRefConfig can already ask *this for its setup type
// here.
tScoreLibExSetup::tScoreLibExSetup(const tExerciseType& aExerciseType, const tExSetupSettings& aFixedAllowedSettings)
    : tRhythmGenerateExSetup(aExerciseType, aFixedAllowedSettings)
    , fScoreReferenceList(std::make_unique<tLessonScoreRefList>(ScoreRefConfig(*this, aFixedAllowedSettings)))
{
}

// Defaulted here and not in the header, where tLessonScoreRefList is only declared and unique_ptr
// could not delete it.
tScoreLibExSetup::~tScoreLibExSetup() = default;

// Sets the material directly instead of through SetMelodySource. The fresh tOptions bring tsFixed
// and a tempo of 90, which suits the generated default material.
void tScoreLibExSetup::SetDefaultMaterial()
{
    tRhythmGenerateExSetup::SetDefaultMaterial();
    SetSourceMaterial(MelodySourceToMaterial(DefaultMelodySource()));
    fOptions = {};
}

void tScoreLibExSetup::DiscardFailedLoad()
{
    fScoreReferenceList->Clear();
    tRhythmGenerateExSetup::DiscardFailedLoad();
}

// The options and the material are copied for generated setups too. Assigning a setup to itself
// skips the list, so that it is never its own source.
void tScoreLibExSetup::AssignMaterial(const tScoreLibExSetup& aSource)
{
    SetSourceMaterial(aSource.SourceMaterial());
    tRhythmGenerateExSetup::AssignMaterial(aSource);
    if (&aSource != this)
        fScoreReferenceList->Assign(*aSource.fScoreReferenceList);
    fOptions = aSource.fOptions;
}

// The lists are compared whatever the material, so references left over in a setup that now
// generates its questions still make a difference.
bool tScoreLibExSetup::HasEqualMaterial(const tScoreLibExSetup& aOther) const
{
    return SourceMaterial() == aOther.SourceMaterial() && fOptions == aOther.fOptions
           && fScoreReferenceList->IsEqual(*aOther.fScoreReferenceList)
           && tRhythmGenerateExSetup::HasEqualMaterial(aOther);
}

// The ids handled here must match those in SetSettingChecked, or a flag would be written to one
// place and read from another.
bool tScoreLibExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsLibraryShowAccompanying: return ShowAllVoices();
    case ecsImitShowStaffBefore: return ImitShowStaffBefore();
    case ecsEmphasizeEvaluated: return IncEvalVoiceVolume();
    default: return tRhythmGenerateExSetup::GetSettingChecked(aID);
    }
}

void tScoreLibExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsLibraryShowAccompanying: SetShowAllVoices(aValue); break;
    case ecsImitShowStaffBefore: SetImitShowStaffBefore(aValue); break;
    case ecsEmphasizeEvaluated: SetIncEvalVoiceVolume(aValue); break;
    default: tRhythmGenerateExSetup::SetSettingChecked(aID, aValue);
    }
}

int tScoreLibExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMusicalMaterial: return Ordinal(GetMelodySource());
    case ecsTempoSource: return Ordinal(TempoSource());
    case ecsTempo: return TempoFixed();
    case ecsBars: return BarCount();
    default: return tRhythmGenerateExSetup::GetSettingInteger(aID);
    }
}

// The casts take aValue as it is, so callers keep to GetSettingRange. Set the material before the
// tempo source: a change of material goes through SetMelodySource, which overwrites the tempo
// source.
void tScoreLibExSetup::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    switch (aID) {
    case ecsGRPMusicalMaterial: SetMelodySource(static_cast<tMelodySource>(aValue)); break;
    case ecsTempoSource: SetTempoSource(static_cast<tTempoSourceFileV7>(aValue)); break;
    case ecsTempo: SetTempoFixed(aValue); break;
    case ecsBars: SetBarCount(aValue); break;
    default: tRhythmGenerateExSetup::SetSettingInteger(aID, aValue);
    }
}

// Both ends belong to the range: the material runs from 0 to 3, the tempo source from 0 to 1. The
// limits of the tempo are those of the lsTempo permission.
std::optional<tExSetupBase::tSettingRange> tScoreLibExSetup::GetSettingRange(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsGRPMusicalMaterial: return {{0, Ordinal(msGeneratedPitchRhythm)}};
    case ecsTempoSource: return {{0, Ordinal(tsFixed)}};
    case ecsTempo: return {{tExPermissions::IntegerMinValue(lsTempo), tExPermissions::IntegerMaxValue(lsTempo)}};
    default: return tRhythmGenerateExSetup::GetSettingRange(aID);
    }
}

tMelodySource tScoreLibExSetup::DefaultMelodySource() const
{
    return ExerciseSetupType() == tExerciseSetupType::xstMelody ? msGeneratedPitch : msGeneratedRhythm;
}

// Any change resets tempo source and key, even one between two generated sources. Going from
// msGeneratedRhythm to msScoreLibrary gives tsScoreLib and rnkNoTranspose; going back gives
// tsFixed and rnkRandom. The permissions are updated even when the value stays the same.
void tScoreLibExSetup::SetMelodySource(tMelodySource aValue)
{
    if (aValue != GetMelodySource()) {
        SetSourceMaterial(MelodySourceToMaterial(aValue));
        SetTempoSource(UsesScoreLibrary() ? tsScoreLib : tsFixed);
        SetRootNKey(UsesScoreLibrary() ? rnkNoTranspose : rnkRandom);
    }
    UpdatePermissions();
}

void tScoreLibExSetup::GenerateIfNoScores()
{
    if (UsesScoreLibrary() && fScoreReferenceList->IsEmpty())
        SetMelodySource(DefaultMelodySource());
}

// With five scores of which the first is a sample, the count is 5 with the sample and 4 without.
// The sample flag may be set while the list is empty; the maximum then gives 0 instead of -1.
int tScoreLibExSetup::ScoreReferenceListCount(bool aIncludeSample) const
{
    const int lSamples = FirstIsSample() && !aIncludeSample ? 1 : 0;
    return std::max(fScoreReferenceList->Count() - lSamples, 0);
}

// IncEvalVoiceVolume is true by default, also for kinds that lack the setting, so the flag alone
// does not tell.
bool tScoreLibExSetup::GetReduceAccompaniment() const
{
    return GetIsSettingSupported(ecsEmphasizeEvaluated) && IncEvalVoiceVolume();
}

tExSetupTempoControl tScoreLibExSetup::TempoControl() const
{
    return GetTempo() ? tExSetupTempoControl::tclFixedTempo : tExSetupTempoControl::tclQuestionTempo;
}

// The tempo source counts for library scores only; generated questions use the fixed tempo
// whatever it says. No value means that each score brings its own tempo, which TempoControl
// reports as tclQuestionTempo.
std::optional<int> tScoreLibExSetup::GetTempo() const
{
    if (UsesScoreLibrary() && TempoSource() == tsScoreLib)
        return std::nullopt;
    return TempoFixed();
}

tTimeSignatureIndex tScoreLibExSetup::GetTimeSignature() const
{
    switch (SourceMaterial()) {
    case esmGenPitch: return tTimeSignatureIndex::tsNoTime;
    case esmLibScore: return tTimeSignatureIndex::ts4_4;
    default: return tRhythmGenerateExSetup::GetTimeSignature();
    }
}

tExSetupRhythmType tScoreLibExSetup::GetHasRhythm() const
{
    if (!UsesScoreLibrary())
        return IsAnyOf(SourceMaterial(), esmGenRhythm, esmGenPitchRhythm) ? ertRhythmAlways : ertNoRhythm;

    bool lAnyTimed = false;
    bool lAnyUntimed = false;
    // References without a score are passed over. Two scores in 4/4 and one with tsNoTime give
    // ertRhythmSomeTimes, and only untimed ones give ertNoRhythm. If no score was seen at all, as
    // with an empty list, the result is ertRhythmAlways.
    for (const tLessonScoreReferencePtr& lReference : *fScoreReferenceList)
        if (const tLibScorePtr& lScore = lReference->Score())
            (lScore->TimeSignature() == tTimeSignatureIndex::tsNoTime ? lAnyUntimed : lAnyTimed) = true;
    if (!lAnyUntimed)
        return ertRhythmAlways;
    return lAnyTimed ? ertRhythmSomeTimes : ertNoRhythm;
}

// With rnkMelody and rnkNoTranspose the scores keep their keys, so only the list can tell whether
// there is just one.
bool tScoreLibExSetup::GetIsSingleKey() const
{
    if (UsesScoreLibrary() && IsAnyOf(RootNKey(), rnkMelody, rnkNoTranspose))
        return fScoreReferenceList->GetIsSingleKey();
    return tRhythmGenerateExSetup::GetIsSingleKey();
}

tExSetupValidationResult tScoreLibExSetup::ValidateData() const
{
    return UsesScoreLibrary() && fScoreReferenceList->IsEmpty() ? tExSetupValidationResult::evrScoreListEmpty
                                                                : tExSetupValidationResult::evrOk;
}

// Turns the kind into an exercise type with this material and back again. The material fits only
// if the same kind comes out.
bool tScoreLibExSetup::CanUseMaterial(tExSourceMaterial aMaterial) const
{
    return aMaterial != esmNotSet && ExerciseTypeToId(ExerciseIdToType(ExerciseID(), aMaterial)) == ExerciseID();
}

tExSourceMaterial tScoreLibExSetup::StoredMaterial(int aMelodySource)
{
    const auto lSource = EnumFromOrdinal(aMelodySource, msGeneratedPitchRhythm);
    return lSource ? MelodySourceToMaterial(*lSource) : esmNotSet;
}

void tScoreLibExSetup::ReadScoreReferences(tStream& aStream, tLessonVersion aLessonVersion)
{
    if (!fScoreReferenceList->LoadFromStream(aStream, aLessonVersion))
        Raise("The stored list of scores is cut short");
}

// Saving can change the setup: references that outlasted a switch to generated questions are
// dropped here. The list is written even when empty, so the stream holds one for either material.
void tScoreLibExSetup::WriteScoreReferences(tStream& aStream, tLessonVersion aLessonVersion)
{
    if (!UsesScoreLibrary())
        fScoreReferenceList->Clear();
    fScoreReferenceList->SaveToStream(aStream, aLessonVersion);
}

} // namespace velkora
