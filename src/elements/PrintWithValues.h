#pragma once
// Raised while the production sheet ("Feuille de production") prints the page: groups, text
// lines and dimension lines then print their position and size beside themselves.

#include <cstdint>

extern int32_t PrintWithValues;
