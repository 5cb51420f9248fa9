// The road of the weld: abutting rectangles welded by the weld command of the view, cut to
// HP-GL and read back, are one pen-down loop (the weld itself: tests/pathops/WeldAbuttingTest).

#include "pathops/PathOpsSupport.h"

#include "cutting/CutJobFixtures.h"
#include "cutting/CutSettings.h"
#include "support/HpglStrokes.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    ScopedGeometrySettings geometry_;
};

} // namespace

// Rectangles drawn side by side and one under them, each edge on its neighbour's, welded from
// the menu's command, then cut: the cutter goes once round the whole shape.
TEST_F(WeldAbuttingRoad, AbuttingRectanglesWeldedByTheCommandAreCutAsOneLoop)
{
    TestFolder program("weldabutting");
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    cut_test::InstallCutters(program.Path(), {cut_test::HpglRecord()});
    for (const Box& b :
         std::vector<Box>{{0, 5000, 3000, 8000}, {3000, 5000, 6000, 8000}, {1000, 2000, 5000, 5000}}) {
        EPath* raw = Add(pathopstest::Square(b.left, b.bottom, b.right, b.top));
        raw->Select(true);
        doc.AddSelectionKind(raw);
    }
    ASSERT_TRUE(view.Handle(33204));
    const std::vector<EPath*> live = pathopstest::LivePaths(doc);
    ASSERT_EQ(live.size(), 1u);

    CCutInfo settings;
    NDecoupe engine(&settings, 10000, 1, 1, 0);
    engine.record = std::make_unique<PInformation>(cut_test::HpglRecord());
    engine.programFolder = program.Path().string();
    engine.spoolJob = 0;
    const std::string out = (program / "weld.plt").string();
    ASSERT_EQ(engine.OpenFileJob(out, &settings, 10000), 1);
    for (EPath* path : live)
        path->AppendToCutJob(0, 0, &engine, &settings);
    engine.CloseJob(&settings, 1);

    const auto strokes = PenDownStrokes(program.Read("weld.plt"));
    ASSERT_EQ(strokes.size(), 1u);
    // A closed loop round the whole shape: 6000 units is 0.6 inch, at 40 steps a
    // millimetre.
    const auto& loop = strokes.front();
    ASSERT_GT(loop.size(), 6u);
    EXPECT_NEAR(loop.front().first, loop.back().first, 1.0);
    EXPECT_NEAR(loop.front().second, loop.back().second, 1.0);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& [x, y] : loop) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double steps = 0.6 * 25.4 * 40.0;
    EXPECT_NEAR(maxX - minX, steps, 4.0);
    EXPECT_NEAR(maxY - minY, steps, 4.0);
}
