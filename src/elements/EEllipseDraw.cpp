// How the ellipse draws: on screen, into exported metafiles, on printers, its construction and
// direction marks, the tracker's preview, and into imaging-kit bitmaps. Every drawing covers
// the same sector: through the view outline in client pixels, the page outline in y-up
// spaces, or the device's pie, which runs counter-clockwise as seen on the device.

#include "elements/EEllipse.h"

#include "elements/EEllipseCommon.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

#include <cmath>
#include <utility>

namespace {

// The point-manipulation tool shows the construction marks of every ellipse.
constexpr int32_t PointToolId = 2;

bool BeyondLimit(const SView& view, IPoint p)
{
    return std::fabs(static_cast<double>(p.x)) >= view.coordinateLimit ||
           std::fabs(static_cast<double>(p.y)) >= view.coordinateLimit;
}

} // namespace

void EEllipse::Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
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

    auto drawAntialiased = [&] {
        plat::gdi::Graphics graphics(*dc);
        plat::gdi::GraphicsPath path;
        path.AddEllipse(static_cast<float>(bounds.left), static_cast<float>(bounds.top),
                        static_cast<float>(bounds.Width()), static_cast<float>(bounds.Height()));
        DrawAntialiased(view, dc, 1, graphics, path, m_clipRegion, ellipse_shape::DocToClientMatrix(*view));
    };

    PointList outline;
    if (BeyondLimit(*view, start) || BeyondLimit(*view, end)) {
        // Too far out for the device's own figures: the outline, cut to the window.
        outline = ViewOutline(view, 20);
        DrawPolyPolylineClipped(view, dc, outline, {static_cast<int32_t>(outline.size())});
    } else {
        if (!WireFrameMode)
            BeginGradientPath(dc);
        if (IsFilled() && !gradient) {
            if (!IsWhole()) {
                if (m_direction == 0)
                    std::swap(start, end);
                dc->Pie(client.left, client.top, client.right, client.bottom, start.x, start.y, end.x, end.y);
            } else if (rasterOp == plat::gdi::rop::NotXorPen) {
                dc->Ellipse(client);
            } else {
                drawAntialiased();
            }
        } else if (rasterOp == plat::gdi::rop::NotXorPen || gradient || !IsWhole()) {
            outline = ViewOutline(view, 20);
            DrawPolylineClipped(outline, dc, clip);
        } else {
            drawAntialiased();
        }
        FillGradientClip(dc, view);
        if (gradient && !WireFrameMode) {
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

void EEllipse::DrawForExport(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    ellipse_shape::DrawForExport(*this, m_start, m_end, m_direction, false, view, dc, clip, rasterOp);
}

void EEllipse::Print(plat::gdi::DC* dc, double scale, const IRect&)
{
    ellipse_shape::Print(*this, m_start, m_end, m_direction, false, dc, scale);
}

void EEllipse::DrawXorOutline(SView* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    if (!IsSelected() && CurrentToolId != PointToolId)
        return;
    if (!view->showConstruction)
        return;
    const int oldRop = dc->SetROP2(rasterOp);
    const IRect r = GetBoundRect(false);
    DrawNodeMarkerRound(view, dc, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    if (!IsWhole())
        DrawNodeMarker(view, dc, m_start);
    DrawNodeMarker(view, dc, m_end);
    dc->SetROP2(oldRop);
}

void EEllipse::DrawNodes(SView* view, plat::gdi::DC* dc)
{
    if (!view || !dc || !view->showPathDirections)
        return;
    const PointList outline = PageOutline(100);
    if (outline.size() > 1) {
        EPath marker;
        marker.DrawNodeMark(view, dc, outline[0], outline[1]);
    }
}

void EEllipse::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t,
                                  int32_t)
{
    ellipse_shape::DrawTrackerPreview(GetBoundRect(false), m_start, m_end, m_direction, false, dc, tracker);
}

bool EEllipse::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                              const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                              SView* view)
{
    return ellipse_shape::RenderSilhouette(*this, m_start, m_end, m_direction, false, bitmap, colour,
                                           placement, bitmapRect, marginX, marginY, filter, view);
}

bool EEllipse::DrawThumbnail(int32_t, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                             int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing)
{
    return ellipse_shape::RenderThumbnail(*this, false, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
}
