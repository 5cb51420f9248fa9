// "Suggestion": the suggestion form of the Help menu, a view command whose dialog lives here.

#include "app/CDlgSuggestion.h"
#include "app/CMainFrame.h"
#include "generated/CommandIds.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

void RegisterSuggestionCommand(SView& view)
{
    if (view.HasHandler(cmd::Suggestion))
        return;
    view.On(cmd::Suggestion, [] {
        CDlgSuggestion dialog(TheMainFrame());
        dialog.DoModal();
    });
    view.OnUpdate(cmd::Suggestion, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool SuggestionCommandRegistered = AddViewCommands(RegisterSuggestionCommand);

} // namespace
