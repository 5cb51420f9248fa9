// Offset contours of the selection: closed paths grow or shrink by a distance through the path
// engine, open paths get their double line, circles and ellipses their concentric copies; and
// the concentric engraving fill built on the inner contours.

#include "document/SDoc.h"

#include "EngraveFill.h"
#include "PathCommandStrings.h"
#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PathEngineConversion.h"
#include "elements/CoordinateLimit.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "geometry/ArcMeasures.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "geometry/pathengine/EdgeGrid.h"
#include "geometry/pathengine/ReusedNodeLists.h"
#include "pathops/ContourLimit.h"
#include "pathops/KnownContours.h"
#include "pathops/OuterContours.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr const char* NoPathSelectedMessage = "Aucun chemin de sélectionné.";
constexpr const char* NoDistanceMessage =
    "La distance du contour est nulle ou négative : aucun contour n'est créé.";
constexpr const char* NoAreaMessage = "Le chemin n'enferme aucune surface : aucun contour n'est créé.";
// Contour points nearer than this to the point before them are dropped.
constexpr int32_t ThinningTolerance = 20;

void Grow(IRect& bounds, const IRect& r)
{
    bounds = UnionRects(Normalized(bounds), Normalized(r));
}

// Starts a closed engine list at its topmost node.
void StartAtTopmost(DoubleChemin& list)
{
    const int top = list.FindTopmostNode();
    if (top > 0)
        list.RotateStart(top);
}

// The last node of a closed list repeats the first: some steps want it gone.
void DropClosingDuplicate(DoubleChemin& list)
{
    if (list.nodes.size() > 1 && list.nodes.back().x == list.nodes.front().x &&
        list.nodes.back().y == list.nodes.front().y)
        list.nodes.pop_back();
}

