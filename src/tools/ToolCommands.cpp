#include "tools/ToolCommands.h"

#include "document/SDoc.h"
#include "geometry/SBezGen.h"
#include "platform/system/Calculator.h"
#include "platform/ui/MessageBox.h"
#include "tools/STool.h"

#include "tools/CBezConfig.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolPathToCircle.h"
#include "tools/SToolPointEdits.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolSel.h"
#include "tools/SToolShapes.h"
#include "tools/ToolList.h"
#include "view/SView.h"

namespace {

constexpr int32_t PathToCircleToolId = 34;

// Chooses the tool for the view, as every tool command does.
void Choose(SView& view, int32_t id)
{
    SetCurrentTool(&view, nullptr, id, true);
}

void CheckWhileCurrent(SView& view, int command, int32_t id)
{
    view.OnUpdate(command, [id](plat::ui::CommandUI& ui) { ui.SetCheck(CurrentToolId == id ? 1 : 0); });
}

} // namespace

void RegisterToolCommands(SView& view)
{
    using namespace ToolCommand;
    SView* v = &view;

    view.On(ColourTool, [v] {
        if (CurrentToolId != 20)
            Choose(*v, 20);
    });
    CheckWhileCurrent(view, ColourTool, 20);

    view.On(PathToCircle, [v] {
        Choose(*v, PathToCircleToolId);
        if (auto* tool = ToolList::FindAs<SToolPathToCircle>(PathToCircleToolId))
            tool->SetMode(SToolPathToCircle::PathToCircle);
    });
    view.OnUpdate(PathToCircle, [](plat::ui::CommandUI& ui) {
        const auto* tool = ToolList::FindAs<SToolPathToCircle>(PathToCircleToolId);
        ui.SetCheck(CurrentToolId == PathToCircleToolId && tool &&
                            tool->GetMode() == SToolPathToCircle::PathToCircle
                        ? 1
                        : 0);
    });

    view.On(BezierSettings, [] {
        CBezConfig dialog(nullptr, BezierAngleLimit, FitTolerance, BezierSegmentLength, FitIterations);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return;
        dialog.GetValues(BezierAngleLimit, FitTolerance, BezierSegmentLength, FitIterations);
    });

    view.On(EraseAndClose, [v] {
        Choose(*v, 14);
        if (auto* eraser = ToolList::FindAs<SToolEra>(14))
            eraser->SetEraseAndClose(1);
    });
    view.OnUpdate(EraseAndClose, [](plat::ui::CommandUI& ui) {
        auto* eraser = ToolList::FindAs<SToolEra>(14);
        ui.SetCheck(CurrentToolId == 14 && eraser && eraser->EraseAndClose ? 1 : 0);
    });
    view.On(EraseByColour, [v] { Choose(*v, 35); });
    CheckWhileCurrent(view, EraseByColour, 35);
    view.On(Scissors, [v] { Choose(*v, 38); });
    CheckWhileCurrent(view, Scissors, 38);

    view.On(RoundCorner, [v] {
        if (CurrentToolId != 40)
            Choose(*v, 40);
    });
    view.OnUpdate(RoundCorner, [v](plat::ui::CommandUI& ui) {
        ui.Enable(v->GetDocument() && !v->GetDocument()->elements.empty());
        ui.SetCheck(CurrentToolId == 40 ? 1 : 0);
    });

    for (int command : {SelectByColour, SelectByColourMenu}) {
        view.On(command, [v] {
            Choose(*v, SelectionToolId);
            if (auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId))
                selection->SetSelectByColor(!selection->SelectByColour);
        });
        view.OnUpdate(command, [](plat::ui::CommandUI& ui) { ui.SetCheck(0); });
    }

    // One node operation, then back to the point tool.
    const struct {
        int command;
        int32_t tool;
    } nodeCommands[] = {{Join, 15}, {Separate, 16}, {BreakAndMove, 0}, {VerticalHorizontal, 19}};
    for (const auto& node : nodeCommands) {
        const int32_t tool = node.tool;
        view.On(node.command, [v, tool] {
            Choose(*v, tool);
            if (tool == 0)
                if (auto* breaker = ToolList::FindAs<SToolBrise>(0))
                    breaker->MiddleMode = 0;
            ReturnToPointTool = 1;
        });
    }

    view.On(PolygonSides, [] {
        auto* polygon = ToolList::FindAs<SToolPol>(10);
        if (!polygon)
            return;
        // After "Annuler" the dialog still holds the count it was given.
        polygon->SetSideCount(static_cast<int32_t>(AskReal("Nombre de côtés :", polygon->SideCount)));
    });
    view.On(StarPoints, [] {
        auto* star = ToolList::FindAs<SToolSta>(11);
        if (!star)
            return;
        star->SetPointCount(static_cast<int32_t>(AskReal("Nombre de pointes :", star->VertexCount / 2)));
    });

    view.On(Calculator, [] {
        if (!plat::system::StartCalculator())
            plat::ui::ShowMessage("Aucune calculatrice n'est installée.");
    });
    view.OnUpdate(Calculator, [](plat::ui::CommandUI& ui) { ui.Enable(true); });

    view.On(OrthogonalMode, [v] { v->orthogonalMode = v->orthogonalMode ? 0 : 1; });
    view.OnUpdate(OrthogonalMode, [v](plat::ui::CommandUI& ui) { ui.SetCheck(v->orthogonalMode ? 1 : 0); });
}
