// The picture element written as a PNG file: colours as seen, the alpha plane when it fits,
// the text chunks, and the refusals that leave no file or keep the earlier one.

#include "elements/RecordCodes.h"

#include "elements/EBitmap.h"
#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// Saves a small picture as PNG files and reads them back with Qt, independently of the element's
// own code. SetUp fills the element's bitmap with a known colour for each pixel, and Colour gives
// the same values again for the comparison. Plane makes the extra images that a request can carry,
// either to be accepted or to provoke a refusal.
class BitmapPng : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("calquerix-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A 5 x 3 picture, each pixel its own colour.
        EXPECT_EQ(imaging::CreateBitmap(element.m_imageData->bitmap, 5, 3, 24), imaging::status::Success);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                element.m_imageData->bitmap.SetPixelColor(x, y, Colour(x, y));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Each channel stays within a byte for 5 x 3 pixels: red ends at 170, green at 145, and blue
    // falls from 200 to 80. All three differ, so swapped channels would show.
    static plat::gdi::Color Colour(int x, int y) { return MakeColor(40 * x + 10, 70 * y + 5, 200 - 30 * x); }

    imaging::Bitmap Plane(int width, int height, int bits)
    {
        imaging::Bitmap plane;
        // Only 8-bit planes are filled, with 50 * x + y. For other depths the callers need just
        // the format, not the content.
        EXPECT_EQ(imaging::CreateBitmap(plane, width, height, bits), imaging::status::Success);
        for (int y = 0; y < height && bits == 8; ++y)
            for (int x = 0; x < width; ++x)
                plane.Row(y)[x] = static_cast<uint8_t>(50 * x + y);
        return plane;
    }

    std::filesystem::path folder;
    EBitmap element;
    ScopedRecordCodes codes_;
};

TEST_F(BitmapPng, OwnPictureKeepsItsColoursAndTextsGoInOrder)
{
    // The Software text is made from this code: 105 appears as 10.50.
    EditRecordCodes().SaveAsCode = 105;
    EBitmap::PngExport request;
    request.fileName = (folder / "a.png").string();
    request.texts[0] = "Titre";
    request.texts[2] = "Une description";
    EXPECT_EQ(element.SavePng(request), 1);
    QImage read(QString::fromStdString(request.fileName));
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read.size(), QSize(5, 3));
    EXPECT_FALSE(read.hasAlphaChannel());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const plat::gdi::Color c = Colour(x, y);
            EXPECT_EQ(read.pixel(x, y),
                      qRgb(plat::gdi::RedOf(c), plat::gdi::GreenOf(c), plat::gdi::BlueOf(c)))
                << x << "," << y;
        }
    EXPECT_EQ(read.text("Title"), "Titre");
    EXPECT_EQ(read.text("Description"), "Une description");
    EXPECT_EQ(read.text("Software"), "Calquerix ver: 10.50");
    // Empty texts give no chunk.
    QStringList keys = read.textKeys();
    // Sorting takes the order in which Qt lists the keys out of the comparison. What counts is
    // that these three are there and no fourth.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Description", "Software", "Title"}));
}

TEST_F(BitmapPng, AlphaPlaneIsWrittenOnlyWhenItFitsThePicture)
{
    struct Case {
        int width, height;
        bool alphaKept;
    };
    for (const Case c : {Case{5, 3, true}, Case{4, 3, false}, Case{5, 2, false}}) {
        SCOPED_TRACE(c.width * 10 + c.height);
        const imaging::Bitmap alpha = Plane(c.width, c.height, 8);
        EBitmap::PngExport request;
        request.fileName = (folder / "alpha.png").string();
        request.alpha = 1;
        request.alphaImage = &alpha;
        // A plane of the wrong size is not an error: the call still returns 1 and the file is
        // written without alpha.
        EXPECT_EQ(element.SavePng(request), 1);
        QImage read(QString::fromStdString(request.fileName));
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.hasAlphaChannel(), c.alphaKept);
        if (c.alphaKept) {
            // Pixel (3, 2) of the plane holds 50 * 3 + 2 = 152. It lies off the diagonal, so
            // swapped coordinates would give another value.
            EXPECT_EQ(qAlpha(read.pixel(3, 2)), 152);
        }
    }
}

TEST_F(BitmapPng, RefusalsThrowTheirTextAndLeaveTheEarlierFile)
{
    const std::filesystem::path target = folder / "garde.png";
    std::ofstream(target) << "earlier";
    // Both planes have the picture's own 5 x 3 size, so their depth is the only reason for a
    // refusal.
    imaging::Bitmap grey = Plane(5, 3, 8);
    imaging::Bitmap wrongAlpha = Plane(5, 3, 24);
    struct Case {
        const imaging::Bitmap* image;
        const imaging::Bitmap* alpha;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {&grey, nullptr, target.string(), "L'image doit etre a 24 bits"},
        {nullptr, &wrongAlpha, target.string(), "L'image pour alpha doit etre 8 bits"},
        // A folder that does not exist: the file cannot be made, and that is told.
        {nullptr, nullptr, (folder / "absent" / "x.png").string(), "Impossible de créer le fichier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EBitmap::PngExport request;
        request.fileName = c.path;
        request.image = c.image;
        // The alpha flag is raised only together with a plane. The two cases without one thus test
        // the image and the path alone.
        request.alpha = c.alpha ? 1 : 0;
        request.alphaImage = c.alpha;
        try {
            element.SavePng(request);
            ADD_FAILURE() << "no refusal";
        } catch (const plat::Exception& error) {
            // rfind with position 0 matches only at the start, so the message may go on with
            // further detail.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
        // The earlier file is read again after each refusal, so a save that emptied it before
        // failing would be caught.
        std::ifstream in(target);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "earlier");
    }
}

} // namespace
