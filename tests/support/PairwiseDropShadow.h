#pragma once
// The drop shadow as it was first written, each shadow piece against every source solid and
// every shadow hole in turn, to check the drop shadow of SDoc::BuildDropShadow against: the same
// lists in, the same shapes out. That road punched the shadow's own holes again after every
// source solid: a hole lying inside a piece came back as a further copy of itself each time,
// and a piece the hole had cut was cut again, now and then with a further node on an edge it
// shares with the hole; so each shadow solid's pieces came back as many times as there are
// source solids. Here each shadow solid's pieces are kept once each, in the order of their
// first copy, a piece dropped when Clipper finds that an earlier one of the same shadow solid
// covers the same region. A shadow solid's pieces never meet another's in that road (each piece
// is cut on its own), so its pieces are those of the road run on that shadow solid alone.
// Also a page of random letters with counters, shadows and a panel behind some of them for the
// shadow to fall on.

#include "support/ClipperReference.h"
#include "support/PathBuilders.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace pairwiseshadow {

using List = SDoc::ShadowList;

inline std::unique_ptr<EPath> Copy(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

inline List Copies(const List& list)
{
    List copies;
    for (const auto& path : list)
        copies.push_back(Copy(*path));
    return copies;
}

inline std::size_t Keep(std::unique_ptr<EPath> result, List& list)
{
    if (result->m_booleanMark < 2) {
        list.push_back(std::move(result));
        return 1;
    }
    const std::size_t before = list.size();
    result->SplitIntoSubpaths(list);
    return list.size() - before;
}

inline bool BoundsMeet(EPath& a, EPath& b)
{
    return RectsOverlap(a.GetBoundRect(false), b.GetBoundRect(false));
}

inline std::size_t KeepDifference(EPath& path, EPath& cutter, List& list)
{
    std::unique_ptr<EPath> rest = path.SubtractPath(cutter);
    if (!rest) {
        list.push_back(Copy(path));
        return 1;
    }
    return Keep(std::move(rest), list);
}

inline bool SameOutline(const EPath& a, const EPath& b)
{
    return a.m_points == b.m_points && a.m_kinds == b.m_kinds && a.m_closed == b.m_closed;
}

// Whether two outlines enclose the same region as Clipper finds it: what each covers outside
// the other is within a unit along their outline (the rounding of a node put on an edge) and a
// hundredth of the area (an edge that touches a cutter moves a little at each pass of the first
// road).
inline bool SameRegion(EPath& a, EPath& b)
{
    // Bounds that differ by more than a unit and a hundredth of their size hold other regions.
    const IRect ba = a.GetBoundRect(false), bb = b.GetBoundRect(false);
    const double size = std::max({std::abs(double(ba.right) - ba.left), std::abs(double(ba.bottom) - ba.top),
                                  std::abs(double(bb.right) - bb.left), std::abs(double(bb.bottom) - bb.top)});
    const double reach = 0.01 * size + 2.0;
    if (std::abs(double(ba.left) - bb.left) > reach || std::abs(double(ba.right) - bb.right) > reach ||
        std::abs(double(ba.top) - bb.top) > reach || std::abs(double(ba.bottom) - bb.bottom) > reach)
        return false;
    const clipref::Paths ra = clipref::Region(clipref::Flattened(a), ClipperLib::pftNonZero);
    const clipref::Paths rb = clipref::Region(clipref::Flattened(b), ClipperLib::pftNonZero);
    const clipref::AreaErrors errors = clipref::Compare(ra, rb);
    const double tolerance = std::max(clipref::Perimeter(ra), clipref::Perimeter(rb)) * 1.0 + 4.0 +
                             0.01 * std::max(std::abs(clipref::Area(ra)), std::abs(clipref::Area(rb)));
    return errors.outside <= tolerance && errors.missing <= tolerance;
}

// The shadow pieces that are no slivers (more than 20,000 square units, 0.0002 square inch), in
// order.
inline std::vector<EPath*> Pieces(const List& list)
{
    std::vector<EPath*> pieces;
    for (const auto& path : list)
        if (std::abs(clipref::Area(clipref::Flattened(*path))) > 20000.0)
            pieces.push_back(path.get());
    return pieces;
}

// The first road, with the repeated copies of the shadow holes left out (see above).
inline void DropShadow(List& solids, List& holes, List& shadowSolids, List& shadowHoles)
{
    List incoming = Copies(shadowSolids);
    List all;
    for (auto& start : shadowSolids) {
        List pieces, work;
        pieces.push_back(std::move(start));
        for (auto& solid : solids) {
            for (auto& shadow : pieces)
                KeepDifference(*shadow, *solid, work);
            pieces = std::move(work);
            work.clear();
            for (auto& hole : shadowHoles) {
                for (auto& shadow : pieces) {
                    if (!BoundsMeet(*hole, *shadow))
                        work.push_back(Copy(*shadow));
                    else
                        KeepDifference(*shadow, *hole, work);
                }
                pieces = std::move(work);
                work.clear();
            }
        }
        List once;
        for (auto& piece : pieces) {
            bool repeated = false;
            for (auto& kept : once)
                repeated = repeated || SameOutline(*kept, *piece) || SameRegion(*kept, *piece);
            if (!repeated)
                once.push_back(std::move(piece));
        }
        for (auto& piece : once)
            all.push_back(std::move(piece));
    }
    shadowSolids = std::move(all);

    List work;
    if (!shadowHoles.empty()) {
        for (auto& shadow : incoming)
            for (auto& hole : holes)
                if (std::unique_ptr<EPath> common = shadow->IntersectWith(*hole))
                    Keep(std::move(common), work);
        std::vector<char> marks;
        if (work.empty()) {
            marks.assign(holes.size(), 0);
        } else {
            holes.clear();
            EPath merger;
            if (merger.UnionPathList(nullptr, work, holes) == 0 || holes.empty())
                holes = std::move(work);
            work.clear();
            marks.assign(holes.size(), 1);
        }
        for (auto& shadowHole : shadowHoles) {
            std::vector<char> kept;
            for (std::size_t j = 0; j < holes.size(); ++j) {
                EPath& piece = *holes[j];
                std::unique_ptr<EPath> rest =
                    BoundsMeet(piece, *shadowHole) ? piece.SubtractPath(*shadowHole) : nullptr;
                if (!rest) {
                    work.push_back(Copy(piece));
                    kept.push_back(marks[j]);
                    continue;
                }
                kept.insert(kept.end(), Keep(std::move(rest), work), 1);
            }
            if (!work.empty()) {
                holes = std::move(work);
                marks = std::move(kept);
                work.clear();
            }
        }
        for (std::size_t j = 0; j < holes.size(); ++j)
            if (marks[j])
                work.push_back(std::move(holes[j]));
        holes.clear();
    }
    for (auto& shadowHole : shadowHoles)
        if (SDoc::IsEvenlyEnclosed(solids, shadowHole.get(), true))
            work.push_back(std::move(shadowHole));
    shadowHoles = std::move(work);
}

// A closed ring of `count` points about (cx, cy), its radius wobbling by up to `wobble` of it;
// clockwise (y up) when asked.
inline std::unique_ptr<EPath> Ring(int32_t cx, int32_t cy, double radius, double wobble, int count,
                                   bool clockwise, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    PointList points;
    for (int i = 0; i < count; ++i) {
        const double a = 6.283185307179586 * i / count * (clockwise ? -1.0 : 1.0);
        const double r = radius * (1.0 - wobble * unit(random));
        points.push_back({cx + static_cast<int32_t>(std::lround(r * std::cos(a))),
                          cy + static_cast<int32_t>(std::lround(r * std::sin(a)))});
    }
    points.push_back(points.front());
    return Recalculated(MakePolyline(points, true), 1);
}

// The lists of a drop shadow on a page of random letters: rings in a jittered grid (some
// touching or overlapping their neighbours), most with a counter, now and then a panel behind
// a few of them; the shadow is the same moved by (dx, dy).
struct RandomPage {
    List solids, holes, shadowSolids, shadowHoles;

    RandomPage(unsigned seed, int letters, int32_t dx, int32_t dy)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int columns = 6;
        for (int k = 0; k < letters; ++k) {
            const int32_t cx = (k % columns) * 9000 + static_cast<int32_t>(unit(random) * 2000.0);
            const int32_t cy = (k / columns) * 9000 + static_cast<int32_t>(unit(random) * 2000.0);
            const double radius = 3000.0 + unit(random) * 2500.0;
            solids.push_back(Ring(cx, cy, radius, 0.25, 10 + k % 9, true, random));
            if (unit(random) < 0.7)
                holes.push_back(
                    Ring(cx, cy, radius * (0.25 + 0.25 * unit(random)), 0.2, 6 + k % 5, false, random));
        }
        if (unit(random) < 0.7) {
            // A panel behind the second row, and a small one beside the first letter.
            solids.push_back(Recalculated(
                MakePolyline({{-4000, 5000}, {-4000, 13000}, {50000, 13000}, {50000, 5000}, {-4000, 5000}},
                             true),
                1));
            solids.push_back(Recalculated(
                MakePolyline({{-6000, -6000}, {-6000, 1000}, {-1000, 1000}, {-1000, -6000}, {-6000, -6000}},
                             true),
                1));
        }
        for (const auto& path : solids) {
            shadowSolids.push_back(Copy(*path));
            shadowSolids.back()->Move(0, 0, dx, dy);
        }
        for (const auto& path : holes) {
            shadowHoles.push_back(Copy(*path));
            shadowHoles.back()->Move(0, 0, dx, dy);
        }
    }
};

} // namespace pairwiseshadow
