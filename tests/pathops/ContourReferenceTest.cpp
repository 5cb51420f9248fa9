// The contour measured against an independent offset (Clipper1) of the same outline: squares
// both ways round, a circle, random shapes of lines and curves and the letters of real fonts,
// outside and inside, mitred, bevelled and round corners, at distances from 0.01 to 0.5 inch.
// The program's own flattening of every result (what the cutter gets) lies within 0.001 inch
// plus the contour's curve tolerance of the reference, both ways.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/CoordinateLimit.h"
#include "elements/PathEngineConversion.h"
#include "elements/PathList.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/GlyphWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The distance from a point to a set of outlines, found among the edges near the point: the
// edges are sampled into a grid of cells at least as wide as the reach asked for. (Plain
// arrays: the property tests measure hundreds of millions of points in an unoptimised build.)
class NearEdges {
public:
    NearEdges(const clipref::Paths& paths, double reach) : cell_(std::max(reach, 100.0))
    {
        bool first = true;
        for (const auto& polygon : paths)
            for (const auto& p : polygon) {
                const double x = double(p.X), y = double(p.Y);
                if (first || x < minX_)
                    minX_ = x;
                if (first || y < minY_)
                    minY_ = y;
                if (first || x > maxX_)
                    maxX_ = x;
                if (first || y > maxY_)
                    maxY_ = y;
                first = false;
                points_.push_back(x);
                points_.push_back(y);
            }
        columns_ = 1 + static_cast<int64_t>((maxX_ - minX_) / cell_);
        rows_ = 1 + static_cast<int64_t>((maxY_ - minY_) / cell_);
        // Each edge in every cell one of its samples falls in, half a cell apart: counted, then
        // placed.
        std::vector<std::pair<int64_t, int64_t>> entries; // cell, edge start in points_
        std::size_t base = 0;
        for (const auto& polygon : paths) {
            const std::size_t n = polygon.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t a = base + i, b = base + (i + 1) % n;
                edgeStart_.push_back(static_cast<int64_t>(a));
                edgeEnd_.push_back(static_cast<int64_t>(b));
                const int64_t edge = static_cast<int64_t>(edgeStart_.size()) - 1;
                const double ax = points_[2 * a], ay = points_[2 * a + 1];
                const double bx = points_[2 * b], by = points_[2 * b + 1];
                const double length = std::hypot(bx - ax, by - ay);
                const int steps = 1 + static_cast<int>(length / (cell_ / 2.0));
                int64_t previous = -1;
                for (int s = 0; s <= steps; ++s) {
                    const double t = double(s) / steps;
                    const int64_t key = Key(ax + t * (bx - ax), ay + t * (by - ay));
                    if (key != previous)
                        entries.emplace_back(key, edge);
                    previous = key;
                }
            }
            base += n;
        }
        cellStart_.assign(static_cast<std::size_t>(columns_ * rows_ + 1), 0);
        for (const auto& e : entries)
            ++cellStart_[static_cast<std::size_t>(e.first + 1)];
        for (std::size_t k = 1; k < cellStart_.size(); ++k)
            cellStart_[k] += cellStart_[k - 1];
        cellEdges_.resize(entries.size());
        std::vector<int64_t> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (const auto& e : entries)
            cellEdges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(e.first)]++)] = e.second;
    }

    // The distance to the nearest edge when it is within the reach; beyond it, some larger
    // value.
    double DistanceTo(double x, double y) const
    {
        double best2 = 1e300;
        const int64_t cx = Column(x), cy = Row(y);
        const int64_t* starts = cellStart_.data();
        const int64_t* edges = cellEdges_.data();
        const int64_t* from = edgeStart_.data();
        const int64_t* to = edgeEnd_.data();
        const double* pts = points_.data();
        for (int64_t gy = std::max<int64_t>(cy - 2, 0); gy <= std::min<int64_t>(cy + 2, rows_ - 1); ++gy)
            for (int64_t gx = std::max<int64_t>(cx - 2, 0); gx <= std::min<int64_t>(cx + 2, columns_ - 1); ++gx) {
                const int64_t cell = gy * columns_ + gx;
                for (int64_t k = starts[cell]; k < starts[cell + 1]; ++k) {
                    const int64_t e = edges[k];
                    const double ax = pts[2 * from[e]], ay = pts[2 * from[e] + 1];
                    const double dx = pts[2 * to[e]] - ax, dy = pts[2 * to[e] + 1] - ay;
                    const double length2 = dx * dx + dy * dy;
                    double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
                    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
                    const double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
                    const double d2 = ex * ex + ey * ey;
                    if (d2 < best2)
                        best2 = d2;
                }
            }
        return std::sqrt(best2);
    }

    // Distances up to this one are measured exactly by DistanceTo.
    double ExactWithin() const { return 1.5 * cell_; }