// Twice the signed area of the loaded loop: below zero when it turns clockwise.
double TwiceLoadedArea(const DoubleChemin& list)
{
    double twiceArea = 0.0;
    const std::size_t count = list.nodes.size();
    for (std::size_t k = 0; k < count; ++k) {
        const CSuperAray& a = list.nodes[k];
        const CSuperAray& b = list.nodes[(k + 1) % count];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return twiceArea;
}

// The double line: both parallels of the flattened path at the distance.
void AppendParallels(EPath& work, double distance, bool flatten, PathList& results)
{
    if (flatten)
        work.Flatten(1.0);
    for (const bool outward : {true, false}) {
        auto line = std::make_unique<EPath>();
        work.OffsetPolyline(distance, outward, true, *line);
        if (line->m_points.size() > 1) {
            line->m_closed = 0;
            results.push_back(std::move(line));
        }
    }
}

// The loop as the program flattens it, into `points` (emptied first).
void FlattenLoop(const EPath& path, PointList& points)
{
    points.clear();
    int32_t index = 0;
    for (int32_t kind : path.m_kinds)
        path.FlattenSegment(kind, index, points, 1.0);
}

// How wide a loop (`points`, flattened) is on average: twice the area it encloses over its
// length. A loop of an offset that runs out along a fold and straight back encloses (nearly)
// nothing.
double MeanWidth(const PointList& points)
{
    if (points.size() < 3)
        return 0.0;
    double twiceArea = 0.0, length = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint a = points[k], b = points[(k + 1) % points.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        length += std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
    }
    return length > 0.0 ? std::fabs(twiceArea) / length : 0.0;
}

// Loops narrower than this on average (working units) are slivers of a fold, not contours.
constexpr double SliverWidth = 10.0;

// What SurelyNoSliver needs of an arc, told from its points without their angles: its radii
// (within a few units of the last place), a sweep no smaller than the flattening's and no fewer
// steps per radian than the flattening takes.
struct ArcReach {
    double startRadius = 0.0, endRadius = 0.0;
    double sweep = 0.0;
    int32_t steps = 0;
};

// False for an arc the flattening may take as flat (ends within 5 units, or a chord shorter than
// a hundredth of |CE|) or leave out (|CS| of 4 or less): those it samples otherwise. The sweep of
// an arc that turns the short way round in its direction is the angle between its ends, which is
// at most pi/2 times the distance between their unit directions; any other sweeps at most a whole
// turn. The steps are those of the longest arc the sweep allows on the densest scale.
bool MeasureArcReach(IPoint start, IPoint centre, int direction, IPoint end, ArcReach& arc)
{
    constexpr double Pi = 3.141592653589793;
    const double ux = static_cast<double>(start.x) - centre.x, uy = static_cast<double>(start.y) - centre.y;
    const double vx = static_cast<double>(end.x) - centre.x, vy = static_cast<double>(end.y) - centre.y;
    const double startRadius = std::sqrt(ux * ux + uy * uy), endRadius = std::sqrt(vx * vx + vy * vy);
    const double chordX = static_cast<double>(end.x) - start.x, chordY = static_cast<double>(end.y) - start.y;
    if (!(startRadius > 4.0 + 1e-6) || (std::fabs(chordX) <= 6.0 && std::fabs(chordY) <= 6.0) ||
        !(std::sqrt(chordX * chordX + chordY * chordY) > endRadius / 100.0 * (1.0 + 1e-9) + 1e-6))
        return false;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    const double turn = direction == 1 ? -cross : cross;
    double sweep = 2.0 * Pi;
    if (turn > 1e-9 * startRadius * endRadius)
        sweep =
            std::min(sweep, 0.5 * Pi * std::sqrt(std::max(0.0, 2.0 - 2.0 * dot / (startRadius * endRadius))));
    sweep = sweep * (1.0 + 1e-9) + 1e-9;
    const double length = startRadius * sweep;
    if (!(length < 2e9))
        return false;
    arc.startRadius = startRadius;
    arc.endRadius = endRadius;
    arc.sweep = sweep;
    arc.steps = std::max(9, ArcStepsPerRadian(static_cast<int32_t>(length) + 1, 0.0, 1.0));
    return true;
}

// True when the loop, flattened as FlattenLoop flattens it, is surely no sliver (IsSliver of
// its points would be false), told from its nodes without sampling its arcs; false when its
// nodes do not settle it (the caller then flattens it).
//
// Q is the polygon of the points the segments end at (for an arc, its stored end). Each arc's
// samples s1..sK (after its start s0, on the circle of its end radius r, each rounded within
// 0.71 of the exact circle point, sK the point at the end angle) replace its end between s0 and
// the point after it, N:
// - twice the area changes by T + (sK - end) x (N - end), where T is twice the area of the
//   polygon s0 .. sK, end: at most R (its perimeter), R bounding its distances from the centre;
// - the |dx| + |dy| length grows by at most sqrt(2) (the samples' length + |sK - end|).
// The samples' length is at most |r0 - r| + r sweep + 1.42 (K + 1), and K at most
// sweep steps + 4 (steps per radian as the flattening takes them). Every product of two
// coordinates below 2^26 is exact in a double; only the sums round, by at most m^2 2^-52 times
// the largest product for m points.
bool SurelyNoSliver(const EPath& path)
{
    const std::vector<int32_t>& kinds = path.m_kinds;
    const PointList& points = path.m_points;
    if (kinds.size() < 3 || kinds[0] != PathMoveTo)
        return false;
    constexpr double Limit = 67108864.0; // 2^26
    constexpr double Rounding = 0.7072;  // a rounded sample from its circle point
    double largestX = 0.0, largestY = 0.0;
    auto widen = [&](double x, double y, double reach) {
        largestX = std::max(largestX, std::fabs(x) + reach);
        largestY = std::max(largestY, std::fabs(y) + reach);
    };
    // Twice the area of Q and its |dx| + |dy| length; the arcs' allowances.
    double twiceArea = 0.0, manhattan = 0.0, areaSlack = 0.0, lengthSlack = 0.0;
    double samples = 0.0;
    // Each arc's bound on |sK - end| x |N - end| needs the reach of the segment after it (for a
    // line, its |dx| + |dy|; for an arc, its samples' length, which also bounds its chord): the
    // arc's |sK - end| waits for it.
    double pendingEnd = 0.0;
    std::size_t index = 0;
    IPoint last{};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const int32_t kind = kinds[k];
        IPoint end;
        double reach = 0.0;
        double endOff = 0.0; // an arc's |sK - end|
        if (kind == PathMoveTo || kind == PathLineTo) {
            if ((kind == PathMoveTo) != (k == 0) || index >= points.size())
                return false;
            end = points[index++];
            widen(end.x, end.y, 0.0);
            reach = std::fabs(static_cast<double>(end.x - last.x)) +
                    std::fabs(static_cast<double>(end.y - last.y));
        } else if (kind == PathArc) {
            if (index + 3 > points.size())
                return false;
            const IPoint start = last;
            const IPoint centre = points[index];
            const int direction = points[index + 1].x;
            end = points[index + 2];
            index += 3;
            ArcReach arc;
            // Flat and tiny arcs are sampled some other way.
            if (!MeasureArcReach(start, centre, direction, end, arc))
                return false;
            const double r = arc.endRadius;
            const double sweep = arc.sweep;
            const int32_t steps = arc.steps;
            if (!(sweep > 0.0 && sweep < 7.0) || steps <= 0)
                return false;
            const double count = sweep * steps + 4.0;
            const double length = std::fabs(arc.startRadius - r) + 1e-6 * (1.0 + r) + r * sweep +
                                  2.0 * Rounding * (count + 1.0);
            endOff = 1.0 + 1e-9 * r;
            const double farthest = std::max(arc.startRadius, r) + 1.0;
            const double perimeter = length + endOff + arc.startRadius + r;
            areaSlack += farthest * perimeter;
            lengthSlack += std::sqrt(2.0) * (length + endOff);
            samples += count;
            widen(centre.x, centre.y, r + 1.0);
            reach = length;
        } else {
            return false;
        }
        if (pendingEnd > 0.0)
            areaSlack += pendingEnd * (reach + 1.0);
        pendingEnd = endOff;
        if (k > 0) {
            twiceArea += static_cast<double>(last.x) * end.y - static_cast<double>(end.x) * last.y;
            manhattan += std::fabs(static_cast<double>(end.x - last.x)) +
                         std::fabs(static_cast<double>(end.y - last.y));
        }
        last = end;
    }
    if (index != points.size() || largestX >= Limit || largestY >= Limit)
        return false;
    // The closing edge back to the first point.
    const IPoint first = points[0];
    twiceArea += static_cast<double>(last.x) * first.y - static_cast<double>(first.x) * last.y;
    manhattan +=
        std::fabs(static_cast<double>(first.x - last.x)) + std::fabs(static_cast<double>(first.y - last.y));
    if (pendingEnd > 0.0)
        areaSlack += pendingEnd * (std::fabs(static_cast<double>(first.x - last.x)) +
                                   std::fabs(static_cast<double>(first.y - last.y)) + 1.0);
    const double largestProduct = 2.0 * largestX * largestY;
    const double anchorCount = static_cast<double>(kinds.size()) + 1.0;
    const double flatCount = anchorCount + samples;
    const double sums = (anchorCount * anchorCount + flatCount * flatCount) * 0x1p-52 * largestProduct;
    const double low = (std::fabs(twiceArea) - areaSlack - sums) * (1.0 - 1e-12);
    return low > SliverWidth * (manhattan + lengthSlack) * (1.0 + 1e-6) * (1.0 + 1e-12);
}

