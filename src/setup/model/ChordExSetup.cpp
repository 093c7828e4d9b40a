/*
 * Keeps the checked items of a tone library exercise together with how they are played, voiced and
 * rooted. The exercise id decides which settings a setup offers and which defaults it starts with.
 * Generic setting ids are routed to fields here, and ids this class does not know go on to
 * tExSetupBaseLegacy. The checked ids refer to the list that GetToneDefinitionList returns, and
 * VerifySelectedChords and RemapCustomIndexes bring them back in line with it. The queries about
 * roots and keys combine the stored choice of roots with RootNKey and GetPlayTonic, and change
 * nothing.
 */
#include "setup/model/ChordExSetup.h"

#include "foundation/core/Check.h"
#include "setup/records/ChordRecords.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

using enum tChordExSetupOption;
using enum tChordRootOptions;
using enum tExerciseID;
using enum tPlayMethodFileV6;
using enum tRootNKeyFileV7;
using enum tToneDefinitionType;

namespace {

constexpr int cFirstCustomID = tToneDefinitionList::cFirstCustomID;
// In semitones. Serves both as the upper bound of ecsCommonToneDistance and as the default for
// interval comparison.
constexpr int cFarthestCommonTone = 4;
/// A question needs something to choose between.
constexpr int cLeastItemCount = 2;

// Builds the set by union from shared groups, so a setting added to a group reaches each kind that
// uses it. Interval comparison gets no key settings at all, and scales get the keys without the
// choice of chord root or the tonic.
tExSetupSettings SettingsOfKind(tExerciseID aExerciseID)
{
    const tExSetupSettings lCommon{ecsQuestionCount, ecsMultipleChoice, ecsPitchRange, ecsMidiInstrValue};
    const tExSetupSettings lDirections{ecsGRPExecution, ecsExecSimultan, ecsExecAsc, ecsExecDesc};
    const tExSetupSettings lRuns = lDirections | tExSetupSettings{ecsExecAscOptions, ecsExecDescOptions};
    const tExSetupSettings lKeys{ecsGRPTransposition, ecsTranspDefKey, ecsTranspDefRoot, ecsKeyCycle,
                                 ecsNewKeyEachQuestion};
    const tExSetupSettings lRoots = lKeys | tExSetupSettings{ecsTranspChordRoot, ecsPlayTonic};

    switch (aExerciseID) {
    case excChordId: return lCommon | lRuns | lRoots | tExSetupSettings{ecsExecRandom, ecsChordVoicing};
    case excIntvalId: return lCommon | lRuns | lRoots;
    case excChordInv: return lCommon | lRuns | lRoots | tExSetupSettings{ecsExecRandom};
    case excScaleId: return lCommon | lRuns | lKeys | tExSetupSettings{ecsExecRandom};
    case excIntvalComp:
        return lCommon | lRuns
               | tExSetupSettings{ecsCommonTone, ecsCommonToneOption, ecsCommonToneDistance, ecsGRPOptions,
                                  ecsShowIntervalNames};
    case excChordProg:
        return lCommon | lDirections | lKeys
               | tExSetupSettings{ecsPlayTonic, ecsChordProgVoicing, ecsGRPOptions, ecsAddDeepRoot, ecsRemove5th};
    // excIntvalSing ends up here and so offers no choice of direction.
    default: return lCommon | lRoots;
    }
}

std::optional<tPlayMethodFileV6> PlayMethodOf(tExSetupSettingID aID)
{
    // Relies on the execution settings standing in the same order as tPlayMethodFileV6, without
    // gaps. ecsExecSimultan gives ordinal 0, the next setting 1, and so on up to pcRandom; an id
    // outside that stretch is no play method.
    return EnumFromOrdinal(Ordinal(aID) - Ordinal(ecsExecSimultan), pcRandom);
}

std::optional<tChordExSetupOption> OptionOf(tExSetupSettingID aID)
{
    switch (aID) {
    case ecsCommonTone: return olCommonTone;
    case ecsShowIntervalNames: return olIntvComp_ShowIntervalNames;
    case ecsAddDeepRoot: return olChordProg_AddDeepRoot;
    case ecsRemove5th: return olChordProg_Remove5th;
    default: return std::nullopt;
    }
}

// Only the ascending and descending methods have a combination to go with them. aCaller merely
// names the method in the warning.
bool HasCombination(tPlayMethodFileV6 aMethod, const char* aCaller)
{
    return Check(IsAnyOf(aMethod, pcAscending, pcDescending),
                 "_WARNINTERNAL_tChordExSetup.%s: unsupported PlayMethod:%d", aCaller, aMethod);
}

} // namespace

