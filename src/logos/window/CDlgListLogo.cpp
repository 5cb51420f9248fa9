/*
 * Shows the stored patterns as a table that the user can filter, sort, export and delete from.
 * Searching, resetting and listing doubles each change the shared filter and then call
 * RefreshList, which queries the database with that filter and the chosen sort and refills both
 * the table and the row vector. Deletion and export work from that vector, not from the table's
 * text, so a table row's index must equal its index in the vector. Setup therefore has to fill the
 * sort box and create the columns before the first refresh.
 */
#include "logos/window/CDlgListLogo.h"

#include "logos/window/CMyListCtrl.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

struct Column {
    const char* heading;
    bool right;
    const char* sample;
};
// The order here must match the order of the cells that RefreshList passes to AddRow.
const Column Columns[] = {
    {"No", true, " XXXX "},
    {"Year", true, " XXXXXXXXXX "},
    {"Make", false, " XXXXXXXXXXXXXXXXXXXXXX "},
    {"Model", false, " XXXXXXXXXXXXXXXXXXXXXX "},
    {"File Name", false, " XXXXXXXXXXXXXXXXXXXXXXXXX "},
    {"Notice", false, " XXXXXXXXXXXXXXXXXXXXXX "},
};

// The sort entries and the column each sorts by.
struct SortEntry {
    const char* text;
    GlazoroDataBase::SortColumn column;
};
// The position in this array is also the index in the sort box, which RefreshList uses to look the
// column up again.
const SortEntry SortEntries[] = {{"Year", GlazoroDataBase::SortColumn::Year},
                                 {"Make", GlazoroDataBase::SortColumn::Make},
                                 {"Model", GlazoroDataBase::SortColumn::Model}};

std::string ExportLine(const std::string& year, const std::string& make, const std::string& model,
                       const std::string& notice)
{
    // Columns count the file's own 8-bit characters.
    const auto pad = [](const std::string& utf8, std::size_t width) {
        // Converting before measuring keeps accented text aligned: "Citroën" is 8 bytes in UTF-8
        // but 7 here, so a width of 35 adds 28 spaces. Text as long as its column or longer is
        // neither cut nor followed by a space, and pushes the later columns right.
        const std::string text = plat::text::Utf8ToCp1252(utf8);
        return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
    };
    return pad(year, 7) + pad(make, 35) + pad(model, 30) + pad(notice, 50) + "\r\n";
}

} // namespace

CDlgListLogo::CDlgListLogo(std::string folder, QWidget* parent)
    : Dialog(IDD, "List logo", 420, 260, parent), base_(std::move(folder))
{
}

void CDlgListLogo::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* search = new QGridLayout;
    const char* const titles[] = {"Year", "Make", "Model"};
    const int ids[] = {IDC_YEAR, IDC_MAKE, IDC_MODEL};
    for (int i = 0; i < 3; ++i) {
        search->addWidget(MakeLabel(titles[i]), 0, i);
        QComboBox* combo = MakeCombo(ids[i], true);
        combo->setEditable(true);
        // Text typed by the user serves as a search term and is not added to the drop-down
        // entries.
        combo->setInsertPolicy(QComboBox::NoInsert);
        search->addWidget(combo, 1, i);
    }
    search->addWidget(MakeButton(IDC_SEARCH, "Search"), 1, 3);
    search->addWidget(MakeLabel("Sort"), 0, 4);
    QComboBox* sort = MakeCombo(IDC_SORT);
    search->addWidget(sort, 1, 4);
    // Qt emits activated for a choice made by the user, not for a selection set in code, so
    // filling the box in OnInitDialog does not trigger a refresh.
    QObject::connect(sort, &QComboBox::activated, sort, [this] { RefreshList(); });
    column->addLayout(search);

    auto* list = new CMyListCtrl;
    list->setMinimumHeight(UnitsY(150));
    AddControl(IDC_LIST, list);
    column->addWidget(list);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeLabel("Total logo in list :"));
    QLineEdit* count = MakeEdit(IDC_COUNT);
    count->setReadOnly(true);
    bottom->addWidget(count);
    bottom->addWidget(MakeButton(IDC_REFRESH, "Refresh List", true));
    bottom->addWidget(MakeButton(IDC_DOUBLES, "Get List Double"));
    bottom->addWidget(MakeButton(IDC_DELETE, "Delete selected Pic"));
    bottom->addWidget(MakeButton(IDC_SAVE, "Save to File"));
    bottom->addWidget(MakeButton(IDOK, "Close"));
    column->addLayout(bottom);

    OnCommand(IDC_SEARCH, [this] { OnSearch(); });
    OnCommand(IDC_REFRESH, [this] { OnRefresh(); });
    OnCommand(IDC_DOUBLES, [this] { OnListDouble(); });
    OnCommand(IDC_DELETE, [this] { OnDeleteSelected(); });
    OnCommand(IDC_SAVE, [this] { OnSaveToFile(); });
}

CMyListCtrl* CDlgListLogo::List() const
{
    return Item<CMyListCtrl>(IDC_LIST);
}

