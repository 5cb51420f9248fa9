// A path in the cut job, against a recording cut engine: colour passes, router depth passes,
// the job depth that stands in for the path's own, the two-halves output of clockwise paths;
// the segment counts, the shape measures and the cut simulation.

#include "PathViewFixtures.h"
#include "elements/RecordCodes.h"
#include "support/RecordingCutOutput.h"

#include "cutting/elements/CCutInfo.h"
#include "geometry/Units.h"

namespace {

namespace gdi = plat::gdi;

class PathCut : public PathViewSettings {
protected:
    RecordingCutOutput engine;
    CCutInfo job;
};

// A closed square, clockwise from its bottom-left corner, cut in red.
std::unique_ptr<EPath> ClockwiseCutSquare()
{
    auto path = MakePolyline({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}, true);
    path->Recalc(1);
    path->m_pen.color = gdi::MakeColor(255, 0, 0);
    return path;
}

TEST_F(PathCut, OnlyPathsOfThePassColourAreCut)
{
    auto path = ClockwiseCutSquare();
    struct Case {
        int32_t colour;
        std::size_t outputs;
    } cases[] = {{-1, 1}, {static_cast<int32_t>(gdi::MakeColor(255, 0, 0)), 1}, {0, 0}, {0xFF00, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        engine.outputs.clear();
        job.colour = c.colour;
        path->AppendToCutJob(0, 0, &engine, &job);
        EXPECT_EQ(engine.outputs.size(), c.outputs);
    }
}

TEST_F(PathCut, DepthPassesStepDown)
{
    auto path = ClockwiseCutSquare();
    path->SetEngraveDepth({1.5, 3, 0});
    job.routerMode = 1;
    path->AppendToCutJob(0, 0, &engine, &job);
    ASSERT_EQ(engine.outputs.size(), 3u);
    EXPECT_DOUBLE_EQ(engine.outputs[0].depth, 0.5);
    EXPECT_DOUBLE_EQ(engine.outputs[1].depth, 1.0);
    EXPECT_DOUBLE_EQ(engine.outputs[2].depth, 1.5);
    EXPECT_EQ(path->GetEngraveDepth().depth, 1.5);
    EXPECT_EQ(path->GetEngraveDepth().passes, 3);
    EXPECT_EQ(path->GetEngraveDepth().spare, 0);

    // No pass, no cut.
    engine.outputs.clear();
    path->SetEngraveDepth({1.5, 0, 0});
    path->AppendToCutJob(0, 0, &engine, &job);
    EXPECT_TRUE(engine.outputs.empty());
}

TEST_F(PathCut, JobDepthServesTheJobAndLeavesThePathsOwn)
{
    auto path = ClockwiseCutSquare();
    path->SetEngraveDepth({0.3, 1, 0});
    job.routerMode = 1;
    job.depthOverride = 1;
    job.depth = 2.0;
    job.passes = 4;
    path->AppendToCutJob(0, 0, &engine, &job);
    ASSERT_EQ(engine.outputs.size(), 4u);
    EXPECT_DOUBLE_EQ(engine.outputs[0].depth, 0.5);
    EXPECT_DOUBLE_EQ(engine.outputs[3].depth, 2.0);
    EXPECT_DOUBLE_EQ(path->GetEngraveDepth().depth, 0.3);
    EXPECT_EQ(path->GetEngraveDepth().passes, 1);
}

TEST_F(PathCut, ClockwisePathsGoOutAsTwoHalvesWhenAsked)
{
    auto clockwise = ClockwiseCutSquare();
    ASSERT_EQ(clockwise->m_clockwise, 1);
    auto anticlockwise = ClockwiseCutSquare();
    anticlockwise->Reverse();
    anticlockwise->Recalc(1);
    ASSERT_EQ(anticlockwise->m_clockwise, 0);
    struct Case {
        const char* what;
        EPath* path;
        int32_t split, noRescale, router;
        std::size_t outputs;
    } cases[] = {
        {"plain", clockwise.get(), 0, 0, 0, 1},
        {"split", clockwise.get(), 1, 0, 0, 2},
        {"flat-glass piece", clockwise.get(), 0, 1, 0, 2},
        {"split, anticlockwise", anticlockwise.get(), 1, 1, 0, 1},
        {"split in two depth passes", clockwise.get(), 1, 0, 1, 4},
        {"flat-glass piece in depth passes", clockwise.get(), 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.outputs.clear();
        job.splitClockwise = c.split;
        job.routerMode = c.router;
        c.path->m_noRescale = c.noRescale;
        c.path->SetEngraveDepth({1.0, 2, 0});
        c.path->AppendToCutJob(0, 0, &engine, &job);
        EXPECT_EQ(engine.outputs.size(), c.outputs);
    }
    // The halves run from the rightmost to the leftmost point, one each way round, at the
    // path's depth.
    engine.outputs.clear();
    job.routerMode = 1;
    job.splitClockwise = 1;
    clockwise->SetEngraveDepth({0.8, 1, 0});
    clockwise->AppendToCutJob(0, 0, &engine, &job);
    ASSERT_EQ(engine.outputs.size(), 2u);
    for (const auto& half : engine.outputs) {
        EXPECT_DOUBLE_EQ(half.depth, 0.8);
        EXPECT_FALSE(half.closed);
        EXPECT_EQ(half.points.front().x, 1000);
        EXPECT_EQ(half.points.back().x, 0);
    }
    EXPECT_NE(engine.outputs[0].points, engine.outputs[1].points);
}

TEST_F(PathCut, SegmentCounts)
{
    auto path =
        MakePath({PathMoveTo, PathLineTo, PathBezier, PathArc, PathLineTo, PathMoveTo, PathLineTo},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
    int32_t counters[7] = {10, 20, 30, 40, 50, 60, 70};
    path->CountSegments(counters[0], counters[1], counters[2], counters[3], counters[4], counters[5],
                        counters[6]);
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 7),
              (std::vector<int32_t>{11, 21, 30, 43, 50, 60, 70}));
}

TEST_F(PathCut, ShapeMeasures)
{
    const ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inches
    auto square = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}, true);
    EXPECT_NEAR(square->GetAreaRatioA(), 1.0, 1e-9);
    EXPECT_NEAR(square->GetAreaRatioB(), 1.0 / 40000.0, 1e-12);

