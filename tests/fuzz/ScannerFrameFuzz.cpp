// Pictures made from any bytes a scanner might send: eight bytes of frame layout (colour flag,
// depth, then bytes per line, pixels per line and lines as little-endian 16-bit values, 0xFFFF
// for an unknown line count) and the frame's bytes. A picture made holds only whole lines that
// were sent.

#include "platform/scanner/Scanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int32_t Word(const uint8_t* data)
{
    return data[0] | (data[1] << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    plat::scanner::FrameLayout layout;
    layout.colour = (data[0] & 1) != 0;
    layout.depth = data[1];
    layout.bytesPerLine = Word(data + 2);
    layout.pixelsPerLine = Word(data + 4);
    layout.lines = Word(data + 6) == 0xFFFF ? -1 : Word(data + 6);
    layout.dotsPerInch = 50;
    const std::vector<uint8_t> bytes(data + 8, data + size);
    plat::imaging::Bitmap picture;
    if (!plat::scanner::PictureFromFrame(layout, bytes, picture))
        return 0;
    if (picture.width != layout.pixelsPerLine || picture.bitsPerPixel != 24 ||
        static_cast<size_t>(picture.height) * static_cast<size_t>(layout.bytesPerLine) > bytes.size())
        std::abort();
    return 0;
}
