#pragma once
// Every node's twin (the first other node at exactly the same point), worked out once for a
// whole list: the loop walks ask for the twin of every crossing node they meet, on lists of
// tens of thousands of nodes. Answers exactly as DoubleChemin::FindTwinNode and
// DoubleChemin::FindTwinNodeAfter, for a list whose points do not change while the index is
// in use. Only the points of crossing nodes are indexed (the walks ask for no other): a node
// at any other point is answered by walking the list.

#include "geometry/pathengine/CSuperAray.h"

#include <vector>

namespace pathengine {

class TwinIndex {
public:
    explicit TwinIndex(const std::vector<CSuperAray>& nodes);
    // Gives the storage of its lists back for the next index made on the thread.
    ~TwinIndex();
    TwinIndex(const TwinIndex&) = delete;
    TwinIndex& operator=(const TwinIndex&) = delete;

    // The first other node at the point of node `index`, or 0 when there is none.
    int FindTwin(int index) const;
    // The next node at the same point after `index` (the closing last node excepted), else the
    // first one before it, else `index` itself.
    int FindTwinAfter(int index) const;

private:
    const std::vector<CSuperAray>& nodes_;
    // -1 for a node whose point no crossing node has; empty when the list has no crossing.
    std::vector<int> twin_;
    std::vector<int> twinAfter_;
};

} // namespace pathengine
