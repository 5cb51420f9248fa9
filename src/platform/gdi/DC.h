#pragma once
// The device context every element, tool and view draws through: the state of a drawing
// surface (mapping mode, selected pen, brush and font, raster operation, clip, path bracket)
// and the drawing primitives, in logical coordinates.
//
// Three backends share this interface: a raster image (the view's back buffer and in-memory
// bitmaps; raster operations are exact per pixel there, so drawing the same figure twice in
// XOR or NOT-XOR mode restores every pixel), a printer (see PrinterDC.h) and a recording
// context for tests (see RecordingDC.h).
//
// Objects are values: selecting a pen, brush or font copies it into the context and returns
// the one that was selected before, so there is nothing to delete.

#include "platform/Types.h"
#include "platform/gdi/DCTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::fontservice {
struct OutlineTextMetrics;
struct ABC;
struct KerningPair;
struct GlyphMetrics;
struct Mat2;
} // namespace plat::fontservice

namespace plat::gdi {

// The inside of a context (DCQt.h).
struct DCImpl;
// The arguments of a call as the recording backend writes them down (DCNote.h).
template <typename... Args> std::string FormatArgs(const Args&... args);

class DC {
public:
    // A raster context on an image of its own, filled with the colour.
    static std::unique_ptr<DC> CreateRaster(int width, int height, Color fill = MakeColor(255, 255, 255),
                                            int pixelsPerInch = 96);
    virtual ~DC();
    DC(const DC&) = delete;
    // A context on the device rows [top, bottom) of this raster context's image, for painting
    // that band from another thread: it starts with this context's drawing state and saves,
    // and whatever clip it is given, it never draws outside its band. Bands that do not
    // overlap may be painted at the same time; this context must not draw meanwhile and must
    // outlive them. Null for a printer or recording context.
    std::unique_ptr<DC> CreateBand(int top, int bottom) const;
    DC& operator=(const DC&) = delete;

    // ---- state -------------------------------------------------------------------------
    // Saves the whole drawing state and returns its level (1 for the first save), 0 on failure.
    int SaveDC();
    // Restores the state saved at that level (a negative level counts back from the last
    // save: -1 is the last one); the saves above it are dropped. False for a level not saved.
    bool RestoreDC(int level);

    int SetMapMode(int mode); // returns the previous mode, 0 for an unknown one
    int GetMapMode() const;
    Point SetWindowOrg(int32_t x, int32_t y);
    Point GetWindowOrg() const;
    Size SetWindowExt(int32_t cx, int32_t cy);
    Size GetWindowExt() const;
    Point SetViewportOrg(int32_t x, int32_t y);
    Point GetViewportOrg() const;
    Size SetViewportExt(int32_t cx, int32_t cy);
    Size GetViewportExt() const;
    void LPtoDP(std::span<Point> points) const;
    void DPtoLP(std::span<Point> points) const;
    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    Rect LPtoDP(const Rect& r) const;
    Rect DPtoLP(const Rect& r) const;

    DeviceCaps GetDeviceCaps() const;
    bool IsPrinting() const;

    int SetROP2(int mode); // returns the previous mode
    int GetROP2() const;

    PenRecord SelectPen(const PenRecord& pen); // returns the previous pen
    PenRecord GetPen() const;
    BrushRecord SelectBrush(const BrushRecord& brush);
    BrushRecord GetBrush() const;
    float SetMiterLimit(float limit); // returns the previous limit
    float GetMiterLimit() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;

    FontRecord SelectFont(const FontRecord& font);
    FontRecord GetFont() const;
    Color SetTextColor(Color color);
    Color GetTextColor() const;
    Color SetBkColor(Color color);
    Color GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    uint32_t SetTextAlign(uint32_t align);
    uint32_t GetTextAlign() const;

    // ---- lines and curves (the end point of a line is not painted) ------------------------
    Point MoveTo(int32_t x, int32_t y); // returns the previous current position
    Point MoveTo(Point p) { return MoveTo(p.x, p.y); }
    Point GetCurrentPosition() const;
    bool LineTo(int32_t x, int32_t y);
    bool LineTo(Point p) { return LineTo(p.x, p.y); }
    bool Polyline(std::span<const Point> points);
    bool PolylineTo(std::span<const Point> points);
    bool PolyPolyline(std::span<const Point> points, std::span<const int32_t> counts);
    // 1 + 3n points: start, then control, control, end for each curve.
    bool PolyBezier(std::span<const Point> points);
    // 3n points from the current position, which moves to the last point.
    bool PolyBezierTo(std::span<const Point> points);
    // Moves, lines and Beziers by point type (pt::), pt::CloseFigure ORed to close.
    bool PolyDraw(std::span<const Point> points, std::span<const uint8_t> types);
    // Elliptic arc of the rectangle from the radial through (x1, y1) to the radial through
    // (x2, y2), counter-clockwise as seen on the device.
    bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2);

