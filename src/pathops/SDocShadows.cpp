// Drop shadows rebuilt with the path booleans: the shadow cut away under the source shapes, or
// welded with them into one silhouette.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "document/BoundsIndex.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "pathops/GroupedWeld.h"
#include "pathops/PathNesting.h"
#include "pathops/SharedStretches.h"
#include "pathops/SpreadWork.h"
#include "pathops/SweepUnion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using PathList = SDoc::ShadowList;

std::unique_ptr<EPath> CopyOf(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

// A result of one outline goes to the list as it is; a compound goes in its separate pieces.
// Returns how many paths were appended.
std::size_t Keep(std::unique_ptr<EPath> result, PathList& list)
{
    if (result->m_booleanMark < 2) {
        list.push_back(std::move(result));
        return 1;
    }
    const std::size_t before = list.size();
    result->SplitIntoSubpaths(list);
    return list.size() - before;
}

// Q minus X, or an unchanged copy of Q when the core gives nothing.
std::size_t KeepDifference(EPath& path, EPath& cutter, PathList& list)
{
    std::unique_ptr<EPath> rest = path.SubtractPath(cutter);
    if (!rest) {
        list.push_back(CopyOf(path));
        return 1;
    }
    return Keep(std::move(rest), list);
}

// Whether the path repeats `first` node for node, the same way round or the other way (one
// outline of straight edges, each way round filling the same).
bool RepeatsNodeForNode(const EPath& path, const EPath& first)
{
    if (path.m_closed != first.m_closed || path.m_points.size() != first.m_points.size())
        return false;
    if (path.m_points == first.m_points && path.m_kinds == first.m_kinds)
        return true;
    auto oneStraightOutline = [](const EPath& p) {
        return p.m_kinds.size() == p.m_points.size() && !p.m_kinds.empty() && p.m_kinds.front() == PathMoveTo &&
               std::all_of(p.m_kinds.begin() + 1, p.m_kinds.end(), [](int32_t kind) { return kind == PathLineTo; });
    };
    return oneStraightOutline(path) && oneStraightOutline(first) &&
           std::equal(path.m_points.begin(), path.m_points.end(), first.m_points.rbegin());
}

// A shadow solid that more source solids and shadow holes than this meet (by bounds) is cut by
// all of them at once in one sweep (a welded body of touching letters, which every letter meets),
// and one that more source holes meet is intersected with all of them at once; one that few
// meet is cut by each in turn, which costs little and keeps the outline of each cut.
constexpr std::size_t ManyCutters = 32;

// The outlines of the paths of a list as the union engine gets them, each made once, when first
// asked, on the calling thread (the cuts spread over the processors only read them).
class RingsOfList {
public:
    explicit RingsOfList(const PathList& list) : list_(list), rings_(list.size()), made_(list.size(), 0) {}
    const pathops::SweepRings& operator[](std::size_t k)
    {
        if (!made_[k]) {
            rings_[k] = pathops::RingsOf(*list_[k]);
            made_[k] = 1;
        }
        return rings_[k];
    }
    // One made before (for the jobs on other threads).
    const pathops::SweepRings& Made(std::size_t k) const { return rings_[k]; }
    // Makes those of the paths marked in `which` side by side on the processors (each job
    // flattens its own path).
    void MakeSpread(const std::vector<char>& which)
    {
        std::vector<std::size_t> wanted;
        for (std::size_t k = 0; k < which.size(); ++k)
            if (which[k] && !made_[k])
                wanted.push_back(k);
        pathops::RunSpread(wanted.size(), [&](std::size_t j, const pathops::StopAsked&) {
            rings_[wanted[j]] = pathops::RingsOf(*list_[wanted[j]]);
            return true;
        });
        for (const std::size_t k : wanted)
            made_[k] = 1;
    }

private:
    const PathList& list_;
    std::vector<pathops::SweepRings> rings_;
    std::vector<char> made_;
};

// One path less, or within, what many cutters fill, in one sweep: made ready on the calling
// thread, swept on any (it reads only its own subject's outlines and the cutters' outlines),
// its outlines made into paths on the calling thread again.
struct CutAtOnce {
    EPath* subject = nullptr;
    pathops::Combine combine = pathops::Combine::Difference;
    pathops::SweepRings subjectRings;
    std::vector<const pathops::SweepRings*> cutters;
    std::vector<pathops::SweepRing> rings;

    CutAtOnce(EPath& path, pathops::Combine rule) : subject(&path), combine(rule), subjectRings(pathops::RingsOf(path))
    {
    }

    // The sweep; false when `stop` answered true. Each region's outer outline comes before its
    // holes.
    bool Sweep(const pathops::StopAsked& stop)
    {
        std::vector<pathops::SweepRings> elements;
        elements.reserve(cutters.size() + 1);
        elements.push_back(std::move(subjectRings));
        std::vector<char> kinds(cutters.size() + 1, 1);
        kinds[0] = 0;
        for (const pathops::SweepRings* cutter : cutters)
            elements.push_back(*cutter);
        cutters.clear();
        if (!pathops::UniteFilled(elements, rings, stop, combine, kinds))
            return false;
        std::stable_sort(rings.begin(), rings.end(), [](const pathops::SweepRing& a, const pathops::SweepRing& b) {
            return a.region != b.region ? a.region < b.region : a.outer > b.outer;
        });
        return true;
    }

    // Each outline of the result a path of its own with the subject's look (the holes too, as
    // the split of a cut's result gives them); slivers left out.
    void MoveTo(PathList& list)
    {
        for (const pathops::SweepRing& ring : rings) {
            auto made = pathops::MadeOutline(ring, *subject);
            if (!pathops::IsSliver(*made))
                list.push_back(std::move(made));
        }
        rings.clear();
    }
};

// Runs job(k) for each k in [0, count), spread over the processors, the bar stepped for each job
// done. A job reads what all share and writes only what is its own. False when the user
// cancelled.
template <typename Progress, typename Job> bool RunStepped(std::size_t count, Progress& progress, Job job)
{
    std::atomic<std::size_t> done{0};
    std::size_t stepped = 0;
    return pathops::RunSpread(
        count,
        [&](std::size_t k, const pathops::StopAsked& stop) {
            if (stop() || !job(k, stop))
                return false;
            ++done;
            return true;
        },
        [&] {
            for (const std::size_t now = done.load(); stepped < now; ++stepped)
                progress.Step();
            return progress.Asked();
        });
}

// Sweeps the cuts, spread over the processors; the bar stepped for each cut done. False when
// the user cancelled.
template <typename Progress> bool SweepAll(std::vector<CutAtOnce>& cuts, Progress& progress)
{
    return RunStepped(cuts.size(), progress,
                      [&](std::size_t k, const pathops::StopAsked& stop) { return cuts[k].Sweep(stop); });
}

// How far an outline may stray from another and still count as lying within it: the rounding
// of a weld puts the nodes of its outline within a unit of the outlines it joined.
constexpr double WithinReach = 2.0;

int64_t Orientation(IPoint a, IPoint b, IPoint c)
{
    return (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
}

double SquaredDistanceToEdge(double px, double py, IPoint a, IPoint b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0.0 ? ((px - a.x) * dx + (py - a.y) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

// One closed outline's edges in a grid of square cells over its bounds, about one edge a cell,
// with for each cell whether the middle of its left side lies inside: a point is found inside
// or outside, and near the outline or not, from the edges of its own cells.
class EdgeGrid {
public:
    explicit EdgeGrid(const PointList& ring) : ring_(ring)
    {
        const std::size_t n = ring.size();
        box_ = {ring[0].x, ring[0].y, ring[0].x, ring[0].y};
        for (const IPoint p : ring)
            box_ = {std::min(box_.left, p.x), std::min(box_.top, p.y), std::max(box_.right, p.x),
                    std::max(box_.bottom, p.y)};
        const double width = double(box_.right) - box_.left + 1.0, height = double(box_.bottom) - box_.top + 1.0;
        cell_ = std::max(1.0, std::sqrt(width * height / static_cast<double>(n)));
        columns_ = std::clamp(static_cast<int>(width / cell_) + 1, 1, 4096);
        rows_ = std::clamp(static_cast<int>(height / cell_) + 1, 1, 4096);
        cell_ = std::max(width / columns_, height / rows_) + 1e-6;
        first_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<uint32_t> at;
            if (pass == 1) {
                for (std::size_t c = 1; c < first_.size(); ++c)
                    first_[c] += first_[c - 1];
                edges_.resize(first_.back());
                at.assign(first_.begin(), first_.end() - 1);
            }
            for (uint32_t k = 0; k < n; ++k) {
                const IPoint a = ring[k], b = ring[(k + 1) % n];
                const int c0 = Column(std::min(a.x, b.x)), c1 = Column(std::max(a.x, b.x));
                const int r0 = Row(std::min(a.y, b.y)), r1 = Row(std::max(a.y, b.y));
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c) {
                        const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
                        if (pass == 0)
                            ++first_[cell + 1];
                        else
                            edges_[at[cell]++] = k;
                    }
            }
        }
        // Each row's crossings with the level of its middle, each found in the cell it lies in.
        leftInside_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
        std::vector<double> xs;
        for (int r = 0; r < rows_; ++r) {
            const double y = Middle(r);
            xs.clear();
            for (int c = 0; c < columns_; ++c)
                for (const uint32_t k : Edges(r, c)) {
                    double x;
                    if (CrossesLevel(k, y, x) && Column(x) == c)
                        xs.push_back(x);
                }
            std::sort(xs.begin(), xs.end());
            std::size_t before = 0;
            for (int c = 0; c < columns_; ++c) {
                const double left = box_.left + c * cell_;
                while (before < xs.size() && xs[before] < left)
                    ++before;
                leftInside_[static_cast<std::size_t>(r) * columns_ + c] = before % 2;
            }
        }
    }

    const IRect& Bounds() const { return box_; }

    // Whether the point lies within WithinReach of the outline.
    bool Near(double px, double py) const
    {
        const double reach2 = WithinReach * WithinReach;
        for (int r = Row(py - WithinReach); r <= Row(py + WithinReach); ++r)
            for (int c = Column(px - WithinReach); c <= Column(px + WithinReach); ++c)
                for (const uint32_t k : Edges(r, c))
                    if (SquaredDistanceToEdge(px, py, ring_[k], ring_[(k + 1) % ring_.size()]) <= reach2)
                        return true;
        return false;
    }

    // 1 inside, 0 outside, -1 not told (the way from the cell's reference passes through a node
    // or the outline). Meant for a point away from the outline.
    int Inside(IPoint p) const
    {
        if (p.x < box_.left || p.x > box_.right || p.y < box_.top || p.y > box_.bottom)
            return 0;
        const int c = Column(p.x), r = Row(p.y);
        const double left = box_.left + c * cell_, y = Middle(r);
        int inside = leftInside_[static_cast<std::size_t>(r) * columns_ + c];
        for (const uint32_t k : Edges(r, c)) {
            double x;
            if (CrossesLevel(k, y, x) && Column(x) == c && x < p.x && x >= left) {
                if (std::fabs(x - p.x) < 1e-7)
                    return -1;
                inside ^= 1;
            }
            // The way up or down from the level to the point.
            const IPoint a = ring_[k], b = ring_[(k + 1) % ring_.size()];
            if ((a.x > p.x) == (b.x > p.x))
                continue;
            const double at = a.y + (double(p.x) - a.x) * (double(b.y) - a.y) / (double(b.x) - a.x);
            if (std::fabs(at - y) < 1e-7)
                return -1;
            if ((y < at && at < p.y) || (p.y < at && at < y))
                inside ^= 1;
        }
        return inside;
    }

    // Calls seen(k) for each edge whose cells meet the area (an edge may come more than once).
    template <typename Seen> void EdgesMeeting(const IRect& area, Seen seen) const
    {
        for (int r = Row(area.top); r <= Row(area.bottom); ++r)
            for (int c = Column(area.left); c <= Column(area.right); ++c)
                for (const uint32_t k : Edges(r, c))
                    seen(k);
    }
    const PointList& Ring() const { return ring_; }

private:
    struct Span {
        const uint32_t* from;
        const uint32_t* to;
        const uint32_t* begin() const { return from; }
        const uint32_t* end() const { return to; }
    };
    Span Edges(int r, int c) const
    {
        const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
        return {edges_.data() + first_[cell], edges_.data() + first_[cell + 1]};
    }
    int Column(double x) const { return std::clamp(static_cast<int>(std::floor((x - box_.left) / cell_)), 0, columns_ - 1); }
    int Row(double y) const { return std::clamp(static_cast<int>(std::floor((y - box_.top) / cell_)), 0, rows_ - 1); }
    double Middle(int r) const { return box_.top + (r + 0.5) * cell_; }
    bool CrossesLevel(uint32_t k, double y, double& x) const
    {
        const IPoint a = ring_[k], b = ring_[(k + 1) % ring_.size()];
        if ((a.y > y) == (b.y > y))
            return false;
        x = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        return true;
    }

    const PointList& ring_;
    IRect box_;
    double cell_ = 1.0;
    int columns_ = 1, rows_ = 1;
    std::vector<uint32_t> first_, edges_;
    std::vector<char> leftInside_;
};

// Whether the point lies inside the small closed outline and farther than WithinReach from it.
bool DeepInside(double px, double py, const PointList& ring)
{
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        if (SquaredDistanceToEdge(px, py, a, b) <= WithinReach * WithinReach)
            return false;
        if ((a.y > py) != (b.y > py) && a.x + (py - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y) < px)
            inside = !inside;
    }
    return inside;
}

// From this many nodes, the inner outline of LiesWithin is asked through a grid of its edges.
constexpr std::size_t GridFromNodes = 24;

// Whether the outline `inner` lies within the outline of the grid, give or take WithinReach:
// each of its nodes inside or near it; none of the grid's nodes deep inside it; and where an
// edge of the grid's outline crosses one of its edges, it does so near one of its own ends
// (the outline turning there), never through it. False when that cannot be told.
bool LiesWithin(const PointList& inner, const EdgeGrid& outer)
{
    const IRect& box = outer.Bounds();
    IRect reach{inner[0].x, inner[0].y, inner[0].x, inner[0].y};
    for (const IPoint p : inner) {
        if (p.x < box.left - WithinReach || p.x > box.right + WithinReach || p.y < box.top - WithinReach ||
            p.y > box.bottom + WithinReach)
            return false;
        reach = {std::min(reach.left, p.x), std::min(reach.top, p.y), std::max(reach.right, p.x),
                 std::max(reach.bottom, p.y)};
    }
    for (const IPoint p : inner)
        if (!outer.Near(p.x, p.y) && outer.Inside(p) != 1)
            return false;
    const PointList& ring = outer.Ring();
    const std::size_t n = ring.size(), m = inner.size();
    const int32_t margin = static_cast<int32_t>(std::ceil(WithinReach));
    const IRect area{reach.left - margin, reach.top - margin, reach.right + margin, reach.bottom + margin};
    auto inArea = [&](IPoint p) {
        return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
    };
    thread_local std::vector<uint32_t> near;
    near.clear();
    outer.EdgesMeeting(area, [&](uint32_t k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        if (std::max(a.x, b.x) >= area.left && std::min(a.x, b.x) <= area.right && std::max(a.y, b.y) >= area.top &&
            std::min(a.y, b.y) <= area.bottom)
            near.push_back(k);
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    // A node of the inner outline itself lies on it.
    thread_local PointList nodes;
    nodes.assign(inner.begin(), inner.end());
    const auto before = [](IPoint p, IPoint q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    std::sort(nodes.begin(), nodes.end(), before);
    // An inner outline of many nodes is asked through a grid of its own edges.
    std::unique_ptr<EdgeGrid> innerGrid;
    if (m >= GridFromNodes)
        innerGrid = std::make_unique<EdgeGrid>(inner);
    auto deep = [&](IPoint p) {
        if (!inArea(p) || std::binary_search(nodes.begin(), nodes.end(), p, before))
            return false;
        if (innerGrid) {
            if (innerGrid->Near(p.x, p.y))
                return false;
            const int in = innerGrid->Inside(p);
            if (in >= 0)
                return in == 1;
        }
        return DeepInside(p.x, p.y, inner);
    };
    for (const uint32_t k : near) {
        // Each node once: the start of each edge, and the end of one whose next edge is not near.
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        if (deep(a))
            return false;
        const uint32_t next = static_cast<uint32_t>((k + 1) % n);
        if (!std::binary_search(near.begin(), near.end(), next) && deep(b))
            return false;
        const IRect e{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // Whether the edge j of the inner outline crosses a → b away from its ends.
        auto crossesThrough = [&](std::size_t j) {
            const IPoint p = inner[j], q = inner[(j + 1) % m];
            if (std::max(p.x, q.x) < e.left || std::min(p.x, q.x) > e.right || std::max(p.y, q.y) < e.top ||
                std::min(p.y, q.y) > e.bottom)
                return false;
            const int64_t o1 = Orientation(a, b, p), o2 = Orientation(a, b, q);
            if ((o1 >= 0 || o2 <= 0) && (o1 <= 0 || o2 >= 0))
                return false;
            const int64_t o3 = Orientation(p, q, a), o4 = Orientation(p, q, b);
            if ((o3 >= 0 || o4 <= 0) && (o3 <= 0 || o4 >= 0))
                return false;
            // A crossing: where along a → b.
            const double t = double(o3) / (double(o3) - double(o4));
            const double x = a.x + t * (double(b.x) - a.x), y = a.y + t * (double(b.y) - a.y);
            const double r2 = WithinReach * WithinReach;
            const double da = (x - a.x) * (x - a.x) + (y - a.y) * (y - a.y);
            const double db = (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y);
            return da > r2 && db > r2;
        };
        bool through = false;
        if (innerGrid)
            innerGrid->EdgesMeeting(e, [&](uint32_t j) { through = through || crossesThrough(j); });
        else
            for (std::size_t j = 0; j < m && !through; ++j)
                through = crossesThrough(j);
        if (through)
            return false;
    }
    return true;
}

// The paths of a list found by their bounds: the places in the list of those whose bounds meet
// an area (edges included, as RectsOverlap), in list order.
class Lookup {
public:
    explicit Lookup(const PathList& list) : index_(BoundsOf(list))
    {
        for (std::size_t k = 0; k < list.size(); ++k)
            index_.Add(BoundsIndex::Normalized(list[k]->GetBoundRect(false)), static_cast<int64_t>(k));
    }
    std::vector<int> Meeting(const IRect& area)
    {
        index_.Find(BoundsIndex::Normalized(area), found_);
        std::vector<int> places;
        places.reserve(found_.size());
        for (const int id : found_)
            places.push_back(static_cast<int>(index_.Key(id)));
        return places;
    }

private:
    static std::vector<IRect> BoundsOf(const PathList& list)
    {
        std::vector<IRect> bounds;
        bounds.reserve(list.size());
        for (const auto& path : list)
            bounds.push_back(BoundsIndex::Normalized(path->GetBoundRect(false)));
        return bounds;
    }
    BoundsIndex index_;
    std::vector<int> found_;
};

// The pieces one path falls into as cutters cut it, in the order the cuts leave them: a cut
// replaces a piece, where it stood, by the pieces it leaves. Each piece carries a mark and the
// round that made it. Once there are many, the pieces a cutter's bounds meet are found through
// a bounds index (a large shape behind many small ones is cut by each of them).
class Pieces {
public:
    Pieces(std::unique_ptr<EPath> path, char mark)
    {
        reach_ = BoundsIndex::Normalized(path->GetBoundRect(false));
        pieces_.push_back({std::move(path), mark, 0, -1});
    }

    // Calls cut(piece's path, out) for every piece made in `round` (any when negative) whose
    // bounds meet `area`; when it returns true, the pieces it appended to `out` take the piece's
    // place, made in `madeIn`, with the piece's mark (1 after MarkCuts).
    template <typename Cutter> void Cut(const IRect& area, int round, int madeIn, Cutter cut)
    {
        std::vector<std::list<Piece>::iterator> hits;
        if (index_) {
            index_->Find(BoundsIndex::Normalized(area), found_);
            for (const int id : found_)
                hits.push_back(byId_[static_cast<std::size_t>(id)]);
        } else {
            for (auto it = pieces_.begin(); it != pieces_.end(); ++it)
                hits.push_back(it);
        }
        PathList out;
        for (auto it : hits) {
            if (round >= 0 && it->round != round)
                continue;
            if (!RectsOverlap(it->path->GetBoundRect(false), area))
                continue;
            out.clear();
            if (!cut(*it->path, out))
                continue;
            const char mark = markCuts_ ? char{1} : it->mark;
            for (auto& piece : out)
                Insert(it, {std::move(piece), mark, madeIn, -1});
            if (index_)
                index_->Remove(it->id);
            pieces_.erase(it);
        }
        if (!index_ && pieces_.size() > IndexFrom)
            BuildIndex();
    }
    // The pieces cut from now on are marked 1.
    void MarkCuts() { markCuts_ = true; }
    // Every piece counts as made in `round`.
    void MarkRound(int round)
    {
        for (Piece& piece : pieces_)
            piece.round = round;
    }
    // Appends the pieces in order to `list` and, when given, their marks to `marks`; with
    // `once`, a copy of a piece before it is dropped (see Repeats).
    void MoveTo(PathList& list, std::vector<char>* marks, bool once)
    {
        std::unordered_multimap<std::size_t, EPath*> firsts;
        for (Piece& piece : pieces_) {
            if (once) {
                const std::size_t hash = HashOf(*piece.path);
                if (Repeats(*piece.path, firsts.equal_range(hash)))
                    continue;
                firsts.emplace(hash, piece.path.get());
            }
            if (marks)
                marks->push_back(piece.mark);
            list.push_back(std::move(piece.path));
        }
        pieces_.clear();
    }

private:
    struct Piece {
        std::unique_ptr<EPath> path;
        char mark;
        int round;
        int id; // in the index
    };
    static constexpr std::size_t IndexFrom = 32;

    void Insert(std::list<Piece>::iterator before, Piece piece)
    {
        auto it = pieces_.insert(before, std::move(piece));
        if (index_)
            Index(it);
    }
    void Index(std::list<Piece>::iterator it)
    {
        it->id = index_->Add(BoundsIndex::Normalized(it->path->GetBoundRect(false)), 0);
        if (byId_.size() <= static_cast<std::size_t>(it->id))
            byId_.resize(static_cast<std::size_t>(it->id) + 1);
        byId_[static_cast<std::size_t>(it->id)] = it;
    }
    void BuildIndex()
    {
        std::vector<IRect> sample;
        for (const Piece& piece : pieces_)
            sample.push_back(BoundsIndex::Normalized(piece.path->GetBoundRect(false)));
        sample.push_back(reach_);
        index_ = std::make_unique<BoundsIndex>(sample);
        for (auto it = pieces_.begin(); it != pieces_.end(); ++it)
            Index(it);
    }
    // Pieces of one path with the same bounds and, within a ten-thousandth, the same area are
    // copies of one shape (a cut may have put a further node on an edge of one of them).
    static std::size_t HashOf(EPath& path)
    {
        const IRect r = BoundsIndex::Normalized(path.GetBoundRect(false));
        std::size_t hash = 0;
        for (const int32_t v : {r.left, r.top, r.right, r.bottom})
            hash = hash * 1000003u ^ static_cast<uint32_t>(v);
        return hash;
    }
    static double AreaOf(const EPath& path)
    {
        const PointList& p = path.m_points;
        double twice = 0.0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const IPoint a = p[k], b = p[(k + 1) % p.size()];
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        return twice / 2.0;
    }
    template <typename Range> static bool Repeats(EPath& path, Range range)
    {
        const IRect r = path.GetBoundRect(false);
        const double area = AreaOf(path);
        for (auto it = range.first; it != range.second; ++it) {
            EPath& first = *it->second;
            if (first.m_closed != path.m_closed || !(first.GetBoundRect(false) == r))
                continue;
            const double other = AreaOf(first);
            if (std::fabs(other - area) <= 1e-4 * std::max(std::fabs(other), std::fabs(area)))
                return true;
        }
        return false;
    }

    std::list<Piece> pieces_;
    IRect reach_;
    bool markCuts_ = false;
    std::unique_ptr<BoundsIndex> index_;
    std::vector<std::list<Piece>::iterator> byId_;
    std::vector<int> found_;
};

// The progress window of one drop shadow: stepped as each piece of work ends, asked for a
// cancel between them.
class ShadowProgress {
public:
    ShadowProgress(ViewMapping* view, int32_t rounds)
    {
        progress_.SetRange(0, rounds);
        if (view)
            progress_.Create(nullptr);
    }
    ~ShadowProgress() { progress_.DestroyWindow(); }
    // Asked between pieces of work: the bar not stepped.
    bool Asked() { return progress_.CheckCancelButton(); }
    void Step() { progress_.StepIt(); }

private:
    ProgressWindow progress_{0};
};

// A weld of a large page spread over the processors in bands. The outlines are put in bands
// along the page's longer side, each outline with every outline whose bounds its bounds meet
// where it may take back what others fill (it runs the other way, holds more than one outline
// or none with an area). Each band is welded on its own, side by side; then only the outlines
// made that come within BandReach of another band's bounds are welded again, together; the
// others are outlines of the whole weld as they are.
//
// This gives what the one weld of everything gives where no outline crosses itself (as the
// outlines of welds): an outline running the other way has in its band every outline whose
// bounds meet its own, so that where it takes back no other band has an outline around the
// point, and elsewhere every outline adds; the page fills where some band fills. An outline made
// in a band that no other band's bounds come near, like every outline around it, lies where no
// other band fills, and is the page's as it is.
constexpr std::size_t PointsPerBand = std::size_t{1} << 16;
constexpr std::size_t MostBands = 4;
constexpr int32_t BandReach = 4;

double RingTwiceArea(const PointList& ring)
{
    double twice = 0.0;
    for (std::size_t k = 0, n = ring.size(); k < n; ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

// What the bands are made from for each outline: its bounds, its number of points, and the
// sign of its one outline's area (0 where it holds more than one or none with an area).
struct BandedOutline {
    IRect bounds{};
    std::size_t points = 0;
    int sign = 0;
    bool present = false;
};

BandedOutline BandedOutlineOf(EPath& path)
{
    BandedOutline made;
    // One outline of straight edges is read as it is.
    const PointList& points = path.m_points;
    if (path.m_kinds.size() == points.size() && points.size() >= 3 && path.m_kinds.front() == PathMoveTo &&
        std::all_of(path.m_kinds.begin() + 1, path.m_kinds.end(), [](int32_t kind) { return kind == PathLineTo; })) {
        made.bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
        for (const IPoint p : points)
            made.bounds = {std::min(made.bounds.left, p.x), std::min(made.bounds.top, p.y),
                           std::max(made.bounds.right, p.x), std::max(made.bounds.bottom, p.y)};
        made.present = true;
        made.points = points.size();
        const double twice = RingTwiceArea(points);
        made.sign = twice > 0.0 ? 1 : twice < 0.0 ? -1 : 0;
        return made;
    }
    const pathops::SweepRings rings = pathops::RingsOf(path);
    for (const PointList& ring : rings)
        for (const IPoint p : ring) {
            made.bounds = made.present ? IRect{std::min(made.bounds.left, p.x), std::min(made.bounds.top, p.y),
                                               std::max(made.bounds.right, p.x), std::max(made.bounds.bottom, p.y)}
                                       : IRect{p.x, p.y, p.x, p.y};
            made.present = true;
            ++made.points;
        }
    if (rings.size() == 1) {
        const double twice = RingTwiceArea(rings.front());
        made.sign = twice > 0.0 ? 1 : twice < 0.0 ? -1 : 0;
    }
    return made;
}

IRect WidenedBy(const IRect& r, int32_t by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool BoundsMeet(const IRect& a, const IRect& b)
{
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

// pathops::WeldInGroups in bands; `banded` false, with the lists untouched, where the page is
// too small to be worth it or does not part into bands.
int32_t WeldInBands(ViewMapping* view, PathList& outerList, PathList& holeList, PathList& outers, PathList& holes,
                    bool& banded)
{
    banded = false;
    std::vector<EPath*> given;
    for (auto& path : outerList)
        given.push_back(path.get());
    for (auto& path : holeList)
        given.push_back(path.get());
    const std::size_t n = given.size();
    std::vector<BandedOutline> outline(n);
    pathops::RunSpread(n, [&](std::size_t k, const pathops::StopAsked&) {
        outline[k] = BandedOutlineOf(*given[k]);
        return true;
    });
    std::size_t total = 0;
    for (const BandedOutline& o : outline)
        total += o.points;
    // A power of two of bands: as many for each processor on two, four or eight of them.
    std::size_t bands = 1;
    while (bands * 2 <= MostBands && bands * 2 * PointsPerBand <= total)
        bands *= 2;
    if (bands < 2)
        return 0;
    // The way outer outlines run: that of the first outer outline with an area.
    int outerSign = 0;
    for (std::size_t k = 0; k < outerList.size() && outerSign == 0; ++k)
        outerSign = outline[k].sign;
    if (outerSign == 0)
        return 0;

    // Each outline that may take back what others fill goes with every outline its bounds meet.
    std::vector<IRect> sample;
    for (const BandedOutline& o : outline)
        if (o.present)
            sample.push_back(o.bounds);
    BoundsIndex index(sample);
    std::vector<int> idOf(n, -1);
    for (std::size_t k = 0; k < n; ++k)
        if (outline[k].present)
            idOf[k] = index.Add(outline[k].bounds, static_cast<int64_t>(k));
    std::vector<int> parent(n);
    for (std::size_t k = 0; k < n; ++k)
        parent[k] = static_cast<int>(k);
    auto root = [&](int k) {
        while (parent[static_cast<std::size_t>(k)] != k) {
            int& up = parent[static_cast<std::size_t>(k)];
            up = parent[static_cast<std::size_t>(up)];
            k = up;
        }
        return k;
    };
    // A set of more than half the points cannot be parted: the page is left to the one weld.
    std::vector<std::size_t> pointsOf(n);
    for (std::size_t k = 0; k < n; ++k)
        pointsOf[k] = outline[k].points;
    std::vector<int> found;
    for (std::size_t k = 0; k < n; ++k) {
        if (!outline[k].present || outline[k].sign == outerSign)
            continue;
        index.Find(outline[k].bounds, found);
        for (const int id : found) {
            const int a = root(static_cast<int>(k)), b = root(static_cast<int>(index.Key(id)));
            if (a == b)
                continue;
            const auto low = static_cast<std::size_t>(std::min(a, b)), high = static_cast<std::size_t>(std::max(a, b));
            parent[high] = static_cast<int>(low);
            pointsOf[low] += pointsOf[high];
            if (pointsOf[low] * 2 > total)
                return 0;
        }
    }
    // The sets laid out along the page's longer side by the middle of their bounds, cut into
    // bands of about as many points each.
    IRect page{};
    bool anyPresent = false;
    std::vector<IRect> setBounds(n);
    std::vector<std::size_t> setPoints(n, 0);
    std::vector<char> setPresent(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (!outline[k].present)
            continue;
        const auto r = static_cast<std::size_t>(root(static_cast<int>(k)));
        setBounds[r] = setPresent[r] ? UnionRects(setBounds[r], outline[k].bounds) : outline[k].bounds;
        setPresent[r] = 1;
        setPoints[r] += outline[k].points;
        page = anyPresent ? UnionRects(page, outline[k].bounds) : outline[k].bounds;
        anyPresent = true;
    }
    const bool across = double(page.right) - page.left >= double(page.bottom) - page.top;
    std::vector<std::pair<double, std::size_t>> sets;
    for (std::size_t r = 0; r < n; ++r)
        if (setPresent[r]) {
            const IRect& b = setBounds[r];
            sets.emplace_back(across ? (double(b.left) + b.right) / 2.0 : (double(b.top) + b.bottom) / 2.0, r);
        }
    std::sort(sets.begin(), sets.end());
    std::vector<int> bandOfSet(n, 0);
    {
        std::size_t reached = 0, band = 0;
        for (const auto& [middle, r] : sets) {
            bandOfSet[r] = static_cast<int>(band);
            reached += setPoints[r];
            while (band + 1 < bands && reached * bands >= total * (band + 1))
                ++band;
        }
    }
    std::vector<PathList> bandOuters(bands), bandHoles(bands);
    {
        std::vector<char> used(bands, 0);
        for (std::size_t k = 0; k < n; ++k) {
            // An outline without points goes to the first band (the weld leaves it out).
            const std::size_t band =
                outline[k].present ? static_cast<std::size_t>(bandOfSet[static_cast<std::size_t>(root(static_cast<int>(k)))]) : 0;
            used[band] = 1;
        }
        if (std::count(used.begin(), used.end(), 1) < 2)
            return 0;
    }
    banded = true;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t band =
            outline[k].present ? static_cast<std::size_t>(bandOfSet[static_cast<std::size_t>(root(static_cast<int>(k)))]) : 0;
        if (k < outerList.size())
            bandOuters[band].push_back(std::move(outerList[k]));
        else
            bandHoles[band].push_back(std::move(holeList[k - outerList.size()]));
    }
    outerList.clear();
    holeList.clear();

    ShadowProgress progress(view, static_cast<int32_t>(bands + 1));
    std::vector<PathList> madeOuters(bands), madeHoles(bands);
    if (!RunStepped(bands, progress, [&](std::size_t b, const pathops::StopAsked&) {
            if (!bandOuters[b].empty() || !bandHoles[b].empty())
                pathops::WeldInGroups(nullptr, bandOuters[b], bandHoles[b], madeOuters[b], madeHoles[b]);
            return true;
        }))
        return 0;

    // Only what comes near another band is welded again.
    std::vector<IRect> bandBounds(bands);
    std::vector<char> bandPresent(bands, 0);
    for (std::size_t b = 0; b < bands; ++b)
        for (const PathList* list : {&madeOuters[b], &madeHoles[b]})
            for (const auto& path : *list) {
                const IRect r = BoundsIndex::Normalized(path->GetBoundRect(false));
                bandBounds[b] = bandPresent[b] ? UnionRects(bandBounds[b], r) : r;
                bandPresent[b] = 1;
            }
    PathList nearOuters, nearHoles;
    for (std::size_t b = 0; b < bands; ++b)
        for (const bool outer : {true, false}) {
            PathList& list = outer ? madeOuters[b] : madeHoles[b];
            PathList kept;
            for (auto& path : list) {
                const IRect r = WidenedBy(BoundsIndex::Normalized(path->GetBoundRect(false)), BandReach);
                bool near = false;
                for (std::size_t other = 0; other < bands && !near; ++other)
                    near = other != b && bandPresent[other] && BoundsMeet(r, bandBounds[other]);
                (near ? (outer ? nearOuters : nearHoles) : kept).push_back(std::move(path));
            }
            list = std::move(kept);
        }
    if (progress.Asked())
        return 0;
    if (!nearOuters.empty() || !nearHoles.empty())
        pathops::WeldInGroups(nullptr, nearOuters, nearHoles, outers, holes);
    for (std::size_t b = 0; b < bands; ++b) {
        for (auto& path : madeOuters[b])
            outers.push_back(std::move(path));
        for (auto& path : madeHoles[b])
            holes.push_back(std::move(path));
    }
    progress.Step();
    return outers.empty() && holes.empty() ? 0 : 1;
}

// Whether the shadow lists are the source lists moved by one offset, outline for outline.
bool MovedCopies(const PathList& source, const PathList& shadow, IPoint& by, bool& known)
{
    if (source.size() != shadow.size())
        return false;
    for (std::size_t k = 0; k < source.size(); ++k) {
        const EPath& a = *source[k];
        const EPath& b = *shadow[k];
        if (a.m_points.size() != b.m_points.size() || a.m_kinds != b.m_kinds || a.m_closed != b.m_closed)
            return false;
        for (std::size_t j = 0; j < a.m_points.size(); ++j) {
            const IPoint d{b.m_points[j].x - a.m_points[j].x, b.m_points[j].y - a.m_points[j].y};
            if (!known) {
                by = d;
                known = true;
            } else if (d != by) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool SDoc::IsEvenlyEnclosed(ShadowList& list, SElem* element, bool mark)
{
    if (mark)
        for (auto& path : list) {
            path->m_deleted = 0;
            path->Select(true);
        }
    int count = 0;
    for (auto& path : list)
        if (!path->m_deleted && path->IsSelected() && path.get() != element &&
            element->IsStartPointInside(path.get()))
            ++count;
    return count % 2 == 0;
}

int32_t SDoc::BuildDropShadow(ViewMapping* view, ShadowList& solids, ShadowList& holes,
                              ShadowList& shadowSolids, ShadowList& shadowHoles)
{
    PathList incoming; // the shadow solids as they came, for what shows through the holes
    for (auto& path : shadowSolids)
        incoming.push_back(CopyOf(*path));
    const bool anyShadowHole = !shadowHoles.empty();
    ShadowProgress progress(view, static_cast<int32_t>(incoming.size() * 2 + holes.size()));
    Lookup solidsFound(solids);
    Lookup shadowHolesFound(shadowHoles);
    PathList work;

    // A shadow solid that many source solids and shadow holes meet is cut by all of them at
    // once: the shadow solid less the source solids and shadow holes its bounds meet, but for a
    // source solid that holds it whole (which leaves it whole). What of a shadow solid lies in
    // the source holes, where many meet it, is one intersection with all of them. These sweeps
    // are made ready first and swept together, spread over the processors; each gives its
    // pieces in its place below.
    RingsOfList solidRings(solids), shadowHoleRings(shadowHoles), holeRings(holes);
    std::vector<CutAtOnce> cuts;
    std::vector<int> cutOf(shadowSolids.size(), -1), throughCutOf(incoming.size(), -1);
    std::vector<std::vector<int>> metOf(shadowSolids.size()), holesMetOf(shadowSolids.size());
    std::vector<char> cutter(solids.size(), 0);
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        const IRect reach = shadowSolids[i]->GetBoundRect(false);
        metOf[i] = solidsFound.Meeting(reach);
        holesMetOf[i] = shadowHolesFound.Meeting(reach);
        if (metOf[i].size() + holesMetOf[i].size() > ManyCutters)
            for (const int x : metOf[i])
                cutter[static_cast<std::size_t>(x)] = 1;
    }
    // A source solid that lies within another (a letter within the weld of the lettering, which
    // the tool gives with its letters) changes no cut the other takes part in, and is left out
    // of those: the solid it lies in is found for each, spread over the processors (the
    // outlines of the cutters made first, side by side).
    solidRings.MakeSpread(cutter);
    std::vector<int> holderOf(solids.size(), -1);
    {
        std::vector<std::unique_ptr<EdgeGrid>> grids(solids.size());
        std::vector<std::size_t> asking;
        std::vector<std::vector<int>> candidates;
        auto area = [](const IRect& r) { return (double(r.right) - r.left) * (double(r.bottom) - r.top); };
        for (std::size_t x = 0; x < solids.size(); ++x) {
            if (!cutter[x] || solidRings[x].size() != 1)
                continue;
            const IRect bx = BoundsIndex::Normalized(solids[x]->GetBoundRect(false));
            std::vector<int> holding;
            for (const int y : solidsFound.Meeting(bx)) {
                const auto yy = static_cast<std::size_t>(y);
                if (yy == x || solidRings[yy].size() != 1)
                    continue;
                const IRect by = BoundsIndex::Normalized(solids[yy]->GetBoundRect(false));
                const int32_t slack = static_cast<int32_t>(std::ceil(WithinReach));
                if (by.left > bx.left + slack || by.top > bx.top + slack || by.right < bx.right - slack ||
                    by.bottom < bx.bottom - slack || area(by) <= area(bx))
                    continue;
                if (!grids[yy])
                    grids[yy] = std::make_unique<EdgeGrid>(solidRings[yy].front());
                holding.push_back(y);
            }
            if (holding.empty())
                continue;
            asking.push_back(x);
            candidates.push_back(std::move(holding));
        }
        if (!pathops::RunSpread(
                asking.size(),
                [&](std::size_t j, const pathops::StopAsked& stop) {
                    if (stop())
                        return false;
                    const PointList& ring = solidRings.Made(asking[j]).front();
                    for (const int y : candidates[j])
                        if (LiesWithin(ring, *grids[static_cast<std::size_t>(y)])) {
                            holderOf[asking[j]] = y;
                            break;
                        }
                    return true;
                },
                [&progress] { return progress.Asked(); }))
            return 0;
    }
    std::vector<int> inCut(solids.size(), -1);
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        const std::vector<int>& met = metOf[i];
        const std::vector<int>& holesMet = holesMetOf[i];
        if (met.size() + holesMet.size() <= ManyCutters)
            continue;
        EPath& shadow = *shadowSolids[i];
        CutAtOnce cut(shadow, pathops::Combine::Difference);
        const int mark = static_cast<int>(i);
        const IRect r = BoundsIndex::Normalized(shadow.GetBoundRect(false));
        std::vector<int> taken;
        for (const int x : met) {
            EPath& solid = *solids[static_cast<std::size_t>(x)];
            const IRect s = BoundsIndex::Normalized(solid.GetBoundRect(false));
            const bool mayHold = s.left <= r.left && s.right >= r.right && s.top <= r.top && s.bottom >= r.bottom;
            if (mayHold && !shadow.SubtractPath(solid))
                continue;
            inCut[static_cast<std::size_t>(x)] = mark;
            taken.push_back(x);
        }
        for (const int x : taken) {
            bool within = false;
            for (int y = holderOf[static_cast<std::size_t>(x)]; y >= 0 && !within; y = holderOf[static_cast<std::size_t>(y)])
                within = inCut[static_cast<std::size_t>(y)] == mark;
            if (!within)
                cut.cutters.push_back(&solidRings[static_cast<std::size_t>(x)]);
        }
        for (const int h : holesMet)
            cut.cutters.push_back(&shadowHoleRings[static_cast<std::size_t>(h)]);
        cutOf[i] = static_cast<int>(cuts.size());
        cuts.push_back(std::move(cut));
    }
    std::unique_ptr<Lookup> holesFound;
    if (anyShadowHole) {
        holesFound = std::make_unique<Lookup>(holes);
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            const std::vector<int> met = holesFound->Meeting(incoming[i]->GetBoundRect(false));
            if (met.size() <= ManyCutters)
                continue;
            CutAtOnce cut(*incoming[i], pathops::Combine::Intersection);
            for (const int l : met)
                cut.cutters.push_back(&holeRings[static_cast<std::size_t>(l)]);
            throughCutOf[i] = static_cast<int>(cuts.size());
            cuts.push_back(std::move(cut));
        }
    }
    if (!SweepAll(cuts, progress))
        return 0;

    // Each other shadow solid is cut by the source solids its bounds meet, in order, and its own
    // holes are punched out after each (its pieces lie within it, and a cutter that misses a
    // piece's bounds leaves it as it is). The rounds and the holes of each are found first; the
    // shadow solids are then cut side by side (each job cuts its own, reading the source solids
    // and shadow holes), and their pieces taken in order.
    struct AloneCut {
        std::size_t shadow;
        std::vector<int> rounds;
        std::vector<std::vector<int>> holesOf; // for each round
    };
    std::vector<AloneCut> alone;
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        if (cutOf[i] >= 0)
            continue;
        AloneCut job{i, solidsFound.Meeting(shadowSolids[i]->GetBoundRect(false)), {}};
        if (job.rounds.empty() || job.rounds.front() != 0)
            job.rounds.insert(job.rounds.begin(), 0); // the first round punches the holes whatever it cuts
        // A source solid that repeats one cut before node for node, either way round (a letter
        // that met nothing and the tool's weld of it), cuts nothing more.
        std::size_t rounds = 1;
        for (std::size_t r = 1; r < job.rounds.size(); ++r) {
            const EPath& solid = *solids[static_cast<std::size_t>(job.rounds[r])];
            const IRect bounds = solids[static_cast<std::size_t>(job.rounds[r])]->GetBoundRect(false);
            bool repeats = false;
            for (std::size_t e = 0; e < rounds && !repeats; ++e) {
                EPath& before = *solids[static_cast<std::size_t>(job.rounds[e])];
                repeats = before.GetBoundRect(false) == bounds && RepeatsNodeForNode(solid, before);
            }
            if (!repeats)
                job.rounds[rounds++] = job.rounds[r];
        }
        job.rounds.resize(rounds);
        // The holes that may meet what a round cut: at the first round every hole the shadow's
        // bounds meet, and after that those the source solid's bounds meet.
        for (std::size_t r = 0; r < job.rounds.size(); ++r)
            job.holesOf.push_back(shadowHolesFound.Meeting(
                r == 0 ? shadowSolids[i]->GetBoundRect(false)
                       : solids[static_cast<std::size_t>(job.rounds[r])]->GetBoundRect(false)));
        alone.push_back(std::move(job));
    }
    std::vector<PathList> piecesOf(shadowSolids.size());
    if (!RunStepped(alone.size(), progress, [&](std::size_t j, const pathops::StopAsked&) {
            AloneCut& job = alone[j];
            Pieces pieces(std::move(shadowSolids[job.shadow]), 0);
            for (std::size_t r = 0; r < job.rounds.size(); ++r) {
                EPath& solid = *solids[static_cast<std::size_t>(job.rounds[r])];
                const int round = static_cast<int>(r) + 1;
                pieces.Cut(solid.GetBoundRect(false), -1, round, [&](EPath& piece, PathList& out) {
                    KeepDifference(piece, solid, out);
                    return true;
                });
                // A hole punched before leaves the pieces it punched as they were, or gives
                // again the same piece.
                if (r == 0)
                    pieces.MarkRound(round);
                for (const int h : job.holesOf[r]) {
                    EPath& hole = *shadowHoles[static_cast<std::size_t>(h)];
                    pieces.Cut(hole.GetBoundRect(false), round, round, [&](EPath& piece, PathList& out) {
                        KeepDifference(piece, hole, out);
                        return true;
                    });
                }
            }
            pieces.MoveTo(piecesOf[job.shadow], nullptr, true);
            return true;
        }))
        return 0;
    alone.clear();
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        if (cutOf[i] >= 0) {
            cuts[static_cast<std::size_t>(cutOf[i])].MoveTo(work);
            continue;
        }
        for (auto& piece : piecesOf[i])
            work.push_back(std::move(piece));
        PathList().swap(piecesOf[i]);
    }
    shadowSolids = std::move(work);
    work.clear();

    if (anyShadowHole) {
        // The parts of the shadow that lie in the source holes; a mark per source hole piece
        // tells whether a shadow hole cut it (only those are seen).
        // Each shadow solid's intersections found side by side (each job its own solid), taken
        // in order.
        std::vector<std::size_t> through;
        std::vector<std::vector<int>> metHoles;
        for (std::size_t i = 0; i < incoming.size(); ++i)
            if (throughCutOf[i] < 0) {
                through.push_back(i);
                metHoles.push_back(holesFound->Meeting(incoming[i]->GetBoundRect(false)));
            }
        std::vector<PathList> commonOf(incoming.size());
        if (!RunStepped(through.size(), progress, [&](std::size_t j, const pathops::StopAsked&) {
                EPath& shadow = *incoming[through[j]];
                for (const int l : metHoles[j])
                    if (std::unique_ptr<EPath> common = shadow.IntersectWith(*holes[static_cast<std::size_t>(l)]))
                        Keep(std::move(common), commonOf[through[j]]);
                return true;
            }))
            return 0;
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            if (throughCutOf[i] >= 0) {
                cuts[static_cast<std::size_t>(throughCutOf[i])].MoveTo(work);
                continue;
            }
            for (auto& piece : commonOf[i])
                work.push_back(std::move(piece));
        }
        commonOf.clear();
        holesFound.reset();
        cuts.clear();
        std::vector<char> marks;
        if (work.empty()) {
            marks.assign(holes.size(), 0);
        } else {
            holes.clear();
            EPath merger;
            if (merger.UnionPathList(view, work, holes) == 0 || holes.empty())
                holes = std::move(work);
            work.clear();
            marks.assign(holes.size(), 1);
        }

        // Each source hole piece is cut by the shadow holes its bounds meet, in order.
        // (side by side: each job cuts its own piece, reading the shadow holes; taken in order)
        std::vector<std::vector<int>> shadowHolesMet(holes.size());
        for (std::size_t j = 0; j < holes.size(); ++j)
            shadowHolesMet[j] = shadowHolesFound.Meeting(holes[j]->GetBoundRect(false));
        std::vector<PathList> cutOfHole(holes.size());
        std::vector<std::vector<char>> keptOfHole(holes.size());
        if (!RunStepped(holes.size(), progress, [&](std::size_t j, const pathops::StopAsked&) {
                Pieces pieces(std::move(holes[j]), marks[j]);
                pieces.MarkCuts();
                for (const int h : shadowHolesMet[j]) {
                    EPath& shadowHole = *shadowHoles[static_cast<std::size_t>(h)];
                    pieces.Cut(shadowHole.GetBoundRect(false), -1, 0, [&](EPath& piece, PathList& out) {
                        std::unique_ptr<EPath> rest = piece.SubtractPath(shadowHole);
                        if (!rest)
                            return false;
                        Keep(std::move(rest), out);
                        return true;
                    });
                }
                pieces.MoveTo(cutOfHole[j], &keptOfHole[j], false);
                return true;
            }))
            return 0;
        std::vector<char> kept;
        for (std::size_t j = 0; j < holes.size(); ++j) {
            for (auto& piece : cutOfHole[j])
                work.push_back(std::move(piece));
            kept.insert(kept.end(), keptOfHole[j].begin(), keptOfHole[j].end());
        }
        cutOfHole.clear();
        holes.clear();
        PathList seen;
        for (std::size_t j = 0; j < work.size(); ++j)
            if (kept[j])
                seen.push_back(std::move(work[j]));
        work = std::move(seen);

        // A shadow hole stays where it is not covered by a source solid: its start point lies in
        // an even number of them (marked live and selected first, as the even test counts).
        for (auto& path : solids) {
            path->m_deleted = 0;
            path->Select(true);
        }
        // The start points are asked of each source solid together (its outline thinned once).
        std::vector<PointList> asked(solids.size());
        std::vector<std::vector<std::size_t>> askedBy(solids.size());
        for (std::size_t e = 0; e < shadowHoles.size(); ++e) {
            const IPoint start = shadowHoles[e]->m_points.empty() ? IPoint{} : shadowHoles[e]->m_points.front();
            for (const int x : solidsFound.Meeting({start.x, start.y, start.x, start.y})) {
                asked[static_cast<std::size_t>(x)].push_back(start);
                askedBy[static_cast<std::size_t>(x)].push_back(e);
            }
        }
        // Each source solid is asked on its own (spread over the processors: a job reads only
        // its own solid), the answers counted in order.
        std::vector<std::size_t> askedOf;
        for (std::size_t x = 0; x < solids.size(); ++x)
            if (!asked[x].empty())
                askedOf.push_back(x);
        std::vector<std::vector<char>> inside(askedOf.size());
        if (!pathops::RunSpread(
                askedOf.size(),
                [&](std::size_t j, const pathops::StopAsked& stop) {
                    if (stop())
                        return false;
                    inside[j] = epath::PointsInside(*solids[askedOf[j]], asked[askedOf[j]]);
                    return true;
                },
                [&progress] { return progress.Asked(); }))
            return 0;
        std::vector<int> count(shadowHoles.size(), 0);
        for (std::size_t j = 0; j < askedOf.size(); ++j)
            for (std::size_t k = 0; k < inside[j].size(); ++k)
                count[askedBy[askedOf[j]][k]] += inside[j][k];
        for (std::size_t e = 0; e < shadowHoles.size(); ++e)
            if (count[e] % 2 == 0)
                work.push_back(std::move(shadowHoles[e]));
    }
    shadowHoles = std::move(work);
    return 1;
}

int32_t SDoc::BuildDropShadowWithBackground(ViewMapping* view, ShadowList& solids, ShadowList& holes,
                                            ShadowList& shadowSolids, ShadowList& shadowHoles)
{
    IPoint by{};
    bool known = false;
    const bool sourceWelded = !solids.empty() && MovedCopies(solids, shadowSolids, by, known) &&
                              MovedCopies(holes, shadowHoles, by, known);
    PathList outers = std::move(shadowSolids);
    shadowSolids.clear();
    for (auto& path : solids)
        outers.push_back(CopyOf(*path));
    PathList inners = std::move(shadowHoles);
    shadowHoles.clear();
    for (auto& path : holes)
        inners.push_back(CopyOf(*path));
    // The tool's source lists are the outlines of its weld of the source shapes, and its shadow
    // the same moved: a large page is welded in bands.
    if (sourceWelded) {
        bool banded = false;
        const int32_t made = WeldInBands(view, outers, inners, shadowSolids, shadowHoles, banded);
        if (banded)
            return made;
    }
    return pathops::WeldInGroups(view, outers, inners, shadowSolids, shadowHoles) != 0 ? 1 : 0;
}
