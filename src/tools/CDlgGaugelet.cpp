/*
 * Lets the user pick a reference length, from a list of rulers kept on disk or typed with a unit,
 * and hands it out in inches. OnInitDialog fills the list from the list file, or with two default
 * rulers when that gave none. Installing and removing rewrite the file at once, whether the dialog
 * is accepted later or not. Row i of the list box and rulers[i] are the same ruler, so the two
 * must change together. OnOK settles the choice, and GetChosenLength and GetChosenUnit then answer
 * from the members alone.
 */
#include "tools/CDlgGaugelet.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr const char* ListFileName = "sysgl.drv";

// Inches per custom unit, in the order of the unit list.
constexpr double InchesPer[] = {1.0, 12.0, 0.39370078740157477, 39.37007874015748};

} // namespace

SGaugelet ReadRulerRecord(plat::Archive& archive)
{
    SGaugelet ruler;
    ruler.kind = archive.ReadInt32();
    // A record of another kind ends here with name, length and unit at their defaults; reading on
    // would eat into the next record.
    if (ruler.kind != 0)
        return ruler;
    ruler.name = archive.ReadString();
    ruler.length = archive.ReadDouble();
    ruler.unit = archive.ReadInt32();
    return ruler;
}

void WriteRulerRecord(plat::Archive& archive, const SGaugelet& ruler)
{
    // The order of the fields must match ReadRulerRecord exactly, as the stream carries no field
    // names.
    archive.WriteInt32(ruler.kind);
    if (ruler.kind != 0)
        return;
    archive.WriteString(ruler.name);
    archive.WriteDouble(ruler.length);
    archive.WriteInt32(ruler.unit);
}

bool ReadRulerList(plat::Archive& archive, std::vector<SGaugelet>& rulers)
{
    try {
        const int32_t count = archive.ReadInt32();
        // Each record is appended once it is complete: damage in the third of five leaves two in
        // `rulers`. A count of zero or less reads nothing and still succeeds.
        for (int32_t i = 0; i < count; ++i)
            rulers.push_back(ReadRulerRecord(archive));
    } catch (const plat::ArchiveException&) {
        return false;
    }
    return true;
}

void WriteRulerList(plat::Archive& archive, const std::vector<SGaugelet>& rulers, const SGaugelet* extra)
{
    // The count goes out before the records, so it must come from the same test as the loop that
    // writes them. Two rulers of kind 0, one of kind 1 and an `extra` give 3. The kind of `extra`
    // is not tested; the caller sees to that.
    int32_t count = extra ? 1 : 0;
    for (const SGaugelet& ruler : rulers)
        if (ruler.kind == 0)
            ++count;
    archive.WriteInt32(count);
    for (const SGaugelet& ruler : rulers)
        if (ruler.kind == 0)
            WriteRulerRecord(archive, ruler);
    if (extra)
        WriteRulerRecord(archive, *extra);
}

std::string RulerListPath()
{
    if (CurrentProgramFolders().ProgramFolder.empty())
        return {};
    return PathInFolder(CurrentProgramFolders().ProgramFolder, ListFileName);
}

CDlgGaugelet::CDlgGaugelet(QWidget* parent) : Dialog(IDD, "Sélection du Gaugelet", 227, 113, parent)
{
    OnCommand(IDC_CUSTOM, [this] { OnCustom(); });
    OnCommand(IDC_INSTALL, [this] { OnInstall(); });
    OnCommand(IDC_REMOVE, [this] { OnRemove(); });
}

