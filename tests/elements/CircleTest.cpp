// The circle element: what it does apart from the ellipse: resize by dragging, rotation,
// the scissors halves, its Bezier copy, record, description, measure, marks and copies.

#include "ElementSamples.h"
#include "elements/RecordCodes.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/RecordingDC.h"
#include "support/FixedViewMapping.h"
#include "support/RecordingCutOutput.h"
#include "tools/elements/CMesureInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view of 400 by 400 pixels at 10 document units per pixel.
class CircleEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(400, 400);
        view.scaleX = view.scaleY = 10.0;
    }
    FixedViewMapping view;
};

// One entry for each pass, in the order the cutter received them, so comparing the whole list also
// checks the number of passes.
std::vector<double> Depths(const std::vector<RecordingCutOutput::Shape>& shapes)
{
    std::vector<double> depths;
    for (const auto& shape : shapes)
        depths.push_back(shape.depth);
    return depths;
}

TEST(CircleCut, JobDepthServesTheJobAndLeavesTheCirclesOwn)
{
    ECircle c(0, 0, 1000, 1000);
    c.SetEngraveDepth({0.6, 3, 0});
    CCutInfo job;
    job.routerMode = 1;
    job.depthOverride = 1;
    job.depth = 1.0;
    job.passes = 2;
    RecordingCutOutput cutter;
    c.AppendToCutJob(0, 0, &cutter, &job);
    // Pass k of n goes to depth * k / n: 1.0 in two passes gives 0.5 and 1.0. Both are exact in
    // binary, which allows the plain comparison; the thirds of 0.6 below need a tolerance.
    EXPECT_EQ(Depths(cutter.circles), (std::vector<double>{0.5, 1.0}));
    // The job's depth must not be left behind in the element, or later jobs without the override
    // would cut with it.
    EXPECT_DOUBLE_EQ(c.GetEngraveDepth().depth, 0.6);
    EXPECT_EQ(c.GetEngraveDepth().passes, 3);

    // The next job without the override cuts with the circle's own values.
    cutter.circles.clear();
    job.depthOverride = 0;
    c.AppendToCutJob(0, 0, &cutter, &job);
    ASSERT_EQ(cutter.circles.size(), 3u);
    EXPECT_NEAR(cutter.circles[0].depth, 0.2, 1e-12);
    EXPECT_NEAR(cutter.circles[2].depth, 0.6, 1e-12);
    EXPECT_DOUBLE_EQ(c.GetEngraveDepth().depth, 0.6);
}

