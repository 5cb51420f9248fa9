// The last step of the colour overlap: pieces hidden under a piece drawn above them, and pieces
// lying wholly inside another, which the pairwise cutting cannot reach because their outlines
// never cross. Containment is judged on the pieces' outlines in document units, so that the
// result does not depend on the zoom of the view.

#include "document/SDoc.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"

#include "OverlapSupport.h"
#include "RectGrid.h"
#include "elements/EPicture.h"
#include "pathops/SpreadWork.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <vector>

#include <algorithm>
#include <optional>
#include <vector>
#include <cmath>

namespace {

// The outline a piece is judged by: the path itself, or a group's first leaf.
std::unique_ptr<EPath> ShapeOf(SElem& piece)
{
    if (auto* path = dynamic_cast<EPath*>(&piece))
        return overlap::CopyOf(*path);
    if (auto* group = dynamic_cast<EPicture*>(&piece)) {
        SElem::ElemList leaves;
        group->CloneChildrenFlat(leaves, false);
        for (auto& leaf : leaves)
            if (auto* path = dynamic_cast<EPath*>(leaf.get()))
                return overlap::CopyOf(*path);
    }
    return nullptr;
}

// A closed knock-out outline: filled with the page colour, outlined in the given colour.
void MakeKnockOut(EPath& path, uint32_t fill, uint32_t pen)
{
    if (path.m_closed == 0 && !path.m_points.empty()) {
        if (path.m_points.back() != path.m_points.front()) {
            path.m_kinds.push_back(PathLineTo);
            path.m_points.push_back(path.m_points.front());
        }
        path.m_closed = 1;
    }
    path.SetBrushColor(fill, 0);
    path.SetPenColor(pen, 0);
    path.SetPenStyle(0, 0);
}

std::unique_ptr<EPicture> NewGroup()
{
    return std::make_unique<EPicture>(EPicture::EvenOdd);
}

// The rectangle of a path's points (containment is judged on the points alone); nothing for an
// empty path or none.
std::optional<IRect> PointBounds(const EPath* path)
{
    if (!path || path->m_points.empty())
        return std::nullopt;
    IRect r{path->m_points.front().x, path->m_points.front().y, path->m_points.front().x, path->m_points.front().y};
    for (const IPoint& point : path->m_points) {
        r.left = std::min(r.left, point.x);
        r.right = std::max(r.right, point.x);
        r.top = std::min(r.top, point.y);
        r.bottom = std::max(r.bottom, point.y);
    }
    return r;
}

// Whether the points of `inner` may lie within the outline of `outer`'s points: only when they lie
// within its rectangle. Unknown rectangles may.
bool MayLieInside(const std::optional<IRect>& inner, const std::optional<IRect>& outer)
{
    if (!inner || !outer)
        return true;
    return inner->left >= outer->left && inner->right <= outer->right && inner->top >= outer->top &&
           inner->bottom <= outer->bottom;
}


} // namespace

