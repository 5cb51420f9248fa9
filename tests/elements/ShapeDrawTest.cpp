// The drawing services every shape draws through: pens and brushes for the screen and for
// printing, the antialiased outline, lines clipped to a rectangle and the node markers.

#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "elements/EShape.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::gdi::pen::Geometric;

// A view of 200 by 200 pixels at 10 document units per pixel.
class ShapeDrawing : public ::testing::Test {
protected:
    // With this scale a document point (500, 1010) lands on pixel (50, 100): x is divided by 10,
    // and y runs upwards in the document, so it becomes 201 - 1010 / 10. The pixel positions
    // expected by the marker tests depend on these numbers.
    void SetUp() override
    {
        view.SetClientSize(200, 200);
        view.scaleX = view.scaleY = 10.0;
    }

    FixedViewMapping view;

private:
    // Tests change shared settings such as WireFrameMode and pointTolerance through
    // EditSettings(). GoogleTest builds a new fixture for each test, so this member lives exactly
    // as long as one test.
    ScopedSettings settings_;
};

// Solid and inside-frame pens are divided by the scale and rounded, with one pixel as the minimum:
// 15 / 10 = 1.5 gives 2, and 0 gives 1. A dashed pen stays at one pixel even with a width of 1000,
// and the unknown style 7 becomes a null pen.
TEST_F(ShapeDrawing, ScreenPenWidthFollowsTheZoomOnlyForSolidPens)
{
    const struct {
        uint32_t style;
        int32_t width;
        int32_t expectedWidth;
        uint32_t expectedStyle;
    } cases[] = {
        {plat::gdi::pen::Solid, 0, 1, plat::gdi::pen::Solid},
        {plat::gdi::pen::Solid, 15, 2, plat::gdi::pen::Solid},
        {plat::gdi::pen::Solid, 100, 10, plat::gdi::pen::Solid},
        {plat::gdi::pen::InsideFrame, 100, 10, plat::gdi::pen::InsideFrame},
        {plat::gdi::pen::Dash, 1000, 1, plat::gdi::pen::Dash},
        {7, 100, 1, plat::gdi::pen::Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EShape shape;
        shape.m_pen = {c.style, c.width, 0, 0x123456};
        shape.m_lineCap = 0x200;
        shape.m_lineJoin = 0x1000;
        plat::gdi::RecordingDC dc;
        shape.SelectPenBrush(&view, &dc, 1);
        const plat::gdi::PenRecord pen = dc.GetPen();
        EXPECT_EQ(pen.width, c.expectedWidth);
        // Cap, join and the geometric flag are combined with the style in one value, so a
        // comparison with the bare style would fail. The flags are added for the null pen as well.
        EXPECT_EQ(pen.style, c.expectedStyle | 0x200u | 0x1000u | Geometric);
        EXPECT_EQ(pen.color, 0x123456u);
    }
}

TEST_F(ShapeDrawing, OutlineViewModeDrawsAThinDraftOutlineWithoutFill)
{
    EShape shape;
    // At this zoom a width of 500 would be 50 pixels, so a result of 1 shows that the mode
    // overrides the shape's pen. The colour then depends on the selector alone, not on the shape.
    shape.m_pen = {plat::gdi::pen::Solid, 500, 0, 0x00FF00};
    shape.m_brush = {plat::gdi::brush::Solid, 0x0000FF, 0};
    EditSettings().WireFrameMode = true;
    for (const auto& [selector, colour] : {std::pair{1, 0x800000u}, std::pair{0, 0x80u}}) {
        plat::gdi::RecordingDC dc;
        shape.SelectPenBrush(&view, &dc, selector);
        EXPECT_EQ(dc.GetPen().width, 1);
        EXPECT_EQ(dc.GetPen().color, colour);
        EXPECT_EQ(dc.GetBrush().style, plat::gdi::brush::Null);
    }
    // The null brush is selected into the device only. The shape keeps its own brush, so leaving
    // the mode brings the fill back.
    EXPECT_EQ(shape.m_brush.style, plat::gdi::brush::Solid);
}

TEST_F(ShapeDrawing, OpenPathWithoutPenStaysVisible)
{
    EPath path;
    path.m_kinds = {PathMoveTo, PathLineTo};
    path.m_points = {{0, 0}, {1000, 1000}};
    // The path has to be open for this case. Its null pen would otherwise leave nothing to see, so
    // a one pixel pen of colour 0 replaces it, and the stored width of 300 and colour 0xFF are
    // ignored.
    path.m_closed = 0;
    path.m_pen = {plat::gdi::pen::Null, 300, 0, 0xFF};
    plat::gdi::RecordingDC dc;
    path.SelectPenBrush(&view, &dc, 1);
    EXPECT_EQ(dc.GetPen(), (plat::gdi::PenRecord{Geometric, 1, 0, 0}));
}

// Unlike the outline mode, the mask is written into the shape itself: SelectPenBrush overwrites
// m_pen and m_brush. The former hatch and colours can't be recovered from the shape after its
// first drawing.
TEST_F(ShapeDrawing, WhiteMaskBecomesAWhiteFillWithoutOutlineForGood)
{
    EShape shape;
    shape.m_whiteMask = 1;
    shape.m_pen = {plat::gdi::pen::Solid, 40, 0, 0x123};
    shape.m_brush = {plat::gdi::brush::Hatched, 0x456, 2};
    plat::gdi::RecordingDC dc;
    shape.SelectPenBrush(&view, &dc, 1);
    // The style also holds cap, join and geometric bits, so it is masked before it is compared.
    EXPECT_EQ(dc.GetPen().style & plat::gdi::pen::StyleMask, plat::gdi::pen::Null);
    EXPECT_EQ(dc.GetBrush().style, plat::gdi::brush::Solid);
    EXPECT_EQ(dc.GetBrush().color, 0xFFFFFFu);
    EXPECT_EQ(shape.m_pen.style, plat::gdi::pen::Null);
    EXPECT_EQ(shape.m_pen.color, 0xFFFFFFu);
    EXPECT_EQ(shape.m_brush.style, plat::gdi::brush::Solid);
}

TEST_F(ShapeDrawing, ReleaseGivesTheDeviceItsPenAndBrushBack)
{
    EShape shape;
    shape.m_pen = {plat::gdi::pen::Solid, 100, 0, 0xFF};
    plat::gdi::RecordingDC dc;
    // The records are taken before SelectPenBrush, because afterwards the device holds the shape's
    // pen and brush. ReleasePenBrush must follow on the same device to put these back.
    const plat::gdi::PenRecord pen = dc.GetPen();
    const plat::gdi::BrushRecord brush = dc.GetBrush();
    shape.SelectPenBrush(&view, &dc, 1);
    shape.ReleasePenBrush(&dc);
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush(), brush);
}