tChordExSetup::tChordExSetup(tCreateKey, const tExerciseType& aExerciseType)
    : tExSetupBaseLegacy(aExerciseType, SettingsOfKind(ExerciseTypeToId(aExerciseType)))
{
}

void tChordExSetup::SetDefaultMaterial()
{
    // The base goes first and SetDefaultItems last, since the latter replaces some of the values
    // set in between for particular kinds.
    tExSetupBaseLegacy::SetDefaultMaterial();
    fChordRootSelection = crDiatonicInterval;
    fPlayMethodSet = {pcAscending, pcDescending};
    fAscendingMode = fDescendingMode = tPlayCombinationFileV6::poForw;
    fCustomToneRange = cDefaultCustomToneRange;
    fCommonToneType = tCommonToneOptionsFileV6::ctolFirstTone;
    fCommonToneSemitones = 0;
    fChordVoicing = tChordVoicingFileV6::cvRoot;
    fChordProg_Voicing = tChordProgVoicingFileV5::cpvRandomInversion;
    fOptions.Clear();
    SetDefaultItems();
}

void tChordExSetup::SetDefaultItems()
{
    // The ids of intervals are their sizes in semitones: a major third, a fifth and an octave.
    const std::vector lThirdFifthOctave{4, 7, 12};
    switch (ExerciseID()) {
    case excIntvalComp:
        fCheckedIDlist = lThirdFifthOctave;
        fChordRootSelection = crAllTones;
        fCommonToneSemitones = cFarthestCommonTone;
        fOptions = {olCommonTone};
        break;
    case excIntvalSing:
        fCheckedIDlist = lThirdFifthOctave;
        fPlayMethodSet = {pcAscending};
        SetToneRangeOption(tToneRangeOption::trUserVoice);
        break;
    case excChordId:
        fCheckedIDlist = {0, 1}; // Major and minor,
        break;
    case excChordInv:
        fCheckedIDlist = {0, 1, 2, 3, 4, 5}; // and the three positions of each.
        fChordRootSelection = crRootOfKey;
        break;
    case excChordProg:
        fCheckedIDlist = {cFirstCustomID, cFirstCustomID + 1};
        fChordRootSelection = crRootOfKey;
        fPlayMethodSet = {pcHarmonic};
        break;
    case excScaleId:
        fCheckedIDlist = {Ordinal(tScaleMode::scmMajor), Ordinal(tScaleMode::scmMinor)};
        fChordRootSelection = crRootOfKey;
        fOptions = {olRandomFirstIsRoot};
        break;
    // Interval recognition keeps the general defaults, with both directions and
    // crDiatonicInterval.
    default: fCheckedIDlist = lThirdFifthOctave;
    }
}

void tChordExSetup::Assign(tExSetupBase& aSource)
{
    // A source of another class leaves this setup untouched, as nothing has been copied yet.
    auto* lSource = dynamic_cast<tChordExSetup*>(&aSource);
    if (!Check(lSource, "_WARNINTERNAL_tChordExSetup.Assign: aExSetup is NOT tChordExSetup"))
        return;
    AssignMaterial(*lSource);
    // Each field that this class declares is copied below. A new one needs a line here and a
    // default in SetDefaultMaterial.
    fCheckedIDlist = lSource->fCheckedIDlist;
    fPlayMethodSet = lSource->fPlayMethodSet;
    fAscendingMode = lSource->fAscendingMode;
    fDescendingMode = lSource->fDescendingMode;
    fChordRootSelection = lSource->fChordRootSelection;
    fChordVoicing = lSource->fChordVoicing;
    fChordProg_Voicing = lSource->fChordProg_Voicing;
    fCommonToneType = lSource->fCommonToneType;
    fCommonToneSemitones = lSource->fCommonToneSemitones;
    fOptions = lSource->fOptions;
    AssignCommon(aSource);
}

bool tChordExSetup::IsEqual(tExSetupBase& aOther)
{
    auto* lOther = dynamic_cast<tChordExSetup*>(&aOther);
    // The cheaper tests come first, so the lists are reordered only when all else matches.
    // Comparing sizes is enough to reject lists of different length before the sort.
    if (!lOther || !Compare(RecordBytes(GetAsChordV7file()), RecordBytes(lOther->GetAsChordV7file()))
        || fCheckedIDlist.size() != lOther->fCheckedIDlist.size() || !HasEqualMaterial(*lOther))
        return false;
    // The order of checking does not count in the last comparison: {7, 4} matches {4, 7}.
    std::ranges::sort(fCheckedIDlist);
    std::ranges::sort(lOther->fCheckedIDlist);
    return fCheckedIDlist == lOther->fCheckedIDlist;
}

