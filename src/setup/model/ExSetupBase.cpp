/*
 * Implements the part of an exercise setup that does not depend on its kind: the question count,
 * the permissions, settings looked up by id, and the frame around the stored forms. The setting
 * accessors answer the ids known here and warn about the rest, so an override handles its own ids
 * first and passes the others on. Loading and saving check the version and deal with the size
 * prefix, and leave the bytes behind it to `ReadBody` and `WriteBody`. The base64 form wraps the
 * same stream and adds the question count. `PostLoadProcessing` is a separate step that no load
 * runs by itself, and it relies on the lesson version that `LoadFromStream` has recorded.
 */
#include "setup/model/ExSetupBase.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/log/DebugLog.h"
#include "foundation/streams/Base64.h"
#include "setup/records/PackedRecord.h"
#include "setup/records/PermissionRecords.h"

namespace velkora {

using enum tExSourceMaterial;
using enum tLessonVersion;
using enum tToneDefinitionType;

namespace {

/// In the order of `tMelodySource`.
constexpr tExSourceMaterial cMelodyMaterials[] = {esmLibScore, esmGenPitch, esmGenRhythm, esmGenPitchRhythm};

void WarnUnsupported(const char* aMethod, tExSetupSettingID aID)
{
    Fail("_WARNINTERNAL_tExSetupBase.%s: unsupported SetupSettingID:%s", aMethod, cExSetupSettingNames.Name(aID));
}

// Loading and saving share this test and run it before they touch the stream, so both accept the
// same versions.
void CheckHasStoredForm(tLessonVersion aLessonVersion, const char* aClassName, const char* aMethod)
{
    Check(InRange(aLessonVersion, lv60, lv72), "%s.%s: unsupported aLessonVersion:%s", aClassName, aMethod,
          cLessonVersionNames.Name(aLessonVersion));
}

} // namespace

// `fPermissions` is built from `fExerciseID`, and members are initialised in the order of their
// declaration, so the id must stay declared ahead of it. The defaults cannot be set here, for
// `SetDefaultMaterial` is pure virtual and the derived part does not exist yet.
tExSetupBase::tExSetupBase(const tExerciseType& aExerciseType, const tExSetupSettings& aFixedAllowedSettings)
    : fExerciseType(aExerciseType)
    , fExerciseID(ExerciseTypeToId(aExerciseType))
    , fPermissions(fExerciseID)
    , fFixedAllowedSettings(aFixedAllowedSettings)
{
}

void tExSetupBase::SetDefaultValues(bool aKeepQuestionCount)
{
    if (!aKeepQuestionCount) {
        fQuestionCount = cDefaultQuestionCount;
        SetDefaultMaterial();
        // Must follow `SetDefaultMaterial`, because it fits the permissions to the material.
        UpdatePermissions();
    }
    fPermissions.SetDefaultValues();
    // Cleared with either argument, so a caller that wants the flag sets it again after a reset.
    fIgnorePermissionEnabledSettings = false;
}

void tExSetupBase::AssignCommon(tExSetupBase& aSource)
{
    fQuestionCount = aSource.fQuestionCount;
    // Copied too, so that `PostLoadProcessing` on the copy corrects for the version from which the
    // source was loaded.
    fLoadedLessonVersion = aSource.fLoadedLessonVersion;
    // Only the ids count here: two setups of one kind whose source materials differ still take the
    // early return.
    const bool lIsSameKind = fExerciseID == aSource.fExerciseID;
    fPermissions.Assign(aSource.fPermissions, lIsSameKind);
    if (lIsSameKind)
        return;
    // What the other kind had to force was not the author's wish.
    UpdatePermissions();
    fPermissions.RevertPermissions(aSource.fPermissions.ForcedOnDefaultSet());
    // Comes last, since this kind may itself force a setting that the revert has just undone.
    fPermissions.ApplyForcedPermissions();
}

bool tExSetupBase::Compare(QByteArrayView aRecord, QByteArrayView aOtherRecord) const
{
    // The enabled settings are the first bytes of both records, so cutting off that many leaves
    // them out of the comparison. Neither record may be shorter than that, as `sliced` takes no
    // offset past the end.
    const int lIgnored = fIgnorePermissionEnabledSettings ? sizeof(tExPermissionsFileV7::epEnabledSettings) : 0;
    return aRecord.sliced(lIgnored) == aOtherRecord.sliced(lIgnored);
}

bool tExSetupBase::GetSettingChecked(tExSetupSettingID aID) const
{
    WarnUnsupported("GetSettingChecked", aID);
    return false;
}

void tExSetupBase::SetSettingChecked(tExSetupSettingID aID, bool /*aValue*/)
{
    WarnUnsupported("SetSettingChecked", aID);
}

int tExSetupBase::GetSettingInteger(tExSetupSettingID aID) const
{
    if (aID == ecsQuestionCount)
        return fQuestionCount;
    WarnUnsupported("GetSettingInteger", aID);
    return 0;
}

void tExSetupBase::SetSettingInteger(tExSetupSettingID aID, int aValue)
{
    // The count is stored as given. An override that wants it kept within 5 to 100 passes it
    // through `ClampToSetting` first.
    if (aID == ecsQuestionCount)
        SetQuestionCount(aValue);
    else
        WarnUnsupported("SetSettingInteger", aID);
}

// The one source of limits for the minimum, the maximum and `ClampToSetting`, so an override that
// adds an id serves all three. Both ends belong to the range.
std::optional<tExSetupBase::tSettingRange> tExSetupBase::GetSettingRange(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsQuestionCount: return {{5, 100}};
    case ecsPitchRange: return {{0, Ordinal(tToneRangeOption::trInstBass)}};
    // The selectable tones, with room for the other end.
    case ecsCustomRangeHi: return {{23, 108}};
    // The limits of the two ends lie 11 semitones apart, the narrowest span for a chord range: 12
    // + 11 = 23 is the lowest top, and 108 - 11 = 97 the highest bottom. Each end is limited
    // alone, which says nothing about `Lo` lying below `Hi`.
    case ecsCustomRangeLo: return {{12, 97}};
    case ecsGRPTransposition: return {{0, Ordinal(tRootNKeyFileV7::rnkSpecificRoot)}};
    case ecsPlayTonic: return {{Ordinal(tTonicType::tncRootTones), Ordinal(tTonicType::tncScale)}};
    default: return std::nullopt;
    }
}