private:
    // Points outside the grid are clamped to its border cells: they are then farther than
    // the reach from every edge, which DistanceTo reports as some larger value.
    int64_t Column(double x) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - minX_) / cell_)), -3, columns_ + 2);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - minY_) / cell_)), -3, rows_ + 2);
    }
    int64_t Key(double x, double y) const
    {
        return std::min(Row(y), rows_ - 1) * columns_ + std::min(Column(x), columns_ - 1);
    }

    double cell_;
    double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
    int64_t columns_ = 1, rows_ = 1;
    std::vector<double> points_;
    std::vector<int64_t> edgeStart_, edgeEnd_;
    std::vector<int64_t> cellStart_, cellEdges_;
};

// The point of `from` (its vertices and edge midpoints) farthest from the outlines of `to`,
// when farther than `reach`; `polygons` leaves out those of `from` it is not asked about.
struct Stray {
    double distance = 0.0;
    double x = 0.0, y = 0.0;
};

Stray FarthestFrom(const clipref::Paths& from, const clipref::Paths& to, double reach,
                   const std::vector<bool>& skip = {})
{
    Stray worst;
    const NearEdges near(to, reach);
    for (std::size_t p = 0; p < from.size(); ++p) {
        if (p < skip.size() && skip[p])
            continue;
        const auto& polygon = from[p];
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            for (const double t : {0.0, 0.5}) {
                const double x = double(a.X) + t * double(b.X - a.X), y = double(a.Y) + t * double(b.Y - a.Y);
                double d = near.DistanceTo(x, y);
                if (d <= reach || d <= worst.distance)
                    continue;
                // Beyond the grid's reach it tells only that the point is far: measure it.
                if (d > near.ExactWithin())
                    d = clipref::DistanceToOutlines(to, x, y);
                if (d > worst.distance)
                    worst = {d, x, y};
            }
        }
    }
    return worst;
}

// Corner treatments as the contour page numbers them.
enum Corner : int32_t { Mitre = 0, Bevel = 1, Round = 2 };

struct ContourCase {
    double distance;
    bool outside;
    int32_t corner;
};

std::string Describe(const ContourCase& c)
{
    static const char* const names[] = {"mitre", "bevel", "round"};
    std::ostringstream text;
    text << (c.outside ? "outside" : "inside") << " at " << c.distance << ' ' << names[c.corner];
    return text.str();
}

// The contour works at three times the size below 2000 units.
double WorkingScale(double distance)
{
    return distance < 2000.0 ? 3.0 : 1.0;
}

// The contour's own curve tolerance: its curves are refitted within 55 working units, and its
// points are thinned 20 units apart.
double CurveTolerance(double distance)
{
    return std::max(55.0 / WorkingScale(distance), 20.0);
}

// Clipper works on whole numbers: the chords reach it in units this many times finer than the
// drawing's, so that the direction of a short chord, on which a mitre hangs, is the engine's.
constexpr double Fine = 64.0;

// The outline as the contour's engine reads it: its corner moved to the origin, loaded at the
// working size, each curve a run of chords, brought back to the drawing's size and place (in
// units of 1/Fine). The offset is compared on these chords, like with like: a mitre at a
// corner between curves follows the chords it is built on.
clipref::Path EngineChords(const EPath& outline, double distance)
{
    EPath work;
    work.CopyFrom(outline);
    const IRect b = work.GetBoundRect(false);
    const IRect origin = NormalizedRect(b.left, b.top, b.right, b.bottom);
    const double scale = WorkingScale(distance);
    work.Move(origin.left, origin.top, 0, 0);
    work.ScaleAbout(0, 0, scale, 0);
    DoubleChemin list;
    list.lineNodeSpacing = 0;
    LoadFromPath(list, work, scale, distance * scale > 200 ? 1 : 0, false, 0);
    clipref::Path chords;
    for (const CSuperAray& node : list.nodes)
        chords.emplace_back(std::llround(Fine * (origin.left + node.x / scale)),
                            std::llround(Fine * (origin.top + node.y / scale)));
    return chords;
}

