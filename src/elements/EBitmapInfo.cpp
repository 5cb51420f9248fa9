// The picture element's information lines, its resampled copies, and the pictures of it that
// the selection tracker, thumbnails and shadows draw.

#include "elements/EBitmap.h"

#include "elements/EBitmapSupport.h"
#include "elements/EPicture.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/ImageOps.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

namespace {

constexpr int IDS_IMAGE = 2360;
constexpr int IDS_RESOLUTION = 2361;
constexpr int IDS_BITS_PER_PIXEL = 2362;
constexpr int IDS_ROTATION_ANGLE = 2363;
constexpr int IDS_LINE_BYTES = 2364;
constexpr int IDS_SKEW_ANGLE = 2365;
constexpr int IDS_PIXEL_SIZE = 2667;
constexpr int IDS_COMMENT_FILE = 2720;
constexpr int IDS_CREATION_DATE = 2723;
constexpr int IDS_INCH_MARK = 2440;

// The measuring scale as the information line gives it: the real length of one display unit.
std::string ScaleLine(double scale, int32_t unit)
{
    // The scale arrives as real inches per inch and is first turned into feet, centimetres or
    // metres; other unit codes leave it in inches.
    std::string unitText;
    switch (unit) {
    case 1:
        scale /= 12.0;
        unitText = "'";
        break;
    case 2:
        scale *= 2.54;
        unitText = "cm";
        break;
    case 3:
        scale *= 0.0254;
        unitText = "m";
        break;
    default:
        unitText = plat::ui::LoadString(IDS_INCH_MARK);
        break;
    }
    // Display units: 0 cm, 1 inch, 2 point, 3 pica, 4 pixel, 5 mm.
    static const double perInch[] = {2.54, 1.0, 72.0, 6.0, 96.0, 25.4};
    // Dividing by the display units in an inch gives the real length of one such unit. A scale of
    // 100 in metres is 2.54 per inch, and with centimetres on display prints as 1:1.00 m. A
    // setting outside the table leaves the figure per inch.
    if (CurrentGeometrySettings().MeasureUnit >= 0 && CurrentGeometrySettings().MeasureUnit <= 5)
        scale /= perInch[CurrentGeometrySettings().MeasureUnit];
    return plat::text::Format("Gaugelet associée> Echelle 1:%.2f %s", scale, unitText.c_str());
}

// The points of every region path, each closed, through `map`; the count of each path.
void MapRegion(EPicture* group, const std::function<IPoint(IPoint)>& map, PointList& points,
               std::vector<int32_t>& counts)
{
    // Output is appended, not replaced, so callers pass empty lists. The collected paths lie end
    // to end in one point list, and the counts tell where each stops.
    std::vector<int32_t> pathCounts;
    PointList pathPoints;
    ebitmap::CollectRegion(group, pathCounts, pathPoints);
    std::size_t next = 0;
    for (const int32_t count : pathCounts) {
        const std::size_t first = points.size();
        for (int32_t i = 0; i < count; ++i)
            points.push_back(map(pathPoints[next + static_cast<std::size_t>(i)]));
        // Closure is tested on the unmapped points, since rounding could make distinct ones
        // coincide. A square given as 4 points comes out as 5; one already given as 5 stays at 5.
        if (count > 0 && !(pathPoints[next] == pathPoints[next + static_cast<std::size_t>(count) - 1]))
            points.push_back(points[first]);
        counts.push_back(static_cast<int32_t>(points.size() - first));
        // Advances by the source count, not the output count, because the added closing points
        // exist only in the output.
        next += static_cast<std::size_t>(count);
    }
}

void DrawFigure(gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts)
{
    if (counts.size() == 1)
        dc.Polygon(points);
    else
        dc.PolyPolygon(points, counts);
}

// Makes the closed figure the clip, combined with the current clip by `mode`.
void ClipTo(gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts, int mode)
{
    // The figure is recorded between BeginPath and EndPath rather than painted, and SelectClipPath
    // then uses up the path. The mode decides whether it replaces the current clip or is
    // intersected with it.
    dc.BeginPath();
    DrawFigure(dc, points, counts);
    dc.CloseFigure();
    dc.EndPath();
    dc.SelectClipPath(mode);
}

} // namespace

