/*
 * Keeps three things in step for the home screen: the selected row of the list, the course mode of
 * the logged-in user, and the activities and lessons on show. RefreshContents rebuilds the list,
 * SetModeClicked chooses a row, SetExerciseClicked and SetLessonClicked narrow the choice down,
 * and DoBeginClick starts the exercise. The row must be selected first, because the other steps
 * look it up. The screen is told through callbacks, which may be unset and are tested before each
 * call. The remaining methods look up results in a tree and turn them into pass states, texts,
 * colours and symbols.
 */
#include "screens/home/VMHomeScreen.h"

#include "courses/catalogue/CourseIcons.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "screens/TextIds.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultsView.h"

namespace velkora {

namespace {

struct tGroupActivities {
    tExerciseGroup Group;
    std::vector<tExerciseID> Activities;
};

/// The sections in their order, and the activities in each.
const std::array<tGroupActivities, 5>& GroupTable()
{
    using enum tExerciseID;
    // An activity that is missing here gets no row, even if a course enables it. A group may not
    // list more than cMaxActivitiesInSection activities, or AddActivity drops the rest with a
    // warning.
    static const std::array<tGroupActivities, 5> cTable = {{
        {tExerciseGroup::egIntervals, {excIntvalComp, excIntvalId, excIntvalSing}},
        {tExerciseGroup::egChords, {excChordId, excChordInv, excChordProg}},
        {tExerciseGroup::egScales, {excScaleId}},
        {tExerciseGroup::egRhythms, {excRhythmRead, excRhythmImit, excRhythmDict, excRhythmCorr}},
        {tExerciseGroup::egMelodies, {excMelodyRead, excMelodyImit, excMelodyDict}},
    }};
    return cTable;
}

// A user who is offline still counts as a cloud user, so that the user name remains on show.
bool IsCloudUser(const tLoginUser& aUser)
{
    return aUser.UserAuthentication == tUserAuthentication::uaCloudOnline
           || aUser.UserAuthentication == tUserAuthentication::uaCloudOffline;
}

} // namespace

QString tActivitySection::GroupTitle() const
{
    return gProgStr.ExerciseGroupTitle(GroupID);
}

// Resets the count but not the array, so entries beyond ActivityCount are stale and readers must
// stop at the count.
void tActivitySection::ResetToGroup(tExerciseGroup aGroupID)
{
    GroupID = aGroupID;
    ActivityCount = 0;
}

void tActivitySection::AddActivity(tExerciseID aExerciseID)
{
    if (Check(ActivityCount < cMaxActivitiesInSection,
              "_WARNINTERNAL_tActivitySection.AddActivity: Adjust cMaxActivitiesInSection"))
        Activities[static_cast<std::size_t>(ActivityCount++)] = aExerciseID;
}

tVMHomeScreen::tVMHomeScreen() = default;

tVMHomeScreen::~tVMHomeScreen() = default;

void tVMHomeScreen::SetVisible(bool aVisible)
{
    if (OnSetVisible)
        OnSetVisible(aVisible);
}

void tVMHomeScreen::ShowCourses()
{
    if (OnShowCourses)
        OnShowCourses();
}

// Updates the list, tells the screen, and then lets the course mode follow the selection if
// needed. Where neither case at the end applies, the activities and lessons on show are left
// alone.
void tVMHomeScreen::RefreshContents(bool aFullUpdate, bool aCheckResumeSelectedActivity)
{
    tLoginUser* lUser = LoginUser();
    if (!Check(lUser, "_WARNINTERNAL_tVMHomeScreen.RefreshContents: no user logged in"))
        return;
    fTrainingModeList.UpdateFromUserMode(lUser->CourseMode, aFullUpdate);
    // An error while the screen redraws its list is shown and then dropped, so that the selection
    // below is still brought in line.
    try {
        if (OnUpdateModelist)
            OnUpdateModelist(fTrainingModeList);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMHomeScreen.RefreshContents: OnUpdateModeList", lError);
    }
    // SetModeClicked makes a plain selection and thereby clears the resume flag, so one update
    // leads to one resumption at most.
    if (aCheckResumeSelectedActivity && fTrainingModeList.GetResumeSelectedActivity(false))
        SetModeClicked(fTrainingModeList.SelectedIndex());
    else if (SelectionLeftTheCourse(lUser->CourseMode))
        SetModeClicked(fTrainingModeList.SelectedIndex());
}

bool tVMHomeScreen::SelectionLeftTheCourse(const tCourseMode& aCourseMode) const
{
    // The user's course may have gone from the list, hidden in the preferences say, and the list then selects
    // another entry; the course mode is to follow it, or lessons of one course would be chosen for another.
    const int lIndex = fTrainingModeList.SelectedIndex();
    // With the customised source or none there is no course to have left, and without a selected
    // row there is nothing to follow.
    if (aCourseMode.GetCurrentExSetupSource() != ceCourse || lIndex < 0 || lIndex >= fTrainingModeList.Count())
        return false;
    const tTrainingModeItem& lItem = fTrainingModeList[lIndex];
    // True, for instance, when the course mode points to state 3 but the selected row was made
    // from state 0.
    return lItem.ExSetupSource() != ceCourse || lItem.CourseModeIndex() != aCourseMode.GetCurrentSelectedCourseIndex();
}

void tVMHomeScreen::SetBeginEnabled(bool aEnabled)
{
    // Stored before the callback, so a handler that reads the flag back sees the new value.
    fBeginEnabled = aEnabled;
    if (OnBeginEnabledChanged)
        OnBeginEnabledChanged(aEnabled);
}

// Turns a stored or clicked position into a lesson, or null if the course cannot be loaded or the
// position does not exist. aWarn is set where a position beyond the end would be unexpected; a
// negative position means that nothing was chosen and is not reported.
tCourseLessonPtr tVMHomeScreen::LessonAt(tTrainingModeItem& aItem, tExerciseID aExerciseID, tModuleNLesson aPosition,
                                         bool aWarn) const
{
    const tCoursePtr& lCourse = aItem.GetCourse();
    if (!lCourse || aPosition.Module < 0 || aPosition.Lesson < 0)
        return nullptr;
    // The modules depend on the exercise. For a course without activity list the callers pass
    // excNone, which GetSelectedExercise gives them.
    const tCourseModuleList& lModules = lCourse->GetModuleList(aExerciseID);
    if (aPosition.Module >= lModules.Count()) {
        if (aWarn)
            Fail("_WARNINTERNAL_tVMHomeScreen.SetModeClicked: lSelectedModuleID:%d >= lModuleList.Count:%d",
                 aPosition.Module, lModules.Count());
        return nullptr;
    }
    const tCourseModule& lModule = *lModules.Module(aPosition.Module);
    // The last valid index is LessonCount() - 1: with 4 lessons, index 4 is already out of range.
    if (aPosition.Lesson >= lModule.LessonCount()) {
        if (aWarn)
            Fail("_WARNINTERNAL_tVMHomeScreen.SetModeClicked: lSelectedLessonIndex:%d >= LessonList.Count:%d",
                 aPosition.Lesson, lModule.LessonCount());
        return nullptr;
    }
    return lModule.Lesson(aPosition.Lesson);
}

// The lesson list is updated before the change of selection is announced. aLesson can be null,
// because UpdateSelectedLesson also passes on a position without a lesson.
void tVMHomeScreen::AnnounceLesson(int aModule, int aLessonIndex, const tCourseLessonPtr& aLesson)
{
    if (OnUpdateLessonList)
        OnUpdateLessonList(aModule, aLessonIndex, aLesson);
    if (OnSelectedModuleChanged)
        OnSelectedModuleChanged(aModule, aLessonIndex, aLesson);
}

// Makes a row the current choice, for a click as well as for RefreshContents. The order matters:
// the list's selection comes first, since GetSelectedExercise reads it, then the course mode, and
// then the screen, whose lesson position is read from the course mode.
void tVMHomeScreen::SetModeClicked(int aTrainingModeIndex)
{
    // The entry
    if (aTrainingModeIndex < 0) {
        // A negative index leaves the list and the course mode as they are.
        SetBeginEnabled(false);
        return;
    }
    Check(aTrainingModeIndex < fTrainingModeList.Count(),
          "_WARNINTERNAL_tVMHomeScreen.SetModeClicked: TrainingMode.Count=%d", fTrainingModeList.Count());
    fTrainingModeList.SetSelectedIndex(aTrainingModeIndex);
    tTrainingModeItem* lItem =
        aTrainingModeIndex < fTrainingModeList.Count() ? &fTrainingModeList[aTrainingModeIndex] : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!Check(lItem, "_WARNINTERNAL_tVMHomeScreen.SetModeClicked: SelectedMode not assigned") || !lUser)
        return;
    tCourseMode& lCourseMode = lUser->CourseMode;

