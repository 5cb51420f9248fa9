#pragma once
// The tools that help shape and place what is drawn: the path-to-circle, scissors, arrow,
// guide-justification and copy-properties tools.

#include "tools/STool.h"

#include <memory>

// The tool of that number, or null when it is not one of these.
std::unique_ptr<STool> MakeShapeAidTool(int32_t id);
