// Which answer instrument goes into which of the exercise screen's two areas.

#include "setup/permissions/ExPermissions.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/texts/Texts.h"
#include "setup/TextIds.h"
#include "setup/permissions/GUIelementOrder.h"

namespace velkora {

namespace {

constexpr int cAreaCount = 2;
// An instrument that fits either area is in both sets, so it can be a candidate above and below at
// once.
constexpr tControlledSettings cAllowedUpper = cAllowedOnlyUpper | cAllowedEitherArea;
constexpr tControlledSettings cAllowedLower = cAllowedOnlyLower | cAllowedEitherArea;

/// One area while the instruments are being placed.
struct tArea {
    // The usable instruments that could still go here. Once Choice is set, this set no longer
    // decides anything for the area.
    tControlledSettings Candidates;
    tControlledSetting Choice = cInstrumentNotSet;

    bool IsOpen() const { return Choice == cInstrumentNotSet; }
    // An area without candidates is forced too: it stays empty, and the student has nothing to
    // choose there.
    bool IsForced() const { return !IsOpen() || Candidates.IsEmpty(); }

    void TakeOnlyCandidate(tArea& aOther)
    {
        if (!IsOpen() || Candidates.Count() != 1)
            return;
        Choice = *Candidates.begin();
        // An instrument can stand in one area only. Losing it may leave the other area with a
        // single candidate, which is why the constructor repeats these calls.
        aOther.Candidates.Exclude(Choice);
    }
};

// Works in two stages: the constructor settles what follows from the usable instruments alone, and
// Place then adds those forced on. Place changes the areas, so an object serves for one placement.
class tPlacement {
public:
    explicit tPlacement(tControlledSettings aUsable)
        : fUpper{aUsable & cAllowedUpper}
        , fLower{aUsable & cAllowedLower}
    {
        // An instrument that is the only one stands below.
        if (fUpper.Candidates.Count() == 1 && fUpper.Candidates == fLower.Candidates)
            fUpper.Candidates.Clear();
        // With {A, B} above and {B} below, the first call does nothing, the second puts B below
        // and leaves {A}, and the third puts A above. A fourth is not needed, for the third can
        // act only after the second has filled the lower area.
        fUpper.TakeOnlyCandidate(fLower);
        fLower.TakeOnlyCandidate(fUpper);
        fUpper.TakeOnlyCandidate(fLower);
    }

    tInstrumentPlaces Place(tControlledSettings aForcedOn, const tGUIelementOrder& aOrder)
    {
        // Noted before placing, so that an area nothing fits counts as forced. Afterwards an area
        // also counts as forced once it has received an instrument.
        const bool lUpperForced = fUpper.IsForced();
        const bool lLowerForced = fLower.IsForced();
        if (!(lUpperForced && lLowerForced) && !aForcedOn.IsEmpty())
            PlaceForced(aForcedOn, aOrder);
        return {fUpper.Choice, fLower.Choice, lUpperForced || !fUpper.IsOpen(), lLowerForced || !fLower.IsOpen()};
    }

private:
    int ChosenCount() const { return !fUpper.IsOpen() + !fLower.IsOpen(); }

    void PlaceForced(tControlledSettings aForcedOn, const tGUIelementOrder& aOrder)
    {
        const int lCount = aForcedOn.Count();
        Check(lCount <= cAreaCount, "_WARNINTERNAL_tExPermissions.GetForcedUpperLower: lForcedOnCount:%d", lCount);
        // Instruments tied to one area go first; the flexible ones can then take what is left.
        PlaceThoseOfOneArea(aForcedOn);
        // With U for the upper area only and E for either, U is above by now and E fills the lower
        // one. If nothing is chosen yet, neither area has a claim and the screen order must decide
        // below.
        if (ChosenCount() > 0 && ChosenCount() < lCount)
            FillOpenArea(aForcedOn);
        if (ChosenCount() >= lCount)
            return;

        Check(ChosenCount() == 0,
              "_WARNINTERNAL_tExPermissions.GetForcedUpperLower: now overwriting chosen items, ChosenCount:%d",
              ChosenCount());
        // Reached when the forced instruments fit either area and nothing has settled them. Two
        // are split by screen order, a single one goes below.
        const tControlledSetting lFirst = *aForcedOn.begin();
        if (lCount == cAreaCount)
            PlaceByOrder(lFirst, *std::next(aForcedOn.begin()), aOrder);
        else
            PlaceBelow(lFirst);
    }

    void PlaceThoseOfOneArea(tControlledSettings aForcedOn)
    {
        for (const tControlledSetting lInstrument : aForcedOn - cAllowedEitherArea) {
            const bool lIsUpper = cAllowedOnlyUpper.Contains(lInstrument);
            tArea& lOwn = lIsUpper ? fUpper : fLower;
            tArea& lOther = lIsUpper ? fLower : fUpper;
            // Leaves alone what the constructor has already placed. If its own area is taken, the
            // instrument goes to the other one: of two forced instruments for the upper area, the
            // second lands below.
            if (lOwn.Choice != lInstrument)
                (lOwn.IsOpen() ? lOwn : lOther).Choice = lInstrument;
        }
    }

