#include "OverlapSupport.h"

#include "document/SDoc.h"
#include "elements/ViewMapping.h"
#include "geometry/ClipPoly.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "pathops/JoinEnds.h"
#include "pathops/PolygonCrossings.h"
#include "pathops/SpreadWork.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace overlap {

namespace {

constexpr int32_t WhitePenMark = -9998;

} // namespace

// The polygon of a path's points, asked about many points: by rows of its height.
class PointPolygon {
public:
    explicit PointPolygon(const EPath& path) : polygon_(Made(clip_, path)), rows_(clip_, polygon_) {}
    bool Inside(IPoint p) const { return rows_.IsPointInside(p.x, p.y); }
    bool OnBoundary(IPoint p) const { return polygon_ && rows_.IsPointOnBoundary(p.x, p.y); }

private:
    static const ClipPoly::Polygon* Made(ClipPoly& clip, const EPath& path)
    {
        // The clipper keeps its own edges: the coordinates it takes them from are lists each
        // thread keeps, the runs of every pair asking for two polygons.
        thread_local std::vector<double> xs, ys;
        // Sized once and filled through their data: each reach of a list a thread keeps goes
        // through the thread's storage.
        const std::size_t count = path.m_points.size();
        xs.resize(count);
        ys.resize(count);
        double* x = xs.data();
        double* y = ys.data();
        for (std::size_t k = 0; k < count; ++k) {
            x[k] = path.m_points[k].x;
            y[k] = path.m_points[k].y;
        }
        if (count >= 2)
            clip.AddPolygon(x, y, static_cast<int>(count), 1, 1);
        return clip.FindPolygon(1);
    }

    ClipPoly clip_;
    const ClipPoly::Polygon* polygon_;
    ClipPolyRows rows_;
};

