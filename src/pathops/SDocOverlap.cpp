// The colour overlap: shapes of several colours prepared for vinyl laid colour over colour, a
// lower layer running on under the edge of a higher one by the overlap width.

#include "document/SDoc.h"

#include "OverlapSupport.h"
#include "PathCommandStrings.h"
#include "RectGrid.h"
#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "pathops/ContourLimit.h"
#include "pathops/PolygonCrossings.h"
#include "pathops/SpreadWork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace {

// The progress window of the run, shown only over a view.
class OverlapProgress {
public:
    explicit OverlapProgress(ViewMapping* view)
    {
        if (!view)
            return;
        dialog_.emplace(IDS_PROGRESS_CAPTION);
        dialog_->Create(nullptr);
    }
    ~OverlapProgress()
    {
        if (dialog_)
            dialog_->DestroyWindow();
    }
    OverlapProgress(const OverlapProgress&) = delete;
    OverlapProgress& operator=(const OverlapProgress&) = delete;

    void Range(int32_t upper)
    {
        if (dialog_) {
            dialog_->SetRange(0, upper);
            dialog_->SetPos(0);
        }
    }
    void Step()
    {
        if (dialog_)
            dialog_->StepIt();
    }
    bool Cancelled() { return dialog_ && dialog_->CheckCancelButton(); }

private:
    std::optional<ProgressWindow> dialog_;
};

// The reference shape of each drawing position: the first copy made from that element.
std::unordered_map<int32_t, EPath*> ReferencesByPosition(const PathList& references,
                                                         const std::vector<int32_t>& positions)
{
    std::unordered_map<int32_t, EPath*> byPosition;
    for (std::size_t i = 0; i < references.size(); ++i)
        byPosition.emplace(positions[i], references[i].get());
    return byPosition;
}

EPath* ReferenceOf(const std::unordered_map<int32_t, EPath*>& references, int32_t position)
{
    const auto found = references.find(position);
    return found == references.end() ? nullptr : found->second;
}

// The rectangle of a path's points, or nothing when it has other than straight segments (its
// points then need not hold the whole outline).
std::optional<IRect> StraightBounds(const EPath& path)
{
    for (const int32_t kind : path.m_kinds)
        if (kind != PathMoveTo && kind != PathLineTo)
            return std::nullopt;
    if (path.m_points.empty())
        return IRect{1, 1, 0, 0};
    IRect r{path.m_points.front().x, path.m_points.front().y, path.m_points.front().x, path.m_points.front().y};
    for (const IPoint& point : path.m_points) {
        r.left = std::min(r.left, point.x);
        r.right = std::max(r.right, point.x);
        r.top = std::min(r.top, point.y);
        r.bottom = std::max(r.bottom, point.y);
    }
    return r;
}

// The rectangle of every piece, or nothing as StraightBounds.
std::optional<IRect> StraightBounds(const PathList& pieces)
{
    std::optional<IRect> all;
    for (const auto& piece : pieces) {
        const std::optional<IRect> r = StraightBounds(*piece);
        if (!r)
            return std::nullopt;
        if (r->left > r->right)
            continue;
        all = all ? IRect{std::min(all->left, r->left), std::min(all->top, r->top), std::max(all->right, r->right),
                          std::max(all->bottom, r->bottom)}
                  : *r;
    }
    return all ? all : IRect{1, 1, 0, 0};
}

// Whether two rectangles, the first grown by `margin`, are apart: nothing within one of them
// can cross or touch anything within the other. An unknown rectangle meets everything.
bool Apart(const std::optional<IRect>& a, int64_t margin, const std::optional<IRect>& b)
{
    if (!a || !b)
        return false;
    if (a->left > a->right || b->left > b->right)
        return true;
    return int64_t{a->right} + margin < b->left || int64_t{b->right} < int64_t{a->left} - margin ||
           int64_t{a->bottom} + margin < b->top || int64_t{b->bottom} < int64_t{a->top} - margin;
}

// A rectangle grown by `margin` on every side, held within the coordinates' range; nothing
// stays nothing.
std::optional<IRect> Grown(const std::optional<IRect>& r, int64_t margin)
{
    if (!r)
        return std::nullopt;
    const auto held = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return IRect{held(int64_t{r->left} - margin), held(int64_t{r->top} - margin), held(int64_t{r->right} + margin),
                 held(int64_t{r->bottom} + margin)};
}

