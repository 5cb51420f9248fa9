// The full-screen picture window and the preview that steps through the selected pictures:
// where the picture lands, how far it scrolls, and what the region lets through.

#include "dialogs/CPreviewImage.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "imaging/window/CWndBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

// Any colour but black would do: the window's background reads as 0, so black could not tell
// picture from surround.
constexpr gdi::Color Picture = gdi::MakeColor(200, 40, 10);

imaging::Bitmap MakePicture(int32_t width, int32_t height, int32_t dpi = 96)
{
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
    auto dc = imaging::BitmapDC::Open(bitmap);
    dc->FillSolidRect({0, 0, width, height}, Picture);
    // The drawing context is closed before the bitmap is changed further and returned, so nothing
    // still refers to the local one.
    dc.reset();
    imaging::SetResolution(bitmap, dpi, dpi);
    return bitmap;
}

// What the window shows, painted as the screen would paint it.
std::unique_ptr<gdi::DC> Show(const CWndBitmap& window, int32_t width, int32_t height)
{
    auto dc = gdi::DC::CreateRaster(width, height);
    // Erasing comes first: it lays down the background that the picture is then painted over. In
    // the other order the picture would be lost.
    window.OnEraseBkgnd(*dc);
    window.OnPaint(*dc);
    return dc;
}

TEST(WndBitmap, SmallPictureIsCentredWithoutScrolling)
{
    const imaging::Bitmap picture = MakePicture(300, 200);
    CWndBitmap window(&picture, {0, 0, 300, 200}, {0, 0, 1024, 768}, nullptr, nullptr);
    EXPECT_FALSE(window.Scrolls());
    EXPECT_EQ(window.HorizontalRange(), 0);
    EXPECT_EQ(window.VerticalRange(), 0);
    // Centred by half the spare room on each axis: (1024 - 300) / 2 = 362 and (768 - 200) / 2 =
    // 284. Right and bottom, 662 and 484, are exclusive.
    EXPECT_EQ(window.PictureDestination(), (IRect{362, 284, 662, 484}));
    const auto dc = Show(window, 1024, 768);
    EXPECT_EQ(dc->GetPixel(362, 284), Picture);
    // The last pixel inside both exclusive edges; the next checks step one pixel outside to the
    // left, right and bottom.
    EXPECT_EQ(dc->GetPixel(661, 483), Picture);
    EXPECT_EQ(dc->GetPixel(361, 284), 0u);
    EXPECT_EQ(dc->GetPixel(662, 483), 0u);
    EXPECT_EQ(dc->GetPixel(500, 484), 0u);
}

TEST(WndBitmap, WidePictureScrollsAndStaysInItsRange)
{
    const imaging::Bitmap picture = MakePicture(2000, 500);
    CWndBitmap window(&picture, {0, 0, 2000, 500}, {0, 0, 1024, 768}, nullptr, nullptr);
    // The range is what does not fit: 2000 - 1024 = 976. The height of 500 fits into 768, so there
    // is nothing to scroll vertically.
    EXPECT_EQ(window.HorizontalRange(), 976);
    EXPECT_EQ(window.VerticalRange(), 0);
    // A tenth of the range, 97.6, to the nearest whole number.
    EXPECT_EQ(window.HorizontalPage(), 98);
    // Scrolling pictures are drawn from their rectangle, not centred.
    EXPECT_EQ(window.PictureDestination(), (IRect{0, 0, 2000, 500}));

    struct Step {
        bool horizontal;
        int code;
        int position;
        double expected;
    };
    // The steps build on each other, so their order matters: a page down from 0 gives 98, a line
    // more 99, a thumb at 5000 is held to 976, and a page up from there gives 878. The vertical
    // steps stay at 0 because that range is empty.
    const Step steps[] = {
        {true, CWndBitmap::LineUp, 0, 0},          {true, CWndBitmap::PageDown, 0, 98},
        {true, CWndBitmap::LineDown, 0, 99},       {true, CWndBitmap::ThumbTrack, 5000, 976},
        {true, CWndBitmap::PageUp, 0, 878},        {true, CWndBitmap::Top, 10, 10},
        {false, CWndBitmap::ThumbPosition, 40, 0}, {false, CWndBitmap::Bottom, 40, 0},
    };
    for (const Step& s : steps) {
        s.horizontal ? window.OnHScroll(s.code, s.position) : window.OnVScroll(s.code, s.position);
        EXPECT_EQ(s.horizontal ? window.HorizontalPosition() : window.VerticalPosition(), s.expected)
            << s.code << " " << s.position;
    }
    // At the end of the range the picture's right edge meets the window's.
    window.OnHScroll(CWndBitmap::ThumbPosition, 976);
    // Scrolled by 976, the picture runs from -976 to 2000 - 976 = 1024.
    EXPECT_EQ(window.PictureDestination().right, 1024);
    const auto dc = Show(window, 1024, 768);
    // Row 499 is the picture's last; row 500 is already background, which shows the picture at the
    // top of the window and not centred in its height.
    EXPECT_EQ(dc->GetPixel(1023, 499), Picture);
    EXPECT_EQ(dc->GetPixel(1023, 500), 0u);
}

