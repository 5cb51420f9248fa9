// The boolean operations of two closed paths: union, intersection, difference, the pieces
// between a path and its shifted copy, and the split of a result of several outlines.
//
// All follow one scheme: both outlines are loaded into node lists, nudged by a tiny growing
// amount (so that no vertex of one lies exactly on the other), cut at their crossings, and
// walked; the runs on the wanted side of the other outline become open pieces, which are then
// chained end to end into closed outlines.

#include "elements/EPath.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"

#include "elements/PathEngineConversion.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "pathops/SharedStretches.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// Ends of pieces this close are chained.
constexpr double ChainTolerance = 3.0;

// Refreshes a result's bounds and direction keeping every distinct point: the usual
// recalculation drops points a few units from the one before, which takes the end off a bar
// 1 to 3 units wide and leaves it no area. Only repeats of a point by a line go.
void RecalcKeepingEveryPoint(EPath& path)
{
    std::size_t p = 0, kept = 0, keptKinds = 0;
    for (std::size_t k = 0; k < path.m_kinds.size(); ++k) {
        const int32_t kind = path.m_kinds[k];
        const auto count = static_cast<std::size_t>(PointsOfKind(kind));
        if (p + count > path.m_points.size())
            break;
        const bool repeat = kind == PathLineTo && kept > 0 && path.m_points[p] == path.m_points[kept - 1];
        if (!repeat) {
            path.m_kinds[keptKinds++] = kind;
            for (std::size_t n = 0; n < count; ++n)
                path.m_points[kept++] = path.m_points[p + n];
        }
        p += count;
    }
    path.m_kinds.resize(keptKinds);
    path.m_points.resize(kept);
    path.Recalc(0);
}

// Every distinct point of the operands stays a node and is written back: an outline that goes
// through many operations in a row (the weld) keeps its shape.
void KeepEveryPoint(DoubleChemin& engine)
{
    engine.nodeSpacing = 0;
    engine.lineMergeDistance = 0.5;
    engine.cutCurvesAsLines = true;
}

void LoadForBoolean(DoubleChemin& engine, const EPath& path)
{
    KeepEveryPoint(engine);
    LoadFromPath(engine, path, 1.0, 1, false, 1);
}

using Positions = std::vector<DPoint>;

// Puts the loaded nodes of the list back where they were before the nudge; the crossing nodes
// keep their places. The nudge only keeps the crossing search and the inside tests clear of
// ties: left in the result, it would move every outline a little further at each operation.
void Unnudge(DoubleChemin& list, const Positions& loaded)
{
    // The first node was a copy of the last: it closes the list where the last one is.
    const bool closes = list.nodes.size() > 1 && list.nodes.front().x == list.nodes.back().x &&
                        list.nodes.front().y == list.nodes.back().y;
    std::size_t k = 0;
    for (CSuperAray& node : list.nodes) {
        if (node.crossing != 0)
            continue;
        if (k >= loaded.size())
            break;
        node.x = loaded[k].x;
        node.y = loaded[k].y;
        ++k;
    }
    if (closes && list.nodes.front().crossing == 0 && list.nodes.back().crossing == 0) {
        list.nodes.front().x = list.nodes.back().x;
        list.nodes.front().y = list.nodes.back().y;
    }
}

// The nudge moves y this many times as far as x. Two nodes that lie at one point, in either
// list, are moved apart along this slope: with equal moves (slope 1) a corner that two outlines
// share landed on an edge at 45 degrees through it, the tie the nudge is there to avoid, and the
// union of two triangles sharing a corner lost one of them.
constexpr double NudgeSlope = 1.6180339887498949;

// Adds (m, s(m + d)) to the first node, (m + 2d, s(m + 3d)) to the next, and so on, s the
// nudge's slope; m carries on from list to list. With `closeOnLast` the first node then
// becomes a copy of the last. `loaded` receives where the nodes were before.
void Nudge(DoubleChemin& engine, double& m, double d, bool closeOnLast, Positions& loaded)
{
    loaded.clear();
    loaded.reserve(engine.nodes.size());
    for (CSuperAray& node : engine.nodes) {
        loaded.push_back({node.x, node.y});
        node.x += m;
        m += d;
        node.y += NudgeSlope * m;
        m += d;
    }
    if (closeOnLast && engine.nodes.size() > 1)
        engine.nodes.front() = engine.nodes.back();
}

