/*
 * Follows the internet connection and the cloud login, checks for updates, and describes the
 * current state for analytics. When a connection is reported, DoConnectivityChange either uploads
 * at once for a user who was online or starts a login whose completion does the uploading. During
 * an exercise that login is held back by fConnectivityGoOnlinePending, which the upload methods
 * also consult, so an upload request after the exercise resumes it. The descriptions are built
 * from the selected exercise, the user's course mode and the loaded course, and so depend on being
 * asked for before these change.
 */
#include "cloud/analytics/Analytics.h"
#include "cloud/site/UpdateCheck.h"
#include "courses/TextIds.h"
#include "courses/model/CourseLesson.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "kernel/TextIds.h"
#include "users/people/LocalUsers.h"

namespace velkora {
namespace {

struct tExerciseGroupEntry {
    const char* Name;
    tExerciseSet Kinds;
};

using enum tExerciseID;

/// The first group that holds a kind names it.
constexpr std::array cExerciseGroups = {
    tExerciseGroupEntry{"Intervals", {excIntvalId, excIntvalComp, excIntvalSing}},
    tExerciseGroupEntry{"Chords", {excChordId, excChordInv, excChordProg}},
    tExerciseGroupEntry{"Scales", {excScaleId}},
    tExerciseGroupEntry{"Rhythms", {excRhythmImit, excRhythmRead, excRhythmCorr, excRhythmDict}},
    tExerciseGroupEntry{"Melodies", {excMelodyDict, excMelodyRead, excMelodyImit}},
};

// A kind that is in no group gets an empty name.
QString ExerciseGroupName(tExerciseID aKind)
{
    for (const tExerciseGroupEntry& lGroup : cExerciseGroups)
        if (lGroup.Kinds.Contains(aKind))
            return lGroup.Name;
    return {};
}

// Empty when no preset is selected, which lets GetLessonContext leave out the preset part.
QString SelectedPresetName(tLoginUser& aUser, tExerciseID aKind)
{
    const tExSetupPresetPtr lPreset = aUser.CustomExPresets().GetSelected(aKind);
    return lPreset ? lPreset->Title() : QString();
}

} // namespace

bool tVelKernel::IsUserOnline() const
{
    const tLoginUser* lUser = LoginUser();
    return lUser && lUser->UserAuthentication == tUserAuthentication::uaCloudOnline;
}

// True for a cloud account even while it is offline, so this test alone does not say that an
// upload can go through; the upload methods also ask IsConnectedToInternet.
bool tVelKernel::IsUserCloudUser() const
{
    const tLoginUser* lUser = LoginUser();
    return lUser
           && (lUser->UserAuthentication == tUserAuthentication::uaCloudOnline
               || lUser->UserAuthentication == tUserAuthentication::uaCloudOffline);
}

bool tVelKernel::IsConnectedToInternet() const
{
    // Without a watcher the answer is "connected", so that uploads are at least tried.
    return !fConnectivity || fConnectivity->IsConnectedToInternet();
}

// May be called with true repeatedly: an existing watcher and its callback are kept. Without
// gMakeConnectivity no watcher is made, and IsConnectedToInternet then answers true. aStep marks
// how far the body got.
void tVelKernel::SetConnectivityChangeEnabled(bool aEnabled)
{
    const bool lDone = Guarded(omtExceptionInternal, "tVelKernel.SetConnectivityChangeEnabled", [&](int& aStep) {
        if (!aEnabled) {
            aStep = 4;
            fConnectivity.reset();
            aStep = 5;
            return;
        }
        aStep = 1;
        if (!fConnectivity && gMakeConnectivity)
            fConnectivity = gMakeConnectivity();
        aStep = 2;
        // The callback holds a bare this, so the watcher must not outlive the kernel.
        if (fConnectivity && !fConnectivity->OnConnectivityChange)
            fConnectivity->OnConnectivityChange = [this](bool aIsConnected) { DoConnectivityChange(aIsConnected); };
        aStep = 3;
    });
    // A watcher that was left half set up is dropped, not kept without its callback.
    if (!lDone)
        fConnectivity.reset();
}

void tVelKernel::DoConnectivityChange(bool aIsConnected)
{
    if (fInShutdown || !gLocalUsers || !gLocalUsers->CloudMode() || !gCloudSync)
        return;
    if (aIsConnected) {
        // Must be asked before UpdateOnlineStatus, which is handed the new state; afterwards a
        // user who still has to log in would look as if they had been online before.
        const bool lWasOnline = IsUserOnline();
        gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOnline);
        if (lWasOnline)
            DoConnectivityUploadUserChanges();
        else
            DoConnectivityGoOnline();
    } else
        gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
}

