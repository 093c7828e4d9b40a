/*
 * Manages the presets of all exercise kinds in one list, together with the selected and the
 * default preset of each kind. The list, the selection and the defaults share the same preset
 * objects, and removing a selected preset puts the default in its place, so a kind always has a
 * selection. Edits reach the selected preset through `DoSelectedExSetupChanged` and stay marked as
 * modified until they are saved or cleared. Most public changes end by firing events, whose flag
 * tells whether to save immediately, while the private helpers for inserting and removing stay
 * silent. The title queries finish in a callback that first makes sure that the presets still
 * exist.
 */
#include "setup/presets/CustomExSetupPresets.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "setup/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

namespace {

/// A user's preset with a copy of one of another preset's setups.
tExSetupPresetPtr CopyAsUserPreset(const tExSetupPreset& aPreset, tExSetupBaseLegacy& aSetup, const QString& aTitle)
{
    // The empty factory ID is what new user presets get here and in `NewPreset`.
    auto lCopy = std::make_shared<tExSetupPreset>(aPreset.ExerciseID(), QString(), aTitle);
    // The setup is a separate argument because callers differ: `ClonePreset` passes `ExSetup`,
    // while `SavePresetAs` passes the active one with its unsaved changes.
    lCopy->ExSetup()->Assign(aSetup);
    lCopy->CopyScoreLibrary(aPreset);
    return lCopy;
}

template <class tCondition>
tExSetupPresetPtr FirstWhere(const std::vector<tExSetupPresetPtr>& aPresets, tCondition aCondition)
{
    const auto lFound = std::ranges::find_if(aPresets, aCondition);
    return lFound == aPresets.end() ? nullptr : *lFound;
}

} // namespace

tCustomExSetupPresets::tCustomExSetupPresets()
{
    // One shared object per kind goes into the list and the defaults, and then into the selection,
    // so comparing pointers is enough to tell whether the default is selected.
    for (const tExerciseID lKind : cAllExercises)
        fDefaultPreset[lKind] = fPresets.emplace_back(
            std::make_shared<tExSetupPreset>(lKind, tExSetupPreset::cDefaultFactoryID, Text(text::DefaultPreset)));
    fSelectedPreset = fDefaultPreset;
}

void tCustomExSetupPresets::Assign(const tCustomExSetupPresets& aSource)
{
    // Without this test, assigning an object to itself would remove its user presets before they
    // could be copied.
    if (&aSource == this)
        return;
    RemoveUserPresets();
    // Only user presets are taken over, as clones, so later edits do not reach the source. The
    // factory presets here stay as they are, and a selected user preset has by now given way to
    // the default. No event is fired.
    for (const tExSetupPresetPtr& lPreset : aSource.fPresets)
        if (!lPreset->IsFactory())
            fPresets.push_back(lPreset->Clone());
}

bool tCustomExSetupPresets::Contains(const tExSetupPresetPtr& aPreset) const
{
    // Compares pointers, not content: a clone with the same title is not contained.
    return IsIn(fPresets, aPreset);
}

std::vector<tExSetupPresetPtr> tCustomExSetupPresets::PresetsOf(tExerciseID aExerciseID) const
{
    std::vector<tExSetupPresetPtr> lPresets;
    std::ranges::copy_if(fPresets, std::back_inserter(lPresets),
                         [&](const auto& aPreset) { return aPreset->ExerciseID() == aExerciseID; });
    return lPresets;
}

tExSetupPresetPtr tCustomExSetupPresets::GetFactory(tExerciseID aExerciseID, const QString& aFactoryID) const
{
    // User presets have an empty factory ID, so an empty argument would match one of them.
    if (!Check(!aFactoryID.isEmpty(), "_WARNINTERNAL_tCustomExSetupPresets.GetFactory: Factory ID empty"))
        return nullptr;
    return FirstWhere(PresetsOf(aExerciseID), [&](const auto& aPreset) { return aPreset->FactoryID() == aFactoryID; });
}

tExSetupPresetPtr tCustomExSetupPresets::GetPresetByName(tExerciseID aExerciseID, const QString& aTitle) const
{
    return FirstWhere(PresetsOf(aExerciseID), [&](const auto& aPreset) { return aPreset->Title() == aTitle; });
}

