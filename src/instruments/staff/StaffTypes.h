#pragma once

#include <cstdint>
#include <functional>

namespace velkora {

class tNotePosition;

/// How much of the layout is out of date. A lower level is more work.
enum class tCalcNeeded : std::uint8_t { cnAll, cnSizeChange, cnNoteChange, cnInputCursor, cnNone };

/// Which pointer the staff shows.
enum class tMouseCursorMode : std::uint8_t {
    mcmNotSet,
    mcmNone,
    mcmInitialize,
    mcmDefault,
    mcmInputCursor,
    mcmSelectNote,
    mcmInsertNote,
    mcmChangeNote
};

/// Which sub-bar handle the pointer holds.
enum class tIsSubBarMouseDownMode : std::uint8_t { smdOff, smdStartBar, smdEndBar };

/// The tool that is chosen on the note toolbar.
enum class tNoteToolbarState : std::uint8_t { ntsNormal, ntsNoNote, ntsRest, ntsTie, ntsEraser, ntsPlayCursor };

/// The zoom is in percent.
using tStaffZoomChangedEvent = std::function<void(double aZoom)>;
/// In logical units: how far down the toolbar may float, or -1 when the score fills the staff; and the room that the
/// scroll bar takes.
using tFitFloatingBarProc = std::function<void(int aPosition, int aRightMargin)>;
using tOnSubBarPositionChangedEvent = std::function<void(const tNotePosition& aPosition)>;

} // namespace velkora
