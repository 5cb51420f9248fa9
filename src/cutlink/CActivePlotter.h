#pragma once
// Adding and removing installed cutters: the cutter files found in the cutter folder on the
// left, the installed cutters on the right.

#include "dialoghelpers/ShadedDialog.h"

#include <map>
#include <string>

class CActivePlotter : public ShadedDialog {
public:
    enum : int { IDC_AVAILABLE = 200, IDC_INSTALLED = 202, IDC_ADD = 204, IDC_REMOVE = 206 };
    using NameToPath = std::map<std::string, std::string>;

    CActivePlotter();

    void SetFolder(const std::string& programFolder) { folder_ = programFolder; }
    // Replaces the installed cutters by a copy of `installed`; 1.
    int SetInstalled(const NameToPath& installed);
    // Fills `installed` with the installed cutters; their number.
    int GetInstalled(NameToPath& installed) const;

    // Lists the cutter files of the cutter folder; the number of names found.
    int ScanPlotterFiles();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;
    // The arrows: the selected lines go to the other list.
    void OnAdd();
    void OnRemove();

protected:
    void BuildControls() override;

private:
    void MoveSelected(int from, int to);

    std::string folder_;
    NameToPath available_;
    NameToPath installed_;
};
