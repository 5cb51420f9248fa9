// Questions the offset builders ask of the node list seen as one closed outline: its bounds,
// its outside, points along an edge, clearance from the outline, containment, and where an
// inner offset can start.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/pathengine/ClearanceMeasure.h"
#include "geometry/pathengine/EdgeGrid.h"
#include "geometry/pathengine/NodeBounds.h"
#include "platform/Checked.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

double Truncated(double v)
{
    return static_cast<double>(TruncateToInt(v));
}

// How many trials the start finder measures over every edge before it builds the edge grid.
constexpr int GridAfterTrials = 16;
// Outlines of fewer edges than this are never given an edge grid by the start finder: a
// trial's walk over a letter's fifty edges costs less than one through the grid's cells, and
// the grid's building more than the trials it would serve.
constexpr std::size_t FewestGridEdges = 128;

// A turn by a fixed angle about a point, its cosine and sine worked out once: RotatePointD's
// arithmetic, truncation included.
struct TrialRotation {
    double angle;
    double cosine;
    double sine;

    explicit TrialRotation(double turn) : angle(turn), cosine(CheckedCos(turn)), sine(CheckedSin(turn)) {}

    void Apply(double xC, double yC, double xP, double yP, double& x, double& y) const
    {
        const double dx = xP - xC;
        const double dy = yP - yC;
        x = std::trunc(xC + dx * cosine - dy * sine);
        y = std::trunc(yC + dx * sine + dy * cosine);
    }
};

// BisectorLineEquationD(A, B, C) without its angles. That line runs through B and the point it
// turns a million units about B, by the mean of the angles of A and C seen from B, and truncates:
// the mean's cosine and sine are read from the two directions (the mean lies on the bisector of
// the angle ABC, on the side that the order of the angles gives), and the point is taken only
// where no whole unit lies within far more than their rounding of each coordinate. Elsewhere,
// and where the directions nearly double back or a point coincides with B, the angles are
// measured.
int TrialBisector(double xA, double yA, double xB, double yB, double xC, double yC, double& m, double& k)
{
    const double ax = xA - xB, ay = yA - yB, cx = xC - xB, cy = yC - yB;
    const double la = std::sqrt(ax * ax + ay * ay), lc = std::sqrt(cx * cx + cy * cy);
    if (la > 0.0 && lc > 0.0 && std::isfinite(la) && std::isfinite(lc)) {
        const double uax = ax / la, uay = ay / la, ucx = cx / lc, ucy = cy / lc;
        const double vx = ucx - uax, vy = ucy - uay;
        const double lv = std::sqrt(vx * vx + vy * vy);
        // Directions at least 29 degrees apart: the cross product orders them surely.
        if (lv > 0.5) {
            // The angles (0 to 2 Pi, as VectorAngleD gives them) of a half turn from 0 and of
            // the half turn from Pi; within one half turn the cross product orders them.
            const bool lowerA = !(ay > 0.0 || (ay == 0.0 && ax > 0.0));
            const bool lowerC = !(cy > 0.0 || (cy == 0.0 && cx > 0.0));
            const bool cLater = lowerA == lowerC ? uax * ucy - uay * ucx > 0.0 : lowerC;
            // e^(i mean) = -i (uC - uA) / (2 sin((angle C - angle A) / 2)).
            const double sign = cLater ? 1.0 : -1.0;
            const double cosine = sign * vy / lv, sine = -sign * vx / lv;
            const double reach = (xB + 1000000.0) - xB;
            const double fx = xB + reach * cosine, fy = yB + reach * sine;
            constexpr double Slack = 1e-5;
            const auto sure = [](double v) { return std::floor(v - Slack) == std::floor(v + Slack); };
            if (sure(fx) && sure(fy))
                return LineEquationD(xB, yB, std::trunc(fx), std::trunc(fy), m, k);
        }
    }
    return BisectorLineEquationD(xA, yA, xB, yB, xC, yC, m, k);
}

