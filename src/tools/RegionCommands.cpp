/*
 * Connects menu commands to two tools of the view. A table pairs each region command with a tool
 * mode, and one loop enters a handler and an update for each pair. Handlers change the current
 * tool and its mode; updates work out the menu state afresh from the document, the current tool
 * and that mode, so no menu state is stored here.
 */
#include "tools/RegionCommands.h"

#include "generated/CommandIds.h"
#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "tools/CurrentTool.h"
#include "tools/SToolBmpRegion.h"
#include "tools/STool_Noir_Blanc.h"
#include "tools/ToolList.h"

namespace {

struct RegionCommand {
    int id;
    int32_t mode;
};
constexpr RegionCommand RegionCommands[] = {
    {cmd::RegionRectangle, SToolBmpRegion::Rectangle}, {cmd::RegionOval, SToolBmpRegion::Ellipse},
    {cmd::RegionCircle, SToolBmpRegion::Circle},       {cmd::RegionCustom, SToolBmpRegion::Custom},
    {cmd::EraseRegion, SToolBmpRegion::Release},
};

// A live picture on the page; with `withRegion`, one that has a region.
bool HasLivePicture(const SDoc* doc, bool withRegion)
{
    // With no document the result is false, which greys the commands that depend on a picture.
    if (doc)
        for (const auto& element : doc->elements)
            if (!element->m_deleted && element->IsBitmap())
                if (auto* picture = dynamic_cast<const EBitmap*>(element.get());
                    picture && (!withRegion || picture->m_regionFlag == 1))
                    return true;
    return false;
}

} // namespace

void RegisterRegionCommands(SView& view)
{
    using plat::ui::CommandUI;
    for (const RegionCommand& command : RegionCommands) {
        const int32_t mode = command.mode;
        // The mode is set on the tool list's instance after the tool is selected; if the list has
        // none, only the selection takes place.
        view.On(command.id, [&view, mode] {
            view.SelectTool(SToolBmpRegion::Id);
            if (auto* tool = ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id))
                tool->SetMode(mode);
        });
        // Custom stays enabled even without a picture, Release needs a picture that has a region,
        // and the other modes need just a live picture.
        view.OnUpdate(command.id, [&view, mode](CommandUI& ui) {
            ui.Enable(mode == SToolBmpRegion::Custom ||
                      HasLivePicture(view.GetDocument(), mode == SToolBmpRegion::Release));
            if (mode == SToolBmpRegion::Custom)
                return;
            // The tool keeps its mode while another tool is current, so the check mark needs both
            // the current tool and the mode to match.
            const auto* tool = ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id);
            ui.SetCheck(CurrentToolId == SToolBmpRegion::Id && tool && tool->GetMode() == mode ? 1 : 0);
        });
    }
    view.On(cmd::Levels, [&view] { view.SelectTool(STool_Noir_Blanc::Id); });
    view.OnUpdate(cmd::Levels, [](CommandUI& ui) { ui.Enable(true); });
}
