// Text laid along a path: the composite of a text line and a path, made from the selection,
// and its layout with the settings of the text-on-path window.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/CSuperPath.h"
#include "elements/CloneAs.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "pathops/TextOnPathLayout.h"

#include <iterator>
#include <memory>

namespace {

// The repaint reaches past the text for the pen and the selection marks.
constexpr int32_t RepaintMargin = 10;

// A circle as a closed path of two arcs from its top, counter-clockwise round its centre.
std::unique_ptr<EPath> CirclePath(const IRect& bounds)
{
    const IRect r = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    const IPoint centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    const int32_t half = (r.bottom - r.top) / 2;
    const IPoint top{centre.x, centre.y + half};
    const IPoint bottom{centre.x, centre.y - half};
    const IPoint counterClockwise{0, 0};
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathArc, PathArc};
    path->m_points = {top, centre, counterClockwise, bottom, centre, counterClockwise, top};
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// A selected copy of the page's new path joins the open undo level; the shape it replaces is
// marked deleted, so that undo brings it back.
EPath* ReplaceByPath(SDoc& doc, SElem& shape, std::unique_ptr<EPath> path)
{
    if (!path)
        return nullptr;
    EPath* added = path.get();
    path->Select(true);
    doc.AddElement(std::move(path), false);
    shape.Deselect();
    shape.m_deleted = 1;
    return added;
}

} // namespace

CSuperPath* SDoc::BuildTextOnPath()
{
    EPath* path = nullptr;
    ETextLine* line = nullptr;
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (element.IsSuperPath()) {
            if (auto* composite = dynamic_cast<CSuperPath*>(&element))
                return composite;
        } else if (element.IsEllipse()) {
            EPath* copy = ReplaceByPath(*this, element, element.CreatePathCopy(0, 100));
            path = copy ? copy : path;
        } else if (element.IsCircle()) {
            path = ReplaceByPath(*this, element, CirclePath(element.GetBoundRect(false)));
        } else if (element.IsPath()) {
            if (!path)
                path = dynamic_cast<EPath*>(&element);
        } else if (element.IsTextLine() && !line) {
            line = element.GetTextLine();
        }
        if (path && line)
            break;
    }
    if (!path || !line)
        return nullptr;

    auto composite = std::make_unique<CSuperPath>();
    composite->m_path = CloneAs<EPath>(*path);
    composite->m_shownText = CloneAs<ETextLine>(*line);
    composite->m_straightText = CloneAs<ETextLine>(*line);
    if (!composite->HasParts())
        return nullptr;
    composite->Recalc(1);
    composite->Select(true);
    CSuperPath* made = composite.get();
    AddElement(std::move(composite), false);
    for (SElem* replaced : {static_cast<SElem*>(path), static_cast<SElem*>(line)}) {
        replaced->Deselect();
        replaced->m_deleted = 1;
    }
    RecomputeSelectionKinds(elements);
    return made;
}

void SDoc::FitTextToPath(ViewMapping* view, plat::gdi::DC* dc, int32_t repaint, int32_t undo, CSuperPath* composite)
{
    if (undo == 1)
        SaveUndoSelection(false, IDS_UNDO_TEXT_ON_PATH, true);
    if (!composite)
        composite = BuildTextOnPath();
    if (!composite || !composite->HasParts())
        return;

    ETextLine& shown = *composite->m_shownText;
    ETextLine& straight = *composite->m_straightText;
    if (TextOnPathSettings window; DocumentHost::Get().TextOnPathWindowSettings(window)) {
        shown.m_flagB = static_cast<uint8_t>(window.placement);
        shown.m_optionM = window.direction;
        shown.m_optionN = window.inside;
        shown.m_valueA = window.shift * DocUnitsPerInch;
        shown.m_valueB = window.distance * DocUnitsPerInch;
    }
    // Every layout starts from the straight text, which carries the settings it is made with.
    straight.m_flagB = shown.m_flagB;
    straight.m_optionM = shown.m_optionM;
    straight.m_optionN = shown.m_optionN;
    straight.m_valueA = shown.m_valueA;
    straight.m_valueB = shown.m_valueB;

    const IRect area = LayOutTextOnPath(*composite, dc, view, 1);
    const bool typing = DocumentHost::Get().CurrentTool() == tool::Text;
    HideTracker(view);
    RefreshSelection(view);
    if (typing)
        HideTextCaret(view, dc);
    if (view && repaint != 0 && area != IRect{}) {
        const IRect converted = view->DocRectToClient(area);
        const IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
        view->InvalidateArea({client.left - RepaintMargin, client.top - RepaintMargin,
                              client.right + RepaintMargin, client.bottom + RepaintMargin},
                             true);
    }
    if (typing)
        ShowTextCaret(view, dc, 0, 0);
}
