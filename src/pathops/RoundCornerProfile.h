#pragma once
// The round-corner settings kept in the profile (section "Preference"): the threshold angle
// `ANGLE` in degrees, and the radius `RAYON` as typed times 10000, together with the display
// unit it was typed in (`RAYONUNITE`), so that a later change of unit does not change the
// length. Values read back are kept within what the round-corner window accepts.

#include <cstdint>

namespace RoundCornerProfile {

// The radius field accepts 0 to this, in the display unit.
inline constexpr double LargestRadius = 99999.0;
// The angle is read back within one turn either way.
inline constexpr int32_t LargestAngle = 360;

int32_t ReadAngle(int32_t fallback);
// The stored radius in display unit `unit` (0 to 5).
double ReadRadius(int unit);
// The radius typed in display unit `unit`, stored times `scale` truncated to a whole number.
void Write(int32_t angle, double radius, double scale, int unit);

} // namespace RoundCornerProfile
