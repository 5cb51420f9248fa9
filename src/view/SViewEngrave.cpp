// The engraving commands of the Tools menu: the settings of the engraving dialog, converted
// from the display unit, drive the document's engraving fill of the selection.

#include "view/SView.h"

#include "app/CChildFrame.h"
#include "cutting/Engraver.h"
#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "pathops/EngraveFill.h"
#include "platform/ui/WaitCursor.h"

namespace {

constexpr int IdEngraveInside = 33116;
constexpr int IdEngraveOutside = 33117;

// The dialog run over the page palette of the view's frame; false when the user cancelled.
bool RunEngraver(SView& view, Engraver& dialog)
{
    dialog.mode = 0;
    if (CChildFrame* frame = view.GetParentFrame())
        dialog.palette = frame->documentPalette;
    return dialog.DoModal() == plat::ui::Dialog::IDOK;
}

} // namespace

void SView::RegisterEngravingCommands()
{
    const auto hasSelection = [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    On(IdEngraveInside, [this] { OnEngraveInside(); });
    OnUpdate(IdEngraveInside, hasSelection);
    On(IdEngraveOutside, [this] { OnEngraveOutside(); });
    OnUpdate(IdEngraveOutside, hasSelection);
}

void SView::OnEngraveInside()
{
    if (!m_doc)
        return;
    Engraver dialog;
    if (!RunEngraver(*this, dialog))
        return;
    plat::ui::WaitCursor cursor;
    int32_t tool = RoundToInt(FromDisplayUnits(dialog.toolSize));
    if (dialog.originalPath != 0) {
        if (tool != 0 && m_doc->EngraveInsideHatch(this, TruncateToInt(tool / 2.0)) != 0)
            m_doc->RedrawSelection(this);
        return;
    }
    const int32_t cleanUp = dialog.cleanUp != 0 ? RoundToInt(FromDisplayUnits(dialog.cleanUpValue)) : 0;
    if (dialog.overlap != 0)
        tool -= TruncateToInt(tool * dialog.overlapPercent / 100.0);
    if (m_doc->EngraveSelection(this, EngraveSide::Inside, tool, cleanUp,
                                static_cast<EngraveStyle>(dialog.fillStyle), dialog.depth, dialog.passes,
                                dialog.colour) != 0)
        m_doc->RedrawSelection(this);
}

void SView::OnEngraveOutside()
{
    if (!m_doc)
        return;
    Engraver dialog;
    if (!RunEngraver(*this, dialog))
        return;
    plat::ui::WaitCursor cursor;
    // Outside, the tool runs round the shapes at half its size from them; the clean-up and
    // overlap settings do not apply.
    const int32_t half = RoundToInt(FromDisplayUnits(dialog.toolSize / 2.0));
    if (m_doc->EngraveSelection(this, EngraveSide::Outside, half, 0,
                                static_cast<EngraveStyle>(dialog.fillStyle), dialog.depth, dialog.passes,
                                dialog.colour) != 0)
        m_doc->RedrawSelection(this);
}
