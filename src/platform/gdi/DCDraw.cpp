// The device context's lines, curves and shapes: each primitive becomes figures in device
// coordinates, which either join the open path bracket or are painted with the selected pen
// and brush through the raster operation.

#include "platform/gdi/DC.h"

#include "platform/gdi/ClipSegment.h"
#include "platform/gdi/DCNote.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/InvertedPixels.h"
#include "platform/system/Processors.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace plat::gdi {

// ---- figures ------------------------------------------------------------------------------

void PathData::MoveTo(QPointF p)
{
    points.push_back(p);
    types.push_back(pt::MoveTo);
}

void PathData::LineTo(QPointF p)
{
    if (points.empty())
        MoveTo(p);
    points.push_back(p);
    types.push_back(pt::LineTo);
}

void PathData::BezierTo(QPointF c1, QPointF c2, QPointF end)
{
    if (points.empty())
        MoveTo(c1);
    for (QPointF p : {c1, c2, end}) {
        points.push_back(p);
        types.push_back(pt::BezierTo);
    }
}

void PathData::CloseFigure()
{
    if (!types.empty() && (types.back() & ~pt::CloseFigure) != pt::MoveTo)
        types.back() |= pt::CloseFigure;
}

void PathData::Append(const PathData& other, bool continueFigure)
{
    std::size_t first = 0;
    if (continueFigure && !other.Empty() && !Empty() && other.types[0] == pt::MoveTo &&
        !(types.back() & pt::CloseFigure) && points.back() == other.points[0])
        first = 1;
    points.insert(points.end(), other.points.begin() + first, other.points.end());
    types.insert(types.end(), other.types.begin() + first, other.types.end());
}

QPainterPath PathData::ToPainterPath(int fillMode) const
{
    QPainterPath path;
    path.setFillRule(fillMode == fill::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = types[i] & ~pt::CloseFigure;
        bool close = types[i] & pt::CloseFigure;
        if (kind == pt::MoveTo) {
            path.moveTo(points[i]);
        } else if (kind == pt::BezierTo && i + 2 < points.size()) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            close = types[i + 2] & pt::CloseFigure;
            i += 2;
        } else {
            path.lineTo(points[i]);
        }
        if (close)
            path.closeSubpath();
    }
    return path;
}

namespace {

// std::lround (halves away from zero) without the library call, for the millions of points of
// a drag's outline; the library's for what is beyond 2^52 or not a number.
long RoundedCoordinate(double v)
{
    if (!(std::abs(v) < 4503599627370496.0))
        return std::lround(v);
    const auto whole = static_cast<int64_t>(v);
    const double fraction = v - static_cast<double>(whole);
    if (fraction >= 0.5)
        return static_cast<long>(whole + 1);
    if (fraction <= -0.5)
        return static_cast<long>(whole - 1);
    return static_cast<long>(whole);
}

QPoint Rounded(QPointF p)
{
    return QPoint(static_cast<int>(RoundedCoordinate(p.x())), static_cast<int>(RoundedCoordinate(p.y())));
}

void AddRounded(std::vector<QPoint>& line, QPointF p)
{
    const QPoint q = Rounded(p);
    if (line.empty() || line.back() != q)
        line.push_back(q);
}

// Points of a cubic after its start, enough for lines of a few pixels.
template <typename Add> void FlattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, Add add)
{
    const double length = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
    const int steps = std::clamp(static_cast<int>(length / 3.0), 2, 400);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1.0 - t;
        add(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

} // namespace

std::vector<PathData::Polyline> PathData::Flatten() const
{
    std::vector<Polyline> lines;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = types[i] & ~pt::CloseFigure;
        bool close = types[i] & pt::CloseFigure;
        if (kind == pt::MoveTo || lines.empty()) {
            lines.emplace_back();
            AddRounded(lines.back().points, points[i]);
        } else if (kind == pt::BezierTo && i + 2 < points.size()) {
            FlattenCubic(points[i - 1], points[i], points[i + 1], points[i + 2],
                         [&](QPointF p) { AddRounded(lines.back().points, p); });
            close = types[i + 2] & pt::CloseFigure;
            i += 2;
        } else {
            AddRounded(lines.back().points, points[i]);
        }
        if (close)
            lines.back().closed = true;
    }
    return lines;
}

void PathData::FlattenCurves()
{
    PathData flat;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = types[i] & ~pt::CloseFigure;
        bool close = types[i] & pt::CloseFigure;
        if (kind == pt::BezierTo && i + 2 < points.size() && i > 0) {
            FlattenCubic(points[i - 1], points[i], points[i + 1], points[i + 2],
                         [&](QPointF p) { flat.LineTo(p); });
            close = types[i + 2] & pt::CloseFigure;
            i += 2;
        } else if (kind == pt::MoveTo) {
            flat.MoveTo(points[i]);
        } else {
            flat.LineTo(points[i]);
        }
        if (close)
            flat.CloseFigure();
    }
    *this = std::move(flat);
}

// ---- pixels -----------------------------------------------------------------------------

