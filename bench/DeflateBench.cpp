// Our PNG writer's deflate coder against zlib at level 6 on the same 4000 x 3000 photo-like
// picture: the same uncompressed stream (a filter byte 0 before each row), size and time.

#include "imaging/PngEncoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t Width = 4000;
constexpr int32_t Height = 3000;

// Smooth shading, a few hard-edged shapes and a little sensor noise, as a scanned or
// photographed sign would have.
const std::vector<uint8_t>& PhotoLike()
{
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> rgb(std::size_t(Width) * 3 * Height);
        std::mt19937 random(2026);
        std::normal_distribution<double> noise(0.0, 2.5);
        for (int32_t y = 0; y < Height; ++y)
            for (uint32_t x = 0; x < Width; ++x) {
                const double shade = 90.0 * std::sin(x / 310.0) * std::cos(y / 260.0) + 0.02 * (x + y);
                const bool inShape =
                    (x / 500 + y / 400) % 3 == 0 && std::hypot(x % 500 - 250.0, y % 400 - 200.0) < 170;
                for (int c = 0; c < 3; ++c) {
                    double value = inShape ? 40.0 + 60.0 * c : 110.0 + shade + 25.0 * c * std::sin(y / 90.0);
                    value += noise(random);
                    rgb[(std::size_t(y) * Width + x) * 3 + c] = uint8_t(std::clamp(value, 0.0, 255.0));
                }
            }
        return rgb;
    }();
    return pixels;
}

std::vector<uint8_t> FilteredStream()
{
    const auto& rgb = PhotoLike();
    std::vector<uint8_t> stream;
    stream.reserve(rgb.size() + Height);
    for (int32_t y = 0; y < Height; ++y) {
        stream.push_back(0);
        stream.insert(stream.end(), rgb.begin() + std::size_t(y) * Width * 3,
                      rgb.begin() + std::size_t(y + 1) * Width * 3);
    }
    return stream;
}

void OurDeflate(benchmark::State& state)
{
    const auto& rgb = PhotoLike();
    const auto path =
        std::filesystem::temp_directory_path() / ("deflate-bench-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        PngEncoder encoder;
        encoder.SetImage(rgb.data(), Width, Height, 24);
        encoder.WriteFile(path);
    }
    const double size = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    state.counters["bytes"] = size;
    state.counters["ratio"] = size / double(rgb.size() + Height);
}

void ZlibLevel6(benchmark::State& state)
{
    const auto stream = FilteredStream();
    std::vector<uint8_t> out(compressBound(uLong(stream.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = uLongf(out.size());
        compress2(out.data(), &size, stream.data(), uLong(stream.size()), 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(size);
    state.counters["ratio"] = double(size) / double(stream.size());
}

} // namespace

BENCHMARK(OurDeflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibLevel6)->Unit(benchmark::kMillisecond)->Iterations(3);
