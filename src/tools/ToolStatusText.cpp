#include "tools/ToolStatusText.h"

#include "platform/ui/StringTable.h"
#include "tools/ToolWindowHost.h"

void ShowToolStatusText(int stringId)
{
    ToolWindowHost::Get().SetStatusText(plat::ui::LoadString(stringId));
}

std::string ToolStatusText()
{
    return ToolWindowHost::Get().StatusText();
}
