/*
 * Stores contour loops under a hash of their key and settles each match by comparing whole keys,
 * so a hash collision costs time but never returns wrong loops. Loops go in and come out as new
 * EPath objects. The mutex guards only the table: hashing and copying run outside it.
 */
#include "pathops/KnownContours.h"

#include "elements/EPath.h"


namespace pathops {

namespace {

// Appends after whatever `to` already holds; no entry of `from` may be null.
void CopyLoops(const PathList& from, PathList& to)
{
    for (const auto& loop : from) {
        auto copy = std::make_unique<EPath>();
        copy->CopyFrom(*loop);
        to.push_back(std::move(copy));
    }
}

} // namespace

uint64_t KnownContours::HashOf(const Key& key)
{
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    // Bounds and clockwise are not mixed in: keys differing only there share a hash, and
    // operator== separates them.
    mix(key.kinds.data(), key.kinds.size() * sizeof(int32_t));
    for (const IPoint& p : key.points) {
        mix(&p.x, sizeof p.x);
        mix(&p.y, sizeof p.y);
    }
    mix(&key.closed, sizeof key.closed);
    mix(key.settings.data(), sizeof key.settings);
    return hash;
}

bool KnownContours::Find(const Key& key, PathList& outer, PathList& inner) const
{
    const uint64_t hash = HashOf(key);
    std::shared_ptr<const Entry> found;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto [first, last] = entries_.equal_range(hash);
        for (auto it = first; it != last && !found; ++it)
            if (it->second->key == key)
                found = it->second;
    }
    if (!found)
        return false;
    served_.fetch_add(1, std::memory_order_relaxed);
    CopyLoops(found->outer, outer);
    CopyLoops(found->inner, inner);
    return true;
}

void KnownContours::Keep(Key key, const PathList& outer, const PathList& inner)
{
    auto entry = std::make_shared<Entry>();
    entry->key = std::move(key);
    CopyLoops(outer, entry->outer);
    CopyLoops(inner, entry->inner);
    // Reads entry->key, since `key` has been moved from.
    const uint64_t hash = HashOf(entry->key);
    // One lock spans search and insert, so two threads cannot both add the same key.
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto [first, last] = entries_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (it->second->key == entry->key)
            return;
    entries_.emplace(hash, std::move(entry));
}

} // namespace pathops
