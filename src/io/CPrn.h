#pragma once
// The PostScript writer of the EPS and AI export. Elements write their geometry and colours
// into it one text line at a time. Coordinates come in document units (1/10000 inch) and go
// out in points; every number is written with '.' whatever the user's locale.
//
// Opened on a path for writing, everything goes to that file; a writer made without a path
// keeps what it is given in memory, which is how an element's output is looked at alone.

#include "geometry/GeoTypes.h"
#include "io/CFichierImp.h"
#include "io/eps/PrintFileImport.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class SDoc;
class SGradient;
class ViewMapping;
namespace plat::imaging {
struct Bitmap;
}

class CPrn : public CFichierImp {
public:
    CPrn();
    // Opens the path: a nonzero flag reads, zero creates the file for writing.
    CPrn(const std::string& path, int32_t readFlag);
    ~CPrn() override;

    // Appends text as it is given ("\n" ends a line).
    void WriteString(std::string_view text);
    // Everything written so far by a writer without a file.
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
    // The polygon as a move and lines, "closepath", then "clip" with the flag.
    void WriteClipPolygon(const PointList& points, bool clip);
    // Image rows as hexadecimal text, one line per row from the top of the picture. 24 bits:
    // red, green, blue of every pixel (a picture of another depth is converted in place first).
    // 8 bits: one grey level per pixel; nothing for another depth. 1 bit: the packed bits.
    void WriteHexRows24(plat::imaging::Bitmap& image);
    void WriteHexRows8(const plat::imaging::Bitmap& image);
    void WriteHexRows1(const plat::imaging::Bitmap& image);
    // The image operator's data source, ending with a blank: the size of the string each read
    // fills, the picture's width, height and bits per sample, the matrix that maps the unit
    // square onto it from its top row, and the procedure that reads the hex rows that follow.
    void WriteImageSource(int32_t rowBytes, int32_t width, int32_t height, int32_t bitsPerSample);
    // Fills the rectangle (document units, any corner order) with the gradient, inside the clip
    // the caller has set.
    void WriteGradientFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           const SGradient* gradient);
    // The picture gradient's fill: the picture stretched over the rectangle or, with `tile`,
    // repeated at its own size over a picture of the rectangle at the picture's resolution.
    // A picture of another depth than 24 bits is converted in place first. Nothing is written
    // when the tiled picture cannot be made.
    void WriteImageFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                        plat::imaging::Bitmap& image, bool tile);

    // The file headers, with the bounding box in document units (any corner order).
    void WriteEpsHeader(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void WriteAiHeader(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The document, or only its selection, as EPS (each element's paint output, then the file
    // is closed) or as Illustrator paths. Nothing when the file could not be opened. A write
    // that fails throws plat::FileException and leaves a file already at the path as it was.
    void ExportEps(ViewMapping* view, SDoc* doc, bool selectedOnly);
    void ExportAi(ViewMapping* view, SDoc* doc, bool selectedOnly);
    // Reads the print, EPS, AI or PS file this object was opened on into the document; false
    // when it could not be opened or read.
    bool Import(SDoc* doc, ViewMapping* view);
    // What the last import has to tell the user.
    PrintFileNotes notes;

    // Document units to points.
    static constexpr double PointsPerUnit = 0.0072;

    std::string path;
    uint8_t driverFlag = 0;                // kept for the import driver, which clears it
    std::unique_ptr<CFichierImp> workFile; // the import's work file while it is open

private:
    bool IsWriting() const;

    std::string m_text;
    bool m_hasPath = false;
};

// The export command's EPS or Illustrator file of the element list as it stands. A file that
// cannot be written is logged and told, and a file already at the path is left as it was.
void ExportPostScriptFile(ViewMapping* view, SDoc& doc, const std::string& path, bool illustrator,
                          bool selectedOnly);
