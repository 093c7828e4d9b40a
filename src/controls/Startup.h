#pragma once

namespace velkora {

/// Fills `gScreenScale` and creates the shared notation renderer in the classic style.
/// Call it once the application object exists and before any control is painted.
void StartControls();
void StopControls();

} // namespace velkora
