/*
 * Keeps the keys, tone range, tonic and instrument sounds of a setup, and answers the setting ids
 * that belong to them, passing other ids to `tExSetupBase`. Several fields hold what was set,
 * while the getters work out what that comes to for the kind and the present values. Whether a
 * question may be in a key is decided by `GetKeySignatures`, and the root tone set by which two
 * setups are compared is built on it. `AssignMaterial` and `HasEqualMaterial` cover only part of a
 * setup, so a derived class adds its own share. The instrument bytes are read and written in one
 * fixed order.
 */
#include "setup/model/ExSetupBaseLegacy.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/keys/PredefinedTones.h"
#include "setup/records/PackedRecord.h"
#include "setup/records/StoredValues.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {

using enum tExerciseID;
using enum tExerciseSetupType;
using enum tLessonVersion;
using enum tRootNKeyFileV7;

namespace {

using tKeys = tKeySignaturesFileV7;

// Six flats to five sharps make twelve keys, one for each pitch class. Six sharps would only
// repeat the sound of six flats.
constexpr auto cDistinctKeys = tKeys::Range(tKeys::cFirstDistinctKey, tKeys::cLastDistinctKey);
constexpr auto cSimpleKeys = tKeys::Range(-3, 5);

constexpr int cMinMelodicSpan = 5;
/// Every pitch class must be there to be a root.
constexpr int cMinChordSpan = cSemitonesPerOctave - 1;
constexpr int cProgramCount = 128;

tKeys DefaultKeys(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case excIntvalComp: return cDistinctKeys;
    case excScaleId: return tKeys::Range(-1, 5);
    // One flat to one sharp: F, C and G major.
    default: return tKeys::Range(-1, 1);
    }
}

bool IsInstrumentOverride(int aProgram)
{
    // The lower bound is -1 and not 0, because `cNoInstrumentOverride` is stored in the same byte
    // as the programs.
    return InRange(aProgram, tExSetupBaseLegacy::cNoInstrumentOverride, cProgramCount - 1);
}

int ReadProgram(tStream& aStream, const char* aField)
{
    // The byte has to be read as signed: 0xFF then comes back as -1, no override, and 0 to 127
    // stay as they are. That leaves -128 to -2 to be refused below.
    const int lProgram = ReadRecord<std::int8_t>(aStream);
    RequireSupported(IsInstrumentOverride(lProgram), OSFormat("Pitch: unsupported value of %s:%d", aField, lProgram));
    return lProgram;
}

void WriteProgram(tStream& aStream, const char* aField, int aProgram)
{
    Check(IsInstrumentOverride(aProgram), "_WARNINTERNAL_tExSetupBaseLegacy.GetInstrOverrideStream: %s:%d out of range",
          aField, aProgram);
    OSStreamWriteAs<std::int8_t>(aStream, aProgram);
}

} // namespace

// The tone definition list is left alone, so a setup that was given the list of its course keeps
// it through a reset.
void tExSetupBaseLegacy::SetDefaultMaterial()
{
    fPlayTonicEnabled = false;
    fPlayTonicType = tTonicType::tncRootTones;
    fRootNKey = rnkRandom;
    fToneRangeOption = tToneRangeOption::tr2octaves;
    fKeySignatures = DefaultKeys(ExerciseID());
    fKeySignatureCycle = tKeySignCycleFileV6::ksRandom;
    fNewKeyEachQuestion = true;
    fMidiInstEvalVoice = fMidiInstAccompVoice = cNoInstrumentOverride;
}

void tExSetupBaseLegacy::AssignMaterial(const tExSetupBaseLegacy& aSource)
{
    fRootNKey = aSource.fRootNKey;
    fToneRangeOption = aSource.fToneRangeOption;
    fCustomToneRange = aSource.fCustomToneRange;
    fKeySignatures = aSource.fKeySignatures;
    fKeySignatureCycle = aSource.fKeySignatureCycle;
    fNewKeyEachQuestion = aSource.fNewKeyEachQuestion;
    fMidiInstEvalVoice = aSource.fMidiInstEvalVoice;
    fMidiInstAccompVoice = aSource.fMidiInstAccompVoice;
    // Goes through the getters, so the copy receives what the tonic comes to in the source. A
    // melody source that can have no key hands on `tncRootTones`, whatever its field says.
    fPlayTonicEnabled = aSource.GetPlayTonic();
    fPlayTonicType = aSource.GetPlayTonicType();
    // The ids in a list suit one material only. With another material the list is dropped, and
    // `GetToneDefinitionList` falls back on the global library. The comparison uses the material
    // that this setup has now, so a caller that also copies the material does that first.
    fToneDefinitionList = SourceMaterial() == aSource.SourceMaterial() ? aSource.fToneDefinitionList : nullptr;
}