TEST(WndBitmap, PictureWithoutPixelsLeavesTheWindowBlack)
{
    imaging::Bitmap empty;
    CWndBitmap window(&empty, {0, 0, 300, 200}, {0, 0, 400, 300}, nullptr, nullptr);
    const auto dc = Show(window, 400, 300);
    EXPECT_EQ(dc->GetPixel(200, 150), 0u);
    // A later picture without pixels is ignored; one with pixels starts from the beginning.
    const imaging::Bitmap picture = MakePicture(800, 200);
    window.SetBitmap(&empty, {0, 0, 10, 10}, nullptr);
    // The window holds no picture rather than one without pixels, so painting has nothing to draw.
    EXPECT_EQ(window.Picture(), nullptr);
    // The rectangle's corners are given in reverse, yet its width still counts as 800: the range
    // becomes 800 - 400 = 400.
    window.SetBitmap(&picture, {800, 200, 0, 0}, nullptr);
    // The window keeps the address it was given and makes no copy, so a bitmap must live as long
    // as the window shows it.
    EXPECT_EQ(window.Picture(), &picture);
    EXPECT_EQ(window.HorizontalRange(), 400);
    EXPECT_EQ(window.HorizontalPosition(), 0.0);
}

TEST(WndBitmap, RegionClipsThePicture)
{
    // A 100 x 100 picture at 100 pixels per inch; the region covers its left half (document
    // units, one inch high).
    const imaging::Bitmap picture = MakePicture(100, 100, 100);
    EPicture region(0);
    auto half = std::make_unique<EPath>();
    half->m_kinds = {0, 1, 1, 1};
    half->m_points = {{0, 0}, {5000, 0}, {5000, 10000}, {0, 10000}};
    // The points were assigned directly, so the path's bounds are set by hand to match them before
    // the region is recalculated.
    half->SetBoundRect({0, 0, 5000, 10000});
    region.AddChildCopy(*half, nullptr);
    region.Recalc(1);
    CWndBitmap window(&picture, {0, 0, 100, 100}, {0, 0, 200, 200}, &region, nullptr);
    const auto dc = Show(window, 200, 200);
    // The picture is centred at 50 to 150, and 5000 units are half an inch, 50 pixels at this
    // resolution. The region therefore has to move with the picture and lets through x from 50 to
    // 100: 75 shows, while 125 lies on the picture but stays black.
    EXPECT_EQ(dc->GetPixel(75, 100), Picture);
    EXPECT_EQ(dc->GetPixel(125, 100), 0u);
}

TEST(PreviewImage, TabStepsThroughThePicturesAndBack)
{
    const imaging::Bitmap a = MakePicture(30, 20), b = MakePicture(40, 10), c = MakePicture(50, 60);
    CPreviewImage preview(&a, 0, 0, 0, 0, nullptr);
    preview.AddImage(&b, 0, 0, 80, 20, nullptr);
    preview.AddImage(&c, 0, 0, 0, 0, nullptr);
    // Four zeros stand for the picture's own size.
    EXPECT_EQ(preview.ImageRect(0), (IRect{0, 0, 30, 20}));
    // The second picture is 40 x 10 but was added with its own rectangle, which wins over its size
    // in pixels.
    EXPECT_EQ(preview.ImageRect(1), (IRect{0, 0, 80, 20}));
    preview.OnInitDialog();
    ASSERT_NE(preview.BitmapWindow(), nullptr);
    EXPECT_EQ(preview.BitmapWindow()->Picture(), &a);
    // The first picture is showing already, so three tabs lead through the other two and round to
    // the start.
    const imaging::Bitmap* expected[] = {&b, &c, &a};
    for (const imaging::Bitmap* next : expected) {
        EXPECT_TRUE(preview.PreTranslateKey(CPreviewImage::TabKey));
        EXPECT_EQ(preview.BitmapWindow()->Picture(), next);
    }
    // Other keys are not taken, which leaves them to normal handling.
    EXPECT_FALSE(preview.PreTranslateKey('A'));
    // Cancelling removes both the window and the list of pictures.
    preview.OnCancel();
    EXPECT_EQ(preview.BitmapWindow(), nullptr);
    EXPECT_EQ(preview.Count(), 0u);
}

TEST(PreviewImage, OnePictureIgnoresTab)
{
    const imaging::Bitmap a = MakePicture(30, 20);
    CPreviewImage preview(&a, 0, 0, 0, 0, nullptr);
    preview.OnInitDialog();
    // Tab still counts as handled with a single picture, although nothing changes.
    EXPECT_TRUE(preview.PreTranslateKey(CPreviewImage::TabKey));
    EXPECT_EQ(preview.Current(), 0);
    EXPECT_EQ(preview.BitmapWindow()->Picture(), &a);
}

} // namespace
