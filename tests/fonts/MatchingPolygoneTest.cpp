// The turning-function distance between letters: what it ignores (place, size, start, turn),
// what it sees, its exactness against a direct evaluation, and the distances that tell why a
// comparison could not be made.

#include "fonts/MatchingPolygone.h"
#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace {

// Builds outlines from integer points, hands one or more to a matcher as reference paths and
// checks the distances it returns for candidates. Reference paths are pushed first, then
// SetReferencePath prepares them, and only then is a candidate compared. Small helpers make, move
// and close the outlines, and a slow second implementation of the distance serves as the yardstick
// for the matcher's sweep. Further tests pin the exact bits of the results, the pairing of paths
// within a letter and the small number functions.
constexpr double Pi = std::numbers::pi;

// The first point is appended again, so n corners give n + 1 stored points, one move followed by n
// lines. The list must not be empty, as front() is read at once. Recalc runs last, when points,
// kinds and the closed flag agree.
std::unique_ptr<EPath> ClosedPath(PointList points)
{
    points.push_back(points.front());
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_kinds.assign(points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// An irregular, asymmetric outline (an "L" with a notch), counter-clockwise.
const PointList Outline = {{0, 0},     {3000, 0},   {3000, 800}, {1800, 1100},
                           {900, 900}, {900, 4000}, {400, 4200}, {0, 4000}};

// Scales, then turns about the origin, rounds, and only then shifts, so the shift adds no rounding
// of its own. The output begins at points[start] and wraps round. With a quarter turn, scale 3 and
// shift (777, -321), the corner (3000, 800) becomes (9000, 2400), then (-2400, 9000), then (-1623,
// 8679).
PointList Transformed(const PointList& points, double angle, double scale, int dx, int dy, std::size_t start)
{
    PointList out;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint p = points[(k + start) % points.size()];
        const double x = p.x * scale, y = p.y * scale;
        out.push_back(
            IPoint{static_cast<int32_t>(std::lround(x * std::cos(angle) - y * std::sin(angle))) + dx,
                   static_cast<int32_t>(std::lround(x * std::sin(angle) + y * std::cos(angle))) + dy});
    }
    return out;
}

// The candidate as stored: closed back to its first point.
PointList Closed(PointList points)
{
    points.push_back(points.front());
    return points;
}

double Distance(const PointList& reference, const PointList& candidate)
{
    MatchingPolygone matcher;
    matcher.referencePaths.push_back(ClosedPath(reference));
    matcher.SetReferencePath();
    const PointList stored = Closed(candidate);
    // The count includes the closing point: the eight corners of Outline are passed as nine
    // points.
    return matcher.CompareReferencePath(0, stored, 0, static_cast<int32_t>(stored.size()));
}

TEST(PolygonMatcher, ACopyMovedScaledTurnedAndRestartedScoresZero)
{
    // Outline has only even coordinates, so halving it, or tripling it with a quarter turn, still
    // lands on whole points. Those cases therefore test the arithmetic alone and can use the tight
    // bound.
    const struct {
        const char* what;
        double angle;
        double scale;
        std::size_t start;
        double within;
    } cases[] = {
        // The square root lifts the rounding of the sums to about 1e-7.
        {"itself", 0.0, 1.0, 0, 1e-6},
        {"restarted", 0.0, 1.0, 3, 1e-6},
        {"quarter turn, scaled, restarted", Pi / 2, 3.0, 5, 1e-6},
        {"half turn, shrunk", Pi, 0.5, 1, 1e-6},
        // Integer points off the grid move the corners along the outline a little; the square
        // root makes much of that.
        {"turned by 30 degrees", Pi / 6, 20.0, 6, 1e-2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Distance(Outline, Transformed(Outline, c.angle, c.scale, 777, -321, c.start)), 0.0,
                    c.within)
            << c.what;
}

TEST(PolygonMatcher, AMirrorImageOrAnotherShapeIsAtADistance)
{
    // Negating x alone would also reverse the direction of travel. Walking the points backwards
    // restores the counter-clockwise order, so the distance found comes from the shape and not
    // from the direction.
    PointList mirrored;
    for (auto it = Outline.rbegin(); it != Outline.rend(); ++it)
        mirrored.push_back(IPoint{-it->x, it->y});
    // The bound is ten times the loosest one granted to a true copy above, so the two groups
    // cannot overlap.
    EXPECT_GT(Distance(Outline, mirrored), 0.1);
    const PointList square = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
    EXPECT_GT(Distance(Outline, square), 0.1);
}

TEST(PolygonMatcher, CandidatesTooLargeOrTooSmallGiveTheirDistances)
{
    MatchingPolygone matcher;
    matcher.referencePaths.push_back(ClosedPath(Outline));
    matcher.SetReferencePath();
    const auto circle = [](int count, double radius) {
        PointList points;
        for (int k = 0; k < count; ++k)
            points.push_back(IPoint{static_cast<int32_t>(radius * std::cos(2 * Pi * k / count)),
                                    static_cast<int32_t>(radius * std::sin(2 * Pi * k / count))});
        return points;
    };
    const struct {
        const char* what;
        PointList points;
        double distance;
    } cases[] = {
        {"8000 points", circle(8000, 30000), MatchingPolygone::TooManyPoints},
        {"2001 points", circle(2001, 30000), MatchingPolygone::TooManyPoints},
        {"a perimeter of 99", {{0, 0}, {33, 0}, {33, 16}}, MatchingPolygone::TooShort},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matcher.CompareReferencePath(0, c.points, 0, static_cast<int32_t>(c.points.size())),
                  c.distance)
            << c.what;
    // 2000 is the largest count still compared, as 2001 is refused above. The check asks only for
    // a result below the marker value, not for a particular distance.
    const PointList fine = circle(2000, 30000);
    EXPECT_LT(matcher.CompareReferencePath(0, fine, 0, 2000), MatchingPolygone::TooManyPoints);
}

// The distance evaluated directly: the squared difference integrated leg by leg at every shift
// where vertices meet, the best added angle taken in closed form.
double DirectDistance(const PointList& referencePoints, const PointList& candidatePoints)
{
    // The direction of travel as a step function of the distance covered, with the perimeter taken
    // as 1: leg k begins at start[k] and runs at angle[k].
    struct Turn {
        std::vector<double> start, angle;
        // Accepts positions outside 0 to 1, adding a full turn for each lap: At(1.25) is At(0.25)
        // + 2 pi, and At(-0.25) is At(0.75) - 2 pi. Since start[0] is 0, upper_bound never returns
        // the first entry and k cannot fall below zero. A closing leg of no length starts at 1 and
        // is never picked.
        double At(double s) const
        {
            const double lap = std::floor(s);
            const double within = s - lap;
            std::size_t k = std::upper_bound(start.begin(), start.end(), within) - start.begin() - 1;
            return angle[k] + 2 * Pi * lap;
        }
    };
    const auto turn = [](const PointList& p) {
        Turn t;
        double total = 0, previous = 0;
        std::vector<double> lengths;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const IPoint a = p[k], b = p[(k + 1) % p.size()];
            double angle = std::atan2(b.y - a.y, b.x - a.x);
            // atan2 jumps by a full turn at pi, which would look like a sharp corner. Unwrapping
            // against the previous leg keeps the sequence continuous: the last side of a square
            // gives -pi/2, which after pi becomes 3 pi/2.
            angle = UnwrapAngle(angle, previous);
            previous = angle;
            t.angle.push_back(angle);
            lengths.push_back(std::hypot(b.x - a.x, b.y - a.y));
            total += lengths.back();
        }
        double run = 0;
        for (double l : lengths) {
            t.start.push_back(run / total);
            run += l;
        }
        return t;
    };
    const Turn g = turn(referencePoints), f = turn(candidatePoints);
    double best = 1e300;
    // Between two neighbouring shifts of this kind h changes linearly and so does alpha, so h -
    // alpha * alpha is concave there and is least at one of the ends. Trying every pair of
    // vertices therefore finds the true minimum.
    for (double fs : f.start)
        for (double gs : g.start) {
            // Puts vertex fs of the candidate over vertex gs of the reference. For fs = 0.2 and gs
            // = 0.7 the shift is -0.5, raised to 0.5; then 0.7 + 0.5 = 1.2, the same vertex one
            // lap on. The extra full turn is a constant angle, which alpha absorbs.
            double shift = fs - gs;
            if (shift < 0)
                shift += 1;
            // The cuts are the places where either function steps, so the difference is constant
            // between neighbours. Repeated cuts give pieces of no width and add nothing.
            std::vector<double> cuts = {0, 1};
            for (double s : g.start)
                cuts.push_back(s);
            // A candidate vertex can fall into the unit interval from a neighbouring lap. With s =
            // 0.2 and shift 0.5 the three laps give -1.3, -0.3 and 0.7, and only 0.7 is kept.
            for (double s : f.start)
                for (double lap : {-1.0, 0.0, 1.0})
                    if (s + lap - shift > 0 && s + lap - shift < 1)
                        cuts.push_back(s + lap - shift);
            std::sort(cuts.begin(), cuts.end());
            double h = 0, alpha = 0;
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
                // Sampling in the middle of a piece avoids having to decide which leg owns a
                // position exactly on a step.
                const double mid = (cuts[k] + cuts[k + 1]) / 2, width = cuts[k + 1] - cuts[k];
                const double d = g.At(mid) - f.At(mid + shift);
                h += d * d * width;
                alpha += d * width;
            }
            // The widths add up to 1, so the best constant angle is the mean difference alpha, and
            // the squared difference left is h - alpha * alpha. If d is 1 throughout, h and alpha
            // are both 1 and nothing is left: a pure turn costs nothing.
            best = std::min(best, h - alpha * alpha);
        }
    // For equal shapes rounding can leave a tiny negative number, which sqrt would turn into NaN.
    return std::sqrt(std::abs(best));
}

