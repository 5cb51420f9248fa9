#include "platform/imaging/Effects.h"

#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/PixelRules.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <random>

namespace plat::imaging {

namespace {

using pixelrules::PixelAt;

constexpr double Pi = std::numbers::pi;

double Radians(double degrees)
{
    return degrees * Pi / 180.0;
}

// Where a pixel of the result takes its colour from, in picture pixels.
using Mapping = std::function<void(double x, double y, double& sx, double& sy)>;
// A new colour for one pixel from the picture.
using PixelRule = std::function<uint32_t(const QImage& image, int x, int y)>;

int CheckBitmap(const Bitmap& bitmap)
{
    return bitmap.allocated ? status::Success : status::NotAllocated;
}

// The common checks of the effects set by an amount of -100 to 100: a status to answer at
// once (Success for the neutral 0, which leaves the picture as it is), or nothing to go on.
std::optional<int> CheckAmount(const Bitmap& bitmap, int32_t amount)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (amount < -100 || amount > 100)
        return status::InvalidParameter;
    if (amount == 0)
        return status::Success;
    return std::nullopt;
}

// Runs a rule over every pixel inside the region (all of them without one), reading always
// from the untouched picture.
int ApplyRule(Bitmap& bitmap, const PixelRule& rule)
{
    return pixelrules::RewriteInArea(bitmap, rule);
}

// Nearest-pixel sampling, so that a mapping onto whole pixels copies them exactly; points
// beyond the edges take the nearest edge pixel.
int ApplyMapping(Bitmap& bitmap, const Mapping& mapping)
{
    return ApplyRule(bitmap, [&mapping](const QImage& image, int x, int y) {
        double sx = x, sy = y;
        mapping(x, y, sx, sy);
        if (!std::isfinite(sx) || !std::isfinite(sy))
            return PixelAt(image, x, y);
        return PixelAt(image, static_cast<int>(std::lround(std::clamp(sx, -1.0, image.width() + 1.0))),
                       static_cast<int>(std::lround(std::clamp(sy, -1.0, image.height() + 1.0))));
    });
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

uint32_t MakePixel(double r, double g, double b)
{
    const auto c = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// a + (b - a) * percent / 100, channel by channel.
uint32_t Mix(uint32_t a, uint32_t b, int32_t percent)
{
    const double t = std::clamp(percent, 0, 100) / 100.0;
    const auto m = [&](int shift) { return Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t; };
    return MakePixel(m(16), m(8), m(0));
}

double Brightness(uint32_t p)
{
    return (Channel(p, 16) * 30 + Channel(p, 8) * 59 + Channel(p, 0) * 11) / 100.0;
}

double Distance(double x, double y, Point c)
{
    return std::hypot(x - c.x, y - c.y);
}

// The largest distance from the centre to a corner of the picture.
double LargestRadius(const Bitmap& bitmap, Point c)
{
    double r = 0.0;
    for (const double x : {0.0, bitmap.width - 1.0})
        for (const double y : {0.0, bitmap.height - 1.0})
            r = std::max(r, Distance(x, y, c));
    return std::max(r, 1.0);
}

// Mean colour of the cell [x0, x1) x [y0, y1).
uint32_t CellMean(const QImage& image, int x0, int y0, int x1, int y1)
{
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = PixelAt(image, x, y);
            r += Channel(p, 16);
            g += Channel(p, 8);
            b += Channel(p, 0);
        }
    const double n = std::max(1, (x1 - x0) * (y1 - y0));
    return MakePixel(r / n, g / n, b / n);
}

// A rule painting cells of the given size with what `paint` makes of the cell's mean colour.
// Cells laid from the origin (a corner of four cells), cut at the picture's edges.
template <class Paint> PixelRule CellRule(int cellWidth, int cellHeight, Paint paint, Point origin = {0, 0})
{
    return [cellWidth, cellHeight, paint, origin](const QImage& image, int x, int y) {
        const auto cellStart = [](int v, int o, int size) {
            const int offset = v - o;
            const int cell = offset >= 0 ? offset / size : -((-offset + size - 1) / size);
            return o + cell * size;
        };
        const int startX = cellStart(x, origin.x, cellWidth);
        const int startY = cellStart(y, origin.y, cellHeight);
        const int x0 = std::max(0, startX);
        const int y0 = std::max(0, startY);
        const int x1 = std::min(image.width(), startX + cellWidth);
        const int y1 = std::min(image.height(), startY + cellHeight);
        return paint(image, x, y, x0, y0, x1, y1, CellMean(image, x0, y0, x1, y1));
    };
}

// Moves each point nearer or farther along its ray from the centre: the point at distance r
// (0 < r < limit) takes the colour found at distance sourceAt(r).
int MoveRadially(Bitmap& bitmap, Point centre, double limit, const std::function<double(double r)>& sourceAt)
{
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double& sy) {
        const double r = Distance(x, y, centre);
        if (r == 0 || r >= limit)
            return;
        const double f = sourceAt(r) / r;
        sx = centre.x + (x - centre.x) * f;
        sy = centre.y + (y - centre.y) * f;
    });
}