// The limit of a mitred contour as the contour page passes it by default: a mitre point
// farther from its corner than the distance and the limit is cut flat at the distance.
constexpr double MitreLimit = 10500.0;

// Clipper's offset of the outline's region, with the corner rule of the contour: a mitre
// kept up to (distance + limit) / distance times the distance, else squared at the distance;
// a bevel squared at the distance at every corner; round joins within a unit.
clipref::Paths Reference(const clipref::Paths& region, const ContourCase& c, double limitFactor = 1.0)
{
    const ClipperLib::JoinType join =
        c.corner == Round ? ClipperLib::jtRound : (c.corner == Bevel ? ClipperLib::jtSquare : ClipperLib::jtMiter);
    const double miter = limitFactor * (c.distance + MitreLimit) / c.distance;
    clipref::Paths offset = clipref::Offset(region, Fine * (c.outside ? c.distance : -c.distance), join, miter, Fine);
    for (clipref::Path& polygon : offset)
        for (ClipperLib::IntPoint& p : polygon)
            p = ClipperLib::IntPoint(std::llround(double(p.X) / Fine), std::llround(double(p.Y) / Fine));
    return offset;
}

// Contours the outline and measures the result against Clipper's offset; an empty text when
// they agree. With `asDrawn` Clipper offsets the outline itself rather than the region it
// encloses: a spike of no width is contoured round, as the cutter draws it.
std::string Compare(const EPath& outline, const ContourCase& c, bool asDrawn = false)
{
    PathList results;
    SDoc::ContourPath(outline, 0, c.distance, c.corner == Mitre ? MitreLimit : 0.0, c.outside, !c.outside, false,
                      c.corner, 0.0, 1, -1, results);
    const clipref::Paths actual = clipref::Flattened(results);
    const clipref::Paths fine = clipref::FinelyFlattened(outline);
    const clipref::Paths fineChords{EngineChords(outline, c.distance)};
    clipref::Paths chords = fineChords;
    for (ClipperLib::IntPoint& p : chords[0])
        p = ClipperLib::IntPoint(std::llround(double(p.X) / Fine), std::llround(double(p.Y) / Fine));
    // How far the chords lie from the curves: the contour follows them at best.
    const double sampling = chords[0].size() > 2 ? FarthestFrom(fine, chords, 0.0).distance : 0.0;
    const double tolerance = 10.0 + CurveTolerance(c.distance) + sampling;
    const clipref::Paths region = asDrawn ? fineChords : clipref::Region(fineChords, ClipperLib::pftNonZero);
    // A loop the contour's loop extraction leaves out as too small (100 working units or less
    // wide or high) is not asked for.
    const double smallest = 100.0 / WorkingScale(c.distance) + 2.0 * tolerance;

    std::string best;
    // A mitre whose point lies right at the limit may be kept by one and cut by the other:
    // either reading of the limit is right.
    for (const double limitFactor : {1.0, 1.002, 0.998}) {
        const clipref::Paths expected = Reference(region, c, limitFactor);
        std::vector<bool> small;
        bool anyLarge = false;
        for (const auto& polygon : expected) {
            ClipperLib::cInt minX = polygon[0].X, maxX = minX, minY = polygon[0].Y, maxY = minY;
            for (const auto& p : polygon) {
                minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
                minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
            }
            small.push_back(double(std::min(maxX - minX, maxY - minY)) <= smallest);
            anyLarge = anyLarge || !small.back();
        }
        std::ostringstream text;
        if (!anyLarge && !actual.empty()) {
            const Stray out = FarthestFrom(actual, expected, tolerance);
            if (expected.empty() || out.distance > tolerance)
                text << "a contour where nothing is left at this distance";
        } else if (anyLarge && actual.empty()) {
            text << "no contour";
        } else if (anyLarge) {
            const Stray out = FarthestFrom(actual, expected, tolerance);
            const Stray missed = FarthestFrom(expected, actual, tolerance, small);
            if (out.distance > tolerance)
                text << "strays " << out.distance << " from the offset at (" << out.x << ", " << out.y << ")";
            if (missed.distance > tolerance)
                text << (out.distance > tolerance ? "; " : "") << "misses the offset by " << missed.distance
                     << " at (" << missed.x << ", " << missed.y << ")";
        }
        if (text.str().empty())
            return {};
        if (best.empty())
            best = text.str();
        if (c.corner != Mitre)
            break;
    }
    std::ostringstream where;
    where << Describe(c) << " (curves sampled within " << sampling << "): " << best;
    return where.str();
}

