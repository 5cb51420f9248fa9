#pragma once
// The edges of a node list (node i to node i + 1) held in boxes: a box for each block of
// consecutive edges, and boxes of pairs of boxes above them up to one round the whole list, to
// find the edges near a point without walking the whole list. The loop extraction measures the
// clearance of every node of a candidate loop from the outline it was made from, and traced
// outlines hold hundreds of thousands of edges: along an outline the boxes of consecutive edges
// are small, so a measure looks at the few boxes near the point however many edges the outline
// has, where cells of a grid hold more edges the longer the outline is.

#include "geometry/pathengine/CSuperAray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pathengine {

class ClearanceMeasure;

class EdgeGrid {
public:
    explicit EdgeGrid(const std::vector<CSuperAray>& nodes);

    // The distance from the point to the outline as DoubleChemin::OutlineClearance measures it
    // (the same edges, the same limits, the same result), looking only at the edges whose
    // boxes meet the square window around the point and lie near enough to count.
    double OutlineClearance(int32_t px, int32_t py, double r) const;
    // Whether OutlineClearance(px, py, r) answers less than `below` (at most r): only the edges
    // that could make it so are looked for, in the window of the nearer of them.
    bool ClearanceBelow(int32_t px, int32_t py, double r, double below) const;
    // Whether some edge lies nearer to the point than the limit, by the distance of
    // DistancePointToSegmentD: what the smallest distance over every edge would answer.
    bool ComesNearer(double px, double py, double limit) const;
    // The distance from a point anywhere as DoubleChemin::OutlineClearanceD measures it.
    double OutlineClearanceD(double px, double py, double r) const;
    // The result of the measure over every edge, from the edges that could change it.
    double Clearance(ClearanceMeasure measure) const;
    // Whether the point lies inside the outline as DoubleChemin::ContainsPoint answers it (the
    // same crossings counted), from the edges whose boxes reach its height right of it.
    int ContainsPoint(int32_t px, int32_t py) const;
    // The same for a point anywhere, as DoubleChemin::ContainsPointD answers it.
    int ContainsPointD(double px, double py) const;

private:
    // The edges are taken in blocks of consecutive ones: along a traced outline hundreds of
    // short edges pass near one point, and the box of a block tells at once that none of its
    // edges comes near enough to count.
    static constexpr int BlockEdges = 16;
    struct Box {
        double xlo, ylo, xhi, yhi;
    };

    // Takes into the measure every edge that could change its result, the nearer boxes first,
    // until the point is too near.
    void Measure(ClearanceMeasure& measure) const;
    // Looks into the boxes from the top down, into those `enters` answers true of (both halves
    // of a box in the order `enters.Before` gives), and hands each block entered to
    // `takeBlock`, which answers false to end the walk.
    template <typename Enters, typename TakeBlock> void Descend(Enters&& enters, TakeBlock&& takeBlock) const;

    const std::vector<CSuperAray>& nodes_;
    // levels_[0] holds the box of each block of edges, levels_[k + 1][i] the box round
    // levels_[k][2i] and levels_[k][2i + 1]; the last level holds one box. Empty where a node
    // lies at no finite place: every query then walks all edges, as the walks do.
    std::vector<std::vector<Box>> levels_;
};

} // namespace pathengine
