#pragma once
// Node lists whose storage is kept for the next list made on the same thread. Lettering is
// worked one letter at a time: each letter's offset, crossed list and loops are lists of a few
// hundred to a few thousand nodes, and allocating them anew for every letter (and giving the
// memory back to the system in between) costs more than filling them. A list taken is empty;
// only its capacity comes from an earlier list.

#include "geometry/pathengine/CSuperAray.h"

#include <vector>

namespace pathengine {

using ReusableNodeList = std::vector<CSuperAray>;

// An empty list, with the storage of a list given back earlier on this thread when there is one.
ReusableNodeList TakeNodeList();
// Keeps the list's storage for a later TakeNodeList (a few lists, none very long); leaves the
// list empty.
void GiveBackNodeList(ReusableNodeList& list);

// Lends `list` (which must be empty) the storage of a kept list for the guard's lifetime, and
// keeps its storage again at the end. Declared after the list's owner, so that it ends first.
class ReusedNodes {
public:
    explicit ReusedNodes(ReusableNodeList& list) : list_(list) { list_ = TakeNodeList(); }
    ~ReusedNodes() { GiveBackNodeList(list_); }
    ReusedNodes(const ReusedNodes&) = delete;
    ReusedNodes& operator=(const ReusedNodes&) = delete;

private:
    ReusableNodeList& list_;
};

} // namespace pathengine