    void FillOpenArea(tControlledSettings aForcedOn)
    {
        for (const tControlledSetting lInstrument : aForcedOn) {
            // Comparing with the opposite choice keeps one instrument from being put into both
            // areas.
            if (fLower.IsOpen() && lInstrument != fUpper.Choice)
                fLower.Choice = lInstrument;
            else if (fUpper.IsOpen() && lInstrument != fLower.Choice)
                fUpper.Choice = lInstrument;
        }
    }

    void PlaceByOrder(tControlledSetting aFirst, tControlledSetting aSecond, const tGUIelementOrder& aOrder)
    {
        const int lFirstPlace = IndexIn(aOrder.Elements(), tExPermissions::ControlToVisible(aFirst));
        const int lSecondPlace = IndexIn(aOrder.Elements(), tExPermissions::ControlToVisible(aSecond));
        // The second is looked for only after the first place of the order.
        Check(lFirstPlace >= 0 && lSecondPlace > 0,
              "_WARNINTERNAL_tExPermissions.GetForcedUpperLower: Forced instruments not found in GUIorder "
              "lOrder0:%d lOrder1:%d",
              lFirstPlace, lSecondPlace);
        // Whichever comes earlier on the screen stands above: places 1 and 3 put the first
        // instrument above, places 4 and 2 the second.
        fUpper.Choice = lFirstPlace < lSecondPlace ? aFirst : aSecond;
        fLower.Choice = lFirstPlace < lSecondPlace ? aSecond : aFirst;
    }

    void PlaceBelow(tControlledSetting aInstrument)
    {
        fLower.Choice = aInstrument;
        // The upper area may now be down to one candidate. With A and B usable in either area and
        // A forced on, A goes below and B is then fixed above.
        fUpper.Candidates.Exclude(aInstrument);
        fUpper.TakeOnlyCandidate(fLower);
    }

