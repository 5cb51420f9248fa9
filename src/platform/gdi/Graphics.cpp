// Antialiased drawing on a device context, with a world transform, real pen widths, gradient
// brushes and a clip of its own.

#include "platform/gdi/Graphics.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/FillCoverage.h"
#include "platform/text/Text.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace plat::gdi {

namespace {

// A copy of a kept path with elements of its own, to hand to the painter: the painter converts
// a path it fills or strokes and keeps the conversion in the path (32 bytes a node), which a
// path kept from paint to paint would then hold for as long as it is kept. The copy takes it
// and goes at the end of the paint; copying the elements costs a small part of the fill.
QPainterPath PaintedCopy(const QPainterPath& kept)
{
    QPainterPath copy = kept;
    if (copy.elementCount() > 0) {
        const QPainterPath::Element first = copy.elementAt(0);
        // Setting an element detaches the copy, with nothing converted yet.
        copy.setElementPositionAt(0, first.x, first.y);
    }
    return copy;
}

QTransform ToQt(const Matrix& m)
{
    return QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.Dx(), m.Dy());
}

Matrix FromQt(const QTransform& t)
{
    return Matrix(static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
                  static_cast<float>(t.m22()), static_cast<float>(t.dx()), static_cast<float>(t.dy()));
}

QColor ArgbToQColor(Argb c)
{
    return QColor::fromRgba(c);
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// A rectangle far larger than any device, standing for "everywhere".
QPainterPath Everywhere()
{
    QPainterPath path;
    path.addRect(QRectF(-4.0e6, -4.0e6, 8.0e6, 8.0e6));
    return path;
}

} // namespace

// ---- Matrix -------------------------------------------------------------------------------

bool Matrix::IsInvertible() const
{
    return ToQt(*this).isInvertible();
}
bool Matrix::IsIdentity() const
{
    return *this == Matrix();
}

void Matrix::Multiply(const Matrix& other, bool append)
{
    // Qt composes left to right: a * b applies a first.
    *this = FromQt(append ? ToQt(*this) * ToQt(other) : ToQt(other) * ToQt(*this));
}

void Matrix::Translate(float dx, float dy, bool append)
{
    Multiply(Matrix(1, 0, 0, 1, dx, dy), append);
}
void Matrix::Scale(float sx, float sy, bool append)
{
    Multiply(Matrix(sx, 0, 0, sy, 0, 0), append);
}
void Matrix::Rotate(float degrees, bool append)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    Multiply(Matrix(c, s, -s, c, 0, 0), append);
}

Status Matrix::Invert()
{
    bool invertible = false;
    const QTransform inverse = ToQt(*this).inverted(&invertible);
    if (!invertible)
        return Status::InvalidParameter;
    *this = FromQt(inverse);
    return Status::Ok;
}

PointF Matrix::Map(PointF p) const
{
    return PointF{m11_ * p.x + m21_ * p.y + dx_, m12_ * p.x + m22_ * p.y + dy_};
}

void Matrix::TransformPoints(std::span<PointF> points) const
{
    for (PointF& p : points)
        p = Map(p);
}

// ---- GraphicsPath -------------------------------------------------------------------------

struct GraphicsPath::Impl {
    QPainterPath path;
    bool startFigure = true;
    Status last = Status::Ok;
    // The fill's coverage and the one-pixel outline's pixels at the transform they were last
    // painted at; every change of the path drops them.
    FillCoverageSlot coverage;
    FillCoverageSlot hairline;
    void Changed()
    {
        coverage.Drop();
        hairline.Drop();
    }

    Status Fail(Status s)
    {
        last = s;
        return s;
    }
    // Joins the figure to p, or starts a figure there.
    void Reach(QPointF p)
    {
        if (startFigure || path.elementCount() == 0) {
            path.moveTo(p);
            startFigure = false;
        } else if (path.currentPosition() != p) {
            path.lineTo(p);
        }
    }
};

