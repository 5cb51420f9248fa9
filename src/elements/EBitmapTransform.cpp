/*
 * Moves, scales, turns, slants and mirrors a picture element, and maps points between the
 * document, the bitmap and the view. The four corners, their centre, the bounds and the placement
 * rectangle describe one position and have to change together, with the crop region's paths
 * following when there are any. Flips, rotation and slant also rewrite the bitmap; rotation and
 * slant do so first and return on failure, before the geometry is touched. FitRectToImage then
 * adapts the placement to the new pixel size, and the corners are turned or slanted after it. The
 * hit test combines the corner outline with the crop region.
 */
#include "elements/EBitmap.h"

#include "elements/EPath.h"
#include "elements/EPathSupport.h"
#include "elements/EPicture.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/gdi/Region.h"
#include "platform/imaging/ImageOps.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr plat::gdi::Color White = 0xFFFFFF;

// Toward zero, with what no int can hold (a placement of no width) giving 0 or the limit.
int32_t Truncate(double value)
{
    // Clamping leaves a NaN as it is, and converting that to an int is undefined. It arises as 0 /
    // 0, for a point on the edge of a placement of no width.
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // -2.7 becomes -2, and an infinity or 1e12 ends at the limit on its side.
    return static_cast<int32_t>(std::clamp(std::trunc(value), low, high));
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Two opposite corners are enough for a horizontal or vertical axis. Mirroring exchanges the
// sides, hence the normalizing: about x = 50, a rectangle from 10 to 30 gets left 90 and right 70
// and is returned as 70 to 90, before the offset.
IRect Mirrored(const IRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    int32_t ax = r.left, ay = r.top, bx = r.right, by = r.bottom;
    MirrorPoint(ax, ay, x1, y1, x2, y2);
    MirrorPoint(bx, by, x1, y1, x2, y2);
    return NormalizedRect(ax + dx, ay + dy, bx + dx, by + dy);
}

// The element mirrored about the axis and moved by the offset; its picture is reversed left to
// right (horizontal) or turned upside down.
void MirrorAbout(EBitmap& element, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                 int32_t withRegion, bool horizontal)
{
    element.m_bounds = Mirrored(element.m_bounds, x1, y1, x2, y2, dx, dy);
    element.m_placementRect = Mirrored(element.m_placementRect, x1, y1, x2, y2, dx, dy);
    element.UpdateCorners();
    if (horizontal)
        plat::imaging::ReversePicture(element.m_imageData->bitmap);
    else
        plat::imaging::FlipPicture(element.m_imageData->bitmap);
    if (element.m_regionFlag == 1 && withRegion == 1 && element.m_regionGroup)
        element.m_regionGroup->Mirror(x1, y1, x2, y2, dx, dy);
}

} // namespace

// Children that are not paths, and polygons left empty, add neither points nor a count, so a
// position in counts is not a child index. An open path is closed in the group itself, not in a
// copy, so the call can change the group.
void CollectGroupPolygons(EPicture& group, const std::function<IPoint(IPoint)>& map, PointList& points,
                          std::vector<int32_t>& counts, bool dropRepeats)
{
    points.clear();
    counts.clear();
    for (int32_t i = 0; i < group.GetChildCount(); ++i) {
        auto* path = dynamic_cast<EPath*>(group.GetChild(i));
        if (!path)
            continue;
        if (path->m_closed == 0)
            path->ClosePath();
        PointList polygon;
        polygon.reserve(path->m_points.size());
        for (const IPoint& p : path->m_points)
            polygon.push_back(map(p));
        // Has to follow the mapping: points that differ in the document can fall on one pixel of
        // the view.
        if (dropRepeats)
            RemoveDuplicatePoints(polygon);
        if (polygon.empty())
            continue;
        points.insert(points.end(), polygon.begin(), polygon.end());
        counts.push_back(static_cast<int32_t>(polygon.size()));
    }
}

// Although the method is const, the group behind the pointer is not, and open paths in it get
// closed.
void EBitmap::CollectRegionPolygons(const std::function<IPoint(IPoint)>& map, PointList& points,
                                    std::vector<int32_t>& counts, bool dropRepeats) const
{
    points.clear();
    counts.clear();
    if (m_regionFlag == 1 && m_regionGroup)
        CollectGroupPolygons(*m_regionGroup, map, points, counts, dropRepeats);
}

