// Changing the kind of the segment under the mouse, with the undo state each change leaves in
// the document.

#include "PathDocumentFixture.h"

#include "geometry/GeoMath.h"

#include <cmath>

namespace {

// Converts the segment under a click between line, arc and curve, and compares the kinds, the
// points and the undo menu text afterwards. The fixture adds each path to the document, a view
// turns document points into client pixels, and the conversion method returns 1 when it changed
// the path and 0 when it did not. The menu text is read from the document, which shows whether an
// undo state was recorded.
class PathConvert : public PathInDocument {};

// Turning a line into a curve is expected to show this text too, just as turning an arc into a
// curve shows the other one.
const std::string LineToArcText = "&Annule   Conversion segment en arc.\tCtrl+Z";
const std::string ArcToLineText = "&Annule   Conversion arc en segments\tCtrl+Z";

TEST_F(PathConvert, LineBendsIntoAnArcThroughTheClick)
{
    auto view = MakeView(1000.0); // a pixel is 1000 units: the click (1, 480) is (1000, 1000)
    EPath* path = Add(MakePolyline({{0, 0}, {2000, 0}}));
    EXPECT_EQ(path->ConvertSegmentToArc(view.get(), 1, 480), 1);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    // The circle through (0, 0), (1000, 1000) and (2000, 0) has its centre at (1000, 0), the first
    // point the arc adds. The pair (1, 0) marks this clockwise arc, where the anticlockwise one
    // further down has (0, 0). The end point stays last.
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {1000, 0}, {1, 0}, {2000, 0}}));
    EXPECT_EQ(document.GetUndoMenuText(), LineToArcText);

    // Only lines bend: the arc under the click now is left alone.
    EXPECT_EQ(path->ConvertSegmentToArc(view.get(), 1, 480), 0);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
}

TEST_F(PathConvert, ClickRightOnTheLineStillBendsIt)
{
    auto view = MakeView(10.0);
    EPath* path = Add(MakePolyline({{0, 0}, {2000, 0}}));
    // A click on the line is collinear with both ends, and no circle passes through three such
    // points, so the conversion cannot take the click as it is.
    const IPoint onLine = view->DocToClient({1000, 0});
    EXPECT_EQ(path->ConvertSegmentToArc(view.get(), onLine.x, onLine.y), 1);
    ASSERT_EQ(path->m_kinds.back(), PathArc);
    EXPECT_EQ(path->m_points.back(), (IPoint{2000, 0}));
    EXPECT_EQ(path->m_points[1].x, 1000) << "the centre lies on the perpendicular bisector";
}

TEST_F(PathConvert, MissedClickChangesNothing)
{
    auto view = MakeView(10.0);
    EPath* path = Add(MakePolyline({{0, 0}, {2000, 0}}));
    // The text is kept for comparison, since a missed click must not leave an undo state either.
    const std::string before = document.GetUndoMenuText();
    // At 10 units a pixel, this point is 100 pixels away from the line.
    const IPoint far = view->DocToClient({1000, 1000});
    EXPECT_EQ(path->ConvertSegmentToArc(view.get(), far.x, far.y), 0);
    EXPECT_EQ(path->ConvertToCurve(view.get(), far.x, far.y), 0);
    EXPECT_EQ(path->ConvertToSegment(view.get(), far.x, far.y), 0);
    EXPECT_EQ(path->m_kinds.size(), 2u);
    EXPECT_EQ(document.GetUndoMenuText(), before);
}

