#pragma once
// The contours a command has already made, kept for the outlines of the same shape that follow:
// a lettered page repeats its letters.

#include "elements/PathList.h"
#include "geometry/GeoTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class EPath;

namespace pathops {

// The engine makes a contour on the outline moved to the origin (SDoc::ContourPath): two
// outlines with the same points there, the same kinds and the same settings get the same loops,
// bit for bit, wherever they lie. Each loop is kept as the engine leaves it, before it is moved
// back to its outline's place. Any thread may find and keep; a command keeps one for its run.
class KnownContours {
public:
    // What the loops depend on: the outline at the origin and the contour's settings.
    struct Key {
        std::vector<int32_t> kinds;
        PointList points;
        IRect bounds{};
        int32_t clockwise = 0;
        int32_t closed = 0;
        std::array<double, 9> settings{};
        bool operator==(const Key&) const = default;
    };

    // Copies of the loops kept for the key into `outer` and `inner`; false when none are kept.
    bool Find(const Key& key, PathList& outer, PathList& inner) const;
    // Keeps copies of the loops made for the key (the first made, when two threads made them).
    void Keep(Key key, const PathList& outer, const PathList& inner);
    // How many outlines took loops kept for another.
    std::size_t Served() const { return served_.load(std::memory_order_relaxed); }

private:
    struct Entry {
        Key key;
        PathList outer, inner;
    };
    static uint64_t HashOf(const Key& key);

    mutable std::mutex mutex_;
    // By the key's hash; entries are never changed once kept, so they are copied unlocked.
    std::unordered_multimap<uint64_t, std::shared_ptr<const Entry>> entries_;
    mutable std::atomic<std::size_t> served_{0};
};

} // namespace pathops
