/*
 * Holds the single preferences object in a function-local static, which readers, editors and
 * scoped overrides all share.
 */
#include "settings/ModelSettings.h"

#include "settings/StaticInit.h"

namespace {

ModelSettings& InForce()
{
    // Scroll Lock is read once, by the first caller; later calls return the same object.
    static ModelSettings settings = [] {
        ModelSettings values;
        values.TemplateEditMode = ReadScrollLockState();
        return values;
    }();
    return settings;
}

} // namespace

const ModelSettings& CurrentSettings()
{
    return InForce();
}

ModelSettings& EditSettings()
{
    return InForce();
}

ScopedSettings::ScopedSettings() : saved_(InForce()) {}

ScopedSettings::ScopedSettings(const ModelSettings& values) : saved_(InForce())
{
    InForce() = values;
}

ScopedSettings::~ScopedSettings()
{
    InForce() = saved_;
}
