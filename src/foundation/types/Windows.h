#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Events.h"

#include <cstdint>

namespace velkora {

/// The screens of the main window.
enum class tWindowShowing : std::uint8_t {
    wsNone,
    wsBackground,
    wsHome,
    wsResults,
    wsPreferences,
    wsExercise,
    wsLessonIntro,
    wsLessonFinish,
    wsExerciseSetup,
    wsExerciseOptions,
    wsMicrophoneWizard,
    wsStudentResults,
    wsAssignmentManager,
    wsRateApp,
    wsCloudLogin,
    wsCloudLoginInfo,
    wsCourseDescription,
    wsWorkbookEditor,
    wsWorkbookImport,
    wsMusicLibrary,
    wsMusicLibChord,
    wsMusicLibChordInversion,
    wsMusicLibChordProgression,
    wsMusicLibScale,
    wsMusicXmlImport,
    wsScoreViewer,
    wsScoreEditor,
    wsCloudfileManager,
    wsExportBackup,
    wsImportBackup,
    wsTeacherView,
    wsNormalView,
    wsChooseLesson,
    wsChooseActivity,
    wsHelpOverlay
};
using tWindowsShowing = tEnumSet<tWindowShowing>;

/// As analytics and the context of a report name them.
inline constexpr auto cWindowShortNames = EnumNames<tWindowShowing>(
    "None", "Background", "Home", "Results", "Preferences", "Exercise", "LessonIntro", "LessonFinish", "ExerciseSetup",
    "ExerciseOptions", "MicWizard", "StudentResults", "AssignmentMngr", "RateApp", "CloudLogin", "CloudLoginInfo",
    "CourseInfo", "WorkbookEditor", "WorkbookImport", "MusicLibrary", "MusicLibChord", "MusicLibChordInv",
    "MusicLibChordProg", "MusicLibScale", "MusicXmlImport", "ScoreViewer", "ScoreEditor", "CloudfileMngr",
    "ExportBackup", "ImportBackup", "TeacherView", "NormalView", "ChooseLesson", "ChooseActivity", "Help");

/// How a screen is hosted.
enum class tWindowShowingCategory : std::uint8_t {
    wscNone,
    wscMain,
    wscModal,
    wscPopup,
    wscPopup2,
    wscHome,
    wscOverlay,
    wscCurrent
};

/// What to do besides showing a screen.
enum class tWindowShowingAction : std::uint8_t { wsaNone, wsaEvent, wsaRefreshContents, wsaCloudLogin };

/// Asks the main window to show or hide a screen.
using tShowWindowAction =
    std::function<void(tWindowShowing aWindow, bool aShow, tWindowShowingAction aAction, const tNotifyEvent& aEvent)>;

} // namespace velkora
