// Drawing a path: on the screen (antialiased in document units under one world transform, or
// through a clip path when it carries a gradient), for export in thousandths of an inch, on a
// printer, the segment just drawn by a tool, a shape tool's rubber band, and the long-dash
// outline of the cutting line styles.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/ViewMapping.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"
#include "platform/gdi/ClipSegment.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <type_traits>

namespace {

namespace gdi = plat::gdi;

bool OutsideLimit(IPoint p, double limit)
{
    return std::abs(static_cast<double>(p.x)) > limit || std::abs(static_cast<double>(p.y)) > limit;
}

// Polyline, and MoveTo/LineTo when the device refuses it.
void DrawPolyline(gdi::DC& dc, const PointList& points)
{
    if (points.empty() || dc.Polyline(points))
        return;
    dc.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i]);
}

void DrawPolygon(gdi::DC& dc, const PointList& points)
{
    if (points.empty() || dc.Polygon(points))
        return;
    dc.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i]);
}

uint32_t LineStyle(uint32_t penStyle)
{
    return penStyle & gdi::pen::StyleMask;
}

gdi::PointF AsPointF(IPoint p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

double AngleDegrees(IPoint centre, IPoint p)
{
    double degrees = RadiansToDegrees(VectorAngle(centre.x, centre.y, p.x, p.y));
    if (degrees >= 360.0)
        degrees -= 360.0;
    return degrees;
}

// The world transform that sends document units to the view's client pixels exactly as the
// view's own conversion does, without rounding.
gdi::Matrix ViewTransform(const ViewMapping& view)
{
    const double sx = view.scaleX != 0.0 ? view.scaleX : 1.0;
    const double sy = view.scaleY != 0.0 ? view.scaleY : 1.0;
    return gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                       static_cast<float>(-view.originX / sx),
                       static_cast<float>((view.clientBottom * sy + view.originY) / sy));
}

} // namespace

// ---- Point builders ---------------------------------------------------------------------------

bool EPath::BuildDevicePoints(ViewMapping* view, PointList& out, const IRect& clip) const
{
    bool within = true;
    const double limit = view->coordinateLimit;
    auto append = [&](IPoint client) {
        out.push_back(client);
        if (OutsideLimit(client, limit))
            within = false;
    };
    const bool clipEmpty = epath::IsEmptyRect(clip);
    const IRect area = epath::Normal(clip);

    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        if (p > static_cast<int32_t>(m_points.size()) - 1)
            p = 0;
        switch (kind) {
        case PathMoveTo:
        case PathLineTo:
            append(view->DocToClient(plat::At(m_points, p)));
            p += 1;
            break;
        case PathBezier: {
            const IPoint control[4] = {plat::At(m_points, p - 1), plat::At(m_points, p),
                                       plat::At(m_points, p + 1), plat::At(m_points, p + 2)};
            p += 3;
            IPoint client[4];
            for (int i = 0; i < 4; ++i)
                client[i] = view->DocToClient(control[i]);
            if (OutsideLimit(client[0], limit))
                within = false;
            const IRect box =
                epath::Inflate(epath::Unite(epath::Inflate(epath::Span(client[0], client[1]), 2),
                                            epath::Inflate(epath::Span(client[2], client[3]), 2)),
                               20);
            if (!clipEmpty && !epath::Meets(box, area)) {
                append(client[3]);
                break;
            }
            const int32_t length = epath::Manhattan(client[0], client[1]) +
                                   epath::Manhattan(client[1], client[2]) +
                                   epath::Manhattan(client[2], client[3]);
            if (length < 2) {
                append(client[3]);
                break;
            }
            int32_t count = length / 6;
            if (count < 12)
                count = 6;
            if (count > 60)
                count = 60;
            PointList samples(static_cast<std::size_t>(count));
            EvaluateBezierPoints(control, 4, samples.data(), count);
            for (int32_t i = 1; i < count; ++i)
                append(view->DocToClient(samples[static_cast<std::size_t>(i)]));
            out.back() = client[3];
            break;
        }
        case PathArc: {
            const IPoint start = plat::At(m_points, p - 1);
            const IPoint centre = plat::At(m_points, p);
            const int32_t direction = plat::At(m_points, p + 1).x;
            const IPoint end = plat::At(m_points, p + 2);
            p += 3;
            const int32_t reach = epath::Manhattan(start, centre);
            const IRect square = epath::Normal(view->DocRectToClient(
                {centre.x - reach - 2, centre.y - reach - 20, centre.x + reach + 2, centre.y + reach + 20}));
            const bool meets = !clipEmpty && epath::Meets(square, area);
            double stepsPerRadian;
            if (!meets && reach <= 2)
                break;
            if (!meets && !clipEmpty) {
                stepsPerRadian = 5.0;
            } else {
                const int32_t length = TruncateToInt(ArcLength(start, centre, end, direction));
                const int32_t pixels = std::abs(view->DocToClientX(0) - view->DocToClientX(length));
                stepsPerRadian = std::clamp(pixels, 9, 60);
            }
            PointList samples;
            SampleArc(centre, start, end, direction, stepsPerRadian, samples);
            for (std::size_t i = 1; i < samples.size(); ++i)
                append(view->DocToClient(samples[i]));
            break;
        }
        default:
            // Quadratic segments never reach the screen builder; they keep the index.
            break;
        }
    }
    return within;
}

