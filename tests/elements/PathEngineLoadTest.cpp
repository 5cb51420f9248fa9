// Loading path elements into the engine and storing node lists back.

#include "support/EngineBuilders.h"
#include "support/PathBuilders.h"

#include "cutting/elements/CutSettings.h"
#include "elements/EPath.h"
#include "elements/PathEngineConversion.h"
#include "geometry/Arcs.h"
#include "geometry/SBezGen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Loads small paths into a DoubleChemin with LoadFromPath, checks the nodes, ids and counters that
// result, then writes the engine back through StoreToPath and compares kinds and points. The nodes
// carry the geometry, while engine.segments keeps a record of the source segments. Some tests
// clear those records or alter a node between load and store, so that the store has to judge from
// the nodes alone. Tests that edit the program-wide geometry settings create a
// ScopedGeometrySettings first, so the edits do not leak into later tests.
std::vector<int32_t> Ids(const DoubleChemin& engine)
{
    std::vector<int32_t> ids;
    for (const CSuperAray& node : engine.nodes)
        ids.push_back(node.id);
    return ids;
}

// Kind 0 uses one point and kind 2 the next three, so these are the start, two controls and the
// end of a single curve.
const PointList CurvePoints{{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}};

} // namespace

TEST(PathEngineLoad, SquareLoadsWithPlainIdsAndStoresBackIdentical)
{
    const PointList square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const auto source = Recalculated(MakePath({0, 1, 1, 1, 1}, square, true));
    DoubleChemin engine;
    LoadFromPath(engine, *source, 1.0, 1, false, 0);

    ASSERT_EQ(engine.nodes.size(), 5u);
    // The start node gets the id one below the first line end, so the ids run -1, 0, 1, 2, 3 and
    // the next free one is 4, the value idsAfterLoad must hold.
    EXPECT_EQ(Ids(engine), (std::vector<int32_t>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(engine.nodes[2].x, 1000.0);
    EXPECT_EQ(engine.nodes[2].y, 1000.0);
    EXPECT_EQ(engine.nodes[2].previousId, 0);
    // Line nodes carry 255 here, whereas nodes sampled from a curve have 0 at the first and 2 at
    // the last.
    EXPECT_EQ(engine.nodes[2].curveMark, 255);
    EXPECT_EQ(engine.segments.size(), 5u);
    EXPECT_EQ(engine.idsAfterLoad, 4);
    EXPECT_EQ(engine.bounds, (IRect{0, 0, 1000, 1000}));

    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_EQ(stored.m_kinds, (std::vector<int32_t>{0, 1, 1, 1, 1}));
    EXPECT_EQ(stored.m_points, square);
}

TEST(PathEngineLoad, ContinuedIdsStartFromTheCounters)
{
    const auto source = Recalculated(MakePath({0, 1, 1}, {{0, 0}, {1000, 0}, {1000, 1000}}, true));
    DoubleChemin engine;
    engine.nextNodeId = 50;
    engine.nextArcId = 10005;
    LoadFromPath(engine, *source, 1.0, 1, true, 0);
    // With continued ids the start node shares the counter's value with the first line end instead
    // of going one below it: 50, 50, 51, then 52 is free. The path has no arc, so the arc counter
    // must not move.
    EXPECT_EQ(Ids(engine), (std::vector<int32_t>{50, 50, 51}));
    EXPECT_EQ(engine.nextArcId, 10005);
    EXPECT_EQ(engine.idsAfterLoad, 52);
}

TEST(PathEngineLoad, NodesAreMadeOnlyMoreThan60UnitsApart)
{
    struct Case {
        IPoint second;
        std::size_t nodes;
    };
    // The distance is the sum of the x and y differences, and 60 itself is still too close: 30 +
    // 30 = 60 gives no node, 30 + 31 = 61 gives one. The third point is far from both others, so
    // it adds a node in each case and the count is 2 or 3.
    const Case cases[] = {{{30, 30}, 2}, {{30, 31}, 3}, {{0, 60}, 2}, {{-61, 0}, 3}};
    for (const Case& c : cases) {
        DoubleChemin engine;
        LoadFromPath(engine, *Recalculated(MakePath({0, 1, 1}, {{0, 0}, c.second, {2000, 2000}}, true)), 1.0,
                     1, false, 0);
        EXPECT_EQ(engine.nodes.size(), c.nodes) << c.second.x << "," << c.second.y;
    }

    DoubleChemin tooShort;
    // A path with a single point yields no nodes at all, not one lone start node, and storing such
    // an engine must leave the target path empty.
    LoadFromPath(tooShort, *Recalculated(MakePath({0}, {{5, 5}}, true)), 1.0, 1, false, 0);
    EXPECT_TRUE(tooShort.nodes.empty());
    EPath empty;
    StoreToPath(tooShort, empty, 0);
    EXPECT_TRUE(empty.m_kinds.empty());
    EXPECT_TRUE(empty.m_points.empty());
}

TEST(PathEngineLoad, CollinearLineEndsStoreAsOneLine)
{
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 1, 1}, {{0, 0}, {500, 0}, {1000, 0}}, true)), 1.0, 1,
                 false, 0);
    ASSERT_EQ(engine.nodes.size(), 3u);
    EPath stored;
    StoreToPath(engine, stored, 0);
    // The load keeps the middle point as a node, since it lies 500 units from the start; it is the
    // store that merges lines running in the same direction. Stored points can therefore be fewer
    // than nodes even when nothing was edited.
    EXPECT_EQ(stored.m_kinds, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(stored.m_points, (PointList{{0, 0}, {1000, 0}}));
}