// ---- Element transforms -----------------------------------------------------------------------------

void EBitmap::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (m_regionFlag == 1 && m_regionGroup)
        m_regionGroup->Move(fromX, fromY, toX, toY);
    // In 64 bits, held to the coordinate range: a picture scaled to fit may already lie at its
    // ends.
    const int64_t dx = int64_t{toX} - fromX, dy = int64_t{toY} - fromY;
    // Each coordinate is held separately: 2,147,483,000 moved by 1,000 stops at 2,147,483,647, so
    // a shape that reaches the limit is squeezed there and does not wrap to the other end.
    const auto moved = [](int32_t value, int64_t by) {
        return static_cast<int32_t>(std::clamp<int64_t>(value + by, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    m_placementRect = NormalizedRect(moved(m_placementRect.left, dx), moved(m_placementRect.top, dy),
                                     moved(m_placementRect.right, dx), moved(m_placementRect.bottom, dy));
    for (IPoint& c : m_corners)
        c = {moved(c.x, dx), moved(c.y, dy)};
    m_centre = {moved(m_centre.x, dx), moved(m_centre.y, dy)};
    m_bounds = GetCornersBoundRect();
}

void EBitmap::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    if (m_regionFlag == 1 && m_regionGroup)
        m_regionGroup->ScaleAbout(centreX, centreY, factor, 0);
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    const auto scaled = [&](IPoint p) {
        // The distance from the centre is cut, so both sides round towards the centre: about 100
        // with factor 0.5, 95 goes to 98 and 105 to 102. The placement below cuts the final
        // coordinate instead, which takes 95 to 97.
        return IPoint{centreX + Truncate(factor * (p.x - centreX)),
                      centreY + Truncate(factor * (p.y - centreY))};
    };
    // Once a rotation or slant has set the flag, the corners no longer follow from an upright
    // rectangle and are scaled one by one. Otherwise they are rebuilt, which has to wait until the
    // base class has scaled the element.
    if (m_cornersFlag == 1) {
        for (IPoint& c : m_corners)
            c = scaled(c);
        m_centre = scaled(m_centre);
    } else {
        UpdateCorners();
    }
    const IRect& p = m_placementRect;
    // The new edges are all worked out before the assignment, so p, which refers to this same
    // rectangle, still gives the old values.
    m_placementRect = NormalizedRect(
        Truncate(centreX + factor * (p.left - centreX)), Truncate(centreY + factor * (p.top - centreY)),
        Truncate(centreX + factor * (p.right - centreX)), Truncate(centreY + factor * (p.bottom - centreY)));
    RecentrePlacement();
}

void EBitmap::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                           double factorY, int32_t)
{
    // Kept because SetBoundRectRaw overwrites the bounds, while the corners are measured from the
    // old origin: with old left 100, new left 200 and factor 2, a corner at 130 goes to 260.
    const int32_t oldLeft = m_bounds.left, oldTop = m_bounds.top;
    for (IPoint& c : m_corners)
        c = {left + Truncate((c.x - oldLeft) * factorX), top + Truncate((c.y - oldTop) * factorY)};
    SetBoundRectRaw(left, top, right, bottom);
    m_centre = {(left + right) / 2, (top + bottom) / 2};
    IRect& p = m_placementRect;
    // The placement grows from its own left and top edges, not from the new rectangle;
    // RecentrePlacement follows for that reason. A negative factor puts right before left, which
    // the normalizing puts in order.
    p.right = RoundToInt(p.left + factorX * (p.right - p.left));
    p.bottom = RoundToInt(p.top + factorY * (p.bottom - p.top));
    p = NormalizedRect(p.left, p.top, p.right, p.bottom);
    RecentrePlacement();
    if (m_regionFlag == 1 && m_regionGroup) {
        m_regionGroup->ResizeToRect(left, top, right, bottom, factorX, factorY, 0);
        // The group's resize leaves it the new rectangle as bounds; the centring needs the box
        // its paths really take.
        m_regionGroup->Recalc(1);
        const IRect g = m_regionGroup->GetBoundRect(false);
        m_regionGroup->Move((g.left + g.right) / 2, (g.top + g.bottom) / 2, m_centre.x, m_centre.y);
        m_regionGroup->Recalc(1);
    }
    // A negative factor stands for a mirrored picture. The region has already been given the
    // signed factors in its own resize, so the flips are told to leave it alone.
    if (factorY < 0)
        FlipVertical(0);
    if (factorX < 0)
        FlipHorizontal(0);
}

