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

#include <optional>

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

// The reference shape of a drawing position: the first copy made from that element.
EPath* ReferenceOf(const PathList& references, const std::vector<int32_t>& positions, int32_t position)
{
    for (std::size_t i = 0; i < references.size(); ++i)
        if (positions[i] == position)
            return references[i].get();
    return nullptr;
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

    // 3. The shapes, colour by colour, as flat polylines.
    OverlapProgress progress(view);
    progress.Range(static_cast<int32_t>(colours.size()));
    PathList shapes;
    std::vector<int32_t> positions;
    bool cancelled = false;
    for (uint32_t colour : colours) {
        progress.Step();
        int32_t number = 0;
        for (auto& owner : elements) {
            ++number;
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            SElem* element = owner.get();
            if (element->m_deleted || !element->IsSelected() || element->IsPicture() || element->IsBitmap())
                continue;
            if (!element->IsPath() && !element->IsCircle() && !element->IsEllipse())
                continue;
            // The colour a shape is listed under in the colour dialog: a shape without pen by
            // its fill.
            if (overlap::ListedColour(*element) != colour)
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

    // 6. Every lower shape against every shape after it.
    overlap::Scratch scratch(*this, view);
    PathList results;
    std::vector<int32_t> resultPositions;
    for (std::size_t pi = 0; !abandoned && pi < shapes.size(); ++pi) {
        progress.Step();
        if (progress.Cancelled()) {
            abandoned = cancelled = true;
            break;
        }
        EPath& p = *shapes[pi];
        const int32_t i = positions[pi];
        PathList current;
        current.push_back(overlap::CopyOf(p));
        for (std::size_t qi = pi + 1; qi < shapes.size(); ++qi) {
            EPath& q = *shapes[qi];
            const int32_t j = positions[qi];
            overlap::MakePolylineKinds(q);
            if (i == j)
                continue;
            PathList outlines;
            if (i < j && width != 0.0) {
                if (EPath* reference = ReferenceOf(references, referencePositions, j))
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
                EPath* over = ReferenceOf(references, referencePositions, i);
                PathList cut = over ? overlap::CutAway(q, *over, scratch) : PathList{};
                if (cut.size() == 1) {
                    shapes[qi] = std::move(cut.front());
                } else if (cut.size() > 1) {
                    const std::size_t count = cut.size();
                    shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(qi));
                    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(qi));
                    for (std::size_t k = 0; k < count; ++k) {
                        shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(qi + k),
                                      std::move(cut[k]));
                        positions.insert(positions.begin() + static_cast<std::ptrdiff_t>(qi + k), j);
                    }
                    qi += count - 1;
                }
            }

            if (!newPieces.empty()) {
                current = scratch.Join(std::move(newPieces), 1000);
                for (auto& piece : current)
                    piece->CopyAttributesFrom(p);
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
