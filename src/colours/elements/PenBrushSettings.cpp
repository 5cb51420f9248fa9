/*
 * Sets the starting line style: round caps and joins, pen scaling on.
 */
#include "colours/elements/PenBrushSettings.h"

int32_t CurrentLineCap = 0;
int32_t CurrentLineJoin = 0;
float CurrentMiterLimit = 10.0f;
int32_t ScalePenWidthDefault = 1;