int32_t EPath::ScreenLineTolerance(double unitsPerPixel)
{
    const double quarter = std::fabs(unitsPerPixel) / 4.0;
    if (!(quarter >= 2.0))
        return 0;
    int32_t tolerance = 2;
    while (tolerance <= (1 << 29) && 2.0 * tolerance <= quarter)
        tolerance *= 2;
    return tolerance;
}

bool EPath::ToGraphicsPath(gdi::GraphicsPath& path, bool transform, const Matrice& matrix,
                           int32_t lineTolerance)
{
    // Only a transformed outline needs a copy of the path to work on.
    std::unique_ptr<EPath> copy;
    if (transform) {
        copy = epath::ClonePath(*this);
        copy->ApplyMatrix(matrix, 0);
    }
    const EPath& source = copy ? *copy : *this;
    const PointList& points = source.m_points;
    // A run of lines goes in as one list of points: the same figure as line after line, each
    // from where the last one ended.
    std::vector<gdi::PointF> run;
    // The last point of the run, when it was left out for lying near the last one kept.
    std::optional<IPoint> leftOut;
    IPoint lastKept{};
    auto endRun = [&] {
        if (leftOut)
            run.push_back(AsPointF(*leftOut));
        leftOut.reset();
        if (!run.empty())
            path.AddLines(run);
        run.clear();
    };
    auto keep = [&](IPoint at) {
        run.push_back(AsPointF(at));
        lastKept = at;
        leftOut.reset();
    };
    int32_t p = 0;
    for (int32_t kind : source.m_kinds) {
        if (p > static_cast<int32_t>(points.size()) - 1)
            p = 0;
        if (kind != PathLineTo)
            endRun();
        switch (kind) {
        case PathMoveTo: {
            const IPoint at = plat::At(points, p);
            path.StartFigure();
            run = {AsPointF(at)};
            keep(at);
            p += 1;
            break;
        }
        case PathLineTo: {
            if (run.empty())
                keep(plat::At(points, p - 1));
            const IPoint at = plat::At(points, p);
            if (lineTolerance > 0 && run.size() > 1 &&
                std::abs(static_cast<int64_t>(at.x) - lastKept.x) <= lineTolerance &&
                std::abs(static_cast<int64_t>(at.y) - lastKept.y) <= lineTolerance)
                leftOut = at;
            else
                keep(at);
            p += 1;
            break;
        }
        case PathBezier:
            path.AddBezier(AsPointF(plat::At(points, p - 1)), AsPointF(plat::At(points, p)),
                           AsPointF(plat::At(points, p + 1)), AsPointF(plat::At(points, p + 2)));
            p += 3;
            break;
        case PathArc: {
            const IPoint start = plat::At(points, p - 1);
            const IPoint centre = plat::At(points, p);
            const int32_t direction = plat::At(points, p + 1).x;
            const IPoint end = plat::At(points, p + 2);
            p += 3;
            const double radius = PointDistance(centre.x, centre.y, start.x, start.y);
            const double a1 = AngleDegrees(centre, start);
            const double a2 = AngleDegrees(centre, end);
            double sweep;
            if (IsFlatArc(centre, start, end)) {
                // Ends that meet: a sliver is its chord, an arc that runs the long way round is
                // the whole circle its length counts.
                const double turn = radius > 0.0 ? ArcLength(start, centre, end, direction) / radius : 0.0;
                if (turn <= std::numbers::pi) {
                    path.AddLine(AsPointF(start), AsPointF(end));
                    break;
                }
                sweep = direction != 0 ? -RadiansToDegrees(turn) : RadiansToDegrees(turn);
            } else if (direction == 0) {
                sweep = a1 < a2 ? a2 - a1 : 360.0 - (a1 - a2);
            } else {
                sweep = a1 < a2 ? -(360.0 - a2 + a1) : -(a1 - a2);
            }
            path.AddArc(static_cast<float>(centre.x - radius), static_cast<float>(centre.y - radius),
                        static_cast<float>(2.0 * radius), static_cast<float>(2.0 * radius),
                        static_cast<float>(a1), static_cast<float>(sweep));
            break;
        }
        case PathQuadratic: {
            const IPoint start = plat::At(points, p - 1);
            const IPoint control = plat::At(points, p);
            const IPoint end = plat::At(points, p + 1);
            IPoint c1 = control, c2 = control;
            ExtendSegment(start.x, start.y, c1.x, c1.y,
                          -PointDistance(start.x, start.y, control.x, control.y) / 3.0);
            ExtendSegment(end.x, end.y, c2.x, c2.y, -PointDistance(control.x, control.y, end.x, end.y) / 3.0);
            path.AddBezier(AsPointF(start), AsPointF(c1), AsPointF(c2), AsPointF(end));
            p += 2;
            break;
        }
        default:
            break;
        }
    }
    endRun();
    return true;
}

