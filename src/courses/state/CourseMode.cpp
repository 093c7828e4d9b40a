/*
 * Keeps a user's list of courses together with two slots, each a setup source and an index into
 * that list. Selecting changes the current slot, beginning an exercise copies it to the saved one,
 * and only the saved one goes to XML and back. The built-in courses hold the first places, so
 * their index can be computed, while other states come and go behind them. Because slots refer by
 * index, removal goes through RemoveStates, which repairs them. Lesson positions are stored
 * unchecked and clamped to the loaded course when read.
 */
#include "courses/state/CourseMode.h"

#include "courses/assignments/Assignments.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/Course.h"
#include "foundation/core/Check.h"

namespace velkora {
namespace {

// sciFirstSteps gives 0 and sciTraditionalTunes 2. The constructor has to add its states in the
// order of the enum for this to hold; sciNone would give -1.
constexpr int StateIndexOf(tStdCourseIndexId aIndex)
{
    return Ordinal(aIndex) - Ordinal(sciFirstSteps);
}

constexpr int cDefaultCourseIndex = StateIndexOf(tStandardCourses::GetDefaultCourseIndex());

/// Sets a value, and tells whether that changed it.
template <class T>
bool Change(T& aValue, const T& aNewValue)
{
    return std::exchange(aValue, aNewValue) != aNewValue;
}

/// The path of a file that the user opened means nothing on another machine.
bool BelongsIn(tXMLMode aXMLMode, const tCourseState& aState)
{
    return aXMLMode == xmlLocal || aState.GetCourseCategory() != ccUserAssigned;
}

bool HasLostAssignment(const tCourseState& aState, const std::function<bool(const tAssignment&)>& aCounts)
{
    // A state that is not assigned cannot be lost. If gAssignments is empty, all assigned ones
    // are, so the list must be filled before this is asked.
    return aState.IsAssignedCourse()
           && std::ranges::none_of(gAssignments->Items(), [&](const tAssignment& aAssignment) {
                  return aCounts(aAssignment) && aState.IsStateOf(aAssignment);
              });
}

} // namespace

tCourseMode::tCourseMode()
{
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes())
        fStates.push_back(tCourseState::ForStandardCourse(lIndex));
    for (tSlot& lSlot : fSlots)
        lSlot.CourseIndex = cDefaultCourseIndex;
}

std::span<tCourseState> tCourseMode::VisibleCoursesList()
{
    return std::span(fStates).first(tStandardCourses::Count());
}

int tCourseMode::UserCourseIndex() const
{
    return IndexWhere(fStates, [](const tCourseState& aState) { return aState.GetCourseCategory() == ccUserAssigned; });
}

bool tCourseMode::SetUserAssignedCourse(const QString& aCoursePath, tCourseID aCourseID)
{
    const int lOldIndex = UserCourseIndex();
    const bool lIsNew = lOldIndex < 0 || fStates[lOldIndex].GetCoursePath() != aCoursePath
                        || fStates[lOldIndex].GetCourseID() != aCourseID;
    // The old state goes before the new one is added, as both are of the category removed. The
    // same path and id keep the state and what it remembers.
    if (lIsNew) {
        DeleteCourseMode(ccUserAssigned);
        fStates.push_back(tCourseState::ForUserCourse(aCoursePath, aCourseID));
    }
    // The index is looked up again, because the removal and the append may have moved it. Change
    // stands first, as || would skip the selection behind a true lIsNew.
    return Change(fSlots[estCurrent], {ceCourse, UserCourseIndex()}) || lIsNew;
}

bool tCourseMode::DeleteCourseMode(tCourseCategory aCourseCategory)
{
    return RemoveStates([&](const tCourseState& aState) { return aState.GetCourseCategory() == aCourseCategory; });
}

bool tCourseMode::RemoveStates(const std::function<bool(const tCourseState&)>& aCondition)
{
    const int lOldCount = Count();
    // Runs from the end, so that a removal shifts only states already tested, and stops before the
    // built-in courses.
    for (int lIndex = lOldCount - 1; lIndex >= tStandardCourses::Count(); --lIndex) {
        if (!aCondition(fStates[lIndex]))
            continue;
        TakeAt(fStates, lIndex);
        for (tSlot& lSlot : fSlots) {
            // With index 4 removed, a slot at 5 moves to 4 and one at 3 stays. A slot at 4 falls
            // back to the default course and loses its source only if that was ceCourse, since
            // customised exercises do not depend on the course.
            if (lSlot.CourseIndex == lIndex)
                lSlot = {lSlot.Source == ceCourse ? ceNotSet : lSlot.Source, cDefaultCourseIndex};
            else if (lSlot.CourseIndex > lIndex)
                --lSlot.CourseIndex;
        }
    }
    return Count() != lOldCount;
}

