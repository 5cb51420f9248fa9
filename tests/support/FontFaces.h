#pragma once
// A font record of a face by name, at regular weight unless told: the record a text line keeps
// of its TrueType font.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <cstring>

inline plat::gdi::FontRecord Face(const char* name, int32_t weight = 400)
{
    plat::gdi::FontRecord font;
    std::strncpy(font.faceName, name, sizeof font.faceName - 1);
    font.weight = weight;
    return font;
}
