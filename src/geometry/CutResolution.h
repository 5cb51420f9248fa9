#pragma once
// The cut resolution: the program-wide curve quality that sets how finely curves and arcs are
// sampled for the cutter and when paths are converted. It is kept in the profile
// (cutting/elements/CutSettings.h reads and stores it) and holds its start value until the profile has
// been read. The value in force is CurrentGeometrySettings().CutResolution.

#include "geometry/GeometrySettings.h"

// Value taken when the profile has none.
inline constexpr int CutResolutionDefault = 5;

// Bounds of the value read from the profile: every step count is at its cap from the highest
// value up, and every value below 1 selects the length-only rule.
inline constexpr int CutResolutionLowest = 0;
inline constexpr int CutResolutionHighest = 1000;
