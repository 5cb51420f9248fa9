// The cutter's side of a contour: the HP-GL job of the outside contour of a square, a circle
// and a word, each running either way round, read back with a small HP-GL reader (pen up, pen
// down, absolute and relative plotting as the language defines them) has no pen-down point
// inside the shape.

#include "PathOpsSupport.h"

#include "cutting/CutJobFixtures.h"
#include "cutting/elements/CutSettings.h"
#include "document/DocumentFixtures.h"
#include "elements/PathList.h"
#include "support/ClipperReference.h"
#include "support/GlyphWords.h"
#include "support/HpglStrokes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pen-down points of an HP-GL stream in plotter steps, with the point the pen went down at.
struct HpglPoint {
    double x;
    double y;
};

std::vector<HpglPoint> PenDownPoints(const std::string& stream)
{
    std::vector<HpglPoint> points;
    for (const auto& [x, y] : hpgl_test::PenDownPoints(stream))
        points.push_back({x, y});
    return points;
}

class ContourCutJob : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        EditGeometrySettings().CutResolution = 1;
        folder_ = cut_test::MakeTempFolder("contourjob");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        DocumentTest::TearDown();
    }

    // The paths cut as one HP-GL job into a file, read back.
    std::vector<HpglPoint> Cut(const PathList& paths)
    {
        CCutInfo settings;
        NDecoupe engine(&settings, 10000, 1, 1, 0);
        engine.record = std::make_unique<PInformation>(cut_test::HpglRecord());
        engine.programFolder = folder_.string();
        engine.spoolJob = 0;
        const std::filesystem::path out = folder_ / "contour.plt";
        EXPECT_EQ(engine.OpenFileJob(out.string(), &settings, 10000), 1);
        for (const auto& path : paths)
            path->AppendToCutJob(0, 0, &engine, &settings);
        engine.CloseJob(&settings, 1);
        return PenDownPoints(cut_test::ReadAll(out));
    }

    // Cuts the outside contours of the outlines (of the outer ones, welded, as the contour of
    // lettering is cut) and checks every pen-down point against the shape that the outlines
    // enclose. The job is placed by the cutter: its points are brought back to document units
    // through the contours' bounds.
    void ExpectNoCutInside(const PathList& outlines, double distance)
    {
        PathList rounds;
        for (const auto& outline : outlines)
            if (outline->m_clockwise == outlines.front()->m_clockwise)
                SDoc::ContourPath(*outline, 0, distance, 0.0, true, false, false, 2, 0.0, 1, -1, rounds);
        ASSERT_FALSE(rounds.empty());
        PathList holes, contours, contourHoles;
        EPath().WeldPathLists(nullptr, rounds, holes, contours, contourHoles);
        for (auto& hole : contourHoles)
            contours.push_back(std::move(hole));
        const std::vector<HpglPoint> points = Cut(contours);
        ASSERT_GT(points.size(), 4u);

        const clipref::Paths drawn = clipref::Flattened(contours);
        double minX = 1e300, minY = 1e300, jobMinX = 1e300, jobMinY = 1e300;
        for (const auto& polygon : drawn)
            for (const auto& p : polygon) {
                minX = std::min(minX, static_cast<double>(p.X));
                minY = std::min(minY, static_cast<double>(p.Y));
            }
        for (const HpglPoint& p : points) {
            jobMinX = std::min(jobMinX, p.x);
            jobMinY = std::min(jobMinY, p.y);
        }
        // 40 steps a millimetre.
        const double unitsPerStep = 10000.0 / 25.4 / 40.0;
        const clipref::Paths shape = clipref::Region(clipref::Flattened(outlines), ClipperLib::pftNonZero);
        int inside = 0;
        for (const HpglPoint& p : points) {
            const double x = minX + (p.x - jobMinX) * unitsPerStep;
            const double y = minY + (p.y - jobMinY) * unitsPerStep;
            // Strictly inside: farther in than a step and the rounding of the placement.
            if (clipref::InsideOrNear(shape, x, y, 0.0) && clipref::DistanceToOutlines(shape, x, y) > 2 * unitsPerStep)
                ++inside;
        }
        EXPECT_EQ(inside, 0) << "pen-down points inside the shape, of " << points.size();
    }

    static PathList Reversed(const PathList& outlines)
    {
        PathList reversed;
        for (const auto& outline : outlines) {
            reversed.emplace_back(static_cast<EPath*>(outline->Clone().release()));
            reversed.back()->Reverse();
            reversed.back()->Recalc(1);
        }
        return reversed;
    }

private:
    std::filesystem::path folder_;
    ScopedGeometrySettings geometry_;
};

PathList One(std::unique_ptr<EPath> path)
{
    PathList list;
    list.push_back(std::move(path));
    return list;
}

} // namespace

TEST_F(ContourCutJob, SquareCircleAndWordEitherWayRoundHaveNoCutInside)
{
    for (const double distance : {500.0, 800.0, 2500.0}) {
        SCOPED_TRACE(distance);
        for (const int32_t clockwise : {1, 0}) {
            SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
            ExpectNoCutInside(One(pathopstest::Square(0, 0, 10000, 10000, clockwise)), distance);
            ExpectNoCutInside(One(pathopstest::Circle(20000, 5000, 5000, clockwise != 0, 90)), distance);
        }
        const PathList word = glyphwords::WordOutlines(view, "Gap", "Liberation Sans", 1.0);
        ExpectNoCutInside(word, distance);
        ExpectNoCutInside(Reversed(word), distance);
    }
}
