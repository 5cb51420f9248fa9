// Moving, scaling, mirroring, rotating and slanting the selection, multiple copies of it, and
// the moves and scales of whole lists. The elements transform themselves; the document picks
// them, takes the frame of the selection and records the undo level.

#include "document/SDoc.h"

#include "elements/CTemplate.h"

#include "document/DocumentStrings.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "geometry/PointTransform.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "settings/StaticInit.h"

#include <numbers>

namespace {

// Curve steps of the path that stands in for a circle or an ellipse.
constexpr int32_t RoundShapeSteps = 100;

bool IsLiveSelected(SElem& element)
{
    return !element.m_deleted && element.IsSelected();
}

// A flat path with the attributes of the circle or ellipse, selected; null when the element
// gives no outline.
std::unique_ptr<EPath> MakeFlatPath(SElem& element)
{
    std::unique_ptr<EPath> outline = element.CreatePathCopy(0, RoundShapeSteps);
    if (!outline)
        return nullptr;
    outline->CopyAttributesFrom(element);
    outline->Select(true);
    std::unique_ptr<EPath> flat = outline->CreateFlatPathCopy(RoundShapeSteps);
    if (flat)
        flat->Select(true);
    return flat;
}

} // namespace

IRect SDoc::SelectionFrame()
{
    return GetSelectionBounds(false, 0, false);
}

// ---- Moving and scaling ---------------------------------------------------------------------------

void SDoc::MoveSelection(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool undo)
{
    if (undo)
        SaveUndoSelection(false, IDS_UNDO_MOVE, true);
    ViewMapping* view = ActiveViewMapping();
    HideTracker(view);
    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->Move(fromX, fromY, toX, toY);
        SetModified(true);
    }
    RefreshSelection(view);
}

void SDoc::ChangeSelectionPosition(ViewMapping* view, int32_t x, int32_t y, bool undo)
{
    const IRect oldArea = GetSelectionBounds(false, 0, true);
    const IRect frame = SelectionFrame();
    plat::ui::WaitCursor wait;
    if (undo)
        SaveUndoSelection(false, IDS_UNDO_POSITION, true);
    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->Move(frame.left, frame.top, x, y);
        SetModified(true);
    }
    InvalidateArea(view, oldArea);
    HideTracker(view);
    RedrawSelection(view);
}

void SDoc::RescaleSelection(double factor, bool undo)
{
    const IRect frame = SelectionFrame();
    if (undo)
        SaveUndoSelection(false, IDS_UNDO_RESCALE, true);
    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->ScaleAbout(frame.left, frame.top, factor, 1);
        SetModified(true);
    }
}

void SDoc::RescaleSelectionAlways(double factor)
{
    RescaleSelection(factor, true);
}

// ---- Mirroring, rotating, slanting ----------------------------------------------------------------

void SDoc::MirrorSelection(int32_t direction, bool undo)
{
    if (direction != 2 && direction != 4 && direction != 6 && direction != 8)
        return;
    const IRect frame = SelectionFrame();
    const int32_t left = frame.left, right = frame.right;
    const int32_t lowest = frame.top, highest = frame.bottom; // y grows upward
    const int32_t width = frame.Width(), height = frame.Height();
    // The axis needs two distinct points even when the selection has no extent along it;
    // otherwise nothing would be mirrored and the selection would only be shifted.
    const int32_t axisEndX = right > left ? right : left + 1;
    const int32_t axisEndY = highest > lowest ? highest : lowest + 1;

    IPoint axisFrom, axisTo, offset;
    switch (direction) {
    case 2: // about the top edge, then back down
        axisFrom = {left, highest};
        axisTo = {axisEndX, highest};
        offset = {0, -height};
        break;
    case 6: // about the bottom edge, then back up
        axisFrom = {left, lowest};
        axisTo = {axisEndX, lowest};
        offset = {0, height};
        break;
    case 4: // about the right edge, then back left
        axisFrom = {right, lowest};
        axisTo = {right, axisEndY};
        offset = {-width, 0};
        break;
    default: // 8: about the left edge, then back right
        axisFrom = {left, lowest};
        axisTo = {left, axisEndY};
        offset = {width, 0};
        break;
    }

    if (undo)
        SaveUndoSelection(false, IDS_UNDO_MIRROR, true);
    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->Mirror(axisFrom.x, axisFrom.y, axisTo.x, axisTo.y, offset.x, offset.y);
        SetModified(true);
    }
}

