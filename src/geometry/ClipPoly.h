#pragma once
// Closed polygons on integer coordinates, and three questions about them: where a segment
// meets a polygon's boundary (the segment's ends and its crossing points, sorted by x then y),
// whether a point lies strictly inside a polygon (even-odd rule), and whether a point lies on
// a polygon's boundary.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <list>
#include <span>
#include <vector>

class ClipPoly {
public:
    // Polygon flags.
    static constexpr uint16_t InUse = 0x0001;
    // The segment search ends at this polygon when its box misses the segment.
    static constexpr uint16_t Stop = 0x0002;

    // One edge, from (x0, y0) to (x1, y1) in the polygon's order; the edges of a polygon form a
    // closed ring (the edge after the last one is the first).
    struct Edge {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
    };

    struct Polygon {
        int16_t id = 0;
        uint16_t flags = 0;
        std::vector<Edge> edges;
        // Box of the points as given, before they were truncated to integers.
        double minX = 0.0;
        double minY = 0.0;
        double maxX = 0.0;
        double maxY = 0.0;
    };

    // mode 1 records the stretches where an edge runs along the segment while the boundary
    // only touches the segment's line; mode 0 ignores them.
    explicit ClipPoly(int mode = 1);
    virtual ~ClipPoly();

    // Appends a polygon of `count` points (truncated toward zero). Consecutive points on one
    // line are merged into one edge, except across the ring's starting point. A continue flag
    // of 1 leaves the stop flag clear. Needs two points at least: returns false, and adds
    // nothing, with fewer.
    bool AddPolygon(const double* xs, const double* ys, int count, int16_t id, int continueFlag);
    // The first polygon with that id, or null.
    const Polygon* FindPolygon(int16_t id) const;
    // Releases every polygon with that id.
    void RemovePolygon(int16_t id);

    // Replaces the crossing list: the segment's ends and its crossings with the first polygon
    // whose box meets the segment's box, sorted by x then y. Empty for a segment of zero
    // length or when no polygon is met.
    void ClipSegment(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);
    const std::vector<IPoint>& Crossings() const { return crossings_; }
    void ClearCrossings() { crossings_.clear(); }

    // Strictly inside by the even-odd rule: false on the boundary and for a null polygon.
    bool IsPointInside(const Polygon* polygon, int32_t x, int32_t y) const;
    bool IsPointOnBoundary(const Polygon* polygon, int32_t x, int32_t y) const;

private:
    std::list<Polygon> polygons_;
    std::vector<IPoint> crossings_;
    int mode_;
};

// A polygon of a clipper by square cells of its edges, for the segment questions asked of many
// segments: the same crossings as the clipper's ClipSegment gives when the polygon is its only
// one, from the edges whose box meets the segment's box and the runs along its line they
// belong to. A segment whose box covers more cells than the polygon has edges asks them all.
class ClipPolyGrid {
public:
    // `mode` as the clipper's own (ClipPoly's constructor). The polygon stays as it is while
    // the grid is used.
    ClipPolyGrid(const ClipPoly::Polygon* polygon, int mode);

    // The crossings clipper.ClipSegment(xStart, yStart, xEnd, yEnd) gives, in `out`.
    void ClipSegment(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd, std::vector<IPoint>& out);

private:
    // The edges whose cell box meets the segment's box, each once, in their order; false when
    // every edge is to be asked.
    bool NearEdges(int64_t left, int64_t top, int64_t right, int64_t bottom);
    int64_t Cell(int64_t v, int64_t origin, int64_t cells) const;

    const ClipPoly::Polygon* polygon_;
    int mode_;
    // Every edge asked: a boundary all on one line, coordinates too far out for the box test to
    // be exact, or too few edges to be worth the cells.
    bool whole_ = true;
    int64_t left_ = 0;
    int64_t top_ = 0;
    int64_t cellSize_ = 1;
    double cellInverse_ = 1.0;
    int64_t across_ = 0;
    int64_t down_ = 0;
    // Each cell's edges from starts_[cell] to starts_[cell + 1], cells row by row.
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> edges_;
    std::vector<uint32_t> near_;
    // The pass in which an edge, or a run along the segment's line by its first edge, was last
    // taken.
    std::vector<uint32_t> seen_;
    uint32_t pass_ = 0;
};

// Three-way order of points: x ascending, then y ascending. Negative, 0 or positive.
int ComparePointsByX(const IPoint& a, const IPoint& b);

// A polygon of a clipper by rows of its height, for the point questions asked of many points:
// the same answers as the clipper's IsPointInside and IsPointOnBoundary give for that polygon,
// from the edges that reach the point's height alone. The clipper and its polygon stay as they
// are while it is used.
class ClipPolyRows {
public:
    ClipPolyRows(const ClipPoly& clipper, const ClipPoly::Polygon* polygon);

    bool IsPointInside(int32_t x, int32_t y) const;
    bool IsPointOnBoundary(int32_t x, int32_t y) const;
    // The crossings the clipper's ClipSegment gives for the level segment from (xStart, y) to
    // (xEnd, y) when the polygon is the clipper's only one, in `out`; false, with nothing
    // answered, when an edge runs along the segment's line.
    bool ClipLevelSegment(int32_t xStart, int32_t xEnd, int32_t y, std::vector<IPoint>& out) const;

private:
    // The edges (their places, in order) of the row holding height y; none beyond the polygon.
    std::span<const uint32_t> Row(int32_t y) const;

    const ClipPoly& clipper_;
    const ClipPoly::Polygon* polygon_;
    int64_t top_ = 0;
    int64_t rowHeight_ = 1;
    double rowInverse_ = 1.0;
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> edges_;
};