// The corner point ConstructArcControlPointD(A, B, C, ..., g, h) builds at B (its first point;
// the reflected one is not needed), with `along` the turn by g and `back` the turn by g + Pi:
// the start finder builds one for every trial, always with the same angle and distance.
bool TrialCorner(double xA, double yA, double xB, double yB, double xC, double yC, const TrialRotation& along,
                 const TrialRotation& back, double h, double& xX, double& yX)
{
    // A corner at A itself, or none at all, is left to the construction.
    if (xA == xB && yA == yB) {
        double reflectedX = 0.0;
        double reflectedY = 0.0;
        return ConstructArcControlPointD(xA, yA, xB, yB, xC, yC, xX, yX, reflectedX, reflectedY, along.angle, h);
    }
    // |AB| for both ends: the length of B - A and of A - B is the same.
    const double length = PointDistanceD(xA, yA, xB, yB);
    double x1 = xB;
    double y1 = yB;
    double x2 = xA;
    double y2 = yA;
    if (length != 0.0) {
        x1 = xA + (x1 - xA) * h / length;
        y1 = yA + (y1 - yA) * h / length;
        x2 = xB + (x2 - xB) * h / length;
        y2 = yB + (y2 - yB) * h / length;
    }
    along.Apply(xA, yA, x1, y1, x1, y1);
    back.Apply(xB, yB, x2, y2, x2, y2);

    double m2;
    double k2;
    const int kind2 = TrialBisector(xA, yA, xB, yB, xC, yC, m2, k2);
    return MeetConstructionLineD(x1, y1, x2, y2, m2, k2, kind2, xX, yX);
}

// Whether the clearance measure would find the point nearer to the edge from a to b than
// `below`, known without the measure's exact distance: the foot of the point's perpendicular
// falls inside the edge, a unit clear of either end, and the point lies at least a unit off the
// edge's line and nearer to it than `below` by far more than the measure's rounding (whose
// line equations lose more of the coordinates' precision the steeper or flatter a line is).
// The measure's distance is then the perpendicular one.
bool SurelyNearer(double px, double py, const CSuperAray& a, const CSuperAray& b, double below)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double squared = ux * ux + uy * uy;
    if (!(squared >= 4.0 && squared < 1e30))
        return false;
    const double length = std::sqrt(squared);
    const double wx = px - a.x, wy = py - a.y;
    const double along = (wx * ux + wy * uy) / length;
    if (!(along >= 1.0 && along <= length - 1.0))
        return false;
    const double off = std::fabs(wx * uy - wy * ux) / length;
    const double size = std::max({std::fabs(px), std::fabs(py), std::fabs(a.x), std::fabs(a.y), std::fabs(b.x),
                                  std::fabs(b.y), 1.0});
    double steepness = 1.0;
    if (ux != 0.0 && uy != 0.0) {
        const double slope = std::fabs(uy / ux);
        steepness += slope + 1.0 / slope;
    }
    const double rounding = 0.01 + 1e-13 * size * steepness;
    return rounding < 0.5 && off >= 1.0 && off < below - rounding;
}

// The edges, counted from a trial's first edge, that a trial too near the outline is nearly
// always too near: the edges before and after it. They are measured first, so that such a
// trial is known at its first or second exact distance.
constexpr int BesideEdges[] = {-1, 1, 2, -2, 3, -3};

} // namespace

IRect DoubleChemin::GetNodeBounds() const
{
    // Ordered even for an empty list.
    IRect box = pathengine::TruncatedNodeBounds(nodes);
    if (box.right < box.left)
        std::swap(box.left, box.right);
    if (box.bottom < box.top)
        std::swap(box.top, box.bottom);
    return box;
}

double DoubleChemin::GetOutwardAngle(int& flag) const
{
    if (nodes.size() < 3)
        return 0.0;
    const CSuperAray& a = nodes[1];
    const double bx = Truncated(nodes[2].x);
    const double by = Truncated(nodes[2].y);
    const double mx = (a.x + bx) / 2.0;
    const double my = (a.y + by) / 2.0;
    double tx = bx;
    double ty = by;
    SetSegmentLengthD(mx, my, tx, ty, 3.0);
    double rx = 0.0;
    double ry = 0.0;
    RotatePointD(mx, my, tx, ty, HalfPi, rx, ry);
    // The point just left of the edge from node 1 to node 2 decides which side is outside.
    if (!ContainsPointD(rx, ry)) {
        flag = 1;
        return HalfPi;
    }
    flag = 0;
    return Pi + HalfPi;
}

int DoubleChemin::PointAlongEdge(int i, double s, double& x, double& y) const
{
    const int last = static_cast<int>(nodes.size()) - 1;
    if (i == last) {
        plat::ui::ShowMessage("Erreur");
        return 0;
    }
    const CSuperAray& a = plat::At(nodes, i);
    const CSuperAray& b = plat::At(nodes, i + 1);
    const double ax = TruncateToInt(a.x);
    const double ay = TruncateToInt(a.y);
    double bx = TruncateToInt(b.x);
    double by = TruncateToInt(b.y);
    const double length = PointDistanceD(ax, ay, bx, by);
    // A point within 30 units of the edge's end would make a sliver of an edge.
    if (s - length >= -30.0)
        return 0;
    // The edge shortened to s on the whole units, as ExtendSegment does, from the length
    // measured above.
    if (!ExtendSegmentOfLengthD(ax, ay, bx, by, length, s - length))
        return 0;
    x = TruncateToInt(bx);
    y = TruncateToInt(by);
    return 1;
}