GraphicsPath::GraphicsPath(FillMode mode) : impl_(std::make_unique<Impl>())
{
    SetFillMode(mode);
}
GraphicsPath::~GraphicsPath() = default;
GraphicsPath::GraphicsPath(const GraphicsPath& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
GraphicsPath& GraphicsPath::operator=(const GraphicsPath& other)
{
    if (this != &other)
        *impl_ = *other.impl_;
    return *this;
}

FillMode GraphicsPath::GetFillMode() const
{
    return impl_->path.fillRule() == Qt::WindingFill ? FillMode::Winding : FillMode::Alternate;
}

void GraphicsPath::SetFillMode(FillMode mode)
{
    impl_->Changed();
    impl_->path.setFillRule(mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

Status GraphicsPath::StartFigure()
{
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::CloseFigure()
{
    impl_->Changed();
    if (impl_->path.elementCount() > 0 && !impl_->startFigure)
        impl_->path.closeSubpath();
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::CloseAllFigures()
{
    impl_->Changed();
    // Every figure is rebuilt closed.
    QPainterPath closed;
    closed.setFillRule(impl_->path.fillRule());
    for (const QPolygonF& figure : impl_->path.toSubpathPolygons()) {
        if (figure.isEmpty())
            continue;
        closed.addPolygon(figure);
        closed.closeSubpath();
    }
    if (impl_->path.elementCount() > 0)
        impl_->path = closed;
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    impl_->Changed();
    if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2))
        return impl_->Fail(Status::InvalidParameter);
    impl_->Reach(QPointF(x1, y1));
    impl_->path.lineTo(x2, y2);
    return Status::Ok;
}

Status GraphicsPath::AddLines(std::span<const PointF> points)
{
    impl_->Changed();
    if (points.empty())
        return impl_->Fail(Status::InvalidParameter);
    impl_->Reach(QPointF(points[0].x, points[0].y));
    for (std::size_t i = 1; i < points.size(); ++i)
        impl_->path.lineTo(points[i].x, points[i].y);
    return Status::Ok;
}

void GraphicsPath::Reserve(int elements)
{
    impl_->path.reserve(elements);
}

Status GraphicsPath::AddBezier(PointF p1, PointF p2, PointF p3, PointF p4)
{
    impl_->Changed();
    impl_->Reach(QPointF(p1.x, p1.y));
    impl_->path.cubicTo(p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
    return Status::Ok;
}

Status GraphicsPath::AddBeziers(std::span<const PointF> points)
{
    impl_->Changed();
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return impl_->Fail(Status::InvalidParameter);
    impl_->Reach(QPointF(points[0].x, points[0].y));
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        impl_->path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                            points[i + 2].y);
    return Status::Ok;
}

namespace {
// The ellipse parameter (degrees, Qt's counter-clockwise sense) of the point seen at a true
// angle (degrees, clockwise on a y-down device) from the centre.
double ParameterOfAngle(double width, double height, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double t = std::atan2(width * std::sin(r), height * std::cos(r));
    return -t * 180.0 / std::numbers::pi;
}
} // namespace

Status GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    impl_->Changed();
    if (width <= 0.0f || height <= 0.0f || !Finite(startAngle) || !Finite(sweepAngle))
        return impl_->Fail(Status::InvalidParameter);
    const QRectF box(x, y, width, height);
    double start = -startAngle;
    double sweep = -sweepAngle;
    if (width != height && std::abs(sweepAngle) < 360.0f) {
        // The angles are true angles on the ellipse; Qt takes ellipse parameters.
        start = ParameterOfAngle(width, height, startAngle);
        double end = ParameterOfAngle(width, height, startAngle + sweepAngle);
        sweep = end - start;
        if (sweepAngle > 0 && sweep > 0)
            sweep -= 360.0;
        if (sweepAngle < 0 && sweep < 0)
            sweep += 360.0;
    }
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    impl_->Reach(arc.currentPosition());
    impl_->path.arcTo(box, start, sweep);
    return Status::Ok;
}

Status GraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    impl_->Changed();
    impl_->path.addEllipse(QRectF(x, y, width, height));
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    impl_->Changed();
    impl_->path.addRect(QRectF(rect.x, rect.y, rect.width, rect.height));
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::AddPolygon(std::span<const PointF> points)
{
    impl_->Changed();
    if (points.size() < 3)
        return impl_->Fail(Status::InvalidParameter);
    QPolygonF polygon;
    for (const PointF& p : points)
        polygon << QPointF(p.x, p.y);
    impl_->path.addPolygon(polygon);
    impl_->path.closeSubpath();
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath& other, bool connect)
{
    impl_->Changed();
    if (connect && !impl_->startFigure)
        impl_->path.connectPath(other.impl_->path);
    else
        impl_->path.addPath(other.impl_->path);
    impl_->startFigure = other.impl_->startFigure;
    return Status::Ok;
}

Status GraphicsPath::Transform(const Matrix& matrix)
{
    impl_->Changed();
    impl_->path = ToQt(matrix).map(impl_->path);
    return Status::Ok;
}

Status GraphicsPath::GetBounds(RectF& bounds) const
{
    const QRectF r = impl_->path.boundingRect();
    bounds = RectF{static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                   static_cast<float>(r.height())};
    return Status::Ok;
}

int GraphicsPath::GetPointCount() const
{
    return impl_->path.elementCount();
}

bool GraphicsPath::IsVisible(float x, float y) const
{
    return impl_->path.contains(QPointF(x, y));
}

Status GraphicsPath::Reset()
{
    impl_->Changed();
    const Qt::FillRule rule = impl_->path.fillRule();
    impl_->path = QPainterPath();
    impl_->path.setFillRule(rule);
    impl_->startFigure = true;
    return Status::Ok;
}

Status GraphicsPath::GetLastStatus() const
{
    return impl_->last;
}

// ---- brushes ------------------------------------------------------------------------------

LinearGradientBrush::LinearGradientBrush(PointF start, PointF end, Argb startColor, Argb endColor)
    : Brush(Kind::LinearGradient), start_(start), end_(end), stops_{{0.0f, startColor}, {1.0f, endColor}}
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, Argb startColor, Argb endColor, float angle)
    : Brush(Kind::LinearGradient), stops_{{0.0f, startColor}, {1.0f, endColor}}
{
    // The gradient runs along the direction through the rectangle's centre, from the line
    // through one corner to the line through the opposite one.
    const double r = angle * std::numbers::pi / 180.0;
    const double dx = std::cos(r);
    const double dy = std::sin(r);
    const double cx = rect.x + rect.width / 2.0;
    const double cy = rect.y + rect.height / 2.0;
    double low = 0.0;
    double high = 0.0;
    for (double px : {rect.x + 0.0, rect.x + rect.width + 0.0})
        for (double py : {rect.y + 0.0, rect.y + rect.height + 0.0}) {
            const double along = (px - cx) * dx + (py - cy) * dy;
            low = std::min(low, along);
            high = std::max(high, along);
        }
    start_ = PointF{static_cast<float>(cx + low * dx), static_cast<float>(cy + low * dy)};
    end_ = PointF{static_cast<float>(cx + high * dx), static_cast<float>(cy + high * dy)};
}

namespace {
bool StopsValid(std::span<const ColorStop> stops)
{
    if (stops.size() < 2)
        return false;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].position < 0.0f || stops[i].position > 1.0f)
            return false;
        if (i > 0 && stops[i].position < stops[i - 1].position)
            return false;
    }
    return true;
}
} // namespace

