#pragma once
// The cutting panel's rectangle on the page. The panel owns it; the document passes the
// view's cursor requests on to it while the panel is open.

#include "geometry/GeoTypes.h"
#include "platform/ui/RectTracker.h"

#include <cstdint>

class SCutTracker : public plat::ui::RectTracker {
public:
    SCutTracker(const IRect& clientRect, uint32_t trackerStyle);
    ~SCutTracker() override;
};
