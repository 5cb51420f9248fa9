#pragma once
// One palette entry: colour (the key of the entry), name, group, swatch rectangle and a
// reserved real, copied by value.

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <string>

struct PalInfo {
    plat::gdi::Color colour = 0;
    std::string name{};
    std::string group{};
    IRect swatch{};
    double reserved = 0.0;
};