struct EPath::ScreenOutline {
    // What the outline was made from: the counts, the closing and a digest of the kinds and
    // points (a copy of them would hold more than the outline itself).
    std::size_t kindCount = 0;
    std::size_t pointCount = 0;
    int32_t closed = 0;
    int32_t lineTolerance = 0;
    uint64_t digest = 0;
    gdi::GraphicsPath path{gdi::FillMode::Alternate};
};

namespace {

// A 64-bit digest of the bytes of a list of plain items (points and kinds have no padding),
// taken for every path at every paint: eight bytes at a time, each word mixed in by a
// multiplication whose high half folds back, so that any change of any byte changes it but
// for a chance of one in 2^64.
template <typename T> uint64_t ItemsDigest(const std::vector<T>& items, uint64_t seed)
{
    static_assert(std::has_unique_object_representations_v<T>);
    const auto mix = [](uint64_t a, uint64_t b) {
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    };
    constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    const std::size_t size = items.size() * sizeof(T);
    uint64_t h = seed ^ mix(size ^ k0, k1);
    std::size_t i = 0;
    // Two lanes side by side, so that the multiplications overlap.
    uint64_t lane = h ^ k2;
    for (; i + 16 <= size; i += 16) {
        uint64_t a, b;
        std::memcpy(&a, bytes + i, 8);
        std::memcpy(&b, bytes + i + 8, 8);
        h = mix(a ^ k1, h ^ k0);
        lane = mix(b ^ k2, lane ^ k1);
    }
    for (; i + 8 <= size; i += 8) {
        uint64_t a;
        std::memcpy(&a, bytes + i, 8);
        h = mix(a ^ k1, h ^ k0);
    }
    if (i < size) {
        uint64_t a = 0;
        std::memcpy(&a, bytes + i, size - i);
        h = mix(a ^ k2, h ^ k1);
    }
    return mix(h ^ k0, lane ^ k2);
}

// The items the screen outline of these kinds holds: a figure start two at most, a line one, a
// curve three, an arc four quarter curves and a line at most; and the closing line.
int ScreenPathItemCount(const std::vector<int32_t>& kinds)
{
    std::size_t count = 2;
    for (int32_t kind : kinds)
        count += kind == PathMoveTo ? 2 : kind == PathLineTo ? 1 : kind == PathArc ? 13 : 3;
    return static_cast<int>(std::min<std::size_t>(count, std::size_t{1} << 30));
}

} // namespace

