// The view's display toggles, the fill display of the selection, the repaint helpers that draw safely far outside the window, and the entry points
// that panels call with the view.

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <cmath>
#include <cstdlib>

namespace {

// Binds display commands to boolean flags: a command flips its flag, repaints or updates what
// depends on it, and the menu check mark is read back from the same flag. The handlers are stored
// and run later, so they capture the view and the addresses of the flags, which must stay valid as
// long as the handlers do. The grid and print page commands have methods of their own because they
// also ask for a spacing or draw an outline. The remaining methods are called with the view and
// mostly pass the work to the document, returning early when there is none.
constexpr int IDS_GRID_SIZE = 2777; // "Dimension de la grille."

void EnablePane(int paneId, bool on)
{
    ViewWindowHost::Get().EnablePane(paneId, on);
}

} // namespace

void SView::RegisterToggleCommands()
{
    using plat::ui::CommandUI;
    const auto toggle = [this](int id, bool* flag, std::function<void()> after) {
        // The flag changes before the follow-up step runs, so that step already sees the new
        // state, as the size and position panes need.
        On(id, [flag, after] {
            *flag = !*flag;
            if (after)
                after();
        });
        OnUpdate(id, [flag](CommandUI& ui) { ui.SetCheck(*flag ? 1 : 0); });
    };
    toggle(cmd::ShowHeightAndWidth, &showSizeReadout, [this] {
        EnablePane(cmd::SelectionSizePane, showSizeReadout);
        UpdateSelectionStatus();
    });
    toggle(cmd::ShowCoordinates, &showCoords, [this] { EnablePane(cmd::PositionPane, showCoords); });
    toggle(cmd::ShowPage, &showPage, [this] {
        if (m_doc)
            m_doc->InvalidateArea(this, {0, 0, m_doc->pageWidth, m_doc->pageHeight});
    });
    toggle(cmd::ShowConstructionPoints, &showConstruction, [this] {
        if (!m_doc)
            return;
        const IRect bounds = m_doc->GetSelectionBounds(false, 1, true);
        // Only a rectangle without width and height is skipped; a flat horizontal or vertical
        // selection still gets repainted.
        if (bounds.left == bounds.right && bounds.top == bounds.bottom)
            return;
        const IRect client = DocRectToClient(bounds);
        // The edges are put in order before the 20 pixel margin is added. With top and bottom
        // swapped, the margin would shrink the area instead of growing it.
        const IRect area = NormalizedRect(client.left, client.top, client.right, client.bottom);
        InvalidateArea({area.left - 20, area.top - 20, area.right + 20, area.bottom + 20}, true);
    });
    On(cmd::ShowGrid, [this] { OnToggleGrid(); });
    OnUpdate(cmd::ShowGrid, [this](CommandUI& ui) { ui.SetCheck(showGrid ? 1 : 0); });
    On(cmd::ShowPrintPage, [this] { OnTogglePrintPage(); });
    OnUpdate(cmd::ShowPrintPage, [this](CommandUI& ui) { ui.SetCheck(showPrintPage ? 1 : 0); });
    // This flag lives in the settings, not in the view. Its address is taken once, at
    // registration, so the settings object must stay in place.
    toggle(cmd::Wireframe, &EditSettings().WireFrameMode, [this] { InvalidateAll(true); });
    toggle(cmd::ShowOpenPaths, &showOpenPaths, [this] { InvalidateAll(true); });
    toggle(cmd::ShowPathDirections, &showPathDirections, [this] { InvalidateAll(true); });
    toggle(cmd::MaximumDisplay, &FullDisplayMode, {});

    // Filling and unfilling the selection, then its redraw.
    const std::pair<int, void (SDoc::*)()> fills[] = {{cmd::FillSelection, &SDoc::FillSelection},
                                                      {cmd::IgnoreBrushColour, &SDoc::UnfillSelection}};
    for (const auto& fill : fills) {
        const int id = fill.first;
        // The member pointer is copied into the handler because the array and the loop variable
        // are gone when the command runs.
        On(id, [this, operation = fill.second] {
            if (!m_doc)
                return;
            (m_doc->*operation)();
            m_doc->RedrawSelection(this);
        });
        OnUpdate(id, [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    }

    On(cmd::ColourManagement, [this] { OnColourManagement(); });
}

void SView::OnToggleGrid()
{
    // The spacing is asked for only when the grid is being switched on. A negative or non-finite
    // answer keeps the former spacing, and the grid is switched on all the same.
    if (!showGrid) {
        // The spacing keeps its fraction: a grid of half an inch is a grid, not none.
        const double answer = ToolService::Get().AskNumber(plat::ui::LoadString(IDS_GRID_SIZE), CurrentSettings().gridStep);
        if (std::isfinite(answer) && answer >= 0.0)
            EditSettings().gridStep = answer;
    }
    showGrid = !showGrid;
    InvalidateAll(true);
}

void SView::OnTogglePrintPage()
{
    showPrintPage = !showPrintPage;
    if (!showPrintPage) {
        InvalidateAll(true);
        return;
    }
    // The rectangle is computed again at each showing and stored even when the open cut panel
    // prevents the outline below.
    printableRect = ComputePrintableRect();
    if (cutPanelOpen)
        return;
    auto dc = CreateClientDC();
    const IRect client = DocRectToClient(printableRect);
    const IRect area = NormalizedRect(client.left, client.top, client.right, client.bottom);
    // In this mode, drawing the same outline twice restores the pixels. The null brush keeps the
    // inside of the rectangle untouched.
    const int previous = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const auto oldBrush = dc->SelectBrush(plat::gdi::stock::NullBrush());
    const auto oldPen = dc->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Dash, 1, 0, 0});
    dc->Rectangle(area);
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
    dc->SetROP2(previous);
}