bool tChordExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    // The play methods are tried first, then the options, then the base class. SetSettingChecked
    // uses the same helpers in the same order, so a setting is read from where it was written.
    if (const auto lMethod = PlayMethodOf(aID))
        return GetPlayMethod(*lMethod);
    if (const auto lOption = OptionOf(aID))
        return GetOption(*lOption);
    return tExSetupBaseLegacy::GetSettingChecked(aID);
}

void tChordExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    if (const auto lMethod = PlayMethodOf(aID))
        SetPlayMethod(*lMethod, aValue);
    else if (const auto lOption = OptionOf(aID))
        SetOption(*lOption, aValue);
    else
        tExSetupBaseLegacy::SetSettingChecked(aID, aValue);
}

int tChordExSetup::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsExecAscOptions: return Ordinal(fAscendingMode);
    case ecsExecDescOptions: return Ordinal(fDescendingMode);
    case ecsTranspChordRoot: return Ordinal(fChordRootSelection);
    case ecsChordVoicing: return Ordinal(fChordVoicing);
    case ecsChordProgVoicing: return Ordinal(fChordProg_Voicing);
    case ecsCommonToneOption: return Ordinal(fCommonToneType);
    case ecsCommonToneDistance: return fCommonToneSemitones;
    default: return tExSetupBaseLegacy::GetSettingInteger(aID);
    }
}

void tChordExSetup::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    // The casts below accept any number, so the value has to be brought into range before them.
    const int lValue = ClampToSetting(aID, aValue);
    switch (aID) {
    case ecsExecAscOptions: fAscendingMode = static_cast<tPlayCombinationFileV6>(lValue); break;
    case ecsExecDescOptions: fDescendingMode = static_cast<tPlayCombinationFileV6>(lValue); break;
    case ecsTranspChordRoot: fChordRootSelection = static_cast<tChordRootOptions>(lValue); break;
    case ecsChordVoicing: fChordVoicing = static_cast<tChordVoicingFileV6>(lValue); break;
    case ecsChordProgVoicing: fChordProg_Voicing = static_cast<tChordProgVoicingFileV5>(lValue); break;
    case ecsCommonToneOption: fCommonToneType = static_cast<tCommonToneOptionsFileV6>(lValue); break;
    case ecsCommonToneDistance: fCommonToneSemitones = lValue; break;
    default: tExSetupBaseLegacy::SetSettingInteger(aID, lValue);
    }
}

// The lowest and highest value of each setting. The upper bounds name particular enumerators, so
// one added behind them stays out of reach until its bound is moved.
std::optional<tExSetupBase::tSettingRange> tChordExSetup::GetSettingRange(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsExecAscOptions:
    case ecsExecDescOptions: return {{0, Ordinal(tPlayCombinationFileV6::poHarmForw)}};
    case ecsTranspChordRoot: return {{0, Ordinal(crRootOfKey)}};
    case ecsChordVoicing: return {{0, Ordinal(tChordVoicingFileV6::cvOpen)}};
    case ecsChordProgVoicing: return {{0, Ordinal(tChordProgVoicingFileV5::cpvRandomInversion)}};
    case ecsCommonToneOption: return {{0, Ordinal(tCommonToneOptionsFileV6::ctolNearbyTones)}};
    case ecsCommonToneDistance: return {{1, cFarthestCommonTone}};
    default: return tExSetupBaseLegacy::GetSettingRange(aID);
    }
}

void tChordExSetup::SetCheckedIDlist(const std::vector<int>& aIDs)
{
    // {7, 4, 7} becomes {7, 4}: the first occurrence decides the place.
    tUniqueIntegerList lIDs;
    for (const int lID : aIDs)
        lIDs.Add(lID);
    fCheckedIDlist = lIDs.Values();
}

bool tChordExSetup::GetCheckedID(int aID) const
{
    return IsIn(fCheckedIDlist, aID);
}

void tChordExSetup::SetCheckedID(int aID, bool aChecked)
{
    // Unchecking leaves the order of the others alone, and an id that is absent is ignored.
    // Checking an id that is already there does not sort either.
    if (!aChecked) {
        std::erase(fCheckedIDlist, aID);
    } else if (!GetCheckedID(aID)) {
        fCheckedIDlist.push_back(aID);
        std::ranges::sort(fCheckedIDlist);
    }
}

