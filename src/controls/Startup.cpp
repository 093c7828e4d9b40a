/*
 * Sets up what the controls share: theme, scale of the primary screen and staff font style, which
 * stopping resets to none.
 */
#include "controls/Startup.h"

#include "controls/base/ScreenScale.h"
#include "controls/theme/Theme.h"
#include "glyphs/notation/StaffTruetype.h"

#include <QGuiApplication>

namespace velkora {

void StartControls()
{
    ApplyTheme();
    gScreenScale.Init(QGuiApplication::primaryScreen());
    SetStaffTrueTypeStyle(tTTFStyle::ttClassical);
}

void StopControls()
{
    SetStaffTrueTypeStyle(tTTFStyle::ttNone);
}

} // namespace velkora
