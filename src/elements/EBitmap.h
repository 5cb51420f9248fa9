#pragma once
// A picture element, as far as the measuring ruler needs one: its placement on the page and the
// calibration its image record begins with. The image itself, its drawing and its file record
// come with the picture element's own work.

#include "elements/SElem.h"

#include <cstdint>
#include <memory>

class EBitmap : public SElem {
public:
    struct ImageData {
        double scale = 0.0; // real document units per page unit; 0: not calibrated
        int32_t unit = 0;   // distances read in: 0 inch, 1 foot, 2 centimetre, 3 metre
    };

    EBitmap() = default;
    // Placed in the rectangle (document units).
    EBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom);

    bool IsBitmap() override { return true; }
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;

    ImageData m_imageData;
};
