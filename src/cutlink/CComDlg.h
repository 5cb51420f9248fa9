#pragma once
// The serial line format and handshake lines of a cutter ("Communication"): data bits, stop
// bits, parity, IRQ, the five handshake lines and XON/XOFF.

#include "cutlink/PInformation.h"

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class CComDlg : public ShadedDialog {
public:
    enum : int {
        IDC_DATA_BITS = 1365,
        IDC_STOP_BITS = 1367,
        IDC_PARITY = 1369,
        IDC_IRQ = 1397,
        IDC_DTR = 1399,
        IDC_RTS = 1400,
        IDC_DCD = 1401,
        IDC_CTS = 1402,
        IDC_DSR = 1403,
        IDC_XONXOFF = 1404,
    };

    CComDlg();

    void SetRecord(PInformation* record);

    bool OnInitDialog() override;
    bool OnOK() override;

    // A new line chosen in one of the four lists.
    void OnSelchange(int id);

    // The dialog's values.
    std::string dataBits;
    std::string stopBits;
    std::string parity; // the word the cutter output knows: "NONE", "ODD", "EVEN", "MARK", "SPACE"
    std::string irq;
    int dtr = 0;
    int rts = 0;
    int dcd = 0;
    int cts = 0;
    int dsr = 0;
    int xonXoff = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void FillList(int id, std::string& member, const std::string& recordValue);

    PInformation* record_ = nullptr;
};