// At a print scale of 10000 a solid pen gets a tenth of its width: 100 becomes 10, 15 becomes 2
// and 5 still gives one pixel. A dotted pen prints one pixel wide in colour 0, whatever its own
// width and colour are.
TEST_F(ShapeDrawing, PrintingPenWidthFollowsThePrintScale)
{
    const struct {
        uint32_t style;
        int32_t width;
        double printScale;
        int32_t expectedWidth;
        uint32_t expectedColour;
    } cases[] = {
        {plat::gdi::pen::Solid, 100, 10000.0, 10, 0xABCDEF},
        {plat::gdi::pen::Solid, 15, 10000.0, 2, 0xABCDEF},
        {plat::gdi::pen::Solid, 5, 10000.0, 1, 0xABCDEF},
        {plat::gdi::pen::Dot, 100, 10000.0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EShape shape;
        shape.m_pen = {c.style, c.width, 0, 0xABCDEF};
        plat::gdi::RecordingDC dc;
        shape.CreatePenBrush(&dc, c.printScale);
        EXPECT_EQ(dc.GetPen().width, c.expectedWidth);
        EXPECT_EQ(dc.GetPen().color, c.expectedColour);
    }
}

TEST_F(ShapeDrawing, ZeroWidthOutlineDrawsAtLeastOnePixelAntialiased)
{
    EShape shape;
    shape.m_closed = 0;
    shape.m_pen = {plat::gdi::pen::Solid, 0, 0, 0};
    auto dc = plat::gdi::DC::CreateRaster(200, 200);
    plat::gdi::Graphics graphics(*dc);
    plat::gdi::GraphicsPath path;
    path.AddLine(100.0f, 1000.0f, 1900.0f, 1000.0f);
    // This is the mapping of the view written as a matrix, so the line at document y 1000 falls on
    // pixel row 201 - 100 = 101.
    const plat::gdi::Matrix toClient(0.1f, 0.0f, 0.0f, -0.1f, 0.0f, 201.0f);
    shape.DrawAntialiased(&view, dc.get(), 1, graphics, path, nullptr, toClient);
    int dark = 0;
    // Column 100 lies well inside the line, which runs from pixel 10 to 190. Antialiasing may
    // spread the line over neighbouring rows, so the test counts dark pixels around row 101 and
    // accepts one to three instead of naming a row.
    for (int y = 95; y <= 105; ++y)
        if (plat::gdi::RedOf(dc->GetPixel(100, y)) < 160)
            ++dark;
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 3);
}

