// Moving, scaling, fitting, slanting, mirroring and rotating paths; the polyline and curve
// copies.

#include "ElementSamples.h"
#include "PathFixtures.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <cmath>

namespace {

// Adds nothing to PathSettings; it only gives these tests a suite name of their own.
class PathTransform : public PathSettings {};

// The message shown when a path with m_noRescale set is scaled or resized. It is compared whole,
// so a change of wording must be made here too.
const char* const RefusalText = "You can't rescale the Glazoro logo";

// Move, line, clockwise arc.
std::unique_ptr<EPath> ArcPath()
{
    // The move and the line take one point each, the arc three: centre (5, 5), direction (1, 0)
    // and end (-5, -5). The direction entry is a flag kept among the points, so a transform must
    // not treat it as a coordinate.
    return MakePath({PathMoveTo, PathLineTo, PathArc}, {{5, -5}, {-5, 5}, {5, 5}, {1, 0}, {-5, -5}});
}

TEST_F(PathTransform, MoveShiftsPointsBoundsAndTraceTransform)
{
    auto path = ArcPath();
    path->m_bounds = {-7, -7, 7, 7};
    // The shift is the second point minus the first, (110 - 10, -90 - 10) = (100, -100). It
    // applies to the points, the bounds and the translation part of the trace transform, but not
    // to the arc's direction entry.
    path->Move(10, 10, 110, -90);
    EXPECT_EQ(path->m_points, (PointList{{105, -105}, {95, -95}, {105, -95}, {1, 0}, {95, -105}}));
    EXPECT_EQ(path->m_bounds, (IRect{93, -107, 107, -93}));
    EXPECT_EQ(path->m_traceTransform.m02, 100.0);
    EXPECT_EQ(path->m_traceTransform.m12, -100.0);
    EXPECT_EQ(path->m_traceTransform.m00, 1.0);
}

TEST_F(PathTransform, ScalingTruncatesLinesAndRoundsArcs)
{
    auto path = ArcPath();
    path->m_bounds = {-5, -5, 5, 5};
    path->ScaleAbout(0, 0, 0.5, 0);
    // Lines: 2.5 and -2.5 truncate to 2 and -2; arc centre and end: 2.5 rounds to 3, -2.5 to -2.
    EXPECT_EQ(path->m_points, (PointList{{2, -2}, {-2, 2}, {3, 3}, {1, 0}, {-2, -2}}));
    // The bounds truncate as line points do, so the arc centre, rounded to (3, 3), ends up outside
    // them.
    EXPECT_EQ(path->m_bounds, (IRect{-2, -2, 2, 2}));

    auto turned = ArcPath();
    // A negative factor flips both axes, which is a half turn and no reflection, so the arc keeps
    // direction 1.
    turned->ScaleAbout(0, 0, -2.0, 0);
    EXPECT_EQ(turned->m_points, (PointList{{-10, 10}, {10, -10}, {-10, -10}, {1, 0}, {10, 10}}));
}

TEST_F(PathTransform, PenWidthScalesOnlyWhenBothFlagsAllow)
{
    // ScaleAbout uses the size of the factor, 30 * 1.5 = 45. ResizeToRect takes the mean of both
    // sizes, (3 + 1) / 2 = 2, which gives 60. Signs do not count, and either flag being off leaves
    // 30.
    struct Case {
        bool elementFlag;
        int32_t argument;
        int32_t scaleWidth, resizeWidth;
    } cases[] = {
        {true, 1, 45, 60},
        {false, 1, 30, 30},
        {true, 0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elementFlag << ", " << c.argument);
        auto path = MakePolyline({{0, 0}, {100, 100}});
        path->m_bounds = {0, 0, 100, 100};
        path->m_pen.width = 30;
        path->SetScalePenWidth(c.elementFlag);
        path->ScaleAbout(0, 0, -1.5, c.argument);
        EXPECT_EQ(path->m_pen.width, c.scaleWidth);

        // Set back to 30, because ScaleAbout may just have changed it and the resize would start
        // from 45.
        path->m_pen.width = 30;
        path->ResizeToRect(0, 0, 300, 100, 3.0, -1.0, c.argument);
        EXPECT_EQ(path->m_pen.width, c.resizeWidth);
    }
}

TEST_F(PathTransform, ScalingEmptiesTheTracedOutline)
{
    auto path = MakePolyline({{0, 0}, {100, 100}});
    path->m_tracedOutline = {{1, 1}, {2, 2}};
    path->ScaleAbout(0, 0, 2.0, 0);
    EXPECT_TRUE(path->m_tracedOutline.empty());
    path->m_tracedOutline = {{1, 1}, {2, 2}};
    // Factors of 1 empty the outline as well: it is dropped, not scaled along.
    path->ResizeToRect(0, 0, 10, 10, 1.0, 1.0, 0);
    EXPECT_TRUE(path->m_tracedOutline.empty());
}

TEST_F(PathTransform, ResizeMapsTheTopLeftCornerOntoTheNewRectangle)
{
    auto path = MakePolyline({{0, 0}, {100, 0}, {100, 100}});
    path->m_bounds = {0, 0, 100, 100};
    // Each point follows x' = left + fx (x - L), with L the old left bound: 100 becomes 1000 + 2 *
    // 100 = 1200. The caller passes both rectangle and factors, so they have to agree; here 200 /
    // 100 = 2.
    path->ResizeToRect(1000, 1000, 1200, 1200, 2.0, 2.0, 0);
    EXPECT_EQ(path->m_points, (PointList{{1000, 1000}, {1200, 1000}, {1200, 1200}}));
    EXPECT_EQ(path->m_bounds, (IRect{1000, 1000, 1200, 1200}));
}

TEST_F(PathTransform, ResizeIntoATinyRectangleDeletes)
{
    // Both sides must be below 5 for the path to be marked deleted; one side of 5 keeps it.
    struct Case {
        int32_t width, height, deleted;
    } cases[] = {{4, 4, 1}, {5, 4, 0}, {4, 5, 0}};
    for (const Case& c : cases) {
        auto path = MakePolyline({{0, 0}, {100, 100}});
        path->m_bounds = {0, 0, 100, 100};
        path->ResizeToRect(0, 0, c.width, c.height, c.width / 100.0, c.height / 100.0, 0);
        EXPECT_EQ(path->m_deleted, c.deleted) << c.width << " x " << c.height;
        // The points are scaled even when the path is marked deleted.
        EXPECT_EQ(path->m_points.back(), (IPoint{c.width, c.height}));
    }
}

TEST_F(PathTransform, ResizeTurnsArcsOnlyWhenItMirrors)
{
    // The direction flips when exactly one factor is negative. Two negative factors amount to a
    // half turn, and unequal positive ones only stretch.
    struct Case {
        double fx, fy;
        int32_t direction;
    } cases[] = {
        {-1.0, 1.0, 0}, {1.0, -1.0, 0}, {2.0, 2.0, 1}, {2.0, 3.0, 1}, {-1.0, -1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
        auto path = ArcPath();
        path->m_bounds = {-5, -5, 5, 5};
        path->ResizeToRect(-5, -5, 5, 5, c.fx, c.fy, 0);
        EXPECT_EQ(path->m_points[3], (IPoint{c.direction, 0}));
    }
    // Mirrored about the anchor: x' = left + fx (x - L).
    auto path = ArcPath();
    path->m_bounds = {-5, -5, 5, 5};
    path->ResizeToRect(100, -5, 110, 5, -1.0, 1.0, 0);
    // The old left bound -5 maps to 100, so x = 5 goes to 100 - (5 + 5) = 90, to the left of the
    // rectangle passed in.
    EXPECT_EQ(path->m_points[0], (IPoint{90, -5}));
}

TEST_F(PathTransform, FlatGlassPiecesRefuseRescalingOnly)
{
    plat::ui::ScriptedResponder responder;
    auto path = ArcPath();
    path->m_bounds = {-5, -5, 5, 5};
    path->m_pen.width = 30;
    path->m_noRescale = 1;
    path->m_tracedOutline = {{1, 1}, {2, 2}};
    const PointList points = path->m_points;
    path->ScaleAbout(0, 0, 2.0, 1);
    path->ResizeToRect(0, 0, 100, 100, 10.0, 10.0, 1);
    EXPECT_EQ(responder.Texts(), (std::vector<std::string>{RefusalText, RefusalText}));
    EXPECT_EQ(path->m_points, points);
    EXPECT_EQ(path->m_bounds, (IRect{-5, -5, 5, 5}));
    EXPECT_EQ(path->m_pen.width, 30);
    // The refused calls still drop the traced outline, although points, bounds and pen stay.
    EXPECT_TRUE(path->m_tracedOutline.empty());

    // Moving by 1 takes x from 5 to 6, the zero rotation and slant change nothing, and the mirror
    // about x = 0 gives -6. None of the four adds a message.
    path->Move(0, 0, 1, 0);
    EXPECT_EQ(path->m_points[0], (IPoint{6, -5}));
    path->Rotate(0, 0, 0.0);
    path->Slant(0, 0, 0.0, 0, 0);
    path->Mirror(0, -10, 0, 10, 0, 0);
    EXPECT_EQ(path->m_points[0], (IPoint{-6, -5}));
    EXPECT_EQ(responder.Texts().size(), 2u);

    // Neither the document record nor a clone would drop the mark; a saved piece does.
    EXPECT_EQ(AsPath(path->Clone())->m_noRescale, 1);
    auto reopened = std::make_unique<EPath>();
    // The mark does not survive the record: the loaded path has 0 and scales without a third
    // message.
    LoadRecord(*reopened, StoreRecord(*path));
    EXPECT_EQ(reopened->m_noRescale, 0);
    reopened->ScaleAbout(0, 0, 2.0, 0);
    EXPECT_EQ(responder.Texts().size(), 2u);
}

TEST_F(PathTransform, SlantShiftsBothSidesOfTheBaseTheSameWay)
{
    auto path = MakePolyline({{0, 100}, {0, -100}, {0, 0}});
    // The shift is the distance from the base y = 0 times the tangent, 100 * 0.505 = 50.5,
    // truncated to 50. The distance counts without its sign, so y = -100 also moves right. A point
    // on the base stays.
    path->Slant(999, 0, std::atan(0.505), 0, 0);
    EXPECT_EQ(path->m_points, (PointList{{50, 100}, {50, -100}, {0, 0}}));
    EXPECT_EQ(path->m_bounds, (IRect{0, -100, 50, 100}));
}

TEST_F(PathTransform, MirrorInvertsArcsAndTwiceRestores)
{
    auto path = ArcPath();
    const PointList original = path->m_points;
    // Reflect about x = 0, then shift by 7: x' = 7 - x, so 5 becomes 2 and -5 becomes 12. The
    // arc's direction goes from 1 to 0.
    path->Mirror(0, -10, 0, 10, 7, 0);
    EXPECT_EQ(path->m_points, (PointList{{2, -5}, {12, 5}, {2, 5}, {0, 0}, {12, -5}}));
    // The axis has moved along to x = 7 and the shift is reversed, x' = 14 - x - 7, which turns 2
    // back into 5.
    path->Mirror(7, -10, 7, 10, -7, 0);
    EXPECT_EQ(path->m_points, original);

    // A slanted axis: each reflection truncates, so two come back within two units.
    auto sloped = MakePolyline({{1234, 567}, {-890, 4321}});
    const PointList start = sloped->m_points;
    sloped->Mirror(0, 0, 1000, 370, 0, 0);
    sloped->Mirror(0, 0, 1000, 370, 0, 0);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_LE(std::abs(sloped->m_points[i].x - start[i].x), 2);
        EXPECT_LE(std::abs(sloped->m_points[i].y - start[i].y), 2);
    }
}

TEST_F(PathTransform, RotateTurnsPointsAboutTheCentre)
{
    auto path = ArcPath();
    const PointList original = path->m_points;
    path->Rotate(123, 456, 0.0);
    EXPECT_EQ(path->m_points, original);

    auto square = MakePolyline({{1000, 0}, {2000, 0}, {2000, 1000}});
    // A positive angle turns counter-clockwise with y up: (2000, 0) is 1000 to the right of the
    // centre and lands 1000 above it. The bounds follow the turned points.
    square->Rotate(1000, 0, HalfPi);
    EXPECT_EQ(square->m_points, (PointList{{1000, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(square->m_bounds, (IRect{0, 0, 1000, 1000}));

    auto arc = ArcPath();
    arc->Rotate(0, 0, Pi);
    EXPECT_EQ(arc->m_points[3], (IPoint{1, 0}));
}

TEST_F(PathTransform, MalformedPathIsRefusedBeforeAnythingMoves)
{
    // The bezier has a single point, fewer than it needs. The whole path is checked before the
    // first point is shifted, so a throw leaves no half-moved path.
    auto path = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {10, 10}});
    EXPECT_THROW(path->Move(0, 0, 5, 5), plat::InvalidArgException);
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {10, 10}}));
}