Status LinearGradientBrush::SetInterpolationColors(std::span<const ColorStop> stops)
{
    if (!StopsValid(stops))
        return Status::InvalidParameter;
    stops_.assign(stops.begin(), stops.end());
    return Status::Ok;
}

PathGradientBrush::PathGradientBrush(const GraphicsPath& path)
    : Brush(Kind::PathGradient), path_(std::make_unique<GraphicsPath>(path))
{
    RectF bounds;
    path.GetBounds(bounds);
    centre_ = PointF{bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f};
}

PathGradientBrush::~PathGradientBrush() = default;

Status PathGradientBrush::SetCenterColor(Argb color)
{
    centerColor_ = color;
    return Status::Ok;
}

Status PathGradientBrush::SetCenterPoint(PointF centre)
{
    centre_ = centre;
    return Status::Ok;
}

Status PathGradientBrush::SetSurroundColors(std::span<const Argb> colors)
{
    if (colors.empty())
        return Status::InvalidParameter;
    surroundColor_ = colors[0];
    return Status::Ok;
}

Status PathGradientBrush::SetInterpolationColors(std::span<const ColorStop> stops)
{
    if (!StopsValid(stops))
        return Status::InvalidParameter;
    stops_.assign(stops.begin(), stops.end());
    return Status::Ok;
}

