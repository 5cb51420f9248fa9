// The commands that make the visual spacing tool current on the text line being typed or
// the selected one.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "tools/CVisualTextSpacing.h"
#include "tools/CurrentTool.h"
#include "tools/SToolEspacement.h"
#include "tools/ToolList.h"

namespace {

using plat::ui::CommandUI;

constexpr int CmdVisualSpacing = 2899;
constexpr int CmdSpacingTool = 33183;

} // namespace

void SView::RegisterVisualSpacingCommands()
{
    // The text of the line being typed, or with the selection tool the selected text.
    const auto targetLine = [this]() -> ETextLine* {
        if (!m_doc)
            return nullptr;
        SElem* element =
            CurrentToolId == SelectionToolId ? m_doc->GetActiveTextElement() : m_doc->AnyTextLineActive();
        // A text laid along a path keeps its spacing in its own text; it is not spaced here.
        if (!element || element->IsSuperPath())
            return nullptr;
        return element->GetTextLine();
    };
    const auto start = [this, targetLine](bool withPanel) {
        if (CurrentToolId == SToolEspacement::Id)
            return;
        ETextLine* line = targetLine();
        if (!line || (withPanel && line->m_chars.size() <= 1))
            return;
        SetCurrentTool(this, nullptr, SToolEspacement::Id, true);
        auto* tool = ToolList::FindAs<SToolEspacement>(SToolEspacement::Id);
        if (!tool)
            return;
        // The menu's command works with the panel; the toolbar's without it.
        if (withPanel)
            CVisualTextSpacing::Open(this);
        std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
        tool->SetTextLine(this, dc.get(), true, line);
        tool->DrawSpacingMarks(this, dc.get());
    };
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    if (!HasHandler(CmdVisualSpacing)) {
        On(CmdVisualSpacing, [start] { start(true); });
        OnUpdate(CmdVisualSpacing, always);
    }
    if (!HasHandler(CmdSpacingTool)) {
        On(CmdSpacingTool, [start] { start(false); });
        OnUpdate(CmdSpacingTool, always);
    }
}