TEST_F(PathConvert, LineBecomesACurveWithControlsInsideItsEnds)
{
    auto view = MakeView(10.0);
    struct Case {
        int32_t length;
        // The line of 300 units gets controls 100 units in from its ends. The line of 80 has no
        // room for that, and its controls coincide with the ends.
        IPoint first, second;
    } cases[] = {{300, {100, 0}, {200, 0}}, {80, {0, 0}, {80, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The second line, up to y 3000, shows that only the clicked segment changes and the
        // points after it are kept.
        EPath* path = Add(MakePolyline({{0, 0}, {c.length, 0}, {c.length, 3000}}));
        const IPoint click = view->DocToClient({c.length / 2, 0});
        EXPECT_EQ(path->ConvertToCurve(view.get(), click.x, click.y), 1);
        EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathLineTo}));
        EXPECT_EQ(path->m_points, (PointList{{0, 0}, c.first, c.second, {c.length, 0}, {c.length, 3000}}));
        EXPECT_EQ(document.GetUndoMenuText(), LineToArcText);
    }
}

TEST_F(PathConvert, ArcBecomesOneFittedCurve)
{
    auto view = MakeView(10.0);
    // A quarter turn anticlockwise about the origin.
    EPath* path = Add(MakePath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {0, 0}, {0, 10000}}));
    // The middle of the arc lies at 45 degrees, where both coordinates are 10000 / sqrt(2), about
    // 7071.
    const double r = 10000 / std::sqrt(2.0);
    const IPoint click = view->DocToClient({RoundToInt(r), RoundToInt(r)});
    EXPECT_EQ(path->ConvertToCurve(view.get(), click.x, click.y), 1);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
    ASSERT_EQ(path->m_points.size(), 4u);
    EXPECT_EQ(path->m_points[3], (IPoint{0, 10000}));
    // The classic quarter-circle cubic has its controls 0.552 of the radius along the tangents.
    EXPECT_NEAR(path->m_points[1].x, 10000, 300);
    EXPECT_NEAR(path->m_points[1].y, 5523, 300);
    EXPECT_NEAR(path->m_points[2].x, 5523, 300);
    EXPECT_NEAR(path->m_points[2].y, 10000, 300);
    EXPECT_EQ(document.GetUndoMenuText(), ArcToLineText);
}

TEST_F(PathConvert, StraighteningByKind)
{
    auto view = MakeView(10.0);
    // At its middle the cubic has x = (3 * 1000 + 3 * 2000 + 3000) / 8 = 1500 and y = (3 * 2000 +
    // 3 * 2000) / 8 = 1500. The arc has its centre at (1500, 0) and a radius of 1500, so the same
    // click meets both.
    const PointList cubic{{0, 0}, {1000, 2000}, {2000, 2000}, {3000, 0}};
    const PointList arc{{0, 0}, {1500, 0}, {1, 0}, {3000, 0}};
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;
        PointList points;
        IPoint click;
        bool node, breakTool; // the node tool's and the break tool's double click
    } cases[] = {
        {"cubic", {PathMoveTo, PathBezier}, cubic, {1500, 1500}, true, false},
        {"arc", {PathMoveTo, PathArc}, arc, {1500, 1500}, true, true},
        {"line", {PathMoveTo, PathLineTo}, {{0, 0}, {3000, 0}}, {1500, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool breakTool : {false, true}) {
            // A conversion changes the path, so each tool gets a fresh one.
            EPath* path = Add(MakePath(c.kinds, c.points));
            const IPoint click = view->DocToClient(c.click);
            // ConvertArcToSegment takes arcs only, while ConvertToSegment straightens cubics as
            // well. Neither has anything to do on a line.
            const int32_t result = breakTool ? path->ConvertArcToSegment(view.get(), click.x, click.y)
                                             : path->ConvertToSegment(view.get(), click.x, click.y);
            const bool converts = breakTool ? c.breakTool : c.node;
            EXPECT_EQ(result, converts ? 1 : 0);
            if (converts) {
                EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
                // Only the two ends remain; the control points, or the centre and direction pair,
                // are dropped.
                EXPECT_EQ(path->m_points, (PointList{{0, 0}, {3000, 0}}));
                EXPECT_EQ(document.GetUndoMenuText(), ArcToLineText);
            } else {
                EXPECT_EQ(path->m_kinds, c.kinds);
            }
        }
    }
}

} // namespace