    // ---- filled shapes (outlined with the pen, filled with the brush) --------------------
    bool Polygon(std::span<const Point> points);
    bool PolyPolygon(std::span<const Point> points, std::span<const int32_t> counts);
    // Right and bottom edges excluded, as for regions.
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool Rectangle(const Rect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool Ellipse(const Rect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // Sector of the ellipse, counter-clockwise as seen on the device, as for Arc.
    bool Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2);
    // Fills the rectangle (right and bottom excluded) with the brush, without outline, as a
    // plain copy whatever the raster operation.
    bool FillRect(const Rect& rect, const BrushRecord& brush);
    void FillSolidRect(const Rect& rect, Color color);
    // A one-pixel frame: top and left in the first colour, bottom and right in the second.
    void Draw3dRect(const Rect& rect, Color topLeft, Color bottomRight);
    // Fills a region given in device pixels, as a plain copy.
    bool FillRgn(const Region& region, const BrushRecord& brush);

    // ---- pixels and block transfers ---------------------------------------------------------
    Color SetPixel(int32_t x, int32_t y, Color color); // returns the colour set, InvalidColor outside
    Color GetPixel(int32_t x, int32_t y) const;        // InvalidColor outside the surface or clip
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC& source, int32_t sourceX,
                int32_t sourceY, uint32_t op = blt::SrcCopy);
    bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC& source, int32_t sourceX,
                    int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, uint32_t op = blt::SrcCopy);
    // Combines the selected brush with the rectangle by a block raster operation.
    bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t op);

    // ---- paths ------------------------------------------------------------------------
    // Between BeginPath and EndPath the line, curve, shape and text primitives add figures to
    // the path instead of drawing.
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool StrokePath();
    bool FillPath();
    bool StrokeAndFillPath();
    // Turns the path into the clip, combined with the current one by rgn:: mode.
    bool SelectClipPath(int mode);
    // The closed path as points and point types in logical units; returns the point count,
    // -1 when there is no closed path.
    int GetPath(std::vector<Point>& points, std::vector<uint8_t>& types) const;
    bool FlattenPath();

    // ---- clipping ---------------------------------------------------------------------
    // The region is in device units; null removes the clip (with rgn::Copy). Returns the kind
    // of the new clip (region::).
    int SelectClipRgn(const Region* region, int mode = rgn::Copy);
    int IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The smallest logical rectangle around the visible area; returns its kind (region::).
    int GetClipBox(Rect& box) const;
    // The clip in device units; false when there is none.
    bool GetClipRgn(Region& region) const;

    // ---- text ---------------------------------------------------------------------------
    // Texts are UTF-8.
    bool TextOut(int32_t x, int32_t y, std::string_view text);
    bool ExtTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, std::string_view text);
    // Draws into the rectangle by the dt:: flags and returns the text height; with
    // dt::CalcRect it only measures and widens or heightens the rectangle.
    int DrawText(std::string_view text, Rect& rect, uint32_t format);
    Size GetTextExtent(std::string_view text) const;
    bool GetTextMetrics(TextMetrics& metrics) const;
    // The font service's answers for the selected font (platform/fontservice/FontService.h):
    // measures in the units of the selected record's height, whatever the mapping mode, so
    // that a font selected at em 1000 measures an em of 1000. A record without a size asks for
    // the default one.
    bool GetOutlineTextMetrics(fontservice::OutlineTextMetrics& metrics) const;
    bool GetCharABCWidths(uint32_t first, uint32_t last, fontservice::ABC* widths) const;
    bool GetCharWidth(uint32_t first, uint32_t last, int32_t* widths) const;
    std::vector<fontservice::KerningPair> GetKerningPairs() const;
    uint32_t GetGlyphOutline(uint32_t code, fontservice::GlyphMetrics& metrics, uint32_t bufferSize,
                             void* buffer, const fontservice::Mat2& transform) const;

    // ---- recording --------------------------------------------------------------------
    // For the recording backend: true while calls are written down.
    bool IsRecording() const { return recording_; }
    // Notes a call made on an object that draws through this context (antialiased drawing).
    void NoteCall(std::string_view name, std::string arguments);

    using Impl = DCImpl;
    Impl& impl() const { return *impl_; }

protected:
    explicit DC(std::unique_ptr<Impl> impl);
    // The recording backend writes every call down here.
    virtual void Record(std::string_view name, std::string arguments);
    void SetRecording(bool on) { recording_ = on; }

private:
    template <typename... Args> void Note(std::string_view name, const Args&... args)
    {
        if (recording_)
            Record(name, FormatArgs(args...));
    }

    std::unique_ptr<Impl> impl_;
    bool recording_ = false;
};

} // namespace plat::gdi