namespace {

QBrush ToQBrush(const Brush& brush)
{
    switch (brush.GetKind()) {
    case Brush::Kind::LinearGradient: {
        const auto& b = static_cast<const LinearGradientBrush&>(brush);
        QLinearGradient gradient(QPointF(b.GetStart().x, b.GetStart().y),
                                 QPointF(b.GetEnd().x, b.GetEnd().y));
        for (const ColorStop& stop : b.GetStops())
            gradient.setColorAt(stop.position, ArgbToQColor(stop.color));
        switch (b.GetWrapMode()) {
        case WrapMode::Clamp:
            gradient.setSpread(QGradient::PadSpread);
            break;
        case WrapMode::Tile:
            gradient.setSpread(QGradient::RepeatSpread);
            break;
        default:
            gradient.setSpread(QGradient::ReflectSpread);
            break;
        }
        return QBrush(gradient);
    }
    case Brush::Kind::PathGradient: {
        // From the centre out to the outline, as an elliptic gradient over the path's bounds.
        const auto& b = static_cast<const PathGradientBrush&>(brush);
        RectF bounds;
        b.GetPath().GetBounds(bounds);
        const double rx = std::max(bounds.width / 2.0, 1e-3);
        const double ry = std::max(bounds.height / 2.0, 1e-3);
        const double cx = bounds.x + bounds.width / 2.0;
        const double cy = bounds.y + bounds.height / 2.0;
        const QPointF focal((b.GetCenterPoint().x - cx) / rx, (b.GetCenterPoint().y - cy) / ry);
        QRadialGradient gradient(QPointF(0, 0), 1.0, focal);
        if (b.GetStops().empty()) {
            gradient.setColorAt(0.0, ArgbToQColor(b.GetCenterColor()));
            gradient.setColorAt(1.0, ArgbToQColor(b.GetSurroundColor()));
        } else {
            // Stops count from the outline (0) to the centre (1).
            for (const ColorStop& stop : b.GetStops())
                gradient.setColorAt(1.0 - stop.position, ArgbToQColor(stop.color));
        }
        gradient.setSpread(QGradient::PadSpread);
        QBrush q(gradient);
        QTransform placement;
        placement.translate(cx, cy);
        placement.scale(rx, ry);
        q.setTransform(placement);
        return q;
    }
    default:
        return QBrush(ArgbToQColor(static_cast<const SolidBrush&>(brush).GetColor()));
    }
}

QPen ToQPen(const Pen& pen)
{
    QPen q(ArgbToQColor(pen.GetColor()));
    q.setWidthF(std::max(0.0f, pen.GetWidth()));
    // One cap serves the line's ends and its dashes here: a dashed line takes the dash cap,
    // so that square or round line caps do not close the gaps.
    if (pen.GetDashStyle() != DashStyle::Solid) {
        q.setCapStyle(pen.GetDashCap() == DashCap::Round ? Qt::RoundCap : Qt::FlatCap);
    } else {
        switch (pen.GetStartCap()) {
        case LineCap::Flat:
            q.setCapStyle(Qt::FlatCap);
            break;
        case LineCap::Round:
            q.setCapStyle(Qt::RoundCap);
            break;
        default:
            q.setCapStyle(Qt::SquareCap);
            break;
        }
    }
    switch (pen.GetLineJoin()) {
    case LineJoin::Bevel:
        q.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoin::Round:
        q.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoin::MiterClipped:
        q.setJoinStyle(Qt::MiterJoin);
        q.setMiterLimit(pen.GetMiterLimit() / 2.0);
        break;
    default:
        q.setJoinStyle(Qt::SvgMiterJoin);
        q.setMiterLimit(pen.GetMiterLimit());
        break;
    }
    switch (pen.GetDashStyle()) {
    case DashStyle::Dash:
        q.setDashPattern({3, 1});
        break;
    case DashStyle::Dot:
        q.setDashPattern({1, 1});
        break;
    case DashStyle::DashDot:
        q.setDashPattern({3, 1, 1, 1});
        break;
    case DashStyle::DashDotDot:
        q.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    default:
        break;
    }
    return q;
}

// ---- Outlines far larger than the device --------------------------------------------------------

// How far past the device a path may reach before it is cut down to what can show: the
// rasteriser walks every pixel of an edge across the rows it draws, shown or not, so a curve
// of millions of pixels takes seconds however little of it lies on the device.
constexpr double FarReach = 16384.0;
// Curves near the device are cut into pieces no larger than this before they are flattened,
// finely enough that the flattening cannot be seen.
constexpr double CurvePieceSize = 256.0;
constexpr int PieceSegments = 16;

QRectF BoundsOf(const QPointF* p, int n)
{
    double left = p[0].x(), right = left, top = p[0].y(), bottom = top;
    for (int i = 1; i < n; ++i) {
        left = std::min(left, p[i].x());
        right = std::max(right, p[i].x());
        top = std::min(top, p[i].y());
        bottom = std::max(bottom, p[i].y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A subpath flattened, with the distance along the outline at each of its points.
struct Outline {
    QPolygonF points;
    std::vector<double> along;

    void Add(QPointF p, double length)
    {
        along.push_back(along.empty() ? 0.0 : along.back() + length);
        points << p;
    }
    void AddStraight(QPointF p)
    {
        const QPointF d = p - points.back();
        Add(p, std::hypot(d.x(), d.y()));
    }
};

// The length of a cubic, by Gauss and Legendre over its speed: for a piece left out as its
// chord, so that a dash pattern goes on along what it stands for.
double CubicLength(const QPointF (&p)[4])
{
    static constexpr double nodes[] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                       -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                       0.7966664774136267,  0.9602898564975363};
    static constexpr double weights[] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                         0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                         0.2223810344533745, 0.1012285362903763};
    double length = 0.0;
    for (int i = 0; i < 8; ++i) {
        const double t = (nodes[i] + 1.0) / 2.0, u = 1.0 - t;
        const QPointF speed =
            (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
        length += weights[i] * std::hypot(speed.x(), speed.y());
    }
    return length / 2.0;
}

// Appends the cubic from c[0] to c[3] to `out` (c[0] already there). Pieces whose control
// points all lie outside `window` go as their chords, which stay outside as well; the rest
// are flattened once small.
void AppendCubicNear(const QPointF (&c)[4], const QRectF& window, Outline& out)
{
    struct Piece {
        QPointF p[4];
        int depth;
    };
    std::vector<Piece> stack{{{c[0], c[1], c[2], c[3]}, 0}};
    while (!stack.empty()) {
        const Piece piece = stack.back();
        stack.pop_back();
        const QRectF box = BoundsOf(piece.p, 4);
        if (!box.intersects(window) || piece.depth >= 48) {
            out.Add(piece.p[3], CubicLength(piece.p));
            continue;
        }
        if (std::max(box.width(), box.height()) <= CurvePieceSize) {
            for (int i = 1; i <= PieceSegments; ++i) {
                const double t = static_cast<double>(i) / PieceSegments, u = 1.0 - t;
                out.AddStraight(piece.p[0] * (u * u * u) + piece.p[1] * (3 * u * u * t) +
                                piece.p[2] * (3 * u * t * t) + piece.p[3] * (t * t * t));
            }
            continue;
        }
        // Halved where it stands; the first half is taken first.
        const QPointF ab = (piece.p[0] + piece.p[1]) / 2, bc = (piece.p[1] + piece.p[2]) / 2,
                      cd = (piece.p[2] + piece.p[3]) / 2, abc = (ab + bc) / 2, bcd = (bc + cd) / 2,
                      mid = (abc + bcd) / 2;
        stack.push_back({{mid, bcd, cd, piece.p[3]}, piece.depth + 1});
        stack.push_back({{piece.p[0], ab, abc, mid}, piece.depth + 1});
    }
}

// The subpaths of a path given in device pixels, flattened exactly wherever they come near
// `window`.
std::vector<Outline> FlattenNear(const QPainterPath& path, const QRectF& window)
{
    std::vector<Outline> outlines;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || outlines.empty()) {
            outlines.emplace_back();
            outlines.back().Add(QPointF(e), 0.0);
        } else if (e.isLineTo()) {
            outlines.back().AddStraight(QPointF(e));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c[4] = {outlines.back().points.back(), QPointF(e), QPointF(path.elementAt(i + 1)),
                                  QPointF(path.elementAt(i + 2))};
            AppendCubicNear(c, window, outlines.back());
            i += 2;
        }
    }
    return outlines;
}

// The part of a closed polygon inside `window`, side by side (Sutherland and Hodgman): every
// point inside keeps its winding number, so either fill rule fills it as before.
QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& window)
{
    QPolygonF result = polygon;
    auto clipSide = [&result](auto inside, auto cross) {
        if (result.isEmpty())
            return;
        const QPolygonF input = result;
        result.clear();
        QPointF previous = input.back();
        for (const QPointF& point : input) {
            if (inside(point)) {
                if (!inside(previous))
                    result << cross(previous, point);
                result << point;
            } else if (inside(previous)) {
                result << cross(previous, point);
            }
            previous = point;
        }
    };
    auto atX = [](double x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto atY = [](double y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    clipSide([&](QPointF p) { return p.x() >= window.left(); }, atX(window.left()));
    clipSide([&](QPointF p) { return p.x() <= window.right(); }, atX(window.right()));
    clipSide([&](QPointF p) { return p.y() >= window.top(); }, atY(window.top()));
    clipSide([&](QPointF p) { return p.y() <= window.bottom(); }, atY(window.bottom()));
    return result;
}

// A stretch of an outline inside the window, and how far along its subpath it starts.
struct StrokeRun {
    QPolygonF points;
    double start = 0.0;
};

// The parts of each subpath inside `window` (Liang and Barsky, segment by segment). A subpath
// wholly inside stays whole, closing join included.
std::vector<StrokeRun> ClipOutlines(const std::vector<Outline>& outlines, const QRectF& window)
{
    std::vector<StrokeRun> runs;
    for (const Outline& line : outlines) {
        if (window.contains(line.points.boundingRect())) {
            runs.push_back({line.points, 0.0});
            continue;
        }
        bool open = false;
        for (int i = 1; i < line.points.size(); ++i) {
            const QPointF a = line.points[i - 1], b = line.points[i];
            const QPointF d = b - a;
            const double from = line.along[static_cast<std::size_t>(i - 1)];
            const double length = line.along[static_cast<std::size_t>(i)] - from;
            double t0 = 0.0, t1 = 1.0;
            bool visible = true;
            auto side = [&](double p, double q) {
                if (p == 0.0) {
                    visible = visible && q >= 0.0;
                    return;
                }
                const double r = q / p;
                if (p < 0.0)
                    t0 = std::max(t0, r);
                else
                    t1 = std::min(t1, r);
            };
            side(-d.x(), a.x() - window.left());
            side(d.x(), window.right() - a.x());
            side(-d.y(), a.y() - window.top());
            side(d.y(), window.bottom() - a.y());
            if (!visible || t0 > t1) {
                open = false;
                continue;
            }
            if (!open || t0 > 0.0)
                runs.push_back({QPolygonF() << a + d * t0, from + length * t0});
            runs.back().points << a + d * t1;
            open = t1 >= 1.0;
        }
    }
    return runs;
}

bool SamePen(const Pen& a, const Pen& b)
{
    return a.GetColor() == b.GetColor() && a.GetWidth() == b.GetWidth() && a.GetDashStyle() == b.GetDashStyle() &&
           a.GetStartCap() == b.GetStartCap() && a.GetEndCap() == b.GetEndCap() &&
           a.GetDashCap() == b.GetDashCap() && a.GetLineJoin() == b.GetLineJoin() &&
           a.GetMiterLimit() == b.GetMiterLimit();
}

std::string DescribeBrush(const Brush& brush)
{
    switch (brush.GetKind()) {
    case Brush::Kind::LinearGradient:
        return "linear";
    case Brush::Kind::PathGradient:
        return "pathgradient";
    default:
        return text::Format("solid 0x%08X", static_cast<const SolidBrush&>(brush).GetColor());
    }
}

} // namespace

// ---- GraphicsRegion -----------------------------------------------------------------------

struct GraphicsRegion::Impl {
    QPainterPath path;
    bool infinite = true;
    Status last = Status::Ok;

    QPainterPath Area() const { return infinite ? Everywhere() : path; }
};

GraphicsRegion::GraphicsRegion() : impl_(std::make_unique<Impl>()) {}

GraphicsRegion::GraphicsRegion(const RectF& rect) : impl_(std::make_unique<Impl>())
{
    impl_->infinite = false;
    impl_->path.addRect(QRectF(rect.x, rect.y, rect.width, rect.height));
}

GraphicsRegion::GraphicsRegion(const GraphicsPath& path) : impl_(std::make_unique<Impl>())
{
    impl_->infinite = false;
    impl_->path = path.impl().path;
}

GraphicsRegion::GraphicsRegion(const Region& region) : impl_(std::make_unique<Impl>())
{
    // Device pixels are squares around the drawing's integer points.
    impl_->infinite = false;
    impl_->path.addRegion(region.impl().region);
    impl_->path.translate(-0.5, -0.5);
}

GraphicsRegion::~GraphicsRegion() = default;
GraphicsRegion::GraphicsRegion(const GraphicsRegion& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
GraphicsRegion& GraphicsRegion::operator=(const GraphicsRegion& other)
{
    if (this != &other)
        *impl_ = *other.impl_;
    return *this;
}

Status GraphicsRegion::Intersect(const GraphicsRegion& other)
{
    if (other.impl_->infinite)
        return Status::Ok;
    impl_->path = impl_->infinite ? other.impl_->path : impl_->path.intersected(other.impl_->path);
    impl_->infinite = false;
    return Status::Ok;
}

Status GraphicsRegion::Union(const GraphicsRegion& other)
{
    if (impl_->infinite)
        return Status::Ok;
    if (other.impl_->infinite) {
        MakeInfinite();
        return Status::Ok;
    }
    impl_->path = impl_->path.united(other.impl_->path);
    return Status::Ok;
}

Status GraphicsRegion::Exclude(const GraphicsRegion& other)
{
    impl_->path = impl_->Area().subtracted(other.impl_->Area());
    impl_->infinite = false;
    return Status::Ok;
}

Status GraphicsRegion::Xor(const GraphicsRegion& other)
{
    const QPainterPath a = impl_->Area();
    const QPainterPath b = other.impl_->Area();
    impl_->path = a.united(b).subtracted(a.intersected(b));
    impl_->infinite = false;
    return Status::Ok;
}

Status GraphicsRegion::MakeEmpty()
{
    impl_->path = QPainterPath();
    impl_->infinite = false;
    return Status::Ok;
}

Status GraphicsRegion::MakeInfinite()
{
    impl_->path = QPainterPath();
    impl_->infinite = true;
    return Status::Ok;
}

bool GraphicsRegion::IsInfinite() const
{
    return impl_->infinite;
}
bool GraphicsRegion::IsEmpty() const
{
    return !impl_->infinite && impl_->path.isEmpty();
}
bool GraphicsRegion::IsVisible(float x, float y) const
{
    return impl_->infinite || impl_->path.contains(QPointF(x, y));
}
Status GraphicsRegion::GetLastStatus() const
{
    return impl_->last;
}

// ---- Graphics -----------------------------------------------------------------------------

namespace {

// The device bounds of a path under the world transform. A scale and a shift keep the bounds'
// corners the outline's extremes, so the path's own bounds (worked out once for a path drawn
// again) are mapped instead of every point.
QRectF MappedBounds(const QTransform& world, const GraphicsPath& path)
{
    if (world.type() <= QTransform::TxScale)
        return world.mapRect(path.impl().path.boundingRect());
    return world.map(path.impl().path).boundingRect();
}

// Asks for the lines of pixels of a small device area before a drawing reads them. The
// one-pixel stroker visits the pixels of an outline one at a time, in the outline's order and
// from row to row, and waits on memory for every line of pixels it reaches first; asked for
// together, the lines come in at once. Larger areas are left to the processor's own fetching.
// A hint only: nothing is drawn.
void FetchPixelsAhead(const DC::Impl& target, const QRectF& device)
{
    constexpr qsizetype MaximumLines = 1024;
    constexpr qsizetype LineBytes = 64;
    if (!target.image || target.image->depth() != 32 || !device.isValid())
        return;
    // A pixel beyond the bounds each way: the antialiased edge reaches there.
    QRect area = device.toAlignedRect().adjusted(-1, -1, 1, 1) & target.SurfaceRect();
    if (target.state.hasClip)
        area &= target.state.clip.boundingRect();
    if (area.isEmpty())
        return;
    // A line more at the end: rows start on a line only where the image does.
    const qsizetype first = qsizetype(area.left()) * 4 / LineBytes;
    const qsizetype last = qsizetype(area.right()) * 4 / LineBytes + 1;
    if ((last - first + 1) * area.height() > MaximumLines)
        return;
    const uchar* bits = target.image->constBits();
    const qsizetype stride = target.image->bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = bits + qsizetype(y) * stride;
        for (qsizetype line = first; line <= last && line * LineBytes < stride; ++line)
            __builtin_prefetch(row + line * LineBytes, 1, 3);
    }
}

} // namespace

struct Graphics::Impl {
    DC& dc;
    QTransform world;
    bool antialias = false;
    bool hasClip = false;
    QPainterPath clip; // device coordinates
    Status last = Status::Ok;

    explicit Impl(DC& context) : dc(context) {}

    Status Result(Status s)
    {
        if (s != Status::Ok)
            last = s;
        return s;
    }

    // Integer drawing coordinates are the centres of the device's pixels.
    QTransform Shift() const
    {
        const double shift = antialias ? 0.5 : SampleShift;
        return QTransform::fromTranslate(shift, shift);
    }

    template <typename Draw> Status Paint(const Draw& draw)
    {
        DC::Impl& target = dc.impl();
        auto run = [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, antialias);
            if (target.state.hasClip)
                painter.setClipRegion(target.state.clip, Qt::IntersectClip);
            painter.setTransform(Shift());
            if (hasClip)
                painter.setClipPath(clip, target.state.hasClip || painter.hasClipping() ? Qt::IntersectClip
                                                                                        : Qt::ReplaceClip);
            painter.setTransform(world * Shift());
            draw(painter);
        };
        QPainter* held = target.pagePainter ? target.pagePainter : target.HeldAntialiasPainter();
        if (held && !target.pagePainter && !hasClip) {
            // The set-up a drawing makes in a level of its own, kept for the drawings after it
            // that ask for the same: the painter's state is what a fresh level would give.
            DC::Impl::HeldSetup& setup = target.heldSetup;
            const bool same = setup.open && setup.antialias == antialias &&
                              setup.hasClip == target.state.hasClip &&
                              (!setup.hasClip || setup.clip == target.state.clip);
            if (!same) {
                target.CloseHeldSetup();
                held->save();
                held->setRenderHint(QPainter::Antialiasing, antialias);
                if (target.state.hasClip)
                    held->setClipRegion(target.state.clip, Qt::IntersectClip);
                setup = {true, antialias, target.state.hasClip, target.state.clip};
            }
            const QTransform placed = world * Shift();
            if (held->transform() != placed)
                held->setTransform(placed);
            draw(*held);
            return Status::Ok;
        }
        if (held && !target.pagePainter)
            target.CloseHeldSetup();
        if (held) {
            held->save();
            run(*held);
            held->restore();
            return Status::Ok;
        }
        if (!target.image)
            return Result(Status::WrongState);
        QPainter painter(target.image);
        run(painter);
        return Status::Ok;
    }

    Status CombineClip(const QPainterPath& area, CombineMode mode)
    {
        const QPainterPath mapped = world.map(area);
        const QPainterPath current = hasClip ? clip : Everywhere();
        switch (mode) {
        case CombineMode::Replace:
            clip = mapped;
            break;
        case CombineMode::Intersect:
            clip = current.intersected(mapped);
            break;
        case CombineMode::Union:
            clip = current.united(mapped);
            break;
        case CombineMode::Xor:
            clip = current.united(mapped).subtracted(current.intersected(mapped));
            break;
        case CombineMode::Exclude:
            clip = current.subtracted(mapped);
            break;
        default:
            return Result(Status::InvalidParameter);
        }
        hasClip = true;
        return Status::Ok;
    }
};