// The other operand's bounds widened by the nudge's margin: the crossing search skips the
// edges of the first list that lie wholly beyond it.
IRect CrossingWindow(EPath& second, double m)
{
    const int32_t margin = TruncateToInt(m + 1.0);
    const IRect r = second.GetBoundRect(false);
    return NormalizedRect(r.left - margin, r.top - margin, r.right + margin, r.bottom + margin);
}

void FillPolygon(const DoubleChemin& engine, std::vector<double>& polygon)
{
    polygon.clear();
    polygon.reserve(engine.nodes.size() * 2);
    for (const CSuperAray& node : engine.nodes) {
        polygon.push_back(node.x);
        polygon.push_back(node.y);
    }
}

// Whether the first node of `list` lies inside `other`, whose outline `otherList` holds.
bool FirstNodeInside(const DoubleChemin& list, EPath& other, const std::vector<double>& otherPolygon)
{
    if (list.nodes.empty())
        return false;
    return other.IsPointInsidePolygon(list.nodes.front().x, list.nodes.front().y, otherPolygon) != 0;
}

// Walks `list` from its first node and keeps the runs on one side of the other outline:
// every crossing node changes the side. `startInside` tells on which side the first node lies.
// Each run is stored through `assembler` (which takes the segment records of `records`) into
// an open piece.
void CollectRuns(const DoubleChemin& list, bool startInside, bool keepInside, const DoubleChemin& records,
                 int storeFlag, PathList& pieces)
{
    DoubleChemin assembler;
    KeepEveryPoint(assembler);
    // The records serve only to give back the curves and arcs that a run leaves whole: the
    // outlines of polylines need none.
    const bool curved = std::any_of(records.segments.begin(), records.segments.end(), [](const auto& record) {
        return record.kind == PathBezier || record.kind == PathArc;
    });
    if (curved)
        assembler.CopySegmentRecords(records);
    else
        assembler.clockwise = records.clockwise;
    assembler.nodes.reserve(list.nodes.size());
    auto closeRun = [&]() {
        auto run = std::make_unique<EPath>();
        StoreToPath(assembler, *run, storeFlag);
        assembler.nodes.clear();
        RecalcKeepingEveryPoint(*run);
        if (run->m_points.size() > 1)
            pieces.push_back(std::move(run));
    };
    bool inside = startInside;
    for (const CSuperAray& node : list.nodes) {
        const bool kept = inside == keepInside;
        if (kept) {
            assembler.nodes.push_back(node);
            if (node.crossing) {
                inside = !inside;
                closeRun();
            }
        } else if (node.crossing) {
            inside = !inside;
            assembler.nodes.push_back(node);
        }
    }
    if (assembler.nodes.size() > 1)
        closeRun();
}

// Twice the signed area of a closed node list: positive when it runs counter-clockwise.
double SignedArea(const DoubleChemin& list)
{
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < list.nodes.size(); ++k)
        sum += list.nodes[k].x * list.nodes[k + 1].y - list.nodes[k + 1].x * list.nodes[k].y;
    return sum;
}

// The union's walk of an outline that meets the other along stretches of edge: `list` is cut
// into runs at its marked nodes, and a run is kept when it lies outside the other outline, or
// along it with both shapes on the same side (that run is kept once, from the first outline).
// Along it with the shapes on either side, it is inside the union and goes.
// Which runs along the other outline a walk keeps: none, or those with both shapes on the same
// side (the union keeps them once).
enum class Along { None, SameSide };

