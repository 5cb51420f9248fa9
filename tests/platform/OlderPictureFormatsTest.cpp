// Pictures of the formats Qt has no reader for, written by GraphicsMagick and netpbm, load with
// their size and pixels; a file claiming a size past what the kit holds is refused at once and
// its size is told.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

TEST(OlderPictureFormats, LoadWithTheirSizeAndPixels)
{
    TestFolder folder{"older-pictures"};
    // Colour: red left half, blue right half, 12 by 8. Black and white: a checker of 4 by 2.
    std::string ppm = "P6\n12 8\n255\n";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ppm += x < 6 ? std::string("\xFF\x00\x00", 3) : std::string("\x00\x00\xFF", 3);
    const std::string colour = folder.Write("colour.ppm", ppm);
    const std::string mono = folder.Write("mono.pbm", "P1\n4 2\n1 0 1 0\n0 1 0 1\n");
    const std::string out = folder.Path().string() + "/picture";
    const std::string make = "gm convert '" + colour + "' '" + out + ".pcx' && gm convert '" + colour + "' '" + out +
                             ".ras' && gm convert '" + colour + "' 'PICT:" + out + ".pct' && gm convert '" + mono +
                             "' '" + out + ".cal' && pbmtomacp '" + mono + "' > '" + out + ".mac' && pbmtogem '" + mono + "' > '" + out + ".img'";
    ASSERT_EQ(std::system(make.c_str()), 0) << "graphicsmagick and netpbm are needed";
    struct Case {
        const char* extension;
        int32_t width, height;
        bool checker;
        int32_t x = 0, y = 0; // where the checker lies
    } const cases[] = {
        {".pcx", 12, 8, false}, {".ras", 12, 8, false}, {".pct", 12, 8, false}, {".cal", 4, 2, true},
        // MacPaint pictures are always this size; pbmtomacp centres the picture it is given.
        {".mac", 576, 720, true, 286, 359},
        {".img", 4, 2, true}, // GEM, read by the kit itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        imaging::Bitmap bitmap;
        ASSERT_EQ(imaging::LoadFile(out + c.extension, bitmap, 24, imaging::order::Bgr), imaging::status::Success);
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        if (c.checker) {
            EXPECT_EQ(bitmap.GetPixelColor(c.x, c.y), MakeColor(0, 0, 0));
            EXPECT_EQ(bitmap.GetPixelColor(c.x + 1, c.y), MakeColor(255, 255, 255));
            EXPECT_EQ(bitmap.GetPixelColor(c.x + 1, c.y + 1), MakeColor(0, 0, 0));
        } else {
            EXPECT_EQ(bitmap.GetPixelColor(1, 1), MakeColor(255, 0, 0));
            EXPECT_EQ(bitmap.GetPixelColor(10, 6), MakeColor(0, 0, 255));
        }
        imaging::FileInfo info;
        EXPECT_EQ(imaging::GetFileInfo(out + c.extension, info), imaging::status::Success);
        EXPECT_EQ(info.width, c.width);
        EXPECT_FALSE(imaging::OversizedPicture(out + c.extension));
    }
}

// A CALS header (records of 128 characters) claiming 100,000 by 100,000 pixels: refused
// before any pixel is decoded, and its size told.
TEST(OlderPictureFormats, APictureTooLargeIsRefusedAtOnceWithItsSize)
{
    TestFolder folder{"older-pictures"};
    std::string header;
    for (const char* record : {"srcdocid: immense", "rtype: 1", "rorient: 000,270", "rpelcnt: 100000,100000",
                               "rdensty: 0200"}) {
        std::string line = record;
        line.resize(128, ' ');
        header += line;
    }
    header.resize(2048, ' ');
    const std::string path = folder.Write("immense.cal", header + std::string(100, '\0'));
    const auto started = std::chrono::steady_clock::now();
    imaging::Bitmap bitmap;
    EXPECT_NE(imaging::LoadFile(path, bitmap, 0, imaging::order::Bgr), imaging::status::Success);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    const auto size = imaging::OversizedPicture(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 100000);
    EXPECT_EQ(size->second, 100000);

    // A GEM header of one plane, 60,000 by 60,000 pixels.
    const std::string gem = folder.Write("immense.img", std::string("\0\x01\0\x08\0\x01\0\x02\x01\x74\x01\x74"
                                                                    "\xEA\x60\xEA\x60\x80\x02\xF0\xA0",
                                                                    20));
    EXPECT_NE(imaging::LoadFile(gem, bitmap, 0, imaging::order::Bgr), imaging::status::Success);
    EXPECT_EQ(imaging::OversizedPicture(gem), (std::pair<int64_t, int64_t>{60000, 60000}));
}

