/*
 * Runs the curve functions on small control polygons whose answers can be worked out by hand:
 * sampling, thinning, splitting, step counts, bounds, nearest-sample search and crossings. Results
 * are whole units, so expected values are often truncated ones, and tolerances appear where a
 * position is approximated. Several functions append to a list the caller passes, or use one
 * argument for both input and output; some tests fill these beforehand to show what a call leaves
 * alone. The shared curves are constant, so the tests do not depend on each other or on their
 * order.
 */
#include "geometry/Bezier.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using curvetest::PointIs;

namespace {

// The symmetric arch: up from the origin, over, and down to (1000, 0).
const IPoint kArch[4] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
// A straight cubic along x with evenly spaced control points: x(t) = 3000 t.
const IPoint kStraight[4] = {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}};

} // namespace

TEST(BezierEvaluate, TwoSamplesAreTheEndControlPoints)
{
    IPoint samples[2];
    // Samples are spaced 1 / (n - 1) apart in t, so two samples are exactly t = 0 and t = 1.
    EvaluateBezierPoints(kArch, 4, samples, 2);
    EXPECT_TRUE(PointIs(samples[0], 0, 0));
    EXPECT_TRUE(PointIs(samples[1], 1000, 0));
}

TEST(BezierEvaluate, TruncatesTowardZero)
{
    // At t = 0.1 only P3 contributes, with weight 0.001: 12.9 and -12.9.
    const IPoint control[4] = {{0, 0}, {0, 0}, {0, 0}, {12900, -12900}};
    // Eleven samples put samples[1] at t = 1/10. Rounding to nearest would give 13 and -13, and
    // rounding down would give -13 for y, so the two signs together tell truncation from both.
    IPoint samples[11];
    EvaluateBezierPoints(control, 4, samples, 11);
    EXPECT_TRUE(PointIs(samples[1], 12, -12));
}

TEST(BezierEvaluate, SamplesCubicsAndQuadratics)
{
    // Three samples put the middle one at t = 0.5. The cubic weights 1/8, 3/8, 3/8, 1/8 give x =
    // 375 + 125 = 500 and y = 375 + 375 = 750.
    IPoint cubic[3];
    EvaluateBezierPoints(kArch, 4, cubic, 3);
    EXPECT_TRUE(PointIs(cubic[1], 500, 750));

    // Three control points make a quadratic: the weights 1/4, 1/2, 1/4 give x = 50 + 50 = 100 and
    // y = 100.
    const IPoint quadratic[3] = {{0, 0}, {100, 200}, {200, 0}};
    IPoint samples[3];
    EvaluateBezierPoints(quadratic, 3, samples, 3);
    EXPECT_TRUE(PointIs(samples[1], 100, 100));
    EXPECT_TRUE(PointIs(samples[2], 200, 0));
}

TEST(BezierEvaluate, LastSampleIsExactlyTheEndWhateverTheCount)
{
    const IPoint control[4] = {{7, 3}, {1234567, 45}, {-999, 777777}, {1000001, 999999}};
    // Steps such as 1/48 or 1/299 have no exact binary form, so a parameter built from them may
    // stop just short of 1. Truncation would then turn 1000001 into 1000000, which is why the end
    // has to come out exact whatever the count.
    for (int n : {2, 3, 20, 49, 99, 300}) {
        std::vector<IPoint> samples(n);
        EvaluateBezierPoints(control, 4, samples.data(), n);
        EXPECT_TRUE(PointIs(samples.front(), 7, 3)) << n;
        EXPECT_TRUE(PointIs(samples.back(), 1000001, 999999)) << n;
    }
}

TEST(BezierEvaluateN, DropsRepeatsAndEndsOnTheLastControlPoint)
{
    const IPoint tiny[4] = {{0, 0}, {1, 2}, {2, 2}, {3, 0}};
    PointList samples;
    // n goes in as the number of samples wanted and comes back as the number kept, so it has to be
    // read again after the call. Twenty samples of a curve three units wide truncate to many equal
    // neighbours.
    int n = 20;
    EvaluateBezierPointsN(tiny, 4, samples, n, 5, 10, 15, 1, 1, 1);
    ASSERT_EQ(n, static_cast<int>(samples.size()));
    ASSERT_GE(n, 2);
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_NE(samples[i], samples[i - 1]) << i;
    EXPECT_TRUE(PointIs(samples.back(), 3, 0));
}