TEST(ShapeClip, SegmentAgainstRectangle)
{
    const IRect rect{0, 0, 100, 100};
    const struct {
        IPoint a, b;
        // 0 means that no part lies inside and both points stay untouched, 1 that the segment is
        // wholly inside, 2 that one end was moved and 3 that both were. The value 2 does not tell
        // which end moved: the table has a case for each.
        int32_t result;
        // The right and bottom edges count as inside, so a clipped end can have the coordinate
        // 100. The last case follows the line x + y = 10, whose exact crossing with the top edge
        // is x = 10, while the integer result is 9.
        IPoint clippedA, clippedB;
    } cases[] = {
        {{10, 10}, {90, 50}, 1, {10, 10}, {90, 50}},     {{-50, 20}, {-10, 80}, 0, {-50, 20}, {-10, 80}},
        {{-50, 50}, {150, 50}, 3, {0, 50}, {100, 50}},   {{150, 50}, {-50, 50}, 3, {100, 50}, {0, 50}},
        {{50, 50}, {50, -50}, 2, {50, 50}, {50, 0}},     {{50, 150}, {50, 50}, 2, {50, 100}, {50, 50}},
        {{-50, 10}, {10, -50}, 0, {-50, 10}, {10, -50}}, {{-50, 60}, {60, -50}, 3, {0, 10}, {9, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y);
        // ClipSegmentToRect changes its points in place, so it works on copies and the table keeps
        // the input for the trace.
        IPoint a = c.a, b = c.b;
        EXPECT_EQ(EShape::ClipSegmentToRect(rect, a, b), c.result);
        EXPECT_EQ(a, c.clippedA);
        EXPECT_EQ(b, c.clippedB);
    }
}

// A segment whose ends both fit in 16 bits is drawn as it is. One that touches 100000 is clipped
// to the rectangle and followed by a MoveTo to its true end, from which the next segment goes on.
// On the way back the line meets x = 200 at y = 19.99, which is cut to 19.
TEST_F(ShapeDrawing, PolylineCutOnlyWherePointsLeaveTheShortRange)
{
    EShape shape;
    plat::gdi::RecordingDC dc;
    shape.DrawPolylineClipped({{10, 10}, {100, 10}, {100000, 10}, {100, 20}}, &dc, IRect{0, 0, 200, 200});
    EXPECT_EQ(dc.CallTexts(),
              (std::vector<std::string>{"MoveTo(10,10)", "LineTo(100,10)", "MoveTo(100,10)", "LineTo(200,10)",
                                        "MoveTo(100000,10)", "MoveTo(200,19)", "LineTo(100,20)",
                                        "MoveTo(100,20)"}));
}

// The points are already in pixels, since (50, 50) comes out unscaled, and the second list gives
// the number of points in each run. A run of one point yields no LineTo, so two lines remain from
// three runs.
TEST_F(ShapeDrawing, PolyPolylineDrawsOnlyWithinTheClientArea)
{
    EShape shape;
    plat::gdi::RecordingDC dc;
    // A run starting left of the window, a run of one point, and a run wholly inside.
    shape.DrawPolyPolylineClipped(&view, &dc, {{-50, 50}, {50, 50}, {7, 7}, {20, 20}, {30, 40}}, {2, 1, 2});
    const auto lines = dc.CallsNamed("LineTo");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].arguments, "50,50");
    // The first run starts at x = -50 and is cut at the left edge of the client area.
    EXPECT_EQ(dc.CallsNamed("MoveTo")[0].arguments.substr(0, 2), "0,");
    EXPECT_EQ(lines[1].arguments, "30,40");
}

