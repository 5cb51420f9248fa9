#pragma once
// The text caret: a line segment between two document points that marks where typing goes.

#include "geometry/GeoTypes.h"

#include <cstdint>

class ViewMapping;
namespace plat::gdi {
class DC;
}

class SCursor {
public:
    SCursor() = default;
    SCursor(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Places the segment (document units); the previous one becomes the same.
    void Init(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Draws the segment once, 2 pixels wide: inverted (drawing it twice removes it), or
    // solid black with `black`. A segment whose two ends are equal is not drawn.
    void DrawMark(ViewMapping* view, plat::gdi::DC* dc, bool black) const;

    IPoint from;
    IPoint to;
    IPoint previousFrom;
    IPoint previousTo;
};
