/*
 * Turns a borrowed list of measurement records into tab-separated text, for the two list boxes and
 * for the export file. OnInitDialog fills the lists through FormatRows and FormatStatistics,
 * OnExport writes the bytes of FormatExport, and both treat a null record list as an empty one.
 * The statistics first pass through CountedColumns, so a surface of 0 appears in its row but does
 * not weigh on the mean. InstallMeasurementDialog puts all this behind the ShowMeasurementDialog
 * hook, whose result tells the measurement command whether addFlag was set.
 */
#include "dialogs/DMesureData.h"

#include "generated/CommandIds.h"
#include "pathops/MeasurementReport.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "tools/elements/CMesureInfo.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// The result is cut at 255 characters, since snprintf keeps the last byte of the buffer for the
// terminator. The arguments travel as C varargs, so their types must match the pattern exactly and
// a std::string cannot be passed.
template <class... Args> std::string Format(const char* pattern, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Mean, minimum, maximum and sum of the values that count in one column.
struct ColumnStatistics {
    double mean = 0.0, minimum = 0.0, maximum = 0.0, sum = 0.0;
};

// For 2, 4 and 6 this gives minimum 2, maximum 6, sum 12 and mean 4.
ColumnStatistics Describe(const std::vector<double>& values)
{
    ColumnStatistics s;
    // An empty column keeps its zeros: min_element would return end(), which must not be
    // dereferenced, and the mean would divide by zero.
    if (values.empty())
        return s;
    s.minimum = *std::min_element(values.begin(), values.end());
    s.maximum = *std::max_element(values.begin(), values.end());
    for (double v : values)
        s.sum += v;
    s.mean = s.sum / static_cast<double>(values.size());
    return s;
}

// The population variance about the values' own mean; -1 when there is none.
double PopulationVariance(const std::vector<double>& values)
{
    // A sum of squares is never negative, so -1 cannot be mistaken for a real variance; a single
    // value gives 0.
    if (values.empty())
        return -1.0;
    const double mean = Describe(values).mean;
    double squares = 0.0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // Divides by the count, not the count less one: 2, 4 and 6 have mean 4 and squares 4 + 0 + 4,
    // so the variance is 8 / 3 = 2.667.
    return squares / static_cast<double>(values.size());
}

// The columns as the statistics count them: every length, the surfaces and angles above 0 (one
// of 0 or less was not measured).
struct Columns {
    std::vector<double> lengths, surfaces, angles;
};

// The three vectors can differ in length, so an index into one does not identify a record. With
// lengths 10 and 20 and surfaces 0 and 50, the mean length is 15 but the mean surface is 50, not
// 25.
Columns CountedColumns(const DMesureData::Records& records)
{
    Columns columns;
    for (const auto& record : records) {
        columns.lengths.push_back(record->m_length);
        if (record->m_area > 0.0)
            columns.surfaces.push_back(record->m_area);
        if (record->m_angle > 0.0)
            columns.angles.push_back(record->m_angle);
    }
    return columns;
}

} // namespace

DMesureData::Variances DMesureData::ComputeVariances(const Records& records)
{
    const Columns columns = CountedColumns(records);
    // The order must follow the members of Variances: length, surface, angle.
    return {PopulationVariance(columns.lengths), PopulationVariance(columns.surfaces),
            PopulationVariance(columns.angles)};
}

DMesureData::DMesureData(const Records* records, QWidget* parent)
    : ShadedDialog(IDD, "Mesure des objets en sélection", 340, 200, 8, 3, parent), records_(records)
{
}

