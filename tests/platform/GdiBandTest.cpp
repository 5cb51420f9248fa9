// A band of a raster context paints the shared image inside its rows only, whatever clip it
// is given or restores, and starts from the context's own state.

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Region.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using namespace plat;
using namespace plat::gdi;

namespace {

constexpr Color Grey = 0x808080;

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

// Antialiased drawing of every kind of set-up, one after the other: hairlines and wide pens
// under several transforms (the same pen thin at one and wide at another), fills, the
// context's clip narrowed, replaced inside a saved level and given back, antialiasing off
// and on, a clip of the drawing's own and none again.
void DrawEveryKindOfSetUp(DC& dc)
{
    GraphicsPath star(FillMode::Alternate);
    const PointF points[] = {{10, 3}, {17, 19}, {2, 8}, {19, 8}, {4, 19}};
    star.AddPolygon(points);
    auto draw = [&](const Matrix& world, float width, bool antialias) {
        Graphics graphics(dc);
        graphics.SetTransform(world);
        graphics.SetAntialias(antialias);
        graphics.DrawPath(Pen(0xFF2050A0, width), star);
        graphics.FillPath(SolidBrush(0xC0E06010), star);
    };
    const Matrix shifts[] = {Matrix(3.1f, 0, 0, 2.7f, 1.3f, 2.6f), Matrix(0.9f, 0, 0, 1.1f, 60.4f, 3.2f),
                             Matrix(5.5f, 0, 0, 4.5f, 70.2f, 40.7f), Matrix(2.0f, 1.0f, -1.0f, 2.0f, 40, 90)};
    for (const Matrix& world : shifts)
        for (const float width : {0.2f, 1.0f, 2.5f})
            draw(world, width, true);
    dc.IntersectClipRect(5, 5, 150, 130);
    draw(shifts[0], 0.2f, true);
    draw(shifts[2], 1.0f, true);
    const int saved = dc.SaveDC();
    const Region other = Region::FromRect(40, 20, 120, 150);
    dc.SelectClipRgn(&other);
    draw(shifts[1], 0.2f, true);
    draw(shifts[3], 2.5f, true);
    dc.RestoreDC(saved);
    draw(shifts[2], 2.5f, true);
    draw(shifts[0], 1.0f, false);
    draw(shifts[2], 0.2f, true);
    {
        Graphics graphics(dc);
        graphics.SetAntialias(true);
        graphics.SetClip(GraphicsRegion(RectF{20, 20, 60, 50}));
        graphics.SetTransform(shifts[2]);
        graphics.DrawPath(Pen(0xFF000000, 0.5f), star);
        graphics.ResetClip();
        graphics.FillPath(SolidBrush(0xFF00A000), star);
    }
    draw(shifts[3], 0.2f, true);
}

QImage Pixels(const DC& dc)
{
    return ImageOf(dc)->copy();
}

// The context a paint on one thread draws through (a band over the whole image) and a band
// keep one painter for their antialiased drawing: the pixels are those of drawing after
// drawing with a painter of its own, with a clip from the start or without one.
TEST(GdiBand, AKeptPainterDrawsAsAPainterPerDrawing)
{
    for (const bool clipped : {false, true}) {
        auto plain = DC::CreateRaster(160, 160, Grey);
        auto shared = DC::CreateRaster(160, 160, Grey);
        if (clipped) {
            plain->IntersectClipRect(0, 0, 160, 160);
            shared->IntersectClipRect(0, 0, 160, 160);
        }
        DrawEveryKindOfSetUp(*plain);
        auto whole = shared->CreateBand(0, std::numeric_limits<int>::max());
        ASSERT_NE(whole, nullptr);
        DrawEveryKindOfSetUp(*whole);
        whole.reset();
        const QImage expected = Pixels(*plain);
        EXPECT_EQ(Pixels(*shared), expected) << "clipped " << clipped;
        // The drawing does show.
        EXPECT_NE(expected, Pixels(*DC::CreateRaster(160, 160, Grey)));
    }
    // The band of the top rows draws its rows of the same, under the clip of its rows.
    auto plain = DC::CreateRaster(160, 160, Grey);
    plain->IntersectClipRect(0, 0, 160, 80);
    DrawEveryKindOfSetUp(*plain);
    auto shared = DC::CreateRaster(160, 160, Grey);
    auto top = shared->CreateBand(0, 80);
    ASSERT_NE(top, nullptr);
    DrawEveryKindOfSetUp(*top);
    top.reset();
    EXPECT_EQ(Pixels(*shared).copy(0, 0, 160, 80), Pixels(*plain).copy(0, 0, 160, 80));
    EXPECT_EQ(Pixels(*shared).copy(0, 80, 160, 80), Pixels(*DC::CreateRaster(160, 160, Grey)).copy(0, 80, 160, 80));
}

} // namespace
