/*
 * Holds the printed-values flag, 0 until a PrintWithValuesScope raises it.
 */
#include "elements/PrintWithValues.h"

int32_t PrintWithValues = 0;
