/*
 * Holds, for one exercise, which settings the student may change and what the rest are fixed to,
 * as sets of flags beside an array of integer values. A setting's state is not stored but worked
 * out by GetState from the available, enabled and checked sets. Whatever fills those sets in bulk,
 * such as SetDefaultValues or Assign, must call ApplyForcedPermissions afterwards so that the
 * profile's demands win. CorrectValues then adapts the flags and values of older lessons to the
 * present meaning.
 */
#include "setup/permissions/ExPermissions.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "setup/records/PermissionRecords.h"

namespace velkora {

using enum tAutoNewQuestionType;
using enum tControlSettingState;
using enum tCountInPositionFileV71;
using enum tLessonVersion;

namespace {

// Written straight into fValues by SetDefaultValues. SetIntegerValue would store 0 for a setting
// that is not available.
constexpr std::pair<tControlledSetting, int> cDefaultValues[] = {
    {lsAnswerTimeLimit, 0},
    {lsMaxPlayQuestion, 0},
    {lsAutoNewQuestionDelay, 4},
    {lsAutoNewQuestionThreshold, 80},
    {lsAutoReplayQuestionDelay, 10},
    {lsAutoAnswer, Ordinal(tAutoAnswerFileV6::aaDisabled)},
    {lsCountInPos, Ordinal(cipQuestionAndAnswer)},
    {lsCountInBars, 1},
    {lsNoteArticulation, Ordinal(tNoteArticulationFileV6::naUserChoice)},
    {lsTransposingInstrument, 0},
    {lsToneNaming, Ordinal(tToneNamingFileV6::tnStandard)},
    {lsMetronome, Ordinal(tMetronomeClickTypeFileV6::mcCompound)},
};

// This table and the next two serve DataDumpStr. The texts carry no enumerator, so they must stay
// in the order of the enum.
constexpr auto cAutoAnswerNames = EnumNames<tAutoAnswerFileV6>("Disabled", "ToneCount", "CorrectAnswer");
constexpr auto cArticulationNames =
    EnumNames<tNoteArticulationFileV6>("UserChoice", "Sustained", "Legato", "Staccato", "Melodic");
constexpr auto cClickTypeNames =
    EnumNames<tMetronomeClickTypeFileV6>("None", "FirstBeat", "Compound", "All", "NotUsed");

QString NameOf(tControlledSetting aSetting)
{
    return cControlledSettingNames.Name(aSetting);
}

QString NamesOf(tControlledSettings aSettings)
{
    QStringList lNames;
    for (const tControlledSetting lSetting : aSettings)
        lNames << NameOf(lSetting);
    return '[' + lNames.join(',') + ']';
}

} // namespace

// Everything supported starts as available; SetAvailable can narrow that later.
tExPermissions::tExPermissions(const tPermissionProfile& aProfile)
    : fProfile(aProfile)
    , fAvailableSettings(aProfile.Supported)
{
}

tExPermissions::tExPermissions(tExerciseID aExerciseID)
    : tExPermissions(PermissionProfile(aExerciseID))
{
}

void tExPermissions::SetDefaultValues()
{
    // Must come before ApplyForcedPermissions, which takes the forced settings out of the enabled
    // set again. In the other order they would end up as the student's choice.
    fEnabledSettings = fCheckedSettings = cAllControlledSettings;
    ApplyForcedPermissions();
    for (const auto& [lSetting, lValue] : cDefaultValues)
        fValues[lSetting] = lValue;
}

void tExPermissions::Assign(tExPermissions& aSource, bool aCopyAll)
{
    // Going through the stored form would cost this object whatever that form cannot hold.
    if (&aSource == this)
        return;
    SetAsFileV7(aSource.GetAsFileV7());
    SetAsFileV71Add(aSource.GetAsFileV71Add());
    // Only a profile with dynamic settings has forced sets that SetAllowForceOff is meant to
    // change, so only then do they need copying.
    if (aCopyAll && !fProfile.DynamicForcedOn.IsEmpty()) {
        fProfile.ForcedOn = aSource.fProfile.ForcedOn;
        fProfile.ForcedOnOrOff = aSource.fProfile.ForcedOnOrOff;
        fProfile.AllowedAsLowerOnly = aSource.fProfile.AllowedAsLowerOnly;
    }
    // Has to follow the profile copy, so that the forced set just taken over is the one applied.
    ApplyForcedPermissions();
    // Taken directly from the source, because the V7 record has just a flag for it, which cannot
    // tell anqAlways from anqIfAboveThreshold.
    SetAutoNewQuestionType(aSource.AutoNewQuestionType());
    if (aCopyAll)
        fAvailableSettings = aSource.fAvailableSettings;
}

void tExPermissions::ApplyForcedPermissions()
{
    // Not enabled but checked is exactly what GetForcedOn tests for. Repeating the call changes
    // nothing.
    fEnabledSettings -= fProfile.ForcedOn;
    fCheckedSettings |= fProfile.ForcedOn;
}

void tExPermissions::RevertPermissions(tControlledSettings aSet)
{
    // The profile is not consulted: a setting from its ForcedOn set stays the student's choice
    // until ApplyForcedPermissions runs again.
    fEnabledSettings |= aSet;
    fCheckedSettings -= aSet;
}

void tExPermissions::CorrectValues(tLessonVersion aLessonVersion)
{
    // A microphone hears where a clap begins, but not how long it is held.
    if (GetState(lsEvaluateLength) == cssForcedOn)
        SetState(lsWave, cssForcedOff);
    CorrectAutoNewQuestion(aLessonVersion);

    // Older versions had no flag for these, but a value that meant "the student chooses".
    if (MetronomeClickType() == tMetronomeClickTypeFileV6::mcV6UserChosen)
        SetEnabled(lsMetronome, true);
    // In these versions 0 left the choice to the student: a stored time limit of 0 becomes
    // enabled, one of 30 becomes forced to 30. This must precede the tone naming replacement
    // below, which may overwrite the value tested here.
    if (aLessonVersion <= lv63)
        for (const tControlledSetting lSetting : {lsToneNaming, lsAnswerTimeLimit, lsMaxPlayQuestion})
            SetEnabled(lSetting, fValues[lSetting] == 0);
    if (ToneNaming() == tToneNamingFileV6::tnNone)
        SetToneNaming(tToneNamingFileV6::tnStandard);

    // Comes after the metronome correction above, because UpgradeCountIn reads whether lsMetronome
    // is enabled.
    if (aLessonVersion < lv71)
        UpgradeCountIn();
}

void tExPermissions::CorrectAutoNewQuestion(tLessonVersion aLessonVersion)
{
    // Reads the set itself, since GetChecked warns about integer settings. With lsAutoNewQuestion
    // forced on and this flag checked, lv71 gives anqIfAboveThreshold, while lv63 gives anqAlways.
    const bool lHasThreshold = aLessonVersion >= lv71 && fCheckedSettings.Contains(lsAutoNewQuestionThreshold);
    if (!GetForcedOn(lsAutoNewQuestion))
        SetAutoNewQuestionType(anqDisabled);
    else
        SetAutoNewQuestionType(lHasThreshold ? anqIfAboveThreshold : anqAlways);
}

void tExPermissions::UpgradeCountIn()
{
    // A count-in that is unavailable or locked copies the metronome's enabled state; otherwise it
    // is simply left to the student.
    const bool lFollowsMetronome = !GetAvailable(lsPlayCountIn) || IsCountInLocked();
    SetEnabled(lsPlayCountIn, !lFollowsMetronome || GetEnabled(lsMetronome));
    // With the metronome not enabled, this makes a locked count-in forced on rather than forced
    // off.
    if (IsCountInLocked())
        SetChecked(lsPlayCountIn, true);
    fValues[lsCountInPos] = Ordinal(cipQuestionAndAnswer);
    fValues[lsCountInBars] = 1;
}

void tExPermissions::SetAvailable(tControlledSetting aSetting, bool aValue)
{
    // Both checks are evaluated before they are combined, so a setting that fails both is reported
    // twice.
    const bool lIsDynamic =
        Check(cDynamicAvailable.Contains(aSetting),
              "_WARNINTERNAL_tExPermissions.SetAvailable: %s not in cDynamicAvailable", NameOf(aSetting));
    const bool lIsSupported =
        Check(GetSupported(aSetting), "_WARNINTERNAL_tExPermissions.SetAvailable: %s not in fSupportedSettings",
              NameOf(aSetting));
    if (lIsDynamic && lIsSupported)
        fAvailableSettings.Set(aSetting, aValue);
}

void tExPermissions::SetEnabled(tControlledSetting aSetting, bool aValue)
{
    // EnabledSet adds lsMidiIn whatever is stored, so a request to change it is dropped here.
    if (aSetting != lsMidiIn)
        fEnabledSettings.Set(aSetting, aValue);
}

bool tExPermissions::GetChecked(tControlledSetting aSetting) const
{
    // lsAutoNewQuestion is exempt because its flag is in real use: CorrectAutoNewQuestion reaches
    // it through GetForcedOn.
    if (cIntegerSettings.Contains(aSetting) && aSetting != lsAutoNewQuestion)
        Fail("_WARNINTERNAL_tExPermissions.GetChecked: integer value: %s", NameOf(aSetting));
    return fCheckedSettings.Contains(aSetting);
}

bool tExPermissions::GetForcedOn(tControlledSetting aSetting) const
{
    // Testing enabled first keeps GetChecked from being asked about a setting that is the
    // student's choice. Availability plays no part here, unlike in GetState.
    return !GetEnabled(aSetting) && GetChecked(aSetting);
}

bool tExPermissions::GetForcedOff(tControlledSetting aSetting) const
{
    return !GetEnabled(aSetting) && !GetChecked(aSetting);
}

tControlSettingState tExPermissions::GetState(tControlledSetting aSetting) const
{
    // The order of the tests matters: a missing setting is reported as such even when enabled, and
    // integer settings are answered before GetChecked could warn about them.
    if (!GetAvailable(aSetting))
        return cssNotAvailable;
    if (GetEnabled(aSetting))
        return cssUserMayChoose;
    if (cIntegerSettings.Contains(aSetting))
        return cssForcedValue;
    return GetChecked(aSetting) ? cssForcedOn : cssForcedOff;
}

void tExPermissions::SetState(tControlledSetting aSetting, tControlSettingState aState)
{
    SetEnabled(aSetting, aState == cssUserMayChoose);
    // The other states leave the checked flag as it was, so a setting that was forced on and is
    // handed to the student stays checked.
    if (IsAnyOf(aState, cssForcedOn, cssForcedOff) && !cIntegerSettings.Contains(aSetting))
        SetChecked(aSetting, aState == cssForcedOn);
}

bool tExPermissions::IsEditable(tControlledSetting aSetting) const
{
    return Check(GetSupported(aSetting), "_WARNINTERNAL_tExPermissions.IsEditable: %s not in fSupportedSettings",
                 NameOf(aSetting))
           && !fProfile.ForcedOn.Contains(aSetting) && aSetting != lsMidiIn;
}

bool tExPermissions::IsMainSettingAlwaysLocked(tControlledSetting aSetting) const
{
    return GetSupported(aSetting) && fProfile.ForcedOnOrOff.Contains(aSetting);
}

void tExPermissions::SetAllowForceOff(tControlledSetting aSetting, bool aAllow)
{
    Check(IsDynamicForcedOn(aSetting), "_WARNINTERNAL_tExPermissions.SetAllowForceOff: %s not in fDynamicForcedOn",
          NameOf(aSetting));
    // Moves the setting from one set to the other, so that it is in exactly one of them.
    fProfile.ForcedOn.Set(aSetting, !aAllow);
    fProfile.ForcedOnOrOff.Set(aSetting, aAllow);
    // Only the flag is set here; taking the choice from the student is left to
    // ApplyForcedPermissions.
    if (!aAllow)
        SetChecked(aSetting, true);
}

void tExPermissions::SetAllowAsLowerOnlyInstrument(tControlledSetting aSetting, bool aValue)
{
    // Changes this object's own copy of the profile, which FillEmptyAreas consults.
    fProfile.AllowedAsLowerOnly.Set(aSetting, aValue);
}

int tExPermissions::GetIntegerValue(tControlledSetting aSetting) const
{
    // Availability comes first, so asking for a missing setting gives 0 without a warning.
    if (!GetAvailable(aSetting)
        || !Check(cIntegerSettings.Contains(aSetting),
                  "_WARNINTERNAL_tExPermissions.GetIntegerValue: unsupported ControlledSetting:%s", NameOf(aSetting)))
        return 0;
    return aSetting == lsTempo ? -1 : fValues[aSetting];
}

void tExPermissions::SetIntegerValue(tControlledSetting aSetting, int aValue)
{
    // Typed setters such as SetToneNaming bypass this method and keep their value even while the
    // setting is not available.
    if (Check(cIntegerSettings.Contains(aSetting) && aSetting != lsTempo,
              "_WARNINTERNAL_tExPermissions.SetIntegerValue: unsupported ControlledSetting:%s", NameOf(aSetting)))
        fValues[aSetting] = GetAvailable(aSetting) ? aValue : 0;
}

tAutoAnswerFileV6 tExPermissions::AutoEvaluateType() const
{
    return static_cast<tAutoAnswerFileV6>(GetIntegerValue(lsAutoAnswer));
}

QString tExPermissions::DataDumpStr() const
{
    // Values are printed as stored, even for settings that are not available; only
    // AutoEvaluateType goes through GetIntegerValue.
    const QStringList lLines = {
        "Permissions:",
        "EnabledSettings=" + NamesOf(EnabledSet()),
        "CheckedSettings=" + NamesOf(fCheckedSettings),
        "ForcedOnExConst=" + NamesOf(fProfile.ForcedOn),
        "ForcedOnOrOffExConst=" + NamesOf(fProfile.ForcedOnOrOff),
        "AnswerTimeLimit=" + QString::number(AnswerTimeLimit()),
        "MaxPlayQuestion=" + QString::number(MaxPlayQuestion()),
        "AutoNewQuestionType=" + cAutoNewQuestionTypeNames.Name(AutoNewQuestionType()),
        "AutoNewQuestionDelay=" + QString::number(AutoNewQuestionDelay()),
        "AutoNewQuestionThreshold=" + QString::number(AutoNewQuestionThreshold()),
        "AutoReplayQuestionDelay=" + QString::number(AutoReplayQuestionDelay()),
        "AutoEvaluateType=" + cAutoAnswerNames.Name(AutoEvaluateType()),
        "CountInPosition=" + cCountInPositionNames.Name(CountInPosition()),
        "CountInBars=" + QString::number(CountInBars()),
        "NoteArticulation=" + cArticulationNames.Name(NoteArticulation()),
        "ToneNaming=" + cToneNamingNames.Name(ToneNaming()),
        "MetronomeClickType=" + cClickTypeNames.Name(MetronomeClickType()),
    };
    return lLines.join('\n');
}

} // namespace velkora
