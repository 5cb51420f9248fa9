// The selection tool's tracker drag applied to the selection: corners scale uniformly about
// the dragged corner, edges stretch one axis from the dragged edge, the middle moves.

#include "document/SDoc.h"

#include "document/DocumentStrings.h"
#include "elements/SElem.h"
#include "pathops/SelectionStrings.h"
#include "platform/ui/RectTracker.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

using Hit = plat::ui::RectTracker::Hit;

int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

// The new position of the old coordinate `value` when `from` goes to `to` with the factor.
int32_t MapFrom(int32_t value, int32_t from, int32_t to, double factor)
{
    return to + Trunc((value - from) * factor);
}

} // namespace

void SDoc::ResizeSelectionToTracker(ViewMapping* view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!view)
        return;
    // Edge by edge, so that a rectangle the drag turned inside out mirrors the selection.
    const int32_t newLeft = view->ClientToDocX(left);
    const int32_t newRight = view->ClientToDocX(right);
    const int32_t newTop = view->ClientToDocY(top);       // the upper edge on screen: the larger y
    const int32_t newBottom = view->ClientToDocY(bottom); // the lower edge on screen

    const IRect old = GetSelectionBounds(false, 0, false);
    const int32_t oldLeft = old.left, oldRight = old.right;
    const int32_t oldTop = old.bottom, oldBottom = old.top; // y grows upward
    if (oldRight - oldLeft == 0 || oldTop - oldBottom == 0)
        return;

    double factorX = static_cast<double>(newRight - newLeft) / (oldRight - oldLeft);
    double factorY = static_cast<double>(newTop - newBottom) / (oldTop - oldBottom);
    const int32_t handle = trackerHandle;

    if (handle >= Hit::HitTopLeft && handle <= Hit::HitBottomLeft) {
        // The vertical ratio decides the uniform scale; each axis keeps its own direction. A
        // drag down to no height would store an endless undo factor and delete everything.
        if (factorY == 0.0)
            return;
        const double magnitude = std::fabs(factorY);
        factorX = factorX < 0.0 ? -magnitude : magnitude;
        factorY = factorY < 0.0 ? -magnitude : magnitude;
        if (handle == Hit::HitTopLeft)
            SaveUndoSelection(false, IDS_UNDO_TRANSFORM, true);
        SaveUndoScale(1.0 / factorX, 1.0 / factorY, false, IDS_UNDO_TRANSFORM, true);

        int32_t fromX = oldLeft, toX = newLeft, fromY = oldTop, toY = newTop;
        if (handle == Hit::HitTopRight || handle == Hit::HitBottomRight) {
            fromX = oldRight;
            toX = newRight;
        }
        if (handle == Hit::HitBottomRight || handle == Hit::HitBottomLeft) {
            fromY = oldBottom;
            toY = newBottom;
        }
        for (auto& item : elements) {
            SElem& element = *item;
            if (element.m_deleted || !element.IsSelected())
                continue;
            const IRect b = element.GetBoundRect(false);
            element.ResizeToRect(MapFrom(b.left, fromX, toX, factorX), MapFrom(b.top, fromY, toY, factorY),
                                 MapFrom(b.right, fromX, toX, factorX),
                                 MapFrom(b.bottom, fromY, toY, factorY), factorX, factorY, 1);
        }
    } else if (handle >= Hit::HitTop && handle <= Hit::HitLeft) {
        if (factorX == 0.0 || factorY == 0.0)
            return;
        SaveUndoScale(1.0 / factorX, 1.0 / factorY, false, IDS_UNDO_TRANSFORM, true);
        ElementRefs selected;
        CollectSelectedElements(selected);
        for (SElem* element : selected) {
            element->RebuildSegments();
            IRect b = element->GetBoundRect(false);
            switch (handle) {
            case Hit::HitTop:
                b = {b.left, MapFrom(b.top, oldTop, newTop, factorY), b.right,
                     MapFrom(b.bottom, oldTop, newTop, factorY)};
                break;
            case Hit::HitBottom:
                b = {b.left, MapFrom(b.top, oldBottom, newBottom, factorY), b.right,
                     MapFrom(b.bottom, oldBottom, newBottom, factorY)};
                break;
            case Hit::HitRight:
                b = {MapFrom(b.left, oldRight, newRight, factorX), b.top,
                     MapFrom(b.right, oldRight, newRight, factorX), b.bottom};
                break;
            default: // left
                b = {MapFrom(b.left, oldLeft, newLeft, factorX), b.top,
                     MapFrom(b.right, oldLeft, newLeft, factorX), b.bottom};
                break;
            }
            // A circle cannot stretch one way: an ellipse takes its place.
            SElem* target = element->IsCircle() ? CircleToEllipse(element) : element;
            target->ResizeToRect(b.left, b.top, b.right, b.bottom, factorX, factorY, 0);
        }
    } else if (handle == Hit::HitMiddle) {
        SaveUndoOperation(oldLeft, oldTop, newLeft, newTop, false, IDS_UNDO_POSITION, true);
        const int32_t lowerLeftX = std::min(newLeft, newRight);
        const int32_t lowerLeftY = std::min(newTop, newBottom);
        for (auto& item : elements) {
            SElem& element = *item;
            if (element.m_deleted || !element.IsSelected())
                continue;
            element.Move(oldLeft, oldBottom, lowerLeftX, lowerLeftY);
        }
    }
    SetModified(true);
}
