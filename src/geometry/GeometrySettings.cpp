#include "geometry/GeometrySettings.h"

namespace {

GeometrySettings& InForce()
{
    static GeometrySettings settings;
    return settings;
}

} // namespace

const GeometrySettings& CurrentGeometrySettings()
{
    return InForce();
}

GeometrySettings& EditGeometrySettings()
{
    return InForce();
}

ScopedGeometrySettings::ScopedGeometrySettings() : saved_(InForce()) {}

ScopedGeometrySettings::ScopedGeometrySettings(const GeometrySettings& values) : saved_(InForce())
{
    InForce() = values;
}

ScopedGeometrySettings::~ScopedGeometrySettings()
{
    InForce() = saved_;
}
