/*
 * Ties a table of command numbers to the modes of the region tool, and one more command to
 * STool_Noir_Blanc. A single loop gives each table row its two handlers: running one selects the
 * tool and then sets its mode, while updating one asks HasLivePicture whether it applies and the
 * tool list whether it is checked.
 */
#include "view/RegionCommands.h"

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
    {33140, SToolBmpRegion::Rectangle}, {33141, SToolBmpRegion::Ellipse}, {33142, SToolBmpRegion::Circle},
    {33143, SToolBmpRegion::Custom},    {33225, SToolBmpRegion::Release},
};
constexpr int LevelsCommand = 33233;

// A live picture on the page; with `withRegion`, one that has a region.
bool HasLivePicture(const SDoc* doc, bool withRegion)
{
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
        view.On(command.id, [&view, mode] {
            view.SelectTool(SToolBmpRegion::Id);
            // The mode is set after the tool is selected; when the list has no such tool, it is
            // left unset.
            if (auto* tool = ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id))
                tool->SetMode(mode);
        });
        view.OnUpdate(command.id, [&view, mode](CommandUI& ui) {
            // Custom is enabled even without a picture, Release needs one whose region flag is 1,
            // and the other shapes need any live picture.
            ui.Enable(mode == SToolBmpRegion::Custom ||
                      HasLivePicture(view.GetDocument(), mode == SToolBmpRegion::Release));
            if (mode == SToolBmpRegion::Custom)
                return;
            const auto* tool = ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id);
            // The mode alone is not enough: it would still match while another tool is current.
            ui.SetCheck(CurrentToolId == SToolBmpRegion::Id && tool && tool->GetMode() == mode ? 1 : 0);
        });
    }
    view.On(LevelsCommand, [&view] { view.SelectTool(STool_Noir_Blanc::Id); });
    view.OnUpdate(LevelsCommand, [](CommandUI& ui) { ui.Enable(true); });
}
