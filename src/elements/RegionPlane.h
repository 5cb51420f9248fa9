#pragma once
// The pixels of a picture as one value each (a colour, or a small number standing for one),
// for the whole-picture tracing: the border walk and the region marking read this instead of
// the picture's packed rows. Two cells of margin all round hold `Outside`, which no region
// holds, so that the walk's samples beside the picture need no bounds test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

template <typename Cell> class RegionPlane {
public:
    static constexpr int32_t Margin = 2;
    static constexpr Cell Outside = std::numeric_limits<Cell>::max();
    // Asks for a plane whose margin alone is filled: its maker writes every cell of the
    // picture, so that the plane is written once, not twice.
    struct MarginOnly {};

    RegionPlane(int32_t width, int32_t height) : RegionPlane(width, height, MarginOnly{})
    {
        for (int32_t y = 0; y < height; ++y)
            std::fill(Row(y), Row(y) + width, Outside);
    }
    RegionPlane(int32_t width, int32_t height, MarginOnly)
        : width_(width), height_(height), stride_(static_cast<std::size_t>(width) + 2 * Margin),
          cells_(new Cell[stride_ * (static_cast<std::size_t>(height) + 2 * Margin)])
    {
        Cell* cells = cells_.get();
        const std::size_t rows = static_cast<std::size_t>(height) + 2 * Margin;
        std::fill(cells, cells + Margin * stride_, Outside);
        std::fill(cells + (rows - Margin) * stride_, cells + rows * stride_, Outside);
        for (int32_t y = 0; y < height; ++y) {
            std::fill(Row(y) - Margin, Row(y), Outside);
            std::fill(Row(y) + width, Row(y) + width + Margin, Outside);
        }
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The cell of a pixel; columns and rows from -Margin to the size + Margin - 1.
    std::size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<std::size_t>(y + Margin) * stride_ + static_cast<std::size_t>(x + Margin);
    }
    Cell At(int32_t x, int32_t y) const { return cells_[Index(x, y)]; }
    Cell* Data() { return cells_.get(); }
    Cell& operator[](std::size_t index) { return cells_[index]; }
    Cell operator[](std::size_t index) const { return cells_[index]; }
    // The first cell of a row of the picture.
    Cell* Row(int32_t y) { return cells_.get() + Index(0, y); }
    const Cell* Row(int32_t y) const { return cells_.get() + Index(0, y); }
    std::size_t Stride() const { return stride_; }

private:
    int32_t width_;
    int32_t height_;
    std::size_t stride_;
    std::unique_ptr<Cell[]> cells_;
};
