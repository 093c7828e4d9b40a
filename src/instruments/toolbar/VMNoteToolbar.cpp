/*
 * Keeps the state of the note input tools in the check marks, visibility and enabled flags of one
 * `QAction` per tool, next to the allowed, enabled and selected note values. A triggered action
 * runs `Execute`, which hands the tool to a selection setter or fires an event. The setters bring
 * the actions up to date before they fire their own events. What is offered changes between
 * `BeginUpdate` and `EndUpdate`, and the end compares the visible tools with those it last
 * recorded. `UpdateEnabledTools` combines modes, note type and note values, and may thereby move
 * the selected value.
 */
#include "instruments/toolbar/VMNoteToolbar.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "music/notes/Accidental.h"

#include <QAction>

namespace velkora {

using enum tNoteToolElement;
using enum tNoteToolGroup;
using enum tNoteValue;

namespace {

constexpr auto cValueTools = tNoteToolElementSet::Range(nteWhole, nteRest32nd);
constexpr tNoteToolElementSet cModeTools{nteTied, nteEraser, ntePlayCursorSet};
constexpr tNoteToolElementSet cCommandTools{nteUndo, nteClearStaff, ntePlayCursorRewind};

bool IsRestTool(tNoteToolElement aTool)
{
    return GetGroup(aTool) == ntgRestValue;
}

/// The values in which a note of that type is too short to be written, or its tuplet too long for a bar.
tNoteValueSet ValuesRuledOutBy(tNoteType aType)
{
    // The result is subtracted from the allowed values. With whole to 32nd allowed, a triplet
    // leaves the half note enabled but neither the whole nor the 32nd.
    switch (aType) {
    case tNoteType::ntNormal: return {};
    case tNoteType::ntDotted: return {nv32nd};
    case tNoteType::ntTriplet: return {nv32nd, nvWhole};
    default: return {nv32nd, nvHalf, nvWhole};
    }
}

} // namespace

tVMNoteToolbar::tVMNoteToolbar(QObject* aParent)
    : QObject(aParent)
{
    // The actions must exist before the calls below: `UpdateShortCuts` reads the rest mode from
    // the toggle's check mark, and `DoLoadLanguage` writes to each action.
    for (const tNoteToolElement lTool : cAllNoteTools)
        fNoteToolAction[lTool] = CreateAction(lTool);
    UpdateShortCuts();
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tVMNoteToolbar.Create: DoLoadLanguage");
}

QAction* tVMNoteToolbar::CreateAction(tNoteToolElement aTool)
{
    auto* lAction = new QAction(this);
    lAction->setCheckable(!cCommandTools.Contains(aTool));
    // `Execute` must see the state from before the click, since it selects what is not checked.
    // For an unchecked tool Qt passes true, the mark goes back to false, and `Execute` then reads
    // that as a wish to select. Commands are not checkable and stay unchecked.
    connect(lAction, &QAction::triggered, this, [this, aTool, lAction](bool aChecked) {
        // Qt has toggled the action; whether it stays so is for the model to say.
        lAction->setChecked(!aChecked && lAction->isCheckable());
        Guarded("tVMNoteToolbar.Execute", [&] { Execute(aTool); });
    });
    return lAction;
}

void tVMNoteToolbar::DoLoadLanguage()
{
    for (const tNoteToolElement lTool : cAllNoteTools)
        fNoteToolAction[lTool]->setToolTip(RemoveAmp(GetNoteToolText(lTool)));
}

bool tVMNoteToolbar::IsChecked(tNoteToolElement aTool) const
{
    return fNoteToolAction[aTool]->isChecked();
}

bool tVMNoteToolbar::ProcessShortCut(const tKeyboardShortCut& aShortCut)
{
    for (QAction* lAction : fNoteToolAction) {
        // Qt adds `KeypadModifier` to keys of the numeric keypad, so a shortcut is tried both with
        // and without it.
        const auto lMatches = [&](Qt::KeyboardModifiers aPlace) {
            return OSActionHasShortCut(*lAction, QKeyCombination(aShortCut.Shift | aPlace, aShortCut.Key));
        };
        // A hidden or disabled tool does not use up the key; the search goes on to the next action
        // with the same shortcut.
        if (lAction->isVisible() && lAction->isEnabled()
            && (lMatches(Qt::NoModifier) || lMatches(Qt::KeypadModifier))) {
            lAction->trigger();
            return true;
        }
    }
    return false;
}

void tVMNoteToolbar::UpdateShortCuts()
{
    for (const tNoteToolElement lTool : cAllNoteTools) {
        const std::vector<tShortCut> lShortCuts = GetNoteToolShortCuts(lTool);
        // Note tools hold their shortcuts while notes are selected, rest tools while rests are. A
        // change of the rest mode therefore has to call this method again, as `SetIsRestSelected`
        // does.
        const bool lIsInOtherMode = cValueTools.Contains(lTool) && IsRestTool(lTool) != IsRestSelected();
        OSClearShortCuts(*fNoteToolAction[lTool]);
        if (!lShortCuts.empty() && !lIsInOtherMode)
            AddShortCuts(*fNoteToolAction[lTool], lShortCuts);
    }
}

// What is offered

void tVMNoteToolbar::BeginUpdate(bool aMajorUpdate)
{
    Check(!fIsBetweenBeginEnd, "_WARNINTERNAL_tVMNoteToolbar.BeginUpdate");
    // Raised before the call below, so that `SetCombineNotesAndRests` does not open an update of
    // its own inside this one.
    fIsBetweenBeginEnd = true;
    if (aMajorUpdate)
        SetCombineNotesAndRests(false);
}

void tVMNoteToolbar::EndUpdate(bool aMajorUpdate)
{
    Check(OnCanFitToolCount, "tVMNoteToolbar.EndUpdate");
    if (aMajorUpdate && fAllowAdvancedNoteTypes && VisibleTools().ContainsAny(cValueTools)
        && !OnCanFitToolCount(VisibleTools().Count()))
        SetCombineNotesAndRests(true);

    fIsBetweenBeginEnd = false;
    // `std::exchange` stores the new set and returns the old one, so an update that ends with the
    // same visible tools fires nothing. The flag is already lowered here, which lets a handler
    // begin another update.
    if (std::exchange(fVisibleNoteTools, VisibleTools()) != VisibleTools()) {
        Fire(OnButtonsChanged);
        Fire(OnNoteToolVisibleChanged);
    }
}

tNoteToolElementSet tVMNoteToolbar::VisibleTools() const
{
    tNoteToolElementSet lTools;
    for (const tNoteToolElement lTool : cAllNoteTools)
        lTools.Set(lTool, fNoteToolAction[lTool]->isVisible());
    return lTools;
}

void tVMNoteToolbar::HideAllNotetools(bool aInBeginEndUpdate)
{
    // A major update, or the next change of the rest mode would bring the combined tools back.
    if (!aInBeginEndUpdate)
        BeginUpdate(true);
    for (QAction* lAction : fNoteToolAction)
        lAction->setVisible(false);
    if (!aInBeginEndUpdate)
        EndUpdate(true);
}

void tVMNoteToolbar::CheckInUpdate(const char* aCaller) const
{
    Check(fIsBetweenBeginEnd, "_WARNINTERNAL_tVMNoteToolbar.%s: not IsBetweenBeginEnd", aCaller);
}

void tVMNoteToolbar::Offer(tNoteToolElementSet aTools, bool aValue, const char* aCaller)
{
    CheckInUpdate(aCaller);
    // Showing and enabling go together here, but `UpdateEnabledTools` later decides anew whether
    // accidentals and mode tools are enabled. Undo, clearing the staff and rewinding keep what is
    // set here.
    for (const tNoteToolElement lTool : aTools) {
        fNoteToolAction[lTool]->setVisible(aValue);
        fNoteToolAction[lTool]->setEnabled(aValue);
    }
}

void tVMNoteToolbar::SetAllowedNoteValues(tNoteValueSet aValues)
{
    CheckInUpdate("SetAllowedNoteValues");
    fAllowedNoteValues = aValues;
    ShowNoteValues(true, true);
    fNoteToolAction[nteRestNoteToggle]->setChecked(false);
    fNoteToolAction[nteRestNoteToggle]->setVisible(fAllowAdvancedNoteTypes && fCombineNotesAndRests);
    fNoteToolAction[nteTied]->setVisible(fAllowAdvancedNoteTypes);
    SetIsTiedSelected(false);
    // `SetIsTiedSelected` returns early if the tie was off already, so this call is what makes the
    // new values take effect in that case. It also moves the selection if its value is no longer
    // enabled.
    UpdateEnabledTools();
}

void tVMNoteToolbar::SetAllowedNoteTypes(tEnumSet<tNoteType> aTypes)
{
    CheckInUpdate("SetAllowedNoteTypes");
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgNoteType)) {
        // The check marks are the sole record of the note type. Clearing them makes
        // `SelectedNoteType` return `ntNormal`, without an `OnNoteTypeChanged`.
        fNoteToolAction[lTool]->setChecked(false);
        fNoteToolAction[lTool]->setVisible(aTypes.Contains(AsNoteType(lTool)));
    }
}