    // The course mode follows
    lCourseMode.SetExSetupSource(estCurrent, lItem->ExSetupSource());
    if (lItem->ExSetupSource() == ceCourse) {
        // A course that cannot be read ends the choice here, before its index reaches the course
        // mode. Past this point GetCourse is not null for a course entry.
        if (!lItem->GetCourse())
            return;
        lCourseMode.SetSelectedCourseIndex(lItem->CourseModeIndex());
    }

    // The screen shows the activities, the lessons or both
    const auto lOrganizing = lItem->GetLessonOrganizing();
    // The screen learns which parts it has to show before they are filled below.
    if (OnSelectedModeChanged)
        OnSelectedModeChanged(lOrganizing.HasActivityList, lOrganizing.HasLessonList);
    // May store another exercise in the course mode, if the current one is not enabled. It gives
    // excNone for an entry without activity list, and the lesson position is then looked up with
    // excNone.
    const tExerciseID lSelected = GetSelectedExercise();

    // The activities
    if (lOrganizing.HasActivityList) {
        const tExerciseSet lEnabled = lItem->GetEnabledExercises();
        // Comes before the callbacks, so that a handler that asks for the sections gets those of
        // the new entry.
        BuildActivitySections(lEnabled);
        if (lItem->ExSetupSource() == ceCourse)
            lItem->GetCourse()->SetActiveExerciseID(lSelected);
        if (OnUpdateExerciselist)
            OnUpdateExerciselist(lEnabled, lSelected);
        if (OnSelectedActivityChanged)
            OnSelectedActivityChanged(lSelected);
        // For an entry that has lessons as well this is provisional: the lessons decide again
        // below.
        SetBeginEnabled(lSelected != tExerciseID::excNone);
    }