namespace {

// The one-pixel line walk from a to b, the end point excluded.
template <typename Plot> void WalkPixels(QPoint a, QPoint b, Plot&& plot)
{
    int x = a.x();
    int y = a.y();
    const int dx = std::abs(b.x() - x);
    const int dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1;
    const int sy = y < b.y() ? 1 : -1;
    int error = dx + dy;
    while (x != b.x() || y != b.y()) {
        plot(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

void WalkLine(QPoint a, QPoint b, const std::function<void(int, int)>& plot)
{
    WalkPixels(a, b, plot);
}

namespace {

// Dash patterns of one-pixel pens, in pixels: on, off, on, off...
std::vector<int> CosmeticPattern(uint32_t style)
{
    switch (style) {
    case pen::Dash:
        return {18, 6};
    case pen::Dot:
        return {3, 3};
    case pen::DashDot:
        return {9, 6, 3, 6};
    case pen::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Dash patterns of wide geometric pens, in pen widths.
QList<qreal> GeometricPattern(uint32_t style)
{
    switch (style) {
    case pen::Dash:
        return {3, 1};
    case pen::Dot:
        return {1, 1};
    case pen::DashDot:
        return {3, 1, 1, 1};
    case pen::DashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

uint32_t LineStyle(const PenRecord& pen)
{
    const uint32_t style = pen.style & pen::StyleMask;
    return style > pen::InsideFrame ? pen::Solid : style;
}

Qt::BrushStyle HatchStyle(int32_t hatch)
{
    switch (hatch) {
    case brush::HatchHorizontal:
        return Qt::HorPattern;
    case brush::HatchVertical:
        return Qt::VerPattern;
    case brush::HatchForwardDiagonal:
        return Qt::FDiagPattern;
    case brush::HatchBackwardDiagonal:
        return Qt::BDiagPattern;
    case brush::HatchCross:
        return Qt::CrossPattern;
    case brush::HatchDiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::HorPattern;
    }
}

} // namespace

// Fills with a brush record: hatches show the background colour between their lines in the
// opaque background mode.
void FillWithBrush(QPainter& painter, const QPainterPath& path, const BrushRecord& brushRecord, int bkMode,
                   Color bkColor)
{
    if (brushRecord.style == brush::Null)
        return;
    if (brushRecord.style == brush::Hatched) {
        if (bkMode == bkmode::Opaque)
            painter.fillPath(path, ToQColor(bkColor));
        painter.fillPath(path, QBrush(ToQColor(brushRecord.color), HatchStyle(brushRecord.hatch)));
        return;
    }
    painter.fillPath(path, ToQColor(brushRecord.color));
}

double DC::Impl::PenDeviceWidth(const PenRecord& pen) const
{
    return std::abs(pen.width * ScaleX());
}

bool DC::Impl::IsCosmetic(const PenRecord& pen) const
{
    return PenDeviceWidth(pen) <= 1.0;
}

QPen DC::Impl::MakeQPen(const PenRecord& pen) const
{
    QPen q(ToQColor(pen.color));
    q.setWidthF(std::max(PenDeviceWidth(pen), 1.0));
    const bool geometric = (pen.style & pen::TypeMask) == pen::Geometric;
    const uint32_t style = LineStyle(pen);
    if (geometric) {
        switch (pen.style & pen::CapMask) {
        case pen::CapSquare:
            q.setCapStyle(Qt::SquareCap);
            break;
        case pen::CapFlat:
            q.setCapStyle(Qt::FlatCap);
            break;
        default:
            q.setCapStyle(Qt::RoundCap);
            break;
        }
        switch (pen.style & pen::JoinMask) {
        case pen::JoinBevel:
            q.setJoinStyle(Qt::BevelJoin);
            break;
        case pen::JoinMiter:
            // Beyond the limit a miter becomes a bevel, and the limit is the ratio of the
            // miter length to the pen width.
            q.setJoinStyle(Qt::SvgMiterJoin);
            q.setMiterLimit(state.miterLimit);
            break;
        default:
            q.setJoinStyle(Qt::RoundJoin);
            break;
        }
        const QList<qreal> pattern = GeometricPattern(style);
        if (!pattern.isEmpty())
            q.setDashPattern(pattern);
    } else {
        // A wide pen made from a style alone is solid with round ends and joins.
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

void DC::Impl::Combine(const QImage& layer, QPoint origin, int rasterOp)
{
    const QRect layerRect(origin, layer.size());
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& r : VisibleRegion() & QRegion(layerRect)) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* target = reinterpret_cast<uint32_t*>(bits + y * stride);
            const auto* source = reinterpret_cast<const uint32_t*>(layer.constScanLine(y - origin.y()));
            for (int x = r.left(); x <= r.right(); ++x) {
                const uint32_t s = source[x - origin.x()];
                if ((s >> 24) < 0x80)
                    continue;
                target[x] = 0xFF000000u | ApplyRop2(rasterOp, s & 0xFFFFFF, target[x] & 0xFFFFFF);
            }
        }
    }
}

bool DC::Impl::RenderWith(const QRectF& bounds, int rasterOp, const std::function<void(QPainter&)>& paint,
                          const std::function<void(const std::function<void(int, int, uint32_t)>&)>& plot)
{
    if (pagePainter) {
        // Paper takes every raster operation as a copy.
        pagePainter->save();
        pagePainter->setRenderHint(QPainter::Antialiasing, false);
        if (state.hasClip)
            pagePainter->setClipRegion(state.clip);
        pagePainter->translate(SampleShift, SampleShift);
        if (paint)
            paint(*pagePainter);
        pagePainter->restore();
        if (plot) {
            plot([&](int x, int y, uint32_t rgb) {
                if (!state.hasClip || state.clip.contains(QPoint(x, y))) {
                    pagePainter->fillRect(QRect(x, y, 1, 1), QColor::fromRgb(rgb));
                }
            });
        }
        return true;
    }
    if (!image)
        return false;
    // Bounds of a figure far off the image are held to a range whose integer rectangle and its
    // one-pixel margin cannot overflow.
    constexpr double reach = 1e9;
    const QRectF held(
        QPointF(std::clamp(bounds.left(), -reach, reach), std::clamp(bounds.top(), -reach, reach)),
        QPointF(std::clamp(bounds.right(), -reach, reach), std::clamp(bounds.bottom(), -reach, reach)));
    QRect area = held.toAlignedRect().adjusted(-1, -1, 1, 1) & SurfaceRect();
    if (state.hasClip)
        area &= state.clip.boundingRect();
    if (area.isEmpty())
        return true;

    if (rasterOp == rop::CopyPen) {
        if (paint) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            if (state.hasClip)
                painter.setClipRegion(state.clip);
            painter.translate(SampleShift, SampleShift);
            paint(painter);
        }
        if (plot) {
            uchar* bits = image->bits();
            const qsizetype stride = image->bytesPerLine();
            plot([&](int x, int y, uint32_t rgb) {
                if (area.contains(x, y) && (!state.hasClip || state.clip.contains(QPoint(x, y))))
                    reinterpret_cast<uint32_t*>(bits + y * stride)[x] = rgb;
            });
        }
        return true;
    }

    // Other raster operations: the figure is painted opaque into a layer first, so that each
    // pixel is combined once with the destination, however often the figure covers it.
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    if (paint) {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.x() + SampleShift, -area.y() + SampleShift);
        paint(painter);
    }
    if (plot) {
        plot([&](int x, int y, uint32_t rgb) {
            if (area.contains(x, y))
                reinterpret_cast<uint32_t*>(layer.scanLine(y - area.y()))[x - area.x()] = rgb;
        });
    }
    Combine(layer, area.topLeft(), rasterOp);
    return true;
}

namespace {

// Which pixels of a rectangle one drawing has combined already: a bit each, set on the first
// visit and cleared after the drawing by the words it set, so that a drawing costs what it
// draws and not the size of the surface.
class PixelMarks {
public:
    void Start(const QRect& area)
    {
        // Marks a drawing left unfinished (its list threw) are cleared first.
        Finish();
        area_ = area;
        wordsPerRow_ = (area.width() + 63) / 64;
        const std::size_t words = static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(area.height());
        if (bits_.size() < words)
            bits_.resize(words, 0);
    }
    // True the first time the pixel (inside the area) is marked.
    __attribute__((always_inline)) bool Mark(int x, int y)
    {
        const int column = x - area_.x();
        const std::size_t word = static_cast<std::size_t>(y - area_.y()) * wordsPerRow_ + (column >> 6);
        const uint64_t bit = uint64_t{1} << (column & 63);
        uint64_t& w = bits_[word];
        if (w & bit)
            return false;
        if (w == 0) {
            if (touchedCount_ == touched_.size())
                Grow();
            touched_[touchedCount_++] = word;
        }
        w |= bit;
        return true;
    }
    void Finish()
    {
        for (std::size_t i = 0; i < touchedCount_; ++i)
            bits_[touched_[i]] = 0;
        touchedCount_ = 0;
    }
    std::size_t Bytes() const { return bits_.capacity() * sizeof(uint64_t) + touched_.capacity() * sizeof(std::size_t); }
    // Finishes the drawing by flipping the bits it marked in a set of the same area's layout.
    void FinishInto(std::vector<uint64_t>& parity)
    {
        for (std::size_t i = 0; i < touchedCount_; ++i) {
            const std::size_t word = touched_[i];
            parity[word] ^= bits_[word];
            bits_[word] = 0;
        }
        touchedCount_ = 0;
    }

private:
    __attribute__((noinline)) void Grow() { touched_.resize(std::max<std::size_t>(64, 2 * touched_.size())); }

    QRect area_;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
    // The words marked so far, the first touchedCount_ of them.
    std::vector<std::size_t> touched_;
    std::size_t touchedCount_ = 0;
};

// One line of a one-pixel pen as the general road walks it, its end excluded: nothing for a
// line whose box misses the visible area, a far line walked only where the surface can hold
// it; put(x, y) is called for each pixel inside the visible area.
class ThinLineWalk {
public:
    ThinLineWalk(const QRect& surfaceRect, const QRect& visible)
        : left_(visible.left()), top_(visible.top()), right_(visible.right()), bottom_(visible.bottom()),
          surface_(surfaceRect.adjusted(-2, -2, 2, 2)),
          farSteps_(4 * int64_t{std::max(surface_.width(), surface_.height())})
    {
    }
    bool Inside(QPoint p) const { return p.x() >= left_ && p.x() <= right_ && p.y() >= top_ && p.y() <= bottom_; }
    template <typename Put> void operator()(QPoint a, QPoint b, Put&& inside) const
    {
        // No pixel of a line lies outside the box of its ends.
        if (std::max(a.x(), b.x()) < left_ || std::min(a.x(), b.x()) > right_ || std::max(a.y(), b.y()) < top_ ||
            std::min(a.y(), b.y()) > bottom_)
            return;
        auto put = [&](int x, int y) {
            if (x < left_ || x > right_ || y < top_ || y > bottom_)
                return;
            inside(x, y);
        };
        const int64_t steps = std::max(std::abs(int64_t{b.x()} - a.x()), std::abs(int64_t{b.y()} - a.y()));
        if (steps > farSteps_) {
            double t0 = 0.0, t1 = 1.0;
            const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
            if (!ClipSegment(a.x(), a.y(), b.x(), b.y(), surface_.left(), surface_.top(), surface_.right(),
                             surface_.bottom(), t0, t1))
                return;
            const QPoint from(static_cast<int>(std::lround(a.x() + dx * t0)),
                              static_cast<int>(std::lround(a.y() + dy * t0)));
            const QPoint to(static_cast<int>(std::lround(a.x() + dx * t1)),
                            static_cast<int>(std::lround(a.y() + dy * t1)));
            WalkPixels(from, to, put);
            return;
        }
        WalkPixels(a, b, put);
    }

private:
    int left_, top_, right_, bottom_;
    QRect surface_;
    int64_t farSteps_;
};

// The pixels of the one-pixel figures of a solid pen as the general road walks them (the
// polylines of PathData::Flatten, each line as ThinLineWalk walks it), given to put(x, y)
// inside the visible area, a pixel as often as the figures cover it.
// The figures are `count` device points and their types (pt::, pt::CloseFigure ORed on the last
// point of a closed figure), as PathData keeps them, given by pointAt(i) and typeAt(i);
// roundedAt(i) is Rounded(pointAt(i)). surface is the image's rectangle.
template <typename PointAt, typename RoundedAt, typename TypeAt, typename Put>
void WalkThinFigures(const QRect& surfaceRect, const QRect& visible, std::size_t count, PointAt pointAt,
                     RoundedAt roundedAt, TypeAt typeAt, Put&& inside)
{
    const ThinLineWalk line(surfaceRect, visible);
    auto walk = [&](QPoint a, QPoint b) { line(a, b, inside); };
    // The polylines as Flatten makes them, walked as their points come.
    bool open = false;
    bool closed = false;
    QPoint first;
    QPoint last;
    auto end = [&]() {
        if (open && closed)
            walk(last, first);
        open = false;
        closed = false;
    };
    auto add = [&](QPoint q) {
        if (q == last)
            return;
        walk(last, q);
        last = q;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t type = typeAt(i);
        const uint8_t kind = type & ~pt::CloseFigure;
        bool close = type & pt::CloseFigure;
        if (kind == pt::MoveTo || !open) {
            end();
            open = true;
            first = last = roundedAt(i);
        } else if (kind == pt::BezierTo && i + 2 < count) {
            FlattenCubic(pointAt(i - 1), pointAt(i), pointAt(i + 1), pointAt(i + 2),
                         [&](QPointF p) { add(Rounded(p)); });
            close = typeAt(i + 2) & pt::CloseFigure;
            i += 2;
        } else {
            add(roundedAt(i));
        }
        if (close)
            closed = true;
    }
    end();
}

// The one-pixel figures of a solid pen combined by a raster operation straight into the image:
// the same pixels as the walk of the general road, each combined once however often the
// figures cover it, without a layer image.
template <typename PointAt, typename RoundedAt, typename TypeAt>
void CombineThinFigures(QImage& image, const QRect& visible, std::size_t count, PointAt pointAt,
                        RoundedAt roundedAt, TypeAt typeAt, int rasterOp, uint32_t penColor)
{
    thread_local PixelMarks marks;
    marks.Start(visible);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uint32_t pen = penColor & 0xFFFFFF;
    WalkThinFigures(image.rect(), visible, count, pointAt, roundedAt, typeAt, [&](int x, int y) {
        if (!marks.Mark(x, y))
            return;
        uint32_t& target = reinterpret_cast<uint32_t*>(bits + y * stride)[x];
        target = 0xFF000000u | ApplyRop2(rasterOp, pen, target & 0xFFFFFF);
    });
    marks.Finish();
}

// The visible area when the context combines its thin lines straight into the pixels (a solid
// one-pixel pen, a raster operation other than a copy, an image, a visible area of one
// rectangle or none); false for the general road.
bool ThinLinesDirect(const DC::Impl& impl, bool fill, QRect& visible)
{
    const DCState& s = impl.state;
    if (!impl.image || impl.pagePainter || impl.sink || s.rop == rop::CopyPen || (s.pen.style & pen::StyleMask) == pen::Null ||
        (fill && s.brush.style != brush::Null) || !impl.IsCosmetic(s.pen) || !CosmeticPattern(LineStyle(s.pen)).empty())
        return false;
    const QRegion region = impl.VisibleRegion();
    if (region.rectCount() > 1)
        return false;
    visible = region.boundingRect();
    return true;
}

} // namespace

bool DC::Impl::Render(const PathData& figures, bool fill, bool stroke)
{
    const DCState& s = state;
    const bool doFill = fill && s.brush.style != brush::Null;
    const bool doStroke = stroke && (s.pen.style & pen::StyleMask) != pen::Null;
    if (figures.Empty())
        return true;
    if (!doFill && !doStroke)
        return true;
    if (sink) {
        sink->Figures(figures, doStroke ? &s.pen : nullptr, PenDeviceWidth(s.pen),
                      doFill ? &s.brush : nullptr, s.polyFillMode);
        return true;
    }
    if (!CanDraw())
        return false;

    const bool cosmetic = IsCosmetic(s.pen);
    // Thin inverted outlines (a tracker's, a drag's): straight into the pixels.
    if (QRect visible; ThinLinesDirect(*this, doFill, visible)) {
        if (!visible.isEmpty())
            CombineThinFigures(
                *image, visible, figures.points.size(), [&](std::size_t i) { return figures.points[i]; },
                [&](std::size_t i) { return Rounded(figures.points[i]); },
                [&](std::size_t i) { return figures.types[i]; }, s.rop, ToRgb32(s.pen.color));
        return true;
    }
    const QPainterPath path = figures.ToPainterPath(s.polyFillMode);
    double extent = 2.0;
    if (doStroke && !cosmetic) {
        const bool miter = (s.pen.style & pen::TypeMask) == pen::Geometric &&
                           (s.pen.style & pen::JoinMask) == pen::JoinMiter;
        extent += PenDeviceWidth(s.pen) * (miter ? std::max(1.0f, s.miterLimit) : 1.5);
    }
    const QRectF bounds = path.controlPointRect().adjusted(-extent, -extent, extent, extent);
    const uint32_t penColor = ToRgb32(s.pen.color);

    // Thin lines are set pixel by pixel on images; paper takes them as hairlines.
    const bool hairline = doStroke && cosmetic && !image;
    auto paint = [&](QPainter& painter) {
        if (doFill)
            FillWithBrush(painter, path, s.brush, s.bkMode, s.bkColor);
        if (doStroke && !cosmetic)
            painter.strokePath(path, MakeQPen(s.pen));
        if (hairline) {
            QPen thin(ToQColor(s.pen.color), 0);
            const std::vector<int> pattern = CosmeticPattern(LineStyle(s.pen));
            if (!pattern.empty())
                thin.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
            painter.strokePath(path, thin);
        }
    };
    std::function<void(const std::function<void(int, int, uint32_t)>&)> plot;
    if (doStroke && cosmetic && image) {
        plot = [&](const std::function<void(int, int, uint32_t)>& put) {
            const std::vector<int> pattern = CosmeticPattern(LineStyle(s.pen));
            const bool opaqueGaps = s.bkMode == bkmode::Opaque;
            const uint32_t gapColor = ToRgb32(s.bkColor);
            int period = 0;
            for (int part : pattern)
                period += part;
            int position = 0;
            auto dot = [&](int x, int y) {
                if (pattern.empty()) {
                    put(x, y, penColor);
                    return;
                }
                int offset = position % period;
                bool on = true;
                for (int part : pattern) {
                    if (offset < part)
                        break;
                    offset -= part;
                    on = !on;
                }
                ++position;
                if (on)
                    put(x, y, penColor);
                else if (opaqueGaps)
                    put(x, y, gapColor);
            };
            // A line's pixels are walked where the image can hold them: a stretch outside it
            // only moves the pattern on by its steps, so that a far line costs no walk.
            const QRect surface = image->rect().adjusted(-2, -2, 2, 2);
            auto walk = [&](QPoint a, QPoint b) {
                const int64_t steps =
                    std::max(std::abs(int64_t{b.x()} - a.x()), std::abs(int64_t{b.y()} - a.y()));
                if (steps > 4 * int64_t{std::max(surface.width(), surface.height())}) {
                    // The stretch inside the surface, as parameters along the line.
                    double t0 = 0.0, t1 = 1.0;
                    const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
                    if (!ClipSegment(a.x(), a.y(), b.x(), b.y(), surface.left(), surface.top(),
                                     surface.right(), surface.bottom(), t0, t1)) {
                        position += static_cast<int>(steps % std::max(period, 1));
                        return;
                    }
                    const QPoint from(static_cast<int>(std::lround(a.x() + dx * t0)),
                                      static_cast<int>(std::lround(a.y() + dy * t0)));
                    const QPoint to(static_cast<int>(std::lround(a.x() + dx * t1)),
                                    static_cast<int>(std::lround(a.y() + dy * t1)));
                    const int64_t before =
                        std::max(std::abs(int64_t{from.x()} - a.x()), std::abs(int64_t{from.y()} - a.y()));
                    const int64_t after =
                        std::max(std::abs(int64_t{b.x()} - to.x()), std::abs(int64_t{b.y()} - to.y()));
                    position += static_cast<int>(before % std::max(period, 1));
                    WalkLine(from, to, dot);
                    position += static_cast<int>(after % std::max(period, 1));
                    return;
                }
                WalkLine(a, b, dot);
            };
            for (const PathData::Polyline& line : figures.Flatten()) {
                for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
                    walk(line.points[i], line.points[i + 1]);
                if (line.closed && line.points.size() > 1)
                    walk(line.points.back(), line.points.front());
            }
        };
    }
    return RenderWith(bounds, s.rop, paint, plot);
}

bool DC::Impl::Emit(const PathData& figures, const PaintJob& job)
{
    if (state.pathState == DCState::PathState::Open) {
        state.path.Append(figures, job.continueFigure);
        return true;
    }
    return Render(figures, job.fill, job.stroke);
}

// ---- geometry helpers ---------------------------------------------------------------------

namespace {

constexpr double Kappa = 0.5522847498307936; // control distance of a quarter circle

// The inclusive device box of a logical rectangle: the right and bottom edges are outside,
// and a pen that stays inside the frame moves the outline inward.
bool ShapeBox(const DC::Impl& impl, int32_t left, int32_t top, int32_t right, int32_t bottom, QRectF& box)
{
    const QRect device = impl.DeviceRect(Rect{left, top, right, bottom});
    if (device.width() < 1 || device.height() < 1)
        return false;
    box = QRectF(device.x(), device.y(), device.width() - 1, device.height() - 1);
    const PenRecord& pen = impl.state.pen;
    if ((pen.style & pen::StyleMask) == pen::InsideFrame) {
        const double w = impl.PenDeviceWidth(pen);
        if (w > 1.0) {
            const double inset = std::min({w / 2.0, box.width() / 2.0, box.height() / 2.0});
            box.adjust(inset, inset, -inset, -inset);
        }
    }
    return true;
}

QPointF EllipsePoint(const QRectF& box, double t)
{
    const QPointF c = box.center();
    return QPointF(c.x() + box.width() / 2.0 * std::cos(t), c.y() - box.height() / 2.0 * std::sin(t));
}

// The parameter of the point where the ray from the centre through p meets the ellipse,
// counted counter-clockwise as seen on the device.
double RadialParameter(const QRectF& box, QPointF p)
{
    const QPointF c = box.center();
    const double a = std::max(box.width() / 2.0, 1e-9);
    const double b = std::max(box.height() / 2.0, 1e-9);
    const double theta = std::atan2(-(p.y() - c.y()), p.x() - c.x());
    return std::atan2(a * std::sin(theta), b * std::cos(theta));
}

// Cubic pieces of the elliptic arc from parameter t1 over the sweep (positive:
// counter-clockwise as seen). The arc's start must already be the figure's last point.
void AddArcCurves(PathData& data, const QRectF& box, double t1, double sweep)
{
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    double t = t1;
    for (int i = 0; i < pieces; ++i) {
        const double u = t + step;
        const QPointF p0 = EllipsePoint(box, t);
        const QPointF p3 = EllipsePoint(box, u);
        const QPointF d0(-a * std::sin(t), -b * std::cos(t));
        const QPointF d3(-a * std::sin(u), -b * std::cos(u));
        data.BezierTo(p0 + k * d0, p3 - k * d3, p3);
        t = u;
    }
}

void AddEllipse(PathData& data, const QRectF& box)
{
    data.MoveTo(EllipsePoint(box, 0.0));
    AddArcCurves(data, box, 0.0, 2.0 * std::numbers::pi);
    data.CloseFigure();
}

// Start parameter and counter-clockwise sweep between the radials through two device points;
// equal radials give the whole ellipse.
void ArcParameters(const QRectF& box, QPointF start, QPointF end, double& t1, double& sweep)
{
    t1 = RadialParameter(box, start);
    const double t2 = RadialParameter(box, end);
    sweep = t2 - t1;
    while (sweep <= 1e-12)
        sweep += 2.0 * std::numbers::pi;
}

// The arc of the ellipse in the box between the radials through two logical points; a pie's
// outline comes to the arc's start from the centre.
PathData ArcFigure(const DC::Impl& impl, const QRectF& box, Point start, Point end, bool fromCentre)
{
    double t1 = 0.0;
    double sweep = 0.0;
    ArcParameters(box, impl.ToDevice(start), impl.ToDevice(end), t1, sweep);
    PathData data;
    if (fromCentre) {
        data.MoveTo(box.center());
        data.LineTo(EllipsePoint(box, t1));
    } else {
        data.MoveTo(EllipsePoint(box, t1));
    }
    AddArcCurves(data, box, t1, sweep);
    return data;
}

// Fills the device path with the brush, whatever the raster operation.
bool FillArea(DC::Impl& impl, const QRectF& bounds, const QPainterPath& path, const BrushRecord& brush)
{
    const DCState& s = impl.state;
    if (impl.sink) {
        if (brush.style != brush::Null)
            impl.sink->Figures(FromPainterPath(path), nullptr, 0.0, &brush, fill::Winding);
        return true;
    }
    return impl.RenderWith(bounds, rop::CopyPen, [&](QPainter& painter) {
        FillWithBrush(painter, path, brush, s.bkMode, s.bkColor);
    });
}

} // namespace

// ---- lines and curves ---------------------------------------------------------------------

namespace {
// Checks the counts of a poly- call against the points: every run at least `minimum` points,
// all of them together no more than there are.
bool CountsFit(std::span<const Point> points, std::span<const int32_t> counts, int32_t minimum)
{
    if (counts.empty())
        return false;
    std::size_t total = 0;
    for (int32_t count : counts) {
        if (count < minimum)
            return false;
        total += static_cast<std::size_t>(count);
    }
    return total <= points.size();
}

// The points as one figure of lines.
PathData LineFigure(const DC::Impl& impl, std::span<const Point> points)
{
    PathData data;
    for (const Point& p : points)
        data.LineTo(impl.ToDevice(p));
    data.types[0] = pt::MoveTo;
    return data;
}

// Runs of points, as long as the counts say, each a figure of lines of its own; closed
// figures with `close`.
PathData RunFigures(const DC::Impl& impl, std::span<const Point> points, std::span<const int32_t> counts,
                    bool close)
{
    PathData data;
    std::size_t index = 0;
    for (int32_t count : counts) {
        data.MoveTo(impl.ToDevice(points[index]));
        for (int32_t i = 1; i < count; ++i)
            data.LineTo(impl.ToDevice(points[index + i]));
        if (close)
            data.CloseFigure();
        index += count;
    }
    return data;
}

// A Bezier piece from every three points: two control points and the end.
void AddBeziers(const DC::Impl& impl, PathData& data, std::span<const Point> points)
{
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        data.BezierTo(impl.ToDevice(points[i]), impl.ToDevice(points[i + 1]), impl.ToDevice(points[i + 2]));
}
} // namespace

Point DC::MoveTo(int32_t x, int32_t y)
{
    Note("MoveTo", x, y);
    return std::exchange(impl_->state.current, Point{x, y});
}

bool DC::LineTo(int32_t x, int32_t y)
{
    Note("LineTo", x, y);
    PathData data;
    data.MoveTo(impl_->ToDevice(impl_->state.current));
    data.LineTo(impl_->ToDevice(x, y));
    impl_->state.current = Point{x, y};
    return impl_->Emit(data, PaintJob{false, true, true});
}

bool DC::Polyline(std::span<const Point> points)
{
    Note("Polyline", points);
    if (points.size() < 2)
        return false;
    return impl_->Emit(LineFigure(*impl_, points), PaintJob{false, true, false});
}

bool DC::PolylineTo(std::span<const Point> points)
{
    Note("PolylineTo", points);
    if (points.empty())
        return false;
    PathData data;
    data.MoveTo(impl_->ToDevice(impl_->state.current));
    for (const Point& p : points)
        data.LineTo(impl_->ToDevice(p));
    impl_->state.current = points.back();
    return impl_->Emit(data, PaintJob{false, true, true});
}

bool DC::PolyPolyline(std::span<const Point> points, std::span<const int32_t> counts)
{
    Note("PolyPolyline", points, counts);
    if (!CountsFit(points, counts, 2))
        return false;
    return impl_->Emit(RunFigures(*impl_, points, counts, false), PaintJob{false, true, false});
}

bool DC::PolyBezier(std::span<const Point> points)
{
    Note("PolyBezier", points);
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return false;
    PathData data;
    data.MoveTo(impl_->ToDevice(points[0]));
    AddBeziers(*impl_, data, points.subspan(1));
    return impl_->Emit(data, PaintJob{false, true, false});
}

bool DC::PolyBezierTo(std::span<const Point> points)
{
    Note("PolyBezierTo", points);
    if (points.empty() || points.size() % 3 != 0)
        return false;
    PathData data;
    data.MoveTo(impl_->ToDevice(impl_->state.current));
    AddBeziers(*impl_, data, points);
    impl_->state.current = points.back();
    return impl_->Emit(data, PaintJob{false, true, true});
}

bool DC::PolyDraw(std::span<const Point> points, std::span<const uint8_t> types)
{
    Note("PolyDraw", points, types);
    if (points.size() != types.size())
        return false;
    // Check every type first: nothing is drawn for a bad list.
    for (std::size_t i = 0; i < types.size(); ++i) {
        const uint8_t kind = types[i] & ~pt::CloseFigure;
        if (kind == pt::BezierTo) {
            if (i + 2 >= types.size() || (types[i + 1] & ~pt::CloseFigure) != pt::BezierTo ||
                (types[i + 2] & ~pt::CloseFigure) != pt::BezierTo)
                return false;
            i += 2;
        } else if (kind != pt::MoveTo && kind != pt::LineTo) {
            return false;
        }
    }
    // Thin inverted outlines go straight from the points to the pixels: the figures PathData
    // would hold, a move to the current position first (a close on a move closes nothing).
    if (QRect visible; impl_->state.pathState != DCState::PathState::Open && ThinLinesDirect(*impl_, false, visible)) {
        const DC::Impl& impl = *impl_;
        if (!visible.isEmpty()) {
            const Point start = impl.state.current;
            // ToDevice with the scales worked out once.
            const double scaleX = impl.ScaleX(), scaleY = impl.ScaleY();
            const double windowX = impl.state.windowOrg.x, windowY = impl.state.windowOrg.y;
            const double viewportX = impl.state.viewportOrg.x, viewportY = impl.state.viewportOrg.y;
            auto pointAt = [&](std::size_t i) {
                const Point p = i == 0 ? start : points[i - 1];
                return QPointF((p.x - windowX) * scaleX + viewportX, (p.y - windowY) * scaleY + viewportY);
            };
            // A mapping of whole pixels (a client context's) rounds nothing: the same points
            // in integers.
            const bool whole = scaleX == 1.0 && scaleY == 1.0;
            const int64_t shiftX = int64_t{impl.state.viewportOrg.x} - impl.state.windowOrg.x;
            const int64_t shiftY = int64_t{impl.state.viewportOrg.y} - impl.state.windowOrg.y;
            auto roundedAt = [&](std::size_t i) {
                const Point p = i == 0 ? start : points[i - 1];
                if (whole)
                    return QPoint(static_cast<int>(p.x + shiftX), static_cast<int>(p.y + shiftY));
                return Rounded(pointAt(i));
            };
            CombineThinFigures(
                *impl.image, visible, points.size() + 1, pointAt, roundedAt,
                [&](std::size_t i) -> uint8_t {
                    if (i == 0)
                        return pt::MoveTo;
                    const uint8_t type = types[i - 1];
                    return (type & ~pt::CloseFigure) == pt::MoveTo ? pt::MoveTo : type;
                },
                impl.state.rop, ToRgb32(impl.state.pen.color));
        }
        Point figureStart = impl_->state.current;
        Point current = impl_->state.current;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const uint8_t kind = types[i] & ~pt::CloseFigure;
            bool close = types[i] & pt::CloseFigure;
            if (kind == pt::MoveTo) {
                figureStart = current = points[i];
            } else if (kind == pt::LineTo) {
                current = points[i];
            } else {
                close = types[i + 2] & pt::CloseFigure;
                current = points[i + 2];
                i += 2;
            }
            if (close)
                current = figureStart;
        }
        impl_->state.current = current;
        return true;
    }
    PathData data;
    data.MoveTo(impl_->ToDevice(impl_->state.current));
    Point figureStart = impl_->state.current;
    Point current = impl_->state.current;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = types[i] & ~pt::CloseFigure;
        bool close = types[i] & pt::CloseFigure;
        if (kind == pt::MoveTo) {
            data.MoveTo(impl_->ToDevice(points[i]));
            figureStart = points[i];
            current = points[i];
        } else if (kind == pt::LineTo) {
            data.LineTo(impl_->ToDevice(points[i]));
            current = points[i];
        } else {
            AddBeziers(*impl_, data, points.subspan(i, 3));
            close = types[i + 2] & pt::CloseFigure;
            current = points[i + 2];
            i += 2;
        }
        if (close) {
            data.CloseFigure();
            current = figureStart;
        }
    }
    impl_->state.current = current;
    return impl_->Emit(data, PaintJob{false, true, true});
}

bool DC::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2)
{
    Note("Arc", Rect{left, top, right, bottom}, Point{x1, y1}, Point{x2, y2});
    QRectF box;
    if (!ShapeBox(*impl_, left, top, right, bottom, box))
        return false;
    return impl_->Emit(ArcFigure(*impl_, box, Point{x1, y1}, Point{x2, y2}, false),
                       PaintJob{false, true, false});
}

// ---- filled shapes ------------------------------------------------------------------------

bool DC::Polygon(std::span<const Point> points)
{
    Note("Polygon", points);
    if (points.size() < 2)
        return false;
    PathData data = LineFigure(*impl_, points);
    data.CloseFigure();
    return impl_->Emit(data, PaintJob{true, true, false});
}

bool DC::PolyPolygon(std::span<const Point> points, std::span<const int32_t> counts)
{
    Note("PolyPolygon", points, counts);
    if (!CountsFit(points, counts, 2))
        return false;
    return impl_->Emit(RunFigures(*impl_, points, counts, true), PaintJob{true, true, false});
}

bool DC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Note("Rectangle", left, top, right, bottom);
    QRectF box;
    if (!ShapeBox(*impl_, left, top, right, bottom, box))
        return true;
    PathData data;
    data.MoveTo(box.topLeft());
    data.LineTo(box.topRight());
    data.LineTo(box.bottomRight());
    data.LineTo(box.bottomLeft());
    data.CloseFigure();
    return impl_->Emit(data, PaintJob{true, true, false});
}

bool DC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Note("Ellipse", left, top, right, bottom);
    QRectF box;
    if (!ShapeBox(*impl_, left, top, right, bottom, box))
        return true;
    PathData data;
    AddEllipse(data, box);
    return impl_->Emit(data, PaintJob{true, true, false});
}

