#pragma once
// The number of the mouse tool in use, shared by the view, the tools and the commands; the view
// holds it (view/ViewTools.h).

#include "view/ViewTools.h"

#include <cstdint>

// Numbers of the tools that other parts of the program ask about.
constexpr int32_t SelectionToolId = 1;
constexpr int32_t PointToolId = 2;
constexpr int32_t TextToolId = 3;
