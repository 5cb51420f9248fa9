// 16-bit pictures (5 bits a channel) as a user takes them: a BMP file of ImageMagick, 5-5-5 or
// 5-6-5, comes in through the picture import at 16 bits with its own levels, keeps them through
// the document's file, is painted with them and goes out as a 16-bit BMP file whose words are
// the ones it came with; pictures of 16 bits a channel (PNG, TIFF from GraphicsMagick) come in at
// 24 bits with each channel's nearest 8-bit level.

#include "elements/EBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "view/PictureFixtures.h"

#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// The four columns of the source picture, 8 bits a channel.
constexpr std::array<std::array<int, 3>, 4> Columns = {{{255, 128, 64}, {10, 200, 90}, {0, 0, 0}, {123, 45, 250}}};

// A P6 picture of 8 by 2 pixels, two pixels a column.
std::string ColumnsPpm()
{
    std::string ppm = "P6\n8 2\n255\n";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c : Columns[x / 2])
                ppm += static_cast<char>(c);
    return ppm;
}

std::vector<uint8_t> ReadPictureBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size; i-- > 0;)
        v = v << 8 | b[at + i];
    return v;
}

// The colour of one pixel of a 16-bit BMP file, read after the format's definition: the rows
// from the offset at byte 10, bottom row first for a positive height, each padded to 4 bytes;
// the masks after a 40-byte header when the coding (byte 30) is 3, else 5-5-5. A channel of n
// bits reads as its nearest 8-bit level.
struct Bmp16 {
    std::vector<uint8_t> bytes;
    uint32_t WordAt(int x, int y) const
    {
        const int32_t height = static_cast<int32_t>(Le(bytes, 22, 4));
        const uint32_t row = (Le(bytes, 18, 4) * 2 + 3) / 4 * 4;
        const uint32_t stored = height > 0 ? uint32_t(height - 1 - y) : uint32_t(y);
        return Le(bytes, Le(bytes, 10, 4) + stored * row + 2 * x, 2);
    }
    std::array<uint32_t, 3> Masks() const
    {
        if (Le(bytes, 30, 4) == 3)
            return {Le(bytes, 54, 4), Le(bytes, 58, 4), Le(bytes, 62, 4)};
        return {0x7C00, 0x03E0, 0x001F};
    }
    // The level of each channel at n bits, and n.
    std::array<std::pair<int, int>, 3> Levels(int x, int y) const
    {
        std::array<std::pair<int, int>, 3> levels{};
        const uint32_t word = WordAt(x, y);
        const auto masks = Masks();
        for (int c = 0; c < 3; ++c) {
            int shift = 0, bits = 0;
            while (!((masks[c] >> shift) & 1))
                ++shift;
            while ((masks[c] >> (shift + bits)) & 1)
                ++bits;
            levels[c] = {int((word & masks[c]) >> shift), bits};
        }
        return levels;
    }
};

// A level of n bits held in 5 (nearest), read back at 8: the 5 bits repeated.
int HeldAt5(int level, int bits)
{
    const double fraction = double(level) / ((1 << bits) - 1);
    const int five = int(fraction * 31 + 0.5);
    return five << 3 | five >> 2;
}

class SixteenBitPictures : public PictureCommandTest {
protected:
    // Imports the file through "Importer une image" and answers the picture element it made.
    EBitmap* Import(const std::string& path)
    {
        FileChoice chooser(path);
        view.Handle(33038);
        EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
        if (doc.elements.empty() || !doc.elements.back()->IsBitmap())
            return nullptr;
        return static_cast<EBitmap*>(doc.elements.back().get());
    }

    TestFolder folder{"sixteen-bit-pictures"};
    plat::ui::ScriptedResponder responder;
};

