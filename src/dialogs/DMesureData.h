#pragma once
// "Mesure des objets en sélection": one row per measured element (length, surface, angle) beside
// the mean, variance, minimum, maximum and sum of each column; the rows can be exported to a
// text file, and "Ajouter" asks the measurement command to put the report in the drawing.

#include "dialoghelpers/ShadedDialog.h"

#include <memory>
#include <string>
#include <vector>

class CMesureInfo;

class DMesureData : public ShadedDialog {
public:
    static constexpr int IDD = 2302;
    static constexpr int IDC_ROWS = 3922;
    static constexpr int IDC_STATISTICS = 3937;
    static constexpr int IDC_EXPORT = 3923;
    static constexpr int IDC_ADD = 4149;

    using Records = std::vector<std::unique_ptr<CMesureInfo>>;

    // The records are the caller's and are never changed; they must outlive the dialog.
    explicit DMesureData(const Records* records, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Asks for a file and writes the rows to it; false when cancelled or not written.
    bool OnExport();
    void OnAdd() { addFlag = 1; }

    // 1 once "Ajouter" was pressed, however the dialog closed.
    int addFlag = 0;

    // The population variances of the lengths, of the measured (positive) surfaces and of the
    // measured angles; -1 for a column with nothing to count.
    struct Variances {
        double length = -1.0, surface = -1.0, angle = -1.0;
    };
    static Variances ComputeVariances(const Records& records);

    // The rows of the measurement list, then the four rows of the statistics list.
    static std::vector<std::string> FormatRows(const Records& records);
    static std::vector<std::string> FormatStatistics(const Records& records);
    // The export file's bytes: a Windows-1252 header line, then the rows.
    static std::string FormatExport(const Records& records);

protected:
    void BuildControls() override;

private:
    const Records* records_;
};

// Lets the measurement command show its records in this dialog.
void InstallMeasurementDialog();
