#include "geometry/pathengine/EdgeGrid.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/ClearanceMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace pathengine {

EdgeGrid::EdgeGrid(const std::vector<CSuperAray>& nodes) : nodes_(nodes)
{
    const int edgeCount = static_cast<int>(nodes.size()) - 1;
    if (edgeCount < 1)
        return;
    std::vector<Box> blocks;
    blocks.reserve(static_cast<std::size_t>(edgeCount / BlockEdges + 1));
    for (int first = 0; first < edgeCount; first += BlockEdges) {
        Box box{nodes[first].x, nodes[first].y, nodes[first].x, nodes[first].y};
        for (int i = first; i <= std::min(first + BlockEdges, edgeCount); ++i) {
            const double x = nodes[i].x, y = nodes[i].y;
            if (!std::isfinite(x) || !std::isfinite(y))
                return; // no boxes: every query walks all edges
            box.xlo = std::min(box.xlo, x);
            box.ylo = std::min(box.ylo, y);
            box.xhi = std::max(box.xhi, x);
            box.yhi = std::max(box.yhi, y);
        }
        blocks.push_back(box);
    }
    levels_.push_back(std::move(blocks));
    while (levels_.back().size() > 1) {
        const std::vector<Box>& below = levels_.back();
        std::vector<Box> above((below.size() + 1) / 2);
        for (std::size_t i = 0; i < above.size(); ++i) {
            Box box = below[2 * i];
            if (2 * i + 1 < below.size()) {
                const Box& other = below[2 * i + 1];
                box = {std::min(box.xlo, other.xlo), std::min(box.ylo, other.ylo), std::max(box.xhi, other.xhi),
                       std::max(box.yhi, other.yhi)};
            }
            above[i] = box;
        }
        levels_.push_back(std::move(above));
    }
}

double EdgeGrid::OutlineClearance(int32_t px, int32_t py, double r) const
{
    ClearanceMeasure measure(px, py, ClearanceMeasure::AroundPoint(px, py, r), 0.85 * r, r);
    Measure(measure);
    return measure.Result();
}

double EdgeGrid::OutlineClearanceD(double px, double py, double r) const
{
    ClearanceMeasure measure = ClearanceMeasure::AroundPointD(px, py, r);
    Measure(measure);
    return measure.Result();
}

double EdgeGrid::Clearance(ClearanceMeasure measure) const
{
    Measure(measure);
    return measure.Result();
}

bool EdgeGrid::ClearanceBelow(int32_t px, int32_t py, double r, double below) const
{
    // The clearance answers less than `below` when an edge comes nearer than the measure's
    // limit (it then answers 0) or nearer than `below` (it answers the nearest): when some edge
    // comes nearer than the larger of the two. Such an edge has its box within that distance
    // and the foot's reach of the point.
    const double limit = 0.85 * r;
    const double nearest = std::max(limit, below);
    const double w = nearest + 8.0;
    ClearanceMeasure measure(px, py, {px - w, px + w, py - w, py + w}, limit, nearest);
    Measure(measure);
    return measure.TooNear() || measure.Result() < below;
}

bool EdgeGrid::ComesNearer(double px, double py, double limit) const
{
    // Every edge measured nearer than the limit has its box within the limit and the foot's
    // reach of the point: the window holds them all. The first one found answers.
    const double w = limit + 8.0;
    ClearanceMeasure measure(px, py, {px - w, px + w, py - w, py + w}, limit, limit);
    Measure(measure);
    return measure.TooNear();
}

namespace {

// A box of the hierarchy waiting to be looked into: its level and its place there.
struct PendingBox {
    std::size_t level;
    std::size_t index;
};

} // namespace

template <typename Enters, typename TakeBlock>
void EdgeGrid::Descend(Enters&& enters, TakeBlock&& takeBlock) const
{
    // Each box looked into leaves at most its two halves waiting, so a stack of two a level holds
    // every box waiting (the halving keeps the levels under 64).
    std::array<PendingBox, 128> pending;
    std::size_t waiting = 0;
    pending[waiting++] = {levels_.size() - 1, 0};
    while (waiting > 0) {
        const PendingBox box = pending[--waiting];
        const std::vector<Box>& level = levels_[box.level];
        if (!enters(level[box.index]))
            continue;
        if (box.level == 0) {
            if (!takeBlock(box.index))
                return;
            continue;
        }
        const std::vector<Box>& below = levels_[box.level - 1];
        const std::size_t first = 2 * box.index, second = first + 1;
        if (second >= below.size()) {
            pending[waiting++] = {box.level - 1, first};
            continue;
        }
        // The half looked into first is waiting last.
        if (enters.Before(below[second], below[first])) {
            pending[waiting++] = {box.level - 1, first};
            pending[waiting++] = {box.level - 1, second};
        } else {
            pending[waiting++] = {box.level - 1, second};
            pending[waiting++] = {box.level - 1, first};
        }
    }
}

void EdgeGrid::Measure(ClearanceMeasure& measure) const
{
    // The measure does not depend on the order of the edges; taken from the nearer boxes first,
    // the smallest distance met soon passes over the farther ones.
    const int edgeCount = static_cast<int>(nodes_.size()) - 1;
    if (levels_.empty()) {
        for (int edge = 0; edge < edgeCount && !measure.TooNear(); ++edge)
            measure.Take(nodes_[edge], nodes_[edge + 1]);
        return;
    }
    struct Near {
        const ClearanceMeasure& measure;
        bool operator()(const Box& box) const { return measure.Reaches(box.xlo, box.ylo, box.xhi, box.yhi); }
        bool Before(const Box& a, const Box& b) const
        {
            return measure.SquaredDistanceTo(a.xlo, a.ylo, a.xhi, a.yhi) <
                   measure.SquaredDistanceTo(b.xlo, b.ylo, b.xhi, b.yhi);
        }
    };
    Descend(Near{measure}, [&](std::size_t block) {
        const int first = static_cast<int>(block) * BlockEdges;
        const int last = std::min(first + BlockEdges, edgeCount);
        for (int edge = first; edge < last; ++edge) {
            measure.Take(nodes_[edge], nodes_[edge + 1]);
            if (measure.TooNear())
                return false;
        }
        return true;
    });
}

int EdgeGrid::ContainsPoint(int32_t x, int32_t y) const
{
    return ContainsPointD(x, y);
}

int EdgeGrid::ContainsPointD(double px, double py) const
{
    int crossings = 0;
    // An edge crossing the point's line to its right has an end above the line, one on it or
    // below, and one right of the point.
    auto take = [&](int edge) {
        if (CrossesRayRight(nodes_[edge].x - px, nodes_[edge].y - py, nodes_[edge + 1].x - px,
                            nodes_[edge + 1].y - py))
            ++crossings;
    };
    const int edgeCount = static_cast<int>(nodes_.size()) - 1;
    if (levels_.empty()) {
        for (int edge = 0; edge < edgeCount; ++edge)
            take(edge);
        return crossings % 2 == 1 ? 1 : 0;
    }
    struct Across {
        double px, py;
        bool operator()(const Box& box) const { return box.yhi > py && box.ylo <= py && box.xhi > px; }
        bool Before(const Box&, const Box&) const { return false; }
    };
    Descend(Across{px, py}, [&](std::size_t block) {
        const int first = static_cast<int>(block) * BlockEdges;
        const int last = std::min(first + BlockEdges, edgeCount);
        for (int edge = first; edge < last; ++edge)
            take(edge);
        return true;
    });
    return crossings % 2 == 1 ? 1 : 0;
}

} // namespace pathengine
