#pragma once
// An area of device pixels: rectangles, polygons and ellipses combined with and, or, xor
// and difference. A pixel belongs to a rectangle when left <= x < right and top <= y < bottom,
// so the right and bottom edges are outside, and polygon regions follow the same rule.

#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <span>

namespace plat::gdi {

// How two regions are combined, and how a clip area is combined with the current clip.
namespace rgn {
constexpr int And = 1;
constexpr int Or = 2;
constexpr int Xor = 3;
constexpr int Diff = 4;
constexpr int Copy = 5;
} // namespace rgn

// What a region operation produced.
namespace region {
constexpr int Error = 0;
constexpr int Null = 1;    // empty
constexpr int Simple = 2;  // one rectangle
constexpr int Complex = 3; // more than one rectangle
} // namespace region

// Polygon fill modes.
namespace fill {
constexpr int Alternate = 1;
constexpr int Winding = 2;
} // namespace fill

// The inside of a region (RegionQt.h).
struct RegionImpl;

class Region {
public:
    Region(); // empty
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    static Region FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Region FromRect(const Rect& rect)
    {
        return FromRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    static Region FromPolygon(std::span<const Point> points, int fillMode = fill::Alternate);
    // The part of FromPolygon's region that lies inside `window`, at a cost bounded by the
    // window's size however far the polygon reaches: the polygon is clipped to the window
    // first, which keeps every winding number inside it.
    static Region FromPolygonWithin(std::span<const Point> points, int fillMode, const Rect& window);
    static Region FromPolyPolygon(std::span<const Point> points, std::span<const int32_t> counts,
                                  int fillMode = fill::Alternate);
    // The ellipse inscribed in the rectangle (right and bottom edges excluded).
    static Region FromEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Sets this region to a combined with b (or to a copy of a with rgn::Copy) and returns
    // region::Null, Simple or Complex, or region::Error for an unknown mode.
    int Combine(const Region& a, const Region& b, int mode);
    // The kind of this region (region::Null, Simple or Complex).
    int Kind() const;
    bool IsEmpty() const;
    bool Contains(int32_t x, int32_t y) const;
    bool Contains(Point p) const { return Contains(p.x, p.y); }
    // The bounding box (right and bottom exclusive); returns the kind.
    int GetBox(Rect& box) const;
    void Offset(int32_t dx, int32_t dy);
    friend bool operator==(const Region& a, const Region& b);

    using Impl = RegionImpl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat::gdi
