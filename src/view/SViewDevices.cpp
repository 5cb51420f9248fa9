// The view's commands that reach devices: the cutter set-up of the cutter library and the
// scanner commands. This system has no scanning kit, so both scanner commands tell the user
// that no scanner is found and add nothing to the document.

#include "view/SView.h"

#include "app/ProgramFolders.h"
#include "cutlink/Cutlink.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int CmdCancelInPlace = 33005;
constexpr int CmdCutterSetup = 33006;
constexpr int CmdSelectScanner = 33025;
constexpr int CmdScanImage = 33026;
constexpr int CmdPageFormat = 33010;

// Shown as written, with their trailing blanks: these texts are not in the string table.
constexpr const char* NoScannerText = "Can't find scanner  ";

} // namespace

void SView::OnCutterSetup()
{
    // The library reports through its own dialogs; the count it then gives is not needed here.
    SetupPlotter(ProgramFolder.c_str());
    GetNbPlotter(ProgramFolder.c_str());
}

void SView::OnSelectScanner()
{
    plat::ui::ShowMessage(NoScannerText, plat::ui::Buttons::Ok);
}

void SView::OnScanImage()
{
    // Without a scanning session the source is chosen first, and no source can be opened.
    plat::ui::ShowMessage(NoScannerText, plat::ui::Buttons::Ok);
}

void SView::RegisterDeviceCommands()
{
    const auto enabled = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    // Embedded objects of other programs are never edited in place here: Esc has nothing to close.
    On(CmdCancelInPlace, [] {});
    OnUpdate(CmdCancelInPlace, enabled);
    On(CmdCutterSetup, [this] { OnCutterSetup(); });
    OnUpdate(CmdCutterSetup, enabled);
    On(CmdSelectScanner, [this] { OnSelectScanner(); });
    OnUpdate(CmdSelectScanner, enabled);
    On(CmdScanImage, [this] { OnScanImage(); });
    OnUpdate(CmdScanImage, enabled);
    On(CmdPageFormat, [this] { EditPageFormat(); });
}