void CDlgGaugelet::BuildControls()
{
    // Positions are given in dialog units and turned into pixels by UnitsX and UnitsY.
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    place(MakeGroup("Liste des Gaugelets"), 6, 4, 130, 104);
    auto* list = new QListWidget(Content());
    AddControl(IDC_LIST, list);
    place(list, 12, 16, 118, 86);
    place(MakeButton(IDC_INSTALL, "Installation"), 144, 8, 76, 14);
    place(MakeButton(IDC_REMOVE, "Supprimer"), 144, 25, 76, 14);
    place(MakeCheck(IDC_CUSTOM, "Personnaliser"), 144, 44, 76, 10);
    place(MakeEdit(IDC_LENGTH), 144, 57, 28, 13);
    QComboBox* units = MakeCombo(IDC_UNIT);
    for (const char* unit : {"Pouce", "Pied", "Cm", "Mètre"})
        units->addItem(QString::fromUtf8(unit));
    place(units, 175, 57, 45, 13);
    place(MakeButton(IDOK, "Appliquer", true), 144, 76, 76, 14);
    place(MakeButton(IDCANCEL, "Cancel"), 144, 93, 76, 14);
}

void CDlgGaugelet::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_LENGTH, customLength);
    dx.Check(IDC_CUSTOM, custom);
    auto* units = Item<QComboBox>(IDC_UNIT);
    auto* list = Item<QListWidget>(IDC_LIST);
    // The combo box and the list are exchanged by hand. Without a current row the text becomes
    // empty, and a customUnit outside the combo's entries leaves its selection as it is.
    if (dx.Saving()) {
        if (units)
            customUnit = units->currentIndex();
        selectedText =
            list && list->currentItem() ? list->currentItem()->text().toStdString() : std::string();
    } else if (units && customUnit >= 0 && customUnit < units->count()) {
        units->setCurrentIndex(customUnit);
    }
}

void CDlgGaugelet::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

bool CDlgGaugelet::OnInitDialog()
{
    const bool result = Dialog::OnInitDialog();
    LoadRulerList();
    // Both defaults are held in inches: the second is 60 cm, 60 / 2.54 = about 23.62, and its unit
    // 2 only says how distances are read in. Since they sit in `rulers`, a first installation
    // writes three records.
    if (rulers.empty()) {
        // Shown until the user installs or removes a ruler; only then do they reach the file.
        for (const SGaugelet& ruler : {SGaugelet{plat::ui::LoadString(IDS_DEFAULT_BLUE), 24.0, 0, 0},
                                       SGaugelet{plat::ui::LoadString(IDS_DEFAULT_RED), 60.0 / 2.54, 2, 0}}) {
            rulers.push_back(ruler);
            AddRow(ruler.name);
        }
    }
    auto* list = Item<QListWidget>(IDC_LIST);
    // The first row is chosen in advance, so accepting at once gives that ruler; an empty list
    // gives -1.
    chosenIndex = list && list->count() > 0 ? 0 : -1;
    if (chosenIndex == 0)
        list->setCurrentRow(0);
    EnableItem(IDC_LENGTH, false);
    EnableItem(IDC_UNIT, false);
    if (auto* units = Item<QComboBox>(IDC_UNIT))
        units->setCurrentIndex(0);
    return result;
}

void CDlgGaugelet::OnCustom()
{
    if (!UpdateData(true))
        return;
    EnableItem(IDC_LENGTH, custom != 0);
    EnableItem(IDC_UNIT, custom != 0);
}

void CDlgGaugelet::OnInstall()
{
    plat::ui::FileDialogRequest request;
    request.filter = "Gestionnaire Gaugelet (*.DGL *.dgl)";
    request.defaultExtension = "dgl";
    if (const std::optional<std::string> path = plat::ui::AskFileName(request))
        InstallRulerFile(*path);
}

void CDlgGaugelet::OnRemove()
{
    auto* list = Item<QListWidget>(IDC_LIST);
    const int row = SelectedRow();
    if (!list || row < 0 || static_cast<std::size_t>(row) >= rulers.size())
        return;
    // takeItem gives the item up to its caller, which must delete it. The same row then leaves
    // `rulers`, so that the later indices still agree.
    delete list->takeItem(row);
    rulers.erase(rulers.begin() + row);
    // Nothing stays selected: the dialog does not choose another ruler for the user.
    list->setCurrentRow(-1);
    SaveRulerList();
}

