#pragma once

namespace velkora {

/// Fills the hooks through which lower modules reach the screens: the HTML message box and the progress overlay.
/// The program calls it once, after the controls have started; a static library would drop self-registration.
void StartScreens();
/// Empties those hooks again.
void StopScreens();

} // namespace velkora
