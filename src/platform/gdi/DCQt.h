#pragma once
// The inside of the device context, for the platform layer and the user interface: the
// image or painter it draws on, its state, and the helpers that turn its primitives into
// pixels. Program code uses DC.h only.
//
// Pixel model: a pixel (x, y) samples the device point (x, y). A filled figure covers the
// pixels whose point lies inside it, with points on a left or top edge inside and points on a
// right or bottom edge outside; a one-pixel line paints the pixels from its start up to, but
// not including, its end.

#include "platform/Types.h"
#include "platform/gdi/DCTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/RegionQt.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPen;
class QBrush;
class QFont;
class QColor;

namespace plat::gdi {

class DC;

// Qt samples a pixel at its centre; this shift, just under half a pixel, makes it sample the
// pixel's own point with the left and top edges inside (the rasterizer works in 1/64 pixel).
constexpr double SampleShift = 0.5 - 1.0 / 32.0;

QColor ToQColor(Color c);
uint32_t ToRgb32(Color c); // 0xFFRRGGBB
Color FromRgb32(uint32_t pixel);

// Figures in device coordinates as GDI keeps a path: points and point types.
struct PathData {
    std::vector<QPointF> points;
    std::vector<uint8_t> types; // pt:: values, pt::CloseFigure ORed onto the last point of a figure

    bool Empty() const { return points.empty(); }
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void BezierTo(QPointF c1, QPointF c2, QPointF end);
    void CloseFigure();
    // Appends the figures; when continueFigure is set and the other data starts with a move to
    // the last point of an open figure here, that figure goes on.
    void Append(const PathData& other, bool continueFigure);
    QPainterPath ToPainterPath(int fillMode) const;
    // Each figure as rounded device points, with its closed flag.
    struct Polyline {
        std::vector<QPoint> points;
        bool closed = false;
    };
    std::vector<Polyline> Flatten() const;
    // Replaces every Bezier with lines.
    void FlattenCurves();
};

struct DCState {
    int mapMode = mapmode::Text;
    Point windowOrg;
    Point viewportOrg;
    Size windowExt{1, 1};
    Size viewportExt{1, 1};
    PenRecord pen = stock::BlackPen();
    BrushRecord brush = stock::WhiteBrush();
    FontRecord font;
    float miterLimit = 10.0f;
    int rop = rop::CopyPen;
    int polyFillMode = fill::Alternate;
    Color textColor = 0;
    Color bkColor = MakeColor(255, 255, 255);
    int bkMode = bkmode::Opaque;
    uint32_t textAlign = 0;
    Point current;
    bool hasClip = false;
    QRegion clip; // device pixels
    enum class PathState { None, Open, Closed } pathState = PathState::None;
    PathData path;
};

// How a figure is painted.
struct PaintJob {
    bool fill = false;
    bool stroke = false;
    bool continueFigure = false; // for the path bracket: the figure goes on from the current position
};

// A backend that keeps figures instead of painting them (the metafile writer). Everything the
// context paints reaches it as figures in device coordinates: outlines with the pen and brush
// in force, filled areas, and text as its glyph outlines filled with the text colour.
class FigureSink {
public:
    virtual ~FigureSink() = default;
    // pen is null when the figures are not stroked, brush when they are not filled.
    virtual void Figures(const PathData& figures, const PenRecord* pen, double penDeviceWidth,
                         const BrushRecord* brush, int fillMode) = 0;
};

struct DCImpl {
    QImage* image = nullptr; // raster backends
    std::unique_ptr<QImage> ownImage;
    QPainter* pagePainter = nullptr; // printer backend, while a page is open
    bool printing = false;
    FigureSink* sink = nullptr; // figure-keeping backend
    int dpiX = 96;
    int dpiY = 96;
    int width = 0;
    int height = 0;
    // The band of a shared image this context may draw on; null for the whole image.
    QRect band;
    // A band's antialiased drawing goes through one painter held for the band's life, on an
    // image of its own over the same pixels, so that the elements of a busy page do not each
    // start a painter; the context's other drawing keeps its own painters on `image`.
    struct PainterEnd {
        void operator()(QPainter* painter) const;
    };
    bool holdAntialiasPainter = false;
    std::unique_ptr<QImage> antialiasImage;
    std::unique_ptr<QPainter, PainterEnd> antialiasPainter;
    // The held painter, started the first time; null when the context holds none.
    QPainter* HeldAntialiasPainter();
    // What the held painter keeps set up between drawings, in one saved level over its first
    // state: the antialiasing and the context's clip as last asked for. Drawings that ask for
    // the same go on in that level; another set-up ends it and opens its own.
    struct HeldSetup {
        bool open = false;
        bool antialias = false;
        bool hasClip = false;
        QRegion clip;
    } heldSetup;
    // Ends the held painter's kept level, if one is open.
    void CloseHeldSetup();
    DCImpl() = default;
    DCImpl(const DCImpl&) = delete;
    DCImpl& operator=(const DCImpl&) = delete;
    ~DCImpl();
    DCState state;
    std::vector<DCState> saved;

