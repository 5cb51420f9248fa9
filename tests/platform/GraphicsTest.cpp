// Antialiased drawing: transforms, paths, pens, brushes, clipping and status.

#include "platform/gdi/Graphics.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <set>

using namespace plat;
using namespace plat::gdi;

namespace {

// An Argb for brushes and pens. GetPixel answers a Color, which has no alpha, so ink of this
// colour reads back as 0.
constexpr Argb OpaqueBlack = MakeArgb(255, 0, 0, 0);

// Counts distinct pixel values. Black on white without smoothing gives 2; blended edge pixels add
// more.
int CountColours(const DC& dc)
{
    std::set<uint32_t> colours;
    const QImage& image = *ImageOf(dc);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

} // namespace

TEST(GraphicsMatrix, ComposesInTheAskedOrder)
{
    Matrix m;
    m.Translate(10, 0);
    // A new step goes in front of the earlier ones by default: (1, 1) is scaled to (2, 2) and then
    // moved to (12, 2). With the last argument true it goes behind: (1, 1) is moved to (11, 1) and
    // then scaled to (22, 2).
    m.Scale(2, 2); // before the translation
    EXPECT_EQ(m.Map(PointF{1, 1}), (PointF{12, 2}));
    Matrix n;
    n.Translate(10, 0);
    n.Scale(2, 2, true); // after it
    EXPECT_EQ(n.Map(PointF{1, 1}), (PointF{22, 2}));
    Matrix r;
    r.Rotate(90);
    const PointF turned = r.Map(PointF{1, 0});
    EXPECT_NEAR(turned.x, 0.0f, 1e-6);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6) << "clockwise on a y-down device";
    // The determinant is 0, so every point lands on (1, 1) and there is no way back.
    Matrix singular(0, 0, 0, 0, 1, 1);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(singular.Invert(), Status::InvalidParameter);
    ASSERT_EQ(n.Invert(), Status::Ok);
    EXPECT_EQ(n.Map(PointF{22, 2}), (PointF{1, 1}));
}

TEST(GraphicsPathBuilding, FiguresArcsAndFillModes)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    // The joining line runs from (10, 0) to (10, 10). CloseFigure adds the left side, which makes
    // the square that is measured below.
    path.AddLine(10, 10, 0, 10); // joined to the figure by a line
    path.CloseFigure();
    EXPECT_TRUE(path.IsVisible(5, 5));
    RectF bounds;
    path.GetBounds(bounds);
    EXPECT_EQ(bounds, (RectF{0, 0, 10, 10}));

    GraphicsPath arc;
    // The circle has its centre at (10, 10), so the quarter runs from (20, 10) to (10, 20) and its
    // bounds are 10 to 20 both ways.
    arc.AddArc(0, 0, 20, 20, 0, 90); // from the right, clockwise on the device, to the bottom
    arc.GetBounds(bounds);
    EXPECT_NEAR(bounds.x, 10.0f, 1e-3);
    EXPECT_NEAR(bounds.y + bounds.height, 20.0f, 1e-3);
    EXPECT_NEAR(bounds.y, 10.0f, 1e-3);

    GraphicsPath ring(FillMode::Alternate);
    ring.AddEllipse(0, 0, 40, 40);
    // The centre lies in both ellipses: an even count, so a hole under Alternate, but filled under
    // Winding, as both run the same way round.
    ring.AddEllipse(10, 10, 20, 20);
    EXPECT_FALSE(ring.IsVisible(20, 20));
    ring.SetFillMode(FillMode::Winding);
    EXPECT_TRUE(ring.IsVisible(20, 20));

    // Joined cubics need a start point and three more for each curve, so 4, 7 and so on; three
    // points make none.
    const PointF three[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(path.AddBeziers(three), Status::InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), Status::InvalidParameter);
    EXPECT_EQ(path.AddArc(0, 0, 0, 10, 0, 90), Status::InvalidParameter);
}

TEST(GraphicsDrawing, WorldTransformMapsPathsToPixels)
{
    auto dc = DC::CreateRaster(100, 100, White);
    Graphics graphics(*dc);
    // Document-like units: y up, 10 units per pixel, origin at the bottom left.
    ASSERT_EQ(graphics.SetTransform(Matrix(0.1f, 0, 0, -0.1f, 0, 100)), Status::Ok);
    GraphicsPath path;
    // The y axis is turned over: 100 maps to 100 - 10 = 90 and 300 maps to 70, so the upper edge
    // in document units is the smaller row on the device.
    path.AddRectangle(RectF{100, 100, 300, 200}); // pixels x 10..40, y 70..90
    ASSERT_EQ(graphics.FillPath(SolidBrush(OpaqueBlack), path), Status::Ok);
    EXPECT_EQ(dc->GetPixel(11, 71), 0u);
    EXPECT_EQ(dc->GetPixel(39, 89), 0u);
    EXPECT_EQ(dc->GetPixel(11, 65), White);
    EXPECT_EQ(dc->GetPixel(45, 80), White);
    // A matrix of zeros cannot be inverted and is refused, so the transform set earlier must still
    // be there afterwards.
    EXPECT_EQ(graphics.SetTransform(Matrix(0, 0, 0, 0, 0, 0)), Status::InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Status::InvalidParameter);
    EXPECT_EQ(graphics.GetTransform(), Matrix(0.1f, 0, 0, -0.1f, 0, 100)) << "a failed call changes nothing";
}