void CollectOutsideAndAlong(const DoubleChemin& list, const DoubleChemin& otherList, EPath& other,
                            const std::vector<double>& otherPolygon, bool sameTurn, Along keptAlong,
                            PathList& pieces)
{
    const auto& nodes = list.nodes;
    DoubleChemin assembler;
    KeepEveryPoint(assembler);
    const bool curved = std::any_of(list.segments.begin(), list.segments.end(), [](const auto& record) {
        return record.kind == PathBezier || record.kind == PathArc;
    });
    if (curved)
        assembler.CopySegmentRecords(list);
    else
        assembler.clockwise = list.clockwise;
    assembler.nodes.reserve(nodes.size());
    auto closeRun = [&]() {
        auto run = std::make_unique<EPath>();
        StoreToPath(assembler, *run, 1);
        assembler.nodes.clear();
        RecalcKeepingEveryPoint(*run);
        if (run->m_points.size() > 1)
            pieces.push_back(std::move(run));
    };
    // Whether the run that starts at node `from` is kept.
    auto runKept = [&](std::size_t from) {
        std::size_t k = from;
        while (k + 2 < nodes.size() && nodes[k + 1].crossing == 0 &&
               std::abs(nodes[k + 1].x - nodes[k].x) + std::abs(nodes[k + 1].y - nodes[k].y) <= 1e-9)
            ++k;
        const CSuperAray& p = nodes[k];
        const CSuperAray& q = nodes[k + 1];
        const int along = pathops::AlongOutline(otherList.nodes, p.x, p.y, q.x, q.y);
        if (along != 0)
            return keptAlong == Along::SameSide && (along > 0) == sameTurn;
        return other.IsPointInsidePolygon(0.5 * (p.x + q.x), 0.5 * (p.y + q.y), otherPolygon) == 0;
    };
    bool kept = false;
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        if (k == 0 || nodes[k].crossing != 0)
            kept = runKept(k);
        if (kept) {
            if (assembler.nodes.empty())
                assembler.nodes.push_back(nodes[k]);
            assembler.nodes.push_back(nodes[k + 1]);
        } else if (!assembler.nodes.empty()) {
            closeRun();
        }
    }
    if (assembler.nodes.size() > 1)
        closeRun();
}

bool Near(IPoint a, IPoint b, double tolerance = ChainTolerance)
{
    return a == b || PointDistance(a.x, a.y, b.x, b.y) <= tolerance;
}

// Appends `tail` without its leading move to `head`.
void AppendWithoutMove(EPath& head, const EPath& tail)
{
    if (tail.m_kinds.empty() || tail.m_points.empty())
        return;
    head.m_kinds.insert(head.m_kinds.end(), tail.m_kinds.begin() + 1, tail.m_kinds.end());
    head.m_points.insert(head.m_points.end(), tail.m_points.begin() + 1, tail.m_points.end());
}

// Joins `candidate` to the chain when one of their ends meets (within `tolerance`); the
// candidate is then spent.
bool TryJoin(EPath& chain, EPath& candidate, double tolerance)
{
    if (chain.m_points.empty() || candidate.m_points.empty())
        return false;
    const IPoint chainStart = chain.m_points.front(), chainEnd = chain.m_points.back();
    const IPoint start = candidate.m_points.front(), end = candidate.m_points.back();
    if (Near(chainEnd, start, tolerance)) {
        AppendWithoutMove(chain, candidate);
    } else if (Near(chainEnd, end, tolerance)) {
        candidate.Reverse();
        AppendWithoutMove(chain, candidate);
    } else if (Near(chainStart, start, tolerance) || Near(chainStart, end, tolerance)) {
        if (Near(chainStart, start, tolerance))
            candidate.Reverse();
        AppendWithoutMove(candidate, chain);
        chain.m_kinds = std::move(candidate.m_kinds);
        chain.m_points = std::move(candidate.m_points);
    } else {
        return false;
    }
    return true;
}