QString tCustomExSetupPresets::GetSuggestedPresetName(tExerciseID aExerciseID) const
{
    // One of so many titles is free, unless a translation has lost the number.
    int lNumber = 1;
    // Tries 1, 2, 3 and so on until a title is free for this kind: if the first two are taken, the
    // answer uses 3. The bound on the list size ends the loop even when every number yields the
    // same text.
    while (lNumber <= CountOf(fPresets) && GetPresetByName(aExerciseID, Text(text::SuggestedPresetName, lNumber)))
        ++lNumber;
    return Text(text::SuggestedPresetName, lNumber);
}

bool tCustomExSetupPresets::IsEmpty() const
{
    // A single user preset is enough to make this false, and so is a factory preset with unsaved
    // changes.
    return std::ranges::all_of(fPresets,
                               [](const auto& aPreset) { return aPreset->IsFactory() && !aPreset->IsModified(); });
}

void tCustomExSetupPresets::SetSelected(tExerciseID aExerciseID, const tExSetupPresetPtr& aPreset)
{
    if (!Check(aPreset && aPreset->ExerciseID() == aExerciseID,
               "_WARNINTERNAL_tCustomExSetupPresets.SetSelected: not a preset of %s",
               cExerciseShortNames.Name(aExerciseID)))
        return;
    // The new selection is in place before the event fires, so handlers that ask for it already
    // see it.
    const tExSetupPresetPtr lPrevious = std::exchange(fSelectedPreset[aExerciseID], aPreset);
    // Leaving a preset drops its modified state. This also happens when the selected preset is
    // selected again, and then without an event.
    lPrevious->ClearModified();
    if (lPrevious != aPreset)
        Fire(OnPresetsModified, false, aPreset, "tCustomExSetupPresets.SetSelected");
}

tExSetupPtr tCustomExSetupPresets::GetSelectedExSetup(tExerciseID aExerciseID)
{
    // One working setup is kept and handed out again, and is replaced only when another kind is
    // asked for. Callers therefore share the object and get its later changes too.
    if (!fExSetupForExercise || fExSetupForExercise->ExerciseID() != aExerciseID)
        fExSetupForExercise = tExSetupBaseLegacy::CreateType(aExerciseID);
    const tExSetupPresetPtr lPreset = GetSelected(fActiveExerciseID);
    if (!Check(lPreset && fExSetupForExercise,
               "_WARNINTERNAL_tCustomExSetupPresets.GetSelectedExSetup: Selected not assigned"))
        return fExSetupForExercise;

    tExSetupBaseLegacy& lActive = *lPreset->ExSetupGetActive();
    // Skipping an equal setup avoids needless writes to an object that callers may be holding.
    if (!fExSetupForExercise->IsEqual(lActive))
        fExSetupForExercise->Assign(lActive);
    fExSetupForExercise->SetCustomizedPresetAnalytics(lPreset->GetPresetNameAnalytics());
    // The default preset is shown under a title derived from its content, any other under its own
    // title.
    fExSetupForExercise->SetCustomizedPresetTitle(lPreset->IsFactoryDefault() ? lActive.GetAutoTitle()
                                                                              : lPreset->TitleCheckModified());
    return fExSetupForExercise;
}

void tCustomExSetupPresets::DoSelectedExSetupChanged(const tExSetupPtr& aExSetup)
{
    if (!Check(aExSetup, "_WARNINTERNAL_tCustomExSetupPresets.DoSelectedChanged: aExSetup not assigned"))
        return;
    const tExSetupPresetPtr lPreset = GetSelected(aExSetup->ExerciseID());
    // Fires only when the preset reports a change, so repeated calls with the same content need
    // not cause repeated events.
    if (lPreset->CheckSetModified(*aExSetup))
        NotifyChanged(lPreset, false, "tCustomExSetupPresets.DoSelectedExSetupChanged");
}

// Listeners for the selected preset are told first, then those for the list. Only the latter learn
// whether to save immediately.
void tCustomExSetupPresets::NotifyChanged(const tExSetupPresetPtr& aPreset, bool aSaveImmediately, const char* aCaller)
{
    Fire(OnSelectedModifiedChanged, aPreset);
    Fire(OnPresetsModified, aSaveImmediately, aPreset, aCaller);
}

