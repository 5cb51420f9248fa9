#include "logos/window/LogoLibraryOpening.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/CLogo.h"
#include "view/SView.h"
#include "view/StashedDrawing.h"
#include "view/ViewTools.h"

namespace {

constexpr int32_t ManipulationTool = 2;

} // namespace

void RunLogoLibrary(SView& view, const std::string& folder, const std::string& groupFile)
{
    CDlgNewLogo library(nullptr, &view, folder);
    // The group is preselected, the library left as the user knows it (not the
    // presentation of one group that a start group makes).
    if (!groupFile.empty())
        library.currentGroupFile = groupFile;
    if (library.DoModal() == plat::ui::Dialog::IDOK) {
        // A logo picked before the group was ever painted: its group is read now.
        if (library.selectedPosition >= 0 && !library.openGroup && !library.currentGroupFile.empty())
            library.ReadOpenGroup();
        SDoc* doc = view.GetDocument();
        if (library.selectedPosition >= 0 && doc && library.openGroup) {
            doc->ClearSelection(&view);
            StashedDrawing drawing(*doc);
            library.openGroup->PlaceLogo(library.currentPage, library.selectedPosition, doc);
            library.ClearList(true);
            drawing.Restore(true, {});
            ViewTools::Select(&view, nullptr, ManipulationTool, true);
        }
        view.InvalidateAll(true);
        view.Handle(cmd::Selection);
    }
}

void ShowLogoFileInLibrary(SView& view, const std::string& folder, const std::string& name)
{
    CDlgNewLogo library(nullptr, &view, folder);
    library.SetStartGroup(name);
    library.DoModal();
}
