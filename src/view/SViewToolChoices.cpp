// The view's commands that choose the dimension, arrow, mark, scissors, guide-justification,
// copy-properties, tangent and three-point circle tools, set their modes, the dimension settings,
// and the text-on-path window's separation.

#include "view/SView.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "tools/Bridge.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolArrow.h"
#include "tools/SToolCopyPropri.h"
#include "tools/SToolJust.h"
#include "tools/SToolLines.h"
#include "tools/SToolMarkerDim.h"
#include "tools/SToolPathToCircle.h"
#include "tools/ToolList.h"

#include <functional>

namespace {

using plat::ui::CommandUI;

constexpr int32_t PathToCircleToolId = 34;
constexpr int32_t DimensionToolId = SToolMarkerDim::Id;
constexpr int32_t ArrowToolId = 45;
constexpr int32_t JustifyToolId = 46;
constexpr int32_t CuttingLineToolId = 47;
constexpr int32_t CopyPropertiesToolId = 48;
constexpr int32_t RegistrationToolId = 54;
constexpr int32_t TangentToolId = 51;
constexpr int SegmentToolbar = 2994;

SToolMarkerDim* DimensionTool()
{
    return ToolList::FindAs<SToolMarkerDim>(DimensionToolId);
}

SToolCiseauFerme* CuttingLine()
{
    return ToolList::FindAs<SToolCiseauFerme>(CuttingLineToolId);
}

bool CuttingLineIn(int32_t weeding, int32_t bridge = 0)
{
    const SToolCiseauFerme* tool = CuttingLine();
    return CurrentToolId == CuttingLineToolId && tool && tool->WeedingMode == weeding &&
           tool->BridgeMode == bridge;
}

} // namespace

void SView::OnSeparateTextFromPath()
{
    if (m_doc)
        m_doc->SeparateTextFromPath();
    SelectTool(SelectionToolId);
    InvalidateAll(true);
}

void SView::RegisterToolChoiceCommands()
{
    const auto add = [this](int id, std::function<void()> handler,
                            plat::ui::CommandTarget::UpdateHandler update) {
        AddCommandOnce(id, std::move(handler), std::move(update));
    };
    const auto checkWhile = [](int32_t tool) {
        return [tool](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool ? 1 : 0); };
    };

    // The dimension modes. Showing the menu reloads the tool's settings while another tool is in
    // use, so a change made in the profile reaches the next dimension line.
    for (const auto& [id, mode] :
         {std::pair{33237, 0}, std::pair{33238, 1}, std::pair{33240, 2}, std::pair{33241, 3}}) {
        const int32_t dimensionMode = mode;
        add(
            id,
            [this, dimensionMode] {
                SelectTool(DimensionToolId);
                if (SToolMarkerDim* tool = DimensionTool()) {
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
    add(33276, [this] { SelectTool(TangentToolId); }, {});
    add(33239,
        [this] {
            if (SToolMarkerDim* tool = DimensionTool())
                tool->SetupFormat(this);
        },
        {});
    add(33242,
        [this] {
            if (SToolMarkerDim* tool = DimensionTool())
                tool->ChooseFont(this);
        },
        {});
    add(
        33244,
        [this] {
            SelectTool(PathToCircleToolId);
            if (auto* tool = ToolList::FindAs<SToolPathToCircle>(PathToCircleToolId))
                tool->SetMode(SToolPathToCircle::ThreePoints);
        },
        [](CommandUI& ui) {
            const auto* tool = ToolList::FindAs<SToolPathToCircle>(PathToCircleToolId);
            ui.SetCheck(CurrentToolId == PathToCircleToolId && tool &&
                                tool->GetMode() == SToolPathToCircle::ThreePoints
                            ? 1
                            : 0);
        });
    add(
        33245,
        [this] {
            SelectTool(ArrowToolId);
            if (auto* arrow = ToolList::FindAs<SToolArrow>(ArrowToolId))
                arrow->ResetShape(1);
        },
        checkWhile(ArrowToolId));
    add(
        33247,
        [this] {
            SelectTool(JustifyToolId);
            if (auto* justify = ToolList::FindAs<SToolJust>(JustifyToolId)) {
                justify->ScaleX = scaleX;
                justify->ScaleY = scaleY;
            }
        },
        [this](CommandUI& ui) {
            const bool guides =
                m_frame && (!m_frame->verticalBaseLines.empty() || !m_frame->horizontalBaseLines.empty());
            ui.Enable(m_doc && m_doc->HasSelection() && guides);
            ui.SetCheck(CurrentToolId == JustifyToolId ? 1 : 0);
        });
    // The cutting line in cut (weeding 0) or weeding (1) mode; chosen again, it brings back the
    // segment toolbar.
    const auto chooseCuttingLine = [this](int32_t weeding, int32_t bridge) {
        if (CuttingLineIn(weeding, bridge)) {
            if (CMainFrame* frame = TheMainFrame(); frame && !frame->IsControlBarShown(SegmentToolbar))
                frame->ShowControlBar(SegmentToolbar, true);
            return;
        }
        SelectTool(CuttingLineToolId);
        if (SToolCiseauFerme* tool = CuttingLine()) {
            tool->WeedingMode = weeding;
            tool->BridgeMode = bridge;
        }
    };
    for (const auto& [id, weeding] : {std::pair{33252, 0}, std::pair{33300, 1}}) {
        const int32_t mode = weeding;
        add(
            id, [chooseCuttingLine, mode] { chooseCuttingLine(mode, 0); },
            [mode](CommandUI& ui) { ui.SetCheck(CuttingLineIn(mode) ? 1 : 0); });
    }
    // Stencil bridges: the cutting line in bridge mode, then the width panel (choosing the tool
    // again leaves it first, and leaving it hides the panel).
    add(33311,
        [this, chooseCuttingLine] {
            chooseCuttingLine(0, 1);
            Bridge::ShowFor(this);
        },
        {});
    add(
        33253,
        [this] {
            SelectTool(CopyPropertiesToolId);
            auto* tool = ToolList::FindAs<SToolCopyPropri>(CopyPropertiesToolId);
            if (!tool || !tool->ChooseProperties())
                SelectTool(SelectionToolId);
        },
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    add(33277,
        [this] {
            if (m_doc)
                m_doc->EngraveTangent(this);
        },
        {});
    add(33299, [this] { SelectTool(RegistrationToolId); }, {});
}