TEST(PathEngineLoad, UntouchedCurveIsRestoredFromItsRecord)
{
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 2}, CurvePoints, true)), 1.0, 1, false, 0);
    ASSERT_GT(engine.nodes.size(), 4u);
    // Node 0 belongs to the move, so the check starts at 1. The nodes sampled from one curve share
    // one id, and the curve counter rises by one per curve, not per node.
    for (std::size_t i = 1; i < engine.nodes.size(); ++i)
        EXPECT_EQ(engine.nodes[i].id, 20000);
    EXPECT_EQ(engine.nodes[1].curveMark, 0);
    EXPECT_EQ(engine.nodes.back().curveMark, 2);
    EXPECT_EQ(engine.nodes.back().sourcePoints[2], (IPoint{3000, 3000}));
    EXPECT_EQ(engine.nextCurveId, 20001);

    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_EQ(stored.m_kinds, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(stored.m_points, CurvePoints);
}

TEST(PathEngineLoad, UntouchedCurveIsRecognisedByItsEndMarksWithoutRecords)
{
    PointList points = CurvePoints;
    points.push_back({0, 0});
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 2, 1}, points, true)), 1.0, 1, false, 0);
    // Without the records only the node ids, the marks at both ends and the source points kept in
    // the nodes are left to identify the curve. The line after it checks that recognition stops at
    // the curve's end.
    engine.segments.clear();

    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_EQ(stored.m_kinds, (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(stored.m_points, points);
}

TEST(PathEngineLoad, MovedCurveIsRefittedAndTheFitSettingsComeBack)
{
    const ScopedGeometrySettings settings;
    EditGeometrySettings().FitTolerance = 77.0;
    EditGeometrySettings().FitIterations = 3;
    EditGeometrySettings().FitFlatScale = 100.0;

    PointList points = CurvePoints;
    points.push_back({0, 0});
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 2, 1}, points, true)), 1.0, 1, false, 0);
    engine.segments.clear();
    // The curve's own nodes stay put, but its start no longer agrees with the source points, which
    // is enough to rule out restoring it.
    engine.nodes[0].x += 2.0; // the node before the curve moved by 2 units

    EPath stored;
    StoreToPath(engine, stored, 0);
    ASSERT_GE(stored.m_kinds.size(), 3u);
    EXPECT_EQ(stored.m_points.front(), (IPoint{2, 0}));
    EXPECT_EQ(stored.m_kinds[1], 1) << "a line to the first collected node";
    EXPECT_EQ(stored.m_kinds[2], 2) << "refitted with forced curves";
    EXPECT_NE(stored.m_points, points);

    // The refit changes the settings for its own fits only.
    EXPECT_EQ(CurrentGeometrySettings().FitTolerance, 77.0);
    EXPECT_EQ(CurrentGeometrySettings().FitIterations, 3);
    EXPECT_EQ(CurrentGeometrySettings().FitFlatScale, 100.0) << "later fits must not straighten curves";
}

TEST(PathEngineLoad, CrossingNodeInACurveRunPreventsRestoringIt)
{
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 2}, CurvePoints, true)), 1.0, 1, false, 0);
    ASSERT_GT(engine.nodes.size(), 4u);
    // The records are still in place here, so this shows that a record alone is not enough: one
    // crossing node inside the run forces the curve to be built from its nodes, though it must
    // still end at the same point.
    engine.nodes[2].crossing = 1;
    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_NE(stored.m_points, CurvePoints);
    EXPECT_EQ(stored.m_points.back(), (IPoint{3000, 0}));
}

