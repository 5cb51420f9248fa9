#pragma once
// "Convertir chemin en point.": the distance between two drill points (display unit), the
// number of passes and the depth. The caller fills the fields and reads them after OK.

#include "platform/ui/Dialog.h"

#include <cstdint>

class IDPATHTOPOINT : public plat::ui::Dialog {
public:
    enum { IDD = 3083, IDC_DISTANCE = 3770, IDC_PASSES = 3297, IDC_DEPTH = 3291, IDC_PICTURE = 3085 };

    explicit IDPATHTOPOINT(QWidget* parent = nullptr);

    double distance = 0.0;
    int32_t passes = 0;
    double depth = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;
};
