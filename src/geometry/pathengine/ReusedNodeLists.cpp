#include "geometry/pathengine/ReusedNodeLists.h"

#include <cstddef>
#include <utility>

namespace pathengine {

namespace {

// At most this many lists of each kind are kept, each of at most this many entries (about 9 MB
// of nodes).
constexpr std::size_t KeptLists = 8;
constexpr std::size_t KeptCapacity = std::size_t{1} << 17;

template <typename List> std::vector<List>& KeptListsOf()
{
    thread_local std::vector<List> kept;
    return kept;
}

template <typename List> List TakeKeptList()
{
    std::vector<List>& kept = KeptListsOf<List>();
    if (kept.empty())
        return {};
    List list = std::move(kept.back());
    kept.pop_back();
    return list;
}

template <typename List> void KeepListStorage(List& list)
{
    std::vector<List>& kept = KeptListsOf<List>();
    if (list.capacity() == 0 || list.capacity() > KeptCapacity || kept.size() >= KeptLists) {
        List().swap(list);
        return;
    }
    list.clear();
    kept.push_back(std::move(list));
    list = List();
}

} // namespace

ReusableNodeList TakeNodeList()
{
    return TakeKeptList<ReusableNodeList>();
}

ReusableSegmentList TakeSegmentList()
{
    return TakeKeptList<ReusableSegmentList>();
}

void GiveBackNodeList(ReusableNodeList& list)
{
    KeepListStorage(list);
}

void GiveBackSegmentList(ReusableSegmentList& list)
{
    KeepListStorage(list);
}

} // namespace pathengine
