// The envelope itself: which patch a point goes through, the map through a patch, the switch
// between one and four patches, the preset envelopes and the tool's dialog.

#include "tools/SToolDistortion.h"

#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>

int32_t SToolDistortion::FindPatch(int32_t x, int32_t y) const
{
    if (!m_splitMode)
        return 0;
    const std::size_t count = std::min<std::size_t>(m_boxes.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const IRect& raw = m_boxes[i].rect;
        const IRect r{std::min(raw.left, raw.right), std::min(raw.top, raw.bottom),
                      std::max(raw.left, raw.right), std::max(raw.top, raw.bottom)};
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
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

namespace {

void Bernstein(double t, double out[4])
{
    const double s = 1.0 - t;
    out[0] = s * s * s;
    out[1] = 3.0 * t * s * s;
    out[2] = 3.0 * t * t * s;
    out[3] = t * t * t;
}

} // namespace

IPoint SToolDistortion::MapPoint(int32_t box, int32_t x, int32_t y) const
{
    if (box < 0 || static_cast<std::size_t>(box) >= m_boxes.size())
        return {x, y};
    const DBox& b = m_boxes[static_cast<std::size_t>(box)];
    const double width = std::abs(static_cast<double>(b.rect.right) - b.rect.left);
    const double height = std::abs(static_cast<double>(b.rect.bottom) - b.rect.top);
    const double u = width != 0.0 ? std::abs(static_cast<double>(x) - b.rect.left) / width : 0.0;
    const double v = height != 0.0 ? std::abs(static_cast<double>(y) - b.rect.top) / height : 0.0;
    double bu[4], bv[4];
    Bernstein(u, bu);
    Bernstein(v, bv);
    double mx = 0.0, my = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            mx += bv[i] * bu[j] * b.points[i][j].x;
            my += bv[i] * bu[j] * b.points[i][j].y;
        }
    return {RoundToInt(mx), RoundToInt(my)};
}

void SToolDistortion::SetRegularGrid(const IRect& rect)
{
    DBox box;
    box.rect = rect;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            box.points[i][j] = {RoundToInt(rect.left + (rect.right - rect.left) * j / 3.0),
                                RoundToInt(rect.top + (rect.bottom - rect.top) * i / 3.0)};
    m_boxes.assign(1, box);
    m_splitMode = false;
}

void SToolDistortion::SetSplitMode(int32_t) {} // Pending

void SToolDistortion::ApplyPreset(SView*, const PresetPairs&) {} // Pending

void SToolDistortion::OpenDialog(SView*) {} // Pending

void SToolDistortion::CloseDialog() {} // Pending

void SToolDistortion::ResetDialogControls() {} // Pending
