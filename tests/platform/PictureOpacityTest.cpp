// Pictures with an opacity for each pixel: painted into a picture or onto a printed page (a
// PDF file rendered by Ghostscript), what lies under them shows through as far as each pixel
// lets it; read as colours (by the record, by the fast pixel view, on the way to 24 bits)
// they are laid on white; a pixel given a colour becomes opaque, and a picture written back
// from its own colours keeps its opacities.

#include "platform/gdi/DC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/PixelView.h"

#include "support/NetpbmPictures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// Three bands of red, 20 pixels wide: wholly transparent, half opaque, opaque.
imaging::Bitmap RedBands()
{
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, 60, 20, 32, imaging::order::Bgra), imaging::status::Success);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            uint8_t* p = bitmap.Row(y) + 4 * x;
            p[2] = 255;
            p[3] = x < 20 ? 0 : x < 40 ? 128 : 255;
        }
    return bitmap;
}

// Red over grey 128 at the band's opacity.
struct Band {
    int x;
    uint8_t red, green, blue;
} const OverGrey[] = {{10, 128, 128, 128}, {30, 192, 64, 64}, {50, 255, 0, 0}};

TEST(PictureOpacity, PaintedIntoAPictureWhatLiesUnderShowsThrough)
{
    imaging::Bitmap target;
    ASSERT_EQ(imaging::CreateBitmap(target, 60, 20, 24), imaging::status::Success);
    imaging::FillBitmap(target, MakeColor(128, 128, 128));
    {
        const auto dc = imaging::BitmapDC::Open(target);
        ASSERT_TRUE(dc);
        ASSERT_EQ(imaging::Paint(*dc, RedBands(), nullptr, plat::Rect{0, 0, 60, 20}), imaging::status::Success);
    }
    for (const Band& band : OverGrey) {
        SCOPED_TRACE(band.x);
        const plat::gdi::Color colour = target.GetPixelColor(band.x, 10);
        EXPECT_NEAR(plat::gdi::RedOf(colour), band.red, 1);
        EXPECT_NEAR(plat::gdi::GreenOf(colour), band.green, 1);
        EXPECT_NEAR(plat::gdi::BlueOf(colour), band.blue, 1);
    }
}

TEST(PictureOpacity, PrintedOnAPageWhatLiesUnderShowsThrough)
{
    TestFolder folder{"picture-opacity"};
    const std::string pdf = (folder.Path() / "page.pdf").string();
    {
        auto dc = plat::gdi::PrinterDC::ForPdfFile(pdf, 100, 6.0, 2.0);
        ASSERT_TRUE(dc->StartDoc("Transparence"));
        ASSERT_TRUE(dc->StartPage());
        dc->SelectBrush(plat::gdi::BrushRecord{plat::gdi::brush::Solid, MakeColor(128, 128, 128), 0});
        dc->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Null, 0, 0, 0});
        dc->Rectangle(0, 0, 600, 200);
        ASSERT_EQ(imaging::Paint(*dc, RedBands(), nullptr, plat::Rect{0, 0, 600, 200}), imaging::status::Success);
        ASSERT_TRUE(dc->EndPage());
        ASSERT_TRUE(dc->EndDoc());
    }
    const std::string png = (folder.Path() / "page.png").string();
    ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile='" + png + "' '" + pdf +
                           "' > /dev/null 2>&1")
                              .c_str()),
              0)
        << "ghostscript is needed";
    const std::optional<NetpbmPicture> page = DecodeWithGraphicsMagick(png, png + ".pam");
    ASSERT_TRUE(page);
    for (const Band& band : OverGrey) {
        SCOPED_TRACE(band.x);
        uint8_t rgba[4];
        page->Rgba(band.x * 10, 100, rgba);
        EXPECT_NEAR(rgba[0], band.red, 3);
        EXPECT_NEAR(rgba[1], band.green, 3);
        EXPECT_NEAR(rgba[2], band.blue, 3);
    }
}

TEST(PictureOpacity, ColoursReadAreLaidOnWhite)
{
    const imaging::Bitmap bands = RedBands();
    const plat::gdi::Color onWhite[] = {MakeColor(255, 255, 255), MakeColor(255, 127, 127), MakeColor(255, 0, 0)};
    imaging::Bitmap wide = bands;
    ASSERT_EQ(imaging::ConvertTo24(wide), imaging::status::Success);
    const imaging::PixelView view(bands);
    const QImage image = imaging::ToQImage(bands);
    for (int band = 0; band < 3; ++band) {
        SCOPED_TRACE(band);
        const int x = 20 * band + 10;
        EXPECT_EQ(bands.GetPixelColor(x, 5), onWhite[band]);
        EXPECT_EQ(view.At(x, 5), onWhite[band]);
        EXPECT_EQ(wide.GetPixelColor(x, 5), onWhite[band]);
        const QRgb pixel = image.pixel(x, 5);
        EXPECT_EQ(MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), onWhite[band]);
    }

    // Written back from its own colours with one pixel of each band changed: the others keep
    // their opacities, the changed ones are opaque in their colour.
    imaging::Bitmap edited = bands;
    QImage changed = image;
    for (const int x : {10, 30, 50})
        changed.setPixel(x, 5, qRgb(0, 200, 0));
    ASSERT_TRUE(imaging::StoreQImage(changed, edited));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool painted = y == 5 && (x == 10 || x == 30 || x == 50);
            const uint8_t* p = edited.Row(y) + 4 * x;
            if (painted) {
                EXPECT_EQ(edited.GetPixelColor(x, y), MakeColor(0, 200, 0));
                EXPECT_EQ(p[3], 255);
            } else {
                EXPECT_EQ(std::vector<uint8_t>(p, p + 4), std::vector<uint8_t>(bands.Row(y) + 4 * x, bands.Row(y) + 4 * x + 4))
                    << x << "," << y;
            }
        }
    imaging::Bitmap set = bands;
    set.SetPixelColor(10, 5, MakeColor(1, 2, 3));
    EXPECT_EQ(set.Row(5)[4 * 10 + 3], 255);
    EXPECT_EQ(set.GetPixelColor(10, 5), MakeColor(1, 2, 3));
}

} // namespace