    // An L shape: three quarters of its hull.
    auto shape = MakePolyline(
        {{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}, {0, 0}}, true);
    EXPECT_NEAR(shape->GetAreaRatioA(), 3.0 / 3.5, 1e-9);

    auto open = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}});
    EXPECT_EQ(open->GetAreaRatioB(), -1.0);
    EXPECT_EQ(open->GetAreaRatioA(), 0.0); // no area of its own, a hull all the same
    auto flat = MakePolyline({{0, 0}, {10000, 0}, {20000, 0}, {0, 0}}, true);
    EXPECT_EQ(flat->GetAreaRatioA(), -1.0);

    // Measured closed when its ends nearly meet, but left as it was.
    auto nearly = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {10, 5}});
    EXPECT_NEAR(nearly->GetAreaRatioA(), 1.0, 1e-3);
    EXPECT_EQ(nearly->m_closed, 0);
    EXPECT_EQ(nearly->m_points.front(), (IPoint{0, 0}));
}

TEST_F(PathCut, SimulationMovesADotAlongThePath)
{
    auto view = MakeView(10.0, 2000, 2000);
    // One inch right, then 20 units up (2 pixels: passed over), then one inch up.
    auto path = MakePolyline({{1000, 1000}, {11000, 1000}, {11000, 1020}, {11000, 11000}});
    plat::gdi::RecordingDC dc;
    path->SimulateCut(view.get(), &dc);
    const auto dots = dc.CallsNamed("Ellipse");
    // Every visible step draws its dot twice: start, (11000, 1000), (11000, 11000).
    ASSERT_EQ(dots.size(), 6u);
    const IPoint start = view->DocToClient({1000, 1000});
    const std::string first = std::to_string(start.x - 5) + "," + std::to_string(start.y - 5) + "," +
                              std::to_string(start.x + 5) + "," + std::to_string(start.y + 5);
    EXPECT_EQ(dots[0].arguments, first);
    EXPECT_EQ(dots[1].arguments, first);
    EXPECT_EQ(dc.GetROP2(), plat::gdi::rop::CopyPen) << "the raster operation is restored";
    EXPECT_EQ(path->m_points.size(), 4u) << "the path itself is not resampled";
}

} // namespace
