#pragma once
// "Code de couleur": the colour under the mouse in the drawing view, as CMYK or RGB values
// from 0 to 255, read from one pixel or averaged over 5 or 9.

#include "platform/ui/ToolWindow.h"

#include <cstdint>

namespace plat::gdi {
class DC;
}

class CSeeCmyk : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2154,
        IDC_CMYK = 3388,
        IDC_RGB = 3391,
        IDC_FIRST = 3389,
        IDC_SECOND = 3228,
        IDC_THIRD = 3390,
        IDC_BLACK = 3234,
        IDC_FIRST_LABEL = 3514,
        IDC_SECOND_LABEL = 4539,
        IDC_THIRD_LABEL = 3517,
        IDC_BLACK_LABEL = 3515,
        IDC_SAMPLE_1 = 3776,
        IDC_SAMPLE_5 = 3777,
        IDC_SAMPLE_9 = 3778,
    };

    CSeeCmyk();
    ~CSeeCmyk() override;

    bool CreatePanel(QWidget* owner = nullptr);
    bool OnInitDialog() override;

    // Reads the pixels around (x, y) of the view's device context and shows them.
    void SampleAt(const plat::gdi::DC& dc, int32_t x, int32_t y);
    void OnModeCmyk();
    void OnModeRgb();
    void OnSampleChoice();

    bool IsCmyk() const { return cmyk_; }
    int first = 0;
    int second = 0;
    int third = 0;
    std::string black;
    int sampleIndex = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    int modeIndex_ = 0;
    bool cmyk_ = true;
};

// The open colour read-out, or null; the view hands it its mouse moves.
extern CSeeCmyk* ColourCodeWindow;
