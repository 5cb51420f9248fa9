// Live previews of a path under the selection tracker. The outline is prepared once when the
// drag starts (arcs turned into short lines, huge paths into their box) and then only
// transformed and drawn, in the tracker's inverting pen, at every mouse move.

#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"

#include "elements/EPathSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

namespace gdi = plat::gdi;

// From this many segments on, a path is previewed as its bounding box.
constexpr std::size_t LargestPreviewOutline = 500;
// Arcs of the preview outline, in samples per radian.
constexpr double PreviewArcStepsPerRadian = 5.0;
// Client coordinates from this magnitude on cannot be drawn directly.
constexpr int32_t DrawableLimit = 32767;

inline IPoint Transformed(const Matrice& m, IPoint p)
{
    return {TruncateToInt(m.m00 * p.x + m.m01 * p.y + m.m02),
            TruncateToInt(m.m10 * p.x + m.m11 * p.y + m.m12)};
}

// RoundToInt without the library's floor: the same value, for the drag's millions of points.
inline int32_t RoundedToInt(double x)
{
    if (!(std::abs(x) < 4e18))
        return RoundToInt(x);
    const double v = x + 0.5;
    double floor = static_cast<double>(static_cast<int64_t>(v));
    if (floor > v)
        floor -= 1.0;
    return TruncateToInt(floor);
}

// RoundToInt(v / scale), by a multiplication with the inverse where the quotient lies clearly
// inside an interval of the rounding (its error is far below the margin), by the division
// itself near an interval's end: the same value without a division for nearly every point.
inline int32_t RoundedQuotient(double v, double scale, double inverse)
{
    const double q = v * inverse + 0.5;
    if (std::abs(q) < 1e5) {
        double floor = static_cast<double>(static_cast<int64_t>(q));
        if (floor > q)
            floor -= 1.0;
        const double fraction = q - floor;
        if (fraction > 1e-7 && fraction < 1.0 - 1e-7)
            return static_cast<int32_t>(floor);
    }
    return RoundedToInt(v / scale);
}

// The view's DocToClient, inline; the view's scales are set (not zero).
struct ClientMapping {
    explicit ClientMapping(const ViewMapping& view)
        : view(view), inverseX(1.0 / view.scaleX), inverseY(1.0 / view.scaleY)
    {
    }
    IPoint operator()(IPoint doc) const
    {
        return {RoundedQuotient(static_cast<double>(doc.x) - view.originX, view.scaleX, inverseX),
                view.clientBottom -
                    RoundedQuotient(static_cast<double>(doc.y) - view.originY, view.scaleY, inverseY)};
    }
    const ViewMapping& view;
    double inverseX;
    double inverseY;
};

} // namespace

void EPath::DrawTrackerOutline(ViewMapping*, bool boxFlag, gdi::DC*)
{
    m_polyDrawPoints.clear();
    m_polyDrawTypes.clear();
    if (boxFlag)
        return;
    auto add = [this](uint8_t type, IPoint p) {
        m_polyDrawTypes.push_back(type);
        m_polyDrawPoints.push_back(p);
    };
    if (m_kinds.size() >= LargestPreviewOutline) {
        const IRect r = GetBoundRect(false);
        add(gdi::pt::MoveTo, {r.left, r.top});
        add(gdi::pt::LineTo, {r.right, r.top});
        add(gdi::pt::LineTo, {r.right, r.bottom});
        add(gdi::pt::LineTo, {r.left, r.bottom});
        add(gdi::pt::LineTo, {r.left, r.top});
        return;
    }
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo:
            add(gdi::pt::MoveTo, plat::At(m_points, p));
            p += 1;
            break;
        case PathLineTo:
            add(gdi::pt::LineTo, plat::At(m_points, p));
            p += 1;
            break;
        case PathBezier:
            // One code stands for the whole cubic.
            m_polyDrawTypes.push_back(gdi::pt::BezierTo);
            for (int32_t i = 0; i < 3; ++i)
                m_polyDrawPoints.push_back(plat::At(m_points, p + i));
            p += 3;
            break;
        case PathArc: {
            PointList samples;
            SampleArc(plat::At(m_points, p), plat::At(m_points, p - 1), plat::At(m_points, p + 2),
                      plat::At(m_points, p + 1).x, PreviewArcStepsPerRadian, samples);
            for (IPoint sample : samples)
                add(gdi::pt::LineTo, sample);
            p += 3;
            break;
        }
        default:
            break;
        }
    }
}