TEST_F(PathTransform, PathCopyIsAPolylineInTheCurrentStyle)
{
    auto path = MakePath({PathMoveTo, PathArc}, {{-1000, 0}, {0, 0}, {1, 0}, {1000, 0}}, true);
    path->Recalc(1);
    // A pen unlike the current settings, so that the colour and width checked below can't have
    // come from the source.
    path->m_pen = {plat::gdi::pen::Dash, 77, 0, 0x123456};
    auto copy = path->CreatePathCopy(1, 10);
    ASSERT_GT(copy->m_points.size(), 10u);
    EXPECT_EQ(copy->m_kinds.size(), copy->m_points.size());
    EXPECT_EQ(copy->m_kinds[0], PathMoveTo);
    EXPECT_TRUE(copy->IsPolyline());
    EXPECT_EQ(copy->m_points.front(), (IPoint{-1000, 0}));
    // The start is copied exactly, but the arc's end may be a unit off after flattening.
    EXPECT_LE(std::abs(copy->m_points.back().x - 1000), 1);
    EXPECT_LE(std::abs(copy->m_points.back().y), 1);
    EXPECT_EQ(copy->m_closed, 1);
    EXPECT_EQ(copy->m_clockwise, path->m_clockwise);
    EXPECT_EQ(copy->m_bounds, path->GetBoundRect(false));
    EXPECT_EQ(copy->m_pen.color, CurrentSettings().currentPenColour);
    EXPECT_EQ(copy->m_pen.width, CurrentSettings().currentPenWidth);
}

TEST_F(PathTransform, FlatPathCopyIsRefittedAndLeavesTheSource)
{
    PointList circle;
    // 73 points in steps of 5 degrees; the last falls on the first again, (1000, 0), which closes
    // the ring.
    for (int i = 0; i <= 72; ++i)
        circle.push_back(
            {RoundToInt(1000 * std::cos(i * Pi / 36)), RoundToInt(1000 * std::sin(i * Pi / 36))});
    auto path = MakePolyline(circle, true);
    path->m_pen.color = 0x00FF00;
    auto copy = path->CreateFlatPathCopy(10);
    EXPECT_EQ(path->m_points, circle);
    // Unlike CreatePathCopy, this copy keeps the colour of the source's pen.
    EXPECT_EQ(copy->m_pen.color, 0x00FF00u);
    EXPECT_EQ(copy->m_kinds.front(), PathMoveTo);
    EXPECT_LT(copy->m_kinds.size(), circle.size());
    EXPECT_NE(std::find(copy->m_kinds.begin(), copy->m_kinds.end(), PathBezier), copy->m_kinds.end());
    EXPECT_EQ(copy->m_points.front(), circle.front());
    EXPECT_EQ(copy->m_points.back(), circle.back());
}

} // namespace