// The ends of the pieces waiting to be chained, found by place: a grid of cells wider than the
// chaining tolerance, so that the ends near a point lie in its cell and the eight around it.
// A result of many crossings has thousands of pieces, and looking through all of them at
// each join made the chaining grow with the square of their number.
class PieceEnds {
public:
    explicit PieceEnds(const PathList& pieces) : pieces_(pieces), alive_(pieces.size(), 1), left_(pieces.size())
    {
        cells_.reserve(2 * pieces.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k]->m_points.empty())
                continue;
            cells_[CellOf(pieces[k]->m_points.front())].push_back(static_cast<int>(k));
            if (CellOf(pieces[k]->m_points.back()) != CellOf(pieces[k]->m_points.front()))
                cells_[CellOf(pieces[k]->m_points.back())].push_back(static_cast<int>(k));
        }
    }

    std::size_t Left() const { return left_; }

    // The first piece still waiting, which leaves the list; -1 when none is left.
    int TakeFirst()
    {
        while (first_ < alive_.size() && alive_[first_] == 0)
            ++first_;
        if (first_ == alive_.size())
            return -1;
        const int id = static_cast<int>(first_);
        Remove(id);
        return id;
    }

    void Remove(int id)
    {
        const auto k = static_cast<std::size_t>(id);
        if (alive_[k] == 0)
            return;
        alive_[k] = 0;
        --left_;
        if (pieces_[k]->m_points.empty())
            return;
        for (const IPoint end : {pieces_[k]->m_points.front(), pieces_[k]->m_points.back()}) {
            const auto cell = cells_.find(CellOf(end));
            if (cell == cells_.end())
                continue;
            auto& ids = cell->second;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        }
    }

    // The first waiting piece, in the order found, with an end within `tolerance` of one of the
    // points; -1 when none.
    int FirstNear(IPoint a, IPoint b, double tolerance) const
    {
        int best = -1;
        for (const IPoint p : {a, b}) {
            const int64_t cx = CellCoordinate(p.x), cy = CellCoordinate(p.y);
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    const auto cell = cells_.find(Key(cx + dx, cy + dy));
                    if (cell == cells_.end())
                        continue;
                    for (const int id : cell->second) {
                        if (best >= 0 && id >= best)
                            continue;
                        const EPath& piece = *pieces_[static_cast<std::size_t>(id)];
                        if (Near(p, piece.m_points.front(), tolerance) || Near(p, piece.m_points.back(), tolerance))
                            best = id;
                    }
                }
        }
        return best;
    }

private:
    static constexpr int64_t CellSize = 4; // wider than ChainTolerance
    static int64_t CellCoordinate(int32_t v)
    {
        const int64_t w = v;
        return w >= 0 ? w / CellSize : -((-w + CellSize - 1) / CellSize);
    }
    static uint64_t Key(int64_t cx, int64_t cy)
    {
        return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
    }
    static uint64_t CellOf(IPoint p) { return Key(CellCoordinate(p.x), CellCoordinate(p.y)); }

    const PathList& pieces_;
    std::vector<char> alive_;
    std::size_t left_ = 0;
    std::size_t first_ = 0;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

// Whether a piece still waiting continues the chain at one of its ends.
bool Continued(const EPath& chain, const PieceEnds& ends)
{
    if (chain.m_points.empty())
        return false;
    const IPoint start = chain.m_points.front(), end = chain.m_points.back();
    if (start == end)
        return false;
    return ends.FirstNear(start, end, ChainTolerance) >= 0;
}

// A chain whose ends lie close is closed (and snapped shut), unless a piece still waiting
// continues it: two crossings a few units apart end a piece that is not closed yet, and
// closing it there would leave the piece between them out of the outline.
bool ClosesItself(EPath& chain, const PieceEnds& ends)
{
    if (Continued(chain, ends))
        return false;
    return chain.TestClosed() != 0;
}

