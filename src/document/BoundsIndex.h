#pragma once
// The bounds of a set of elements or outlines binned into a grid of cells, so that a command
// compares an element only with those whose bounds meet its own: a page of lettering holds
// tens of thousands of elements, nearly every pair of which lies apart, and comparing every
// pair made the commands grow with the square of the elements. Each entry carries a key that
// orders the answers (the place of the element in the list it stands for). Entries leave the
// set and may join it later; bounds beyond the first extent go to the border cells, where a
// search for them looks too. The rectangles are taken as given (left <= right, top <= bottom):
// `Normalized` puts them so.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class BoundsIndex {
public:
    // Cells about as large as a typical rectangle of `sample`, but not many more cells than
    // rectangles.
    explicit BoundsIndex(const std::vector<IRect>& sample);

    // The rectangle with its corners put in order.
    static IRect Normalized(const IRect& r);

    int Add(const IRect& bounds, int64_t key);
    void Remove(int id);
    bool Alive(int id) const { return alive_[static_cast<std::size_t>(id)] != 0; }
    int64_t Key(int id) const { return keys_[static_cast<std::size_t>(id)]; }
    const IRect& Bounds(int id) const { return bounds_[static_cast<std::size_t>(id)]; }
    // Whether the entry's bounds meet `area`, edges included, as for `Find`.
    bool Meets(int id, const IRect& area) const
    {
        const IRect& r = bounds_[static_cast<std::size_t>(id)];
        return r.right >= area.left && area.right >= r.left && r.bottom >= area.top && area.bottom >= r.top;
    }

    // The live entries whose bounds meet `area`, edges included, by increasing key.
    void Find(const IRect& area, std::vector<int>& out);

private:
    // Rows of cells that no live entry reaches are passed over: a body that grows over a large
    // area of outlines already handled searches only the rows where some are left.
    template <typename Visit> void ForCells(const IRect& r, Visit visit)
    {
        if (cells_.empty())
            return;
        const int c0 = Column(r.left), c1 = Column(r.right);
        const int r0 = Row(r.top), r1 = Row(r.bottom);
        for (int row = r0; row <= r1; ++row) {
            if (rowLive_[static_cast<std::size_t>(row)] == 0)
                continue;
            for (int column = c0; column <= c1; ++column)
                visit(cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                             static_cast<std::size_t>(column)]);
        }
    }
    template <typename Visit> void ForRows(const IRect& r, Visit visit)
    {
        for (int row = Row(r.top), last = Row(r.bottom); row <= last; ++row)
            visit(row);
    }
    int Column(int32_t x) const;
    int Row(int32_t y) const;

    double left_ = 0.0, top_ = 0.0, cell_ = 1.0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_;
    // How many live entries reach each row of cells (an entry counts once in each row it spans).
    std::vector<int> rowLive_;
    std::vector<IRect> bounds_;
    std::vector<int64_t> keys_;
    std::vector<uint8_t> alive_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
};