// Appends to the caller's list in display order, with empty strings as blank separator lines. The
// inherited lines follow the title, and the comment file and the scale appear only when they are
// set.
void EBitmap::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    const ImageData& data = *m_imageData;
    const imaging::Bitmap& bitmap = data.bitmap;
    lines.push_back(plat::ui::LoadString(IDS_IMAGE));
    SElem::GetDescription(view, lines);
    lines.emplace_back();
    char date[128] = {};
    const std::time_t time = static_cast<std::time_t>(data.creationTime);
    std::tm parts{};
    // If the time cannot be converted the buffer stays all zeros, so the date line shows its label
    // alone.
    if (localtime_r(&time, &parts))
        std::strftime(date, sizeof date, "%A, %B %d, %Y", &parts);
    lines.push_back(plat::ui::LoadString(IDS_CREATION_DATE) + date);
    lines.push_back(data.sourceText);
    if (!data.commentPath.empty()) {
        lines.push_back(plat::ui::LoadString(IDS_COMMENT_FILE));
        lines.push_back(data.commentPath);
    }
    lines.emplace_back();
    lines.push_back(plat::ui::LoadString(IDS_RESOLUTION) + std::to_string(bitmap.xResolution) +
                    "  Y: " + std::to_string(bitmap.yResolution) + " Dpi");
    lines.push_back(plat::ui::LoadString(IDS_PIXEL_SIZE) +
                    plat::text::Format(" %d Y: %d", bitmap.width, bitmap.height));
    lines.push_back(plat::ui::LoadString(IDS_BITS_PER_PIXEL) + " " + std::to_string(bitmap.bitsPerPixel));
    lines.push_back(plat::ui::LoadString(IDS_LINE_BYTES) + " " + std::to_string(bitmap.bytesPerLine));
    lines.push_back(plat::ui::LoadString(IDS_ROTATION_ANGLE) + " " + std::to_string(data.rotationAngle));
    lines.push_back(plat::ui::LoadString(IDS_SKEW_ANGLE) + " " + std::to_string(data.skewAngle));
    lines.emplace_back();
    if (data.measureScale > 0.0)
        lines.push_back(ScaleLine(data.measureScale, data.measureUnit));
}

namespace {

// A copy of the element resampled to `width` x `height` pixels and placed from the source's
// left and top at `factor` times its size; none when the kit cannot resample.
std::unique_ptr<EBitmap> ResampledCopy(EBitmap& source, int32_t width, int32_t height, double factor)
{
    std::unique_ptr<SElem> clone = source.Clone();
    auto* copy = dynamic_cast<EBitmap*>(clone.get());
    // All later work is on the clone; the source is only read. A failed cast or resample drops the
    // clone and returns null, so callers must test the result.
    if (!copy || imaging::Resample(copy->m_imageData->bitmap, width, height) != imaging::status::Success)
        return nullptr;
    // Must match the new bitmap size, because DrawThumbnail takes its source rectangle from this
    // field and would otherwise paint the wrong part of the picture.
    copy->m_imageData->imagePixelSize = {width, height};
    const IRect& b = source.m_bounds;
    // The left and top corner stays put and only the extent is scaled: left 1000 and right 3000 at
    // factor 0.5 give a right edge of 2000.
    const IRect rect = NormalizedRect(b.left, b.top, b.left + TruncateToInt((b.right - b.left) * factor),
                                      b.top + TruncateToInt((b.bottom - b.top) * factor));
    copy->ResizeToRect(rect.left, rect.top, rect.right, rect.bottom, factor, factor, 0);
    copy->m_cornersFlag = source.m_cornersFlag;
    copy->Recalc(1);
    // Both pointers name the same object, so the base pointer gives up ownership before the typed
    // one takes it. Keeping both owners would delete the element twice.
    clone.release();
    return std::unique_ptr<EBitmap>(copy);
}

} // namespace

// Pixel count and placed size change by the same factor, so the resolution relative to the page
// stays about the same. At 0.5, a width of 801 pixels becomes 400.
std::unique_ptr<EBitmap> EBitmap::CreateScaledCopy(double factor)
{
    const imaging::Bitmap& bitmap = m_imageData->bitmap;
    return ResampledCopy(*this, TruncateToInt(bitmap.width * factor), TruncateToInt(bitmap.height * factor),
                         factor);
}

// Here the factor is a divisor: 4 turns 1000 pixels into 250 and passes 0.25 on as the placement
// factor.
std::unique_ptr<EBitmap> EBitmap::CreateReducedCopy(double factor)
{
    const imaging::Bitmap& bitmap = m_imageData->bitmap;
    return ResampledCopy(*this, TruncateToInt(bitmap.width / factor), TruncateToInt(bitmap.height / factor),
                         1.0 / factor);
}

// A picture adds one to the bitmap tally and leaves the other counters as they were.
void EBitmap::CountSegments(int32_t&, int32_t&, int32_t& bitmaps, int32_t&, int32_t&, int32_t&, int32_t&)
{
    ++bitmaps;
}

