#pragma once
// Writing one palette index into a row of a picture of 1, 4 or 8 bits a pixel (the leftmost
// pixel in the high bits of its byte), and the pixels of 16-bit pictures: one little-endian
// word a pixel, 5 bits each of red (bits 10 to 14), green (5 to 9) and blue (0 to 4), the top
// bit unused, as Windows bitmaps hold them.

#include "platform/gdi/GdiTypes.h"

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

// A channel of 8 bits in 5, to the nearest level.
inline unsigned To5Bits(unsigned level)
{
    return (level * 31 + 127) / 255;
}

// A channel of 5 bits in 8, its high bits repeated below so that 31 reads as 255.
inline uint8_t From5Bits(unsigned level)
{
    return static_cast<uint8_t>((level << 3) | (level >> 2));
}

inline uint16_t Word555(gdi::Color color)
{
    return static_cast<uint16_t>(To5Bits(gdi::RedOf(color)) << 10 | To5Bits(gdi::GreenOf(color)) << 5 |
                                 To5Bits(gdi::BlueOf(color)));
}

inline gdi::Color ColorOf555(unsigned word)
{
    return gdi::MakeColor(From5Bits((word >> 10) & 31), From5Bits((word >> 5) & 31), From5Bits(word & 31));
}

inline void PutWord555(uint8_t* row, int32_t x, gdi::Color color)
{
    const uint16_t word = Word555(color);
    row[2 * x] = static_cast<uint8_t>(word & 0xFF);
    row[2 * x + 1] = static_cast<uint8_t>(word >> 8);
}

inline gdi::Color Word555Color(const uint8_t* row, int32_t x)
{
    return ColorOf555(static_cast<unsigned>(row[2 * x]) | static_cast<unsigned>(row[2 * x + 1]) << 8);
}

} // namespace plat::imaging
