// The border tracing of the bitmap element: the region under a click (colours within a
// tolerance, or exactly one colour) with its holes, and the outer outline of a region of the
// whole-picture tracing.
//
// A border runs on the pixel edges, from pixel corner to pixel corner, keeping the region on
// its right-hand side as seen on screen: a region of n x n pixels has an outline n pixels on
// every side, and the area inside the outlines is the region's pixel count exactly. Regions
// are made of side neighbours: where two of its pixels touch only by a corner, the border
// passes between them.

#include "elements/EBitmap.h"
#include "elements/RegionPlane.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/PixelView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using plat::gdi::Color;

namespace {

// An outline that is not longer than this many pixel edges encloses two pixels or fewer.
constexpr std::size_t SmallestBorder = 6;
// The tracing asks whether to go on after this many pixels.
constexpr int32_t PixelsBetweenAsks = 1 << 16;

// Reads pixels through the caller's context, or straight from the picture's rows when there is
// none. Outside the picture both answer the invalid colour.
class PixelReader {
public:
    PixelReader(plat::gdi::DC* dc, const plat::imaging::Bitmap& image) : dc_(dc), image_(image), view_(image)
    {
    }

    Color operator()(int32_t x, int32_t y) const
    {
        if (dc_)
            return dc_->GetPixel(x, y);
        if (!image_.allocated || x < 0 || y < 0 || x >= image_.width || y >= image_.height)
            return plat::gdi::InvalidColor;
        return view_.At(x, y);
    }

private:
    plat::gdi::DC* dc_;
    const plat::imaging::Bitmap& image_;
    const plat::imaging::PixelView view_;
};

// Follows the border through the top edge of pixel (x, y), whose upper neighbour is not in the
// region, appending the pixel corners from (x, y) back to (x, y). `inside` answers for any
// pixel from one before the picture to one past it; `topWalked` is told the pixel of each top
// edge the border runs along. At each corner the border goes on with the region on its right:
// it turns right when the pixel ahead on the right is not in the region, left when both pixels
// ahead are, else straight on. Turning right first parts two pixels that touch by a corner;
// with `CornersJoin` the border turns left first instead, into the pixel that touches by a
// corner, so that such pixels are one region.
template <bool CornersJoin = false, typename Inside, typename TopWalked>
void FollowBorder(const Inside& inside, const TopWalked& topWalked, int32_t x, int32_t y, PointList& points)
{
    // Right, down, left, up on screen: clockwise.
    static constexpr int32_t StepX[4] = {1, 0, -1, 0};
    static constexpr int32_t StepY[4] = {0, 1, 0, -1};
    // The pixels ahead on the right and on the left of a corner, as offsets from the corner's
    // lower-right pixel, for each direction.
    static constexpr int32_t RightX[4] = {0, -1, -1, 0};
    static constexpr int32_t RightY[4] = {0, 0, -1, -1};
    static constexpr int32_t LeftX[4] = {0, 0, -1, -1};
    static constexpr int32_t LeftY[4] = {-1, 0, 0, -1};
    int32_t cx = x, cy = y, d = 0;
    points.push_back({cx, cy});
    for (;;) {
        if (d == 0)
            topWalked(cx, cy);
        cx += StepX[d];
        cy += StepY[d];
        points.push_back({cx, cy});
        if constexpr (CornersJoin) {
            if (inside(cx + LeftX[d], cy + LeftY[d]))
                d = (d + 3) & 3;
            else if (!inside(cx + RightX[d], cy + RightY[d]))
                d = (d + 1) & 3;
        } else if (!inside(cx + RightX[d], cy + RightY[d])) {
            d = (d + 1) & 3;
        } else if (inside(cx + LeftX[d], cy + LeftY[d])) {
            d = (d + 3) & 3;
        }
        if (d == 0 && cx == x && cy == y)
            return;
    }
}

// FollowBorder on a plane of cells, the region being the cells of one value: the same corners
// in the same order, with the cell beside each corner read through a running pointer instead
// of its row and column.
template <bool CornersJoin, typename Cell>
void FollowPlaneBorder(const Cell* cells, std::ptrdiff_t stride, Cell value, int32_t x, int32_t y,
                       PointList& points)
{
    static constexpr int32_t StepX[4] = {1, 0, -1, 0};
    static constexpr int32_t StepY[4] = {0, 1, 0, -1};
    const std::ptrdiff_t step[4] = {1, stride, -1, -stride};
    // The pixels ahead on the right and on the left, as in FollowBorder, as offsets in cells.
    const std::ptrdiff_t right[4] = {0, -1, -1 - stride, -stride};
    const std::ptrdiff_t left[4] = {-stride, 0, -1, -1 - stride};
    int32_t cx = x, cy = y, d = 0;
    const Cell* corner = cells + y * stride + x;
    points.push_back({cx, cy});
    for (;;) {
        cx += StepX[d];
        cy += StepY[d];
        corner += step[d];
        points.push_back({cx, cy});
        if constexpr (CornersJoin) {
            if (corner[left[d]] == value)
                d = (d + 3) & 3;
            else if (corner[right[d]] != value)
                d = (d + 1) & 3;
        } else if (corner[right[d]] != value) {
            d = (d + 1) & 3;
        } else if (corner[left[d]] == value) {
            d = (d + 3) & 3;
        }
        if (d == 0 && cx == x && cy == y)
            return;
    }
}

// One cell a pixel, a cell of margin all round, for the region under a click.
class RegionMask {
public:
    enum : uint8_t { Tested = 1, Inside = 2, Spread = 4, TopWalked = 8 };

