// Finding the voices of a score by index, kind and role, and selecting one.

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {
namespace {

using enum tSpecificVoiceProperty;
using enum tVoiceClassID;
using enum tVoiceRole;

// Answers false for vciNone, so passing that asks for no chord kind at all. vciChordQuality
// accepts whatever IsChordVoice accepts, while the other two kinds are decided by the voice's
// dynamic type.
bool IsOfClass(const tVoiceStaff& aVoice, tVoiceClassID aClass)
{
    switch (aClass) {
    case vciChordQuality: return IsChordVoice(aVoice);
    case vciChordProg: return dynamic_cast<const tVoiceChordProg*>(&aVoice) != nullptr;
    case vciChordLeadSheet: return dynamic_cast<const tVoiceChordLeadSheet*>(&aVoice) != nullptr;
    case vciNone: break;
    }
    return false;
}

// Builds a condition for Where. Harmony voices fail it with either flag, which decides about chord
// voices only. The flag is captured by value, so the condition may outlive this call.
auto IsReal(bool aIncludeChordVoices)
{
    return [=](const tVoiceStaff& aVoice) {
        return !IsHarmonyVoice(aVoice) && (aIncludeChordVoices || !IsChordVoice(aVoice));
    };
}

} // namespace

// Null for an index outside the list, such as the -1 of no selection, where Voice(aIndex) would
// throw. The voice and note lookups below rely on this.
tVoiceStaffPtr tVoiceListStaff::GetVoiceIndexVoice(int aIndex) const
{
    return IsValidIndex(Voices(), aIndex) ? Voices()[aIndex] : nullptr;
}

// Null both for an index outside the list and for a voice that is not a tVoiceEdit, so a caller
// cannot tell the two apart.
std::shared_ptr<tVoiceEdit> tVoiceListStaff::GetVoiceIndexEditVoice(int aIndex) const
{
    return std::dynamic_pointer_cast<tVoiceEdit>(GetVoiceIndexVoice(aIndex));
}

tVoiceStaffPtr tVoiceListStaff::GetVoiceNoteIndexVoice(tVoiceNoteIndex aIndex) const
{
    return GetVoiceIndexVoice(aIndex.VoiceIndex);
}

std::shared_ptr<tVoiceEdit> tVoiceListStaff::GetVoiceNoteIndexEditVoice(tVoiceNoteIndex aIndex) const
{
    return GetVoiceIndexEditVoice(aIndex.VoiceIndex);
}

// The note index is tried only on a voice that exists, so a pair with either half out of range
// gives null. The position and the selected option below build on that null.
tNotePtr tVoiceListStaff::GetVoiceNoteIndexNote(tVoiceNoteIndex aIndex) const
{
    const tVoiceStaffPtr lVoice = GetVoiceNoteIndexVoice(aIndex);
    return lVoice && lVoice->HasIndex(aIndex.NoteIndex) ? lVoice->Item(aIndex.NoteIndex) : nullptr;
}

tNotePosition tVoiceListStaff::GetVoiceNoteIndexPosition(tVoiceNoteIndex aIndex) const
{
    const tNotePtr lNote = GetVoiceNoteIndexNote(aIndex);
    return lNote ? lNote->Position() : tNotePosition();
}

bool tVoiceListStaff::GetVoiceNoteIndexSelectedOption(tVoiceNoteIndex aIndex) const
{
    const tNotePtr lNote = GetVoiceNoteIndexNote(aIndex);
    return lNote && lNote->GetOption(tNoteOption::opSelected);
}

// Searches the real voices only, so the id of a harmony voice finds nothing. If two voices share
// an id, the first in list order wins.
tVoiceStaffPtr tVoiceListStaff::GetVoiceFromVoiceId(int aVoiceId) const
{
    return RealVoices().Where([=](const tVoiceStaff& aVoice) { return aVoice.VoiceId() == aVoiceId; }).First();
}

tStaffVoiceArray tVoiceListStaff::RealVoices() const
{
    return Voices().Where(IsReal(true));
}

tVoiceStaffPtr tVoiceListStaff::RealVoices(int aRealVoiceIndex) const
{
    return GetVoiceIndexVoice(RealVoiceIndex(aRealVoiceIndex));
}

// Translates a position among the voices that are not harmony voices into an index of the whole
// list; chord voices count. With a chord voice at 0, its harmony voice at 1 and a melody at 2,
// real index 1 gives 2, while real index 2 fails the second check and gives -1.
int tVoiceListStaff::RealVoiceIndex(int aRealVoiceIndex) const
{
    const tStaffVoiceArray lReal = RealVoices();
    const bool lExists =
        Check(IsValidIndex(Voices(), aRealVoiceIndex),
              "_WARNINTERNAL_tVoiceListStaff.RealVoiceIndex: RealVoiceIndex:%d Count:%d", aRealVoiceIndex, Count())
        && Check(IsValidIndex(lReal, aRealVoiceIndex),
                 "_WARNINTERNAL_tVoiceListStaff.RealVoiceIndex: RealVoiceIndex:%d <> %d", aRealVoiceIndex,
                 CountOf(lReal) - 1);
    return lExists ? IndexOf(lReal[aRealVoiceIndex].get()) : -1;
}

int tVoiceListStaff::CountRealVoices(bool aIncludeChordVoices) const
{
    return CountOf(Voices().Where(IsReal(aIncludeChordVoices)));
}

tVoiceStaffPtr tVoiceListStaff::GetVisibleRealVoiceFirst(bool aIncludeChordVoices) const
{
    const tStaffVoiceArray lVoices = VisibleItems().Where(IsReal(aIncludeChordVoices));
    return lVoices.empty() ? nullptr : lVoices.back();
}

tStaffVoiceArray tVoiceListStaff::VisibleItems() const
{
    return Voices().Where(&tVoiceStaff::Visible);
}

// Collects the indexes in ascending order. Any property other than svpVisible is taken as the
// sub-bar question, and stave -1 stands for every stave.
std::vector<int> tVoiceListStaff::GetSpecificVoices(tSpecificVoiceProperty aProperty, int aStaveIndex) const
{
    std::vector<int> lIndexes;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        const tVoiceStaff& lVoice = Voice(lIndex);
        const bool lHasProperty = aProperty == svpVisible ? lVoice.Visible() : lVoice.IsSubBarEnabled(false);
        if (lHasProperty && (aStaveIndex == -1 || lVoice.StaffDestStave() == aStaveIndex))
            lIndexes.push_back(lIndex);
    }
    return lIndexes;
}