void SDoc::SettleOverlapPieces(std::vector<int32_t>& positions, ElemList& pieces, ViewMapping* view, double width)
{
    (void)view;
    // 1. Hidden pieces. Each piece's path and the rectangle of its points are taken once: a pair
    // where neither rectangle holds the other is no containment either way.
    std::vector<EPath*> paths(pieces.size());
    std::vector<std::optional<IRect>> bounds(pieces.size());
    // Whether the piece is a path of three points or more: only such pieces are compared.
    std::vector<uint8_t> compared(pieces.size());
    pathops::RunSpread(pieces.size(), [&](std::size_t k, const pathops::StopAsked&) {
        paths[k] = dynamic_cast<EPath*>(pieces[k].get());
        bounds[k] = PointBounds(paths[k]);
        compared[k] = paths[k] && paths[k]->m_points.size() >= 3 ? 1 : 0;
        return true;
    });
    // Each piece, from the top down, against the pieces below it that are near it; the pieces
    // dropped leave the list at the end.
    std::vector<uint8_t> dropped(pieces.size(), 0);
    std::vector<std::size_t> near;
    {
        const pathops::RectGrid grid(bounds);
        // The pairs whose rectangles allow a containment, each piece's with the pieces below it
        // (the nearest last), and whether the one lies inside the other: the answers depend on
        // the two outlines alone, and are worked out side by side on the processors, those
        // inside a piece with its polygon made once.
        struct Pair {
            std::size_t below;
            bool aboveHolds; // the piece below lies under a higher one, which may hold it
            bool inside = false;
        };
        std::vector<std::vector<Pair>> pairs(pieces.size());
        // The grid is only read: the pairs are found side by side on the processors too.
        pathops::RunSpread(pieces.size(), [&](std::size_t ai, const pathops::StopAsked&) {
            if (!paths[ai] || !compared[ai])
                return true;
            std::vector<std::size_t> below;
            grid.Near(bounds[ai], 0, ai, below);
            for (const std::size_t bi : below) {
                if (!compared[bi])
                    continue;
                const bool aboveHolds = positions[bi] < positions[ai];
                if (aboveHolds ? MayLieInside(bounds[bi], bounds[ai]) : MayLieInside(bounds[ai], bounds[bi]))
                    pairs[ai].push_back({bi, aboveHolds});
            }
            return true;
        });
        // Each question is put to the outline that may hold the other (the higher piece's, or
        // the lower one's when the higher piece may lie inside it), and each outline answers
        // all of its questions with its polygon made once: a large piece below many small ones
        // would otherwise make its polygon for each of them.
        struct Question {
            uint32_t above;
            uint32_t pair;
        };
        std::vector<uint32_t> firstQuestion(pieces.size() + 1, 0);
        for (std::size_t ai = 0; ai < pieces.size(); ++ai)
            for (const Pair& pair : pairs[ai])
                ++firstQuestion[(pair.aboveHolds ? ai : pair.below) + 1];
        for (std::size_t k = 1; k < firstQuestion.size(); ++k)
            firstQuestion[k] += firstQuestion[k - 1];
        std::vector<Question> questions(firstQuestion.back());
        {
            std::vector<uint32_t> next(firstQuestion.begin(), firstQuestion.end() - 1);
            for (std::size_t ai = 0; ai < pieces.size(); ++ai)
                for (std::size_t k = 0; k < pairs[ai].size(); ++k) {
                    const Pair& pair = pairs[ai][k];
                    questions[next[pair.aboveHolds ? ai : pair.below]++] = {static_cast<uint32_t>(ai),
                                                                            static_cast<uint32_t>(k)};
                }
        }
        pathops::RunSpread(pieces.size(), [&](std::size_t holder, const pathops::StopAsked&) {
            if (firstQuestion[holder] == firstQuestion[holder + 1])
                return true;
            overlap::OutlineHolder outline(*paths[holder]);
            for (uint32_t q = firstQuestion[holder]; q < firstQuestion[holder + 1]; ++q) {
                Pair& pair = pairs[questions[q].above][questions[q].pair];
                pair.inside = outline.Holds(*paths[pair.aboveHolds ? pair.below : questions[q].above]);
            }
            return true;
        });
        for (std::size_t ai = pieces.size(); ai-- > 0;) {
            EPath* a = paths[ai];
            if (!a || dropped[ai] || !compared[ai])
                continue;
            bool hidden = false;
            for (std::size_t k = pairs[ai].size(); k-- > 0;) {
                const Pair& pair = pairs[ai][k];
                if (dropped[pair.below] || !pair.inside)
                    continue;
                if (pair.aboveHolds)
                    dropped[pair.below] = 1;
                else
                    hidden = true;
            }
            if (hidden)
                dropped[ai] = 1;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!dropped[i]) {
                pieces[kept] = std::move(pieces[i]);
                positions[kept] = positions[i];
                bounds[kept] = bounds[i];
                ++kept;
            }
        pieces.resize(kept);
        positions.resize(kept);
        bounds.resize(kept);
    }

    // 2. Nested pieces.
    overlap::Scratch scratch(*this, view);
    // The pieces as they are now, each copied before the walk first changes it or asks for it
    // (few are ever nested).
    ElemList unchanged(pieces.size());
    const auto keepUnchanged = [&](std::size_t k) {
        if (!unchanged[k])
            unchanged[k] = pieces[k]->Clone();
    };
    ElemList results;
    // The rectangle of each piece's outline, taken again when a piece changes: a path's own
    // points, or those of the outline a group is judged by.
    std::vector<std::optional<IRect>> shapeBounds;
    const auto shapeBoundsOf = [](SElem& piece) {
        if (auto* path = dynamic_cast<EPath*>(&piece))
            return PointBounds(path);
        return PointBounds(ShapeOf(piece).get());
    };
    // A path's are those taken of its points above.
    shapeBounds.reserve(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k)
        shapeBounds.push_back(dynamic_cast<EPath*>(pieces[k].get()) ? bounds[k] : shapeBoundsOf(*pieces[k]));
    pathops::RectGrid grid(shapeBounds);
    // The piece at `bi`, above the one at `ai`, against it: the one that lies inside the other
    // gets its knock-out (and the lower one drawn over the higher one grows by the width).
    // The group that takes a lone piece's knock-outs, made with the piece at the first of them.
    const auto holderOf = [&](std::size_t ai, std::unique_ptr<EPicture>& holder) -> EPicture& {
        if (!holder) {
            holder = NewGroup();
            holder->AddChildCopy(*pieces[ai], nullptr);
        }
        return *holder;
    };
    // The outline of the lower piece as the pieces above it are asked against it: taken, and its
    // polygon made, once for them all, until a containment changes the piece.
    struct LowerOutline {
        bool taken = false;
        std::unique_ptr<EPath> shape;
        std::unique_ptr<overlap::OutlineHolder> holder;
    };
    const auto nest = [&](std::size_t ai, std::size_t bi, std::unique_ptr<EPicture>& holder, bool& marked,
                          LowerOutline& lower) {
        const int32_t a = positions[ai];
        const int32_t b = positions[bi];
        // Only a piece whose rectangle the other's holds can lie inside it.
        if (b >= a ? !MayLieInside(shapeBounds[bi], shapeBounds[ai]) : !MayLieInside(shapeBounds[ai], shapeBounds[bi]))
            return;
        if (!lower.taken) {
            lower.shape = ShapeOf(*pieces[ai]);
            lower.taken = true;
        }
        EPath* shapeA = lower.shape.get();
        std::unique_ptr<EPath> shapeB = ShapeOf(*pieces[bi]);
        if (!shapeA || !shapeB)
            return;
        auto* groupA = dynamic_cast<EPicture*>(pieces[ai].get());
        const auto holdsB = [&] {
            if (!lower.holder)
                lower.holder = std::make_unique<overlap::OutlineHolder>(*shapeA);
            return lower.holder->Holds(*shapeB);
        };
        // A containment changes the pieces: the lower outline is taken again for the next pair.
        const auto retake = [&lower] {
            lower.holder.reset();
            lower.shape.reset();
            lower.taken = false;
        };
        if (b >= a && holdsB()) {
            keepUnchanged(ai);
            keepUnchanged(bi);
            // The higher piece knocks its inner contour out of the lower one.
            PathList knockOuts;
            if (width > 0.0)
                knockOuts = scratch.Contours(*shapeB, width, false, 1);
            else
                knockOuts.push_back(overlap::CopyOf(*shapeB));
            for (auto& knockOut : knockOuts) {
                MakeKnockOut(*knockOut, pageColour, shapeA->GetBrushColor());
                if (groupA) {
                    groupA->AddChildCopy(*knockOut, nullptr);
                } else {
                    holderOf(ai, holder).AddChildCopy(*knockOut, nullptr);
                    marked = true;
                }
            }
            if (groupA)
                shapeBounds[ai] = shapeBoundsOf(*pieces[ai]);
            retake();
        } else if (b < a && overlap::LiesInside(*shapeA, *shapeB)) {
            keepUnchanged(ai);
            keepUnchanged(bi);
            // The lower piece drawn over the higher one grows by the width ...
            if (width > 0.0) {
                auto* original = dynamic_cast<EPath*>(unchanged[ai].get());
                PathList grown = original ? scratch.Contours(*original, width, true, 1) : PathList{};
                if (!grown.empty()) {
                    EPicture& target = groupA ? *groupA : holderOf(ai, holder);
                    ElemList children = target.RemoveChildren(false);
                    if (!children.empty())
                        children.erase(children.begin());
                    for (auto& outline : grown) {
                        MakeKnockOut(*outline, original->GetBrushColor(), original->GetPenColor());
                        target.AddChildCopy(*outline, nullptr);
                    }
                    for (auto& child : children)
                        target.AddChildCopy(*child, nullptr);
                    marked = marked || !groupA;
                }
            }
            // ... and the higher piece gets a knock-out of its exact shape.
            std::unique_ptr<EPath> knockOut = overlap::CopyOf(*shapeA);
            MakeKnockOut(*knockOut, pageColour, shapeB->GetBrushColor());
            if (auto* groupB = dynamic_cast<EPicture*>(pieces[bi].get())) {
                groupB->AddChildCopy(*knockOut, nullptr);
                groupB->Recalc(0);
            } else {
                std::unique_ptr<EPicture> replacement = NewGroup();
                replacement->AddChildCopy(*pieces[bi], nullptr);
                replacement->AddChildCopy(*knockOut, nullptr);
                replacement->Recalc(0);
                pieces[bi] = std::move(replacement);
            }
            shapeBounds[ai] = shapeBoundsOf(*pieces[ai]);
            shapeBounds[bi] = shapeBoundsOf(*pieces[bi]);
            retake();
        }
    };
    // The group that takes each piece's knock-outs, when one was made.
    std::vector<std::unique_ptr<EPicture>> holders(pieces.size());
    for (std::size_t ai = 0; ai < pieces.size(); ++ai) {
        std::unique_ptr<EPicture> holder;
        bool marked = false;
        LowerOutline lower;
        // The pieces above it near it, asked again from the next one on when its rectangle
        // changes; a piece whose rectangle changes is found by its new one too.
        std::optional<IRect> asked = shapeBounds[ai];
        grid.Near(asked, ai + 1, pieces.size(), near);
        for (std::size_t k = 0; k < near.size(); ++k) {
            const std::size_t bi = near[k];
            const std::optional<IRect> before = shapeBounds[bi];
            nest(ai, bi, holder, marked, lower);
            if (shapeBounds[bi] != before)
                grid.Add(bi, shapeBounds[bi]);
            if (shapeBounds[ai] != asked) {
                asked = shapeBounds[ai];
                grid.Near(asked, bi + 1, pieces.size(), near);
                k = static_cast<std::size_t>(-1);
            }
        }
        if (marked)
            holders[ai] = std::move(holder);
    }
    // A piece is settled once the walk has passed it (later pieces change only those after
    // them): the settled copies are made after the walk, the plain paths side by side on the
    // processors, the groups here.
    results.resize(pieces.size());
    std::vector<std::size_t> plainPaths;
    for (std::size_t ai = 0; ai < pieces.size(); ++ai) {
        if (holders[ai]) {
            holders[ai]->Recalc(0);
            results[ai] = holders[ai]->Clone();
        } else if (typeid(*pieces[ai]) == typeid(EPath)) {
            plainPaths.push_back(ai);
        } else {
            pieces[ai]->Recalc(0);
            results[ai] = pieces[ai]->Clone();
        }
    }
    pathops::RunSpread(plainPaths.size(), [&](std::size_t k, const pathops::StopAsked&) {
        std::unique_ptr<SElem>& piece = pieces[plainPaths[k]];
        piece->Recalc(0);
        results[plainPaths[k]] = piece->Clone();
        // The piece goes here, side by side, rather than with the others one by one.
        piece.reset();
        return true;
    });

    // 3. The settled pieces replace the others: each a copy made after the walk, which the
    // overlap puts on the page as it is.
    if (!results.empty())
        pieces = std::move(results);
}