namespace {

double PolygonArea(const EPath& path)
{
    double sum = 0.0;
    const PointList& p = path.m_points;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const IPoint a = p[k], b = p[(k + 1) % p.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(sum) / 2.0;
}

// Outlines of this many points together are crossed, and their runs collected, two jobs at a
// time: each job reads both outlines and writes only its own copy or runs.
constexpr std::size_t SpreadFromPoints = 20000;

bool SpreadWorthIt(const EPath& a, const EPath& b)
{
    return a.m_points.size() + b.m_points.size() >= SpreadFromPoints;
}

// A copy of a path reads its state through getters that put it in order: it is put in order
// before two jobs copy the path at once.
void PutInOrder(EPath& path)
{
    (void)path.GetBoundRect(false);
    (void)path.GetLineCap();
    (void)path.GetLineJoin();
    (void)path.GetMiterLimit();
}

// The points of `piece` with the crossings of `other` inserted, and of `other` with those of
// `piece` (the runs read only the points); false unless both report crossings.
bool CrossedCopies(EPath& piece, EPath& other, EPath& pieceCrossed, EPath& otherCrossed,
                   pathops::CrossingsExpected expected = pathops::CrossingsExpected::Maybe)
{
    std::vector<int32_t> pieceCrossings, otherCrossings;
    if (SpreadWorthIt(piece, other)) {
        int32_t crossed[2] = {0, 0};
        // The other's copy is only read when the piece's reports crossings, and then the other
        // surely meets the piece: it does not look for a miss first (a miss it would find
        // leaves its walk without crossings all the same).
        pathops::RunSpread(2, [&](std::size_t k, const pathops::StopAsked&) {
            crossed[k] = k == 0 ? pathops::CopyPointsWithCrossings(piece, other, pieceCrossed, pieceCrossings,
                                                                   1, expected)
                                : pathops::CopyPointsWithCrossings(other, piece, otherCrossed, otherCrossings,
                                                                   1, pathops::CrossingsExpected::Surely);
            return true;
        });
        return crossed[0] != 0 && crossed[1] != 0;
    }
    // The copies are only read when both report crossings: a piece that meets none needs no
    // copy of the other, and one that crosses the other is surely met by it.
    if (pathops::CopyPointsWithCrossings(piece, other, pieceCrossed, pieceCrossings, 1, expected) == 0)
        return false;
    return pathops::CopyPointsWithCrossings(other, piece, otherCrossed, otherCrossings, 1,
                                            pathops::CrossingsExpected::Surely) != 0;
}

} // namespace

std::unique_ptr<EPath> CopyOf(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

void MakePolylineKinds(EPath& path)
{
    path.m_kinds.assign(path.m_points.size(), PathLineTo);
    if (!path.m_kinds.empty())
        path.m_kinds[0] = PathMoveTo;
}

uint32_t ListedColour(SElem& element)
{
    if (element.m_tag2 == WhitePenMark)
        return 0xFFFFFF;
    return element.IsPenNull() ? element.GetBrushColor() : element.GetPenColor();
}

void CollectRuns(const EPath& walked, const EPath& clip, bool inside, SElem& attributes, PathList& out)
{
    const PointPolygon polygon(clip);
    PointList piece;
    auto take = [&](IPoint p, IPoint c) {
        if (piece.empty())
            piece.push_back(p);
        piece.push_back(c);
    };
    auto end = [&] {
        RemoveDuplicatePoints(piece);
        if (piece.size() >= 2) {
            auto run = std::make_unique<EPath>();
            run->m_points = piece;
            MakePolylineKinds(*run);
            run->m_closed = 0;
            run->Recalc(0);
            run->CopyAttributesFrom(attributes);
            out.push_back(std::move(run));
        }
        piece.clear();
    };
    const PointList& points = walked.m_points;
    // Where a point lies is asked once: it ends one segment and starts the next.
    struct Where {
        bool in, on, out;
    };
    const auto where = [&](IPoint p) {
        const bool in = polygon.Inside(p);
        const bool on = !in && polygon.OnBoundary(p);
        return Where{in, on, !in && !on};
    };
    Where next{};
    if (points.size() > 1)
        next = where(points[0]);
    for (std::size_t k = 1; k < points.size(); ++k) {
        const IPoint p = points[k - 1], c = points[k];
        const Where start = next;
        next = where(c);
        const bool pIn = start.in, cIn = next.in;
        const bool pOn = start.on, cOn = next.on;
        const bool pOut = start.out, cOut = next.out;
        if (!inside) {
            if (cOut) {
                take(p, c);
            } else if (pOut) {
                take(p, c);
                end();
            }
        } else {
            if (cIn) {
                take(p, c);
            } else if (pIn || (pOn && cOn)) {
                take(p, c);
                end();
            }
        }
    }
    if (piece.size() > 1)
        end();
}

PathList Scratch::Join(PathList paths, int32_t tolerance)
{
    Clear();
    for (auto& path : paths)
        document_.AddElementNoUndo(std::move(path));
    {
        // The pieces are the command's own, not the page's: their joins keep no state for undo
        // or for the restore point of a cancel.
        const SDoc::ReaderOutput pieces(document_);
        document_.JoinAllPoints(view_, tolerance);
    }
    PathList joined;
    for (auto& element : document_.elements) {
        if (element->m_deleted || !element->IsPath())
            continue;
        // A run that joining shrank to one point is no piece.
        auto* path = static_cast<EPath*>(element.get());
        const bool onePoint = std::all_of(path->m_points.begin(), path->m_points.end(),
                                          [&](const IPoint& p) { return p == path->m_points.front(); });
        if (!onePoint)
            joined.emplace_back(static_cast<EPath*>(element.release()));
    }
    Clear();
    return joined;
}

PathList JoinApart(PathList paths, int32_t tolerance, SDoc* document)
{
    std::vector<EPath*> open;
    for (auto& path : paths) {
        path->m_doc = document;
        if (!path->m_deleted && path->IsOpenPath() && !path->m_points.empty())
            open.push_back(path.get());
    }
    const std::unordered_set<const SElem*> absorbed = pathops::JoinPathEnds(open, tolerance, true);
    PathList joined;
    for (auto& path : paths) {
        if (path->m_deleted || absorbed.count(path.get()) != 0)
            continue;
        // A run that joining shrank to one point is no piece.
        const bool onePoint = std::all_of(path->m_points.begin(), path->m_points.end(),
                                          [&](const IPoint& p) { return p == path->m_points.front(); });
        if (!onePoint)
            joined.push_back(std::move(path));
    }
    return joined;
}

PathList ShapeContours(const EPath& shape, double width, bool outside, pathops::KnownContours* known)
{
    PathList contours;
    SDoc::ContourPath(shape, 0, width, -1.0, outside, !outside, false, 1, 0.0, -1, 1, contours, known);
    std::erase_if(contours, [](const std::unique_ptr<EPath>& path) { return path->m_kinds.size() < 2; });
    return contours;
}

PathList Scratch::Contours(EPath& shape, double width, bool outside, int32_t tolerance)
{
    return JoinContours(ShapeContours(shape, width, outside), tolerance);
}

PathList Scratch::JoinContours(PathList contours, int32_t tolerance)
{
    if (contours.size() < 2)
        return contours;
    return Join(std::move(contours), tolerance);
}

void Scratch::Clear()
{
    document_.elements.clear();
}

bool CutUnder(EPath& piece, const PathList& outlines, PathList& out, pathops::CrossingsExpected expected,
              bool copyWhenWhole)
{
    bool crossed = false;
    for (const auto& outline : outlines) {
        EPath pieceCrossed, outlineCrossed;
        if (!CrossedCopies(piece, *outline, pieceCrossed, outlineCrossed, expected))
            continue;
        crossed = true;
        if (SpreadWorthIt(pieceCrossed, outlineCrossed)) {
            PutInOrder(piece);
            PathList runs[2];
            pathops::RunSpread(2, [&](std::size_t k, const pathops::StopAsked&) {
                if (k == 0)
                    CollectRuns(pieceCrossed, outlineCrossed, false, piece, runs[0]);
                else
                    CollectRuns(outlineCrossed, pieceCrossed, true, piece, runs[1]);
                return true;
            });
            for (PathList& some : runs)
                for (auto& run : some)
                    out.push_back(std::move(run));
            continue;
        }
        CollectRuns(pieceCrossed, outlineCrossed, false, piece, out);
        CollectRuns(outlineCrossed, pieceCrossed, true, piece, out);
    }
    if (!crossed && copyWhenWhole)
        out.push_back(CopyOf(piece));
    return crossed;
}

void GrowOver(EPath& piece, const PathList& outlines, double width, Scratch& scratch, SDoc& document,
              ViewMapping* view, PathList& out, PathList* grownAhead)
{
    for (const auto& outline : outlines) {
        PathList runs;
        PathList grownContours = grownAhead ? scratch.JoinContours(std::move(*grownAhead), 1000)
                                            : scratch.Contours(piece, width, true, 1000);
        grownAhead = nullptr;
        for (auto& grown : grownContours) {
            EPath grownCrossed;
            std::vector<int32_t> crossings;
            if (pathops::CopyPointsWithCrossings(*grown, *outline, grownCrossed, crossings, 1) != 0)
                CollectRuns(grownCrossed, *outline, true, piece, runs);
        }
        EPath pieceCrossed, outlineCrossed;
        if (CrossedCopies(piece, *outline, pieceCrossed, outlineCrossed))
            CollectRuns(pieceCrossed, outlineCrossed, false, piece, runs);
        if (runs.empty()) {
            out.push_back(CopyOf(piece));
            continue;
        }
        SElem::ElemList chain;
        for (auto& run : runs)
            chain.push_back(std::move(run));
        document.ChainNearestOpenPaths(view, TruncateToInt(width), chain);
        for (auto& element : chain) {
            auto* path = dynamic_cast<EPath*>(element.get());
            if (!path || path->m_deleted)
                continue;
            path->CopyAttributesFrom(piece);
            out.push_back(CopyOf(*path));
        }
    }
}

PathList CutAway(EPath& higher, EPath& over, Scratch& scratch)
{
    std::unique_ptr<EPath> lower = CopyOf(higher);
    EPath lowerCrossed, overCrossed;
    if (!CrossedCopies(*lower, over, lowerCrossed, overCrossed))
        return {};
    PathList runs;
    CollectRuns(lowerCrossed, overCrossed, false, *lower, runs);
    CollectRuns(overCrossed, lowerCrossed, true, *lower, runs);
    PathList pieces = scratch.Join(std::move(runs), 1000);
    for (auto& piece : pieces)
        piece->CopyAttributesFrom(*lower);
    return pieces;
}

bool LiesInside(const EPath& inner, const EPath& outer)
{
    return OutlineHolder(outer).Holds(inner);
}

OutlineHolder::OutlineHolder(const EPath& outer) : outer_(outer) {}

OutlineHolder::~OutlineHolder() = default;

bool OutlineHolder::Holds(const EPath& inner)
{
    if (inner.m_points.empty() || outer_.m_points.size() < 3)
        return false;
    // The areas first: they cost a walk of the points, the polygon many.
    if (area_ < 0.0)
        area_ = PolygonArea(outer_);
    if (!(area_ > PolygonArea(inner)))
        return false;
    if (!polygon_)
        polygon_ = std::make_unique<PointPolygon>(outer_);
    const PointPolygon& polygon = *polygon_;
    bool strictlyInside = false;
    const PointList& points = inner.m_points;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint p = points[k];
        const IPoint next = points[(k + 1) % points.size()];
        // The middle of every edge as well: a concave outer outline can reach in between two
        // vertices.
        const IPoint middle{static_cast<int32_t>((int64_t{p.x} + next.x) / 2),
                            static_cast<int32_t>((int64_t{p.y} + next.y) / 2)};
        for (const IPoint q : {p, middle}) {
            if (polygon.Inside(q))
                strictlyInside = true;
            else if (!polygon.OnBoundary(q))
                return false;
        }
    }
    return strictlyInside;
}

} // namespace overlap
