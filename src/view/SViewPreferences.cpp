// The preference commands of the view (the sheet on one of its pages, with its effect on the
// page), memory recovery, the reference-point overlay, the print permission of the selection,
// path simplification and the measurement report of the selection.

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/system/DefaultPrinter.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The preference commands and the page each opens the sheet on.
struct PreferenceCommand {
    int id;
    int page;
};
constexpr PreferenceCommand PreferenceCommands[] = {
    {cmd::Preferences, ViewWindowHost::PreferenceDocumentPage},
    {cmd::GridSetup, ViewWindowHost::PreferenceDocumentPage},
    {cmd::UnitSetup, ViewWindowHost::PreferenceUnitPage},
    {cmd::SnapSetup, ViewWindowHost::PreferenceSnapPage},
};

double ShownLength(double value)
{
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return value;
}

} // namespace

void SView::OnPreferences(int startPage)
{
    SDoc* doc = GetDocument();
    if (!doc)
        return;
    const int unitBefore = CurrentGeometrySettings().MeasureUnit;
    ViewWindowHost::PageSettings page{ToDisplayUnits(doc->pageWidth), ToDisplayUnits(doc->pageHeight),
                                      paperColour, doc->pageFormat};
    if (!ViewWindowHost::Get().AskPreferences(startPage, page))
        return;
    paperColour = page.colour;
    SetPageColor(paperColour);
    // Rounded: a size only converted out and back must come back whole, not one unit short.
    doc->pageHeight = static_cast<int32_t>(std::lround(FromDisplayUnits(ShownLength(page.height))));
    doc->pageWidth = static_cast<int32_t>(std::lround(FromDisplayUnits(ShownLength(page.width))));
    doc->pageFormat = page.format;
    if (CurrentGeometrySettings().MeasureUnit != unitBefore)
        ViewWindowHost::Get().DrawRulerTicks(*this);
    // Each side through the printer's resolution along it; without a printer the typed page
    // stays.
    if (CurrentSettings().usePrinterPage)
        if (const auto printerSheet = SDoc::DefaultPrinterSheet()) {
            doc->pageWidth = printerSheet->x;
            doc->pageHeight = printerSheet->y;
            doc->pageFormat = 0;
        }
}

void SView::OnRecoverMemory()
{
    FreeZoomHistory();
    SDoc* doc = GetDocument();
    if (!doc)
        return;
    if (!doc->referencePoints.empty() && showReferencePoints) {
        auto dc = CreateClientDC();
        doc->DrawReferencePoints(this, dc.get(), plat::gdi::rop::NotXorPen);
    }
    doc->ClearUndoHistory();
    std::fflush(nullptr);
}

void SView::OnShowReferencePoints()
{
    showReferencePoints = !showReferencePoints;
    if (SDoc* doc = GetDocument()) {
        auto dc = CreateClientDC();
        doc->DrawReferencePoints(this, dc.get(),
                                 showReferencePoints ? plat::gdi::rop::CopyPen : plat::gdi::rop::NotXorPen);
    }
}

void SView::OnTogglePrintable()
{
    SDoc* doc = GetDocument();
    if (!doc)
        return;
    IRect area{0, 0, 0, 0};
    bool changed = false;
    for (const auto& element : doc->elements) {
        if (element->m_deleted != 0 || element->m_selected == 0)
            continue;
        IRect bounds = element->GetBoundRect(true);
        bounds = {std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom),
                  std::max(bounds.left, bounds.right), std::max(bounds.top, bounds.bottom)};
        area = changed ? IRect{std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                               std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)}
                       : bounds;
        element->SetPrintable(!element->IsPrintable());
        changed = true;
    }
    if (!changed)
        return;
    // What prints is part of the document: it must be saved like any other change.
    doc->SetModified(true);
    if (area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0)
        return;
    doc->InvalidateArea(this, area);
}

void SView::RegisterPreferenceCommands()
{
    for (const PreferenceCommand& command : PreferenceCommands) {
        const int page = command.page;
        On(command.id, [this, page] { OnPreferences(page); });
        OnUpdate(command.id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    }
    On(cmd::RecoverMemory, [this] { OnRecoverMemory(); });
    On(cmd::ShowReferencePoints, [this] { OnShowReferencePoints(); });
    OnUpdate(cmd::ShowReferencePoints,
             [this](plat::ui::CommandUI& ui) { ui.SetCheck(showReferencePoints ? 1 : 0); });
    On(cmd::PrintPermission, [this] { OnTogglePrintable(); });
    OnUpdate(cmd::PrintPermission,
             [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    On(cmd::SimplifyPath, [this] {
        if (m_doc)
            m_doc->SimplifySelectedPaths(this);
    });
    OnUpdate(cmd::SimplifyPath,
             [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedPath()); });
    On(cmd::MeasureObjects, [this] {
        if (m_doc)
            m_doc->ShowMeasurements(this, CreateClientDC().get());
    });
    OnUpdate(cmd::MeasureObjects, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
