#pragma once
// The parts of the program-wide drawing style of new shapes that the start-up preferences do
// not hold (pen colour, pen style and pen width are read at start-up, settings/ModelSettings.h): the
// brush style and hatch, the line cap, join and miter limit, and the default of the element
// flag that scales the pen width on resizing. The pen and brush panel and the colour palette
// edit them.

#include <cstdint>

extern uint32_t CurrentBrushStyle; // 0 solid, 1 null, 2 hatched
extern int32_t CurrentBrushHatch;  // hatch style 0 to 5
extern int32_t CurrentLineCap;     // 0 round, 0x100 square, 0x200 flat
extern int32_t CurrentLineJoin;    // 0 round, 0x1000 bevel, 0x2000 miter
extern float CurrentMiterLimit;
extern int32_t ScalePenWidthDefault; // new elements take it as their scale-pen flag