    // The lessons
    if (lOrganizing.HasLessonList) {
        if (!Check(lItem->ExSetupSource() == ceCourse,
                   "_WARNINTERNAL_tVMHomeScreen.SetModeClicked: lSelectedMode.ExSetupSource<>ceCourse"))
            return;
        // SelectedCourse depends on the index that was set above.
        const tModuleNLesson lPosition = lCourseMode.SelectedCourse().GetModuleAndLesson(lSelected);
        bool lValid = false;
        // No lesson has been chosen yet. The screen gets -1 for both positions and a null lesson,
        // and Begin ends up disabled.
        if (lPosition.Module < 0) {
            if (OnUpdateLessonList)
                OnUpdateLessonList(-1, -1, nullptr);
        } else if (const tCourseLessonPtr lLesson = LessonAt(*lItem, lSelected, lPosition, true)) {
            AnnounceLesson(lPosition.Module, lPosition.Lesson, lLesson);
            // Stores the exercise and the position in the course mode. As the lesson is valid,
            // OnSelectedModuleChanged runs here a second time, after the call from AnnounceLesson.
            SetLessonClicked(lPosition.Module, lPosition.Lesson, false);
            lValid = true;
        }
        SetBeginEnabled(lValid && lPosition.Module >= 0 && lPosition.Lesson >= 0);
    }
}

// Returns the exercise of the course mode if the selected entry offers it, or else the first one
// that it does offer. Although const, the method may change the user's course mode.
tExerciseID tVMHomeScreen::GetSelectedExercise() const
{
    const tTrainingModeItem* lItem =
        fTrainingModeList.SelectedIndex() >= 0 && fTrainingModeList.SelectedIndex() < fTrainingModeList.Count()
            ? &fTrainingModeList[fTrainingModeList.SelectedIndex()]
            : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!Check(lItem, "_WARNINTERNAL_tVMHomeScreen.GetSelectedExercise: SelectedMode not assigned") || !lUser)
        return tExerciseID::excNone;
    if (!lItem->GetLessonOrganizing().HasActivityList)
        return tExerciseID::excNone;
    const tExerciseSet lEnabled = lItem->GetEnabledExercises();
    const tExerciseID lCurrent = lUser->CourseMode.GetExerciseID();
    if (lCurrent != tExerciseID::excNone && lEnabled.Contains(lCurrent))
        return lCurrent;
    // With excChordId current and just excScaleId enabled, excScaleId is stored and returned.
    // Storing it matters because GetSelectedExerciseID, which DoBeginClick uses, reads the course
    // mode and not this result.
    for (const tExerciseID lExerciseID : cAllExercises)
        if (lEnabled.Contains(lExerciseID)) {
            lUser->CourseMode.SetExerciseID(lExerciseID);
            return lExerciseID;
        }
    // Nothing is enabled, as for a disabled entry; the exercise in the course mode stays
    // unchanged.
    return tExerciseID::excNone;
}

