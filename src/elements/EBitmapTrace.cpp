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
#include "platform/imaging/PixelView.h"

#include <cstdint>
#include <unordered_set>

using plat::gdi::Color;

namespace {

// Column and row change of each direction code, clockwise from up.
constexpr int32_t StepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t StepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Reads pixels through the caller's context, or straight from the picture's rows when there is
// none: a walk reads each border pixel dozens of times. Outside the picture both answer the
// invalid colour.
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

int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

// The half-pixel direction search shared by both walks; `match` says whether a sample belongs
// to the region. A candidate passes when its centre sample belongs to the region, at least two
// of the eight around it too (8 for the centre minus one per match must be 0 to 6) and one of
// its two side samples does. Samples are read only as far as the answer needs them: the walk
// spends its time here.
template <typename Match>
int32_t NextStep(const PixelReader& read, int32_t previous, double x, double y, const Match& match)
{
    static constexpr int32_t Turns[6] = {6, 7, 0, 1, 2, 3};
    // Samples: 0 left, 1 right, 2 top, 3 bottom, then the corners; as column and row offsets
    // into (x - 0.5, x, x + 0.5) and (y - 0.5, y, y + 0.5).
    static constexpr int32_t Column[8] = {0, 2, 1, 1, 0, 2, 0, 2};
    static constexpr int32_t Row[8] = {1, 1, 0, 2, 0, 0, 2, 2};
    // The two side samples of each direction.
    static constexpr int32_t Side[8][2] = {{1, 0}, {0, 3}, {2, 3}, {0, 2}, {1, 0}, {2, 1}, {2, 3}, {1, 3}};
    for (const int32_t turn : Turns) {
        const int32_t d = (previous + turn) & 7;
        const double nx = x + StepX[d] * 0.5;
        const double ny = y + StepY[d] * 0.5;
        const int32_t columns[3] = {Trunc(nx - 0.5), Trunc(nx), Trunc(nx + 0.5)};
        const int32_t rows[3] = {Trunc(ny - 0.5), Trunc(ny), Trunc(ny + 0.5)};
        if (!match(read(columns[1], rows[1])))
            continue;
        const auto sample = [&](int32_t i) { return match(read(columns[Column[i]], rows[Row[i]])); };
        const int32_t first = Side[d][0], second = Side[d][1];
        int32_t others = sample(first) + sample(second);
        if (others == 0)
            continue;
        for (int32_t i = 0; i < 8 && others < 2; ++i)
            if (i != first && i != second)
                others += sample(i);
        if (others >= 2)
            return d;
    }
    return -1;
}

// Walks from the start pixel, `step` being told each new position and the direction taken,
// until no direction passes, the position is back at its start or `step` answers false.
template <typename Match, typename Step>
void WalkBorder(const PixelReader& read, int32_t x, int32_t y, const Match& match, const Step& step)
{
    const double startX = x + 0.5;
    const double startY = y;
    double px = startX;
    double py = startY;
    int32_t previous = 4;
    for (;;) {
        const int32_t d = NextStep(read, previous, px, py, match);
        if (d < 0)
            return;
        px += StepX[d] * 0.5;
        py += StepY[d] * 0.5;
        previous = d;
        if (!step(px, py, d) || (px == startX && py == startY))
            return;
    }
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
    // The walk is a function of its position and last direction alone, so coming back to a
    // position in a direction it already took means it circles without ever reaching the
    // start again (a border pinched against itself, or a light region open to the white
    // outside): it stops there instead of running forever.
    std::unordered_set<uint64_t> seen;
    WalkBorder(read, x, y, match, [this, &seen](double px, double py, int32_t d) {
        m_tracedPoints.push_back({Trunc(px), Trunc(py)});
        const uint64_t state = (static_cast<uint64_t>(static_cast<uint32_t>(Trunc(px * 2.0))) << 32) |
                               (static_cast<uint64_t>(static_cast<uint32_t>(Trunc(py * 2.0))) << 3) |
                               static_cast<uint64_t>(d);
        return seen.insert(state).second;
    });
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
    // The first step's point is always written, even when it repeats the start.
    IPoint last{-2, -2};
    WalkBorder(read, x, y, match, [this, &count, &last, cap](double px, double py, int32_t) {
        const IPoint point{Trunc(px), Trunc(py)};
        if (point != last) {
            if (count >= m_tracedPoints.size())
                m_tracedPoints.resize(m_tracedPoints.size() + 1000);
            m_tracedPoints[count++] = point;
            last = point;
        }
        return static_cast<double>(count) <= cap;
    });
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
