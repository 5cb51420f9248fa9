#pragma once
// The cut resolution: the program-wide curve quality that sets how finely curves and arcs are
// sampled for the cutter and when paths are converted. It is kept in the profile and holds
// its start value until the profile has been read.

namespace plat {
class Profile;
}

// Start value, before the profile has been read.
inline constexpr int CutResolutionAtStart = 35;
// Value taken when the profile has none.
inline constexpr int CutResolutionDefault = 5;

extern int CutResolution;

// Reads the setting from the profile (the default when it holds none).
void LoadCutResolution(const plat::Profile& profile);
// Stores the current setting; false when the profile could not be written.
bool SaveCutResolution(plat::Profile& profile);

// Set while the start dialog's pattern cut runs: such a job uses no pressure command.
extern bool GlazoroPatternMode;
