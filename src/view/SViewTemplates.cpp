// The view's template placeholder commands: "Associer" fills the selected placeholders with the
// topmost selected element of their type, "Dissocier" turns their content back into ordinary
// elements of the page. Starting the original's template runner has no command here: that
// runner is a program of another platform.

#include "view/SView.h"

#include "document/DocumentStrings.h"
#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

namespace {

constexpr uint32_t IDS_UNDO_DISSOCIATE = 2878; // "&Annule   Dissocier\tCtrl+Z"

} // namespace

void SView::OnTemplateAssociate()
{
    if (!m_doc)
        return;
    SElem* source = nullptr;
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend() && !source; ++it)
        if (!(*it)->m_deleted && (*it)->IsSelected() && CTemplate::TypeFilledBy(**it) >= 0)
            source = it->get();
    if (!source)
        return;
    const int32_t type = CTemplate::TypeFilledBy(*source);
    m_doc->InvalidateTrackedRects(this);
    m_doc->SetModified(true);

    // Every filled placeholder can be taken back by one Undo: the first one opens the level.
    bool first = true;
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsSelected() || !element.IsTemplate())
            continue;
        auto* placeholder = dynamic_cast<CTemplate*>(&element);
        if (!placeholder || placeholder->m_type != type)
            continue;
        m_doc->SaveUndoState(placeholder, false, IDS_UNDO_INSERT, first);
        first = false;
        placeholder->Select(false);
        placeholder->CopyFrom(*source);
        m_doc->InvalidateArea(this, placeholder->GetBoundRect(true));
    }
    m_doc->RefreshSelection(this);
    std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
    if (dc)
        m_doc->DrawTrackerXor(dc.get());
}

void SView::OnTemplateDissociate()
{
    if (!m_doc)
        return;
    bool first = true;
    for (auto position = m_doc->elements.begin(); position != m_doc->elements.end(); ++position) {
        SElem& element = **position;
        if (!element.IsSelected() || element.m_deleted || !element.IsTemplate())
            continue;
        auto* placeholder = dynamic_cast<CTemplate*>(&element);
        if (!placeholder || !placeholder->HasContent() || placeholder->m_lock != 0 || placeholder->IsLocked())
            continue;
        std::unique_ptr<SElem> content;
        if (placeholder->m_type == CTemplate::Text) {
            m_doc->SaveUndoState(placeholder, false, IDS_UNDO_DISSOCIATE, first);
            content = placeholder->CreateContentElementCopy();
            placeholder->m_content.reset();
        } else {
            // Without picture undo a picture leaves its placeholder for good.
            if (!(placeholder->m_type == CTemplate::Image && placeholder->m_content &&
                  placeholder->m_content->IsBitmap() && !CurrentSettings().bitmapUndoEnabled))
                m_doc->SaveUndoState(placeholder, false, IDS_UNDO_DISSOCIATE, first);
            content = std::move(placeholder->m_content);
        }
        placeholder->Select(false);
        placeholder->m_text.clear();
        if (first)
            m_doc->SetModified(true);
        first = false;
        if (!content)
            continue;
        content->Select(true);
        m_doc->InsertElementAfter(position, std::move(content), false);
        ++position; // the new element lies just after its placeholder
    }
    m_doc->RefreshSelection(this);
    InvalidateAll();
}

void SView::OnUpdateTemplateDissociate(plat::ui::CommandUI& ui)
{
    ui.Enable(m_doc && m_doc->HasSelectedTemplate());
}

void SView::RegisterTemplateCommands()
{
    On(cmd::Associate, [this] { OnTemplateAssociate(); });
    OnUpdate(cmd::Associate, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    On(cmd::Dissociate, [this] { OnTemplateDissociate(); });
    OnUpdate(cmd::Dissociate, [this](plat::ui::CommandUI& ui) { OnUpdateTemplateDissociate(ui); });
}
