// The font-creation toolbar's commands and its toggle: drawn letters stored into a stroke
// font, letters moved to the font's origin lines, kerning written or cleared; and the zoom to
// the drawing that the text tool leaves alone.

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <functional>

namespace {

using plat::ui::CommandUI;

constexpr int FontCreationToolbar = 2317;

} // namespace

void SView::RegisterFontCreationCommands()
{
    const auto always = [](CommandUI& ui) { ui.Enable(true); };
    const auto command = [this](int id, std::function<void()> handler, UpdateHandler update) {
        if (HasHandler(id))
            return;
        On(id, std::move(handler));
        OnUpdate(id, std::move(update));
    };
    const auto withDoc = [this](std::function<void(SDoc&)> operation) {
        return [this, operation] {
            if (m_doc)
                operation(*m_doc);
        };
    };

    command(
        cmd::FontCreation,
        [] {
            ViewWindowHost& host = ViewWindowHost::Get();
            host.ShowToolbar(FontCreationToolbar, !host.ToolbarShown(FontCreationToolbar));
        },
        always);
    command(cmd::FontChange, withDoc([this](SDoc& doc) { doc.StorePathsAsFontCharacter(this); }), always);
    // The letter keeps its height on the page and goes into the font at once.
    command(cmd::GlyphX0, withDoc([this](SDoc& doc) {
                doc.NudgeSelection(this, false, true);
                doc.StorePathsAsFontCharacter(this);
            }),
            always);
    command(cmd::GlyphX0Y0, withDoc([this](SDoc& doc) { doc.NudgeSelection(this, false, false); }), always);
    command(cmd::GlyphY0, withDoc([this](SDoc& doc) { doc.NudgeSelection(this, true, false); }), always);
    command(cmd::FontRename, withDoc([this](SDoc& doc) {
                doc.ResetFontKerning(this);
                InvalidateAll(true);
            }),
            always);
    // Only the spacing tool shows the distance of a pair as the user set it.
    command(cmd::Kerning, withDoc([](SDoc& doc) {
                if (CurrentToolId == tool::Spacing)
                    doc.StoreKerningPairs();
            }),
            always);
    command(
        cmd::ZoomToDrawing,
        [this] {
            if (CurrentToolId != tool::Text)
                OnZoomToDrawingMessage();
        },
        always);
}
