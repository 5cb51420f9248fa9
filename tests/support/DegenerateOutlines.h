#pragma once
// Outlines that are no clean lettering, as a user draws or traces them, generated from a seed
// for the property tests of the weld and the contour: stars whose spikes cross, outlines that
// share corners and edges, holes that touch their outer outline, spikes of no width, thin bars,
// bars crossing at one point, circles of many nodes. Document units, y up; outer outlines run
// clockwise, holes counter-clockwise. Families() lists them for the tests that go through all.

#include "support/PathBuilders.h"

#include "elements/EPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace degenerate {

using PathList = EPath::PathList;

constexpr double TwoPi = 6.283185307179586;

struct Drawing {
    PathList outers;
    PathList holes;
};

IPoint Rounded(double x, double y);

// A closed outline through the points (the first is not repeated), recalculated, turned to run
// clockwise (y up) or counter-clockwise.
std::unique_ptr<EPath> Outline(PointList points, bool clockwise);

// A star of `spikes` spikes between the radii, turned by `turn` of a spike.
PointList StarPoints(int spikes, double cx, double cy, double inner, double outer, double turn);

// A polygon of `count` points round the centre, at the radius.
PointList CirclePoints(int count, double cx, double cy, double r);

// A bar of the width from a to b (its ends square).
PointList BarPoints(double ax, double ay, double bx, double by, double width);

// Two or three stars of 10 to 60 thin spikes laid over one another, a little apart and turned:
// each spike crosses several of the others'.
Drawing SpikyStars(std::mt19937& random);

// Random polygons of 10 to 120 points in a box, one or two (`most`): each crosses itself many
// times.
Drawing RandomPolygons(std::mt19937& random, int most);
Drawing RandomPolygons(std::mt19937& random);
Drawing RandomPolygonAlone(std::mt19937& random);

// One or two closed outlines of 3 to 6 curves with their ends and handles at random in a box:
// curved outlines that cross themselves (a loop drawn by hand), and a plain square.
Drawing CurvedScribbles(std::mt19937& random);

// Squares and triangles on a coarse grid: they share corners and whole or partial edges
// exactly (a checkerboard, rows of tiles, fans round one corner).
Drawing SharedCornersAndEdges(std::mt19937& random);

// Two to four outer squares, each with a hole that touches it: at one point (a diamond whose
// corner lies on the outer's edge, or a triangle whose corner is the outer's corner), or along
// an edge (a square hole laid against the outer's edge). The squares lie apart, or anywhere
// (overlapping one another and the others' holes) when asked.
Drawing TouchingHoles(std::mt19937& random, bool overlapping);

Drawing TouchingHolesApart(std::mt19937& random);
Drawing TouchingHolesOverlapping(std::mt19937& random);

// A square with spikes of no width (the outline runs out along a line and back), beside or
// over a plain square.
Drawing ZeroWidthSpikes(std::mt19937& random);

// Bars 1 to 20 units wide, upright, level or slanted, crossing one another and a square.
Drawing ThinBars(std::mt19937& random);

// `count` bars of the width crossing at one point, at angles spread evenly.
Drawing RaysThroughAPoint(int count, double width, double cx = 0.0, double cy = 0.0);

// 3 to 100 bars 1 to 200 units wide crossing at a random point.
Drawing RandomRays(std::mt19937& random);

// 3 to 100 bars 1 unit wide crossing at a random point.
Drawing OneUnitRays(std::mt19937& random);

// A circle of about `count` nodes with no level edge: a point at the height of the one before is
// left out (the reference library joins level edges one by one, in time that grows with the
// square of the nodes).
PointList CirclePointsWithoutLevelEdges(int count, double cx, double cy, double r);

// Two circles of 100,000 nodes (100 inches across, edges of 30 units) overlapping, and a third
// inside them.
Drawing ManyNodeCircles(std::mt19937& random);

// One to three random polygons of 4 to 40 points in a box of 24 units: their crossings and ends
// crowd the grid's points, and edges pass through the corners pixels share.
Drawing SmallBoxPolygons(std::mt19937& random);

// One to three star polygons {n/k} (every k-th of n points round a circle joined in turn, n from
// 5 to 25): each outline crosses itself at every spike, a pentagram among them.
Drawing CrossingStarPolygons(std::mt19937& random);

// One to three figure-eights of 12 to 200 points, their two loops of unequal size, turned and
// laid over one another: each outline crosses itself once, in its waist.
Drawing FigureEights(std::mt19937& random);

// At least `count` paths of many kinds for the commands that take a page's paths a batch at a
// time: curved scribbles, self-crossing stars, figure-eights, thin bars, outers with their
// holes, arcs closed by a line, and open polylines, in turn.
PathList MixedOutlines(std::mt19937& random, std::size_t count);

struct Family {
    const char* name;
    Drawing (*make)(std::mt19937&);
    // How many seeds, from 1, a test goes through.
    int cases;
    // Whether the regions are compared by their areas alone (clipref::CompareAreas).
    bool areasOnly = false;
};

// Every family, with the seeds that once went wrong among the cases.
std::vector<Family> Families();

// The first of the seeds that the held-out check against the reference goes through: apart from
// those the property tests have gone through (and mended against) from 1.
constexpr uint32_t HeldOutFirstSeed = 7000001;

// The degenerate families of the held-out check: self-crossing stars and figure-eights, random
// polygons, shapes sharing corners and edges, holes touching their outer outline, spikes of no
// width, thin bars, rays through a point.
std::vector<Family> HeldOutFamilies();

} // namespace degenerate
