// The engraving commands of the Tools menu: the settings of the engraving dialog, converted
// from the display unit, drive the document's engraving fill of the selection.

#include "cutting/window/Engraver.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "pathops/EngraveFill.h"
#include "platform/ui/WaitCursor.h"
#include "view/LongCommand.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewWindowHost.h"

namespace {

// The dialog run over the page palette of the view's frame; false when the user cancelled.
bool RunEngraver(SView& view, Engraver& dialog, int32_t mode = 0)
{
    dialog.mode = mode;
    if (const std::vector<PalInfo>* palette = ViewWindowHost::Get().DocumentPalette(view))
        dialog.palette = *palette;
    return dialog.DoModal() == plat::ui::Dialog::IDOK;
}

// One engraving run: the dialog, then the fill on the side asked with its values in document
// units, as a long command (the progress window once it has run long, "Annuler" leaving the
// page as it was).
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
            if (spacing == 0)
                return;
            int32_t done = 0;
            if (RunLongCommand(view, [&] { done = doc->EngraveInsideHatch(&view, TruncateToInt(spacing / 2.0)); }) &&
                done != 0)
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
    int32_t done = 0;
    if (RunLongCommand(view,
                       [&] {
                           done = doc->EngraveSelection(&view, side, spacing, cleanUp,
                                                        static_cast<EngraveStyle>(dialog.fillStyle), dialog.depth,
                                                        dialog.passes, dialog.colour);
                       }) &&
        done != 0)
        doc->RedrawSelection(&view);
}

void RegisterEngravingCommands(SView& view)
{
    const auto hasSelection = [&view](plat::ui::CommandUI& ui) {
        ui.Enable(view.GetDocument() && view.GetDocument()->HasSelection());
    };
    view.On(cmd::EngraveInside, [&view] { Engrave(view, EngraveSide::Inside); });
    view.OnUpdate(cmd::EngraveInside, hasSelection);
    view.On(cmd::EngraveOutside, [&view] { Engrave(view, EngraveSide::Outside); });
    view.OnUpdate(cmd::EngraveOutside, hasSelection);
    // Male and female settings: the dialog keeps them itself; nothing is engraved here.
    const auto pathSelected = [&view](plat::ui::CommandUI& ui) {
        ui.Enable(view.GetDocument() && view.GetDocument()->HasSelectedPath());
    };
    for (const auto& [id, mode] : {std::pair{cmd::EngraveMale, 1}, std::pair{cmd::EngraveFemale, 2}}) {
        view.On(id, [&view, mode = mode] {
            Engraver dialog;
            RunEngraver(view, dialog, mode);
        });
        view.OnUpdate(id, pathSelected);
    }
}

const bool EngravingCommandsRegistered = AddViewCommands(RegisterEngravingCommands);

} // namespace
