// The commands that make the visual spacing tool current on the text line being typed or
// the selected one.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "tools/CVisualTextSpacing.h"
#include "tools/CurrentTool.h"
#include "tools/SToolEspacement.h"
#include "tools/ToolList.h"

namespace {

using plat::ui::CommandUI;

} // namespace

void SView::RegisterVisualSpacingCommands()
{
    // The line being typed, or with the selection tool the selected text; a text laid along a
    // path is spaced through its composite.
    const auto targetElement = [this]() -> SElem* {
        if (!m_doc)
            return nullptr;
        SElem* element =
            CurrentToolId == SelectionToolId ? m_doc->GetActiveTextElement() : m_doc->AnyTextLineActive();
        if (!element || element->IsSuperPath())
            return element;
        // A placed text being typed stands for the composite that owns it.
        for (const auto& candidate : m_doc->elements) {
            auto* composite = candidate->m_deleted == 0 && candidate->IsSuperPath()
                                  ? dynamic_cast<CSuperPath*>(candidate.get())
                                  : nullptr;
            if (composite && composite->m_shownText.get() == element)
                return composite;
        }
        return element;
    };
    const auto start = [this, targetElement](bool withPanel) {
        if (CurrentToolId == SToolEspacement::Id)
            return;
        SElem* element = targetElement();
        auto* composite = element && element->IsSuperPath() ? dynamic_cast<CSuperPath*>(element) : nullptr;
        if (composite && !composite->HasParts())
            return;
        ETextLine* line = element ? element->GetTextLine() : nullptr;
        if (!line || (withPanel && line->m_chars.size() <= 1))
            return;
        if (composite && withPanel && !composite->IsSelected()) {
            composite->Select(true);
            m_doc->AddSelectionKind(composite);
        }
        SetCurrentTool(this, nullptr, SToolEspacement::Id, true);
        auto* tool = ToolList::FindAs<SToolEspacement>(SToolEspacement::Id);
        if (!tool)
            return;
        std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
        if (composite) {
            // The menu's command shows the view as outlines while the letters are spaced.
            tool->SetComposite(composite, withPanel);
            tool->SetTextLine(this, dc.get(), true, line);
            if (withPanel) {
                const IRect c = DocRectToClient(composite->GetBoundRect(false));
                IRect r = NormalizedRect(c.left, c.top, c.right, c.bottom);
                InvalidateArea({r.left - 30, r.top - 30, r.right + 30, r.bottom + 30}, true);
            } else {
                tool->DrawSpacingMarks(this, dc.get());
            }
            return;
        }
        // The menu's command works with the panel; the toolbar's without it.
        if (withPanel)
            CVisualTextSpacing::Open(this);
        tool->SetTextLine(this, dc.get(), true, line);
        tool->DrawSpacingMarks(this, dc.get());
    };
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    if (!HasHandler(cmd::VisualSpacing)) {
        On(cmd::VisualSpacing, [start] { start(true); });
        OnUpdate(cmd::VisualSpacing, always);
    }
    if (!HasHandler(cmd::SpacingTool)) {
        On(cmd::SpacingTool, [start] { start(false); });
        OnUpdate(cmd::SpacingTool, always);
    }
}
