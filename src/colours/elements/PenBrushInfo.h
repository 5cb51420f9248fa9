#pragma once
// The pen-and-brush record that SElem::GetPenBrushInfo fills.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

struct PenBrushInfo {
    plat::gdi::Color penColor = 0;
    uint32_t penStyle = 0;
    uint32_t brushStyle = 0;
    int32_t penWidth = 0;
    plat::gdi::Color brushColor = 0;
    int32_t brushHatch = 0;
};
