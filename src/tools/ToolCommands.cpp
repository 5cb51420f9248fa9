/*
 * Fills a view's command table with handlers that make a tool current and, where one tool object
 * serves several commands, then set its mode. The tools are found through ToolList and are shared
 * by the program, so a mode set by one command stays until another changes it. The update handlers
 * work out the check marks from CurrentToolId and the tool's mode each time, and keep no state of
 * their own. The handlers hold a bare pointer to the view, which has to outlive them.
 */
#include "tools/ToolCommands.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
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
#include "view/ViewWindowHost.h"

namespace {

// Chooses the tool for the view, as every tool command does.
void Choose(SView& view, int32_t id)
{
    SetCurrentTool(&view, nullptr, id, true);
}

// Fits tools with a single mode; commands that share a tool need their own update handler that
// tests the mode as well.
void CheckWhileCurrent(SView& view, int command, int32_t id)
{
    view.OnUpdate(command, [id](plat::ui::CommandUI& ui) { ui.SetCheck(CurrentToolId == id ? 1 : 0); });
}

} // namespace

void RegisterToolCommands(SView& view)
{
    SView* v = &view;

    // A second press while colouring brings back the colour toolbar the user had hidden.
    view.On(cmd::ColourTool, [v] {
        if (CurrentToolId != tool::Colour) {
            Choose(*v, tool::Colour);
            return;
        }
        ViewWindowHost& host = ViewWindowHost::Get();
        if (!host.ToolbarShown(cmd::ColourBar))
            host.ShowToolbar(cmd::ColourBar, true);
    });
    CheckWhileCurrent(view, cmd::ColourTool, tool::Colour);

    view.On(cmd::PathToCircle, [v] {
        Choose(*v, tool::PathToCircle);
        // The tool may still be in three-point mode from cmd::ThreePointCircle, so the mode is set
        // again after each choice.
        if (auto* tool = ToolList::FindAs<SToolPathToCircle>(tool::PathToCircle))
            tool->SetMode(SToolPathToCircle::PathToCircle);
    });
    view.OnUpdate(cmd::PathToCircle, [](plat::ui::CommandUI& ui) {
        const auto* tool = ToolList::FindAs<SToolPathToCircle>(tool::PathToCircle);
        ui.SetCheck(CurrentToolId == tool::PathToCircle && tool &&
                            tool->GetMode() == SToolPathToCircle::PathToCircle
                        ? 1
                        : 0);
    });

    view.On(cmd::BezierSettings, [] {
        // The dialog works on copies of the four values, so leaving it without OK changes nothing.
        CBezConfig dialog(nullptr, BezierAngleLimit, CurrentGeometrySettings().FitTolerance,
                          BezierSegmentLength, CurrentGeometrySettings().FitIterations);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return;
        // Takes the values back in the order they were given: angle limit, tolerance, segment
        // length, iterations. The settings are opened for editing only here, after OK.
        dialog.GetValues(BezierAngleLimit, EditGeometrySettings().FitTolerance, BezierSegmentLength,
                         EditGeometrySettings().FitIterations);
    });

    view.On(cmd::EraseAndClose, [v] {
        Choose(*v, tool::Eraser);
        if (auto* eraser = ToolList::FindAs<SToolEra>(tool::Eraser))
            eraser->SetEraseAndClose(1);
    });
    view.OnUpdate(cmd::EraseAndClose, [](plat::ui::CommandUI& ui) {
        auto* eraser = ToolList::FindAs<SToolEra>(tool::Eraser);
        ui.SetCheck(CurrentToolId == tool::Eraser && eraser && eraser->EraseAndClose ? 1 : 0);
    });
    view.On(cmd::EraseByColour, [v] { Choose(*v, tool::EraseByColour); });
    CheckWhileCurrent(view, cmd::EraseByColour, tool::EraseByColour);
    view.On(cmd::Scissors, [v] { Choose(*v, tool::Scissors); });
    CheckWhileCurrent(view, cmd::Scissors, tool::Scissors);

    view.On(cmd::RoundCorner, [v] {
        // Choosing the command again while rounding corners does nothing, so the tool is not
        // started afresh.
        if (CurrentToolId != tool::RoundCorner)
            Choose(*v, tool::RoundCorner);
    });
    view.OnUpdate(cmd::RoundCorner, [v](plat::ui::CommandUI& ui) {
        ui.Enable(v->GetDocument() && !v->GetDocument()->elements.empty());
        ui.SetCheck(CurrentToolId == tool::RoundCorner ? 1 : 0);
    });

    for (int command : {cmd::SelectByColour, cmd::SelectByColourMenu}) {
        view.On(command, [v] {
            Choose(*v, SelectionToolId);
            // Works as a switch: the selection tool is made current first, then its colour mode is
            // turned to the opposite of what it was.
            if (auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId))
                selection->SetSelectByColor(!selection->SelectByColour);
        });
        // Neither entry shows a check mark, whether the colour mode is on or off.
        view.OnUpdate(command, [](plat::ui::CommandUI& ui) { ui.SetCheck(0); });
    }

    // One node operation, then back to the point tool.
    const struct {
        int command;
        int32_t toolId;
    } nodeCommands[] = {{cmd::Join, tool::Snap},
                        {cmd::Separate, tool::Unsnap},
                        {cmd::BreakAndMove, tool::Break},
                        {cmd::VerticalHorizontal, tool::VerticalHorizontal}};
    for (const auto& node : nodeCommands) {
        // Each handler needs its own copy of the number, as the local table is gone when the
        // command runs.
        const int32_t toolId = node.toolId;
        view.On(node.command, [v, toolId] {
            Choose(*v, toolId);
            if (toolId == tool::Break)
                if (auto* breaker = ToolList::FindAs<SToolBrise>(tool::Break))
                    breaker->MiddleMode = 0;
            ReturnToPointTool = 1;
        });
    }

    view.On(cmd::PolygonSides, [] {
        auto* polygon = ToolList::FindAs<SToolPol>(tool::Polygon);
        if (!polygon)
            return;
        // After "Annuler" the dialog still holds the count it was given.
        polygon->SetSideCount(static_cast<int32_t>(AskReal("Nombre de côtés :", polygon->SideCount)));
    });
    view.On(cmd::StarPoints, [] {
        auto* star = ToolList::FindAs<SToolSta>(tool::Star);
        if (!star)
            return;
        // A star has two vertices for each point: with 10 vertices the dialog shows 5, and the
        // answer is handed over as points, not vertices.
        star->SetPointCount(static_cast<int32_t>(AskReal("Nombre de pointes :", star->VertexCount / 2)));
    });

    view.On(cmd::Calculator, [] {
        if (!plat::system::StartCalculator())
            plat::ui::ShowMessage("Aucune calculatrice n'est installée.");
    });
    view.OnUpdate(cmd::Calculator, [](plat::ui::CommandUI& ui) { ui.Enable(true); });

    view.On(cmd::OrthogonalMode, [v] { v->orthogonalMode = v->orthogonalMode ? 0 : 1; });
    view.OnUpdate(cmd::OrthogonalMode,
                  [v](plat::ui::CommandUI& ui) { ui.SetCheck(v->orthogonalMode ? 1 : 0); });
}