TEST(PolygonMatcher, TheSweepFindsTheSameDistanceAsADirectEvaluation)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.6, 1.4);
    for (int round = 0; round < 12; ++round) {
        const auto blob = [&](int count) {
            PointList points;
            for (int k = 0; k < count; ++k) {
                // The angle strays from its even place by at most 0.4 of a step, so neighbours
                // stay at least 0.2 of a step apart and keep their order. With the radius between
                // 3000 and 7000 the outline is ragged but does not cross itself.
                const double r = 5000 * jitter(random), a = 2 * Pi * (k + jitter(random) - 1) / count;
                points.push_back(
                    IPoint{static_cast<int32_t>(r * std::cos(a)), static_cast<int32_t>(r * std::sin(a))});
            }
            return points;
        };
        // The counts grow at different rates, from 5 against 4 corners in the first round to 38
        // against 59 in the last.
        const PointList reference = blob(5 + round * 3);
        const PointList candidate = blob(4 + round * 5);
        MatchingPolygone matcher;
        matcher.referencePaths.push_back(ClosedPath(reference));
        matcher.SetReferencePath();
        const double swept =
            matcher.CompareReferencePath(0, candidate, 0, static_cast<int32_t>(candidate.size()));
        // The reference as the matcher holds it: closed back to its start, a leg of no length.
        EXPECT_NEAR(swept, DirectDistance(Closed(reference), candidate), 1e-6) << "round " << round;
    }
}

