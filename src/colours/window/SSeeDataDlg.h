#pragma once
// "Données du dessin": a list of text lines, such as the properties of the selection or the
// memory report.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class SSeeDataDlg : public plat::ui::Dialog {
public:
    enum { IDD = 2155, IDC_LIST = 3392 };

    SSeeDataDlg(std::vector<std::string> lines, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    // Lines not yet put in the list.
    const std::vector<std::string>& PendingLines() const { return lines_; }

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    std::vector<std::string> lines_;
};
