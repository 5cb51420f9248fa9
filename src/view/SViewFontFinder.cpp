// The view's command of the font finder window.

#include "view/SView.h"

#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "fonts/RecherchePolice.h"
#include "tools/CurrentTool.h"

void SView::RegisterFontFinderCommands()
{
    On(33358, [] { RecherchePolice::ToggleWindow(TheMainFrame()); });
    // Letters are searched among paths: not while text lines are selected for the selection tool.
    OnUpdate(33358, [this](plat::ui::CommandUI& ui) {
        ui.Enable(CurrentToolId == TextToolId ||
                  (CurrentToolId == SelectionToolId && !(m_doc && m_doc->HasSelectedTextLine())));
    });
}