// A wavy closed outline of `count` points around the origin, as letters are stored: closed back
// to its first point.
PointList Wavy(std::mt19937& random, int count, double radius)
{
    std::uniform_real_distribution<double> phase(0.0, 2 * Pi);
    std::uniform_real_distribution<double> depth(0.02, 0.2);
    // Draws four numbers in this fixed order from the caller's generator, so each call also
    // decides what later calls produce.
    const double p1 = phase(random), p2 = phase(random), d1 = depth(random), d2 = depth(random);
    PointList points;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * Pi * k / count;
        const double r = radius * (1.0 + d1 * std::sin(3 * a + p1) + d2 * std::sin(7 * a + p2));
        points.push_back(
            IPoint{static_cast<int32_t>(r * std::cos(a)), static_cast<int32_t>(r * std::sin(a))});
    }
    return Closed(points);
}

// Rounds to the nearest point and leaves the outline open. Callers close it where they want that;
// the 48-corner candidate below is passed open on purpose of variety in the closing leg.
PointList Regular(int count, double radius)
{
    PointList points;
    for (int k = 0; k < count; ++k)
        points.push_back(IPoint{static_cast<int32_t>(std::lround(radius * std::cos(2 * Pi * k / count))),
                                static_cast<int32_t>(std::lround(radius * std::sin(2 * Pi * k / count)))});
    return points;
}