Graphics::Graphics(DC& dc) : impl_(std::make_unique<Impl>(dc)) {}
Graphics::~Graphics() = default;

Status Graphics::SetTransform(const Matrix& matrix)
{
    if (!matrix.IsInvertible())
        return impl_->Result(Status::InvalidParameter);
    impl_->world = ToQt(matrix);
    if (impl_->dc.IsRecording())
        impl_->dc.NoteCall("Graphics.SetTransform",
                           text::Format("%g %g %g %g %g %g", matrix.M11(), matrix.M12(), matrix.M21(),
                                        matrix.M22(), matrix.Dx(), matrix.Dy()));
    return Status::Ok;
}

Matrix Graphics::GetTransform() const
{
    return FromQt(impl_->world);
}

Status Graphics::ResetTransform()
{
    impl_->world = QTransform();
    return Status::Ok;
}

Status Graphics::MultiplyTransform(const Matrix& matrix, bool append)
{
    Matrix m = GetTransform();
    m.Multiply(matrix, append);
    return SetTransform(m);
}

Status Graphics::TranslateTransform(float dx, float dy, bool append)
{
    return MultiplyTransform(Matrix(1, 0, 0, 1, dx, dy), append);
}

Status Graphics::ScaleTransform(float sx, float sy, bool append)
{
    return MultiplyTransform(Matrix(sx, 0, 0, sy, 0, 0), append);
}