// Star-shaped random outlines of straight and curved sides, either way round.
std::unique_ptr<EPath> RandomOutline(std::mt19937& random)
{
    std::uniform_int_distribution<int> cornerCount(4, 14);
    std::uniform_int_distribution<int32_t> radius(2000, 15000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int corners = cornerCount(random);
    const int32_t cx = 20000, cy = 20000, r = radius(random);
    const bool clockwise = unit(random) < 0.5;
    const double curved = unit(random);
    auto at = [&](double turn, double reach) {
        const double angle = 6.283185307179586 * turn * (clockwise ? -1.0 : 1.0);
        return IPoint{cx + static_cast<int32_t>(r * reach * std::cos(angle)),
                      cy + static_cast<int32_t>(r * reach * std::sin(angle))};
    };
    std::vector<double> turns;
    for (int k = 0; k < corners; ++k)
        turns.push_back((k + unit(random) * 0.8) / corners);
    std::vector<int32_t> kinds{PathMoveTo};
    PointList points{at(turns[0], 0.35 + 0.65 * unit(random))};
    const IPoint first = points.front();
    for (int k = 1; k <= corners; ++k) {
        const double from = turns[k - 1], to = k < corners ? turns[k] : turns[0] + 1.0;
        const IPoint end = k < corners ? at(to, 0.35 + 0.65 * unit(random)) : first;
        if (unit(random) < curved) {
            // The control points lie in the sector of the side, so the outline stays simple.
            kinds.push_back(PathBezier);
            points.push_back(at(from + (to - from) * (0.1 + 0.3 * unit(random)), 0.35 + 0.65 * unit(random)));
            points.push_back(at(from + (to - from) * (0.6 + 0.3 * unit(random)), 0.35 + 0.65 * unit(random)));
        } else {
            kinds.push_back(PathLineTo);
        }
        points.push_back(end);
    }
    auto path = MakePath(std::move(kinds), std::move(points), true);
    path->Recalc(0);
    return path;
}

class ContourReference : public DocumentTest {
protected:
    void Check(const EPath& outline, const ContourCase& c, bool asDrawn = false)
    {
        const std::string mismatch = Compare(outline, c, asDrawn);
        EXPECT_EQ(mismatch, "");
    }

    void CheckAll(const EPath& outline, const std::vector<double>& distances, const std::vector<bool>& sides,
                  const std::vector<int32_t>& corners)
    {
        for (const double distance : distances)
            for (const bool outside : sides)
                for (const int32_t corner : corners)
                    Check(outline, {distance, outside, corner});
    }
};

const std::vector<double> ReferenceDistances = {100.0, 800.0, 1000.0, 1200.0, 1500.0, 1999.0, 2000.0, 3000.0, 5000.0};

} // namespace

TEST_F(ContourReference, SquaresBothWaysRoundAndACircle)
{
    const std::vector<int32_t> corners{Mitre, Bevel, Round};
    CheckAll(*pathopstest::Square(0, 0, 10000, 10000, 1), ReferenceDistances, {true, false}, corners);
    CheckAll(*pathopstest::Square(0, 0, 10000, 10000, 0), ReferenceDistances, {true, false}, corners);
    CheckAll(*pathopstest::Square(20000, 5000, 30000, 15000, 1), ReferenceDistances, {true, false}, corners);
    CheckAll(*pathopstest::Circle(5000, 5000, 8000, true, 128), ReferenceDistances, {true, false}, corners);
}

// Spikes, their sharpest corner at the top where the contour starts: a mitre is kept up to the
// limit (a length of the drawing at every distance) and cut flat beyond, a bevel cut, a round
// corner rounded, as at every other corner.
TEST_F(ContourReference, SpikesKeepTheCornerRuleAtTheirTip)
{
    const std::vector<int32_t> corners{Mitre, Bevel, Round};
    for (const int32_t clockwise : {1, 0}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        for (const int32_t half : {2000, 5000}) {
            PointList points{{0, 0}, {2 * half, 0}, {half, 15000}, {0, 0}};
            if (clockwise != 0)
                std::reverse(points.begin(), points.end());
            CheckAll(*pathopstest::Polyline(points, 1), ReferenceDistances, {true, false}, corners);
        }
    }
}

