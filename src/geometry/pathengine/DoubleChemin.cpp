// The engine's construction, copies and small node-list helpers.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/GeoMath.h"
#include "geometry/pathengine/NodeBounds.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Copies a node list over another the way the framework's arrays do: places that already exist
// keep their visited marks, new places start unmarked.
void AssignNodes(DoubleChemin::NodeList& target, const DoubleChemin::NodeList& source)
{
    if (&target == &source)
        return;
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        target[i] = source[i];
}

} // namespace

DoubleChemin::DoubleChemin(const DoubleChemin& other)
    : distance(other.distance), idsAfterLoad(other.idsAfterLoad), silhouetteMark(other.silhouetteMark),
      bounds(other.bounds), loopMark(other.loopMark), clockwise(other.clockwise),
      firstNodeId(other.firstNodeId), nextNodeId(other.nextNodeId), nextArcId(other.nextArcId),
      nextCurveId(other.nextCurveId), segmentKinds(other.segmentKinds),
      crossingPositions(other.crossingPositions), nodes(other.nodes)
{
}

DoubleChemin& DoubleChemin::operator=(const DoubleChemin& other)
{
    if (this == &other)
        return *this;
    CopyFieldsFrom(other);
    clockwise = other.clockwise;
    silhouetteMark = other.silhouetteMark;
    // A copied engine holds what a copy-constructed one holds: no scratch list, no records.
    workNodes.clear();
    segments.clear();
    return *this;
}

DoubleChemin::~DoubleChemin() = default;

void DoubleChemin::CopyFieldsFrom(const DoubleChemin& other)
{
    distance = other.distance;
    bounds = other.bounds;
    firstNodeId = other.firstNodeId;
    nextNodeId = other.nextNodeId;
    nextArcId = other.nextArcId;
    nextCurveId = other.nextCurveId;
    segmentKinds = other.segmentKinds;
    crossingPositions = other.crossingPositions;
    AssignNodes(nodes, other.nodes);
    loopMark = other.loopMark;
    idsAfterLoad = other.idsAfterLoad;
    nodeSpacing = other.nodeSpacing;
    lineNodeSpacing = other.lineNodeSpacing;
    lineMergeDistance = other.lineMergeDistance;
    cutCurvesAsLines = other.cutCurvesAsLines;
}

std::unique_ptr<DoubleChemin> DoubleChemin::Clone() const
{
    auto copy = std::make_unique<DoubleChemin>();
    copy->CopyFieldsFrom(*this);
    return copy;
}

void DoubleChemin::ComputeBounds()
{
    bounds = pathengine::TruncatedNodeBounds(nodes);
}

bool DoubleChemin::CloseNodeList()
{
    if (nodes.size() < 2)
        return false;
    const CSuperAray& first = nodes.front();
    if (nodes.back().x == first.x && nodes.back().y == first.y)
        return false;
    CSuperAray closing(first);
    closing.id = nextNodeId++;
    nodes.push_back(closing);
    return true;
}

int DoubleChemin::FindTwinNode(int index) const
{
    const CSuperAray& node = plat::At(nodes, index);
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
        if (i != index && nodes[i].x == node.x && nodes[i].y == node.y)
            return i;
    }
    return 0;
}

int DoubleChemin::FindTwinNodeAfter(int index) const
{
    const CSuperAray& node = plat::At(nodes, index);
    const int count = static_cast<int>(nodes.size());
    const int last = count - 1;
    for (int i = index + 1; i < count; ++i) {
        if (nodes[i].x == node.x && nodes[i].y == node.y) {
            if (i < last)
                return i;
            break;
        }
    }
    for (int j = 0; j < index; ++j) {
        if (nodes[j].x == node.x && nodes[j].y == node.y)
            return j;
    }
    return index;
}

int DoubleChemin::FindFirstCrossing() const
{
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) {
        if (nodes[i].crossing)
            return i;
    }
    return -1;
}

int DoubleChemin::CountCrossingsBetween(int a, int b) const
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (hi - 1 > static_cast<int>(nodes.size()) - 1)
        return 0;
    int count = 0;
    for (int i = std::max(lo + 1, 0); i <= hi - 1; ++i) {
        if (nodes[i].crossing)
            ++count;
    }
    return count;
}

int DoubleChemin::FindTopmostNode() const
{
    int best = 0;
    const int count = static_cast<int>(nodes.size());
    if (count == 0)
        return best;
    double topX = nodes[0].x, topY = nodes[0].y;
    for (int i = 1; i < count; ++i) {
        const CSuperAray& node = nodes[i];
        // Most nodes lie lower: one comparison passes them (and NaN, which compares false).
        if (!(node.y >= topY))
            continue;
        if (node.y > topY || node.x < topX) {
            best = i;
            topX = node.x;
            topY = node.y;
        }
    }
    return best;
}

void DoubleChemin::RotateStart(int start)
{
    workNodes.clear();
    const int count = static_cast<int>(nodes.size());
    if (start <= 0 || start > count - 1)
        return;
    // Node 0 is skipped: the closing node at its place is already part of the run. The walks'
    // marks stay with the places: where no place is marked, the rotated copy itself becomes the
    // list (its copies are unmarked too).
    workNodes.reserve(count);
    if (std::none_of(nodes.begin(), nodes.end(), [](const CSuperAray& node) { return node.visited != 0; })) {
        workNodes.insert(workNodes.end(), nodes.begin() + start, nodes.end());
        workNodes.insert(workNodes.end(), nodes.begin() + 1, nodes.begin() + start + 1);
        nodes.swap(workNodes);
        workNodes.clear();
        return;
    }
    for (int i = start; i < count; ++i)
        workNodes.push_back(nodes[i]);
    for (int i = 1; i <= start; ++i)
        workNodes.push_back(nodes[i]);
    for (int i = 0; i < count; ++i)
        nodes[i] = workNodes[i];
}

void DoubleChemin::DropNearDuplicateNodes()
{
    if (nodes.size() < 2)
        return;
    // One pass with a write position: dropping node j keeps node j - 1 as the one to compare
    // next; dropping node j - 1 makes node j the one to compare next. The kept nodes move down
    // in place.
    std::size_t kept = 1;
    for (std::size_t j = 1; j < nodes.size(); ++j) {
        CSuperAray& current = nodes[j];
        const CSuperAray& previous = nodes[kept - 1];
        const double gap = std::fabs(previous.x - current.x) + std::fabs(previous.y - current.y);
        const bool near = nodeSpacing > 0 ? gap < 30.0 : gap == 0.0;
        if (near && current.id >= 2000) {
            if (current.curveMark == 2) {
                // The end node of a sampled curve stays, in the place of the node before it.
                nodes[kept - 1] = std::move(current);
            }
            continue;
        }
        if (kept != j)
            nodes[kept] = std::move(current);
        ++kept;
    }
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(kept), nodes.end());
}
