// The engraving commands of the Tools menu: the settings of the engraving dialog, converted
// from the display unit, drive the document's engraving fill of the selection.

#include "view/SView.h"

#include "app/CChildFrame.h"
#include "cutting/Engraver.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "pathops/EngraveFill.h"
#include "platform/ui/WaitCursor.h"

namespace {

// The dialog run over the page palette of the view's frame; false when the user cancelled.
bool RunEngraver(SView& view, Engraver& dialog, int32_t mode = 0)
{
    dialog.mode = mode;
    if (CChildFrame* frame = view.GetParentFrame())
        dialog.palette = frame->documentPalette;
    return dialog.DoModal() == plat::ui::Dialog::IDOK;
}

// One engraving run: the dialog, then the fill on the side asked with its values in document
// units.
void Engrave(SView& view, EngraveSide side)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    Engraver dialog;
    if (!RunEngraver(view, dialog))
        return;
    plat::ui::WaitCursor cursor;
    int32_t spacing = 0, cleanUp = 0;
    if (side == EngraveSide::Inside) {
        spacing = RoundToInt(view.FromDisplayUnits(dialog.toolSize));
        if (dialog.originalPath != 0) {
            if (spacing != 0 && doc->EngraveInsideHatch(&view, TruncateToInt(spacing / 2.0)) != 0)
                doc->RedrawSelection(&view);
            return;
        }
        if (dialog.cleanUp != 0)
            cleanUp = RoundToInt(view.FromDisplayUnits(dialog.cleanUpValue));
        if (dialog.overlap != 0)
            spacing -= TruncateToInt(spacing * dialog.overlapPercent / 100.0);
    } else {
        // Outside, the tool runs round the shapes at half its size from them; the clean-up and
        // overlap settings do not apply.
        spacing = RoundToInt(view.FromDisplayUnits(dialog.toolSize / 2.0));
    }
    if (doc->EngraveSelection(&view, side, spacing, cleanUp, static_cast<EngraveStyle>(dialog.fillStyle),
                              dialog.depth, dialog.passes, dialog.colour) != 0)
        doc->RedrawSelection(&view);
}

} // namespace

void SView::OnEngraveInside()
{
    Engrave(*this, EngraveSide::Inside);
}

void SView::OnEngraveOutside()
{
    Engrave(*this, EngraveSide::Outside);
}

void SView::RegisterEngravingCommands()
{
    const auto hasSelection = [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    On(cmd::EngraveInside, [this] { OnEngraveInside(); });
    OnUpdate(cmd::EngraveInside, hasSelection);
    On(cmd::EngraveOutside, [this] { OnEngraveOutside(); });
    OnUpdate(cmd::EngraveOutside, hasSelection);
    // Male and female settings: the dialog keeps them itself; nothing is engraved here.
    const auto pathSelected = [this](plat::ui::CommandUI& ui) {
        ui.Enable(m_doc && m_doc->HasSelectedPath());
    };
    for (const auto& [id, mode] : {std::pair{cmd::EngraveMale, 1}, std::pair{cmd::EngraveFemale, 2}}) {
        On(id, [this, mode = mode] {
            Engraver dialog;
            RunEngraver(*this, dialog, mode);
        });
        OnUpdate(id, pathSelected);
    }
}