void EBitmap::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                                 int32_t d)
{
    ViewMapping* view = ActiveViewMapping();
    if (m_deleted || !dc || !view)
        return;
    const gdi::BrushRecord greyBrush{gdi::brush::Solid, gdi::MakeColor(128, 128, 128), 0};
    dc->SelectBrush(greyBrush);
    const gdi::PenRecord oldPen = dc->SelectPen({gdi::pen::Solid, 1, 0, gdi::MakeColor(0, 0, 0)});
    // An upright picture without a region is just its box, which the base class draws with the pen
    // and brush selected above.
    if (m_cornersFlag == 0 && m_regionFlag == 0) {
        SElem::DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
    } else {
        // The tracker matrix works in document coordinates, so it is applied first and the view's
        // conversion to client pixels comes after it.
        const auto map = [&](IPoint p) {
            return view->DocToClient({TruncateToInt(tracker.m00 * p.x + tracker.m01 * p.y + tracker.m02),
                                      TruncateToInt(tracker.m10 * p.x + tracker.m11 * p.y + tracker.m12)});
        };
        PointList points;
        std::vector<int32_t> counts;
        if (m_regionFlag == 1)
            MapRegion(m_regionGroup, map, points, counts);
        // Fewer than three points make no area, so an empty or degenerate region falls back to the
        // outline of the corners.
        if (points.size() > 2) {
            DrawFigure(*dc, points, counts);
        } else {
            // Corners are walked 0, 1, 3, 2 to follow the outline; index order would cross over
            // itself. The clip in DrawThumbnail and the figure in RenderToBitmap use the same
            // order.
            const PointList figure = {map(m_corners[0]), map(m_corners[1]), map(m_corners[3]),
                                      map(m_corners[2]), map(m_corners[0])};
            dc->Polygon(figure);
        }
    }
    dc->SelectPen(oldPen);
    // The context is left with the null brush, not with the brush it had on entry; only the pen is
    // restored.
    dc->SelectBrush(gdi::stock::NullBrush());
}

// Paints the part of the picture that falls in the given document area. False means that nothing
// was painted: no overlap, an unallocated bitmap, or a target that could not be opened.
bool EBitmap::DrawThumbnail(int32_t, imaging::Bitmap& target, gdi::DC* dc, const IRect& area, int32_t offsetX,
                            int32_t offsetY, int32_t fit, int32_t)
{
    const IRect window = NormalizedRect(area.left, area.top, area.right, area.bottom);
    if (!RectsOverlap(m_bounds, window) || !target.allocated || !m_imageData->bitmap.allocated)
        return false;
    std::unique_ptr<imaging::BitmapDC> own;
    // Without a caller's context one is opened on the target and owned here; dc then borrows it,
    // so own must outlive every use of dc.
    if (!dc) {
        own = imaging::BitmapDC::Open(target);
        if (!own)
            return false;
        dc = own.get();
    }
    // Document units per target pixel, with 10000 units to the inch: 100 dpi gives 100, and an
    // unset resolution counts as 96 dpi. With fit, the area is stretched over the whole target
    // instead, each axis on its own.
    double sx = target.xResolution > 0 ? 10000.0 / target.xResolution : 10000.0 / 96;
    double sy = target.yResolution > 0 ? 10000.0 / target.yResolution : 10000.0 / 96;
    if (fit) {
        sx = static_cast<double>(area.right - area.left) / target.width;
        sy = static_cast<double>(area.bottom - area.top) / target.height;
    }
    const bool topDown = target.viewPerspective == imaging::perspective::TopLeft;
    const auto mapX = [&](double x) { return (x - area.left) / sx + offsetX; };
    // Document y is measured from the bottom row, so top-down targets are mirrored. With height
    // 200, offset 10, scale 100 and a point 5000 above area.top, the result is 140 top-down and 60
    // bottom-up.
    const auto mapY = [&](double y) {
        return topDown ? (target.height - 2.0 * offsetY) - (y - area.top) / sy + offsetY
                       : (y - area.top) / sy + offsetY;
    };
    const auto truncated = [&](IPoint p) {
        return IPoint{TruncateToInt(mapX(p.x)), TruncateToInt(mapY(p.y))};
    };
    // Flooring moves negative positions the same way as positive ones: -2.5 becomes -3, where
    // truncation gives -2. This matters for pictures that begin outside the area.
    const auto floored = [&](IPoint p) {
        return IPoint{TruncateToInt(std::floor(mapX(p.x))), TruncateToInt(std::floor(mapY(p.y)))};
    };

    // The clips set below would otherwise stay on a context that belongs to the caller.
    const int saved = dc->SaveDC();
    PointList points;
    std::vector<int32_t> counts;
    if (m_regionFlag == 1)
        MapRegion(m_regionGroup, truncated, points, counts);
    const bool regionClip = points.size() > 2;
    if (regionClip)
        ClipTo(*dc, points, counts, gdi::rgn::Copy);
    const PointList corners = {floored(m_corners[0]), floored(m_corners[1]), floored(m_corners[3]),
                               floored(m_corners[2])};
    // With a region, the corner outline is intersected with it; without one, it replaces whatever
    // clip was there. So the painted pixels always stay within the corners, even though Paint is
    // given the full bounds.
    ClipTo(*dc, corners, {4}, regionClip ? gdi::rgn::And : gdi::rgn::Copy);
    const IPoint from = floored({m_bounds.left, m_bounds.top});
    const IPoint to = floored({m_bounds.right, m_bounds.bottom});
    const IRect destination = NormalizedRect(from.x, from.y, to.x, to.y);
    const IRect source{0, 0, m_imageData->imagePixelSize.cx, m_imageData->imagePixelSize.cy};
    imaging::Paint(*dc, m_imageData->bitmap, &source, destination);
    dc->RestoreDC(saved);
    // A context passed in stays open for its owner; only the one opened here is closed.
    if (own)
        own->Close();
    return true;
}

