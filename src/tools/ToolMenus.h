#pragma once
// The context menus of the tools, by menu number: the items the view shows on a right click,
// each an ordinary command of the view's table (0 is a separator).

#include "view/ViewTools.h"

#include <cstdint>
#include <string>
#include <vector>

// The items of the menu, empty for an unknown number.
const std::vector<ToolMenuItem>& ToolMenuItems(int32_t menuId);
