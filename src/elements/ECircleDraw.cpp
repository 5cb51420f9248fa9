// How the circle draws: as the ellipse of its bounds, on screen, into exported metafiles, on
// printers, with its construction and direction marks, the tracker's preview, and into
// imaging-kit bitmaps.

#include "elements/ECircle.h"

#include "elements/EEllipseCommon.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

namespace {

// The point-manipulation tool shows the construction marks of every circle.
constexpr int32_t PointToolId = 2;

} // namespace

void ECircle::Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    if (m_pen.style > plat::gdi::pen::InsideFrame)
        m_pen.style = plat::gdi::pen::Solid;
    EShape::Draw(view, dc, clip, rasterOp);
    SelectPenBrush(view, dc, 1);
    const int oldRop = dc->SetROP2(rasterOp);

    const IPoint start = view->DocToClient(m_start), end = view->DocToClient(m_end);
    const IRect bounds = GetBoundRect(false);
    const IRect client = ellipse_shape::ClientBounds(*view, bounds);
    const bool gradient = m_gradientFlag == 1;
    const plat::gdi::Matrix toClient = ellipse_shape::DocToClientMatrix(*view);
    auto documentEllipse = [&] {
        plat::gdi::GraphicsPath path;
        path.AddEllipse(static_cast<float>(bounds.left), static_cast<float>(bounds.top),
                        static_cast<float>(bounds.Width()), static_cast<float>(bounds.Height()));
        return path;
    };
    auto drawAntialiased = [&] {
        plat::gdi::Graphics graphics(*dc);
        plat::gdi::GraphicsPath path = documentEllipse();
        DrawAntialiased(view, dc, 1, graphics, path, m_clipRegion, toClient);
    };

    if (gradient && !WireFrameMode)
        BeginGradientPath(dc);
    if (IsFilled() && !gradient) {
        if (!IsWhole())
            dc->Pie(client.left, client.top, client.right, client.bottom, start.x, start.y, end.x, end.y);
        else if (rasterOp == plat::gdi::rop::NotXorPen)
            dc->Ellipse(client);
        else
            drawAntialiased();
    } else if (rasterOp == plat::gdi::rop::NotXorPen || gradient || !IsWhole()) {
        DrawPolylineClipped(ViewOutline(view, 20), dc, clip);
    } else {
        drawAntialiased();
    }
    if (gradient) {
        plat::gdi::GraphicsPath area = documentEllipse();
        area.Transform(toClient);
        plat::gdi::Graphics graphics(*dc);
        graphics.SetClip(area);
        FillGradientClip(dc, view);
        if (!WireFrameMode)
            DrawPolylineClipped(ViewOutline(view, 20), dc, clip);
    }

    dc->SetROP2(oldRop);
    ReleasePenBrush(dc);
    DrawXorOutline(view, dc, plat::gdi::rop::NotXorPen);
}

void ECircle::DrawForExport(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    ellipse_shape::DrawForExport(*this, m_start, m_end, m_direction, true, view, dc, clip, rasterOp);
}

void ECircle::Print(plat::gdi::DC* dc, double scale, const IRect&)
{
    ellipse_shape::Print(*this, m_start, m_end, m_direction, true, dc, scale);
}

void ECircle::DrawXorOutline(SView* view, plat::gdi::DC* dc, int32_t rasterOp)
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
    // On a whole circle the two handle markers fall on each other and cancel out.
    DrawNodeMarker(view, dc, m_start);
    DrawNodeMarker(view, dc, m_end);
    dc->SetROP2(oldRop);
}

void ECircle::DrawNodes(SView* view, plat::gdi::DC* dc)
{
    if (!view || !dc || !view->showPathDirections)
        return;
    const PointList outline = PageOutline(50);
    if (outline.size() > 1) {
        EPath marker;
        marker.DrawNodeMark(view, dc, outline[0], outline[1]);
    }
}

void ECircle::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t,
                                 int32_t)
{
    ellipse_shape::DrawTrackerPreview(GetBoundRect(false), m_start, m_end, m_direction, true, dc, tracker);
}

bool ECircle::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                             const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                             SView* view)
{
    return ellipse_shape::RenderSilhouette(*this, m_start, m_end, m_direction, true, bitmap, colour,
                                           placement, bitmapRect, marginX, marginY, filter, view);
}

bool ECircle::DrawThumbnail(int32_t, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                            int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing)
{
    return ellipse_shape::RenderThumbnail(*this, true, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
}