TEST(BezierEvaluateN, KeepsEverySampleWithoutThinning)
{
    // x(t) = 3003 t: 750.75, 1501.5 and 2252.25 truncate.
    const IPoint line[4] = {{0, 0}, {1001, 0}, {2002, 0}, {3003, 0}};
    // The thinning arguments are those of the straight curve tested next, and these samples are
    // collinear too. With 5 samples requested instead of 30, none is dropped.
    PointList samples;
    int n = 5;
    EvaluateBezierPointsN(line, 4, samples, n, 0, 0, 0, 1, 1, 1);
    ASSERT_EQ(n, 5);
    const int expectedX[5] = {0, 750, 1501, 2252, 3003};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(PointIs(samples[i], expectedX[i], 0)) << i;
}

TEST(BezierEvaluateN, ThinsAStraightCurveToItsFirstSamplesAndEnd)
{
    // On a straight curve every sample from the fourth on lies on the chord and is dropped;
    // the last control point is then appended.
    PointList samples;
    // Samples lie 1/29 apart in t, so the third is at 6000 / 29 = 206.9, truncated to 206. Three
    // leading samples and the appended end make the returned count 4.
    int n = 30;
    EvaluateBezierPointsN(kStraight, 4, samples, n, 0, 0, 0, 1, 1, 1);
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(PointIs(samples[0], 0, 0));
    EXPECT_TRUE(PointIs(samples[1], 103, 0)); // 3000 / 29 = 103.4
    EXPECT_TRUE(PointIs(samples[2], 206, 0));
    EXPECT_TRUE(PointIs(samples[3], 3000, 0));
}

TEST(BezierEvaluateN, ThinningKeepsMorePointsWhereTheCurveBends)
{
    const IPoint arch[4] = {{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}};
    PointList coarse;
    PointList fine;
    // Each call overwrites its count, so the two runs need their own variables. The calls differ
    // only in the last three arguments, which ties the difference in the number kept to the
    // divisors.
    int coarseCount = 60;
    int fineCount = 60;
    // A large divisor lowers the threshold (28 / 28 = 1), so fewer samples are dropped.
    EvaluateBezierPointsN(arch, 4, coarse, coarseCount, 100, 100, 100, 1, 1, 1);
    EvaluateBezierPointsN(arch, 4, fine, fineCount, 100, 100, 100, 28, 28, 28);
    EXPECT_EQ(coarseCount, static_cast<int>(coarse.size()));
    EXPECT_LT(coarseCount, 30);
    EXPECT_EQ(fineCount, 60);
    EXPECT_TRUE(PointIs(coarse.back(), 3000, 0));
    EXPECT_TRUE(PointIs(fine.back(), 3000, 0));
}

TEST(BezierSplit, OutsideTheOpenIntervalAppendsTheCurveUnchanged)
{
    // The ends are outside the interval: t = 0 and t = 1 are handled like -0.5 and 1.5. One point
    // is already in the list, so a size of 5 means that four were appended and the split point
    // (500, 750) was not used.
    for (double t : {0.0, 1.0, -0.5, 1.5}) {
        PointList out{{9, 9}};
        SplitBezierAt(t, kArch, out, {500, 750});
        ASSERT_EQ(out.size(), 5u) << t;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i + 1], kArch[i]) << t;
    }
}

