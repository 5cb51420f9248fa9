/*
 * Holds the shared curve-sampling flag, 0 until a PrintQualityScope raises it.
 */
#include "elements/PrintQualityFlag.h"

int32_t PrintQualityFlag = 0;
