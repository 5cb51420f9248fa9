// The view's side of the effect sheet: the contour and 3-D rotation commands that show it, and
// letting go of its frame.

#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "view/SView.h"

#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

namespace {

} // namespace

// Contour starts no tool of its own: the selection tool is selected first, then the sheet opens on
// its page.
void SView::OnToolsContour()
{
    ViewTools::Select(this, nullptr, tool::Selection, true);
    ViewWindowHost::Get().ShowEffectSheet(ViewWindowHost::EffectPage::Contour);
}

void SView::OnRotation3dPageMessage()
{
    ViewTools::Select(this, nullptr, tool::Rotation3d, true);
    ViewWindowHost::Get().ShowEffectSheet(ViewWindowHost::EffectPage::Rotation3d);
    // Start comes last, after the sheet is shown; when Find gives null, the sheet stays without a
    // started tool.
    if (ViewTool* tool = ViewTools::Find(tool::Rotation3d))
        tool->Start(this);
}

void SView::ForgetPropertyFrame()
{
    ViewWindowHost::Get().ForgetEffectSheet();
    // Whichever tool is current is deactivated, not just rotation; it borrows a context that lives
    // only for this block.
    if (ViewTool* tool = ViewTools::Find(CurrentToolId)) {
        auto dc = CreateClientDC();
        tool->Deactivate(this, dc.get());
    }
}

void SView::RegisterEffectSheetCommands()
{
    // The handlers capture this view, so they must not run after it is destroyed.
    AddCommandOnce(
        cmd::Contour, [this] { OnToolsContour(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    AddCommandOnce(
        cmd::Rotation3d, [this] { OnRotation3dPageMessage(); },
        [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
