// The imaging kit's bitmaps: the stored record, pixel access, and the first operations.

#include "platform/imaging/Bitmap.h"

#include "platform/Errors.h"
#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/DisplayMode.h"
#include "platform/imaging/PixelIndex.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <new>
#include <unordered_map>

namespace plat::imaging {

namespace {

int32_t BytesPerLine(int32_t width, int32_t bitsPerPixel)
{
    return static_cast<int32_t>(((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

bool DepthSupported(int32_t bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
           bitsPerPixel == 24 || bitsPerPixel == 32;
}

std::vector<PaletteEntry> GreyPalette(int32_t bitsPerPixel)
{
    const int count = 1 << bitsPerPixel;
    std::vector<PaletteEntry> palette(count);
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<uint8_t>(i * 255 / (count - 1));
        palette[i] = PaletteEntry{level, level, level, 0};
    }
    return palette;
}

void CheckPixel(const Bitmap& bitmap, int32_t x, int32_t y)
{
    if (!bitmap.allocated)
        throw InvalidArgException("bitmap not allocated");
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height)
        throw InvalidArgException("pixel outside the bitmap");
}

gdi::Color PaletteColor(const Bitmap& bitmap, unsigned index)
{
    if (bitmap.palette.empty()) // grey levels without palette
        return gdi::MakeColor(static_cast<uint8_t>(index), static_cast<uint8_t>(index),
                              static_cast<uint8_t>(index));
    if (index >= bitmap.palette.size())
        return 0;
    const PaletteEntry& e = bitmap.palette[index];
    return gdi::MakeColor(e.red, e.green, e.blue);
}

unsigned NearestIndex(const Bitmap& bitmap, gdi::Color color)
{
    const int r = gdi::RedOf(color);
    const int g = gdi::GreenOf(color);
    const int b = gdi::BlueOf(color);
    if (bitmap.palette.empty())
        return static_cast<unsigned>((r * 299 + g * 587 + b * 114) / 1000);
    unsigned best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    const unsigned limit =
        std::min<unsigned>(static_cast<unsigned>(bitmap.palette.size()), 1u << bitmap.bitsPerPixel);
    for (unsigned i = 0; i < limit; ++i) {
        const PaletteEntry& e = bitmap.palette[i];
        const int distance =
            (e.red - r) * (e.red - r) + (e.green - g) * (e.green - g) + (e.blue - b) * (e.blue - b);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

// Nearest palette entries, remembered per colour while one picture is written. Neighbouring
// pixels mostly share their colour: the last one is answered without a look-up, so that a
// picture of millions of pixels of few colours is written at the pace of a copy.
class IndexCache {
public:
    explicit IndexCache(const Bitmap& bitmap) : bitmap_(bitmap) {}
    unsigned operator()(gdi::Color color)
    {
        if (known_ && color == lastColor_)
            return lastIndex_;
        auto found = cache_.find(color);
        const unsigned index = found != cache_.end() ? found->second : NearestIndex(bitmap_, color);
        if (found == cache_.end())
            cache_.emplace(color, index);
        known_ = true;
        lastColor_ = color;
        lastIndex_ = index;
        return index;
    }

private:
    const Bitmap& bitmap_;
    std::unordered_map<gdi::Color, unsigned> cache_;
    bool known_ = false;
    gdi::Color lastColor_ = 0;
    unsigned lastIndex_ = 0;
};

void PutColor(Bitmap& bitmap, uint8_t* row, int32_t x, gdi::Color color, IndexCache& cache)
{
    const bool rgb = bitmap.colorOrder == order::Rgb;
    switch (bitmap.bitsPerPixel) {
    case 24:
    case 32: {
        uint8_t* p = row + x * (bitmap.bitsPerPixel / 8);
        p[0] = rgb ? gdi::RedOf(color) : gdi::BlueOf(color);
        p[1] = gdi::GreenOf(color);
        p[2] = rgb ? gdi::BlueOf(color) : gdi::RedOf(color);
        if (bitmap.bitsPerPixel == 32 && bitmap.colorOrder == order::Bgra)
            p[3] = 255;
        break;
    }
    case 16:
        PutWord555(row, x, color);
        break;
    default:
        PutIndex(row, x, bitmap.bitsPerPixel, cache(color));
        break;
    }
}

gdi::Color ReadColor(const Bitmap& bitmap, const uint8_t* row, int32_t x)
{
    switch (bitmap.bitsPerPixel) {
    case 1:
        return PaletteColor(bitmap, (row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4:
        return PaletteColor(bitmap, (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
    case 8:
        return PaletteColor(bitmap, row[x]);
    case 16:
        return Word555Color(row, x);
    default: {
        const uint8_t* p = row + x * (bitmap.bitsPerPixel / 8);
        if (bitmap.bitsPerPixel == 32 && bitmap.colorOrder == order::Bgra && p[3] != 255) {
            // Laid on white.
            const unsigned a = p[3];
            const auto onWhite = [a](unsigned level) {
                return static_cast<uint8_t>((level * a + 255 * (255 - a) + 127) / 255);
            };
            return gdi::MakeColor(onWhite(p[2]), onWhite(p[1]), onWhite(p[0]));
        }
        return bitmap.colorOrder == order::Rgb ? gdi::MakeColor(p[0], p[1], p[2])
                                               : gdi::MakeColor(p[2], p[1], p[0]);
    }
    }
}

// The pixel as Qt's 0xAARRGGBB, its own colour and opacity (opaque for a picture without them).
uint32_t ReadArgb(const Bitmap& bitmap, const uint8_t* row, int32_t x)
{
    if (bitmap.bitsPerPixel == 32 && bitmap.colorOrder == order::Bgra) {
        const uint8_t* p = row + x * 4;
        return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    return gdi::ToRgb32(ReadColor(bitmap, row, x));
}

} // namespace

// ---- the record ---------------------------------------------------------------------------

Bitmap::Bitmap(const Bitmap& other)
    : width(other.width), height(other.height), bitsPerPixel(other.bitsPerPixel),
      bytesPerLine(other.bytesPerLine), viewPerspective(other.viewPerspective), colorOrder(other.colorOrder),
      xResolution(other.xResolution), yResolution(other.yResolution), allocated(other.allocated),
      palette(other.palette), data(other.data),
      region(other.region ? std::make_unique<gdi::Region>(*other.region) : nullptr)
{
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        Bitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

uint8_t* Bitmap::Row(int32_t y)
{
    const int32_t stored = viewPerspective == perspective::BottomLeft ? height - 1 - y : y;
    return data.data() + static_cast<std::size_t>(stored) * static_cast<std::size_t>(bytesPerLine);
}

const uint8_t* Bitmap::Row(int32_t y) const
{
    return const_cast<Bitmap*>(this)->Row(y);
}

gdi::Color Bitmap::GetPixelColor(int32_t x, int32_t y) const
{
    CheckPixel(*this, x, y);
    return ReadColor(*this, Row(y), x);
}

void Bitmap::SetPixelColor(int32_t x, int32_t y, gdi::Color color)
{
    CheckPixel(*this, x, y);
    IndexCache cache(*this);
    PutColor(*this, Row(y), x, color & 0xFFFFFF, cache);
}

// ---- operations ---------------------------------------------------------------------------

bool SizeAllowed(int64_t width, int64_t height, int32_t bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int32_t>::max() ||
        height > std::numeric_limits<int32_t>::max())
        return false;
    if (width > MaxPixelCount / height)
        return false;
    const int64_t rowBytes = ((width * std::max(bitsPerPixel, 1) + 31) / 32) * 4;
    return rowBytes * height <= std::numeric_limits<int32_t>::max();
}

int CreateBitmap(Bitmap& bitmap, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t colorOrder,
                 int32_t viewPerspective, const std::vector<PaletteEntry>* palette)
{
    if (width <= 0 || height <= 0 || !DepthSupported(bitsPerPixel))
        return status::InvalidParameter;
    if (palette && (bitsPerPixel > 8 || palette->empty() || palette->size() > (1u << bitsPerPixel)))
        return status::InvalidParameter;
    const int64_t stride = BytesPerLine(width, bitsPerPixel);
    // Sizes are checked in 64 bits against the kit's cap before anything is allocated.
    if (!SizeAllowed(width, height, bitsPerPixel))
        return status::NoMemory;
    Bitmap fresh;
    try {
        fresh.data.assign(static_cast<std::size_t>(stride * height), 0);
    } catch (const std::bad_alloc&) {
        return status::NoMemory;
    }
    fresh.width = width;
    fresh.height = height;
    fresh.bitsPerPixel = bitsPerPixel;
    fresh.bytesPerLine = static_cast<int32_t>(stride);
    fresh.viewPerspective =
        viewPerspective == perspective::BottomLeft ? perspective::BottomLeft : perspective::TopLeft;
    fresh.colorOrder = colorOrder;
    fresh.xResolution = bitmap.xResolution > 0 ? bitmap.xResolution : 96;
    fresh.yResolution = bitmap.yResolution > 0 ? bitmap.yResolution : 96;
    if (bitsPerPixel <= 8) {
        if (palette)
            fresh.palette = *palette;
        else if (!(bitsPerPixel == 8 && colorOrder == order::Gray))
            fresh.palette = GreyPalette(bitsPerPixel);
    }
    fresh.allocated = true;
    bitmap = std::move(fresh);
    return status::Success;
}

int FillBitmap(Bitmap& bitmap, gdi::Color color)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    IndexCache cache(bitmap);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* row = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            PutColor(bitmap, row, x, color & 0xFFFFFF, cache);
    }
    return status::Success;
}

int CopyBitmap(Bitmap& destination, const Bitmap& source)
{
    if (!source.allocated)
        return status::NotAllocated;
    try {
        destination = source;
    } catch (const std::bad_alloc&) {
        return status::NoMemory;
    }
    return status::Success;
}

void FreeBitmap(Bitmap& bitmap)
{
    const int32_t xResolution = bitmap.xResolution;
    const int32_t yResolution = bitmap.yResolution;
    bitmap = Bitmap();
    bitmap.xResolution = xResolution;
    bitmap.yResolution = yResolution;
}

int ConvertTo24(Bitmap& bitmap, int32_t colorOrder)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (bitmap.bitsPerPixel == 24 && bitmap.colorOrder == colorOrder)
        return status::Success;
    Bitmap converted;
    converted.xResolution = bitmap.xResolution;
    converted.yResolution = bitmap.yResolution;
    const int result =
        CreateBitmap(converted, bitmap.width, bitmap.height, 24, colorOrder, bitmap.viewPerspective, nullptr);
    if (result != status::Success)
        return result;
    IndexCache cache(converted);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        const uint8_t* in = bitmap.Row(y);
        uint8_t* out = converted.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            PutColor(converted, out, x, ReadColor(bitmap, in, x), cache);
    }
    converted.region = std::move(bitmap.region);
    bitmap = std::move(converted);
    return status::Success;
}

int FlipRowOrder(Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const std::size_t stride = static_cast<std::size_t>(bitmap.bytesPerLine);
    for (int32_t top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.data.begin() + top * stride, bitmap.data.begin() + (top + 1) * stride,
                         bitmap.data.begin() + bottom * stride);
    bitmap.viewPerspective =
        bitmap.viewPerspective == perspective::BottomLeft ? perspective::TopLeft : perspective::BottomLeft;
    return status::Success;
}

bool IsAllocated(const Bitmap& bitmap)
{
    return bitmap.allocated;
}
bool HasAlpha(const Bitmap& bitmap)
{
    return bitmap.allocated && bitmap.bitsPerPixel == 32 && bitmap.colorOrder == order::Bgra;
}
Size GetSize(const Bitmap& bitmap)
{
    return Size{bitmap.width, bitmap.height};
}
int32_t GetXResolution(const Bitmap& bitmap)
{
    return bitmap.xResolution;
}
int32_t GetYResolution(const Bitmap& bitmap)
{
    return bitmap.yResolution;
}
void SetResolution(Bitmap& bitmap, int32_t xResolution, int32_t yResolution)
{
    if (xResolution > 0)
        bitmap.xResolution = xResolution;
    if (yResolution > 0)
        bitmap.yResolution = yResolution;
}

// ---- Qt images ----------------------------------------------------------------------------

QImage ToQImage(const Bitmap& bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        const uint8_t* in = bitmap.Row(y);
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < bitmap.width; ++x)
            out[x] = gdi::ToRgb32(ReadColor(bitmap, in, x));
    }
    return image;
}

bool StoreQImage(const QImage& source, Bitmap& bitmap)
{
    if (!bitmap.allocated || source.width() != bitmap.width || source.height() != bitmap.height)
        return false;
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    IndexCache cache(bitmap);
    // A picture with opacities keeps them where the image shows the pixel as it was read (laid
    // on white); a pixel the image changed becomes opaque in its new colour.
    const bool alpha = HasAlpha(bitmap);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint8_t* out = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const gdi::Color colour = gdi::FromRgb32(in[x]);
            if (alpha && colour == ReadColor(bitmap, out, x))
                continue;
            PutColor(bitmap, out, x, colour, cache);
        }
    }
    return true;
}

int StoreGrown(const QImage& grown, Bitmap& bitmap)
{
    Bitmap larger;
    const int made = CreateBitmap(larger, grown.width(), grown.height(), std::max(24, bitmap.bitsPerPixel),
                                  bitmap.colorOrder == order::Gray || bitmap.colorOrder == order::Bgra
                                      ? order::Bgr
                                      : bitmap.colorOrder,
                                  bitmap.viewPerspective);
    if (made != status::Success)
        return made;
    larger.xResolution = bitmap.xResolution;
    larger.yResolution = bitmap.yResolution;
    StoreQImage(grown, larger);
    bitmap = std::move(larger);
    return status::Success;
}

// ---- regions and filters ------------------------------------------------------------------

int SetRegionFromMask(Bitmap& bitmap, const Bitmap& mask)
{
    if (!bitmap.allocated || !mask.allocated)
        return status::NotAllocated;
    if (mask.width != bitmap.width || mask.height != bitmap.height)
        return status::InvalidParameter;
    std::vector<QRect> rects;
    for (int32_t y = 0; y < mask.height; ++y) {
        const uint8_t* row = mask.Row(y);
        int32_t x = 0;
        while (x < mask.width) {
            while (x < mask.width && ReadColor(mask, row, x) == 0)
                ++x;
            const int32_t start = x;
            while (x < mask.width && ReadColor(mask, row, x) != 0)
                ++x;
            if (x > start)
                rects.emplace_back(start, y, x - start, 1);
        }
    }
    auto region = std::make_unique<gdi::Region>();
    if (!rects.empty())
        region->impl().region.setRects(rects.data(), static_cast<int>(rects.size()));
    bitmap.region = std::move(region);
    return status::Success;
}

void FreeRegion(Bitmap& bitmap)
{
    bitmap.region.reset();
}
bool HasRegion(const Bitmap& bitmap)
{
    return bitmap.region != nullptr;
}

int Smooth(Bitmap& bitmap, int32_t size)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (size < 1)
        return status::InvalidParameter;
    if (size == 1)
        return status::Success;
    const QImage image = ToQImage(bitmap);
    const int w = image.width();
    const int h = image.height();
    // Sums over the rectangle from the origin, one table per colour channel.
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    std::vector<int64_t> sums(stride * (static_cast<std::size_t>(h) + 1) * 3, 0);
    auto at = [&](int x, int y, int c) -> int64_t& {
        return sums[(static_cast<std::size_t>(y) * stride + x) * 3 + c];
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int value = (row[x] >> (16 - 8 * c)) & 0xFF;
                at(x + 1, y + 1, c) = value + at(x, y + 1, c) + at(x + 1, y, c) - at(x, y, c);
            }
    }
    const int before = (size - 1) / 2;
    const int after = size / 2;
    QImage smoothed = image;
    const QRegion* area = bitmap.region ? &bitmap.region->impl().region : nullptr;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(smoothed.scanLine(y));
        const int y0 = std::max(0, y - before);
        const int y1 = std::min(h, y + after + 1);
        for (int x = 0; x < w; ++x) {
            if (area && !area->contains(QPoint(x, y)))
                continue;
            const int x0 = std::max(0, x - before);
            const int x1 = std::min(w, x + after + 1);
            const int64_t count = static_cast<int64_t>(x1 - x0) * (y1 - y0);
            uint32_t pixel = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int64_t total = at(x1, y1, c) - at(x0, y1, c) - at(x1, y0, c) + at(x0, y0, c);
                pixel |= static_cast<uint32_t>((total + count / 2) / count) << (16 - 8 * c);
            }
            out[x] = pixel;
        }
    }
    StoreQImage(smoothed, bitmap);
    return status::Success;
}

