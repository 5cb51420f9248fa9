#pragma once
// "Gestion des couleurs": the colour-matching setup of a document. Colour matching on or off,
// the monitor profile (the one the system's colour service gives the screen, when it gives
// one), the printer profile and its render intent, and the device proofed on screen with its
// intent. OK writes the choices back into the setup; cancelling leaves it as it was.

#include "colours/ColourMatchingChoices.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

class CColorMatchingDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 7701,
        IDC_ENABLE = 7702,
        IDC_MONITOR = 7703,
        IDC_PRINTER = 7704,
        IDC_RENDER = 7705,
        IDC_PROOF = 7706,
        IDC_TARGET = 7707,
        IDC_PROOF_INTENT = 7708,
        IDC_MONITOR_NOTE = 7709,
    };

    // The fields of the setup the dialog edits.
    using Choices = ColourMatchingChoices;

    // The system's monitor profile, when its colour service gives one, stands in the monitor
    // field and cannot be changed there.
    CColorMatchingDlg(Choices& choices, std::string systemMonitorProfile, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void UpdateEnabling();

    Choices& choices_;
    std::string systemMonitorProfile_;
    int enabled_ = 0;
    int proofing_ = 0;
};
