// The view's commands that justify text lines, write text round a circle or along a path,
// make text into paths and break it apart, and what the view does for the text-on-path window.

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

namespace {

// The visual spacing tool takes over the text just laid on its path, once that tool is part of
// the program.
void StartVisualSpacing(SView& view)
{
    if (ViewTools::Find(tool::Spacing))
        ViewTools::Select(&view, nullptr, tool::Spacing, true);
}

} // namespace

void SView::OnApplyTextOnPath()
{
    if (!m_doc)
        return;
    {
        auto dc = CreateClientDC();
        m_doc->FitTextToPath(this, dc.get(), 1, 1, nullptr);
    }
    if (!ViewWindowHost::Get().TextOnCircleWindowOpen())
        return;
    if (m_doc->GetSelectedPathForText())
        StartVisualSpacing(*this);
    else
        plat::ui::ShowMessage("To do this operation you must select one path and one text?");
}

void SView::OnSplitTextFromPath()
{
    if (!m_doc)
        return;
    m_doc->SeparateTextFromPath();
    ViewTools::Select(this, nullptr, tool::Selection, true);
}

void SView::RegisterTextLayoutCommands()
{
    using plat::ui::CommandUI;
    const auto notSpacing = [](CommandUI& ui) { ui.Enable(CurrentToolId != tool::Spacing); };
    const auto selectionNotSpacing = [this](CommandUI& ui) {
        ui.Enable(CurrentToolId != tool::Spacing && m_doc && m_doc->HasSelection());
    };
    const auto hasSelection = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    const auto textTarget = [this](CommandUI& ui) {
        ui.Enable(CurrentToolId == tool::Text ||
                  (CurrentToolId == tool::Selection && m_doc && m_doc->HasSelectedTextLine()));
    };
    const auto onDoc = [this](int id, bool wait, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                              UpdateHandler update) {
        OnDocumentCommand(id, wait, std::move(operation), std::move(update));
    };

    // Justification: a lone text line sets its lines, anything else lines up.
    onDoc(
        cmd::JustifyLeft, false, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextLeft(this, dc, 0); },
        selectionNotSpacing);
    onDoc(
        cmd::JustifyRight, false, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextRight(this, dc, 0); },
        selectionNotSpacing);
    onDoc(
        cmd::JustifyCentre, false,
        [this](SDoc& doc, plat::gdi::DC* dc) { doc.CenterTextHorizontally(this, 0, dc); },
        selectionNotSpacing);
    onDoc(
        cmd::Distribute, false, [this](SDoc& doc, plat::gdi::DC*) { doc.JustifyTextSpaces(this); },
        hasSelection);

    // Text round a circle.
    const auto fitToCircle = [this](SDoc& doc, plat::gdi::DC* dc) { doc.FitTextToCircle(this, dc, 0); };
    onDoc(cmd::WriteInCircle, false, fitToCircle, [](CommandUI& ui) { ui.Enable(true); });
    onDoc(cmd::WriteInCircleDialog, true, fitToCircle, [this](CommandUI& ui) {
        ui.Enable(m_doc && m_doc->HasSelectedCircle() && m_doc->HasSelectedTextLine());
    });

    // Text made into paths and broken apart.
    onDoc(
        2898, true, [this](SDoc& doc, plat::gdi::DC* dc) { doc.ConvertTextToPaths(this, dc, 0); },
        textTarget);
    onDoc(
        cmd::SplitTextOutline, true,
        [this](SDoc& doc, plat::gdi::DC* dc) { doc.ConvertTextToPaths(this, dc, 1); }, notSpacing);
    onDoc(
        cmd::SplitIntoCharacters, false,
        [this](SDoc& doc, plat::gdi::DC*) { doc.BreakTextIntoCharacters(this); }, notSpacing);
    onDoc(
        cmd::SplitIntoWords, false,
        [this](SDoc& doc, plat::gdi::DC*) { doc.BreakTextIntoWordsOrLines(this, 1); }, notSpacing);
    onDoc(
        cmd::SplitIntoLines, false,
        [this](SDoc& doc, plat::gdi::DC*) { doc.BreakTextIntoWordsOrLines(this, 0); }, notSpacing);
}