// Chains the pieces, in the order found, into closed outlines. A chain grows by the first
// waiting piece that meets one of its ends exactly, else by the first that meets one within the
// tolerance: two crossings a few units apart must not be taken for one. A chain that no piece
// continues is closed with a straight line; the last piece, left alone, stays as it is unless
// its ends meet.
PathList ChainPieces(PathList found)
{
    PathList outlines;
    PieceEnds ends(found);
    int head = ends.TakeFirst();
    if (head < 0)
        return outlines;
    std::unique_ptr<EPath> chain = std::move(found[static_cast<std::size_t>(head)]);
    bool fresh = true; // the chain is a piece just taken
    while (chain) {
        if (fresh && ends.Left() == 0) {
            if (chain->TestClosed() != 0)
                chain->ClosePath();
            outlines.push_back(std::move(chain));
            break;
        }
        if (!ClosesItself(*chain, ends) && !chain->m_points.empty()) {
            const IPoint start = chain->m_points.front(), end = chain->m_points.back();
            int next = ends.FirstNear(start, end, 0.0);
            double tolerance = 0.0;
            if (next < 0) {
                next = ends.FirstNear(start, end, ChainTolerance);
                tolerance = ChainTolerance;
            }
            if (next >= 0) {
                ends.Remove(next);
                TryJoin(*chain, *found[static_cast<std::size_t>(next)], tolerance);
                found[static_cast<std::size_t>(next)].reset();
                fresh = false;
                continue;
            }
        }
        chain->ClosePath();
        outlines.push_back(std::move(chain));
        head = ends.TakeFirst();
        if (head >= 0)
            chain = std::move(found[static_cast<std::size_t>(head)]);
        fresh = true;
    }
    return outlines;
}

// Replaces the result's geometry by the outlines, one after the other; outlines of fewer than
// `minimumKinds` kinds are left out.
void WriteOutlines(EPath& result, PathList outlines, std::size_t minimumKinds)
{
    result.m_kinds.clear();
    result.m_points.clear();
    result.m_booleanMark = 0;
    for (const auto& outline : outlines) {
        if (outline->m_kinds.size() < minimumKinds)
            continue;
        result.m_kinds.insert(result.m_kinds.end(), outline->m_kinds.begin(), outline->m_kinds.end());
        result.m_points.insert(result.m_points.end(), outline->m_points.begin(), outline->m_points.end());
        ++result.m_booleanMark;
    }
    if (result.TestClosed() != 0)
        result.m_closed = 1;
    RecalcKeepingEveryPoint(result);
}

std::unique_ptr<EPath> CopyOf(EPath& path)
{
    auto copy = std::make_unique<EPath>();
    copy->CopyFrom(path);
    copy->m_booleanMark = 1;
    return copy;
}

std::unique_ptr<EPath> CloneOf(EPath& path)
{
    std::unique_ptr<EPath> copy(static_cast<EPath*>(path.Clone().release()));
    copy->m_booleanMark = 1;
    return copy;
}

// The lists of one operation. Their storage is kept from one operation to the next: the weld
// runs thousands of operations in a row, and fresh lists for each cost about as much as the
// work on them. An operation begun while another holds the storage gets lists of its own.
struct OperandStorage {
    DoubleChemin a;
    DoubleChemin b;
    std::vector<double> polygonA;
    std::vector<double> polygonB;
    Positions loadedA;
    Positions loadedB;
    bool inUse = false;
};

// Storage kept for the next operation stays below this many nodes a list.
constexpr std::size_t KeptNodes = 1 << 14;

OperandStorage& StorageFor(std::unique_ptr<OperandStorage>& own)
{
    thread_local OperandStorage shared;
    if (shared.inUse) {
        own = std::make_unique<OperandStorage>();
        return *own;
    }
    shared.inUse = true;
    return shared;
}

// The two operands loaded, nudged and cut at their crossings.
struct Operands {
    std::unique_ptr<OperandStorage> own;
    OperandStorage& storage;
    DoubleChemin& a;
    DoubleChemin& b;
    std::vector<double>& polygonA;
    std::vector<double>& polygonB;
    Positions& loadedA;
    Positions& loadedB;
    bool crossed = false;

    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;
    ~Operands()
    {
        if (own)
            return;
        for (DoubleChemin* list : {&a, &b}) {
            if (list->nodes.capacity() > KeptNodes) {
                DoubleChemin::NodeList().swap(list->nodes);
                decltype(list->segments)().swap(list->segments);
            }
        }
        for (std::vector<double>* polygon : {&polygonA, &polygonB})
            if (polygon->capacity() > 2 * KeptNodes)
                std::vector<double>().swap(*polygon);
        for (Positions* loaded : {&loadedA, &loadedB})
            if (loaded->capacity() > KeptNodes)
                Positions().swap(*loaded);
        storage.inUse = false;
    }

