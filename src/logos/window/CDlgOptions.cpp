#include "logos/window/CDlgOptions.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CDlgOptions::CDlgOptions(QWidget* parent) : ShadedDialog(IDD, "Options", 247, 148, 10, 4, parent) {}

void CDlgOptions::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);
    QGroupBox* group = MakeGroup("Sélectionnés les groupes de recherche de Logo");
    auto* groupLayout = new QVBoxLayout(group);
    auto* list = new plat::ui::ListBox(plat::ui::ListBox::CheckBoxes, Content());
    AddControl(IDC_GROUPS, list);
    list->setMinimumSize(UnitsX(148), UnitsY(102));
    groupLayout->addWidget(list);
    columns->addWidget(group, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Cancel"));
    buttons->addWidget(MakeButton(IDC_SELECT_ALL, "Tout Sélectionner"));
    buttons->addWidget(MakeButton(IDC_SELECT_NONE, "Déselectionner"));
    buttons->addStretch(1);
    columns->addLayout(buttons);
    main->addWidget(MakeLabel("Remarque : Vous devez sélectionné au moins un groupe."));
    OnCommand(IDC_SELECT_ALL, [this] { CheckAll(true); });
    OnCommand(IDC_SELECT_NONE, [this] { CheckAll(false); });
}

plat::ui::ListBox* CDlgOptions::Groups() const
{
    return Item<plat::ui::ListBox>(IDC_GROUPS);
}

int CDlgOptions::FindFolder(const std::string& path, const std::vector<std::string>& folders)
{
    const QString wanted = QString::fromStdString(path);
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (QString::fromStdString(folders[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool CDlgOptions::OnInitDialog()
{
    ShadedDialog::OnInitDialog();
    plat::ui::ListBox* list = Groups();
    m_allFolders.clear();
    if (m_strRootFolder.empty())
        return true;
    if (m_strRootFolder.back() != '/')
        m_strRootFolder += '/';
    std::error_code error;
    if (!fs::is_directory(m_strRootFolder, error))
        return true;
    // Sub-folders by name: the system gives them in no order of its own.
    std::vector<std::string> names;
    for (fs::directory_iterator it(m_strRootFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (it->is_directory(entryError) && !it->is_symlink(entryError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    auto addItem = [&](const std::string& label, const std::string& path) {
        const int index = list->AddString(label);
        m_allFolders.push_back(path);
        const bool chosen = m_selectedFolders.empty() || FindFolder(path, m_selectedFolders) >= 0;
        list->SetCheck(index, chosen ? 1 : 0);
    };
    for (const std::string& name : names)
        addItem(name, m_strRootFolder + name);
    addItem("Pic", m_strRootFolder);
    return true;
}

void CDlgOptions::CheckAll(bool checked)
{
    plat::ui::ListBox* list = Groups();
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, checked ? 1 : 0);
}

bool CDlgOptions::OnOK()
{
    plat::ui::ListBox* list = Groups();
    m_selectedFolders.clear();
    for (int i = list->GetCount() - 1; i >= 0; --i)
        if (list->GetCheck(i) && static_cast<std::size_t>(i) < m_allFolders.size())
            m_selectedFolders.push_back(m_allFolders[static_cast<std::size_t>(i)]);
    // Every group chosen is no limit at all.
    if (static_cast<int>(m_selectedFolders.size()) == list->GetCount())
        m_selectedFolders.clear();
    EndDialog(IDOK);
    return true;
}