void SDoc::RotateSelection(int32_t centreX, int32_t centreY, double angle, bool undo)
{
    // The level opens first: it keeps the ellipses as they were, so that undo brings them
    // back in place of the paths that stand in for them.
    if (undo)
        SaveUndoSelection(false, IDS_UNDO_ROTATE, true);
    for (Position it = elements.begin(); it != elements.end(); ++it)
        if (IsLiveSelected(**it) && (*it)->IsEllipse())
            it = undo ? ReplaceByFlatPath(it, true) : FindPosition(EllipseToPath(it->get()));

    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->Rotate(centreX, centreY, angle);
        SetModified(true);
    }
}

void SDoc::SlantSelection(int32_t referenceX, int32_t referenceY, double angle, bool undo)
{
    if (undo)
        SaveUndoSelection(false, IDS_UNDO_SLANT, true);
    for (Position it = elements.begin(); it != elements.end(); ++it) {
        if (!IsLiveSelected(**it))
            continue;
        (*it)->RebuildSegments();
        if (!(*it)->IsCircle() && !(*it)->IsEllipse())
            continue;
        if (undo)
            it = ReplaceByFlatPath(it, true);
        else
            it = FindPosition((*it)->IsCircle() ? CircleToPath(it->get()) : EllipseToPath(it->get()));
    }

    for (auto& element : elements) {
        if (!IsLiveSelected(*element))
            continue;
        element->Slant(referenceX, referenceY, angle, -1, -1);
        SetModified(true);
    }
}

// ---- Multiple copies ------------------------------------------------------------------------------

void SDoc::MakeGridCopies(ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect, int32_t count,
                          int32_t verticalGap, int32_t horizontalGap, int32_t direction)
{
    if (direction != 1 && direction != -1 && direction != 0 && direction != 4 && direction != 2)
        return;
    const IRect frame = SelectionFrame();
    const IPoint start{frame.left, frame.top};
    const int32_t width = frame.Width(), height = frame.Height();
    IPoint corner = start;

    plat::ui::WaitCursor wait;
    ElemList collected;
    for (int32_t i = 0; i < count; ++i) {
        switch (direction) {
        case 1:
            corner.y += verticalGap + height;
            break;
        case -1:
            corner.y -= height + verticalGap;
            break;
        case 0:
            corner.x += horizontalGap + width;
            break;
        case 4:
            corner.x -= horizontalGap + width;
            break;
        default: // 2: columns that start again at the bottom once the page top is reached
            corner.y += verticalGap + height;
            if (pageHeight < corner.y + height) {
                corner.x += horizontalGap + width;
                corner.y = start.y;
            }
            break;
        }
        ElemList copies;
        CloneSelectionResetUndo(copies);
        DeselectList(copies);
        OffsetElements(copies, start.x, start.y, corner.x, corner.y);
        DrawCopiesPreview(nullptr, nullptr, view, dc, updateRect, copies, plat::gdi::rop::CopyPen);
        for (auto& copy : copies)
            collected.push_back(std::move(copy));
    }
    if (collected.empty())
        return;
    InvalidateTrackedRects(view);
    AddElements(std::move(collected), true);
    RefreshSelection(view);
}