// True when the loop (`points`, flattened) is narrower than SliverWidth on average. Its length
// is at most its |dx| + |dy| length: where the area is large enough against that, the lengths
// themselves are not needed.
bool IsSliver(const PointList& points)
{
    if (points.size() < 3)
        return true;
    double twiceArea = 0.0, manhattan = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint a = points[k], b = points[(k + 1) % points.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        manhattan += std::fabs(static_cast<double>(b.x - a.x)) + std::fabs(static_cast<double>(b.y - a.y));
    }
    // The margin covers the rounding of the lengths and of their sum many times over.
    if (std::fabs(twiceArea) > SliverWidth * manhattan * (1.0 + 1e-6))
        return false;
    return MeanWidth(points) < SliverWidth;
}

// A point inside the loop (`points`, flattened): the middle of the widest stretch of the
// horizontal line through the middle of its box that lies inside it. False when there is none.
bool PointInside(const PointList& points, DPoint& inside)
{
    if (points.size() < 3)
        return false;
    int32_t low = points[0].y, high = points[0].y;
    for (IPoint p : points)
        low = std::min(low, p.y), high = std::max(high, p.y);
    const double y = (low + high) / 2.0 + 0.25;
    std::vector<double> crossings;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint a = points[k], b = points[(k + 1) % points.size()];
        if ((a.y < y) != (b.y < y))
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    double widest = 0.0;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        if (crossings[k + 1] - crossings[k] > widest) {
            widest = crossings[k + 1] - crossings[k];
            inside = DPoint{(crossings[k] + crossings[k + 1]) / 2.0, y};
        }
    return widest > 0.0;
}

// How much nearer than the distance to the outline a point inside a loop may lie: the
// engine's offset edges lie at the distance from the outline's chords within this.
constexpr double ClearanceSlack = 10.0;

// Whether the measure of a point's distance from each edge of the outline (its ends, or the
// foot of its perpendicular on the edge up to 5 units past either end) rounds by well under a
// unit: the edges' ends lie within 2^24 units of the origin and each edge runs level, upright or
// at least a unit along each axis, so that the foot found from the edge's slope lies on it.
bool MeasuresSteadily(const std::vector<CSuperAray>& nodes)
{
    constexpr double Far = 16777216.0; // 2^24
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const CSuperAray& a = nodes[k];
        if (!(std::fabs(a.x) < Far && std::fabs(a.y) < Far))
            return false;
        if (k + 1 < nodes.size()) {
            const double dx = std::fabs(nodes[k + 1].x - a.x), dy = std::fabs(nodes[k + 1].y - a.y);
            if ((dx != 0.0 && dx < 1.0) || (dy != 0.0 && dy < 1.0))
                return false;
        }
    }
    return true;
}

// How much farther than the sum of its parts the window of a run of points looks: the 5 units a
// foot may lie past an edge's end, and the rounding of the measures, many times over.
constexpr double RunSlack = 20.0;

// True when some point of the loop (`points`, flattened) lies nearer to the outline
// than half the distance. Every point of a contour lies at the distance from the outline or
// farther (within the refit's 55 working units): a loop that comes that near holds a piece of
// a fold of the offset, such as the tails of corners that run past their crossing out to the
// outline and beyond.
// With `steady` (MeasuresSteadily of the outline), the points a little apart from the first of a
// run are answered together: no edge measured within half the distance, the run's reach and
// RunSlack of the first point leaves any of them nearer than half the distance.
bool ComesNearOutline(const PointList& points, const pathengine::EdgeGrid& outline, double distance,
                      bool steady)
{
    const double nearest = 0.5 * distance;
    if (nearest <= 0.0)
        return false;
    // The measure answers 0 below 0.85 of its reach: with this reach that is `nearest`.
    const double reach = nearest / 0.85;
    const double runReach = 0.5 * nearest;
    for (std::size_t first = 0; first < points.size();) {
        const IPoint centre = points[first];
        std::size_t past = first + 1;
        double farthest = 0.0;
        if (steady) {
            for (; past < points.size(); ++past) {
                const double dx = static_cast<double>(points[past].x) - centre.x;
                const double dy = static_cast<double>(points[past].y) - centre.y;
                const double squared = dx * dx + dy * dy;
                if (squared > runReach * runReach)
                    break;
                farthest = std::max(farthest, squared);
            }
        }
        if (past - first > 1 &&
            !outline.ComesNearer(centre.x, centre.y, nearest + std::sqrt(farthest) + RunSlack)) {
            first = past;
            continue;
        }
        for (; first < past; ++first)
            if (outline.ClearanceBelow(points[first].x, points[first].y, reach, nearest))
                return true;
    }
    return false;
}

void SetPasses(SElem& element, int32_t passes)
{
    EngraveDepth record = element.GetEngraveDepth();
    record.passes = passes;
    element.SetEngraveDepth(record);
}

} // namespace

namespace pathops {

const char* const ContourBeyondLimitMessage =
    "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé.";

bool ContourWithinLimit(const IRect& bounds, double reach)
{
    const IRect r = Normalized(bounds);
    return r.left - reach >= -CoordinateLimit && r.top - reach >= -CoordinateLimit &&
           r.right + reach <= CoordinateLimit && r.bottom + reach <= CoordinateLimit;
}

} // namespace pathops

double ContourWorkingScale(double distance)
{
    return distance < 2000.0 ? 3.0 : 1.0;
}