// Where a point at t (-1..1 across a cylinder or sphere) shows the flat picture: asin for a
// full bulge (k = 1), sin for a full hollow (k = -1), in proportion between.
double Wrap(double t, double k)
{
    return k > 0 ? t + (std::asin(t) / (Pi / 2) - t) * k : t + (std::sin(t * Pi / 2) - t) * -k;
}

constexpr double NoLimit = HUGE_VAL;

} // namespace

int FreeHandWave(Bitmap& bitmap, const std::vector<int32_t>& profile, int32_t scale, int32_t wavelength,
                 bool vertical)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (wavelength < 1 || profile.empty() ||
        std::any_of(profile.begin(), profile.end(), [](int32_t v) { return v < -100 || v > 100; }))
        return status::InvalidParameter;
    if (scale == 0 || std::all_of(profile.begin(), profile.end(), [](int32_t v) { return v == 0; }))
        return status::Success;
    const auto shift = [&](double along) {
        const double t = std::fmod(along, wavelength) / wavelength * profile.size();
        const auto k = static_cast<std::size_t>(t) % profile.size();
        const double a = profile[k], b = profile[(k + 1) % profile.size()];
        return (a + (b - a) * (t - std::floor(t))) * scale / 100.0;
    };
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double& sy) {
        if (vertical)
            sy = y - shift(x);
        else
            sx = x - shift(y);
    });
}

int Wind(Bitmap& bitmap, int32_t length, int32_t angle, int32_t opacity)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (length < 0 || opacity < 0 || opacity > 100)
        return status::InvalidParameter;
    if (length <= 1 || opacity == 0)
        return status::Success;
    const double dx = std::cos(Radians(angle)), dy = std::sin(Radians(angle));
    return ApplyRule(bitmap, [&](const QImage& image, int x, int y) {
        // The brightest pixel upwind, fading with distance, streaks over this one.
        const uint32_t own = PixelAt(image, x, y);
        uint32_t streak = own;
        double best = Brightness(own);
        for (int k = 1; k < length; ++k) {
            const uint32_t p = PixelAt(image, static_cast<int>(std::lround(x - k * dx)),
                                       static_cast<int>(std::lround(y - k * dy)));
            const double fade = 1.0 - static_cast<double>(k) / length;
            if (Brightness(p) * fade > best) {
                best = Brightness(p) * fade;
                streak = Mix(own, p, static_cast<int32_t>(fade * 100));
            }
        }
        return Mix(own, streak, opacity);
    });
}