// The corners are reflected about the centre, 30 going to 70 about 50, while the bounds and the
// placement stay as they are.
void EBitmap::FlipHorizontal(int32_t withRegion)
{
    for (IPoint& c : m_corners)
        c.x = 2 * m_centre.x - c.x;
    plat::imaging::ReversePicture(m_imageData->bitmap);
    if (m_regionFlag == 1 && withRegion == 1 && m_regionGroup) {
        const IRect g = m_regionGroup->GetBoundRect(false);
        // Mirroring about the box's left edge throws the region to the left of it, and the offset
        // of one width brings it back into the same box: in a box from 10 to 30, x = 12 goes to 8
        // and then to 28.
        m_regionGroup->Mirror(g.left, g.top, g.left, g.bottom, g.right - g.left, 0);
    }
}

void EBitmap::FlipVertical(int32_t withRegion)
{
    for (IPoint& c : m_corners)
        c.y = 2 * m_centre.y - c.y;
    plat::imaging::FlipPicture(m_imageData->bitmap);
    if (m_regionFlag == 1 && withRegion == 1 && m_regionGroup) {
        const IRect g = m_regionGroup->GetBoundRect(false);
        // The same with the bottom edge as axis and one height upwards: in a box from 40 to 60, y
        // = 45 goes to 75 and then to 55.
        m_regionGroup->Mirror(g.left, g.bottom, g.right, g.bottom, 0, -(g.bottom - g.top));
    }
}

void EBitmap::MirrorHorizontalAbout(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                                    int32_t withRegion)
{
    MirrorAbout(*this, x1, y1, x2, y2, dx, dy, withRegion, true);
}

void EBitmap::MirrorVerticalAbout(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                                  int32_t withRegion)
{
    MirrorAbout(*this, x1, y1, x2, y2, dx, dy, withRegion, false);
}

void EBitmap::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    // The choice rests on dx alone, not on how the axis runs: non-zero reverses the picture left
    // to right, zero turns it upside down.
    if (dx != 0)
        MirrorHorizontalAbout(x1, y1, x2, y2, dx, dy, 1);
    else
        MirrorVerticalAbout(x1, y1, x2, y2, dx, dy, 1);
}

void EBitmap::FitRectToImage(int32_t mode)
{
    IRect& p = m_placementRect;
    const int32_t w = p.right - p.left, h = p.bottom - p.top;
    const ISize& image = m_imageData->imagePixelSize;
    // A placement never fitted to a picture has no ratio to keep: it stays as it is.
    const bool haveRatio = m_elementPixelSize.cx != 0 && m_elementPixelSize.cy != 0;
    switch (mode) {
    case 0:
    case 2:
        // A quarter turn exchanges the sides: 200 x 100 becomes 100 x 200 with the same left and
        // top.
        p.right = p.left + h;
        p.bottom = p.top + w;
        break;
    case 3:
        if (haveRatio) {
            // The placement follows the bitmap's growth, keeping document units per pixel: 100
            // wide for 200 pixels becomes 140 for 280.
            p.right = Truncate(p.left + w * (static_cast<double>(image.cx) / m_elementPixelSize.cx));
            p.bottom = Truncate(p.top + h * (static_cast<double>(image.cy) / m_elementPixelSize.cy));
            // Half the growth is taken off both edges, so the middle stays put: 50 to 150 grows to
            // 50 to 190 and is shifted by 20 to 30 to 170.
            const int32_t shiftX = Truncate((p.right - p.left) / 2.0 - w / 2.0);
            const int32_t shiftY = Truncate((p.bottom - p.top) / 2.0 - h / 2.0);
            p = {p.left - shiftX, p.top - shiftY, p.right - shiftX, p.bottom - shiftY};
        }
        // Recorded even when there was no ratio, so that the next fit has a size to start from.
        m_elementPixelSize = image;
        break;
    // Used by the slant, which widens the bitmap and leaves the placement's height alone.
    case 4:
        if (haveRatio)
            p.right = Truncate(p.left + w * (static_cast<double>(image.cx) / m_elementPixelSize.cx));
        m_elementPixelSize = image;
        break;
    default:
        break;
    }
    p = NormalizedRect(p.left, p.top, p.right, p.bottom);
}

