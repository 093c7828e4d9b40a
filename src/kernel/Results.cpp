/*
 * Stores the answers given in exercises as results and sends results and user data to the cloud.
 * CheckSaveResults finds the exercises with enough answers, has SaveExerciseResult write a result
 * for each through gResultsLoginUser, and then uploads and notifies if asked to. Statistics and
 * lesson are read from the live exercise, so this must happen before the exercise is reset or
 * given another lesson. An upload is put off while a result upload is running, and gives way to a
 * login that is still pending.
 */
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "exercises/identification/ExcQuestionList.h"
#include "exercises/identification/ExcTonesId.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Notifications.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"

namespace velkora {
namespace {

// How long an upload that meets a running result upload is put off: 1.5 seconds.
constexpr int cUploadRetryMs = 1500;

/// The kinds whose results count each definition that was asked.
constexpr tExerciseSet cToneIdentificationKinds{tExerciseID::excChordId,   tExerciseID::excIntvalId,
                                                tExerciseID::excChordInv,  tExerciseID::excScaleId,
                                                tExerciseID::excChordProg, tExerciseID::excIntvalSing};

/// A definition of the user's own is known by the hash of its tones, kept clear of the predefined ids.
int QuestionItemID(const tDefinedTonesData& aItem)
{
    if (IsPredefinedItemID(aItem.ChordID))
        return aItem.ChordID;
    const auto lHash = static_cast<std::int32_t>(aItem.GetChordVariant(0).GetHashOfTones());
    if (!IsPredefinedItemID(lHash))
        return lHash;
    // If the hash happens to equal a predefined id, its sign is turned: 57 would become -57. Zero
    // has no opposite, so it becomes -1.
    return lHash == 0 ? -1 : -lHash;
}

} // namespace

// An exercise with a lesson counts from its first answer, one without a lesson from its third, so
// two answers to a customized exercise are not saved. aNewResults is cleared first; what the
// caller had in it does not count.
bool tVelKernel::HasNewResults(tExerciseSet aExercises, tExerciseSet& aNewResults) const
{
    aNewResults = {};
    for (const tExerciseID lKind : EnumRange(tExerciseID::excChordId, cLastExerciseID)) {
        const tExcBase* lExercise = aExercises.Contains(lKind) && fExercises ? fExercises->Item(lKind) : nullptr;
        if (!lExercise)
            continue;
        const int lAnswered = lExercise->Stats().QuestionsAnswered();
        if (lAnswered >= 1 && (lExercise->CurrentLesson() || lAnswered > 2))
            aNewResults.Include(lKind);
    }
    return !aNewResults.IsEmpty();
}

bool tVelKernel::CheckSaveResults(bool aUpload, bool aNotify)
{
    return CheckSaveResults(cAllExercises, aUpload, aNotify);
}

// The return value says that there was something to save, not that saving succeeded: lHasNew is
// set before SaveResults runs and keeps its value if a later step fails.
bool tVelKernel::CheckSaveResults(tExerciseSet aExercises, bool aUpload, bool aNotify)
{
    bool lHasNew = false;
    Guarded("tVelKernel.CheckSaveResults: Error saving result", [&] {
        tExerciseSet lNew;
        lHasNew = HasNewResults(aExercises, lNew);
        if (!lHasNew)
            return;
        // Comes before the upload, which is given no result and has to find what was saved here.
        SaveResults(lNew, fInCourseMode);
        if (aUpload)
            UploadResults();
        if (aNotify)
            tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults, true);
    });
    return lHasNew;
}

void tVelKernel::SaveResults(tExerciseSet aExercises, bool aIsCourse)
{
    for (const tExerciseID lKind : EnumRange(tExerciseID::excChordId, cLastExerciseID))
        if (aExercises.Contains(lKind)) {
            // Whether a result belongs to a lesson is decided for each exercise alone.
            bool lIsCourse = aIsCourse;
            SaveExerciseResult(lKind, lIsCourse);
        }
}