void SView::DrawPathDirectionMarks(plat::gdi::DC& dc, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom)
{
    constexpr int32_t limit = 32767;
    if (std::abs(left) < limit && std::abs(top) < limit && std::abs(right) < limit &&
        std::abs(bottom) < limit) {
        dc.Rectangle(NormalizedRect(left, top, right, bottom));
        return;
    }
    // Beyond the device's coordinate range only the visible pieces of the outline are drawn.
    const IRect visible = NormalizedRect(0, 0, clientWidth, clientHeight);
    PointList outline;
    RectToPolyline(left, top, right, bottom, outline);
    const auto inside = [&visible](IPoint p) {
        return IsPointInRectInclusive(p.x, p.y, visible.left, visible.top, visible.right, visible.bottom);
    };
    // Writing the test as i + 1 keeps an empty outline from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const IPoint a = outline[i];
        const IPoint b = outline[i + 1];
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // In an 800 by 600 window, an edge from (-40000, 100) to (40000, 100) crosses twice, and
        // only (0, 100) to (800, 100) is drawn.
        const int crossings = IntersectSegmentRect(a.x, a.y, b.x, b.y, visible.left, visible.top,
                                                   visible.right, visible.bottom, x1, y1, x2, y2);
        // Without a crossing the edge lies wholly inside or wholly outside, and only the inside
        // one is drawn.
        if (crossings == 0) {
            if (!inside(a) || !inside(b))
                continue;
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        } else if (crossings == 1) {
            // One crossing means the edge enters or leaves the window, so the piece runs from the
            // crossing to the end that is inside.
            const IPoint end = inside(a) ? a : b;
            dc.MoveTo(x1, y1);
            dc.LineTo(end.x, end.y);
        } else {
            dc.MoveTo(x1, y1);
            dc.LineTo(x2, y2);
        }
    }
}

void SView::RedrawAfterShadowPage()
{
    if (!m_doc)
        return;
    m_doc->RefreshSelection(this);
    auto dc = CreateClientDC();
    m_doc->DrawTrackerXor(dc.get());
}

void SView::PrintDirect(bool flag)
{
    // The flag holds only until RunFrameCommand returns; anything reading it later sees false,
    // whatever was passed in.
    printDirect = flag;
    ViewWindowHost::Get().RunFrameCommand(*this, cmd::FilePrint);
    printDirect = false;
}

void SView::DropLastElement()
{
    if (!m_doc)
        return;
    m_doc->HideLastElement();
    m_doc->RecomputeSelectionKinds(m_doc->elements);
}

void SView::AddDiamonds(double columns, double rows, double width, double height, double gap)
{
    if (!m_doc)
        return;
    m_doc->ClearSelection(this);
    // Counts are truncated, not rounded: 3.9 columns become 3. The gap is converted to document
    // units first and truncated afterwards.
    m_doc->LayOutDiamonds(static_cast<int32_t>(columns), static_cast<int32_t>(rows), FromDisplayUnits(width),
                          FromDisplayUnits(height), static_cast<int32_t>(FromDisplayUnits(gap)));
    InvalidateAll(true);
}

void SView::ClickAt(int32_t x, int32_t y)
{
    OnLButtonDown(MouseFlag::LButton, IPoint{x, y});
}