// Replaces the sections by the enabled activities in the order of the table.
void tVMHomeScreen::BuildActivitySections(tExerciseSet aEnabledExercises)
{
    fActivitySections.clear();
    for (const tGroupActivities& lGroup : GroupTable()) {
        tActivitySection lSection;
        lSection.ResetToGroup(lGroup.Group);
        for (const tExerciseID lActivity : lGroup.Activities)
            if (aEnabledExercises.Contains(lActivity))
                lSection.AddActivity(lActivity);
        // Empty groups are left out, so a section's index is not its place in the table. If only
        // excScaleId and excRhythmRead are enabled, section 0 holds the scales and section 1 the
        // rhythms; GroupID tells which group it is.
        if (lSection.ActivityCount > 0)
            fActivitySections.push_back(lSection);
    }
    fAvailableActivities = aEnabledExercises;
}

// Stores the clicked activity and shows the lesson that the course mode holds for it. excNone
// changes nothing in the course mode and just disables Begin.
void tVMHomeScreen::SetExerciseClicked(tExerciseID aExerciseID)
{
    tTrainingModeItem* lItem =
        fTrainingModeList.SelectedIndex() >= 0 && fTrainingModeList.SelectedIndex() < fTrainingModeList.Count()
            ? &fTrainingModeList[fTrainingModeList.SelectedIndex()]
            : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!Check(lItem, "_WARNINTERNAL_tVMHomeScreen.SetExerciseClicked: SelectedMode not assigned") || !lUser)
        return;
    const auto lOrganizing = lItem->GetLessonOrganizing();
    if (!lOrganizing.HasActivityList)
        return;
    if (aExerciseID != tExerciseID::excNone) {
        lUser->CourseMode.SetExerciseID(aExerciseID);
        // The course is null for the customised entry and when it cannot be read.
        if (lItem->ExSetupSource() == ceCourse && lItem->GetCourse())
            lItem->GetCourse()->SetActiveExerciseID(aExerciseID);
        if (OnSelectedActivityChanged)
            OnSelectedActivityChanged(aExerciseID);
        // The index is -1 for the customised entry and has to be tested before it is used on the
        // course mode.
        if (lOrganizing.HasLessonList && lItem->CourseModeIndex() >= 0
            && lItem->CourseModeIndex() < lUser->CourseMode.Count()) {
            const tModuleNLesson lPosition =
                lUser->CourseMode[lItem->CourseModeIndex()].GetModuleAndLesson(aExerciseID);
            // No warning is asked for here. If there is no lesson at the position, nothing is
            // announced.
            if (const tCourseLessonPtr lLesson = LessonAt(*lItem, aExerciseID, lPosition, false))
                AnnounceLesson(lPosition.Module, lPosition.Lesson, lLesson);
        }
    }
    SetBeginEnabled(aExerciseID != tExerciseID::excNone);
}

// A negative aModuleID means the module that is selected now; the screen is then not told of a
// module change, as there is none. An exception from the course or from a handler is shown and
// goes no further.
void tVMHomeScreen::SetLessonClicked(int aModuleID, int aLessonID, bool /*aUserClick*/)
{
    try {
        tLoginUser* lUser = LoginUser();
        tTrainingModeItem* lItem =
            fTrainingModeList.SelectedIndex() >= 0 && fTrainingModeList.SelectedIndex() < fTrainingModeList.Count()
                ? &fTrainingModeList[fTrainingModeList.SelectedIndex()]
                : nullptr;
        if (!lUser || !lItem) {
            SetBeginEnabled(false);
            return;
        }
        tCourseMode& lCourseMode = lUser->CourseMode;
        Check(lItem->CourseModeIndex() == lCourseMode.GetCurrentSelectedCourseIndex(),
              "_WARNINTERNAL_tVMHomeScreen.SetLessonClicked");
        const tExerciseID lExerciseID = GetSelectedExercise();
        const int lModule = aModuleID >= 0 ? aModuleID : lCourseMode.SelectedCourse().GetSelectedLesson().Module;
        // The position is looked up before anything is stored, so an invalid one does not reach
        // the course mode.
        const tCourseLessonPtr lLesson = LessonAt(*lItem, lExerciseID, {lModule, aLessonID}, false);
        const bool lValid = lLesson != nullptr;
        if (lValid) {
            // The course cannot be null here, because LessonAt took the lesson from it.
            const bool lMixed = lItem->GetCourse()->GetOrganizeType() == ttOrganizeMixedMode;
            lCourseMode.SetExSetupSourceCourse(smmSelect, lExerciseID, lModule, aLessonID, lMixed);
            if (aModuleID >= 0 && OnSelectedModuleChanged)
                OnSelectedModuleChanged(aModuleID, aLessonID, lLesson);
        }
        SetBeginEnabled(lValid);
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMHomeScreen.SetLessonClicked", lError);
    }
}

