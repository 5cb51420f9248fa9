/*
 * Hands the client rectangle and style to RectTracker, adding no behaviour.
 */
#include "tools/SCutTracker.h"

SCutTracker::SCutTracker(const IRect& clientRect, uint32_t trackerStyle)
    : RectTracker(clientRect, trackerStyle)
{
}

SCutTracker::~SCutTracker() = default;
