// Our PNG writer (its own deflate coder) against zlib at level 6 on the same uncompressed
// stream (a filter byte 0 before each row): a flat sign graphic of 2000 x 1500 with and without
// its alpha plane, a photograph-like picture and noise of the same size. Counters: the bytes
// each side gives.
// - OurPng: the whole export as the program does it: the pixels handed over (SetImage,
//   AddAlpha), compressed, the file written through AtomicFile beside the others and synced.
// - ZlibLevel6Png: the same file the same way with zlib: the stream built from the same
//   pixels, compress2 at level 6, the chunks with zlib's CRC, the same AtomicFile and folder.
// - ZlibLevel6: compress2 alone on a ready stream in memory, the strictest peer.
// Time is wall time; CPU is the processor time of the whole process.

#include "imaging/PngEncoder.h"
#include "platform/archive/AtomicFile.h"
#include "support/SignPictures.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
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

void PutBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

void WriteChunk(plat::AtomicFile& file, const char* type, const uint8_t* data, std::size_t size)
{
    uint8_t head[8];
    PutBigEndian(head, uint32_t(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    crc = crc32(crc, data, uInt(size));
    uint8_t tail[4];
    PutBigEndian(tail, uint32_t(crc));
    file.Write(head, sizeof head);
    if (size > 0)
        file.Write(data, size);
    file.Write(tail, sizeof tail);
}

void ZlibLevel6Png(benchmark::State& state)
{
    const auto picture = Picture(state.range(0));
    const SignPicture& source = Source(picture);
    const auto path =
        std::filesystem::temp_directory_path() / ("deflate-bench-zlib-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        // The stream built from the pixels, as our writer builds its own.
        const std::size_t pixelBytes = WithAlpha(picture) ? 4 : 3;
        const std::size_t row = Width * pixelBytes + 1;
        std::vector<uint8_t> stream(row * Height);
        for (int32_t y = 0; y < Height; ++y) {
            uint8_t* out = stream.data() + y * row;
            *out++ = 0;
            const uint8_t* rgb = source.rgb.data() + std::size_t(y) * Width * 3;
            if (pixelBytes == 3) {
                std::memcpy(out, rgb, Width * 3);
                continue;
            }
            const uint8_t* alpha = source.alpha.data() + std::size_t(y) * Width;
            for (uint32_t x = 0; x < Width; ++x, out += 4) {
                out[0] = rgb[x * 3];
                out[1] = rgb[x * 3 + 1];
                out[2] = rgb[x * 3 + 2];
                out[3] = alpha[x];
            }
        }
        std::vector<uint8_t> compressed(compressBound(uLong(stream.size())));
        uLongf size = uLongf(compressed.size());
        compress2(compressed.data(), &size, stream.data(), uLong(stream.size()), 6);

        plat::AtomicFile file(path);
        static const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        file.Write(signature, sizeof signature);
        uint8_t header[13];
        PutBigEndian(header, Width);
        PutBigEndian(header + 4, uint32_t(Height));
        header[8] = 8;
        header[9] = pixelBytes == 4 ? 6 : 2;
        header[10] = header[11] = header[12] = 0;
        WriteChunk(file, "IHDR", header, sizeof header);
        for (std::size_t at = 0; at < size; at += 8192)
            WriteChunk(file, "IDAT", compressed.data() + at, std::min<std::size_t>(8192, size - at));
        WriteChunk(file, "IEND", nullptr, 0);
        file.Commit();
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
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
}

} // namespace

// picture: 0 flat sign, 1 flat sign with alpha, 2 photograph, 3 noise.
BENCHMARK(OurPng)->Apply(Pictures);
BENCHMARK(ZlibLevel6Png)->Apply(Pictures);
BENCHMARK(ZlibLevel6)->Apply(Pictures);