void tVMHomeScreen::DoBeginClick()
{
    // Ignores the click while a change of exercise is still going on, so that a second click does
    // not start another one.
    if (Kernel.IsChangingExercise && Kernel.IsChangingExercise())
        return;
    tExerciseID lExerciseID = fTrainingModeList.GetSelectedExerciseID();
    // A lesson without exercise is introduced by the interval identification's screen.
    if (lExerciseID == tExerciseID::excNone)
        lExerciseID = tExerciseID::excIntvalId;
    if (Kernel.StartExercise)
        Kernel.StartExercise(lExerciseID);
}

// Deletes the user's own course from the course mode at once, but leaves the row to a delayed
// refresh. The entry must not be used after that refresh, which destroys it.
void tVMHomeScreen::CourseClearedClicked(tTrainingModeItem& aTrainingModeItem)
{
    Check(aTrainingModeItem.GetCourseCategory() == ccUserAssigned, "_WARNINTERNAL_tVMHomeScreen.CourseClearedClicked");
    if (tLoginUser* lUser = LoginUser())
        lUser->CourseMode.DeleteCourseMode(ccUserAssigned);
    // The click comes from a row of the list that the refresh rebuilds.
    RunDelayed(10, fLifetime, [this] {
        // The user may have logged out during the delay, and RefreshContents would warn without
        // one.
        if (LoginUser())
            RefreshContents(false, false);
    });
}

// Announces the stored lesson position again, for example after it was changed elsewhere; it does
// not move the position itself.
void tVMHomeScreen::UpdateSelectedLesson()
{
    tTrainingModeItem* lItem =
        fTrainingModeList.SelectedIndex() >= 0 && fTrainingModeList.SelectedIndex() < fTrainingModeList.Count()
            ? &fTrainingModeList[fTrainingModeList.SelectedIndex()]
            : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!Check(lItem, "_WARNINTERNAL_tVMHomeScreen.UpdateSelectedLesson: SelectedMode not assigned") || !lUser)
        return;
    try {
        const tExerciseID lExerciseID = GetSelectedExercise();
        // Also ends the method for the customised entry, whose index is -1.
        if (lItem->CourseModeIndex() < 0 || lItem->CourseModeIndex() >= lUser->CourseMode.Count())
            return;
        const tModuleNLesson lPosition = lUser->CourseMode[lItem->CourseModeIndex()].GetModuleAndLesson(lExerciseID);
        const tCoursePtr& lCourse = lItem->GetCourse();
        if (!lCourse)
            return;
        if (lItem->GetLessonOrganizing().HasActivityList)
            lCourse->SetActiveExerciseID(lExerciseID);
        // Announced even when there is no lesson, so that the screen can clear what it showed
        // before.
        AnnounceLesson(lPosition.Module, lPosition.Lesson, LessonAt(*lItem, lExerciseID, lPosition, false));
    } catch (const std::exception& lError) {
        OSShowMessage(omtException, "tVMHomeScreen.UpdateSelectedLesson: lSelectedMode:" + lItem->Title, lError);
    }
}

void tVMHomeScreen::ResetSelectedActivity()
{
    tLoginUser* lUser = LoginUser();
    // The reset comes before the test of Kernel.SaveLoginUser, so it takes place even if nothing
    // can be saved. The user is saved just when the reset returns true.
    if (lUser && lUser->CourseMode.SetExSetupSourceNotSet(smmReset) && Kernel.SaveLoginUser)
        Kernel.SaveLoginUser("tVMHomeScreen.ResetSelectedActivity");
}

