// How the ellipse draws: on the raster backend against its own point list, through the
// device's primitives on a recording context, its construction marks, in print and into
// imaging-kit bitmaps.

#include "elements/ViewMapping.h"

#include "elements/EEllipse.h"
#include "elements/SGradient.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Region.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ModelSettings.h"
#include "support/FixedViewMapping.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A view of 400 by 400 pixels at 10 document units per pixel.
class EllipseDrawing : public ::testing::Test {
protected:
    // One pixel covers 10 units, and page y grows upwards while client y grows downwards. Page x
    // 2000 falls on client x 200, page y 0 on client y 401 and page y 1000 on 301; the pixel
    // positions expected in the tests follow from this.
    void SetUp() override
    {
        view.SetClientSize(400, 400);
        view.scaleX = view.scaleY = 10.0;
    }

    // The null pen leaves the fill as the only source of colour, so a pixel is red inside and
    // background outside, apart from the blended edge.
    static std::unique_ptr<EEllipse> Filled(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        auto e = std::make_unique<EEllipse>(left, top, right, bottom);
        e->m_pen = {plat::gdi::pen::Null, 0, 0, 0};
        e->m_brush = {plat::gdi::brush::Solid, Red, 0};
        return e;
    }

    FixedViewMapping view;
    const IRect clip{0, 0, 400, 400};

private:
    // Keeps a change to the program settings, such as wire-frame mode, from reaching the next
    // test.
    ScopedSettings settings_;
};

// Whether the pixel lies at least `margin` pixels away from the edge of the area.
bool FarFromEdge(const plat::gdi::Region& area, int32_t x, int32_t y, int32_t margin)
{
    // The pixel's own side is the reference, and the whole square around it has to agree. A margin
    // of 2 looks at 25 pixels, and a single one on the other side is enough to reject.
    const bool inside = area.Contains(x, y);
    for (int32_t dy = -margin; dy <= margin; ++dy)
        for (int32_t dx = -margin; dx <= margin; ++dx)
            if (area.Contains(x + dx, y + dy) != inside)
                return false;
    return true;
}

TEST_F(EllipseDrawing, RasterDrawingMatchesThePointList)
{
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        auto e = Filled(200, 300, 3200, 2300);
        // The handles lie at the right and left ends of the horizontal axis, so the sector is half
        // of the ellipse.
        if (!whole)
            e->SetPiePoints(3200, 1300, 200, 1300);
        auto dc = plat::gdi::DC::CreateRaster(400, 400, White);
        e->Draw(&view, dc.get(), clip, plat::gdi::rop::CopyPen);

        // The same outline the element gives for the view becomes a region, which then serves as
        // the reference for the drawn pixels.
        const PointList outline = e->ViewOutline(&view, 20);
        const plat::gdi::Region area = plat::gdi::Region::FromPolygon(outline);
        int checked = 0;
        // The ellipse covers client x 20 to 320 and y 171 to 371, so the scan takes in background
        // on every side. Steps of 3 give 80 rows of 114 samples.
        for (int32_t y = 150; y < 390; y += 3) {
            for (int32_t x = 0; x < 340; x += 3) {
                // Pixels near the edge may be blended by antialiasing and are neither red nor
                // white, so they are left out.
                if (!FarFromEdge(area, x, y, 2))
                    continue;
                ++checked;
                ASSERT_EQ(dc->GetPixel(x, y), area.Contains(x, y) ? Red : White) << x << "," << y;
            }
        }
        // Guards against a test that passes because the edge filter skipped nearly everything.
        EXPECT_GT(checked, 2000);
    }
}