std::vector<int> tVoiceListStaff::GetSubBarEnabledVoices(int aStaveIndex) const
{
    return GetSpecificVoices(svpSubBarEnabled, aStaveIndex);
}

std::vector<int> tVoiceListStaff::GetVisibleVoices(int aStaveIndex) const
{
    return GetSpecificVoices(svpVisible, aStaveIndex);
}

// Takes the first voice in list order that meets all conditions. aIncludeAnyVoiceRole lifts only
// the one about roles, so a hidden voice or a harmony voice still does not qualify.
tVoiceStaffPtr tVoiceListStaff::GetVoiceAtStave(int aStaveIndex, tVoiceClassID aIncludeChordVoiceTypes,
                                                bool aIncludeAnyVoiceRole) const
{
    tVoiceRoleSet lRoles{vrQuestion, vrAnswer, vrResult};
    // Voices without a role qualify only where the list class offers them; tVoiceListQuestion does
    // so while it is not in NewVoiceListMode.
    lRoles.Set(vrNone, OffersVoicesWithoutRole());
    for (const auto& lVoice : *this)
        if (lVoice->StaffDestStave() == aStaveIndex && CanVoiceBeSelected(*lVoice, aIncludeChordVoiceTypes)
            && (aIncludeAnyVoiceRole || lRoles.Contains(lVoice->VoiceRole())))
            return lVoice;
    return nullptr;
}

void tVoiceListStaff::SetCanHaveMultiVoiceEvaluation(bool aValue)
{
    // An unchanged setting ends here. The new value must be stored before the checks below,
    // because they read the field: after a switch to true they return at once, after a switch to
    // false they strip surplus roles.
    if (std::exchange(fCanHaveMultiVoiceEvaluation, aValue) == aValue)
        return;
    for (const tVoiceRole lRole : {vrQuestion, vrAnswer, vrResult})
        CheckNonMultiVoiceRole(lRole, -1);
}