bool tVMHomeScreen::ChoosesNothing() const
{
    const tLoginUser* lUser = LoginUser();
    // Having no user counts as having chosen nothing, which also keeps the course mode from being
    // read through a null pointer.
    return !lUser || lUser->CourseMode.GetCurrentExSetupSource() == ceNotSet;
}

// Works with SetSelectedItemInitialDescriptionShown: the flag is kept in the entry, and
// UpdateFromUserMode carries it over to rebuilt entries of the same user. Without a selected row
// the answer is false, so no description is asked for.
bool tVMHomeScreen::ShowSelectedItemInitialDescription() const
{
    const int lIndex = fTrainingModeList.SelectedIndex();
    if (!Check(lIndex >= 0 && lIndex < fTrainingModeList.Count(),
               "_WARNINTERNAL_tVMHomeScreen.ShowSelectedItemInitialDescription: SelectedMode not assigned"))
        return false;
    return !fTrainingModeList[lIndex].DescriptionShown;
}

void tVMHomeScreen::SetSelectedItemInitialDescriptionShown()
{
    const int lIndex = fTrainingModeList.SelectedIndex();
    if (Check(lIndex >= 0 && lIndex < fTrainingModeList.Count(),
              "_WARNINTERNAL_tVMHomeScreen.SetSelectedItemInitialDescriptionShown: SelectedMode not assigned"))
        fTrainingModeList[lIndex].DescriptionShown = true;
}

void tVMHomeScreen::GetSelectedActivity(int& aSectionIndex, int& aActivityIndex) const
{
    // Both stay -1 if the exercise is in no section, for instance when it is excNone.
    aSectionIndex = aActivityIndex = -1;
    const tExerciseID lSelected = GetSelectedExercise();
    // Searches the sections of the last BuildActivitySections. The inner loop stops at
    // ActivityCount, because the array may hold unused slots.
    for (int lSection = 0; lSection < GetActivitySectionCount(); ++lSection) {
        const tActivitySection& lCurrent = fActivitySections[static_cast<std::size_t>(lSection)];
        for (int lActivity = 0; lActivity < lCurrent.ActivityCount; ++lActivity)
            if (lCurrent.Activities[static_cast<std::size_t>(lActivity)] == lSelected) {
                aSectionIndex = lSection;
                aActivityIndex = lActivity;
                return;
            }
    }
}

// An index out of range falls back to section 0, and without any sections an empty one is
// returned. The result is a copy, so it stays valid when the sections are rebuilt.
tActivitySection tVMHomeScreen::GetActivitySection(int aSectionIndex) const
{
    if (fActivitySections.empty())
        return {};
    if (aSectionIndex < 0 || aSectionIndex >= GetActivitySectionCount())
        aSectionIndex = 0;
    return fActivitySections[static_cast<std::size_t>(aSectionIndex)];
}

bool tVMHomeScreen::GetResumeSelectedActivityInitial() const
{
    const tLoginUser* lUser = LoginUser();
    // The course mode is asked as well, as its source can have been reset since the list was
    // updated; see ResetSelectedActivity.
    return lUser && fTrainingModeList.GetResumeSelectedActivity(true)
           && lUser->CourseMode.GetCurrentExSetupSource() != ceNotSet;
}

void tVMHomeScreen::RequestInfoText(tStringNotifyEvent aCallbackOnSuccess, tLiveInfo::tBehavior aBehavior)
{
    // The behaviour has to be set before the request that it applies to.
    fLiveInfo.SetBehavior(aBehavior);
    fLiveInfo.GetInfoText(std::move(aCallbackOnSuccess), OSGetCountryCode());
}

void tVMHomeScreen::UserCourseUpdateCheck()
{
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        return;
    for (const auto& lItem : fTrainingModeList.Items())
        if (lItem->GetCourseCategory() == ccUserAssigned && lItem->CourseHeader()) {
            // The ids are updated first, so that the refresh builds the new entry from them.
            lUser->CourseMode.UpdateCourseIDs();
            RefreshContents(false, false);
            // The loop must end here, because the refresh has changed the vector that it runs
            // over.
            return;
        }
}

void tVMHomeScreen::CreateResults()
{
    PrepareResults(true);
}

void tVMHomeScreen::UpdateResults()
{
    // The namespace is needed: this method hides the free function of the same name.
    velkora::UpdateResults(true);
}

