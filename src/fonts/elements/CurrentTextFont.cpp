/*
 * Keeps one program-wide text settings value, which readers, editors and the scoped override all
 * reach through the same function.
 */
#include "fonts/elements/CurrentTextFont.h"

namespace {

TextSettings& InForce()
{
    // Built on first call, so static initialisers may use it.
    static TextSettings settings;
    return settings;
}

} // namespace

const TextSettings& CurrentTextSettings()
{
    return InForce();
}

TextSettings& EditTextSettings()
{
    return InForce();
}

ScopedTextSettings::ScopedTextSettings() : saved_(InForce()) {}

ScopedTextSettings::ScopedTextSettings(const TextSettings& values) : saved_(InForce())
{
    InForce() = values;
}

ScopedTextSettings::~ScopedTextSettings()
{
    InForce() = saved_;
}
