#pragma once
// The inside of a region, for the platform layer: the Qt region of its pixels. Program code
// uses Region.h only.

#include <QRegion>

namespace plat::gdi {

struct RegionImpl {
    QRegion region;
};

} // namespace plat::gdi
