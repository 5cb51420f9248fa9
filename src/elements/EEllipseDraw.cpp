// How the ellipse draws on screen; its other drawings are the ellipse shape's. Every drawing
// covers the same sector: through the view outline in client pixels, the page outline in y-up
// spaces, or the device's pie, which runs counter-clockwise as seen on the device.

#include "elements/EEllipse.h"

#include "elements/EEllipseCommon.h"
#include "elements/ViewMapping.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <utility>

namespace {

bool BeyondLimit(const ViewMapping& view, IPoint p)
{
    return std::fabs(static_cast<double>(p.x)) >= view.coordinateLimit ||
           std::fabs(static_cast<double>(p.y)) >= view.coordinateLimit;
}

} // namespace

void EEllipse::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    if (m_pen.style > plat::gdi::pen::InsideFrame)
        m_pen.style = plat::gdi::pen::Solid;
    SelectPenBrush(view, dc, 1);
    const int oldRop = dc->SetROP2(rasterOp);

    IPoint start = view->DocToClient(m_start), end = view->DocToClient(m_end);
    const IRect bounds = GetBoundRect(false);
    const IRect client = ellipse_shape::ClientBounds(*view, bounds);
    const bool gradient = m_gradientFlag == 1;

    PointList outline;
    if (BeyondLimit(*view, start) || BeyondLimit(*view, end)) {
        // Too far out for the device's own figures: the outline, cut to the window.
        outline = ViewOutline(view, 20);
        DrawPolyPolylineClipped(view, dc, outline, {static_cast<int32_t>(outline.size())});
    } else {
        if (!CurrentSettings().WireFrameMode)
            BeginGradientPath(dc);
        if (IsFilled() && !gradient) {
            if (!IsWhole()) {
                if (m_direction == 0)
                    std::swap(start, end);
                dc->Pie(client.left, client.top, client.right, client.bottom, start.x, start.y, end.x, end.y);
            } else if (rasterOp == plat::gdi::rop::NotXorPen) {
                dc->Ellipse(client);
            } else {
                DrawWholeAntialiased(view, dc);
            }
        } else if (rasterOp == plat::gdi::rop::NotXorPen || gradient || !IsWhole()) {
            outline = ViewOutline(view, 20);
            DrawPolylineClipped(outline, dc, clip);
        } else {
            DrawWholeAntialiased(view, dc);
        }
        FillGradientClip(dc, view);
        if (gradient && !CurrentSettings().WireFrameMode) {
            if (outline.empty())
                outline = ViewOutline(view, 20);
            DrawPolylineClipped(outline, dc, clip);
        }
    }

    dc->SetROP2(oldRop);
    ReleasePenBrush(dc);
    DrawXorOutline(view, dc, plat::gdi::rop::CopyPen);
    DrawNodes(view, dc);
    EShape::Draw(view, dc, clip, rasterOp);
}
