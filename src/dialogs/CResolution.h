#pragma once
// The resolution, in dots per inch, at which the selection is turned into a picture before
// double lines are traced from it.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CResolution : public ShadedDialog {
public:
    static constexpr int IDD = 2239;
    static constexpr int IDC_RESOLUTION = 3151;

    explicit CResolution(QWidget* parent = nullptr);

    int32_t resolution = 0; // 50 to 600

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