// The common case: lettering cut with a round-cornered contour round it.
TEST_F(ContourReference, LettersOfRealFontsOutsideWithRoundCorners)
{
    struct Word {
        const char* text;
        const char* family;
        double height;
    };
    for (const Word& word : {Word{"Rag", "Liberation Sans", 2.0}, Word{"e&8", "DejaVu Sans", 1.5},
                             Word{"Sky", "TeX Gyre Chorus", 2.5}}) {
        SCOPED_TRACE(word.family);
        PathList outlines = glyphwords::WordOutlines(view, word.text, word.family, word.height);
        ASSERT_FALSE(outlines.empty());
        for (const auto& outline : outlines)
            CheckAll(*outline, ReferenceDistances, {true}, {Round});
    }
}

// Random outlines, random distances from 0.01 to 0.5 inch, one side and one corner kind per
// group. A failing case is printed with its seed; CALQUERIX_SEED=<seed> runs it alone;
// CALQUERIX_CASES=<n> runs n cases from there and prints every failure (not only the first ten).
struct RandomGroup {
    bool outside;
    int32_t corner;
};

RandomGroup Group(bool outside, int32_t corner)
{
    return RandomGroup{outside, corner};
}

std::string GroupName(const testing::TestParamInfo<RandomGroup>& info)
{
    static const char* const names[] = {"Mitre", "Bevel", "Round"};
    return names[info.param.corner];
}

class RandomOutlines : public ContourReference, public testing::WithParamInterface<RandomGroup> {};

// Cases per group: the three outside groups, run by default, hold 10,002 between them.
constexpr int RandomCases = 3334;

TEST_P(RandomOutlines, MatchTheOffset)
{
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    const char* countText = std::getenv("CALQUERIX_CASES");
    const int cases = countText ? std::atoi(countText) : (only ? 1 : RandomCases);
    const int cap = countText ? 1 << 30 : 10;
    int failures = 0;
    for (int k = 0; k < cases && failures < cap; ++k) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(k);
        std::mt19937 random(seed);
        const std::unique_ptr<EPath> outline = RandomOutline(random);
        std::uniform_real_distribution<double> exponent(std::log(100.0), std::log(5000.0));
        const ContourCase c{std::floor(std::exp(exponent(random))), GetParam().outside, GetParam().corner};
        const std::string mismatch = Compare(*outline, c);
        if (!mismatch.empty()) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << mismatch;
        }
    }
}

// Random cases that each showed a fault, run by default: a bevel at a sharp bend inside a curve
// kept as a mitre (88), a refitted curve bulging between the far ends of a long chord (177,
// 195), a corner dropped where a crossing took the id of the node before it (249), a mitre
// hanging on a short chord (164, a fault of the reference's rounding), a sliver of a fold kept
// as a contour (799); inside, no contour at all where the room left inside is shorter than the
// start finder's samples (311, 223, 410), where its trials at the nodes of a curve lie a
// little farther than the distance (667, 1150) or where the room is bounded by short curved
// stretches whose clear trials straddle a node (901); a loop holding the tails of corners that
// run out past the outline kept beside the right one (1159); the corner before the closing
// node dropped where the start node shared its node's id (32); inside, where the mitres of
// hollow corners run across the room left: no contour, the room's loop being made of pieces of
// several stretches of the offset (140), a loop kept inside a mitre's spike where nothing is
// left (196), and bevelled or round, a second loop kept over the first (1159) or no contour (970);
// inside, bevelled or round, no contour where the room left is bounded by the joins of hollow
// corners alone (1537, 1879, 1908, 2020, 2701, 2786, 3318, and round 2706, 2782); inside, round,
// a corner of the room run on along a sliver where an edge's offset meets a round join at a small
// angle and the crossing was taken on the join's chord, inside its circle (2438).
TEST_F(ContourReference, RandomOutlinesOnceWrong)
{
    struct Known {
        uint32_t seed;
        int32_t corner;
        bool outside = true;
    };
    for (const Known& known :
         {Known{88, Bevel},          Known{177, Bevel},         Known{195, Bevel},
          Known{249, Bevel},         Known{164, Mitre},         Known{799, Round},
          Known{311, Round, false},  Known{223, Bevel, false},  Known{410, Mitre, false},
          Known{667, Round, false},  Known{1150, Bevel, false}, Known{901, Round, false},
          Known{1159, Bevel, false}, Known{32, Bevel, false},   Known{140, Mitre, false},
          Known{196, Mitre, false},  Known{1159, Round, false}, Known{970, Bevel, false},
          Known{1537, Bevel, false}, Known{1879, Bevel, false}, Known{1908, Bevel, false},
          Known{2020, Bevel, false}, Known{2701, Bevel, false}, Known{2786, Bevel, false},
          Known{3318, Bevel, false}, Known{1537, Round, false}, Known{1879, Round, false},
          Known{1908, Round, false}, Known{2020, Round, false}, Known{2701, Round, false},
          Known{2706, Round, false}, Known{2782, Round, false}, Known{2786, Round, false},
          Known{3318, Round, false}, Known{2438, Round, false}}) {
        SCOPED_TRACE(testing::Message() << "seed " << known.seed);
        std::mt19937 random(known.seed);
        const std::unique_ptr<EPath> outline = RandomOutline(random);
        std::uniform_real_distribution<double> exponent(std::log(100.0), std::log(5000.0));
        Check(*outline, {std::floor(std::exp(exponent(random))), known.outside, known.corner});
    }
}

