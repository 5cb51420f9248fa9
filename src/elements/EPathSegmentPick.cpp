// Picking one segment of a path under the mouse and drawing one segment as inverted feedback.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <cmath>

namespace {

// Arcs are sampled this finely (steps per radian) for the segment pick.
constexpr double PickArcStepsPerRadian = 50.0;

} // namespace

int32_t EPath::SegmentTolerance(ViewMapping* view)
{
    const int32_t nodeTolerance = CurrentSettings().pointTolerance;
    if (CurrentSettings().WireFrameMode || !view)
        return nodeTolerance;
    int32_t penPixels = TruncateToInt(m_pen.width / (view->scaleX != 0.0 ? view->scaleX : 1.0));
    if (penPixels <= 1)
        penPixels = 1;
    return penPixels + nodeTolerance;
}

std::optional<epath::SegmentHit> epath::FindSegmentNear(const EPath& path, ViewMapping& view, IPoint click,
                                                        int32_t lineTolerance, int32_t curveTolerance,
                                                        const IRect& curveArea)
{
    const PointList& points = path.m_points;
    auto client = [&](int32_t index) { return view.DocToClient(plat::At(points, index)); };

    int32_t r = 1;
    for (std::size_t segment = 1; segment < path.m_kinds.size(); ++segment) {
        bool hit = false;
        const int32_t start = r;
        switch (path.m_kinds[segment]) {
        case PathMoveTo:
            r += 1;
            continue;
        case PathLineTo:
            hit = IsPointNearSegment(click, client(r - 1), client(r), lineTolerance) != 0;
            r += 1;
            break;
        case PathBezier: {
            const IPoint control[4] = {client(r - 1), client(r), client(r + 1), client(r + 2)};
            bool test = true;
            if (curveArea.left != curveArea.right)
                test = Meets(Unite(Span(control[0], control[1]), Span(control[2], control[3])), curveArea);
            hit = test && IsPointNearBezier(click, control, curveTolerance) != 0;
            r += 3;
            break;
        }
        case PathArc: {
            PointList samples;
            EPath::SampleArc(plat::At(points, r), plat::At(points, r - 1), plat::At(points, r + 2),
                             plat::At(points, r + 1).x, PickArcStepsPerRadian, samples);
            for (IPoint& p : samples)
                p = view.DocToClient(p);
            hit = IsPointNearPointArray(samples, click, lineTolerance) != 0;
            r += 3;
            break;
        }
        default:
            continue;
        }
        if (hit)
            return SegmentHit{static_cast<int32_t>(segment), start};
    }
    return std::nullopt;
}

bool EPath::HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    const int32_t tolerance = SegmentTolerance(view);
    const std::optional<epath::SegmentHit> hit =
        epath::FindSegmentNear(*this, *view, {x, y}, tolerance, tolerance, epath::Normal(clip));
    if (!hit)
        return false;
    m_currentSegment = hit->segment;
    m_currentPoint = hit->firstPoint;
    return true;
}

void EPath::DrawSegmentXor(ViewMapping* view, plat::gdi::DC* dc, int32_t segment, int32_t pointIndex,
                           int32_t rasterOp, bool withMarker)
{
    if (!view || !dc)
        return;
    // A path without a pen still shows its outline while it is edited.
    const bool savedWireFrame = CurrentSettings().WireFrameMode;
    if ((m_pen.style & plat::gdi::pen::StyleMask) == plat::gdi::pen::Null)
        EditSettings().WireFrameMode = true;
    // The long-dash styles have no screen pen of their own: a plain dash stands in.
    const uint32_t savedStyle = m_pen.style;
    if ((m_pen.style & plat::gdi::pen::StyleMask) > plat::gdi::pen::InsideFrame)
        m_pen.style = (m_pen.style & ~plat::gdi::pen::StyleMask) | plat::gdi::pen::Dash;

    SelectPenBrush(view, dc, m_clockwise);
    dc->SelectBrush(plat::gdi::stock::NullBrush());
    const int previousRop = dc->SetROP2(rasterOp);

    PointList points;
    bool tooLarge = false;
    if (pointIndex > 0) {
        const IPoint start = view->DocToClient(plat::At(m_points, pointIndex - 1));
        points.push_back(start);
        if (std::abs(start.x) >= view->coordinateLimit || std::abs(start.y) >= view->coordinateLimit)
            tooLarge = true;
    }
    if (withMarker)
        DrawSegmentNodeMarker(view, dc, segment, pointIndex);
    int32_t index = pointIndex;
    const bool within =
        SegmentToDevicePoints(view, plat::At(m_kinds, segment), index, points, view->GetClientRect()) != 0;
    if (!within || tooLarge) {
        DrawPolyPolylineClipped(view, dc, points, {static_cast<int32_t>(points.size())});
    } else if (points.size() >= 2) {
        dc->BeginPath();
        dc->Polyline(points);
        dc->EndPath();
        dc->StrokePath();
    }

    ReleasePenBrush(dc);
    dc->SetROP2(previousRop);
    m_pen.style = savedStyle;
    EditSettings().WireFrameMode = savedWireFrame;
}
