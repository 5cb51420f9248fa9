#pragma once
// The point tools: node insertion, joining, separating, straightening, start points.

#include "tools/STool.h"

#include <memory>

// The point tool of that number, or null.
std::unique_ptr<STool> MakePointEditTool(int32_t id);