void tVMNoteToolbar::SetAllowNoNoteValue(bool aValue)
{
    CheckInUpdate("SetAllowNoNoteValue");
    fAllowNoNoteValue = aValue;
}

bool tVMNoteToolbar::AccidentalsAllowed() const
{
    // One accidental can speak for the group, because `SetAccidentalsAllowed` shows or hides them
    // together.
    return fNoteToolAction[nteFlat]->isVisible();
}

void tVMNoteToolbar::SetAccidentalsAllowed(bool aValue)
{
    Offer(ToolsOfGroup(ntgAccidental), aValue, "SetAccidentalsAllowed");
}

void tVMNoteToolbar::SetAllowEraser(bool aValue)
{
    Offer({nteEraser}, aValue, "SetAllowEraser");
}

void tVMNoteToolbar::SetAllowClearStaff(bool aValue)
{
    Offer({nteClearStaff}, aValue, "SetAllowClearStaff");
}

void tVMNoteToolbar::SetAllowUndo(bool aValue)
{
    Offer({nteUndo}, aValue, "SetAllowUndo");
}

void tVMNoteToolbar::SetAllowPlayCursor(bool aValue)
{
    Offer(ToolsOfGroup(ntgPlayCursor), aValue, "SetAllowPlayCursor");
}

void tVMNoteToolbar::SetLockPlayCursor(bool aValue)
{
    CheckInUpdate("SetLockPlayCursor");
    fLockPlayCursor = aValue;
}