void SDoc::ExtractOffsetLoops(int32_t loopMode, PathList& results, double distance, DoubleChemin& offset,
                              const DoubleChemin& source, int32_t side, bool filter)
{
    DoubleChemin crossed;
    const pathengine::ReusedNodes crossedNodes(crossed.nodes);
    crossed.clockwise = offset.clockwise;
    if (offset.nodes.size() <= 2)
        return;
    offset.ComputeIntersections(crossed);
    const std::size_t before = results.size();
    ExtractLoops(crossed, loopMode, results, TruncateToInt(distance), source, side, filter ? 1 : 0);
    // A loop that encloses nothing wider than a trace is a fold of the offset gone out and back.
    // Every point inside an inner contour, and inside a hole of an outer one, lies at least the
    // distance from the outline: a loop whose inside comes nearer is a fold of the offset too
    // (the first loop of an outer contour holds the outline itself).
    // The loops of an inner contour and the holes of an outer one are also dropped when one of
    // their points comes nearer to the outline than half the distance.
    std::size_t kept = before;
    std::optional<pathengine::EdgeGrid> outlineEdges;
    bool steady = false;
    // The three tests read the loop flattened once; the list keeps its storage from loop to loop.
    thread_local PointList flat;
    for (std::size_t k = before; k < results.size(); ++k) {
        const bool first = side != 0 && k == before;
        bool fold = false;
        // The first loop of an outer contour is only measured for its width: most need no
        // flattening for that.
        if (!first || !SurelyNoSliver(*results[k])) {
            FlattenLoop(*results[k], flat);
            fold = IsSliver(flat);
            if (!fold && !first) {
                if (!outlineEdges) {
                    outlineEdges.emplace(source.nodes);
                    steady = MeasuresSteadily(source.nodes);
                }
                DPoint inside;
                fold = (PointInside(flat, inside) &&
                        outlineEdges->ComesNearer(inside.x, inside.y, distance - ClearanceSlack)) ||
                       ComesNearOutline(flat, *outlineEdges, distance, steady);
            }
        }
        if (!fold)
            results[kept++] = std::move(results[k]);
    }
    results.resize(kept);
}

void SDoc::ContourElement(int32_t loopMode, IRect& bounds, bool preview, ViewMapping* view, double distance,
                          double limit, bool outside, bool inside, bool chamfer, int32_t cornerType,
                          SElem* element, int32_t tag, int32_t colour)
{
    if (!element)
        return;
    if (!(distance >= 0.001)) {
        if (!preview && !(distance > 0.0))
            plat::ui::ShowMessage(NoDistanceMessage, plat::ui::Buttons::Ok);
        return;
    }
    if (element->IsCircle()) {
        AddConcentricCircles(bounds, view, preview, distance, outside, inside, element, colour, tag);
        return;
    }
    if (element->IsEllipse()) {
        const IRect r = Normalized(element->GetBoundRect(false));
        const int32_t d = TruncateToInt(distance);
        auto place = [&](const IRect& rect, bool before) {
            auto ellipse = std::make_unique<EEllipse>(rect.left, rect.top, rect.right, rect.bottom);
            ellipse->SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
            ellipse->m_tag = tag;
            Grow(bounds, ellipse->GetBoundRect(false));
            if (preview) {
                if (auto* contours = ContourListOf(view))
                    if (std::unique_ptr<EPath> flat = ellipse->CreatePathCopy(0, 100))
                        contours->push_back(std::move(flat));
            } else if (before) {
                InsertElementBefore(FindPosition(element), std::move(ellipse), false);
            } else {
                AddElement(std::move(ellipse), false);
            }
        };
        if (outside)
            place({r.left - d, r.top - d, r.right + d, r.bottom + d}, true);
        if (inside && 2 * d < r.right - r.left && 2 * d < r.bottom - r.top)
            place({r.left + d, r.top + d, r.right - d, r.bottom - d}, false);
        return;
    }
    auto* source = dynamic_cast<EPath*>(element);
    if (!source || !element->IsPath())
        return;

    element->m_selectionSet = -1;
    double previewScale = 0.0;
    if (preview && view) {
        // The engine divides curves as finely as the view shows them.
        const IRect r = Normalized(source->GetBoundRect(false));
        const IRect client = Normalized(view->DocRectToClient(r));
        if (r.right > r.left)
            previewScale = static_cast<double>(client.right - client.left) / (r.right - r.left);
    }
    PathList results;
    ContourPath(*source, loopMode, distance, limit, outside, inside, chamfer, cornerType, previewScale, tag,
                colour, results);
    for (auto& result : results) {
        Grow(bounds, result->GetBoundRect(false));
        if (auto* contours = ContourListOf(view))
            contours->push_back(std::move(result));
    }
}

