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

// Sweeps the cuts, spread over the processors; the bar stepped for each cut done. False when
// the user cancelled.
template <typename Progress> bool SweepAll(std::vector<CutAtOnce>& cuts, Progress& progress)
{
    std::atomic<std::size_t> done{0};
    std::size_t stepped = 0;
    return pathops::RunSpread(
        cuts.size(),
        [&](std::size_t k, const pathops::StopAsked& stop) {
            if (!cuts[k].Sweep(stop))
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

// The progress window of one drop shadow: stepped, then asked for a cancel, at the start of
// every outer round.
class ShadowProgress {
public:
    ShadowProgress(ViewMapping* view, int32_t rounds)
    {
        progress_.SetRange(0, rounds);
        if (view)
            progress_.Create(nullptr);
    }
    ~ShadowProgress() { progress_.DestroyWindow(); }
    bool Cancelled()
    {
        progress_.StepIt();
        return progress_.CheckCancelButton();
    }
    // Asked within a round: the bar not stepped.
    bool Asked() { return progress_.CheckCancelButton(); }
    void Step() { progress_.StepIt(); }

private:
    ProgressWindow progress_{0};
};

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
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        EPath& shadow = *shadowSolids[i];
        const IRect reach = shadow.GetBoundRect(false);
        const std::vector<int> met = solidsFound.Meeting(reach);
        const std::vector<int> holesMet = shadowHolesFound.Meeting(reach);
        if (met.size() + holesMet.size() <= ManyCutters)
            continue;
        CutAtOnce cut(shadow, pathops::Combine::Difference);
        const IRect r = BoundsIndex::Normalized(reach);
        for (const int x : met) {
            EPath& solid = *solids[static_cast<std::size_t>(x)];
            const IRect s = BoundsIndex::Normalized(solid.GetBoundRect(false));
            const bool mayHold = s.left <= r.left && s.right >= r.right && s.top <= r.top && s.bottom >= r.bottom;
            if (mayHold && !shadow.SubtractPath(solid))
                continue;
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
    // piece's bounds leaves it as it is).
    for (std::size_t i = 0; i < shadowSolids.size(); ++i) {
        if (cutOf[i] >= 0) {
            cuts[static_cast<std::size_t>(cutOf[i])].MoveTo(work);
            continue;
        }
        if (progress.Cancelled())
            return 0;
        auto& shadow = shadowSolids[i];
        const IRect reach = shadow->GetBoundRect(false);
        std::vector<int> rounds = solidsFound.Meeting(reach);
        if (rounds.empty() || rounds.front() != 0)
            rounds.insert(rounds.begin(), 0); // the first round punches the holes whatever it cuts
        Pieces pieces(std::move(shadow), 0);
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            EPath& solid = *solids[static_cast<std::size_t>(rounds[r])];
            const int round = static_cast<int>(r) + 1;
            pieces.Cut(solid.GetBoundRect(false), -1, round, [&](EPath& piece, PathList& out) {
                KeepDifference(piece, solid, out);
                return true;
            });
            // The holes that may meet what this round cut: at the first round every hole the
            // shadow's bounds meet, and after that those the source solid's bounds meet. A hole
            // punched before leaves the pieces it punched as they were, or gives again the
            // same piece.
            if (r == 0)
                pieces.MarkRound(round);
            const IRect changed = r == 0 ? reach : solid.GetBoundRect(false);
            for (const int h : shadowHolesFound.Meeting(changed)) {
                EPath& hole = *shadowHoles[static_cast<std::size_t>(h)];
                pieces.Cut(hole.GetBoundRect(false), round, round, [&](EPath& piece, PathList& out) {
                    KeepDifference(piece, hole, out);
                    return true;
                });
            }
        }
        pieces.MoveTo(work, nullptr, true);
    }
    shadowSolids = std::move(work);
    work.clear();

    if (anyShadowHole) {
        // The parts of the shadow that lie in the source holes; a mark per source hole piece
        // tells whether a shadow hole cut it (only those are seen).
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            if (throughCutOf[i] >= 0) {
                cuts[static_cast<std::size_t>(throughCutOf[i])].MoveTo(work);
                continue;
            }
            if (progress.Cancelled())
                return 0;
            auto& shadow = incoming[i];
            for (const int l : holesFound->Meeting(shadow->GetBoundRect(false)))
                if (std::unique_ptr<EPath> common = shadow->IntersectWith(*holes[static_cast<std::size_t>(l)]))
                    Keep(std::move(common), work);
        }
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
        std::vector<char> kept;
        for (std::size_t j = 0; j < holes.size(); ++j) {
            if (progress.Cancelled())
                return 0;
            const IRect reach = holes[j]->GetBoundRect(false);
            Pieces pieces(std::move(holes[j]), marks[j]);
            pieces.MarkCuts();
            for (const int h : shadowHolesFound.Meeting(reach)) {
                EPath& shadowHole = *shadowHoles[static_cast<std::size_t>(h)];
                pieces.Cut(shadowHole.GetBoundRect(false), -1, 0, [&](EPath& piece, PathList& out) {
                    std::unique_ptr<EPath> rest = piece.SubtractPath(shadowHole);
                    if (!rest)
                        return false;
                    Keep(std::move(rest), out);
                    return true;
                });
            }
            pieces.MoveTo(work, &kept, false);
        }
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
    PathList outers = std::move(shadowSolids);
    shadowSolids.clear();
    for (auto& path : solids)
        outers.push_back(CopyOf(*path));
    PathList inners = std::move(shadowHoles);
    shadowHoles.clear();
    for (auto& path : holes)
        inners.push_back(CopyOf(*path));
    return pathops::WeldInGroups(view, outers, inners, shadowSolids, shadowHoles) != 0 ? 1 : 0;
}
