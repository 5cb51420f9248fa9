#include "geometry/pathengine/TwinIndex.h"

#include "platform/Checked.h"

#include <algorithm>

namespace pathengine {

namespace {

// A point with a NaN coordinate equals no point, itself included.
bool IsUnordered(const CSuperAray& node)
{
    return node.x != node.x || node.y != node.y;
}

} // namespace

TwinIndex::TwinIndex(const std::vector<CSuperAray>& nodes)
{
    const int count = static_cast<int>(nodes.size());
    twin_.assign(count, 0);
    twinAfter_.resize(count);
    for (int i = 0; i < count; ++i)
        twinAfter_[i] = i;

    // The nodes ordered by point, and by index within one point; -0.0 and 0.0 are one point.
    // Sorting keeps this to one allocation, where a map of points costs one a node.
    std::vector<int> order;
    order.reserve(nodes.size());
    for (int i = 0; i < count; ++i)
        if (!IsUnordered(nodes[i]))
            order.push_back(i);
    auto samePoint = [&nodes](int a, int b) { return nodes[a].x == nodes[b].x && nodes[a].y == nodes[b].y; };
    std::sort(order.begin(), order.end(), [&nodes](int a, int b) {
        if (nodes[a].x != nodes[b].x)
            return nodes[a].x < nodes[b].x;
        if (nodes[a].y != nodes[b].y)
            return nodes[a].y < nodes[b].y;
        return a < b;
    });
    const int last = count - 1;
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && samePoint(order[first], order[end]))
            ++end;
        const std::size_t size = end - first;
        for (std::size_t k = 0; size >= 2 && k < size; ++k) {
            const int index = order[first + k];
            twin_[index] = k == 0 ? order[first + 1] : order[first];
            if (k + 1 < size && order[first + k + 1] < last)
                twinAfter_[index] = order[first + k + 1];
            else if (k > 0)
                twinAfter_[index] = order[first];
        }
        first = end;
    }
}

int TwinIndex::FindTwin(int index) const
{
    return plat::At(twin_, index);
}

int TwinIndex::FindTwinAfter(int index) const
{
    return plat::At(twinAfter_, index);
}

} // namespace pathengine
