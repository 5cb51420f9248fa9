#include "cutlink/CDlgUsbPlotter.h"

#include "cutlink/CutlinkStrings.h"

#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

#include <QVBoxLayout>

namespace {

constexpr int NoDeviceMessage = 11;

CDlgUsbPlotter::Sources& InstalledSources()
{
    static CDlgUsbPlotter::Sources sources;
    return sources;
}

} // namespace

CDlgUsbPlotter::Sources CDlgUsbPlotter::SetSources(Sources sources)
{
    Sources old = std::move(InstalledSources());
    InstalledSources() = std::move(sources);
    return old;
}

CDlgUsbPlotter::CDlgUsbPlotter() : ShadedDialog(131, "Choisir le découpeur USB", 180, 120) {}

void CDlgUsbPlotter::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* list = new plat::ui::ListBox(plat::ui::ListBox::Sorted, Content());
    AddControl(IDC_DEVICES, list);
    layout->addWidget(list);
    layout->addLayout(MakeOkCancel("OK", "Annuler"));
}

bool CDlgUsbPlotter::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    auto* list = Item<plat::ui::ListBox>(IDC_DEVICES);
    list->ResetContent();
    const Sources& sources = InstalledSources();
    if (sources.printerQueues)
        for (const plat::comm::PrinterQueue& queue : sources.printerQueues())
            if (plat::comm::IsUsbDeviceUri(queue.deviceUri))
                list->AddString(queue.name);
    if (sources.ftdiDescriptions)
        for (const std::string& description : sources.ftdiDescriptions())
            list->AddString(description);
    list->SetCurSel(0);
    if (list->GetCount() == 0) {
        plat::ui::ShowMessage(CutlinkString(NoDeviceMessage));
        OnCancel();
    }
    return true;
}

bool CDlgUsbPlotter::OnOK()
{
    const auto* list = Item<plat::ui::ListBox>(IDC_DEVICES);
    chosen_.clear();
    if (list && list->GetCount() > 0 && list->GetCurSel() >= 0)
        chosen_ = list->GetText(list->GetCurSel());
    EndDialog(IDOK);
    return true;
}

void CDlgUsbPlotter::OnCancel()
{
    chosen_.clear();
    Dialog::OnCancel();
}
