#pragma once
// Program-wide switches that the model's drawing and text layout read but the view defines and
// declares (view/SView.h, where the comments say what each does). These declarations let the
// model's tests set them without the view, until the switches move below it.

#include <cstdint>

extern bool WireFrameMode;
extern int32_t TrueTypeHeightMode;
extern double PrintScale;