bool DC::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2)
{
    Note("Pie", Rect{left, top, right, bottom}, Point{x1, y1}, Point{x2, y2});
    QRectF box;
    if (!ShapeBox(*impl_, left, top, right, bottom, box))
        return true;
    PathData data = ArcFigure(*impl_, box, Point{x1, y1}, Point{x2, y2}, true);
    data.CloseFigure();
    return impl_->Emit(data, PaintJob{true, true, false});
}

bool DC::FillRect(const Rect& rect, const BrushRecord& brush)
{
    Note("FillRect", rect, brush);
    const QRect device = impl_->DeviceRect(rect);
    if (device.isEmpty())
        return true;
    QPainterPath path;
    path.addRect(QRectF(device));
    return FillArea(*impl_, QRectF(device), path, brush);
}

void DC::FillSolidRect(const Rect& rect, Color color)
{
    FillRect(rect, BrushRecord{brush::Solid, color & 0xFFFFFF, 0});
}

void DC::Draw3dRect(const Rect& rect, Color topLeft, Color bottomRight)
{
    Note("Draw3dRect", rect, topLeft, bottomRight);
    const bool wasRecording = IsRecording();
    SetRecording(false);
    const int32_t x = rect.left;
    const int32_t y = rect.top;
    const int32_t cx = rect.Width();
    const int32_t cy = rect.Height();
    FillSolidRect(Rect{x, y, x + cx - 1, y + 1}, topLeft);
    FillSolidRect(Rect{x, y, x + 1, y + cy - 1}, topLeft);
    FillSolidRect(Rect{x + cx - 1, y, x + cx, y + cy}, bottomRight);
    FillSolidRect(Rect{x, y + cy - 1, x + cx, y + cy}, bottomRight);
    SetRecording(wasRecording);
}

