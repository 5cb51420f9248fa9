/*
 * Aliases the edit settings' cut resolution, so writing either changes both.
 */
#include "geometry/CutResolution.h"

int& CutResolution = EditGeometrySettings().CutResolution;