void EBitmap::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    double degrees = Degrees(angle);
    // One turn is added, so -90 becomes 270 and reaches its own case in the switch. The radians
    // are recomputed to match, since the corners and the region are turned by them.
    if (degrees < 0) {
        degrees += 360.0;
        angle = degrees * std::numbers::pi / 180.0;
    }
    plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    // The region turns with the picture or not at all: turning it alone would crop another
    // part of the picture than the one the user chose.
    if (plat::imaging::Rotate(bitmap, -RoundToInt(degrees * 100.0), White) != plat::imaging::status::Success)
        return;
    // Sums whole degrees over successive rotations, without taking off full turns.
    m_imageData->rotationAngle += RoundToInt(degrees);
    if (m_resizeOnRotate == 1) {
        m_imageData->imagePixelSize = {bitmap.width, bitmap.height};
        // Only the whole part of the angle picks the case. A half turn keeps width and height and
        // needs no fitting; an angle such as 45 enlarges the bitmap and takes the default.
        switch (static_cast<int32_t>(degrees)) {
        case 90:
            FitRectToImage(0);
            break;
        case 180:
            break;
        case 270:
            FitRectToImage(2);
            break;
        default:
            FitRectToImage(3);
            break;
        }
    }
    // From now on ScaleAbout scales the turned corners themselves and does not rebuild them.
    m_cornersFlag = 1;
    RotateCornersAbout(centreX, centreY, angle);
    RecentrePlacement();
    if (m_regionFlag == 1 && m_regionGroup)
        m_regionGroup->Rotate(centreX, centreY, angle);
}

void EBitmap::RotateCornersAbout(int32_t centreX, int32_t centreY, double angle)
{
    for (IPoint& c : m_corners)
        RotatePoint(centreX, centreY, c.x, c.y, angle, c.x, c.y);
    RotatePoint(centreX, centreY, m_centre.x, m_centre.y, angle, m_centre.x, m_centre.y);
    // The bounds are the upright box around the turned corners, so they can grow: a square of side
    // 100 turned by 45 degrees takes about 141.
    m_bounds = GetCornersBoundRect();
}

void EBitmap::Slant(int32_t centreX, int32_t centreY, double slant, int32_t, int32_t)
{
    const double degrees = Degrees(slant);
    const int32_t hundredths = Truncate(degrees * 100.0);
    // Slants beyond 45 degrees either way are ignored, and nothing of the element has changed by
    // this point.
    if (hundredths > 4500 || hundredths < -4500)
        return;
    plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    if (plat::imaging::Shear(bitmap, hundredths, White) != plat::imaging::status::Success)
        return;
    m_imageData->skewAngle += RoundToInt(degrees);
    m_imageData->imagePixelSize.cx = bitmap.width;
    // Reads the pixel width stored just above, and has to precede SlantCorners, which ends by
    // recentring the placement.
    FitRectToImage(4);
    SlantCorners(centreX, centreY, slant);
    if (m_regionFlag == 1 && m_regionGroup)
        m_regionGroup->Slant(centreX, centreY, slant, -1, -1);
}

// Only centreY reaches SlantPoint, so centreX has no effect on the result.
void EBitmap::SlantCorners(int32_t centreX, int32_t centreY, double angle)
{
    (void)centreX;
    m_cornersFlag = 1;
    for (IPoint& c : m_corners)
        SlantPoint(centreY, c.x, c.y, angle, c.x, c.y);
    SlantPoint(centreY, m_centre.x, m_centre.y, angle, m_centre.x, m_centre.y);
    m_bounds = GetCornersBoundRect();
    RecentrePlacement();
}