// Starts the login or, during an exercise, marks it as pending. Each call that gets past the first
// test sets the mark afresh, so the call that UploadLoginUser makes after the exercise clears it
// and goes on to the login.
void tVelKernel::DoConnectivityGoOnline()
{
    if (!gCloudSync)
        return;
    // Not during an exercise: the login would interrupt it. Leaving the exercise uploads and so goes online.
    fConnectivityGoOnlinePending = InExerciseMode();
    if (fConnectivityGoOnlinePending)
        return;
    // The login may finish after the kernel is gone, so the callback asks the lifetime token taken
    // from fDelayed before it touches any member.
    gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(
                                  tLoginUserSyncType::lstGoOnline,
                                  std::vector<tPostSyncEvent>{[this, lLifetime = tOwner(fDelayed)](bool aSuccess) {
                                      if (lLifetime.IsAlive())
                                          OnConnectivityGoOnlineCompleted(aSuccess);
                                  }}),
                              false, false, "tVelKernel.DoConnectivityGoOnline");
}

// DoConnectivityChange reports the user as online before the login has run, so a failed login has
// to take that back.
void tVelKernel::OnConnectivityGoOnlineCompleted(bool aSuccess)
{
    if (aSuccess)
        DoConnectivityUploadUserChanges();
    else if (gCloudSync)
        gCloudSync->UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
}

// After a login started by DoConnectivityGoOnline the pending mark is clear, so UploadLoginUser
// uploads here and does not start another login. Results that were saved in the meantime follow
// the user data.
void tVelKernel::DoConnectivityUploadUserChanges()
{
    UploadLoginUser(false, "tVelKernel.DoConnectivityUploadUserChanges");
    if (gCloudSync && gCloudSync->CountResultsToUpload() > 0)
        gCloudSync->UploadResultsAsync("tVelKernel.DoConnectivityChange");
}

bool tVelKernel::CheckForUpdatesEnabled()
{
    return tUpdateCheck::CheckForUpdatesEnabled();
}

// -1 means that checking is disabled, 0 that no update is available, and a positive number that
// there are updates.
int tVelKernel::UpdatesAvailable()
{
    return CheckForUpdatesEnabled() ? tUpdateCheck::UpdatesAvailable() : -1;
}

QString tVelKernel::GetCheckForUpdatesStr()
{
    const int lAvailable = UpdatesAvailable();
    if (lAvailable > 0)
        return gProgStr[text::UpdateCheckAvailable];
    if (lAvailable == 0)
        return gProgStr[text::UpdateCheckUpToDate];
    // A disabled check, -1, gives no text, so it is not mistaken for being up to date.
    return {};
}

// An existing check is kept, so repeated calls do not start a second one.
void tVelKernel::CreateUpdateCheck()
{
    const tLoginUser* lUser = LoginUser();
    if (!gUpdateCheck && CheckForUpdatesEnabled() && lUser && lUser->HasOption(tUserOption::uoAutoCheckForUpdates))
        gUpdateCheck = std::make_unique<tUpdateCheck>();
}

// The info is gathered during this call, so callers must report an exercise's end before they
// reset it or change the selection.
void tVelKernel::AppStateChanged(tAppStateChanged aKind)
{
    if (gAnalytics && gAnalytics->Enabled())
        gAnalytics->AppStateChanged(aKind, GetAppStateInfo(aKind));
}

tAppStateInfo tVelKernel::GetAppStateInfo(tAppStateChanged aKind) const
{
    tAppStateInfo lInfo;
    switch (aKind) {
    case tAppStateChanged::ascExerciseSetup:
    case tAppStateChanged::ascExerciseBegin:
    case tAppStateChanged::ascExerciseFinish:
    case tAppStateChanged::ascExerciseEnd: GetAppStateInfoExercise(lInfo, aKind); break;
    case tAppStateChanged::ascSettings: GetAppStateInfoSettings(lInfo); break;
    default: break;
    }
    return lInfo;
}