TEST_F(SixteenBitPictures, BmpFilesStaySixteenBitsFromTheFileThroughTheDocumentToTheScreenAndBack)
{
    const std::string source = folder.Write("columns.ppm", ColumnsPpm());
    for (const char* subtype : {"RGB555", "RGB565"}) {
        SCOPED_TRACE(subtype);
        const std::string path = (folder / (std::string(subtype) + ".bmp")).string();
        ASSERT_EQ(std::system(("/usr/bin/convert-im6.q16 '" + source + "' -define bmp:subtype=" + subtype + " '" +
                               path + "'")
                                  .c_str()),
                  0)
            << "imagemagick-6.q16 is needed";
        const Bmp16 file{ReadPictureBytes(path)};
        ASSERT_EQ(Le(file.bytes, 28, 2), 16u);

        EBitmap* picture = Import(path);
        ASSERT_TRUE(picture);
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        ASSERT_EQ(bitmap.bitsPerPixel, 16);
        ASSERT_EQ(bitmap.width, 8);
        std::array<uint32_t, 4> expected{};
        for (int column = 0; column < 4; ++column) {
            const auto levels = file.Levels(column * 2, 1);
            expected[column] = MakeColor(uint8_t(HeldAt5(levels[0].first, levels[0].second)),
                                         uint8_t(HeldAt5(levels[1].first, levels[1].second)),
                                         uint8_t(HeldAt5(levels[2].first, levels[2].second)));
            EXPECT_EQ(bitmap.GetPixelColor(column * 2 + 1, 1), expected[column]) << "column " << column;
        }

        // Through the document's file.
        const std::string documentPath = (folder / (std::string(subtype) + ".cqx")).string();
        ASSERT_TRUE(doc.OnSaveDocument(documentPath));
        SDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(documentPath));
        ASSERT_FALSE(reopened.elements.empty());
        auto* back = dynamic_cast<EBitmap*>(reopened.elements.back().get());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->m_imageData->bitmap.bitsPerPixel, 16);
        EXPECT_EQ(back->m_imageData->bitmap.data, bitmap.data);

        // On the screen, each column shows its held colour.
        SView shown{&reopened};
        const IRect bounds = back->GetBoundRect(false);
        shown.SetClientSize(1000, 1000);
        shown.firstShowPending = 0;
        shown.scaleX = shown.scaleY = std::abs(bounds.right - bounds.left) / 400.0;
        shown.originX = std::min(bounds.left, bounds.right) - static_cast<int32_t>(50 * shown.scaleX);
        shown.originY = std::min(bounds.top, bounds.bottom) - static_cast<int32_t>(50 * shown.scaleY);
        auto dc = plat::gdi::DC::CreateRaster(1000, 1000, MakeColor(128, 128, 128));
        shown.OnPrepareDC(*dc);
        shown.OnDraw(*dc);
        const IRect client = shown.DocRectToClient(back->GetBoundRect(false));
        const int left = std::min(client.left, client.right), width = std::abs(client.right - client.left);
        const int middleY = (client.top + client.bottom) / 2;
        ASSERT_NEAR(width, 400, 2);
        for (int column = 0; column < 4; ++column) {
            const QRgb pixel = dc->impl().image->pixel(left + (column * 2 + 1) * width / 8, middleY);
            EXPECT_EQ(MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), expected[column]) << "column " << column;
        }

        // Out as a 16-bit BMP file: a 5-5-5 file gives back its own words, a 5-6-5 one the
        // nearest 5-5-5 words.
        const std::string saved = (folder / (std::string(subtype) + "-saved.bmp")).string();
        ASSERT_EQ(imaging::SaveFile(saved, back->m_imageData->bitmap, imaging::format::Bmp, 0, 0),
                  imaging::status::Success);
        const Bmp16 out{ReadPictureBytes(saved)};
        ASSERT_EQ(Le(out.bytes, 28, 2), 16u);
        EXPECT_EQ(Le(out.bytes, 30, 4), 0u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) {
                const auto levels = out.Levels(x, y);
                const uint32_t colour = MakeColor(uint8_t(HeldAt5(levels[0].first, 5)),
                                                  uint8_t(HeldAt5(levels[1].first, 5)),
                                                  uint8_t(HeldAt5(levels[2].first, 5)));
                EXPECT_EQ(colour, expected[x / 2]) << x << ", " << y;
                if (std::string(subtype) == "RGB555") {
                    EXPECT_EQ(out.WordAt(x, y), file.WordAt(x, y) & 0x7FFF) << x << ", " << y;
                }
            }
    }
}

// PNG and TIFF pictures of 16 bits a channel come in at 24 bits: each channel v of 0 to 65535
// becomes its nearest 8-bit level, v / 257 rounded.
TEST_F(SixteenBitPictures, PicturesOfSixteenBitsAChannelComeInAtTwentyFourBits)
{
    const std::array<std::array<int, 3>, 2> deep = {{{257 * 200 + 100, 257 * 3 + 5, 65535}, {0, 257 * 128 - 100, 1000}}};
    std::string ppm = "P6\n2 1\n65535\n";
    for (const auto& pixel : deep)
        for (int v : pixel)
            ppm += std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    const std::string source = folder.Write("deep.ppm", ppm);
    for (const char* extension : {".png", ".tif"}) {
        SCOPED_TRACE(extension);
        const std::string path = (folder / (std::string("deep") + extension)).string();
        ASSERT_EQ(std::system(("gm convert '" + source + "' -depth 16 '" + path + "'").c_str()), 0);
        if (std::string(extension) == ".png") {
            ASSERT_EQ(std::system(("pngcheck -v '" + path + "' | grep -q '48-bit RGB'").c_str()), 0)
                << "GraphicsMagick did not write 16 bits a channel";
        }
        EBitmap* picture = Import(path);
        ASSERT_TRUE(picture);
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(bitmap.bitsPerPixel, 24);
        for (int x = 0; x < 2; ++x) {
            const auto level = [&](int c) { return uint8_t((deep[x][c] + 128) / 257); };
            EXPECT_EQ(bitmap.GetPixelColor(x, 0), MakeColor(level(0), level(1), level(2))) << x;
        }
    }
}

} // namespace
