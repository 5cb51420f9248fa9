#pragma once
// The kit's background painter: a presentation background (a plain colour, a hatch or a
// gradient between two colours) painted into a rectangle of a device context, finished. The
// transition that brings it in step by step is played by the window that shows it.

#include "platform/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace plat::imaging {

// Background styles: the plain colour, six hatches of the second colour over the base colour,
// and gradients from the base colour to the second.
namespace background {
constexpr int32_t Solid = 0;
constexpr int32_t HorizontalLines = 1;
constexpr int32_t VerticalLines = 2;
constexpr int32_t DiagonalDown = 3;
constexpr int32_t DiagonalUp = 4;
constexpr int32_t CrossedLines = 5;
constexpr int32_t CrossedDiagonals = 6;
constexpr int32_t LeftToRight = 1000;
constexpr int32_t RightToLeft = 1001;
constexpr int32_t TopToBottom = 1002;
constexpr int32_t BottomToTop = 1003;
constexpr int32_t InsideToOutside = 1009;
constexpr int32_t OutsideToInside = 1010;
constexpr int32_t DiagonalThroughCentre = 1014;
constexpr int32_t CentreToDiagonalCorners = 1015;
constexpr int32_t CentreToOtherCorners = 2001;
constexpr int32_t OtherCornersToCentre = 2002;
constexpr int32_t TopRightToBottomLeft = 2003;
constexpr int32_t BottomLeftToTopRight = 2004;
constexpr int32_t EllipseToCentre = 4000;
constexpr int32_t CentreToEllipse = 4001;
} // namespace background

// One background effect, with the fields of the presentation's background record.
struct BackgroundEffect {
    int32_t style = background::TopToBottom;
    gdi::Color baseColor = gdi::MakeColor(255, 255, 255);
    gdi::Color secondColor = gdi::MakeColor(0, 0, 0);
    int32_t steps = 256;
    int32_t effect = 8003; // transition code: how the background comes in, not what it shows
    int32_t grain = 150;
    int32_t delay = 10;
    int32_t speed = 0;
    int32_t cycles = 0;
    int32_t pass = 1;
    int32_t passes = 1;
    int32_t transparent = 0; // pixels of transparentColor are left as they were
    gdi::Color transparentColor = gdi::MakeColor(255, 255, 255);
    int32_t wandWidth = 1;
    gdi::Color wandColor = gdi::MakeColor(128, 0, 0);
    uint32_t rasterOperation = gdi::blt::SrcCopy;
};

// The colour the background shows at pixel (x, y) of a width x height rectangle; false for
// a style the kit does not know.
bool BackgroundColorAt(int32_t style, gdi::Color base, gdi::Color second, int32_t steps, int32_t x, int32_t y,
                       int32_t width, int32_t height, gdi::Color& color);

// Paints the background into the rectangle (logical units). Returns status::Success, or
// status::InvalidParameter for an unknown style or an empty rectangle (nothing painted).
int PaintBackgroundEffect(gdi::DC& dc, const BackgroundEffect& effect, const Rect& rect);

} // namespace plat::imaging
