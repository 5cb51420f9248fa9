#pragma once
// Grey rasters of the PostScript tests: Ghostscript's PGM output read back, ink counted and
// compared. Row 0 is the top row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A grey raster, row 0 at the top.
struct Raster {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> grey;
    // Greys below this are ink.
    uint8_t inkBelow = 128;
    uint8_t At(int32_t x, int32_t y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
    bool Ink(int32_t x, int32_t y) const { return At(x, y) < inkBelow; }
    // Whether any pixel within one of (x, y) has the ink state.
    bool NearState(int32_t x, int32_t y, bool ink) const
    {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < width && py < height && Ink(px, py) == ink)
                    return true;
            }
        return false;
    }
    int32_t InkCount() const
    {
        int32_t count = 0;
        for (uint8_t g : grey)
            count += g < inkBelow;
        return count;
    }
};

inline Raster ReadPgm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Header fields, skipping comment lines.
    const auto field = [&in]() {
        std::string token;
        while (in >> token && token[0] == '#')
            in.ignore(1 << 20, '\n');
        return token;
    };
    Raster raster;
    const std::string magic = field();
    raster.width = std::atoi(field().c_str());
    raster.height = std::atoi(field().c_str());
    const int maxValue = std::atoi(field().c_str());
    in.get();
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(maxValue, 255);
    raster.grey.resize(static_cast<std::size_t>(raster.width) * raster.height);
    in.read(reinterpret_cast<char*>(raster.grey.data()), static_cast<std::streamsize>(raster.grey.size()));
    EXPECT_TRUE(in.good()) << path;
    return raster;
}


// The box of the ink of a raster: left, top, right, bottom (inclusive); empty (right < left)
// without ink.
struct InkBox {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
};
inline InkBox InkBoxOf(const Raster& raster)
{
    InkBox box{raster.width, raster.height, -1, -1};
    for (int32_t y = 0; y < raster.height; ++y)
        for (int32_t x = 0; x < raster.width; ++x)
            if (raster.Ink(x, y)) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The share of the ink of `a` that meets ink of `b` within one pixel, once `b` is shifted so
// that the centres of the two ink boxes meet; 0 when either has no ink.
inline double AlignedInkOverlap(const Raster& a, const Raster& b)
{
    const InkBox ba = InkBoxOf(a), bb = InkBoxOf(b);
    if (ba.right < ba.left || bb.right < bb.left)
        return 0.0;
    const int32_t dx = (bb.left + bb.right - ba.left - ba.right) / 2;
    const int32_t dy = (bb.top + bb.bottom - ba.top - ba.bottom) / 2;
    int64_t ink = 0, met = 0;
    for (int32_t y = ba.top; y <= ba.bottom; ++y)
        for (int32_t x = ba.left; x <= ba.right; ++x) {
            if (!a.Ink(x, y))
                continue;
            ++ink;
            met += b.NearState(x + dx, y + dy, true) ? 1 : 0;
        }
    return ink == 0 ? 0.0 : static_cast<double>(met) / static_cast<double>(ink);
}
