#pragma once
// The choice of a USB cutter: the printer queues that print to a USB device and the cutters
// with an FTDI interface.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/comm/UsbDevices.h"

#include <functional>
#include <string>
#include <vector>

class CDlgUsbPlotter : public ShadedDialog {
public:
    enum : int { IDC_DEVICES = 209 };

    // Where the devices come from; tests put their own lists here.
    struct Sources {
        std::function<std::vector<plat::comm::PrinterQueue>()> printerQueues = plat::comm::ListPrinterQueues;
        std::function<std::vector<std::string>()> ftdiDescriptions = plat::comm::ListFtdiDescriptions;
    };
    static Sources SetSources(Sources sources);

    CDlgUsbPlotter();

    // The chosen device; empty when nothing was chosen.
    std::string GetSelection() const { return chosen_; }

    // Lists the devices; with none, says so and ends as cancelled.
    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

protected:
    void BuildControls() override;

private:
    std::string chosen_;
};