// ---- Pixel mapping -------------------------------------------------------------------------------------

IPoint EBitmap::DocToPixel(IPoint point) const
{
    const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    const IRect& p = m_placementRect;
    const double columnWidth = static_cast<double>(p.right - p.left) / bitmap.width;
    const double rowHeight = static_cast<double>(p.bottom - p.top) / bitmap.height;
    return {Truncate((point.x - p.left) / columnWidth),
            Truncate(bitmap.height - (point.y - p.top) / rowHeight)};
}

IPoint EBitmap::PixelToDoc(IPoint pixel) const
{
    const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    if (bitmap.width <= 1 || bitmap.height <= 1)
        return {0, 0};
    const IRect& p = m_placementRect;
    // The added half aims at the pixel's middle. In the placement used as example for DocToPixel,
    // pixel (100, 150) gives 100 + 50 and 150 - 75, which is (150, 75) again.
    return {p.left + RoundToInt((pixel.x + 0.5) * (p.right - p.left) / bitmap.width),
            p.bottom - RoundToInt((pixel.y + 0.5) * (p.bottom - p.top) / bitmap.height)};
}

IPoint EBitmap::DocToPixelIn(IPoint point, const IRect& rect, int32_t width, int32_t height) const
{
    const double columnWidth = static_cast<double>(rect.right - rect.left) / width;
    const double rowHeight = static_cast<double>(rect.bottom - rect.top) / height;
    return {Truncate((point.x - rect.left) / columnWidth),
            Truncate(m_imageData->bitmap.height - (point.y - rect.top) / rowHeight)};
}

IPoint EBitmap::PixelToDocIn(IPoint pixel, const IRect& rect, int32_t width, int32_t height) const
{
    if (width <= 1 || height <= 1)
        return {0, 0};
    return {rect.right + RoundToInt(static_cast<double>(pixel.x) * (rect.right - rect.left) / width),
            (rect.bottom - rect.top) -
                RoundToInt(static_cast<double>(pixel.y) * (rect.bottom - rect.top) / height)};
}

// ---- Hit test ------------------------------------------------------------------------------------------

bool EBitmap::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (IsLocked() || !view)
        return false;
    // Corners are passed as 0, 1, 3, 2, the order in which they follow each other round the frame;
    // in array order the outline would cross itself.
    const IPoint outline[4] = {view->DocToClient(m_corners[0]), view->DocToClient(m_corners[1]),
                               view->DocToClient(m_corners[3]), view->DocToClient(m_corners[2])};
    // The regions are built in the pixels around the click only: a far or huge picture costs
    // no more than a small one.
    const IRect window = epath::ClientHitWindow(x, y);
    const plat::gdi::Region corners =
        plat::gdi::Region::FromPolygonWithin(outline, plat::gdi::fill::Alternate, window);
    PointList points;
    std::vector<int32_t> counts;
    CollectRegionPolygons([view](IPoint p) { return view->DocToClient(p); }, points, counts, true);
    // Without a usable crop region the whole frame takes the click.
    if (counts.empty())
        return corners.Contains(x, y);
    // Alternate filling over several polygons: a pixel is inside when an odd number hold it.
    plat::gdi::Region region;
    std::size_t first = 0;
    for (int32_t count : counts) {
        if (count < 0 || first + static_cast<std::size_t>(count) > points.size())
            break;
        const std::span<const IPoint> ring(points.data() + first, static_cast<std::size_t>(count));
        // Exclusive-or makes the odd count: a click in a hole lies in the outer polygon and in the
        // hole's polygon, so the second one takes it out again.
        region.Combine(region, plat::gdi::Region::FromPolygonWithin(ring, plat::gdi::fill::Alternate, window),
                       plat::gdi::rgn::Xor);
        first += static_cast<std::size_t>(count);
    }
    plat::gdi::Region both;
    // The crop region may reach past the picture's frame, so only the part inside both counts. An
    // empty intersection or a failed combination is a miss.
    const int kind = both.Combine(region, corners, plat::gdi::rgn::And);
    return kind != plat::gdi::region::Error && kind != plat::gdi::region::Null && both.Contains(x, y);
}