int DoubleChemin::FindInwardStart(double d, double angle, double& x, double& y)
{
    int i = 0;
    double s = 300.0;
    double step = 300.0;
    int k = 0;
    bool firstTrial = true;
    double qx = 0.0;
    double qy = 0.0;
    bool qInside = false;
    int savedI = 0;
    int savedJ = 0;
    double savedFx = 0.0;
    double savedFy = 0.0;

    // PointAlongEdge with the edge's ends and length kept from one sample to the next: the walk
    // takes several samples along each edge.
    int keptEdge = -1;
    double edgeAx = 0.0, edgeAy = 0.0, edgeBx = 0.0, edgeBy = 0.0, edgeLength = 0.0;
    auto pointAlongEdge = [&](int edge, double at, double& px, double& py) -> int {
        if (edge != keptEdge) {
            // The last node (and anything past it) goes the way PointAlongEdge goes.
            if (edge < 0 || static_cast<std::size_t>(edge) + 1 >= nodes.size())
                return PointAlongEdge(edge, at, px, py);
            keptEdge = edge;
            edgeAx = TruncateToInt(nodes[edge].x);
            edgeAy = TruncateToInt(nodes[edge].y);
            edgeBx = TruncateToInt(nodes[edge + 1].x);
            edgeBy = TruncateToInt(nodes[edge + 1].y);
            edgeLength = PointDistanceD(edgeAx, edgeAy, edgeBx, edgeBy);
        }
        if (at - edgeLength >= -30.0)
            return 0;
        double bx = edgeBx;
        double by = edgeBy;
        if (!ExtendSegmentOfLengthD(edgeAx, edgeAy, bx, by, edgeLength, at - edgeLength))
            return 0;
        px = TruncateToInt(bx);
        py = TruncateToInt(by);
        return 1;
    };
    // Takes the next sample along the outline: a point at s along edge i, or the next node.
    auto nextSample = [&](double& px, double& py, int& j) {
        if (pointAlongEdge(i, s, px, py)) {
            s += step;
            return;
        }
        ++i;
        const CSuperAray& node = plat::At(nodes, i);
        px = node.x;
        py = node.y;
        ++j;
        s = step;
    };

    // One walk along the outline, its samples firstStep apart until a first clear trial. Where
    // the room left inside is short, clear trials lie closer together than the walk's 300 units:
    // the walk is then repeated with finer samples, each finer walk only when the coarser one
    // found nothing, so a start found at 300 units stays the same. A last pair of walks takes a
    // trial up to `above` farther than the distance as clear: on a curve run the trial at a node
    // is the corner point of the two chords' offsets, which lies on the offset but farther from
    // the node than the distance (by 5 units at a turn of 5 degrees and a distance of 5000); that
    // looser test is tried last. The very last walk (`lenient`) reads the direction test as
    // meant: the angles are compared round the circle (an edge heading along +x has angles
    // near 0 and near 2 pi), and where the last two trials of a clear run straddle a node of a
    // curve (the earlier one lies on the offset of the chord before the node, so the two do not
    // run parallel to the new chord) the run goes on, the failing trial becoming its second,
    // instead of starting again: where the room left inside is bounded by short curved
    // stretches, no run of three clear trials is parallel otherwise.
    // A walk whose step stays the same (100 units or finer) takes the same samples and trials
    // in every such walk, whatever its tests: they are measured once, in the first of them, and
    // read back in the others.
    struct Sample {
        int i, j;
        double ax, ay, fx, fy, tx, ty, clearance;
    };
    std::vector<Sample> samples100, samples25;
    // A long walk measures and tests its trials against the outline's edge grid, which answers
    // as the walk over every edge does; building the grid costs some walks over every edge, so
    // the first trials go without it. The nodes stay as they are until a start is found.
    std::optional<pathengine::EdgeGrid> grid;
    int measured = 0;
    const bool gridPays = nodes.size() > FewestGridEdges;
    // The walks take a trial as clear when its clearance lies within 2 units under the
    // distance and `above` over it (the loosest `above` is `loose`), and count the first trial
    // when it lies within a unit of it: a clearance outside those bounds tells them only that,
    // and is measured no further than needed to know it.
    const double loose = std::max(2.0, 0.005 * d);
    const double lowest = d - 2.0, highest = d + loose + 1.0;
    // The measure takes its edges in any order: those beside the trial's first edge `near` come
    // first, then the others.
    const auto clearanceOf = [&](double px, double py, int near) {
        if (gridPays && !grid && ++measured > GridAfterTrials)
            grid.emplace(nodes);
        pathengine::ClearanceMeasure measure =
            pathengine::ClearanceMeasure::BetweenD(px, py, d, lowest, highest);
        if (grid)
            return grid->Clearance(measure);
        const int edges = static_cast<int>(nodes.size()) - 1;
        const auto besideNear = [&](int e) {
            const int ahead = (e - near + edges) % edges;
            return ahead != 0 && (ahead <= 3 || ahead >= edges - 3);
        };
        const auto beside = [&](int offset) { return ((near + offset) % edges + edges) % edges; };
        for (const int offset : BesideEdges) {
            const int e = beside(offset);
            // What the measure answers for a point too near.
            if (SurelyNearer(px, py, nodes[e], nodes[e + 1], lowest))
                return 0.0;
        }
        for (const int offset : BesideEdges) {
            const int e = beside(offset);
            measure.Take(nodes[e], nodes[e + 1]);
            if (measure.TooNear())
                return measure.Result();
        }
        for (int e = 0; e < edges && !measure.TooNear(); ++e)
            if (!besideNear(e))
                measure.Take(nodes[e], nodes[e + 1]);
        return measure.Result();
    };
    const auto inside = [&](double px, double py) {
        return (grid ? grid->ContainsPointD(px, py) : ContainsPointD(px, py)) != 0;
    };
    const TrialRotation along(angle);
    const TrialRotation back(angle + Pi);
    auto walk = [&](double firstStep, double above, bool lenient) -> bool {
        i = 0;
        s = firstStep;
        step = firstStep;
        k = 0;
        firstTrial = true;
        qx = qy = 0.0;
        qInside = false;
        std::vector<Sample>* samples = firstStep == 100.0 ? &samples100 : firstStep == 25.0 ? &samples25 : nullptr;
        const bool replay = samples != nullptr && !samples->empty();
        std::size_t next = 0;
        for (;;) {
            int j = 0;
            double ax = 0.0, ay = 0.0, fx = 0.0, fy = 0.0, tx = 0.0, ty = 0.0, clearance = 0.0;
            if (replay) {
                if (next == samples->size())
                    return false;
                const Sample& m = (*samples)[next++];
                i = m.i, j = m.j;
                ax = m.ax, ay = m.ay, fx = m.fx, fy = m.fy, tx = m.tx, ty = m.ty, clearance = m.clearance;
            } else {
                const int count = static_cast<int>(nodes.size());
                if (i >= count - 2)
                    return false;
                const int near = i;
                ax = nodes[i].x;
                ay = nodes[i].y;
                double gx = 0.0;
                double gy = 0.0;
                nextSample(fx, fy, j);
                nextSample(gx, gy, j);

                tx = fx;
                ty = fy;
                // Without a construction the trial stays on the outline and does not count as
                // clear.
                if (!TrialCorner(ax, ay, fx, fy, gx, gy, along, back, d, tx, ty)) {
                    tx = fx;
                    ty = fy;
                }
                clearance = clearanceOf(tx, ty, near);
                if (samples != nullptr && samples->size() >= 1000000) {
                    // Too long an outline to keep: the later walks measure again.
                    samples->clear();
                    samples->shrink_to_fit();
                    samples = nullptr;
                }
                if (samples != nullptr)
                    samples->push_back({i, j, ax, ay, fx, fy, tx, ty, clearance});
            }

            if (firstTrial) {
                firstTrial = false;
                qx = tx;
                qy = ty;
                if (std::fabs(clearance - d) < 1.0)
                    ++k;
                qInside = inside(tx, ty);
                continue;
            }

            bool tInside = false;
            const double off = clearance - d;
            if (off > -2.0 && off < above) {
                tInside = inside(tx, ty);
                ++k;
                step = std::min(100.0, firstStep);
            } else {
                k = 0;
            }
            if (k == 2) {
                savedI = i;
                savedJ = j;
                savedFx = fx;
                savedFy = fy;
            }
            // The trial before this one was tested for the inside when it was made: a run of
            // three clear trials tests each of them as it comes.
            if (k >= 3 && qInside) {
                const double edgeAngle = VectorAngleD(ax, ay, fx, fy);
                const double trialAngle = VectorAngleD(qx, qy, tx, ty);
                double turn = std::fabs(edgeAngle - trialAngle);
                if (lenient)
                    turn = std::min(turn, TwoPi - turn);
                if (turn <= 0.035)
                    return true;
                if (lenient) {
                    // The run goes on with this trial as its second: the start is taken where
                    // the trial the place is accepted on was made.
                    k = 2;
                    savedI = i;
                    savedJ = j;
                    savedFx = fx;
                    savedFy = fy;
                } else {
                    k = 0;
                }
            } else if (!tInside) {
                k = 0;
            }
            qx = tx;
            qy = ty;
            qInside = tInside;
        }
    };
    bool found = walk(300.0, 2.0, false);
    // The finer walks cost one clearance measure per sample: they are kept to outlines of
    // moderate size.
    double perimeter = 0.0;
    if (!found)
        for (std::size_t e = 0; e + 1 < nodes.size(); ++e)
            perimeter += std::fabs(nodes[e + 1].x - nodes[e].x) + std::fabs(nodes[e + 1].y - nodes[e].y);
    struct Walk {
        double step, above;
        bool lenient;
    };
    for (const Walk& w : {Walk{100.0, 2.0, false}, Walk{25.0, 2.0, false}, Walk{100.0, loose, false},
                          Walk{25.0, loose, false}, Walk{25.0, loose, true}}) {
        if (found || perimeter / w.step * static_cast<double>(nodes.size()) > 2.0e8)
            break;
        found = walk(w.step, w.above, w.lenient);
    }
    if (!found)
        return 0;

    x = qx;
    y = qy;
    const CSuperAray& saved = plat::At(nodes, savedI);
    int start = savedI;
    if (std::fabs(saved.x - savedFx) > 25.0 || std::fabs(saved.y - savedFy) > 25.0) {
        CSuperAray inserted(saved);
        inserted.x = savedFx;
        inserted.y = savedFy;
        // A vertex of a straight run has an id of its own: sharing its node's id would join the
        // two into one smooth run, and the offset's corner at that node would be stored as the
        // same point as the closing node (and dropped).
        if (saved.id < 10000)
            inserted.id = nextNodeId++;
        if (savedJ == 1) {
            nodes.insert(nodes.begin() + savedI, inserted);
            nodes[savedI].visited = 0;
            start = savedI;
        } else if (savedJ == 0) {
            nodes.insert(nodes.begin() + savedI + 1, inserted);
            nodes[savedI + 1].visited = 0;
            start = savedI + 1;
        } else {
            start = savedI - 1;
        }
    }
    RotateStart(start);

    if (nodes.size() >= 2) {
        const CSuperAray& first = nodes[0];
        const double mx = (first.x + nodes[1].x) / 2.0;
        const double my = (first.y + nodes[1].y) / 2.0;
        if (PointDistanceD(first.x, first.y, mx, my) > 30.0) {
            CSuperAray middle(first);
            middle.x = mx;
            middle.y = my;
            nodes.insert(nodes.begin() + 1, middle);
            nodes[1].visited = 0;
        }
    }
    return 1;
}