// Leaves one holder of the role while the score cannot evaluate several. It can be const since it
// changes the voices and not the list, so even a getter that calls it may take a role away from a
// voice.
void tVoiceListStaff::CheckNonMultiVoiceRole(tVoiceRole aVoiceRole, int aIndex) const
{
    if (fCanHaveMultiVoiceEvaluation)
        return;
    const tStaffVoiceArray lVoices = GetRolesVoices({aVoiceRole});
    if (lVoices.size() <= 1)
        return;
    // With -1 the first holder keeps the role, otherwise the voice at aIndex. If voices 1 and 3
    // are answers and aIndex is 3, voice 1 drops to vrNone.
    const tVoiceStaffPtr lKeeper = aIndex == -1 ? lVoices.front() : GetVoiceIndexVoice(aIndex);
    for (const auto& lVoice : lVoices)
        if (lVoice != lKeeper)
            lVoice->SetVoiceRole(vrNone);
    Fail("_WARNINTERNAL_tVoiceListStaff.CheckNonMultiVoiceRole: lCount:%d Index:%d VoiceRole:%s", CountOf(lVoices),
         aIndex, cVoiceRoleNames.Name(aVoiceRole));
}

tStaffVoiceArray tVoiceListStaff::GetRolesVoices(tVoiceRoleSet aVoiceRoleSet) const
{
    return Voices().Where([=](const tVoiceStaff& aVoice) { return aVoiceRoleSet.Contains(aVoice.VoiceRole()); });
}

tStaffVoiceArray tVoiceListStaff::GetRoleVoices(tVoiceRole aVoiceRole) const
{
    // The first holder is named as the keeper. The voices are gathered again afterwards, since the
    // check may have taken the role from some of them.
    CheckNonMultiVoiceRole(aVoiceRole, IndexOf(GetRolesVoices({aVoiceRole}).First().get()));
    return GetRolesVoices({aVoiceRole});
}

tVoiceStaffPtr tVoiceListStaff::GetVoiceRoleFirst(tVoiceRole aVoiceRole) const
{
    return GetRoleVoices(aVoiceRole).First();
}

// Null too when the first evaluated voice is not a tVoiceEdit; no later voice is tried.
std::shared_ptr<tVoiceEdit> tVoiceListStaff::AnswerVoiceFirst() const
{
    return std::dynamic_pointer_cast<tVoiceEdit>(EvaluatedVoiceFirst());
}

// Falls back to the first question voice when nothing is selected or when the selected voice is
// not a question.
tVoiceStaffPtr tVoiceListStaff::QuestionVoiceSelected() const
{
    const tVoiceStaffPtr lSelected = SelectedVoice();
    return lSelected && lSelected->IsQuestionVoice() ? lSelected : QuestionVoiceFirst();
}

bool tVoiceListStaff::EvaluatedVoiceIsChords() const
{
    return std::ranges::any_of(*this, [](const tVoiceStaffPtr& aVoice) {
        return aVoice->IsAnswerVoice() && IsOfClass(*aVoice, vciChordLeadSheet);
    });
}

bool tVoiceListStaff::GetIsVoiceRole(int aIndex, tVoiceRole aVoiceRole) const
{
    // When the check fails, the && stops before Voice(aIndex), which throws outside the list.
    return Check(IsValidIndex(Voices(), aIndex),
                 "_WARNINTERNAL_tVoiceListStaff.GetIsVoiceRole: out of range Index:%d Count:%d", aIndex, Count())
           && Voice(aIndex).VoiceRole() == aVoiceRole;
}

// The voice asked about becomes the keeper, so a true answer can cost another question voice its
// role.
bool tVoiceListStaff::GetIsQuestionVoice(int aIndex) const
{
    const bool lIsQuestion = GetIsVoiceRole(aIndex, vrQuestion);
    if (lIsQuestion)
        CheckNonMultiVoiceRole(vrQuestion, aIndex);
    return lIsQuestion;
}

int tVoiceListStaff::CountVoices(tVoiceRoleSet aVoiceRoleSet) const
{
    return CountOf(GetRolesVoices(aVoiceRoleSet));
}