    // What the crossing search does besides inserting the crossings.
    enum class Search { Crossings, CrossingsAndStretches, None };
    // Set by the search CrossingsAndStretches: two edges that touch (an end of one on the
    // other, or both on one line) cross once nudged.
    bool crossesWhereTouching = false;

    Operands(EPath& first, EPath& second, double m0, double d, bool closeOnLast,
             Search search = Search::Crossings)
        : storage(StorageFor(own)), a(storage.a), b(storage.b), polygonA(storage.polygonA),
          polygonB(storage.polygonB), loadedA(storage.loadedA), loadedB(storage.loadedB)
    {
        double m = m0;
        LoadForBoolean(a, first);
        Nudge(a, m, d, closeOnLast, loadedA);
        LoadForBoolean(b, second);
        Nudge(b, m, d, closeOnLast, loadedB);
        const IRect window = CrossingWindow(second, m);
        if (search == Search::CrossingsAndStretches) {
            thread_local std::vector<std::pair<int, int>> edges;
            edges.clear();
            crossed = pathops::InsertCrossingsOf(a, b, window, &edges);
            for (const auto& [i, j] : edges) {
                const auto k = static_cast<std::size_t>(i), n = static_cast<std::size_t>(j);
                if (k + 1 < loadedA.size() && n + 1 < loadedB.size() &&
                    pathops::EdgesTouch(loadedA[k], loadedA[k + 1], loadedB[n], loadedB[n + 1])) {
                    crossesWhereTouching = true;
                    break;
                }
            }
            if (edges.capacity() > KeptNodes)
                std::vector<std::pair<int, int>>().swap(edges);
        } else if (search == Search::Crossings) {
            crossed = first.InsertCrossings(a, b, window.left, window.top, window.right, window.bottom) != 0;
        }
        FillPolygon(a, polygonA);
        FillPolygon(b, polygonB);
    }
    bool Degenerate() const { return a.nodes.size() < 2 || b.nodes.size() < 2; }

    // The runs of the first outline on one side of the second, then those of the second on one
    // side of the first. The runs of the second take the segment records of the first with
    // `recordsOfFirst`, their own otherwise. The lists are spent: their nodes go back to where
    // they were loaded.
    PathList Runs(EPath& first, EPath& second, bool firstKeepsInside, bool secondKeepsInside, int storeFlag,
                  bool recordsOfFirst = false)
    {
        return RunsFrom(FirstNodeInside(a, second, polygonB), FirstNodeInside(b, first, polygonA),
                        firstKeepsInside, secondKeepsInside, storeFlag, recordsOfFirst);
    }
    // The same, where the sides of the first nodes are known.
    PathList RunsFrom(bool aInside, bool bInside, bool firstKeepsInside, bool secondKeepsInside, int storeFlag,
                      bool recordsOfFirst = false)
    {
        Unnudge(a, loadedA);
        Unnudge(b, loadedB);
        PathList pieces;
        CollectRuns(a, aInside, firstKeepsInside, a, storeFlag, pieces);
        CollectRuns(b, bInside, secondKeepsInside, recordsOfFirst ? a : b, storeFlag, pieces);
        return pieces;
    }
    // Takes the nudge off both lists and marks the stretches of edge they share; with both
    // polygons filled, whether the two outlines turn the same way. Nothing when they share no
    // stretch.
    std::optional<bool> MarkStretchesOfBoth()
    {
        Unnudge(a, loadedA);
        Unnudge(b, loadedB);
        if (!pathops::MarkSharedStretches(a, b))
            return std::nullopt;
        FillPolygon(a, polygonA);
        FillPolygon(b, polygonB);
        return (SignedArea(a) > 0.0) == (SignedArea(b) > 0.0);
    }
    // The union of outlines that do not cross but may meet along stretches of edge; null when
    // they share no stretch. The lists are spent.
    std::unique_ptr<EPath> UnionAlongSharedStretches(EPath& first, EPath& second)
    {
        const std::optional<bool> turns = MarkStretchesOfBoth();
        if (!turns)
            return nullptr;
        const bool sameTurn = *turns;
        PathList pieces;
        CollectOutsideAndAlong(a, b, second, polygonB, sameTurn, Along::SameSide, pieces);
        CollectOutsideAndAlong(b, a, first, polygonA, sameTurn, Along::None, pieces);
        if (pieces.empty())
            return nullptr;
        auto result = CopyOf(first);
        WriteOutlines(*result, ChainPieces(std::move(pieces)), 0);
        return result;
    }
};