double DoubleChemin::OutlineClearanceD(double px, double py, double r) const
{
    pathengine::ClearanceMeasure measure = pathengine::ClearanceMeasure::AroundPointD(px, py, r);
    for (std::size_t i = 0; i + 1 < nodes.size() && !measure.TooNear(); ++i)
        measure.Take(nodes[i], nodes[i + 1]);
    return measure.Result();
}

double DoubleChemin::OutlineClearance(int32_t px, int32_t py, double r) const
{
    pathengine::ClearanceMeasure measure(px, py, pathengine::ClearanceMeasure::AroundPoint(px, py, r),
                                         0.85 * r, r);
    for (std::size_t i = 0; i + 1 < nodes.size() && !measure.TooNear(); ++i)
        measure.Take(nodes[i], nodes[i + 1]);
    return measure.Result();
}

int DoubleChemin::ContainsPoint(int32_t px, int32_t py) const
{
    return ContainsPointD(static_cast<double>(px), static_cast<double>(py));
}

int DoubleChemin::ContainsPointD(double px, double py) const
{
    int crossings = 0;
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (pathengine::CrossesRayRight(nodes[i].x - px, nodes[i].y - py, nodes[i + 1].x - px, nodes[i + 1].y - py))
            ++crossings;
    }
    return crossings % 2 == 1 ? 1 : 0;
}