int Polar(Bitmap& bitmap, bool toRectangular)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    const double w = bitmap.width, h = bitmap.height;
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double radius = std::max(1.0, std::min(cx, cy));
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double& sy) {
        if (toRectangular) {
            // Columns are angles, rows distances from the centre of the disc.
            const double a = x / std::max(1.0, w - 1) * 2 * Pi;
            const double r = y / std::max(1.0, h - 1) * radius;
            sx = cx + r * std::sin(a);
            sy = cy - r * std::cos(a);
        } else {
            double a = std::atan2(x - cx, cy - y);
            if (a < 0)
                a += 2 * Pi;
            sx = a / (2 * Pi) * (w - 1);
            sy = std::hypot(x - cx, y - cy) / radius * (h - 1);
        }
    });
}

int ZoomWave(Bitmap& bitmap, int32_t amplitude, int32_t frequency, int32_t phase, Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (frequency < 0)
        return status::InvalidParameter;
    if (amplitude == 0 || frequency == 0)
        return status::Success;
    const double largest = LargestRadius(bitmap, centre);
    return MoveRadially(bitmap, centre, NoLimit, [&](double r) {
        return r + amplitude * std::sin(2 * Pi * frequency * r / largest + Radians(phase));
    });
}

namespace {

// Turns each point round the centre by an angle that depends on its distance.
int TurnAround(Bitmap& bitmap, Point centre, const std::function<double(double r)>& angleAt)
{
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double& sy) {
        const double a = angleAt(Distance(x, y, centre));
        const double c = std::cos(a), s = std::sin(a);
        sx = centre.x + (x - centre.x) * c - (y - centre.y) * s;
        sy = centre.y + (x - centre.x) * s + (y - centre.y) * c;
    });
}

} // namespace

int RadialWave(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t phase, Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (wavelength < 1)
        return status::InvalidParameter;
    if (amplitude == 0)
        return status::Success;
    return TurnAround(bitmap, centre, [&](double r) {
        return r < 1 ? 0.0 : amplitude * std::sin(2 * Pi * r / wavelength + Radians(phase)) / r;
    });
}

int Swirl(Bitmap& bitmap, int32_t angle, Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (angle == 0)
        return status::Success;
    const double largest = LargestRadius(bitmap, centre);
    return TurnAround(bitmap, centre,
                      [&](double r) { return Radians(angle) * std::max(0.0, 1.0 - r / largest); });
}

int Wave(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t angle, int32_t horizontal,
         int32_t vertical, int32_t shape)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (wavelength < 1 || horizontal < 0 || vertical < 0 || shape < wave::Sine || shape > wave::Triangle)
        return status::InvalidParameter;
    if (amplitude == 0 || (horizontal == 0 && vertical == 0))
        return status::Success;
    const double dx = std::cos(Radians(angle)), dy = std::sin(Radians(angle));
    const double across = horizontal / 100.0, upDown = vertical / 100.0;
    // One period of the shape, -1..1, at the phase t (0..1).
    const auto profile = [shape](double t) {
        t -= std::floor(t);
        if (shape == wave::Square)
            return t < 0.5 ? 1.0 : -1.0;
        if (shape == wave::Triangle)
            return t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
        return std::sin(2 * Pi * t);
    };
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double& sy) {
        // Along the direction the wave runs; across it the points move.
        const double shift = amplitude * profile((x * dx + y * dy) / wavelength);
        sx = x - shift * dy * across;
        sy = y + shift * dx * upDown;
    });
}

int WaveShear(Bitmap& bitmap, int32_t amplitude, int32_t periods)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (amplitude < -100 || amplitude > 100 || periods < 0)
        return status::InvalidParameter;
    if (amplitude == 0 || periods == 0)
        return status::Success;
    const double most = amplitude / 100.0 * bitmap.width / 4.0;
    const double height = std::max(1, bitmap.height);
    return ApplyMapping(bitmap, [&](double x, double y, double& sx, double&) {
        sx = x - most * std::sin(2 * Pi * periods * y / height);
    });
}

