#pragma once
// Non-zero while a logo group file is read or its thumbnails are painted: path records read
// then keep their stored bounds and flags instead of recomputing them.

#include <cstdint>

extern int32_t SkipPathRecalc;
