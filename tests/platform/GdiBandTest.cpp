// A band of a raster context paints the shared image inside its rows only, whatever clip it
// is given or restores, and starts from the context's own state.

#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace plat;
using namespace plat::gdi;

namespace {

constexpr Color Grey = 0x808080;
constexpr Color Red = 0x0000FF;

// The rows [from, to) of column x all have the colour.
bool ColumnIs(const DC& dc, int x, int from, int to, Color colour)
{
    for (int y = from; y < to; ++y)
        if (dc.GetPixel(x, y) != colour)
            return false;
    return true;
}

TEST(GdiBand, DrawsOnlyInsideItsRowsWhateverTheClip)
{
    auto dc = DC::CreateRaster(60, 100, Grey);
    auto band = dc->CreateBand(30, 50);
    ASSERT_NE(band, nullptr);

    // No clip, a clip larger than the band, a clip restored from before the band: all stay in.
    band->SelectClipRgn(nullptr);
    band->FillSolidRect(Rect{0, 0, 20, 100}, Red);
    const Region wide = Region::FromRect(20, 0, 40, 100);
    const int saved = band->SaveDC();
    band->SelectClipRgn(&wide);
    band->FillSolidRect(Rect{20, 0, 40, 100}, Red);
    band->RestoreDC(saved);
    Graphics graphics(*band);
    GraphicsPath path;
    path.AddRectangle(RectF{40, 0, 20, 100});
    graphics.FillPath(SolidBrush(0xFFFF0000), path);

    for (int x : {5, 25, 50}) {
        EXPECT_TRUE(ColumnIs(*dc, x, 0, 30, Grey)) << x;
        EXPECT_TRUE(ColumnIs(*dc, x, 30, 50, Red)) << x;
        EXPECT_TRUE(ColumnIs(*dc, x, 50, 100, Grey)) << x;
    }
}

TEST(GdiBand, StartsFromTheContextsStateAndKeepsItsClip)
{
    auto dc = DC::CreateRaster(60, 100, Grey);
    dc->SetViewportOrg(10, 0);
    dc->IntersectClipRect(0, 0, 30, 100); // device columns 10 to 40
    auto band = dc->CreateBand(0, 20);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->GetViewportOrg(), (Point{10, 0}));
    band->FillSolidRect(Rect{-10, 0, 50, 100}, Red);
    // Read back in device pixels, without the clip.
    dc->SelectClipRgn(nullptr);
    dc->SetViewportOrg(0, 0);
    EXPECT_TRUE(ColumnIs(*dc, 5, 0, 100, Grey));
    EXPECT_TRUE(ColumnIs(*dc, 20, 0, 20, Red));
    EXPECT_TRUE(ColumnIs(*dc, 20, 20, 100, Grey));
    EXPECT_TRUE(ColumnIs(*dc, 45, 0, 100, Grey));
    // A band outside the image is refused.
    EXPECT_EQ(dc->CreateBand(100, 120), nullptr);
}

TEST(GdiBand, BandsPaintAtTheSameTime)
{
    auto dc = DC::CreateRaster(200, 400, Grey);
    std::vector<std::unique_ptr<DC>> bands;
    for (int i = 0; i < 4; ++i)
        bands.push_back(dc->CreateBand(i * 100, (i + 1) * 100));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            Graphics graphics(*bands[static_cast<std::size_t>(i)]);
            graphics.SetAntialias(true);
            for (int k = 0; k < 50; ++k)
                graphics.FillEllipse(SolidBrush(0xFF000000u | (0x40u << (8 * (i % 3)))),
                                     RectF{0, 0, 200, 400});
        });
    for (auto& thread : threads)
        thread.join();
    // Each band in its own colour (blue, green, red, blue; colours read back as 0x00BBGGRR).
    EXPECT_EQ(dc->GetPixel(100, 50), 0x400000u);
    EXPECT_EQ(dc->GetPixel(100, 150), 0x4000u);
    EXPECT_EQ(dc->GetPixel(100, 250), 0x40u);
    EXPECT_EQ(dc->GetPixel(100, 350), 0x400000u);
}

} // namespace
