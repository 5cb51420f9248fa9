/*
 * Defines the shared tool number, which starts at 1, SelectionToolId.
 */
#include "tools/CurrentTool.h"

int32_t CurrentToolId = 1;
