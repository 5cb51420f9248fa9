#include "logos/SkipPathRecalc.h"

int32_t SkipPathRecalc = 0;
