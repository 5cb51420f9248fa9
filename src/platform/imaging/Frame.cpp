// Frames and picture borders: the grown picture is made as a Qt image (the frame or pattern
// around, the picture in the middle) and stored back at the picture's depth, 24 bits at least.

#include "platform/imaging/Frame.h"

#include "platform/imaging/BitmapQt.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace plat::imaging {

namespace {

// Largest side of a grown picture: beyond it the pixel count no longer fits the kit's records.
constexpr int64_t GrownLimit = INT32_MAX / 4;

bool Usable(const Bitmap& bitmap)
{
    return IsAllocated(bitmap) && bitmap.width > 0 && bitmap.height > 0;
}

// The picture copied into the image at (left, top), leaving `inset` pixels of its edges to
// what lies beneath.
void PlacePicture(const QImage& picture, int32_t left, int32_t top, int32_t inset, QImage& image)
{
    for (int y = inset; y < picture.height() - inset; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(top + y));
        std::copy(in + inset, in + picture.width() - inset, out + left + inset);
    }
}

uint32_t Shaded(uint32_t pixel, int32_t shade)
{
    const int32_t target = shade < 0 ? 0 : 255;
    const int32_t amount = shade < 0 ? -shade : shade;
    auto channel = [&](int shift) {
        const int32_t value = static_cast<int32_t>((pixel >> shift) & 0xFF);
        return static_cast<uint32_t>(value + (target - value) * amount / 100) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

} // namespace

int AddFrame(Bitmap& bitmap, const Bitmap& frame, const FrameSettings& settings)
{
    if (!Usable(bitmap) || !Usable(frame))
        return status::NotAllocated;
    if (settings.sideWidth < 0 || settings.bandHeight < 0 || settings.overlap < 0 || settings.shade < -100 ||
        settings.shade > 100)
        return status::InvalidParameter;
    const int32_t side = settings.sideWidth > 0 ? settings.sideWidth : std::max(1, bitmap.width / 10);
    const int32_t band = settings.bandHeight > 0 ? settings.bandHeight : std::max(1, bitmap.height / 10);
    const int64_t width = int64_t{bitmap.width} + 2 * int64_t{side};
    const int64_t height = int64_t{bitmap.height} + 2 * int64_t{band};
    if (width > GrownLimit || height > GrownLimit)
        return status::InvalidParameter;

    QImage grown = ToQImage(frame)
                       .mirrored(settings.mirrorHorizontal, settings.mirrorVertical)
                       .scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    if (grown.isNull())
        return status::NoMemory;
    if (settings.shade != 0)
        for (int y = 0; y < grown.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(grown.scanLine(y));
            for (int x = 0; x < grown.width(); ++x)
                row[x] = Shaded(row[x], settings.shade);
        }
    // The frame never hides more than the picture's outer half.
    const int32_t inset = std::min({settings.overlap, bitmap.width / 2, bitmap.height / 2});
    PlacePicture(ToQImage(bitmap), side, band, inset, grown);
    return StoreGrown(grown, bitmap);
}

int AddPictureBorder(Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const Bitmap& pattern)
{
    if (!Usable(bitmap) || !Usable(pattern))
        return status::NotAllocated;
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        return status::InvalidParameter;
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return status::Success;
    const int64_t width = int64_t{bitmap.width} + left + right;
    const int64_t height = int64_t{bitmap.height} + top + bottom;
    if (width > GrownLimit || height > GrownLimit)
        return status::InvalidParameter;
    QImage grown(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (grown.isNull())
        return status::NoMemory;
    const QImage tile = ToQImage(pattern);
    for (int y = 0; y < grown.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(tile.constScanLine(y % tile.height()));
        auto* out = reinterpret_cast<uint32_t*>(grown.scanLine(y));
        for (int x = 0; x < grown.width(); ++x)
            out[x] = in[x % tile.width()];
    }
    PlacePicture(ToQImage(bitmap), left, top, 0, grown);
    return StoreGrown(grown, bitmap);
}

} // namespace plat::imaging
