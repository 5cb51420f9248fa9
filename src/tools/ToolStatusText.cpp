#include "tools/ToolStatusText.h"

#include "app/CMainFrame.h"
#include "platform/ui/StringTable.h"

namespace {
// The message pane is the first one of the status bar.
constexpr int MessagePane = 0;
} // namespace

void ShowToolStatusText(int stringId)
{
    if (CMainFrame* frame = TheMainFrame())
        frame->SetPaneText(MessagePane, plat::ui::LoadString(stringId));
}

std::string ToolStatusText()
{
    CMainFrame* frame = TheMainFrame();
    return frame ? frame->GetPaneText(MessagePane) : std::string();
}
