#pragma once
// The number of the mouse tool in use, shared by the view, the tools and the commands.

#include <cstdint>

// 1 (the selection tool) at start.
extern int32_t CurrentToolId;
