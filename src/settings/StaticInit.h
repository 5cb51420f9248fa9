#pragma once
// Program-wide values that exist, with their start values, before start-up runs. Start-up
// and the subsystems named beside each value change them later.

#include "geometry/GeoTypes.h"
#include "geometry/Matrice.h"

#include <cstdint>
#include <string>
#include <string_view>

// The angle setting of the curve fitting, in radians; the Bezier resolution command edits it,
// as it edits the fitting distance FitTolerance (geometry/SBezGen.h).
extern double BezierFitAngle; // pi / 10

// The port the cutter output and printing write to, "NULL" until a job chooses one.
extern std::string OutputPortName;

// The point the path engine sorts by distance from.
extern IPoint SortReferencePoint;
// Where the mouse button went down, and the latest point of a drag, in document units; and
// where the button went down in client pixels (the zoom tool reads it). Kept by the tools.
extern IPoint ToolAnchorPoint;
extern IPoint ToolCurrentPoint;
extern IPoint ToolDownPixel;

// The name of the program's private clipboard format, whose data is the path of the clipboard
// exchange file.
inline constexpr std::string_view ExchangeFileFormat = "CALQUERIX Draw";

// 1 when some keyboard shows its Scroll Lock light on, 0 otherwise (also when no keyboard
// light can be read). `ledsFolder` is the kernel's folder of lights.
int32_t ReadScrollLockState(const std::string& ledsFolder = "/sys/class/leds");
