#pragma once
// The cut resolution kept in the profile, and a flag of the pattern cut.

#include "geometry/CutResolution.h"

namespace plat {
class Profile;
}

// Reads the setting from the profile (the default when it holds none), bounded.
void LoadCutResolution(const plat::Profile& profile);
// Stores the current setting; false when the profile could not be written.
bool SaveCutResolution(plat::Profile& profile);

// Set while the start dialog's pattern cut runs: such a job uses no pressure command.
extern bool GlazoroPatternMode;
