// The PNG writer's files are fixed to the byte: greedy matching over hash chains of at most 128
// nodes, dynamic blocks of at most 16384 entries, no row filters. These digests were taken from
// the writer as it first shipped; a faster coder must give the very same files.

#include "PngTestFiles.h"
#include "support/SignPictures.h"

#include "imaging/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// rgb bytes from a rule on (index, random source).
SignPicture Pattern(uint32_t width, int32_t height, uint32_t seed,
                    const std::function<uint8_t(std::size_t, std::vector<uint8_t>&, std::mt19937&)>& rule)
{
    SignPicture picture{width, height, std::vector<uint8_t>(std::size_t(width) * 3 * height),
                        std::vector<uint8_t>(std::size_t(width) * height)};
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i)
        picture.rgb[i] = rule(i, picture.rgb, random);
    for (auto& byte : picture.alpha)
        byte = uint8_t(random() % 3 == 0 ? random() : 255);
    return picture;
}

SignPicture Noise(uint32_t width, int32_t height, uint32_t seed)
{
    return Pattern(width, height, seed, [](std::size_t, auto&, std::mt19937& r) { return uint8_t(r()); });
}

SignPicture Periodic(uint32_t width, int32_t height, std::size_t period)
{
    return Pattern(width, height, 42, [period](std::size_t i, auto& rgb, std::mt19937& r) {
        return i >= period ? rgb[i - period] : uint8_t(r());
    });
}

SignPicture RepeatedRow(uint32_t width, int32_t height)
{
    return Pattern(width, height, 9, [width](std::size_t i, auto& rgb, std::mt19937& r) {
        return i < width * 3 ? uint8_t(r()) : rgb[i % (width * 3)];
    });
}

SignPicture Gradient(uint32_t width, int32_t height)
{
    return Pattern(width, height, 3, [width](std::size_t i, auto&, std::mt19937&) {
        const std::size_t x = i % (std::size_t(width) * 3), y = i / (std::size_t(width) * 3);
        return uint8_t(x / 3 + y * (x % 3));
    });
}

SignPicture Sparse(uint32_t width, int32_t height)
{
    return Pattern(width, height, 5, [](std::size_t, auto&, std::mt19937& r) {
        return r() % 50 == 0 ? uint8_t(r()) : uint8_t(0);
    });
}

// Runs of one repeated pattern of `period` bytes, of every length from a byte to a few rows,
// with a few loose bytes between them and now and then a row copied from one above: the
// matches inside runs and their chains, as sign graphics give them.
SignPicture Runs(uint32_t width, int32_t height, std::size_t period, uint32_t seed)
{
    SignPicture picture{width, height, std::vector<uint8_t>(std::size_t(width) * 3 * height),
                        std::vector<uint8_t>(std::size_t(width) * height)};
    std::mt19937 random(seed);
    auto& rgb = picture.rgb;
    const std::size_t row = std::size_t(width) * 3;
    std::size_t at = 0;
    while (at < rgb.size()) {
        const uint32_t choice = random() % 16;
        if (choice == 0 && at >= 2 * row) {
            const std::size_t back = row * (1 + random() % 2), count = 1 + random() % (2 * row);
            for (std::size_t i = 0; i < count && at < rgb.size(); ++i, ++at)
                rgb[at] = rgb[at - back];
            continue;
        }
        if (choice == 1) {
            for (std::size_t i = random() % 5; i > 0 && at < rgb.size(); --i)
                rgb[at++] = uint8_t(random());
            continue;
        }
        uint8_t pattern[16];
        // Few colours, so that patterns of different runs often share their hashes.
        for (std::size_t i = 0; i < period; ++i)
            pattern[i] = uint8_t(random() % 4 == 0 ? random() : (random() % 3) * 100);
        const std::size_t length = random() % 2 == 0 ? 1 + random() % 300 : 1 + random() % (3 * row);
        for (std::size_t i = 0; i < length && at < rgb.size(); ++i, ++at)
            rgb[at] = pattern[i % period];
    }
    for (auto& byte : picture.alpha)
        byte = uint8_t(random() % 64 == 0 ? random() : 255);
    return picture;
}