void EPath::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t boxFlag,
                               int32_t)
{
    ViewMapping* view = ActiveViewMapping();
    if (!view || !dc)
        return;
    const IPoint corner1 = Transformed(tracker, {m_bounds.left, m_bounds.top});
    const IPoint corner2 = Transformed(tracker, {m_bounds.right, m_bounds.bottom});
    const IRect client = view->DocRectToClient({corner1.x, corner1.y, corner2.x, corner2.y});
    const bool tooBig = std::abs(client.left) >= DrawableLimit || std::abs(client.top) >= DrawableLimit ||
                        std::abs(client.right) >= DrawableLimit || std::abs(client.bottom) >= DrawableLimit;
    if (tooBig) {
        DrawRectClipped(view, dc, client);
        return;
    }
    if (boxFlag != 0) {
        dc->Rectangle(client.left, client.top, client.right, client.bottom);
        return;
    }
    std::size_t next = 0;
    auto point = [&]() -> IPoint {
        return view->DocToClient(
            Transformed(tracker, plat::At(m_polyDrawPoints, static_cast<int32_t>(next++))));
    };
    for (uint8_t type : m_polyDrawTypes) {
        switch (type) {
        case gdi::pt::MoveTo:
            dc->MoveTo(point());
            break;
        case gdi::pt::LineTo:
            dc->LineTo(point());
            break;
        case gdi::pt::BezierTo: {
            const PointList curve{point(), point(), point()};
            dc->PolyBezierTo(curve);
            break;
        }
        default:
            break;
        }
    }
}

bool TrackerPreviewBatch::Add(const EPath& path, ViewMapping& view, const Matrice& tracker)
{
    const IPoint corner1 = Transformed(tracker, {path.m_bounds.left, path.m_bounds.top});
    const IPoint corner2 = Transformed(tracker, {path.m_bounds.right, path.m_bounds.bottom});
    const IRect client = view.DocRectToClient({corner1.x, corner1.y, corner2.x, corner2.y});
    if (std::abs(client.left) >= DrawableLimit || std::abs(client.top) >= DrawableLimit ||
        std::abs(client.right) >= DrawableLimit || std::abs(client.bottom) >= DrawableLimit)
        return false;
    // The same figure as the path's own preview: moves, lines and cubics, each point turned.
    const std::size_t figureStart = m_points.size();
    // All points turned first, in a loop without branches on the figure, so that their
    // divisions overlap; DocRectToClient above has set the view's scales.
    const std::vector<IPoint>& source = path.m_polyDrawPoints;
    m_client.resize(source.size());
    const ClientMapping toClient(view);
    for (std::size_t i = 0; i < source.size(); ++i)
        m_client[i] = toClient(Transformed(tracker, source[i]));
    std::size_t next = 0;
    auto point = [&]() { return m_client[next++]; };
    for (uint8_t type : path.m_polyDrawTypes) {
        if (next >= source.size())
            break;
        switch (type) {
        case gdi::pt::MoveTo:
            m_types.push_back(type);
            m_points.push_back(point());
            break;
        case gdi::pt::LineTo: {
            // A line to the pixel the figure is at draws nothing: at a zoom that shows a
            // whole page of lettering most nodes of a letter share pixels.
            const IPoint to = point();
            if (m_points.size() > figureStart && m_types.back() != gdi::pt::BezierTo && m_points.back() == to)
                break;
            m_types.push_back(type);
            m_points.push_back(to);
            break;
        }
        case gdi::pt::BezierTo:
            if (next + 3 > source.size())
                return true;
            for (int i = 0; i < 3; ++i) {
                m_types.push_back(gdi::pt::BezierTo);
                m_points.push_back(point());
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void TrackerPreviewBatch::Flush(gdi::DC& dc, std::vector<Figures>* keep)
{
    if (!m_points.empty()) {
        dc.PolyDraw(m_points, m_types);
        if (keep) {
            keep->push_back({std::move(m_points), std::move(m_types)});
            m_points = {};
            m_types = {};
        }
    }
    m_points.clear();
    m_types.clear();
}

void TrackerPreviewBatch::Draw(gdi::DC& dc, const std::vector<Figures>& kept)
{
    for (const Figures& figures : kept)
        dc.PolyDraw(figures.points, figures.types);
}