void tVMNoteToolbar::SetCombineNotesAndRests(bool aValue)
{
    fCombineNotesAndRests = aValue;
    fNoteToolAction[nteRestNoteToggle]->setVisible(aValue);
    if (!fIsBetweenBeginEnd)
        UpdateNoteRestVisibility();
}

void tVMNoteToolbar::ShowNoteValues(bool aNotes, bool aRests)
{
    for (const tNoteToolElement lTool : cValueTools)
        fNoteToolAction[lTool]->setVisible(fAllowedNoteValues.Contains(AsNoteValue(lTool))
                                           && (IsRestTool(lTool) ? aRests && fAllowAdvancedNoteTypes : aNotes));
}

void tVMNoteToolbar::UpdateNoteRestVisibility()
{
    const bool lOwnsUpdate = !fIsBetweenBeginEnd;
    // A minor update, because a major one would switch off the combining that is being applied
    // here.
    if (lOwnsUpdate)
        BeginUpdate(false);
    // Separate notes and rests are both shown. When combined, the toggle picks one kind: with
    // rests selected the arguments are false and true.
    ShowNoteValues(!fCombineNotesAndRests || !IsRestSelected(), !fCombineNotesAndRests || IsRestSelected());
    if (lOwnsUpdate)
        EndUpdate(false);
}

// What is enabled

void tVMNoteToolbar::UpdateEnabledTools()
{
    // While a mode is on, the other modes are disabled but the active one stays enabled, or the
    // user could not leave it.
    const bool lModeIsOn = std::ranges::any_of(cModeTools, [this](tNoteToolElement aTool) { return IsChecked(aTool); });
    for (const tNoteToolElement lTool : cModeTools)
        fNoteToolAction[lTool]->setEnabled((!lModeIsOn || IsChecked(lTool))
                                           && (lTool != nteTied || fAllowAdvancedNoteTypes));
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgAccidental))
        fNoteToolAction[lTool]->setEnabled(!lModeIsOn);

    const tNoteType lType = SelectedNoteType();
    const bool lOffersTypes = fAllowAdvancedNoteTypes && !lModeIsOn;
    // A checked note type likewise disables the others: from dotted to triplet the user first
    // switches dotted off.
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgNoteType))
        fNoteToolAction[lTool]->setEnabled(lOffersTypes && (lType == tNoteType::ntNormal || IsChecked(lTool)));
    fNoteToolAction[nteRestNoteToggle]->setEnabled(lOffersTypes);
    SetEnabledNoteValues(lModeIsOn ? tNoteValueSet() : fAllowedNoteValues - ValuesRuledOutBy(lType));
}