bool CDlgGaugelet::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (custom != 0) {
        // The combo box gives -1 when nothing is picked, hence the range test before the table is
        // indexed. A length of 2 in feet becomes 2 * 12 = 24, which replaces customLength, while
        // customUnit keeps the unit picked.
        if (customUnit >= 0 && customUnit < 4)
            customLength *= InchesPer[customUnit];
        chosenIndex = -1;
    } else {
        // With no row selected, as after a removal, this is -1 and both getters return 0.
        chosenIndex = SelectedRow();
    }
    EndDialog(IDOK);
    return true;
}

double CDlgGaugelet::GetChosenLength() const
{
    if (custom != 0)
        return customLength;
    if (chosenIndex >= 0 && static_cast<std::size_t>(chosenIndex) < rulers.size())
        return rulers[static_cast<std::size_t>(chosenIndex)].length;
    return 0.0;
}

int32_t CDlgGaugelet::GetChosenUnit() const
{
    if (custom != 0)
        return customUnit;
    if (chosenIndex >= 0 && static_cast<std::size_t>(chosenIndex) < rulers.size())
        return rulers[static_cast<std::size_t>(chosenIndex)].unit;
    return 0;
}

void CDlgGaugelet::LoadRulerList()
{
    const std::string path = RulerListPath();
    plat::DiskFile file;
    if (path.empty() || !file.TryOpen(path, plat::DiskFile::Mode::Read))
        return;
    // Read into a local list first, so that whatever was complete before a failure is still added
    // below, row and ruler together.
    std::vector<SGaugelet> read;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        ReadRulerList(archive, read);
    } catch (const plat::Exception&) {
        // A file that fails under the archive keeps what was read before the failure.
    }
    for (SGaugelet& ruler : read) {
        AddRow(ruler.name);
        rulers.push_back(std::move(ruler));
    }
}

void CDlgGaugelet::InstallRulerFile(const std::string& path)
{
    plat::DiskFile file;
    if (!file.TryOpen(path, plat::DiskFile::Mode::Read))
        return;
    SGaugelet ruler;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        ruler = ReadRulerRecord(archive);
    } catch (const plat::Exception&) {
        return;
    }
    // Only kind 0 carries a ruler. The kind is tested here because IsNewRuler does not compare it.
    if (ruler.kind != 0 || !IsNewRuler(ruler))
        return;
    // Saved before it joins `rulers`: the other way round, the file would get it twice, once from
    // the list and once as `extra`.
    SaveRulerListWith(ruler);
    rulers.push_back(ruler);
    AddRow(ruler.name);
}

bool CDlgGaugelet::IsNewRuler(const SGaugelet& ruler) const
{
    // Name, length and unit must all be equal, the length exactly; the same name with another
    // length counts as a new ruler.
    for (const SGaugelet& installed : rulers)
        if (installed.name == ruler.name && installed.length == ruler.length && installed.unit == ruler.unit)
            return false;
    return true;
}

void CDlgGaugelet::SaveRulerList()
{
    WriteListFile(nullptr);
}

void CDlgGaugelet::SaveRulerListWith(const SGaugelet& ruler)
{
    WriteListFile(&ruler);
}

void CDlgGaugelet::WriteListFile(const SGaugelet* extra)
{
    const std::string path = RulerListPath();
    if (path.empty())
        return;
    try {
        plat::AtomicFile file(path);
        {
            // The archive is closed and gone before Commit, so the file is committed only when the
            // whole list went through it. An exception on the way skips Commit.
            plat::Archive archive(file, plat::Archive::Mode::Store);
            WriteRulerList(archive, rulers, extra);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception&) {
        // The list stays as it was on disk; the open dialog keeps the change.
    }
}

void CDlgGaugelet::AddRow(const std::string& name)
{
    if (auto* list = Item<QListWidget>(IDC_LIST))
        list->addItem(QString::fromStdString(name));
}

int CDlgGaugelet::SelectedRow() const
{
    auto* list = Item<QListWidget>(IDC_LIST);
    // A list can have a current item that is not selected; that counts as no choice, so callers
    // must expect -1.
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return -1;
    return list->currentRow();
}