// A CALS picture codes each of its lines in one bit at least: a header declaring far more lines
// than the bits that follow it is refused, not decoded into made-up rows.
TEST(OlderPictureFormats, ACalsPictureDeclaringMoreLinesThanItCodesIsRefused)
{
    TestFolder folder{"older-pictures"};
    const std::string mono = folder.Write("mono.pbm", "P1\n4 2\n1 0 1 0\n0 1 0 1\n");
    const std::string written = folder.Path().string() + "/plan.cal";
    ASSERT_EQ(std::system(("gm convert '" + mono + "' '" + written + "'").c_str()), 0) << "graphicsmagick is needed";
    std::string bytes = folder.Read("plan.cal");
    const std::size_t count = bytes.find("rpelcnt: 000004,000002");
    ASSERT_NE(count, std::string::npos);
    ASSERT_LT(bytes.size() - 2048, 16016u / 8);
    bytes.replace(count, 22, "rpelcnt: 000004,016016");
    const std::string tall = folder.Write("haut.cal", bytes);
    imaging::Bitmap bitmap;
    EXPECT_NE(imaging::LoadFile(tall, bitmap, 24, imaging::order::Bgr), imaging::status::Success);
    EXPECT_FALSE(imaging::IsAllocated(bitmap));
    ASSERT_EQ(imaging::LoadFile(written, bitmap, 24, imaging::order::Bgr), imaging::status::Success);
    EXPECT_EQ(bitmap.height, 2);
}

// GEM lines coded every way the format allows: solid runs, a pattern run, a literal run and
// a line repeat, in a picture of 16 by 3 (the bytes as the format's definition lays them out).
TEST(OlderPictureFormats, GemLinesOfEveryCoding)
{
    TestFolder folder{"older-pictures"};
    const std::string header("\0\x01\0\x08\0\x01\0\x01\x01\x74\x01\x74\0\x10\0\x03", 16);
    // Line 1 twice: a repeat of 2, then one solid black byte and one white. Line 3: a pattern
    // run of one 0xAA twice.
    const std::string data("\0\0\xFF\x02\x81\x01\0\x02\xAA", 9);
    const std::string path = folder.Write("coded.img", header + data);
    imaging::Bitmap bitmap;
    ASSERT_EQ(imaging::LoadFile(path, bitmap, 24, imaging::order::Bgr), imaging::status::Success);
    ASSERT_EQ(bitmap.width, 16);
    ASSERT_EQ(bitmap.height, 3);
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(bitmap.GetPixelColor(3, y), MakeColor(0, 0, 0));
        EXPECT_EQ(bitmap.GetPixelColor(12, y), MakeColor(255, 255, 255));
    }
    EXPECT_EQ(bitmap.GetPixelColor(0, 2), MakeColor(0, 0, 0));
    EXPECT_EQ(bitmap.GetPixelColor(1, 2), MakeColor(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixelColor(14, 2), MakeColor(0, 0, 0));
    // A file that ends inside a line is refused.
    EXPECT_NE(imaging::LoadFile(folder.Write("short.img", header + data.substr(0, 6)), bitmap, 24,
                                imaging::order::Bgr),
              imaging::status::Success);
}

} // namespace