bool pathops::ContourSilent(const EPath& shape, double distance)
{
    if (!(distance >= 0.001))
        return false;
    // The bounds the contour reads, of a copy as it takes one.
    EPath work;
    work.CopyFrom(shape);
    if (!pathops::ContourWithinLimit(Normalized(work.GetBoundRect(false)), distance))
        return false;
    if (work.m_closed == 0)
        return true;
    for (const int32_t kind : work.m_kinds)
        if (kind != PathMoveTo && kind != PathLineTo)
            return false;
    // Twice the area against the length round: moving every point by a unit changes the area by
    // at most the length.
    const PointList& p = work.m_points;
    double twice = 0.0, length = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const IPoint a = p[k], b = p[(k + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        length += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    }
    return std::abs(twice) > 16.0 * (length + 1.0);
}

void SDoc::ContourPath(const EPath& source, int32_t loopMode, double distance, double limit, bool outside,
                       bool inside, bool chamfer, int32_t cornerType, double previewScale, int32_t tag,
                       int32_t colour, PathList& results, pathops::KnownContours* known)
{
    // A preview redrawn at every change of the page tells nothing; the contour made does.
    const bool tell = previewScale <= 0.0;
    if (!(distance >= 0.001)) {
        if (tell && !(distance > 0.0))
            plat::ui::ShowMessage(NoDistanceMessage, plat::ui::Buttons::Ok);
        return;
    }
    EPath work;
    work.CopyFrom(source);
    const IRect origin = Normalized(work.GetBoundRect(false));
    // The contour lies up to the distance (and a mitre's limit, unless rounded) beyond the
    // outline: past the document's coordinate limit it could be neither drawn nor cut, and the
    // working size would run out of whole numbers.
    if (!pathops::ContourWithinLimit(origin, distance + (cornerType == 2 ? 0.0 : std::max(limit, 0.0)))) {
        if (tell)
            plat::ui::ShowMessage(pathops::ContourBeyondLimitMessage, plat::ui::Buttons::Ok);
        return;
    }
    const double scale = ContourWorkingScale(distance);
    const double d = distance * scale;
    // The limit is a length of the drawing, as the distance is: both work at the working size.
    const double workLimit = limit * scale;
    // The engine works near the origin, the outline's corner moved to (0, 0): far from it, its
    // floating-point tests would lose in the coordinates' rounding the small differences (the
    // nudges, the spikes of no width) they decide on.
    work.Move(origin.left, origin.top, 0, 0);
    work.ScaleAbout(0, 0, scale, 0);

    const double subdivision = previewScale > 0.0 ? previewScale : scale;
    PathList outer, inner;
    auto settle = [&](PathList& side, bool outerSide) {
        for (auto& result : side) {
            result->ScaleAbout(0, 0, 1.0 / scale, 0);
            result->Move(0, 0, origin.left, origin.top);
            result->Recalc(0);
            result->SimplifyPolyline(ThinningTolerance);
            result->Select(false);
            result->m_tag = tag;
            if (outerSide)
                result->m_selectionSet = tag;
            if (colour >= 0) {
                result->SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
                result->SetBrushColor(static_cast<plat::gdi::Color>(colour), 0);
            }
            result->CreateFlatCopy(outerSide ? 1 : 0);
            results.push_back(std::move(result));
        }
    };
    // A closed outline whose shape at the origin and settings are known takes the loops made
    // for them, moved to its own place.
    std::optional<pathops::KnownContours::Key> key;
    if (known && work.m_closed != 0) {
        key.emplace();
        key->kinds = work.m_kinds;
        key->points = work.m_points;
        key->bounds = work.m_bounds;
        key->clockwise = work.m_clockwise;
        key->closed = work.m_closed;
        key->settings = {static_cast<double>(loopMode), d, workLimit, outside ? 1.0 : 0.0, inside ? 1.0 : 0.0,
                         chamfer ? 1.0 : 0.0, static_cast<double>(cornerType), subdivision,
                         previewScale > 0.0 ? 1.0 : 0.0};
        if (known->Find(*key, outer, inner)) {
            settle(outer, true);
            settle(inner, false);
            return;
        }
    }

    DoubleChemin sourceList;
    const pathengine::ReusedNodes sourceNodes(sourceList.nodes), sourceWork(sourceList.workNodes);
    const pathengine::ReusedSegments sourceRecords(sourceList.segments);
    // Every distinct end of a straight segment is a node: the ends of a bar narrower than the
    // loader's spacing would otherwise fold into one line and lose their round.
    sourceList.lineNodeSpacing = 0;
    LoadFromPath(sourceList, work, subdivision, d > 200 ? 1 : 0, false, previewScale > 0.0 ? 1 : 0);
    work.SnapEndToStart();

    if (work.m_closed != 0) {
        // A source of fewer than two nodes gives nothing on either side.
        if (sourceList.nodes.size() < 2)
            return;
        // A closed path whose points stop short of its start (thinning can leave one so)
        // closes on a line back to its first node, as the offset's walk round it expects.
        const CSuperAray& first = sourceList.nodes.front();
        if (sourceList.nodes.back().x != first.x || sourceList.nodes.back().y != first.y) {
            CSuperAray closing = first;
            closing.previousId = sourceList.nodes.back().id;
            closing.id = sourceList.nextNodeId++;
            closing.crossing = 0;
            closing.curveMark = 255;
            sourceList.nodes.push_back(closing);
        }
        // Which way the loop turns is read from its area: the path's own measure reads the turn
        // at one vertex, which a bar a unit wide, its corners thinned, can tell wrongly. A loop of
        // no area (a line drawn out and back) encloses nothing to contour.
        const double twiceArea = TwiceLoadedArea(sourceList);
        if (twiceArea == 0.0) {
            if (tell)
                plat::ui::ShowMessage(NoAreaMessage, plat::ui::Buttons::Ok);
            return;
        }
        const int32_t clockwise = twiceArea < 0.0 ? 1 : 0;
        sourceList.clockwise = clockwise;
        if (outside) {
            StartAtTopmost(sourceList);
            sourceList.clockwise = clockwise;
            DoubleChemin offset;
            const pathengine::ReusedNodes offsetNodes(offset.nodes), offsetWork(offset.workNodes);
            sourceList.BuildOffset(0, offset, TruncateToInt(d), cornerType, workLimit, 0);
            // The crossings take fresh ids, apart from those the offset drew from the source.
            offset.nextNodeId = sourceList.nextNodeId + 1;
            offset.StaggerNodes();
            sourceList.SetOrientationFromStart();
            StartAtTopmost(offset);
            ExtractOffsetLoops(loopMode, outer, d, offset, sourceList, 1, true);
        }
        if (inside) {
            if (chamfer)
                sourceList.ChamferSharpCorners(d, clockwise);
            DoubleChemin offset;
            const pathengine::ReusedNodes offsetNodes(offset.nodes), offsetWork(offset.workNodes);
            sourceList.BuildOffset(1, offset, TruncateToInt(d), cornerType, workLimit, 0);
            // The crossings take fresh ids, apart from those the offset drew from the source.
            offset.nextNodeId = sourceList.nextNodeId + 1;
            offset.StaggerNodes();
            ExtractOffsetLoops(loopMode, inner, d, offset, sourceList, 0, true);
        }
    } else {
        AppendParallels(work, d, true, outer);
    }

    if (key)
        known->Keep(std::move(*key), outer, inner);
    settle(outer, true);
    settle(inner, false);
}

void SDoc::OffsetTextPath(int32_t loopMode, bool preview, ViewMapping* view, double distance, double limit,
                          bool outside, bool inside, bool chamfer, int32_t cornerType, EPath& path,
                          PathList& results, double& scale, IPoint& origin, bool keepAll)
{
    const IRect bounds = Normalized(path.GetBoundRect(false));
    const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    if (inside && (2.0 * distance > width || 2.0 * distance > height))
        return;
    scale = 1.0;
    origin = {bounds.left, bounds.top};

    // Character outlines are small: they are offset at up to ten times their size.
    double factor = 1.0;
    if (distance < 200.0)
        factor = width > 0.0 ? 25000.0 / width : 1.0;
    else if (!preview)
        factor = 4.0;
    if (factor >= 1.5) {
        factor = preview ? std::min(factor, 10.0) : 4.0;
        scale = factor;
        path.ScaleAbout(origin.x, origin.y, scale, 0);
    }
    const double d = distance * scale;
    double subdivision = scale;
    if (preview && view && width > 0.0) {
        const IRect client = Normalized(view->DocRectToClient(bounds));
        subdivision = static_cast<double>(client.right - client.left) / width;
    }
    DoubleChemin sourceList;
    LoadFromPath(sourceList, path, subdivision, d > 600 ? 1 : 0, false, preview ? 1 : 0);

    if (path.m_closed == 0) {
        EPath work;
        work.CopyFrom(path);
        AppendParallels(work, d, false, results);
        return;
    }
    if (outside && sourceList.nodes.size() >= 2) {
        const std::size_t before = results.size();
        StartAtTopmost(sourceList);
        sourceList.clockwise = path.m_clockwise;
        DoubleChemin offset;
        sourceList.BuildOffset(0, offset, TruncateToInt(d), cornerType, TruncateToInt(limit * scale), 1);
        // The crossings take fresh ids, apart from those the offset drew from the source.
        offset.nextNodeId = sourceList.nextNodeId + 1;
        StartAtTopmost(offset);
        ExtractOffsetLoops(loopMode, results, d, offset, sourceList, 1, !keepAll);
        if (results.empty() && offset.nodes.size() > 1) {
            auto raw = std::make_unique<EPath>();
            offset.TakeOffNudge();
            StoreToPath(offset, *raw, 0);
            raw->Recalc(0);
            raw->m_rawOffset = 1;
            results.push_back(std::move(raw));
        }
        // An outer loop that does not surround the character is a stray piece of the offset.
        const IRect scaledBounds = Normalized(path.GetBoundRect(false));
        for (std::size_t k = before; k < results.size(); ++k) {
            EPath& result = *results[k];
            const IRect r = Normalized(result.GetBoundRect(false));
            const bool encloses = r.left < scaledBounds.left && r.top < scaledBounds.top &&
                                  r.right > scaledBounds.right && r.bottom > scaledBounds.bottom;
            if (result.m_clockwise == 1 && !encloses) {
                result.m_kinds.clear();
                result.m_points.clear();
            }
        }
    }
    RemoveEmptyPaths(results);
    if (inside && sourceList.nodes.size() >= 2) {
        if (chamfer)
            sourceList.ChamferSharpCorners(d, path.m_clockwise);
        DropClosingDuplicate(sourceList);
        DoubleChemin offset;
        sourceList.BuildOffset(1, offset, TruncateToInt(d), cornerType, TruncateToInt(limit * scale), 1);
        // The crossings take fresh ids, apart from those the offset drew from the source.
        offset.nextNodeId = sourceList.nextNodeId + 1;
        DropClosingDuplicate(offset);
        ExtractOffsetLoops(loopMode, results, d, offset, sourceList, 0, true);
    }
}

void SDoc::AddConcentricCircles(IRect& bounds, ViewMapping* view, bool preview, double distance, bool outside,
                                bool inside, SElem* element, int32_t colour, int32_t tag)
{
    if (!element) {
        plat::ui::ShowMessage(NoPathSelectedMessage, plat::ui::Buttons::Ok);
        return;
    }
    const IRect r = Normalized(element->GetBoundRect(false));
    const int32_t radius = (r.right - r.left) / 2;
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int32_t d = TruncateToInt(distance);
    auto place = [&](int32_t circleRadius, bool before) {
        auto circle = std::make_unique<ECircle>(cx - circleRadius, cy - circleRadius, cx + circleRadius,
                                                cy + circleRadius);
        circle->SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
        circle->m_tag = tag;
        Grow(bounds, circle->GetBoundRect(false));
        if (preview) {
            if (auto* contours = ContourListOf(view))
                if (std::unique_ptr<EPath> flat = circle->CreatePathCopy(0, 100))
                    contours->push_back(std::move(flat));
            return;
        }
        const Position at = FindPosition(element);
        if (before)
            InsertElementBefore(at, std::move(circle), false);
        else
            InsertElementAfter(at, std::move(circle), false);
    };
    if (outside)
        place(d + radius, true);
    if (inside && d < radius)
        place(radius - d, false);
}

void SDoc::ContourSelection(bool preview, ViewMapping* view, double thickness, double limit, IRect& bounds,
                            bool bothSides, bool invert, bool chamfer, int32_t cornerType, int32_t colour,
                            int32_t contourNumber)
{
    if (thickness < 0.001)
        return;
    const double distance = contourNumber * thickness;
    IRect produced{};
    std::unique_ptr<plat::gdi::DC> dc;
    // The joins after each contour change only open paths, and a contour adds none to the
    // page: on a page without one, nothing is joined and the selection keeps its shapes, so
    // whether each element is an outer contour is found once for all through an index.
    const bool anyOpen = std::any_of(elements.begin(), elements.end(), [](const auto& owned) {
        return !owned->m_deleted && owned->IsPath() && owned->m_closed == 0;
    });
    std::unique_ptr<pathops::OuterContours> outerContours;
    if (!anyOpen)
        outerContours = std::make_unique<pathops::OuterContours>(elements);
    auto joinAll = [&]() {
        if (anyOpen)
            JoinAllPoints(view, 50);
    };
    for (auto& owner : elements) {
        // A cancelled command makes no more contours: it puts the page back itself.
        if (CommandProgress::Cancelled())
            return;
        SElem* element = owner.get();
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsPicture()) {
            auto* group = dynamic_cast<EPicture*>(element);
            if (!group)
                continue;
            ElemList members;
            group->CollectOutputPaths(members);
            std::vector<std::unique_ptr<EPath>> copies;
            for (auto& member : members)
                if (auto* path = dynamic_cast<EPath*>(member.get())) {
                    auto copy = std::make_unique<EPath>();
                    copy->CopyFrom(*path);
                    copies.push_back(std::move(copy));
                }
            FreeList(members);
            std::vector<EPath*> all;
            for (auto& copy : copies)
                all.push_back(copy.get());
            for (std::size_t i = 0; i < copies.size(); ++i) {
                EPath& path = *copies[i];
                if (path.m_closed == 0 && !path.m_points.empty()) {
                    path.m_kinds.push_back(PathLineTo);
                    path.m_points.push_back(path.m_points.front());
                    path.m_closed = 1;
                }
                const int32_t outsideAll = path.IsOutsideAllPaths(all, static_cast<int32_t>(i));
                path.Recalc(0);
                if (outsideAll == 0)
                    continue;
                if (path.m_clockwise == 1)
                    path.Reverse();
                if (path.m_points.size() > 2) {
                    Grow(produced, path.GetBoundRect(false));
                    Grow(produced, path.GetBoundRect(true));
                }
                ContourElement(0, produced, preview, view, distance, limit, true, invert, chamfer, cornerType,
                               &path, contourNumber, colour);
                joinAll();
            }
            continue;
        }
        // Text keeps its contours in its characters; a text on a path contours the text as laid.
        if (element->IsTextLine() || element->IsSuperPath()) {
            ETextLine* line = element->GetTextLine();
            if (!line)
                continue;
            if (view && !dc)
                dc = view->CreateClientDC();
            const bool both = invert && bothSides;
            BuildTextContours(line, contourNumber, dc.get(), view, distance, limit, cornerType,
                              both || invert, both || !invert, chamfer, preview, false, contourNumber,
                              colour);
            line->Recalc(1);
            if (line != element)
                element->Recalc(1);
            Grow(produced, element->GetBoundRect(true));
            continue;
        }
        Grow(produced, element->GetBoundRect(true));
        bool outer = outerContours ? outerContours->IsOuter(*element) : IsOuterContour(view, element) != 0;
        if (invert)
            outer = !outer;
        const bool both = invert && bothSides;
        ContourElement(0, produced, preview, view, distance, limit, both || outer, both || !outer, chamfer,
                       cornerType, element, contourNumber, colour);
        joinAll();
    }
    Grow(bounds, produced);
}