int Emboss(Bitmap& bitmap, int32_t direction, int32_t depth)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (depth < 0 || depth > 100)
        return status::InvalidParameter;
    if (depth == 0)
        return status::Success;
    const int dx = static_cast<int>(std::lround(std::cos(Radians(direction))));
    const int dy = static_cast<int>(std::lround(-std::sin(Radians(direction))));
    return ApplyRule(bitmap, [&](const QImage& image, int x, int y) {
        const double relief =
            128 + (Brightness(PixelAt(image, x - dx, y - dy)) - Brightness(PixelAt(image, x + dx, y + dy)));
        return Mix(PixelAt(image, x, y), MakePixel(relief, relief, relief), depth);
    });
}

int Punch(Bitmap& bitmap, int32_t amount, int32_t radius, Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (amount < -100 || amount > 100 || radius < 0)
        return status::InvalidParameter;
    if (amount == 0 || radius == 0)
        return status::Success;
    // Inside the radius the distance is raised to a power: above 1 pushes in, below pulls out.
    const double power = std::pow(2.0, amount / 100.0);
    return MoveRadially(bitmap, centre, radius,
                        [&](double r) { return std::pow(r / radius, power) * radius; });
}

int Ripple(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t phase, int32_t attenuation,
           Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (wavelength < 1 || attenuation < 0 || attenuation > 100)
        return status::InvalidParameter;
    if (amplitude == 0)
        return status::Success;
    return MoveRadially(bitmap, centre, NoLimit, [&](double r) {
        const double fade = std::pow(1.0 - attenuation / 100.0, r / wavelength);
        return r + amplitude * fade * std::sin(2 * Pi * r / wavelength + Radians(phase));
    });
}

int Bending(Bitmap& bitmap, int32_t amount, Point centre)
{
    if (const std::optional<int> answer = CheckAmount(bitmap, amount))
        return *answer;
    // Columns move up or down along a parabola, most at the sides; at 100 the side columns move
    // by a quarter of the height.
    const double half = std::max(1.0, std::max<double>(centre.x, bitmap.width - 1 - centre.x));
    const double most = amount / 100.0 * bitmap.height / 4.0;
    return ApplyMapping(bitmap, [&](double x, double y, double&, double& sy) {
        const double t = (x - centre.x) / half;
        sy = y - most * t * t;
    });
}

int Cylindrical(Bitmap& bitmap, int32_t amount)
{
    if (const std::optional<int> answer = CheckAmount(bitmap, amount))
        return *answer;
    const double cx = (bitmap.width - 1) / 2.0;
    const double half = std::max(1.0, cx);
    const double k = amount / 100.0;
    return ApplyMapping(bitmap, [&](double x, double, double& sx, double&) {
        const double t = std::clamp((x - cx) / half, -1.0, 1.0);
        sx = cx + Wrap(t, k) * half;
    });
}

int Spherize(Bitmap& bitmap, int32_t amount, Point centre)
{
    if (const std::optional<int> answer = CheckAmount(bitmap, amount))
        return *answer;
    const double radius = std::max(1.0, std::min(bitmap.width, bitmap.height) / 2.0);
    const double k = amount / 100.0;
    return MoveRadially(bitmap, centre, radius, [&](double r) { return Wrap(r / radius, k) * radius; });
}

int Impressionist(Bitmap& bitmap, int32_t width, int32_t height)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (width < 1 || height < 1)
        return status::InvalidParameter;
    if (width == 1 && height == 1)
        return status::Success;
    // A fixed seed: the same settings paint the same picture every time.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> across(-(width - 1) / 2, width / 2);
    std::uniform_int_distribution<int> down(-(height - 1) / 2, height / 2);
    return ApplyRule(bitmap, [&](const QImage& image, int x, int y) {
        const int ox = across(random);
        return PixelAt(image, x + ox, y + down(random));
    });
}