void tVMNoteToolbar::SetEnabledNoteValues(tNoteValueSet aValues)
{
    fEnabledNoteValues = aValues;
    for (const tNoteToolElement lTool : cValueTools)
        fNoteToolAction[lTool]->setEnabled(aValues.Contains(AsNoteValue(lTool)));
    // Selecting the same value again moves it off a disabled one. With whole and half allowed and
    // the whole selected, choosing a triplet gives the half. While a mode is on the set is empty,
    // so the value is kept for when the mode ends.
    SetSelectedNoteValue(fSelectedNoteValue);
}

tNoteValue tVMNoteToolbar::GetNextNoteValue(tNoteValue aNoteValue) const
{
    // `std::ranges::max` below needs a range that is not empty, hence both checks.
    if (!Check(!fAllowedNoteValues.IsEmpty(), "_WARNINTERNAL_tVMNoteToolbar.GetNextNoteValue: fAllowedNoteValues = []")
        || !Check(CanCycleNoteValue(), "_WARNINTERNAL_tVMNoteToolbar.GetNextNoteValue: fEnabledNoteValues = []"))
        return nvNotSet;
    // Takes away the given value and the longer ones. After a half, the longest of what remains
    // might be the quarter; after the shortest nothing remains, and the choice starts again from
    // the full set.
    const tNoteValueSet lShorter = fEnabledNoteValues - tNoteValueSet::Range(aNoteValue, nvWhole);
    return std::ranges::max(lShorter.IsEmpty() ? fEnabledNoteValues : lShorter);
}

// What is selected

void tVMNoteToolbar::SetSelectedNoteValue(tNoteValue aValue)
{
    const bool lDeselects = fAllowNoNoteValue && aValue == nvNotSet;
    if (!lDeselects && CanCycleNoteValue() && !fEnabledNoteValues.Contains(aValue))
        aValue = GetNextNoteValue(aValue);
    // Compares the old value with the one finally chosen, so a request that falls back to the
    // current value fires no event.
    if (std::exchange(fSelectedNoteValue, aValue) == aValue)
        return;
    UpdateNoteValueChecks();
    Fire(OnNoteValueChanged, aValue);
}

void tVMNoteToolbar::UpdateNoteValueChecks()
{
    // Value and kind must both match: a selected quarter in rest mode checks the quarter rest and
    // not the quarter note.
    for (const tNoteToolElement lTool : cValueTools)
        fNoteToolAction[lTool]->setChecked(AsNoteValue(lTool) == fSelectedNoteValue
                                           && IsRestTool(lTool) == IsRestSelected());
}

bool tVMNoteToolbar::RotateSelection()
{
    if (CanCycleNoteValue())
        SetSelectedNoteValue(GetNextNoteValue(fSelectedNoteValue));
    // Tells whether there is a value to cycle through, not whether the selection moved. With a
    // single enabled value that is already selected, the result is true and no event fires.
    return CanCycleNoteValue();
}

tNoteType tVMNoteToolbar::SelectedNoteType() const
{
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgNoteType))
        if (IsChecked(lTool))
            return AsNoteType(lTool);
    return tNoteType::ntNormal;
}

void tVMNoteToolbar::SetSelectedNoteType(tNoteType aType)
{
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgNoteType))
        fNoteToolAction[lTool]->setChecked(AsNoteType(lTool) == aType);
    // Reads the new check marks, so it follows them. Dotting a selected 32nd changes the value
    // here, and `OnNoteValueChanged` then comes before `OnNoteTypeChanged`.
    UpdateEnabledTools();
    Fire(OnNoteTypeChanged, aType);
}