// The list of rows gets twice the stretch of the statistics below it. "Ajouter" only sets the flag
// through OnAdd and leaves the dialog open, so the user can still export before closing.
void DMesureData::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* rows = new plat::ui::ListBox(0, Content());
    AddControl(IDC_ROWS, rows);
    layout->addWidget(rows, 2);
    auto* statistics = new plat::ui::ListBox(0, Content());
    AddControl(IDC_STATISTICS, statistics);
    layout->addWidget(statistics, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    buttons->addWidget(MakeButton(IDC_EXPORT, "Exporter"));
    buttons->addWidget(MakeButton(IDC_ADD, "Ajouter"));
    layout->addLayout(buttons);
    OnCommand(IDC_EXPORT, [this] { OnExport(); });
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

// Rows are numbered from 1 in record order, with at least two digits. A first record of length
// 12.5, surface 0 and angle 90 reads 01, 12.500, 0.000, 90.000.
std::vector<std::string> DMesureData::FormatRows(const Records& records)
{
    std::vector<std::string> rows;
    int number = 0;
    for (const auto& record : records)
        rows.push_back(
            Format("%.2d\t%.3f\t%.3f\t%.3f", ++number, record->m_length, record->m_area, record->m_angle));
    return rows;
}

std::vector<std::string> DMesureData::FormatStatistics(const Records& records)
{
    const Columns columns = CountedColumns(records);
    const ColumnStatistics length = Describe(columns.lengths);
    const ColumnStatistics surface = Describe(columns.surfaces);
    const ColumnStatistics angle = Describe(columns.angles);
    // The variances filter the records again with the same rule, so they cover the same values as
    // the other figures. A column with nothing counted shows -1.000 as its variance and 0.000
    // elsewhere.
    const Variances variances = ComputeVariances(records);
    return {
        "\tMoyenne\tVariance\tMinimum\tMaximum\tSomme",
        Format("Longueur\t%.3f\t %.3f\t %.3f\t%.3f\t%.3f", length.mean, variances.length, length.minimum,
               length.maximum, length.sum),
        Format("Surface\t%.3f\t %.3f\t %.3f\t %.3f\t%.3f", surface.mean, variances.surface, surface.minimum,
               surface.maximum, surface.sum),
        Format("Angle\t%.3f\t %.3f\t %.3f\t %.3f\t%.3f", angle.mean, variances.angle, angle.minimum,
               angle.maximum, angle.sum),
    };
}

std::string DMesureData::FormatExport(const Records& records)
{
    // Only the header needs converting: its accented letter takes two bytes in UTF-8 and one in
    // Windows-1252, while the rows are plain ASCII numbers.
    std::string text = plat::text::Utf8ToCp1252("Numéro\t Longueur \tSurface \t Angle\n");
    int number = 0;
    for (const auto& record : records)
        text += Format("%3.2d  \t%23.3f  \t%18.3f  \t%16.3f\n ", ++number, record->m_length, record->m_area,
                       record->m_angle);
    return text;
}

bool DMesureData::OnInitDialog()
{
    // The list boxes are fetched and used without a null test below, so the window and its
    // controls have to exist first.
    if (!EnsureWindow())
        return false;
    // Cleared on each opening, so an answer from an earlier run of the same object does not carry
    // over.
    addFlag = 0;
    // Must stay a named local: `records` may refer to it until the end of the method, and the
    // records cannot be copied because they are held by unique_ptr.
    const Records none;
    const Records& records = records_ ? *records_ : none;
    auto* rows = Item<plat::ui::ListBox>(IDC_ROWS);
    // Emptied first, so opening the dialog again does not append the rows a second time.
    rows->ResetContent();
    for (const std::string& row : FormatRows(records))
        rows->AddString(row);
    auto* statistics = Item<plat::ui::ListBox>(IDC_STATISTICS);
    statistics->ResetContent();
    for (const std::string& row : FormatStatistics(records))
        statistics->AddString(row);
    return ShadedDialog::OnInitDialog();
}

bool DMesureData::OnExport()
{
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.caption = plat::ui::LoadString(cmd::Export);
    request.fileName = "Export";
    request.defaultExtension = "txt";
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    if (!path)
        return false;
    const std::string text = records_ ? FormatExport(*records_) : FormatExport(Records{});
    // Binary mode keeps the bytes as FormatExport built them, with no newline translation; an
    // existing file is replaced.
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a write that fails only then, on a full disk for
    // instance, still reaches the test below. A failed opening skips both steps and ends at the
    // same message.
    if (file)
        file.close();
    if (!file) {
        plat::ui::ShowMessage("Le fichier « " + *path + " » ne peut pas être écrit.", plat::ui::Buttons::Ok,
                              plat::ui::Icon::Error);
        return false;
    }
    return true;
}

void InstallMeasurementDialog()
{
    // The dialog keeps only the address of `records`, which is enough because it is a local that
    // ends before the caller's reference does.
    ShowMeasurementDialog = [](const MeasureRecords& records) {
        DMesureData dialog(&records);
        dialog.DoModal();
        return dialog.addFlag == 1;
    };
}
