// The engraving fill: the gaps opened at scan-line crossings, hatch segments, their linking into
// back-and-forth tool paths, the fill styles, and a real letter engraved with its counter left
// clear.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/ETextLine.h"
#include "elements/PathList.h"
#include "geometry/Lines.h"
#include "pathops/EngraveFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <vector>

using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// ---- Gaps at the crossings of one scan line -------------------------------------------------

struct ExpandCase {
    const char* name;
    int32_t clearance;
    PointList points;
    PointList expected;
};

TEST(ExpandScanCrossings, EveryCrossingOpensAGapOfTheClearanceOrMeetsItsNeighbour)
{
    const ExpandCase cases[] = {
        {"one crossing", 100, {{0, 5}, {1000, 5}, {3000, 5}}, {{0, 5}, {900, 5}, {1100, 5}, {3000, 5}}},
        {"two crossings far apart",
         100,
         {{0, 0}, {1000, 0}, {2000, 0}, {5000, 0}},
         {{0, 0}, {900, 0}, {1100, 0}, {1900, 0}, {2100, 0}, {5000, 0}}},
        {"crossings nearer than the clearance meet at their midpoint",
         100,
         {{0, 0}, {1000, 0}, {1080, 0}, {5000, 0}},
         {{0, 0}, {900, 0}, {1040, 0}, {1040, 0}, {1180, 0}, {5000, 0}}},
        {"odd gaps are halved toward zero",
         100,
         {{0, 0}, {1000, 0}, {1081, 0}},
         {{0, 0}, {900, 0}, {1040, 0}, {1081, 0}}},
        {"a crossing near the end moves half way to it",
         100,
         {{0, 0}, {50, 0}, {500, 0}},
         {{0, 0}, {25, 0}, {150, 0}, {500, 0}}},
        {"two ends only stay as they are", 100, {{0, 0}, {500, 0}}, {{0, 0}, {500, 0}}},
        {"one point is taken twice", 100, {{7, 7}}, {{7, 7}, {7, 7}}},
    };
    for (const ExpandCase& c : cases) {
        PointList points = c.points;
        ExpandScanCrossings(c.clearance, points);
        EXPECT_EQ(points, c.expected) << c.name;
    }
}

// ---- Linking hatch segments into tool paths ---------------------------------------------------

PathList Segments(const std::vector<std::pair<IPoint, IPoint>>& ends)
{
    PathList segments;
    for (const auto& [from, to] : ends)
        segments.push_back(Polyline({from, to}, 0));
    return segments;
}

class EngraveFill : public DocumentTest {
protected:
    std::vector<PointList> LivePoints()
    {
        std::vector<PointList> paths;
        for (EPath* path : pathopstest::LivePaths(doc))
            paths.push_back(path->m_points);
        return paths;
    }

