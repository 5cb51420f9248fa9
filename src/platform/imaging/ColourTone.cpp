#include "platform/imaging/ColourTone.h"

#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PixelRules.h"

#include <QColor>

#include <algorithm>
#include <cstdint>

namespace plat::imaging {

namespace {

// A small fixed generator: the same picture and settings give the same noise on every run.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // A value from -limit to limit.
    int Next(int limit)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<uint32_t>(2 * limit + 1)) - limit;
    }

private:
    uint32_t state_;
};

int Clamp(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

int AddNoise(Bitmap& bitmap, int32_t amount, int32_t channels)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    amount = std::clamp(amount, 0, 1000);
    const int limit = (amount * 255 + 500) / 1000;
    if (limit == 0)
        return status::Success;
    NoiseSource noise(static_cast<uint32_t>(amount * 7919 + channels));
    return pixelrules::RewriteInArea(bitmap, [&](const QImage& image, int x, int y) {
        const QRgb p = pixelrules::PixelAt(image, x, y);
        int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (channels == channel::All || channels == channel::Red)
            r = Clamp(r + noise.Next(limit));
        if (channels == channel::All || channels == channel::Green)
            g = Clamp(g + noise.Next(limit));
        if (channels == channel::All || channels == channel::Blue)
            b = Clamp(b + noise.Next(limit));
        return qRgba(r, g, b, qAlpha(p));
    });
}

int TintHues(Bitmap& bitmap, int32_t degrees)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    degrees = std::clamp(degrees, -360, 360);
    if (degrees % 360 == 0)
        return status::Success;
    return pixelrules::RewriteInArea(bitmap, [degrees](const QImage& image, int x, int y) {
        const QRgb p = pixelrules::PixelAt(image, x, y);
        QColor colour = QColor::fromRgb(p);
        int hue = 0, saturation = 0, value = 0;
        colour.getHsv(&hue, &saturation, &value);
        if (hue < 0)
            return p; // a grey has no hue to turn
        colour.setHsv(((hue + degrees) % 360 + 360) % 360, saturation, value);
        return (colour.rgb() & 0xFFFFFFu) | (p & 0xFF000000u);
    });
}

int DetectIntensity(Bitmap& bitmap, int32_t lower, int32_t upper, gdi::Color inside, gdi::Color outside,
                    int32_t channels)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const auto toQt = [](gdi::Color c) {
        return qRgb(gdi::RedOf(c), gdi::GreenOf(c), gdi::BlueOf(c));
    };
    const QRgb in = toQt(inside);
    const QRgb out = toQt(outside);
    return pixelrules::RewriteInArea(bitmap, [&](const QImage& image, int x, int y) {
        const QRgb p = pixelrules::PixelAt(image, x, y);
        int level = 0;
        switch (channels) {
        case channel::Red:
            level = qRed(p);
            break;
        case channel::Green:
            level = qGreen(p);
            break;
        case channel::Blue:
            level = qBlue(p);
            break;
        default:
            level = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            break;
        }
        return level >= lower && level <= upper ? in : out;
    });
}

} // namespace plat::imaging
