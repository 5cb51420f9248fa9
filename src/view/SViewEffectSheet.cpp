// The view's side of the effect sheet: the contour and 3-D rotation commands that show it, and
// letting go of its frame.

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

constexpr int ContourCommand = 33098;
constexpr int Rotation3dCommand = 33343;
constexpr int32_t Rotation3dToolId = 56;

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
    SetCurrentTool(this, nullptr, Rotation3dToolId, true);
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
    if (frame && frame->Sheet())
        frame->Sheet()->ShowRotationPage();
    if (auto* tool = ToolList::FindAs<SToolRotation3d>(Rotation3dToolId))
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
        ContourCommand, [this] { OnToolsContour(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    AddCommandOnce(
        Rotation3dCommand, [this] { OnRotation3dPageMessage(); },
        [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
