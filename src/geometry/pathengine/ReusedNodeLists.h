#pragma once
// Node lists whose storage is kept for the next list made on the same thread. Lettering is
// worked one letter at a time: each letter's offset, crossed list and loops are lists of a few
// hundred to a few thousand nodes, and allocating them anew for every letter (and giving the
// memory back to the system in between) costs more than filling them. A list taken is empty;
// only its capacity comes from an earlier list. The segment records of a loaded letter are kept
// the same way.

#include "geometry/pathengine/CSuperAray.h"
#include "geometry/pathengine/DoubleChemin.h"

#include <vector>

namespace pathengine {

using ReusableNodeList = std::vector<CSuperAray>;
using ReusableSegmentList = std::vector<DoubleChemin::SInfoStruct>;

// An empty list, with the storage of a list given back earlier on this thread when there is one.
ReusableNodeList TakeNodeList();
ReusableSegmentList TakeSegmentList();
// Keeps the list's storage for a later take (a few lists, none very long); leaves the list
// empty.
void GiveBackNodeList(ReusableNodeList& list);
void GiveBackSegmentList(ReusableSegmentList& list);

// Lends `list` (which must be empty) the storage of a kept list for the guard's lifetime, and
// keeps its storage again at the end. Declared after the list's owner, so that it ends first.
template <typename List, List (*Take)(), void (*GiveBack)(List&)> class ReusedList {
public:
    explicit ReusedList(List& list) : list_(list) { list_ = Take(); }
    ~ReusedList() { GiveBack(list_); }
    ReusedList(const ReusedList&) = delete;
    ReusedList& operator=(const ReusedList&) = delete;

private:
    List& list_;
};

using ReusedNodes = ReusedList<ReusableNodeList, TakeNodeList, GiveBackNodeList>;
using ReusedSegments = ReusedList<ReusableSegmentList, TakeSegmentList, GiveBackSegmentList>;

} // namespace pathengine
