// Menu commands on the selection and the drawing: rounded corners, start points oriented for
// cutting, the fill order, the real-width rescale, the typed segment and the removal of blank
// text lines.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "document/DocumentStrings.h"
#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "pathops/RoundCornerProfile.h"
#include "pathops/SSort.h"
#include "pathops/SpreadWork.h"
#include "pathops/SelectionStrings.h"
#include "platform/settings/Profile.h"
#include "platform/ui/WaitCursor.h"

#include <vector>

namespace {

// The angle when none is stored (the round-corner window offers 90).
constexpr int32_t DefaultCornerAngle = 5000; // degrees

// A selection narrower than this (display units) gives no ratio to rescale by.
constexpr double SmallestRealWidth = 0.001;

// The fill sort of the document: a fill colour that the sort changes is recorded first, all of
// them in one undo level, so that the recolouring can be taken back.
class DocumentSort : public SSort {
public:
    DocumentSort(SDoc& doc, bool joinOpenLevel) : doc_(doc), first_(!joinOpenLevel) {}
    bool Recoloured() const { return recoloured_; }

protected:
    void BeforeRecolour(SElem& element) override
    {
        recoloured_ = true;
        // An element the joined level already holds (one the command made or changed) comes
        // back to its state before the command with that level: a second record would stop
        // the undo half way.
        if (!first_ && element.m_undoLevel == doc_.docUndoLevel && !element.m_undoList.empty())
            return;
        doc_.SaveUndoState(&element, false, IDS_UNDO_COLOUR, first_);
        first_ = false;
    }

private:
    SDoc& doc_;
    bool first_;
    bool recoloured_ = false;
};

} // namespace

void SDoc::RoundCorners(ViewMapping* view)
{
    IRect area = GetSelectionBounds(false, 0, true);
    const int32_t angle = RoundCornerProfile::ReadAngle(DefaultCornerAngle);
    const double radius =
        UnitToInternal(RoundCornerProfile::ReadRadius(CurrentGeometrySettings().MeasureUnit), DocUnitsPerInch,
                       CurrentGeometrySettings().MeasureUnit);

    plat::ui::WaitCursor wait;
    bool first = true;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsPath())
            continue;
        auto* path = dynamic_cast<EPath*>(&element);
        if (!path || (!path->IsSelected() && path->m_selectedNodes.empty()))
            continue;
        SaveUndoState(path, false, IDS_UNDO_ROUND_CORNERS, first);
        first = false;
        path->RoundCorners(radius, angle, 0);
        area = UnionRects(area, path->GetBoundRect(true));
        SetModified(true);
    }
    if (!first)
        InvalidateArea(view, area);
}

void SDoc::OrientPaths()
{
    // The paths are recorded in page order, a batch at a time, and each batch is turned on as
    // many threads as the process may use (each turn reads and changes its own path only, with
    // the same result as one after the other).
    constexpr std::size_t BatchSize = 1024;
    std::vector<EPath*> batch;
    batch.reserve(BatchSize);
    const auto turnBatch = [&batch] {
        pathops::RunSpread(batch.size(), [&batch](std::size_t i, const pathops::StopAsked&) {
            batch[i]->OrientStartPoint(180.0, true);
            return true;
        });
        batch.clear();
    };
    bool first = true;
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(elements.size());
    for (auto& item : elements) {
        // A cancelled command stops: the paths of the batch are recorded and still unchanged.
        if (CommandProgress::Step(looked++, listed))
            return;
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected() || !element.IsPath())
            continue;
        auto* path = dynamic_cast<EPath*>(&element);
        if (!path)
            continue;
        SaveUndoState(path, false, IDS_UNDO_ORIENT_PATHS, first);
        first = false;
        batch.push_back(path);
        if (batch.size() == BatchSize)
            turnBatch();
    }
    turnBatch();
    // A changed start point changes the cut: the drawing must be saved again.
    if (!first)
        SetModified(true);
}

void SDoc::SortElements(ViewMapping* view, bool joinOpenLevel)
{
    std::vector<SElem*> before;
    for (auto& element : elements)
        before.push_back(element.get());
    DocumentSort sort(*this, joinOpenLevel);
    sort.Sort(elements, pageColour);
    bool changed = sort.Recoloured();
    std::size_t index = 0;
    for (auto& element : elements)
        changed = changed || element.get() != before[index++];
    if (changed)
        SetModified(true);
    if (view)
        view->InvalidateAll();
}

void SDoc::ApplyRealScale(ViewMapping* view)
{
    const IRect bounds = GetSelectionBounds(false, 0, false);
    const double width =
        InternalToUnit(bounds.right - bounds.left, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    RealScaleQuestion dialog;
    dialog.selectionWidth = width;
    if (!DocumentHost::Get().AskRealScale(dialog) || width <= SmallestRealWidth)
        return;
    const double factor = dialog.finalWidth / width;
    if (!(factor > 0.0))
        return;
    HideTracker(view);
    SelectAll();
    RescaleSelection(factor, true);
    RefreshSelection(view);
    if (view)
        view->InvalidateAll();
}

void SDoc::AddSegment(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo};
    path->m_points = {{x1, y1}};
    if (x1 != x2 || y1 != y2) {
        path->m_kinds.push_back(PathLineTo);
        path->m_points.push_back({x2, y2});
    }
    path->m_closed = 0;
    ClearSelection(view);
    path->Select(true);
    path->Recalc(1);
    const IRect area = path->GetBoundRect(true);
    AddElement(std::move(path), true);
    InvalidateArea(view, area);
}

void SDoc::DeleteEmptyTextLines()
{
    for (auto it = elements.begin(); it != elements.end();) {
        auto* line = (*it)->IsTextLine() ? dynamic_cast<ETextLine*>(it->get()) : nullptr;
        if (line && line->IsBlankText() && line->m_redoList.empty())
            it = DeleteElement(line);
        else
            ++it;
    }
}