const gdi::GraphicsPath& EPath::ScreenPath(int32_t lineTolerance)
{
    // Digesting what the outline was made from costs a small part of making it again, and no
    // change of the path, by whatever road it comes, can be missed.
    const uint64_t digest = ItemsDigest(m_points, ItemsDigest(m_kinds, 0));
    if (!m_screenOutline || m_screenOutline->closed != m_closed || m_screenOutline->kindCount != m_kinds.size() ||
        m_screenOutline->pointCount != m_points.size() || m_screenOutline->digest != digest ||
        m_screenOutline->lineTolerance != lineTolerance) {
        auto outline = std::make_shared<ScreenOutline>();
        outline->kindCount = m_kinds.size();
        outline->pointCount = m_points.size();
        outline->closed = m_closed;
        outline->digest = digest;
        outline->lineTolerance = lineTolerance;
        // A thinned outline grows as it is made: room for every node would be kept with it.
        if (lineTolerance == 0)
            outline->path.Reserve(ScreenPathItemCount(m_kinds));
        ToGraphicsPath(outline->path, false, Matrice(), lineTolerance);
        if (m_closed != 0)
            outline->path.CloseFigure();
        m_screenOutline = std::move(outline);
    }
    return m_screenOutline->path;
}

double EPath::GetLastLineAngle() const
{
    if (m_kinds.empty() || m_kinds.back() != PathLineTo || m_points.size() < 3)
        return 0.0;
    const IPoint a = m_points[m_points.size() - 2];
    const IPoint b = m_points.back();
    return VectorAngle(a.x, a.y, b.x, b.y);
}

// ---- Screen ------------------------------------------------------------------------------------

void EPath::Draw(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_kinds.empty() || !view || !dc)
        return;
    DrawNodes(view, dc);
    SelectPenBrush(view, dc, m_clockwise);
    const int previousRop = dc->SetROP2(rasterOp);
    const bool gradient = m_gradientFlag != 0;
    if (gradient)
        BeginGradientPath(dc);

    // Outlines only: a gradient-filled path shows its outline like any other path.
    if (!gradient || CurrentSettings().WireFrameMode) {
        if (m_closed != 0 && IsFilled() && !CurrentSettings().WireFrameMode && m_whiteMask != 0) {
            // A clipping path of a group shows nothing of itself.
            ReleasePenBrush(dc);
            dc->SetROP2(previousRop);
            return;
        }
        gdi::Graphics graphics(*dc);
        const double unitsPerPixel = std::min(std::fabs(view->scaleX), std::fabs(view->scaleY));
        DrawAntialiased(view, dc, m_clockwise, graphics, ScreenPath(ScreenLineTolerance(unitsPerPixel)),
                        m_clipRegion, ViewTransform(*view));
    } else {
        PointList points;
        if (!BuildDevicePoints(view, points, clip)) {
            // Too far out for the clip path: the outline alone, clipped to the view.
            if (m_gradientFlag == 1 && m_closed != 0)
                dc->RestoreDC(m_savedDcState); // drops the open bracket
            DrawPolyPolylineClipped(view, dc, points, {static_cast<int32_t>(points.size())});
            ReleasePenBrush(dc);
            DrawXorOutline(view, dc, gdi::rop::NotXorPen);
            SElem::Draw(view, dc, clip, rasterOp);
            dc->SetROP2(previousRop);
            return;
        }
        DrawPolyline(*dc, points);
        FillGradientClip(dc, view);
        dc->BeginPath();
        DrawPolyline(*dc, points);
        dc->EndPath();
        dc->StrokePath();
    }

    ReleasePenBrush(dc);
    if (LineStyle(m_pen.style) > gdi::pen::InsideFrame) {
        PointList unused;
        DrawContour(dc, view, clip.left, clip.top, clip.right, clip.bottom,
                    static_cast<int32_t>(LineStyle(m_pen.style)), unused);
    }
    DrawXorOutline(view, dc, gdi::rop::NotXorPen);
    SElem::Draw(view, dc, clip, rasterOp);
    dc->SetROP2(previousRop);
}

