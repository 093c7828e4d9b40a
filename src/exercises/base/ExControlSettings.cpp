/*
 * Decides which answer instruments stand in the upper and the lower area of the exercise screen
 * and keeps the checked settings in step with that choice. UpdateInstruments takes the forced
 * instruments first, has DropUnforcedInstruments lock off what no longer fits, then fills the free
 * areas from the student's order; SetUpperInstrument and SetLowerInstrument change one area
 * afterwards. GetChecked lays the temporary overrides over the stored permissions, and a changed
 * set of available settings is announced through OnCtrlSettingsVisibleChanged.
 */
#include "exercises/base/ExControlSettings.h"

#include "foundation/core/Check.h"
#include "setup/permissions/GUIelementOrder.h"

namespace velkora {

namespace {

/// Every loop over the instruments walks them in this order.
constexpr std::array cInstrumentOrder = {lsMultipleChoice, lsPiano,          lsGuitar, lsStaff, lsSolfege,
                                         lsInstToneNames,  lsInstToneLadder, lsClap,   lsWave};
// What UpdateInstruments may choose for the upper area when nothing is forced there; it puts
// lsMultipleChoice, lsClap or lsWave there only when they are forced.
constexpr tControlledSettings cUpperCandidates{lsPiano,   lsGuitar,        lsStaff,
                                               lsSolfege, lsInstToneNames, lsInstToneLadder};
constexpr tVisibleElements cDefaultAllowedUpper{tVisibleElement::ewStaff,         tVisibleElement::ewGuitar,
                                                tVisibleElement::ewPiano,         tVisibleElement::ewSolfege,
                                                tVisibleElement::ewInstToneNames, tVisibleElement::ewInstToneLadder};

tVisibleElement ElementOf(tControlledSetting aSetting)
{
    return aSetting == lsNotSet ? tVisibleElement::ewNone : tExPermissions::ControlToVisible(aSetting);
}

} // namespace

tExControlSettings::tExControlSettings(tExerciseID aExerciseID)
    : tExPermissions(aExerciseID)
{
}

void tExControlSettings::SetAvailable(tControlledSetting aSetting, bool aValue)
{
    Check(static_cast<bool>(OnCtrlSettingsVisibleChanged),
          "_WARNINTERNAL_tExControlSettings.SetAvailable: OnCtrlSettingsVisibleChanged not assigned");
    const tControlledSettings lBefore = AvailableSet();
    tExPermissions::SetAvailable(aSetting, aValue);
    if (AvailableSet() != lBefore)
        Fire(OnCtrlSettingsVisibleChanged);
}

bool tExControlSettings::GetChecked(tControlledSetting aSetting) const
{
    // 1 and 2 decide alone, whatever the permissions say; any other number, not just 0, falls
    // through to the stored value.
    switch (fTempChecked[aSetting]) {
    case 1: return false;
    case 2: return true;
    default: return tExPermissions::GetChecked(aSetting);
    }
}

void tExControlSettings::Assign(tExPermissions& aSource, bool aCopyAll)
{
    const tControlledSettings lBefore = AvailableSet();
    tExPermissions::Assign(aSource, aCopyAll);
    if (AvailableSet() != lBefore)
        Fire(OnCtrlSettingsVisibleChanged);
}

void tExControlSettings::SetTempChecked(tControlledSetting aSetting, std::uint8_t aValue)
{
    fTempChecked[aSetting] = aValue;
}

tControlledSettings tExControlSettings::ForcedOnSet() const
{
    return CheckedSet() - EnabledSet();
}

tControlledSettings tExControlSettings::ForcedOffSet() const
{
    return cAllControlledSettings - CheckedSet() - EnabledSet();
}

// Clears both flags, which is the state that ForcedOffSet reports, so that the later search for
// free instruments passes over the setting.
void tExControlSettings::LockOff(tControlledSetting aSetting)
{
    SetEnabled(aSetting, false);
    SetChecked(aSetting, false);
}

void tExControlSettings::UpdateInstruments(const tGUIelementOrder& aOrder)
{
    tForcedInstruments lForced = GetForcedInstruments();

    // Some instrument must be there to answer with.
    const tControlledSettings lMain{lsMultipleChoice, lsPiano, lsGuitar, lsSolfege, lsWave};
    if (std::ranges::all_of(lMain, [this](tControlledSetting aSetting) { return GetForcedOff(aSetting); })
        && GetAvailable(lsPiano)) {
        Check(lForced.On.Count() < 2, "_WARNINTERNAL_tExControlSettings.UpdateInstruments: lForcedOnCount>=2");
        // Forced off means not enabled, so checking the piano turns it from forced off into forced
        // on. The snapshot in lForced is stale after that and is taken again.
        SetChecked(lsPiano, true);
        lForced = GetForcedInstruments();
    }

    // More instruments than the two areas hold become the student's choice, and all others go.
    if (lForced.On.Count() >= 3) {
        // With piano, guitar and staff forced on, these three become enabled and unchecked, the
        // other six neither. None of the nine is then checked without being enabled, and the areas
        // are filled from the student's order below.
        for (const tControlledSetting lInstrument : cInstrumentOrder) {
            const bool lFree = lForced.On.Contains(lInstrument);
            SetEnabled(lInstrument, lFree);
            SetChecked(lInstrument, false);
        }
        lForced = GetForcedInstruments();
    }

    const tInstrumentPlaces lPlaces = GetForcedUpperLower(lForced.On, aOrder);
    fUpperInstLocked = lPlaces.UpperForced;
    fLowerInstLocked = lPlaces.LowerForced;
    tControlledSetting lUpper = lPlaces.UpperForced ? lPlaces.Upper : lsNotSet;
    tControlledSetting lLower = lPlaces.LowerForced ? lPlaces.Lower : lsNotSet;
    // Must run before the searches, because lFree asks GetForcedOff and has to see what was locked
    // off here.
    DropUnforcedInstruments(lUpper, lLower);

    const auto lFree = [&](tControlledSetting aSetting) { return GetAvailable(aSetting) && !GetForcedOff(aSetting); };
    const tVisibleElementList& lOrder = aOrder.Elements();
    // The upper area takes the first suitable element of the order, the lower one the last. With
    // piano, guitar, staff, all free and none forced, the piano goes up and the staff down; with
    // the piano alone the lower area stays empty.
    if (!fUpperInstLocked)
        for (const tVisibleElement lElement : lOrder) {
            const auto lSetting = VisibleToControl(lElement);
            if (lSetting && cUpperCandidates.Contains(*lSetting) && lFree(*lSetting) && *lSetting != lLower) {
                lUpper = *lSetting;
                break;
            }
        }
    // Runs backwards and stops at the first ewNone it meets, so elements before that mark are not
    // offered. The test against lUpper needs the upper choice to be finished.
    if (!fLowerInstLocked)
        for (auto lElement = lOrder.rbegin(); lElement != lOrder.rend() && *lElement != tVisibleElement::ewNone;
             ++lElement) {
            const auto lSetting = VisibleToControl(*lElement);
            if (lSetting && lFree(*lSetting) && *lSetting != lUpper) {
                lLower = *lSetting;
                break;
            }
        }

    fUpperInstrument = ElementOf(lUpper);
    if (lUpper != lsNotSet)
        SetChecked(lUpper, true);
    fLowerInstrument = ElementOf(lLower);
    if (lLower != lsNotSet)
        SetChecked(lLower, true);
    fUserChangedMicInput = false;

    // Unchecking comes last and spares the two chosen ones. lsMidiIn is not in cInstrumentOrder
    // and keeps its state.
    for (const tControlledSetting lInstrument : cInstrumentOrder)
        if (lInstrument != lUpper && lInstrument != lLower)
            SetChecked(lInstrument, false);
}

void tExControlSettings::DropUnforcedInstruments(tControlledSetting aUpper, tControlledSetting aLower)
{
    // With neither area locked the set stays empty and nothing is dropped. With only the upper one
    // locked, to lsStaff, that one is taken out of the set again, and lsInstToneNames and
    // lsInstToneLadder are locked off.
    tControlledSettings lDropped;
    if (fUpperInstLocked && fLowerInstLocked) {
        for (const tControlledSetting lInstrument : cInstrumentOrder)
            lDropped.Include(lInstrument);
    } else if (fUpperInstLocked)
        lDropped = {lsStaff, lsInstToneNames, lsInstToneLadder};
    else if (fLowerInstLocked)
        lDropped = {lsMultipleChoice, lsClap, lsWave};
    lDropped.Exclude(aUpper);
    lDropped.Exclude(aLower);
    for (const tControlledSetting lInstrument : cInstrumentOrder)
        if (lDropped.Contains(lInstrument))
            LockOff(lInstrument);
}

tAnswerInstruments tExControlSettings::GetAnswerInstruments() const
{
    // lsClap has no partner here, so a checked clap adds nothing to the result. Reading through
    // GetChecked lets the temporary overrides count.
    static constexpr std::array<std::pair<tControlledSetting, tAnswerInstrument>, 9> cPairs{{
        {lsMultipleChoice, tAnswerInstrument::aiMultipleChoice},
        {lsPiano, tAnswerInstrument::aiPiano},
        {lsGuitar, tAnswerInstrument::aiGuitar},
        {lsStaff, tAnswerInstrument::aiStaff},
        {lsSolfege, tAnswerInstrument::aiSolfege},
        {lsInstToneNames, tAnswerInstrument::aiInstToneNames},
        {lsWave, tAnswerInstrument::aiWave},
        {lsMidiIn, tAnswerInstrument::aiMidi},
        {lsInstToneLadder, tAnswerInstrument::aiInstToneLadder},
    }};
    tAnswerInstruments lInstruments;
    for (const auto& [lSetting, lInstrument] : cPairs)
        if (GetChecked(lSetting))
            lInstruments.Include(lInstrument);
    return lInstruments;
}

void tExControlSettings::SetUpperInstrument(tVisibleElement aElement)
{
    // The old one is unchecked before the new one is checked, so choosing the instrument that
    // already stands there leaves it checked.
    if (const auto lOld = VisibleToControl(fUpperInstrument))
        SetChecked(*lOld, false);
    const auto lNew = VisibleToControl(aElement);
    if (!Check(lNew.has_value(), "_WARNINTERNAL_tExControlSettings.SetUpperInstrument: Unknown Upper Instrument"))
        return;
    fUpperInstrument = aElement;
    SetChecked(*lNew, true);
    // An instrument stands in one area at a time: taken from below, it leaves the lower area
    // empty, and its setting stays checked for the upper.
    if (fLowerInstrument == aElement)
        fLowerInstrument = tVisibleElement::ewNone;
}

void tExControlSettings::SetLowerInstrument(tVisibleElement aElement)
{
    const tVisibleElement lOldLower = fLowerInstrument;
    if (const auto lOld = VisibleToControl(fLowerInstrument))
        SetChecked(*lOld, false);
    if (aElement == tVisibleElement::ewNone)
        fLowerInstrument = tVisibleElement::ewNone;
    else if (const auto lNew = VisibleToControl(aElement)) {
        fLowerInstrument = aElement;
        SetChecked(*lNew, true);
        if (fUpperInstrument == aElement)
            fUpperInstrument = tVisibleElement::ewNone;
    } else
        Fail("_WARNINTERNAL_tExControlSettings.SetLowerInstrument: Unknown Lower Instrument");
    // Tells of the last real change only: going from microphone to piano sets the flag, from piano
    // to guitar clears it, and setting the same element again leaves it as it was.
    if (fLowerInstrument != lOldLower)
        fUserChangedMicInput =
            lOldLower == tVisibleElement::ewMicrophone || fLowerInstrument == tVisibleElement::ewMicrophone;
}

tVisibleElements tExControlSettings::VisibleUpper() const
{
    const tVisibleElements lAllowed = fAllowedUpper.IsEmpty() ? cDefaultAllowedUpper : fAllowedUpper;
    tVisibleElements lVisible;
    for (const tControlledSetting lInstrument : cInstrumentOrder) {
        const tVisibleElement lElement = ControlToVisible(lInstrument);
        if (GetAvailable(lInstrument) && lAllowed.Contains(lElement))
            lVisible.Include(lElement);
    }
    return lVisible;
}

} // namespace velkora
