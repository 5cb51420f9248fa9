// The view's side of the effect sheet: the contour and 3-D rotation commands that show it, and
// letting go of its frame.

#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/gdi/GdiTypes.h"
#include "view/SView.h"

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolRotation3d.h"
#include "tools/ToolList.h"

namespace {

} // namespace

void SView::OnToolsContour()
{
    SetCurrentTool(this, nullptr, SelectionToolId, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->SetActivePage(CMyPropertySheet::ContourTab);
}

void SView::OnRotation3dPageMessage()
{
    SetCurrentTool(this, nullptr, tool::Rotation3d, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->ShowRotationPage();
    if (auto* tool = ToolList::FindAs<SToolRotation3d>(tool::Rotation3d))
        tool->Start(this);
}

void SView::ForgetPropertyFrame()
{
    if (CMainFrame* main = TheMainFrame())
        main->ForgetPropertyFrame();
    if (STool* tool = ToolList::FindTool(CurrentToolId)) {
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