void SDoc::ChainNearestOpenPaths(ViewMapping* view, int32_t tolerance, ElemList& list)
{
    (void)view;
    auto distance = [](IPoint a, IPoint b) {
        return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
    };
    auto openPath = [](SElem* element) -> EPath* {
        if (!element || element->m_deleted || !element->IsOpenPath())
            return nullptr;
        auto* path = dynamic_cast<EPath*>(element);
        return path && !path->m_points.empty() ? path : nullptr;
    };
    auto close = [](EPath& path) {
        if (path.m_points.size() > 2 && path.m_points.back() != path.m_points.front()) {
            path.m_points.push_back(path.m_points.front());
            path.m_kinds.push_back(PathLineTo);
        }
        if (path.m_points.size() > 2)
            path.m_closed = 1;
    };
    for (std::size_t pi = 0; pi + 1 < list.size(); ++pi) {
        EPath* p = openPath(list[pi].get());
        if (!p)
            continue;
        if (distance(p->m_points.back(), p->m_points.front()) <= tolerance) {
            close(*p);
            continue;
        }
        while (p->m_closed == 0) {
            double limit = distance(p->m_points.back(), p->m_points.front());
            std::size_t best = 0;
            bool reversed = false;
            for (std::size_t qi = pi + 1; qi < list.size(); ++qi) {
                EPath* q = openPath(list[qi].get());
                if (!q)
                    continue;
                const double d1 = distance(p->m_points.back(), q->m_points.front());
                const double d2 = distance(p->m_points.back(), q->m_points.back());
                if (d1 <= limit || d2 <= limit) {
                    limit = std::min(d1, d2);
                    best = qi;
                    reversed = d1 > d2;
                }
            }
            if (best == 0) {
                close(*p);
                break;
            }
            auto* q = static_cast<EPath*>(list[best].get());
            if (reversed)
                p->m_points.insert(p->m_points.end(), q->m_points.rbegin(), q->m_points.rend());
            else
                p->m_points.insert(p->m_points.end(), q->m_points.begin(), q->m_points.end());
            overlap::MakePolylineKinds(*p);
            p->Recalc(0);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
            if (pi + 1 >= list.size()) {
                close(*p);
                return;
            }
        }
    }
}