TEST(BezierSplit, SplitsAtTheCallersPointWithTruncatedIntermediates)
{
    PointList half;
    // The seven points are two cubics sharing the fourth: indices 0 to 3 and 3 to 6. The midpoints
    // of the control polygon are (0, 500), (500, 1000) and (1000, 500), and the midpoints of those
    // are (250, 750) and (750, 750).
    SplitBezierAt(0.5, kArch, half, {500, 750});
    const IPoint expectedHalf[7] = {{0, 0},     {0, 500},    {250, 750}, {500, 750},
                                    {750, 750}, {1000, 500}, {1000, 0}};
    ASSERT_EQ(half.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(half[i], expectedHalf[i]) << i;

    // At a third: Q01 = (3.3, 0) -> (3, 0), Q12 = (10, 3), Q23 = (6.7, 10) -> (6, 10), then
    // Q012 = (5.3, 1) -> (5, 1) and Q123 = (8.7, 5.3) -> (8, 5), all truncated.
    const IPoint corner[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PointList third;
    // The exact curve point is (6.67, 2.59), which would truncate to (6, 2). Finding (7, 3) at
    // index 3 shows that the joint is the caller's point and not one computed from t.
    SplitBezierAt(1.0 / 3.0, corner, third, {7, 3});
    const IPoint expectedThird[7] = {{0, 0}, {3, 0}, {5, 1}, {7, 3}, {8, 5}, {6, 10}, {0, 10}};
    ASSERT_EQ(third.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(third[i], expectedThird[i]) << i;
}

TEST(BezierStepCount, StraightCurvesGetTheQualityCountOrOneStepPerFourUnits)
{
    // On the long curve quality alone decides: (10 + 6) x 2 = 32. In the 60-unit case the length
    // decides: 57 / 4 = 14.25 becomes 14, above the 11 that quality 5 gives. At 3 units the
    // division gives 0, and the minimum of 6 applies.
    struct Case {
        IPoint control[4];
        int quality;
        int expected;
    } cases[] = {
        {{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}, 5, 11},  // q + 6, factor 1
        {{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}, 10, 32}, // (q + 6) * 2
        {{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}, 0, 7},   // quality counts as 1
        {{{0, 0}, {20, 0}, {40, 0}, {60, 0}}, 5, 14},        // 57 units (first chord not counted) / 4
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 5, 6},            // never below 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(BezierSegmentCount(c.control, 4, c.quality, 1.0), c.expected) << c.quality;
}

TEST(BezierStepCount, CurvedSegmentsAreCappedAt300)
{
    const IPoint huge[4] = {{0, 0}, {0, 1000000}, {1000000, 1000000}, {1000000, 0}};
    EXPECT_EQ(BezierSegmentCount(huge, 4, 5, 1.0), 300);
    // Start and end coincide here, so the chord has neither length nor direction to measure a
    // deviation from. The count must still reach the cap.
    const IPoint loop[4] = {{0, 0}, {2000000, 2000000}, {-2000000, 2000000}, {0, 0}};
    EXPECT_EQ(BezierSegmentCount(loop, 4, 5, 1.0), 300);
    // Near the ends of the coordinate range the raw counts pass 32 bits before the clamp.
    const IPoint extreme[4] = {{-2000000000, -2000000000},
                               {-2000000000, 2000000000},
                               {2000000000, 2000000000},
                               {2000000000, -2000000000}};
    // The ends lie 4,000,000,000 units apart, more than a signed 32-bit difference can hold
    // (2,147,483,647), so the arithmetic before the clamp has to be wider than the coordinates.
    EXPECT_EQ(BezierSegmentCount(extreme, 4, 25, 1.0), 300);
    EXPECT_EQ(BezierSegmentCountByTurn(extreme, 4, 25), 300);
    int e1, e2, e3, r1, r2, r3;
    EXPECT_EQ(BezierFlatteningPlan(extreme, 4, e1, e2, e3, r1, r2, r3, 1.0), 300);
    // A curve of ordinary size stays strictly below the cap, which shows that 300 is not simply
    // the answer for whatever bends.
    const int moderate = BezierSegmentCount(kArch, 4, 5, 1.0);
    EXPECT_GE(moderate, 6);
    EXPECT_LT(moderate, 300);
}

TEST(BezierStepCountByTurn, NearlyStraightCurvesGetQualityPlusSix)
{
    // The count is quality + 6 with no factor, even at 400, whereas BezierSegmentCount doubles it
    // at quality 10. A quality below 1 counts as 1 and gives 7.
    EXPECT_EQ(BezierSegmentCountByTurn(kStraight, 4, 5), 11);
    EXPECT_EQ(BezierSegmentCountByTurn(kStraight, 4, -3), 7);
    EXPECT_EQ(BezierSegmentCountByTurn(kStraight, 4, 400), 406); // not clamped
}

TEST(BezierStepCountByTurn, BendingCurvesStayWithinBounds)
{
    const IPoint huge[4] = {{0, 0}, {0, 1000000}, {1000000, 1000000}, {1000000, 0}};
    EXPECT_EQ(BezierSegmentCountByTurn(huge, 4, 5), 300);
    const int small = BezierSegmentCountByTurn(kArch, 4, 5);
    EXPECT_GE(small, 5);
    EXPECT_LE(small, 300);
    // Raising the quality from 5 to 20 may leave the count equal but must not lower it.
    EXPECT_GE(BezierSegmentCountByTurn(kArch, 4, 20), small);
}

TEST(BezierFlatteningPlan, ShortCurvesAreRefusedWithAllOutputsMinusOne)
{
    // Starting from 0 lets the checks below tell a written -1 from a variable the call never
    // touched.
    int e1 = 0, e2 = 0, e3 = 0, r1 = 0, r2 = 0, r3 = 0;
    // 30 units of curve are 3 after the division by 10: below 5 x 1.
    const IPoint small[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    EXPECT_EQ(BezierFlatteningPlan(small, 4, e1, e2, e3, r1, r2, r3, 1.0), -1);
    EXPECT_EQ(e1, -1);
    EXPECT_EQ(e2, -1);
    EXPECT_EQ(e3, -1);
    EXPECT_EQ(r1, -1);
    EXPECT_EQ(r2, -1);
    EXPECT_EQ(r3, -1);
}

TEST(BezierFlatteningPlan, StraightCurveIsOneRange)
{
    // Because -1 scales to 0, e2 and e3 cannot tell an unopened range from one that ends at 0. r2
    // and r3 keep their -1 and are the values to test.
    int e1, e2, e3, r1, r2, r3;
    const IPoint line[4] = {{0, 0}, {10000, 0}, {20000, 0}, {30000, 0}};
    // No deviation: 8 steps, count 9; range 1 holds samples 1..17 (17 x 8 div 20 = 6); the
    // unopened ranges' -1 scales to 0 by the division toward zero.
    EXPECT_EQ(BezierFlatteningPlan(line, 4, e1, e2, e3, r1, r2, r3, 1.0), 9);
    EXPECT_EQ(e1, 6);
    EXPECT_EQ(r1, 0);
    EXPECT_EQ(e2, 0);
    EXPECT_EQ(r2, -1);
    EXPECT_EQ(e3, 0);
    EXPECT_EQ(r3, -1);
}

TEST(BezierFlatteningPlan, CurvedSegmentOpensFurtherRangesAndCapsTheCount)
{
    int e1, e2, e3, r1, r2, r3;
    const IPoint huge[4] = {{0, 0}, {0, 10000000}, {10000000, 10000000}, {10000000, 0}};
    // The limit applies to the returned count itself: 300, not 300 steps plus one, although the
    // straight curve's 8 steps return 9.
    const int steps = BezierFlatteningPlan(huge, 4, e1, e2, e3, r1, r2, r3, 1.0);
    EXPECT_EQ(steps, 300);
    EXPECT_GE(r1, 0);
    EXPECT_GE(e1, 0);
}

TEST(BezierBounds, AreTheExtremesOfTwentySamples)
{
    // The arch peaks at 750 at t = 0.5, but the nearest samples (t = 9/19, 10/19) reach 747.9.
    const IRect box = BezierBoundingRect(kArch);
    // Samples sit at t = i / 19, and 3000 x 90 / 361 = 747.9 truncates to 747. The box can
    // therefore be smaller than the curve, here by 3 units in y.
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 1000);
    EXPECT_EQ(box.bottom, 747);
}

TEST(BezierLocate, FindsTheNearestSampleAndStartsAtZero)
{
    // With 10 steps the answers are multiples of 0.1. The start is compared exactly, the others
    // with a tolerance for floating-point rounding.
    EXPECT_EQ(LocatePointOnBezier(kArch, 10, {0, 0}), 0.0);
    EXPECT_NEAR(LocatePointOnBezier(kArch, 10, {500, 750}), 0.5, 1e-9);
    EXPECT_NEAR(LocatePointOnBezier(kArch, 10, {216, 640}), 0.3, 1e-9); // the sample (216, 630)
}

TEST(BezierLocate, SkipsTheSampleAtTheFirstStep)
{
    // Samples are taken at t = 0.2, 0.3, ... only: (160, 0) would be nearest to the sample at
    // t = 0.1 (300, 0), but among those taken the start is nearer than (600, 0).
    EXPECT_EQ(LocatePointOnBezier(kStraight, 10, {160, 0}), 0.0);
    // (400, 0) is 100 units from the skipped sample, 200 from (600, 0) and 400 from the start, so
    // 0.2 wins among the samples taken.
    EXPECT_NEAR(LocatePointOnBezier(kStraight, 10, {400, 0}), 0.2, 1e-9);
}

TEST(BezierSegmentCrossings, FarSegmentCutsNothing)
{
    PointList out{{1, 2}};
    // A return of 0 leaves the list as it was. SplitBezierAt differs: when it does not cut, it
    // still appends the curve, so a caller of this function has to add an uncut curve itself if it
    // wants one.
    EXPECT_EQ(SplitBezierAtSegmentCrossings(kArch, {6000, 6000}, {7000, 7000}, out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(PointIs(out[0], 1, 2));
    // Near enough to pass the box test but not crossing.
    EXPECT_EQ(SplitBezierAtSegmentCrossings(kArch, {-500, 900}, {-100, 900}, out), 0);
    EXPECT_EQ(out.size(), 1u);
}

TEST(BezierSegmentCrossings, CutsTheCurveAtEachCrossing)
{
    PointList once;
    ASSERT_EQ(SplitBezierAtSegmentCrossings(kArch, {500, -100}, {500, 1100}, once), 1);
    ASSERT_EQ(once.size(), 7u);
    EXPECT_TRUE(PointIs(once[0], 0, 0));
    // The cut is located approximately, so the joint may be off by a few units, while the outer
    // ends must be the control points themselves.
    EXPECT_NEAR(once[3].x, 500, 6);
    EXPECT_NEAR(once[3].y, 750, 6);
    EXPECT_TRUE(PointIs(once[6], 1000, 0));

    // y = 500 is crossed at t = 0.211 and 0.789: x = 115.5 and 884.5.
    PointList twice;
    // The return value is a flag, 1 for two cuts as well as for one. The number of pieces follows
    // from the size, 3 x pieces + 1: 10 points are three cubics, with joints at indices 3 and 6 in
    // the order the curve reaches them.
    ASSERT_EQ(SplitBezierAtSegmentCrossings(kArch, {-100, 500}, {1100, 500}, twice), 1);
    ASSERT_EQ(twice.size(), 10u);
    EXPECT_TRUE(PointIs(twice[0], 0, 0));
    EXPECT_NEAR(twice[3].x, 115, 10);
    EXPECT_NEAR(twice[3].y, 500, 10);
    EXPECT_NEAR(twice[6].x, 884, 10);
    EXPECT_NEAR(twice[6].y, 500, 10);
    EXPECT_TRUE(PointIs(twice[9], 1000, 0));
}

TEST(BezierCircle, FindsCrossingsAlongTheCurve)
{
    const DPoint line[4] = {{-1000.7, 0}, {-333, 0}, {333, 0}, {1000.9, 0}};
    PointList out{{5, 5}};
    // The 3 is the size of the whole list, one earlier point plus two crossings, and not the
    // number appended.
    EXPECT_EQ(IntersectBezierCircle({0, 0}, 500, line, out), 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(PointIs(out[1], -500, 0));
    EXPECT_TRUE(PointIs(out[2], 500, 0));
}

TEST(SegmentCircle, AppendsRoundedCrossingsOnTheSegmentOnly)
{
    // Of two crossings the one with the greater coordinates comes first: on x = 300 the offset is
    // sqrt(500 x 500 - 300 x 300) = 400, so (300, 400) precedes (300, -400). The sloped segment's
    // ends lie on the circle and both count.
    struct Case {
        DPoint a, b;
        double radius;
        PointList expected;
    } cases[] = {
        {{-1000, -1000}, {1000, 1000}, 1000 * std::sqrt(2.0), {{1000, 1000}, {-1000, -1000}}}, // sloped
        {{300, -1000}, {300, 1000}, 500, {{300, 400}, {300, -400}}},                           // vertical
        {{-1000, 300}, {1000, 300}, 500, {{400, 300}, {-400, 300}}},                           // horizontal
        {{0, 0}, {1000, 0}, 500, {{500, 0}}}, // one end inside
        {{-1000, 500}, {1000, 500}, 500, {}}, // tangent
        {{100, 100}, {100, 100}, 500, {}},    // no segment
        {{600, -1000}, {600, 1000}, 500, {}}, // misses
    };
    for (const Case& c : cases) {
        PointList out;
        SegmentCircleCrossings({0, 0}, c.radius, c.a, c.b, out);
        ASSERT_EQ(out.size(), c.expected.size()) << c.a.x << "," << c.a.y;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], c.expected[i]) << c.a.x << "," << c.a.y << " #" << i;
    }
    // Relative to the circle's centre, then moved back.
    PointList moved;
    // The segment is again 300 units from the centre in x, so the first crossing lies at y = 20000
    // + 400.
    SegmentCircleCrossings({10000, 20000}, 500, {10300, 19000}, {10300, 21000}, moved);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_TRUE(PointIs(moved[0], 10300, 20400));
}