INSTANTIATE_TEST_SUITE_P(Outside, RandomOutlines,
                         testing::Values(Group(true, Mitre), Group(true, Bevel), Group(true, Round)), GroupName);

// Inside, mitred, bevelled and round: the same 3334 cases each, run by default.
INSTANTIATE_TEST_SUITE_P(Inside, RandomOutlines,
                         testing::Values(Group(false, Mitre), Group(false, Bevel), Group(false, Round)),
                         GroupName);

// Lettering cut with a contour round it or inside it, one side and one corner kind per group:
// words of real fonts at several sizes. Outside and bevelled, "Wx%" at 1500 and "Qf" at 5000
// once had a spike at the start: the cut closing the start corner at the topmost node, the
// glyph's first point between two curves, met the nearly parallel short last edge far away.
class LettersOfRealFonts : public ContourReference, public testing::WithParamInterface<RandomGroup> {};

TEST_P(LettersOfRealFonts, MatchTheOffset)
{
    struct Word {
        const char* text;
        const char* family;
        double height;
    };
    const std::vector<double> distances = {100.0, 800.0, 1500.0, 2000.0, 3000.0, 5000.0};
    for (const Word& word : {Word{"Rag", "Liberation Sans", 2.0}, Word{"Wx%", "Liberation Sans", 0.6},
                             Word{"e&8", "DejaVu Sans", 1.5}, Word{"Mj@", "DejaVu Sans", 4.0},
                             Word{"Sky", "TeX Gyre Chorus", 2.5}, Word{"Qf", "TeX Gyre Chorus", 1.0}}) {
        SCOPED_TRACE(std::string(word.family) + " " + word.text);
        PathList outlines = glyphwords::WordOutlines(view, word.text, word.family, word.height);
        ASSERT_FALSE(outlines.empty());
        for (const auto& outline : outlines)
            CheckAll(*outline, distances, {GetParam().outside}, {GetParam().corner});
    }
}

INSTANTIATE_TEST_SUITE_P(Outside, LettersOfRealFonts,
                         testing::Values(Group(true, Mitre), Group(true, Bevel), Group(true, Round)), GroupName);

INSTANTIATE_TEST_SUITE_P(Inside, LettersOfRealFonts,
                         testing::Values(Group(false, Mitre), Group(false, Bevel), Group(false, Round)),
                         GroupName);

// Outlines that are no clean lettering, against Clipper's offset of the outline as drawn:
// circles of many nodes (the nudge of the crossing search grows with the number of nodes and
// must not be left on the contour), bars down to one unit wide (both round ends), and squares
// with a spike of no width (contoured round like any other part of the outline, outside).
struct DegenerateOutline {
    const char* name;
    std::unique_ptr<EPath> outline;
    std::vector<ContourCase> cases;
};

