// Drawing a path outside the view, into pictures: a one-colour mask for shadows and groups,
// and thumbnails for the logo library and previews.
//
// The bitmap device context addresses rows from the top of the picture whatever the row order
// the picture is stored in, so document y (growing upward) is always mirrored here.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/SGradient.h"
#include "elements/ThumbnailUnits.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/imaging/Bitmap.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <memory>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

// Width in pixels of the mask's outline.
constexpr int32_t MaskPenWidth = 4;
// Strength of the smoothing applied to a filtered mask.
constexpr int32_t MaskSmoothing = 5;

void DrawPolyline(gdi::DC& dc, const PointList& points)
{
    if (points.empty() || dc.Polyline(points))
        return;
    dc.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i]);
}

void DrawPolygon(gdi::DC& dc, const PointList& points, bool closeFallback)
{
    if (points.empty() || dc.Polygon(points))
        return;
    dc.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i]);
    if (closeFallback)
        dc.CloseFigure();
}

} // namespace

bool EPath::RenderToBitmap(imaging::Bitmap& bitmap, gdi::Color colour, const IRect& placement,
                           const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                           ViewMapping* view)
{
    if (!SElem::RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view))
        return false;
    const IRect place = {placement.left + marginX, placement.top + marginY, placement.right - marginX,
                         placement.bottom - marginY};
    const IRect target = {bitmapRect.left + marginX, bitmapRect.top + marginY, bitmapRect.right - marginX,
                          bitmapRect.bottom - marginY};
    const int32_t offsetX = place.left - target.left + marginX;
    const int32_t offsetY = place.top - target.top + marginY;

    PointList points;
    if (view) {
        int32_t index = 0;
        const IRect clip = epath::Normal(target);
        for (int32_t kind : m_kinds)
            SegmentToDevicePoints(view, kind, index, points, clip);
        const IRect bounds = epath::Normal(view->DocRectToClient(GetBoundRect(false)));
        for (IPoint& p : points)
            p = {p.x - bounds.left + offsetX, p.y - bounds.top + offsetY};
    } else {
        // Stretched over the picture both ways, not kept in proportion.
        points = epath::FlatPoints(*this, 1.0);
        const IRect bounds = GetBoundRect(false);
        const double spanX = bitmap.width - 2.0 * marginX;
        const double spanY = bitmap.height - 2.0 * marginY;
        for (IPoint& p : points) {
            const int32_t x =
                TruncateToInt((p.x - bounds.left) / static_cast<double>(bounds.Width()) * spanX) + offsetX;
            const int32_t y =
                TruncateToInt((p.y - bounds.top) / static_cast<double>(bounds.Height()) * spanY) + offsetY;
            p = {x, bitmap.height - y};
        }
    }

    {
        auto dc = imaging::BitmapDC::Open(bitmap);
        if (!dc)
            return false;
        const gdi::BrushRecord previousBrush = dc->SelectBrush({gdi::brush::Solid, colour, 0});
        const gdi::PenRecord previousPen =
            dc->SelectPen({gdi::pen::Geometric | gdi::pen::Solid, MaskPenWidth, 0, colour});
        const bool closed = m_closed != 0;
        const bool filled = IsFilled();
        dc->BeginPath();
        if (closed && (filled || (IsPenNull() && IsBrushNull())))
            DrawPolygon(*dc, points, true);
        else
            DrawPolyline(*dc, points);
        dc->EndPath();
        if (closed && (filled || (IsPenNull() && !IsBrushNull())))
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
        dc->SelectPen(previousPen);
        dc->SelectBrush(previousBrush);
        dc->Close();
    }
    if (filter != 0)
        imaging::Smooth(bitmap, MaskSmoothing);
    return true;
}

