/*
 * Holds the measuring scale and unit; the starting scale 0.0 means off.
 */
#include "elements/RulerMode.h"

double RulerModeScale = 0.0;
int32_t RulerModeUnit = 0;