    // Mapping.
    double ScaleX() const; // device units per logical unit, signed
    double ScaleY() const;
    QPointF ToDevice(double x, double y) const;
    QPointF ToDevice(Point p) const { return ToDevice(p.x, p.y); }
    QPoint ToDeviceRounded(Point p) const;
    QPointF ToLogical(double x, double y) const;
    // A logical rectangle as device pixels, normalised (right and bottom exclusive).
    QRect DeviceRect(const Rect& r) const;
    void ApplyIsotropic();

    bool CanDraw() const { return image != nullptr || pagePainter != nullptr; }
    // The image's own size counts: a back buffer may be remade larger or smaller while a
    // context on it is still held.
    QRect SurfaceRect() const
    {
        const QRect whole = image ? image->rect() : QRect(0, 0, width, height);
        return band.isNull() ? whole : whole & band;
    }
    // Keeps a band's clip inside its band, whatever clip was selected or restored.
    void ConfineClip(DCState& s) const
    {
        if (band.isNull())
            return;
        s.clip = s.hasClip ? s.clip & band : QRegion(band);
        s.hasClip = true;
    }
    // The clip and the surface together.
    QRegion VisibleRegion() const;

    // Draws the figures with the selected pen and brush and the raster operation, or adds
    // them to the open path bracket.
    bool Emit(const PathData& figures, const PaintJob& job);
    // Paints with the pen, brush and raster operation (no path bracket).
    bool Render(const PathData& figures, bool fill, bool stroke);
    // Paints whatever the painter function draws (in device coordinates, already shifted for
    // sampling) with the colour it uses, combined by the raster operation. bounds is where it
    // may draw.
    // plot, when given, sets single pixels (x, y, colour 0xFFRRGGBB) after the painting.
    bool RenderWith(const QRectF& bounds, int rasterOp, const std::function<void(QPainter&)>& paint,
                    const std::function<void(const std::function<void(int, int, uint32_t)>&)>& plot = {});
    // Combines an ARGB layer placed at origin into the image by a raster operation where the
    // layer is opaque, inside the visible region.
    void Combine(const QImage& layer, QPoint origin, int rasterOp);
    // Pen extent beyond the figure, device pixels.
    double PenDeviceWidth(const PenRecord& pen) const;
    bool IsCosmetic(const PenRecord& pen) const;
    QPen MakeQPen(const PenRecord& pen) const;

    // Text: the selected font record as the font service is asked for it (a record without a
    // size gets the default one), and the Qt font of the face the service resolves it to.
    FontRecord ServiceFont() const;
    QFont MakeQFont() const;
};

// A raster context on an image that belongs to the caller (the view's back buffer); the
// image is converted to 32 bits per pixel if it is not. The image must outlive the context.
std::unique_ptr<DC> MakeImageDC(QImage& image, int pixelsPerInch = 96);
// The image a raster context draws on, null for other backends.
QImage* ImageOf(DC& dc);
const QImage* ImageOf(const DC& dc);

// Figures of a Qt path (glyph outlines, areas) as path data; outlines that end where they
// began are closed.
PathData FromPainterPath(const QPainterPath& path);

// Fills with a brush record (hatches over the background colour in the opaque mode).
void FillWithBrush(QPainter& painter, const QPainterPath& path, const BrushRecord& brush, int bkMode,
                   Color bkColor);

// A region of device pixels from a path filled as the device fills it.
QRegion RegionFromPath(const QPainterPath& path, const QRect& limit);

// A one-pixel line walk from a to b, the end point excluded; calls plot for every pixel.
void WalkLine(QPoint a, QPoint b, const std::function<void(int, int)>& plot);

// The raster operation of two colours in 0xRRGGBB form.
uint32_t ApplyRop2(int rasterOp, uint32_t pen, uint32_t destination);
// The block raster operation of source and destination in 0xRRGGBB form; false for an
// operation not supported.
bool ApplyRop3(uint32_t op, uint32_t source, uint32_t destination, uint32_t& result);

} // namespace plat::gdi