    RegionMask(int32_t width, int32_t height)
        : width_(width), height_(height), stride_(static_cast<std::size_t>(width) + 2),
          cells_(stride_ * (static_cast<std::size_t>(height) + 2), 0)
    {
    }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint8_t& operator()(int32_t x, int32_t y)
    {
        return cells_[static_cast<std::size_t>(y + 1) * stride_ + static_cast<std::size_t>(x + 1)];
    }
    bool IsInside(int32_t x, int32_t y) const
    {
        return (cells_[static_cast<std::size_t>(y + 1) * stride_ + static_cast<std::size_t>(x + 1)] & Inside) != 0;
    }

private:
    int32_t width_;
    int32_t height_;
    std::size_t stride_;
    std::vector<uint8_t> cells_;
};

// Marks in `mask` the region of the start pixel: the pixels `match` accepts, reached through
// side neighbours. Each pixel is tested once. False when `goOn` stopped it; `box` is then the
// span of rows and columns the region takes.
template <typename Match>
bool MarkRegion(RegionMask& mask, int32_t x, int32_t y, const Match& match, const EBitmap::TraceGoOn& goOn,
                IRect& box)
{
    const int32_t width = mask.Width(), height = mask.Height();
    int32_t untilAsk = PixelsBetweenAsks;
    const auto inside = [&](int32_t px, int32_t py) {
        uint8_t& cell = mask(px, py);
        if (!(cell & RegionMask::Tested)) {
            cell |= RegionMask::Tested;
            if (match(px, py))
                cell |= RegionMask::Inside;
            --untilAsk;
        }
        return (cell & RegionMask::Inside) != 0;
    };
    box = {x, y, x, y};
    if (!inside(x, y))
        return true;
    std::vector<IPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const IPoint seed = seeds.back();
        seeds.pop_back();
        if (mask(seed.x, seed.y) & RegionMask::Spread)
            continue;
        int32_t left = seed.x, right = seed.x;
        while (left > 0 && inside(left - 1, seed.y))
            --left;
        while (right + 1 < width && inside(right + 1, seed.y))
            ++right;
        for (int32_t px = left; px <= right; ++px)
            mask(px, seed.y) |= RegionMask::Spread;
        box.left = std::min(box.left, left);
        box.right = std::max(box.right, right);
        box.top = std::min(box.top, seed.y);
        box.bottom = std::max(box.bottom, seed.y);
        for (const int32_t py : {seed.y - 1, seed.y + 1}) {
            if (py < 0 || py >= height)
                continue;
            bool previous = false;
            for (int32_t px = left; px <= right; ++px) {
                const bool here = inside(px, py) && !(mask(px, py) & RegionMask::Spread);
                if (here && !previous)
                    seeds.push_back({px, py});
                previous = here;
            }
        }
        if (untilAsk <= 0) {
            untilAsk = PixelsBetweenAsks;
            if (goOn && !goOn())
                return false;
        }
    }
    return true;
}

