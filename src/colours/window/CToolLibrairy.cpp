#include "colours/window/CToolLibrairy.h"

#include "colours/elements/PaletteFile.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Swatches are drawn beside the list rows, in a strip left of each list.
constexpr int StripWidth = 30;
constexpr int StripGap = 4;

std::string DamagedPaletteMessage(const std::filesystem::path& path)
{
    return "Le fichier de palette " + path.filename().string() +
           " est endommagé : seules les couleurs lues avant le défaut sont listées.";
}

} // namespace

CToolLibrairy::CToolLibrairy(const std::filesystem::path& path)
    : Dialog(IDD, "Bibliothèque de couleur", 333, 170), m_flag(1),
      m_writeFile(std::make_unique<plat::AtomicFile>(path))
{
}

CToolLibrairy::CToolLibrairy(QWidget* parent) : Dialog(IDD, "Bibliothèque de couleur", 333, 170, parent) {}

CToolLibrairy::~CToolLibrairy() = default;

void CToolLibrairy::AddEntry(const PalInfo& entry, uint32_t printColour)
{
    m_workEntries.push_back(entry);
    m_printColours[entry.colour] = printColour;
}

void CToolLibrairy::SaveAndClose()
{
    if (!m_writeFile)
        throw plat::FileException("", "Aucun fichier de palette n'est ouvert en écriture.");
    {
        plat::Archive archive(*m_writeFile, plat::Archive::Mode::Store);
        WritePaletteFile(archive, m_workEntries, m_flag, m_printColours);
        archive.Close();
    }
    m_writeFile->Commit();
    m_writeFile.reset();
}

bool CToolLibrairy::OpenForReading(const std::filesystem::path& path)
{
    plat::DiskFile probe;
    if (!probe.TryOpen(path, plat::DiskFile::Mode::Read))
        return false;
    m_readPath = path;
    return true;
}

PalInfo CToolLibrairy::GetWorkEntry(int index) const
{
    if (index < 0 || index >= GetWorkCount())
        throw plat::InvalidArgException("Indice de couleur hors de la liste.");
    return m_workEntries[static_cast<std::size_t>(index)];
}

plat::ui::ListBox* CToolLibrairy::PaletteList() const
{
    return Item<plat::ui::ListBox>(IDC_PALETTE_LIST);
}
plat::ui::ListBox* CToolLibrairy::WorkList() const
{
    return Item<plat::ui::ListBox>(IDC_WORK_LIST);
}

void CToolLibrairy::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    auto makeList = [&](int id, const char* title, int column) {
        QGroupBox* group = MakeGroup(title);
        auto* inner = new QVBoxLayout(group);
        inner->setContentsMargins(StripWidth + 2 * StripGap, 8, 4, 4);
        auto* list = new plat::ui::ListBox(plat::ui::ListBox::MultipleSelection);
        list->setFixedSize(UnitsX(75), UnitsY(97));
        AddControl(id, list);
        inner->addWidget(list);
        grid->addWidget(group, 0, column);
        QObject::connect(list, &QListWidget::itemSelectionChanged, [this] {
            if (QDialog* window = Window())
                window->update();
        });
    };
    makeList(IDC_PALETTE_LIST, "Palette", 0);
    auto* middle = new QVBoxLayout;
    middle->addWidget(MakeButton(IDC_ADD_ALL, "&Ajouter tout"));
    middle->addWidget(MakeButton(IDC_TO_WORK, "→"));
    middle->addWidget(MakeButton(IDC_FROM_WORK, "←"));
    middle->addWidget(MakeButton(IDC_CLEAR_ALL, "&Effacer tout"));
    grid->addLayout(middle, 0, 1);
    makeList(IDC_WORK_LIST, "Travail", 2);
    grid->addWidget(MakeCheck(IDC_REPLACE, "Remplacer la palette"), 1, 1);
    grid->addLayout(MakeOkCancel(), 2, 0, 1, 3);
    OnCommand(IDC_TO_WORK, [this] { CopySelectionToWork(); });
    OnCommand(IDC_FROM_WORK, [this] { RemoveSelectionFromWork(); });
    OnCommand(IDC_ADD_ALL, [this] { AddAll(); });
    OnCommand(IDC_CLEAR_ALL, [this] { ClearAll(); });
    OnCommand(IDC_REPLACE, [this] { RefreshAfterAction(); });
}

void CToolLibrairy::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_REPLACE, m_replace);
}

