#pragma once
// Document units (1/10000 inch) and the user's display units. Display units: 0 cm, 1 inch,
// 2 point, 3 pica, 4 pixel (screen resolution), 5 mm.

#include "geometry/GeometrySettings.h"

#include <string>

// Number of document units per inch: passed as the factor of every conversion of a value in
// document units (values already in inches pass 1).
inline constexpr double DocUnitsPerInch = 10000.0;

// Puts the display unit (0 to 5) in force: CurrentGeometrySettings().MeasureUnit.
void SetMeasureUnit(int unit);

double UnitToInternal(double value, double factor, int unit);
double InternalToUnit(double value, double factor, int unit);
std::string GetUnitName(int unit);

// Real-world length of a drawn length through a drawing scale. realUnit: 0 inch, 1 foot,
// 2 centimetre, 3 metre. A scale of 0 gives 0 and an empty suffix.
void ConvertInchesToUnit(double value, double divisor, double scale, int realUnit, double& result,
                         std::string& suffix);
double CentimetresToInches(double x);

// x with 0 to 5 decimals (any other count means 2), always followed by one space.
std::string FormatNumber(double x, int decimals);