int tExSetupBase::GetSettingIntegerMin(tExSetupSettingID aID) const
{
    if (const auto lRange = GetSettingRange(aID))
        return lRange->Min;
    WarnUnsupported("GetSettingIntegerMin", aID);
    return 0;
}

int tExSetupBase::GetSettingIntegerMax(tExSetupSettingID aID) const
{
    if (const auto lRange = GetSettingRange(aID))
        return lRange->Max;
    WarnUnsupported("GetSettingIntegerMax", aID);
    return 0;
}

int tExSetupBase::ClampToSetting(tExSetupSettingID aID, int aValue) const
{
    const auto lRange = GetSettingRange(aID);
    // For `ecsQuestionCount`, 3 becomes 5 and 250 becomes 100. An id without a range passes its
    // value through, with no warning.
    return lRange ? Clamp(aValue, lRange->Min, lRange->Max) : aValue;
}

tToneDefinitionType tExSetupBase::ToneDefinitionType() const
{
    switch (SourceMaterial()) {
    case esmAnyPitch:
    case esmGenPitch:
    case esmGenPitchRhythm:
    case esmLibScale: return tdtScale;
    case esmLibInterval: return tdtInterval;
    case esmLibIntervalDirection: return tdtIntervalSing;
    case esmLibChord: return tdtChord;
    case esmLibChordInv: return tdtChordInversion;
    case esmLibChordProg: return tdtChordProgression;
    // `esmLibScore` and `esmGenRhythm` end here as well, for this class knows no tone definitions
    // for them.
    default: Fail("_WARNINTERNAL_tExSetupBase.ToneDefinitionType: Unknown"); return tdtNone;
    }
}

void tExSetupBase::SetTimeSignature(tTimeSignatureIndex /*aValue*/)
{
    Fail("_WARNINTERNAL_tExSetupBase.SetTimeSignature: This exercise setup does not support setting a TimeSignature");
}