bool tExSetupBaseLegacy::HasEqualMaterial(const tExSetupBaseLegacy& aOther) const
{
    // Compares the keys that can occur and not the chosen ones: under `rnkRandom`, two setups that
    // differ only in their chosen keys are equal. The custom range, the tonic and
    // `fNewKeyEachQuestion` are not compared here, so a caller to whom they matter looks at them
    // itself.
    return fRootNKey == aOther.fRootNKey && fToneRangeOption == aOther.fToneRangeOption
           && fMidiInstEvalVoice == aOther.fMidiInstEvalVoice && fMidiInstAccompVoice == aOther.fMidiInstAccompVoice
           && fKeySignatureCycle == aOther.fKeySignatureCycle
           && KeySignaturesAsRootToneSet() == aOther.KeySignaturesAsRootToneSet()
           && QuestionCount() == aOther.QuestionCount();
}

bool tExSetupBaseLegacy::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsNewKeyEachQuestion: return fNewKeyEachQuestion;
    case ecsPlayTonic: return GetPlayTonic();
    default: return tExSetupBase::GetSettingChecked(aID);
    }
}

void tExSetupBaseLegacy::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsNewKeyEachQuestion: fNewKeyEachQuestion = aValue; break;
    case ecsPlayTonic: SetPlayTonic(aValue); break;
    default: tExSetupBase::SetSettingChecked(aID, aValue);
    }
}

int tExSetupBaseLegacy::GetSettingInteger(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsPitchRange: return Ordinal(fToneRangeOption);
    case ecsCustomRangeHi: return fCustomToneRange.Hi;
    case ecsCustomRangeLo: return fCustomToneRange.Lo;
    case ecsGRPTransposition: return Ordinal(fRootNKey);
    case ecsKeyCycle: return Ordinal(fKeySignatureCycle);
    case ecsMidiInstrValue:
    // The shift by one turns -1 into 0, program 0 into 1 and program 127 into 128, which fills the
    // range of 0 to `cProgramCount` exactly. `SetSettingInteger` shifts back.
    case ecsMidiInstrEvaluated: return fMidiInstEvalVoice + 1;
    case ecsMidiInstrAccomp: return fMidiInstAccompVoice + 1;
    case ecsPlayTonic: return Ordinal(GetPlayTonicType());
    default: return tExSetupBase::GetSettingInteger(aID);
    }
}

void tExSetupBaseLegacy::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    // Values are cast without a test, so they must already lie within what `GetSettingRange`
    // gives.
    switch (aID) {
    case ecsPitchRange: fToneRangeOption = static_cast<tToneRangeOption>(aValue); break;
    case ecsCustomRangeHi: fCustomToneRange.Hi = static_cast<std::int8_t>(aValue); break;
    case ecsCustomRangeLo: fCustomToneRange.Lo = static_cast<std::int8_t>(aValue); break;
    case ecsGRPTransposition: fRootNKey = static_cast<tRootNKeyFileV7>(aValue); break;
    case ecsKeyCycle: fKeySignatureCycle = static_cast<tKeySignCycleFileV6>(aValue); break;
    case ecsMidiInstrValue:
    case ecsMidiInstrEvaluated: fMidiInstEvalVoice = aValue - 1; break;
    case ecsMidiInstrAccomp: fMidiInstAccompVoice = aValue - 1; break;
    case ecsPlayTonic: SetPlayTonicType(static_cast<tTonicType>(aValue)); break;
    default: tExSetupBase::SetSettingInteger(aID, aValue);
    }
}

std::optional<tExSetupBase::tSettingRange> tExSetupBaseLegacy::GetSettingRange(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsKeyCycle: return {{0, Ordinal(tKeySignCycleFileV6::ksCyclicCCW)}};
    case ecsMidiInstrValue:
    case ecsMidiInstrEvaluated:
    case ecsMidiInstrAccomp: return {{0, cProgramCount}};
    default: return tExSetupBase::GetSettingRange(aID);
    }
}