TEST(GraphicsDrawing, AntialiasingSmoothsSlantedEdges)
{
    for (bool antialias : {false, true}) {
        auto dc = DC::CreateRaster(60, 60, White);
        Graphics graphics(*dc);
        graphics.SetAntialias(antialias);
        GraphicsPath path;
        const PointF triangle[] = {{5, 5}, {55, 20}, {20, 55}};
        path.AddPolygon(triangle);
        graphics.FillPath(SolidBrush(OpaqueBlack), path);
        // Smoothing must bring in greys between black and white. Without it each pixel is one or
        // the other, so the count is exactly 2.
        if (antialias)
            EXPECT_GT(CountColours(*dc), 2);
        else
            EXPECT_EQ(CountColours(*dc), 2);
    }
}

TEST(GraphicsDrawing, PenWidthCapsAndDashes)
{
    auto dc = DC::CreateRaster(100, 40, White);
    Graphics graphics(*dc);
    Pen pen(OpaqueBlack, 10.0f);
    pen.SetLineCap(LineCap::Flat, LineCap::Flat, DashCap::Flat);
    // A width of 10 about y = 10 covers rows 5 to 14, so row 6 is inked and row 17 is not.
    graphics.DrawLine(pen, PointF{20, 10}, PointF{80, 10});
    EXPECT_EQ(dc->GetPixel(20, 6), 0u);
    EXPECT_EQ(dc->GetPixel(79, 14), 0u);
    EXPECT_EQ(dc->GetPixel(18, 10), White) << "a flat cap ends at the end point";
    EXPECT_EQ(dc->GetPixel(50, 17), White);

    // The line's ends and the dashes have separate caps. Flat dash caps keep the gaps open; square
    // ones would reach into them.
    pen.SetLineCap(LineCap::Square, LineCap::Square, DashCap::Flat);
    pen.SetWidth(4.0f);
    // A dash is three pen widths long and its gap one. With a width of 4 the first dash covers 0
    // to 12 and the gap 12 to 16, so x = 5 is inked and x = 13 is not.
    pen.SetDashStyle(DashStyle::Dash);
    graphics.DrawLine(pen, PointF{0, 30}, PointF{100, 30});
    EXPECT_EQ(dc->GetPixel(5, 30), 0u);
    EXPECT_EQ(dc->GetPixel(13, 30), White) << "the gap of the first dash";
}

// Dark pixels of `a` with no dark pixel of `b` at most one pixel away.
int UnmatchedInk(const QImage& a, const QImage& b)
{
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The limits differ on purpose: ink counts as dark below 100, while its partner may be
            // as light as 159. An edge blended a little differently in the other image still
            // matches.
            if (qGray(a.pixel(x, y)) >= 100)
                continue;
            bool near = false;
            // `valid` keeps the search inside the image along its borders. Both loops end at the
            // first match.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < 160;
            unmatched += near ? 0 : 1;
        }
    return unmatched;
}

