// Our PNG writer (its own deflate coder) against zlib at level 6 on the same uncompressed
// stream (a filter byte 0 before each row): a flat sign graphic of 2000 x 1500 with and without
// its alpha plane, a photograph-like picture and noise of the same size. Counters: the bytes
// each side gives.

#include "imaging/PngEncoder.h"
#include "support/SignPictures.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t Width = 2000;
constexpr int32_t Height = 1500;

enum Picture { Flat, FlatAlpha, Photo, Noise };

const SignPicture& Source(Picture picture)
{
    static std::map<Picture, SignPicture> made;
    const SignPictureKind kind = picture == Photo   ? SignPictureKind::Photo
                                 : picture == Noise ? SignPictureKind::Noise
                                                    : SignPictureKind::Flat;
    auto found = made.find(picture);
    if (found == made.end())
        found = made.emplace(picture, MakeSignPicture(kind, Width, Height)).first;
    return found->second;
}

bool WithAlpha(Picture picture)
{
    return picture == FlatAlpha;
}

std::vector<uint8_t> FilteredStream(Picture picture)
{
    const SignPicture& source = Source(picture);
    const std::size_t pixelBytes = WithAlpha(picture) ? 4 : 3;
    std::vector<uint8_t> stream;
    stream.reserve((Width * pixelBytes + 1) * Height);
    for (int32_t y = 0; y < Height; ++y) {
        stream.push_back(0);
        for (uint32_t x = 0; x < Width; ++x) {
            const std::size_t i = std::size_t(y) * Width + x;
            stream.insert(stream.end(), source.rgb.begin() + i * 3, source.rgb.begin() + i * 3 + 3);
            if (pixelBytes == 4)
                stream.push_back(source.alpha[i]);
        }
    }
    return stream;
}

void OurPng(benchmark::State& state)
{
    const auto picture = Picture(state.range(0));
    const SignPicture& source = Source(picture);
    const auto path =
        std::filesystem::temp_directory_path() / ("deflate-bench-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        PngEncoder encoder;
        encoder.SetImage(source.rgb.data(), Width, Height, 24);
        if (WithAlpha(picture))
            encoder.AddAlpha(source.alpha.data(), Width, Height, 8);
        encoder.WriteFile(path);
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void ZlibLevel6(benchmark::State& state)
{
    const auto stream = FilteredStream(Picture(state.range(0)));
    std::vector<uint8_t> out(compressBound(uLong(stream.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = uLongf(out.size());
        compress2(out.data(), &size, stream.data(), uLong(stream.size()), 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(size);
}

void Pictures(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"picture"});
    for (int picture : {Flat, FlatAlpha, Photo, Noise})
        benchmark->Arg(picture);
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

// picture: 0 flat sign, 1 flat sign with alpha, 2 photograph, 3 noise.
BENCHMARK(OurPng)->Apply(Pictures);
BENCHMARK(ZlibLevel6)->Apply(Pictures);