    void SelectAll()
    {
        for (auto& element : doc.elements)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    std::vector<EPath*> PathsOfColour(plat::gdi::Color colour)
    {
        std::vector<EPath*> found;
        for (EPath* path : pathopstest::LivePaths(doc))
            if (path->GetPenColor() == colour)
                found.push_back(path);
        return found;
    }
};

struct LinkCase {
    const char* name;
    std::vector<std::pair<IPoint, IPoint>> segments;
    std::vector<PointList> islands; // closed outlines the links must keep clear of
    std::vector<PointList> expected;
};

TEST_F(EngraveFill, HatchSegmentsLinkBackAndForthOneSegmentPerScanLine)
{
    const LinkCase cases[] = {
        {"three lines make one zig-zag",
         {{{0, 0}, {1000, 0}}, {{0, 100}, {1000, 100}}, {{0, 200}, {1000, 200}}},
         {},
         {{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 200}, {1000, 200}}}},
        {"a line without segment ends the path",
         {{{0, 0}, {1000, 0}}, {{0, 100}, {1000, 100}}, {{0, 300}, {1000, 300}}},
         {},
         {{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}, {{0, 300}, {1000, 300}}}},
        {"a line split by an island: the nearer piece is linked, the other is a path of its own",
         {{{0, 0}, {3000, 0}}, {{0, 100}, {1000, 100}}, {{2000, 100}, {3000, 100}}, {{0, 200}, {3000, 200}}},
         {},
         {{{0, 0}, {3000, 0}, {3000, 100}, {2000, 100}, {3000, 200}, {0, 200}}, {{0, 100}, {1000, 100}}}},
        {"equal distances keep the earlier segment",
         {{{1000, 0}, {2000, 0}}, {{0, 100}, {1500, 100}}, {{2500, 100}, {3000, 100}}},
         {},
         {{{1000, 0}, {2000, 0}, {1500, 100}, {0, 100}}, {{2500, 100}, {3000, 100}}}},
        {"a link across an island's edge is refused",
         {{{0, 0}, {1000, 0}}, {{0, 100}, {900, 100}}},
         {{{200, 40}, {1200, 40}, {1200, 60}, {200, 60}, {200, 40}}},
         {{{0, 0}, {1000, 0}}, {{0, 100}, {900, 100}}}},
        {"a vertical link is checked against the islands too",
         {{{0, 0}, {1000, 0}}, {{1000, 100}, {2000, 100}}},
         {{{500, 40}, {1500, 40}, {1500, 60}, {500, 60}, {500, 40}}},
         {{{0, 0}, {1000, 0}}, {{1000, 100}, {2000, 100}}}},
        {"no segment links nothing", {}, {}, {}},
    };
    for (const LinkCase& c : cases) {
        doc.elements.clear();
        PathList islands;
        for (const PointList& outline : c.islands)
            islands.push_back(Polyline(outline, 1));
        EXPECT_EQ(doc.LinkHatchSegments(islands, Segments(c.segments), 100.0, nullptr), 1) << c.name;
        EXPECT_EQ(LivePoints(), c.expected) << c.name;
    }
}

struct ClearCase {
    const char* name;
    CSegment link;
    double spacing;
    bool clear;
};

template <std::size_t N> void ExpectLinksClearAsListed(const PathList& shapes, const ClearCase (&cases)[N])
{
    for (const ClearCase& c : cases)
        EXPECT_EQ(SDoc::IsLinkClear(shapes, c.link, c.spacing), c.clear) << c.name;
}

TEST(EngraveLinks, ALinkKeepsFiveUnitsFromEveryEdgeOfTheShapesItsBoxMeets)
{
    PathList shapes;
    shapes.push_back(Square(0, 0, 1000, 1000));
    const ClearCase cases[] = {
        {"well inside", {200, 200, 300, 300}, 100.0, true},
        {"four units from the left edge", {4, 200, 300, 300}, 100.0, false},
        {"across the right edge", {900, 500, 1100, 600}, 100.0, false},
        {"outside the shape's box", {2000, 0, 2100, 100}, 100.0, true},
        {"a tiny spacing refuses a link whose box meets the shape", {200, 200, 300, 300}, 7.0, false},
        {"a vertical link along an edge", {0, 200, 0, 300}, 100.0, false},
    };
    ExpectLinksClearAsListed(shapes, cases);
}

// Among many shapes a link is checked against those near it, wherever they lie in the list: a
// row of squares, one wide frame over all of them and a small square far down the list.
TEST(EngraveLinks, ALinkAmongManyShapesKeepsClearOfEachShapeNearIt)
{
    PathList shapes;
    for (int k = 0; k < 40; ++k)
        shapes.push_back(Square(k * 2000, 0, k * 2000 + 1000, 1000));
    shapes.push_back(Square(-500, -50000, 90000, 50000));
    shapes.push_back(Square(30200, 3000, 30400, 3200));
    const ClearCase cases[] = {
        {"in the gap between two squares", {37200, 500, 37800, 600}, 100.0, true},
        {"across the edge of the thirty-ninth square", {75500, 500, 76500, 600}, 100.0, false},
        {"across the first square's left edge", {-4, 200, 2, 300}, 100.0, false},
        {"into the small square last in the list", {30300, 2900, 30300, 3001}, 100.0, false},
        {"beside the small square", {30300, 2000, 30300, 2500}, 100.0, true},
        {"across the wide frame's edge", {89000, 10000, 91000, 10100}, 100.0, false},
        {"a tiny spacing refuses any link whose box meets a shape", {37200, 500, 37800, 600}, 7.0, false},
    };
    ExpectLinksClearAsListed(shapes, cases);
}