TEST_F(EllipseDrawing, SectorDirectionChoosesTheQuarters)
{
    for (int32_t direction : {1, 0}) {
        SCOPED_TRACE(direction);
        auto e = Filled(0, 0, 2000, 2000);
        // The start handle is at the right and the end handle at the top. Direction 1 runs between
        // them through the upper-right quarter, direction 0 through the other three.
        e->SetPiePoints(2000, 1000, 1000, 2000);
        e->m_direction = direction;
        auto dc = plat::gdi::DC::CreateRaster(400, 400, White);
        e->Draw(&view, dc.get(), clip, plat::gdi::rop::CopyPen);
        // Client pixels: the centre is (100, 301); upper right is up and to the right.
        const bool upperRightFilled = direction == 1;
        // Each probe is 40 pixels from the centre on both axes, about 57 in a straight line, and
        // so well inside the radius of 100.
        EXPECT_EQ(dc->GetPixel(140, 260), upperRightFilled ? Red : White);
        EXPECT_EQ(dc->GetPixel(60, 260), upperRightFilled ? White : Red);
        EXPECT_EQ(dc->GetPixel(60, 340), upperRightFilled ? White : Red);
        EXPECT_EQ(dc->GetPixel(140, 340), upperRightFilled ? White : Red);
    }
}