void SDoc::MakeRotatedCopies(ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect, int32_t count,
                             int32_t centreX, int32_t centreY, int32_t referenceX, int32_t referenceY,
                             double angleStep, bool rotateCopies)
{
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    double angle = angleStep;

    plat::ui::WaitCursor wait;
    ElemList collected;
    for (int32_t i = 0; i < count; ++i) {
        ElemList copies;
        CloneSelectionResetUndo(copies);
        DeselectList(copies);
        if (rotateCopies) {
            RotateList(copies, centreX, centreY, angle);
        } else {
            // The copies keep their orientation: they follow the reference point round.
            int32_t x = referenceX, y = referenceY;
            RotatePoint(centreX, centreY, referenceX, referenceY, angle, x, y);
            OffsetElements(copies, referenceX, referenceY, x, y);
        }
        DrawCopiesPreview(nullptr, nullptr, view, dc, updateRect, copies, plat::gdi::rop::CopyPen);
        for (auto& copy : copies)
            collected.push_back(std::move(copy));
        angle += angleStep;
        while (angle > fullTurn)
            angle -= fullTurn;
    }
    if (collected.empty())
        return;
    InvalidateTrackedRects(view);
    AddElements(std::move(collected), true);
    RefreshSelection(view);
}

// ---- Whole lists ----------------------------------------------------------------------------------

void SDoc::ScaleAllElements(double factor, int32_t centreX, int32_t centreY, bool includeTemplates)
{
    for (auto& element : elements) {
        if (element->IsTemplate()) {
            // A placeholder scales with its content whatever the template edit mode.
            if (auto* placeholder = dynamic_cast<CTemplate*>(element.get()); placeholder && includeTemplates)
                placeholder->ScaleAboutWithContent(centreX, centreY, factor, 1);
            continue;
        }
        element->ScaleAbout(centreX, centreY, factor, 1);
    }
}

void SDoc::MoveAllElements(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool includeTemplates)
{
    for (auto& element : elements) {
        if (element->IsTemplate()) {
            if (auto* placeholder = dynamic_cast<CTemplate*>(element.get()); placeholder && includeTemplates)
                placeholder->MoveWithContent(fromX, fromY, toX, toY);
            continue;
        }
        element->Move(fromX, fromY, toX, toY);
    }
}

void SDoc::OffsetElements(ElemList& list, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    for (auto& element : list)
        if (element)
            element->Move(fromX, fromY, toX, toY);
    SetModified(true);
}

void SDoc::RotateList(ElemList& list, int32_t centreX, int32_t centreY, double angle)
{
    for (auto& element : list) {
        if (!element || element->m_deleted)
            continue;
        if (element->IsEllipse()) {
            if (std::unique_ptr<EPath> flat = MakeFlatPath(*element)) {
                flat->m_doc = element->m_doc;
                flat->Select(element->IsSelected());
                element = std::move(flat);
            }
        }
        element->Rotate(centreX, centreY, angle);
    }
}

SDoc::Position SDoc::ReplaceByFlatPath(Position position, bool keepForUndo)
{
    std::unique_ptr<EPath> flat = MakeFlatPath(**position);
    if (!flat)
        return position;
    SElem* path = flat.get();
    const Position replacement = Link(std::next(position), std::move(flat), false);
    if (keepForUndo) {
        // The caller's level holds the element as it was: it stays, hidden, for undo to bring
        // back, and the path arrives in that level.
        (*position)->Select(false);
        (*position)->m_deleted = 1;
        RecordArrival(*path, false);
    } else {
        elements.erase(position);
    }
    SetModified(true);
    AddSelectionKind(path);
    return replacement;
}

SElem* SDoc::CircleToPath(SElem* element)
{
    if (!element || !element->IsCircle())
        return element;
    const Position position = FindPosition(element);
    if (position == elements.end())
        return element;
    return ReplaceByFlatPath(position, false)->get();
}

SElem* SDoc::EllipseToPath(SElem* element)
{
    if (!element || !element->IsEllipse())
        return element;
    const Position position = FindPosition(element);
    if (position == elements.end())
        return element;
    return ReplaceByFlatPath(position, false)->get();
}
