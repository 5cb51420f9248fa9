// The colour overlap: shapes of several colours prepared for vinyl laid colour over colour, a
// lower layer running on under the edge of a higher one by the overlap width.

#include "document/SDoc.h"

#include "OverlapSupport.h"
#include "PathCommandStrings.h"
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

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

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
            std::unique_ptr<EPath> flat = element->CreatePathCopy(0, 100);
            if (!flat)
                continue;
            positions.push_back(number);
            record(element);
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
    std::vector<int32_t> referencePositions = positions;
    if (!abandoned) {
        for (auto& shape : shapes)
            references.push_back(overlap::CopyOf(*shape));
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
    // only by the shapes near it. Each shape after the lower one is made a polyline, as the walk
    // of every pair made it, before it is first looked at.
    overlap::Scratch scratch(*this, view);
    PathList results;
    std::vector<int32_t> resultPositions;
    const auto referenceByPosition = ReferencesByPosition(references, referencePositions);
    std::unordered_map<int32_t, std::optional<IRect>> referenceBounds;
    for (const auto& [position, reference] : referenceByPosition)
        referenceBounds.emplace(position, StraightBounds(*reference));
    const auto boundsOfReference = [&](int32_t position) -> std::optional<IRect> {
        const auto found = referenceBounds.find(position);
        return found == referenceBounds.end() ? std::nullopt : found->second;
    };
    constexpr int64_t CrossingMargin = 16;
    const int64_t contourMargin = 8 * static_cast<int64_t>(std::ceil(std::fabs(width))) + 64 + CrossingMargin;
    std::vector<std::optional<IRect>> shapeBounds(shapes.size());
    // The rectangle of each place's reference, beside the shape (a pair looks it up at once).
    std::vector<std::optional<IRect>> slotReferenceBounds;
    for (const int32_t position : positions)
        slotReferenceBounds.push_back(boundsOfReference(position));
    // The places of the shapes made in the last round, still to be made polylines.
    std::vector<std::size_t> madeLastRound;
    for (std::size_t pi = 0; !abandoned && pi < shapes.size(); ++pi) {
        progress.Step();
        if (progress.Cancelled()) {
            abandoned = cancelled = true;
            break;
        }
        if (pi == 0) {
            for (std::size_t qi = 1; qi < shapes.size(); ++qi) {
                overlap::MakePolylineKinds(*shapes[qi]);
                shapeBounds[qi] = StraightBounds(*shapes[qi]);
            }
        } else {
            // Their places: a round changes the list only after the place it is at.
            for (const std::size_t qi : madeLastRound) {
                if (qi <= pi)
                    continue;
                overlap::MakePolylineKinds(*shapes[qi]);
                shapeBounds[qi] = StraightBounds(*shapes[qi]);
            }
        }
        madeLastRound.clear();
        EPath& p = *shapes[pi];
        const int32_t i = positions[pi];
        const std::optional<IRect> lowerBounds = boundsOfReference(i);
        PathList current;
        current.push_back(overlap::CopyOf(p));
        bool joined = false;
        std::optional<IRect> currentBounds = StraightBounds(current);
        for (std::size_t qi = pi + 1; qi < shapes.size(); ++qi) {
            EPath& q = *shapes[qi];
            const int32_t j = positions[qi];
            if (i == j)
                continue;
            if (joined) {
                const bool apart =
                    i < j ? (width != 0.0 ? Apart(slotReferenceBounds[qi], contourMargin, currentBounds)
                                          : Apart(shapeBounds[qi], CrossingMargin, currentBounds))
                          : Apart(currentBounds, contourMargin, shapeBounds[qi]) &&
                                Apart(lowerBounds, CrossingMargin, shapeBounds[qi]);
                if (apart)
                    continue;
            }
            PathList outlines;
            if (i < j && width != 0.0) {
                if (EPath* reference = ReferenceOf(referenceByPosition, j))
                    outlines = scratch.Contours(*reference, width, false, 1);
            } else {
                outlines.push_back(overlap::CopyOf(q));
            }

            PathList newPieces;
            for (auto& w : current) {
                if (i < j)
                    overlap::CutUnder(*w, outlines, newPieces);
                else if (width != 0.0)
                    overlap::GrowOver(*w, outlines, width, scratch, *this, view, newPieces);
                else
                    newPieces.push_back(overlap::CopyOf(*w));
            }
            if (i < j && !newPieces.empty())
                newPieces = scratch.Join(std::move(newPieces), 1000);

            if (j < i) {
                // The higher shape loses what the lower one, drawn over it, covers.
                EPath* over = ReferenceOf(referenceByPosition, i);
                PathList cut = over ? overlap::CutAway(q, *over, scratch) : PathList{};
                if (cut.size() == 1) {
                    shapes[qi] = std::move(cut.front());
                    shapeBounds[qi] = std::nullopt;
                    madeLastRound.push_back(qi);
                } else if (cut.size() > 1) {
                    const std::size_t count = cut.size();
                    const auto at = static_cast<std::ptrdiff_t>(qi);
                    shapes.erase(shapes.begin() + at);
                    positions.erase(positions.begin() + at);
                    shapeBounds.erase(shapeBounds.begin() + at);
                    const std::optional<IRect> referenceBoundsOfJ = slotReferenceBounds[qi];
                    slotReferenceBounds.erase(slotReferenceBounds.begin() + at);
                    for (std::size_t k = 0; k < count; ++k) {
                        madeLastRound.push_back(qi + k);
                        shapes.insert(shapes.begin() + at + static_cast<std::ptrdiff_t>(k), std::move(cut[k]));
                        positions.insert(positions.begin() + at + static_cast<std::ptrdiff_t>(k), j);
                        shapeBounds.insert(shapeBounds.begin() + at + static_cast<std::ptrdiff_t>(k), std::nullopt);
                        slotReferenceBounds.insert(slotReferenceBounds.begin() + at + static_cast<std::ptrdiff_t>(k),
                                                   referenceBoundsOfJ);
                    }
                    qi += count - 1;
                }
            }

            if (!newPieces.empty()) {
                current = scratch.Join(std::move(newPieces), 1000);
                for (auto& piece : current)
                    piece->CopyAttributesFrom(p);
                joined = true;
                currentBounds = StraightBounds(current);
            }
        }
        for (auto& piece : current) {
            results.push_back(std::move(piece));
            resultPositions.push_back(i);
        }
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
        IRect area{};
        for (auto& piece : settled) {
            std::unique_ptr<SElem> copy = piece->Clone();
            copy->Select(true);
            copy->Recalc(0);
            area = UnionRects(area, copy->GetBoundRect(true));
            AddElement(std::move(copy), false);
        }
        if (view && !(area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0))
            InvalidateArea(view, area);
    }
    RefreshSelection(view);
    return cancelled ? 0 : 1;
}
