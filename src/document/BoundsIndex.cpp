/*
 * Sorts rectangles into a uniform grid so that a search tests only those in the cells its area
 * touches. The constructor just sizes the grid from the sample; entries come in through Add, which
 * returns the id the other calls take. Remove only marks an entry dead and lowers the row counts,
 * and a later Find clears its id from the cells it visits.
 */
#include "document/BoundsIndex.h"

#include <algorithm>
#include <cmath>

BoundsIndex::BoundsIndex(const std::vector<IRect>& sample)
{
    if (sample.empty()) {
        // Nothing to go by: one cell holds whatever joins.
        columns_ = rows_ = 1;
        cells_.resize(1);
        rowLive_.assign(1, 0);
        return;
    }
    IRect all = sample.front();
    double sizeSum = 0.0;
    for (const IRect& r : sample) {
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
        sizeSum += std::max(static_cast<double>(r.right) - r.left, static_cast<double>(r.bottom) - r.top);
    }
    left_ = all.left;
    top_ = all.top;
    const double width = static_cast<double>(all.right) - all.left + 1.0;
    const double height = static_cast<double>(all.bottom) - all.top + 1.0;
    const double most = 4.0 * static_cast<double>(sample.size()) + 16.0;
    // The square root limits the cell count when small rectangles lie far apart: four of size 10
    // over 10000 by 10000 give cells of about 1768 and a 6 by 6 grid.
    cell_ = std::max({sizeSum / static_cast<double>(sample.size()), std::sqrt(width * height / most), 1.0});
    columns_ = static_cast<int>(std::min(width / cell_ + 1.0, most));
    rows_ = static_cast<int>(std::min(height / cell_ + 1.0, most));
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    rowLive_.assign(static_cast<std::size_t>(rows_), 0);
}

IRect BoundsIndex::Normalized(const IRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

int BoundsIndex::Add(const IRect& bounds, int64_t key)
{
    const int id = static_cast<int>(bounds_.size());
    bounds_.push_back(bounds);
    keys_.push_back(key);
    alive_.push_back(1);
    seen_.push_back(0);
    // The rows must be counted before the cells are filled: ForCells skips rows without live
    // entries and would leave the id out of them.
    ForRows(bounds, [&](int row) { ++rowLive_[static_cast<std::size_t>(row)]; });
    ForCells(bounds, [&](std::vector<int>& cell) { cell.push_back(id); });
    return id;
}

void BoundsIndex::Remove(int id)
{
    // A second removal must not lower the row counts again, or rows with live entries would be
    // skipped.
    if (alive_[static_cast<std::size_t>(id)] == 0)
        return;
    alive_[static_cast<std::size_t>(id)] = 0;
    ForRows(bounds_[static_cast<std::size_t>(id)], [&](int row) { --rowLive_[static_cast<std::size_t>(row)]; });
}

void BoundsIndex::Find(const IRect& area, std::vector<int>& out)
{
    out.clear();
    if (cells_.empty())
        return;
    // The stamp marks entries already met in this search, as one entry can lie in several cells.
    // When it wraps to 0, old marks are cleared so that none can match a new stamp.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    ForCells(area, [&](std::vector<int>& cell) {
        std::size_t kept = 0;
        for (const int id : cell) {
            const auto k = static_cast<std::size_t>(id);
            if (alive_[k] == 0)
                continue; // gone for good: dropped from the cell on the way
            cell[kept++] = id;
            if (seen_[k] == stamp_)
                continue;
            seen_[k] = stamp_;
            const IRect& r = bounds_[k];
            if (r.right >= area.left && area.right >= r.left && r.bottom >= area.top && area.bottom >= r.top)
                out.push_back(id);
        }
        cell.resize(kept);
    });
    std::sort(out.begin(), out.end(),
              [&](int a, int b) { return keys_[static_cast<std::size_t>(a)] < keys_[static_cast<std::size_t>(b)]; });
}

int BoundsIndex::Column(int32_t x) const
{
    // Clamping comes before the conversion, so far coordinates fall in a border column: with left
    // 0, cell 50 and 21 columns, 120 gives 2, -30 gives 0 and 5000 gives 20.
    return static_cast<int>(std::clamp((static_cast<double>(x) - left_) / cell_, 0.0, columns_ - 1.0));
}

int BoundsIndex::Row(int32_t y) const
{
    return static_cast<int>(std::clamp((static_cast<double>(y) - top_) / cell_, 0.0, rows_ - 1.0));
}