TEST(GraphicsDrawing, OutlinesFarLargerThanTheDeviceShowAsQtDrawsThemWhole)
{
    // Parts of a circle of 60,000 pixels whose edge crosses the device: drawn only where they
    // show, they must look as Qt draws them whole. The dashed half circle reaches the device
    // after 190,000 pixels off it, its dashes in step.
    struct Case {
        const char* name;
        bool stroke;
        DashStyle dash;
        float sweep;
    } cases[] = {
        {"solid outline", true, DashStyle::Solid, 360.0f},
        {"dashed outline", true, DashStyle::Dash, 180.0f},
        {"fill", false, DashStyle::Solid, 360.0f},
    };
    // The centre is placed so that the circle's rightmost point is (500, 500), which the transform
    // below maps to pixel (50, 50), the middle of the device.
    const float radius = 600000.0f, centreX = 500.0f - radius; // 10 units a pixel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dc = DC::CreateRaster(100, 100, White);
        Graphics graphics(*dc);
        graphics.SetAntialias(true);
        graphics.SetTransform(Matrix(0.1f, 0, 0, -0.1f, 0, 100));
        GraphicsPath path;
        // The arc starts at the far left of the circle. Half a turn therefore ends in the middle
        // of the device, and the dashes have to be counted along the whole way there.
        path.AddArc(centreX - radius, 500.0f - radius, 2 * radius, 2 * radius, 180.0f, c.sweep);
        Pen pen(OpaqueBlack, 30.0f);
        pen.SetDashStyle(c.dash);
        if (c.stroke)
            graphics.DrawPath(pen, path);
        else
            graphics.FillPath(SolidBrush(OpaqueBlack), path);

        QImage whole(100, 100, QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        // The left factor is applied first, so the half-pixel shift is in device pixels. It lines
        // up Qt's pixel grid, whose centres lie at halves, with that of Graphics.
        painter.setTransform(QTransform(0.1, 0, 0, -0.1, 0, 100) * QTransform::fromTranslate(0.5, 0.5));
        QPainterPath arc;
        const QRectF box(centreX - radius, 500.0 - radius, 2 * radius, 2 * radius);
        // Qt counts arc angles the other way round, so both the start and the sweep change sign to
        // trace the same arc in the same direction.
        arc.arcMoveTo(box, -180.0);
        arc.arcTo(box, -180.0, -c.sweep);
        if (c.stroke) {
            QPen q(Qt::black, 30.0, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
            // Qt measures dashes in pen widths. At 30 units, or 3 pixels, this is a dash of 9
            // pixels and a gap of 3.
            if (c.dash == DashStyle::Dash)
                q.setDashPattern({3, 1});
            painter.strokePath(arc, q);
        } else {
            painter.fillPath(arc, Qt::black);
        }
        // Painting is finished before the image is read for the comparison.
        painter.end();

        const QImage& drawn = *ImageOf(*dc);
        int inked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                inked += qGray(drawn.pixel(x, y)) < 100 ? 1 : 0;
        // Two blank images would match each other, so enough of the outline must be there first.
        EXPECT_GT(inked, 50);
        // Compared both ways: the first finds ink that should not be there, the second ink that is
        // missing. Up to three stray pixels are allowed each way.
        EXPECT_LE(UnmatchedInk(drawn, whole), 3);
        EXPECT_LE(UnmatchedInk(whole, drawn), 3);
    }
}

TEST(GraphicsDrawing, OutlineOfMillionsOfPixelsDrawsInBoundedTime)
{
    // An arc of 15 million pixels' radius passing the device, as a pasted path may hold: Qt
    // alone walks its whole length, for seconds.
    const auto start = std::chrono::steady_clock::now();
    auto dc = DC::CreateRaster(320, 240, White);
    Graphics graphics(*dc);
    graphics.SetAntialias(true);
    graphics.SetTransform(Matrix(0.1f, 0, 0, -0.1f, 0, 0));
    GraphicsPath path;
    path.AddLine(0.0f, 15000.0f, 20000.0f, 15000.0f);
    // The centre lies one radius from (20000, 15000) in y, so at 90 degrees the arc begins about
    // where the line before it ends. CloseFigure then adds a third very long edge.
    path.AddArc(20000.0f - 1.5e8f, -1.5e8f - 1.5e8f + 15000.0f, 3e8f, 3e8f, 90.0f, -20.0f);
    path.CloseFigure();
    // Solid and dashed outlines and the fill share the one second. Dashes are the harder case, as
    // their place depends on the length already travelled.
    for (DashStyle dash : {DashStyle::Solid, DashStyle::Dash}) {
        Pen pen(OpaqueBlack, 30.0f);
        pen.SetDashStyle(dash);
        graphics.DrawPath(pen, path);
    }
    graphics.FillPath(SolidBrush(OpaqueBlack), path);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(GraphicsDrawing, ClipToPathAndToRegion)
{
    auto dc = DC::CreateRaster(60, 60, White);
    Graphics graphics(*dc);
    GraphicsPath circle;
    circle.AddEllipse(10, 10, 40, 40);
    ASSERT_EQ(graphics.SetClip(circle), Status::Ok);
    graphics.FillRectangle(SolidBrush(OpaqueBlack), RectF{0, 0, 60, 60});
    // The centre is filled, while (12, 12) is inside the circle's box but about 25 pixels from its
    // centre, beyond the radius of 20.
    EXPECT_EQ(dc->GetPixel(30, 30), 0u);
    EXPECT_EQ(dc->GetPixel(12, 12), White);

    // (0, 4) lies outside the circle, so it turns red only if that clip no longer applies. The
    // band ends above row 5.
    graphics.ResetClip();
    GraphicsRegion band(Region::FromRect(0, 0, 60, 5));
    graphics.SetClip(band);
    graphics.FillRectangle(SolidBrush(MakeArgb(255, 255, 0, 0)), RectF{0, 0, 60, 60});
    EXPECT_EQ(dc->GetPixel(0, 4), MakeColor(255, 0, 0));
    EXPECT_EQ(dc->GetPixel(0, 5), White);

    // The device context's own clip applies as well.
    auto clipped = DC::CreateRaster(20, 20, White);
    const Region left = Region::FromRect(0, 0, 10, 20);
    clipped->SelectClipRgn(&left);
    Graphics onClipped(*clipped);
    onClipped.FillRectangle(SolidBrush(OpaqueBlack), RectF{0, 0, 20, 20});
    // The clip is taken off before reading, so that GetPixel at (10, 5) answers for a pixel the
    // clip had shut out.
    clipped->SelectClipRgn(nullptr);
    EXPECT_EQ(clipped->GetPixel(9, 5), 0u);
    EXPECT_EQ(clipped->GetPixel(10, 5), White);
}

// Each step works on the result of the one before, so their order matters. Along x, the
// intersection leaves 0 to 10, the union 0 to 20 and the exclusion 5 to 20. The exclusive or with
// 0 to 10 then gives 0 to 5 and 10 to 20: 2 is in again and 7 is out.
TEST(GraphicsDrawing, GraphicsRegionCombinations)
{
    GraphicsRegion all;
    EXPECT_TRUE(all.IsInfinite());
    GraphicsRegion square(RectF{0, 0, 10, 10});
    all.Intersect(square);
    EXPECT_TRUE(all.IsVisible(5, 5));
    EXPECT_FALSE(all.IsVisible(15, 5));
    all.Union(GraphicsRegion(RectF{10, 0, 10, 10}));
    EXPECT_TRUE(all.IsVisible(15, 5));
    all.Exclude(GraphicsRegion(RectF{0, 0, 5, 10}));
    EXPECT_FALSE(all.IsVisible(2, 5));
    all.Xor(GraphicsRegion(RectF{0, 0, 10, 10}));
    EXPECT_TRUE(all.IsVisible(2, 5));
    EXPECT_FALSE(all.IsVisible(7, 5));
    all.MakeEmpty();
    EXPECT_TRUE(all.IsEmpty());
}

TEST(GraphicsBrushes, GradientsRunFromTheirFirstColourToTheirLast)
{
    auto dc = DC::CreateRaster(100, 100, White);
    Graphics graphics(*dc);
    LinearGradientBrush linear(PointF{0, 0}, PointF{100, 0}, MakeArgb(255, 255, 0, 0),
                               MakeArgb(255, 0, 0, 255));
    // With Clamp the end colours carry on beyond the two points instead of the gradient starting
    // over, so the pixels next to either end cannot take the opposite colour.
    linear.SetWrapMode(WrapMode::Clamp);
    graphics.FillRectangle(linear, RectF{0, 0, 100, 50});
    EXPECT_GT(RedOf(dc->GetPixel(2, 10)), 240);
    EXPECT_GT(BlueOf(dc->GetPixel(97, 10)), 240);
    const Color middle = dc->GetPixel(50, 10);
    EXPECT_NEAR(RedOf(middle), 128, 12);

    GraphicsPath ellipse;
    ellipse.AddEllipse(0, 50, 100, 50);
    PathGradientBrush radial(ellipse);
    // Red runs from 255 in the centre to 0 at the rim, as the surround colour has none. Its value
    // therefore tells how far out a pixel is: high at (50, 75), low at (3, 75).
    radial.SetCenterColor(MakeArgb(255, 255, 255, 0));
    const Argb surround[] = {MakeArgb(255, 0, 128, 0)};
    radial.SetSurroundColors(surround);
    graphics.FillPath(radial, ellipse);
    EXPECT_GT(RedOf(dc->GetPixel(50, 75)), 240);
    EXPECT_LT(RedOf(dc->GetPixel(3, 75)), 40);
    EXPECT_EQ(dc->GetPixel(1, 52), White) << "outside the path";

    // Positions must not run backwards; 0.2 after 0.5 is refused.
    const ColorStop backwards[] = {{0.5f, 0}, {0.2f, 0}};
    EXPECT_EQ(linear.SetInterpolationColors(backwards), Status::InvalidParameter);
    // At 90 degrees the gradient runs down the rectangle, so its ends are the middles of the top
    // and bottom edges.
    LinearGradientBrush angled(RectF{0, 0, 100, 100}, 0xFF000000, 0xFFFFFFFF, 90.0f);
    EXPECT_EQ(angled.GetStart(), (PointF{50, 0}));
    EXPECT_EQ(angled.GetEnd(), (PointF{50, 100}));
}