bool DC::FillRgn(const Region& region, const BrushRecord& brush)
{
    Note("FillRgn", &region, brush);
    const QRegion& area = region.impl().region;
    if (area.isEmpty())
        return true;
    QPainterPath path;
    path.addRegion(area);
    return FillArea(*impl_, QRectF(area.boundingRect()), path, brush);
}

// ---- inverted pixels -------------------------------------------------------------------------

namespace {

// What one thread works in while it walks lists for a drawing of inverted pixels.
struct InvertedScratch {
    PixelMarks marks;
    std::vector<Point> points;
    std::vector<uint8_t> types;
    std::vector<uint64_t> parity;
};

// The calling thread's places for the threads of its drawings.
std::vector<std::unique_ptr<InvertedScratch>>& InvertedScratches()
{
    thread_local std::vector<std::unique_ptr<InvertedScratch>> scratches;
    return scratches;
}

} // namespace

void InvertedPixels::GiveBackScratch()
{
    InvertedScratches().clear();
}

std::size_t InvertedPixels::ScratchBytes()
{
    std::size_t bytes = 0;
    for (const std::unique_ptr<InvertedScratch>& scratch : InvertedScratches())
        bytes += scratch->marks.Bytes() + scratch->points.capacity() * sizeof(Point) + scratch->types.capacity() +
                 scratch->parity.capacity() * sizeof(uint64_t);
    return bytes;
}

