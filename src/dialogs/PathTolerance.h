#pragma once
// The two tolerances with which paths are fitted with arcs and straight segments. The command
// writes them, runs the dialog and stores them back after OK.

#include "platform/ui/Dialog.h"

class PathTolerance : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2145;
    static constexpr int IDC_ARC = 3368;
    static constexpr int IDC_SEGMENT = 3369;
    static constexpr int IDC_ARC_GROUP = 3699;
    static constexpr int IDC_SEGMENT_GROUP = 3701;

    explicit PathTolerance(QWidget* parent = nullptr);

    double arcTolerance = 0.0;     // 2 to 400
    double segmentTolerance = 0.0; // 1 to 400

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
