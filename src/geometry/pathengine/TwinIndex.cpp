#include "geometry/pathengine/TwinIndex.h"

#include "platform/Checked.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace pathengine {

namespace {

// A point with a NaN coordinate equals no point, itself included.
bool IsUnordered(const CSuperAray& node)
{
    return node.x != node.x || node.y != node.y;
}

bool SamePoint(const CSuperAray& a, const CSuperAray& b)
{
    return a.x == b.x && a.y == b.y;
}

// Points ordered by x, then y; -0.0 and 0.0 are one point.
bool PointBefore(const CSuperAray& a, const CSuperAray& b)
{
    if (a.x != b.x)
        return a.x < b.x;
    return a.y < b.y;
}

// The storage of the lists of indexes that have ended, for the next ones on the thread: the
// walks build an index for every offset of a lettering, and indexes may live one inside
// another's lifetime.
constexpr std::size_t KeptIndexListCount = 8;
constexpr std::size_t KeptIndexRoom = std::size_t{1} << 16;

std::vector<std::vector<int>>& KeptIndexLists()
{
    thread_local std::vector<std::vector<int>> kept;
    return kept;
}

std::vector<int> TakeIndexList()
{
    std::vector<std::vector<int>>& kept = KeptIndexLists();
    if (kept.empty())
        return {};
    std::vector<int> list = std::move(kept.back());
    kept.pop_back();
    return list;
}

void GiveBackIndexList(std::vector<int>& list)
{
    std::vector<std::vector<int>>& kept = KeptIndexLists();
    if (list.capacity() == 0 || list.capacity() > KeptIndexRoom || kept.size() >= KeptIndexListCount)
        return;
    list.clear();
    kept.push_back(std::move(list));
}

} // namespace

TwinIndex::~TwinIndex()
{
    GiveBackIndexList(twin_);
    GiveBackIndexList(twinAfter_);
}

