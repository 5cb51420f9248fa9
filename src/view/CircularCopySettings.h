#pragma once
// The circular copy tool's preparation, which its command sets before the tool exists: kept
// here until the tool holds it.

#include <cstdint>

struct CircularCopySettings {
    int32_t referenceX = 0;
    int32_t referenceY = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    double radius = 0.0;
    double angleStep = 0.0;
    double angle = 0.0;
    bool previewArmed = false;
};
extern CircularCopySettings CircularCopy;
