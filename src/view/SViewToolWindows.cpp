// What the view does when the floating tool windows tell it the user applied something there,
// and the size line of the status bar.

#include "view/SView.h"

#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Carries what the tool windows report to the document or the current tool, and builds the size
// text of the status bar. UpdateSelectionStatus picks a rectangle, converts its sides to display
// units and formats them through SizeNumber, which rounds to the display precision. The result is
// kept in lastSizeText even without a host to show it.
std::string SizeNumber(double value)
{
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return FormatNumber(value, CurrentSettings().displayPrecision);
}

} // namespace

void SView::OnRoundCornersAccepted()
{
    if (!m_doc)
        return;
    plat::ui::WaitCursor wait;
    m_doc->RoundCorners(this);
}

void SView::OnEffectFrameClosed()
{
    if (ViewTool* tool = ViewTools::Find(CurrentToolId)) {
        auto dc = CreateClientDC();
        tool->Deactivate(this, dc.get());
    }
}

void SView::UpdateSelectionStatus()
{
    if (!showSizeReadout || !m_doc)
        return;
    IRect rect;
    // A rectangle being dragged wins over the stored bounds, so the numbers follow the drag.
    if (const std::optional<IRect> dragged = ToolService::Get().MovedTrackerRect(*m_doc))
        rect = *dragged;
    else
        rect = m_doc->GetSelectionBounds(false, 0, false);
    std::string text;
    if (rect == IRect{}) {
        text = "H:0.0   L:0.0";
    } else {
        text = "H:" + SizeNumber(ToDisplayUnits(std::abs(rect.top - rect.bottom))) +
               "   L:" + SizeNumber(ToDisplayUnits(std::abs(rect.right - rect.left)));
        // The depth is shown only when positive, and without the unit conversion applied to height
        // and width.
        if (m_doc->selectionDepth > 0.0)
            text += "   Z:" + SizeNumber(m_doc->selectionDepth);
    }
    text += " " + GetUnitName(CurrentGeometrySettings().MeasureUnit);
    lastSizeText = text;
    if (ViewHost* host = GetViewHost())
        host->SetSizePaneText(text);
}
