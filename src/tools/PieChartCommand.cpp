// The pie-chart command: the chart's values from its dialog, built in every selected circle, or
// in a circle of its own beside the drawing when no circle is selected.

#include "document/DocCommandStrings.h"
#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "tools/CDlgMakeTarte.h"
#include "view/SView.h"

#include <vector>

namespace {

// Two inches right of the drawing, two inches across, its lower edge level with the drawing's
// top edge.
constexpr int32_t ChartGap = 20000;
constexpr int32_t ChartSize = 20000;

void OnPieChart(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    CDlgMakeTarte dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    std::vector<double> values;
    std::vector<plat::gdi::Color> colours;
    std::vector<std::string> legends;
    dialog.GetData(values, colours, legends);

    const auto build = [&](ECircle& circle) {
        return circle.BuildPieChart(&view, values, colours, 1, dialog.includeValues, dialog.percentages,
                                    dialog.includeLegend, dialog.frame, dialog.title, legends);
    };

    // The wedges land right after their circle: the circles are gathered first.
    std::vector<ECircle*> circles;
    for (const auto& element : doc->elements)
        if (element->m_deleted == 0 && element->IsSelected() && element->IsCircle())
            if (auto* circle = dynamic_cast<ECircle*>(element.get()))
                circles.push_back(circle);
    for (ECircle* circle : circles) {
        // The circle goes in the chart's undo level; with no chart there is no level for it,
        // and the circle stays.
        if (!build(*circle))
            continue;
        doc->InvalidateArea(&view, circle->GetBoundRect(true));
        doc->SaveUndoState(circle, true, IDS_UNDO_ERASE, false);
    }
    doc->HideTracker(&view);

    if (circles.empty()) {
        const IRect all = doc->GetDocumentBounds(false, false);
        const IRect drawing = NormalizedRect(all.left, all.top, all.right, all.bottom);
        ECircle place(drawing.right + ChartGap, drawing.bottom, drawing.right + ChartGap + ChartSize,
                      drawing.bottom + ChartSize);
        place.Recalc(1);
        build(place);
    }

    doc->RefreshSelection(&view);
    auto dc = view.CreateClientDC();
    doc->DrawTrackerXor(dc.get());
}

} // namespace

void RegisterPieChartCommand(SView& view)
{
    if (view.HasHandler(cmd::PieChart))
        return;
    view.On(cmd::PieChart, [&view] { OnPieChart(view); });
    view.OnUpdate(cmd::PieChart, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
