// The shadow window's operations on the selection: shadows made or changed, and shadows
// separated from their sources.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/CShadow.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "view/LongCommand.h"
#include "view/ViewTools.h"

#include <cmath>

namespace {

// Turns the angle, distance and colour of a shadow into changes on the selected elements, and can
// split a shadow away from its source again. Both operations walk the document's element list
// once, save undo states as they go, and then recompute the selection kinds, mark the document
// modified and redraw the tracker. The menu command only starts the shadow tool.
constexpr uint32_t IDS_UNDO_SHADOW = 2628;          // "&Annule   Ombrage\tCtrl+Z"
constexpr uint32_t IDS_UNDO_SEPARATE_SHADOW = 2838; // "&Annule   Séparation de l'ombrage\tCtrl+Z"

} // namespace

void SView::ApplyShadow(double angle, double distance, uint32_t colour)
{
    SDoc* doc = GetDocument();
    if (!doc || !doc->HasSelection())
        return;
    if (CurrentSettings().WireFrameMode) {
        EditSettings().WireFrameMode = false;
        InvalidateAll(true);
    }
    doc->InvalidateTrackedRects(this);
    // The distance arrives in the user's measuring unit and is converted to document units before
    // the trigonometry. With a length of 100 units at 45 degrees, both components are 70.71 and
    // are cut to 70.
    const double length = UnitToInternal(distance, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    const double radians = DegreesToRadians(angle);
    const int32_t dx = TruncateToInt(std::cos(radians) * length);
    const int32_t dy = TruncateToInt(std::sin(radians) * length);
    IRect area;
    // True only until the first state is saved, so that one Undo takes back the change for the
    // whole selection.
    bool first = true;
    for (auto it = doc->elements.begin(); it != doc->elements.end(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsShadow()) {
            auto& shadow = static_cast<CShadow&>(*element);
            // The old bounds join the area before the change and the new ones after it, so the
            // place the shadow leaves is repainted too.
            area = UnionRects(area, shadow.GetBoundRect(false));
            // The state has to be saved before the offset and colour are set, or Undo would
            // restore the new values.
            doc->SaveUndoState(&shadow, false, IDS_UNDO_SHADOW, first);
            first = false;
            shadow.SetOffset(dx, dy);
            shadow.SetShadowColour(colour);
            shadow.Recalc(0);
            area = UnionRects(area, shadow.GetBoundRect(false));
            continue;
        }
        if (!CShadow::IsSupportedSource(*element))
            continue;
        auto shadow = std::make_unique<CShadow>(element, dx, dy, colour);
        shadow->m_doc = doc;
        shadow->Select(true);
        shadow->Recalc(0);
        area = UnionRects(area, shadow->GetBoundRect(false));
        doc->SaveUndoState(element, true, IDS_UNDO_SHADOW, first);
        first = false;
        const auto position = it;
        doc->InsertElementAfter(position, std::move(shadow), false);
        // The new shadow is already selected, so without this step the next turn would take it for
        // an existing shadow and save and change it again.
        ++it; // past the new shadow
    }
    doc->RecomputeSelectionKinds(doc->elements);
    if (area != IRect{})
        doc->InvalidateArea(this, NormalizedRect(area.left, area.top, area.right, area.bottom));
    doc->SetModified(true);
    doc->RefreshSelection(this);
    if (auto dc = CreateClientDC())
        doc->DrawTrackerXor(dc.get());
}

void SView::SeparateShadows()
{
    SDoc* doc = GetDocument();
    if (!doc || !doc->HasSelectedShadow())
        return;
    doc->InvalidateTrackedRects(this);
    bool first = true;
    for (auto it = doc->elements.begin(); it != doc->elements.end(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsSelected() || !element->IsShadow())
            continue;
        auto& shadow = static_cast<CShadow&>(*element);
        if (!shadow.GetSource())
            continue;
        // Cloning comes before the undo state is saved: an element that gives no copy is skipped
        // and leaves `first` true for the next one.
        std::unique_ptr<SElem> source = shadow.GetSource()->Clone();
        if (!source)
            continue;
        doc->SaveUndoState(&shadow, true, IDS_UNDO_SEPARATE_SHADOW, first);
        first = false;
        source->m_doc = doc;
        source->Select(true);
        doc->InvalidateArea(this, shadow.GetBoundRect(false));
        doc->InsertElementBefore(it, std::move(source), false);
        // `it` still points at the shadow: the source went in front of it.
    }
    doc->RecomputeSelectionKinds(doc->elements);
    doc->SetModified(true);
    doc->RefreshSelection(this);
    if (auto dc = CreateClientDC())
        doc->DrawTrackerXor(dc.get());
}

void SView::OnToolsShadow()
{
    SelectTool(tool::Shadow);
    if (ViewTool* tool = ViewTools::Find(tool::Shadow))
        tool->Start(this);
}

void SView::RegisterShadowCommands()
{
    AddCommandOnce(
        cmd::Shadow,
        [this] {
            // The shadow tool starts with its preview of the selection's shadow: a cancel of
            // a long one leaves the tool.
            if (!RunLongCommand(*this, [this] { OnToolsShadow(); }))
                SelectTool(tool::Selection);
        },
        [this](plat::ui::CommandUI& ui) {
            // The command needs a selection, but its check mark follows the current tool alone.
            ui.Enable(m_doc && m_doc->HasSelection());
            ui.SetCheck(CurrentToolId == tool::Shadow ? 1 : 0);
        });
}
