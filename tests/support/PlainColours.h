#pragma once
// The plain colours the tests paint with and look for, as plat::gdi::MakeColor makes them
// (0x00BBGGRR).

#include "platform/gdi/GdiTypes.h"

inline constexpr plat::gdi::Color Black = plat::gdi::MakeColor(0, 0, 0);
inline constexpr plat::gdi::Color White = plat::gdi::MakeColor(255, 255, 255);
inline constexpr plat::gdi::Color Red = plat::gdi::MakeColor(255, 0, 0);
inline constexpr plat::gdi::Color Green = plat::gdi::MakeColor(0, 255, 0);
inline constexpr plat::gdi::Color Blue = plat::gdi::MakeColor(0, 0, 255);