bool tCourseMode::UpdateCourseAssignments(const tAssignee& aUser)
{
    const auto lIsUsers = [&](const tAssignment& aAssignment) { return aUser.Receives(aAssignment); };
    bool lChanged = RemoveStates([&](const tCourseState& aState) { return HasLostAssignment(aState, lIsUsers); });
    for (const tAssignment& lAssignment : gAssignments->Items()) {
        if (!lIsUsers(lAssignment))
            continue;
        // Searched anew for each assignment, so one that matches a state added in an earlier round
        // shares it, and no iterator is used after a push_back.
        const auto lState =
            std::ranges::find_if(fStates, [&](const tCourseState& aState) { return aState.IsStateOf(lAssignment); });
        if (lState != fStates.end()) {
            lChanged |= lState->LearnCourse(lAssignment.Course);
        } else {
            fStates.push_back(tCourseState::ForAssignment(lAssignment));
            lChanged = true;
        }
    }
    return lChanged;
}

bool tCourseMode::ClearInValid()
{
    // Counts any valid assignment, whoever receives it.
    return RemoveStates([](const tCourseState& aState) { return HasLostAssignment(aState, &tAssignment::IsValid); });
}

bool tCourseMode::UpdateCourseIDs()
{
    bool lChanged = false;
    for (tCourseState& lState : fStates)
        lChanged |= lState.UpdateCourseID();
    return lChanged;
}

bool tCourseMode::SetSelectedCourseIndex(int aIndex)
{
    return Check(IsValidIndex(fStates, aIndex), "_WARNINTERNAL_tCourseMode.SetSelectedCourseIndex: Index:%d", aIndex)
           && Change(fSlots[estCurrent].CourseIndex, aIndex);
}

bool tCourseMode::SetSelectedCourseDefault()
{
    return SetSelectedCourseIndex(cDefaultCourseIndex);
}

bool tCourseMode::SetExSetupSource(tExerciseStateType aType, tExSetupSource aValue)
{
    return Change(fSlots[aType].Source, aValue);
}

bool tCourseMode::SetExSetupSourceBoth(tExSetupSource aValue)
{
    return ApplySource(smmBegin, aValue);
}

bool tCourseMode::ApplySource(tSetModuleAndLessonMode aMode, tExSetupSource aSource)
{
    // The current slot is set first, since the saved one takes a copy of it, course index
    // included. At index 4, smmBegin with ceCourse saves {ceCourse, 4}, smmReset saves {ceNotSet,
    // 4}, and smmSelect leaves the saved slot alone.
    const bool lCurrentChanged = SetExSetupSource(estCurrent, aMode == smmReset ? ceNotSet : aSource);
    const bool lSavedChanged = aMode != smmSelect && Change(fSlots[estSaved], fSlots[estCurrent]);
    return lCurrentChanged || lSavedChanged;
}

bool tCourseMode::SetExSetupSourceNotSet(tSetModuleAndLessonMode aMode)
{
    return ApplySource(aMode, ceNotSet);
}

bool tCourseMode::SetExSetupSourceCustomized(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID)
{
    // Both slots share one customised kind, so even smmSelect changes what will be stored.
    const bool lKindChanged = Change(fCustomizedExerciseID, aExerciseID);
    return ApplySource(aMode, ceCustomized) || lKindChanged;
}

bool tCourseMode::SetExSetupSourceCourse(tSetModuleAndLessonMode aMode, tExerciseID aExerciseID, int aModule,
                                         int aLesson, bool aForceToEXnone)
{
    const tExerciseID lList = aForceToEXnone ? tExerciseID::excNone : aExerciseID;
    // Edits a copy, so that one comparison at the end covers kind, position and status together.
    tCourseState lState = SelectedCourse();
    lState.SetExerciseID(lList);
    lState.SetStoredPosition(lList, {aModule, aLesson});
    if (aMode == smmBegin)
        lState.SetStateStatus(tCourseStateStatus::cssNone);
    const bool lStateChanged = Change(SelectedState(), lState);
    return ApplySource(aMode, ceCourse) || lStateChanged;
}

tExerciseID tCourseMode::GetExerciseID() const
{
    return GetCurrentExSetupSource() == ceCourse ? SelectedCourse().ExerciseID() : fCustomizedExerciseID;
}

bool tCourseMode::SetExerciseID(tExerciseID aExerciseID)
{
    const bool lChanged = GetExerciseID() != aExerciseID;
    if (GetCurrentExSetupSource() == ceCourse)
        SelectedState().SetExerciseID(aExerciseID);
    else
        fCustomizedExerciseID = aExerciseID;
    return lChanged;
}

tCourseLessonPtr tCourseMode::GetSelectedLesson(const tCourse& aCourse, tExerciseID aExerciseID) const
{
    return aCourse.GetModuleList(aExerciseID).GetLesson(PositionIn(aCourse, aExerciseID));
}

tCourseLessonPtr tCourseMode::GetSelectedLesson(const tCourse& aCourse) const
{
    return GetSelectedLesson(aCourse, aCourse.ActiveExerciseID());
}

tModuleNLesson tCourseMode::GetSafeSelectedLesson(const tCourse& aCourse) const
{
    return PositionIn(aCourse, aCourse.ActiveExerciseID());
}

