#pragma once
// Antialiased drawing of paths on a device context: a world transform, paths of lines,
// Beziers, arcs (angles in degrees) and figures, pens with real widths, dash styles, caps,
// joins and miter limit, solid and gradient brushes, and a clip. Coordinates after the world
// transform are the device context's pixels (its mapping mode is not applied); drawing
// always blends over what is there, whatever the context's raster operation.
//
// Every object keeps the status of its last failing call (Status::Ok until one fails), and
// drawing goes on after a failure.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace plat::gdi {

class DC;
class Region;

enum class Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, WrongState = 8 };

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// 0xAARRGGBB.
using Argb = uint32_t;
constexpr Argb MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return (static_cast<Argb>(a) << 24) | (static_cast<Argb>(r) << 16) | (static_cast<Argb>(g) << 8) | b;
}
// An opaque (or given alpha) colour from a 0x00BBGGRR colour.
constexpr Argb ArgbFromColor(Color c, uint8_t alpha = 0xFF)
{
    return MakeArgb(alpha, RedOf(c), GreenOf(c), BlueOf(c));
}

enum class FillMode { Alternate = 0, Winding = 1 };
enum class LineCap { Flat = 0, Square = 1, Round = 2, Triangle = 3 };
enum class DashCap { Flat = 0, Round = 2, Triangle = 3 };
enum class LineJoin { Miter = 0, Bevel = 1, Round = 2, MiterClipped = 3 };
enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
enum class CombineMode { Replace = 0, Intersect = 1, Union = 2, Xor = 3, Exclude = 4 };
enum class WrapMode { Tile = 0, TileFlipX = 1, TileFlipY = 2, TileFlipXY = 3, Clamp = 4 };

// An affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
class Matrix {
public:
    Matrix() = default;
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
        : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy)
    {
    }
    float M11() const { return m11_; }
    float M12() const { return m12_; }
    float M21() const { return m21_; }
    float M22() const { return m22_; }
    float Dx() const { return dx_; }
    float Dy() const { return dy_; }
    bool IsInvertible() const;
    bool IsIdentity() const;
    // With append, the new transform applies after this one; otherwise before it.
    void Multiply(const Matrix& other, bool append = false);
    void Translate(float dx, float dy, bool append = false);
    void Scale(float sx, float sy, bool append = false);
    void Rotate(float degrees, bool append = false);
    Status Invert();
    PointF Map(PointF p) const;
    void TransformPoints(std::span<PointF> points) const;
    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    float m11_ = 1.0f, m12_ = 0.0f, m21_ = 0.0f, m22_ = 1.0f, dx_ = 0.0f, dy_ = 0.0f;
};

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillMode::Alternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath& other);
    GraphicsPath& operator=(const GraphicsPath& other);

    FillMode GetFillMode() const;
    void SetFillMode(FillMode mode);
    // The next segment starts a new figure.
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    // A line continues the current figure from its last point when that point is the line's
    // start, and joins it with a line otherwise, as the figure-building calls do.
    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(PointF a, PointF b) { return AddLine(a.x, a.y, b.x, b.y); }
    Status AddLines(std::span<const PointF> points);
    Status AddBezier(PointF p1, PointF p2, PointF p3, PointF p4);
    Status AddBeziers(std::span<const PointF> points); // 1 + 3n points
    // Arc of the ellipse in the rectangle; angles in degrees, clockwise on a y-down device
    // (from +x toward +y), sweep negative for the other sense.
    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddEllipse(float x, float y, float width, float height);
    Status AddRectangle(const RectF& rect);
    Status AddPolygon(std::span<const PointF> points);
    Status AddPath(const GraphicsPath& other, bool connect);
    // Room for this many segments and figure starts in all, so that a path built to be kept
    // holds no spare room.
    void Reserve(int elements);
    Status Transform(const Matrix& matrix);
    Status GetBounds(RectF& bounds) const;
    int GetPointCount() const;
    bool IsVisible(float x, float y) const; // inside the filled area
    Status Reset();
    Status GetLastStatus() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class Pen {
public:
    explicit Pen(Argb color, float width = 1.0f) : color_(color), width_(width) {}
    Argb GetColor() const { return color_; }
    void SetColor(Argb color) { color_ = color; }
    float GetWidth() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    DashStyle GetDashStyle() const { return dashStyle_; }
    void SetDashStyle(DashStyle style) { dashStyle_ = style; }
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }
    DashCap GetDashCap() const { return dashCap_; }
    void SetLineCap(LineCap start, LineCap end, DashCap dash)
    {
        startCap_ = start;
        endCap_ = end;
        dashCap_ = dash;
    }
    void SetStartCap(LineCap cap) { startCap_ = cap; }
    void SetEndCap(LineCap cap) { endCap_ = cap; }
    LineJoin GetLineJoin() const { return lineJoin_; }
    void SetLineJoin(LineJoin join) { lineJoin_ = join; }
    float GetMiterLimit() const { return miterLimit_; }
    void SetMiterLimit(float limit) { miterLimit_ = limit; }

