// The border walks of the bitmap element: the clicked-region walk within a colour tolerance
// and the exact-colour walk of the colour vectorising.
//
// Both walks move a position in half-pixel steps along the border of the region, keeping the
// region on their right-hand side as seen on screen, and note the pixel under the position
// after each step. A direction passes when the nine pixels around the moved position hold
// both region and non-region pixels in the proportion of a border and the pixels on its two
// sides say which side the region lies on.

#include "elements/EBitmap.h"
#include "elements/RegionPlane.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/PixelView.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Positions are whole or half pixels, held as counts of half pixels; integer division
// truncates towards zero as the walk's rule does.
int32_t HalfUnits(double value)
{
    return static_cast<int32_t>(std::lround(value * 2.0));
}

// The half-pixel direction search shared by both walks; `read` answers the pixel at a column
// and row, `match` whether it belongs to the region. A candidate passes when its centre
// sample belongs to the region, at least two of the eight around it too (8 for the centre
// minus one per match must be 0 to 6) and one of its two side samples does. Samples are read
// only as far as the answer needs them: the walk spends its time here.
template <typename Read, typename Match>
int32_t NextStep(const Read& read, int32_t previous, int32_t hx, int32_t hy, const Match& match)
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
        const int32_t nx = hx + StepX[d];
        const int32_t ny = hy + StepY[d];
        const int32_t columns[3] = {(nx - 1) / 2, nx / 2, (nx + 1) / 2};
        const int32_t rows[3] = {(ny - 1) / 2, ny / 2, (ny + 1) / 2};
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

// Walks from the start pixel, `next` answering the direction from a position (NextStep's
// answer) and `step` being told each new position (in half pixels) and the direction taken,
// until no direction passes, the position is back at its start or `step` answers false.
template <typename Next, typename Step>
void WalkBorder(const Next& next, int32_t x, int32_t y, const Step& step)
{
    const int32_t startX = 2 * x + 1;
    const int32_t startY = 2 * y;
    int32_t hx = startX;
    int32_t hy = startY;
    int32_t previous = 4;
    for (;;) {
        const int32_t d = next(previous, hx, hy);
        if (d < 0)
            return;
        hx += StepX[d];
        hy += StepY[d];
        previous = d;
        if (!step(hx, hy, d) || (hx == startX && hy == startY))
            return;
    }
}

// The direction NextStep takes from a position, looked up instead of searched: it depends on
// the last direction, on whether the position lies on a pixel's centre or edge in each axis,
// and on which of the 3 x 3 pixels around the position's pixel belong to the region, since
// those nine are all that its candidates read. Each entry is NextStep's own answer on its
// neighbourhood. Away from the first two columns and rows only, where halving a position
// rounds down as it does here; nearer they are searched.
class StepTable {
public:
    StepTable()
    {
        for (int32_t index = 0; index < Size; ++index) {
            const int32_t previous = index >> 11, oddX = (index >> 10) & 1, oddY = (index >> 9) & 1;
            const int32_t around = index & 511;
            // The neighbourhood as pixels 0 to 2 around pixel (1, 1).
            const auto read = [around](int32_t column, int32_t row) {
                return (around >> (3 * row + column)) & 1;
            };
            directions_[static_cast<std::size_t>(index)] = static_cast<int8_t>(
                NextStep(read, previous, 2 + oddX, 2 + oddY, [](int32_t inside) { return inside != 0; }));
        }
    }
    // `around` holds bit 3 * row + column for each of the nine pixels from (x - 1, y - 1) that
    // belongs to the region, x and y being the position halved.
    int32_t Direction(int32_t previous, int32_t hx, int32_t hy, uint32_t around) const
    {
        return directions_[(static_cast<uint32_t>(previous) << 11) | ((static_cast<uint32_t>(hx) & 1) << 10) |
                           ((static_cast<uint32_t>(hy) & 1) << 9) | around];
    }

private:
    static constexpr int32_t Size = 8 << 11;
    int8_t directions_[Size];
};

// The exact-colour walk into `points`: no point repeating the one before it but the first
// step's. True for a closed polygon of more than 20 points, which the list then holds exactly.
template <typename Next>
bool CollectRegionBorder(PointList& points, const Next& next, int32_t x, int32_t y, double cap)
{
    points.clear();
    // Room for a small region at once; larger ones grow the list in steps.
    points.reserve(1000);
    points.push_back({x, y});
    // The first step's point is always written, even when it repeats the start.
    IPoint last{-2, -2};
    WalkBorder(next, x, y, [&points, &last, cap](int32_t hx, int32_t hy, int32_t) {
        const IPoint point{hx / 2, hy / 2};
        if (point != last) {
            points.push_back(point);
            last = point;
        }
        return static_cast<double>(points.size()) <= cap;
    });
    if (points.front() != points.back())
        points.push_back(points.front());
    if (points.size() <= 20)
        return false;
    points.shrink_to_fit();
    return true;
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
    return NextStep(
        PixelReader(dc, m_imageData->bitmap), previous, HalfUnits(x), HalfUnits(y),
        [colour, tolerance](Color sample) { return IsColorWithinTolerance(sample, colour, tolerance); });
}