TEST(PolygonMatcher, DistancesKeepEveryBitTheyHaveAlwaysHad)
{
    // The sweep adds the slope changes of its events in the order the queue gives them, and
    // events of equal shift are common (the closing leg of no length, regular outlines): a
    // queue giving those in another order changes the last bits of the distances, and so the
    // order of fonts that score alike. Digests of the exact distances, recorded once.
    std::mt19937 random(21);
    const PointList blob199 = Wavy(random, 199, 4500);
    const PointList blob57 = Wavy(random, 57, 3000);
    const PointList blob500 = Wavy(random, 500, 9000);
    const PointList blob2600 = Wavy(random, 2600, 20000);
    const struct {
        const char* what;
        PointList reference;
        std::vector<PointList> candidates;
        uint64_t digest;
    } cases[] = {
        {"outlines of about 200 points",
         blob199,
         {Wavy(random, 199, 4500), Wavy(random, 199, 4400), blob199},
         0x7b8ff7b06564f2b4ull},
        {"outlines of other sizes", blob57, {blob500, Wavy(random, 13, 800), blob199}, 0x7b8c49cfe391591ull},
        {"a reference thinned to 2000 points",
         blob2600,
         {blob500, Wavy(random, 1999, 7000)},
         0xdad4783f3ed90793ull},
        {"regular outlines",
         Regular(12, 5000),
         {Closed(Regular(12, 5000)), Closed(Regular(24, 3000)), Closed(Regular(6, 100)), Regular(48, 9000)},
         0xce1009003ae3e392ull},
        {"a few corners, resynchronised often",
         Outline,
         {Closed(Outline), Closed(Regular(5, 3000)), Closed(Transformed(Outline, Pi / 6, 20.0, 7, 7, 2))},
         0x3ba771803f955ee3ull},
    };
    for (const auto& c : cases) {
        MatchingPolygone matcher;
        matcher.referencePaths.push_back(ClosedPath(c.reference));
        matcher.SetReferencePath();
        uint64_t hash = 1469598103934665603ull;
        for (const PointList& candidate : c.candidates) {
            const double d =
                matcher.CompareReferencePath(0, candidate, 0, static_cast<int32_t>(candidate.size()));
            // The bits are hashed instead of the value being compared within a tolerance, so a
            // difference in the very last bit shows.
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            // Bytes are taken from the low end by shifting, so the digest does not depend on the
            // byte order of the machine. The hash runs on over all candidates: a mismatch names
            // the case, not the candidate.
            for (int byte = 0; byte < 8; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
        EXPECT_EQ(hash, c.digest) << c.what << ": " << std::hex << hash;
    }
}

TEST(PolygonMatcher, EachReferencePathTakesTheBestFreeCandidateOfItsKind)
{
    const PointList square = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
    // Stored holes turn the same way as outer contours.
    const PointList hole = {{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}};
    MatchingPolygone matcher;
    matcher.referencePaths.push_back(ClosedPath(square));
    matcher.referencePaths.push_back(ClosedPath(hole));
    matcher.SetReferencePath();
    // Kind 1 is an outer contour and kind 0 a hole. Both squares here run counter-clockwise, so
    // direction alone could not tell them apart.
    ASSERT_EQ(matcher.ReferenceKinds(), (std::vector<uint8_t>{1, 0}));

    PointList points = Closed(square);
    const PointList holePoints = Closed(hole);
    points.insert(points.end(), holePoints.begin(), holePoints.end());
    // The paths lie back to back in one list, four corners and a closing point each, so the second
    // begins at index 5.
    const std::vector<int32_t> counts{5, 5};
    // Size is ignored, so either square would match either reference at no distance; the kinds
    // alone decide the pairing. With {1, 1} nothing is left for the hole.
    EXPECT_NEAR(matcher.MatchLetter(points, counts, 2, {1, 0}), 0.0, 1e-9);
    EXPECT_EQ(matcher.MatchLetter(points, counts, 2, {1, 1}), MatchingPolygone::NoPathOfItsKind)
        << "a hole needs a hole";
}

TEST(PolygonMatcher, ALetterOfOnlyShortPathsHasNoAreaToCompare)
{
    MatchingPolygone matcher;
    matcher.referencePaths.push_back(ClosedPath({{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    matcher.SetReferencePath();
    // With no area added the total stays at -1, and the tolerance expected next is 0.18 times
    // that.
    EXPECT_EQ(matcher.referenceAreaTotal, -1);
    EXPECT_DOUBLE_EQ(matcher.areaTolerance, -0.18);
}

TEST(PolygonMatcher, TheReferenceAreaIsTakenAtAPerimeterOfThirtyInches)
{
    // A square of perimeter 30 inches has a side of 7.5 inches: 56.25 square inches.
    MatchingPolygone matcher;
    matcher.referencePaths.push_back(ClosedPath({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}));
    matcher.SetReferencePath();
    // The side of 2000 gives a perimeter of 8000; brought to 3000, thirty inches in hundredths,
    // the side becomes 750 and the area 562500. The 1 taken off is the same -1 as in the test
    // above, and the margin of 2 allows for rounding.
    EXPECT_NEAR(matcher.referenceAreaTotal, 562500 - 1, 2);
    EXPECT_TRUE(matcher.areaCheck);
}

TEST(PolygonMatcher, SmallNumbers)
{
    // Zero has no logarithm and gives -1. For 2000 the result is 10, as 1024 is not above it and
    // 2048 is.
    EXPECT_EQ(FloorLog2(0), -1);
    EXPECT_EQ(FloorLog2(1), 0);
    EXPECT_EQ(FloorLog2(3), 1);
    EXPECT_EQ(FloorLog2(2000), 10);
    EXPECT_NEAR(UnwrapAngle(3 * Pi, 0.0), -Pi, 1e-12) << "the range is [previous - pi, previous + pi)";
    // Around 6.0 the range runs from about 2.86 to 9.14, so -pi/2 is raised by one full turn to
    // about 4.71.
    EXPECT_NEAR(UnwrapAngle(-Pi / 2, 6.0), 3 * Pi / 2, 1e-12);
}

} // namespace
