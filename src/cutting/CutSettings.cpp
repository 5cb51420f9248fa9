#include "cutting/CutSettings.h"

#include "platform/settings/Profile.h"

namespace {

constexpr const char* kSection = "Resolution";
constexpr const char* kKey = "Cut Resolution";

} // namespace

int CutResolution = CutResolutionAtStart;

void LoadCutResolution(const plat::Profile& profile)
{
    CutResolution = profile.GetInt(kSection, kKey, CutResolutionDefault);
}

bool SaveCutResolution(plat::Profile& profile)
{
    return profile.WriteInt(kSection, kKey, CutResolution);
}

bool GlazoroPatternMode = false;