bool CDlgListLogo::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    auto* sort = Item<plat::ui::ComboBox>(IDC_SORT);
    sort->ResetContent();
    for (const SortEntry& entry : SortEntries)
        sort->AddString(entry.text);
    sort->SetCurSel(0);
    for (const Column& c : Columns)
        List()->AddColumn(c.heading, c.right, c.sample);
    RefreshList();

    std::vector<std::string> values;
    // Reads the shared vector by reference, so each List call must come directly before the fill
    // that uses its values.
    const auto fill = [this, &values](int id) {
        auto* combo = Item<plat::ui::ComboBox>(id);
        combo->ResetContent();
        for (const std::string& value : values)
            combo->AddString(value);
        // Qt makes the first entry added to an empty combo box current. Without this line the
        // fields would open with a value in them, and the first search would filter by it.
        combo->setEditText({});
    };
    base_.ListYears(values);
    fill(IDC_YEAR);
    base_.ListMakes(values);
    fill(IDC_MAKE);
    base_.ListAllModels(values);
    fill(IDC_MODEL);
    return true;
}

void CDlgListLogo::RefreshList()
{
    const int sortIndex = Item<plat::ui::ComboBox>(IDC_SORT)->GetCurSel();
    // No selection (-1) falls back to sorting by year. The bound 3 is the length of SortEntries
    // and must change with it.
    const GlazoroDataBase::SortColumn sort =
        sortIndex >= 0 && sortIndex < 3 ? SortEntries[sortIndex].column : GlazoroDataBase::SortColumn::Year;
    List()->DeleteAllItems();
    try {
        rows_ = base_.Rows(filter_, sort);
    } catch (const plat::Exception& e) {
        // Keeps the vector in step with the table just emptied, so after a failed query the count
        // shows 0 and there is nothing to delete or export.
        rows_.clear();
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
    }
    int number = 0;
    for (const GlazoroDataBase::Row& row : rows_)
        List()->AddRow({std::to_string(++number), row.year, row.make, row.model, row.file, row.remark});
    SetDlgItemText(IDC_COUNT, std::to_string(rows_.size()));
}

void CDlgListLogo::OnSearch()
{
    const auto text = [this](int id) { return Item<QComboBox>(id)->currentText().toStdString(); };
    const std::string year = text(IDC_YEAR);
    const std::string make = text(IDC_MAKE);
    const std::string model = text(IDC_MODEL);
    // A typed year starts a fresh filter and drops every earlier criterion, whereas make and model
    // are added to the filter in force. With make "Ford" already set, searching for model "Focus"
    // alone keeps both; adding a year keeps just what is typed now.
    if (!year.empty())
        filter_ = GlazoroDataBase::Filter{.year = year};
    if (!make.empty())
        filter_.makeLike = make;
    if (!model.empty())
        filter_.modelLike = model;
    // With all fields blank and no filter set, the table is left as it is.
    if (!filter_.Empty())
        RefreshList();
}

void CDlgListLogo::OnRefresh()
{
    filter_ = {};
    RefreshList();
}

void CDlgListLogo::OnListDouble()
{
    // Replaces the whole filter, so doubles are looked for without the earlier year, make or
    // model.
    filter_ = GlazoroDataBase::Filter{.duplicates = true};
    RefreshList();
}

void CDlgListLogo::OnDeleteSelected()
{
    const int selected = List()->GetSelectedRow();
    if (selected < 0 || selected >= static_cast<int>(rows_.size()))
        return;
    if (plat::ui::ShowMessage("Do you want to delete the selected Logo", plat::ui::Buttons::YesNo,
                              plat::ui::Icon::Question) != plat::ui::Answer::Yes)
        return;
    const GlazoroDataBase::Row row = rows_[static_cast<std::size_t>(selected)];
    // The file goes with the last row that names it; while it is deleted the row stays.
    int32_t others = 0;
    try {
        // The selected row is itself counted, hence the minus one: a file named by three rows
        // gives 2, so the file stays and just the row goes.
        others = base_.CountRowsOfFile(row.file) - 1;
    } catch (const plat::Exception&) {
        return;
    }
    if (others == 0) {
        const std::optional<std::string> path = base_.FileInFolder(row.file);
        std::error_code error;
        // The row is kept if no path is found or the removal does not succeed. remove also returns
        // false when the file does not exist; the error_code overload reports failures without
        // throwing.
        if (!path || !std::filesystem::remove(*path, error) || error)
            return;
    }
    base_.DeleteRow(row.id);
    RefreshList();
}

std::string CDlgListLogo::ExportText(const std::vector<GlazoroDataBase::Row>& rows)
{
    // The heading goes through the same padding as the data, which keeps its titles above their
    // columns.
    std::string text = ExportLine("Year", "Make", "Model", "Notice") + std::string(53, '-') + "\r\n";
    for (const GlazoroDataBase::Row& row : rows)
        text += ExportLine(row.year, row.make, row.model, row.remark);
    return text;
}

void CDlgListLogo::OnSaveToFile()
{
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.filter = "*.txt (*.txt)";
    request.defaultExtension = "txt";
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    // An empty list writes nothing, even after a name has been chosen.
    if (!path || rows_.empty())
        return;
    const std::string text = ExportText(rows_);
    try {
        // The text is already in 8-bit characters with CR LF line ends, so it is written by byte
        // count without further conversion.
        plat::AtomicFile::WriteWhole(*path, text.data(), text.size());
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
    }
}