void SDoc::BuildOffsetContour(int32_t loopMode, double distance, bool outside, bool inside, bool chamfer,
                              SElem* element, PathList& results)
{
    if (!element || distance < 0.001)
        return;
    if (element->IsEllipse()) {
        // The enlarged and shrunk ellipses reach the caller as flat outlines, like every other
        // result of this operation.
        const IRect r = Normalized(element->GetBoundRect(false));
        const int32_t d = TruncateToInt(distance);
        auto flatEllipse = [&](const IRect& rect, int32_t clockwise) {
            EEllipse ellipse(rect.left, rect.top, rect.right, rect.bottom);
            if (std::unique_ptr<EPath> flat = ellipse.CreatePathCopy(0, 100)) {
                flat->CreateFlatCopy(clockwise);
                results.push_back(std::move(flat));
            }
        };
        if (outside)
            flatEllipse({r.left - d, r.top - d, r.right + d, r.bottom + d}, 1);
        if (inside && 2 * d < r.right - r.left && 2 * d < r.bottom - r.top)
            flatEllipse({r.left + d, r.top + d, r.right - d, r.bottom - d}, 0);
    } else if (auto* source = dynamic_cast<EPath*>(element); source && element->IsPath()) {
        if (source->m_kinds.size() < 3)
            return;
        EPath work;
        work.CopyFrom(*source);
        const double d = distance;
        DoubleChemin sourceList;
        LoadFromPath(sourceList, work, 1.0, d > 200 ? 1 : 0, false, 0);
        // Nodes that lie exactly on one another's lines confuse the crossing search: move each
        // a little, each by a different amount.
        const double jitter = (static_cast<double>(sourceList.nodes.size()) + 4.0) * 0.001;
        for (std::size_t k = 0; k < sourceList.nodes.size(); ++k) {
            sourceList.nodes[k].x += jitter - 0.001 * static_cast<double>(k);
            sourceList.nodes[k].y += jitter - 0.001 * static_cast<double>(k);
        }
        work.SnapEndToStart();
        if (work.m_closed != 0) {
            StartAtTopmost(sourceList);
            if (outside) {
                sourceList.clockwise = work.m_clockwise;
                DoubleChemin offset;
                sourceList.BuildOffset(0, offset, TruncateToInt(d), 1, TruncateToInt(2 * d), 0);
                // The crossings take fresh ids, apart from those the offset drew from the source.
                offset.nextNodeId = sourceList.nextNodeId + 1;
                StartAtTopmost(offset);
                ExtractOffsetLoops(loopMode, results, d, offset, sourceList, 1, true);
            }
            if (inside) {
                if (chamfer)
                    sourceList.ChamferSharpCorners(d, work.m_clockwise);
                sourceList.clockwise = work.m_clockwise;
                DoubleChemin offset;
                sourceList.BuildOffset(1, offset, TruncateToInt(d), 1, TruncateToInt(2 * d), 0);
                // The crossings take fresh ids, apart from those the offset drew from the source.
                offset.nextNodeId = sourceList.nextNodeId + 1;
                offset.clockwise = work.m_clockwise;
                ExtractOffsetLoops(loopMode, results, d, offset, sourceList, 0, true);
            }
        } else {
            AppendParallels(work, d, true, results);
        }
    }
    for (auto& result : results) {
        result->Recalc(0);
        result->Select(false);
        result->m_tag = 1;
    }
}

