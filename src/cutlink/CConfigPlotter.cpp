#include "cutlink/CConfigPlotter.h"

#include "cutlink/CActivePlotter.h"
#include "cutlink/CComDlg.h"
#include "cutlink/CCommandeSheet.h"
#include "cutlink/CDlgUsbPlotter.h"
#include "cutlink/CHardwareSheet.h"
#include "cutlink/CSpeedDlg.h"
#include "cutlink/CutlinkStrings.h"
#include "cutlink/CutterFolder.h"
#include "cutlink/PrinterChoice.h"

#include "platform/settings/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "platform/comm/PortNames.h"

#include <array>

namespace {

constexpr int UsbString = 60;
constexpr int WindowsPortString = 61;
constexpr int NotSavedMessage = 65;

// The port lines in list order: COM1 to COM7, LPT1 to LPT4, "Windows Port", "USB".
constexpr std::array<int, 13> PortStrings = {1,        2, 3, 4, 62, 63, 64, 5, 6, 7, 8, WindowsPortString,
                                             UsbString};
// The line speeds, 75 to 115200.
constexpr std::array<int, 16> SpeedStrings = {9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

std::string UpperCase(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

} // namespace

CConfigPlotter::CConfigPlotter() : ShadedDialog(101, "Configuration du découpeur", 250, 160) {}

void CConfigPlotter::BuildControls()
{
    QGroupBox* currentGroup = MakeGroup("Découpeur en cours");
    auto* current = new QGridLayout(currentGroup);
    current->addWidget(MakeCombo(IDC_PLOTTERS), 0, 0);
    current->addWidget(MakeButton(IDC_ADD_REMOVE, "<< Ajouter / Enlever >>"), 0, 1);
    current->addWidget(MakeLabel("Connecté sur :"), 1, 0);
    current->addWidget(MakeLabel("Vitesse de communication :", IDC_SPEED_LABEL), 1, 1);
    current->addWidget(MakeCombo(IDC_PORT), 2, 0);
    current->addWidget(MakeCombo(IDC_SPEED), 2, 1);
    current->addWidget(MakeButton(IDC_USB, "Découpeur USB"), 3, 0);

    QGroupBox* parameters = MakeGroup("Paramètres");
    auto* buttons = new QGridLayout(parameters);
    buttons->addWidget(MakeButton(IDC_COMMUNICATION, "Communication"), 0, 0);
    buttons->addWidget(MakeButton(IDC_COMMANDS, "Commandes"), 0, 1);
    buttons->addWidget(MakeButton(IDC_SPEED_COMMANDS, "Vitesse"), 1, 0);
    buttons->addWidget(MakeButton(IDC_MATERIAL, "Matériel"), 1, 1);

    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(currentGroup);
    layout->addWidget(parameters);
    layout->addLayout(MakeOkCancel("Terminer/Enregistrer", "Annuler"));

    OnCommand(IDC_ADD_REMOVE, [this] { OnAddRemove(); });
    OnCommand(IDC_USB, [this] { OnUsbDevice(); });
    OnCommand(IDC_COMMUNICATION, [this] { OnCommunication(); });
    OnCommand(IDC_COMMANDS, [this] { OnCommands(); });
    OnCommand(IDC_SPEED_COMMANDS, [this] { OnSpeedCommands(); });
    OnCommand(IDC_MATERIAL, [this] { OnMaterial(); });
    const std::array<std::pair<int, void (CConfigPlotter::*)()>, 3> lists = {{
        {IDC_PLOTTERS, &CConfigPlotter::OnSelchangePlotter},
        {IDC_PORT, &CConfigPlotter::OnSelchangePort},
        {IDC_SPEED, &CConfigPlotter::OnSelchangeSpeed},
    }};
    for (const auto& [id, handler] : lists) {
        QComboBox* combo = Item<QComboBox>(id);
        QObject::connect(combo, &QComboBox::activated, combo, [this, handler = handler] {
            Dispatch dispatch(*this);
            (this->*handler)();
        });
    }
}

PInformation* CConfigPlotter::CurrentRecord()
{
    if (current_ < 0 || current_ >= static_cast<int>(entries_.size()))
        return nullptr;
    return &entries_[static_cast<std::size_t>(current_)].record;
}

void CConfigPlotter::AddEntry(Entry entry)
{
    if (auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS))
        plotters->AddString(entry.name);
    entries_.push_back(std::move(entry));
}

void CConfigPlotter::ClearEntries()
{
    entries_.clear();
    if (auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS))
        plotters->ResetContent();
}