Status Graphics::RotateTransform(float degrees, bool append)
{
    Matrix m;
    m.Rotate(degrees);
    return MultiplyTransform(m, append);
}

void Graphics::SetAntialias(bool on)
{
    impl_->antialias = on;
}
bool Graphics::GetAntialias() const
{
    return impl_->antialias;
}

Status Graphics::SetClip(const GraphicsRegion& region, CombineMode mode)
{
    if (region.IsInfinite() && mode == CombineMode::Replace)
        return ResetClip();
    return impl_->CombineClip(region.impl().Area(), mode);
}

Status Graphics::SetClip(const GraphicsPath& path, CombineMode mode)
{
    return impl_->CombineClip(path.impl().path, mode);
}

Status Graphics::ResetClip()
{
    impl_->hasClip = false;
    impl_->clip = QPainterPath();
    return Status::Ok;
}

Status Graphics::DrawPath(const Pen& pen, const GraphicsPath& path)
{
    if (impl_->dc.IsRecording()) {
        RectF b;
        path.GetBounds(b);
        impl_->dc.NoteCall("Graphics.DrawPath",
                           text::Format("pen 0x%08X %g,points %d,bounds %g %g %g %g", pen.GetColor(),
                                        pen.GetWidth(), path.GetPointCount(), b.x, b.y, b.width, b.height));
    }
    // A solid line no wider than a device pixel covers the same pixels whatever its joins:
    // drawn as a hairline it skips the outline construction, the most costly step of painting
    // a page of lettering.
    const double scale = std::sqrt(std::abs(impl_->world.determinant()));
    const bool hairline = pen.GetDashStyle() == DashStyle::Solid && pen.GetWidth() * scale <= 1.0 + 1e-4;
    // The Qt pen of the pen drawn with last on this thread is used again: a painter knows the
    // very pen it has just used and skips setting it up.
    thread_local struct {
        std::optional<Pen> pen;
        bool hairline = false;
        QPen made;
    } kept;
    if (!kept.pen || !SamePen(*kept.pen, pen) || kept.hairline != hairline) {
        QPen made = ToQPen(pen);
        if (hairline) {
            made.setWidthF(1.0);
            made.setCosmetic(true);
        }
        kept.pen = pen;
        kept.hairline = hairline;
        kept.made = made;
    }
    const QPen q = kept.made;
    // What the path keeps of its one-pixel outline is looked at below: asked for now, it comes
    // in while the painter is set up.
    __builtin_prefetch(&path.impl().hairline);
    return impl_->Paint([&](QPainter& painter) {
        // How far the pen reaches from the outline, in device pixels.
        const double widthPx = q.isCosmetic() || q.widthF() <= 0.0 ? 1.0 : q.widthF() * scale;
        double reach = widthPx / 2.0;
        if (q.joinStyle() == Qt::MiterJoin || q.joinStyle() == Qt::SvgMiterJoin)
            reach *= std::max(1.0, q.miterLimit());
        if (q.capStyle() == Qt::SquareCap)
            reach *= std::numbers::sqrt2;
        const QRectF window = QRectF(0, 0, painter.device()->width(), painter.device()->height())
                                  .adjusted(-reach - 2, -reach - 2, reach + 2, reach + 2);
        const QRectF bounds = MappedBounds(impl_->world, path);
        if (window.adjusted(-FarReach, -FarReach, FarReach, FarReach).contains(bounds)) {
            // A one-pixel outline painted again where it was painted before lays the pixels it
            // kept; the painter's own clip is then the context's.
            const DC::Impl& target = impl_->dc.impl();
            if (hairline && !impl_->hasClip && !target.pagePainter && target.state.hasClip &&
                LayHairline(painter, path.impl().path, q, &target.state.clip, path.impl().hairline))
                return;
            FetchPixelsAhead(target, impl_->Shift().mapRect(bounds));
            painter.strokePath(PaintedCopy(path.impl().path), q);
            return;
        }
        const QPainterPath mapped = impl_->world.map(path.impl().path);
        // Only what lies within the pen's reach of the device is stroked, in device pixels; a
        // dash pattern goes on where each stretch starts along its outline.
        painter.setTransform(impl_->Shift());
        QPen devicePen = q;
        if (!q.isCosmetic() && q.widthF() > 0.0)
            devicePen.setWidthF(widthPx);
        const bool dashed = q.style() != Qt::SolidLine;
        double patternLength = 0.0;
        for (const double dash : q.dashPattern())
            patternLength += dash;
        QPainterPath solid;
        for (const StrokeRun& run : ClipOutlines(FlattenNear(mapped, window), window)) {
            if (!dashed || patternLength <= 0.0) {
                solid.addPolygon(run.points);
                continue;
            }
            QPainterPath stretch;
            stretch.addPolygon(run.points);
            QPen runPen = devicePen;
            runPen.setDashOffset(std::fmod(q.dashOffset() + run.start / widthPx, patternLength));
            painter.strokePath(stretch, runPen);
        }
        if (!solid.isEmpty())
            painter.strokePath(solid, devicePen);
    });
}

