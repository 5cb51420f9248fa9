// Building paths: the constructors, the three copies and the small element overrides.

#include "PathFixtures.h"

#include "elements/SGradient.h"
#include "platform/Errors.h"

namespace {

// Checks what a path holds right after it is built or copied, by comparing its fields directly; no
// test here runs Recalc. The constructor tests feed coordinates in and compare kinds, points and
// the closed and deleted marks. The copy tests share one fully populated source from
// ConstructedSample and one checker, ExpectGeometryAndStyleCopied, and then each asserts where
// Clone, CopyFrom and CopyPathData differ. The remaining tests cover the anchor point, selection,
// locking and rectangle picking.
class PathConstruction : public PathSettings {};

// One constructor call and its expected result: a, b, c, d are passed in that order as x1, y1, x2,
// y2. A closed four-sided outline needs five points, because the start is repeated at the end.
struct ShapeCase {
    int32_t a, b, c, d;
    std::vector<int32_t> kinds;
    PointList points;
};

TEST_F(PathConstruction, TwoPointConstructorRunsFromSmallerToLargerCorner)
{
    // A zero extent is widened by 2 units on each side, so y = 5 to 5 becomes 3 to 7. Equal
    // non-zero corners give a lone move instead, and four zeros mean no path at all rather than a
    // point at (-2, -2).
    const ShapeCase cases[] = {
        {7, 9, 7, 9, {PathMoveTo}, {{5, 7}}},                            // one point, at (x - 2, y - 2)
        {10, 0, 0, 10, {PathMoveTo, PathLineTo}, {{0, 0}, {10, 10}}},    // normalised
        {0, 5, 10, 5, {PathMoveTo, PathLineTo}, {{0, 3}, {10, 7}}},      // zero height widened
        {0, 0, 0, 1000, {PathMoveTo, PathLineTo}, {{-2, 0}, {2, 1000}}}, // zero width widened
        {0, 0, 0, 0, {}, {}},                                            // empty
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c << "," << c.d);
        EPath path(c.a, c.b, c.c, c.d);
        EXPECT_EQ(path.m_kinds, c.kinds);
        EXPECT_EQ(path.m_points, c.points);
        EXPECT_EQ(path.m_closed, 0);
        EXPECT_EQ(path.m_recordVersion, 7);
    }
    EPath empty(0, 0, 0, 0);
    EXPECT_EQ(empty.m_bounds, IRect{});
}

