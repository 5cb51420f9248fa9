#include "colours/elements/ColourConversions.h"

#include <algorithm>

namespace {

uint32_t MakeRgb(int32_t red, int32_t green, int32_t blue)
{
    return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
           (static_cast<uint32_t>(blue & 0xFF) << 16);
}

} // namespace

void SplitRgb(uint32_t rgb, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    red = static_cast<uint8_t>(rgb & 0xFF);
    green = static_cast<uint8_t>((rgb >> 8) & 0xFF);
    blue = static_cast<uint8_t>((rgb >> 16) & 0xFF);
}

uint32_t InvertColor(int32_t c, int32_t m, int32_t y)
{
    return MakeRgb(255 - (c & 0xFF), 255 - (m & 0xFF), 255 - (y & 0xFF));
}

uint32_t InvertBrightenedColor(int32_t c, int32_t m, int32_t y, int32_t k)
{
    auto channel = [k](int32_t component) { return 255 - std::min((component & 0xFF) + (k & 0xFF), 255); };
    return MakeRgb(channel(c), channel(m), channel(y));
}

void RgbToCmy(uint32_t rgb, uint8_t& c, uint8_t& m, uint8_t& y)
{
    uint8_t red, green, blue;
    SplitRgb(rgb, red, green, blue);
    c = static_cast<uint8_t>(255 - red);
    m = static_cast<uint8_t>(255 - green);
    y = static_cast<uint8_t>(255 - blue);
}

void RgbToCmyk(uint32_t rgb, uint8_t& c, uint8_t& m, uint8_t& y, uint8_t& k)
{
    RgbToCmy(rgb, c, m, y);
    k = std::min({c, m, y});
    c = static_cast<uint8_t>(c - k);
    m = static_cast<uint8_t>(m - k);
    y = static_cast<uint8_t>(y - k);
}

void RgbToHls(uint32_t rgb, double& hue, double& lightness, double& saturation)
{
    uint8_t red, green, blue;
    SplitRgb(rgb, red, green, blue);
    RgbBytesToHls(red, green, blue, hue, lightness, saturation);
}

void RgbBytesToHls(int32_t red, int32_t green, int32_t blue, double& hue, double& lightness,
                   double& saturation)
{
    UnitRgbToHls((red & 0xFF) / 255.0, (green & 0xFF) / 255.0, (blue & 0xFF) / 255.0, hue, lightness,
                 saturation);
}

void UnitRgbToHls(double red, double green, double blue, double& hue, double& lightness, double& saturation)
{
    double high = green < red ? red : green;
    if (blue >= high)
        high = blue;
    double low = green <= red ? green : red;
    if (blue <= low)
        low = blue;
    lightness = (high + low) / 2.0;
    if (high == low) {
        saturation = 0.0;
        hue = -1.0;
        return;
    }
    saturation = lightness <= 0.5 ? (high - low) / (high + low) : (high - low) / (2.0 - high - low);
    const double delta = high - low;
    // Red wins a tie for the largest channel, then green.
    if (red == high)
        hue = (green - blue) / delta;
    else if (green == high)
        hue = 2.0 + (blue - red) / delta;
    else
        hue = 4.0 + (red - green) / delta;
    hue *= 60.0;
    if (hue < 0.0)
        hue += 360.0;
}

double HueValue(double m1, double m2, double hue)
{
    if (hue > 360.0)
        hue -= 360.0;
    else if (hue < 0.0)
        hue += 360.0;
    if (hue < 60.0)
        return m1 + (m2 - m1) * hue / 60.0;
    if (hue < 180.0)
        return m2;
    if (hue < 240.0)
        return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return m1;
}

void HlsToUnitRgb(double& red, double& green, double& blue, double hue, double lightness, double saturation)
{
    const double m2 =
        lightness < 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    if (saturation == 0.0) {
        const double grey = hue == -1.0 ? lightness : -1.0;
        red = green = blue = grey;
        return;
    }
    red = HueValue(m1, m2, hue + 120.0);
    green = HueValue(m1, m2, hue);
    blue = HueValue(m1, m2, hue - 120.0);
}

uint32_t HlsToRgb(double hue, double lightness, double saturation)
{
    double red, green, blue;
    HlsToUnitRgb(red, green, blue, hue, lightness, saturation);
    return MakeRgb(static_cast<int32_t>(red * 255.0), static_cast<int32_t>(green * 255.0),
                   static_cast<int32_t>(blue * 255.0));
}
