#include "geometry/pathengine/ReusedNodeLists.h"

#include <cstddef>
#include <utility>

namespace pathengine {

namespace {

// At most this many lists are kept, each of at most this many nodes (about 9 MB).
constexpr std::size_t KeptLists = 8;
constexpr std::size_t KeptCapacity = std::size_t{1} << 17;

std::vector<ReusableNodeList>& Kept()
{
    thread_local std::vector<ReusableNodeList> kept;
    return kept;
}

} // namespace

ReusableNodeList TakeNodeList()
{
    std::vector<ReusableNodeList>& kept = Kept();
    if (kept.empty())
        return {};
    ReusableNodeList list = std::move(kept.back());
    kept.pop_back();
    return list;
}

void GiveBackNodeList(ReusableNodeList& list)
{
    std::vector<ReusableNodeList>& kept = Kept();
    if (list.capacity() == 0 || list.capacity() > KeptCapacity || kept.size() >= KeptLists) {
        ReusableNodeList().swap(list);
        return;
    }
    list.clear();
    kept.push_back(std::move(list));
    list = ReusableNodeList();
}

} // namespace pathengine