bool CConfigPlotter::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    const plat::IniFile list(ListFilePath(folder_));
    current_ = list.GetInt("Info", "Sel", -1);
    ClearEntries();
    const CutterFiles files(folder_);
    for (const ListedCutter& listed : ReadCutterList(folder_)) {
        const std::string path = files.Resolve(listed.file);
        if (IsAbsent(listed.type) || path.empty())
            continue;
        Entry entry{UpperCase(listed.type), path, {}};
        ReadPlotterFile(path, entry.record);
        AddEntry(std::move(entry));
    }
    auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS);
    if (entries_.empty() || current_ < 0) {
        current_ = -1;
    } else if (current_ >= static_cast<int>(entries_.size())) {
        current_ = 0;
    }
    plotters->SetCurSel(current_);

    auto* ports = Item<plat::ui::ComboBox>(IDC_PORT);
    ports->ResetContent();
    for (int string : PortStrings) {
        const int line = ports->AddString(CutlinkString(string));
        ports->SetItemData(line, string == UsbString ? UsbPortMark : 0);
    }
    // The serial lines and printer ports of this machine, by their device names.
    for (const std::string& node : plat::comm::PresentPortNodes(deviceFolder_))
        ports->SetItemData(ports->AddString(node), 0);
    auto* speeds = Item<plat::ui::ComboBox>(IDC_SPEED);
    speeds->ResetContent();
    for (int string : SpeedStrings)
        speeds->AddString(CutlinkString(string));
    ShowCurrent();
    return true;
}

void CConfigPlotter::ShowCurrent()
{
    auto* ports = Item<plat::ui::ComboBox>(IDC_PORT);
    auto* speeds = Item<plat::ui::ComboBox>(IDC_SPEED);
    QWidget* usb = GetDlgItem(IDC_USB);
    if (!ports || !speeds)
        return;
    PInformation* record = CurrentRecord();
    if (!record) {
        ports->SelectString(-1, CutlinkString(2));
        speeds->SelectString(-1, CutlinkString(20));
        if (usb)
            usb->setVisible(false);
        return;
    }
    // A device that is not plugged in now keeps its line, so that the cutter keeps its port.
    if (plat::comm::KindOfPort(record->port) != plat::comm::PortKind::None &&
        record->port.front() == '/' && ports->FindStringExact(-1, record->port) < 0)
        ports->SetItemData(ports->AddString(record->port), 0);
    // An empty text begins every line; it matches none.
    if (const int exact = record->port.empty() ? -1 : ports->FindStringExact(-1, record->port); exact >= 0) {
        ports->SetCurSel(exact);
    } else if (record->port.empty() || ports->SelectString(-1, record->port) < 0) {
        ports->SetCurSel(0);
        record->port = ports->GetLBText(0);
    }
    if (usb)
        usb->setVisible(ports->GetItemData(ports->GetCurSel()) == UsbPortMark);
    if (record->baud.empty() || speeds->SelectString(-1, record->baud) < 0) {
        speeds->SetCurSel(0);
        record->baud = speeds->GetLBText(0);
    }
}

void CConfigPlotter::OnSelchangePlotter()
{
    auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS);
    if (!plotters || plotters->GetCurSel() < 0)
        return;
    current_ = plotters->GetCurSel();
    ShowCurrent();
}

