#include "io/eps/PictureGradient.h"

#include "io/eps/ClipArea.h"
#include "platform/imaging/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Colour = std::array<double, 3>; // red, green, blue, 0 to 255

struct Sample {
    double x = 0.0, y = 0.0; // document units from the fill rectangle's centre
    Colour colour{};
};

Colour ColourOf(uint32_t value)
{
    return {double(value & 0xFF), double((value >> 8) & 0xFF), double((value >> 16) & 0xFF)};
}

uint32_t ValueOf(const Colour& c)
{
    const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return channel(c[0]) | channel(c[1]) << 8 | channel(c[2]) << 16;
}

constexpr int Bins = 100;
// How far a pixel may lie from its ramp's colour (root mean square over the channels, levels
// of 255) for the ramp to be the gradient.
constexpr double RampTolerance = 6.0;

// The samples binned by a parameter from 0 to 1: each bin's mean colour, and how far the
// samples lie from their bin's mean; empty bins take their neighbours' colours. False when
// fewer than a quarter of the bins have samples.
bool Profile(const std::vector<Sample>& samples, const std::vector<double>& parameter, std::vector<Colour>& means,
             double& deviation)
{
    std::vector<Colour> sum(Bins, Colour{});
    std::vector<int> count(Bins, 0);
    std::vector<std::size_t> bin(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        bin[i] = static_cast<std::size_t>(std::clamp(int(parameter[i] * Bins), 0, Bins - 1));
        for (int c = 0; c < 3; ++c)
            sum[bin[i]][c] += samples[i].colour[c];
        ++count[bin[i]];
    }
    means.assign(Bins, Colour{});
    int filled = 0;
    for (int b = 0; b < Bins; ++b)
        if (count[b] > 0) {
            ++filled;
            for (int c = 0; c < 3; ++c)
                means[b][c] = sum[b][c] / count[b];
        }
    if (filled < Bins / 4)
        return false;
    double squares = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (int c = 0; c < 3; ++c)
            squares += std::pow(samples[i].colour[c] - means[bin[i]][c], 2);
    deviation = std::sqrt(squares / (3.0 * double(samples.size())));
    // Bins with no sample: the colour of the nearest one before, else after (the ramp goes on
    // as its ends are).
    int last = -1;
    for (int b = 0; b < Bins; ++b) {
        if (count[b] > 0) {
            for (int e = last + 1; e < b; ++e)
                means[e] = last < 0 ? means[b] : means[last];
            last = b;
        }
    }
    for (int e = last + 1; e < Bins; ++e)
        means[e] = means[last];
    return true;
}

// The profile's colours as few stops as keep it within a few levels (its ends always).
std::vector<SGradient::ColorDisplay> Stops(const std::vector<Colour>& means, bool reversed)
{
    std::vector<bool> keep(Bins, false);
    keep.front() = keep.back() = true;
    // Douglas-Peucker on the colour curve.
    std::vector<std::pair<int, int>> stack{{0, Bins - 1}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        double worst = 0.0;
        int at = -1;
        for (int i = a + 1; i < b; ++i) {
            const double t = double(i - a) / (b - a);
            double d = 0.0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::fabs(means[a][c] + (means[b][c] - means[a][c]) * t - means[i][c]));
            if (d > worst)
                worst = d, at = i;
        }
        if (at >= 0 && worst > 4.0) {
            keep[at] = true;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
    std::vector<SGradient::ColorDisplay> stops;
    for (int i = 0; i < Bins; ++i)
        if (keep[i]) {
            const double position = i == 0 ? 0.0 : i == Bins - 1 ? 100.0 : (i + 0.5) * 100.0 / Bins;
            stops.push_back({reversed ? 100.0 - position : position, ValueOf(means[i]), 0});
        }
    if (reversed)
        std::reverse(stops.begin(), stops.end());
    return stops;
}

} // namespace

