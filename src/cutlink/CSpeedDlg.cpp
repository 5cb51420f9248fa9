#include "cutlink/CSpeedDlg.h"

#include "cutlink/CutlinkStrings.h"

#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int NotANumberMessage = 58;

constexpr std::array<int, 6> OptionIds = {CSpeedDlg::IDC_OPTION1, CSpeedDlg::IDC_OPTION2,
                                          CSpeedDlg::IDC_OPTION3, CSpeedDlg::IDC_OPTION4,
                                          CSpeedDlg::IDC_OPTION5, CSpeedDlg::IDC_OPTION6};

// A text that is no number reads as 0.
double ValueOf(const std::string& text)
{
    double value = 0.0;
    return plat::text::ParseDouble(text, value) ? value : 0.0;
}

} // namespace

bool IsPlainNumber(std::string_view text)
{
    if (text.empty())
        return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

CSpeedDlg::CSpeedDlg() : ShadedDialog(1698, "Commandes de vitesse", 220, 170) {}

void CSpeedDlg::SetRecord(PInformation* record)
{
    record_ = record;
}

void CSpeedDlg::BuildControls()
{
    QGroupBox* options = MakeGroup("Options");
    auto* optionForm = new QFormLayout(options);
    for (std::size_t i = 0; i < OptionIds.size(); ++i) {
        optionForm->addRow(MakeLabel("Option " + std::to_string(i + 1)), MakeEdit(OptionIds[i]));
        OnChange(OptionIds[i], [this] {
            if (!writing_)
                UpdateData(true);
        });
    }
    auto* form = new QFormLayout;
    form->addRow(MakeLabel("Commande de vitesse"), MakeEdit(IDC_SPEED_CMD));
    form->addRow(MakeLabel("Vitesse min. : "), MakeEdit(IDC_SPEED_MIN));
    form->addRow(MakeLabel("Vitesse max. :"), MakeEdit(IDC_SPEED_MAX));
    OnChange(IDC_SPEED_CMD, [this] {
        if (!writing_)
            UpdateData(true);
    });
    OnChange(IDC_SPEED_MIN, [this] { OnChangeMin(); });
    OnChange(IDC_SPEED_MAX, [this] { OnChangeMax(); });
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(options);
    layout->addLayout(form);
    layout->addLayout(MakeOkCancel("OK", "Annuler"));
}

void CSpeedDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < OptionIds.size(); ++i)
        dx.Text(OptionIds[i], option[i]);
    dx.Text(IDC_SPEED_CMD, speedCmd);
    dx.Text(IDC_SPEED_MIN, speedMin);
    dx.Text(IDC_SPEED_MAX, speedMax);
}

bool CSpeedDlg::OnInitDialog()
{
    if (record_) {
        option[0] = record_->option1;
        option[1] = record_->option2;
        option[2] = record_->option3;
        option[3] = record_->option4;
        option[4] = record_->option5;
        option[5] = record_->option6;
        speedCmd = record_->speedCmd;
        speedMin = record_->speedMin;
        speedMax = record_->speedMax;
    }
    writing_ = true;
    const bool result = Dialog::OnInitDialog();
    writing_ = false;
    return result;
}

void CSpeedDlg::ReportNotANumber()
{
    plat::ui::ShowMessage(CutlinkString(NotANumberMessage), plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
}

void CSpeedDlg::OnChangeMin()
{
    if (writing_)
        return;
    UpdateData(true);
    if (!IsPlainNumber(speedMin)) {
        ReportNotANumber();
        return;
    }
    if (ValueOf(speedMin) > ValueOf(speedMax)) {
        speedMin = plat::text::Format("%f", ValueOf(speedMax));
        writing_ = true;
        SetDlgItemText(IDC_SPEED_MIN, speedMin);
        writing_ = false;
    }
}

void CSpeedDlg::OnChangeMax()
{
    if (writing_)
        return;
    UpdateData(true);
    if (!IsPlainNumber(speedMax)) {
        ReportNotANumber();
        return;
    }
    if (ValueOf(speedMin) > ValueOf(speedMax))
        speedMax = plat::text::Format("%f", ValueOf(speedMin));
    else if (ValueOf(speedMax) > HighestSpeed)
        speedMax = plat::text::Format("%f", HighestSpeed);
    else
        return;
    writing_ = true;
    SetDlgItemText(IDC_SPEED_MAX, speedMax);
    writing_ = false;
}

bool CSpeedDlg::OnOK()
{
    if (!UpdateData(true))
        return false;
    // Checked before anything is stored: a refused OK followed by Cancel leaves the record
    // as it was.
    if (!IsPlainNumber(speedMin) || !IsPlainNumber(speedMax)) {
        ReportNotANumber();
        return false;
    }
    if (record_) {
        record_->option1 = option[0];
        record_->option2 = option[1];
        record_->option3 = option[2];
        record_->option4 = option[3];
        record_->option5 = option[4];
        record_->option6 = option[5];
        record_->speedCmd = speedCmd;
        record_->speedMin = speedMin;
        record_->speedMax = speedMax;
    }
    EndDialog(IDOK);
    return true;
}
