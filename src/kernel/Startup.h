#pragma once

#include <functional>
#include <memory>

namespace velkora {

class tDownloadFiles;

// The start-up and shutdown of the program's global objects, in a fixed order. The executable runs them:
//
//   ProjectfileBeforeCreate, then it makes the main window and the exercise screen, then ProjectFileAfterCreate;
//   the event loop, unless termination was asked for meanwhile;
//   on close ProjectfileBeforeClose, then the end of the event loop and the widgets, then ProjectfileAfterRun.
//
// The widgets borrow settings, profiles and pictures from the globals, and a manager's destructor notifies its
// exercise, so the globals and the exercises outlive the widgets.

/// Downloads of extra content, such as the complete sound bank.
extern std::unique_ptr<tDownloadFiles> gDownloadFiles;

/// Makes the globals below the kernel, and the kernel last. A step that fails is shown and the others still run, so
/// that the audio, MIDI, profile and player objects always exist, without a device if need be. Always true.
bool ProjectfileBeforeCreate();
/// Loads the settings, the language, the users and the common data, upgrades data files after an update, and logs a
/// user in.
void ProjectFileAfterCreate();
/// Stops what would call back into the globals: messages, cloud requests, downloads, the exercise, the microphone and
/// the player.
void ProjectfileBeforeClose();
/// Frees the globals in order; the first failure ends the freeing and is shown with the step's name.
void ProjectfileAfterRun();

/// Asked for before or during the event loop; `QApplication::quit` does nothing before the loop runs.
bool TerminateRequested();
void RequestTerminate();
void ClearTerminateRequest();

} // namespace velkora
