// The perspective warp of raw image rows: every destination pixel takes the source pixel that
// the inverse projective mapping of the four corners points at (nearest neighbour).

#include "elements/EBitmap.h"

#include "elements/DocumentHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The projective mapping of the unit square onto the quadrilateral of the corners, and its
// inverse, as the coefficients of the classic square-to-quad construction.
struct Inverse {
    double a1, a2, a3, b1, b2, b3, w1, w2, w3;
};

Inverse InverseMapping(const DPoint corners[4])
{
    const double x0 = corners[0].x, y0 = corners[0].y, x1 = corners[1].x, y1 = corners[1].y;
    const double x2 = corners[2].x, y2 = corners[2].y, x3 = corners[3].x, y3 = corners[3].y;
    const double sx = x0 - x1 + x2 - x3;
    const double sy = y0 - y1 + y2 - y3;
    double a, b, c, d, e, f, g, h;
    if (sx == 0.0 && sy == 0.0) {
        a = x1 - x0, b = x2 - x1, c = x0, d = y1 - y0, e = y2 - y1, f = y0, g = 0.0, h = 0.0;
    } else {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double q = dy1 * dx2 - dx1 * dy2;
        g = (sy * dx2 - dy2 * sx) / q;
        h = (dy1 * sx - dx1 * sy) / q;
        a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
        d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
    }
    return {b - c * h,     f * h - e,     e * c - f * b, c * g - a,    d - f * g,
            f * a - d * c, a * h - b * g, e * g - d * h, d * b - e * a};
}

// Nearest whole index of a mapped fraction, or -1 when it is no number or out of range.
int64_t SourceIndex(double numerator, double w, int64_t count)
{
    // Truncated toward zero, as the row and column are: -0.4 still lands on 0.
    const double value = numerator / w * static_cast<double>(count) + 0.5;
    if (!std::isfinite(value) || value <= -1.0 || value >= static_cast<double>(count))
        return -1;
    return static_cast<int64_t>(value);
}

} // namespace

bool EBitmap::IsDegenerateQuadrilateral(const DPoint corners[4])
{
    // The four triangles left when one corner is dropped turn the same way round exactly when
    // the quadrilateral is convex; the mapping's denominator then keeps one sign over it. The
    // tolerance is far below one pixel of any picture, and a corner that is no number fails too.
    constexpr double Tiny = 1e-12;
    int turn = 0;
    for (int skip = 0; skip < 4; ++skip) {
        const DPoint& a = corners[(skip + 1) % 4];
        const DPoint& b = corners[(skip + 2) % 4];
        const DPoint& c = corners[(skip + 3) % 4];
        const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!(std::abs(cross) > Tiny))
            return true;
        const int side = cross > 0 ? 1 : -1;
        if (turn != 0 && side != turn)
            return true;
        turn = side;
    }
    return false;
}

int EBitmap::WarpPerspective(const uint8_t* source, int32_t bitsPerPixel, int32_t rowLength, int32_t rowCount,
                             int32_t pixelsPerRow, uint8_t* destination, const DPoint corners[4],
                             QWidget* progressOwner)
{
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return 0;
    const int64_t bytesPerPixel = bitsPerPixel / 8;
    // The row's pixels only: the padding that ends a row is no picture.
    const int64_t columns = std::min<int64_t>(pixelsPerRow, rowLength / bytesPerPixel);
    if (!source || !destination || rowCount <= 0 || columns <= 0 || IsDegenerateQuadrilateral(corners))
        return 0;

    std::unique_ptr<ProgressWindow> progress;
    if (progressOwner) {
        progress = std::make_unique<ProgressWindow>();
        progress->SetPos(0);
        progress->SetRange(0, rowCount);
        if (!progress->Create(progressOwner))
            progress.reset();
    }
    const Inverse m = InverseMapping(corners);
    int result = 1;
    for (int64_t i = 0; i < rowCount && result == 1; ++i) {
        if (progress) {
            progress->StepIt();
            if (progress->CheckCancelButton()) {
                result = 0;
                break;
            }
        }
        const double t = static_cast<double>(i) / rowCount;
        for (int64_t j = 0; j < columns; ++j) {
            if (progress && progress->CheckCancelButton()) {
                result = 0;
                break;
            }
            const double u = static_cast<double>(j) / columns;
            const double w = m.w1 * u + m.w2 * t + m.w3;
            const int64_t x = SourceIndex(m.a1 * u + m.a2 * t + m.a3, w, columns);
            const int64_t y = SourceIndex(m.b1 * u + m.b2 * t + m.b3, w, rowCount);
            if (x < 0 || y < 0)
                continue;
            std::memcpy(destination + rowLength * i + j * bytesPerPixel,
                        source + rowLength * y + x * bytesPerPixel, static_cast<std::size_t>(bytesPerPixel));
        }
    }
    if (progress)
        progress->DestroyWindow();
    return result;
}
