#include "screens/Startup.h"

#include "foundation/messages/Progress.h"
#include "screens/messagebox/CustomMessageBoxFrame.h"
#include "screens/progress/ProgressFrame.h"

namespace velkora {

void StartScreens()
{
    gShowCustomMessageBoxHtml = &tCustomMessageBoxFrame::ShowCustomMessageBoxHtml;
    gShowCustomMessageBoxHtmlCloseIfShown = &tCustomMessageBoxFrame::CloseIfShown;
    gGetProgressGUI = [] {
        tProgressFrame& lFrame = tProgressFrame::Instance();
        lFrame.ResetTexts();
        return static_cast<iProgressGUI*>(&lFrame);
    };
    gGetProgressGUINoReset = [] { return static_cast<iProgressGUI*>(&tProgressFrame::Instance()); };
}

void StopScreens()
{
    gShowCustomMessageBoxHtml = {};
    gShowCustomMessageBoxHtmlCloseIfShown = {};
    gGetProgressGUI = {};
    gGetProgressGUINoReset = {};
}

} // namespace velkora
