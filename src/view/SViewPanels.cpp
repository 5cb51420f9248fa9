// The view's operations that the palette panel and the pen and brush window call to apply
// their settings to the selection.

#include "view/SView.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"

namespace {

// Grows the repainted area so that wide pens, caps and miter points are covered.
constexpr int32_t AttributeRepaintMargin = 100;

bool HasGradient(SElem& element)
{
    auto* shape = dynamic_cast<EShape*>(&element);
    return shape && shape->m_gradientFlag != 0;
}

void AddColours(SElem& element, std::vector<uint32_t>& colours, bool fills, bool pens)
{
    // A picture's colours are those of its palette, which no element here carries yet.
    if (element.IsBitmap())
        return;
    if (fills && !HasGradient(element) && !element.IsBrushNull())
        colours.push_back(element.GetBrushColor());
    if (pens && !element.IsPenNull())
        colours.push_back(element.GetPenColor());
}

// Stamps, changes and repaints the elements that take a line or fill attribute.
template <typename Change>
void ApplyAttribute(SView& view, uint32_t undoLabel, bool withTypedText, bool newLevel, Change change)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    IRect area;
    bool first = true;
    bool changed = false;
    for (auto& element : doc->elements) {
        SElem& item = *element;
        if (item.m_deleted)
            continue;
        bool takesPart = item.IsSelected() && !item.IsLignesCotes() && !item.IsBitmap();
        if (withTypedText && CurrentToolId == tool::Text) {
            const ETextLine* line = item.GetTextLine();
            takesPart = takesPart || (line && line->m_textEditFlag != 0);
        }
        if (!takesPart)
            continue;
        // Each change is one step of undo, and a document so changed asks to be saved.
        if (newLevel || item.m_undoLevel != doc->docUndoLevel || doc->docUndoLevel == 0)
            doc->SaveUndoState(&item, false, undoLabel, newLevel && first);
        first = false;
        changed = true;
        change(item);
        area = UnionRects(area, item.GetBoundRect(true));
    }
    if (!changed)
        return;
    doc->SetModified(true);
    if (area == IRect{})
        return;
    area = NormalizedRect(area.left, area.top, area.right, area.bottom);
    const IRect converted = view.DocRectToClient(area);
    IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
    client = IRect{client.left - AttributeRepaintMargin, client.top - AttributeRepaintMargin,
                   client.right + AttributeRepaintMargin, client.bottom + AttributeRepaintMargin};
    view.InvalidateArea(client, true);
}

} // namespace

void SView::ApplyPendingStyles()
{
    SDoc* doc = GetDocument();
    if (drawingSuspended || cutPanelOpen || !doc)
        return;
    const int32_t levelBefore = doc->docUndoLevel;
    // The first change that finds something to change opens the level; the others join it.
    auto newLevel = [&] { return doc->docUndoLevel == levelBefore; };
    if (pendingBrushColour) {
        pendingBrushColour = false;
        doc->ApplyBrushColour(this, newLevel());
    }
    if (pendingPenColour) {
        pendingPenColour = false;
        doc->ApplyPenColour(this, newLevel());
    }
    if (pendingPenAppearance) {
        pendingPenAppearance = false;
        const IRect area = doc->SetPenAppearance(newLevel());
        if (area != IRect{})
            doc->InvalidateArea(this, area);
    }
    if (pendingBrushStyle) {
        pendingBrushStyle = false;
        const IRect area = doc->ApplyBrushStyle(CurrentSettings().CurrentBrushStyle, newLevel());
        if (area != IRect{})
            doc->InvalidateArea(this, area);
    }
    if (doc->docUndoLevel != levelBefore)
        doc->SetModified(true);
}

void SView::ApplyLineCapToSelection(bool newLevel)
{
    ApplyAttribute(*this, IDS_UNDO_PEN_APPEARANCE, false, newLevel,
                   [](SElem& element) { element.SetLineCap(CurrentLineCap); });
}

void SView::ApplyLineJoinToSelection(bool newLevel)
{
    ApplyAttribute(*this, IDS_UNDO_PEN_APPEARANCE, false, newLevel,
                   [](SElem& element) { element.SetLineJoin(CurrentLineJoin); });
}

void SView::ApplyMiterLimitToSelection(bool newLevel)
{
    ApplyAttribute(*this, IDS_UNDO_PEN_APPEARANCE, false, newLevel,
                   [](SElem& element) { element.SetMiterLimit(CurrentMiterLimit); });
}

void SView::ApplyHatchToSelection(bool newLevel)
{
    ApplyAttribute(*this, IDS_UNDO_BRUSH_STYLE, true, newLevel,
                   [](SElem& element) { element.SetBrushHatch(CurrentSettings().CurrentBrushHatch, 0); });
}

void SView::SetPageColor(uint32_t colour)
{
    if (SDoc* doc = GetDocument())
        doc->pageColour = colour;
    InvalidateArea(GetClientRect(), true);
}

void SView::CollectSelectionColors(std::vector<uint32_t>& colours, bool fills, bool pens)
{
    colours.clear();
    SDoc* doc = GetDocument();
    if (!doc)
        return;
    plat::ui::WaitCursor wait;
    for (auto& element : doc->elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsPicture()) {
            // Groups within groups give the colours of their own members.
            std::vector<SElem*> members;
            static_cast<EPicture&>(*element).ListChildrenFlat(members, false);
            for (SElem* member : members)
                AddColours(*member, colours, fills, pens);
            continue;
        }
        AddColours(*element, colours, fills, pens);
    }
}
