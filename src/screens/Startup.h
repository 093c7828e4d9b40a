#pragma once

#include <memory>

namespace velkora {

class tExerciseContentsForm;
class tMainForm;

/// Fills the hooks through which lower modules reach the screens: the HTML message box and the progress overlay.
/// The program calls it once, after the controls have started; a static library would drop self-registration.
void StartScreens();
/// Empties those hooks again.
void StopScreens();

/// Makes the one exercise screen and puts it into the window's exercise layer. Needs the kernel and the instrument
/// artwork. The screen must go before the window and the kernel: its managers tell the kernel's exercises when they go.
std::unique_ptr<tExerciseContentsForm> CreateExerciseScreen(tMainForm& aWindow);

} // namespace velkora
