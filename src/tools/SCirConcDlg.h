#pragma once
// The concentric-circles dialog: the distance between the circles (display unit), how many,
// and on which sides of the circle they go.

#include "platform/ui/Dialog.h"

#include <cstdint>

class SCirConcDlg : public plat::ui::Dialog {
public:
    enum { IDD = 2118, IDC_THICKNESS = 3152, IDC_COUNT = 3154, IDC_OUTSIDE = 3156, IDC_INSIDE = 3157 };

    explicit SCirConcDlg(QWidget* parent = nullptr);

    void SetValues(double thickness, uint32_t count, int32_t outside, int32_t inside);
    void GetValues(double& thickness, uint32_t& count, int32_t& outside, int32_t& inside) const;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    double m_thickness = 0.0;
    uint32_t m_count = 0;
    int m_outside = 0;
    int m_inside = 0;
};