// Descends the result tree from the course through the activity, if there is a node for it, to the
// module and the lesson. On success exactly one of the two pointers is set: the module's for a
// negative lesson, otherwise the lesson's. Both point into the tree and are not owned by the
// caller.
bool tVMHomeScreen::GetResults(std::int64_t aItemID, std::uint32_t aNodeID, tResultSumList*& aModuleResults,
                               tResultList*& aLessonResults) const
{
    aModuleResults = nullptr;
    aLessonResults = nullptr;
    const tOrganizedResults* lResults = OrganizedResults();
    tResultSumBase* lCourseNode = lResults ? lResults->GetItemByID(aItemID) : nullptr;
    if (!lCourseNode)
        return false;
    auto* lNode = dynamic_cast<tResultSumList*>(lCourseNode);
    if (!Check(lNode, "_WARNINTERNAL_tVMHomeScreen.GetResults: lResultSumBase not tResultSumList"))
        return false;
    // The activity level is optional. If the course has no node for the activity, the module is
    // looked up directly below the course.
    if (const tExerciseID lActivity = tEncodedIDsHelper::GetActivity(aNodeID); lActivity != tExerciseID::excNone)
        if (tResultSumBase* lActivityNode = lNode->GetItemByID(static_cast<int>(lActivity))) {
            if (auto* lList = dynamic_cast<tResultSumList*>(lActivityNode))
                lNode = lList;
            else
                Fail("_WARNINTERNAL_tVMHomeScreen.GetResults: Activity-lResultNode not tResultSumList");
        }
    const int lModule = tEncodedIDsHelper::GetModule(aNodeID);
    if (lModule < 0)
        return false;
    tResultSumBase* lModuleBase = lNode->GetItemByID(lModule);
    if (!lModuleBase)
        return false;
    auto* lModuleNode = dynamic_cast<tResultSumList*>(lModuleBase);
    if (!Check(lModuleNode, "_WARNINTERNAL_tVMHomeScreen.GetResults: Module-lResultNode not tResultSumList"))
        return false;
    const int lLesson = tEncodedIDsHelper::GetLesson(aNodeID);
    // A negative lesson asks for the module as a whole.
    if (lLesson < 0) {
        aModuleResults = lModuleNode;
        return true;
    }
    // The cast turns null into null, so a lesson without results and a node of another type both
    // give false.
    aLessonResults = dynamic_cast<tResultList*>(lModuleNode->GetItemByID(lLesson));
    return aLessonResults != nullptr;
}

// Gives the pass state of a lesson or, for a negative aLessonIndex, of the whole module. A lesson
// can fill the score and a module the completed percentage; what does not apply stays -1, which
// GetPassStateDetails takes as nothing to show.
tPassState tVMHomeScreen::GetPassState(tCourseID aCourseID, const tCourseModule& aModule, int aModuleIndex,
                                       int aLessonIndex, int& aScorePercent, int& aCompletedPercent) const
{
    aScorePercent = aCompletedPercent = -1;
    const std::uint32_t lNodeID = tEncodedIDsHelper::Create(aModule.ExerciseID(), aModuleIndex, aLessonIndex);
    tResultSumList* lModuleResults = nullptr;
    tResultList* lLessonResults = nullptr;
    if (!GetResults(static_cast<std::int64_t>(aCourseID), lNodeID, lModuleResults, lLessonResults))
        return tPassState::pstNotSet;
    if (aLessonIndex >= 0) {
        if (!lLessonResults)
            return tPassState::pstNotSet;
        // A lesson left before its end has answers but no best score yet: nothing is shown rather than 0 %.
        if (lLessonResults->SumQuestionsAnswered() > 0 && lLessonResults->Sums().LessonsCompleted > 0)
            aScorePercent = static_cast<int>(lLessonResults->Sums().ScoreSumBestAttemptCompleted);
        // A failed lesson is shown as in progress, since it can be tried again; accepted counts as
        // passed.
        switch (lLessonResults->PassStatus()) {
        case tPassStatus::pasFailed: return tPassState::pstInProgress;
        case tPassStatus::pasAccepted:
        case tPassStatus::pasPassed: return tPassState::pstPassed;
        default: return tPassState::pstNotSet;
        }
    }
    if (!lModuleResults)
        return tPassState::pstNotSet;
    const bool lAnswered = lModuleResults->SumQuestionsAnswered() > 0;
    if (lAnswered)
        aCompletedPercent = lModuleResults->LessonsCompletedPercent();
    // With one of four lessons passed the value is 25, which gives pstInProgress; 100 gives
    // pstPassed. A module with answers but no passed lesson stays pstNotSet, though its completed
    // percentage has been filled in.
    const int lPassed = lModuleResults->LessonsPassedPercent();
    if (lPassed == 100)
        return tPassState::pstPassed;
    return lAnswered && lPassed > 0 ? tPassState::pstInProgress : tPassState::pstNotSet;
}