// aIsCourse comes back false if the exercise has no lesson, and the result is then stored as a
// customized one. fExercises must exist; sets made by HasNewResults ensure that, since they are
// empty without it.
void tVelKernel::SaveExerciseResult(tExerciseID aExerciseID, bool& aIsCourse)
{
    tExcBase* lExercise = fExercises->Item(aExerciseID);
    tLoginUser* lUser = LoginUser();
    if (!lExercise || !lUser || !gResultsLoginUser)
        return;
    const tDateTime lStart = lExercise->Stats().ExerciseBeginDateTime();
    if (lStart <= 1)
        Fail("_WARNINTERNAL_tVelKernel.SaveResults: Exercise timer not started");
    // A begin below 1 means that the exercise was not timed, and nothing is saved for it.
    if (lStart < 1)
        return;
    // The clock is stopped before Summary is read, so that the result is taken from an exercise at
    // rest.
    lExercise->TimeStop();
    const tCourseLessonPtr lLesson = lExercise->CurrentLesson();
    if (aIsCourse && !lLesson) {
        Fail("_WARNINTERNAL_tVelKernel.SaveResults: IsCourse but CurrentLesson not assigned");
        aIsCourse = false;
    }
    const tExSetupPtr& lSetup = lExercise->ExerciseSetup();
    tResultInfo lResult;
    lResult.InitNewResult(lSetup ? lSetup->ExerciseType() : tExerciseType{}, lExercise->Stats().Summary());
    lResult.SetUserID(lUser->UserID());
    // Records the transposition in use during the exercise. SetMode puts back the one from the
    // settings on the way home, but after the saving. Without a player or profiles, 0 is stored.
    lResult.SetExerciseState(gMidiPlayer ? gMidiPlayer->GetTempo(true) : 0,
                             gProfiles ? gProfiles->SoundTransposition() : 0);
    // Holds for both kinds of result at first; the customized branch below may take it back.
    lResult.SetOption(tResultOption::roDoUpload, gLocalUsers->CloudMode());
    if (aIsCourse) {
        const tCoursePtr& lCourse = ExerciseCourse();
        QString lModuleTitle;
        const tCourseModuleList& lModules = lCourse->GetModuleList(aExerciseID);
        // An index outside the list leaves the module title empty, and the result is still saved
        // with its indices.
        if (lLesson->ModuleIndex() >= 0 && lLesson->ModuleIndex() < lModules.Count())
            lModuleTitle = lModules.Module(lLesson->ModuleIndex())->GetTitle();
        lResult.InitCourseResult(lCourse->Header().GetUniqueId(), lLesson->ModuleIndex(), lLesson->IndexInModule(), -1,
                                 lCourse->Header().GetTitle(), lModuleTitle, lLesson->GetTitle());
        const tCourseCategory lCategory = lUser->CourseMode.SelectedCourse().GetCourseCategory();
        lResult.SetOption(tResultOption::roTeacherAssigned, lCategory == tCourseCategory::ccPersonalAssigned
                                                                || lCategory == tCourseCategory::ccClassAssigned);
    } else {
        lResult.InitCustomizedResult(lSetup ? lSetup->CustomizedPresetTitle() : QString());
        if (!gCloudAllowsCustomizedUpload)
            lResult.SetOption(tResultOption::roDoUpload, false);
    }
    if (cToneIdentificationKinds.Contains(aExerciseID)) {
        auto* lTonesId = dynamic_cast<tExcQuestionList*>(lExercise);
        if (!dynamic_cast<tExcTonesId*>(lExercise))
            Fail("tVelKernel.SaveResults: lExercise not tExcTonesId");
        if (lTonesId && lTonesId->VGQuestionList()) {
            const tDefinedTonesDataList& lItems = lTonesId->VGQuestionList()->DefinedChords();
            // Items are numbered without gaps: definitions asked 4, 0 and 2 times fill items 0 and
            // 1. The count set here therefore has to agree with the test on QuestionCount in the
            // loop.
            lResult.SetQuestionItemCount(lItems.CountItemsWithResults());
            int lIndex = 0;
            for (const tDefinedTonesData& lItem : lItems)
                if (lItem.QuestionCount > 0)
                    lResult.SetQuestionItem(lIndex++, {.ID = QuestionItemID(lItem),
                                                       .Correct = static_cast<std::int16_t>(lItem.TrueCount),
                                                       .Total = static_cast<std::int16_t>(lItem.QuestionCount),
                                                       .Name = lItem.NamePlainText()});
        }
    }
    gResultsLoginUser->SaveResult(lResult);
}

// aUpload runs after the caller has returned, so it must hold by value whatever it needs.
void tVelKernel::RunDelayedUpload(int aMilliseconds, tRefProc aUpload)
{
    // The user may have logged out meanwhile.
    RunDelayed(aMilliseconds, fDelayed, [this, lUpload = std::move(aUpload)] {
        if (gCloudSync && IsUserCloudUser())
            lUpload();
    });
}

// While a login is pending nothing is sent. The results stay saved, and
// DoConnectivityUploadUserChanges finds them through CountResultsToUpload once the login has
// succeeded.
void tVelKernel::UploadResults()
{
    if (!gCloudSync || !IsUserCloudUser() || !IsConnectedToInternet() || fConnectivityGoOnlinePending)
        return;
    if (gCloudSync->IsResultUploadInProgress())
        RunDelayedUpload(cUploadRetryMs,
                         [] { gCloudSync->UploadResultsAsync("tVelKernel.CheckSaveResults: delayed"); });
    else
        gCloudSync->UploadResultsAsync("tVelKernel.CheckSaveResults");
}

// The file is written before the upload, so the local copy is up to date even if the upload is put
// off or cannot run.
void tVelKernel::SaveLoginUser(bool aSaveUser, bool aUpload, bool aShowProgress, const QString& aCaller)
{
    if (aSaveUser && LoginUser())
        LoginUser()->SaveToFile();
    if (aUpload)
        UploadLoginUser(aShowProgress, aCaller);
}

// With a login pending, this tries the login in place of the upload; during an exercise it stays
// pending. Once the login succeeds, DoConnectivityUploadUserChanges comes back here with the mark
// cleared, and the user data goes up. The way home from an exercise ends in this method, which is
// how a postponed login gets its turn.
void tVelKernel::UploadLoginUser(bool aShowProgress, const QString& /*aCaller*/)
{
    if (!gCloudSync || !IsUserCloudUser() || !IsConnectedToInternet())
        return;
    if (fConnectivityGoOnlinePending) {
        DoConnectivityGoOnline();
        return;
    }
    if (gCloudSync->IsResultUploadInProgress())
        RunDelayedUpload(cUploadRetryMs, [aShowProgress] { gCloudSync->UploadLoginUser(false, aShowProgress); });
    else
        gCloudSync->UploadLoginUser(false, aShowProgress);
}

} // namespace velkora