Status Graphics::FillPath(const Brush& brush, const GraphicsPath& path)
{
    if (impl_->dc.IsRecording()) {
        RectF b;
        path.GetBounds(b);
        impl_->dc.NoteCall("Graphics.FillPath",
                           DescribeBrush(brush) + text::Format(",points %d,bounds %g %g %g %g",
                                                               path.GetPointCount(), b.x, b.y, b.width,
                                                               b.height));
    }
    const QBrush q = ToQBrush(brush);
    __builtin_prefetch(&path.impl().coverage);
    return impl_->Paint([&](QPainter& painter) {
        const QRectF window =
            QRectF(0, 0, painter.device()->width(), painter.device()->height()).adjusted(-2, -2, 2, 2);
        if (window.adjusted(-FarReach, -FarReach, FarReach, FarReach)
                .contains(MappedBounds(impl_->world, path))) {
            // A solid fill painted again where it was painted before lays the coverage it
            // kept; the painter's own clip is then the context's.
            const DC::Impl& target = impl_->dc.impl();
            if (!impl_->hasClip && !target.pagePainter &&
                LayFillCoverage(painter, path.impl().path, q,
                                target.state.hasClip ? &target.state.clip : nullptr, path.impl().coverage))
                return;
            painter.fillPath(PaintedCopy(path.impl().path), q);
            return;
        }
        const QPainterPath mapped = impl_->world.map(path.impl().path);
        // Only the part on the device is filled, in device pixels; the brush keeps its place.
        painter.setTransform(impl_->Shift());
        QPainterPath part;
        part.setFillRule(path.impl().path.fillRule());
        for (const Outline& outline : FlattenNear(mapped, window)) {
            const QPolygonF inside = ClipPolygon(outline.points, window);
            if (inside.size() >= 3) {
                part.addPolygon(inside);
                part.closeSubpath();
            }
        }
        QBrush deviceBrush = q;
        deviceBrush.setTransform(q.transform() * impl_->world);
        painter.fillPath(part, deviceBrush);
    });
}

Status Graphics::DrawLine(const Pen& pen, PointF a, PointF b)
{
    GraphicsPath path;
    path.AddLine(a, b);
    return DrawPath(pen, path);
}

Status Graphics::FillRectangle(const Brush& brush, const RectF& rect)
{
    GraphicsPath path;
    path.AddRectangle(rect);
    return FillPath(brush, path);
}

Status Graphics::FillEllipse(const Brush& brush, const RectF& rect)
{
    GraphicsPath path;
    path.AddEllipse(rect.x, rect.y, rect.width, rect.height);
    return FillPath(brush, path);
}

Status Graphics::DrawEllipse(const Pen& pen, const RectF& rect)
{
    GraphicsPath path;
    path.AddEllipse(rect.x, rect.y, rect.width, rect.height);
    return DrawPath(pen, path);
}

Status Graphics::GetLastStatus() const
{
    return impl_->last;
}

} // namespace plat::gdi