TwinIndex::TwinIndex(const std::vector<CSuperAray>& nodes) : nodes_(nodes)
{
    const int count = static_cast<int>(nodes.size());
    // The working lists are kept on the thread from one index to the next: the walks build an
    // index for every offset of a lettering.
    thread_local std::vector<int> points;
    thread_local std::vector<int> table;
    thread_local std::vector<std::pair<int, int>> met;
    thread_local std::vector<std::size_t> placeStart;
    thread_local std::vector<std::pair<int, int>> members;
    points.clear();
    // The points of the crossing nodes, ordered, each once (a node of each stands for it).
    for (int i = 0; i < count; ++i)
        if (nodes[i].crossing && !IsUnordered(nodes[i]))
            points.push_back(i);
    if (points.empty())
        return;
    twin_ = TakeIndexList();
    twinAfter_ = TakeIndexList();
    twin_.assign(count, -1);
    twinAfter_.assign(count, -1);
    std::sort(points.begin(), points.end(), [&nodes](int a, int b) {
        if (PointBefore(nodes[a], nodes[b]) || PointBefore(nodes[b], nodes[a]))
            return PointBefore(nodes[a], nodes[b]);
        return a < b;
    });
    points.erase(std::unique(points.begin(), points.end(),
                             [&nodes](int a, int b) { return SamePoint(nodes[a], nodes[b]); }),
                 points.end());

    // Those points in a hash table (open addressing, at least one slot in two free): the place of
    // each point in `points`, or -1.
    std::size_t tableSize = 4;
    while (tableSize < 2 * points.size())
        tableSize *= 2;
    table.assign(tableSize, -1);
    auto slotOf = [&nodes, tableSize](int i) {
        // -0.0 and 0.0 hash alike: adding 0.0 turns the one into the other.
        const double x = nodes[i].x + 0.0;
        const double y = nodes[i].y + 0.0;
        uint64_t bx = 0;
        uint64_t by = 0;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        uint64_t h = bx * 0x9E3779B97F4A7C15ull ^ (by + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<std::size_t>(h) & (tableSize - 1);
    };
    for (std::size_t place = 0; place < points.size(); ++place) {
        std::size_t slot = slotOf(points[place]);
        while (table[slot] >= 0)
            slot = (slot + 1) & (tableSize - 1);
        table[slot] = static_cast<int>(place);
    }

    // A sieve before the table: one bit for the x of each of those points. A node whose x has
    // no bit set is at none of them, and is passed over after one multiplication (equal points
    // have equal x, and -0.0 and 0.0 take one bit).
    uint64_t sieve[4] = {0, 0, 0, 0};
    auto sieveBit = [&nodes](int i) {
        const double x = nodes[i].x + 0.0;
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return static_cast<unsigned>((bits * 0x9E3779B97F4A7C15ull) >> 56);
    };
    for (int point : points) {
        const unsigned bit = sieveBit(point);
        sieve[bit >> 6] |= uint64_t{1} << (bit & 63);
    }

    // Every node at one of those points, by point and then by index: met in index order, then
    // placed by point (counted first), each point's nodes keeping that order.
    met.clear(); // (place of the point, node)
    for (int i = 0; i < count; ++i) {
        const unsigned bit = sieveBit(i);
        if (((sieve[bit >> 6] >> (bit & 63)) & 1) == 0)
            continue;
        if (IsUnordered(nodes[i]))
            continue;
        for (std::size_t slot = slotOf(i); table[slot] >= 0; slot = (slot + 1) & (tableSize - 1)) {
            if (SamePoint(nodes[points[static_cast<std::size_t>(table[slot])]], nodes[i])) {
                met.emplace_back(table[slot], i);
                break;
            }
        }
    }
    placeStart.assign(points.size() + 1, 0);
    for (const auto& [place, node] : met)
        ++placeStart[static_cast<std::size_t>(place) + 1];
    for (std::size_t place = 1; place <= points.size(); ++place)
        placeStart[place] += placeStart[place - 1];
    members.resize(met.size());
    for (const auto& entry : met)
        members[placeStart[static_cast<std::size_t>(entry.first)]++] = entry;

    const int last = count - 1;
    for (std::size_t first = 0; first < members.size();) {
        std::size_t end = first + 1;
        while (end < members.size() && members[end].first == members[first].first)
            ++end;
        const std::size_t size = end - first;
        for (std::size_t k = 0; k < size; ++k) {
            const int index = members[first + k].second;
            if (size < 2) {
                twin_[index] = 0;
                twinAfter_[index] = index;
                continue;
            }
            twin_[index] = k == 0 ? members[first + 1].second : members[first].second;
            if (k + 1 < size && members[first + k + 1].second < last)
                twinAfter_[index] = members[first + k + 1].second;
            else if (k > 0)
                twinAfter_[index] = members[first].second;
            else
                twinAfter_[index] = index;
        }
        first = end;
    }
    // A very long list's room is not kept.
    if (points.capacity() > KeptIndexRoom || table.capacity() > KeptIndexRoom || met.capacity() > KeptIndexRoom) {
        std::vector<int>().swap(points);
        std::vector<int>().swap(table);
        std::vector<std::pair<int, int>>().swap(met);
        std::vector<std::size_t>().swap(placeStart);
        std::vector<std::pair<int, int>>().swap(members);
    }
}

int TwinIndex::FindTwin(int index) const
{
    const int known = twin_.empty() ? -1 : plat::At(twin_, index);
    if (known >= 0)
        return known;
    const CSuperAray& node = plat::At(nodes_, index);
    const int count = static_cast<int>(nodes_.size());
    for (int i = 0; i < count; ++i)
        if (i != index && SamePoint(nodes_[i], node))
            return i;
    return 0;
}

int TwinIndex::FindTwinAfter(int index) const
{
    const int known = twinAfter_.empty() ? -1 : plat::At(twinAfter_, index);
    if (known >= 0)
        return known;
    const CSuperAray& node = plat::At(nodes_, index);
    const int count = static_cast<int>(nodes_.size());
    const int last = count - 1;
    for (int i = index + 1; i < count; ++i) {
        if (SamePoint(nodes_[i], node)) {
            if (i < last)
                return i;
            break;
        }
    }
    for (int j = 0; j < index; ++j)
        if (SamePoint(nodes_[j], node))
            return j;
    return index;
}

} // namespace pathengine
