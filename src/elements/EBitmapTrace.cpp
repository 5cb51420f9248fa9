// The border walks of the bitmap element: the clicked-region walk within a colour tolerance
// and the exact-colour walk of the colour vectorising.
//
// Both walks move a position in half-pixel steps along the border of the region, keeping the
// region on their right-hand side as seen on screen, and note the pixel under the position
// after each step. A direction passes when the nine pixels around the moved position hold
// both region and non-region pixels in the proportion of a border and the pixels on its two
// sides say which side the region lies on.

#include "elements/EBitmap.h"
#include "geometry/GeoMath.h"

#include <cstdint>
#include <unordered_set>

using plat::gdi::Color;

namespace {

// Column and row change of each direction code, clockwise from up.
constexpr int32_t StepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t StepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Reads pixels through the caller's context, or straight from the picture when there is none.
// Outside the picture both answer the invalid colour.
class PixelReader {
public:
    PixelReader(plat::gdi::DC* dc, const plat::imaging::Bitmap& image) : dc_(dc), image_(image) {}

    Color operator()(int32_t x, int32_t y) const
    {
        if (dc_)
            return dc_->GetPixel(x, y);
        if (!image_.allocated || x < 0 || y < 0 || x >= image_.width || y >= image_.height)
            return plat::gdi::InvalidColor;
        return image_.GetPixelColor(x, y);
    }

private:
    plat::gdi::DC* dc_;
    const plat::imaging::Bitmap& image_;
};

int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

// The half-pixel direction search shared by both walks; `match` says whether a sample belongs
// to the region.
template <typename Match>
int32_t NextStep(const PixelReader& read, int32_t previous, double x, double y, const Match& match)
{
    static constexpr int32_t Turns[6] = {6, 7, 0, 1, 2, 3};
    for (const int32_t turn : Turns) {
        const int32_t d = (previous + turn) & 7;
        const double nx = x + StepX[d] * 0.5;
        const double ny = y + StepY[d] * 0.5;
        const int32_t c0 = Trunc(nx - 0.5), c1 = Trunc(nx), c2 = Trunc(nx + 0.5);
        const int32_t r0 = Trunc(ny - 0.5), r1 = Trunc(ny), r2 = Trunc(ny + 0.5);
        const bool left = match(read(c0, r1));
        const bool right = match(read(c2, r1));
        const bool top = match(read(c1, r0));
        const bool bottom = match(read(c1, r2));
        const int32_t others = left + right + top + bottom + match(read(c0, r0)) + match(read(c2, r0)) +
                               match(read(c0, r2)) + match(read(c2, r2));
        const int32_t score = (match(read(c1, r1)) ? 8 : 0) - others;
        if (score < 0 || score > 6)
            continue;
        bool side = false;
        switch (d) {
        case 0:
        case 4:
            side = right || left;
            break;
        case 1:
            side = left || bottom;
            break;
        case 2:
        case 6:
            side = top || bottom;
            break;
        case 3:
            side = left || top;
            break;
        case 5:
            side = top || right;
            break;
        default:
            side = right || bottom;
            break;
        }
        if (side)
            return d;
    }
    return -1;
}

bool SameColour(Color sample, Color colour)
{
    return sample != plat::gdi::InvalidColor && sample == colour;
}

} // namespace

void EBitmap::ClearTracedPoints()
{
    m_tracedPoints.clear();
}

bool EBitmap::IsColorWithinTolerance(Color a, Color b, int32_t tolerance)
{
    using plat::gdi::BlueOf;
    using plat::gdi::GreenOf;
    using plat::gdi::RedOf;
    return tolerance >= Distance3(RedOf(a), GreenOf(a), BlueOf(a), RedOf(b), GreenOf(b), BlueOf(b));
}

int32_t EBitmap::NextToleranceStep(plat::gdi::DC* dc, int32_t previous, double x, double y, Color colour,
                                   int32_t tolerance)
{
    return NextStep(PixelReader(dc, m_imageData->bitmap), previous, x, y, [colour, tolerance](Color sample) {
        return IsColorWithinTolerance(sample, colour, tolerance);
    });
}

int32_t EBitmap::NextColorStep(plat::gdi::DC* dc, int32_t previous, double x, double y, Color colour)
{
    return NextStep(PixelReader(dc, m_imageData->bitmap), previous, x, y,
                    [colour](Color sample) { return SameColour(sample, colour); });
}

bool EBitmap::TraceClickedRegion(plat::gdi::DC* dc, int32_t x, int32_t y, Color colour, int32_t tolerance)
{
    const PixelReader read(dc, m_imageData->bitmap);
    const auto match = [colour, tolerance](Color sample) {
        return IsColorWithinTolerance(sample, colour, tolerance);
    };
    m_tracedPoints.push_back({x, y});
    const double startX = x + 0.5;
    const double startY = y;
    double px = startX;
    double py = startY;
    int32_t previous = 4;
    // The walk is a function of its position and last direction alone, so coming back to a
    // position in a direction it already took means it circles without ever reaching the
    // start again (a border pinched against itself, or a light region open to the white
    // outside): it stops there instead of running forever.
    std::unordered_set<uint64_t> seen;
    for (;;) {
        const int32_t d = NextStep(read, previous, px, py, match);
        if (d < 0)
            break;
        px += StepX[d] * 0.5;
        py += StepY[d] * 0.5;
        m_tracedPoints.push_back({Trunc(px), Trunc(py)});
        previous = d;
        if (px == startX && py == startY)
            break;
        const uint64_t state = (static_cast<uint64_t>(static_cast<uint32_t>(Trunc(px * 2.0))) << 32) |
                               (static_cast<uint64_t>(static_cast<uint32_t>(Trunc(py * 2.0))) << 3) |
                               static_cast<uint64_t>(d);
        if (!seen.insert(state).second)
            break;
    }
    if (!m_tracedPoints.empty())
        m_tracedPoints.push_back(m_tracedPoints.front());
    return m_tracedPoints.size() > 32;
}

bool EBitmap::TraceColorRegion(plat::gdi::DC* dc, int32_t x, int32_t y, Color colour)
{
    const PixelReader read(dc, m_imageData->bitmap);
    const auto match = [colour](Color sample) { return SameColour(sample, colour); };
    const plat::imaging::Bitmap& image = m_imageData->bitmap;
    const double cap = static_cast<double>(image.width) * image.height / 5.0;
    m_tracedPoints.resize(1000);
    m_tracedPoints[0] = {x, y};
    std::size_t count = 1;
    IPoint last{-2, -2};
    const double startX = x + 0.5;
    const double startY = y;
    double px = startX;
    double py = startY;
    int32_t previous = 4;
    for (;;) {
        const int32_t d = NextStep(read, previous, px, py, match);
        if (d < 0)
            break;
        px += StepX[d] * 0.5;
        py += StepY[d] * 0.5;
        const IPoint point{Trunc(px), Trunc(py)};
        if (point != last) {
            if (count >= m_tracedPoints.size())
                m_tracedPoints.resize(m_tracedPoints.size() + 1000);
            m_tracedPoints[count++] = point;
            last = point;
        }
        previous = d;
        if ((px == startX && py == startY) || static_cast<double>(count) > cap)
            break;
    }
    if (m_tracedPoints[0] != m_tracedPoints[count - 1]) {
        if (count >= m_tracedPoints.size())
            m_tracedPoints.resize(m_tracedPoints.size() + 500);
        m_tracedPoints[count] = m_tracedPoints[0];
        ++count;
    }
    m_tracedPoints.resize(count);
    if (count <= 20)
        return false;
    m_tracedPoints.shrink_to_fit();
    return true;
}
