#pragma once
// The multiple-copy dialog: how many copies, their spacing and their layout, or the angle and
// radius of a circular layout. The copies command reads the fields after OK; the angle is then
// in radians.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CMultiplyDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 2142,
        IDC_COUNT = 3336,
        IDC_SPACING_X = 3345,
        IDC_SPACING_Y = 3225,
        IDC_ANGLE = 4531,
        IDC_RADIUS = 3350,
        IDC_RIGHT = 3343,
        IDC_UP = 3337,
        IDC_COLUMNS = 3341,
        IDC_CIRCULAR = 3348,
        IDC_LEFT = 4533,
        IDC_DOWN = 3339,
    };
    // Layout codes the copies command understands.
    static constexpr int32_t LayoutRight = 0;
    static constexpr int32_t LayoutUp = 1;
    static constexpr int32_t LayoutColumns = 2;
    static constexpr int32_t LayoutCircular = 3;
    static constexpr int32_t LayoutLeft = 4;
    static constexpr int32_t LayoutDown = -1;

    CMultiplyDlg(QWidget* parent, uint32_t count, double spacingX, double spacingY);

    bool OnInitDialog() override;
    bool OnOK() override;

    uint32_t m_count;
    double m_spacingX;
    double m_spacingY;
    double m_angle = 10.0;
    double m_radius;
    int32_t m_layout = LayoutColumns;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ChooseLayout(int32_t layout);
    void OnAngleChange();

    bool m_wrappingAngle = false;
};
