/*
 * Switches between the home screen and the exercises and gives the chosen exercise its setup, from
 * a customized preset or a course lesson. SetMode leads: it leaves the old exercise, saves results
 * on the way home, selects the new index, and then applies the preset or loads the course and
 * calls ApplySetupFromCourse. The course steps may call SetMode again, with aApplySetup false so
 * that no second setup starts, which is why the selection is read again from fExercises after
 * them. fInCourseMode, fExerciseCourse and fCurrentLesson carry the course state between these
 * calls.
 */
#include "courses/TextIds.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QWidget>

namespace velkora {
namespace {

// The cases cover the known sources, so the lines after the switch are for a number outside them.
tAppStateChanged SetupSourceAppState(tExSetupSource aSource)
{
    switch (aSource) {
    case tExSetupSource::ceNotSet: return tAppStateChanged::ascNotSet;
    case tExSetupSource::ceCustomized: return tAppStateChanged::ascExerciseSetup;
    case tExSetupSource::ceCourse: return tAppStateChanged::ascExerciseBegin;
    }
    Fail("_WARNINTERNAL_tVelKernel.SetMode: unsupported value of ExSetupSource:%s", Ordinal(aSource));
    return tAppStateChanged::ascNotSet;
}

tExSetupSource CurrentSetupSource()
{
    const tLoginUser* lUser = LoginUser();
    return lUser ? lUser->CourseMode.GetCurrentExSetupSource() : tExSetupSource::ceNotSet;
}

} // namespace

// Index 0 is the home screen, and higher ones are exercises. Selecting the current index again
// clears the update counter and does nothing else, so it does not reapply a setup. aActivate
// counts when the exercise is shown directly, without an intro or setup page before it.
void tVelKernel::SetMode(int aIndex, bool aApplySetup, bool aActivate)
{
    fUpdateGuiFromExSetupCount = 0;
    if (!fExercises || aIndex == fExercises->SelectedIndex())
        return;
    const int lOld = fExercises->SelectedIndex();
    fIsChangingExercise = true;
    Guarded([&] { return OSFormat("tVelKernel.SetMode: from %d to %d", lOld, aIndex); },
            [&] {
                // Sent while the old exercise is still selected and has its statistics, which
                // GetAppStateInfoExercise reads.
                if (lOld > 0)
                    AppStateChanged(tAppStateChanged::ascExerciseEnd);
                if (lOld >= 0 && gMidiPlayer)
                    gMidiPlayer->ClearAll(true, true);
                // Even a direct change from one exercise to another passes through 0, so the old
                // one is deselected before the steps below.
                fExercises->SetSelectedIndex(0);
                if (aIndex == 0) {
                    // Saving goes first: the reset below would take the answers, the transposition
                    // is stored with the result, and fInCourseMode decides whether the result
                    // belongs to a lesson.
                    if (lOld > 0)
                        CheckSaveResults(true, true);
                    fExercises->ResetExercises();
                    if (gProfiles && gSettings && gProfiles->SoundTransposition() != gSettings->D.TransposingInstrument)
                        gProfiles->SetSoundTransposition(gSettings->D.TransposingInstrument);
                    if (fInCourseMode) {
                        fInCourseMode = false;
                        ExerciseCourseClear();
                        if (tLoginUser* lUser = LoginUser())
                            lUser->CourseMode.SetExSetupSourceBoth(tExSetupSource::ceCourse);
                    }
                    // Home takes no setup, whatever the caller asked for.
                    aApplySetup = false;
                    // The selection is already 0 here, so a login that was postponed during the
                    // exercise can go ahead.
                    if (lOld > 0)
                        UploadLoginUser(false, "tVelKernel.SetMode");
                }
                fExercises->SetSelectedIndex(aIndex);
                tExcBase* lSelected = fExercises->Selected();
                Fire(fOnCtrlSettingsVisibleChanged);
                if (fExerciseScreen) {
                    const bool lUndo = lSelected && lSelected->GetExerciseProperty(tExerciseProperty::epCanUndo);
                    fExerciseScreen->PlayTonicAction().setVisible(
                        lSelected && lSelected->GetExerciseProperty(tExerciseProperty::epCanPlayTonic));
                    fExerciseScreen->UndoAction().setVisible(lUndo);
                    fExerciseScreen->UndoAction().setEnabled(lUndo);
                }
                if (fExercises->SelectedIndex() == 0) {
                    if (fHomeScreen && LoginUser())
                        fHomeScreen->RefreshContents(false, false);
                } else if (lOld == 0) {
                    // Runs on the way from home; a change between two exercises keeps the screen
                    // that was prepared.
                    if (OnPrepareExerciseScreen)
                        OnPrepareExerciseScreen();
                    else
                        Fail("_WARNINTERNAL_tVelKernel.SetMode: OnPrepareExerciseScreen not assigned");
                }
                if (aApplySetup) {
                    // Also when another kind was still selected: the new one has no setup of its own yet.
                    if (CurrentSetupSource() == tExSetupSource::ceCustomized) {
                        if (tExcBase* lExercise = fExercises->Selected()) {
                            lExercise->ResetExercise();
                            ApplySelectedExSetupPreset();
                        } else
                            Fail("_WARNINTERNAL_tVelKernel.SetMode: Exercises.Selected not assigned");
                    }
                    if (CurrentSetupSource() == tExSetupSource::ceCourse && !fInCourseMode) {
                        // Set before the course can select another exercise, because a nested
                        // SetMode(0) looks at this flag to clear the course again. A failed load
                        // takes it back.
                        fInCourseMode = true;
                        if (ExerciseCourseLoadSelected()) {
                            // May select another kind by a nested selection.
                            SetEnabledExercisesFromCourse();
                            fExercises->ResetExercises();
                        } else {
                            fInCourseMode = false;
                            OSShowMessage(omtAlert, "tVelKernel.SetMode: Error loading workbook");
                        }
                    }
                    // Nested selections may have changed it.
                    if (fInCourseMode && fExercises->Selected()) {
                        Guarded("tVelKernel.SetMode: Error updating exercise with lesson", [&] {
                            // The order matters: the course is given the kind, the user's course
                            // state takes it from there, and ApplySetupFromCourse looks up the
                            // lesson through that state.
                            ExerciseCourse()->SetActiveExerciseID(fExercises->SelectedExID());
                            if (tLoginUser* lUser = LoginUser())
                                lUser->CourseMode.SetExerciseID(ExerciseCourse()->ActiveExerciseID());
                            ApplySetupFromCourse(false);
                        });
                        // Paused, since the lesson intro is shown next.
                        fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
                    }
                    // The counter tells whether a step above has already updated the controls.
                    // ApplySelectedExSetupPreset raises it from 0 to 1, so a customized setup is
                    // not updated twice. In course mode a lesson with a setup is needed as well.
                    if (fUpdateGuiFromExSetupCount == 0 && fExercises->Selected()
                        && (!fInCourseMode || (fCurrentLesson && fCurrentLesson->ExSetup())))
                        UpdateGuiFromExSetup();
                }
                if (!OnShowExerciseScreen) {
                    Fail("_WARNINTERNAL_tVelKernel.SetMode: OnShowExerciseScreen not assigned");
                } else if (fExercises->SelectedIndex() > 0) {
                    // A lesson opens with its intro. A customized exercise opens with its setup
                    // page when it is reached from home or a setup was applied. In the other cases
                    // the exercise itself is shown and may start at once.
                    if (aApplySetup && fInCourseMode)
                        OnShowExerciseScreen(tExerciseScreenState::essShowWLessonIntro);
                    else if ((lOld == 0 || aApplySetup) && CurrentSetupSource() == tExSetupSource::ceCustomized)
                        OnShowExerciseScreen(tExerciseScreenState::essShowWExerciseSetup);
                    else {
                        OnShowExerciseScreen(tExerciseScreenState::essShow);
                        if (fExercises->Selected() && aActivate)
                            fExercises->SetSelectedState(tExerciseState::esSelectedActive);
                    }
                } else {
                    if (fHomeScreen)
                        fHomeScreen->SetVisible(true);
                    OnShowExerciseScreen(tExerciseScreenState::essHide);
                }
            });
    // Reported last, so that analytics finds the new exercise with its setup and lesson in place.
    if (aIndex > 0)
        AppStateChanged(SetupSourceAppState(CurrentSetupSource()));
    fIsChangingExercise = false;
}

// Also takes the lessons away from the exercises, so their results must be saved before;
// SaveExerciseResult would find no lesson afterwards.
void tVelKernel::ExerciseCourseClear()
{
    fCurrentLesson.reset();
    fExerciseCourse.reset();
    if (fExercises)
        fExercises->ClearLessons();
}

bool tVelKernel::ExerciseCourseIsValid() const
{
    return fExerciseCourse && !fExerciseCourse->IsEmpty();
}

// The old course is dropped before the new one is taken, so a null aCourse leaves none loaded and
// gives false. Do not pass fExerciseCourse itself: it would be emptied before it is copied.
bool tVelKernel::ExerciseCourseLoad(const tCoursePtr& aCourse)
{
    bool lLoaded = false;
    Guarded("tVelKernel.ExerciseCourseLoad", [&] {
        ExerciseCourseClear();
        fExerciseCourse = aCourse;
        lLoaded = fExerciseCourse != nullptr;
    });
    return lLoaded;
}

// Without a cache the present course stays; if the cache returns null, it is cleared.
bool tVelKernel::ExerciseCourseLoad(const QString& aPath, tCourseCategory aCategory)
{
    bool lLoaded = false;
    Guarded("tVelKernel.ExerciseCourseLoad", [&] {
        // The cache shows its own message for a course that it cannot read.
        lLoaded = gCourseCache && ExerciseCourseLoad(gCourseCache->GetCourse(aPath, aCategory));
    });
    return lLoaded;
}

// Falls back to the default course when the user has no valid selection or it does not load. A
// course that loads but is empty gets no such second try: it is cleared and the result is false.
bool tVelKernel::ExerciseCourseLoadSelected()
{
    bool lLoaded = false;
    if (const tLoginUser* lUser = LoginUser(); lUser && lUser->CourseMode.Count() > 0) {
        const tCourseState& lState = lUser->CourseMode.SelectedCourse();
        if (lState.GetIsValid())
            lLoaded = ExerciseCourseLoad(lState.GetCoursePath(), lState.GetCourseCategory());
    }
    if (!lLoaded)
        lLoaded = ExerciseCourseLoadDefault();
    const bool lResult = lLoaded && ExerciseCourseIsValid();
    if (!lResult)
        ExerciseCourseClear();
    return lResult;
}

bool tVelKernel::ExerciseCourseLoadDefault()
{
    const tStdCourseIndexId lIndex = tStandardCourses::GetDefaultCourseIndex();
    const QString lPath = tStandardCourses::GetCoursePathBestMatch(lIndex);
    if (lPath.isEmpty() || !ExerciseCourseLoad(lPath, tStandardCourses::CourseCategory(lIndex)))
        return false;
    // Changed after the load has succeeded, so a default course that cannot be loaded leaves the
    // user's selection as it was.
    if (tLoginUser* lUser = LoginUser())
        lUser->CourseMode.SetSelectedCourseDefault();
    return true;
}

// Loads the selected course on first use. If that fails it returns an empty tCourse, so callers
// can use the result without a null test. The reference is to a member that later loads and clears
// change, so code that goes on to select exercises should take a copy.
const tCoursePtr& tVelKernel::ExerciseCourse()
{
    if (!fExerciseCourse)
        ExerciseCourseLoadSelected();
    if (fExerciseCourse)
        return fExerciseCourse;
    Fail("_WARNINTERNAL_tVelKernel.GetExerciseCourse: ExerciseCourse not assigned");
    if (!fExerciseCourseAssert)
        fExerciseCourseAssert = std::make_shared<tCourse>();
    return fExerciseCourseAssert;
}

// Asks the cache for the header alone; the text is empty without a cache or a header.
QString tVelKernel::GetCourseDescriptionFreeText(const QString& aCoursePath, tCourseCategory aCategory)
{
    if (!gCourseCache)
        return {};
    const tCourseHeaderPtr lHeader = gCourseCache->GetHeader(aCoursePath, aCategory);
    return lHeader ? lHeader->Description() : QString();
}

void tVelKernel::ApplySetupFromCourse(bool aExampleMode)
{
    tLoginUser* lUser = LoginUser();
    const tCoursePtr lCourse = ExerciseCourse();
    fCurrentLesson = lUser ? lUser->CourseMode.GetSelectedLesson(*lCourse, fExercises->SelectedExID()) : nullptr;
    // The local pointer keeps the lesson alive and unchanged while SetMode and CheckSaveResults
    // run; fCurrentLesson is set from it again afterwards.
    const tCourseLessonPtr lLesson = fCurrentLesson;
    const bool lHasSetup = lLesson && lLesson->ExSetup();
    if (lHasSetup && fExercises) {
        const tExerciseID lKind = lLesson->GetExerciseID();
        // With aApplySetup false the nested call selects the kind without coming back to this
        // method.
        if (lKind != fExercises->SelectedExID())
            SetMode(Ordinal(lKind), false, false);
        if (tExcBase* lExercise = fExercises->Item(lKind)) {
            // A different setup goes only to an exercise that was reset; the answers given to the lesson that it
            // leaves stay as that lesson's result, as on the way home.
            if (lExercise->CurrentLesson() != lLesson) {
                CheckSaveResults(tExerciseSet{lKind}, true, true);
                lExercise->ResetExercise();
            }
            lExercise->SetExampleMode(aExampleMode, "tVelKernel.ApplySetupFromCourse");
            lExercise->SetLesson(lLesson);
        }
        fCurrentLesson = lLesson;
        // An example leaves the controls as they are.
        if (!aExampleMode)
            UpdateGuiFromExSetup();
    }
    // Without a setup the main layout is hidden, and OnLessonChanged is still sent, possibly with
    // a null lesson.
    if (fExerciseScreen)
        fExerciseScreen->LayoutMain().setVisible(lHasSetup);
    Fire(OnLessonChanged, lLesson);
}

// Returns true when the selected kind can stay. Otherwise it selects the first kind that has
// modules and returns false. If no kind has any, lFirst stays 0 and SetMode goes home, which also
// ends course mode.
bool tVelKernel::SetEnabledExercisesFromCourse()
{
    const tCoursePtr lCourse = ExerciseCourse();
    if (lCourse->GetOrganizeType() != tCourseOrganizeType::ttOrganizeByExercise
        || !lCourse->GetModuleList(fExercises->SelectedExID()).IsEmpty())
        return true;
    int lFirst = 0;
    for (const tExerciseID lKind : EnumRange(tExerciseID::excChordId, cLastExerciseID))
        if (!lCourse->GetModuleList(lKind).IsEmpty()) {
            lFirst = Ordinal(lKind);
            break;
        }
    SetMode(lFirst, false, true);
    return false;
}

void tVelKernel::ApplySelectedExSetupPreset()
{
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        Fail("tVelKernel.ApplySelectedExSetupPreset: gLocalUsers.LoginUser.CustomExPresets not assigned");
    if (fExercises && fExercises->Selected()) {
        const tExerciseID lKind = fExercises->SelectedExID();
        lUser->CustomExPresets().SetActiveExerciseID(lKind);
        fExercises->Selected()->SetCustomExSetup(lUser->CustomExPresets().GetSelectedExSetup(lKind));
    }
    UpdateGuiFromExSetup();
    // A lesson without a setup may have hidden the layout, so it is shown again. The empty lesson
    // tells listeners that no course lesson applies.
    if (fExerciseScreen)
        fExerciseScreen->LayoutMain().setVisible(true);
    Fire(OnLessonChanged, tCourseLessonPtr());
}

// The count goes up even when no exercise is selected, so SetMode does not try a second time.
void tVelKernel::UpdateGuiFromExSetup()
{
    ++fUpdateGuiFromExSetupCount;
    tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    if (!lExercise) {
        Fail("_WARNINTERNAL_tVelKernel.UpdateGuiFromExSetup: Exercises.Selected not assigned");
        return;
    }
    lExercise->UpdateGuiFromExSetup();
    Fire(OnCtrlSettingsEnabledCheckedChanged, lExercise->ControlSettings());
}

// A call before the last question is answered silences the player and ends there. Otherwise the
// order matters: analytics, saving and the finish screen all need the statistics, so the reset
// comes last.
void tVelKernel::LessonFinished()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    if (!lExercise || !lExercise->Stats().IsLastQuestionAnswered())
        return;
    AppStateChanged(tAppStateChanged::ascExerciseFinish);
    fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
    CheckSaveResults(true, true);
    // Saving may run the event loop: ask again which exercise it is.
    lExercise = fExercises->Selected();
    if (!lExercise)
        return;
    if (!OnShowLessonFinish)
        Fail("tVelKernel.LessonFinished: OnShowLessonFinish not assigned");
    OnShowLessonFinish(lExercise->Stats());
    lExercise->ResetExercise();
}

// Keeps the handler for SetMode and gives it to the settings of each exercise that exists at this
// moment, so it has to be called after fExercises has been filled.
void tVelKernel::SetOnCtrlSettingsVisibleChanged(tNotifyEvent aEvent)
{
    fOnCtrlSettingsVisibleChanged = aEvent;
    for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
        if (tExcBase* lExercise = fExercises->GetItem(lIndex))
            lExercise->ControlSettings().OnCtrlSettingsVisibleChanged = aEvent;
}

} // namespace velkora
