// The view's side of the effect sheet: the contour command that shows it, and letting go of its
// frame.

#include "platform/gdi/GdiTypes.h"
#include "view/SView.h"

#include "app/CMainFrame.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/ToolList.h"

namespace {

constexpr int ContourCommand = 33098;

} // namespace

void SView::OnToolsContour()
{
    SetCurrentTool(this, nullptr, SelectionToolId, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->SetActivePage(CMyPropertySheet::ContourTab);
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
        ContourCommand, [this] { OnToolsContour(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
