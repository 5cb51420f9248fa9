#pragma once
// Small value types shared by the platform layer and the program: integer and real points,
// sizes and rectangles. Coordinates are plain fixed-width numbers; what they measure
// (document units, client pixels, device units) is up to the caller.

#include <cstdint>

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct PointD {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const PointD&, const PointD&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its edges. Nothing here normalises it: a rectangle in document units
// (y up) usually has top > bottom, one in client pixels (y down) top < bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace plat