bool CToolLibrairy::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    m_paletteEntries.clear();
    if (!m_readPath.empty()) {
        bool damaged = false;
        try {
            plat::DiskFile file(m_readPath, plat::DiskFile::Mode::Read);
            plat::Archive archive(file, plat::Archive::Mode::Load);
            ReadPaletteFile(archive, m_paletteEntries, m_printColours);
        } catch (const plat::Exception&) {
            damaged = true;
        }
        // The colours read before a fault are listed all the same.
        if (damaged)
            plat::ui::ShowMessage(DamagedPaletteMessage(m_readPath), plat::ui::Buttons::Ok,
                                  plat::ui::Icon::Warning);
        m_readPath.clear();
    }
    if (plat::ui::ListBox* list = PaletteList()) {
        list->ResetContent();
        for (const PalInfo& entry : m_paletteEntries)
            list->AddString(entry.name);
    }
    return Dialog::OnInitDialog();
}

void CToolLibrairy::CopySelectionToWork()
{
    plat::ui::ListBox* palette = PaletteList();
    plat::ui::ListBox* work = WorkList();
    if (!palette || !work)
        return;
    for (int index : palette->GetSelItems()) {
        const std::string text = palette->GetText(index);
        // The list's own search: a work item that begins with the text, whatever its case.
        if (work->GetCount() > 0 && work->FindString(-1, text) >= 0)
            continue;
        work->AddString(text);
        m_workEntries.push_back(m_paletteEntries.at(static_cast<std::size_t>(index)));
    }
    RefreshAfterAction();
}

void CToolLibrairy::RemoveSelectionFromWork()
{
    plat::ui::ListBox* work = WorkList();
    if (!work)
        return;
    std::vector<int> selected = work->GetSelItems();
    std::sort(selected.begin(), selected.end());
    for (std::size_t k = 0; k < selected.size(); ++k) {
        const int index = selected[k] - static_cast<int>(k);
        work->DeleteString(index);
        m_workEntries.erase(m_workEntries.begin() + index);
    }
    RefreshAfterAction();
}

void CToolLibrairy::AddAll()
{
    ClearAll();
    plat::ui::ListBox* work = WorkList();
    for (const PalInfo& entry : m_paletteEntries) {
        if (work)
            work->AddString(entry.name);
        m_workEntries.push_back(entry);
    }
    RefreshAfterAction();
}

void CToolLibrairy::ClearAll()
{
    if (plat::ui::ListBox* work = WorkList())
        work->ResetContent();
    m_workEntries.clear();
    RefreshAfterAction();
}

void CToolLibrairy::RefreshAfterAction()
{
    if (!HasWindow())
        return;
    UpdateData(true);
    if (QDialog* window = Window())
        window->update();
}

bool CToolLibrairy::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (plat::ui::ListBox* list = PaletteList())
        list->ResetContent();
    if (plat::ui::ListBox* list = WorkList())
        list->blockSignals(true);
    m_paletteEntries.clear();
    EndDialog(IDOK);
    return true;
}

void CToolLibrairy::OnCancel()
{
    if (plat::ui::ListBox* list = PaletteList())
        list->ResetContent();
    if (plat::ui::ListBox* list = WorkList())
        list->ResetContent();
    m_paletteEntries.clear();
    m_workEntries.clear();
    m_printColours.clear();
    EndDialog(IDCANCEL);
}

void CToolLibrairy::PaintStrip(plat::gdi::DC& dc, plat::ui::ListBox* list,
                               const std::vector<PalInfo>& entries)
{
    if (!list || !list->isVisible() || entries.empty())
        return;
    const QPoint origin = list->mapTo(list->window(), QPoint(0, 0));
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    const int top = list->GetTopIndex();
    const int end = std::min<int>(top + 12, static_cast<int>(entries.size()));
    for (int index = top; index < end; ++index) {
        const int y = origin.y() + list->frameWidth() + (index - top) * rowHeight;
        const plat::Rect swatch{origin.x() - StripGap - StripWidth, y + 1, origin.x() - StripGap,
                                y + rowHeight - 1};
        dc.SelectBrush(plat::gdi::BrushRecord{plat::gdi::brush::Solid, entries[index].colour, 0});
        dc.Rectangle(swatch);
    }
}

void CToolLibrairy::OnPaint(plat::gdi::DC& dc)
{
    PaintStrip(dc, PaletteList(), m_paletteEntries);
    PaintStrip(dc, WorkList(), m_workEntries);
}