void SDoc::ClipContourAgainstPaths(std::vector<std::unique_ptr<EPath>>& clipPaths,
                                   std::unique_ptr<EPath> contour, PathList& results, std::size_t first)
{
    for (std::size_t a = first; a < clipPaths.size() && contour; ++a) {
        if (!OutlinesMeet(*contour, *clipPaths[a])) {
            // Apart from the clip path, the contour is either wholly inside it (nothing of it
            // remains) or round it: the clip path is a hole of the contour and stays for the
            // later contours, which may reach it.
            if (contour->IsStartPointInside(clipPaths[a].get()))
                return;
            continue;
        }
        clipPaths[a]->m_selectionSet = -999;
        std::unique_ptr<EPath> rest = contour->SubtractPath(*clipPaths[a]);
        if (!rest) {
            // The contour lies wholly inside the clip path: nothing of it remains.
            contour.reset();
            return;
        }
        SetPasses(*rest, 0);
        if (rest->m_booleanMark >= 2) {
            PathList pieces;
            rest->SplitIntoSubpaths(pieces);
            clipPaths.erase(clipPaths.begin() + static_cast<std::ptrdiff_t>(a));
            for (auto& piece : pieces) {
                SetPasses(*piece, 0);
                ClipContourAgainstPaths(clipPaths, std::move(piece), results, a);
            }
            return;
        }
        // A clip path that does not touch the contour stays for the later contours.
        if (rest->m_selectionSet != 12345) {
            clipPaths.erase(clipPaths.begin() + static_cast<std::ptrdiff_t>(a));
            --a;
        }
        contour = std::move(rest);
    }
    if (contour)
        results.push_back(std::move(contour));
}

