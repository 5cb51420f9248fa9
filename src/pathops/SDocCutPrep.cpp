// Document operations of the cutting preparation commands: drill points along paths,
// clipping masks, removal of small paths and of inner loops, and the inside-to-outside order.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "view/SView.h"

#include <vector>

namespace {

std::vector<EPath*> SelectedLivePaths(SDoc::ElementList& elements)
{
    std::vector<EPath*> paths;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected() && element->IsPath())
            if (auto* path = dynamic_cast<EPath*>(element.get()))
                paths.push_back(path);
    return paths;
}

double AreaOf(EPath& path)
{
    double perimeter = 0.0;
    return path.ComputeArea(perimeter);
}

} // namespace

void SDoc::ConvertPathsToEqualDistancePoints(double distance, int32_t passes, double depth)
{
    bool first = true;
    // Collected first: the drill points are appended to the list being walked.
    for (EPath* path : SelectedLivePaths(elements)) {
        ElemList points;
        path->ConvertToDrillPoints(this, distance, passes, depth, points);
        if (points.empty())
            continue;
        SaveUndoState(path, true, IDS_UNDO_CLOSE, first);
        first = false;
        for (auto& point : points)
            AddElement(std::move(point), false);
    }
    if (!first)
        SetModified(true);
}

void SDoc::CreateClipMask(SView* view)
{
    int32_t count = 0;
    for (auto& element : elements)
        count += !element->m_deleted && element->IsSelected() ? 1 : 0;
    if (count < 2) {
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_TWO, plat::ui::Buttons::Ok);
        return;
    }
    const IRect former = GetSelectionBounds(false, 0, true);
    BringToFront(view);
    GroupSelection(true, view, EPicture::Plain);
    InvalidateArea(view, former);
}

bool SDoc::HasClipMaskSelected()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected() && element->IsPicture())
            if (auto* group = dynamic_cast<EPicture*>(element.get()); group && group->HasClipMaskChild())
                return true;
    return false;
}

void SDoc::DeleteSmallerPaths()
{
    const std::vector<EPath*> selected = SelectedLivePaths(elements);
    if (selected.empty())
        return;
    // The area sums products of coordinates: an equal shape placed elsewhere may come out a
    // rounding error smaller, and must stay.
    const double reference = AreaOf(*selected.front()) * (1.0 - 1e-9);
    bool first = true;
    for (auto& element : elements) {
        if (element->m_deleted || element->IsSelected() || !element->IsPath())
            continue;
        auto* path = dynamic_cast<EPath*>(element.get());
        if (!path || !(AreaOf(*path) < reference))
            continue;
        SaveUndoState(path, true, IDS_UNDO_ERASE, first);
        first = false;
    }
    if (!first)
        SetModified(true);
}

void SDoc::EraseInnerLoops(SView* view)
{
    IRect area = GetSelectionBounds(false, 0, true);
    bool first = true;
    for (EPath* path : SelectedLivePaths(elements)) {
        SaveUndoState(path, false, IDS_UNDO_ERASE, first);
        first = false;
        path->RemoveInnerLoops();
        path->Recalc(0);
        area = UnionRects(area, path->GetBoundRect(true));
    }
    if (first)
        return;
    SetModified(true);
    InvalidateArea(view, area);
}

void SDoc::SortPathsInsideOut(SView* view, int32_t, int32_t, int32_t)
{
    // The live paths keep the places they hold in the list; only their order among those
    // places changes. Each path goes just before the first path already placed that holds it.
    std::vector<ElementList::iterator> places;
    std::vector<std::unique_ptr<SElem>> sorted;
    for (auto it = elements.begin(); it != elements.end(); ++it)
        if (!(*it)->m_deleted && (*it)->IsPath() && dynamic_cast<EPath*>(it->get()))
            places.push_back(it);
    bool changed = false;
    for (std::size_t index = 0; index < places.size(); ++index) {
        auto& path = static_cast<EPath&>(**places[index]);
        std::size_t at = 0;
        while (at < sorted.size() && !path.IsInsidePath(static_cast<EPath&>(*sorted[at])))
            ++at;
        changed = changed || at != sorted.size();
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), std::move(*places[index]));
    }
    for (std::size_t index = 0; index < places.size(); ++index)
        *places[index] = std::move(sorted[index]);
    if (changed)
        SetModified(true);
    if (view)
        view->InvalidateAll();
}
