// "Chiffres": the number production dialog and the run of numbered text lines it asks for.
// The settings are kept without unit (thousandths of whatever display unit is current).

#include "dialogs/DProductionchiffre.h"
#include "document/NumberRun.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "platform/settings/Profile.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

// The section name ends with a blank, as the settings of earlier versions have it.
constexpr const char* Section = "Number Production ";

// Fills the dialog from the saved settings, runs it, starts the number run and saves the settings
// again. Cancelling returns before anything is produced or written.
void OnNumberProduction(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    plat::Profile& profile = plat::Profile::Application();
    DProductionchiffre dialog;
    // The print choice follows the document's number template and the border starts off; neither
    // is read from or written to the settings.
    dialog.printDirectly = doc->HasNumberTemplate() ? 1 : 0;
    dialog.border = 0;
    dialog.startNumber = profile.GetInt(Section, "Start", 1);
    dialog.endNumber = profile.GetInt(Section, "End", 1);
    // Stored lengths are whole thousandths: 2500 opens as 2.5 and 125 as 0.125. After a change of
    // display unit the same 2.5 is shown in the new unit, not converted.
    dialog.horizontalSpacing = profile.GetInt(Section, "Horizontal Space", 2500) / 1000.0;
    dialog.verticalSpacing = profile.GetInt(Section, "Vertical Space", 2500) / 1000.0;
    dialog.startWord = profile.GetString(Section, "Start Word", "");
    dialog.endWord = profile.GetString(Section, "End Word", "");
    dialog.characterHeight = profile.GetInt(Section, "Letter Height", 125) / 1000.0;
    dialog.step = profile.GetInt(Section, "Step", 1);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;

    // Equal start and end numbers produce nothing, so accepting the default 1 and 1 only saves the
    // settings.
    if (dialog.startNumber != dialog.endNumber) {
        NumberRun run;
        run.view = &view;
        run.start = dialog.startNumber;
        run.end = dialog.endNumber;
        // The dialog's lengths are in display units and the run needs document units. Both
        // spacings are cut to whole units, while the letter height keeps its fraction.
        run.horizontalSpace = TruncateToInt(view.FromDisplayUnits(dialog.horizontalSpacing));
        run.verticalSpace = TruncateToInt(view.FromDisplayUnits(dialog.verticalSpacing));
        run.frame = dialog.border != 0;
        run.prefix = dialog.startWord;
        run.suffix = dialog.endWord;
        run.letterHeight = view.FromDisplayUnits(dialog.characterHeight);
        run.step = dialog.step;
        run.print = dialog.printDirectly != 0;
        doc->ProduceNumbers(run);
    }

    // Saved after any accepted dialog, even when no run took place. Lengths are written as the
    // dialog's own numbers times 1000, not as the converted values of the run, so that they read
    // back unchanged in scale.
    profile.WriteInt(Section, "Start", dialog.startNumber);
    profile.WriteInt(Section, "End", dialog.endNumber);
    profile.WriteInt(Section, "Horizontal Space", TruncateToInt(dialog.horizontalSpacing * 1000.0));
    profile.WriteInt(Section, "Vertical Space", TruncateToInt(dialog.verticalSpacing * 1000.0));
    profile.WriteString(Section, "Start Word", dialog.startWord);
    profile.WriteString(Section, "End Word", dialog.endWord);
    profile.WriteInt(Section, "Letter Height", TruncateToInt(dialog.characterHeight * 1000.0));
    profile.WriteInt(Section, "Step", dialog.step);
    view.InvalidateAll(true);
}

void RegisterNumberProductionCommands(SView& view)
{
    // A handler already present is kept, and its update handler with it.
    if (view.HasHandler(cmd::NumberProduction))
        return;
    view.On(cmd::NumberProduction, [&view] { OnNumberProduction(view); });
    // The command stays enabled even without a document; OnNumberProduction checks for that
    // itself.
    view.OnUpdate(cmd::NumberProduction, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

// The constant exists for its initialiser, which hands the registration function over during
// static initialisation.
const bool NumberProductionCommandsRegistered = AddViewCommands(RegisterNumberProductionCommands);

} // namespace
