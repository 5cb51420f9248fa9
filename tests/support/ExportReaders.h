#pragma once
// Exported files as other programs read them, made into pictures that can be laid over the
// program's own picture export: Ghostscript for EPS and PDF, libwmf's wmf2gd for Windows
// metafiles, a small player of enhanced metafile records written
// after Microsoft's published record layout, ezdxf for DXF and hp2xx for HP-GL. Each picture
// knows its resolution, so that what it shows can be measured in document units. The readers'
// bodies are in ExportReaders.cpp.

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace export_readers {

namespace fs = std::filesystem;

// Every picture is made at this resolution: a pixel is 50 document units.
constexpr int DotsPerInch = 200;

std::string ReadBytes(const fs::path& path);

// Runs a command (its output to a log beside the files); true when it ended well.
bool RunQuietly(const std::string& command, const fs::path& log);

// ---- Ink ------------------------------------------------------------------------------------

// The pixels of a picture that carry ink: darker than mid grey, or, for `anyColour`, any pixel
// that is not near white (the hairlines of an outline drawing).
struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    int left = 0, top = 0, right = -1, bottom = -1; // the inked pixels' box, inclusive

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && on[std::size_t(y) * width + x] != 0;
    }
    long Count() const { return std::count(on.begin(), on.end(), uint8_t(1)); }
    bool Empty() const { return right < left; }
    // The box's size in document units (1/10000 inch).
    double WidthUnits() const { return (right - left + 1) * 10000.0 / DotsPerInch; }
    double HeightUnits() const { return (bottom - top + 1) * 10000.0 / DotsPerInch; }
};

Ink InkOf(const QImage& picture, bool anyColour = false);

// The outline of the ink: inked pixels with a blank neighbour. An outline drawing (a cut file)
// is laid over this.
Ink EdgesOf(const Ink& ink);

// How well two drawings of the same thing agree, their inked boxes laid corner on corner: the
// share of the inked pixels of both that have ink of the other within `reach` pixels (the
// rasterisers of two programs differ by a pixel at an edge). 1 when they agree everywhere.
double Overlap(const Ink& a, const Ink& b, int reach);

// ---- Ghostscript ------------------------------------------------------------------------------

// An EPS file as Ghostscript renders it on a page the size of its bounding box (-dEPSCrop), or
// a PDF page; a null picture when Ghostscript renders nothing.
QImage RenderWithGhostscript(const fs::path& file, const fs::path& folder, bool eps);

// A placeable Windows metafile as libwmf's wmf2gd plays it, at the size its placeable header
// gives ([MS-WMF] META_PLACEABLE: the key, a handle, the bounds as four 16-bit numbers and the
// units per inch).
QImage RenderWindowsMetafile(const fs::path& file, const fs::path& folder);

// A player of the records of a placeable Windows metafile, after [MS-WMF]: the placeable
// header's bounds and units per inch place the window (SETWINDOWORG, SETWINDOWEXT) on the
// picture; objects (CREATEPENINDIRECT, CREATEBRUSHINDIRECT) take the lowest free slot of the
// object table, SELECTOBJECT and DELETEOBJECT name them by slot; POLYGON, POLYPOLYGON (under
// the fill mode SETPOLYFILLMODE chose) and POLYLINE are painted, STRETCHDIB lays a 24-bit
// picture. Any other record is counted in `unknown`.
struct WindowsPlayer {
    int unknown = 0;
    std::string error;

    static int16_t I16(const std::string& b, std::size_t at)
    {
        return static_cast<int16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
    }
    static uint32_t U32(const std::string& b, std::size_t at)
    {
        return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
    }

    QImage Play(const std::string& bytes);
};

// ---- Enhanced metafiles -------------------------------------------------------------------------

// A player of the records an enhanced metafile of paths holds, after [MS-EMF]: the header's
// device size in pixels and in millimetres scale the device units; paths (MOVETOEX,
// POLYLINETO, POLYBEZIERTO and their 16-bit forms, CLOSEFIGURE) are painted by
// STROKEANDFILLPATH, FILLPATH and STROKEPATH with the selected pen (EXTCREATEPEN, CREATEPEN)
// and brush (CREATEBRUSHINDIRECT) under the fill mode SETPOLYFILLMODE chose; POLYGON16 and
// POLYPOLYGON16 outside a path fill and stroke at once; STRETCHDIBITS lays a 24-bit picture.
// Any other record is counted in `unknown`.
struct EnhancedPlayer {
    int unknown = 0;
    std::string error;

    static uint32_t U32(const std::string& b, std::size_t at)
    {
        return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
    }
    static int32_t I32(const std::string& b, std::size_t at) { return static_cast<int32_t>(U32(b, at)); }
    static int16_t I16(const std::string& b, std::size_t at)
    {
        return static_cast<int16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
    }

    QImage Play(const std::string& bytes);
};

// ---- Outline drawings -------------------------------------------------------------------------

// Strokes (points in document units, y up) drawn one pixel wide on a white picture that holds
// them with a margin.
QImage DrawStrokes(const std::vector<std::vector<std::pair<double, double>>>& strokes);

// A DXF file as ezdxf reads it: its LINE, ARC and CIRCLE entities, the arcs and circles
// flattened by ezdxf to within a thousandth of an inch. `entities` gets how many of each kind
// it read ("LINE 12 ARC 3 ...").
QImage RenderDxfWithEzdxf(const fs::path& file, const fs::path& folder, std::string* entities = nullptr);

// An HP-GL file as hp2xx plays it: hp2xx writes the plot back as absolute HP-GL in the file's
// own units, whose pen-down strokes are drawn at `unitsPerInch` (1016 for plotter units of
// 0.025 mm).
QImage RenderHpglWithHp2xx(const fs::path& file, const fs::path& folder, double unitsPerInch = 1016.0);

} // namespace export_readers
