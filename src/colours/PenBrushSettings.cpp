#include "colours/PenBrushSettings.h"

uint32_t CurrentBrushStyle = 0;
int32_t CurrentBrushHatch = 0;
int32_t CurrentLineCap = 0;
int32_t CurrentLineJoin = 0;
float CurrentMiterLimit = 10.0f;
int32_t ScalePenWidthDefault = 1;
