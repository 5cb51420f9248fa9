#include "geometry/Units.h"

#include "platform/system/Screen.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"

void SetMeasureUnit(int unit)
{
    EditGeometrySettings().MeasureUnit = unit;
}

namespace {

// Inches per unit of each display unit, the pixel (4) excepted: it depends on the screen.
double UnitDivisor(int unit)
{
    switch (unit) {
    case 0:
        return 2.54;
    case 1:
        return 1.0;
    case 2:
        return 72.0;
    case 3:
        return 6.0;
    case 4:
        return plat::system::ScreenPixelsPerInchX();
    case 5:
        return 25.4;
    default:
        return 0.0;
    }
}

} // namespace

double UnitToInternal(double value, double factor, int unit)
{
    const double divisor = UnitDivisor(unit);
    if (divisor == 0.0)
        return 0.0;
    return value / divisor * factor;
}

double InternalToUnit(double value, double factor, int unit)
{
    // A factor of 0 has no meaning (no value is measured in units of which an inch holds
    // none): answer 0 rather than an infinity.
    if (factor == 0.0)
        return 0.0;
    const double inches = value / factor;
    return UnitDivisor(unit) * inches;
}

std::string GetUnitName(int unit)
{
    static const int names[] = {2441, 2440, 2697, 2698, 2713, 2762};
    if (unit < 0 || unit > 5)
        return {};
    return plat::ui::LoadString(names[unit]);
}

void ConvertInchesToUnit(double value, double divisor, double scale, int realUnit, double& result,
                         std::string& suffix)
{
    result = 0.0;
    suffix.clear();
    if (scale == 0.0)
        return;
    result = scale * value / (divisor == 0.0 ? 1.0 : divisor);
    switch (realUnit) {
    case 0:
        suffix = GetUnitName(1);
        break;
    case 1:
        result /= 12.0;
        suffix = "'";
        break;
    case 2:
        result *= 2.54;
        suffix = "cm";
        break;
    case 3:
        result *= 0.0254;
        suffix = "m";
        break;
    default:
        break;
    }
}

double CentimetresToInches(double x)
{
    return x / 2.54;
}

std::string FormatNumber(double x, int decimals)
{
    if (decimals < 0 || decimals > 5)
        decimals = 2;
    return plat::text::Format("%.*f ", decimals, x);
}
