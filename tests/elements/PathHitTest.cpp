// Hitting a path with the mouse, in client pixels of a view stand-in: the outline tolerance,
// the inside of filled paths, draft mode, locked paths, very large zooms and the segment
// flattener in client pixels.

#include "PathViewFixtures.h"

#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"

#include <cmath>

namespace {

// Clicks on paths in client pixels and checks whether they count as hits. HitTest only answers,
// while SelectIfHit also selects the path, and its last argument tells the first pass (0) from the
// second (1), which accepts the inside of a path that the first pass ignores. A view with one unit
// per pixel maps between document and client coordinates, with y running the other way. The later
// tests feed single segments to SegmentToDevicePoints, which appends client points, advances the
// index and reports through its result whether they were within range.
class PathHit : public PathViewSettings {
protected:
    // 1 unit per pixel; client y = 2001 - document y.
    std::unique_ptr<FixedViewMapping> view = MakeView(1.0, 2000, 2000);
};

// The null brush takes the inside out of play, so a hit on such a path can only come from its
// outline.
std::unique_ptr<EPath> OpenLine(IPoint a, IPoint b)
{
    auto path = MakePolyline({a, b});
    SetPenBrush(*path, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Null);
    path->Recalc(1);
    return path;
}

TEST_F(PathHit, OutlineToleranceAroundLines)
{
    auto horizontal = OpenLine({100, 1000}, {1100, 1000}); // client y 1001
    // A slanted line about 1000 pixels long, and its middle and normal in client pixels.
    auto slanted = OpenLine({200, 200}, {907, 907});
    const double midX = (200 + 907) / 2.0, midY = 2001 - (200 + 907) / 2.0;
    const double normal = std::sqrt(0.5);
    // The line rises in the document, so in client pixels it runs along (1, -1) and its normal is
    // (1, 1) with each part scaled by the root of one half.
    auto off = [&](double pixels) {
        return IPoint{RoundToInt(midX + normal * pixels), RoundToInt(midY + normal * pixels)};
    };
    // The detour is the way from one end to the click and on to the other end, minus the line's
    // length. Here 30 px off gives 2 x sqrt(500² + 30²) - 1000, about 1.8, and 40 px gives 3.2, so
    // long lines tolerate more near the middle. Beyond an end it grows twice as fast as the
    // distance: 3 px makes 6. The horizontal line misses at 4 px with a detour of only 0.03, so a
    // second limit applies there.
    struct Case {
        const char* what;
        EPath* path;
        IPoint click;
        bool hit;
    } cases[] = {
        {"2 px above a horizontal line", horizontal.get(), {600, 999}, true},
        {"3 px below it", horizontal.get(), {600, 1004}, true},
        {"4 px above it", horizontal.get(), {600, 997}, false},
        {"on its end", horizontal.get(), {1100, 1001}, true},
        {"3 px beyond its end", horizontal.get(), {1103, 1001}, false},
        {"30 px off the middle of a long slanted line (detour 1.8)", slanted.get(), off(30), true},
        {"40 px off it (detour 3.2)", slanted.get(), off(40), false},
        {"4 px past its start", slanted.get(), {197, 1804}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.path->HitTest(view.get(), c.click.x, c.click.y, 0), c.hit);
        // Cases share the same two paths, so a selection left by an earlier hit would spoil the
        // IsSelected check.
        c.path->Deselect();
        EXPECT_EQ(c.path->SelectIfHit(view.get(), c.click.x, c.click.y, 0), c.hit);
        EXPECT_EQ(c.path->IsSelected(), c.hit);
    }
}

TEST_F(PathHit, FilledPathsAreHitInsideUnlessInDraftMode)
{
    auto filled = MakeSquare(100, 100, 500);
    SetPenBrush(*filled, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Solid, 0xFF);
    auto hollow = MakeSquare(100, 100, 500);
    SetPenBrush(*hollow, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Null);
    // The squares span 100 to 600 both ways: the first click is their centre, the second the
    // middle of the bottom edge.
    const IPoint inside{350, 2001 - 350};
    const IPoint onOutline{350, 2001 - 100};

    EXPECT_TRUE(filled->HitTest(view.get(), inside.x, inside.y, 0));
    EXPECT_FALSE(hollow->HitTest(view.get(), inside.x, inside.y, 0));
    EXPECT_TRUE(hollow->HitTest(view.get(), onOutline.x, onOutline.y, 0));
    // The click selection's second pass still takes a hollow path by its inside.
    EXPECT_FALSE(hollow->SelectIfHit(view.get(), inside.x, inside.y, 0));
    EXPECT_TRUE(hollow->SelectIfHit(view.get(), inside.x, inside.y, 1));

    // In draft mode a filled path behaves like the hollow one above: its inside counts only in the
    // second pass, while its outline still counts in the first.
    EditSettings().WireFrameMode = true;
    EXPECT_FALSE(filled->HitTest(view.get(), inside.x, inside.y, 0));
    EXPECT_TRUE(filled->HitTest(view.get(), onOutline.x, onOutline.y, 0));
    filled->Deselect();
    EXPECT_FALSE(filled->SelectIfHit(view.get(), inside.x, inside.y, 0));
    EXPECT_TRUE(filled->SelectIfHit(view.get(), inside.x, inside.y, 1));
    EXPECT_TRUE(filled->IsSelected());
}

TEST_F(PathHit, LockedPathIsNeverHit)
{
    auto path = MakeSquare(100, 100, 500);
    SetPenBrush(*path, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Solid);
    path->SetLocked(true);
    // In document units these are (350, 350), the centre, and (350, 100), on the bottom edge, so a
    // lock must block both ways of being hit, in either pass.
    for (IPoint click : {IPoint{350, 1651}, IPoint{350, 1901}}) {
        EXPECT_FALSE(path->HitTest(view.get(), click.x, click.y, 0));
        EXPECT_EQ(path->ContainsClientPoint(view.get(), click.x, click.y), 0);
        EXPECT_FALSE(path->SelectIfHit(view.get(), click.x, click.y, 0));
        EXPECT_FALSE(path->SelectIfHit(view.get(), click.x, click.y, 1));
    }
}

TEST_F(PathHit, HugeClientBoundsNeverContainAPoint)
{
    auto path = MakeSquare(0, 0, 400);
    SetPenBrush(*path, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Solid);
    auto zoomed = MakeView(0.01, 2000, 2000); // 100 pixels per unit: the square is 40000 pixels
    // The click is mapped through the zoomed view itself, so it really is the square's centre; the
    // miss comes from the size of the bounds in pixels and not from a wrong position.
    const IPoint inside = zoomed->DocToClient({200, 200});
    EXPECT_EQ(path->ContainsClientPoint(zoomed.get(), inside.x, inside.y), 0);
    EXPECT_FALSE(path->HitTest(zoomed.get(), inside.x, inside.y, 0));
    // At an ordinary zoom the same click is inside.
    const IPoint normal = view->DocToClient({200, 200});
    EXPECT_EQ(path->ContainsClientPoint(view.get(), normal.x, normal.y), 1);
}

TEST_F(PathHit, SinglePointHasNoOutline)
{
    auto path = MakePath({PathMoveTo}, {{500, 500}});
    SetPenBrush(*path, plat::gdi::pen::Solid, 0, 0, plat::gdi::brush::Null);
    path->Recalc(1);
    const IPoint at = view->DocToClient({500, 500});
    // Even a click exactly on the point misses, since there is no line to measure against.
    EXPECT_FALSE(path->HitTest(view.get(), at.x, at.y, 0));
}

TEST_F(PathHit, OffScreenCubicShrinksToItsEnd)
{
    const IPoint control[4] = {{5000, 100}, {5300, 900}, {5600, -700}, {6000, 100}};
    auto path = MakePath({PathMoveTo, PathBezier}, {control[0], control[1], control[2], control[3]});
    const IRect clip{0, 0, 100, 100};
    PointList out;
    int32_t index = 1;
    // The curve lies far to the right of the clip, so its samples are replaced by its end point.
    // The index still advances by three and the end is kept, so the next segment starts from the
    // right place.
    EXPECT_EQ(path->SegmentToDevicePoints(view.get(), PathBezier, index, out, clip), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(out, (PointList{view->DocToClient(control[3])}));

    // Without a clip every cubic is sampled: |control polygon| / 5 samples, 5 to 60.
    out.clear();
    index = 1;
    path->SegmentToDevicePoints(view.get(), PathBezier, index, out, IRect{});
    // Sums the x and y differences between neighbouring control points: 4200. A fifth of that is
    // 840, limited to 60, and the start is not appended, which leaves 59 points.
    const int32_t length = 300 + 800 + 300 + 1600 + 400 + 800;
    ASSERT_EQ(out.size(), static_cast<std::size_t>(std::min(length / 5, 60) - 1));
    EXPECT_EQ(out.back(), view->DocToClient(control[3]));
}

TEST_F(PathHit, TinyArcsAddNothingOffScreen)
{
    // The start lies within 2 units (Manhattan) of the centre.
    auto path = MakePath({PathMoveTo, PathArc}, {{1001, 1001}, {1000, 1000}, {0, 0}, {999, 999}});
    // An empty rectangle means no clip. Only a clip that covers the arc makes such a small one
    // produce points, but the index moves past it in each case.
    struct Case {
        const char* what;
        IRect clip;
        bool expectPoints;
    } cases[] = {
        {"no clip", IRect{}, false},
        {"clip far away", IRect{0, 0, 10, 10}, false},
        {"clip over the arc", IRect{990, 990, 1010, 1010}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointList out;
        int32_t index = 1;
        path->SegmentToDevicePoints(view.get(), PathArc, index, out, c.clip);
        EXPECT_EQ(index, 4);
        EXPECT_EQ(!out.empty(), c.expectPoints);
    }
}

TEST_F(PathHit, PointsBeyondTheLimitAreAppendedAndReported)
{
    auto path = MakePolyline({{0, 0}, {40000, 100}});
    PointList out;
    int32_t index = 0;
    EXPECT_EQ(path->SegmentToDevicePoints(view.get(), PathMoveTo, index, out, IRect{}), 1);
    // A result of 0 does not mean that nothing was added: the point at 40000 is in the list, so a
    // caller has to look at the result before using the points.
    EXPECT_EQ(path->SegmentToDevicePoints(view.get(), PathLineTo, index, out, IRect{}), 0);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].x, 40000);
}

// Remembers the point it was asked about and answers by the sign of x, so a test can see both
// which point was passed on and that the answer came from here.
class PointProbe : public SElem {
public:
    bool IsPointInside(int32_t x, int32_t y) override
    {
        asked = {x, y};
        return x > 0;
    }
    IPoint asked{-1, -1};
};

TEST_F(PathHit, StartPointIsAskedOfTheOtherElement)
{
    auto path = MakePolyline({{25, 7}, {90, 9}});
    PointProbe probe;
    EXPECT_TRUE(path->IsStartPointInside(&probe));
    EXPECT_EQ(probe.asked, (IPoint{25, 7}));
    auto left = MakePolyline({{-3, 1}, {90, 9}});
    EXPECT_FALSE(left->IsStartPointInside(&probe));
    // With no element to ask, the answer is false, even though this path's start would have been
    // accepted by the probe.
    EXPECT_FALSE(path->IsStartPointInside(nullptr));
}

} // namespace
