#pragma once
// Writing one palette index into a row of a picture of 1, 4 or 8 bits a pixel (the leftmost
// pixel in the high bits of its byte).

#include <cstdint>

namespace plat::imaging {

inline void PutIndex(uint8_t* row, int32_t x, int32_t bitsPerPixel, unsigned index)
{
    switch (bitsPerPixel) {
    case 1: {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>(index & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        uint8_t& byte = row[x >> 1];
        byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | (index & 0x0F))
                       : static_cast<uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    default:
        row[x] = static_cast<uint8_t>(index);
        break;
    }
}

} // namespace plat::imaging