void EPath::DrawContour(gdi::DC* dc, ViewMapping* view, int32_t, int32_t, int32_t, int32_t, int32_t penStyle,
                        PointList&)
{
    if (!dc || !view)
        return;
    const int savedState = dc->SaveDC();
    int32_t width = TruncateToInt(m_pen.width / (view->scaleX != 0.0 ? view->scaleX : 1.0));
    if (width < 1 || CurrentSettings().WireFrameMode)
        width = 1;
    // Dashes as long as the cutter cuts them, in document units.
    const int32_t period = penStyle == 8 ? 1000 : 500;
    dc->SelectPen(gdi::PenRecord{gdi::pen::Geometric | gdi::pen::Solid | static_cast<uint32_t>(m_lineJoin) |
                                     static_cast<uint32_t>(m_lineCap),
                                 width, 0, m_pen.color});

    PointList outline;
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, outline, 1.0);

    PointList dash;
    bool inDash = true;
    double run = 0.0;
    IPoint previous{};
    auto drawDash = [&] {
        if (dash.size() < 2)
            return;
        dc->MoveTo(view->DocToClient(dash.front()));
        for (std::size_t i = 1; i < dash.size(); ++i)
            dc->LineTo(view->DocToClient(dash[i]));
    };
    auto feed = [&](IPoint q) {
        run += PointDistance(previous.x, previous.y, q.x, q.y);
        previous = q;
        if (inDash) {
            dash.push_back(q);
            if (run > period) {
                drawDash();
                dash.clear();
                run = 0.0;
                inDash = false;
            }
        } else if (run > period) {
            run = 0.0;
            dash.assign(1, q);
            inDash = true;
        }
    };

    // Only what the view shows is cut into dashes: a stretch of the outline outside it (with
    // room for the pen and a dash) is passed in one step, however long, and a view in which a
    // dash is below a pixel shows one solid line.
    const double scale = std::max(std::fabs(view->scaleX), std::fabs(view->scaleY));
    const bool dashesVisible = scale > 0.0 && period / scale >= 1.0;
    const IRect client = epath::Normal(view->GetClientRect());
    const IPoint corner1 = view->ClientToDoc({client.left, client.top});
    const IPoint corner2 = view->ClientToDoc({client.right, client.bottom});
    // A pen wider than the view paints no more of it than one as wide as the view.
    const double viewExtent =
        std::max(std::abs(double(corner2.x) - corner1.x), std::abs(double(corner2.y) - corner1.y));
    const double margin = std::min(std::fabs(double(m_pen.width)), viewExtent) + 2.0 * period;
    const double left = std::min(corner1.x, corner2.x) - margin,
                 right = std::max(corner1.x, corner2.x) + margin;
    const double bottom = std::min(corner1.y, corner2.y) - margin,
                 top = std::max(corner1.y, corner2.y) + margin;

    if (!dashesVisible) {
        dash = std::move(outline);
        drawDash();
        outline.clear();
    }
    if (!outline.empty()) {
        previous = outline.front();
        dash.push_back(outline.front());
    }
    for (std::size_t k = 1; k < outline.size(); ++k) {
        const IPoint from = previous, to = outline[k];
        // The stretch of the edge inside the visible rectangle, as parameters along it.
        double t0 = 0.0, t1 = 1.0;
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        const bool meets = gdi::ClipSegment(from.x, from.y, to.x, to.y, left, bottom, right, top, t0, t1);
        if (!meets) {
            feed(to);
            continue;
        }
        auto at = [&](double t) { return IPoint{from.x + RoundToInt(dx * t), from.y + RoundToInt(dy * t)}; };
        if (t0 > 0.0)
            feed(at(t0));
        const IPoint stop = t1 < 1.0 ? at(t1) : to;
        // Pieces of one dash length from the start of the visible stretch.
        for (IPoint piece = previous;;) {
            const double d = PointDistance(piece.x, piece.y, stop.x, stop.y);
            if (d - period <= 0.0)
                break;
            const IPoint q{piece.x + RoundToInt((double(stop.x) - piece.x) * period / d),
                           piece.y + RoundToInt((double(stop.y) - piece.y) * period / d)};
            if (q == piece)
                break;
            feed(q);
            piece = q;
        }
        feed(stop);
        if (t1 < 1.0)
            feed(to);
    }
    if (savedState != 0)
        dc->RestoreDC(savedState);
}