bool tChordExSetup::VerifySelectedChords()
{
    const tToneDefinitionListPtr lList = GetToneDefinitionList();
    // Not `Exists`: a list of intervals takes any id for a predefined one.
    const auto lDropped = std::erase_if(fCheckedIDlist, [&](int aID) { return !lList->GetDefinedByIDDynamic(aID); });
    // Refills only an empty list, so a single id that survives stays alone. A list of fewer than
    // two definitions leaves the selection empty.
    if (fCheckedIDlist.empty() && lList->Count() >= cLeastItemCount)
        for (int lIndex = 0; lIndex < cLeastItemCount; ++lIndex)
            fCheckedIDlist.push_back(lList->GetDefinedByIndexStatic(lIndex).ChordID);
    // Counts what was dropped, not what was refilled: a selection that was empty from the start
    // gives true.
    return lDropped == 0;
}

bool tChordExSetup::UsesCustomizedTones() const
{
    // Intervals are ruled out first because their ids are sizes, which say nothing about being
    // custom.
    return !IsAnyOf(ToneDefinitionType(), tdtInterval, tdtIntervalSing)
           && std::ranges::any_of(fCheckedIDlist, [](int aID) { return aID >= cFirstCustomID; });
}

void tChordExSetup::GetCustomIndexes(std::vector<int>& aIDs) const
{
    const tToneDefinitionListPtr lList = GetToneDefinitionList();
    Check(lList->CanHaveCustomTones(), "tChordExSetup.GetCustomIndexes");
    for (const int lID : fCheckedIDlist)
        if (lID >= lList->PredefinedCount() && !IsIn(aIDs, lID))
            aIDs.push_back(lID);
}

void tChordExSetup::RemapCustomIndexes(const tIntegerRemap& aRemap)
{
    // Two items that were equal have now become one.
    std::vector<int> lIDs;
    // Predefined ids pass through the map as well, so it must return them as they should remain.
    for (const int lID : fCheckedIDlist)
        lIDs.push_back(aRemap.Remapped(lID));
    // If two checked ids are both mapped to the same one, the setter keeps it once.
    SetCheckedIDlist(lIDs);
}

tPlayCombinationFileV6 tChordExSetup::GetPlayMethodOption(tPlayMethodFileV6 aMethod) const
{
    if (!HasCombination(aMethod, "GetPlayMethodOption"))
        return tPlayCombinationFileV6::poForw;
    // Any method that gets this far and is not ascending is descending.
    return aMethod == pcAscending ? fAscendingMode : fDescendingMode;
}

void tChordExSetup::SetPlayMethodOption(tPlayMethodFileV6 aMethod, tPlayCombinationFileV6 aValue)
{
    // With any other method neither mode is changed.
    if (HasCombination(aMethod, "SetPlayMethodOption"))
        (aMethod == pcAscending ? fAscendingMode : fDescendingMode) = aValue;
}

bool tChordExSetup::FixedRootTone() const
{
    // Outside random keys only a specific root fixes it. With random keys it is fixed when no
    // tonic sounds to set up a key, and for scales in either case. So a chord with random keys and
    // a tonic has a free root, and without the tonic a fixed one.
    if (RootNKey() != rnkRandom)
        return RootNKey() == rnkSpecificRoot;
    return !GetPlayTonic() || ToneDefinitionType() == tdtScale;
}

tChordRootOptions tChordExSetup::GetChordRootSelection() const
{
    // The stored choice counts only here, with keys that are not random and a root that is not
    // fixed. It is never overwritten, so it returns when the keys are changed back.
    if (RootNKey() != rnkRandom)
        return FixedRootTone() ? crRootOfKey : fChordRootSelection;
    return UsesSimplifiedRandomKeys() && GetPlayTonic() ? crDiatonicInterval : crRootOfKey;
}

bool tChordExSetup::GetQuestionRootIsStepI() const
{
    switch (ToneDefinitionType()) {
    case tdtChordProgression: return false;
    case tdtScale: return true;
    // Without a key the root is its own step I. A chord with random keys and no tonic is such a
    // case, whatever choice of roots is stored.
    default: return !GetIsKeyPossible() || fChordRootSelection == crRootOfKey;
    }
}

bool tChordExSetup::GetIsKeyPossible() const
{
    switch (ToneDefinitionType()) {
    case tdtChordProgression: return true;
    // The tonic plays no part for a scale, unlike in the default case, where playing it is enough
    // to give a key.
    case tdtScale: return !FixedRootTone();
    default: return GetPlayTonic() || !FixedRootTone();
    }
}

tSolfegeSettings tChordExSetup::EstimateSolfegeKeyboardSettings() const
{
    if (ToneDefinitionType() != tdtChord)
        return tExSetupBaseLegacy::EstimateSolfegeKeyboardSettings();
    // Root position does with the default keyboard. Other voicings get two octaves, starting one
    // octave below step I.
    if (fChordVoicing == tChordVoicingFileV6::cvRoot)
        return {};
    return {.OctaveOffsetFromStepI = -1, .Options = {tSolfegeOption::soTwoOctaves}};
}

} // namespace velkora
