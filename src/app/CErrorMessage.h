#pragma once
// The dialog that tells the user the last run ended by a crash: OK, Cancel and "See Report",
// which shows the first ten lines of the report.

#include "platform/ui/Dialog.h"

#include <string>

class CErrorMessage : public plat::ui::Dialog {
public:
    static constexpr int IDD = 61447;
    static constexpr int IDC_SEE_REPORT = 4866;

    explicit CErrorMessage(QWidget* parent = nullptr);

    // The folder that holds the report.
    std::string reportFolder;

    // The first ten lines of the report, each followed by "\n"; empty when it cannot be read.
    std::string ReportHead() const;
    void OnSeeReport();

protected:
    void BuildControls() override;
};
