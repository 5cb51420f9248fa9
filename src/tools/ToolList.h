#pragma once
// The program-wide list of the mouse tools: one object per tool number, all made together on
// the first look-up and kept until exit. Lookups walk the list from the head. The list knows no
// tool class: the tool factory (tools/ToolFactory.cpp) makes and owns the tools.

#include "cutting/elements/CutSettings.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "settings/StartToolOptions.h"

#include <cstdint>
#include <vector>

class STool;

namespace ToolList {
// The 57 tool numbers in the order the tools are constructed.
const std::vector<int32_t>& ToolIds();
// The tool of that number (making every tool on the first call), or null.
STool* FindTool(int32_t id);
// Every tool in construction order.
const std::vector<STool*>& Tools();
// Called by the tool constructor (with the tool's number) and destructor.
void Register(STool* tool, int32_t id);
void Unregister(STool* tool);
// Makes every tool once; the tool factory sets it as the library loads. Without it the list
// holds only the tools made elsewhere.
using ToolMaker = void (*)();
void SetToolMaker(ToolMaker maker);
// The tool of that number when it is of that class, or null.
template <class Tool> Tool* FindAs(int32_t id)
{
    return dynamic_cast<Tool*>(FindTool(id));
}
} // namespace ToolList

// The options of the colour tracing, registration mark and dimension line tools, handed over
// at start-up.
extern StartToolOptions ToolOptions;