// The score is preferred to the completed percentage, and the pass state is used when both are
// negative. Since -1 means absent, a score of 0 is still printed as 0 %.
QString tVMHomeScreen::GetPassStateDetails(bool aLesson, tPassState aPassState, int aScorePercent,
                                           int aCompletedPercent)
{
    if (aScorePercent >= 0)
        return OSFormat("%s: %d %%", Text(text::BestScore), aScorePercent);
    if (aCompletedPercent >= 0)
        return Text(text::LessonsCompletedPercent, aCompletedPercent);
    // Passed, but without a number: a lesson gets a dash in place of its score, a module a plain
    // text.
    if (aPassState == tPassState::pstPassed)
        return aLesson ? OSFormat("%s: -", Text(text::BestScore)) : Text(text::ModulePassed);
    return {};
}

QColor tVMHomeScreen::GetPassStateDetailsColor(tPassState aPassState)
{
    switch (aPassState) {
    case tPassState::pstInProgress: return QColor(0xFF, 0xA5, 0x00);
    case tPassState::pstPassed: return QColor(0x90, 0xEE, 0x90);
    // Matches the empty text and the missing symbol that a state without progress gets.
    default: return Qt::transparent;
    }
}

tVectorSymbolID tVMHomeScreen::GetPassStateSymbol(tPassState aPassState)
{
    switch (aPassState) {
    case tPassState::pstInProgress: return tVectorSymbolID::vsArrowRight;
    case tPassState::pstPassed: return tVectorSymbolID::vsCorrect;
    default: return tVectorSymbolID::vsNone;
    }
}

QImage tVMHomeScreen::CourseImage(const tTrainingModeItem& aTrainingModeItem) const
{
    // Takes the course just if it is already loaded, so that drawing the list does not read whole
    // courses. Until then no assets of its own are passed on.
    const tCoursePtr& lCourse = aTrainingModeItem.LoadedCourse();
    const tCourseID lID = aTrainingModeItem.CourseHeader() ? aTrainingModeItem.CourseHeader()->GetUniqueId() : 0;
    // GetCourseCategory is not const because it may take over the header's category. The list
    // creates its entries as non-const objects, so the cast is well defined for them.
    tTrainingModeItem& lItem = const_cast<tTrainingModeItem&>(aTrainingModeItem);
    return tCourseIconAssets::CourseImage(lID, lItem.GetCourseCategory(), lCourse ? &lCourse->Assets() : nullptr);
}

QString tVMHomeScreen::GetCloudLoginStatus() const
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return Text(text::CloudLogIn);
    // Relies on uaCloudOffline being the highest known value. A higher one is reported and then
    // treated like a user without a cloud login.
    if (lUser->UserAuthentication > tUserAuthentication::uaCloudOffline)
        Fail("_WARNINTERNAL_tVMHomeScreen.GetCloudLoginStatus: unsupported value of UserAuthentication:%d",
             static_cast<int>(lUser->UserAuthentication));
    return IsCloudUser(*lUser) ? lUser->CloudUsername() : Text(text::CloudLogIn);
}

QImage tVMHomeScreen::GetCloudLoginBitmap() const
{
    const tLoginUser* lUser = LoginUser();
    // The default, which covers having no user as well as a user who is not logged in to the
    // cloud.
    QString lID = "AID_CloudLogin_off";
    if (lUser && lUser->UserAuthentication == tUserAuthentication::uaCloudOnline)
        lID = "AID_CloudLogin_on";
    else if (lUser && lUser->UserAuthentication == tUserAuthentication::uaCloudOffline)
        lID = "AID_CloudLogin_offline";
    // Without an asset container the result is a null image.
    return gAssetContainer ? gAssetContainer->GetBitmap(lID) : QImage();
}

} // namespace velkora
