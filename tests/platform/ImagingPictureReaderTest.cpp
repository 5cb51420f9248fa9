// Picture files read into the kit's bitmaps, from files and from memory.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/PictureReader.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace plat;
using namespace plat::imaging;
using plat::gdi::MakeColor;

namespace {

// A picture with a different colour in each corner, saved in `format`, with its resolution.
std::vector<uint8_t> Encode(QImage image, const char* format, int xDpi, int yDpi)
{
    // Whole dots per metre are all QImage can store: 75 dpi becomes 2953, or 75.006 dpi, so
    // readers must round to get the 75 compared below.
    image.setDotsPerMeterX(qRound(xDpi / 0.0254));
    image.setDotsPerMeterY(qRound(yDpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    // Copied into a vector so the result outlives the local QByteArray that the buffer writes
    // into.
    return {bytes.begin(), bytes.end()};
}

QImage Corners(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(width - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, height - 1, qRgb(0, 0, 255));
    image.setPixel(width - 1, height - 1, qRgb(0, 0, 0));
    return image;
}

// A BMP header announcing a picture of that size and no pixels.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height)
{
    // A 14-byte file header followed by a 40-byte info header. The pixel offset at byte 10 is
    // therefore 54, the very end of the data.
    std::vector<uint8_t> bytes(54, 0);
    auto put32 = [&](std::size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width and height sit at bytes 18 and 22 as signed 32-bit values; the cast keeps their bits.
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

} // namespace

TEST(ImagingPictureReader, DecodesFromMemoryAtEachDepth)
{
    const std::vector<uint8_t> png = Encode(Corners(13, 7), "PNG", 150, 75);
    struct Case {
        int32_t askedBits, bits;
        int32_t order;
    };
    // 0 asks for the file's own depth, 24 here. The other cases must give just the depth they
    // name. GetPixelColor hides the byte order, so the Rgb case expects the same colours as the
    // Bgr ones.
    const Case cases[] = {{0, 24, order::Bgr}, {24, 24, order::Rgb}, {32, 32, order::Bgr},
                          {8, 8, order::Bgr},  {4, 4, order::Bgr},   {1, 1, order::Bgr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedBits);
        Bitmap bitmap;
        ASSERT_EQ(LoadPicture(bitmap, png.data(), png.size(), c.askedBits, c.order), status::Success);
        EXPECT_EQ(bitmap.bitsPerPixel, c.bits);
        EXPECT_EQ(GetSize(bitmap), (Size{13, 7}));
        EXPECT_EQ(bitmap.viewPerspective, perspective::TopLeft);
        EXPECT_EQ(bitmap.xResolution, 150);
        EXPECT_EQ(bitmap.yResolution, 75);
        EXPECT_EQ(bitmap.GetPixelColor(12, 6), MakeColor(0, 0, 0));
        EXPECT_EQ(bitmap.GetPixelColor(5, 3), MakeColor(255, 255, 255));
        // From 4 bits up the palette must hold pure red, green and blue exactly; one bit has room
        // for only two colours.
        if (c.bits >= 4) {
            EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(255, 0, 0));
            EXPECT_EQ(bitmap.GetPixelColor(12, 0), MakeColor(0, 255, 0));
            EXPECT_EQ(bitmap.GetPixelColor(0, 6), MakeColor(0, 0, 255));
        }
    }
}

TEST(ImagingPictureReader, KeepsTheFilesOwnDepthAndPalette)
{
    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(0, 0, 0)});
    // Index 1 everywhere but the last pixel, so a swapped index or a misplaced row shows up. Rows
    // of 5 bytes are padded to 8 in the BMP, which a reader must skip.
    indexed.fill(1);
    indexed.setPixel(4, 1, 0);
    const std::vector<uint8_t> bmp = Encode(indexed, "BMP", 96, 96);

    PictureInfo info;
    ASSERT_EQ(ReadPictureInfo(bmp.data(), bmp.size(), info), status::Success);
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.bitsPerPixel, 8);

    Bitmap bitmap;
    ASSERT_EQ(LoadPicture(bitmap, bmp.data(), bmp.size(), 0), status::Success);
    EXPECT_EQ(bitmap.bitsPerPixel, 8);
    // With depth 0 the stored indices themselves must come through, not just matching colours, so
    // the rows are read directly.
    EXPECT_EQ(bitmap.Row(0)[0], 1);
    EXPECT_EQ(bitmap.Row(1)[4], 0);
    // Stops the test before entry 1 is read from a palette that is too short.
    ASSERT_GE(bitmap.palette.size(), 2u);
    // Palette entries hold blue first, so the colour (200, 100, 50) reads 50, 100, 200.
    EXPECT_EQ(bitmap.palette[1], (PaletteEntry{50, 100, 200, 0}));
}

TEST(ImagingPictureReader, ReadsFiles)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("plan.png").toStdString();
    ASSERT_TRUE(Corners(300, 150).save(QString::fromStdString(path)));
    PictureInfo info;
    ASSERT_EQ(ReadPictureInfo(path, info), status::Success);
    EXPECT_EQ(info.width, 300);
    // The source image has 32 bits per pixel but no alpha, and its PNG is reported as 24.
    EXPECT_EQ(info.bitsPerPixel, 24);
    Bitmap bitmap;
    ASSERT_EQ(LoadPicture(bitmap, path, 0), status::Success);
    EXPECT_EQ(GetSize(bitmap), (Size{300, 150}));

    // A missing file gives Failure from both calls.
    EXPECT_EQ(ReadPictureInfo(folder.filePath("none.png").toStdString(), info), status::Failure);
    EXPECT_EQ(LoadPicture(bitmap, folder.filePath("none.png").toStdString(), 0), status::Failure);
}

TEST(ImagingPictureReader, RefusesDamagedAndHugePicturesAndKeepsTheBitmap)
{
    std::vector<uint8_t> truncated = Encode(Corners(40, 40), "PNG", 96, 96);
    // The size fields of a PNG end at byte 24, so they are still readable in 30 bytes, yet the
    // rest of the picture is gone.
    truncated.resize(30);
    const std::vector<uint8_t> garbage(200, 0x5A);
    // 100000 x 100000 is ten thousand million pixels, more than 32 bits can count.
    const std::vector<uint8_t> huge = BmpHeader(100000, 100000);
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t>* const inputs[] = {&truncated, &garbage, &huge, &empty};
    for (const std::vector<uint8_t>* bytes : inputs) {
        Bitmap bitmap;
        // A failed LoadPicture must leave this 3 x 2 picture in place, unlike LoadMemory and
        // LoadFile, which free the bitmap. Callers that keep showing the old picture depend on the
        // difference.
        ASSERT_EQ(CreateBitmap(bitmap, 3, 2, 24), status::Success);
        EXPECT_NE(LoadPicture(bitmap, bytes->data(), bytes->size(), 0), status::Success);
        EXPECT_EQ(GetSize(bitmap), (Size{3, 2}));
        PictureInfo info;
        // The information call must refuse the same inputs, including the cut PNG whose size could
        // still be read.
        EXPECT_EQ(ReadPictureInfo(bytes->data(), bytes->size(), info), status::Failure);
    }
}