void SDoc::FillWithInsideContours(ViewMapping* parent, PathList& paths,
                                  std::vector<std::unique_ptr<EPath>>& clipPaths, double step, double depth,
                                  int32_t passes, int32_t colour)
{
    ProgressWindow progress(IDS_PROGRESS_CAPTION);
    if (parent)
        progress.Create(nullptr);
    IRect extent{};
    for (auto& path : paths)
        Grow(extent, path->GetBoundRect(false));
    if (step == 0.0) {
        if (parent)
            progress.DestroyWindow();
        return;
    }
    const double smaller = std::min(extent.right - extent.left, extent.bottom - extent.top);
    progress.SetRange(0, static_cast<int32_t>(std::max(10.0, smaller / (2.0 * step))));

    bool stop = false;
    while (!paths.empty() && !stop) {
        for (std::size_t j = 0; j < paths.size();) {
            PathList contours;
            BuildOffsetContour(0, step, false, true, true, paths[j].get(), contours);
            progress.StepIt();
            if (parent && progress.CheckCancelButton()) {
                stop = true;
                break;
            }
            if (contours.empty()) {
                if (j + 1 >= paths.size()) {
                    stop = true;
                    break;
                }
                ++j;
                continue;
            }
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(j));
            for (auto& contour : contours) {
                PathList pieces;
                ClipContourAgainstPaths(clipPaths, std::move(contour), pieces, 0);
                for (auto& piece : pieces) {
                    piece->SetEngraveDepth({depth, passes, 0});
                    piece->SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
                    AddElement(piece->Clone(), false);
                    paths.push_back(std::move(piece));
                }
            }
            break;
        }
    }
    if (parent)
        progress.DestroyWindow();
}

void SDoc::RemoveEmptyPaths(PathList& paths)
{
    std::erase_if(paths, [](const std::unique_ptr<EPath>& path) { return !path || path->m_kinds.empty(); });
}
