#pragma once
// Finds a node's twin (the first other node at exactly the same point) without scanning the
// list: the loop walks ask for the twin of every crossing node of lists with thousands of
// nodes. Answers exactly as DoubleChemin::FindTwinNode and DoubleChemin::FindTwinNodeAfter,
// for a list whose points do not change while the index is in use.

#include "geometry/pathengine/CSuperAray.h"
#include "platform/Checked.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace pathengine {

class TwinIndex {
public:
    explicit TwinIndex(const std::vector<CSuperAray>& nodes) : nodes_(nodes)
    {
        byPoint_.reserve(nodes.size());
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!IsUnordered(nodes[i]))
                byPoint_[Key(nodes[i])].push_back(i);
        }
    }

    int FindTwin(int index) const
    {
        if (IsUnordered(plat::At(nodes_, index)))
            return 0;
        for (int i : Indices(index)) {
            if (i != index)
                return i;
        }
        return 0;
    }

    int FindTwinAfter(int index) const
    {
        if (IsUnordered(plat::At(nodes_, index)))
            return index;
        const int last = static_cast<int>(nodes_.size()) - 1;
        const std::vector<int>& same = Indices(index);
        auto after = std::upper_bound(same.begin(), same.end(), index);
        if (after != same.end() && *after < last)
            return *after;
        if (same.front() < index)
            return same.front();
        return index;
    }

private:
    struct PointKey {
        double x, y;
        bool operator==(const PointKey& other) const { return x == other.x && y == other.y; }
    };
    struct PointKeyHash {
        std::size_t operator()(const PointKey& key) const
        {
            return std::hash<double>()(key.x) * 31u ^ std::hash<double>()(key.y);
        }
    };

    // A point with a NaN coordinate equals no point, itself included.
    static bool IsUnordered(const CSuperAray& node) { return node.x != node.x || node.y != node.y; }

    // -0.0 and 0.0 compare equal and must share a key.
    static PointKey Key(const CSuperAray& node) { return {node.x + 0.0, node.y + 0.0}; }

    const std::vector<int>& Indices(int index) const { return byPoint_.at(Key(plat::At(nodes_, index))); }

    const std::vector<CSuperAray>& nodes_;
    std::unordered_map<PointKey, std::vector<int>, PointKeyHash> byPoint_;
};

} // namespace pathengine