InvertedPixels::InvertedPixels() = default;
InvertedPixels::~InvertedPixels() = default;
InvertedPixels::InvertedPixels(InvertedPixels&&) noexcept = default;
InvertedPixels& InvertedPixels::operator=(InvertedPixels&&) noexcept = default;

bool InvertedPixels::SetupOf(const DC& dc, Setup& setup)
{
    const DC::Impl& impl = dc.impl();
    QRect visible;
    if (impl.state.pathState == DCState::PathState::Open || !ThinLinesDirect(impl, false, visible))
        return false;
    // Pixels of a 32-bit image without alpha: a pixel combined twice is the pixel it was.
    if (impl.image->format() != QImage::Format_RGB32)
        return false;
    const uint32_t pen = ToRgb32(impl.state.pen.color) & 0xFFFFFF;
    const uint32_t flip = ApplyRop2(impl.state.rop, pen, 0);
    if (ApplyRop2(impl.state.rop, pen, 0xFFFFFF) != (~flip & 0xFFFFFF))
        return false;
    setup.image = impl.image;
    setup.imageWidth = impl.image->width();
    setup.imageHeight = impl.image->height();
    setup.left = visible.left();
    setup.top = visible.top();
    setup.width = visible.width();
    setup.height = visible.height();
    setup.windowX = impl.state.windowOrg.x;
    setup.windowY = impl.state.windowOrg.y;
    setup.viewportX = impl.state.viewportOrg.x;
    setup.viewportY = impl.state.viewportOrg.y;
    setup.scaleX = impl.ScaleX();
    setup.scaleY = impl.ScaleY();
    setup.flip = flip;
    return true;
}

