// "Distorsion": starts an envelope distortion of the selection with the distortion tool.

#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/CommandIds.h"
#include "platform/ui/MessageBox.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolDistortion.h"
#include "tools/ToolList.h"
#include "view/SView.h"

namespace {

constexpr int IDS_DISTORTION_REFUSED = 2581;

// Does nothing without the tool or a document, when the distortion tool is already current, or
// while its dialog exists.
void OnDistortion(SView& view)
{
    auto* tool = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id);
    SDoc* doc = view.GetDocument();
    if (!tool || !doc || CurrentToolId == SToolDistortion::Id || tool->m_dialog)
        return;
    // Pictures, templates, dimension lines and shadows cannot be bent: they leave the selection.
    for (auto& element : doc->elements)
        if (element && element->IsSelected() &&
            (element->IsBitmap() || element->IsTemplate() || element->IsLignesCotes() || element->IsShadow()))
            element->Select(false);
    // The loop deselects elements directly, so the document's selection kinds are worked out again
    // before the selection is used.
    doc->RecomputeSelectionKinds(doc->elements);
    const IRect bounds = doc->GetSelectionBounds(false, 0, false);
    // All-zero bounds are taken to mean nothing is left to bend. A selection of pictures alone
    // ends here, already deselected by the loop.
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0) {
        plat::ui::ShowMessage(IDS_DISTORTION_REFUSED, plat::ui::Buttons::Ok);
        return;
    }
    SToolDistortion::EnableFrame(false);
    SetCurrentTool(&view, nullptr, SToolDistortion::Id, false);
    tool->BeginDistortion(&view);
}

} // namespace

void RegisterDistortionCommand(SView& view)
{
    if (view.HasHandler(cmd::Distortion))
        return;
    // The handler holds a reference to the view, so it must not outlive it.
    view.On(cmd::Distortion, [&view] { OnDistortion(view); });
    // The command stays enabled in every state; OnDistortion makes the checks when it runs.
    view.OnUpdate(cmd::Distortion, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
