#pragma once
// The Bezier fitting settings dialog: angle limit, resolution, segment length and iteration
// count. The caller writes them back into the program-wide settings after OK.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CBezConfig : public plat::ui::Dialog {
public:
    enum {
        IDD = 2117,
        IDC_ITERATIONS = 3150,
        IDC_RESOLUTION = 3151,
        IDC_SEGMENT_LENGTH = 3153,
        IDC_ANGLE_LIMIT = 3155,
        IDC_RESET = 4507,
    };

    CBezConfig(QWidget* parent, double angleLimit, double resolution, double segmentLength,
               int32_t iterations);

    void GetValues(double& angleLimit, double& resolution, double& segmentLength, int32_t& iterations) const;
    // The start-up settings, the resolution following the fitting's current scale.
    void OnReset();

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    double m_angleLimit;
    double m_resolution;
    double m_segmentLength;
    int32_t m_iterations;
};