int tVoiceListStaff::CountVisibleVoices(tVoiceRoleSet aVoiceRoleSet) const
{
    return CountOf(GetRolesVoices(aVoiceRoleSet).Where(&tVoiceStaff::Visible));
}

// A negative index is let through and clears the selection. One at or beyond Count() is turned
// away and leaves the old selection as it was.
void tVoiceListStaff::SetSelectedVoiceIndex(int aIndex)
{
    if (!Check(aIndex < Count(), "_WARNINTERNAL_tVoiceListStaff.SetSelectedVoiceIndex: out of range aIndex:%d Count:%d",
               aIndex, Count()))
        return;
    tVoiceStaffPtr lVoice = GetVoiceIndexVoice(aIndex);
    // The key is touched only when the index really changes, whereas the tone range below is
    // worked out on each accepted call.
    if (std::exchange(fSelectedVoiceIndex, aIndex) != aIndex) {
        if (lVoice)
            SetKeyScaleRootMidiTone(lVoice.get());
        else
            fKey.SetScaleRootMidiTone(-1);
    }
    // The range of an answer voice comes from its related question, if there is one. lVoice is
    // replaced only after the key was set, so the key still follows the answer voice itself.
    if (const auto lEdit = GetVoiceIndexEditVoice(aIndex); lEdit && lEdit->IsAnswerVoice())
        if (tVoiceStaffPtr lQuestion = lEdit->RelatedQuestionVoice())
            lVoice = std::move(lQuestion);
    fToneRangeSub = lVoice ? lVoice->GetHighestAndLowestTone() : tPitchRangeFileV6();
}

tVoiceStaffPtr tVoiceListStaff::SelectedVoice() const
{
    // A new score has its first voice selected before there is one.
    Check(fSelectedVoiceIndex < std::max(Count(), 1),
          "_WARNINTERNAL_tVoiceListStaff.GetSelectedVoice: lIndex:%d Count:%d", fSelectedVoiceIndex, Count());
    return GetVoiceIndexVoice(fSelectedVoiceIndex);
}

// Passes over voices that cannot be selected without counting them, and stays at the last
// selectable one when the list ends early. With three voices of which voice 1 is hidden, an offset
// of 1 and one of 2 both lead from voice 0 to voice 2.
int tVoiceListStaff::ShiftSelectedVoiceIndex(int aOffset, tVoiceClassID aIncludeChordVoiceTypes)
{
    const int lStep = Sign(aOffset);
    int lTarget = fSelectedVoiceIndex;
    int lStepsLeft = std::abs(aOffset);
    for (int lIndex = lTarget + lStep; lStepsLeft > 0 && IsValidIndex(Voices(), lIndex); lIndex += lStep) {
        if (CanVoiceBeSelected(Voice(lIndex), aIncludeChordVoiceTypes)) {
            lTarget = lIndex;
            --lStepsLeft;
        }
    }
    if (lTarget != fSelectedVoiceIndex)
        SetSelectedVoiceIndex(lTarget);
    return fSelectedVoiceIndex;
}

// A chord voice passes only if it is of the asked class, since that match becomes the flag of
// IsReal. For a voice that is neither chord nor harmony the class makes no difference.
bool tVoiceListStaff::CanVoiceBeSelected(const tVoiceStaff& aVoice, tVoiceClassID aIncludeChordVoiceTypes)
{
    return aVoice.Visible() && IsReal(IsOfClass(aVoice, aIncludeChordVoiceTypes))(aVoice);
}

// The pair keeps the stored voice index even when no voice stands there; its note index is then
// -1.
tVoiceNoteIndex tVoiceListStaff::SelectedVoiceSelectedItem() const
{
    const tVoiceStaffPtr lVoice = GetVoiceIndexVoice(fSelectedVoiceIndex);
    return {fSelectedVoiceIndex, lVoice ? lVoice->SelectedItemIndex() : -1};
}

bool tVoiceListStaff::SoloSelectedVoiceEnabled() const
{
    const tVoiceStaffPtr lVoice = SelectedVoice();
    return lVoice && lVoice->SoloEnabled();
}

} // namespace velkora
