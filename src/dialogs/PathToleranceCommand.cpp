// "Tolérance des chemins": the arc and segment tolerances of the path conversions, kept in the
// settings when the dialog is accepted.

#include "dialogs/PathTolerance.h"
#include "generated/CommandIds.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

void OnPathTolerance()
{
    PathTolerance dialog;
    dialog.arcTolerance = CurrentSettings().arcTolerance;
    dialog.segmentTolerance = CurrentSettings().segmentTolerance;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    EditSettings().arcTolerance = static_cast<int32_t>(dialog.arcTolerance);
    EditSettings().segmentTolerance = static_cast<int32_t>(dialog.segmentTolerance);
}

void RegisterPathToleranceCommand(SView& view)
{
    // Once, as the view's own commands are: a handler already there stays.
    if (!view.HasHandler(cmd::PathTolerance))
        view.On(cmd::PathTolerance, [] { OnPathTolerance(); });
}

const bool PathToleranceCommandRegistered = AddViewCommands(RegisterPathToleranceCommand);

} // namespace