int32_t EBitmap::NextColorStep(plat::gdi::DC* dc, int32_t previous, double x, double y, Color colour)
{
    return NextStep(PixelReader(dc, m_imageData->bitmap), previous, HalfUnits(x), HalfUnits(y),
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
    const auto next = [&read, &match](int32_t previous, int32_t hx, int32_t hy) {
        return NextStep(read, previous, hx, hy, match);
    };
    WalkBorder(next, x, y, [this, &seen](int32_t hx, int32_t hy, int32_t d) {
        m_tracedPoints.push_back({hx / 2, hy / 2});
        const uint64_t state = (static_cast<uint64_t>(static_cast<uint32_t>(hx)) << 32) |
                               (static_cast<uint64_t>(static_cast<uint32_t>(hy)) << 3) |
                               static_cast<uint64_t>(d);
        return seen.insert(state).second;
    });
    if (!m_tracedPoints.empty())
        m_tracedPoints.push_back(m_tracedPoints.front());
    return m_tracedPoints.size() > 32;
}

bool EBitmap::TraceColorRegion(plat::gdi::DC* dc, int32_t x, int32_t y, Color colour)
{
    const plat::imaging::Bitmap& image = m_imageData->bitmap;
    const PixelReader read(dc, image);
    const auto next = [&read, colour](int32_t previous, int32_t hx, int32_t hy) {
        return NextStep(read, previous, hx, hy,
                        [colour](Color sample) { return SameColour(sample, colour); });
    };
    return CollectRegionBorder(m_tracedPoints, next, x, y,
                               static_cast<double>(image.width) * image.height / 5.0);
}

// Which of the 3 x 3 cells from `corner` (rows `stride` apart) hold `value`, as StepTable
// wants them. One-byte cells are compared a row of four at a time, from the column before
// the corner so that no read passes the plane's last cell.
template <typename Cell> uint32_t CellsAround(const Cell* corner, std::size_t stride, Cell value)
{
#if defined(__SSE2__)
    if constexpr (sizeof(Cell) == 1) {
        const auto four = [](const Cell* from) {
            int32_t word;
            std::memcpy(&word, from - 1, 4);
            return word;
        };
        const __m128i rows =
            _mm_setr_epi32(four(corner), four(corner + stride), four(corner + 2 * stride), 0);
        const auto equal = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(rows, _mm_set1_epi8(static_cast<char>(value)))));
        return ((equal >> 1) & 0x7u) | ((equal >> 2) & 0x38u) | ((equal >> 3) & 0x1C0u);
    }
#endif
    uint32_t around = 0;
    for (uint32_t row = 0; row < 3; ++row) {
        const Cell* cells = corner + row * stride;
        around |= (static_cast<uint32_t>(cells[0] == value) | static_cast<uint32_t>(cells[1] == value) << 1 |
                   static_cast<uint32_t>(cells[2] == value) << 2)
                  << (3 * row);
    }
    return around;
}

template <typename Cell>
bool EBitmap::TraceColorRegion(const RegionPlane<Cell>& plane, int32_t x, int32_t y, Cell value)
{
    static const StepTable table;
    const plat::imaging::Bitmap& image = m_imageData->bitmap;
    const auto read = [&plane](int32_t column, int32_t row) { return plane.At(column, row); };
    const auto match = [value](Cell cell) { return cell == value; };
    const std::size_t stride = plane.Stride();
    const auto next = [&](int32_t previous, int32_t hx, int32_t hy) {
        if (hx < 2 || hy < 2)
            return NextStep(read, previous, hx, hy, match);
        const Cell* corner = plane.Row(hy / 2 - 1) + (hx / 2 - 1);
        return table.Direction(previous, hx, hy, CellsAround(corner, stride, value));
    };
    return CollectRegionBorder(m_tracedPoints, next, x, y,
                               static_cast<double>(image.width) * image.height / 5.0);
}

template bool EBitmap::TraceColorRegion(const RegionPlane<uint8_t>&, int32_t, int32_t, uint8_t);
template bool EBitmap::TraceColorRegion(const RegionPlane<uint32_t>&, int32_t, int32_t, uint32_t);
