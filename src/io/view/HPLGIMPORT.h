#pragma once
// The small dialog shown before an HP-GL import: the plotter units per inch of the file and
// whether the drawing stays where the file puts it.

#include "platform/ui/Dialog.h"

#include <cstdint>

class HPLGIMPORT : public plat::ui::Dialog {
public:
    static constexpr int IDD = 6;
    static constexpr int IDC_KEEP_POSITION = 4793;
    static constexpr int IDC_UNITS = 3151;

    explicit HPLGIMPORT(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Takes the fields (units 10 to 5000) and keeps the units for the next import.
    bool OnOK() override;

    bool keepPosition = true;
    int32_t units = 1016;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
