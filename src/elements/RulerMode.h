#pragma once
// The measuring mode of the program: while the scale is above 0, lengths that the elements and
// the measuring tools report (areas, perimeters, dimension lines, the measuring read-out) go
// through this scale and unit instead of the display unit. The ruler commands of the view set
// it from the calibration of a selected picture; the measuring ruler sets the scale after each
// calibration.

#include <cstdint>

// Real length per document length (0: off).
extern double RulerModeScale;
// 0 inch, 1 foot, 2 centimetre, 3 metre.
extern int32_t RulerModeUnit;