tExSetupPresetPtr tCustomExSetupPresets::NewPreset(tExerciseID aExerciseID)
{
    // The name is worked out before the preset joins the list, so it cannot collide with itself.
    // The preset is neither selected nor announced here.
    return fPresets.emplace_back(
        std::make_shared<tExSetupPreset>(aExerciseID, QString(), GetSuggestedPresetName(aExerciseID)));
}

/// Appends when the predecessor is not in the list.
void tCustomExSetupPresets::InsertAfter(const tExSetupPresetPtr& aPredecessor, const tExSetupPresetPtr& aPreset)
{
    // A predecessor at index 2 puts the new preset at 3. One that is not found has a negative
    // index, which leads to the end of the list.
    const int lIndex = IndexIn(fPresets, aPredecessor);
    InsertAt(fPresets, lIndex < 0 ? CountOf(fPresets) : lIndex + 1, aPreset);
}

tExSetupPresetPtr tCustomExSetupPresets::ClonePreset(tExSetupPresetPtr aPreset)
{
    // The parameter is a copy of the pointer, so it stays good when the insertion below moves the
    // elements of the list, even if the caller passed one of them.
    Check(Contains(aPreset), "_ERRINTERNAL_tCustomExSetupPresets.ClonePreset");
    tExSetupPresetPtr lClone =
        CopyAsUserPreset(*aPreset, *aPreset->ExSetup(), OSFormat("%s (%s)", aPreset->Title(), Text(text::CopySuffix)));
    InsertAfter(aPreset, lClone);
    return lClone;
}

void tCustomExSetupPresets::SavePreset(tExSetupPresetPtr aPreset)
{
    aPreset->SaveModified();
    NotifyChanged(aPreset, true, "tCustomExSetupPresets.SavePreset");
}

tExSetupPresetPtr tCustomExSetupPresets::SavePresetAs(tExSetupPresetPtr aPreset)
{
    Check(Contains(aPreset), "_WARNINTERNAL_tCustomExSetupPresets.SavePresetAs: Didnt find aPreset in list");
    // The copy must be made before `ClearModified`, which would otherwise take away the very
    // changes to be saved. The original goes back to its unmodified state, and the new preset
    // carries the changes.
    tExSetupPresetPtr lNew =
        CopyAsUserPreset(*aPreset, *aPreset->ExSetupGetActive(), GetSuggestedPresetName(aPreset->ExerciseID()));
    aPreset->ClearModified();
    // A copy of a factory preset goes to the end of the list, a copy of a user preset directly
    // behind its original.
    InsertAfter(aPreset->IsFactory() ? fPresets.back() : aPreset, lNew);
    Fire(OnPresetsModified, true, aPreset, "tCustomExSetupPresets.SavePresetAs");
    return lNew;
}

void tCustomExSetupPresets::RenamePreset(tExSetupPresetPtr aPreset, const QString& aTitle)
{
    aPreset->SetTitle(aTitle);
    Fire(OnPresetsModified, true, aPreset, "tCustomExSetupPresets.SavePreset");
}

void tCustomExSetupPresets::RemovePreset(tExSetupPresetPtr aPreset)
{
    // The default of each kind must stay, because `Remove` falls back on it for the selection.
    if (!Check(!aPreset->IsFactoryDefault(), "_WARNINTERNAL_tCustomExSetupPresets.RemovePreset: it is the default"))
        return;
    // The parameter holds its own reference, so the preset is still alive for the event after it
    // has left the list.
    Remove(aPreset);
    Fire(OnPresetsModified, true, aPreset, "tCustomExSetupPresets.RemovePreset");
}

void tCustomExSetupPresets::Remove(const tExSetupPresetPtr& aPreset)
{
    const tExerciseID lKind = aPreset->ExerciseID();
    // Moves the selection to the default first, so that it never refers to a preset outside the
    // list. No event is fired, which lets `RemoveUserPresets` and `Assign` use this without
    // announcing each step.
    if (fSelectedPreset[lKind] == aPreset)
        fSelectedPreset[lKind] = fDefaultPreset[lKind];
    std::erase(fPresets, aPreset);
}