// The region of the start pixel and its holes into the traced points: every border through a
// top edge of the region, found row by row, so that the outer one, which holds the region's
// first pixel, comes first. Borders of two pixels or fewer are left out.
template <typename Match>
bool TraceRegionWithHoles(PointList& points, std::vector<int32_t>& starts, int32_t width, int32_t height,
                          int32_t x, int32_t y, const Match& match, const EBitmap::TraceGoOn& goOn)
{
    points.clear();
    starts.clear();
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
        return false;
    RegionMask mask(width, height);
    IRect box;
    if (!MarkRegion(mask, x, y, match, goOn, box) || !mask.IsInside(x, y))
        return false;
    const auto inside = [&mask](int32_t px, int32_t py) { return mask.IsInside(px, py); };
    const auto topWalked = [&mask](int32_t px, int32_t py) { mask(px, py) |= RegionMask::TopWalked; };
    int32_t untilAsk = PixelsBetweenAsks;
    for (int32_t py = box.top; py <= box.bottom; ++py) {
        for (int32_t px = box.left; px <= box.right; ++px) {
            const uint8_t cell = mask(px, py);
            if (!(cell & RegionMask::Inside) || (cell & RegionMask::TopWalked) || mask.IsInside(px, py - 1))
                continue;
            const std::size_t start = points.size();
            FollowBorder(inside, topWalked, px, py, points);
            if (points.size() - start - 1 <= SmallestBorder) {
                // The first border is the outer one: a region that small is not traced.
                if (start == 0) {
                    points.clear();
                    return false;
                }
                points.resize(start);
                continue;
            }
            starts.push_back(static_cast<int32_t>(start));
        }
        untilAsk -= box.right - box.left + 1;
        if (untilAsk <= 0) {
            untilAsk = PixelsBetweenAsks;
            if (goOn && !goOn()) {
                points.clear();
                starts.clear();
                return false;
            }
        }
    }
    return !starts.empty();
}

bool SameColour(Color sample, Color colour)
{
    return sample != plat::gdi::InvalidColor && sample == colour;
}

} // namespace

void EBitmap::ClearTracedPoints()
{
    m_tracedPoints.clear();
    m_tracedContours.clear();
}

bool EBitmap::IsColorWithinTolerance(Color a, Color b, int32_t tolerance)
{
    using plat::gdi::BlueOf;
    using plat::gdi::GreenOf;
    using plat::gdi::RedOf;
    return tolerance >= Distance3(RedOf(a), GreenOf(a), BlueOf(a), RedOf(b), GreenOf(b), BlueOf(b));
}

bool EBitmap::TraceClickedRegion(plat::gdi::DC* dc, int32_t x, int32_t y, Color colour, int32_t tolerance,
                                 const TraceGoOn& goOn)
{
    const plat::imaging::Bitmap& image = m_imageData->bitmap;
    const PixelReader read(dc, image);
    return TraceRegionWithHoles(
        m_tracedPoints, m_tracedContours, image.width, image.height, x, y,
        [&](int32_t px, int32_t py) { return IsColorWithinTolerance(read(px, py), colour, tolerance); }, goOn);
}

bool EBitmap::TraceColorRegion(plat::gdi::DC* dc, int32_t x, int32_t y, Color colour, const TraceGoOn& goOn)
{
    const plat::imaging::Bitmap& image = m_imageData->bitmap;
    const PixelReader read(dc, image);
    return TraceRegionWithHoles(
        m_tracedPoints, m_tracedContours, image.width, image.height, x, y,
        [&](int32_t px, int32_t py) { return SameColour(read(px, py), colour); }, goOn);
}

template <typename Cell>
bool EBitmap::TraceColorRegion(const RegionPlane<Cell>& plane, int32_t x, int32_t y, Cell value, bool cornersJoin)
{
    m_tracedPoints.clear();
    m_tracedContours.clear();
    // The plane's margin holds no region: the border needs no bounds test.
    const Cell* cells = plane.Row(0);
    const auto stride = static_cast<std::ptrdiff_t>(plane.Stride());
    if (cornersJoin)
        FollowPlaneBorder<true>(cells, stride, value, x, y, m_tracedPoints);
    else
        FollowPlaneBorder<false>(cells, stride, value, x, y, m_tracedPoints);
    if (m_tracedPoints.size() - 1 <= SmallestBorder)
        return false;
    m_tracedContours.push_back(0);
    return true;
}

template bool EBitmap::TraceColorRegion(const RegionPlane<uint8_t>&, int32_t, int32_t, uint8_t, bool);
template bool EBitmap::TraceColorRegion(const RegionPlane<uint32_t>&, int32_t, int32_t, uint32_t, bool);
