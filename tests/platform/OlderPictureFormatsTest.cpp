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
                             "' '" + out + ".cal' && pbmtomacp '" + mono + "' > '" + out + ".mac'";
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
}

} // namespace