std::vector<DegenerateOutline> DegenerateOutlines()
{
    const std::vector<ContourCase> few{{100.0, true, Round}, {3000.0, true, Round}, {3000.0, false, Bevel}};
    const std::vector<ContourCase> round{{100.0, true, Round}, {1000.0, true, Round}, {3000.0, true, Round}};
    std::vector<ContourCase> outside;
    for (const double distance : {100.0, 1000.0, 3000.0})
        for (const int32_t corner : {Round, Bevel})
            outside.push_back({distance, true, corner});
    std::vector<DegenerateOutline> outlines;
    outlines.push_back({"circle of 100k nodes", pathopstest::Circle(0, 0, 400000, false, 100000),
                        {{100.0, true, Round}, {3000.0, true, Round}}});
    outlines.push_back({"circle of 20k nodes, clockwise", pathopstest::Circle(0, 0, 100000, true, 20000), few});
    const std::pair<const char*, int32_t> bars[] = {{"bar 1 unit wide", 1},
                                                    {"bar 5 units wide", 5},
                                                    {"bar 10 units wide", 10},
                                                    {"bar 20 units wide", 20},
                                                    {"bar 200 units wide", 200}};
    for (const auto& [name, width] : bars)
        outlines.push_back({name, pathopstest::Square(0, 0, 20000, width, 1), outside});
    for (const int32_t tip : {16000, 4000})
        outlines.push_back({tip > 10000 ? "square with a spike of no width outward"
                                        : "square with a spike of no width inward",
                            pathopstest::Polyline({{0, 0},
                                                   {0, 10000},
                                                   {5000, 10000},
                                                   {5000, tip},
                                                   {5000, 10000},
                                                   {10000, 10000},
                                                   {10000, 0},
                                                   {0, 0}},
                                                  1),
                            round});
    outlines.push_back({"star of 50 thin spikes",
                        degenerate::Outline(degenerate::StarPoints(50, 0, 0, 20000, 100000, 0.37), true), round});
    outlines.push_back({"slanted bar 1 unit wide",
                        degenerate::Outline(degenerate::BarPoints(0, 0, 30000, 17000, 1.0), true), outside});
    return outlines;
}

TEST_F(ContourReference, DegenerateOutlinesMatchTheOffsetOfTheOutline)
{
    for (const DegenerateOutline& entry : DegenerateOutlines()) {
        SCOPED_TRACE(entry.name);
        for (const ContourCase& c : entry.cases)
            Check(*entry.outline, c, true);
    }
}

// Far from the origin, up to the corners of the document's coordinate range, the contour of an
// outline still matches the offset of that outline there: the degenerate outlines above and
// random ones, each moved so that its contour (with a mitre's limit) reaches nearly to a corner.
TEST_F(ContourReference, OutlinesMovedToTheCornersOfTheCoordinateRangeMatchTheOffset)
{
    auto corners = [](const EPath& outline, double distance) {
        // The points' bounds hold the curves they draw.
        IRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const IPoint p : outline.m_points)
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        const auto reach = static_cast<int32_t>(distance + MitreLimit) + 10;
        return std::vector<IPoint>{{CoordinateLimit - reach - r.right, CoordinateLimit - reach - r.bottom},
                                   {-CoordinateLimit + reach - r.left, -CoordinateLimit + reach - r.top},
                                   {CoordinateLimit - reach - r.right, -CoordinateLimit + reach - r.top}};
    };
    auto moved = [](const EPath& outline, IPoint by) {
        auto copy = std::make_unique<EPath>();
        copy->CopyFrom(outline);
        copy->Move(0, 0, by.x, by.y);
        copy->Recalc(0);
        return copy;
    };
    // Each case of the degenerate outlines in one corner, the corners taken in turn.
    std::size_t turn = 0;
    for (const DegenerateOutline& entry : DegenerateOutlines()) {
        SCOPED_TRACE(entry.name);
        for (const ContourCase& c : entry.cases) {
            const IPoint by = corners(*entry.outline, c.distance)[turn++ % 3];
            SCOPED_TRACE(testing::Message() << "moved by (" << by.x << ", " << by.y << ")");
            Check(*moved(*entry.outline, by), c, true);
        }
    }
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const std::unique_ptr<EPath> outline = RandomOutline(random);
        std::uniform_real_distribution<double> exponent(std::log(100.0), std::log(5000.0));
        const double distance = std::floor(std::exp(exponent(random)));
        for (const ContourCase& c : {ContourCase{distance, true, Mitre}, ContourCase{distance, false, Bevel},
                                     ContourCase{distance, true, Round}})
            for (const IPoint by : corners(*outline, c.distance)) {
                SCOPED_TRACE(testing::Message() << "moved by (" << by.x << ", " << by.y << ")");
                Check(*moved(*outline, by), c);
            }
    }
}
