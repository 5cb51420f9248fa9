// "Distorsion": starts an envelope distortion of the selection with the distortion tool.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/CommandIds.h"
#include "platform/ui/MessageBox.h"
#include "tools/CurrentTool.h"
#include "tools/SToolDistortion.h"
#include "tools/ToolList.h"

namespace {

constexpr int IDS_DISTORTION_REFUSED = 2581;

} // namespace

void SView::OnDistortion()
{
    auto* tool = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id);
    // Nothing starts while the distortion tool is current or its dialog is still open, so a
    // running distortion is not begun a second time.
    if (!tool || !m_doc || CurrentToolId == SToolDistortion::Id || tool->m_dialog)
        return;
    // Pictures, templates, dimension lines and shadows cannot be bent: they leave the selection.
    for (auto& element : m_doc->elements)
        if (element && element->IsSelected() &&
            (element->IsBitmap() || element->IsTemplate() || element->IsLignesCotes() || element->IsShadow()))
            element->Select(false);
    // The loop deselects element by element, so the document's record of the selected kinds is
    // brought up to date afterwards.
    m_doc->RecomputeSelectionKinds(m_doc->elements);
    const IRect bounds = m_doc->GetSelectionBounds(false, 0, false);
    // An all-zero rectangle is taken as nothing left to bend, as when only pictures were selected.
    // Elements dropped by the loop stay deselected after the message.
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0) {
        plat::ui::ShowMessage(IDS_DISTORTION_REFUSED, plat::ui::Buttons::Ok);
        return;
    }
    SToolDistortion::EnableFrame(false);
    // The tool is made current before its distortion begins.
    SetCurrentTool(this, nullptr, SToolDistortion::Id, false);
    tool->BeginDistortion(this);
}

void SView::RegisterDistortionCommands()
{
    AddCommandOnce(
        cmd::Distortion, [this] { OnDistortion(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
