#pragma once
// The 3-D rotation page object of the effect sheet. The sheet shows it as no tab: it keeps the
// rotation's angles and camera depth.

#include "platform/ui/PropertySheet.h"

#include <cstdint>

class CMyPropertyRotation3D : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2960;

    CMyPropertyRotation3D() : PropertyPage(IDD, "3D Rotation", 220, 65) {}

    double angleX = 0.0; // radians
    double angleY = 0.0;
    double angleZ = 0.0;
    double cameraDepth = 0.0;
    int32_t degreesX = 0;
    int32_t degreesY = 0;
    int32_t degreesZ = 0;

protected:
    void BuildControls() override {}
};