private:
    Argb color_;
    float width_;
    DashStyle dashStyle_ = DashStyle::Solid;
    LineCap startCap_ = LineCap::Flat;
    LineCap endCap_ = LineCap::Flat;
    DashCap dashCap_ = DashCap::Flat;
    LineJoin lineJoin_ = LineJoin::Miter;
    float miterLimit_ = 10.0f;
};

// A brush: one colour, a linear gradient between two points, or a gradient from the centre
// of a path out to its outline.
class Brush {
public:
    enum class Kind { Solid, LinearGradient, PathGradient };
    virtual ~Brush() = default;
    Kind GetKind() const { return kind_; }

protected:
    explicit Brush(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(Argb color) : Brush(Kind::Solid), color_(color) {}
    Argb GetColor() const { return color_; }
    void SetColor(Argb color) { color_ = color; }

private:
    Argb color_;
};

// Colours at positions 0..1 along a gradient.
struct ColorStop {
    float position = 0.0f;
    Argb color = 0;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(PointF start, PointF end, Argb startColor, Argb endColor);
    // The gradient across the rectangle, its direction turned by the angle (degrees,
    // clockwise on a y-down device) from the horizontal.
    LinearGradientBrush(const RectF& rect, Argb startColor, Argb endColor, float angle);
    PointF GetStart() const { return start_; }
    PointF GetEnd() const { return end_; }
    // Replaces the colours with several stops (positions 0 to 1, increasing).
    Status SetInterpolationColors(std::span<const ColorStop> stops);
    const std::vector<ColorStop>& GetStops() const { return stops_; }
    void SetWrapMode(WrapMode mode) { wrap_ = mode; }
    WrapMode GetWrapMode() const { return wrap_; }

private:
    PointF start_;
    PointF end_;
    std::vector<ColorStop> stops_;
    WrapMode wrap_ = WrapMode::Tile;
};

class PathGradientBrush : public Brush {
public:
    // The outline is the path; the centre is the centre of its bounds until set.
    explicit PathGradientBrush(const GraphicsPath& path);
    ~PathGradientBrush() override;
    Status SetCenterColor(Argb color);
    Argb GetCenterColor() const { return centerColor_; }
    Status SetCenterPoint(PointF centre);
    PointF GetCenterPoint() const { return centre_; }
    // One colour for the whole outline (the first of the list is used for all of it).
    Status SetSurroundColors(std::span<const Argb> colors);
    Argb GetSurroundColor() const { return surroundColor_; }
    // Stops from the outline (position 0) to the centre (position 1).
    Status SetInterpolationColors(std::span<const ColorStop> stops);
    const std::vector<ColorStop>& GetStops() const { return stops_; }
    const GraphicsPath& GetPath() const { return *path_; }

private:
    std::unique_ptr<GraphicsPath> path_;
    PointF centre_;
    Argb centerColor_ = 0xFFFFFFFF;
    Argb surroundColor_ = 0xFFFFFFFF;
    std::vector<ColorStop> stops_;
};

// An area for clipping antialiased drawing: from a rectangle, a path or a device region,
// combined with others. Coordinates are those of the drawing (before the world transform is
// applied when it is given to Graphics::SetClip, as for paths).
class GraphicsRegion {
public:
    GraphicsRegion(); // infinite
    explicit GraphicsRegion(const RectF& rect);
    explicit GraphicsRegion(const GraphicsPath& path);
    explicit GraphicsRegion(const Region& region);
    ~GraphicsRegion();
    GraphicsRegion(const GraphicsRegion& other);
    GraphicsRegion& operator=(const GraphicsRegion& other);

    Status Intersect(const GraphicsRegion& other);
    Status Union(const GraphicsRegion& other);
    Status Exclude(const GraphicsRegion& other);
    Status Xor(const GraphicsRegion& other);
    Status MakeEmpty();
    Status MakeInfinite();
    bool IsInfinite() const;
    bool IsEmpty() const;
    bool IsVisible(float x, float y) const;
    Status GetLastStatus() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class Graphics {
public:
    // Draws on the context until destroyed; the context must outlive it.
    explicit Graphics(DC& dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetTransform(const Matrix& matrix);
    Matrix GetTransform() const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix& matrix, bool append = false);
    Status TranslateTransform(float dx, float dy, bool append = false);
    Status ScaleTransform(float sx, float sy, bool append = false);
    Status RotateTransform(float degrees, bool append = false);

    void SetAntialias(bool on);
    bool GetAntialias() const;

    // The clip, in drawing coordinates under the current world transform, combined with the
    // current clip; the device context's own clip always applies as well.
    Status SetClip(const GraphicsRegion& region, CombineMode mode = CombineMode::Replace);
    Status SetClip(const GraphicsPath& path, CombineMode mode = CombineMode::Replace);
    Status IntersectClip(const GraphicsRegion& region) { return SetClip(region, CombineMode::Intersect); }
    Status ResetClip();

    Status DrawPath(const Pen& pen, const GraphicsPath& path);
    Status FillPath(const Brush& brush, const GraphicsPath& path);
    Status DrawLine(const Pen& pen, PointF a, PointF b);
    Status FillRectangle(const Brush& brush, const RectF& rect);
    Status FillEllipse(const Brush& brush, const RectF& rect);
    Status DrawEllipse(const Pen& pen, const RectF& rect);

    Status GetLastStatus() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat::gdi
