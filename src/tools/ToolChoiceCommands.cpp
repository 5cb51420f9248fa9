// The view's commands that choose the dimension, arrow, scissors, copy-properties and
// three-point circle tools and set their modes, and the dimension settings.

#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "tools/Bridge.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolArrow.h"
#include "tools/SToolCopyPropri.h"
#include "tools/SToolLines.h"
#include "tools/SToolMarkerDim.h"
#include "tools/SToolPathToCircle.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <functional>
#include <utility>

namespace {

using plat::ui::CommandUI;

constexpr int32_t DimensionToolId = SToolMarkerDim::Id;
constexpr int SegmentToolbar = 2994;

// The look-up makes every tool if none exists yet and gives null when the object under this number
// is of another class, so callers test it first.
SToolMarkerDim* DimensionTool()
{
    return ToolList::FindAs<SToolMarkerDim>(DimensionToolId);
}

SToolCiseauFerme* CuttingLine()
{
    return ToolList::FindAs<SToolCiseauFerme>(tool::ClosedScissors);
}

// The modes stay on the tool object after another tool is chosen, so the current tool number is
// tested too. With bridge left at 0, the knife line entry is unchecked while the same tool is in
// bridge mode (weeding 0, bridge 1).
bool CuttingLineIn(int32_t weeding, int32_t bridge = 0)
{
    const SToolCiseauFerme* tool = CuttingLine();
    return CurrentToolId == tool::ClosedScissors && tool && tool->WeedingMode == weeding &&
           tool->BridgeMode == bridge;
}

} // namespace

void RegisterToolChoiceCommands(SView& view)
{
    SView* v = &view;
    // A command that already has a handler keeps it, and both functions given here are then
    // dropped. The handlers hold the bare view pointer, so they must not run after the view is
    // gone.
    const auto add = [v](int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update) {
        AddToolCommand(*v, id, std::move(handler), std::move(update));
    };
    // The returned handler keeps its own copy of the tool number but reads CurrentToolId afresh at
    // each update.
    const auto checkWhile = [](int32_t tool) {
        return [tool](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool ? 1 : 0); };
    };

    // The dimension modes. Showing the menu reloads the tool's settings while another tool is in
    // use, so a change made in the profile reaches the next dimension line.
    for (const auto& [id, mode] :
         {std::pair{cmd::DimensionHorizontal, 0}, std::pair{cmd::DimensionVertical, 1},
          std::pair{cmd::DimensionDiagonal, 2}, std::pair{cmd::DimensionAngular, 3}}) {
        // A plain copy, because a lambda cannot capture a structured binding by name before C++20.
        const int32_t dimensionMode = mode;
        add(
            id,
            [v, dimensionMode] {
                v->SelectTool(DimensionToolId);
                if (SToolMarkerDim* tool = DimensionTool()) {
                    // The four entries share one tool object and differ only in the m_mode they
                    // store there, which the check mark compares.
                    tool->m_mode = dimensionMode;
                    tool->LoadSettings();
                }
            },
            [dimensionMode](CommandUI& ui) {
                SToolMarkerDim* tool = DimensionTool();
                if (CurrentToolId == DimensionToolId) {
                    ui.SetCheck(tool && tool->m_mode == dimensionMode ? 1 : 0);
                    return;
                }
                if (tool)
                    tool->LoadSettings();
                ui.SetCheck(0);
            });
    }
    // The empty update function makes AddToolCommand register the handler alone.
    add(cmd::DimensionSettings,
        [v] {
            if (SToolMarkerDim* tool = DimensionTool())
                tool->SetupFormat(v);
        },
        {});
    add(cmd::DimensionFont,
        [v] {
            if (SToolMarkerDim* tool = DimensionTool())
                tool->ChooseFont(v);
        },
        {});
    add(
        cmd::ThreePointCircle,
        [v] {
            v->SelectTool(tool::PathToCircle);
            // cmd::PathToCircle sets another mode on this same object, so the mode has to be set
            // at each choice and not just once.
            if (auto* tool = ToolList::FindAs<SToolPathToCircle>(tool::PathToCircle))
                tool->SetMode(SToolPathToCircle::ThreePoints);
        },
        [](CommandUI& ui) {
            const auto* tool = ToolList::FindAs<SToolPathToCircle>(tool::PathToCircle);
            ui.SetCheck(CurrentToolId == tool::PathToCircle && tool &&
                                tool->GetMode() == SToolPathToCircle::ThreePoints
                            ? 1
                            : 0);
        });
    add(
        cmd::Arrows,
        [v] {
            v->SelectTool(tool::Arrow);
            if (auto* arrow = ToolList::FindAs<SToolArrow>(tool::Arrow))
                arrow->ResetShape(1);
        },
        checkWhile(tool::Arrow));
    // The cutting line in cut (weeding 0) or weeding (1) mode; chosen again, it brings back the
    // segment toolbar.
    const auto chooseCuttingLine = [v](int32_t weeding, int32_t bridge) {
        // With the knife line in use (weeding 0, bridge 0), choosing it again only shows the
        // toolbar. Choosing super weeding (1, 0) fails this test, so the tool is selected again
        // and its modes are overwritten.
        if (CuttingLineIn(weeding, bridge)) {
            ShowToolbar(SegmentToolbar);
            return;
        }
        v->SelectTool(tool::ClosedScissors);
        if (SToolCiseauFerme* tool = CuttingLine()) {
            tool->WeedingMode = weeding;
            tool->BridgeMode = bridge;
        }
    };
    for (const auto& [id, weeding] : {std::pair{cmd::KnifeLine, 0}, std::pair{cmd::SuperWeeding, 1}}) {
        const int32_t mode = weeding;
        add(
            id, [chooseCuttingLine, mode] { chooseCuttingLine(mode, 0); },
            [mode](CommandUI& ui) { ui.SetCheck(CuttingLineIn(mode) ? 1 : 0); });
    }
    // Stencil bridges: the cutting line in bridge mode, then the width panel (choosing the tool
    // again leaves it first, and leaving it hides the panel).
    add(cmd::StencilBridges,
        [v, chooseCuttingLine] {
            // When bridge mode is already on, this call only shows the segment toolbar, and the
            // panel is still opened after it.
            chooseCuttingLine(0, 1);
            Bridge::ShowFor(v);
        },
        {});
    add(
        cmd::CopyProperties,
        [v] {
            v->SelectTool(tool::CopyProperties);
            auto* tool = ToolList::FindAs<SToolCopyPropri>(tool::CopyProperties);
            // When ChooseProperties gives false, or there is no such tool, the selection tool
            // comes back, so the copying tool does not stay current with nothing chosen.
            if (!tool || !tool->ChooseProperties())
                v->SelectTool(tool::Selection);
        },
        [v](CommandUI& ui) { ui.Enable(v->GetDocument() && v->GetDocument()->HasSelection()); });
}