void tVMNoteToolbar::SetIsRestSelected(bool aValue)
{
    // The toggle holds the rest mode even while it is hidden because notes and rests are separate.
    // It is set first, since the updates below read it through `IsRestSelected`.
    fNoteToolAction[nteRestNoteToggle]->setChecked(aValue);
    if (fCombineNotesAndRests)
        UpdateNoteRestVisibility();
    UpdateNoteValueChecks();
    UpdateShortCuts();
    Fire(OnRestChanged, aValue);
}

bool tVMNoteToolbar::SelectMode(tNoteToolElement aTool, bool aValue)
{
    if (IsChecked(aTool) == aValue)
        return false;
    fNoteToolAction[aTool]->setChecked(aValue);
    UpdateEnabledTools();
    return true;
}

void tVMNoteToolbar::SetIsTiedSelected(bool aValue)
{
    if (!SelectMode(nteTied, aValue))
        return;
    // A tie goes with a plain note. The handlers of type and rest run before `OnTiedChanged`, but
    // already find the tie checked.
    if (aValue) {
        SetSelectedNoteType(tNoteType::ntNormal);
        SetIsRestSelected(false);
    }
    Fire(OnTiedChanged, aValue);
}

void tVMNoteToolbar::SetIsEraserSelected(bool aValue)
{
    if (SelectMode(nteEraser, aValue))
        Fire(OnEraserChanged, aValue);
}

void tVMNoteToolbar::SetIsPlayCursorSetSelected(bool aValue)
{
    // The lock is tested first, so it blocks switching off as well as on, and leaves the check
    // mark alone.
    if (!fLockPlayCursor && SelectMode(ntePlayCursorSet, aValue))
        Fire(OnPlayCursorSet, aValue);
}

void tVMNoteToolbar::SetSelectedAccidental(int aCode)
{
    for (const tNoteToolElement lTool : ToolsOfGroup(ntgAccidental))
        fNoteToolAction[lTool]->setChecked(AsAccidental(lTool) == aCode);
}

// What the tools do

void tVMNoteToolbar::Execute(tNoteToolElement aTool)
{
    const bool lSelects = !IsChecked(aTool);
    switch (aTool) {
    case nteRestNoteToggle: return SetIsRestSelected(lSelects);
    case nteTied: return SetIsTiedSelected(lSelects);
    case nteEraser: return SetIsEraserSelected(lSelects);
    case ntePlayCursorSet: return SetIsPlayCursorSetSelected(lSelects);
    case ntePlayCursorRewind: return Fire(OnPlayCursorRewind);
    case nteUndo: return Fire(OnUndo);
    case nteClearStaff: return Fire(OnClearStaff);
    default: break;
    }
    switch (GetGroup(aTool)) {
    case ntgAccidental: return DoAccidentalExecute(aTool);
    case ntgNoteType: return SetSelectedNoteType(lSelects ? AsNoteType(aTool) : tNoteType::ntNormal);
    default: return DoNoteValueExecute(aTool);
    }
}

void tVMNoteToolbar::DoNoteValueExecute(tNoteToolElement aTool)
{
    // Combined tools follow the toggle; separate ones bring their own kind. If a quarter note is
    // selected and the quarter rest is triggered, the value stays, and the change of mode moves
    // the check mark.
    const bool lWantsRest = fCombineNotesAndRests ? IsRestSelected() : IsRestTool(aTool);
    const bool lChangesMode = lWantsRest != IsRestSelected();
    const bool lHadNoNote = IsNoNoteSelected();
    const bool lDeselects = fAllowNoNoteValue && !lChangesMode && AsNoteValue(aTool) == fSelectedNoteValue;
    SetSelectedNoteValue(lDeselects ? nvNotSet : AsNoteValue(aTool));
    // Going to or from no selection also runs this, so `OnRestChanged` can fire with an unchanged
    // mode.
    if (lChangesMode || lHadNoNote != IsNoNoteSelected())
        SetIsRestSelected(lWantsRest);
}

void tVMNoteToolbar::DoAccidentalExecute(tNoteToolElement aTool)
{
    // Triggering the checked accidental asks for none. The check marks stay as they are until
    // `SetSelectedAccidental` is called.
    const int lCode = IsChecked(aTool) ? cNoAccidental : AsAccidental(aTool);
    Fire(OnAccidentalChanged, tAccidental::FromCode(tAccidentalUse::auCursor, lCode).Value());
}

} // namespace velkora
