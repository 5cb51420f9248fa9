// The drawings that the ellipse and the circle share: exported metafiles, printers, the
// construction and direction marks, the tracker's preview, imaging-kit bitmaps, and the pieces
// of their screen drawings and drag feedback that are alike.

#include "elements/EEllipseShape.h"

#include "elements/DocumentHost.h"
#include "elements/EEllipseCommon.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "elements/ViewMapping.h"

void EEllipseShape::DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    ellipse_shape::DrawForExport(*this, m_start, m_end, m_direction, IsCircle(), view, dc, clip, rasterOp);
}

void EEllipseShape::Print(plat::gdi::DC* dc, double scale, const IRect&)
{
    ellipse_shape::Print(*this, m_start, m_end, m_direction, IsCircle(), dc, scale);
}

void EEllipseShape::DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    // The point-manipulation tool shows the construction marks of every ellipse and circle.
    if (!IsSelected() && DocumentHost::Get().CurrentTool() != tool::Point)
        return;
    if (!view->showConstruction)
        return;
    const int oldRop = dc->SetROP2(rasterOp);
    DrawNodeMarkerRound(view, dc, ellipse_shape::Centre(GetBoundRect(false)));
    // A whole ellipse marks its one handle once. The circle marks both: on a whole circle the
    // two markers fall on each other and cancel out.
    if (IsCircle() || !IsWhole())
        DrawNodeMarker(view, dc, m_start);
    DrawNodeMarker(view, dc, m_end);
    dc->SetROP2(oldRop);
}

void EEllipseShape::DrawNodes(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view || !dc || !view->showPathDirections)
        return;
    // The circle takes its direction mark from a coarser outline.
    const PointList outline = PageOutline(IsCircle() ? 50 : 100);
    if (outline.size() > 1) {
        EPath marker;
        marker.DrawNodeMark(view, dc, outline[0], outline[1]);
    }
}

void EEllipseShape::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t,
                                       int32_t)
{
    ellipse_shape::DrawTrackerPreview(GetBoundRect(false), m_start, m_end, m_direction, IsCircle(), dc,
                                      tracker);
}

bool EEllipseShape::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour,
                                   const IRect& placement, const IRect& bitmapRect, int32_t marginX,
                                   int32_t marginY, int32_t filter, ViewMapping* view)
{
    return ellipse_shape::RenderSilhouette(*this, m_start, m_end, m_direction, IsCircle(), bitmap, colour,
                                           placement, bitmapRect, marginX, marginY, filter, view);
}

bool EEllipseShape::DrawThumbnail(int32_t, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                                  const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit,
                                  int32_t smoothing)
{
    return ellipse_shape::RenderThumbnail(*this, IsCircle(), bitmap, dc, area, offsetX, offsetY, fit,
                                          smoothing);
}

void EEllipseShape::DrawWholeAntialiased(ViewMapping* view, plat::gdi::DC* dc)
{
    plat::gdi::Graphics graphics(*dc);
    plat::gdi::GraphicsPath path = ellipse_shape::DocumentEllipse(GetBoundRect(false));
    DrawAntialiased(view, dc, 1, graphics, path, m_clipRegion, ellipse_shape::DocToClientMatrix(*view));
}

void EEllipseShape::DrawResizedXor(ViewMapping* view, plat::gdi::DC* dc, const std::function<void()>& resize)
{
    const IRect savedBounds = m_bounds;
    const IPoint savedStart = m_start, savedEnd = m_end;
    resize();
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
    m_bounds = savedBounds;
    m_start = savedStart;
    m_end = savedEnd;
}

void EEllipseShape::InvalidateResize(ViewMapping& view, const IRect& before)
{
    const IRect both = UnionRects(before, GetBoundRect(true));
    view.InvalidateArea(ellipse_shape::Inflated(ellipse_shape::Normalized(view.DocRectToClient(both)), 10),
                        true);
}
