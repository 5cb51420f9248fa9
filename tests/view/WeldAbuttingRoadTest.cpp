// The road of the weld: abutting rectangles welded by the weld command of the view, cut to
// HP-GL and read back, are one pen-down loop (the weld itself: tests/pathops/WeldAbuttingTest).

#include "pathops/PathOpsSupport.h"

#include "cutting/CutJobFixtures.h"
#include "cutting/elements/CutSettings.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/HpglStrokes.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Box {
    int32_t left, bottom, right, top;
};

} // namespace

namespace {

using hpgl_test::PenDownStrokes;

class WeldAbuttingRoad : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().CutResolution = 1;
    }
    void TearDown() override { ViewDocumentTest::TearDown(); }
    // Draws the outlines, picks them all and welds them from the menu's command: read back by
    // Clipper, the result is the union of what each outline fills, in outlines that never cross.
    // With `roundingBand`, a band half a unit wide along the expected outlines is allowed too:
    // crossings rounded to whole units turn the edges from them a little, which on shapes a few
    // units across is more than 0.1 % of the area.
    void WeldAllFromTheMenu(EPath::PathList drawn, bool roundingBand = false)
    {
        const clipref::Paths expected = clipref::EachFilledUnited(drawn);
        const double band = roundingBand ? 0.5 * clipref::Perimeter(expected) : 0.0;
        for (auto& path : drawn) {
            EPath* raw = Add(std::move(path));
            raw->Select(true);
            doc.AddSelectionKind(raw);
        }
        ASSERT_TRUE(view.Handle(33204));
        EPath::PathList welded;
        for (EPath* path : pathopstest::LivePaths(doc))
            welded.emplace_back(static_cast<EPath*>(path->Clone().release()));
        ASSERT_FALSE(welded.empty());
        const clipref::Paths result = clipref::Flattened(welded);
        EXPECT_EQ(clipref::CrossingPairs(result), 0u);
        const clipref::AreaErrors errors = clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
        EXPECT_LE(errors.outside, 0.001 * errors.expected + band);
        EXPECT_LE(errors.missing, 0.001 * errors.expected + band);
    }
    // Draws the squares in the order given and picks them all, as the selection tool does.
    void AddPicked(const std::vector<Box>& boxes)
    {
        for (const Box& b : boxes) {
            EPath* raw = Add(pathopstest::Square(b.left, b.bottom, b.right, b.top));
            raw->Select(true);
            doc.AddSelectionKind(raw);
        }
    }
    ScopedGeometrySettings geometry_;
};

} // namespace