TEST_F(CircleEditing, DragSetsTheRadiusAndKeepsTheCentre)
{
    ECircle c(0, 0, 1000, 1000);
    // The press point is the handle, where start and end of a whole circle lie together. The
    // release is 800 from the centre (500, 500), which gives bounds from 500 - 800 = -300 to 1300.
    const IPoint press = view.DocToClient({1000, 500}), release = view.DocToClient({1300, 500});
    plat::gdi::RecordingDC dc(400, 400);
    c.DrawHandleDragXor(&view, &dc, press.x, press.y, release.x, release.y);
    EXPECT_EQ(c.GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    EXPECT_FALSE(dc.Calls().empty());

    c.MoveHandle(&view, press.x, press.y, release.x, release.y);
    EXPECT_EQ(c.GetBoundRect(false), (IRect{-300, -300, 1300, 1300}));
    EXPECT_EQ(c.m_start, (IPoint{1300, 500}));
    EXPECT_EQ(c.m_end, (IPoint{1300, 500}));
    EXPECT_FALSE(view.GetPendingRepaint() == IRect{});
}

TEST(Circle, QuarterTurnAboutItsCentreTurnsTheHandles)
{
    ECircle c(0, 0, 1000, 1000);
    // The bounds cannot show a turn about the centre, so the handles do: (1000, 500) goes to (500,
    // 1000), counter-clockwise with y upwards.
    c.Rotate(500, 500, HalfPi);
    EXPECT_EQ(c.GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(c.m_start, (IPoint{500, 1000}));
    EXPECT_EQ(c.m_end, (IPoint{500, 1000}));
}

TEST(Circle, ScissorsThroughTheCentreGiveTwoClosedHalves)
{
    ECircle c(0, 0, 1000, 1000);
    c.m_pen.color = 0x0000FF;
    std::vector<std::unique_ptr<EPath>> pieces;
    PointList cutPoints;
    // The line x = 500 runs past the rim at both ends and crosses it at (500, 0) and (500, 1000).
    ASSERT_TRUE(c.CutAlongSegment(500, -100, 500, 1100, pieces, cutPoints));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(cutPoints.empty());
    const IPoint top{500, 1000}, bottom{500, 0};
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece->m_closed, 1);
        EXPECT_EQ(piece->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc, PathLineTo}));
        // One point for the move, three for the arc (the centre, the pair (1, 0) and the end
        // point) and one for the line back to the start.
        ASSERT_EQ(piece->m_points.size(), 5u);
        EXPECT_EQ(piece->m_points[1], (IPoint{500, 500}));
        EXPECT_EQ(piece->m_points[2], (IPoint{1, 0}));
        EXPECT_EQ(piece->m_points[4], piece->m_points[0]);
        EXPECT_EQ(piece->m_pen.color, 0x0000FFu);
    }
    // Both halves run round in the same sense, so each one starts where the other one's arc ends.
    EXPECT_EQ(pieces[0]->m_points[0], pieces[1]->m_points[3]);
    EXPECT_EQ(pieces[1]->m_points[0], pieces[0]->m_points[3]);
    EXPECT_TRUE((pieces[0]->m_points[0] == top && pieces[1]->m_points[0] == bottom) ||
                (pieces[0]->m_points[0] == bottom && pieces[1]->m_points[0] == top));
}

TEST(Circle, ScissorsThatTouchOrMissCutNothing)
{
    // A cut needs two crossings with the rim: the first line meets it in a single point, the
    // second in none, and the third ends 400 from the centre on both sides, short of the radius
    // 500.
    const struct {
        IPoint a, b;
    } cases[] = {
        {{-100, 1000}, {1100, 1000}}, // touches the top
        {{2000, 0}, {3000, 1000}},    // far away
        {{100, 500}, {900, 500}},     // wholly inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.x);
        ECircle circle(0, 0, 1000, 1000);
        std::vector<std::unique_ptr<EPath>> pieces;
        PointList cutPoints;
        EXPECT_FALSE(circle.CutAlongSegment(c.a.x, c.a.y, c.b.x, c.b.y, pieces, cutPoints));
        EXPECT_TRUE(pieces.empty());
    }
}

TEST(Circle, FlatCopyIsFourBeziersFromTheTop)
{
    ECircle c(0, 0, 4000, 4000);
    std::unique_ptr<EPath> copy = c.CreateFlatPathCopy(3);
    EXPECT_EQ(copy->m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier}));
    // The move takes one point and each of the four curves three: 1 + 4 * 3 = 13. The end of the
    // first curve is therefore at index 3, and it lies at the right, so the curves run clockwise
    // from the top.
    ASSERT_EQ(copy->m_points.size(), 13u);
    EXPECT_EQ(copy->m_points.front(), (IPoint{2000, 4000}));
    EXPECT_EQ(copy->m_points[3], (IPoint{4000, 2000}));
    EXPECT_EQ(copy->m_points.back(), (IPoint{2000, 4000}));
    EXPECT_EQ(copy->m_closed, 1);
}

TEST(Circle, PathCopyIsLeftForTheCallerToRecalculate)
{
    ECircle c(0, 0, 1000, 1000);
    std::unique_ptr<EPath> copy = c.CreatePathCopy(0, 20);
    EXPECT_EQ(copy->m_closed, 1);
    // Still the default rectangle: a caller has to recalculate the path before it relies on the
    // bounds.
    EXPECT_EQ(copy->m_bounds, IRect{});
    EXPECT_GT(copy->m_points.size(), 100u);
    // It starts at the handle, the rightmost point (a full turn back: truncation may take the
    // unit below).
    EXPECT_EQ(copy->m_points.front().x, 1000);
    EXPECT_NEAR(copy->m_points.front().y, 500, 1);
}

