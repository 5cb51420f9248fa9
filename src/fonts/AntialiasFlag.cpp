#include "fonts/AntialiasFlag.h"

bool AntialiasFlag = true;