// Whether joining a path, alone, leaves it as it is and keeps it: a closed path of more than
// one point, live.
bool JoinLeavesAlone(EPath& path)
{
    if (path.m_deleted || path.IsOpenPath() || path.m_points.empty())
        return false;
    return !std::all_of(path.m_points.begin(), path.m_points.end(),
                        [&](const IPoint& point) { return point == path.m_points.front(); });
}

// One place of the walk of pairs: a shape given, or the pieces a cut left of it, in order, with
// their rectangles (known once a piece is made a polyline).
struct OverlapPlace {
    int32_t position = 0;
    std::optional<IRect> referenceBounds;
    PathList pieces;
    std::vector<std::optional<IRect>> bounds;
    // The grown outline of the shape given, made ahead (`grownReady`), while no cut has changed
    // the place (`touched`).
    PathList grownAhead;
    bool grownReady = false;
    // The pieces of the shape given cut under the contour of the shape just after it, made
    // ahead (`cutReady`) when that contour needs no join.
    PathList cutAhead;
    bool cutReady = false;
    // Whether the contour crossed the shape in the cut ahead: one it left whole is given no
    // copy (`cutAhead` stays empty).
    bool cutCrossed = false;
    bool touched = false;
};

} // namespace

int32_t SDoc::OverlapColors(ViewMapping* view)
{
    // 1. The colours of the selection, in the layer order the user gives.
    std::vector<uint32_t> colours;
    CollectColors(colours, 0, true);
    {
        const CommandProgress::Question question;
        if (!DocumentHost::Get().AskColourOrder(colours))
            return 0;
    }

    bool levelOpen = false;
    auto record = [&](SElem* element) {
        SaveUndoState(element, true, IDS_UNDO_OVERLAP, !levelOpen);
        levelOpen = true;
    };
    // A shape is only read (its flat copy is made before it goes) and then taken off the page:
    // its record is its presence, which undo brings back, rather than a copy of it.
    auto recordShape = [&](SElem& element) {
        if (element.IsTemplate()) {
            record(&element);
            return;
        }
        SaveUndoPresence(element, true, IDS_UNDO_OVERLAP, !levelOpen);
        levelOpen = true;
    };

    // The selection's kinds are worked out once, when every shape is recorded, not after each.
    std::optional<SelectionKindsDeferred> kinds(std::in_place, *this);

    // 2. Selected groups give way to their loose content, selected text lines to their outlines.
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsPicture()) {
            auto* group = dynamic_cast<EPicture*>(element);
            if (!group)
                continue;
            ElemList copies;
            group->CloneChildrenFlat(copies, false);
            record(element);
            for (auto& copy : copies) {
                copy->Select(true);
                InsertElementBefore(it, std::move(copy), false);
            }
        } else if (element->IsTextLine()) {
            ETextLine* line = element->GetTextLine();
            if (!line)
                continue;
            record(element);
            std::vector<std::unique_ptr<EPath>> outlines;
            line->ConvertToPaths(view, nullptr, outlines);
            for (auto& outline : outlines) {
                EPath path;
                path.CopyPathData(*outline);
                std::unique_ptr<SElem> copy = path.Clone();
                copy->Select(true);
                InsertElementBefore(it, std::move(copy), false);
            }
        }
    }

    // 3. The shapes, colour by colour, as flat polylines: the shapes of each listed colour are
    // gathered in one walk of the page, in page order.
    OverlapProgress progress(view);
    progress.Range(static_cast<int32_t>(colours.size()));
    PathList shapes;
    std::vector<int32_t> positions;
    bool cancelled = false;
    std::unordered_map<uint32_t, std::vector<std::pair<SElem*, int32_t>>> byColour;
    for (uint32_t colour : colours)
        byColour.try_emplace(colour);
    {
        int32_t number = 0;
        for (auto& owner : elements) {
            ++number;
            SElem* element = owner.get();
            if (element->m_deleted || !element->IsSelected() || element->IsPicture() || element->IsBitmap())
                continue;
            if (!element->IsPath() && !element->IsCircle() && !element->IsEllipse())
                continue;
            // The colour a shape is listed under in the colour dialog: a shape without pen by
            // its fill.
            const auto listed = byColour.find(overlap::ListedColour(*element));
            if (listed != byColour.end())
                listed->second.emplace_back(element, number);
        }
    }
    // The flat copies of the plain paths are made side by side on the processors first, each
    // into its own place; the shapes are then recorded in their order.
    std::unordered_map<const SElem*, std::unique_ptr<EPath>> flatMade;
    {
        std::vector<std::pair<SElem*, std::unique_ptr<EPath>*>> toFlatten;
        for (const auto& [colour, listed] : byColour)
            for (const auto& [element, number] : listed)
                if (typeid(*element) == typeid(EPath)) {
                    const auto [at, added] = flatMade.try_emplace(element);
                    if (added)
                        toFlatten.emplace_back(element, &at->second);
                }
        pathops::RunSpread(toFlatten.size(), [&](std::size_t k, const pathops::StopAsked&) {
            *toFlatten[k].second = toFlatten[k].first->CreatePathCopy(0, 100);
            return true;
        });
    }
    for (uint32_t colour : colours) {
        progress.Step();
        for (const auto& [element, number] : byColour[colour]) {
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            // A colour listed twice finds its shapes recorded already.
            if (element->m_deleted)
                continue;
            const auto made = flatMade.find(element);
            std::unique_ptr<EPath> flat =
                made != flatMade.end() ? std::move(made->second) : element->CreatePathCopy(0, 100);
            if (!flat)
                continue;
            positions.push_back(number);
            recordShape(*element);
            flat->CopyAttributesFrom(*element);
            shapes.push_back(std::move(flat));
        }
        if (cancelled)
            break;
    }
    kinds.reset();

    // 4. The drawing is set aside: the document's list is the scratch list from here on.
    StashElements();
    HideTracker(view);
    bool abandoned = cancelled || shapes.size() < 2;

    // 5. The width; "Annuler" ends the command like a cancel.
    double width = 0.0;
    PathList references;
    // The rectangle of each reference, taken as it is copied.
    std::vector<std::optional<IRect>> copiedBounds;
    std::vector<int32_t> referencePositions = positions;
    if (!abandoned) {
        references.resize(shapes.size());
        copiedBounds.resize(shapes.size());
        pathops::RunSpread(shapes.size(), [&](std::size_t k, const pathops::StopAsked&) {
            references[k] = overlap::CopyOf(*shapes[k]);
            copiedBounds[k] = StraightBounds(*references[k]);
            return true;
        });
        double answer = InternalToUnit(0.5, 1.0, CurrentGeometrySettings().MeasureUnit);
        bool answered = false;
        {
            const CommandProgress::Question question;
            answered = DocumentHost::Get().AskNumber("Overlap", answer);
        }
        if (answered) {
            width = UnitToInternal(answer, 10000.0, CurrentGeometrySettings().MeasureUnit);
            progress.Range(static_cast<int32_t>(shapes.size()));
        } else {
            abandoned = cancelled = true;
        }
    }

    // 6. Every lower shape against every shape after it. A pair whose shapes lie apart (their
    // rectangles, grown by what a contour at the width may reach, do not meet) changes nothing
    // once the lower shape's pieces are joined, and is passed over: each shape is cut and grown
    // only by the shapes near it, which a grid of rectangles finds. The shapes keep their places:
    // a higher shape cut into pieces leaves them in its place, in order, and the grid knows a
    // place by its reference's rectangle and its pieces' rectangles. Each shape after the lower
    // one is made a polyline, as the walk of every pair made it, before it is first looked at.
    overlap::Scratch scratch(*this, view);
    PathList results;
    std::vector<int32_t> resultPositions;
    const auto referenceByPosition = ReferencesByPosition(references, referencePositions);
    // The rectangle of the reference of each position: of the first copy made from it, as
    // ReferencesByPosition takes it.
    std::unordered_map<int32_t, std::optional<IRect>> referenceBounds;
    for (std::size_t k = 0; k < references.size(); ++k)
        referenceBounds.emplace(referencePositions[k], copiedBounds[k]);
    const auto boundsOfReference = [&](int32_t position) -> std::optional<IRect> {
        const auto found = referenceBounds.find(position);
        return found == referenceBounds.end() ? std::nullopt : found->second;
    };
    constexpr int64_t CrossingMargin = 16;
    const int64_t contourMargin = 8 * static_cast<int64_t>(std::ceil(std::fabs(width))) + 64 + CrossingMargin;
    std::vector<OverlapPlace> places;
    if (!abandoned) {
        places.reserve(shapes.size());
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            OverlapPlace& place = places.emplace_back();
            place.position = positions[k];
            place.referenceBounds = boundsOfReference(positions[k]);
            place.pieces.push_back(std::move(shapes[k]));
            place.bounds.emplace_back();
        }
        shapes.clear();
    }
    std::optional<pathops::RectGrid> grid;
    // A piece made a polyline: its rectangle is known, and the grid finds its place by it too.
    const auto makePolyline = [&](std::size_t t, std::size_t m) {
        overlap::MakePolylineKinds(*places[t].pieces[m]);
        places[t].bounds[m] = StraightBounds(*places[t].pieces[m]);
        if (grid)
            grid->Add(t, places[t].bounds[m]);
    };
    // Every shape after the first is made a polyline before the first round, which looks at
    // them all before it cuts any.
    if (!abandoned && !places.empty()) {
        // Side by side on the processors: the grid that makePolyline tells is made after.
        pathops::RunSpread(places.size() - 1, [&](std::size_t k, const pathops::StopAsked&) {
            makePolyline(k + 1, 0);
            return true;
        });
        std::vector<std::optional<IRect>> rects(places.size());
        for (std::size_t t = 1; t < places.size(); ++t)
            rects[t] = places[t].bounds[0];
        grid.emplace(rects);
        // The reference's rectangle tells how near a contour of a higher shape comes.
        if (width != 0.0)
            for (std::size_t t = 1; t < places.size(); ++t)
                grid->Add(t, places[t].referenceBounds);
    }
    // Contours made ahead side by side on the processors, a batch at a time, of those made
    // without a word to the user: the references' of the shapes after some shape of an earlier
    // position (the only ones a lower shape asks for), a copy of them for each pair that asks
    // for them; and the grown outline of each shape whose first pair is with a shape of an
    // earlier position just after it, taken if the shape is still as it was when its round
    // comes.
    std::unordered_map<const EPath*, PathList> contoursAhead;
    if (!abandoned && width >= 0.001) {
        struct Ahead {
            EPath* shape;
            bool grown;
            PathList* into;
        };
        // The shapes that may have a contour ahead, in the order of the jobs (a grown outline
        // with its place); whether each is made without a word is asked side by side on the
        // processors.
        struct Candidate {
            EPath* shape;
            OverlapPlace* grownPlace;
        };
        std::vector<Candidate> candidates;
        std::unordered_set<const EPath*> seen;
        int32_t lowest = std::numeric_limits<int32_t>::max();
        for (std::size_t t = 0; t < places.size(); ++t) {
            OverlapPlace& place = places[t];
            if (lowest < place.position) {
                EPath* reference = ReferenceOf(referenceByPosition, place.position);
                if (reference && seen.insert(reference).second)
                    candidates.push_back({reference, nullptr});
            }
            lowest = std::min(lowest, place.position);
            if (t + 1 < places.size() && places[t + 1].position < place.position)
                candidates.push_back({place.pieces.front().get(), &place});
        }
        std::vector<uint8_t> silent(candidates.size(), 0);
        pathops::RunSpread(candidates.size(), [&](std::size_t k, const pathops::StopAsked&) {
            silent[k] = pathops::ContourSilent(*candidates[k].shape, width) ? 1 : 0;
            return true;
        });
        std::vector<Ahead> jobs;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const auto [shape, grownPlace] = candidates[k];
            if (!silent[k])
                continue;
            if (grownPlace) {
                grownPlace->grownReady = true;
                jobs.push_back({shape, true, &grownPlace->grownAhead});
            } else {
                jobs.push_back({shape, false, &contoursAhead[shape]});
            }
        }
        constexpr std::size_t Batch = 512;
        // The letters of a lettered page repeat: each shape's contour is made once.
        pathops::KnownContours known;
        for (std::size_t from = 0; from < jobs.size(); from += Batch) {
            if (progress.Cancelled()) {
                abandoned = cancelled = true;
                break;
            }
            const std::size_t count = std::min(Batch, jobs.size() - from);
            pathops::RunSpread(count, [&](std::size_t k, const pathops::StopAsked&) {
                const Ahead& job = jobs[from + k];
                if (job.grown) {
                    // The first pair grows a copy of the shape.
                    *job.into = overlap::ShapeContours(*overlap::CopyOf(*job.shape), width, true, &known);
                } else {
                    *job.into = overlap::ShapeContours(*job.shape, width, false, &known);
                }
                return true;
            });
        }
        // The first pair of each shape with a contour ahead just after it, cut ahead in turn.
        std::vector<std::pair<OverlapPlace*, const PathList*>> cuts;
        for (std::size_t t = 0; !abandoned && t + 1 < places.size(); ++t) {
            if (places[t + 1].position <= places[t].position)
                continue;
            const auto ahead = contoursAhead.find(ReferenceOf(referenceByPosition, places[t + 1].position));
            if (ahead != contoursAhead.end() && ahead->second.size() < 2) {
                places[t].cutReady = true;
                cuts.emplace_back(&places[t], &ahead->second);
            }
        }
        for (std::size_t from = 0; !abandoned && from < cuts.size(); from += Batch) {
            if (progress.Cancelled()) {
                abandoned = cancelled = true;
                break;
            }
            const std::size_t count = std::min(Batch, cuts.size() - from);
            pathops::RunSpread(count, [&](std::size_t k, const pathops::StopAsked&) {
                // The shape and the contours are read, not changed, and no other job reads them:
                // they are cut as they are, without the copies the round makes of them.
                auto [place, contours] = cuts[from + k];
                place->cutCrossed = overlap::CutUnder(*place->pieces.front(), *contours, place->cutAhead,
                                                      pathops::CrossingsExpected::Maybe, false);
                return true;
            });
        }
    }
    // The pieces made in the last round (place and piece), still to be made polylines.
    std::vector<std::pair<std::size_t, std::size_t>> madeLastRound;
    // The round of the piece k of place s: the piece against every shape after it, its pieces as
    // they end. `joinedAway`: the round changes nothing but its own place, and its pieces are
    // joined away from the scratch list, so that rounds may run side by side.
    const auto round = [&](std::size_t s, std::size_t k, bool joinedAway, std::vector<std::size_t>& near,
                           std::vector<std::size_t>& found) {
        const auto join = [&](PathList pieces, int32_t tolerance) {
            return joinedAway ? overlap::JoinApart(std::move(pieces), tolerance, this)
                              : scratch.Join(std::move(pieces), tolerance);
        };
        OverlapPlace& place = places[s];
        EPath& p = *place.pieces[k];
        const int32_t i = place.position;
        const std::optional<IRect> lowerBounds = place.referenceBounds;
        // The round's pieces: the piece itself (`currentIsPiece`) until a pair changes it, cut
        // as it is; copied only for a pair that grows it, or when it ends the round unchanged.
        PathList current;
        bool currentIsPiece = true, givenToDocument = false;
        const auto currentCount = [&] { return currentIsPiece ? std::size_t{1} : current.size(); };
        bool joined = false, firstPair = true;
        std::optional<IRect> currentBounds = StraightBounds(p);
        // The places near the pieces as they are now (`stale` once they change), from `nearAt` on.
        bool stale = true;
        std::size_t nearAt = 0;
        std::size_t t = s, m = k + 1;
        for (;;) {
            if (m >= places[t].pieces.size()) {
                // On to the next place: before the pieces are joined, the very next one;
                // once joined, the next the grid finds near them.
                if (!joined) {
                    ++t;
                } else {
                    if (stale) {
                        grid->Near(Grown(currentBounds, contourMargin), t + 1, places.size(), near);
                        // The places near the lower shape are asked for the higher shapes it cuts
                        // away; rounds side by side meet no lower shape after them, and a higher
                        // one that is not near the pieces is apart from them.
                        if (!joinedAway)
                            grid->Near(Grown(lowerBounds, CrossingMargin), t + 1, places.size(), found);
                        else
                            found.clear();
                        if (!found.empty()) {
                            near.insert(near.end(), found.begin(), found.end());
                            std::sort(near.begin(), near.end());
                            near.erase(std::unique(near.begin(), near.end()), near.end());
                        }
                        nearAt = 0;
                        stale = false;
                    }
                    while (nearAt < near.size() && near[nearAt] <= t)
                        ++nearAt;
                    t = nearAt < near.size() ? near[nearAt++] : places.size();
                }
                m = 0;
                if (t >= places.size())
                    break;
                continue;
            }
            OverlapPlace& other = places[t];
            EPath& q = *other.pieces[m];
            const int32_t j = other.position;
            if (i == j) {
                ++m;
                continue;
            }
            if (joined) {
                const std::optional<IRect>& qBounds = other.bounds[m];
                const bool apart =
                    i < j ? (width != 0.0 ? Apart(other.referenceBounds, contourMargin, currentBounds)
                                          : Apart(qBounds, CrossingMargin, currentBounds))
                          : Apart(currentBounds, contourMargin, qBounds) && Apart(lowerBounds, CrossingMargin, qBounds);
                if (apart) {
                    ++m;
                    continue;
                }
            }
            // Once joined, a lower piece whose outlines meet nothing of the higher shape's
            // contours (or, at no width, of the higher piece) keeps its pieces as they are, as a
            // pair apart does. A lone piece that meets the lone outline it is cut under is known
            // to: the cut does not ask again.
            bool meets = false;
            if (joined && i < j) {
                const PathList* contours = nullptr;
                if (width != 0.0) {
                    if (EPath* reference = ReferenceOf(referenceByPosition, j))
                        if (const auto ahead = contoursAhead.find(reference);
                            ahead != contoursAhead.end() && ahead->second.size() < 2)
                            contours = &ahead->second;
                }
                const auto missed = [&](const EPath& outline) {
                    if (currentIsPiece)
                        return pathops::CrossingCopyFindsNothing(p, outline);
                    return std::all_of(current.begin(), current.end(), [&](const std::unique_ptr<EPath>& w) {
                        return pathops::CrossingCopyFindsNothing(*w, outline);
                    });
                };
                const bool untouched =
                    width != 0.0
                        ? contours && std::all_of(contours->begin(), contours->end(),
                                                  [&](const std::unique_ptr<EPath>& c) { return missed(*c); })
                        : missed(q);
                if (untouched) {
                    ++m;
                    continue;
                }
                meets = currentCount() == 1 && (width == 0.0 || contours);
            }
            // The first pair of an untouched shape with the shape just after it was cut ahead.
            const bool cutAhead = firstPair && k == 0 && place.cutReady && !place.touched && t == s + 1 &&
                                  m == 0 && i < j && currentCount() == 1;
            // The first pair of an untouched shape grows the copy of it whose outline was
            // grown ahead.
            PathList* grownAhead = nullptr;
            if (firstPair && k == 0 && place.grownReady && !place.touched && currentCount() == 1) {
                grownAhead = &place.grownAhead;
                place.grownReady = false;
            }
            firstPair = false;
            PathList newPieces;
            // A shape the cut ahead left whole, and that a join leaves as it is, stays itself:
            // the pair joins it as it would join a copy of it.
            bool keptWhole = false;
            if (cutAhead) {
                place.cutReady = false;
                if (place.cutCrossed)
                    newPieces = std::move(place.cutAhead);
                else if (joinedAway && JoinLeavesAlone(p))
                    keptWhole = true;
                else
                    newPieces.push_back(overlap::CopyOf(p));
            } else {
                PathList outlines;
                // The outlines cut under: a lone contour made ahead is read as it is (rounds side
                // by side only read it, put in order before them), several are joined first.
                const PathList* cutBy = &outlines;
                if (i < j && width != 0.0) {
                    if (EPath* reference = ReferenceOf(referenceByPosition, j)) {
                        if (const auto ahead = contoursAhead.find(reference); ahead != contoursAhead.end()) {
                            if (ahead->second.size() < 2) {
                                cutBy = &ahead->second;
                            } else {
                                PathList copies;
                                for (const auto& contour : ahead->second)
                                    copies.push_back(overlap::CopyOf(*contour));
                                outlines = join(std::move(copies), 1);
                            }
                        } else {
                            outlines = scratch.Contours(*reference, width, false, 1);
                        }
                    }
                } else {
                    outlines.push_back(overlap::CopyOf(q));
                }
                const pathops::CrossingsExpected expected =
                    meets ? pathops::CrossingsExpected::Surely : pathops::CrossingsExpected::Maybe;
                if (currentIsPiece && i < j) {
                    overlap::CutUnder(p, *cutBy, newPieces, expected);
                } else {
                    if (currentIsPiece) {
                        current.push_back(overlap::CopyOf(p));
                        currentIsPiece = false;
                    }
                    for (auto& w : current) {
                        if (i < j)
                            overlap::CutUnder(*w, *cutBy, newPieces, expected);
                        else if (width != 0.0)
                            overlap::GrowOver(*w, outlines, width, scratch, *this, view, newPieces,
                                              grownAhead);
                        else
                            newPieces.push_back(overlap::CopyOf(*w));
                    }
                }
            }

            if (j < i) {
                // The higher shape loses what the lower one, drawn over it, covers.
                EPath* over = ReferenceOf(referenceByPosition, i);
                PathList cut = over ? overlap::CutAway(q, *over, scratch) : PathList{};
                other.touched = other.touched || !cut.empty();
                if (cut.size() == 1) {
                    other.pieces[m] = std::move(cut.front());
                    other.bounds[m] = std::nullopt;
                    madeLastRound.emplace_back(t, m);
                } else if (cut.size() > 1) {
                    const std::size_t count = cut.size();
                    const auto at = static_cast<std::ptrdiff_t>(m);
                    other.pieces.erase(other.pieces.begin() + at);
                    other.bounds.erase(other.bounds.begin() + at);
                    other.pieces.insert(other.pieces.begin() + at, std::make_move_iterator(cut.begin()),
                                        std::make_move_iterator(cut.end()));
                    other.bounds.insert(other.bounds.begin() + at, count, std::nullopt);
                    for (std::size_t n = 0; n < count; ++n)
                        madeLastRound.emplace_back(t, m + n);
                    m += count - 1;
                }
            }

            // The pieces are joined once: the joins go on until no end finds a partner, so a
            // second join at the same tolerance would find nothing more.
            if (!newPieces.empty()) {
                current = join(std::move(newPieces), 1000);
                currentIsPiece = false;
                for (auto& piece : current)
                    piece->CopyAttributesFrom(p);
                joined = true;
                currentBounds = StraightBounds(current);
                stale = true;
            } else if (keptWhole) {
                joined = true;
                givenToDocument = true;
                stale = true;
            }
            ++m;
        }
        if (currentIsPiece) {
            current.push_back(overlap::CopyOf(p));
            // As the join gives it a piece it joined.
            if (givenToDocument)
                current.back()->m_doc = this;
        }
        return current;
    };
    // When no shape after a place lies lower than it (the places in their drawing order, as
    // when every colour is listed in the order of the page), no round cuts another place's
    // pieces: each round reads only what the rounds before it leave as it was. The rounds then
    // run side by side, a batch at a time, when each contour they ask for was made ahead.
    bool sideBySide = !abandoned && places.size() > 2 && (width == 0.0 || width >= 0.001);
    for (std::size_t t = 1; sideBySide && t < places.size(); ++t) {
        if (places[t].position <= places[t - 1].position || places[t].pieces.size() != 1)
            sideBySide = false;
        else if (width != 0.0)
            sideBySide = contoursAhead.count(ReferenceOf(referenceByPosition, places[t].position)) != 0;
    }
    if (sideBySide) {
        // The contours and pieces that several rounds copy at once have their state put in
        // order here first: a copy reads it through getters that put it in order.
        const auto inOrder = [](EPath& path) {
            (void)path.GetBoundRect(false);
            (void)path.GetLineCap();
            (void)path.GetLineJoin();
            (void)path.GetMiterLimit();
        };
        for (const auto& [reference, contours] : contoursAhead)
            for (const auto& contour : contours)
                inOrder(*contour);
        for (OverlapPlace& place : places)
            for (const auto& piece : place.pieces)
                inOrder(*piece);
        constexpr std::size_t RoundsInBatch = 256;
        std::vector<PathList> ended(std::min(RoundsInBatch, places.size()));
        for (std::size_t from = 0; from < places.size(); from += RoundsInBatch) {
            const std::size_t count = std::min(RoundsInBatch, places.size() - from);
            for (std::size_t n = 0; n < count; ++n)
                progress.Step();
            if (progress.Cancelled()) {
                abandoned = cancelled = true;
                break;
            }
            pathops::RunSpread(count, [&](std::size_t n, const pathops::StopAsked&) {
                std::vector<std::size_t> nearOfRound, foundOfRound;
                ended[n] = round(from + n, 0, true, nearOfRound, foundOfRound);
                return true;
            });
            for (std::size_t n = 0; n < count; ++n) {
                for (auto& piece : ended[n]) {
                    results.push_back(std::move(piece));
                    resultPositions.push_back(places[from + n].position);
                }
                ended[n].clear();
            }
            // No later round reads the batch's places, their references or their contours (a
            // round reads only the places after its own): they go now, side by side, while the
            // processors still hold them.
            pathops::RunSpread(count, [&](std::size_t n, const pathops::StopAsked&) {
                OverlapPlace& place = places[from + n];
                EPath* reference = ReferenceOf(referenceByPosition, place.position);
                if (const auto ahead = contoursAhead.find(reference); ahead != contoursAhead.end())
                    ahead->second.clear();
                for (PathList* list : {&place.pieces, &place.grownAhead, &place.cutAhead})
                    list->clear();
                if (reference == references[from + n].get())
                    references[from + n].reset();
                return true;
            });
        }
        // The pieces joined away count as changes of the document, as those of the scratch list.
        if (!results.empty())
            SetModified(true);
    }
    std::vector<std::size_t> near, found;
    for (std::size_t s = 0; !sideBySide && !abandoned && s < places.size(); ++s) {
        // The place's own pieces are never cut in its rounds: only another position's are.
        for (std::size_t k = 0; !abandoned && k < places[s].pieces.size(); ++k) {
            progress.Step();
            if (progress.Cancelled()) {
                abandoned = cancelled = true;
                break;
            }
            // A round changes the list only after the place it is at.
            for (const auto& [t, m] : madeLastRound)
                if (t != s || m != k)
                    makePolyline(t, m);
            madeLastRound.clear();
            PathList current = round(s, k, false, near, found);
            for (auto& piece : current) {
                results.push_back(std::move(piece));
                resultPositions.push_back(places[s].position);
            }
        }
    }
    // What the rounds cut and read goes now, side by side on the processors, rather than one
    // by one as the command ends.
    {
        std::vector<PathList*> spent;
        for (OverlapPlace& place : places)
            for (PathList* list : {&place.pieces, &place.grownAhead, &place.cutAhead})
                spent.push_back(list);
        for (auto& [reference, contours] : contoursAhead)
            spent.push_back(&contours);
        // The references go with them, each a job of its own.
        pathops::RunSpread(spent.size() + references.size(), [&](std::size_t k, const pathops::StopAsked&) {
            if (k < spent.size())
                spent[k]->clear();
            else
                references[k - spent.size()].reset();
            return true;
        });
    }
    // 7. Nested and hidden pieces.
    ElemList settled;
    if (!abandoned) {
        for (auto& piece : results)
            settled.push_back(std::move(piece));
        SettleOverlapPieces(resultPositions, settled, view, width);
    }
    scratch.Clear();

    // 8. The drawing comes back, with the pieces on top or as it was.
    RestoreStashedElements(false, {});
    if (abandoned) {
        if (levelOpen)
            RevertLastLevel(view);
    } else {
        // The settled pieces are copies made for the page already (SettleOverlapPieces gives
        // back a copy of each piece, made after its walk): they go onto the page as they are,
        // the plain paths recalculated side by side on the processors, the others here; they
        // are added in their order.
        ElemList copies(settled.size());
        std::vector<std::size_t> plainPaths;
        const auto copyOf = [&](std::size_t k) {
            copies[k] = std::move(settled[k]);
            copies[k]->Select(true);
            copies[k]->Recalc(0);
        };
        for (std::size_t k = 0; k < settled.size(); ++k) {
            if (typeid(*settled[k]) == typeid(EPath))
                plainPaths.push_back(k);
            else
                copyOf(k);
        }
        pathops::RunSpread(plainPaths.size(), [&](std::size_t n, const pathops::StopAsked&) {
            copyOf(plainPaths[n]);
            return true;
        });
        IRect area{};
        for (auto& copy : copies) {
            area = UnionRects(area, copy->GetBoundRect(true));
            AddElement(std::move(copy), false);
        }
        if (view && !(area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0))
            InvalidateArea(view, area);
    }
    RefreshSelection(view);
    return cancelled ? 0 : 1;
}
