// The view's commands that choose the guide-justification, tangent and registration mark tools,
// the tangent on the selection, and the text-on-path window's separation (the other tool choices
// are the tools' own: tools/ToolChoiceCommands.cpp).

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <functional>

namespace {

using plat::ui::CommandUI;

} // namespace

void SView::OnSeparateTextFromPath()
{
    if (m_doc)
        m_doc->SeparateTextFromPath();
    SelectTool(tool::Selection);
    InvalidateAll(true);
}

void SView::RegisterToolChoiceCommands()
{
    const auto add = [this](int id, std::function<void()> handler,
                            plat::ui::CommandTarget::UpdateHandler update) {
        AddCommandOnce(id, std::move(handler), std::move(update));
    };
    add(cmd::TangentTool, [this] { SelectTool(tool::Tangent); }, {});
    add(
        cmd::AlignGuide,
        [this] {
            SelectTool(tool::Justify);
            if (ViewTool* justify = ViewTools::Find(tool::Justify))
                justify->Start(this);
        },
        [this](CommandUI& ui) {
            const bool guides = ViewWindowHost::Get().HasBaseLines(*this);
            ui.Enable(m_doc && m_doc->HasSelection() && guides);
            ui.SetCheck(CurrentToolId == tool::Justify ? 1 : 0);
        });
    add(cmd::TangentOnSelection,
        [this] {
            if (m_doc)
                m_doc->EngraveTangent(this);
        },
        {});
    add(cmd::RegistrationPoint, [this] { SelectTool(tool::RegistrationMarks); }, {});
}
