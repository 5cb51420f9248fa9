// A path in the cut job: the colour filter, router depth passes and the two-halves output of
// clockwise paths; the path's own depth and passes; the cut simulation on the screen; the
// segment counts of the logo statistics; and two shape measures of the shape comparisons.

#include "elements/EPath.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/CutOutput.h"
#include "elements/EPathSupport.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <chrono>
#include <thread>

namespace {

namespace gdi = plat::gdi;

// The simulation moves its dot by steps of at most one inch.
constexpr double SimulationStep = 10000.0;
constexpr int32_t DotRadius = 5;

void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

void EPath::CountSegments(int32_t& arcs, int32_t& beziers, int32_t&, int32_t& lines, int32_t&, int32_t&,
                          int32_t&)
{
    for (int32_t kind : m_kinds) {
        if (kind == PathArc)
            ++arcs;
        else if (kind == PathBezier)
            ++beziers;
        else if (kind == PathLineTo)
            ++lines;
    }
}

void EPath::SetEngraveDepth(EngraveDepth record)
{
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth EPath::GetEngraveDepth()
{
    return EngraveDepth{m_machining.engraveDepth, m_machining.passes, 0};
}

void EPath::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo* settings)
{
    if (!output || !settings)
        return;
    if (settings->colour != -1 && static_cast<gdi::Color>(settings->colour) != m_pen.color)
        return;
    const bool clockwise = m_clockwise == 1;

    if (settings->routerMode != 0) {
        // The job's depth and passes, when they replace the path's, serve this job only: the
        // path keeps its own for the next job and for the file.
        const double ownDepth = m_machining.engraveDepth;
        const double depth = settings->depthOverride != 0 ? settings->depth : ownDepth;
        const int32_t passes = settings->depthOverride != 0 ? settings->passes : m_machining.passes;
        const double step = passes >= 1 ? depth / passes : 0.0;
        for (int32_t pass = 1; pass <= passes; ++pass) {
            m_machining.engraveDepth = pass * step;
            if (settings->splitClockwise != 0 && clockwise)
                OutputSplitHalves(output);
            else
                output->OutputPath(this);
        }
        m_machining.engraveDepth = ownDepth;
        return;
    }

    if ((m_noRescale != 0 || settings->splitClockwise != 0) && clockwise)
        OutputSplitHalves(output);
    else
        output->OutputPath(this);
}

void EPath::SimulateCut(ViewMapping* view, gdi::DC* dc)
{
    if (!view || !dc)
        return;
    const gdi::BrushRecord previousBrush = dc->SelectBrush(gdi::stock::BlackBrush());
    const int previousRop = dc->SetROP2(gdi::rop::NotXorPen);
    const IRect client = view->GetClientRect();
    auto dot = [&](IPoint c) {
        dc->Ellipse(c.x - DotRadius, c.y - DotRadius, c.x + DotRadius, c.y + DotRadius);
    };

    auto copy = epath::ClonePath(*this);
    copy->Resample(SimulationStep);
    const PointList& points = copy->m_points;
    if (!points.empty()) {
        IPoint current = view->DocToClient(points.front());
        const bool visible = epath::Holds(client, current);
        if (visible)
            dot(current);
        Wait(300);
        if (visible)
            dot(current);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const IPoint next = view->DocToClient(points[k]);
            if (k > 1 && epath::Manhattan(next, current) <= 2)
                continue;
            current = next;
            if (epath::Holds(client, current)) {
                dot(current);
                Wait(10);
                dot(current);
            }
            Wait(10);
        }
    }
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousRop);
    DrawNodes(view, dc);
}

double EPath::GetAreaRatioA()
{
    // Measured on a copy: a nearly closed path is measured closed but stays as it is.
    auto copy = epath::ClonePath(*this);
    copy->CloseIfNearlyClosed();
    double hullArea = 0.0;
    copy->ComputeConvexHull(nullptr, hullArea, 0);
    if (hullArea == 0.0)
        return -1.0;
    double perimeter = 0.0;
    return copy->ComputeArea(perimeter) / hullArea;
}

double EPath::GetAreaRatioB()
{
    double length = 0.0;
    const double area = ComputeArea(length);
    if (!(length > 0.0))
        return -1.0;
    return area / length;
}