// The second outline, reversed when it runs the way of the first: a hole of the first.
void AppendAsHole(EPath& result, EPath& hole)
{
    const std::unique_ptr<EPath> copy = CloneOf(hole);
    if ((copy->m_clockwise != 0) == (result.m_clockwise != 0))
        copy->Reverse();
    result.m_kinds.insert(result.m_kinds.end(), copy->m_kinds.begin(), copy->m_kinds.end());
    result.m_points.insert(result.m_points.end(), copy->m_points.begin(), copy->m_points.end());
    result.m_booleanMark = 2;
}

} // namespace

std::unique_ptr<EPath> EPath::IntersectWith(EPath& other)
{
    if (!RectsOverlap(other.GetBoundRect(false), GetBoundRect(false)))
        return nullptr;
    Operands operands(*this, other, 0.001, 0.001, true);
    if (operands.Degenerate())
        return nullptr;
    if (operands.crossed) {
        auto result = CopyOf(*this);
        WriteOutlines(*result, ChainPieces(operands.Runs(*this, other, true, true, 0)), 0);
        return result;
    }
    if (FirstNodeInside(operands.a, other, operands.polygonB))
        return CopyOf(*this);
    if (FirstNodeInside(operands.b, *this, operands.polygonA))
        return CloneOf(other);
    return nullptr;
}

namespace {

// The difference of `self` and `other`.
std::unique_ptr<EPath> Subtract(EPath& self, EPath& other)
{
    const bool cuttingPath = other.m_selectionSet == -999;
    // The result starts as a copy of this path, made only when there is a result.
    auto copy = [&]() {
        auto result = CopyOf(self);
        if (cuttingPath)
            result->m_selectionSet = 0;
        return result;
    };
    // Nothing subtracted: the caller that marked its cutting path learns it from the mark.
    auto unchanged = [&]() {
        auto result = copy();
        if (cuttingPath)
            result->m_selectionSet = 12345;
        return result;
    };
    if (!RectsOverlap(other.GetBoundRect(false), self.GetBoundRect(false)))
        return unchanged();
    Operands operands(self, other, 0.001, 0.0001, true, Operands::Search::Crossings);
    if (operands.Degenerate())
        return unchanged();
    if (operands.crossed) {
        auto result = copy();
        WriteOutlines(*result, ChainPieces(operands.Runs(self, other, false, true, 0)), 3);
        return result;
    }
    // Without crossings this path lies wholly inside the other (nothing is left), holds it
    // (it becomes a hole of this path) or lies apart from it (nothing to subtract).
    const bool aInsideB = FirstNodeInside(operands.a, other, operands.polygonB);
    const bool bInsideA = !aInsideB && FirstNodeInside(operands.b, self, operands.polygonA);
    if (aInsideB)
        return nullptr;
    if (bInsideA) {
        auto result = copy();
        AppendAsHole(*result, other);
        result->Recalc(1);
        return result;
    }
    return unchanged();
}

} // namespace

std::unique_ptr<EPath> EPath::SubtractPath(EPath& other)
{
    return Subtract(*this, other);
}