void tCustomExSetupPresets::RemoveUserPresets()
{
    // Walks through a copy, because `Remove` erases from `fPresets` and would invalidate the
    // iterators of a loop over it.
    for (const tExSetupPresetPtr& lPreset : std::vector(fPresets))
        if (!lPreset->IsFactory())
            Remove(lPreset);
}

void tCustomExSetupPresets::AskForTitle(const tExSetupPresetPtr& aPreset, int aCaptionID, int aPromptID,
                                        const QString& aProposal,
                                        std::function<void(const tExSetupPresetPtr&, const QString&)> aOnTitle)
{
    // The answer may come after this object or the preset has gone. The order of the tests
    // matters: `IsAlive` must precede `Contains`, which uses this object. Cancelling or entering
    // an empty title changes nothing.
    OSInputQuery(gProgStr.Str(aCaptionID), Text(aPromptID), aProposal,
                 [this, lOwner = tOwner(fLifetime), aPreset, aOnTitle](bool aAccepted, const QString& aTitle) {
                     if (aAccepted && !aTitle.isEmpty() && lOwner.IsAlive() && Contains(aPreset))
                         aOnTitle(aPreset, aTitle);
                 });
}

void tCustomExSetupPresets::SavePresetAsQuery(const tExSetupPresetPtr& aPreset, tPresetNotifyEvent aSuccessProc)
{
    Check(aSuccessProc, "_ERRINTERNAL_tCustomExSetupPresets.SavePresetAsQuery: aSuccessProc not assigned");
    AskForTitle(aPreset, text::SavePresetAs, text::NewPresetNamePrompt, GetSuggestedPresetName(aPreset->ExerciseID()),
                [this, aSuccessProc](const tExSetupPresetPtr& aOriginal, const QString& aTitle) {
                    // `SavePresetAs` gives the new preset a suggested title first, and the one the
                    // user typed replaces it after the selection. Events fired before that still
                    // show the suggested title, so the final `NotifyChanged` is what announces the
                    // right one, after the success handler has run.
                    const tExSetupPresetPtr lNew = SavePresetAs(aOriginal);
                    SetSelected(lNew->ExerciseID(), lNew);
                    lNew->SetTitle(aTitle);
                    Fire(aSuccessProc, lNew);
                    NotifyChanged(lNew, true, "tCustomExSetupPresets.SavePresetAsQuery");
                });
}

void tCustomExSetupPresets::RenamePresetQuery(const tExSetupPresetPtr& aPreset, tNotifyEvent aSuccessProc)
{
    Check(aSuccessProc, "_ERRINTERNAL_tCustomExSetupPresets.RenamePresetQuery: aSuccessProc not assigned");
    AskForTitle(aPreset, text::RenamePreset, text::RenamePresetPrompt, aPreset->Title(),
                [this, aSuccessProc](const tExSetupPresetPtr& aRenamed, const QString& aTitle) {
                    // Sets the title directly instead of calling `RenamePreset`, so that the list
                    // event fires once, after the success handler.
                    aRenamed->SetTitle(aTitle);
                    Fire(aSuccessProc);
                    NotifyChanged(aRenamed, true, "tCustomExSetupPresets.RenamePresetQuery");
                });
}

bool tCustomExSetupPresets::VerifySelectedChords(tExerciseID aExerciseID)
{
    bool lAllSound = true;
    // A handler may edit the list.
    for (const tExSetupPresetPtr& lPreset : std::vector(fPresets)) {
        // Presets of all kinds are checked, and the loop goes on after a failure so that every
        // affected preset is handled. The argument only decides for which kind the event about the
        // selected preset is fired.
        if (lPreset->VerifySelectedChords())
            continue;
        lAllSound = false;
        lPreset->CheckModified();
        if (lPreset == GetSelected(aExerciseID))
            Fire(OnSelectedModifiedChanged, lPreset);
        Fire(OnPresetsModified, false, lPreset, "tCustomExSetupPresets.VerifySelectedChords");
    }
    return lAllSound;
}

} // namespace velkora
