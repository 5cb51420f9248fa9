#pragma once
// Conversions between the RGB value used everywhere (red in the low byte) and the colour
// models shown to the user: CMY and CMYK as whole numbers 0 to 255, HLS as reals (hue in
// degrees 0 to 360, -1 for a grey; lightness and saturation 0 to 1).

#include <cstdint>

void SplitRgb(uint32_t rgb, uint8_t& red, uint8_t& green, uint8_t& blue);
// CMY to RGB: each channel is the complement of its component (low byte of each argument).
uint32_t InvertColor(int32_t c, int32_t m, int32_t y);
// CMYK to RGB: each channel is 255 minus (component + k), the sum held at 255.
uint32_t InvertBrightenedColor(int32_t c, int32_t m, int32_t y, int32_t k);
void RgbToCmy(uint32_t rgb, uint8_t& c, uint8_t& m, uint8_t& y);
// The common part of c, m and y goes into k, so one of c, m, y is always 0.
void RgbToCmyk(uint32_t rgb, uint8_t& c, uint8_t& m, uint8_t& y, uint8_t& k);
void RgbToHls(uint32_t rgb, double& hue, double& lightness, double& saturation);
void RgbBytesToHls(int32_t red, int32_t green, int32_t blue, double& hue, double& lightness,
                   double& saturation);
void UnitRgbToHls(double red, double green, double blue, double& hue, double& lightness, double& saturation);
// Channels truncated toward zero, not rounded.
uint32_t HlsToRgb(double hue, double lightness, double saturation);
// A saturation of 0 with a defined hue gives -1 in every channel.
void HlsToUnitRgb(double& red, double& green, double& blue, double hue, double lightness, double saturation);
double HueValue(double m1, double m2, double hue);