    tArea fUpper;
    tArea fLower;
};

/// The first instrument of the first group that has one.
std::optional<tControlledSetting> FirstOf(tControlledSettings aInstruments,
                                          std::initializer_list<tControlledSettings> aGroups)
{
    // The order of the groups is the order of preference; within a group the order of the settings
    // decides.
    for (const tControlledSettings lGroup : aGroups)
        if (aInstruments.ContainsAny(lGroup))
            return *(aInstruments & lGroup).begin();
    return std::nullopt;
}

QString AreaText(tControlledSettings aInstruments, const tGUIelementOrder& aOrder)
{
    // A single instrument gets its own wording. Several are listed in screen order, and an empty
    // set gives the text for none in brackets.
    if (aInstruments.Count() == 1)
        return Text(text::OnlyInstrument, tExPermissions::ControlSettingStr(*aInstruments.begin()));
    QStringList lNames;
    for (const tVisibleElement lElement : aOrder.Elements())
        if (const auto lSetting = tExPermissions::VisibleToControl(lElement);
            lSetting && aInstruments.Contains(*lSetting))
            lNames << tExPermissions::ControlSettingStr(*lSetting);
    return lNames.isEmpty() ? '(' + gProgStr.Str(text::None) + ')' : lNames.join(", ");
}

} // namespace

bool tExPermissions::ExerciseAllowsLowerInstrument() const
{
    // Asks what is supported, not what is available, so the answer does not change with the
    // material.
    return SupportedSet().ContainsAny(cAllowedLower);
}

tForcedInstruments tExPermissions::ForcedInstruments() const
{
    tForcedInstruments lForced;
    // Settings that are not available land in neither set, and so do those the student may choose.
    for (const tControlledSetting lInstrument : (cAnswerInstrumentSettings & AvailableSet()) - EnabledSet())
        (GetChecked(lInstrument) ? lForced.On : lForced.Off).Include(lInstrument);
    return lForced;
}

tControlledSettings tExPermissions::UsableInstruments() const
{
    // Holds both the instruments forced on and those left to the student.
    return (cAnswerInstrumentSettings & AvailableSet()) - ForcedInstruments().Off;
}

tForcedInstruments tExPermissions::GetForcedInstruments()
{
    // Without this an old flag would linger, and the instrument would count as forced on as soon
    // as it stopped being enabled.
    fCheckedSettings -= cAnswerInstrumentSettings & AvailableSet() & EnabledSet();
    return ForcedInstruments();
}

tInstrumentPlaces tExPermissions::GetForcedUpperLower(tControlledSettings aForcedOn,
                                                      const tGUIelementOrder& aGUIorder) const
{
    return tPlacement(UsableInstruments()).Place(aForcedOn, aGUIorder);
}

bool tExPermissions::CorrectForcedInstruments(tControlledSetting aChangedSetting, bool aPreferChanged)
{
    // Filling comes first, since an added instrument can be one too many and is then dealt with by
    // the removal. The removal stands left of the || so that it runs even when something was
    // added.
    const bool lAdded = FillEmptyAreas(aChangedSetting, aPreferChanged);
    return RemoveSurplusInstruments(aChangedSetting, aPreferChanged) || lAdded;
}

bool tExPermissions::FillEmptyAreas(tControlledSetting aChangedSetting, bool aPreferChanged)
{
    const tControlledSettings lUsable = UsableInstruments();
    // An instrument that is the only one stands below, wherever else it might.
    const bool lHasUpper = lUsable.ContainsAny(lUsable.Count() == 1 ? cAllowedOnlyUpper : cAllowedUpper);
    // A lone instrument that fits either area counts as standing below, so the upper area is
    // missing unless the profile allows that instrument as lower only.
    const bool lMissingUpper = !lHasUpper && !lUsable.ContainsAny(fProfile.AllowedAsLowerOnly);
    const bool lMissingLower = !lUsable.ContainsAny(cAllowedLower) && ExerciseAllowsLowerInstrument();

    // These are available and already not enabled, so checking one is enough to turn it from
    // forced off to forced on.
    const tControlledSettings lCandidates =
        ForcedInstruments().Off - fProfile.ForcedOn - tControlledSettings{aChangedSetting};
    // A setting the profile forces on is not taken back; a substitute is searched for instead.
    const bool lTakeBack = aPreferChanged && !fProfile.ForcedOn.Contains(aChangedSetting);
    const auto lSearchEnable = [&](tControlledSettings aOfThatArea) {
        const auto lFound = lTakeBack ? aChangedSetting : FirstOf(lCandidates, {aOfThatArea, cAllowedEitherArea});
        if (Check(lFound, "_WARNINTERNAL_tExPermissions.CorrectForcedInstruments: SearchEnable: none found to add"))
            SetChecked(*lFound, true);
        return lFound.has_value();
    };
    // Both shortages were measured before anything was added, so with no usable instrument at all
    // both searches run. The && keeps a search, and its warning, from running for an area that
    // lacks nothing.
    const bool lAddedUpper = lMissingUpper && lSearchEnable(cAllowedOnlyUpper);
    const bool lAddedLower = lMissingLower && lSearchEnable(cAllowedOnlyLower);
    return lAddedUpper || lAddedLower;
}

bool tExPermissions::RemoveSurplusInstruments(tControlledSetting aChangedSetting, bool aPreferChanged)
{
    // What the profile demands must not be switched off, nor the author's own change unless it may
    // be taken back.
    tControlledSettings lKept = fProfile.ForcedOn;
    if (!aPreferChanged)
        lKept.Include(aChangedSetting);

    bool lRemoved = false;
    const auto lSearchRemove = [&](std::initializer_list<tControlledSettings> aGroups, const char* aWhenNone) {
        // The forced set is read afresh each time, so an earlier removal is already taken into
        // account.
        const auto lFound = FirstOf(ForcedInstruments().On - lKept, aGroups);
        if (!Check(lFound, "_WARNINTERNAL_tExPermissions.CorrectForcedInstruments: %s", aWhenNone))
            return;
        SetChecked(*lFound, false);
        lRemoved = true;
    };
    // Two instruments tied to the same area cannot both be shown in it. Each test removes at most
    // one.
    for (const tControlledSettings lOfOneArea : {cAllowedOnlyUpper, cAllowedOnlyLower})
        if ((ForcedInstruments().On & lOfOneArea).Count() > 1)
            lSearchRemove({lOfOneArea}, "SearchRemove: none found to remove");
    // A flexible instrument goes first. With U, L and E forced on and U just changed, E is
    // switched off, leaving one for each area.
    if (ForcedInstruments().On.Count() > cAreaCount)
        lSearchRemove({cAllowedEitherArea, cAllowedOnlyUpper, cAllowedOnlyLower},
                      ">2 forced instruments but none found to remove");
    return lRemoved;
}

tInstrumentListTexts tExPermissions::GetUpperLowerInstrumentList(tExerciseID aExerciseID) const
{
    const tGUIelementOrder lOrder(aExerciseID);
    const tInstrumentPlaces lPlaces = GetForcedUpperLower(ForcedInstruments().On, lOrder);
    const tControlledSettings lUsable = UsableInstruments();
    // The intersection turns an unset place into an empty set, which AreaText shows as none.
    const tControlledSettings lUpper = lUsable & tControlledSettings{lPlaces.Upper};
    const tControlledSettings lLower = lUsable & tControlledSettings{lPlaces.Lower};
    // An open area lists all that fits it except what is fixed in the other. With A, B and C
    // usable in either area and A forced on, the lower text names only A and the upper one lists B
    // and C.
    return {AreaText(lPlaces.UpperForced ? lUpper : (lUsable & cAllowedUpper) - lLower, lOrder),
            AreaText(lPlaces.LowerForced ? lLower : (lUsable & cAllowedLower) - lUpper, lOrder)};
}

} // namespace velkora
