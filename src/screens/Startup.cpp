/*
 * Fills the hooks of the message, progress and main window modules with small lambdas that make or
 * show the concrete screens, so that those modules can open them without knowing their classes.
 * Screens that live inside the window are given a host widget and return their frame, while the
 * others return nothing. The login user, the kernel and the tone library are looked up when a hook
 * runs, not when it is stored, so they may change in between. StopScreens empties the same hooks,
 * and CreateExerciseScreen builds the exercise screen directly, with its caller as owner.
 */
#include "screens/Startup.h"

#include "foundation/files/Paths.h"
#include "foundation/messages/Progress.h"
#include "kernel/Kernel.h"
#include "library/database/SQLiteScoreLib.h"
#include "screens/cloud/AssignmentManagerFrame.h"
#include "screens/cloud/CloudCourseList.h"
#include "screens/courseeditor/CourseEditorForm.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "screens/main/MainForm.h"
#include "screens/messagebox/CustomMessageBoxFrame.h"
#include "screens/micwizard/MicTuningFrame.h"
#include "screens/options/ExerciseSettingsFrame.h"
#include "screens/preferences/PreferencesFrame.h"
#include "screens/progress/ProgressFrame.h"
#include "screens/results/ResultsFrame.h"
#include "screens/usersresults/UsersResultsFrame.h"
#include "setup/tones/ToneLibrary.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

