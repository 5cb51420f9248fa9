#pragma once
// The choice of the scanner that scans: the scanners found, the current one preselected.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class CScannerSource : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2301;
    static constexpr int IDC_SOURCES = 3401;

    CScannerSource(std::vector<std::string> sources, int chosen, QWidget* parent = nullptr);

    const std::vector<std::string>& Sources() const { return sources_; }
    int chosen = 0; // index in Sources()

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    bool OnOK() override;

private:
    std::vector<std::string> sources_;
};
