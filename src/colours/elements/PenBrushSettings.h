#pragma once
// The parts of the program-wide drawing style of new shapes that the preferences in force do
// not hold (pen colour, pen style, pen width and the brush style and hatch are there,
// settings/ModelSettings.h): the line cap, join and miter limit, and the default of the element
// flag that scales the pen width on resizing. The pen and brush panel and the colour palette
// edit them.

#include "settings/ModelSettings.h"

#include <cstdint>

extern int32_t CurrentLineCap;     // 0 round, 0x100 square, 0x200 flat
extern int32_t CurrentLineJoin;    // 0 round, 0x1000 bevel, 0x2000 miter
extern float CurrentMiterLimit;
extern int32_t ScalePenWidthDefault; // new elements take it as their scale-pen flag
