// The map through the distortion envelope's patches.

#include "geometry/DistortionEnvelope.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

IRect DistortionEnvelope::Normalised(const IRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

double DistortionEnvelope::Extent(int32_t a, int32_t b)
{
    return std::abs(static_cast<double>(a) - static_cast<double>(b));
}

int32_t DistortionEnvelope::FindPatch(int32_t x, int32_t y) const
{
    if (!m_splitMode)
        return 0;
    const std::size_t count = std::min<std::size_t>(m_boxes.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const IRect r = Normalised(m_boxes[i].rect);
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        // Points outside every rectangle, and points on the shared edges, go to the quadrant on
        // their side.
        bool quadrant = false;
        switch (i) {
        case 0:
            quadrant = y <= r.bottom && x <= r.right;
            break;
        case 1:
            quadrant = y <= r.bottom && x >= r.left;
            break;
        case 2:
            quadrant = y >= r.top && x <= r.right;
            break;
        default:
            quadrant = y >= r.top && x >= r.left;
            break;
        }
        if (inside || quadrant)
            return static_cast<int32_t>(i);
    }
    return 0;
}

IPoint DistortionEnvelope::MapPoint(int32_t box, int32_t x, int32_t y) const
{
    if (box < 0 || static_cast<std::size_t>(box) >= m_boxes.size())
        throw plat::InvalidArgException("no distortion box " + std::to_string(box));
    const DBox& b = m_boxes[static_cast<std::size_t>(box)];
    // Distances, not differences: a point before the left or top edge maps like its mirror
    // image inside the box. A box without width or height leaves that direction at its first
    // row or column, which for an undistorted flat box is the point's own coordinate.
    const double width = Extent(b.rect.right, b.rect.left);
    const double height = Extent(b.rect.bottom, b.rect.top);
    const double u = width != 0.0 ? Extent(x, b.rect.left) / width : 0.0;
    const double v = height != 0.0 ? Extent(y, b.rect.top) / height : 0.0;
    static constexpr double M[4][4] = {{1, 0, 0, 0}, {-3, 3, 0, 0}, {3, -6, 3, 0}, {-1, 3, -3, 1}};
    const double powersU[4] = {1.0, u, u * u, u * u * u};
    const double powersV[4] = {1.0, v, v * v, v * v * v};
    // M^T times the u column: the column weights.
    double columnWeights[4];
    for (int c = 0; c < 4; ++c) {
        columnWeights[c] = 0.0;
        for (int k = 0; k < 4; ++k)
            columnWeights[c] += M[k][c] * powersU[k];
    }
    double mapped[2];
    for (int axis = 0; axis < 2; ++axis) {
        double rows[4]; // P times the column weights
        for (int r = 0; r < 4; ++r) {
            rows[r] = 0.0;
            for (int c = 0; c < 4; ++c)
                rows[r] += (axis == 0 ? b.points[r][c].x : b.points[r][c].y) * columnWeights[c];
        }
        double blended[4]; // M times that
        for (int r = 0; r < 4; ++r) {
            blended[r] = 0.0;
            for (int k = 0; k < 4; ++k)
                blended[r] += M[r][k] * rows[k];
        }
        mapped[axis] = 0.0;
        for (int k = 0; k < 4; ++k)
            mapped[axis] += powersV[k] * blended[k];
    }
    return {RoundToInt(mapped[0]), RoundToInt(mapped[1])};
}

void DistortionEnvelope::SetRegularGrid(const IRect& rect)
{
    DBox box;
    box.rect = rect;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            box.points[i][j] = {
                RoundToInt(rect.left + (static_cast<double>(rect.right) - rect.left) * j / 3.0),
                RoundToInt(rect.top + (static_cast<double>(rect.bottom) - rect.top) * i / 3.0)};
    m_boxes.assign(1, box);
    m_splitMode = false;
}
