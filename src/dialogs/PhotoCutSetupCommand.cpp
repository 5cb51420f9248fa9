// "Configuration photo cut": the photo cut settings, in the unit of measure in use.

#include "dialogs/CDlgPhotoCut.h"
#include "generated/CommandIds.h"
#include "geometry/Units.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

void RegisterPhotoCutSetupCommand(SView& view)
{
    view.On(cmd::PhotoCutSetup, [] {
        CDlgPhotoCut dialog(CurrentGeometrySettings().MeasureUnit);
        dialog.DoModal();
    });
    view.OnUpdate(cmd::PhotoCutSetup, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool PhotoCutSetupCommandRegistered = AddViewCommands(RegisterPhotoCutSetupCommand);

} // namespace
