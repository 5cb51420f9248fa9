#include "platform/imaging/Background.h"

#include "platform/imaging/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace plat::imaging {

namespace {

// Where a pixel lies between the base colour (0) and the second colour (1), or a negative
// value for a style without gradient.
double GradientShare(int32_t style, double fx, double fy)
{
    using namespace background;
    switch (style) {
    case LeftToRight:
        return fx;
    case RightToLeft:
        return 1.0 - fx;
    case TopToBottom:
        return fy;
    case BottomToTop:
        return 1.0 - fy;
    case InsideToOutside:
        return std::max(std::abs(2.0 * fx - 1.0), std::abs(2.0 * fy - 1.0));
    case OutsideToInside:
        return 1.0 - std::max(std::abs(2.0 * fx - 1.0), std::abs(2.0 * fy - 1.0));
    case TopRightToBottomLeft:
        return ((1.0 - fx) + fy) / 2.0;
    case BottomLeftToTopRight:
        return (fx + (1.0 - fy)) / 2.0;
    // The diagonal styles run between a pair of opposite corners and the other diagonal.
    case DiagonalThroughCentre:
        return 1.0 - std::abs(fx + fy - 1.0);
    case CentreToDiagonalCorners:
        return std::abs(fx + fy - 1.0);
    case OtherCornersToCentre:
        return 1.0 - std::abs(fx - fy);
    case CentreToOtherCorners:
        return std::abs(fx - fy);
    case EllipseToCentre:
        return 1.0 - std::min(1.0, std::hypot(2.0 * fx - 1.0, 2.0 * fy - 1.0));
    case CentreToEllipse:
        return std::min(1.0, std::hypot(2.0 * fx - 1.0, 2.0 * fy - 1.0));
    default:
        return -1.0;
    }
}

// Whether a hatch line of the style passes through the pixel (lines 8 pixels apart).
bool OnHatch(int32_t style, int32_t x, int32_t y)
{
    using namespace background;
    const auto line = [](int32_t v) { return ((v % 8) + 8) % 8 == 0; };
    switch (style) {
    case HorizontalLines:
        return line(y);
    case VerticalLines:
        return line(x);
    case DiagonalDown:
        return line(x - y);
    case DiagonalUp:
        return line(x + y);
    case CrossedLines:
        return line(x) || line(y);
    case CrossedDiagonals:
        return line(x - y) || line(x + y);
    default:
        return false;
    }
}

int32_t Channel(gdi::Color color, int shift)
{
    return static_cast<int32_t>(color >> shift & 0xFF);
}

} // namespace

bool BackgroundColorAt(int32_t style, gdi::Color base, gdi::Color second, int32_t steps, int32_t x, int32_t y,
                       int32_t width, int32_t height, gdi::Color& color)
{
    if (style == background::Solid) {
        color = base;
        return true;
    }
    if (style >= background::HorizontalLines && style <= background::CrossedDiagonals) {
        color = OnHatch(style, x, y) ? second : base;
        return true;
    }
    const double fx = width > 1 ? static_cast<double>(x) / (width - 1) : 0.0;
    const double fy = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
    const double share = GradientShare(style, fx, fy);
    if (share < 0.0)
        return false;
    // The gradient shows `steps` even bands; the last band is the second colour itself.
    const int32_t bands = std::max(1, steps);
    const int32_t band = std::min(bands - 1, static_cast<int32_t>(share * bands));
    const auto mix = [&](int shift) {
        const int32_t from = Channel(base, shift), to = Channel(second, shift);
        return bands > 1 ? from + (to - from) * band / (bands - 1) : from;
    };
    color = gdi::MakeColor(mix(0), mix(8), mix(16));
    return true;
}

int PaintBackgroundEffect(gdi::DC& dc, const BackgroundEffect& effect, const Rect& rect)
{
    const Rect area{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                    std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    const int32_t width = area.Width(), height = area.Height();
    gdi::Color probe = 0;
    if (width < 1 || height < 1 ||
        !BackgroundColorAt(effect.style, effect.baseColor, effect.secondColor, effect.steps, 0, 0, width,
                           height, probe))
        return status::InvalidParameter;

    Bitmap picture;
    int result = CreateBitmap(picture, width, height, 24);
    if (result != status::Success)
        return result;
    Bitmap mask;
    const bool transparent = effect.transparent != 0;
    if (transparent && (result = CreateBitmap(mask, width, height, 1)) != status::Success)
        return result;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            gdi::Color color = 0;
            BackgroundColorAt(effect.style, effect.baseColor, effect.secondColor, effect.steps, x, y, width,
                              height, color);
            picture.SetPixelColor(x, y, color);
            if (transparent)
                mask.SetPixelColor(x, y,
                                   color == effect.transparentColor ? gdi::MakeColor(0, 0, 0)
                                                                    : gdi::MakeColor(255, 255, 255));
        }
    if (transparent && (result = SetRegionFromMask(picture, mask)) != status::Success)
        return result;
    return Paint(dc, picture, nullptr, area, nullptr, effect.rasterOperation);
}

} // namespace plat::imaging