// aCourse has to be the selected course, as the stored position is that of its state. The position
// may lie outside the lessons that the course has now, so the answer is clamped; the state itself
// stays as it was.
tModuleNLesson tCourseMode::PositionIn(const tCourse& aCourse, tExerciseID aExerciseID) const
{
    const tModuleNLesson lStored = SelectedCourse().StoredPosition(aCourse.Header().ListOf(aExerciseID));
    return aCourse.GetModuleList(aExerciseID).Outline().Clamped(lStored);
}

bool tCourseMode::SafeIncrementSelectedLesson(const tCourse& aCourse)
{
    return MoveTo(aCourse, aCourse.GetActiveModuleList().Outline().Next(GetSafeSelectedLesson(aCourse)));
}

bool tCourseMode::SafePriorSelectedLesson(const tCourse& aCourse, int aPriorLesson)
{
    const tCourseOutline lOutline = aCourse.GetActiveModuleList().Outline();
    const tModuleNLesson lPosition = GetSafeSelectedLesson(aCourse);
    const tModuleNLesson lFallBack{lPosition.Module, aPriorLesson};
    // From {1, 4}, aPriorLesson 2 leads to {1, 2} if the module has it. If aPriorLesson is 4
    // itself, MoveTo sees no move and answers false.
    return MoveTo(aCourse, lOutline.Contains(lFallBack) ? lFallBack : lOutline.Previous(lPosition));
}

bool tCourseMode::MoveTo(const tCourse& aCourse, std::optional<tModuleNLesson> aPosition)
{
    if (!aPosition || aPosition == GetSafeSelectedLesson(aCourse))
        return false;
    SelectedState().SetStoredPosition(aCourse.ActiveExerciseID(), *aPosition);
    return true;
}

void tCourseMode::ReadFromXMLnode(tXmlNode aElement, tXMLMode aXMLMode)
{
    if (!aElement)
        return;
    // Read into a fresh object, so that built-in courses absent from the XML get their initial
    // state, and this object's own states can still be consulted below.
    tCourseMode lRead;
    tSlot& lSlot = lRead.fSlots[estSaved];
    lSlot.Source = cExSetupSourceNames.Find(xml::Attribute(aElement, "source")).value_or(ceNotSet);
    lRead.fCustomizedExerciseID =
        cExerciseShortNames.Find(xml::Attribute(aElement, "exercise")).value_or(tExerciseID::excNone);
    lRead.fCustomizedIsVisible = aElement.attribute("customizedvisible").as_bool(true);

    for (const tXmlNode lNode : aElement.children("course")) {
        const auto lState = tCourseState::ReadFromXMLnode(lNode);
        if (!lState || !BelongsIn(aXMLMode, *lState))
            continue;
        const int lIndex = lRead.Adopt(*lState);
        if (lNode.attribute("selected").as_bool())
            lSlot.CourseIndex = lIndex;
    }
    // WriteToXMLnode gives the cloud NotSet where an opened file was last begun. If this machine's
    // saved slot stands on its opened file, that is resumed here; a source that the XML does give
    // wins.
    if (const int lOwnIndex = UserCourseIndex(); aXMLMode == xmlCloud && lOwnIndex >= 0) {
        const int lIndex = lRead.Adopt(fStates[lOwnIndex]);
        if (lSlot.Source == ceNotSet && fSlots[estSaved] == tSlot{ceCourse, lOwnIndex})
            lSlot = {ceCourse, lIndex};
    }
    lRead.fSlots[estCurrent] = lSlot;
    *this = std::move(lRead);
}

/// Answers the index at which the state now stands.
int tCourseMode::Adopt(const tCourseState& aState)
{
    // A built-in course overwrites its own place, and an opened file replaces the one before.
    // Other states are appended without a search for a double.
    int lIndex = -1;
    if (aState.IsStandardCourse())
        lIndex = StateIndexOf(aState.GetStdCourseIndexId());
    else if (aState.GetCourseCategory() == ccUserAssigned)
        lIndex = UserCourseIndex();
    if (lIndex < 0) {
        fStates.push_back(aState);
        return Count() - 1;
    }
    fStates[lIndex] = aState;
    return lIndex;
}

void tCourseMode::WriteToXMLnode(tXmlNode aParent, tXMLMode aXMLMode) const
{
    const tSlot& lSlot = fSlots[estSaved];
    // For the cloud, a saved slot on an opened file is written as NotSet, and no course is marked
    // as selected, since that state is left out below.
    const bool lCanResume = lSlot.Source != ceCourse || BelongsIn(aXMLMode, fStates[lSlot.CourseIndex]);
    tXmlNode lElement = xml::AddChild(aParent, cElementName);
    xml::SetAttribute(lElement, "source", cExSetupSourceNames.Name(lCanResume ? lSlot.Source : ceNotSet));
    xml::SetAttribute(lElement, "exercise", cExerciseShortNames.Name(fCustomizedExerciseID));
    lElement.append_attribute("customizedvisible") = fCustomizedIsVisible;

    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (!BelongsIn(aXMLMode, fStates[lIndex]))
            continue;
        tXmlNode lNode = xml::AddChild(lElement, "course");
        fStates[lIndex].WriteToXMLnode(lNode);
        if (lIndex == lSlot.CourseIndex)
            lNode.append_attribute("selected") = true;
    }
}

} // namespace velkora