void tExSetupBaseLegacy::UpdateVisibleSettings(tLessonVersion aLessonVersion)
{
    const bool lStoresInstruments = aLessonVersion >= lv72;
    tExSetupSettings lHidden;
    lHidden.Set(ecsLibraryShowAccompanying, ExerciseID() == excRhythmRead && aLessonVersion < lv71);
    lHidden.Set(ecsMidiInstrValue, !lStoresInstruments);
    lHidden.Set(ecsMidiInstrEvaluated, !lStoresInstruments);
    // The accompaniment sound is shown only for library scores, and the material is read at this
    // moment. After a change of material or version this method has to run again.
    lHidden.Set(ecsMidiInstrAccomp, !lStoresInstruments || SourceMaterial() != tExSourceMaterial::esmLibScore);
    // Replaces the whole hidden set, so nothing hidden by an earlier call lingers.
    SetHiddenSettings(lHidden);
}

void tExSetupBaseLegacy::SetKeySignatureSetting(int aKey, bool aChosen)
{
    if (Check(tKeys::IsKey(aKey), "_WARNINTERNAL_tExSetupBaseLegacy.SetKeySignatureSetting: Key:%d out of range", aKey))
        fKeySignatures.Set(aKey, aChosen);
}

int tExSetupBaseLegacy::KeySignatureCount() const
{
    // The mask drops chosen keys outside the twelve distinct ones, since each of those sounds like
    // one of the twelve.
    return std::popcount<std::uint16_t>(fKeySignatures.Bits & cDistinctKeys.Bits);
}

bool tExSetupBaseLegacy::UsesSimplifiedRandomKeys() const
{
    return IsAnyOf(ExerciseID(), excChordId, excIntvalId, excChordInv, excIntvalSing);
}

bool tExSetupBaseLegacy::GetKeySignatures(int aKey) const
{
    if (fRootNKey != rnkRandom)
        return GetKeySignatureSetting(aKey);
    // Take five flats in chord identification: with random keys it is ruled out while no tonic is
    // played, as the simple keys stop at three flats, and allowed once the tonic is on. Other
    // kinds allow every valid key.
    return UsesSimplifiedRandomKeys() && !GetPlayTonic() ? cSimpleKeys.Contains(aKey) : tKeys::IsKey(aKey);
}

std::uint16_t tExSetupBaseLegacy::KeySignaturesAsRootToneSet() const
{
    std::uint16_t lRoots = 0;
    for (int lKey = tKeys::cFirstDistinctKey; lKey <= tKeys::cLastDistinctKey; ++lKey)
        if (GetKeySignatures(lKey))
            lRoots |= 1 << tDiatonic::KeyToMidiTone(lKey, tScaleMode::scmMajor);
    return lRoots;
}

bool tExSetupBaseLegacy::CanChooseMultipleKeys() const
{
    // With random keys the chosen ones do not matter, so they are not counted.
    return fRootNKey == rnkRandom || (IsAnyOf(fRootNKey, rnkSpecificKey, rnkSpecificRoot) && KeySignatureCount() > 1);
}

bool tExSetupBaseLegacy::GetIsSingleKey() const
{
    if (IsAnyOf(fRootNKey, rnkSpecificKey, rnkSpecificRoot))
        return KeySignatureCount() == 1 || !fNewKeyEachQuestion;
    return fRootNKey == rnkRandom && !fNewKeyEachQuestion;
}

std::uint32_t tExSetupBaseLegacy::GetKeySettingHash() const
{
    // Each value has bits of its own: the keys 0 to 15, the cycle from 16, the new-key flag 20,
    // and the root mode from 24. The cycle must stay below 16 or it would run into the flag.
    return fKeySignatures.Bits | Ordinal(fKeySignatureCycle) << 16 | int{fNewKeyEachQuestion} << 20
           | Ordinal(fRootNKey) << 24;
}

tPitchRangeFileV6 tExSetupBaseLegacy::GetAToneRange(tToneRangeOption aOption) const
{
    return aOption == tToneRangeOption::trCustom ? GetCustomToneRange() : GetToneRangeOptionRange(aOption);
}