// ---- painting -----------------------------------------------------------------------------

int Paint(gdi::DC& dc, const Bitmap& bitmap, const Rect* source, const Rect& destination,
          const Rect* destinationClip, uint32_t rasterOperation)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    gdi::DC::Impl& target = dc.impl();
    QRect sourceRect(0, 0, bitmap.width, bitmap.height);
    if (source) {
        const QRect asked(
            QPoint(std::min(source->left, source->right), std::min(source->top, source->bottom)),
            QSize(std::abs(source->Width()), std::abs(source->Height())));
        sourceRect &= asked;
    }
    if (sourceRect.isEmpty())
        return status::InvalidParameter;
    const QRect destinationRect = target.DeviceRect(destination);
    if (destinationRect.isEmpty())
        return status::Success;

    QRegion area = QRegion(destinationRect);
    if (target.pagePainter) {
        if (target.state.hasClip)
            area &= target.state.clip;
    } else {
        area &= target.VisibleRegion();
    }
    if (destinationClip)
        area &= QRegion(target.DeviceRect(*destinationClip));
    // Only the pixels that can show are made: a picture stretched far beyond the surface costs
    // what the surface holds.
    const QRect drawn = area.boundingRect();
    if (drawn.isEmpty())
        return status::Success;

    // Each destination pixel takes the source pixel under it (nearest neighbour), and is left
    // out when that source pixel lies outside the bitmap's region. A picture shown smaller
    // takes, as the display mode asks, the average of the pixels a destination pixel covers
    // (resampled, or a 1-bit picture scaled to grey) or their darkest (1-bit, favouring black).
    // Source pixels are read where they are sampled: a picture far larger than what shows
    // costs what shows.
    const auto sourcePixel = [&bitmap](int x, int y) { return ReadArgb(bitmap, bitmap.Row(y), x); };
    const QRegion* region = bitmap.region ? &bitmap.region->impl().region : nullptr;
    QImage picture(drawn.size(), QImage::Format_ARGB32);
    if (picture.isNull())
        return status::Failure;
    const int64_t offsetX = static_cast<int64_t>(drawn.x()) - destinationRect.x();
    const int64_t offsetY = static_cast<int64_t>(drawn.y()) - destinationRect.y();
    const uint32_t mode = GetDisplayMode();
    const bool shrunk = sourceRect.width() > destinationRect.width() || sourceRect.height() > destinationRect.height();
    const bool darkest = shrunk && bitmap.bitsPerPixel == 1 && (mode & display::FavourBlack);
    const bool average =
        shrunk && !darkest && ((mode & display::Resample) || (bitmap.bitsPerPixel == 1 && (mode & display::ScaleToGrey)));
    // The source pixels [first, last) that destination pixel i of n covers along one side.
    const auto span = [](int64_t i, int start, int length, int n) {
        const int first = start + static_cast<int>(i * length / n);
        const int last = std::max(first + 1, start + static_cast<int>((i + 1) * length / n));
        return std::pair<int, int>{first, last};
    };
    // At most 8 samples a side of a destination pixel's cover are read.
    const auto stepOf = [](const std::pair<int, int>& s) { return std::max(1, (s.second - s.first + 7) / 8); };
    for (int y = 0; y < picture.height(); ++y) {
        const int sy =
            sourceRect.y() + static_cast<int>((offsetY + y) * sourceRect.height() / destinationRect.height());
        auto* out = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        const auto rows = span(offsetY + y, sourceRect.y(), sourceRect.height(), destinationRect.height());
        for (int x = 0; x < picture.width(); ++x) {
            const int sx = sourceRect.x() +
                           static_cast<int>((offsetX + x) * sourceRect.width() / destinationRect.width());
            if (region && !region->contains(QPoint(sx, sy))) {
                out[x] = 0u;
                continue;
            }
            if (!darkest && !average) {
                out[x] = sourcePixel(sx, sy);
                continue;
            }
            const auto columns = span(offsetX + x, sourceRect.x(), sourceRect.width(), destinationRect.width());
            // Colours are averaged by their opacity, and the opacities among themselves.
            uint64_t total[3] = {0, 0, 0}, opacity = 0;
            uint32_t low[3] = {255, 255, 255}, count = 0;
            for (int v = rows.first; v < rows.second; v += stepOf(rows)) {
                for (int u = columns.first; u < columns.second; u += stepOf(columns)) {
                    const uint32_t sample = sourcePixel(u, v);
                    const uint32_t a = sample >> 24;
                    for (int c = 0; c < 3; ++c) {
                        const uint32_t level = (sample >> (16 - 8 * c)) & 0xFF;
                        total[c] += uint64_t{level} * a;
                        low[c] = std::min(low[c], level);
                    }
                    opacity += a;
                    ++count;
                }
            }
            uint32_t pixel = static_cast<uint32_t>((opacity + count / 2) / count) << 24;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<uint32_t>(darkest ? low[c] : opacity ? (total[c] + opacity / 2) / opacity : 0)
                         << (16 - 8 * c);
            out[x] = pixel;
        }
    }

    if (target.pagePainter) {
        target.pagePainter->save();
        target.pagePainter->setClipRegion(area);
        target.pagePainter->drawImage(drawn.topLeft(), picture);
        target.pagePainter->restore();
        return status::Success;
    }
    if (!target.image)
        return status::Failure;
    QImage& out = *target.image;
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
            const auto* in = reinterpret_cast<const uint32_t*>(picture.constScanLine(y - drawn.y()));
            for (int x = r.left(); x <= r.right(); ++x) {
                const uint32_t source = in[x - drawn.x()];
                const uint32_t a = source >> 24;
                if (a == 0)
                    continue;
                uint32_t value = 0;
                gdi::ApplyRop3(rasterOperation, source & 0xFFFFFF, row[x] & 0xFFFFFF, value);
                if (a != 255) {
                    // What lies under a partly transparent pixel shows through as it lets it.
                    uint32_t mixed = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const uint32_t top = (value >> shift) & 0xFF, under = (row[x] >> shift) & 0xFF;
                        mixed |= ((top * a + under * (255 - a) + 127) / 255) << shift;
                    }
                    value = mixed;
                }
                row[x] = 0xFF000000u | value;
            }
        }
    }
    return status::Success;
}

// ---- device context on a bitmap -----------------------------------------------------------

BitmapDC::BitmapDC(std::unique_ptr<Impl> impl, Bitmap& bitmap) : DC(std::move(impl)), bitmap_(bitmap) {}

std::unique_ptr<BitmapDC> BitmapDC::Open(Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->ownImage = std::make_unique<QImage>(ToQImage(bitmap));
    impl->image = impl->ownImage.get();
    impl->width = bitmap.width;
    impl->height = bitmap.height;
    impl->dpiX = bitmap.xResolution > 0 ? bitmap.xResolution : 96;
    impl->dpiY = bitmap.yResolution > 0 ? bitmap.yResolution : 96;
    return std::unique_ptr<BitmapDC>(new BitmapDC(std::move(impl), bitmap));
}

BitmapDC::~BitmapDC()
{
    Close();
}

void BitmapDC::Close()
{
    // A bitmap freed or remade while the context was open keeps its new pixels.
    StoreQImage(*impl().image, bitmap_);
}

} // namespace plat::imaging
