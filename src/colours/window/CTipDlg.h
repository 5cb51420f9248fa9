#pragma once
// "Conseil du jour": one tip at a time from tips.txt in the program folder. The profile keeps
// where the next tip starts, so that each showing brings the tip after the last one seen.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CTipDlg : public plat::ui::Dialog {
public:
    enum { IDD = 2939, IDC_TIP = 3144, IDC_STARTUP = 3139, IDC_NEXT = 3141, IDC_PICTURE = 3138 };
    // The longest tip line, line end included; a longer line goes on as the next line.
    static constexpr int LineBufferSize = 1000;

    // Opens `folder`/tips.txt and reads the tip at the stored position (the first tip again
    // when the file was replaced since).
    CTipDlg(const std::string& folder, QWidget* parent = nullptr);
    ~CTipDlg() override;

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnNextTip();

    // Shown at start-up while this is set.
    int startUp = 1;
    std::string tip;

    // How a file time is kept in the profile: "Wed Jan 02 02:03:55 1980".
    static std::string FormatTimeStamp(int64_t secondsSinceEpoch);

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ReadNextTip();

    std::FILE* file_ = nullptr;
};
