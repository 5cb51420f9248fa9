// The view's commands that reach devices: the cutter set-up of the cutter library and the
// scanner commands, which reach the scanners through SANE.

#include "view/SView.h"

#include "cutlink/Cutlink.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/scanner/Scanner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "view/ScannerChoice.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// Shown as written, with their trailing blanks: these texts are not in the string table.
constexpr const char* NoScannerText = "Can't find scanner  ";
constexpr const char* ScannerErrorText = "Scanner Error ";

// The scanners found are offered for the choice, the current one preselected; a cancelled
// choice keeps the current source, or takes the first one found. False when there is none.
bool ChooseScanner()
{
    const std::vector<std::string> scanners = plat::scanner::ListScanners();
    if (scanners.empty())
        return false;
    const auto current = std::find(scanners.begin(), scanners.end(), ChosenScanner().value_or(""));
    int chosen = current == scanners.end() ? 0 : static_cast<int>(current - scanners.begin());
    if (ViewWindowHost::Get().AskScannerSource(scanners, chosen) && chosen >= 0 &&
        chosen < static_cast<int>(scanners.size()))
        ChosenScanner() = scanners[static_cast<std::size_t>(chosen)];
    else if (current == scanners.end())
        ChosenScanner() = scanners.front();
    return true;
}

} // namespace

std::optional<std::string>& ChosenScanner()
{
    // The program's scanning session: the source chosen, kept until the program ends.
    static std::optional<std::string> chosen;
    return chosen;
}

void SView::OnCutterSetup()
{
    // The library reports through its own dialogs; the count it then gives is not needed here.
    SetupPlotter(CurrentProgramFolders().ProgramFolder.c_str());
    GetNbPlotter(CurrentProgramFolders().ProgramFolder.c_str());
}

void SView::OnSelectScanner()
{
    if (!ChooseScanner())
        plat::ui::ShowMessage(NoScannerText, plat::ui::Buttons::Ok);
}

void SView::OnScanImage()
{
    if (!ChosenScanner() && !ChooseScanner()) {
        plat::ui::ShowMessage(NoScannerText, plat::ui::Buttons::Ok);
        return;
    }
    plat::scanner::ScanRequest request;
    request.device = *ChosenScanner();
    auto picture = std::make_unique<EBitmap>();
    plat::scanner::ScanResult result;
    {
        plat::ui::WaitCursor wait;
        result = plat::scanner::Scan(request, picture->m_imageData->bitmap);
    }
    if (result == plat::scanner::ScanResult::NoScanner) {
        // The source went away since it was chosen: it is chosen again next time.
        ChosenScanner().reset();
        plat::ui::ShowMessage(NoScannerText, plat::ui::Buttons::Ok);
        return;
    }
    if (result != plat::scanner::ScanResult::Done) {
        plat::ui::ShowMessage(ScannerErrorText, plat::ui::Buttons::Ok);
        return;
    }
    if (picture->SetupFromImage(this) != 1 || !m_doc)
        return;
    const IRect area = picture->GetBoundRect(false);
    m_doc->AddElement(std::move(picture), true);
    m_doc->InvalidateArea(this, area);
}

void SView::RegisterDeviceCommands()
{
    const auto enabled = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    // Embedded objects of other programs are never edited in place here: Esc has nothing to close.
    On(cmd::CancelInPlace, [] {});
    OnUpdate(cmd::CancelInPlace, enabled);
    On(cmd::CutterSetup, [this] { OnCutterSetup(); });
    OnUpdate(cmd::CutterSetup, enabled);
    On(cmd::SelectScanner, [this] { OnSelectScanner(); });
    OnUpdate(cmd::SelectScanner, enabled);
    On(cmd::ScanImage, [this] { OnScanImage(); });
    OnUpdate(cmd::ScanImage, enabled);
    On(cmd::PageSetup, [this] { EditPageFormat(); });
}