int Pixelate(Bitmap& bitmap, int32_t cellWidth, int32_t cellHeight, int32_t opacity, Point centre)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (cellWidth < 1 || cellHeight < 1 || opacity < 0 || opacity > 100)
        return status::InvalidParameter;
    if ((cellWidth == 1 && cellHeight == 1) || opacity == 0)
        return status::Success;
    return ApplyRule(bitmap,
                     CellRule(cellWidth, cellHeight,
                              [opacity](const QImage& image, int x, int y, int, int, int, int,
                                        uint32_t mean) { return Mix(PixelAt(image, x, y), mean, opacity); },
                              centre));
}

int Mosaic(Bitmap& bitmap, int32_t size)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (size < 1)
        return status::InvalidParameter;
    if (size == 1)
        return status::Success;
    return ApplyRule(
        bitmap,
        CellRule(size, size, [](const QImage&, int x, int y, int, int, int x1, int y1, uint32_t mean) {
            const bool joint = x == x1 - 1 || y == y1 - 1;
            return joint ? Mix(mean, 0xFF000000u, 40) : mean;
        }));
}

int Picturize(Bitmap& bitmap, int32_t cellWidth, int32_t cellHeight)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (cellWidth < 1 || cellHeight < 1)
        return status::InvalidParameter;
    if (cellWidth == 1 && cellHeight == 1)
        return status::Success;
    const QImage whole = ToQImage(bitmap);
    const uint32_t wholeMean = CellMean(whole, 0, 0, whole.width(), whole.height());
    return ApplyRule(
        bitmap, CellRule(cellWidth, cellHeight,
                         [&](const QImage&, int x, int y, int x0, int y0, int x1, int y1, uint32_t mean) {
                             // The reduced picture's pixel, moved by the difference
                             // of the means so the cell keeps its own colour.
                             const uint32_t p = PixelAt(whole, (x - x0) * whole.width() / (x1 - x0),
                                                        (y - y0) * whole.height() / (y1 - y0));
                             const auto c = [&](int shift) {
                                 return Channel(p, shift) + Channel(mean, shift) - Channel(wholeMean, shift);
                             };
                             return MakePixel(c(16), c(8), c(0));
                         }));
}

int AddBorder(Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t kind,
              gdi::Color first, gdi::Color second)
{
    if (const int s = CheckBitmap(bitmap); s != status::Success)
        return s;
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || (kind != border::Solid && kind != border::Gradient))
        return status::InvalidParameter;
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return status::Success;
    const int64_t width = int64_t{bitmap.width} + left + right;
    const int64_t height = int64_t{bitmap.height} + top + bottom;
    if (width > INT32_MAX / 4 || height > INT32_MAX / 4)
        return status::InvalidParameter;
    const QImage image = ToQImage(bitmap);
    QImage grown(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    const uint32_t outer = MakePixel(gdi::RedOf(first), gdi::GreenOf(first), gdi::BlueOf(first));
    const uint32_t inner = MakePixel(gdi::RedOf(second), gdi::GreenOf(second), gdi::BlueOf(second));
    for (int y = 0; y < grown.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(grown.scanLine(y));
        for (int x = 0; x < grown.width(); ++x) {
            const int px = x - left, py = y - top;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) {
                out[x] = PixelAt(image, px, py);
                continue;
            }
            if (kind == border::Solid) {
                out[x] = outer;
                continue;
            }
            // How far into the border towards the picture, 0 at the outside, 100 against it.
            double t = 1.0;
            if (px < 0)
                t = std::min(t, static_cast<double>(x) / left);
            if (py < 0)
                t = std::min(t, static_cast<double>(y) / top);
            if (px >= image.width())
                t = std::min(t, static_cast<double>(grown.width() - 1 - x) / right);
            if (py >= image.height())
                t = std::min(t, static_cast<double>(grown.height() - 1 - y) / bottom);
            out[x] = Mix(outer, inner, static_cast<int32_t>(t * 100));
        }
    }
    return StoreGrown(grown, bitmap);
}

} // namespace plat::imaging
