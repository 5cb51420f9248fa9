#pragma once
// Places of rectangles found by a grid of square cells about as wide as the rectangles are on
// average: two rectangles can meet only when they share a cell. A rectangle over many cells,
// and one not known, is near every other.

#include "geometry/GeoTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pathops {

class RectGrid {
public:
    explicit RectGrid(const std::vector<std::optional<IRect>>& bounds)
    {
        int64_t widths = 0, known = 0;
        for (const auto& r : bounds)
            if (r) {
                widths += std::max<int64_t>(int64_t{r->right} - r->left, int64_t{r->bottom} - r->top);
                ++known;
            }
        cell_ = known == 0 ? 1 : std::max<int64_t>(1, widths / known);
        for (std::size_t i = 0; i < bounds.size(); ++i)
            Add(i, bounds[i]);
    }

    // The place `i` has this rectangle now (where it had another, that one is still asked too:
    // nearness is only a first sifting).
    void Add(std::size_t i, const std::optional<IRect>& r)
    {
        if (!r || Wide(*r)) {
            everywhere_.push_back(i);
            return;
        }
        for (int64_t x = Cell(r->left); x <= Cell(r->right); ++x)
            for (int64_t y = Cell(r->top); y <= Cell(r->bottom); ++y)
                cells_[Key(x, y)].push_back(i);
    }

    // The places from `from` to before `to` near the rectangle, in their order.
    void Near(const std::optional<IRect>& r, std::size_t from, std::size_t to, std::vector<std::size_t>& out) const
    {
        out.clear();
        if (!r || Wide(*r)) {
            for (std::size_t i = from; i < to; ++i)
                out.push_back(i);
            return;
        }
        for (int64_t x = Cell(r->left); x <= Cell(r->right); ++x)
            for (int64_t y = Cell(r->top); y <= Cell(r->bottom); ++y)
                if (const auto found = cells_.find(Key(x, y)); found != cells_.end())
                    for (const std::size_t i : found->second)
                        if (i >= from && i < to)
                            out.push_back(i);
        for (const std::size_t i : everywhere_)
            if (i >= from && i < to)
                out.push_back(i);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr int64_t WideCells = 64;
    bool Wide(const IRect& r) const
    {
        const int64_t across = Cell(r.right) - Cell(r.left) + 1, down = Cell(r.bottom) - Cell(r.top) + 1;
        return across > WideCells || down > WideCells || across * down > WideCells;
    }
    int64_t Cell(int64_t v) const { return v >= 0 ? v / cell_ : -((-v - 1) / cell_) - 1; }
    static uint64_t Key(int64_t x, int64_t y)
    {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }

    std::unordered_map<uint64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> everywhere_;
    int64_t cell_ = 1;
};

} // namespace pathops