// Two shapes at the far corners of the coordinates, with links about each and between them,
// and links to the left of and above both.
TEST(EngraveLinks, ALinkBesideShapesFarApartKeepsClearOfTheNearOne)
{
    PathList shapes;
    shapes.push_back(Square(0, 0, 1000, 1000));
    shapes.push_back(Square(2000000000, 2000000000, 2000001000, 2000001000));
    const ClearCase cases[] = {
        {"inside the first square", {200, 200, 300, 300}, 100.0, true},
        {"across the first square's right edge", {900, 500, 1100, 600}, 100.0, false},
        {"across the far square's left edge", {1999999990, 2000000500, 2000000100, 2000000600}, 100.0, false},
        {"inside the far square", {2000000200, 2000000200, 2000000300, 2000000300}, 100.0, true},
        {"half-way between them", {1000000000, 1000000000, 1000000100, 1000000100}, 100.0, true},
        {"left of and above both", {-300, -300, -200, -200}, 100.0, true},
        {"a tiny spacing refuses a link whose box meets the far square",
         {2000000200, 2000000200, 2000000300, 2000000300},
         7.0,
         false},
    };
    ExpectLinksClearAsListed(shapes, cases);
}

// The refusal a link gets from the shapes, edge by edge: an edge of a shape whose box meets the
// link's, with its own box within six units of the link's, coming nearer than five units.
bool LinkRefusedEdgeByEdge(const PathList& shapes, const CSegment& link)
{
    const int32_t left = std::min(link.fromX, link.toX), right = std::max(link.fromX, link.toX);
    const int32_t top = std::min(link.fromY, link.toY), bottom = std::max(link.fromY, link.toY);
    for (const auto& shape : shapes) {
        const IRect b = shape->GetBoundRect(false);
        if (b.left > right || b.right < left || b.top > bottom || b.bottom < top)
            continue;
        const PointList& p = shape->m_points;
        for (std::size_t k = 0; k + 1 < p.size(); ++k) {
            if (std::min(p[k].x, p[k + 1].x) - right > 6 || left - std::max(p[k].x, p[k + 1].x) > 6 ||
                std::min(p[k].y, p[k + 1].y) - bottom > 6 || top - std::max(p[k].y, p[k + 1].y) > 6)
                continue;
            if (SegmentDistance(link.fromX, link.fromY, link.toX, link.toY, p[k].x, p[k].y, p[k + 1].x,
                                p[k + 1].y) < 5.0)
                return true;
        }
    }
    return false;
}