void tVelKernel::GetAppStateInfoExercise(tAppStateInfo& aInfo, tAppStateChanged aKind) const
{
    // Replaces the whole of aInfo, so anything set in it earlier is lost.
    aInfo = tAppStateInfo::AppStateExerciseDefault();
    tAppStateInfoExercise& lPart = aInfo.Exercise;
    const tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    if (lExercise) {
        lPart.ExerciseTitle = cExerciseShortNames.Name(lExercise->ExerciseID());
        lPart.ExerciseGroup = ExerciseGroupName(lExercise->ExerciseID());
    }
    tLoginUser* lUser = LoginUser();
    // Without a user the source counts as not set, so the other cases can use lUser without a
    // test.
    switch (lUser ? lUser->CourseMode.GetCurrentExSetupSource() : tExSetupSource::ceNotSet) {
    case tExSetupSource::ceNotSet: lPart.Course = "No Activity"; break;
    case tExSetupSource::ceCustomized:
        lPart.Course = "Customized";
        lPart.CourseTitle = "Customized exercise";
        lPart.CourseId = 0;
        lPart.LessonTitle = gProgStr[text::CustomizedExercises];
        lPart.ModuleNumber = -1;
        lPart.LessonNumber = -1;
        if (lExercise) {
            // A customized exercise reports the questions answered so far as asked, whereas a
            // lesson reports its full QuestionCount.
            lPart.QuestionsAsked = lExercise->Stats().QuestionsAnswered();
            lPart.CustomizedPresetName = SelectedPresetName(*lUser, lExercise->ExerciseID());
        }
        break;
    case tExSetupSource::ceCourse: {
        const tCourseState& lState = lUser->CourseMode.SelectedCourse();
        // A loaded standard course goes by its own name; any other course, or none, goes by the
        // name of the selected category.
        lPart.Course = fExerciseCourse && fExerciseCourse->Header().IsStandardCourse()
                           ? cStdCourseNames.Name(fExerciseCourse->Header().GetStdCourseIndexId())
                           : cCourseCategoryNames.Name(lState.GetCourseCategory());
        if (fExerciseCourse) {
            lPart.CourseTitle = fExerciseCourse->Header().GetTitle();
            lPart.CourseId = fExerciseCourse->Header().GetUniqueId();
        }
        // The exercise's own lesson comes first because fCurrentLesson can be ahead of it:
        // ApplySetupFromCourse sets the new lesson and may then call SetMode, which reports the
        // end of the old exercise.
        const tCourseLessonPtr lLesson =
            lExercise && lExercise->CurrentLesson() ? lExercise->CurrentLesson() : fCurrentLesson;
        if (lLesson) {
            lPart.LessonTitle = lLesson->GetTitle();
            // Both indices go out as they are, while GetLessonContext adds 1 to the same values.
            lPart.ModuleNumber = lLesson->ModuleIndex();
            lPart.LessonNumber = lLesson->IndexInModule();
            lPart.QuestionsAsked = lLesson->QuestionCount();
        } else
            lPart.LessonTitle = "No Lesson";
        break;
    }
    }
    // The score is read from the live exercise, which SetMode and LessonFinished reset after they
    // have reported.
    if (lExercise && (aKind == tAppStateChanged::ascExerciseFinish || aKind == tAppStateChanged::ascExerciseEnd)) {
        lPart.Finished = lExercise->Stats().IsLastQuestionAnswered();
        lPart.QuestionsAnswered = lExercise->Stats().QuestionsAnswered();
        lPart.TotalScore = Round(lExercise->Stats().TotalScore());
    }
}

// Anything other than Bluetooth compensation is reported as built-in output, and anything other
// than active clapping as the microphone.
void tVelKernel::GetAppStateInfoSettings(tAppStateInfo& aInfo) const
{
    aInfo = tAppStateInfo::AppStateSettings(
        {.Output = GetLatencyCompensateType() == tLatencyCompensateType::lctBluetooth ? "Bluetooth" : "Builtin",
         .Instrument = IsClapControlActive() ? "Rhythm Tapping" : "Mic",
         .Latency = GetLatencyCompensate(),
         .InputLatency = gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipNotSet)});
}

// Builds a short label of the exercise and where its setup comes from, empty without an exercise
// or a user. For a kind with ordinal 3 and a customized preset named Warmup it gives
// Ex3_CustmEx_P_Warmup.
QString tVelKernel::GetLessonContext() const
{
    const tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    tLoginUser* lUser = LoginUser();
    if (!lExercise || !lUser)
        return {};
    QString lText = "Ex" + QString::number(Ordinal(lExercise->ExerciseID()));
    switch (lUser->CourseMode.GetCurrentExSetupSource()) {
    case tExSetupSource::ceNotSet: lText += "_NotSet"; break;
    case tExSetupSource::ceCustomized: {
        lText += "_CustmEx";
        if (const QString lPreset = SelectedPresetName(*lUser, lExercise->ExerciseID()); !lPreset.isEmpty())
            lText += "_P_" + lPreset;
        break;
    }
    case tExSetupSource::ceCourse:
        if (!fCurrentLesson) {
            lText += "_NoLesson";
            break;
        }
        {
            const tCoursePositionID& lPosition = fCurrentLesson->StandardPosition();
            // A lesson can have a standard position although the loaded course is not a standard
            // one; the label then holds both parts. Without a standard position, module index 0
            // and lesson index 4 give _Custm_1.5 alone.
            const bool lCourseHasPosition = fExerciseCourse && fExerciseCourse->Header().IsStandardCourse();
            if (lPosition.IsStandardCourse())
                lText += '_' + lPosition.PrintStr();
            if (!lPosition.IsStandardCourse() || !lCourseHasPosition)
                lText +=
                    OSFormat("_Custm_%d.%d", fCurrentLesson->ModuleIndex() + 1, fCurrentLesson->IndexInModule() + 1);
        }
        break;
    }
    return lText;
}

} // namespace velkora