// Writes the picture, with its alpha plane where asked, and checks the file's size and digest
// against those the writer gave before.
std::vector<uint8_t> WriteAndCompare(PngEncoder& encoder, const SignPicture& picture, bool alpha,
                                     const fs::path& path, std::size_t size, uint64_t digest)
{
    encoder.SetImage(picture.rgb.data(), picture.width, picture.height, 24);
    if (alpha)
        encoder.AddAlpha(picture.alpha.data(), picture.width, picture.height, 8);
    EXPECT_TRUE(encoder.WriteFile(path));
    auto file = ReadWholeFile(path);
    EXPECT_EQ(file.size(), size);
    EXPECT_EQ(Fnv1a(file), digest);
    return file;
}

} // namespace

TEST(PngEncoderBytes, FilesStayByteForByteWhatTheWriterAlwaysWrote)
{
    struct Case {
        const char* name;
        std::function<SignPicture()> picture;
        bool alpha;
        std::size_t size;
        uint64_t digest;
    } cases[] = {
        {"one pixel", [] { return Noise(1, 1, 1); }, false, 135, 0x7dc42dc31b7e99f8ull},
        {"one pixel with alpha", [] { return Noise(1, 1, 2); }, true, 137, 0x1eec0c3f3636b4bdull},
        // Streams that end just before, at and just after the 512-byte lookahead.
        {"509 stream bytes", [] { return Noise(127, 1, 3); }, true, 643, 0xc04d8a27728a0478ull},
        {"511 stream bytes", [] { return Noise(170, 1, 4); }, false, 681, 0x67e6368089b2cde5ull},
        {"512 stream bytes", [] { return Periodic(85, 2, 2); }, false, 157, 0xb057289374c80690ull},
        {"513 stream bytes", [] { return Noise(128, 1, 5); }, true, 643, 0x4801e37f0fa00fefull},
        {"514 stream bytes", [] { return Periodic(171, 1, 2); }, false, 157, 0xd277ab96cf0e8956ull},
        {"black row", [] { return Pattern(400, 1, 1, [](std::size_t, auto&, auto&) { return uint8_t(0); }); },
         false, 164, 0x041538801d47e86cull},
        {"noise", [] { return Noise(300, 200, 6); }, false, 181152, 0x9bd2995222ef0b27ull},
        {"noise with alpha", [] { return Noise(300, 200, 7); }, true, 221969, 0x236338f663c6efcbull},
        {"checksum alone in the last chunk", [] { return Noise(2713, 1, 1); }, false, 8318,
         0x2aa92eb6fe0e6b67ull},
        {"last chunk full", [] { return Noise(2714, 1, 1); }, false, 8321, 0xec1b97eca1240136ull},
        {"short period", [] { return Periodic(2000, 400, 7); }, false, 11489, 0x2fb05f1bc1aa8164ull},
        {"period of several rows", [] { return Periodic(900, 200, 20011); }, false, 542825,
         0xc342fdb33900a56cull},
        {"rows at the farthest distance", [] { return RepeatedRow(10922, 4); }, false, 131786,
         0x721be7223269f4c8ull},
        {"rows one byte too far", [] { return RepeatedRow(10923, 4); }, false, 131798, 0x88d588eba02a3e30ull},
        {"repeated short rows", [] { return RepeatedRow(97, 251); }, true, 25452, 0xa39d2ac2025a86b1ull},
        {"gradient", [] { return Gradient(640, 480); }, false, 377450, 0xfe83bf6e196333afull},
        {"sparse", [] { return Sparse(1000, 37); }, true, 36253, 0x3d3b0546211aa78full},
        {"flat sign", [] { return MakeSignPicture(SignPictureKind::Flat, 800, 600); }, false, 15470,
         0xa51a35d5c8ebbbecull},
        {"flat sign with alpha", [] { return MakeSignPicture(SignPictureKind::Flat, 800, 600); }, true, 18115,
         0x728b182c64026236ull},
        {"photograph", [] { return MakeSignPicture(SignPictureKind::Photo, 700, 500); }, false, 692388,
         0xcf42163ece960f27ull},
        {"photograph with alpha", [] { return MakeSignPicture(SignPictureKind::Photo, 700, 500); }, true,
         1077225, 0x3f57a0fc0f5c9bf1ull},
    };
    const fs::path path = fs::temp_directory_path() / ("png-bytes-" + std::to_string(getpid()) + ".png");
    const bool havePngcheck = std::system("command -v pngcheck >/dev/null 2>&1") == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SignPicture picture = c.picture();
        PngEncoder encoder;
        encoder.title = "Enseigne";
        encoder.software = "Calquerix";
        const auto file = WriteAndCompare(encoder, picture, c.alpha, path, c.size, c.digest);

        // zlib gives back the rows behind their filter bytes.
        std::vector<uint8_t> expected;
        const std::size_t pixelBytes = c.alpha ? 4 : 3;
        for (int32_t y = 0; y < picture.height; ++y) {
            expected.push_back(0);
            for (uint32_t x = 0; x < picture.width; ++x) {
                const std::size_t i = std::size_t(y) * picture.width + x;
                expected.insert(expected.end(), picture.rgb.begin() + i * 3, picture.rgb.begin() + i * 3 + 3);
                if (c.alpha)
                    expected.push_back(picture.alpha[i]);
            }
        }
        EXPECT_TRUE(InflateImageData(SplitChunks(file)) == expected);
        EXPECT_EQ(expected.size() % (picture.width * pixelBytes + 1), 0u);
        if (havePngcheck) {
            const std::string command = "pngcheck -q '" + path.string() + "' >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
    fs::remove(path);
}

// The same for runs of every short period, with and without alpha, in pictures long enough
// that blocks span the whole window; digests taken from the writer before runs were entered
// into the chains a period at a time.
TEST(PngEncoderBytes, RunsOfEveryShortPeriodStayByteForByteWhatTheWriterWrote)
{
    struct Case {
        std::size_t period;
        bool alpha;
        std::size_t size;
        uint64_t digest;
    } cases[] = {
        {1, false, 12330, 0xc1e13afe278bb209ull},  {1, true, 25708, 0x41372ec6bf7894dbull},
        {2, false, 11551, 0xeba0202bb3823a42ull},  {3, false, 9957, 0x348489efcbf199b2ull},
        {3, true, 27288, 0xb33a6d9e21cd356full},   {4, false, 10501, 0xa0ce044a8322fee4ull},
        {4, true, 29269, 0x19eeb23806bb1650ull},   {5, false, 10669, 0xf2a6b32d4c79dbb4ull},
        {6, false, 10715, 0x681b0a5740a70243ull},  {7, true, 32165, 0x5cd58acd04c377f7ull},
        {8, false, 10902, 0x7a1062344750eb24ull},  {9, false, 11594, 0xbb5f1af8eaf6ee98ull},
        {12, true, 28811, 0x2e3adc1cbee6c865ull},  {13, false, 12118, 0x8e37142a9f54262cull},
        {16, false, 12540, 0xed495de697acfb28ull},
    };
    const fs::path path = fs::temp_directory_path() / ("png-runs-" + std::to_string(getpid()) + ".png");
    for (const auto& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period) + (c.alpha ? " with alpha" : ""));
        const SignPicture picture = Runs(1000, 300, c.period, uint32_t(c.period * 2 + c.alpha));
        PngEncoder encoder;
        const auto file = WriteAndCompare(encoder, picture, c.alpha, path, c.size, c.digest);
        const std::size_t pixelBytes = c.alpha ? 4 : 3;
        EXPECT_EQ(InflateImageData(SplitChunks(file)).size(),
                  (picture.width * pixelBytes + 1) * std::size_t(picture.height));
    }
    fs::remove(path);
}
