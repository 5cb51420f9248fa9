// The commands that make the visual spacing tool current on the text line being typed or
// the selected one.

#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "tools/CVisualTextSpacing.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolEspacement.h"
#include "tools/ToolList.h"
#include "view/SView.h"

namespace {

using plat::ui::CommandUI;

} // namespace

void RegisterVisualSpacingCommands(SView& view)
{
    SView* v = &view;
    // The line being typed, or with the selection tool the selected text; a text laid along a
    // path is spaced through its composite.
    const auto targetElement = [v]() -> SElem* {
        SDoc* doc = v->GetDocument();
        if (!doc)
            return nullptr;
        SElem* element =
            CurrentToolId == tool::Selection ? doc->GetActiveTextElement() : doc->AnyTextLineActive();
        if (!element || element->IsSuperPath())
            return element;
        // A placed text being typed stands for the composite that owns it.
        for (const auto& candidate : doc->elements) {
            auto* composite = candidate->m_deleted == 0 && candidate->IsSuperPath()
                                  ? dynamic_cast<CSuperPath*>(candidate.get())
                                  : nullptr;
            if (composite && composite->m_shownText.get() == element)
                return composite;
        }
        return element;
    };
    const auto start = [v, targetElement](bool withPanel) {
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
            v->GetDocument()->AddSelectionKind(composite);
        }
        SetCurrentTool(v, nullptr, SToolEspacement::Id, true);
        auto* tool = ToolList::FindAs<SToolEspacement>(SToolEspacement::Id);
        if (!tool)
            return;
        std::unique_ptr<plat::gdi::DC> dc = v->CreateClientDC();
        if (composite) {
            // The menu's command shows the view as outlines while the letters are spaced.
            tool->SetComposite(composite, withPanel);
            tool->SetTextLine(v, dc.get(), true, line);
            if (withPanel) {
                const IRect c = v->DocRectToClient(composite->GetBoundRect(false));
                IRect r = NormalizedRect(c.left, c.top, c.right, c.bottom);
                v->InvalidateArea({r.left - 30, r.top - 30, r.right + 30, r.bottom + 30}, true);
            } else {
                tool->DrawSpacingMarks(v, dc.get());
            }
            return;
        }
        // The menu's command works with the panel; the toolbar's without it.
        if (withPanel)
            CVisualTextSpacing::Open(v);
        tool->SetTextLine(v, dc.get(), true, line);
        tool->DrawSpacingMarks(v, dc.get());
    };
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    if (!view.HasHandler(cmd::VisualSpacing)) {
        view.On(cmd::VisualSpacing, [start] { start(true); });
        view.OnUpdate(cmd::VisualSpacing, always);
    }
    if (!view.HasHandler(cmd::SpacingTool)) {
        view.On(cmd::SpacingTool, [start] { start(false); });
        view.OnUpdate(cmd::SpacingTool, always);
    }
}