namespace pathops {

bool IsSliver(EPath& path)
{
    const IRect r = path.GetBoundRect(false);
    const int64_t width = static_cast<int64_t>(r.right) - r.left, height = static_cast<int64_t>(r.bottom) - r.top;
    if (width > 10 && height > 10)
        return false;
    if (width <= 10 && height <= 10)
        return true;
    const bool straight = std::all_of(path.m_kinds.begin(), path.m_kinds.end(),
                                      [](int32_t kind) { return kind == PathMoveTo || kind == PathLineTo; });
    if (!straight || path.m_kinds.size() != path.m_points.size())
        return true;
    double twice = 0.0;
    const PointList& p = path.m_points;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const IPoint a = p[k], b = p[(k + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // Less than half a unit wide on average along its length.
    return std::fabs(twice) / 2.0 < 0.5 * static_cast<double>(std::max(width, height));
}

} // namespace pathops

std::unique_ptr<EPath> EPath::UnionWith(EPath& other)
{
    if (!RectsOverlap(GetBoundRect(false), other.GetBoundRect(false)))
        return nullptr;
    Operands operands(*this, other, 0.001, 0.0001, true, Operands::Search::CrossingsAndStretches);
    if (operands.Degenerate())
        return nullptr;
    const bool aInsideB = FirstNodeInside(operands.a, other, operands.polygonB);
    const bool bInsideA = FirstNodeInside(operands.b, *this, operands.polygonA);
    if (!operands.crossed) {
        // Outlines that meet along a stretch of edge are one shape.
        if (auto joined = operands.UnionAlongSharedStretches(*this, other))
            return joined;
        // Whichever holds the other is the union, whatever the order of the operands.
        if (aInsideB)
            return CloneOf(other);
        if (bInsideA)
            return CopyOf(*this);
        return nullptr;
    }
    if (operands.crossesWhereTouching) {
        // Outlines that touch cross, once nudged, at places of no meaning: along a stretch of
        // edge that both share, the walk by crossings may keep both sides of it, a slit into
        // the outline. Outlines that share a stretch are joined as they are, split wherever
        // they meet.
        Operands plain(*this, other, 0.001, 0.0001, true, Operands::Search::None);
        if (auto joined = plain.UnionAlongSharedStretches(*this, other))
            return joined;
    }
    PathList pieces = operands.RunsFrom(aInsideB, bInsideA, false, false, 1);
    if (pieces.empty())
        return nullptr;
    auto result = CopyOf(*this);
    WriteOutlines(*result, ChainPieces(std::move(pieces)), 0);
    return result;
}

int32_t EPath::ShiftedCopyPieces(ViewMapping*, int32_t dx, int32_t dy, PathList& pieces, int32_t side)
{
    if (m_closed == 0)
        return 0;
    std::unique_ptr<EPath> shifted(static_cast<EPath*>(Clone().release()));
    const IRect r = shifted->GetBoundRect(false);
    shifted->Move(r.left, r.top, r.left + dx, r.top + dy);
    Operands operands(*this, *shifted, 0.0, 0.001, false);
    if (operands.crossed) {
        const bool aKeepsInside = side == 0;
        for (auto& piece : operands.Runs(*this, *shifted, aKeepsInside, !aKeepsInside, 0, true))
            pieces.push_back(std::move(piece));
    } else {
        pieces.push_back(std::move(shifted));
    }
    return 1;
}

void EPath::SplitIntoSubpaths(PathList& pieces)
{
    m_booleanMark = 0;
    std::unique_ptr<EPath> piece;
    auto finish = [&]() {
        if (!piece)
            return;
        std::unique_ptr<EPath> done = std::move(piece);
        if (done->m_kinds.size() < 2)
            return;
        if (done->TestClosed() != 0) {
            done->m_closed = 1;
        } else {
            const IPoint first = done->m_points.front(), last = done->m_points.back();
            if (PointDistance(first.x, first.y, last.x, last.y) <= ChainTolerance)
                done->ClosePath();
        }
        RecalcKeepingEveryPoint(*done);
        if (!pathops::IsSliver(*done)) {
            done->CopyAttributesFrom(*this);
            pieces.push_back(std::move(done));
        }
    };
    std::size_t p = 0;
    for (int32_t kind : m_kinds) {
        const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
        if (p + count > m_points.size())
            break;
        if (kind == PathMoveTo) {
            finish();
            piece = std::make_unique<EPath>();
            piece->m_closed = 0;
        }
        if (piece && (kind == PathMoveTo || kind == PathLineTo || kind == PathBezier || kind == PathArc)) {
            piece->m_kinds.push_back(kind);
            piece->m_points.insert(piece->m_points.end(), m_points.begin() + static_cast<std::ptrdiff_t>(p),
                                   m_points.begin() + static_cast<std::ptrdiff_t>(p + count));
        }
        p += count;
    }
    finish();
}