namespace velkora {

void StartScreens()
{
    gShowCustomMessageBoxHtml = &tCustomMessageBoxFrame::ShowCustomMessageBoxHtml;
    gShowCustomMessageBoxHtmlCloseIfShown = &tCustomMessageBoxFrame::CloseIfShown;
    // Both progress hooks give the same overlay. This one resets its texts first, so it suits the
    // start of a task; asking for it halfway would discard the texts set so far.
    gGetProgressGUI = [] {
        tProgressFrame& lFrame = tProgressFrame::Instance();
        lFrame.ResetTexts();
        return static_cast<iProgressGUI*>(&lFrame);
    };
    // Leaves the texts alone, for a caller that goes on with an overlay already set up.
    gGetProgressGUINoReset = [] { return static_cast<iProgressGUI*>(&tProgressFrame::Instance()); };
    tMainForm::Screens().HomeScreen = [](QWidget& aHost) -> QWidget* {
        // The options model applies the exercise's settings whenever one starts, also while the panel is closed, so
        // it is made with the window.
        tExerciseSettingsFrame::StartModel(aHost);
        auto* lHome = new tHomeScreenFrame(&aHost);
        // The buttons that open the window's other screens; the teacher's tiles check the teacher themselves.
        lHome->OnSettingsClick = [] { tMainForm::Instance()->ShowPreferencesOnClick(); };
        lHome->OnUsersResultsClick = [] { tMainForm::Instance()->ShowUsersResultsOnClick(); };
        lHome->OnAssignmentsClick = [] { tMainForm::Instance()->ShowAssignmentManagerOnClick(); };
        lHome->OnCourseEditorClick = [] { tMainForm::Instance()->ShowCourseEditorOnClick(); };
        lHome->OnMusicLibraryClick = [] { tMainForm::Instance()->ShowMusicLibraryOnClick(); };
        return lHome;
    };
    tMainForm::Screens().ExerciseSetup = [](QWidget& aHost, bool aNewExercise) -> iHostedFrame* {
        tLoginUser* lUser = LoginUser();
        // Without a login user the frame opens with null in place of the presets.
        tExSetupMainFrame& lFrame = tExSetupMainFrame::CreateShow(
            aHost, aNewExercise ? tExSetupShowMode::exmCustomNew : tExSetupShowMode::exmCustomView,
            lUser ? &lUser->CustomExPresets() : nullptr, nullptr, [] {
                // The presets belong to the login user, so saving them means saving that user.
                // Once the kernel is gone the callback does nothing.
                if (gVelKernel)
                    gVelKernel->SaveLoginUser(true, false, false, "tMainForm.DoSavePresets");
            });
        lFrame.SetMinimizeHeight(true);
        return &lFrame;
    };
    tMainForm::Screens().CloudCourseList = [] {
        // This hook gets no host, so the list goes into the window's central widget. It opens here
        // to manage courses; the assignment manager opens the same list in its other mode, to pick
        // one.
        tMainForm& lWindow = *tMainForm::Instance();
        tCloudCourseList::CreateShow(*lWindow.centralWidget(), tCloudCourseListMode::clmManage, lWindow.WindowAction());
    };
    tMainForm::Screens().ExerciseOptions = [](QWidget& aHost) -> iHostedFrame* {
        return &tExerciseSettingsFrame::CreateShow(aHost);
    };
    tMainForm::Screens().Preferences = [](QWidget& aHost, int aPage) -> iHostedFrame* {
        return &tPreferencesFrame::CreateShow(aHost, aPage);
    };
    tMainForm::Screens().LessonIntro = [](QWidget& aHost, bool aIsDropDown) -> iHostedFrame* {
        return &tLessonIntroFrame::CreateShow(aHost, aIsDropDown);
    };
    tMainForm::Screens().Results = [](QWidget& aHost, const tShowSpecificUserResults* aUser) -> iHostedFrame* {
        return &tResultsFrame::CreateShow(aHost, aUser);
    };
    tMainForm::Screens().UsersResults = [](QWidget& aHost) -> iHostedFrame* {
        tUsersResultsFrame& lFrame = tUsersResultsFrame::CreateShow(aHost, tMainForm::Instance()->WindowAction());
        // Showing the results of one user is left to the main window, so the frame with the list
        // of users needs no link to the results screen.
        lFrame.ShowUserDataEvent = [](const tShowSpecificUserResults& aRequest) {
            tMainForm::Instance()->ShowResults(true, &aRequest);
        };
        return &lFrame;
    };
    tMainForm::Screens().UsersResultsReport = [] {
        // Acts only on a frame that exists already; a report request without one is dropped and
        // makes no frame.
        if (tUsersResultsFrame* lFrame = tUsersResultsFrame::Instance())
            lFrame->SkinButton_ReportClick();
    };
    tMainForm::Screens().MusicLibrary = [] {
        // Without a tone library the request ends silently. A missing kernel is no obstacle: the
        // form then opens with a null score library.
        if (!gToneLibrary)
            return;
        tToneLibraryForm::CreateShowMusicLibrary(gVelKernel ? &gVelKernel->ScoreLibrary() : nullptr, *gToneLibrary,
                                                 tMainForm::Instance()->WindowAction());
        // Tested after the form's call has returned, so the file is written only when the library
        // counts as changed by then.
        if (gToneLibrary->IsChanged())
            gToneLibrary->SaveToFile(gPath.GetChordFile());
    };
    tMainForm::Screens().AssignmentManager = [](QWidget& aHost) -> iHostedFrame* {
        return &tAssignmentManagerFrame::CreateShow(aHost, tMainForm::Instance()->WindowAction());
    };
    tMainForm::Screens().CourseEditor = [] {
        tLoginUser* lUser = LoginUser();
        tCourseEditorForm::CreateShow(tMainForm::Instance(), tMainForm::Instance()->WindowAction(),
                                      lUser ? &lUser->CustomExPresets() : nullptr);
    };
    tMainForm::Screens().MicWizard = [](QWidget& aHost, bool aPercussive, bool aSetActiveWhenClosed,
                                        tMicWizardConfigMode aMode) -> iHostedFrame* {
        return &tMicTuningFrame::CreateShow(aHost, aPercussive, aSetActiveWhenClosed, aMode,
                                            tMainForm::Instance()->WindowAction());
    };
}

void StopScreens()
{
    gShowCustomMessageBoxHtml = {};
    gShowCustomMessageBoxHtmlCloseIfShown = {};
    gGetProgressGUI = {};
    gGetProgressGUINoReset = {};
    // One assignment empties the whole set, so a new hook under Screens() needs no line here,
    // whereas a new separate global does.
    tMainForm::Screens() = {};
    // Comes after the hooks are emptied, so the music library hook can no longer make the form
    // again once it is released.
    tToneLibraryForm::Release();
}

std::unique_ptr<tExerciseContentsForm> CreateExerciseScreen(tMainForm& aWindow)
{
    auto lScreen = std::make_unique<tExerciseContentsForm>(gVelKernel->Exercises());
    // The window receives only the address of a widget inside the screen. The returned pointer is
    // the owner, so dropping it destroys what the window shows.
    aWindow.SetExerciseScreen(&lScreen->LayoutMain());
    return lScreen;
}

} // namespace velkora
