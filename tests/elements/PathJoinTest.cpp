// Reversing, joining, concatenating, thinning and clipping paths, and their information lines.

#include "PathFixtures.h"

#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Checks the operations that reverse, combine, thin and clip a path by comparing its raw kind and
// point lists with expected ones. Kinds 0, 1, 2, 3 and 4 take 1, 1, 3, 3 and 2 points, so the two
// lists must stay in step; the three of an arc are its centre, a direction flag in x and its end.
// Join works in place and uses up the other path, JoinEnds first turns the paths so that the
// chosen ends meet, and ClipPolylineToRect leaves its path alone and fills a list of new ones.
class PathJoin : public PathSettings {};

double Distance(IPoint a, IPoint b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

TEST_F(PathJoin, ReverseWalksTheSegmentsBackward)
{
    // In the first case the line a-b and the cubic b-e become the cubic e-b and the line b-a.
    // Kinds change places along with their points, but a move still has to come first, now at e.
    const IPoint a{0, 0}, b{100, 0}, c1{150, 50}, c2{150, 150}, e{100, 200}, c{500, 500}, d{600, 600};
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        PointList points;
        std::vector<int32_t> reversedKinds;
        PointList reversedPoints;
    } cases[] = {
        {"line then cubic", {0, 1, 2}, {a, b, c1, c2, e}, {0, 2, 1}, {e, c2, c1, b, a}},
        {"two sub-paths", {0, 1, 0, 1}, {a, b, c, d}, {0, 1, 0, 1}, {d, c, b, a}},
        {"clockwise arc", {0, 3}, {a, c, {1, 0}, b}, {0, 3}, {b, c, {0, 0}, a}},
        {"anticlockwise arc", {0, 3}, {a, c, {0, 5}, b}, {0, 3}, {b, c, {1, 0}, a}},
        {"quadratic", {0, 4}, {a, c, b}, {0, 4}, {b, c, a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto path = MakePath(k.kinds, k.points);
        path->m_clockwise = 1;
        path->Reverse();
        EXPECT_EQ(path->m_kinds, k.reversedKinds);
        // An arc's flag turns over with its direction and its y comes back as 0: {1, 0} becomes
        // {0, 0}, and {0, 5} becomes {1, 0}.
        EXPECT_EQ(path->m_points, k.reversedPoints);
        EXPECT_EQ(path->m_clockwise, 0);
        path->Reverse();
        // The points are not compared after the second reversal, because the flag {0, 5} has lost
        // its 5 in the first one and cannot return to its old value.
        EXPECT_EQ(path->m_kinds, k.kinds);
        EXPECT_EQ(path->m_clockwise, 1);
    }
}

TEST_F(PathJoin, JoinAppendsAfterTheOtherPathsStart)
{
    auto a = MakePolyline({{0, 0}, {10, 0}});
    // Both boxes are set by hand so that the joined box can be checked as their union: (0, 0, 10,
    // 0) with (10, 0, 10, 10) gives (0, 0, 10, 10).
    a->m_bounds = {0, 0, 10, 0};
    auto b = MakePolyline({{10, 0}, {10, 10}});
    b->m_bounds = {10, 0, 10, 10};
    EXPECT_TRUE(a->Join(*b));
    EXPECT_EQ(a->m_kinds, (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(a->m_points, (PointList{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(a->m_closed, 0);
    EXPECT_EQ(a->m_bounds, (IRect{0, 0, 10, 10}));
    // The other path has lost its move and the point that went with it. What is left does not
    // begin with a move, so a caller must not go on using it as a path.
    EXPECT_EQ(b->m_kinds, (std::vector<int32_t>{1}));
    EXPECT_EQ(b->m_points, (PointList{{10, 10}}));

    // Ends on the first point of the path it is joined to, and that match is what sets m_closed.
    auto closing = MakePolyline({{10, 0}, {10, 10}, {0, 0}});
    auto c = MakePolyline({{0, 0}, {10, 0}});
    EXPECT_TRUE(c->Join(*closing));
    EXPECT_EQ(c->m_closed, 1);
}

// A path needs at least one segment after its move to be joined. The second refusal depends on the
// points: its kinds alone, {0, 1}, would look like a line.
TEST_F(PathJoin, JoinRefusesAShortOrEmptyPath)
{
    auto a = MakePolyline({{0, 0}, {10, 0}});
    auto single = MakePolyline({{10, 0}});
    auto noPoints = MakePath({0, 1}, {});
    EXPECT_FALSE(a->Join(*single));
    EXPECT_FALSE(a->Join(*noPoints));
    EXPECT_EQ(a->m_points, (PointList{{0, 0}, {10, 0}}));
}

// Closing moves the last point onto the first and adds no segment: (600, 500) becomes (0, 0) and
// the count stays at 4, however far apart the two ends were.
TEST_F(PathJoin, JoiningAPathWithItselfCloses)
{
    auto path = MakePolyline({{0, 0}, {1000, 0}, {1000, 1000}, {600, 500}});
    EXPECT_TRUE(path->Join(*path));
    EXPECT_EQ(path->m_points.back(), (IPoint{0, 0}));
    EXPECT_EQ(path->m_points.size(), 4u);
    EXPECT_EQ(path->m_closed, 1);
}

TEST_F(PathJoin, ClosingArcIsRefittedToTheStart)
{
    // An arc over the top from (1000, 0) toward (0, 10), closed onto (0, 0).
    auto path = MakePath({0, 1, 3}, {{0, 0}, {1000, 0}, {500, 0}, {0, 0}, {0, 10}});
    EXPECT_TRUE(path->Join(*path));
    // The arc owns points 2 to 4; it starts at point 1, the end of the line before it. Moving
    // either end therefore calls for a centre that suits both.
    const IPoint start = path->m_points[1], centre = path->m_points[2], end = path->m_points[4];
    EXPECT_EQ(end, (IPoint{0, 0}));
    EXPECT_NEAR(Distance(centre, start), Distance(centre, end), 1.5);
    EXPECT_EQ(path->m_points[3].x, 0); // still anticlockwise, over the top
    // Ends 1000 apart cannot lie on a circle of radius below 500, so 450 leaves ample room for
    // rounding.
    EXPECT_GT(Distance(centre, start), 450.0);
}

// The two paths miss each other by 10 units. This path's end (1000, 0) wins and the other's start
// (1000, 10) is dropped, so the arc gets a new start while its end and direction flag stay.
TEST_F(PathJoin, ArcAfterTheJoinStartsAtThisPathsEnd)
{
    auto a = MakePolyline({{0, 0}, {1000, 0}});
    auto b = MakePath({0, 3}, {{1000, 10}, {1500, 10}, {1, 0}, {2000, 10}});
    EXPECT_TRUE(a->Join(*b));
    ASSERT_EQ(a->m_kinds, (std::vector<int32_t>{0, 1, 3}));
    const IPoint start = a->m_points[1], centre = a->m_points[2], end = a->m_points[4];
    EXPECT_EQ(start, (IPoint{1000, 0}));
    EXPECT_EQ(end, (IPoint{2000, 10}));
    EXPECT_NEAR(Distance(centre, start), Distance(centre, end), 1.5);
    EXPECT_EQ(a->m_points[3].x, 1);
}

// Code 1 picks a path's start and 2 its end; for this path 3 acts like 2, while 0 is refused, as
// is -1 for the other. With 1 and 2 both paths are reversed, to a1, a0 and b1, b0, and the join
// then drops b1, which leaves a1, a0, b0.
TEST_F(PathJoin, JoinEndsTurnsThePathsToMeet)
{
    const IPoint a0{0, 0}, a1{100, 0}, b0{100, 100}, b1{200, 100};
    struct Case {
        int32_t endOfThis, endOfOther;
        bool joined;
        PointList result;
    } cases[] = {
        {2, 1, true, {a0, a1, b1}}, {1, 1, true, {a1, a0, b1}}, {1, 2, true, {a1, a0, b0}},
        {2, 2, true, {a0, a1, b0}}, {3, 1, true, {a0, a1, b1}}, {0, 1, false, {a0, a1}},
        {1, -1, false, {a0, a1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.endOfThis << ", " << c.endOfOther);
        auto a = MakePolyline({a0, a1});
        auto b = MakePolyline({b0, b1});
        EXPECT_EQ(a->JoinEnds(*b, c.endOfThis, c.endOfOther), c.joined);
        EXPECT_EQ(a->m_points, c.result);
        // The other path is compared after a refusal alone, since a successful join takes its
        // points away.
        if (!c.joined) {
            EXPECT_EQ(b->m_points, (PointList{b0, b1}));
        }
    }
}

// With two different paths a first code of 0 is refused, so the test for joining a path to itself
// has to come before the codes are judged.
TEST_F(PathJoin, JoinEndsWithItselfClosesWhateverTheCodes)
{
    auto path = MakePolyline({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(path->JoinEnds(*path, 0, 0));
    EXPECT_EQ(path->m_closed, 1);
    EXPECT_EQ(path->m_points.back(), (IPoint{0, 0}));
}

// Codes 1 and 2 ask for both paths to be turned, yet the single point makes the join impossible. A
// refusal must not leave this path reversed.
TEST_F(PathJoin, RefusedJoinLeavesBothPathsAsTheyWere)
{
    auto a = MakePolyline({{0, 0}, {100, 0}});
    auto single = MakePolyline({{500, 500}});
    EXPECT_FALSE(a->JoinEnds(*single, 1, 2));
    EXPECT_EQ(a->m_points, (PointList{{0, 0}, {100, 0}}));
    EXPECT_EQ(single->m_points, (PointList{{500, 500}}));
}

// Unlike Join, this keeps the other path's first point: its move to (20, 0) becomes a line that
// bridges the gap from (10, 0). The other path ends up with no kinds and no points.
TEST_F(PathJoin, ConcatenateTurnsTheLeadingMoveIntoALine)
{
    auto a = MakePolyline({{0, 0}, {10, 0}});
    auto b = MakePath({0, 2}, {{20, 0}, {25, 5}, {30, 5}, {35, 0}});
    a->ConcatenatePath(*b);
    EXPECT_EQ(a->m_kinds, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(a->m_points, (PointList{{0, 0}, {10, 0}, {20, 0}, {25, 5}, {30, 5}, {35, 0}}));
    EXPECT_TRUE(b->m_kinds.empty());
    EXPECT_TRUE(b->m_points.empty());

    EPath empty;
    a->ConcatenatePath(empty);
    EXPECT_EQ(a->m_kinds.size(), 4u);
}

// With a limit of 35, (10, 10) goes because it is 14 from the start, while (20, 30) stays: it is
// 36 from the start, though just 22 from the dropped point. A path whose points all lie too close
// still keeps two, the second replaced by (100, 105), and is marked deleted.
TEST_F(PathJoin, SimplifyPolylineDropsNearPoints)
{
    struct Case {
        PointList points;
        PointList result;
        int32_t deleted;
    } cases[] = {
        {{{0, 0}, {10, 10}, {20, 30}}, {{0, 0}, {20, 30}}, 0},
        {{{0, 0}, {5, 5}}, {{0, 0}, {100, 105}}, 1},
        {{{0, 0}, {40, 0}, {50, 0}, {90, 0}}, {{0, 0}, {40, 0}, {90, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        auto path = MakePolyline(c.points);
        path->SimplifyPolyline(35);
        EXPECT_EQ(path->m_points, c.result);
        EXPECT_EQ(path->m_kinds.size(), c.result.size());
        EXPECT_EQ(path->m_kinds.front(), PathMoveTo);
        EXPECT_EQ(path->m_deleted, c.deleted);
    }
    // These points are far closer than 35, but they include the controls of a cubic, which cannot
    // be dropped singly. A path with a curve is left whole.
    auto curve = MakePath({0, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    curve->SimplifyPolyline(35);
    EXPECT_EQ(curve->m_points.size(), 4u);
}

// Each stretch inside the rectangle becomes a path of its own, with computed points where it
// crosses an edge. From (-10, 2) to (20, 8) the line rises 1 for every 5, so it enters at (0, 4)
// and leaves at (10, 6). Going out and coming back in starts a second piece.
TEST_F(PathJoin, ClipPolylineToRectKeepsThePiecesInside)
{
    struct Case {
        const char* name;
        int32_t size; // the rectangle (0, 0, size, size)
        PointList polyline;
        std::vector<PointList> pieces;
    } cases[] = {
        {"enters through the left, leaves through the right",
         10,
         {{-10, 5}, {5, 5}, {15, 5}},
         {{{0, 5}, {5, 5}, {10, 5}}}},
        // A segment that passes through keeps its direction.
        {"crosses with both ends outside", 10, {{-10, 2}, {20, 8}}, {{{0, 4}, {10, 6}}}},
        {"horizontal pass", 10, {{-10, 5}, {20, 5}}, {{{0, 5}, {10, 5}}}},
        {"vertical pass", 10, {{4, 20}, {4, -10}}, {{{4, 10}, {4, 0}}}},
        // A corner lies on two edges and is crossed once.
        {"through two corners", 10, {{20, 20}, {-10, -10}}, {{{10, 10}, {0, 0}}}},
        {"in through a corner", 10, {{-10, 20}, {5, 5}}, {{{0, 10}, {5, 5}}}},
        {"horizontal line above", 10, {{-10, 15}, {20, 15}}, {}},
        {"wholly inside", 10, {{1, 1}, {9, 1}, {9, 9}}, {{{1, 1}, {9, 1}, {9, 9}}}},
        {"out and back in",
         100,
         {{20, 20}, {80, 20}, {200, 80}, {80, 80}, {20, 80}},
         {{{20, 20}, {80, 20}, {100, 30}}, {{100, 80}, {80, 80}, {20, 80}}}},
        {"wholly outside", 10, {{20, 20}, {30, 30}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = MakePolyline(c.polyline);
        SElem::ElemList pieces;
        path->ClipPolylineToRect(0, 0, c.size, c.size, pieces);
        EXPECT_EQ(path->m_points, c.polyline);
        // Stops the test here on a wrong count, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto* piece = static_cast<EPath*>(pieces[i].get());
            EXPECT_EQ(piece->m_points, c.pieces[i]);
            EXPECT_EQ(piece->m_kinds.front(), PathMoveTo);
            EXPECT_EQ(piece->m_kinds.size(), c.pieces[i].size());
        }
    }
    // The cubic lies wholly inside the rectangle and still yields no piece: clipping handles
    // straight segments and passes over a path with curves.
    auto curve = MakePath({0, 2}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    SElem::ElemList pieces;
    curve->ClipPolylineToRect(0, 0, 10, 10, pieces);
    EXPECT_TRUE(pieces.empty());
}

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(PathJoin, DescriptionNamesClosureSegmentsAndDirection)
{
    // This path turns left, as the square below does, but being open it is reported as clockwise
    // all the same.
    auto open = MakePolyline({{0, 0}, {1000, 0}, {1000, 1000}});
    std::vector<std::string> lines;
    open->GetDescription(nullptr, lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Chemin non fermé.");
    EXPECT_TRUE(Contains(lines, "Nombre de points dans le chemin : 3"));
    EXPECT_EQ(lines.back(), "Direction : Horaire"); // open paths count as clockwise

    // The count of 5 includes the start, which a closed path stores again as its last point.
    auto square = MakePolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true);
    lines.clear();
    square->GetDescription(nullptr, lines);
    EXPECT_EQ(lines.front(), "Chemin fermé.");
    EXPECT_TRUE(Contains(lines, "Nombre de points dans le chemin : 5"));
    EXPECT_EQ(lines.back(), "Direction : Antihoraire");
}

} // namespace