TEST(Circle, StretchedCircleDrawsAsEllipseButKeepsItsRadiusRules)
{
    const ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1;
    ECircle c(0, 0, 1000, 1000);
    // The two rules take different radii from the stretched shape. The description gives half the
    // width, 1000 units or 0.100; the inside test works with 500, half the height, about the
    // centre (1000, 500), and leaves out the rim itself.
    c.ResizeToRect(0, 0, 2000, 1000, 2.0, 1.0, 0);
    std::vector<std::string> lines;
    c.GetDescription(nullptr, lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Cercle   :(0.100 ,0.050 ), Rayon (0.100 )");
    EXPECT_TRUE(c.IsPointInside(1499, 500));
    EXPECT_FALSE(c.IsPointInside(1500, 500));
    EXPECT_FALSE(c.IsPointInside(1000, 1000));
}

TEST(Circle, MeasureGivesPerimeterAndArea)
{
    const ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1;
    ECircle c(0, 0, 1000, 1000);
    std::vector<std::unique_ptr<CMesureInfo>> measures;
    c.AddMeasureInfo(nullptr, measures, 0);
    ASSERT_EQ(measures.size(), 1u);
    // The radius of 500 units counts as 0.05 in this unit, so the length is about 0.314 and the
    // area about 0.00785.
    EXPECT_DOUBLE_EQ(measures[0]->m_length, 2.0 * Pi * 0.05);
    EXPECT_DOUBLE_EQ(measures[0]->m_area, 0.05 * (0.05 * Pi));
    EXPECT_EQ(measures[0]->m_angle, 0.0);
}

TEST(Circle, CountsItselfAsOneCircle)
{
    int32_t counters[7] = {0, 0, 0, 0, 0, 0, 0};
    ECircle c(0, 0, 10, 10);
    c.CountSegments(counters[0], counters[1], counters[2], counters[3], counters[4], counters[5],
                    counters[6]);
    // The fifth counter is the one for circles; the other six must stay at 0.
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 7), (std::vector<int32_t>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(c.IsCircle());
    EXPECT_FALSE(c.IsEllipse());
}

TEST(Circle, MirrorKeepsTheDirection)
{
    ECircle c(0, 0, 1000, 1000);
    // The axis is the vertical line x = 2000, so x becomes 4000 - x: the edges 0 and 1000 go to
    // 4000 and 3000, and the handle from 1000 to 3000.
    c.Mirror(2000, 0, 2000, 1000, 0, 0);
    EXPECT_EQ(c.GetBoundRect(false), (IRect{3000, 0, 4000, 1000}));
    EXPECT_EQ(c.m_start, (IPoint{3000, 500}));
    EXPECT_EQ(c.m_direction, 1);
}

class CircleRecord : public RecordSettings {};

TEST_F(CircleRecord, Codes105To107HoldExactlyWhat104Holds)
{
    auto record = [](int32_t code, SElem& e) {
        EditRecordCodes().SaveAsCode = code;
        return StoreRecord(e);
    };
    ECircle c(0, 0, 1000, 1000);
    c.m_whiteMask = 1;
    c.SetEngraveDepth({0.5, 2, 0});
    // A plain shape with the same bounds, pen, brush and mask stands for the leading part of the
    // circle's record. Its length is where the circle's own part begins, so the two must agree in
    // these fields.
    EShape shape;
    shape.m_bounds = c.m_bounds;
    shape.m_pen = c.m_pen;
    shape.m_brush = c.m_brush;
    shape.m_whiteMask = 1;
    const std::vector<uint8_t> circle104 = record(104, c), shape104 = record(104, shape);
    const std::vector<uint8_t> circle105 = record(105, c), shape105 = record(105, shape);
    const std::vector<uint8_t> part104(circle104.begin() + shape104.size(), circle104.end());
    const std::vector<uint8_t> part105(circle105.begin() + shape105.size(), circle105.end());
    EXPECT_EQ(part105, part104);

    ECircle copy;
    // Has to be known before the bytes are read, as LoadRecord is not given the code.
    copy.m_schemaRead = 105;
    LoadRecord(copy, circle105);
    EXPECT_EQ(copy.GetEngraveDepth().passes, 2);
    EXPECT_EQ(copy.m_start, (IPoint{1000, 500}));
}

TEST_F(CircleEditing, WholeCircleShowsOnlyItsCentreMarker)
{
    view.showConstruction = true;
    constexpr plat::gdi::Color paper = plat::gdi::MakeColor(255, 255, 255);
    ECircle c(0, 0, 1000, 1000);
    c.Select(true);
    auto dc = plat::gdi::DC::CreateRaster(400, 400, paper);
    c.DrawXorOutline(&view, dc.get(), plat::gdi::rop::NotXorPen);
    const IPoint handle = view.DocToClient(c.m_start), centre = view.DocToClient({500, 500});
    // This square of 7 by 7 pixels lies on the rim, so it also shows that the call leaves no
    // outline there.
    for (int32_t y = handle.y - 3; y <= handle.y + 3; ++y)
        for (int32_t x = handle.x - 3; x <= handle.x + 3; ++x)
            EXPECT_EQ(dc->GetPixel(x, y), paper) << x << "," << y;
    bool centreMarked = false;
    for (int32_t y = centre.y - 3; y <= centre.y + 3; ++y)
        for (int32_t x = centre.x - 3; x <= centre.x + 3; ++x)
            centreMarked = centreMarked || dc->GetPixel(x, y) != paper;
    EXPECT_TRUE(centreMarked);
}

TEST_F(CircleEditing, ContainsTheWholeDiscEvenForASector)
{
    ECircle c(0, 0, 2000, 2000);
    c.m_end = {1000, 2000};
    // The sector is the upper right quarter. This point lies in the opposite quarter, about 566
    // from the centre (1000, 1000), inside the radius 1000; the corner below is about 1273 away
    // though still within the bounds.
    const IPoint lowerLeft = view.DocToClient({600, 600});
    EXPECT_TRUE(c.ContainsPoint(&view, lowerLeft.x, lowerLeft.y));
    const IPoint corner = view.DocToClient({100, 100});
    EXPECT_FALSE(c.ContainsPoint(&view, corner.x, corner.y));
    const IPoint rim = view.DocToClient({0, 1000});
    EXPECT_TRUE(c.HitTestSegment(&view, rim.x + 1, rim.y, IRect{}));
}

TEST(Circle, CopyKeepsTheLockAndTheUndoText)
{
    ECircle source(0, 0, 3000, 3000);
    source.SetLocked(true);
    source.m_scalePenWidth = 0;
    source.m_direction = 0;
    ECircle target(0, 0, 10, 10);
    // CopyFrom passes over the undo action and m_scalePenWidth, which stay the target's own, while
    // the lock, the direction and the bounds are taken from the source.
    target.m_undoAction = 2433;
    target.m_scalePenWidth = 1;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsLocked());
    EXPECT_EQ(target.m_undoAction, 2433);
    EXPECT_EQ(target.m_scalePenWidth, 1);
    EXPECT_EQ(target.m_direction, 0);
    EXPECT_EQ(target.GetBoundRect(false), (IRect{0, 0, 3000, 3000}));

    std::unique_ptr<SElem> clone = source.Clone();
    EXPECT_TRUE(clone->IsCircle());
    EXPECT_TRUE(clone->IsLocked());
    EXPECT_EQ(static_cast<ECircle&>(*clone).m_start, source.m_start);
}

} // namespace

