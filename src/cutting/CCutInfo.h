#pragma once
// The settings of one cutting job, as the elements read them when they hand themselves to the
// cutter output.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

class CCutInfo {
public:
    // The colour being cut; -1 cuts every colour.
    int32_t colour = -1;
    // The job runs on a router (depth steps).
    int32_t routerMode = 0;
    // The job's depth and passes replace the elements' own.
    int32_t depthOverride = 0;
    int32_t passes = 1;
    double depth = 0.0;
    // Clockwise paths are cut as two open halves, from their rightmost to their leftmost point.
    int32_t splitClockwise = 0;
};
