// The last step of the colour overlap: pieces hidden under a piece drawn above them, and pieces
// lying wholly inside another, which the pairwise cutting cannot reach because their outlines
// never cross. Containment is judged on the pieces' outlines in document units, so that the
// result does not depend on the zoom of the view.

#include "document/SDoc.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"

#include "OverlapSupport.h"
#include "elements/EPicture.h"

#include <algorithm>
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

} // namespace

void SDoc::SettleOverlapPieces(std::vector<int32_t>& positions, ElemList& pieces, ViewMapping* view, double width)
{
    (void)view;
    // 1. Hidden pieces.
    for (int ai = static_cast<int>(pieces.size()) - 1; ai >= 0; --ai) {
        auto* a = dynamic_cast<EPath*>(pieces[ai].get());
        if (!a)
            continue;
        bool hidden = false;
        for (int bi = ai - 1; bi >= 0; --bi) {
            auto* b = dynamic_cast<EPath*>(pieces[bi].get());
            if (!b || a->m_points.size() < 3 || b->m_points.size() < 3)
                continue;
            if (positions[bi] < positions[ai]) {
                if (overlap::LiesInside(*b, *a)) {
                    pieces.erase(pieces.begin() + bi);
                    positions.erase(positions.begin() + bi);
                    --ai;
                }
            } else if (overlap::LiesInside(*a, *b)) {
                hidden = true;
            }
        }
        if (hidden) {
            pieces.erase(pieces.begin() + ai);
            positions.erase(positions.begin() + ai);
        }
    }

    // 2. Nested pieces.
    overlap::Scratch scratch(*this, view);
    ElemList unchanged;
    for (auto& piece : pieces)
        unchanged.push_back(piece->Clone());
    ElemList results;
    for (std::size_t ai = 0; ai < pieces.size(); ++ai) {
        const int32_t a = positions[ai];
        std::unique_ptr<EPicture> holder = NewGroup();
        holder->AddChildCopy(*pieces[ai], nullptr);
        bool marked = false;
        for (std::size_t bi = ai + 1; bi < pieces.size(); ++bi) {
            const int32_t b = positions[bi];
            std::unique_ptr<EPath> shapeA = ShapeOf(*pieces[ai]);
            std::unique_ptr<EPath> shapeB = ShapeOf(*pieces[bi]);
            if (!shapeA || !shapeB)
                continue;
            auto* groupA = dynamic_cast<EPicture*>(pieces[ai].get());
            if (b >= a && overlap::LiesInside(*shapeB, *shapeA)) {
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
                        holder->AddChildCopy(*knockOut, nullptr);
                        marked = true;
                    }
                }
            } else if (b < a && overlap::LiesInside(*shapeA, *shapeB)) {
                // The lower piece drawn over the higher one grows by the width ...
                if (width > 0.0) {
                    auto* original = dynamic_cast<EPath*>(unchanged[ai].get());
                    PathList grown = original ? scratch.Contours(*original, width, true, 1) : PathList{};
                    if (!grown.empty()) {
                        EPicture& target = groupA ? *groupA : *holder;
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
            }
        }
        if (marked) {
            holder->Recalc(0);
            results.push_back(holder->Clone());
        } else {
            pieces[ai]->Recalc(0);
            results.push_back(pieces[ai]->Clone());
        }
    }

    // 3. The settled pieces replace the others.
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