double ClipAgreement(const std::vector<PictureTile>& tiles, const ClipArea& clip)
{
    long agree = 0, looked = 0;
    for (const PictureTile& tile : tiles) {
        if (!tile.pixels || tile.pixels->width <= 0 || tile.pixels->height <= 0)
            continue;
        const plat::imaging::Bitmap& pixels = *tile.pixels;
        const double left = std::min(tile.place.left, tile.place.right), right = std::max(tile.place.left, tile.place.right);
        const double bottom = std::min(tile.place.top, tile.place.bottom), top = std::max(tile.place.top, tile.place.bottom);
        const int step = std::max(1, int(std::sqrt(double(pixels.width) * pixels.height / 10000.0)));
        for (int py = 0; py < pixels.height; py += step)
            for (int px = 0; px < pixels.width; px += step) {
                const Colour c = ColourOf(pixels.GetPixelColor(px, py));
                const bool painted = std::min({c[0], c[1], c[2]}) < 250;
                const double x = left + (px + 0.5) / pixels.width * (right - left);
                const double y = top - (py + 0.5) / pixels.height * (top - bottom);
                agree += painted == clip.Inside(x, y);
                ++looked;
            }
    }
    return looked == 0 ? 0.0 : double(agree) / double(looked);
}

PictureGradient ReadPictureGradient(const std::vector<PictureTile>& tiles, const ClipArea& clip, const IRect& fill)
{
    PictureGradient result;
    const double fillLeft = std::min(fill.left, fill.right), fillRight = std::max(fill.left, fill.right);
    const double fillBottom = std::min(fill.top, fill.bottom), fillTop = std::max(fill.top, fill.bottom);
    const double cx = (fillLeft + fillRight) / 2, cy = (fillBottom + fillTop) / 2;
    const double w = fillRight - fillLeft, h = fillTop - fillBottom;
    if (w <= 0 || h <= 0)
        return result;
    double pixelCount = 0.0;
    for (const PictureTile& tile : tiles)
        if (tile.pixels)
            pixelCount += double(tile.pixels->width) * tile.pixels->height;
    // About 40,000 pixels looked at, a step apart each way.
    const int step = std::max(1, int(std::sqrt(pixelCount / 40000.0)));
    std::vector<Sample> samples;
    long jumps = 0, rough = 0, neighbours = 0;
    Colour low{255, 255, 255}, high{0, 0, 0};
    for (const PictureTile& tile : tiles) {
        if (!tile.pixels || tile.pixels->width <= 1 || tile.pixels->height <= 1)
            continue;
        const plat::imaging::Bitmap& pixels = *tile.pixels;
        const double left = std::min(tile.place.left, tile.place.right), right = std::max(tile.place.left, tile.place.right);
        const double bottom = std::min(tile.place.top, tile.place.bottom), top = std::max(tile.place.top, tile.place.bottom);
        // Well inside the clip: the pixels at its edge mix with what lies outside.
        const double margin = 2.0 * (right - left) / pixels.width;
        for (int py = 0; py + 1 < pixels.height; py += step)
            for (int px = 0; px + 1 < pixels.width; px += step) {
                const double x = left + (px + 0.5) / pixels.width * (right - left);
                const double y = top - (py + 0.5) / pixels.height * (top - bottom);
                if (!clip.Inside(x, y) || !clip.Inside(x + margin, y) || !clip.Inside(x, y - margin))
                    continue;
                const Colour c = ColourOf(pixels.GetPixelColor(px, py));
                const Colour across = ColourOf(pixels.GetPixelColor(px + 1, py));
                const Colour down = ColourOf(pixels.GetPixelColor(px, py + 1));
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::min(low[k], c[k]);
                    high[k] = std::max(high[k], c[k]);
                }
                ++neighbours;
                double change = 0.0;
                for (int k = 0; k < 3; ++k)
                    change = std::max({change, std::fabs(c[k] - across[k]), std::fabs(c[k] - down[k])});
                jumps += change > 12;
                rough += change > 4;
                samples.push_back({x - cx, y - cy, c});
            }
    }
    if (samples.size() < 16)
        return result;
    // One colour, or colours that jump from pixel to pixel: no gradient.
    if (std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}) < 4.0 || jumps * 50 > neighbours)
        return result;

    // The direction the colours change along: each channel's plane fitted by least squares,
    // the direction that explains most of their slopes.
    double sxx = 0, sxy = 0, syy = 0, mx = 0, my = 0;
    for (const Sample& s : samples)
        mx += s.x, my += s.y;
    mx /= double(samples.size()), my /= double(samples.size());
    for (const Sample& s : samples) {
        sxx += (s.x - mx) * (s.x - mx);
        sxy += (s.x - mx) * (s.y - my);
        syy += (s.y - my) * (s.y - my);
    }
    double mxx = 0, mxy = 0, myy = 0;
    const double det = sxx * syy - sxy * sxy;
    if (std::fabs(det) > 0) {
        for (int k = 0; k < 3; ++k) {
            double mc = 0, sxc = 0, syc = 0;
            for (const Sample& s : samples)
                mc += s.colour[k];
            mc /= double(samples.size());
            for (const Sample& s : samples) {
                sxc += (s.x - mx) * (s.colour[k] - mc);
                syc += (s.y - my) * (s.colour[k] - mc);
            }
            const double bx = (syy * sxc - sxy * syc) / det, by = (sxx * syc - sxy * sxc) / det;
            mxx += bx * bx, mxy += bx * by, myy += by * by;
        }
    }
    // The larger eigenvector of the slopes' matrix.
    const double angleMath = 0.5 * std::atan2(2 * mxy, mxx - myy);
    // Whole degrees, as the fill keeps them; the direction in the document (y up) turns the
    // other way from the fill's angle.
    const int32_t degrees = int32_t(std::lround(angleMath * 180.0 / std::numbers::pi));
    const int32_t fillAngle = ((-degrees) % 360 + 360) % 360;
    const double theta = -fillAngle * std::numbers::pi / 180.0;
    const double dx = std::cos(theta), dy = std::sin(theta);
    const double extent = std::fabs(w * dx) + std::fabs(h * dy);
    std::vector<double> along(samples.size()), radius(samples.size());
    const double outer = std::hypot(w / 2, h / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        along[i] = (samples[i].x * dx + samples[i].y * dy) / extent + 0.5;
        radius[i] = std::hypot(samples[i].x, samples[i].y) / outer;
    }
    std::vector<Colour> linear, circular;
    double linearDeviation = 1e9, circularDeviation = 1e9;
    const bool linearFits = Profile(samples, along, linear, linearDeviation) && linearDeviation <= RampTolerance;
    const bool circularFits = Profile(samples, radius, circular, circularDeviation) && circularDeviation <= RampTolerance;
    if (linearFits && (!circularFits || linearDeviation <= circularDeviation)) {
        result.kind = PictureGradient::Kind::Linear;
        result.stops = Stops(linear, false);
        result.angle = fillAngle;
    } else if (circularFits) {
        // The circular fill runs from the edge (0) to the centre (100).
        result.kind = PictureGradient::Kind::Circular;
        result.stops = Stops(circular, true);
        // The circular fill draws c + 1 rings a ring's step apart for a pair of c colours:
        // a pair reaches (c + 1) / c of its span in. The spans are laid out so that each
        // pair's rings end where the file's colours do.
        std::vector<SGradient::ColorDisplay>& stops = result.stops;
        double at = stops.empty() ? 0.0 : stops.front().position;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const uint32_t a = stops[i].color, b = stops[i + 1].color;
            std::vector<uint32_t> ramp;
            SGradient::BuildColorRamp(int32_t(a & 0xFF), int32_t((a >> 8) & 0xFF), int32_t((a >> 16) & 0xFF),
                                      int32_t(b & 0xFF), int32_t((b >> 8) & 0xFF), int32_t((b >> 16) & 0xFF), ramp, false);
            const double c = std::max<double>(1.0, double(ramp.size()));
            const double span = stops[i + 1].position - (i == 0 ? stops[0].position : stops[i].position);
            stops[i].position = at;
            at += span * c / (c + 1.0);
            if (i + 2 == stops.size())
                stops[i + 1].position = at;
        }
    } else if (rough * 100 <= neighbours) {
        // As smooth as a shading is, pixel to pixel, but no ramp of the fill's: a gradient
        // the fill cannot draw. A picture with any grain (a photo) stays a picture.
        result.kind = PictureGradient::Kind::Averaged;
    } else {
        return result;
    }
    Colour sum{};
    for (const Sample& s : samples)
        for (int k = 0; k < 3; ++k)
            sum[k] += s.colour[k];
    for (int k = 0; k < 3; ++k)
        sum[k] /= double(samples.size());
    result.mean = ValueOf(sum);
    return result;
}
