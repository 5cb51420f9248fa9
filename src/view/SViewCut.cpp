// The cut command: checks the drawing for what a cutter cannot reproduce (very wide pens,
// pictures), then opens the cutting panel with the stored job settings and the document's
// colours. While the panel is open the menus and toolbars wait; choosing another tool closes it.

#include "view/SView.h"

#include "cutting/elements/CCutInfo.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/settings/Profile.h"
#include "platform/ui/CommandRouter.h"
#include "settings/ModelSettings.h"
#include "view/LongCommand.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QAction>
#include <QMenuBar>

namespace {

// Wider pens than this are drawn, not cut (0.07 inch).
constexpr int32_t WidestCuttablePen = 700;

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

// The top-level menus the cut leaves to the panel: all but the first and the two before the last.
void EnableCutMenus(bool enabled)
{
    QMenuBar* menuBar = ViewWindowHost::Get().MenuBar();
    if (!menuBar)
        return;
    const QList<QAction*> menus = menuBar->actions();
    const int count = static_cast<int>(menus.size());
    for (int position = 1; position < count; ++position)
        if (position <= count - 4 || position == count - 1)
            menus[position]->setEnabled(enabled);
}

void EnableToolbars(bool enabled)
{
    ViewWindowHost& host = ViewWindowHost::Get();
    host.EnableToolbars(enabled);
    if (QMenuBar* menuBar = host.MenuBar())
        menuBar->update();
}

} // namespace

void SView::OnCutDrawing()
{
    // F10 again while a panel is open: the drawing it holds aside comes back first, so that the
    // new job is the drawing and not the old panel's preview.
    if (ViewWindowHost::Get().HasCutPanel())
        ViewWindowHost::Get().EndCutPanel();
    EditSettings().WireFrameMode = false;
    const bool pageShown = showPage;
    showPage = true;
    if (Settings().GetInt("Cut", "PenWARNING", 0) == 0 && m_doc &&
        m_doc->GetMaxSelectedPenWidth() > WidestCuttablePen) {
        bool hide = false;
        if (!ViewWindowHost::Get().AskPenWidthWarning(hide)) {
            showPage = pageShown;
            return;
        }
        if (hide)
            Settings().WriteInt("Cut", "PenWARNING", 1);
    }
    if (Settings().GetInt("Cut", "BitmapWARNING", 0) == 0 && m_doc && m_doc->HasBitmapElement()) {
        bool hide = false;
        const bool goOn = ViewWindowHost::Get().AskPictureCutWarning(hide);
        if (hide)
            Settings().WriteInt("Cut", "BitmapWARNING", 1);
        // "Annuler" ends the command: pictures cannot be cut, and the user said so.
        if (!goOn) {
            showPage = pageShown;
            return;
        }
    }

    SelectTool(tool::Selection);
    cutPanelOpen = true;
    if (m_doc)
        m_doc->UpdateSelectionDisplay(this);
    CCutInfo settings;
    settings.LoadFromProfile();
    settings.weedSpacing = Settings().GetInt("Cut", "Weed", 1500) / 10000.0;
    std::vector<uint32_t> colours;
    if (m_doc) {
        const IRect bounds = m_doc->GetDocumentBounds(false, false);
        settings.left = bounds.left;
        settings.top = bounds.top;
        settings.right = bounds.right;
        settings.bottom = bounds.bottom;
        m_doc->CollectColors(colours, 0, false);
    }

    ViewWindowHost& host = ViewWindowHost::Get();
    if (!host.PrepareCutPanel(*this, settings, colours)) {
        SelectTool(tool::Selection);
        cutPanelOpen = false;
        host.CloseCutPanel();
        Handle(cmd::CutterSetup);
        return;
    }
    SetCutMode(true);
    OnZoomAllWithPage();
    // The panel builds the cut list of the drawing, which takes long on a large page: a cancel
    // gives the drawing back from the panel and ends the command.
    const bool shown = RunLongCommand(
        *this, [&] { host.ShowCutPanel(*this); },
        [this, &host] {
            host.EndCutPanel();
            SetCutMode(false);
        });
    if (!shown) {
        showPage = pageShown;
        SelectTool(tool::Selection);
        if (m_doc)
            m_doc->UpdateSelectionDisplay(this);
    }
}

void SView::OnUpdateCutDrawing(plat::ui::CommandUI& ui)
{
    ui.SetCheck(cutPanelOpen ? 1 : 0);
    ui.Enable(true);
    if (CurrentToolId == tool::Selection || CurrentToolId == tool::Distortion)
        return;
    EnableCutMenus(true);
    ViewWindowHost& host = ViewWindowHost::Get();
    if (!host.HasCutPanel())
        return;
    host.EndCutPanel();
    InvalidateAll(true);
    SetCutMode(false);
    SelectTool(tool::Selection);
}

void SView::SetCutMode(bool on)
{
    EnableCutMenus(!on);
    EnableToolbars(!on);
    if (!on)
        cutPanelOpen = false;
}

void SView::RegisterCutCommand()
{
    On(cmd::CutPanel, [this] { OnCutDrawing(); });
    OnUpdate(cmd::CutPanel, [this](plat::ui::CommandUI& ui) { OnUpdateCutDrawing(ui); });
}