// ---- Drawing: where the circle differs from the ellipse --------------------------------------

namespace {

template <typename Shape> std::unique_ptr<Shape> FilledSector(int32_t direction)
{
    auto shape = std::make_unique<Shape>(0, 0, 2000, 2000);
    shape->m_pen = {plat::gdi::pen::Null, 0, 0, 0};
    shape->m_brush = {plat::gdi::brush::Solid, plat::gdi::MakeColor(255, 0, 0), 0};
    // Moving the handles apart after construction makes a quarter from the right to the top. The
    // null pen leaves the fill as the only thing to draw.
    shape->m_start = {2000, 1000};
    shape->m_end = {1000, 2000};
    shape->m_direction = direction;
    return shape;
}

// The arguments of the drawing's one call of that primitive, or "" when there is not exactly one.
std::string OnlyCall(const plat::gdi::RecordingDC& dc, const char* name)
{
    // Several calls give "" as well as none, so a caller must rule out "" before it compares two
    // results.
    const auto calls = dc.CallsNamed(name);
    return calls.size() == 1 ? calls[0].arguments : std::string();
}

} // namespace

TEST(CircleDrawing, FilledSectorGoesToThePieThroughItsHandlesForEitherDirection)
{
    FixedViewMapping view;
    view.SetClientSize(400, 400);
    view.scaleX = view.scaleY = 10.0;
    const IRect clip{0, 0, 400, 400};
    using Draw = void (*)(SElem&, ViewMapping&, plat::gdi::DC&, const IRect&);
    const struct {
        const char* what;
        Draw draw;
    } drawings[] = {
        {"screen", [](SElem& e, ViewMapping& v, plat::gdi::DC& dc,
                      const IRect& c) { e.Draw(&v, &dc, c, plat::gdi::rop::CopyPen); }},
        {"export", [](SElem& e, ViewMapping& v, plat::gdi::DC& dc,
                      const IRect& c) { e.DrawForExport(&v, &dc, c, plat::gdi::rop::CopyPen); }},
    };
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing.what);
        std::string circlePie[2], ellipsePie[2];
        for (int32_t direction : {0, 1}) {
            plat::gdi::RecordingDC circleDc(400, 400), ellipseDc(400, 400);
            drawing.draw(*FilledSector<ECircle>(direction), view, circleDc, clip);
            drawing.draw(*FilledSector<EEllipse>(direction), view, ellipseDc, clip);
            circlePie[direction] = OnlyCall(circleDc, "Pie");
            ellipsePie[direction] = OnlyCall(ellipseDc, "Pie");
        }
        // Without this, two drawings that made no Pie call would compare equal as "".
        ASSERT_NE(ellipsePie[1], "");
        // Counter-clockwise from the start handle: the same pie for both elements.
        EXPECT_EQ(circlePie[1], ellipsePie[1]);
        // The ellipse exchanges its handles for a clockwise sector; the circle never does.
        EXPECT_NE(ellipsePie[0], ellipsePie[1]);
        EXPECT_EQ(circlePie[0], circlePie[1]);
    }
}

TEST(CircleDrawing, FilledSectorPrintsAsTheWholeCircle)
{
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        plat::gdi::RecordingDC circleDc(400, 400), ellipseDc(400, 400);
        FilledSector<ECircle>(direction)->Print(&circleDc, 2.0, IRect{});
        FilledSector<EEllipse>(direction)->Print(&ellipseDc, 2.0, IRect{});
        // The bounds 0 to 2000 are divided by the scale 2.0. The circle ignores its handles when
        // printing, while the ellipse prints the sector as one polygon.
        EXPECT_EQ(OnlyCall(circleDc, "Ellipse"), "0,0,1000,1000");
        EXPECT_TRUE(circleDc.CallsNamed("Polygon").empty());
        EXPECT_TRUE(ellipseDc.CallsNamed("Ellipse").empty());
        EXPECT_EQ(ellipseDc.CallsNamed("Polygon").size(), 1u);
    }
}