void EPath::DrawLastSegment(ViewMapping* view, gdi::DC* dc, int32_t rasterOp)
{
    if (m_kinds.empty())
        return;
    const int32_t kind = m_kinds.back();
    const int32_t count = static_cast<int32_t>(m_points.size());
    const int32_t start = (kind == PathBezier || kind == PathArc) ? count - 3 : count - 1;
    DrawSegmentXor(view, dc, static_cast<int32_t>(m_kinds.size()) - 1, start, rasterOp, true);
}

void EPath::DrawShapePreview(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    dc->SetROP2(rasterOp);
    PointList points;
    if (BuildDevicePoints(view, points, clip))
        DrawPolylineClipped(points, dc, clip);
}

// ---- Export and printing ---------------------------------------------------------------------

void EPath::DrawForExport(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_kinds.empty() || !dc)
        return;
    const bool gradient = m_gradientFlag != 0;
    // The gradient goes in through the clip bracket, never as the brush.
    const uint32_t savedBrushStyle = m_brush.style;
    if (gradient)
        m_brush.style = gdi::brush::Null;
    SelectPenBrush(view, dc, 1);
    dc->SetROP2(rasterOp);
    BeginGradientPath(dc);

    PointList points = epath::FlatPoints(*this, 1.0);
    for (IPoint& point : points)
        point = {point.x / 10, point.y / 10}; // thousandths of an inch, truncated toward zero

    const bool closedFilled = m_closed != 0 && IsFilled();
    if (!gradient)
        dc->BeginPath();
    if (closedFilled && !gradient && !CurrentSettings().WireFrameMode) {
        DrawPolygon(*dc, points);
        dc->CloseFigure();
    } else {
        DrawPolyline(*dc, points);
    }
    if (!gradient) {
        dc->EndPath();
        if (m_brush.style != gdi::brush::Null && closedFilled)
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
    }
    FillGradientClip(dc, view);
    if (gradient && m_closed != 0 && !CurrentSettings().WireFrameMode) {
        dc->BeginPath();
        DrawPolyline(*dc, points);
        dc->EndPath();
        dc->StrokePath();
    }
    ReleasePenBrush(dc);
    SElem::Draw(view, dc, clip, rasterOp);
    m_brush.style = savedBrushStyle;
}

void EPath::Print(gdi::DC* dc, double divisor, const IRect&)
{
    if (m_kinds.empty() || !dc || !(divisor > 0.0))
        return;
    auto toDevice = [divisor](int32_t v) { return RoundToInt(v / divisor); };
    const bool gradient = m_gradientFlag != 0;
    CreatePenBrush(dc, divisor * 1000.0);
    BeginGradientPath(dc);

    PointList points = epath::FlatPoints(*this, 1.0);
    for (IPoint& point : points)
        point = {toDevice(point.x), toDevice(point.y)};

    const bool closedFilled = m_closed != 0 && IsFilled();
    if (!gradient)
        dc->BeginPath();
    if (closedFilled && !gradient) {
        DrawPolygon(*dc, points);
        dc->CloseFigure();
    } else {
        DrawPolyline(*dc, points);
        if (m_closed != 0)
            dc->CloseFigure();
    }
    if (!gradient) {
        dc->EndPath();
        if (closedFilled)
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
    }
    if (gradient && m_closed != 0) {
        const IRect area = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
        FillGradientClipRect(
            dc, {toDevice(area.left), toDevice(area.top), toDevice(area.right), toDevice(area.bottom)});
    }
    if (gradient) {
        dc->BeginPath();
        DrawPolyline(*dc, points);
        if (m_closed != 0)
            dc->CloseFigure();
        dc->EndPath();
        dc->StrokePath();
    }
    ReleasePenBrush(dc);
}
