#pragma once
// The speed command of a cutter, its speed range and its six speed presets ("Vitesse").

#include "cutlink/PInformation.h"

#include "dialoghelpers/ShadedDialog.h"

#include <string>
#include <string_view>

// A text of digits with at most one point ("." alone counts); no sign, exponent or blank.
bool IsPlainNumber(std::string_view text);

class CSpeedDlg : public ShadedDialog {
public:
    enum : int {
        IDC_OPTION1 = 1013,
        IDC_OPTION2 = 1014,
        IDC_OPTION3 = 1015,
        IDC_OPTION4 = 208,
        IDC_OPTION5 = 1017,
        IDC_OPTION6 = 1018,
        IDC_SPEED_CMD = 1026,
        IDC_SPEED_MIN = 1029,
        IDC_SPEED_MAX = 1030,
    };
    // The highest speed the dialog lets through.
    static constexpr double HighestSpeed = 1000.0;

    CSpeedDlg();

    void SetRecord(PInformation* record);

    bool OnInitDialog() override;
    // Stores the values when both speeds are plain numbers; otherwise says so, stores nothing
    // and stays open.
    bool OnOK() override;

    std::string option[6];
    std::string speedCmd;
    std::string speedMin = "0.0000";
    std::string speedMax = "0.0000";

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnChangeMin();
    void OnChangeMax();
    void ReportNotANumber();

    PInformation* record_ = nullptr;
    // The dialog is writing its own values into the edits: those changes are not typing.
    bool writing_ = false;
};
