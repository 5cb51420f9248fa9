// The view's side of the effect sheet: the contour and 3-D rotation commands that show it, and
// letting go of its frame.

#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/gdi/GdiTypes.h"
#include "view/SView.h"

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"
#include "view/ViewTools.h"

namespace {

} // namespace

void SView::OnToolsContour()
{
    ViewTools::Select(this, nullptr, tool::Selection, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->SetActivePage(CMyPropertySheet::ContourTab);
}

void SView::OnRotation3dPageMessage()
{
    ViewTools::Select(this, nullptr, tool::Rotation3d, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->ShowRotationPage();
    if (ViewTool* tool = ViewTools::Find(tool::Rotation3d))
        tool->Start(this);
}

void SView::ForgetPropertyFrame()
{
    if (CMainFrame* main = TheMainFrame())
        main->ForgetPropertyFrame();
    if (ViewTool* tool = ViewTools::Find(CurrentToolId)) {
        auto dc = CreateClientDC();
        tool->Deactivate(this, dc.get());
    }
}

void SView::RegisterEffectSheetCommands()
{
    AddCommandOnce(
        cmd::Contour, [this] { OnToolsContour(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    AddCommandOnce(
        cmd::Rotation3d, [this] { OnRotation3dPageMessage(); },
        [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
