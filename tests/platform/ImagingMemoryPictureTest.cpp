// Picture files held in memory, decoded into the kit's bitmaps where they lie.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"

#include <QBuffer>
#include <QImage>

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
    // QImage keeps its resolution in whole dots per metre, so the dpi are divided by 0.0254 metres
    // per inch and rounded: 150 dpi becomes 5906, which is 150.01 dpi on the way back. A reader
    // has to round, or the exact comparisons with 150 and 75 would miss.
    image.setDotsPerMeterX(qRound(xDpi / 0.0254));
    image.setDotsPerMeterY(qRound(yDpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and this function returns
    // the bytes. After a failed save the test goes on with whatever was written.
    EXPECT_TRUE(image.save(&buffer, format));
    return {bytes.begin(), bytes.end()};
}

QImage Corners(int width, int height)
{
    // Both sides must be at least 2, or the corners share pixels and the later colours overwrite
    // the earlier ones.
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
    // 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below stay
    // zero, among them the compression, which means plain uncompressed rows.
    std::vector<uint8_t> bytes(54, 0);
    // Copied byte by byte because offsets such as 2 and 10 are not aligned for a 32-bit store.
    auto put32 = [&](std::size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

} // namespace

TEST(ImagingMemoryPicture, DecodesAtTheAskedDepth)
{
    const std::vector<uint8_t> png = Encode(Corners(13, 7), "PNG", 150, 75);
    struct Case {
        int32_t askedBits, bits;
        int32_t order;
        bool colours;
    };
    // Asking for 0 bits yields 24 for this picture. At 1 bit red, green and blue cannot survive,
    // so that case checks only black and white.
    const Case cases[] = {{0, 24, order::Bgr, true},
                          {24, 24, order::Rgb, true},
                          {32, 32, order::Bgr, true},
                          {1, 1, order::Bgr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedBits);
        Bitmap bitmap;
        ASSERT_EQ(LoadMemory(png.data(), png.size(), bitmap, c.askedBits, c.order), status::Success);
        EXPECT_EQ(bitmap.bitsPerPixel, c.bits);
        EXPECT_EQ(GetSize(bitmap), (Size{13, 7}));
        EXPECT_EQ(bitmap.viewPerspective, perspective::TopLeft);
        EXPECT_EQ(bitmap.xResolution, 150);
        EXPECT_EQ(bitmap.yResolution, 75);
        // Pixel (12, 6) is the black bottom right corner of the 13 x 7 picture. Black and white
        // are expected at every depth listed.
        EXPECT_EQ(bitmap.GetPixelColor(12, 6), MakeColor(0, 0, 0));
        EXPECT_EQ(bitmap.GetPixelColor(5, 3), MakeColor(255, 255, 255));
        if (c.colours) {
            EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(255, 0, 0));
            EXPECT_EQ(bitmap.GetPixelColor(12, 0), MakeColor(0, 255, 0));
            EXPECT_EQ(bitmap.GetPixelColor(0, 6), MakeColor(0, 0, 255));
        }
    }
}

TEST(ImagingMemoryPicture, ABmpWithEveryRowDecodes)
{
    // The counterpart of the shortened BMP in the refusal test: the same picture with all its rows
    // must load, so the refusal there comes from the missing row.
    const std::vector<uint8_t> whole = Encode(Corners(40, 40), "BMP", 96, 96);
    Bitmap bitmap;
    ASSERT_EQ(LoadMemory(whole.data(), whole.size(), bitmap, 0, order::Bgr), status::Success);
    EXPECT_EQ(GetSize(bitmap), (Size{40, 40}));
    EXPECT_EQ(bitmap.GetPixelColor(39, 39), MakeColor(0, 0, 0));
}

TEST(ImagingMemoryPicture, KeepsThePicturesOwnPalette)
{
    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(0, 0, 0)});
    indexed.fill(1);
    // On an indexed image setPixel takes a palette index, so this corner gets colour 0, (10, 20,
    // 30), while the rest stay at index 1.
    indexed.setPixel(4, 1, 0);
    const std::vector<uint8_t> bmp = Encode(indexed, "BMP", 96, 96);
    Bitmap bitmap;
    ASSERT_EQ(LoadMemory(bmp.data(), bmp.size(), bitmap, 8, order::Bgr), status::Success);
    EXPECT_EQ(bitmap.bitsPerPixel, 8);
    // Colours are compared, not indices, so the palette may be renumbered but its colours may not
    // shift.
    EXPECT_EQ(bitmap.GetPixelColor(0, 0), MakeColor(200, 100, 50));
    EXPECT_EQ(bitmap.GetPixelColor(4, 1), MakeColor(10, 20, 30));
}

TEST(ImagingMemoryPicture, RefusesDamagedAndHugePictures)
{
    const std::vector<uint8_t> whole = Encode(Corners(40, 40), "PNG", 96, 96);
    // A PNG has an 8-byte signature, then 8 bytes of chunk header and 13 of image header. Thirty
    // bytes therefore still hold the picture's size, but stop inside the first checksum.
    const std::vector<uint8_t> truncated(whole.begin(), whole.begin() + 30);
    const std::vector<uint8_t> garbage(200, 0x5A);
    const std::vector<uint8_t> huge = BmpHeader(100000, 100000);
    // Allowed sizes whose rows are not in the file: 2 x 16,777,214 pixels in 63 bytes, and a
    // whole BMP without its last row.
    std::vector<uint8_t> tall = BmpHeader(2, 16777214);
    // A row of two 24-bit pixels takes 6 bytes, padded to 8. The 9 bytes after the header hold one
    // row and one byte of the next.
    tall.resize(63, 0);
    std::vector<uint8_t> rowShort = Encode(Corners(40, 40), "BMP", 96, 96);
    // Forty pixels of 3 bytes make 120, already a multiple of four, so the row has no padding to
    // count.
    rowShort.resize(rowShort.size() - 40 * 3);
    // A whole JPEG whose baseline frame header claims 8201 x 13,572 pixels.
    std::vector<uint8_t> jpegTall = Encode(Corners(40, 40), "JPEG", 96, 96);
    // The size lies 5 bytes after the marker, past the segment length and the precision byte,
    // height first and high byte first: 0x3504 is 13,572 and 0x2009 is 8201. The bound keeps all
    // four bytes inside the vector.
    for (std::size_t i = 0; i + 9 < jpegTall.size(); ++i)
        if (jpegTall[i] == 0xFF && jpegTall[i + 1] == 0xC0) {
            const uint8_t size[] = {0x35, 0x04, 0x20, 0x09};
            std::memcpy(&jpegTall[i + 5], size, 4);
            break;
        }
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t>* const inputs[] = {&truncated, &garbage, &huge, &tall, &rowShort, &jpegTall, &empty};
    for (const std::vector<uint8_t>* bytes : inputs) {
        Bitmap bitmap;
        // The bitmap starts out holding a picture, so the last check shows that a failed
        // LoadMemory frees the old contents too.
        ASSERT_EQ(CreateBitmap(bitmap, 3, 2, 24), status::Success);
        EXPECT_NE(LoadMemory(bytes->data(), bytes->size(), bitmap, 0, order::Bgr), status::Success);
        EXPECT_FALSE(IsAllocated(bitmap));
    }
}