void CConfigPlotter::OnSelchangePort()
{
    auto* ports = Item<plat::ui::ComboBox>(IDC_PORT);
    PInformation* record = CurrentRecord();
    if (!ports || !record || ports->GetCurSel() < 0)
        return;
    const std::string text = ports->GetLBText(ports->GetCurSel());
    QWidget* usb = GetDlgItem(IDC_USB);
    record->tangentMax.clear();
    if (text == CutlinkString(UsbString)) {
        if (usb)
            usb->setVisible(true);
    } else if (text == CutlinkString(WindowsPortString)) {
        if (std::optional<std::string> printer = ChoosePrinter())
            record->tangentMax = *printer;
    } else if (usb) {
        usb->setVisible(false);
    }
    record->port = text;
}

void CConfigPlotter::OnSelchangeSpeed()
{
    auto* speeds = Item<plat::ui::ComboBox>(IDC_SPEED);
    PInformation* record = CurrentRecord();
    if (speeds && record && speeds->GetCurSel() >= 0)
        record->baud = speeds->GetLBText(speeds->GetCurSel());
}

void CConfigPlotter::OnUsbDevice()
{
    CDlgUsbPlotter dialog;
    if (dialog.DoModal() != IDOK)
        return;
    if (PInformation* record = CurrentRecord())
        record->tangentMax = dialog.GetSelection();
}

void CConfigPlotter::OnCommunication()
{
    PInformation* record = CurrentRecord();
    if (!record)
        return;
    CComDlg dialog;
    dialog.SetRecord(record);
    dialog.DoModal();
}

void CConfigPlotter::OnCommands()
{
    PInformation* record = CurrentRecord();
    if (!record)
        return;
    CCommandeSheet sheet;
    sheet.SetRecord(record);
    sheet.RunModal();
}

void CConfigPlotter::OnSpeedCommands()
{
    PInformation* record = CurrentRecord();
    if (!record)
        return;
    CSpeedDlg dialog;
    dialog.SetRecord(record);
    dialog.DoModal();
}

void CConfigPlotter::OnMaterial()
{
    PInformation* record = CurrentRecord();
    if (!record)
        return;
    CHardwareSheet sheet;
    sheet.SetRecord(record);
    sheet.RunModal();
}

void CConfigPlotter::OnAddRemove()
{
    CActivePlotter dialog;
    dialog.SetFolder(folder_);
    CActivePlotter::NameToPath installed;
    for (const Entry& entry : entries_)
        installed[entry.name] = entry.path;
    dialog.SetInstalled(installed);
    if (dialog.DoModal() != IDOK)
        return;
    for (const Entry& entry : entries_)
        if (!entry.path.empty())
            WritePlotterFile(entry.path, entry.record);
    ClearEntries();
    dialog.GetInstalled(installed);
    for (const auto& [name, path] : installed) {
        Entry entry{name, path, {}};
        ReadPlotterFile(path, entry.record);
        AddEntry(std::move(entry));
    }
    current_ = entries_.empty() ? -1 : 0;
    if (auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS))
        plotters->SetCurSel(current_);
    if (current_ >= 0)
        ShowCurrent();
}

bool CConfigPlotter::OnOK()
{
    // The cutter files first: when one cannot be written the list is left as it was.
    bool written = true;
    for (const Entry& entry : entries_)
        if (!entry.path.empty())
            written = WritePlotterFile(entry.path, entry.record) && written;
    auto* plotters = Item<plat::ui::ComboBox>(IDC_PLOTTERS);
    const int selected = plotters ? plotters->GetCurSel() : current_;
    std::vector<plat::IniEntry> list = {
        {"Info", "Count", std::to_string(entries_.size())},
        {"Info", "Sel", std::to_string(selected)},
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        list.push_back({"Plotter", "type" + std::to_string(i), entries_[i].name});
        // Only the file's name: the list never holds where the program folder lies.
        list.push_back({"File", "File" + std::to_string(i), ListedName(entries_[i].path)});
    }
    written = written && plat::IniFile(ListFilePath(folder_)).Rewrite({"Info", "Plotter", "File"}, list);
    if (!written) {
        // Saying "saved" would lose the user's settings without a word: the dialog stays open.
        plat::ui::ShowMessage(CutlinkString(NotSavedMessage), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    ClearEntries();
    EndDialog(IDOK);
    return true;
}

void CConfigPlotter::OnCancel()
{
    ClearEntries();
    Dialog::OnCancel();
}
