/*
 * Holds the shared rendering flag, false until a RenderingScope raises it.
 */
#include "elements/RenderingFlag.h"

bool RenderingInProgress = false;
