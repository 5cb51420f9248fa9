#include "platform/imaging/Combine.h"

#include "platform/imaging/PixelView.h"

#include <algorithm>
#include <cmath>

namespace plat::imaging {

namespace {

bool KnownOperation(int32_t operation)
{
    switch (operation) {
    case combine::And:
    case combine::Or:
    case combine::Xor:
    case combine::Add:
    case combine::Subtract:
    case combine::Multiply:
    case combine::Divide:
    case combine::Average:
    case combine::Minimum:
    case combine::Maximum:
        return true;
    default:
        return false;
    }
}

uint8_t Channel(int32_t operation, int d, int s)
{
    switch (operation) {
    case combine::And:
        return static_cast<uint8_t>(d & s);
    case combine::Or:
        return static_cast<uint8_t>(d | s);
    case combine::Xor:
        return static_cast<uint8_t>(d ^ s);
    case combine::Add:
        return static_cast<uint8_t>(std::min(255, d + s));
    case combine::Subtract:
        return static_cast<uint8_t>(std::max(0, d - s));
    case combine::Multiply:
        return static_cast<uint8_t>(d * s / 255);
    case combine::Divide:
        // A black source divides by nothing: any light at all saturates.
        if (d == 0)
            return 0;
        return s == 0 ? 255 : static_cast<uint8_t>(std::min(255, d * 255 / s));
    case combine::Average:
        return static_cast<uint8_t>((d + s) / 2);
    case combine::Minimum:
        return static_cast<uint8_t>(std::min(d, s));
    default:
        return static_cast<uint8_t>(std::max(d, s));
    }
}

} // namespace

int Combine(Bitmap& destination, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& source,
            int32_t sourceX, int32_t sourceY, int32_t code)
{
    if (!destination.allocated || !source.allocated)
        return status::NotAllocated;
    const int32_t operation = code & ~(combine::InvertSource | combine::InvertDestination);
    if (!KnownOperation(operation) || width < 0 || height < 0)
        return status::InvalidParameter;
    // Clip both rectangles to their pictures, moving them together.
    int64_t left = 0, top = 0;
    int64_t right = width, bottom = height;
    left = std::max<int64_t>({left, -int64_t{x}, -int64_t{sourceX}});
    top = std::max<int64_t>({top, -int64_t{y}, -int64_t{sourceY}});
    right = std::min<int64_t>({right, int64_t{destination.width} - x, int64_t{source.width} - sourceX});
    bottom = std::min<int64_t>({bottom, int64_t{destination.height} - y, int64_t{source.height} - sourceY});
    if (right <= left || bottom <= top)
        return status::Success;

    const uint32_t sourceMask = (code & combine::InvertSource) ? 0xFFFFFF : 0;
    const uint32_t destinationMask = (code & combine::InvertDestination) ? 0xFFFFFF : 0;
    const PixelView from(source);
    PixelView to(destination);
    const bool direct = destination.bitsPerPixel > 8;
    for (int64_t j = top; j < bottom; ++j) {
        const auto dy = static_cast<int32_t>(y + j);
        const auto sy = static_cast<int32_t>(sourceY + j);
        for (int64_t i = left; i < right; ++i) {
            const auto dx = static_cast<int32_t>(x + i);
            const gdi::Color d = (to.At(dx, dy) ^ destinationMask) & 0xFFFFFF;
            const gdi::Color s = (from.At(static_cast<int32_t>(sourceX + i), sy) ^ sourceMask) & 0xFFFFFF;
            const gdi::Color result = gdi::MakeColor(Channel(operation, gdi::RedOf(d), gdi::RedOf(s)),
                                                     Channel(operation, gdi::GreenOf(d), gdi::GreenOf(s)),
                                                     Channel(operation, gdi::BlueOf(d), gdi::BlueOf(s)));
            if (direct)
                to.Put(dx, dy, result, 0);
            else
                destination.SetPixelColor(dx, dy, result);
        }
    }
    return status::Success;
}

int GradientFill(Bitmap& bitmap, const Rect& rect, gdi::Color first, gdi::Color second, int32_t steps,
                 int32_t style)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (steps < 1 || rect.right <= rect.left || rect.bottom <= rect.top ||
        (style != gradient::LeftToRight && style != gradient::EdgesToMiddleRow &&
         style != gradient::EllipseToCentre))
        return status::InvalidParameter;
    const double width = static_cast<double>(rect.right) - rect.left;
    const double height = static_cast<double>(rect.bottom) - rect.top;
    const double centreX = rect.left + width / 2;
    const double centreY = rect.top + height / 2;
    const auto band = [&](double t) -> gdi::Color {
        // t runs from 0 at the first colour to 1 at the second.
        const int32_t k = std::clamp(static_cast<int32_t>(t * steps), 0, steps - 1);
        if (steps == 1)
            return first & 0xFFFFFF;
        const auto mix = [&](int a, int b) { return static_cast<uint8_t>(a + (b - a) * k / (steps - 1)); };
        return gdi::MakeColor(mix(gdi::RedOf(first), gdi::RedOf(second)),
                              mix(gdi::GreenOf(first), gdi::GreenOf(second)),
                              mix(gdi::BlueOf(first), gdi::BlueOf(second)));
    };
    const int32_t x0 = std::max(rect.left, 0);
    const int32_t x1 = std::min(rect.right, bitmap.width);
    const int32_t y0 = std::max(rect.top, 0);
    const int32_t y1 = std::min(rect.bottom, bitmap.height);
    PixelView view(bitmap);
    const bool direct = bitmap.bitsPerPixel > 8;
    for (int32_t y = y0; y < y1; ++y) {
        const double v = (y + 0.5 - centreY) / (height / 2);
        for (int32_t x = x0; x < x1; ++x) {
            double t = 0;
            if (style == gradient::LeftToRight) {
                t = (x + 0.5 - rect.left) / width;
            } else if (style == gradient::EdgesToMiddleRow) {
                t = 1 - std::abs(v);
            } else {
                const double u = (x + 0.5 - centreX) / (width / 2);
                const double distance = std::sqrt(u * u + v * v);
                if (distance > 1)
                    continue;
                t = 1 - distance;
            }
            const gdi::Color colour = band(t);
            if (direct)
                view.Put(x, y, colour, 0);
            else
                bitmap.SetPixelColor(x, y, colour);
        }
    }
    return status::Success;
}

} // namespace plat::imaging