// Fills the picture's silhouette with one colour in the target, then optionally smooths it. The
// base class must succeed first, and the returned value tells whether the figure itself was drawn.
bool EBitmap::RenderToBitmap(imaging::Bitmap& target, gdi::Color colour, const IRect& placement,
                             const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                             ViewMapping* view)
{
    if (!SElem::RenderToBitmap(target, colour, placement, bitmapRect, marginX, marginY, filter, view))
        return false;
    std::unique_ptr<imaging::BitmapDC> dc = imaging::BitmapDC::Open(target);
    if (!dc)
        return false;
    dc->SelectBrush({gdi::brush::Solid, colour, 0});
    // A null pen keeps an outline from widening the silhouette.
    dc->SelectPen({gdi::pen::Null, 1, 0, colour});
    const IRect a{placement.left + marginX, placement.top + marginY, placement.right - marginX,
                  placement.bottom - marginY};
    const IRect b{bitmapRect.left + marginX, bitmapRect.top + marginY, bitmapRect.right - marginX,
                  bitmapRect.bottom - marginY};
    // The margins inside a and b cancel out, leaving the distance between the two rectangles plus
    // one margin. With lefts of 120 and 100 and a margin of 5, the shift is 25.
    const int32_t shiftX = a.left - b.left + marginX;
    const int32_t shiftY = a.top - b.top + marginY;
    std::function<IPoint(IPoint)> map;
    if (view) {
        const IRect client = view->DocRectToClient(m_bounds);
        const IRect box = NormalizedRect(client.left, client.top, client.right, client.bottom);
        // Captures by value, since the box is gone by the time map is called. Positions are
        // relative to the picture's box on screen, so its top left corner lands exactly on the
        // shift.
        map = [=](IPoint p) {
            const IPoint c = view->DocToClient(p);
            return IPoint{c.x - box.left + shiftX, c.y - box.top + shiftY};
        };
    } else {
        const IRect box = NormalizedRect(m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom);
        const double w = box.right - box.left, h = box.bottom - box.top;
        // Without a view the picture is stretched to the target less a margin on both sides: a 200
        // pixel width with margin 10 spans 180, so a point halfway across lands at 90 plus the
        // shift.
        const double spanX = target.width - 2.0 * marginX, spanY = target.height - 2.0 * marginY;
        const bool topDown = target.viewPerspective == imaging::perspective::TopLeft;
        const int32_t height = target.height;
        // A picture of no width or height has no proportion: its points keep to the margin.
        map = [=](IPoint p) {
            const int32_t x = (w != 0 ? TruncateToInt((p.x - box.left) / w * spanX) : 0) + shiftX;
            const int32_t y = (h != 0 ? TruncateToInt((p.y - box.top) / h * spanY) : 0) + shiftY;
            return IPoint{x, topDown ? height - y : y};
        };
    }
    PointList points;
    std::vector<int32_t> counts;
    if (m_regionFlag == 1)
        MapRegion(m_regionGroup, map, points, counts);
    bool drawn = false;
    // The most exact shape available wins: the region, then the corners, then the plain bounds.
    if (points.size() > 2) {
        drawn = counts.size() == 1 ? dc->Polygon(points) : dc->PolyPolygon(points, counts);
    } else if (m_cornersFlag == 1) {
        const PointList figure = {map(m_corners[0]), map(m_corners[1]), map(m_corners[3]), map(m_corners[2])};
        drawn = dc->Polygon(figure);
    } else {
        const IPoint from = map({m_bounds.left, m_bounds.top});
        const IPoint to = map({m_bounds.right, m_bounds.bottom});
        drawn = dc->Rectangle(NormalizedRect(from.x, from.y, to.x, to.y));
    }
    // The context is closed and destroyed before smoothing, so that drawing is finished and the
    // bitmap is no longer held when its pixels are processed directly.
    dc->Close();
    dc.reset();
    if (filter)
        imaging::Smooth(target, 5);
    return drawn;
}
