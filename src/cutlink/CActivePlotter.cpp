#include "cutlink/CActivePlotter.h"

#include "cutlink/CutterFolder.h"

#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

CActivePlotter::CActivePlotter() : ShadedDialog(129, "Ajouter/Enlever le découpeur en cours", 260, 150) {}

int CActivePlotter::SetInstalled(const NameToPath& installed)
{
    installed_ = installed;
    return 1;
}

int CActivePlotter::GetInstalled(NameToPath& installed) const
{
    installed = installed_;
    return static_cast<int>(installed.size());
}

void CActivePlotter::BuildControls()
{
    auto* available = new plat::ui::ListBox(plat::ui::ListBox::Sorted | plat::ui::ListBox::MultipleSelection);
    auto* installed = new plat::ui::ListBox(plat::ui::ListBox::Sorted | plat::ui::ListBox::MultipleSelection);
    AddControl(IDC_AVAILABLE, available);
    AddControl(IDC_INSTALLED, installed);
    QPushButton* add = MakeButton(IDC_ADD, "");
    QPushButton* remove = MakeButton(IDC_REMOVE, "");
    if (QStyle* style = QApplication::style()) {
        add->setIcon(style->standardIcon(QStyle::SP_ArrowRight));
        remove->setIcon(style->standardIcon(QStyle::SP_ArrowLeft));
    }
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_REMOVE, [this] { OnRemove(); });
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(add);
    arrows->addWidget(remove);
    arrows->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(available, 0, 0);
    lists->addLayout(arrows, 0, 1);
    lists->addWidget(installed, 0, 2);
    QBoxLayout* layout = MakeMainLayout();
    layout->addLayout(lists);
    layout->addLayout(MakeOkCancel("OK", "Annuler"));
}

int CActivePlotter::ScanPlotterFiles()
{
    available_.clear();
    auto* list = Item<plat::ui::ListBox>(IDC_AVAILABLE);
    if (list)
        list->ResetContent();
    const fs::path cutterFolder = CutterFolderPath(folder_);
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(cutterFolder, error)) {
        const fs::path& path = entry.path();
        // Only plain files: a link could lead out of the cutter folder.
        std::error_code statusError;
        if (plat::text::EqualNoCase(path.extension().string(), ".cfg") &&
            fs::is_regular_file(entry.symlink_status(statusError)))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string type =
            plat::IniFile(path).GetString("Plotter", "type", AbsentType, CutterValueBuffer);
        if (IsAbsent(type))
            continue;
        if (list)
            list->AddString(type);
        available_[type] = path.string();
    }
    return static_cast<int>(available_.size());
}

bool CActivePlotter::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    ScanPlotterFiles();
    auto* available = Item<plat::ui::ListBox>(IDC_AVAILABLE);
    auto* installed = Item<plat::ui::ListBox>(IDC_INSTALLED);
    installed->ResetContent();
    for (const auto& [name, path] : installed_) {
        installed->AddString(name);
        if (const int line = available->FindString(-1, name); line >= 0)
            available->DeleteString(line);
    }
    return true;
}

void CActivePlotter::MoveSelected(int from, int to)
{
    auto* source = Item<plat::ui::ListBox>(from);
    auto* target = Item<plat::ui::ListBox>(to);
    if (!source || !target)
        return;
    std::vector<int> selected = source->GetSelItems();
    for (int line : selected)
        target->AddString(source->GetText(line));
    std::sort(selected.rbegin(), selected.rend());
    for (int line : selected)
        source->DeleteString(line);
}

void CActivePlotter::OnAdd()
{
    MoveSelected(IDC_AVAILABLE, IDC_INSTALLED);
}

void CActivePlotter::OnRemove()
{
    MoveSelected(IDC_INSTALLED, IDC_AVAILABLE);
}

bool CActivePlotter::OnOK()
{
    if (const auto* installed = Item<plat::ui::ListBox>(IDC_INSTALLED)) {
        installed_.clear();
        for (int line = 0; line < installed->GetCount(); ++line) {
            const std::string name = installed->GetText(line);
            std::string path;
            for (const auto& [availableName, availablePath] : available_)
                if (plat::text::EqualNoCase(availableName, name))
                    path = availablePath;
            installed_[name] = path;
        }
    }
    available_.clear();
    EndDialog(IDOK);
    return true;
}

void CActivePlotter::OnCancel()
{
    available_.clear();
    Dialog::OnCancel();
}
