// PCX pictures of 256 colours and of true colour, written by GraphicsMagick and netpbm, load
// through the kit's own reader with every pixel as GraphicsMagick decodes the same file; runs
// that go on into the next line are followed, and a file that stops before its last line is
// refused rather than finished with made-up rows.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/PcxFile.h"

#include "support/NetpbmPictures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace imaging = plat::imaging;

TEST(PcxPictures, ProducersFilesLoadWithEveryPixel)
{
    TestFolder folder{"pcx-pictures"};
    // Six colours in slanted bands over an odd width, and a smooth picture of many colours.
    std::string ppm = "P6\n23 7\n255\n";
    static const uint8_t colours[6][3] = {{255, 0, 0}, {0, 0, 255}, {0, 128, 0}, {255, 255, 0}, {0, 0, 0}, {255, 255, 255}};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 23; ++x)
            ppm.append(reinterpret_cast<const char*>(colours[(x / 4 + y) % 6]), 3);
    const std::string bands = folder.Write("bands.ppm", ppm);
    const std::string at = folder.Path().string() + "/";
    struct Case {
        const char* file;
        std::string make;
        int32_t depth;
    } const cases[] = {
        {"gm-palette.pcx", "gm convert '" + bands + "' -type Palette '" + at + "gm-palette.pcx'", 8},
        {"gm-truecolour.pcx", "gm convert '" + bands + "' -type TrueColor '" + at + "gm-truecolour.pcx'", 24},
        {"gm-smooth.pcx", "gm convert -size 37x19 gradient:red-blue -type TrueColor '" + at + "gm-smooth.pcx'", 24},
        {"netpbm-palette.pcx", "ppmtopcx -8bit '" + bands + "' > '" + at + "netpbm-palette.pcx' 2>/dev/null", 8},
        {"netpbm-truecolour.pcx", "ppmtopcx -24bit '" + bands + "' > '" + at + "netpbm-truecolour.pcx' 2>/dev/null", 24},
        {"netpbm-long-runs.pcx", "ppmmake '#808040' 200 3 | ppmtopcx -8bit > '" + at + "netpbm-long-runs.pcx' 2>/dev/null", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(std::system(c.make.c_str()), 0) << "graphicsmagick and netpbm are needed: " << c.make;
        const std::string path = at + c.file;
        const std::optional<NetpbmPicture> reference = DecodeWithGraphicsMagick(path, path + ".pam");
        ASSERT_TRUE(reference);
        imaging::FileInfo info;
        ASSERT_EQ(imaging::GetFileInfo(path, info), imaging::status::Success);
        EXPECT_EQ(info.bitsPerPixel, c.depth);
        imaging::Bitmap bitmap;
        ASSERT_EQ(imaging::LoadFile(path, bitmap, info.bitsPerPixel, imaging::order::Bgr), imaging::status::Success);
        ASSERT_EQ(bitmap.width, reference->width);
        ASSERT_EQ(bitmap.height, reference->height);
        EXPECT_EQ(bitmap.bitsPerPixel, c.depth);
        int wrong = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                uint8_t rgba[4];
                reference->Rgba(x, y, rgba);
                wrong += bitmap.GetPixelColor(x, y) != plat::gdi::MakeColor(rgba[0], rgba[1], rgba[2]);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Files written after the format's definition: 4 by 2 pixels of 256 colours, one run of eight
// that covers both lines; the same file without its run; and true colour, one line a plane.
TEST(PcxPictures, RunsAcrossLinesAndFilesTooShort)
{
    const auto header = [](int width, int height, int planes) {
        std::string bytes(128, '\0');
        bytes[0] = 10;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = 8;
        bytes[8] = static_cast<char>(width - 1);
        bytes[10] = static_cast<char>(height - 1);
        bytes[65] = static_cast<char>(planes);
        bytes[66] = static_cast<char>(width);
        return bytes;
    };
    std::string palette(1 + 768, '\0');
    palette[0] = 12;
    palette[1 + 5 * 3] = static_cast<char>(200); // colour 5: red 200, green 10, blue 30
    palette[1 + 5 * 3 + 1] = 10;
    palette[1 + 5 * 3 + 2] = 30;
    struct Case {
        const char* name;
        std::string bytes;
        int result;
        plat::gdi::Color colour; // of every pixel
    } const cases[] = {
        {"one run over both lines", header(4, 2, 1) + "\xC8\x05" + palette, imaging::status::Success,
         plat::gdi::MakeColor(200, 10, 30)},
        {"no lines at all", header(4, 2, 1) + palette, imaging::status::Failure, 0},
        {"half the run", header(4, 2, 1) + "\xC4\x05" + palette, imaging::status::Failure, 0},
        {"true colour, literal bytes", header(2, 1, 3) + std::string("\x01\x01\x02\x02\x03\x03", 6), imaging::status::Success,
         plat::gdi::MakeColor(1, 2, 3)},
        {"true colour, a plane missing", header(2, 1, 3) + std::string("\x01\x01\x02\x02", 4), imaging::status::Failure, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        imaging::Bitmap bitmap;
        ASSERT_EQ(imaging::LoadPcx(c.bytes, bitmap, imaging::order::Bgr), c.result);
        EXPECT_EQ(bitmap.allocated, c.result == imaging::status::Success);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                EXPECT_EQ(bitmap.GetPixelColor(x, y), c.colour) << x << "," << y;
    }
}

} // namespace
