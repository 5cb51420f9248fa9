#pragma once
// What an element writes its PostScript (EPS and Illustrator) output into, one text line at a
// time: the program's PostScript writer (io/CPrn.h) is one. Coordinates come in document units
// (1/10000 inch) and go out in points; every number is written with '.' whatever the user's
// locale.

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string_view>

class SGradient;
namespace plat::imaging {
struct Bitmap;
}

class PostScriptOutput {
public:
    virtual ~PostScriptOutput() = default;

    // Document units to points.
    static constexpr double PointsPerUnit = 0.0072;

    // Appends text as it is given ("\n" ends a line).
    virtual void WriteString(std::string_view text) = 0;
    // "x y m" with the move flag, else "x y l".
    virtual void WriteLineTo(int32_t x, int32_t y, bool move) = 0;
    // "x1 y1 x2 y2 x3 y3 c".
    virtual void WriteCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) = 0;
    // "cx cy r a1 a2 arcn" when clockwise, else "... arc"; the radius is the distance from the
    // centre to the end, the angles those of the start and the end in degrees (0 to 360).
    virtual void WriteArc(IPoint start, IPoint centre, bool clockwise, int32_t unused, IPoint end) = 0;
    // "r g b setrgbcolor"; the fill flag changes nothing.
    virtual void WriteRgbColor(plat::gdi::Color colour, int32_t fill) = 0;
    // The polygon as a move and lines, "closepath", then "clip" with the flag.
    virtual void WriteClipPolygon(const PointList& points, bool clip) = 0;
    // Image rows as hexadecimal text, one line per row from the top of the picture. 24 bits:
    // red, green, blue of every pixel (a picture of another depth is converted in place first).
    // 8 bits: one grey level per pixel; nothing for another depth. 1 bit: the packed bits.
    virtual void WriteHexRows24(plat::imaging::Bitmap& image) = 0;
    virtual void WriteHexRows8(const plat::imaging::Bitmap& image) = 0;
    virtual void WriteHexRows1(const plat::imaging::Bitmap& image) = 0;
    // The image operator's data source, ending with a blank: the size of the string each read
    // fills, the picture's width, height and bits per sample, the matrix that maps the unit
    // square onto it from its top row, and the procedure that reads the hex rows that follow.
    virtual void WriteImageSource(int32_t rowBytes, int32_t width, int32_t height, int32_t bitsPerSample) = 0;
    // Fills the rectangle (document units, any corner order) with the gradient, inside the clip
    // the caller has set.
    virtual void WriteGradientFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   const SGradient* gradient) = 0;
};
