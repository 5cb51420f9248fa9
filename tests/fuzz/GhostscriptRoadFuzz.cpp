// The Ghostscript road's readers of what a file gives: the transparency settings of a PDF
// file's bytes and of its compressed object streams, a stroke cut to a clip of any outlines,
// and a gradient read from a picture's pixels under that clip. On any input: bounded time, the
// pieces of a stroke lie on it, a gradient's stops run from 0 to 100 in order and its angle is
// a whole turn's.

#include "elements/EPath.h"
#include "io/eps/ClipArea.h"
#include "io/eps/ClippedStroke.h"
#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/PictureGradient.h"
#include "platform/imaging/Bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Points of 16 bits each way from the bytes, two bytes a coordinate.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ + 1 < size_; }
    int32_t Coordinate()
    {
        if (!More())
            return 0;
        const int32_t value = int16_t(uint16_t(data_[at_]) | uint16_t(data_[at_ + 1]) << 8);
        at_ += 2;
        return value;
    }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Each setting counted takes a name's slash, in the bytes or in at most 64 MB inflated from
    // them, and the count ends in bounded time.
    const int32_t transparencies = CountTransparencies(bytes);
    if (transparencies < 0 ||
        std::size_t(transparencies) > std::size_t(std::count(bytes.begin(), bytes.end(), '/')) + (std::size_t{64} << 20) / 3)
        __builtin_trap();

    Reader in(data, size);
    // A clip of up to 4 outlines of up to 12 points, then a stroke of up to 16 lines.
    std::vector<std::unique_ptr<EPath>> clip;
    const int outlines = 1 + in.Byte() % 4;
    for (int o = 0; o < outlines && in.More(); ++o) {
        auto outline = std::make_unique<EPath>();
        const int points = 3 + in.Byte() % 10;
        for (int p = 0; p < points; ++p) {
            outline->m_kinds.push_back(p == 0 ? PathMoveTo : PathLineTo);
            outline->m_points.push_back({in.Coordinate(), in.Coordinate()});
        }
        clip.push_back(std::move(outline));
    }
    EPath stroke;
    const int lines = 1 + in.Byte() % 16;
    int32_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
    for (int p = 0; p <= lines; ++p) {
        const IPoint point{in.Coordinate(), in.Coordinate()};
        stroke.m_kinds.push_back(p == 0 ? PathMoveTo : PathLineTo);
        stroke.m_points.push_back(point);
        left = std::min(left, point.x), right = std::max(right, point.x);
        bottom = std::min(bottom, point.y), top = std::max(top, point.y);
    }
    if (CutStrokeToClip(stroke, clip))
        for (const IPoint& point : stroke.m_points)
            if (point.x < left - 1 || point.x > right + 1 || point.y < bottom - 1 || point.y > top + 1)
                __builtin_trap();

    // The rest as the pixels of a 16 by 16 picture over the clip's box.
    plat::imaging::Bitmap pixels;
    if (plat::imaging::CreateBitmap(pixels, 16, 16, 24) != plat::imaging::status::Success)
        return 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.SetPixelColor(x, y, uint32_t(in.Byte()) | uint32_t(in.Byte()) << 8 | uint32_t(in.Byte()) << 16);
    const IRect place{-32768, 32767, 32767, -32768};
    const PictureGradient gradient = ReadPictureGradient({{&pixels, place}}, ClipArea(clip), place);
    if (gradient.angle < 0 || gradient.angle > 359)
        __builtin_trap();
    double last = 0.0;
    for (const SGradient::ColorDisplay& stop : gradient.stops) {
        if (stop.position < last || stop.position > 100.0)
            __builtin_trap();
        last = stop.position;
    }
    return 0;
}