bool InvertedPixels::Keeps(const DC& dc)
{
    Setup setup;
    return SetupOf(dc, setup);
}

bool InvertedPixels::Begin(const DC& dc)
{
    Setup setup;
    begun_ = SetupOf(dc, setup);
    if (!begun_) {
        Clear();
        return false;
    }
    setup_ = setup;
    wordsPerRow_ = (setup.width + 63) / 64;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(setup.height), 0);
    return true;
}

bool InvertedPixels::Add(std::size_t count, const FigureList& list, unsigned threads)
{
    return AddInParts(
        count,
        [&list](std::size_t index, std::vector<Point>& points, std::vector<uint8_t>& types, const Flush&) {
            return list(index, points, types);
        },
        threads);
}

bool InvertedPixels::AddInParts(std::size_t count, const PartedList& list, unsigned threads)
{
    if (!begun_)
        return false;
    if (count == 0 || bits_.empty())
        return true;
    const Setup& s = setup_;
    const QRect visible(s.left, s.top, s.width, s.height);
    const QRect surface(0, 0, s.imageWidth, s.imageHeight);
    const bool whole = s.scaleX == 1.0 && s.scaleY == 1.0;
    const int64_t shiftX = int64_t{s.viewportX} - s.windowX, shiftY = int64_t{s.viewportY} - s.windowY;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // Each thread's lists flip bits of a set of its own; the sets are flipped together at the
    // end, which gives the same bits in whatever order and on whatever thread each list went.
    // What a thread works in is kept from one drawing to the next (a drag draws thirty times a
    // second), by the calling thread for each place.
    std::vector<std::unique_ptr<InvertedScratch>>& scratches = InvertedScratches();
    auto work = [&](InvertedScratch& scratch) {
        PixelMarks& marks = scratch.marks;
        std::vector<Point>& points = scratch.points;
        std::vector<uint8_t>& types = scratch.types;
        scratch.parity.assign(bits_.size(), 0);
        std::vector<uint64_t>& parity = scratch.parity;
        // The list's pixels so far are marked; false once a part PolyDraw would refuse has
        // left the list undrawn.
        bool drawing = true;
        // Marks the pixels of the part in points and types, which starts at its first point.
        auto walkPart = [&] {
            if (!drawing || points.size() != types.size() || points.empty())
                return;
            // Moves and open lines only, in whole pixels (a drag's letters): the same walk with the
            // steps to a neighbouring pixel, which put only their start, taken at once.
            if (whole && std::all_of(types.begin(), types.end(), [](uint8_t type) {
                    return (type & ~pt::CloseFigure) == pt::MoveTo || type == pt::LineTo;
                })) {
                const ThinLineWalk line(surface, visible);
                auto mark = [&](int x, int y) { marks.Mark(x, y); };
                QPoint last(static_cast<int>(points[0].x + shiftX), static_cast<int>(points[0].y + shiftY));
                for (std::size_t i = 1; i < points.size(); ++i) {
                    const QPoint q(static_cast<int>(points[i].x + shiftX), static_cast<int>(points[i].y + shiftY));
                    if (types[i] != pt::LineTo) {
                        last = q;
                        continue;
                    }
                    if (q == last)
                        continue;
                    const int dx = q.x() - last.x(), dy = q.y() - last.y();
                    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
                        if (line.Inside(last))
                            marks.Mark(last.x(), last.y());
                    } else {
                        line(last, q, mark);
                    }
                    last = q;
                }
                return;
            }
            // A list PolyDraw would refuse draws nothing.
            bool drawable = true;
            for (std::size_t i = 0; i < types.size() && drawable; ++i) {
                const uint8_t kind = types[i] & ~pt::CloseFigure;
                if (kind == pt::BezierTo) {
                    drawable = i + 2 < types.size() && (types[i + 1] & ~pt::CloseFigure) == pt::BezierTo &&
                               (types[i + 2] & ~pt::CloseFigure) == pt::BezierTo;
                    i += 2;
                } else {
                    drawable = kind == pt::MoveTo || kind == pt::LineTo;
                }
            }
            if (!drawable) {
                // What the list's parts marked is dropped.
                marks.Finish();
                drawing = false;
                return;
            }
            // As PolyDraw from a current position at the list's first point.
            auto pointAt = [&](std::size_t i) {
                const Point p = points[i == 0 ? 0 : i - 1];
                return QPointF((p.x - s.windowX) * s.scaleX + s.viewportX, (p.y - s.windowY) * s.scaleY + s.viewportY);
            };
            auto roundedAt = [&](std::size_t i) {
                const Point p = points[i == 0 ? 0 : i - 1];
                if (whole)
                    return QPoint(static_cast<int>(p.x + shiftX), static_cast<int>(p.y + shiftY));
                return Rounded(pointAt(i));
            };
            auto typeAt = [&](std::size_t i) -> uint8_t {
                if (i == 0)
                    return pt::MoveTo;
                const uint8_t type = types[i - 1];
                return (type & ~pt::CloseFigure) == pt::MoveTo ? pt::MoveTo : type;
            };
            WalkThinFigures(surface, visible, points.size() + 1, pointAt, roundedAt, typeAt,
                            [&](int x, int y) { marks.Mark(x, y); });
        };
        const Flush flush = [&] {
            walkPart();
            points.clear();
            types.clear();
        };
        for (;;) {
            const std::size_t index = next.fetch_add(1);
            if (index >= count || failed.load(std::memory_order_relaxed))
                return;
            points.clear();
            types.clear();
            marks.Start(visible);
            drawing = true;
            if (!list(index, points, types, flush)) {
                marks.Finish();
                failed = true;
                return;
            }
            walkPart();
            if (drawing)
                marks.FinishInto(parity);
        }
    };

    unsigned wanted = threads ? threads : plat::system::UsableProcessorCount();
    wanted = static_cast<unsigned>(std::min<std::size_t>({std::size_t{wanted}, count, 8}));
    const std::size_t places = std::max(wanted, 1u);
    while (scratches.size() < places)
        scratches.push_back(std::make_unique<InvertedScratch>());
    std::vector<std::exception_ptr> errors(places);
    auto guarded = [&](std::size_t slot) {
        try {
            work(*scratches[slot]);
        } catch (...) {
            // Given back to the caller's thread below.
            errors[slot] = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> workers;
    std::size_t started = 1;
    for (std::size_t slot = 1; slot < places; ++slot, ++started) {
        try {
            workers.emplace_back(guarded, slot);
        } catch (const std::system_error&) {
            // No thread to be had: the lists left are walked here.
            break;
        }
    }
    guarded(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    if (failed)
        return false;
    for (std::size_t slot = 0; slot < started; ++slot) {
        const std::vector<uint64_t>& parity = scratches[slot]->parity;
        for (std::size_t i = 0; i < parity.size(); ++i)
            bits_[i] ^= parity[i];
    }
    return true;
}

bool InvertedPixels::Fits(const DC& dc) const
{
    Setup now;
    return begun_ && SetupOf(dc, now) && now == setup_;
}

bool InvertedPixels::CombineInto(DC& dc) const
{
    if (!Fits(dc))
        return false;
    QImage& image = *dc.impl().image;
    uchar* pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uint32_t flip = setup_.flip;
    auto combine = [&](int firstRow, int endRow) {
        for (int row = firstRow; row < endRow; ++row) {
            uint32_t* line = reinterpret_cast<uint32_t*>(pixels + (setup_.top + row) * stride) + setup_.left;
            const uint64_t* words = bits_.data() + static_cast<std::size_t>(row) * wordsPerRow_;
            for (int w = 0; w < wordsPerRow_; ++w) {
                for (uint64_t word = words[w]; word != 0; word &= word - 1) {
                    uint32_t& target = line[w * 64 + std::countr_zero(word)];
                    target = 0xFF000000u | ((target ^ flip) & 0xFFFFFF);
                }
            }
        }
    };
    // A window's worth of rows in two bands at once, on two processors.
    constexpr int BandRows = 256;
    const int middle = setup_.height / 2;
    if (setup_.height >= 2 * BandRows && plat::system::UsableProcessorCount() > 1) {
        std::thread lower;
        try {
            lower = std::thread(combine, middle, setup_.height);
        } catch (const std::system_error&) {
            // No thread to be had: both bands here.
            combine(middle, setup_.height);
        }
        combine(0, middle);
        if (lower.joinable())
            lower.join();
        return true;
    }
    combine(0, setup_.height);
    return true;
}

bool InvertedPixels::Empty() const
{
    return std::all_of(bits_.begin(), bits_.end(), [](uint64_t word) { return word == 0; });
}

void InvertedPixels::Clear()
{
    begun_ = false;
    setup_ = Setup{};
    wordsPerRow_ = 0;
    bits_ = {};
}

std::size_t InvertedPixels::Bytes() const
{
    return bits_.capacity() * sizeof(uint64_t);
}

} // namespace plat::gdi
