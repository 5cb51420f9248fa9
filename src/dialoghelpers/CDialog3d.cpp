#include "dialoghelpers/CDialog3d.h"

#include "platform/gdi/DC.h"

#include <algorithm>

const uint8_t FrameGreyRamp[12] = {80, 90, 100, 111, 121, 132, 143, 153, 163, 174, 185, 195};

namespace {

// The grey at a position of the ramp, its fraction dropped.
plat::gdi::PenRecord GreyPen(double position)
{
    const int index = std::clamp(static_cast<int>(position), 0, 11);
    const uint8_t level = FrameGreyRamp[index];
    plat::gdi::PenRecord pen;
    pen.style = plat::gdi::pen::Solid;
    pen.width = 1;
    pen.color = plat::gdi::MakeColor(level, level, level);
    return pen;
}

} // namespace

CDialog3d::~CDialog3d() = default;

void CDialog3d::PaintFrame(plat::gdi::DC& dc, const plat::Rect& client, int bandWidth, int mode)
{
    // A band of no width has no ramp to spread.
    if (bandWidth <= 0)
        return;
    const int32_t right = client.right;
    const int32_t bottom = client.bottom;
    const double step = 12.0 / bandWidth;
    const plat::gdi::PenRecord previous = dc.GetPen();
    double position = 0.0;
    for (int i = 0; i < bandWidth; ++i) {
        dc.SelectPen(GreyPen(position));
        dc.MoveTo(i, 0);
        dc.LineTo(i, bottom);
        dc.MoveTo(right - i, 0);
        dc.LineTo(right - i, bottom);
        position += step;
    }
    if (mode == 3) {
        position = 0.0;
        for (int i = 0; i < bandWidth; ++i) {
            dc.SelectPen(GreyPen(position));
            dc.MoveTo(i, bottom - i);
            dc.LineTo(right - i, bottom - i);
            position += step;
        }
    }
    dc.SelectPen(previous);
}