TEST_F(EllipseDrawing, RubberBandUsesTheDeviceEllipseAndPaintingIsAntialiased)
{
    auto e = Filled(0, 0, 2000, 1000);
    plat::gdi::RecordingDC rubber(400, 400);
    // The raster operation chooses the route: NotXorPen goes to the device's own ellipse, CopyPen
    // below to the antialiased path fill.
    e->Draw(&view, &rubber, clip, plat::gdi::rop::NotXorPen);
    ASSERT_EQ(rubber.CallsNamed("Ellipse").size(), 1u);
    EXPECT_EQ(rubber.CallsNamed("Ellipse")[0].arguments, "0,301,200,401");
    EXPECT_TRUE(rubber.CallsNamed("Graphics.FillPath").empty());

    plat::gdi::RecordingDC paint(400, 400);
    e->Draw(&view, &paint, clip, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(paint.CallsNamed("Ellipse").empty());
    EXPECT_EQ(paint.CallsNamed("Graphics.FillPath").size(), 1u);
}

TEST_F(EllipseDrawing, UnfilledSectorShowsArcAndRadii)
{
    auto e = Filled(0, 0, 2000, 2000);
    // With no brush and a solid pen only the outline is left to draw, which brings out the
    // separate line calls.
    e->m_brush.style = plat::gdi::brush::Null;
    e->m_pen = {plat::gdi::pen::Solid, 0, 0, 0};
    e->SetPiePoints(2000, 1000, 1000, 2000);
    plat::gdi::RecordingDC dc(400, 400);
    e->Draw(&view, &dc, clip, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(dc.CallsNamed("Pie").empty());
    const auto lines = dc.CallsNamed("LineTo");
    ASSERT_FALSE(lines.empty());
    // The outline ends with the radius from the centre back to the start handle.
    EXPECT_EQ(lines[lines.size() - 2].arguments, "100,301");
    EXPECT_EQ(lines.back().arguments, "200,301");

    // Two handles on the same point make a whole ellipse, which has no radii and is drawn as one
    // antialiased path.
    e->SetPiePoints(2000, 1000, 2000, 1000);
    plat::gdi::RecordingDC whole(400, 400);
    e->Draw(&view, &whole, clip, plat::gdi::rop::CopyPen);
    EXPECT_EQ(whole.CallsNamed("Graphics.DrawPath").size(), 1u);
}

TEST_F(EllipseDrawing, FarZoomDrawsTheClippedOutlineOnly)
{
    auto e = Filled(0, 0, 2000, 1000);
    // The ellipse reaches client x 200 and y 401, both beyond this limit, so drawing must fall
    // back to line segments in place of the device ellipse or a path.
    view.coordinateLimit = 150.0;
    plat::gdi::RecordingDC dc(400, 400);
    e->Draw(&view, &dc, clip, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(dc.CallsNamed("Ellipse").empty());
    EXPECT_TRUE(dc.CallsNamed("Graphics.FillPath").empty());
    EXPECT_FALSE(dc.CallsNamed("LineTo").empty());
}

TEST_F(EllipseDrawing, OutlineViewModeShowsNoFillAndNoGradient)
{
    auto e = Filled(0, 0, 2000, 1000);
    e->m_gradient = std::make_unique<SGradient>();
    e->m_gradientFlag = 1;
    // Set after the gradient is in place, so the test shows that this mode suppresses a gradient
    // that would otherwise count.
    EditSettings().WireFrameMode = true;
    plat::gdi::RecordingDC dc(400, 400);
    e->Draw(&view, &dc, clip, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(dc.CallsNamed("BeginPath").empty());
    EXPECT_TRUE(dc.CallsNamed("Graphics.FillPath").empty());
    EXPECT_FALSE(dc.CallsNamed("LineTo").empty());
    const auto brushes = dc.CallsNamed("SelectBrush");
    ASSERT_FALSE(brushes.empty());
    // Only the first seven characters are compared, which hold the brush style. Style 1 is the
    // null brush, although the element itself has a solid one.
    EXPECT_EQ(brushes[0].arguments.substr(0, 7), "brush 1");
}

TEST_F(EllipseDrawing, ConstructionMarksShowTheCentreAndTheHandles)
{
    view.showConstruction = true;
    auto e = Filled(0, 0, 2000, 1000);
    e->Select(true);
    plat::gdi::RecordingDC whole(400, 400);
    // A whole ellipse has its two handles on one point, so a single handle rectangle is drawn
    // beside the centre mark. The sector below shows two.
    e->DrawXorOutline(&view, &whole, plat::gdi::rop::CopyPen);
    EXPECT_EQ(whole.CallsNamed("Ellipse").size(), 1u);
    EXPECT_EQ(whole.CallsNamed("Rectangle").size(), 1u);

    e->SetPiePoints(2000, 500, 1000, 1000);
    plat::gdi::RecordingDC sector(400, 400);
    e->DrawXorOutline(&view, &sector, plat::gdi::rop::CopyPen);
    EXPECT_EQ(sector.CallsNamed("Rectangle").size(), 2u);

    view.showConstruction = false;
    plat::gdi::RecordingDC hidden(400, 400);
    e->DrawXorOutline(&view, &hidden, plat::gdi::rop::CopyPen);
    // With construction marks off the call must reach the device with nothing at all, not even a
    // pen selection.
    EXPECT_TRUE(hidden.Calls().empty());
}

TEST_F(EllipseDrawing, PrintsAtTheScaleGiven)
{
    auto e = Filled(0, 0, 2000, 1000);
    plat::gdi::RecordingDC whole(400, 400);
    // The scale divides: 2000 by 1000 units at 2.0 become 1000 by 500 on the device.
    e->Print(&whole, 2.0, IRect{});
    ASSERT_EQ(whole.CallsNamed("Ellipse").size(), 1u);
    EXPECT_EQ(whole.CallsNamed("Ellipse")[0].arguments, "0,0,1000,500");

    e->SetPiePoints(2000, 500, 1000, 1000);
    plat::gdi::RecordingDC sector(400, 400);
    e->Print(&sector, 2.0, IRect{});
    EXPECT_TRUE(sector.CallsNamed("Ellipse").empty());
    EXPECT_EQ(sector.CallsNamed("Polygon").size(), 1u);
}

TEST_F(EllipseDrawing, SilhouetteWithoutViewFillsTheBitmapLessItsMargins)
{
    auto e = Filled(0, 0, 2000, 1000);
    e->SetPiePoints(2000, 500, 1000, 1000);
    plat::imaging::Bitmap bitmap;
    const IRect rect{0, 0, 100, 50};
    // The null view makes the element fit itself to the rectangle, here 100 by 50 less a margin of
    // 5 on each side, which puts the centre near pixel 50, 25.
    ASSERT_TRUE(e->RenderToBitmap(bitmap, Red, rect, rect, 5, 5, 0, nullptr));
    ASSERT_TRUE(plat::imaging::IsAllocated(bitmap));
    EXPECT_EQ(bitmap.width, 100);
    // The upper-right quarter of the page lands in the top rows of a top-down bitmap.
    EXPECT_EQ(bitmap.GetPixelColor(70, 15), Red);
    // The probes left of the centre and below it belong to the other quarters, and the one at 2, 2
    // lies in the margin, so all three stay at 0.
    EXPECT_EQ(bitmap.GetPixelColor(30, 15), 0u);
    EXPECT_EQ(bitmap.GetPixelColor(70, 40), 0u);
    EXPECT_EQ(bitmap.GetPixelColor(2, 2), 0u);
}

TEST_F(EllipseDrawing, ThumbnailOfAnElementOutsideTheAreaDrawsNothing)
{
    auto e = Filled(0, 0, 2000, 1000);
    plat::imaging::Bitmap bitmap;
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 50, 50, 24), plat::imaging::status::Success);
    plat::imaging::FillBitmap(bitmap, White);
    // The area begins at 5000 while the ellipse ends at 2000, so the call reports false and must
    // leave the white bitmap as it was.
    EXPECT_FALSE(e->DrawThumbnail(1, bitmap, nullptr, IRect{5000, 5000, 9000, 9000}, 0, 0, 1, 0));
    EXPECT_EQ(bitmap.GetPixelColor(25, 25), White);

    // The area is now exactly the ellipse's own box, which puts the ellipse's centre in the middle
    // of the bitmap.
    EXPECT_TRUE(e->DrawThumbnail(1, bitmap, nullptr, IRect{0, 0, 2000, 1000}, 0, 0, 1, 0));
    EXPECT_EQ(bitmap.GetPixelColor(25, 25), Red);
}

TEST_F(EllipseDrawing, ExportCountsInTenthsOfAUnit)
{
    auto e = Filled(0, 0, 2000, 1000);
    plat::gdi::RecordingDC whole(400, 400);
    e->DrawForExport(&view, &whole, clip, plat::gdi::rop::CopyPen);
    // 2000 by 1000 units become 200 by 100, and y is not turned over as it is in the view.
    ASSERT_EQ(whole.CallsNamed("Ellipse").size(), 1u);
    EXPECT_EQ(whole.CallsNamed("Ellipse")[0].arguments, "0,0,200,100");

    // A clockwise sector goes to the device's counter-clockwise pie from its end handle.
    e->SetPiePoints(2000, 500, 1000, 1000);
    e->m_direction = 0;
    plat::gdi::RecordingDC sector(400, 400);
    e->DrawForExport(&view, &sector, clip, plat::gdi::rop::CopyPen);
    ASSERT_EQ(sector.CallsNamed("Pie").size(), 1u);
    // The box comes first, then the end handle 1000, 1000 as 100 100 and the start handle 2000,
    // 500 as 200 50. Swapping them is what keeps the same sector when the device runs the other
    // way round.
    EXPECT_EQ(sector.CallsNamed("Pie")[0].arguments, "0 0 200 100,100 100,200 50");
}

TEST_F(EllipseDrawing, DirectionMarkOnlyWhenTheViewShowsDirections)
{
    auto e = Filled(0, 0, 2000, 1000);
    plat::gdi::RecordingDC hidden(400, 400);
    e->DrawNodes(&view, &hidden);
    EXPECT_TRUE(hidden.Calls().empty());
    view.showPathDirections = true;
    plat::gdi::RecordingDC shown(400, 400);
    e->DrawNodes(&view, &shown);
    EXPECT_EQ(shown.CallsNamed("LineTo").size(), 2u);
}

TEST_F(EllipseDrawing, SmoothedThumbnailSoftensTheEdgeOnly)
{
    auto e = Filled(0, 0, 2000, 2000);
    plat::imaging::Bitmap bitmap;
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 60, 60, 24), plat::imaging::status::Success);
    plat::imaging::FillBitmap(bitmap, White);
    // The last argument turns on smoothing; the other thumbnail test passes 0. The area is 4000
    // units over 60 pixels, so the ellipse spans roughly pixels 15 to 45.
    ASSERT_TRUE(e->DrawThumbnail(1, bitmap, nullptr, IRect{-1000, -1000, 3000, 3000}, 0, 0, 1, 1));
    EXPECT_EQ(bitmap.GetPixelColor(30, 30), Red);
    EXPECT_EQ(bitmap.GetPixelColor(2, 2), White);
    int blended = 0;
    // The left half of the middle row crosses the edge once, near pixel 15, so a smoothed edge
    // must leave at least one mixed colour there.
    for (int32_t x = 0; x < 30; ++x) {
        const plat::gdi::Color c = bitmap.GetPixelColor(x, 30);
        if (c != Red && c != White)
            ++blended;
    }
    EXPECT_GT(blended, 0);
}

} // namespace