void tExSetupBaseLegacy::CheckHasCustomToneRange() const
{
    Check(HasPitch(), "_WARNINTERNAL_tExSetupBaseLegacy.GetCustomToneRange: unsupported ExerciseSetupType:%s",
          cExerciseSetupTypeNames.Name(ExerciseSetupType()));
}

tPitchRangeFileV6 tExSetupBaseLegacy::GetCustomToneRange() const
{
    CheckHasCustomToneRange();
    return fCustomToneRange;
}

void tExSetupBaseLegacy::SetCustomToneRange(tPitchRangeFileV6 aRange)
{
    CheckHasCustomToneRange();
    // `VerifyToneRange` may widen the local `aRange` and is also given the old range, so the field
    // is set only afterwards. With 60 as the lowest tone, a chord range has to reach 71 to hold
    // all twelve pitch classes, while a melodic one needs only 65.
    VerifyToneRange(aRange, fCustomToneRange, ExerciseType().SourceIsMelodic() ? cMinMelodicSpan : cMinChordSpan);
    fCustomToneRange = aRange;
}

bool tExSetupBaseLegacy::GetPlayTonic() const
{
    return fPlayTonicEnabled && FixedAllowedSettings().Contains(ecsPlayTonic);
}

void tExSetupBaseLegacy::SetPlayTonic(bool aValue)
{
    if (HasPitch())
        fPlayTonicEnabled = aValue;
}

tTonicType tExSetupBaseLegacy::GetPlayTonicType() const
{
    if (!HasPitch())
        return tTonicType::tncNone;
    // A scale without a key has no cadence or chord either.
    return ExerciseSetupType() == xstMelody && !GetIsKeyPossible() ? tTonicType::tncRootTones : fPlayTonicType;
}

void tExSetupBaseLegacy::SetPlayTonicType(tTonicType aValue)
{
    if (HasPitch())
        fPlayTonicType = aValue;
}

tTonicType tExSetupBaseLegacy::PlayTonicTypeResolved() const
{
    return GetPlayTonic() ? GetPlayTonicType() : tTonicType::tncNone;
}

tChordDefinitionBase tExSetupBaseLegacy::GetPlayTonicScaleTones() const
{
    tChordDefinitionBase lScale;
    lScale.SetAsChordDefinitionStatic(PredefinedTones().ScaleModeToScaleTones(tScaleMode::scmMajor));
    return lScale;
}

tToneDefinitionListPtr tExSetupBaseLegacy::GetToneDefinitionList() const
{
    // Tested first because the next statement goes through `gToneLibrary` when the setup has no
    // list of its own.
    Check(fToneDefinitionList || gToneLibrary, "tExSetupBaseLegacy.GetToneDefinitionList: There is no tone library");
    tToneDefinitionListPtr lList =
        fToneDefinitionList ? fToneDefinitionList : gToneLibrary->GetToneDefinitionList(ToneDefinitionType());
    // The order of the two conditions matters: the list of a rhythm setup may be null, and it is
    // looked into only for a melody setup.
    Check(ExerciseSetupType() != xstMelody || lList->ToneDefinitionType() == tToneDefinitionType::tdtScale,
          "tExSetupBaseLegacy.GetToneDefinitionList: Expected ToneDefinitionType=tdtScale");
    return lList;
}

void tExSetupBaseLegacy::ReadInstrOverride(tStream& aStream, bool aIsPresent)
{
    // Without stored bytes both sounds are reset, so that no override from before the load
    // survives.
    fMidiInstEvalVoice = aIsPresent ? ReadProgram(aStream, "fMidiInstEvalVoice") : cNoInstrumentOverride;
    fMidiInstAccompVoice = aIsPresent ? ReadProgram(aStream, "fMidiInstAccompVoice") : cNoInstrumentOverride;
}

void tExSetupBaseLegacy::WriteInstrOverride(tStream& aStream) const
{
    // The two bytes carry no mark of which is which, so this order has to match
    // `ReadInstrOverride`.
    WriteProgram(aStream, "fMidiInstEvalVoice", fMidiInstEvalVoice);
    WriteProgram(aStream, "fMidiInstAccompVoice", fMidiInstAccompVoice);
}

} // namespace velkora
