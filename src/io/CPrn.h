#pragma once
// The PostScript writer of the EPS and AI export. Elements write their geometry and colours
// into it one text line at a time. Coordinates come in document units (1/10000 inch) and go
// out in points; every number is written with '.' whatever the user's locale.

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class SGradient;

class CPrn {
public:
    CPrn();
    virtual ~CPrn();
    CPrn(const CPrn&) = delete;
    CPrn& operator=(const CPrn&) = delete;

    // Appends text as it is given ("\n" ends a line).
    void WriteString(std::string_view text);
    // Everything written so far.
    const std::string& Text() const { return m_text; }

    // "x y m" with the move flag, else "x y l".
    void WriteLineTo(int32_t x, int32_t y, bool move);
    // "x1 y1 x2 y2 x3 y3 c".
    void WriteCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    // "cx cy r a1 a2 arcn" when clockwise, else "... arc"; the radius is the distance from the
    // centre to the end, the angles those of the start and the end in degrees (0 to 360).
    void WriteArc(IPoint start, IPoint centre, bool clockwise, int32_t unused, IPoint end);
    // "r g b setrgbcolor"; the fill flag changes nothing.
    void WriteRgbColor(plat::gdi::Color colour, int32_t fill);
    // Fills the rectangle (document units, any corner order) with the gradient, inside the clip
    // the caller has set.
    void WriteGradientFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           const SGradient* gradient);

    // Document units to points.
    static constexpr double PointsPerUnit = 0.0072;

private:
    std::string m_text;
};