// Links all about a wobbly ring of many edges and among the tips of a star, whose edges point at
// the links' ends from a few units away: each is refused exactly when one edge comes too near.
TEST(EngraveLinks, ALinkNearOutlinesOfManyEdgesIsRefusedExactlyWhenAnEdgeComesTooNear)
{
    PathList shapes;
    PointList ring, star;
    constexpr int RingNodes = 300, StarTips = 24;
    for (int i = 0; i < RingNodes; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / RingNodes;
        const double r = 2000.0 + 150.0 * std::sin(5.0 * a);
        ring.push_back({static_cast<int32_t>(std::lround(r * std::cos(a))),
                        static_cast<int32_t>(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    for (int i = 0; i < 2 * StarTips; ++i) {
        const double a = 3.141592653589793 * i / StarTips;
        const double r = i % 2 == 0 ? 900.0 : 300.0;
        star.push_back({10000 + static_cast<int32_t>(std::lround(r * std::cos(a))),
                        static_cast<int32_t>(std::lround(r * std::sin(a)))});
    }
    star.push_back(star.front());
    shapes.push_back(Polyline(ring, 1));
    shapes.push_back(Polyline(star, 1));

    std::vector<CSegment> links;
    const IPoint directions[] = {{0, 100}, {100, 0}, {70, 70}, {-30, 100}, {3, 400}, {0, 0}, {1, 2}};
    // Ends on a lattice along the ring's outline, within a few units of it either way.
    for (std::size_t k = 0; k + 1 < ring.size(); k += 7)
        for (int32_t dx = -12; dx <= 12; dx += 3)
            for (int32_t dy = -12; dy <= 12; dy += 4)
                for (const IPoint d : directions)
                    links.push_back(
                        {ring[k].x + dx, ring[k].y + dy, ring[k].x + dx + d.x, ring[k].y + dy + d.y, 0});
    // Ends beyond each tip of the star along its edges, links across them.
    for (std::size_t k = 0; k + 1 < star.size(); k += 2) {
        const IPoint tip = star[k], inner = star[k + 1];
        const double ux = tip.x - inner.x, uy = tip.y - inner.y, length = std::hypot(ux, uy);
        for (double past = 2.0; past <= 14.0; past += 0.5)
            for (double aside = -8.0; aside <= 8.0; aside += 2.0) {
                const auto x = static_cast<int32_t>(std::lround(tip.x + (ux * past - uy * aside) / length));
                const auto y = static_cast<int32_t>(std::lround(tip.y + (uy * past + ux * aside) / length));
                for (const IPoint d : directions)
                    links.push_back({x, y, x + d.x, y + d.y, 0});
                links.push_back({x, y, x - static_cast<int32_t>(std::lround(uy * 300.0 / length)),
                                 y + static_cast<int32_t>(std::lround(ux * 300.0 / length)), 0});
            }
    }
    int refused = 0;
    for (const CSegment& link : links) {
        const bool expected = !LinkRefusedEdgeByEdge(shapes, link);
        refused += expected ? 0 : 1;
        ASSERT_EQ(SDoc::IsLinkClear(shapes, link, 100.0), expected)
            << link.fromX << "," << link.fromY << " to " << link.toX << "," << link.toY;
    }
    // Both answers are met many times.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(static_cast<int>(links.size()) - refused, 1000);
}

// ---- The fill of a selection ---------------------------------------------------------------

TEST_F(EngraveFill, HatchSegmentsOfASquareKeepTheClearanceInsideAndReachTheEndsOutside)
{
    Add(Square(0, 0, 10000, 10000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    PathList shapes;
    doc.CollectEngraveShapes(&view, shapes);
    ASSERT_EQ(shapes.size(), 1u);

    PathList inside, outside;
    doc.BuildHatchSegments(shapes, 500, EngraveSide::Inside, true, inside);
    doc.BuildHatchSegments(shapes, 500, EngraveSide::Outside, true, outside);
    ASSERT_EQ(inside.size(), 20u) << "one segment on every scan line through the square";
    for (const auto& segment : inside) {
        EXPECT_NEAR(segment->m_points.front().x, 500, 1);
        EXPECT_NEAR(segment->m_points.back().x, 9500, 1);
        EXPECT_EQ(segment->GetPenColor(), 0x800000u);
    }
    // Scan lines from 1000 below the square to 1000 above it; those that miss the square are
    // one segment from end to end, the others two pieces beside it.
    std::size_t whole = 0;
    for (const auto& segment : outside) {
        EXPECT_EQ(segment->GetPenColor(), 0x8000u);
        if (segment->m_points.front().x == -1000 && segment->m_points.back().x == 11000)
            ++whole;
    }
    EXPECT_EQ(whole, 5u);
    EXPECT_EQ(outside.size(), whole + 2 * inside.size());
}

TEST_F(EngraveFill, FillStylesGiveTheirToolPathsWithDepthPassesAndColour)
{
    struct StyleCase {
        EngraveStyle style;
        bool hatchLines; // separate lines of the hatch colour
        bool toolPaths;  // linked paths of the hatch colour
        bool rings;      // concentric rings of the dialog colour beyond the boundary
    };
    const StyleCase cases[] = {
        {EngraveStyle::None, false, false, false},
        {EngraveStyle::SSweep, false, true, false},
        {EngraveStyle::Line, true, false, false},
        {EngraveStyle::Island, false, false, true},
    };
    constexpr plat::gdi::Color Colour = 0x0000FF;
    for (const StyleCase& c : cases) {
        doc.elements.clear();
        SElem* square = Add(Square(0, 0, 10000, 10000));
        square->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        EXPECT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 500, 0, c.style, 0.25, 3, Colour), 1);
        EXPECT_FALSE(square->IsSelected());

        const std::vector<EPath*> coloured = PathsOfColour(Colour);
        ASSERT_GE(coloured.size(), 1u) << static_cast<int>(c.style);
        // The boundary contour lies half the width, the spacing, inside the square.
        pathopstest::ExpectBoundsNear(coloured.front()->GetBoundRect(false), {500, 500, 9500, 9500}, 30);
        EXPECT_EQ(coloured.size() > 1, c.rings) << static_cast<int>(c.style);

        const std::vector<EPath*> hatch = PathsOfColour(0x800000);
        EXPECT_EQ(!hatch.empty(), c.hatchLines || c.toolPaths) << static_cast<int>(c.style);
        for (EPath* path : hatch) {
            EXPECT_EQ(path->m_points.size() > 2, c.toolPaths);
            if (c.hatchLines) {
                EXPECT_GE(std::abs(path->m_points.back().x - path->m_points.front().x), 10);
            }
        }
        for (EPath* path : pathopstest::LivePaths(doc)) {
            if (path == square)
                continue;
            EXPECT_DOUBLE_EQ(path->GetEngraveDepth().depth, 0.25) << static_cast<int>(c.style);
            EXPECT_EQ(path->GetEngraveDepth().passes, 3) << static_cast<int>(c.style);
        }
    }
}

// The back-and-forth fill of a selection links the hatch segments of its boundary contours
// (BuildHatchSegments over the contours the engraving leaves selected, then LinkHatchSegments):
// the same tool paths, point for point and in the same order, with the same depth and passes.
TEST_F(EngraveFill, ABackAndForthFillLinksTheHatchSegmentsOfItsBoundaryContours)
{
    struct LinkedFillCase {
        const char* name;
        std::vector<IRect> squares; // left, top (the lower y), right, bottom (the upper y)
        EngraveSide side;
    };
    const LinkedFillCase cases[] = {
        {"one square, inside", {{0, 0, 10000, 10000}}, EngraveSide::Inside},
        {"a square with a hole and an island in it, inside",
         {{0, 0, 9000, 9000}, {2000, 2000, 7000, 7000}, {3500, 3500, 5500, 5500}},
         EngraveSide::Inside},
        {"two squares side by side on the same scan lines, inside",
         {{0, 0, 4000, 6000}, {5000, 1000, 9000, 7000}},
         EngraveSide::Inside},
        {"two squares side by side, outside", {{0, 0, 4000, 6000}, {5000, 1000, 9000, 7000}},
         EngraveSide::Outside},
    };
    constexpr int32_t Spacing = 300;
    const auto addSquares = [this](const LinkedFillCase& c) {
        doc.elements.clear();
        for (const IRect& r : c.squares)
            Add(Square(r.left, r.top, r.right, r.bottom));
        SelectAll();
    };
    for (const LinkedFillCase& c : cases) {
        const plat::gdi::Color hatchColour = c.side == EngraveSide::Inside ? 0x800000 : 0x8000;
        addSquares(c);
        ASSERT_EQ(doc.EngraveSelection(&view, c.side, Spacing, 0, EngraveStyle::SSweep, 0.25, 3, 0xFF), 1)
            << c.name;
        std::vector<PointList> filled;
        for (EPath* path : PathsOfColour(hatchColour)) {
            filled.push_back(path->m_points);
            EXPECT_DOUBLE_EQ(path->GetEngraveDepth().depth, 0.25) << c.name;
            EXPECT_EQ(path->GetEngraveDepth().passes, 3) << c.name;
        }
        ASSERT_FALSE(filled.empty()) << c.name;

        addSquares(c);
        ASSERT_EQ(doc.EngraveSelection(&view, c.side, Spacing, 0, EngraveStyle::None, 0.25, 3, 0xFF), 1)
            << c.name;
        PathList shapes, segments;
        doc.CollectEngraveShapes(&view, shapes);
        doc.BuildHatchSegments(shapes, Spacing, c.side, true, segments);
        const SDoc::HatchPathStyle style{0.25, 3, hatchColour};
        ASSERT_EQ(doc.LinkHatchSegments(shapes, segments, Spacing, &style), 1) << c.name;
        std::vector<PointList> linked;
        for (EPath* path : PathsOfColour(hatchColour))
            linked.push_back(path->m_points);
        EXPECT_EQ(filled, linked) << c.name;
    }
}

TEST_F(EngraveFill, ACleanUpAllowanceAddsAContourNearerTheShapeThanTheBoundary)
{
    Add(Square(0, 0, 10000, 10000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    ASSERT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 500, 1000, EngraveStyle::None, 0.1, 1, 0xFF),
              1);
    std::vector<IRect> contours;
    for (EPath* path : pathopstest::LivePaths(doc))
        if (path->GetBoundRect(false).left > 0)
            contours.push_back(path->GetBoundRect(false));
    ASSERT_EQ(contours.size(), 2u);
    pathopstest::ExpectBoundsNear(contours[0], {1000, 1000, 9000, 9000}, 30);
    pathopstest::ExpectBoundsNear(contours[1], {500, 500, 9500, 9500}, 30);
}

// More sets than a batch of contours holds, each a square with a hole and an island in the
// hole, every outline its own path: the side of each contour follows the count of outlines
// holding it, wherever its batch and its job fall.
TEST_F(EngraveFill, NestedOutlinesOfManySetsEachTakeTheSideTheirHoldersGive)
{
    constexpr int Sets = 300, Columns = 20;
    std::vector<IRect> expected;
    for (int k = 0; k < Sets; ++k) {
        const int32_t x = (k % Columns) * 10000, y = (k / Columns) * 10000;
        Add(Square(x, y, x + 9000, y + 9000));
        Add(Square(x + 2000, y + 2000, x + 7000, y + 7000));
        Add(Square(x + 3500, y + 3500, x + 5500, y + 5500));
        // Inside, the square and the island shrink by half the width; the hole grows.
        expected.push_back({x + 500, y + 500, x + 8500, y + 8500});
        expected.push_back({x + 1500, y + 1500, x + 7500, y + 7500});
        expected.push_back({x + 4000, y + 4000, x + 5000, y + 5000});
    }
    SelectAll();
    ASSERT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 500, 0, EngraveStyle::None, 0.1, 1, 0xFF), 1);
    std::vector<IRect> found;
    for (EPath* contour : PathsOfColour(0xFF))
        found.push_back(Normalized(contour->GetBoundRect(false)));
    ASSERT_EQ(found.size(), expected.size());
    const auto byCorner = [](const IRect& a, const IRect& b) {
        return std::tie(a.top, a.left, a.bottom) < std::tie(b.top, b.left, b.bottom);
    };
    std::sort(found.begin(), found.end(), byCorner);
    std::sort(expected.begin(), expected.end(), byCorner);
    for (std::size_t k = 0; k < found.size(); ++k)
        pathopstest::ExpectBoundsNear(found[k], expected[k], 4);
}

TEST_F(EngraveFill, ASpacingBelowOneUnitEndsAtOnceAndAnEmptySelectionFillsNothing)
{
    Add(Square(0, 0, 10000, 10000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(doc.EngraveInsideHatch(&view, 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(pathopstest::LivePaths(doc).size(), 1u);

    doc.DeselectAllElements();
    EXPECT_EQ(doc.EngraveInsideHatch(&view, 500), 0);
    EXPECT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 500, 0, EngraveStyle::SSweep, 0.1, 1, 0xFF),
              0);
}

TEST_F(EngraveFill, HatchInsideTheShapesThemselvesLinksPathsWithoutContours)
{
    Add(Square(0, 0, 10000, 10000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    ASSERT_EQ(doc.EngraveInsideHatch(&view, 1000), 1);
    const std::vector<EPath*> paths = pathopstest::LivePaths(doc);
    ASSERT_EQ(paths.size(), 2u) << "the square and one tool path";
    pathopstest::ExpectBoundsNear(paths[1]->GetBoundRect(false), {1000, 500, 9000, 9500}, 2);
    EXPECT_TRUE(paths[0]->IsSelected()) << "the shape stays as it was";
}

// ---- A real letter ---------------------------------------------------------------------------

// Even-odd inside test against every outline.
bool InsideOutlines(const PathList& outlines, double x, double y)
{
    bool inside = false;
    for (const auto& outline : outlines) {
        const PointList& p = outline->m_points;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / static_cast<double>(p[j].y - p[i].y) + p[i].x)
                inside = !inside;
    }
    return inside;
}

// A bold "O" (Arial, found as Liberation Sans Bold) selected on the page, and its two outlines
// flattened for the inside test.
class EngraveLetter : public EngraveFill {
protected:
    void SetUp() override
    {
        EngraveFill::SetUp();
        plat::gdi::FontRecord bold{};
        bold.weight = 700;
        auto owned = std::make_unique<ETextLine>();
        owned->SetText("O", 1.0, 1000, 1000, nullptr, nullptr, "Arial", 1, bold, 0);
        line = Add(std::move(owned));
        line->Select(true);
        doc.AddSelectionKind(line);
        line->ConvertToPaths(&view, nullptr, outlines);
        ASSERT_EQ(outlines.size(), 2u) << "the letter and its counter";
        for (auto& outline : outlines)
            outline->Flatten(0.1);
        auto width = [](const std::unique_ptr<EPath>& p) {
            return p->GetBoundRect(false).right - p->GetBoundRect(false).left;
        };
        counter = (width(outlines[1]) < width(outlines[0]) ? outlines[1] : outlines[0])->GetBoundRect(false);
    }

    // Every point of the paths, and ten points along each of their segments, lie on the letter;
    // `beside` learns whether some lie left and right of the counter at its height.
    void ExpectOnTheLetter(const std::vector<EPath*>& paths, bool& beside)
    {
        bool left = false, right = false;
        for (EPath* path : paths) {
            const PointList& p = path->m_points;
            for (std::size_t k = 0; k + 1 < p.size(); ++k)
                for (int step = 0; step <= 10; ++step) {
                    const double x = p[k].x + (p[k + 1].x - p[k].x) * step / 10.0;
                    const double y = p[k].y + (p[k + 1].y - p[k].y) * step / 10.0;
                    ASSERT_TRUE(InsideOutlines(outlines, x, y))
                        << "(" << x << ", " << y << ") off the letter";
                    if (y > counter.top && y < counter.bottom) {
                        left = left || x < counter.left;
                        right = right || x > counter.right;
                    }
                }
        }
        beside = left && right;
    }

    ETextLine* line = nullptr;
    PathList outlines;
    IRect counter{};
};

TEST_F(EngraveLetter, ABoldLetterOIsEngravedAroundItsCounterWithEveryLinkInsideTheLetter)
{
    ASSERT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 100, 0, EngraveStyle::SSweep, 0.1, 1, 0xFF),
              1);
    EXPECT_TRUE(line->m_deleted) << "the text became its outlines";

    const std::vector<EPath*> toolPaths = PathsOfColour(0x800000);
    ASSERT_FALSE(toolPaths.empty());
    bool beside = false;
    ExpectOnTheLetter(toolPaths, beside);
    EXPECT_TRUE(beside) << "both sides of the counter are engraved";
    // Two boundary contours in the dialog colour: one inside the letter, one around the counter.
    EXPECT_EQ(PathsOfColour(0xFF).size(), 2u);
}

TEST_F(EngraveLetter, IslandRingsOfALetterOStayOffItsCounter)
{
    ASSERT_EQ(doc.EngraveSelection(&view, EngraveSide::Inside, 100, 0, EngraveStyle::Island, 0.1, 1, 0xFF),
              1);
    const std::vector<EPath*> rings = PathsOfColour(0xFF);
    ASSERT_GT(rings.size(), 2u);
    bool beside = false;
    ExpectOnTheLetter(rings, beside);
    EXPECT_TRUE(beside);
}

} // namespace
