#pragma once
// The circle-breaking dialog: how many pieces, the gap between them and whether they are closed
// wedges. After OK the gap is in document units and nothing is negative.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CDlgBreakCercle : public plat::ui::Dialog {
public:
    enum { IDD = 3100, IDC_COUNT = 3839, IDC_GROUP = 3840, IDC_CLOSE = 3841, IDC_SPACING = 3220 };

    explicit CDlgBreakCercle(QWidget* parent = nullptr);

    bool OnOK() override;

    int32_t m_count = 0;
    int m_close = 0;
    double m_spacing;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;
};