namespace {

// The pen-down strokes of the job that cuts the live paths of the document.
std::vector<std::vector<std::pair<double, double>>> CutStrokes(TestFolder& program, SDoc& doc)
{
    CCutInfo settings;
    NDecoupe engine(&settings, 10000, 1, 1, 0);
    engine.record = std::make_unique<PInformation>(cut_test::HpglRecord());
    engine.programFolder = program.Path().string();
    engine.spoolJob = 0;
    const std::string out = (program / "weld.plt").string();
    if (engine.OpenFileJob(out, &settings, 10000) != 1)
        return {};
    for (EPath* path : pathopstest::LivePaths(doc))
        path->AppendToCutJob(0, 0, &engine, &settings);
    engine.CloseJob(&settings, 1);
    return PenDownStrokes(program.Read("weld.plt"));
}

struct Extent {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
};

// Checks that the pen-down loop closes and spans `steps` each way, and gives its box.
Extent ExpectClosedLoopSpanning(const std::vector<std::pair<double, double>>& loop, double steps)
{
    EXPECT_NEAR(loop.front().first, loop.back().first, 1.0);
    EXPECT_NEAR(loop.front().second, loop.back().second, 1.0);
    Extent box;
    for (const auto& [x, y] : loop) {
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    EXPECT_NEAR(box.maxX - box.minX, steps, 4.0);
    EXPECT_NEAR(box.maxY - box.minY, steps, 4.0);
    return box;
}

} // namespace

// Rectangles drawn side by side and one under them, each edge on its neighbour's, welded from
// the menu's command, then cut: the cutter goes once round the whole shape.
TEST_F(WeldAbuttingRoad, AbuttingRectanglesWeldedByTheCommandAreCutAsOneLoop)
{
    TestFolder program("weldabutting");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    cut_test::InstallCutters(program.Path(), {cut_test::HpglRecord()});
    AddPicked({{0, 5000, 3000, 8000}, {3000, 5000, 6000, 8000}, {1000, 2000, 5000, 5000}});
    ASSERT_TRUE(view.Handle(33204));
    ASSERT_EQ(pathopstest::LivePaths(doc).size(), 1u);

    const auto strokes = CutStrokes(program, doc);
    ASSERT_EQ(strokes.size(), 1u);
    // A closed loop round the whole shape: 6000 units is 0.6 inch, at 40 steps a
    // millimetre.
    const auto& loop = strokes.front();
    ASSERT_GT(loop.size(), 6u);
    ExpectClosedLoopSpanning(loop, 0.6 * 25.4 * 40.0);
}

// A grid of squares drawn in no order, welded from the menu's command and cut: the cutter goes
// once round the whole grid, with no cut back along an edge two squares shared and no square
// left over.
TEST_F(WeldAbuttingRoad, AGridOfSquaresDrawnInAnyOrderIsCutAsOneLoop)
{
    TestFolder program("weldgrid");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    cut_test::InstallCutters(program.Path(), {cut_test::HpglRecord()});
    std::vector<Box> boxes;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            boxes.push_back({column * 600, row * 600, (column + 1) * 600, (row + 1) * 600});
    std::shuffle(boxes.begin(), boxes.end(), std::mt19937(69));
    AddPicked(boxes);
    ASSERT_TRUE(view.Handle(33204));
    ASSERT_EQ(pathopstest::LivePaths(doc).size(), 1u);

    const auto strokes = CutStrokes(program, doc);
    ASSERT_EQ(strokes.size(), 1u);
    const auto& loop = strokes.front();
    // Every pen-down point lies on the border of the 0.6-inch square the grid covers: a cut
    // inside it would cut the shape apart.
    const Extent box = ExpectClosedLoopSpanning(loop, 0.6 * 25.4 * 40.0);
    for (const auto& [x, y] : loop) {
        const double border = std::min({x - box.minX, box.maxX - x, y - box.minY, box.maxY - y});
        EXPECT_LE(border, 2.0) << "a cut inside the grid at " << x << ", " << y;
    }
}

// Outlines a user draws crossing themselves, a pentagram and a figure-eight laid over a
// square, welded from the menu's command: the result, read back by Clipper, is the union of
// what each outline fills, in outlines that never cross.
TEST_F(WeldAbuttingRoad, OutlinesCrossingThemselvesWeldByTheCommandToWhatTheyFill)
{
    TestFolder program("weldcrossing");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    const PointList pentagram{{5000, 9000}, {7351, 1764}, {1196, 6236}, {8804, 6236}, {2649, 1764}, {5000, 9000}};
    const PointList figureEight{{6000, 3000}, {9000, 6000}, {12000, 3000}, {9000, 0}, {6000, 3000},
                                {3000, 6000}, {0, 3000},    {3000, 0},     {6000, 3000}};
    EPath::PathList drawn;
    drawn.push_back(pathopstest::Polyline(pentagram, 1));
    drawn.push_back(pathopstest::Polyline(figureEight, 1));
    drawn.push_back(pathopstest::Square(8000, 4000, 14000, 10000));
    WeldAllFromTheMenu(std::move(drawn));
}

// Drawings that are no clean outlines, welded together from the menu's command: stars whose
// spikes cross one another (hundreds of pieces to chain) over a square with spikes of no width
// and another square, random polygons crossing themselves and rays of 1-unit bars through one
// point. Read back by Clipper, the result is the union of what each outline fills, in outlines
// that never cross.
TEST_F(WeldAbuttingRoad, DegenerateDrawingsWeldByTheCommandToWhatTheyFill)
{
    TestFolder program("welddegenerate");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    std::mt19937 random(7);
    EPath::PathList drawn;
    degenerate::Drawing (*const makers[])(std::mt19937&) = {degenerate::SpikyStars, degenerate::ZeroWidthSpikes,
                                                            degenerate::RandomPolygons, degenerate::OneUnitRays};
    for (auto make : makers)
        for (auto& path : make(random).outers)
            drawn.push_back(std::move(path));
    WeldAllFromTheMenu(std::move(drawn));
}

// Small outlines a user draws crossing themselves, each welded alone from the menu's command.
// What the weld makes at least 11 units high and wide goes on the page, read back by Clipper as
// what the outline fills; smaller pieces are dropped and the command says how many (they once
// went without a word).
TEST_F(WeldAbuttingRoad, SmallOutlinesCrossingThemselvesKeepWhatTheyFillOrAreToldDropped)
{
    TestFolder program("weldtiny");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    struct Row {
        const char* name;
        PointList outline;
        int dropped; // 0: everything the outline fills is kept
    };
    const Row rows[] = {
        {"a bow tie 8 units across", {{0, 0}, {8, 8}, {8, 0}, {0, 8}, {0, 0}}, 2},
        {"a bow tie 30 units across", {{0, 0}, {30, 30}, {30, 0}, {0, 30}, {0, 0}}, 0},
        {"a pentagram 20 units across", {{10, 20}, {16, 1}, {0, 13}, {20, 13}, {4, 1}, {10, 20}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::ui::ScriptedResponder responder;
        EPath::PathList drawn;
        drawn.push_back(pathopstest::Polyline(row.outline, 1));
        if (row.dropped == 0) {
            WeldAllFromTheMenu(std::move(drawn), true);
            EXPECT_TRUE(responder.Texts().empty());
        } else {
            for (auto& path : drawn) {
                EPath* raw = Add(std::move(path));
                raw->Select(true);
                doc.AddSelectionKind(raw);
            }
            ASSERT_TRUE(view.Handle(33204));
            EXPECT_TRUE(pathopstest::LivePaths(doc).empty());
            EXPECT_EQ(responder.Texts(),
                      std::vector<std::string>{"Soudure : " + std::to_string(row.dropped) +
                                               " contour(s) de moins de 11 unités de haut ou de large supprimé(s)."});
        }
        doc.DeselectAllElements();
        for (EPath* path : pathopstest::LivePaths(doc))
            doc.DeleteElement(path);
    }
}
