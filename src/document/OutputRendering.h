#pragma once
// Set while elements are drawn for printing or into an image: the walks that draw then take
// every live element, selected or not.

#include <cstdint>

extern int32_t RenderingForOutput;