TEST_F(PathConstruction, RectangleConstructorKeepsArgumentOrderAndCloses)
{
    // The integer fifth argument selects the rectangle constructor; a double there, as in the
    // bridge tests, selects the strip constructor.
    EPath rect(0, 0, 100, 50, 0);
    EXPECT_EQ(rect.m_kinds, (std::vector<int32_t>{0, 1, 1, 1, 1}));
    EXPECT_EQ(rect.m_points, (PointList{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    EXPECT_EQ(rect.m_closed, 1);
    EXPECT_EQ(rect.m_bounds, (IRect{0, 0, 100, 50}));

    // Unlike the two-point constructor, the corners are not sorted: the outline starts at the
    // first corner given and changes x before y.
    EPath reversed(100, 50, 0, 0, 0);
    EXPECT_EQ(reversed.m_points, (PointList{{100, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}}));

    // Equal corners collapse to the single shifted point of the two-point constructor, and such a
    // path stays open.
    EPath point(7, 9, 7, 9, 0);
    EXPECT_EQ(point.m_points, (PointList{{5, 7}}));
    EXPECT_EQ(point.m_closed, 0);
}

TEST_F(PathConstruction, BridgeConstructorBuildsAStripBesideTheSegment)
{
    // For upright and level segments the strip goes towards larger x or y whichever way the
    // segment runs, as the first two rows show. In the sloped row the offset is 250 / sqrt(2) =
    // 176.78 on each axis, and the coordinates are truncated towards zero: 823.22 gives 823,
    // 1176.78 gives 1176 and -176.78 gives -176.
    const ShapeCase cases[] = {
        {0, 0, 0, 1000, {0, 1, 1, 1, 1}, {{0, 0}, {0, 1000}, {250, 1000}, {250, 0}, {0, 0}}},
        {0, 1000, 0, 0, {0, 1, 1, 1, 1}, {{0, 1000}, {0, 0}, {250, 0}, {250, 1000}, {0, 1000}}},
        {0, 0, 1000, 0, {0, 1, 1, 1, 1}, {{0, 0}, {1000, 0}, {1000, 250}, {0, 250}, {0, 0}}},
        // Sloped: the strip lies to the left of the direction of travel.
        {0, 0, 1000, 1000, {0, 1, 1, 1, 1}, {{0, 0}, {1000, 1000}, {823, 1176}, {-176, 176}, {0, 0}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c << "," << c.d);
        EPath bridge(c.a, c.b, c.c, c.d, 250.0);
        EXPECT_EQ(bridge.m_kinds, c.kinds);
        EXPECT_EQ(bridge.m_points, c.points);
        EXPECT_EQ(bridge.m_closed, 1);
        EXPECT_EQ(bridge.m_deleted, 0);
    }
}

TEST_F(PathConstruction, BridgeOfTwoEqualPointsIsRefused)
{
    // Two equal points give no direction to offset from. The refusal is reported through the
    // deleted mark on an empty path, not by an exception, so a caller has to look at m_deleted.
    EPath bridge(500, 500, 500, 500, 250.0);
    EXPECT_TRUE(bridge.m_kinds.empty());
    EXPECT_TRUE(bridge.m_points.empty());
    EXPECT_EQ(bridge.m_deleted, 1);
}

// A path with every copied field set away from its default.
std::unique_ptr<EPath> ConstructedSample()
{
    auto path = MakePolyline({{0, 500}, {1000, 500}, {0, 500}}, true);
    // Lets the tests tell a copy that normalises and widens the bounds from one that takes them as
    // stored.
    path->m_bounds = {1000, 500, 0, 500}; // unnormalised, zero height
    path->m_clockwise = 1;
    path->m_extremeVertex = {1, 2};
    path->m_currentPoint = 2;
    path->m_currentSegment = 1;
    path->m_tracedOutline = {{3, 4}, {5, 6}};
    // The x part of the translation lands in m02, which the clone test reads back as 7.
    path->m_traceTransform.SetTranslation(7, 8);
    path->m_selectedNodes = {1};
    path->m_crossingPoints = {{9, 9}};
    path->m_booleanMark = 1;
    path->m_pen = {plat::gdi::pen::Dash, 40, 0, 0x0000FF};
    path->m_brush = {plat::gdi::brush::Hatched, 0x00FF00, 3};
    path->m_gradient = std::make_unique<SGradient>();
    path->m_gradientFlag = 1;
    path->m_gradientRect = {1, 2, 3, 4};
    path->m_useGradientRect = 1;
    path->m_whiteMask = 1;
    path->m_tag = 17;
    path->m_tag2 = 18;
    path->m_selectionSet = 19;
    path->m_reserved = 20;
    path->m_deleted = 1;
    path->m_lineCap = 0x200;
    path->m_lineJoin = 0x1000;
    path->m_miterLimit = 3.0f;
    path->m_scalePenWidth = 0;
    path->m_locked = 1;
    path->m_machining.engraveDepth = 0.25;
    path->m_machining.passes = 4;
    path->m_machining.numberTemplate = 1.0;
    path->m_noRescale = 1;
    path->m_printable = 0;
    path->m_selected = 1;
    path->m_undoLevel = 5;
    path->m_undoAction = 2406;
    return path;
}

// Several expectations are literals from ConstructedSample, so the source must come from there.
// The selected nodes, crossing points, boolean mark and undo fields must come out at their empty
// or zero values although the source sets them.
void ExpectGeometryAndStyleCopied(const EPath& copy, const EPath& source)
{
    EXPECT_EQ(copy.m_kinds, source.m_kinds);
    EXPECT_EQ(copy.m_points, source.m_points);
    EXPECT_EQ(copy.m_clockwise, 1);
    EXPECT_EQ(copy.m_extremeVertex, (IPoint{1, 2}));
    EXPECT_EQ(copy.m_currentPoint, 2);
    EXPECT_EQ(copy.m_currentSegment, 1);
    EXPECT_TRUE(copy.m_selectedNodes.empty());
    EXPECT_TRUE(copy.m_crossingPoints.empty());
    EXPECT_EQ(copy.m_booleanMark, 0);
    EXPECT_EQ(copy.m_pen, source.m_pen);
    EXPECT_EQ(copy.m_brush, source.m_brush);
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(copy.m_gradient);
    // Each path owns its gradient through a unique_ptr, so a copy needs an object of its own, not
    // the source's pointer.
    EXPECT_NE(copy.m_gradient.get(), source.m_gradient.get());
    EXPECT_EQ(copy.m_gradientFlag, 1);
    EXPECT_EQ(copy.m_gradientRect, (IRect{1, 2, 3, 4}));
    EXPECT_EQ(copy.m_tag, 17);
    EXPECT_EQ(copy.m_selectionSet, 19);
    EXPECT_EQ(copy.m_reserved, 20);
    EXPECT_EQ(copy.m_closed, 1);
    EXPECT_EQ(copy.m_deleted, 1);
    EXPECT_EQ(copy.m_undoLevel, 0);
    EXPECT_EQ(copy.m_undoAction, 0);
}

TEST_F(PathConstruction, CloneCopiesStateButNotSelectionOrHistory)
{
    auto source = ConstructedSample();
    auto copy = AsPath(source->Clone());
    ExpectGeometryAndStyleCopied(*copy, *source);
    // The traced outline and m_tag2 are carried over by Clone but not by CopyFrom, whose test
    // expects the target's own values.
    EXPECT_EQ(copy->m_tracedOutline, source->m_tracedOutline);
    EXPECT_EQ(copy->m_traceTransform.m02, 7.0);
    EXPECT_EQ(copy->m_tag2, 18);
    EXPECT_EQ(copy->m_whiteMask, 1);
    EXPECT_EQ(copy->m_lineCap, 0x200);
    EXPECT_EQ(copy->m_lineJoin, 0x1000);
    EXPECT_EQ(copy->m_miterLimit, 3.0f);
    EXPECT_EQ(copy->m_scalePenWidth, 0);
    EXPECT_EQ(copy->m_locked, 1);
    EXPECT_EQ(copy->m_machining.engraveDepth, 0.25);
    EXPECT_EQ(copy->m_machining.passes, 4);
    EXPECT_EQ(copy->m_machining.numberTemplate, 1.0);
    EXPECT_EQ(copy->m_noRescale, 1);
    // A clone is printable and unselected, and a zero height grows to 4 units.
    EXPECT_EQ(copy->m_printable, 1);
    EXPECT_EQ(copy->m_selected, 0);
    // The stored {1000, 500, 0, 500} is first put in order, then its zero height grows by 2 each
    // way, from 500 to 498 and 502.
    EXPECT_EQ(copy->m_bounds, (IRect{0, 498, 1000, 502}));
}

TEST_F(PathConstruction, CopyFromKeepsTheTargetSelectionAndTraceState)
{
    auto source = ConstructedSample();
    EPath target;
    target.m_selected = 1;
    target.m_tag2 = 55;
    // Gives the target a gradient beforehand, so that the copy has to replace an existing one.
    target.m_gradient = std::make_unique<SGradient>();
    target.CopyFrom(*source);
    ExpectGeometryAndStyleCopied(target, *source);
    EXPECT_TRUE(target.m_tracedOutline.empty());
    EXPECT_EQ(target.m_tag2, 55);
    EXPECT_EQ(target.m_selected, 1);
    EXPECT_EQ(target.m_locked, 1);
    EXPECT_EQ(target.m_lineCap, 0x200);
    EXPECT_EQ(target.m_bounds, (IRect{0, 498, 1000, 502}));

    // A source without a gradient leaves none.
    EPath plain;
    // The target still holds the gradient from the first copy, so this shows that an absent
    // gradient clears the old one and its flag.
    target.CopyFrom(plain);
    EXPECT_FALSE(target.m_gradient);
    EXPECT_EQ(target.m_gradientFlag, 0);
}

TEST_F(PathConstruction, CopyFromIgnoresOtherElements)
{
    // An element of another type is ignored without an exception, leaving the path's geometry as
    // it was.
    auto path = MakePolyline({{0, 0}, {100, 0}});
    EShape shape;
    path->CopyFrom(shape);
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {100, 0}}));
}

TEST_F(PathConstruction, CopyPathDataTakesGeometryButNotElementSettings)
{
    auto source = ConstructedSample();
    EPath target;
    target.m_selected = 1;
    // The result is the target itself, not a new path.
    EXPECT_EQ(target.CopyPathData(*source), &target);
    ExpectGeometryAndStyleCopied(target, *source);
    EXPECT_EQ(target.m_bounds, source->m_bounds); // as stored, not widened
    // The target's selection is cleared here, whereas CopyFrom leaves it set.
    EXPECT_EQ(target.m_selected, 0);
    EXPECT_EQ(target.m_locked, 0);
    EXPECT_EQ(target.m_machining.engraveDepth, 0.0);
    EXPECT_EQ(target.m_lineCap, 0);
    EXPECT_EQ(target.m_whiteMask, 0);
    EXPECT_EQ(target.m_noRescale, 0);
    EXPECT_TRUE(target.m_tracedOutline.empty());
}

TEST_F(PathConstruction, AnchorIsTheFirstPoint)
{
    auto path = MakePolyline({{30, 40}, {100, 0}});
    EXPECT_EQ(path->GetAnchorPoint(), (IPoint{30, 40}));
    EPath empty;
    // With no points there is nothing to return, so callers must expect an exception for an empty
    // path.
    EXPECT_THROW(empty.GetAnchorPoint(), plat::InvalidArgException);
}

TEST_F(PathConstruction, SelectionOverrides)
{
    auto path = MakePolyline({{0, 0}, {100, 0}});
    EXPECT_TRUE(path->IsPath());
    EXPECT_TRUE(path->IsSameKind(path.get()));
    EShape shape;
    EXPECT_FALSE(path->IsSameKind(&shape));
    // This holds before any call to Select in this test.
    EXPECT_EQ(path->GetIfSelected(), path.get());

    path->Select(true);
    EXPECT_TRUE(path->IsSelected());
    EXPECT_TRUE(path->IsSelectedIn(nullptr));
    path->Deselect();
    EXPECT_FALSE(path->IsSelected());
    // The lock is set while the path is unselected, so the following Select must have no effect.
    path->SetLocked(true);
    path->Select(true);
    EXPECT_FALSE(path->IsSelected());
}

TEST_F(PathConstruction, SelectIfInRectNeedsBothCornersInside)
{
    FixedViewMapping view(1.0, 1000, 1000);
    auto path = MakePolyline({{100, 100}, {200, 200}});
    // The test is made against the stored bounds, which are set by hand here.
    path->m_bounds = {100, 100, 200, 200};
    // Client y grows downwards, so the document's upper corner supplies the rectangle's top and
    // the lower corner its bottom.
    const IPoint low = view.DocToClient({100, 100}), high = view.DocToClient({200, 200});
    struct Case {
        IRect rect;
        bool selected;
    } cases[] = {
        {{low.x, high.y, high.x + 1, low.y + 1}, true}, // left and top edges count as inside
        {{low.x, high.y, high.x, low.y + 1}, false},    // the right edge does not
        {{high.x + 1, low.y + 1, low.x, high.y}, true}, // the rectangle is normalised first
        {{low.x + 1, high.y, high.x + 1, low.y + 1}, false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite state, so the call must write the flag in both directions: a
        // path outside the rectangle is deselected, not left alone.
        path->m_selected = c.selected ? 0 : 1;
        EXPECT_EQ(path->SelectIfInRect(&view, c.rect), c.selected);
        EXPECT_EQ(path->IsSelected(), c.selected);
    }
}

} // namespace