TEST_F(ShapeDrawing, NodeMarkerSizeFollowsTheMoveTolerance)
{
    EShape shape;
    // The tolerance sets the half width of the square: 10 gives 5 pixels, while 5 and 3 both give
    // 2. With 10 the square around pixel (50, 100) is therefore 45,95,55,105.
    for (const auto& [tolerance, half] : {std::pair{10, 5}, std::pair{3, 2}, std::pair{5, 2}}) {
        SCOPED_TRACE(tolerance);
        EditSettings().pointTolerance = static_cast<uint8_t>(tolerance);
        plat::gdi::RecordingDC dc;
        shape.DrawNodeMarker(&view, &dc, {500, 1010});
        const auto squares = dc.CallsNamed("Rectangle");
        ASSERT_EQ(squares.size(), 1u);
        EXPECT_EQ(squares[0].arguments, std::to_string(50 - half) + "," + std::to_string(100 - half) + "," +
                                            std::to_string(50 + half) + "," + std::to_string(100 + half));
        // The marker must leave the device in the normal drawing mode, or whatever is drawn next
        // would come out in the marker's mode.
        EXPECT_EQ(dc.GetROP2(), plat::gdi::rop::CopyPen);
    }
}

// The markers are erased by drawing them a second time at the same place, so the drawing mode has
// to be its own inverse on any background. Whoever shows a marker must repeat the call with the
// same point and tolerance to remove it.
TEST_F(ShapeDrawing, NodeMarkersDrawnTwiceLeaveNoTrace)
{
    EShape shape;
    auto dc = plat::gdi::DC::CreateRaster(200, 200, plat::gdi::MakeColor(200, 120, 40));
    shape.DrawNodeMarker(&view, dc.get(), {500, 1010});
    shape.DrawNodeMarkerRound(&view, dc.get(), {800, 1010});
    // This checks that the first pass left something visible. Without it the comparison below
    // would also pass if nothing were ever drawn.
    EXPECT_NE(dc->GetPixel(48, 100), plat::gdi::MakeColor(200, 120, 40));
    shape.DrawNodeMarker(&view, dc.get(), {500, 1010});
    shape.DrawNodeMarkerRound(&view, dc.get(), {800, 1010});
    // The area covers both markers, whose centres are at x = 50 and x = 80 on row 100.
    for (int y = 95; y < 106; ++y)
        for (int x = 40; x < 90; ++x)
            ASSERT_EQ(dc->GetPixel(x, y), plat::gdi::MakeColor(200, 120, 40)) << x << "," << y;
}

TEST_F(ShapeDrawing, RoundMarkerBeyondTheCoordinateLimitIsNotDrawn)
{
    EShape shape;
    // The limit applies to pixels, not document units: 50000 / 10 = 5000 exceeds it, and 5000 / 10
    // = 500 does not. The second marker is drawn although it lies outside the 200 pixel client
    // area.
    view.coordinateLimit = 1000.0;
    plat::gdi::RecordingDC dc;
    shape.DrawNodeMarkerRound(&view, &dc, {50000, 1010});
    EXPECT_TRUE(dc.CallsNamed("Ellipse").empty());
    shape.DrawNodeMarkerRound(&view, &dc, {5000, 1010});
    EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 1u);
}

} // namespace
