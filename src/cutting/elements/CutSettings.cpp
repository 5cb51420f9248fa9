#include "cutting/elements/CutSettings.h"

#include "platform/settings/Profile.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Resolution";
constexpr const char* kKey = "Cut Resolution";

} // namespace

void LoadCutResolution(const plat::Profile& profile)
{
    // Beyond the largest value every step count is at its cap; a value far beyond it would
    // only overflow the counts. Values below 1 all select the length-only rule.
    EditGeometrySettings().CutResolution = std::clamp(profile.GetInt(kSection, kKey, CutResolutionDefault),
                                                      CutResolutionLowest, CutResolutionHighest);
}

bool SaveCutResolution(plat::Profile& profile)
{
    return profile.WriteInt(kSection, kKey, CurrentGeometrySettings().CutResolution);
}

bool GlazoroPatternMode = false;
