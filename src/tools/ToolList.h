#pragma once
// The list of the mouse tools by tool number. The tools themselves come with the tool
// framework; until then the list holds the numbers in their order of construction and the
// options that start-up reads for three of them.

#include "app/AppSettings.h"

#include <cstdint>
#include <vector>

namespace ToolList {
// The 57 tool numbers in the order the tools are constructed.
const std::vector<int32_t>& ToolIds();
// Whether a tool of that number exists.
bool FindTool(int32_t id);
} // namespace ToolList

// The options of the colour tracing, registration mark and dimension line tools, handed over
// at start-up.
extern StartToolOptions ToolOptions;
