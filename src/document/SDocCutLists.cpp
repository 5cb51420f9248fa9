// The lists of element clones that cutting, the production sheet and the cutting panel walk
// instead of the user's elements, and the preparation of a cut list.

#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageBox.h"

#include <cstdlib>

namespace {

// A white outline would not show on the production sheet or the simulation: it is drawn
// dashed in black and remembered by this mark.
constexpr int32_t WhitePenMark = -9998;
// Paths whose start lies this close to another's end count as drawn twice.
constexpr int32_t IdenticalEndTolerance = 12;

void AppendOwned(SElem::ElemList& clones, SDoc::ElementList& destination)
{
    for (auto& clone : clones)
        if (clone)
            destination.push_back(std::move(clone));
}

// The colour the element is cut in: a shape without outline is cut along its fill.
plat::gdi::Color CutColour(SElem& element)
{
    return element.IsPenNull() ? element.GetBrushColor() : element.GetPenColor();
}

// The cut preparation of one element that is not a group.
void PrepareLeafPen(SElem& element)
{
    if (element.IsPenNull()) {
        element.SetPenStyle(plat::gdi::pen::Solid, 0);
        element.SetPenColor(element.IsBrushNull() ? 0xFFFFFF : element.GetBrushColor(), 0);
    }
    element.SetPenWidth(1, 0);
}

void ClearFillAndMarkWhite(SElem& element)
{
    element.SetBrushStyle(plat::gdi::brush::Null, 0);
    if (element.GetPenColor() == 0xFFFFFF) {
        element.SetPenStyle(plat::gdi::pen::Dash, 0);
        element.SetPenColor(0, 0);
        element.m_tag2 = WhitePenMark;
    }
}

} // namespace

void SDoc::BuildOutputList(ElementList& source, ElementList& destination, bool selectedOnly)
{
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted)
            continue;
        if (element->IsPicture()) {
            ElemList leaves;
            static_cast<EPicture*>(element)->CloneLeavesForOutput(nullptr, leaves, selectedOnly);
            AppendOwned(leaves, destination);
            continue;
        }
        if (element->IsBitmap())
            continue;
        if (selectedOnly && !element->IsSelected())
            continue;
        std::unique_ptr<SElem> clone = element->Clone();
        if (!clone)
            continue;
        if (selectedOnly)
            clone->Select(true);
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    }
}

void SDoc::BuildCutList(ElementList& list, int32_t contourMargin)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        auto contourPosition = list.end();
        if (contourMargin != 0) {
            const IRect bounds = element->GetBoundRect(false);
            auto contour = std::make_unique<EPath>(bounds.left - contourMargin, bounds.top - contourMargin,
                                                   bounds.right + contourMargin, bounds.bottom + contourMargin, 1);
            contour->m_tag = 1;
            contour->m_undoLevel = 0;
            contour->SetPenColor(element->GetPenColor(), 0);
            contour->SetBrushStyle(plat::gdi::brush::Null, 0);
            // Inserted after the element and stepped over: the rectangle is cut as it is.
            contourPosition = list.insert(std::next(it), std::move(contour));
        }
        if (element->IsPicture())
            static_cast<EPicture*>(element)->PrepareLeavesForCut();
        else
            PrepareLeafPen(*element);
        ClearFillAndMarkWhite(*element);
        if (contourPosition != list.end())
            it = contourPosition;
    }

    int32_t identical = 0;
    for (auto& owned : list) {
        if (owned->m_deleted || !owned->IsPath())
            continue;
        auto* path = static_cast<EPath*>(owned.get());
        if (path->m_points.empty())
            continue;
        for (auto& other : elements) {
            if (other.get() == path || other->m_deleted || !other->IsPath())
                continue;
            auto* otherPath = static_cast<EPath*>(other.get());
            if (otherPath->m_points.empty() || otherPath->GetBoundRect(false) != path->GetBoundRect(false))
                continue;
            const IPoint start = path->m_points.front();
            const IPoint end = otherPath->m_points.back();
            if (std::abs(start.x - end.x) <= IdenticalEndTolerance &&
                std::abs(start.y - end.y) <= IdenticalEndTolerance) {
                ++identical;
                break;
            }
        }
    }
    if (identical != 0)
        plat::ui::ShowMessage(IDS_IDENTICAL_PATHS, plat::ui::Buttons::Ok);
}

void SDoc::BuildOutputListForColor(ElementList& source, ElementList& destination, uint32_t colour)
{
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted)
            continue;
        if (element->IsPicture()) {
            ElemList leaves;
            static_cast<EPicture*>(element)->CollectCutElements(leaves, colour);
            AppendOwned(leaves, destination);
            continue;
        }
        // The user's element is left as it is: a shape without outline is only cut in its
        // fill colour, and its clone keeps the null pen.
        if (CutColour(*element) != colour && !element->IsRegistre())
            continue;
        std::unique_ptr<SElem> clone = element->Clone();
        if (!clone)
            continue;
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    }
}

void SDoc::BuildOutputListForDepth(ElementList& source, ElementList& destination, double depth)
{
    auto takeIfAtDepth = [&destination, depth](SElem& element) {
        if (element.GetEngraveDepth().depth != depth && !element.IsRegistre())
            return;
        std::unique_ptr<SElem> clone = element.Clone();
        if (!clone)
            return;
        // The user's element keeps its own pen, whatever the clone is cut with.
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    };
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted || element->IsBitmap())
            continue;
        if (element->IsPicture()) {
            std::vector<SElem*> leaves;
            static_cast<EPicture*>(element)->ListChildrenFlat(leaves, false);
            for (SElem* leaf : leaves)
                if (!leaf->IsBitmap())
                    takeIfAtDepth(*leaf);
            continue;
        }
        takeIfAtDepth(*element);
    }
}

void SDoc::PrepareProductionSheet()
{
    for (auto& element : elements)
        element->m_productionRect = element->GetBoundRect(false);
}
