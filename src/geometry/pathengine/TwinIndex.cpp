#include "geometry/pathengine/TwinIndex.h"

#include "platform/Checked.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace pathengine {

namespace {

struct PointKey {
    double x, y;
    bool operator==(const PointKey& other) const { return x == other.x && y == other.y; }
};

struct PointKeyHash {
    std::size_t operator()(const PointKey& key) const
    {
        const std::size_t hx = std::hash<double>()(key.x);
        const std::size_t hy = std::hash<double>()(key.y);
        return hx ^ (hy + 0x9e3779b97f4a7c15ull + (hx << 6) + (hx >> 2));
    }
};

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

    // Indices of each point, in increasing order; -0.0 and 0.0 share a key.
    std::unordered_map<PointKey, std::vector<int>, PointKeyHash> byPoint;
    byPoint.reserve(nodes.size());
    for (int i = 0; i < count; ++i) {
        if (!IsUnordered(nodes[i]))
            byPoint[PointKey{nodes[i].x + 0.0, nodes[i].y + 0.0}].push_back(i);
    }
    const int last = count - 1;
    for (const auto& [key, same] : byPoint) {
        if (same.size() < 2)
            continue;
        for (std::size_t k = 0; k < same.size(); ++k) {
            const int index = same[k];
            twin_[index] = k == 0 ? same[1] : same[0];
            if (k + 1 < same.size() && same[k + 1] < last)
                twinAfter_[index] = same[k + 1];
            else if (k > 0)
                twinAfter_[index] = same[0];
        }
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
