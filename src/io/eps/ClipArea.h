#pragma once
// The area of a clip made of outlines, by the even-odd rule (what an odd number of the
// outlines cover), flattened into edges kept in horizontal bands: a point's inside test and a
// chord's crossings look only at the edges of the bands they reach.

#include <cstdint>
#include <memory>
#include <vector>

class EPath;

class ClipArea {
public:
    // Each outline is closed whatever its last point; document units.
    explicit ClipArea(const std::vector<std::unique_ptr<EPath>>& outlines);

    // Whether an odd number of the outlines hold the point.
    bool Inside(double x, double y) const;
    // Whether the point is inside, or within `reach` of an edge (the ink of a line drawn
    // through it, half its width each side, then shows through the mask).
    bool Shows(double x, double y, double reach) const;
    // The fractions of the chord from (x0, y0) to (x1, y1) where it crosses an edge, mapped
    // from 0..1 onto from..to, appended to `out`.
    void Crossings(double x0, double y0, double x1, double y1, double from, double to, std::vector<double>& out) const;
    bool Empty() const { return edges_.empty(); }

private:
    struct Edge {
        double ax, ay, bx, by;
    };
    std::size_t Band(double y) const;

    std::vector<Edge> edges_;
    std::vector<std::vector<uint32_t>> bands_;
    double bottom_ = 0.0, top_ = 0.0, height_ = 1.0;
};