bool EPath::DrawThumbnail(int32_t step, imaging::Bitmap& bitmap, gdi::DC* dc, const IRect& area,
                          int32_t marginX, int32_t marginY, int32_t fit, int32_t)
{
    const IRect region = epath::Normal(area);
    if (!epath::Meets(epath::Normal(GetBoundRect(false)), region))
        return false;
    if (!imaging::IsAllocated(bitmap))
        return false;
    std::unique_ptr<imaging::BitmapDC> ownDc;
    dc = ThumbnailSurface(dc, bitmap, ownDc);
    if (!dc)
        return false;

    double sx = 0.0;
    double sy = 0.0;
    if (!ThumbnailUnits(bitmap, region, fit, sx, sy))
        return false;
    auto map = [&](IPoint p) {
        return IPoint{TruncateToInt((p.x - region.left) / sx + marginX),
                      TruncateToInt(bitmap.height - marginY - (p.y - region.top) / sy)};
    };

    const bool gradient = m_gradientFlag != 0;
    const bool clipShape = m_whiteMask != 0;
    if (!gradient && !clipShape) {
        gdi::GraphicsPath path(gdi::FillMode::Alternate);
        ToGraphicsPath(path, false, Matrice());
        if (m_closed != 0)
            path.CloseFigure();
        gdi::Graphics graphics(*dc);
        const gdi::Matrix transform(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                                    static_cast<float>(marginX - region.left / sx),
                                    static_cast<float>(region.top / sy + bitmap.height - marginY));
        DrawAntialiased(nullptr, dc, m_clockwise, graphics, path, nullptr, transform);
        return true;
    }

    PointList points = epath::FlatPoints(*this, step > 0 ? step : 1.0);
    for (IPoint& p : points)
        p = map(p);
    const uint32_t lineStyle = m_pen.style & gdi::pen::StyleMask;
    const bool closedFilled = m_closed != 0 && IsFilled();

    // The thumbnail's own pen: thin styles stay one pixel, a solid pen follows the scale.
    auto makePen = [&] {
        const double width = m_pen.width / sx;
        int32_t pixels;
        if ((lineStyle != gdi::pen::Solid && lineStyle != gdi::pen::Null &&
             lineStyle != gdi::pen::InsideFrame) ||
            width <= 1.0)
            pixels = 1;
        else if (width < 2.0)
            pixels = 2;
        else
            pixels = TruncateToInt(width);
        if (lineStyle == gdi::pen::Null)
            return gdi::stock::NullPen();
        return gdi::PenRecord{gdi::pen::Geometric | lineStyle | static_cast<uint32_t>(m_lineJoin) |
                                  static_cast<uint32_t>(m_lineCap),
                              pixels, 0, m_pen.color};
    };

    if (!gradient || m_closed == 0) {
        const float previousMiter = dc->SetMiterLimit(m_miterLimit);
        const gdi::PenRecord previousPen = dc->SelectPen(makePen());
        const gdi::BrushRecord previousBrush = dc->GetBrush();
        if (m_brush.style != gdi::brush::Null)
            dc->SelectBrush(m_brush);
        if (!clipShape)
            dc->BeginPath();
        if (closedFilled) {
            DrawPolygon(*dc, points, false);
            dc->CloseFigure();
        } else {
            DrawPolyline(*dc, points);
        }
        if (!clipShape) {
            dc->EndPath();
            if (closedFilled && m_brush.style != gdi::brush::Null)
                dc->StrokeAndFillPath();
            else
                dc->StrokePath();
        }
        dc->SelectPen(previousPen);
        dc->SelectBrush(previousBrush);
        dc->SetMiterLimit(previousMiter);
        return true;
    }

    // A closed path with a gradient: the outline clips the fill, then is stroked over it.
    auto outline = [&] {
        dc->BeginPath();
        DrawPolyline(*dc, points);
        dc->CloseFigure();
        dc->EndPath();
    };
    outline();
    const int saved = dc->SaveDC();
    dc->SelectClipPath(gdi::rgn::Copy);
    if (m_gradient) {
        // The fill rectangle in the thumbnail's pixels, at the thumbnail's resolution.
        const IRect area = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
        const IPoint from = map({area.left, area.top}), to = map({area.right, area.bottom});
        const int32_t resolution[2] = {std::max(1, imaging::GetXResolution(bitmap)),
                                       std::max(1, imaging::GetYResolution(bitmap))};
        m_gradient->Draw(nullptr, dc, NormalizedRect(from.x, from.y, to.x, to.y), resolution);
    }
    if (saved != 0)
        dc->RestoreDC(saved);
    if (lineStyle != gdi::pen::Null) {
        const gdi::PenRecord previousPen = dc->SelectPen(makePen());
        outline();
        dc->StrokePath();
        dc->SelectPen(previousPen);
    }
    return true;
}