TEST(PathEngineLoad, ArcDensityFollowsTheCutResolution)
{
    const ScopedGeometrySettings settings;
    const IPoint start{5000, 0};
    const IPoint centre{0, 0};
    const IPoint end{-5000, 0};
    const auto half = Recalculated(MakePath({0, 3}, {start, centre, {0, 0}, end}, true));

    struct Case {
        int resolution;
        int density; // steps per radian the load must use
    };
    // Radius 5000, sweep pi: length 15707; (15707 div 1200) x 5 = 65; x 40 = 520, limited to 300.
    // A resolution whose product passes the 32-bit range is still limited, never wrapped.
    const Case cases[] = {{5, 65}, {40, 300}, {0, 31}, {200000000, 300}};
    // For resolution 5, 15707 div 1200 is 13 and 13 x 5 = 65. For 200000000 the product is
    // 2600000000, above the signed 32-bit maximum of 2147483647, so the limit of 300 has to be
    // applied before any narrowing.
    for (const Case& c : cases) {
        EditGeometrySettings().CutResolution = c.resolution;
        DoubleChemin engine;
        LoadFromPath(engine, *half, 1.0, 1, false, 0);

        PointList arc;
        ArcToPoints(centre, start, end, 0, c.density, arc);
        // Replays the 60-unit spacing rule on the sampled arc. The count starts at 1 for the start
        // node, and last moves only when a point is kept, so short steps add up: at density 300 a
        // step is about 5000 / 300 = 17 units and several are needed per node.
        std::size_t expected = 1;
        IPoint last = start;
        for (std::size_t j = 1; j < arc.size(); ++j) {
            if (std::abs(arc[j].x - last.x) + std::abs(arc[j].y - last.y) > 60) {
                last = arc[j];
                ++expected;
            }
        }
        EXPECT_EQ(engine.nodes.size(), expected) << "resolution " << c.resolution;
        EXPECT_EQ(engine.nodes[1].id, 10000);
        EXPECT_EQ(engine.nodes[1].sourcePoints[1], centre);
    }
}

TEST(PathEngineLoad, UntouchedArcIsRestored)
{
    const PointList points{{5000, 0}, {0, 0}, {0, 0}, {-5000, 0}};
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 3}, points, true)), 1.0, 1, false, 0);
    ASSERT_GT(engine.nodes.size(), 4u);

    EPath fromRecord;
    StoreToPath(engine, fromRecord, 0);
    EXPECT_EQ(fromRecord.m_kinds, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(fromRecord.m_points, points);

    // Without records the arc is rebuilt around its centre, ending at its last node.
    engine.segments.clear();
    EPath rebuilt;
    StoreToPath(engine, rebuilt, 0);
    ASSERT_EQ(rebuilt.m_kinds, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(rebuilt.m_points[1], (IPoint{0, 0}));
    EXPECT_EQ(rebuilt.m_points[2], (IPoint{0, 0}));
    // Compared with the last node rather than with -5000, because the spacing rule can drop the
    // arc's final sample when it falls too close to the node before it.
    EXPECT_EQ(rebuilt.m_points[3].x, static_cast<int32_t>(engine.nodes.back().x));
}

TEST(PathEngineLoad, LongPolylineStoresBackUnchanged)
{
    // More than 20000 nodes: plain ids run through the arc and curve id ranges.
    PointList points;
    std::vector<int32_t> kinds;
    for (int i = 0; i < 20100; ++i) {
        // The zigzag keeps neighbouring lines from being collinear, as the store would merge
        // those. Ids run from -1 to 20098, past 10000 and 20000 where arc and curve ids begin, so
        // a store that went by the id alone would mistake lines for arcs.
        points.push_back({i * 100, (i % 2) * 100});
        kinds.push_back(i == 0 ? 0 : 1);
    }
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath(kinds, points, true)), 1.0, 1, false, 0);
    ASSERT_EQ(engine.nodes.size(), points.size());
    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_EQ(stored.m_kinds, kinds);
    EXPECT_EQ(stored.m_points, points);
}

TEST(PathEngineLoad, CopySegmentRecordsTakesRecordsAndOrientation)
{
    DoubleChemin source;
    LoadFromPath(source, *Recalculated(MakePath({0, 2}, CurvePoints, true)), 1.0, 1, false, 0);
    source.clockwise = 1;
    DoubleChemin target;
    // A value set only on the target, to show that the copy leaves the id counters alone.
    target.nextNodeId = 9;
    target.CopySegmentRecords(source);
    EXPECT_EQ(target.segments.size(), source.segments.size());
    EXPECT_EQ(target.clockwise, 1);
    EXPECT_EQ(target.nextNodeId, 9);
    EXPECT_TRUE(target.nodes.empty());
}

TEST(PathEngineLoad, CircleOfFourArcsLoadsClosedAndStoresBackIdentical)
{
    const ScopedGeometrySettings settings;
    EditGeometrySettings().CutResolution = 5;
    // Each arc uses three points after the current one: centre, direction in x, and end. That
    // makes 1 + 4 x 3 = 13 points, with direction 0 running counterclockwise.
    const PointList points{{5000, 0}, {0, 0}, {0, 0},     {0, 5000}, {0, 0}, {0, 0},   {-5000, 0},
                           {0, 0},    {0, 0}, {0, -5000}, {0, 0},    {0, 0}, {5000, 0}};
    DoubleChemin engine;
    LoadFromPath(engine, *Recalculated(MakePath({0, 3, 3, 3, 3}, points, true)), 1.0, 1, false, 0);
    ASSERT_GT(engine.nodes.size(), 8u);
    // The last node must land exactly on the start, or the stored circle would no longer close.
    EXPECT_EQ(engine.nodes.back().x, 5000.0);
    EXPECT_EQ(engine.nodes.back().y, 0.0);

    EPath stored;
    StoreToPath(engine, stored, 0);
    EXPECT_EQ(stored.m_kinds, (std::vector<int32_t>{0, 3, 3, 3, 3}));
    EXPECT_EQ(stored.m_points, points);
}
