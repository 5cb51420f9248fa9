/*
 * Converts cubics to chains of lines and arcs and checks the chains against the curve's own
 * samples. BezierToArcs appends a flat point list, which ReadRecords decodes; the tests then walk
 * the records from the first control point, carrying each end forward as the next start. Ends must
 * be among the 20 samples that EvaluateBezierPoints gives for the same curve, so the checks rely
 * on both functions sampling at the same parameters.
 */
#include "geometry/BezierToArcs.h"

#include "CurveTestSupport.h"
#include "geometry/Bezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using curvetest::Distance;
using curvetest::PointIs;

namespace {

// One decoded line or arc. The start is not stored: it is the previous record's end, or the first
// control point. For a line, centre and flag keep their defaults and mean nothing.
struct Record {
    bool arc = false;
    IPoint centre;
    int flag = 0;
    IPoint end;
};

// Reads the record list; fails the test on a malformed marker.
std::vector<Record> ReadRecords(const PointList& out)
{
    std::vector<Record> records;
    size_t i = 0;
    // A line takes two points, {0, 0} and its end; an arc takes four, {1, 1}, centre, {flag, 0}
    // and end. Markers are looked for only where a record starts, so a centre or an end at (0, 0)
    // is not mistaken for one.
    while (i < out.size()) {
        Record r;
        if (out[i] == IPoint{0, 0} && i + 1 < out.size()) {
            r.end = out[i + 1];
            i += 2;
        } else if (out[i] == IPoint{1, 1} && i + 3 < out.size()) {
            r.arc = true;
            r.centre = out[i + 1];
            r.flag = out[i + 2].x;
            EXPECT_EQ(out[i + 2].y, 0);
            r.end = out[i + 3];
            i += 4;
        } else {
            // A record cut short by the end of the list also lands here. i has not moved, so
            // without the break the loop would never finish.
            ADD_FAILURE() << "bad record marker at " << i;
            break;
        }
        records.push_back(r);
    }
    return records;
}

// The quarter circle of radius r about the origin from (r, 0) to (0, r).
void QuarterCircle(int r, IPoint* control)
{
    // Control points are whole units, so k is rounded: r = 20000 gives 11045.7, hence 11046. Using
    // one k for both inner points keeps the curve symmetric about the diagonal.
    const int k = static_cast<int>(std::lround(r * 0.5522847498));
    control[0] = {r, 0};
    control[1] = {r, k};
    control[2] = {k, r};
    control[3] = {0, r};
}

bool IsSample(IPoint p, const IPoint* samples)
{
    // The match is exact, and the pointer must lead to 20 points.
    return std::find(samples, samples + 20, p) != samples + 20;
}

} // namespace

TEST(BezierToArcs, QuarterCircleIsCoveredByArcsAboutItsCentre)
{
    // The cubic's own curvature radius strays by up to 2.2% from the circle's near its ends,
    // and each arc follows the cubic's samples: centres stay within that of the true centre.
    size_t previousCount = 0;
    // The tolerance stays at 50 while the curve grows tenfold each time, so a larger curve may
    // need more records but never fewer.
    for (int radius : {20000, 200000, 2000000}) {
        IPoint control[4];
        QuarterCircle(radius, control);
        IPoint samples[20];
        EvaluateBezierPoints(control, 4, samples, 20);
        PointList out;
        ASSERT_EQ(BezierToArcs(control, 50.0, out), 1);
        const std::vector<Record> records = ReadRecords(out);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().end, control[3]) << radius;
        IPoint current = control[0];
        for (const Record& r : records) {
            EXPECT_TRUE(IsSample(r.end, samples)) << radius;
            if (r.arc) {
                EXPECT_EQ(r.flag, 0) << radius;
                EXPECT_LT(Distance(r.centre, {0, 0}), radius * 0.025) << radius;
                // Both ends of an arc must be equally far from its centre; the slack allows for a
                // centre held in whole units.
                EXPECT_NEAR(Distance(r.centre, current), Distance(r.centre, r.end), 1.5) << radius;
            }
            current = r.end;
        }
        EXPECT_GE(records.size(), previousCount) << radius;
        previousCount = records.size();
    }
    EXPECT_GT(previousCount, 1u);
}

TEST(BezierToArcs, SCurveHasArcsOfBothDirections)
{
    const IPoint control[4] = {{0, 0}, {100000, 100000}, {100000, -100000}, {200000, 0}};
    PointList out;
    BezierToArcs(control, 50.0, out);
    const std::vector<Record> records = ReadRecords(out);
    bool clockwise = false;
    bool counterClockwise = false;
    for (const Record& r : records) {
        // The test for an arc matters because a line's flag is 0 by default and would otherwise
        // pass for a counter-clockwise arc.
        clockwise = clockwise || (r.arc && r.flag == 1);
        counterClockwise = counterClockwise || (r.arc && r.flag == 0);
    }
    EXPECT_TRUE(clockwise);
    EXPECT_TRUE(counterClockwise);
    EXPECT_EQ(records.back().end, control[3]);
}

TEST(BezierToArcs, StraightCurveEndsOnItsEndPoint)
{
    const IPoint control[4] = {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}};
    PointList out{{42, 42}};
    BezierToArcs(control, 50.0, out);
    // One point was there before, so the whole curve became a single line record of two points.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(PointIs(out[1], 0, 0));
    EXPECT_TRUE(PointIs(out[2], 3000, 0));
}

TEST(BezierToArcs, StraightStartThenBendStaysOnTheSamples)
{
    // Collinear samples first, then a bend: the lines and arcs must chain sample to sample.
    const IPoint control[4] = {{0, 0}, {60000, 0}, {60000, 0}, {60000, 60000}};
    // Here y(t) = 60000 t^3: at t = 1/19 the curve has reached x = 8983 but only y = 8, so it
    // starts almost level.
    IPoint samples[20];
    EvaluateBezierPoints(control, 4, samples, 20);
    PointList out;
    BezierToArcs(control, 50.0, out);
    const std::vector<Record> records = ReadRecords(out);
    ASSERT_FALSE(records.empty());
    IPoint current = control[0];
    for (const Record& r : records) {
        EXPECT_TRUE(IsSample(r.end, samples));
        if (r.arc) {
            // current may be the end of a line, so a gap between a line and the following arc
            // would show up as unequal distances.
            EXPECT_NEAR(Distance(r.centre, current), Distance(r.centre, r.end), 2.0);
        }
        current = r.end;
    }
    EXPECT_EQ(current, control[3]);
}

TEST(BezierToArcs, WindowReachingTheLastButOneSampleIsFollowedByALineToTheEnd)
{
    // A tight tolerance keeps windows to three samples: 0-2, 2-4, ..., 16-18, then a line.
    IPoint control[4];
    QuarterCircle(2000000, control);
    PointList out;
    BezierToArcs(control, 0.001, out);
    const std::vector<Record> records = ReadRecords(out);
    // Nine arcs of two steps each cover samples 0 to 18, and the line from 18 to 19 is the tenth
    // record.
    ASSERT_EQ(records.size(), 10u);
    EXPECT_FALSE(records.back().arc);
    EXPECT_EQ(records.back().end, control[3]);
    for (size_t i = 0; i + 1 < records.size(); ++i)
        EXPECT_TRUE(records[i].arc) << i;
}
