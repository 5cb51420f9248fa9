#include "pathops/RoundCornerProfile.h"

#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <algorithm>
#include <cmath>

namespace RoundCornerProfile {

namespace {

constexpr const char* Section = "Preference";
constexpr int32_t DefaultRadius = 5000; // 0.5 in the display unit
constexpr double RadiusScale = 10000.0;
constexpr int LastUnit = 5;

} // namespace

int32_t ReadAngle(int32_t fallback)
{
    const int32_t angle = plat::Profile::Application().GetInt(Section, "ANGLE", fallback);
    return std::clamp(angle, -LargestAngle, LargestAngle);
}

double ReadRadius(int unit)
{
    const plat::Profile& profile = plat::Profile::Application();
    const double stored =
        std::clamp(profile.GetInt(Section, "RAYON", DefaultRadius) / RadiusScale, 0.0, LargestRadius);
    // A radius stored without its unit was typed in the unit of the time: today's is all we know.
    const int typedIn = profile.GetInt(Section, "RAYONUNITE", unit);
    if (typedIn == unit || typedIn < 0 || typedIn > LastUnit)
        return stored;
    const double inches = UnitToInternal(stored, 1.0, typedIn);
    return std::clamp(InternalToUnit(inches, 1.0, unit), 0.0, LargestRadius);
}

void Write(int32_t angle, double radius, double scale, int unit)
{
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "ANGLE", angle);
    const double scaled = std::clamp(radius * scale, 0.0, LargestRadius * RadiusScale);
    profile.WriteInt(Section, "RAYON", static_cast<int32_t>(std::trunc(scaled)));
    profile.WriteInt(Section, "RAYONUNITE", unit);
}

} // namespace RoundCornerProfile
