#include "geometry/CutResolution.h"

int CutResolution = CutResolutionAtStart;
