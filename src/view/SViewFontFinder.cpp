// The view's command of the font finder window.

#include "fonts/FontFinderSearch.h"

#include "generated/CommandIds.h"
#include "view/SView.h"

#include "document/SDoc.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

void RegisterFontFinderCommands(SView& view)
{
    view.On(cmd::FontSearch, [] { ViewWindowHost::Get().ToggleFontFinder(); });
    // Letters are searched among paths: not while text lines are selected for the selection tool.
    view.OnUpdate(cmd::FontSearch, [&view](plat::ui::CommandUI& ui) {
        SDoc* doc = view.GetDocument();
        ui.Enable(CurrentToolId == tool::Text ||
                  (CurrentToolId == tool::Selection && !(doc && doc->HasSelectedTextLine())));
    });
}
