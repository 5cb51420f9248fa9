// Edits by whole segments: dropping segments, opening, erasing and straightening.

#include "PathNodeTestSupport.h"

namespace {

// Exercises edits that act on whole segments: cutting a path at a segment, erasing a segment and
// making a line horizontal or vertical. Where an edit is aimed with the mouse, the test turns a
// document point into pixels with Click and passes these to the edit, which finds the segment
// itself. Erasing changes the path in place and hands a split-off front part to a second path. A
// closed path repeats its start as its last point, so these edits must keep the two equal or mark
// the path open.
std::unique_ptr<EPath> Square()
{
    auto path = MakePolyline({A, B, C, D, A}, true);
    path->Recalc(0);
    return path;
}

IPoint Middle(IPoint a, IPoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

TEST_F(PathNodeTest, RemovingSegmentsFromEitherEnd)
{
    auto path = Square();
    // Segment 4 is the square's last, so no point goes, yet the path no longer counts as closed.
    path->RemovePointsAfter(4);
    EXPECT_EQ(path->m_points.size(), 5u);
    EXPECT_EQ(path->m_closed, 0);
    path->RemovePointsAfter(0);
    EXPECT_EQ(path->m_kinds, std::vector<int32_t>{PathMoveTo});
    EXPECT_EQ(path->m_points, PointList{A});

    auto arcFirst = MakePath({PathMoveTo, PathArc, PathLineTo}, {A, {3000, 1000}, {1, 0}, B, C});
    // Segments 0 and 1 go, and the end of segment 1 becomes the new move. For the arc that is its
    // third point, B, not its centre or flag.
    arcFirst->RemovePointsBefore(1);
    EXPECT_EQ(arcFirst->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    EXPECT_EQ(arcFirst->m_points, (PointList{B, C}));
}

// Erasing in the middle leaves the rear part in the path and puts the front part in the output. A
// closed path does not split: it starts again at the far end of the erased side and runs round to
// the near end, so B-C gives C, D, A, B with the doubled A stored once.
TEST_F(PathNodeTest, PlainEraseSplitsShortensOrOpens)
{
    const IPoint E{9000, 9000};
    struct Case {
        const char* name;
        bool closed;
        IPoint click;
        PointList points;
        PointList output;
    } cases[] = {
        {"middle of open", false, Middle(B, C), {C, D, E}, {A, B}},
        {"first of open", false, Middle(A, B), {B, C, D, E}, {}},
        {"last of open", false, Middle(D, E), {A, B, C, D}, {}},
        {"side of closed", true, Middle(B, C), {C, D, A, B}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = c.closed ? Square() : MakePolyline({A, B, C, D, E});
        path->Recalc(0);
        EPath output;
        const IPoint at = Click(*view, c.click);
        path->EraseSegmentAt(view.get(), at.x, at.y, nullptr, false, output);
        EXPECT_EQ(path->m_points, c.points);
        EXPECT_EQ(path->m_kinds.front(), PathMoveTo);
        EXPECT_EQ(path->m_closed, 0);
        EXPECT_EQ(output.m_points, c.output);
    }
}

TEST_F(PathNodeTest, EraseAndCloseKeepsTheFigure)
{
    // A closed square: the erased side and the side before it become one diagonal.
    auto square = Square();
    // Stays a mere argument in the two closed cases, which have no second part to hand over.
    EPath unused;
    IPoint at = Click(*view, Middle(B, C));
    square->EraseSegmentAt(view.get(), at.x, at.y, nullptr, true, unused);
    EXPECT_EQ(square->m_points, (PointList{C, D, A, C}));
    EXPECT_EQ(square->m_closed, 1);

    // A triangle keeps two sides only: it stays open.
    auto triangle = MakePolyline({A, B, C, A}, true);
    triangle->Recalc(0);
    at = Click(*view, Middle(B, C));
    triangle->EraseSegmentAt(view.get(), at.x, at.y, nullptr, true, unused);
    // Closing C, A, B by moving its last point onto C would give C, A, C, a line drawn there and
    // back.
    EXPECT_EQ(triangle->m_closed, 0);
    EXPECT_EQ(triangle->m_points.size(), 3u);

    // The middle of an open path: the segment after the erased one starts at its start.
    auto open = MakePolyline({A, B, C, D});
    open->Recalc(0);
    at = Click(*view, Middle(B, C));
    EPath output;
    open->EraseSegmentAt(view.get(), at.x, at.y, nullptr, true, output);
    // C disappears and D is now reached straight from B, so the path stays in one piece and the
    // output gets nothing.
    EXPECT_EQ(open->m_points, (PointList{A, B, D}));
    EXPECT_EQ(open->m_closed, 0);
    EXPECT_TRUE(output.m_points.empty());
}

// The line turns toward the axis it already follows more closely: 200 across and 4000 up makes it
// vertical. The end nearer the click stays and the other takes over its x, so 2200 becomes 2000 or
// the reverse.
TEST_F(PathNodeTest, StraighteningKeepsTheNearerEnd)
{
    const IPoint low{2000, 1000}, high{2200, 5000};
    struct Case {
        IPoint click;
        PointList expected;
    } cases[] = {
        {{2010, 1500}, {low, {2000, 5000}}},  // near the lower end: the upper end moves
        {{2190, 4600}, {{2200, 1000}, high}}, // near the upper end: the lower end moves
    };
    for (const Case& c : cases) {
        auto path = MakePolyline({low, high});
        path->Recalc(0);
        const IPoint at = Click(*view, c.click);
        EXPECT_TRUE(path->StraightenSegmentAt(view.get(), nullptr, at.x, at.y));
        EXPECT_EQ(path->m_points, c.expected);
    }

    // Width and height are equal here, and the tie goes to horizontal: the far end keeps its x of
    // 3000 and takes the y of 1000.
    auto diagonal = MakePolyline({{1000, 1000}, {3000, 3000}});
    const IPoint at = Click(*view, {1200, 1200});
    EXPECT_TRUE(diagonal->StraightenSegmentAt(view.get(), nullptr, at.x, at.y));
    EXPECT_EQ(diagonal->m_points[1], (IPoint{3000, 1000}));

    const IPoint away = Click(*view, {9000, 9000});
    EXPECT_FALSE(diagonal->StraightenSegmentAt(view.get(), nullptr, away.x, away.y));
}

TEST_F(PathNodeTest, StraighteningTheClosingLineKeepsThePathClosed)
{
    auto path = MakePolyline({A, B, C, {1100, 5000}, A}, true);
    path->Recalc(0);
    // Near the closing line's upper end: its start stays, its end (point 0 too) moves.
    const IPoint at = Click(*view, {1090, 4500});
    ASSERT_TRUE(path->StraightenSegmentAt(view.get(), nullptr, at.x, at.y));
    EXPECT_EQ(path->m_points.back(), (IPoint{1100, 1000}));
    // The moved end is stored twice, first and last. Changing one copy alone would leave a gap in
    // a path still marked closed.
    EXPECT_EQ(path->m_points.front(), path->m_points.back());
}

TEST_F(PathNodeTest, StraighteningTheLineAfterAnArcRefitsTheArc)
{
    auto path = MakePath({PathMoveTo, PathArc, PathLineTo}, {A, {3000, 1000}, {1, 0}, B, {5400, 5000}});
    path->Recalc(0);
    const IPoint at = Click(*view, {5390, 4800});
    ASSERT_TRUE(path->StraightenSegmentAt(view.get(), nullptr, at.x, at.y));
    // Point 3 is both the end of the arc and the start of the line, so straightening the line
    // moves the arc's end from B by 400 units. The old centre (3000, 1000) would be 2400 from it,
    // too far for the circle through A, hence the new centre.
    EXPECT_EQ(path->m_points[3], (IPoint{5400, 1000}));
    const IPoint centre = path->m_points[1];
    EXPECT_NEAR(Gap(centre, A), Gap(centre, {5400, 1000}), 2.0);
}