tSolfegeSettings tExSetupBase::EstimateSolfegeKeyboardSettings() const
{
    Fail("_WARNINTERNAL_tExSetupBase.EstimateSolfegeKeyboardSettings");
    return {};
}

void tExSetupBase::LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    CheckHasStoredForm(aLessonVersion, ClassName(), "LoadFromStream");
    fLoadedLessonVersion = aLessonVersion;
    const auto lSize = ReadRecord<std::int32_t>(aStream);
    // Taken after the size has been read, because the size does not count its own four bytes.
    const qint64 lStart = aStream.pos();
    ReadBody(aStream, aLessonVersion, lSize);
    const qint64 lRead = aStream.pos() - lStart;
    // A body that took too few or too many bytes would leave the stream in the wrong place for
    // what follows, such as the question count in the base64 form.
    Check(lRead == lSize, "%s.LoadFromStream: Exercise setup format has changed: read:%d size:%d", ClassName(), lRead,
          lSize);
}

void tExSetupBase::PostLoadProcessing()
{
    fPermissions.ApplyForcedPermissions();
    // A setup that was never loaded has no version to correct for.
    if (fLoadedLessonVersion != lvNotSet)
        fPermissions.CorrectValues(fLoadedLessonVersion);
}

int tExSetupBase::SaveToStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    CheckHasStoredForm(aLessonVersion, ClassName(), "SaveToStream");
    return OSStreamWriteSized(aStream, [&] { WriteBody(aStream, aLessonVersion); });
}

QString tExSetupBase::GetAsBase64(tLessonVersion aLessonVersion)
{
    tMemoryStream lStream;
    SaveToStream(lStream, aLessonVersion);
    // Lies behind the sized block, so the size check in `LoadFromStream` does not count it.
    OSStreamWrite(lStream, fQuestionCount);
    return StreamToBase64(lStream);
}

bool tExSetupBase::SetAsBase64(tLessonVersion aLessonVersion, const QString& aText)
{
    if (aText.isEmpty())
        return false;
    tMemoryStream lStream(Base64ToBytes(aText));
    try {
        LoadFromStream(lStream, aLessonVersion);
    } catch (const std::exception& aError) {
        gDebugInfo.Add(tDebugGroup::dgExercises, "tExSetupBase.SetAsBase64: " + ExceptionMessage(aError));
        // The load may have thrown after some fields were overwritten, so all go back to defaults
        // and no mixture of old and new remains.
        DiscardFailedLoad();
        return false;
    }
    // A text that ends right after the setup has no count. It gets the default, and the load still
    // succeeds.
    if (!OSStreamRead(lStream, fQuestionCount))
        fQuestionCount = cDefaultQuestionCount;
    // Must wait until the permissions are loaded, since it depends on what they force.
    if (aLessonVersion == lv71 && fPermissions.ForcedOnOrOffDefaultSet().Contains(lsPlayCountIn))
        fPermissions.SetEnabled(lsCountInBars, true);
    return true;
}

tExSourceMaterial tExSetupBase::MelodySourceToMaterial(tMelodySource aMelodySource)
{
    // An enum made by a cast can hold any number, so the ordinal is tested before it serves as an
    // index.
    if (!Check(IsValidIndex(cMelodyMaterials, Ordinal(aMelodySource)),
               "_WARNINTERNAL_tExSetupBase.MelodySourceToMaterial: Invalid value of aMelodySource:%d", aMelodySource))
        return esmNotSet;
    return cMelodyMaterials[Ordinal(aMelodySource)];
}

tMelodySource tExSetupBase::MaterialToMelodySource(tExSourceMaterial aSourceMaterial)
{
    // Searching the same table keeps this the inverse of `MelodySourceToMaterial`, provided that
    // no material stands in it twice.
    if (const int lIndex = IndexIn(cMelodyMaterials, aSourceMaterial); lIndex >= 0)
        return static_cast<tMelodySource>(lIndex);
    Fail("_WARNINTERNAL_tExSetupBase.MaterialToMelodySource: Unknown aSourceMaterial:%s",
         cExSourceMaterialNames.Name(aSourceMaterial));
    return tMelodySource::msScoreLibrary;
}

} // namespace velkora
