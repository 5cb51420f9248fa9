#pragma once
// Pixels read and written straight from a bitmap's rows, for loops over millions of pixels
// where the checked GetPixelColor / SetPixelColor of the record cost more than the work. The
// colours are those the record's own calls answer; coordinates are not checked.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/PixelIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plat::imaging {

class PixelView {
public:
    // The bitmap must stay allocated, and keep its size and depth, while the view is used. Put
    // writes into it: only for a bitmap the caller may change.
    explicit PixelView(const Bitmap& bitmap)
        : first_(const_cast<uint8_t*>(bitmap.data.data())), stride_(bitmap.bytesPerLine),
          bits_(bitmap.bitsPerPixel), rgb_(bitmap.colorOrder == order::Rgb), alpha_(HasAlpha(bitmap))
    {
        if (bitmap.viewPerspective == perspective::BottomLeft) {
            first_ += static_cast<std::ptrdiff_t>(bitmap.height - 1) * bitmap.bytesPerLine;
            stride_ = -stride_;
        }
        if (bits_ <= 8)
            for (unsigned i = 0; i < table_.size(); ++i) {
                if (bitmap.palette.empty())
                    table_[i] = gdi::MakeColor(static_cast<uint8_t>(i), static_cast<uint8_t>(i),
                                               static_cast<uint8_t>(i));
                else if (i < bitmap.palette.size())
                    table_[i] = gdi::MakeColor(bitmap.palette[i].red, bitmap.palette[i].green,
                                               bitmap.palette[i].blue);
            }
    }

    gdi::Color At(int32_t x, int32_t y) const
    {
        const uint8_t* row = Row(y);
        switch (bits_) {
        case 1:
            return table_[(row[x >> 3] >> (7 - (x & 7))) & 1];
        case 4:
            return table_[(x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4];
        case 8:
            return table_[row[x]];
        case 16:
            return Word555Color(row, x);
        default: {
            const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * (bits_ / 8);
            if (alpha_ && p[3] != 255) {
                // Laid on white, as the record reads it.
                const unsigned a = p[3];
                const auto onWhite = [a](unsigned level) {
                    return static_cast<uint8_t>((level * a + 255 * (255 - a) + 127) / 255);
                };
                return gdi::MakeColor(onWhite(p[2]), onWhite(p[1]), onWhite(p[0]));
            }
            return rgb_ ? gdi::MakeColor(p[0], p[1], p[2]) : gdi::MakeColor(p[2], p[1], p[0]);
        }
        }
    }

    // The palette index that reads back exactly as the colour, or -1 when there is none; at
    // more than 8 bits every colour is its own.
    int32_t ExactIndex(gdi::Color color) const
    {
        if (bits_ > 8)
            return 0;
        for (unsigned i = 0; i < (1u << bits_); ++i)
            if (table_[i] == (color & 0xFFFFFF))
                return static_cast<int32_t>(i);
        return -1;
    }

    // Writes the colour, given with its ExactIndex (which must not be -1).
    void Put(int32_t x, int32_t y, gdi::Color color, int32_t index)
    {
        uint8_t* row = Row(y);
        if (bits_ <= 8) {
            PutIndex(row, x, bits_, static_cast<unsigned>(index));
            return;
        }
        if (bits_ == 16) {
            PutWord555(row, x, color);
            return;
        }
        uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * (bits_ / 8);
        p[0] = rgb_ ? gdi::RedOf(color) : gdi::BlueOf(color);
        p[1] = gdi::GreenOf(color);
        p[2] = rgb_ ? gdi::BlueOf(color) : gdi::RedOf(color);
        if (alpha_)
            p[3] = 255;
    }

private:
    uint8_t* Row(int32_t y) const { return first_ + static_cast<std::ptrdiff_t>(y) * stride_; }

    uint8_t* first_;
    std::ptrdiff_t stride_;
    int32_t bits_;
    bool rgb_;
    bool alpha_;
    std::array<gdi::Color, 256> table_{};
};

} // namespace plat::imaging
