#pragma once
// The PostScript writer of the EPS and AI export. Elements write their geometry and colours
// into it through their output interface (elements/PostScriptOutput.h, which says what each
// member writes).
//
// Opened on a path for writing, everything goes to that file; a writer made without a path
// keeps what it is given in memory, which is how an element's output is looked at alone.

#include "elements/PostScriptOutput.h"
#include "geometry/GeoTypes.h"
#include "io/CFichierImp.h"
#include "io/eps/PrintFileNotes.h"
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

class CPrn : public CFichierImp, public PostScriptOutput {
public:
    CPrn();
    // Opens the path: a nonzero flag reads, zero creates the file for writing.
    CPrn(const std::string& path, int32_t readFlag);
    ~CPrn() override;

    void WriteString(std::string_view text) override;
    // Everything written so far by a writer without a file.
    const std::string& Text() const { return m_text; }

    void WriteLineTo(int32_t x, int32_t y, bool move) override;
    void WriteCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
    void WriteArc(IPoint start, IPoint centre, bool clockwise, int32_t unused, IPoint end) override;
    void WriteRgbColor(plat::gdi::Color colour, int32_t fill) override;
    void WriteClipPolygon(const PointList& points, bool clip) override;
    void WriteHexRows24(plat::imaging::Bitmap& image) override;
    void WriteHexRows8(const plat::imaging::Bitmap& image) override;
    void WriteHexRows1(const plat::imaging::Bitmap& image) override;
    void WriteImageSource(int32_t rowBytes, int32_t width, int32_t height, int32_t bitsPerSample) override;
    void WriteGradientFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           const SGradient* gradient) override;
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
    // The page of a file of several pages that Import reads (0: every page as the file has them).
    int32_t page = 0;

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
